// The teacher's view: locked by the teacher's passcode, said to be unlocked where the page is
// not secure, usable from a tab that waits for another, imports that refuse what they cannot
// take and leave the page free while they work, and a layout that fits a tablet and a phone.
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {browserSession, classFile, importInto, layoutFaults, openTeacherView, openTutors,
        recordNumline, teacherPasscode, untilClassFileSaved, untilWaitingForKey} from './support.mjs';

// A name that resolves to this machine but is not "this machine" to the browser: a page
// served there over plain HTTP is not a secure context.
const plainHttpHost = 'school.test';
const session = browserSession([`--host-resolver-rules=MAP ${plainHttpHost} 127.0.0.1`]);
const {inFreshProfile} = session;

const shown = (page, selector) =>
  page.$eval(selector, element => !element.closest('[hidden]') && element.getClientRects().length > 0);

// Presses Teacher and gives the passcode (twice where one is being set); what the lock said.
async function givePasscode(page, passcode, again = passcode) {
  await page.click('#teacher-open');
  await page.waitForSelector('#teacher-lock:not([hidden])');
  await page.type('#passcode', passcode);
  if (await shown(page, '#passcode-again')) await page.type('#passcode-again', again);
  await page.click('#passcode-submit');
  await page.waitForFunction(() => document.getElementById('lock-message').textContent !== '' ||
                                   !document.getElementById('teacher-content').hidden,
                             {timeout: 20000});
  return page.$eval('#lock-message', message => message.textContent);
}

async function backToTheTutors(page) {
  await page.click('#teacher-close');
  await page.waitForSelector('#teacher', {hidden: true});
}

