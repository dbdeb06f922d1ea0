'use strict';
// Writes the page with the hash of the class report's style sheet in its Content-Security-
// Policy: `node --no-experimental-fetch stamp_report_style.js IMAGE_JS TEMPLATE OUTPUT`.
// The teacher's view shows the report in a frame that inherits the page's policy, and the
// report's one <style> element is allowed by its hash alone, so that no other inline style,
// and no script, is.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [imageJs, template, output] = process.argv.slice(2);

async function reportStyleSheet() {
  const createDrillModule = require(path.resolve(imageJs));
  const module = await createDrillModule({
    thisProgram: 'students',
    noInitialRun: true,
    print: () => {},
    printErr: line => console.error(line),
    // The program's end ends its run, not this script's.
    quit: (status, ending) => {
      throw ending;
    },
  });
  // An empty history gives the report's page without students: the same style sheet.
  module.FS.writeFile('HISTORY.JSONL', '');
  try {
    module.callMain(['--report', 'report.html']);
  } catch (ending) {
    if (!(ending instanceof module.ExitStatus) && ending !== 'unwind') throw ending;
  }
  const html = module.FS.readFile('report.html', {encoding: 'utf8'});
  const styles = [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)];
  if (styles.length !== 1) throw new Error(`the report has ${styles.length} style elements`);
  return styles[0][1];
}

reportStyleSheet().then(sheet => {
  const hash = crypto.createHash('sha256').update(sheet, 'utf8').digest('base64');
  const page = fs.readFileSync(template, 'utf8');
  if (!page.includes('@REPORT_STYLE_HASH@')) throw new Error('no @REPORT_STYLE_HASH@ in it');
  const temporary = `${output}.new`;
  fs.writeFileSync(temporary, page.replaceAll('@REPORT_STYLE_HASH@', hash));
  fs.renameSync(temporary, output);
}).catch(error => {
  console.error(`${template}: ${error.message}`);
  process.exit(1);
});
