// The class file in the browser: a record survives a reload, a second tab loses nothing,
// and the teacher's export and import move the class to another device.
import assert from 'node:assert/strict';
import {readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {browserSession, classFile, downloadFile, importInto, openTeacherView, openTutors,
        recordNumline, typeKeys, untilClassFileSaved, untilWaitingForKey} from './support.mjs';

// The stored record of a student with one try of numline level 1 (right or not).
const numlineRecord = first => new RegExp(`Lee {12}${first.padEnd(7)}010[01]0{28}`);

const session = browserSession();
const {inFreshProfile} = session;

test('a record survives a reload of the page', () => inFreshProfile(async context => {
  const page = await openTutors(context, session.site.url, {keys: recordNumline('Ann'), mute: 1});
  await untilWaitingForKey(page);
  await untilClassFileSaved(page);
  await page.goto(`${session.site.url}index.html?mute=1`);
  await untilWaitingForKey(page);
  assert.match(await classFile(page), numlineRecord('Ann'));
}));

test('a second tab waits for the first and loses none of its records', () => inFreshProfile(async context => {
  const first = await openTutors(context, session.site.url, {mute: 1});
  await untilWaitingForKey(first);
  const second = await openTutors(context, session.site.url, {mute: 1});
  await second.waitForFunction(() => window.drillStatus.waiting === 'other tab');
  assert.match(await second.$eval('#notice', notice => notice.textContent), /another tab/);

  await first.bringToFront();
  await typeKeys(first, recordNumline('Ann'));
  await untilClassFileSaved(first);
  await first.close();

  await untilWaitingForKey(second);
  await second.bringToFront();
  await typeKeys(second, recordNumline('Bo'));
  await untilClassFileSaved(second);
  await second.reload();
  await untilWaitingForKey(second);
  const records = await classFile(second);
  assert.match(records, numlineRecord('Ann'));
  assert.match(records, numlineRecord('Bo'));
  assert.equal(records.length, 2 * 54);
}));

async function importFile(page, file) {
  return {
    report: await importInto(page, '#import-file', '#import-report', file),
    table: await page.$eval('#class-table', table => table.textContent),
  };
}

test('the class exported from one browser and imported into a fresh one gives the same table', async () => {
  let exportedTable;
  const exported = path.join(session.downloads, 'STUDENTS.DAT');
  await inFreshProfile(async context => {
    const page = await openTutors(context, session.site.url, {keys: recordNumline('Ann'), mute: 1});
    await untilWaitingForKey(page);
    await untilClassFileSaved(page);
    exportedTable = await openTeacherView(page);
    assert.match(exportedTable, /1 +Lee +Ann +numline +[01] of 1 +tried/);
    assert.doesNotMatch(exportedTable, /\x1b/, 'the table holds terminal colour codes');
    await downloadFile(page, context, '#download-dat', session.downloads, 'STUDENTS.DAT');
  });
  assert.match(readFileSync(exported, 'latin1'), numlineRecord('Ann'));

  await inFreshProfile(async context => {
    const page = await openTutors(context, session.site.url, {mute: 1});
    await untilWaitingForKey(page);
    assert.match(await openTeacherView(page), /No student/);
    const {report, table} = await importFile(page, exported);
    assert.match(report, /^STUDENTS.DAT: students added: 1\. Scores taken: 0\./);
    assert.equal(table, exportedTable);

    // A damaged file is refused and changes nothing.
    const damaged = path.join(session.downloads, 'damaged.DAT');
    writeFileSync(damaged, readFileSync(exported, 'latin1') + 'torn', 'latin1');
    const refused = await importFile(page, damaged);
    assert.equal(refused.report, 'damaged.DAT: the last record, after Ann Lee\'s, is cut short: 4 ' +
                                 'of its 54 bytes are there. Nothing was changed.');
    assert.equal(refused.table, exportedTable);
    assert.match(await classFile(page), numlineRecord('Ann'));
  });
});