test('the passcode is set at the first press, asked at later ones, and asked again after a reload',
     () => inFreshProfile(async context => {
  const page = await openTutors(context, session.site.url, {mute: 1});
  await untilWaitingForKey(page);

  // Setting it: too short, or not the same twice, is refused and opens nothing.
  const setting = [
    {passcode: 'abc', again: 'abc', said: /at least 6 characters/},
    {passcode: 'apple-tree-7', again: 'apple-tree-8', said: /not the same/},
  ];
  for (const {passcode, again, said} of setting) {
    assert.match(await givePasscode(page, passcode, again), said);
    assert.equal(await shown(page, '#teacher-content'), false);
    await backToTheTutors(page);
  }
  assert.equal(await givePasscode(page, teacherPasscode), '');
  assert.equal(await shown(page, '#teacher-content'), true);
  // Only the hash is kept, in the one stored form.
  const stored = await page.evaluate(() => Object.values(localStorage));
  assert.equal(stored.length, 1);
  assert.match(stored[0], /^pbkdf2-sha256\$600000\$[A-Za-z0-9+/]{22}==\$[A-Za-z0-9+/]{43}=$/);
  assert.doesNotMatch(stored[0], new RegExp(teacherPasscode));
  await backToTheTutors(page);

  // Later presses ask for it; a reload locks the view again.
  for (const reload of [false, true]) {
    if (reload) {
      await page.reload();
      await untilWaitingForKey(page);
    }
    assert.match(await givePasscode(page, 'apple-tree-8'), /not the teacher's passcode/);
    assert.equal(await shown(page, '#teacher-content'), false);
    assert.equal(await shown(page, '#passcode-again'), false);
    await page.$eval('#passcode', input => {
      input.value = '';
    });
    await page.type('#passcode', teacherPasscode);
    await page.click('#passcode-submit');
    await page.waitForSelector('#teacher-content:not([hidden])');
    await backToTheTutors(page);
  }

  // Keys typed into the passcode never reach the tutors.
  assert.equal(await page.evaluate(() => window.drillStatus.keysQueued), 0);
}));

test('on a plain-HTTP page the view says that it is not locked', () => inFreshProfile(async context => {
  const plainUrl = session.site.url.replace('127.0.0.1', plainHttpHost);
  const page = await openTutors(context, plainUrl, {mute: 1});
  await untilWaitingForKey(page);
  assert.equal(await page.evaluate(() => window.isSecureContext), false);
  await page.click('#teacher-open');
  await page.waitForSelector('#teacher-content:not([hidden])');
  assert.equal(await shown(page, '#teacher-lock'), false);
  assert.match(await page.$eval('#teacher-note', note => note.textContent),
               /not locked: the teacher's passcode needs a secure page, an https:\/\/ address or this machine/);
  assert.deepEqual(await page.evaluate(() => Object.keys(localStorage)), []);
}));

test('a tab that waits for another shows the stored class and leaves imports to the other tab',
     () => inFreshProfile(async context => {
  const first = await openTutors(context, session.site.url, {keys: recordNumline('Ann'), mute: 1});
  await untilWaitingForKey(first);
  await untilClassFileSaved(first);
  const second = await openTutors(context, session.site.url, {mute: 1});
  await second.waitForFunction(() => window.drillStatus.waiting === 'other tab');

  await second.bringToFront();
  const table = await openTeacherView(second);
  assert.match(table, /1 +Lee +Ann +numline +[01] of 1 +tried/);
  assert.match(await second.$eval('#teacher-note', note => note.textContent),
               /open in another tab of this browser/);
  const frame = await (await second.$('#class-report')).contentFrame();
  await frame.waitForFunction(() => document.body?.textContent.includes('Ann Lee'));

  const imported = path.join(session.downloads, 'other-tab.DAT');
  writeFileSync(imported, `Ng             Bo     0101${'0'.repeat(28)}`);
  assert.match(await importInto(second, '#import-file', '#import-report', imported),
               /^other-tab\.DAT: the tutors are open in another tab of this browser\. Import there/);
  await first.bringToFront();
  assert.doesNotMatch(await classFile(first), /Ng/);
}));

// History lines made from one recorded lesson's lines, each with an id of its own, until the
// text is `size` bytes or a little more.
function historyOfSize(lessonLines, size) {
  const lines = lessonLines.trimEnd().split('\n').map(line => JSON.parse(line));
  const parts = [];
  let length = 0;
  for (let n = 0; length < size; n += 1) {
    const line = `${JSON.stringify({...lines[n % lines.length], id: n.toString(16).padStart(32, '0')})}\n`;
    parts.push(line);
    length += line.length;
  }
  return {text: parts.join(''), count: parts.length};
}

test('imports refuse an empty or too large file at once and work on a large one off the page',
     () => inFreshProfile(async context => {
  const page = await openTutors(context, session.site.url, {keys: recordNumline('Ann'), mute: 1});
  await untilWaitingForKey(page);
  await untilClassFileSaved(page);
  await openTeacherView(page);
  const lessonLines = await page.evaluate(() => new TextDecoder().decode(window.drillTeacher.historyBytes()));
  const classBefore = await classFile(page);

  const file = (name, bytes) => {
    const written = path.join(session.downloads, name);
    writeFileSync(written, bytes);
    return written;
  };
  const refusals = [
    {input: '#import-file', report: '#import-report', name: 'empty.DAT', bytes: '',
     said: 'empty.DAT: This file is empty; nothing was imported.'},
    {input: '#import-history', report: '#history-import-report', name: 'empty.JSONL', bytes: '',
     said: 'empty.JSONL: This file is empty; nothing was imported.'},
    {input: '#import-file', report: '#import-report', name: 'huge.DAT',
     bytes: Buffer.alloc(5 * 1024 * 1024 + 1, 0x30),
     said: 'huge.DAT: this file is 5 MB; a class file of more than 5 MB is not imported. ' +
           'Nothing was changed.'},
    {input: '#import-history', report: '#history-import-report', name: 'huge.JSONL',
     bytes: Buffer.alloc(50 * 1024 * 1024 + 200 * 1024, 0x20),
     said: 'huge.JSONL: this file is 50.2 MB; an answer history of more than 50 MB is not ' +
           'imported. Nothing was changed.'},
  ];
  for (const refusal of refusals) {
    assert.equal(await importInto(page, refusal.input, refusal.report, file(refusal.name, refusal.bytes)),
                 refusal.said);
  }
  assert.equal(await classFile(page), classBefore);
  assert.equal(await page.evaluate(() => new TextDecoder().decode(window.drillTeacher.historyBytes())),
               lessonLines);

  // A class whose table is longer than the page shows: its first lines, and where the rest is.
  const longClass = Array.from({length: 600}, (_, i) => `${`S${i}`.padEnd(15)}Ann    ${'0504'.repeat(8)}`);
  assert.match(await importInto(page, '#import-file', '#import-report', file('long.DAT', longClass.join(''))),
               /^long\.DAT: students added: 600\./);
  const table = await page.$eval('#class-table', shownTable => shownTable.textContent);
  assert.match(table, /\n +1 +Lee +Ann /);
  assert.match(table, /\n\n… and [0-9]+ more lines: download the CSV or STUDENTS\.DAT to see the whole class\.\n$/);
  assert.doesNotMatch(table, /S599/);
  // The choice of a student's data holds the first of them, and finds the others by their names.
  const choices = () => page.$$eval('#student-data-student option', options => options.map(o => o.textContent));
  await page.waitForFunction(() => document.querySelectorAll('#student-data-student option').length === 500);
  assert.equal(await page.$eval('#student-data-find-field', field => field.hidden), false);
  await page.type('#student-data-find', 's599');
  assert.deepEqual(await choices(), ['Ann S599']);
  await page.$eval('#student-data-find', input => {
    input.value = 'lee';
    input.dispatchEvent(new Event('input'));
  });
  assert.deepEqual(await choices(), ['Ann Lee']);

  // A large history: its reading is shown, and the page keeps running scripts while the
  // worker reads and merges it (a merge on the page's own thread would let this script run
  // only after it, with the progress gone).
  const large = historyOfSize(lessonLines, 30 * 1024 * 1024);
  await page.evaluate(() => {
    window.reportsSeen = [];
    new MutationObserver(() => {
      window.reportsSeen.push(document.getElementById('history-import-report').textContent);
    }).observe(document.getElementById('history-import-report'), {childList: true, subtree: true});
  });
  const ended = await page.evaluate(() => window.drillTeacher.importsEnded);
  await (await page.$('#import-history')).uploadFile(file('large.JSONL', large.text));
  assert.equal(await page.evaluate(() => !document.getElementById('history-import-progress').hidden),
               true);
  await page.waitForFunction(count => window.drillTeacher.importsEnded > count, {timeout: 120000}, ended);
  const seen = await page.evaluate(() => window.reportsSeen);
  assert.ok(seen.some(text => /^Reading large\.JSONL: [1-9][0-9]? %$/.test(text)), seen.join('\n'));
  assert.ok(seen.includes('Merging large.JSONL…'), seen.join('\n'));
  // The recorded lesson's own ids are new to the lines made from it.
  assert.match(seen.at(-1), new RegExp(`^large\\.JSONL: answer lines taken: ${large.count}\\. Already here: 0\\.`));
  const merged = await page.evaluate(() => window.drillTeacher.historyBytes().length);
  assert.equal(merged, lessonLines.length + large.text.length);
}));

// The width of a PNG, from its header.
const pngWidth = png => png.readUInt32BE(16);

// A class whose table is wider than a phone: long names, every tutor tried.
const wideClass = ['Montgomery-Smith Alexand', 'Okonkwo-Baptiste Christo', 'Lee Ann']
  .map(name => {
    const [last, first] = name.split(' ');
    return `${last.slice(0, 15).padEnd(15)}${first.padEnd(7)}${'0504'.repeat(8)}`;
  }).join('');

const screens = [
  {name: 'a tablet upright', width: 768, height: 1024, deviceScaleFactor: 2},
  {name: 'a phone', width: 390, height: 844, deviceScaleFactor: 3},
];

test('the teacher\'s view fits a tablet and a phone, touched', () => inFreshProfile(async context => {
  const page = await openTutors(context, session.site.url, {mute: 1});
  await untilWaitingForKey(page);
  await openTeacherView(page);
  const imported = path.join(session.downloads, 'wide.DAT');
  writeFileSync(imported, wideClass, 'latin1');
  await importInto(page, '#import-file', '#import-report', imported);
  // A class list of long names with PINs; the second of two who would share a record is left
  // out at every import and opened to be mended; a student's deletion asks its question.
  const list = path.join(session.downloads, 'wide.csv');
  writeFileSync(list, 'first_name,last_name\nChristopher-Alexander,Montgomery-Smithson-Baptiste\n' +
                      'Christopher-Alexandra,Montgomery-Smithson-Baptiste\nAnn,Lee\n');
  await importInto(page, '#import-class-list', '#class-list-import-report', list);
  await page.click('#class-pins');
  await page.waitForFunction(() => /^PINs are on/.test(document.getElementById('class-list-message').textContent));

  for (const screen of screens) {
    // A change to a touch screen reloads the page.
    await page.emulate({
      viewport: {width: screen.width, height: screen.height, deviceScaleFactor: screen.deviceScaleFactor,
                 isMobile: true, hasTouch: true},
      userAgent: await context.browser().userAgent(),
    });
    await untilWaitingForKey(page);
    assert.match(await openTeacherView(page), /Montgomery-Smit +Alexand/, screen.name);
    await importInto(page, '#import-class-list', '#class-list-import-report', list);
    await page.tap('#left-out-students button');
    await page.tap('#class-list button[aria-label^="Set the PIN"]');
    await page.waitForFunction(() => document.querySelectorAll('#student-data-student option').length > 0);
    await page.tap('#student-delete');
    await page.waitForFunction(() => !/Making/.test(document.getElementById('report-note').textContent));
    const picture = await page.screenshot({fullPage: true});
    const faults = await layoutFaults(page, '#teacher', '#teacher-close');
    if (faults.length > 0) {
      const kept = path.join(tmpdir(), `teacher-view-${screen.width}x${screen.height}.png`);
      writeFileSync(kept, picture);
      faults.push(`the screen is in ${kept}`);
    }
    assert.deepEqual(faults, [], screen.name);
    assert.equal(pngWidth(picture), screen.width * screen.deviceScaleFactor, screen.name);
    await backToTheTutors(page);
  }

  // The lock's form too, on the phone.
  await page.tap('#teacher-open');
  assert.equal(await shown(page, '#teacher-open'), false);
  await page.waitForSelector('#teacher-lock:not([hidden])');
  assert.deepEqual(await layoutFaults(page, '#teacher', '#teacher-close'), [], 'the passcode form');
  await backToTheTutors(page);

  // In full screen a visible button leaves it.
  await page.tap('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await shown(page, '#leave-full-screen'), true);
  await page.tap('#leave-full-screen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.equal(await shown(page, '#leave-full-screen'), false);
}));
