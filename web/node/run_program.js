'use strict';
// Runs one program of the browser build's image under node, headless, with the command line
// of the desktop program: `node run_program.js PROGRAM [OPTIONS...]`. The machine's folders
// are mounted where they are, and the program starts in the real current folder, so that
// relative and absolute file names (--events, --screen-raw, STUDENTS.DAT, --handover) mean
// what they mean for the desktop program. The exit status is the chain's.
const fs = require('fs');
const path = require('path');

const [program, ...args] = process.argv.slice(2);
const createDrillModule = require(path.join(__dirname, '..', 'image', 'drill.js'));

function mountHostFolders(module) {
  const FS = module.FS;
  const NODEFS = FS.filesystems.NODEFS;
  for (const entry of fs.readdirSync('/', {withFileTypes: true})) {
    // The image's own /dev and /proc stay: they are its devices, not the machine's.
    if (!entry.isDirectory() || entry.name === 'dev' || entry.name === 'proc') continue;
    const mountPoint = `/${entry.name}`;
    if (!FS.analyzePath(mountPoint).exists) FS.mkdir(mountPoint);
    FS.mount(NODEFS, {root: mountPoint}, mountPoint);
  }
  FS.chdir(process.cwd());
  Object.assign(module.ENV, process.env);
}

createDrillModule({
  thisProgram: program,
  arguments: args,
  preRun: [mountHostFolders],
});
