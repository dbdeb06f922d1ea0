'use strict';
// Runs one program of the browser build's image under node, headless, with the command line
// of the desktop program: `node run_program.js PROGRAM [OPTIONS...]`. The machine's folders
// are mounted where they are, and the program starts in the real current folder, so that
// relative and absolute file names (--events, --screen-raw, STUDENTS.DAT, --handover) mean
// what they mean for the desktop program. The exit status is the chain's.
const fs = require('fs');
const http = require('http');
const https = require('https');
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

// The programs' HTTP client (web/image/node_http_client.cpp): one request, its answer whole,
// the cookies the server sets sent back with the later requests of the run.
const cookies = new Map();
function drillHttp({method, url, headers, body, timeoutMs, caFile}) {
  return new Promise(resolve => {
    const target = new URL(url);
    const options = {method, headers: {}};
    for (const header of headers) {
      const colon = header.indexOf(':');
      options.headers[header.slice(0, colon).trim()] = header.slice(colon + 1).trim();
    }
    if (cookies.size > 0) {
      options.headers.Cookie = [...cookies].map(([name, value]) => `${name}=${value}`).join('; ');
    }
    if (method === 'POST') options.headers['Content-Length'] = Buffer.byteLength(body);
    if (caFile) options.ca = fs.readFileSync(caFile);
    const request = (target.protocol === 'https:' ? https : http).request(target, options, response => {
      for (const cookie of response.headers['set-cookie'] ?? []) {
        const [pair] = cookie.split(';');
        const equals = pair.indexOf('=');
        if (equals > 0) cookies.set(pair.slice(0, equals).trim(), pair.slice(equals + 1).trim());
      }
      const chunks = [];
      response.on('data', chunk => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode,
                                        body: Buffer.concat(chunks).toString('utf8'), fault: ''}));
      response.on('error', error => resolve({status: 0, body: '', fault: error.message}));
    });
    const timer = setTimeout(() => request.destroy(new Error(`no answer within ${timeoutMs} ms`)),
                             timeoutMs);
    request.on('error', error => resolve({status: 0, body: '', fault: error.message}));
    request.on('close', () => clearTimeout(timer));
    request.end(method === 'POST' ? body : undefined);
  });
}

createDrillModule({
  thisProgram: program,
  arguments: args,
  preRun: [mountHostFolders],
  drillHttp,
});
