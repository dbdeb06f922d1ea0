// The answer history in the browser: the teacher's view shows the class report made from it,
// downloads it, and imports another device's history so that each answer line is there once.
import assert from 'node:assert/strict';
import {readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {browserSession, classFile, downloadFile, importInto, openTeacherView, openTutors,
        recordNumline, untilClassFileSaved, untilWaitingForKey} from './support.mjs';

const session = browserSession();
const {inFreshProfile} = session;

async function lessonPlayed(context) {
  const page = await openTutors(context, session.site.url, {keys: recordNumline('Ann'), mute: 1});
  await untilWaitingForKey(page);
  await untilClassFileSaved(page);
  return page;
}

const historyText = async page =>
  page.evaluate(() => {
    const bytes = window.drillTeacher.historyBytes();
    return bytes === null ? null : new TextDecoder().decode(bytes);
  });

// Opens the teacher's view and waits for the report's frame to show a report.
async function shownReport(page) {
  await openTeacherView(page);
  await page.waitForFunction(() => document.getElementById('class-report').srcdoc !== '');
  const frame = await (await page.$('#class-report')).contentFrame();
  await frame.waitForFunction(() => document.body?.textContent.includes('Class report'));
  return frame;
}

test('after a scored lesson the report shows the student and the lesson\'s result', () =>
  inFreshProfile(async context => {
    const page = await lessonPlayed(context);
    const frame = await shownReport(page);
    // The class file's record of the same lesson: one try, and its right answers.
    const record = await classFile(page);
    assert.equal(record.slice(22, 24), '01');
    const right = Number(record.slice(24, 26));
    const text = await frame.$eval('body', body => body.innerText);
    assert.match(text, new RegExp(`Ann Lee\\s+1 problems answered, ${right} right`));
    // The report's own style sheet applies in the frame, and the page's policy refused nothing.
    assert.equal(await frame.$eval('th', cell => getComputedStyle(cell).borderTopStyle), 'solid');
    assert.deepEqual(page.drillLog.filter(line => /Content Security Policy/.test(line)), []);
    // The frame is allowed nothing, scripts included: the report needs none.
    assert.equal(await page.$eval('#class-report', frame => frame.getAttribute('sandbox')), '');
  }));

test('the history and the report download', () => inFreshProfile(async context => {
  const page = await lessonPlayed(context);
  await shownReport(page);
  const history = await historyText(page);
  const file = await downloadFile(page, context, '#download-history', session.downloads, 'HISTORY.JSONL');
  assert.equal(readFileSync(file, 'utf8'), history);
  const kinds = history.trimEnd().split('\n').map(line => JSON.parse(line))
                    .map(line => `${line.first_name} ${line.last_name} ${line.tutor} ${line.kind}`);
  assert.deepEqual(kinds, ['Ann Lee numline problem', 'Ann Lee numline run']);

  const report =
      await downloadFile(page, context, '#download-report', session.downloads, 'class-report.html');
  const html = readFileSync(report, 'utf8');
  assert.match(html, /<h2>Ann Lee<\/h2>/);
  assert.doesNotMatch(html, /<script/i);
}));

// Imports the file on the page's history import and gives what the page said.
const importHistory = (page, file) =>
  importInto(page, '#import-history', '#history-import-report', file);

test('a history exported and imported into a fresh browser gives each line once', async () => {
  let exported;
  let lines;
  await inFreshProfile(async context => {
    const page = await lessonPlayed(context);
    await shownReport(page);
    exported = await downloadFile(page, context, '#download-history', session.downloads, 'HISTORY.JSONL');
    lines = readFileSync(exported, 'utf8');
  });
  const count = lines.trimEnd().split('\n').length;

  await inFreshProfile(async context => {
    const page = await openTutors(context, session.site.url, {mute: 1});
    await untilWaitingForKey(page);
    await openTeacherView(page);
    await page.waitForFunction(() => /No answer has been recorded/.test(
        document.getElementById('report-note').textContent));

    assert.match(await importHistory(page, exported),
                 new RegExp(`^HISTORY.JSONL: answer lines taken: ${count}\\. Already here: 0\\.`));
    assert.equal(await historyText(page), lines);
    assert.match(await importHistory(page, exported),
                 new RegExp(`answer lines taken: 0\\. Already here: ${count}\\.`));
    assert.equal(await historyText(page), lines);
    const frame = await (await page.$('#class-report')).contentFrame();
    await frame.waitForFunction(() => document.body?.textContent.includes('Ann Lee'));

    // A torn last line is skipped and said; a file that is not a history changes nothing.
    const torn = path.join(session.downloads, 'torn.JSONL');
    writeFileSync(torn, lines + lines.slice(0, 40));
    assert.match(await importHistory(page, torn),
                 new RegExp(`Already here: ${count}\\.\nThe last line was torn`));
    const notHistory = path.join(session.downloads, 'STUDENTS.DAT');
    writeFileSync(notHistory, `Lee            Ann    0101${'0'.repeat(28)}`);
    assert.equal(await importHistory(page, notHistory),
                 'STUDENTS.DAT: it is not an answer history: none of its lines is a history line. ' +
                 'Nothing was changed.');
    assert.equal(await historyText(page), lines);

    // The merged history is kept in the browser's storage.
    await page.reload();
    await untilWaitingForKey(page);
    assert.equal(await historyText(page), lines);
  });
});
