// The page served by the real school server (a scratch school of the test's own on a loopback
// port): the device joins its class from the join link, sends a lesson's lines in the
// background, keeps them while offline and sends them once it is back, each line once; a
// student deleted in the teacher's view meanwhile is never sent. Served over plain HTTP it
// says what needs HTTPS and sends all the same.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {joinedTutors as joinedTutorsOf, schoolSession, teacherSession,
        untilAllSent} from './scratch_school.mjs';
import {openTeacherView, openTutors, plainHostArgs, plainHostUrl, recordNumline, typeKeys,
        untilClassFileSaved, untilWaitingForKey} from './support.mjs';

const session = schoolSession(plainHostArgs);
const {inProfiles, skip} = session;

// A teacher's download of the school's one class (`path` below /api/v1/classes/{id}/).
async function classDownload(school, path) {
  const teacher = await teacherSession(school);
  const classes = await (await teacher.call('GET', 'classes')).json();
  const answer = await teacher.call('GET', `classes/${classes[0].id}/${path}`);
  return Buffer.from(await answer.arrayBuffer()).toString('latin1');
}

// Every line the server keeps for the school's one class, as the teacher downloads it.
const linesOnTheServer = async school => (await classDownload(school, 'history')).split('\n')
    .filter(Boolean).map(line => JSON.parse(Buffer.from(line, 'latin1').toString('utf8')));

const pageHistoryIds = page => page.evaluate(() => {
  const bytes = window.drillTeacher.historyBytes();
  return bytes === null ? [] : new TextDecoder().decode(bytes).split('\n').filter(Boolean)
      .map(line => JSON.parse(line).id);
});

// The tutors on the school's site, the device joined to the school's one class.
const joinedTutors = context => joinedTutorsOf(context, session.school, session.school.class_code);

test('a device joins from the join link, and what it recorded before goes with its lessons',
     {skip}, () => inProfiles(1, async context => {
  // A lesson in this browser before it joins: its class file and its history.
  const page = await openTutors(context, session.school.url, {keys: recordNumline('Cleo'), mute: 1});
  await untilWaitingForKey(page);
  await untilClassFileSaved(page);
  await page.goto(`${session.school.url}index.html?${new URLSearchParams({join: session.school.class_code, mute: 1})}`);
  await page.waitForSelector('#school:not([hidden])');
  assert.match(await page.$eval('#school-message', message => message.textContent),
               new RegExp(`Join the class with the code ${session.school.class_code}\\?`));
  await page.click('#school-join-button');
  await page.waitForFunction(() => window.drillSchool.status.joined !== null);
  assert.match(await page.$eval('#school-state', state => state.textContent), /the class “Class 7A”/);
  await page.click('#school-close');

  await untilWaitingForKey(page);
  await typeKeys(page, recordNumline('Ann'));
  await untilClassFileSaved(page);
  await untilAllSent(page);
  const ids = await pageHistoryIds(page);
  assert.ok(ids.length >= 4, 'a problem line and the run line of each lesson');
  const stored = await linesOnTheServer(session.school);
  assert.deepEqual(stored.map(line => line.id).sort(), [...ids].sort());
  assert.deepEqual([...new Set(stored.map(line => line.first_name))].sort(), ['Ann', 'Cleo']);
  // The class record: Ann from her run line, Cleo also from the class file's record sent
  // when the device joined.
  const records = await classDownload(session.school, 'records');
  assert.match(records, /Lee {12}Ann {4}010[01]0{28}/);
  assert.match(records, /Lee {12}Cleo {3}010[01]0{28}/);

  await openTeacherView(page);
  assert.match(await page.$eval('#school-outbox', outbox => outbox.textContent),
               /Every answer line of this browser has reached the school server/);
}));

test('the School server button takes the class code as it is typed, and says a wrong one',
     {skip}, () => inProfiles(1, async context => {
  const page = await openTutors(context, session.school.url, {mute: 1});
  await untilWaitingForKey(page);
  await page.waitForSelector('#school-open:not([hidden])');
  await page.click('#school-open');
  await page.waitForSelector('#school:not([hidden])');
  const joinWith = async code => {
    await page.$eval('#class-code', input => {
      input.value = '';
    });
    await page.type('#class-code', code);
    await page.click('#school-join-button');
    await page.waitForFunction(() => !['', 'Joining…'].includes(document.getElementById('school-message').textContent));
    return page.$eval('#school-message', message => message.textContent);
  };
  assert.equal(await joinWith('222-2222'), 'There is no class with this code.');
  assert.equal(await page.evaluate(() => window.drillSchool.status.joined), null);
  // Small letters and no dash, as a student may type it.
  assert.equal(await joinWith(session.school.class_code.toLowerCase().replace('-', '')), 'Joined.');
  assert.match(await page.$eval('#school-state', state => state.textContent), /the class “Class 7A”/);
}));

