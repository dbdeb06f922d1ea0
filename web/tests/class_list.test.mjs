// The class list in the teacher's view: typed in and imported from a spreadsheet's CSV, a
// shared record shown and given a short form of its own, PINs kept as hashes of the stored
// form, the list left alone from a tab that waits for another; and the launcher in the page
// offering the list, a name picked with the keys and its PIN asked.
import assert from 'node:assert/strict';
import {pbkdf2Sync} from 'node:crypto';
import {writeFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {browserSession, canvasColours, importInto, nativeScreen, openTeacherView, openTutors,
        screenDifference, tapKey, teacherViewOutcome, typeKeys, untilClassFileSaved,
        untilWaitingForKey} from './support.mjs';

const session = browserSession();
const {inFreshProfile} = session;

// Waits until the list shows what `act` did (or why it was not done); what the view says.
const listAnswer = (page, act) => teacherViewOutcome(page, 'classListOutcomes', '#class-list-message', act);

// Opens the teacher's view and waits until it shows the class list.
const openTeacherViewWithList = page => listAnswer(page, () => openTeacherView(page));

async function fill(page, selector, text) {
  await page.$eval(selector, input => {
    input.value = '';
  });
  await page.type(selector, text);
}

// Types the names (and, where the form shows them, short forms) and adds the student.
async function addStudent(page, first, last) {
  await fill(page, '#add-first', first);
  await fill(page, '#add-last', last);
  return listAnswer(page, () => page.click('#add-submit'));
}

const shown = (page, selector) =>
  page.$eval(selector, element => !element.closest('[hidden]') && element.getClientRects().length > 0);
const listedNames = page => page.$$eval('#class-list li', items => items.map(item => item.textContent));
const leftOutNames = page => page.$$eval('#left-out-students li', items => items.map(item => item.textContent));
const storedList = page => page.evaluate(() => {
  const bytes = window.drillClassFolder.readFile('CLASSLIST.CSV');
  return bytes === null ? null : new TextDecoder().decode(bytes);
});

// Mends the student left out whose line starts with `name`: the form takes them, and the short
// first name is replaced where given; what the view said after adding.
async function mendAndAdd(page, name, shortFirst) {
  const items = await page.$$('#left-out-students li');
  for (const item of items) {
    if (!(await item.evaluate(shownItem => shownItem.textContent)).startsWith(name)) continue;
    await (await item.$('button')).click();
    if (shortFirst) await fill(page, '#add-record-first', shortFirst);
    return listAnswer(page, () => page.click('#add-submit'));
  }
  throw new Error(`${name} is not left out`);
}

function fileOf(name, bytes) {
  const file = path.join(session.downloads, name);
  writeFileSync(file, bytes);
  return file;
}

test('a shared record is said and given a short form of its own, typed or imported',
     () => inFreshProfile(async context => {
  const page = await openTutors(context, session.site.url, {mute: 1});
  await untilWaitingForKey(page);
  await openTeacherViewWithList(page);
  assert.match(await page.$eval('#class-list-intro', intro => intro.textContent), /^There is no class list/);
  assert.equal(await storedList(page), null);

  assert.equal(await addStudent(page, 'Alexander', 'Smith'), 'Added Alexander Smith (record "Alexand Smith").');
  assert.equal(await shown(page, '#add-record-first'), false);
  // The second would share the first one's record: said, with a short form that would do,
  // and the form opens the short forms it would have.
  assert.match(await addStudent(page, 'Alexandra', 'Smith'),
               /^Not added: "Alexandra Smith" would share the record "Alexand Smith" with "Alexander Smith": .*for example "Alexana"/);
  assert.equal(await shown(page, '#add-record-first'), true);
  assert.deepEqual(await page.$$eval('.short-form input', inputs => inputs.map(input => input.value)),
                   ['Alexand', 'Smith']);
  await fill(page, '#add-record-first', 'Alexana');
  assert.equal(await listAnswer(page, () => page.click('#add-submit')),
               'Added Alexandra Smith (record "Alexana Smith").');
  assert.equal(await shown(page, '#add-record-first'), false);
  assert.equal(await shown(page, '#left-out'), false);

  // A spreadsheet's own file: a byte order mark, semicolons, a column of its own. The student
  // given a short form above is on the list already; of two that share a record the second is
  // left out, and so is one without a first name, to be mended.
  const spreadsheet = '\ufeffFirst Name;Last Name;Class\r\nAlexandra;Smith;7A\r\nZoé;Müller;7A\r\n' +
      'Maximilian;Weber;7A\r\nMaximiliane;Weber;7A\r\n;Ng;7A\r\n';
  assert.equal(await importInto(page, '#import-class-list', '#class-list-import-report',
                                fileOf('class 7A.csv', spreadsheet)),
               'class 7A.csv: students added to the list: 2. Already on it: 1. Left out: 2.');
  assert.deepEqual(await page.$$eval('#class-list-faults li', faults => faults.map(fault => fault.textContent)), [
    'class 7A.csv: "Maximiliane Weber" would share the record "Maximil Weber" with ' +
        '"Maximilian Weber": give one of them a short first name of its own (at most 7 letters, ' +
        'for example "Maximie") or a short last name (at most 15)',
    'class 7A.csv: " Ng": the first name is missing',
  ]);
  assert.deepEqual(await leftOutNames(page), ['Maximiliane Weber (record "Maximil Weber") Mend',
                                              ' Ng (record " Ng") Mend']);
  assert.equal(await mendAndAdd(page, 'Maximiliane', 'Maximie'),
               'Added Maximiliane Weber (record "Maximie Weber").');
  // Mended in the form: the name it lacked, and the short form made of it.
  await (await page.$('#left-out-students li button')).click();
  await fill(page, '#add-first', 'Bo');
  await fill(page, '#add-record-first', 'Bo');
  assert.equal(await listAnswer(page, () => page.click('#add-submit')), 'Added Bo Ng (record "Bo Ng").');
  assert.equal(await shown(page, '#left-out'), false);

  assert.equal(await storedList(page),
               'first_name,last_name,record_first_name,record_last_name\r\n' +
               'Alexander,Smith,Alexand,Smith\r\nAlexandra,Smith,Alexana,Smith\r\n' +
               'Zoé,Müller,Zoé,Müller\r\nMaximilian,Weber,Maximil,Weber\r\n' +
               'Maximiliane,Weber,Maximie,Weber\r\nBo,Ng,Bo,Ng\r\n');
  // The same file again adds no one.
  assert.equal(await importInto(page, '#import-class-list', '#class-list-import-report',
                                fileOf('class 7A.csv', spreadsheet)),
               'class 7A.csv: students added to the list: 0. Already on it: 4. Left out: 1.');

  // Files that are no class list change nothing.
  const before = await storedList(page);
  const refusals = [
    {name: 'empty.csv', bytes: '', said: 'empty.csv: This file is empty; nothing was imported.'},
    {name: 'huge.csv', bytes: Buffer.alloc(1024 * 1024 + 1, 0x41),
     said: 'huge.csv: this file is 1 MB; a class list of more than 1 MB is not imported. Nothing was changed.'},
  ];
  for (const {name, bytes, said} of refusals) {
    assert.equal(await importInto(page, '#import-class-list', '#class-list-import-report', fileOf(name, bytes)),
                 said);
  }
  assert.equal(await storedList(page), before);
}));

// A PIN's stored hash, checked by node's own PBKDF2 rather than by the page that made it.
function isHashOf(pin, stored) {
  const [scheme, iterations, salt, hash] = stored.split('$');
  return scheme === 'pbkdf2-sha256' &&
      pbkdf2Sync(pin, Buffer.from(salt, 'base64'), Number(iterations), 32, 'sha256').toString('base64') === hash;
}

test('PINs are set as hashes, and the launcher in the page offers the list and asks for them',
     () => inFreshProfile(async context => {
  const page = await openTutors(context, session.site.url, {clock: 36000, mute: 1});
  await untilWaitingForKey(page);
  await openTeacherViewWithList(page);
  const list = 'first_name,last_name,record_first_name\nAlexander,Smith,\nAlexandra,Smith,Alexana\n' +
      'Bob,Ng,\nCarla,Diaz,\n';
  assert.match(await importInto(page, '#import-class-list', '#class-list-import-report', fileOf('class.csv', list)),
               /students added to the list: 4\./);
  assert.equal(await listAnswer(page, () => page.click('#class-pins')),
               'PINs are on: set each student\'s PIN; a student without one is asked to see the teacher.');

  const setPin = async (name, pin) => {
    const items = await page.$$('#class-list li');
    for (const item of items) {
      if (!(await item.evaluate(shownItem => shownItem.textContent)).startsWith(name)) continue;
      await (await item.$('button[aria-label^="Set the PIN"]')).click();
      await fill(page, '#pin', pin);
      return listAnswer(page, () => page.click('#set-pin-submit'));
    }
    throw new Error(`${name} is not on the list`);
  };
  assert.equal(await setPin('Alexandra', '12a4'), 'A PIN is 4 digits.');
  assert.equal(await setPin('Alexandra', '1234'), 'Set the PIN of Alexandra Smith.');
  assert.equal(await shown(page, '#set-pin'), false);
  assert.deepEqual((await listedNames(page)).map(item => item.replace(/Set the PIN.*/, '')),
                   ['Alexander Smithrecord "Alexand Smith"no PIN yet',
                    'Alexandra Smithrecord "Alexana Smith"PIN set',
                    'Bob Ngrecord "Bob Ng"no PIN yet', 'Carla Diazrecord "Carla Diaz"no PIN yet']);
  assert.equal(await listAnswer(page, async () => {
    const carla = (await page.$$('#class-list li'))[3];
    await (await carla.$('button[aria-label="Take off the list: Carla Diaz"]')).click();
  }), 'Took Carla Diaz off the list (the results stay).');

  const stored = await storedList(page);
  const lines = stored.split('\r\n');
  assert.equal(lines[0], 'first_name,last_name,record_first_name,record_last_name,pin_hash');
  assert.deepEqual(lines.slice(1).map(line => line.split(',').slice(0, 4).join(' ')),
                   ['Alexander Smith Alexand Smith', 'Alexandra Smith Alexana Smith', 'Bob Ng Bob Ng', '']);
  const alexandraHash = lines[2].split(',')[4];
  assert.match(alexandraHash, /^pbkdf2-sha256\$600000\$[A-Za-z0-9+/]{22}==\$[A-Za-z0-9+/]{43}=$/);
  assert.equal(isHashOf('1234', alexandraHash), true);
  assert.equal(isHashOf('1235', alexandraHash), false);
  assert.doesNotMatch(stored, /1234/);

  // The launcher offers the list from its next start: the first letters typed and an arrow
  // tapped on the page's keys pick Alexandra, a wrong PIN tapped is refused and the right one
  // typed is taken. The canvas shows what the desktop launcher shows for the same keys on the
  // same list.
  await untilClassFileSaved(page);
  await page.goto(`${session.site.url}index.html?${new URLSearchParams({clock: 36000, mute: 1, 'keys-on-screen': 1})}`);
  await untilWaitingForKey(page);
  await typeKeys(page, 'al');
  for (const key of ['ArrowDown', 'Enter', ...'1243', 'Enter']) await tapKey(page, key);
  await typeKeys(page, '1234{enter}');
  await untilWaitingForKey(page);
  const keys = 'al{down}{enter}1243{enter}1234{enter}';
  const expected = nativeScreen(keys, 36000, {'CLASSLIST.CSV': stored});
  assert.equal(screenDifference(await canvasColours(page), expected), '');
  assert.equal(screenDifference(expected, nativeScreen('al{down}{enter}1243{enter}', 36000,
                                                       {'CLASSLIST.CSV': stored})) === '', false,
               'the wrong PIN alone leaves another screen');

  // Off: every PIN forgotten, the column gone.
  await openTeacherViewWithList(page);
  assert.equal(await listAnswer(page, () => page.click('#class-pins')), 'PINs are off; every PIN is forgotten.');
  assert.equal(await storedList(page), 'first_name,last_name,record_first_name,record_last_name\r\n' +
               'Alexander,Smith,Alexand,Smith\r\nAlexandra,Smith,Alexana,Smith\r\nBob,Ng,Bob,Ng\r\n');
}));

test('a tab that waits for another shows the stored list and leaves changes to that tab',
     () => inFreshProfile(async context => {
  const first = await openTutors(context, session.site.url, {mute: 1});
  await untilWaitingForKey(first);
  await openTeacherViewWithList(first);
  assert.match(await addStudent(first, 'Ann', 'Lee'), /^Added Ann Lee/);
  await untilClassFileSaved(first);

  const second = await openTutors(context, session.site.url, {mute: 1});
  await second.waitForFunction(() => window.drillStatus.waiting === 'other tab');
  await second.bringToFront();
  await openTeacherViewWithList(second);
  assert.deepEqual(await listedNames(second), ['Ann Leerecord "Ann Lee"Take off the list']);
  assert.match(await addStudent(second, 'Bob', 'Ng'),
               /^The tutors are open in another tab of this browser: change the class list there/);
  await first.bringToFront();
  assert.doesNotMatch(await storedList(first), /Bob/);
}));
