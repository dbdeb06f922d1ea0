// Figures of the teacher's view's imports at their limits: `node bench/teacher_imports.mjs`
// after the browser build (and `npm ci`). A class file of 5 MB (97,090 students), a history
// of 50 MB (made from one recorded lesson's lines, each with an id of its own) and two class
// lists (one of 0.45 MB, whose list with its short forms is about the longest a list
// file may be, and one of 1 MB where every second student would share the record of the one
// before) are imported into a browser that holds one lesson; for each, the time from giving
// the file to the view shown again, the longest time the page drew no frame meanwhile, and
// what the view said.
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {openTeacherView, openTutors, recordNumline, serveSite, startBrowser, untilClassFileSaved,
        untilWaitingForKey, watchFrameGaps} from '../web/tests/support.mjs';

const megabyte = 1024 * 1024;

function classFileOf(size) {
  const records = [];
  for (let i = 0; 54 * (records.length + 1) <= size; i += 1) {
    records.push(`${`S${i}`.padEnd(15)}${'Ann'.padEnd(7)}${'0504'.repeat(8)}`);
  }
  return {text: records.join(''), count: records.length};
}

// Names of letters only, each its own: "Ab", "Ac", ... as a count in base 26.
function lettersOf(n) {
  let letters = '';
  do {
    letters = String.fromCharCode(97 + n % 26) + letters;
    n = Math.floor(n / 26);
  } while (n > 0);
  return `A${letters}`;
}

function classListOf(size, sharing) {
  const lines = ['first_name,last_name\n'];
  let length = lines[0].length;
  for (let i = 0; ; i += 1) {
    const line = sharing
        ? `Alexander${lettersOf(i >> 1)}${i & 1 ? 'a' : 'e'},${lettersOf(i >> 1)}son\n`
        : `${lettersOf(i)},${lettersOf(i * 7919 % 1000003 + 99)}son\n`;
    if (length + line.length > size) break;
    lines.push(line);
    length += line.length;
  }
  return {text: lines.join(''), count: lines.length - 1};
}

function historyOf(lessonLines, size) {
  const lines = lessonLines.trimEnd().split('\n').map(line => JSON.parse(line));
  const parts = [];
  let length = 0;
  for (let n = 0; ; n += 1) {
    const line = `${JSON.stringify({...lines[n % lines.length], id: n.toString(16).padStart(32, '0')})}\n`;
    if (length + line.length > size) break;
    parts.push(line);
    length += line.length;
  }
  return {text: parts.join(''), count: parts.length};
}

const folder = mkdtempSync(path.join(tmpdir(), 'drill-imports-'));
const site = await serveSite();
const chrome = await startBrowser();
try {
  const page = await openTutors(chrome.browser, site.url, {keys: recordNumline('Ann'), mute: 1});
  await untilWaitingForKey(page);
  await untilClassFileSaved(page);
  await openTeacherView(page);
  const lesson = await page.evaluate(() => new TextDecoder().decode(window.drillTeacher.historyBytes()));
  const imports = [
    {what: 'class file', input: '#import-file', name: 'class.DAT', ...classFileOf(5 * megabyte), unit: 'students'},
    {what: 'history', input: '#import-history', name: 'history.JSONL', ...historyOf(lesson, 50 * megabyte), unit: 'lines'},
    {what: 'class list', input: '#import-class-list', report: '#class-list-import-report', name: 'list.csv',
     ...classListOf(0.45 * megabyte, false), unit: 'students'},
    {what: 'class list', input: '#import-class-list', report: '#class-list-import-report', name: 'sharing.csv',
     ...classListOf(megabyte, true), unit: 'students, every second sharing a record'},
  ];
  for (const {what, input, report, name, text, count, unit} of imports) {
    const file = path.join(folder, name);
    writeFileSync(file, text, 'latin1');
    // Each class list goes into a class without one.
    await page.evaluate(() => window.drillClassFolder.writeFile('CLASSLIST.CSV', new Uint8Array()));
    await watchFrameGaps(page);
    const ended = await page.evaluate(() => window.drillTeacher.importsEnded);
    const start = performance.now();
    await (await page.$(input)).uploadFile(file);
    await page.waitForFunction(before => window.drillTeacher.importsEnded > before,
                               {timeout: 600000, polling: 50}, ended);
    const seconds = (performance.now() - start) / 1000;
    const gapMs = await page.evaluate(() => window.longestFrameGapMs);
    const said = report ? `; "${await page.$eval(report, shown => shown.textContent)}"` : '';
    console.log(`${what} of ${(text.length / megabyte).toFixed(1)} MB (${count} ${unit}): imported and ` +
                `shown in ${seconds.toFixed(1)} s; longest time without a frame ${gapMs.toFixed(0)} ms${said}`);
  }
} finally {
  await chrome.close();
  await site.stop();
  rmSync(folder, {recursive: true, force: true});
}