test('offline the lines wait, the teacher\'s view counts them, and they go once back online',
     {skip}, () => inProfiles(1, async context => {
  let page = await joinedTutors(context);
  const before = (await linesOnTheServer(session.school)).length;

  await page.setOfflineMode(true);
  await typeKeys(page, recordNumline('Ben'));
  await untilClassFileSaved(page);
  await page.waitForFunction(() => window.drillSchool.status.waiting > 0 &&
                                   window.drillSchool.status.problem !== '');
  await openTeacherView(page);
  assert.match(await page.$eval('#school-outbox', outbox => outbox.textContent),
               /[1-9]\d* answer lines and 0 class-file records wait to be sent/);
  // Closed and opened again while still offline (from the offline copy): the queue is kept.
  const waiting = await page.evaluate(() => window.drillSchool.status.waiting);
  await page.reload();
  await page.waitForFunction(() => window.drillSchool?.status.joined);
  await page.waitForFunction(count => window.drillSchool.status.waiting === count, {}, waiting);

  await page.setOfflineMode(false);
  await page.evaluate(() => window.dispatchEvent(new Event('online')));
  await untilAllSent(page);
  const stored = await linesOnTheServer(session.school);
  const ids = await pageHistoryIds(page);
  assert.equal(stored.length, before + ids.length);
  assert.equal(new Set(stored.map(line => line.id)).size, stored.length, 'each line once');
  for (const id of ids) assert.ok(stored.some(line => line.id === id), id);
}));

test('a student deleted in the teacher\'s view while lines wait: none of theirs reaches the server',
     {skip}, () => inProfiles(1, async context => {
  const page = await joinedTutors(context);
  await page.setOfflineMode(true);
  await typeKeys(page, `${recordNumline('Dee')}5${recordNumline('Eve')}`);
  await untilWaitingForKey(page);
  // Every line of both lessons waits.
  const lines = (await pageHistoryIds(page)).length;
  await page.waitForFunction(count => window.drillSchool.status.lines === count, {}, lines);
  await openTeacherView(page);
  await page.waitForFunction(() => [...document.querySelectorAll('#student-data-student option')]
    .some(option => option.textContent === 'Eve Lee'));
  await page.$$eval('#student-data-student option', options => {
    options[0].parentElement.value = options.find(option => option.textContent === 'Eve Lee').value;
  });
  await page.click('#student-delete');
  assert.match(await page.$eval('#student-delete-question', question => question.textContent),
               /sends its results to a school server: delete the student there as well/);
  await page.click('#student-delete-yes');
  await page.waitForFunction(() => /^Removed Eve Lee/.test(document.getElementById('student-data-message').textContent));
  const left = (await pageHistoryIds(page)).length;
  assert.ok(left > 0 && left < lines);
  await page.waitForFunction(count => window.drillSchool.status.lines === count, {}, left);

  await page.setOfflineMode(false);
  await page.evaluate(() => window.dispatchEvent(new Event('online')));
  await untilAllSent(page);
  const stored = await linesOnTheServer(session.school);
  for (const id of await pageHistoryIds(page)) assert.ok(stored.some(line => line.id === id), id);
  assert.ok(stored.some(line => line.first_name === 'Dee'));
  assert.ok(!stored.some(line => line.first_name === 'Eve'), 'a line of the deleted student was sent');
}));

test('served by the school server over plain HTTP the page says what needs HTTPS, and sends',
     {skip}, () => inProfiles(1, async context => {
  // The school server as a classroom's devices reach it by its name, without HTTPS.
  const plainSchool = {...session.school, url: plainHostUrl(session.school.url)};
  const page = await joinedTutorsOf(context, plainSchool, session.school.class_code);
  assert.deepEqual(await page.evaluate(() => [window.isSecureContext, window.drillTabGuard.kind()]),
                   [false, 'lease']);
  assert.match(await page.$eval('#insecure-note', note => (note.hidden ? '' : note.textContent)),
               /offline copy and the tab guard\s+need HTTPS/);
  await typeKeys(page, recordNumline('Fay'));
  await untilClassFileSaved(page);
  await untilAllSent(page);
  const stored = await linesOnTheServer(session.school);
  for (const id of await pageHistoryIds(page)) assert.ok(stored.some(line => line.id === id), id);
  assert.ok(stored.some(line => line.first_name === 'Fay'));
}));
