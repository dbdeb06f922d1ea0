// A student's data on request in the teacher's view: the export is what the desktop's
// `students --export-student` writes from the same files, and a deletion leaves the class
// folder as `students --delete-student` leaves it, with the class table, the report, the class
// list and the choice of students shown again without the student.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {browserSession, downloadFile, importInto, nativeBinDir, openTeacherView, openTutors,
        recordNumline, teacherViewOutcome, untilClassFileSaved, untilWaitingForKey} from './support.mjs';

const session = browserSession();
const {inFreshProfile} = session;
const folderFileNames = ['STUDENTS.DAT', 'HISTORY.JSONL', 'CLASSLIST.CSV'];

// The class folder's files as the page holds them: {name: Buffer or null}.
async function folderFiles(page) {
  const files = await page.evaluate(names => Object.fromEntries(names.map(name => {
    const bytes = window.drillClassFolder.readFile(name);
    return [name, bytes === null ? null : Array.from(bytes)];
  })), folderFileNames);
  return Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, bytes && Buffer.from(bytes)]));
}

// The desktop's `students` run on a copy of the files: its status, what it said, and the files
// (those named in `outputs` too) as it left them.
function nativeStudents(files, args, outputs = []) {
  const folder = mkdtempSync(path.join(tmpdir(), 'drill-student-data-'));
  try {
    for (const [name, bytes] of Object.entries(files)) if (bytes) writeFileSync(path.join(folder, name), bytes);
    const run = spawnSync(path.join(nativeBinDir, 'students'), ['--class-folder', '.', ...args],
                          {cwd: folder, env: {...process.env, XDG_CONFIG_HOME: folder}, encoding: 'utf8'});
    if (run.error) throw run.error;
    const left = {};
    for (const name of [...folderFileNames, ...outputs]) {
      try {
        left[name] = readFileSync(path.join(folder, name));
      } catch {
        left[name] = null;
      }
    }
    return {status: run.status, said: run.stderr.trim(), files: left};
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

const studentDataOutcome = (page, act) =>
  teacherViewOutcome(page, 'studentDataOutcomes', '#student-data-message', act);

const choices = page => page.$$eval('#student-data-student option', options => options.map(o => o.textContent));

async function choose(page, label) {
  await page.$$eval('#student-data-student option', (options, wanted) => {
    const select = options[0].parentElement;
    select.value = options.find(option => option.textContent === wanted).value;
  }, label);
}

test('a student\'s data is exported as the desktop exports it, and deleted as it deletes it',
     () => inFreshProfile(async context => {
  // Ann and Bo Lee each record a lesson; Cy Ng is on the list without one.
  const keys = `${recordNumline('Ann')}5${recordNumline('Bo')}`;
  const page = await openTutors(context, session.site.url, {keys, mute: 1});
  await untilWaitingForKey(page);
  await untilClassFileSaved(page);
  await openTeacherView(page);
  const list = path.join(session.downloads, 'class.csv');
  writeFileSync(list, 'first_name,last_name\nBo,Lee\nAnn,Lee\nCy,Ng\n');
  assert.match(await importInto(page, '#import-class-list', '#class-list-import-report', list),
               /students added to the list: 3\./);
  await page.waitForFunction(() => document.querySelectorAll('#student-data-student option').length === 3);
  assert.deepEqual(await choices(page), ['Ann Lee', 'Bo Lee', 'Cy Ng']);

  // The export: the same JSON the desktop writes from the same files.
  const before = await folderFiles(page);
  await choose(page, 'Ann Lee');
  const name = 'student data of Ann Lee.json';
  let exported;
  const said = await studentDataOutcome(page, async () => {
    exported = await downloadFile(page, context, '#student-export', session.downloads, name);
  });
  const native = nativeStudents(before, ['--export-student', 'Lee', 'Ann', name], [name]);
  assert.equal(native.status, 0, native.said);
  assert.equal(said, native.said);
  assert.match(said, /^Wrote what is kept about Ann Lee to student data of Ann Lee\.json: 1 record, [1-9]\d* history lines and the class list's entry\.$/);
  const data = JSON.parse(readFileSync(exported, 'utf8'));
  assert.deepEqual(data, JSON.parse(native.files[name].toString('utf8')));
  assert.deepEqual(data.student, {last_name: 'Lee', first_name: 'Ann'});
  assert.ok(data.history.length > 0 && data.history.every(line => line.first_name === 'Ann'));
  assert.deepEqual(await folderFiles(page), before, 'an export changes nothing');

  // The deletion asks first; kept, nothing changes.
  await choose(page, 'Bo Lee');
  await page.click('#student-delete');
  assert.match(await page.$eval('#student-delete-question', question => question.textContent),
               /^Delete everything this browser keeps about Bo Lee: /);
  await page.click('#student-delete-no');
  assert.deepEqual(await folderFiles(page), before);

  await page.click('#student-delete');
  const removed = await studentDataOutcome(page, () => page.click('#student-delete-yes'));
  const nativeRemoval = nativeStudents(before, ['--delete-student', 'Lee', 'Bo']);
  assert.equal(removed, nativeRemoval.said);
  assert.match(removed, /^Removed Bo Lee: 1 record, [1-9]\d* history lines and the class list's entry\.$/);
  const after = await folderFiles(page);
  assert.deepEqual(after, nativeRemoval.files);
  assert.doesNotMatch(after['HISTORY.JSONL'].toString('utf8'), /"Bo"/);

  // Everything the view shows is shown again without Bo.
  await page.waitForFunction(() => !/Bo/.test(document.getElementById('class-table').textContent));
  assert.match(await page.$eval('#class-table', table => table.textContent), /Lee +Ann/);
  const report = await (await page.$('#class-report')).contentFrame();
  await report.waitForFunction(() => document.body?.textContent.includes('Ann Lee') &&
                                     !document.body.textContent.includes('Bo Lee'));
  await page.waitForFunction(() => [...document.querySelectorAll('#class-list .student-name')]
    .map(name => name.textContent).join() === 'Ann Lee,Cy Ng');
  await page.waitForFunction(() => document.querySelectorAll('#student-data-student option').length === 2);
  assert.deepEqual(await choices(page), ['Ann Lee', 'Cy Ng']);

  // The page opened again (without its keys) finds the class folder as the deletion left it.
  await page.goto(`${session.site.url}index.html?mute=1`);
  await untilWaitingForKey(page);
  assert.deepEqual(await folderFiles(page), after);
}));
