// The launcher in the page on devices joined to a real school server (a scratch school of the
// test's own on a loopback port): a student's progress from the server's class record on
// another device of the class, a newer result of this device sent before the record is read,
// the class's list from the server picked by keys and by taps, and, offline or with a server
// that does not answer, the list and the progress that the browser kept.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {joinedTutors, newClass, schoolSession, teacherSession,
        untilAllSent} from './scratch_school.mjs';
import {canvasColours, classFile, nativeScreen, numlineTry, recordNumline, screenDifference, tapKey,
        typeKeys, untilWaitingForKey} from './support.mjs';

const session = schoolSession();
const {inProfiles, skip} = session;

// The files of the page's class folder, as bytes for a native run's class folder.
async function classFolderFiles(page, names) {
  const files = {};
  for (const name of names) {
    const bytes = await page.evaluate(file => {
      const kept = window.drillClassFolder.readFile(file);
      return kept === null ? null : Array.from(kept);
    }, name);
    if (bytes !== null) files[name] = Buffer.from(bytes);
  }
  return files;
}

// The canvas is what the desktop launcher shows for the same keys in a class folder of these
// files; `why` names the screen in a failure.
async function assertNativeScreen(page, keys, files, why) {
  await untilWaitingForKey(page);
  const difference = screenDifference(await canvasColours(page), nativeScreen(keys, 36000, files));
  assert.equal(difference, '', `${why}: ${difference}; the page said: ${page.drillLog.join(' | ')}`);
}

// The numline slot (quiz, level 1) of the student's record: its tries and right answers.
function numlineSlot(records, last, first) {
  const names = last.padEnd(15) + first.padEnd(7);
  for (let at = 0; at + 54 <= records.length; at += 54) {
    if (records.startsWith(names, at)) return records.slice(at + 22, at + 26);
  }
  return null;
}

test('a lesson on one device of the class, the student\'s progress shown on another; a newer ' +
     'result there is sent before the record is read', {skip}, () => inProfiles(2, async (lab, tablet) => {
  const klass = await newClass(session.school, 'Class 7B');
  const onLab = await joinedTutors(lab, session.school, klass.code);
  await typeKeys(onLab, recordNumline('Ann'));
  await untilWaitingForKey(onLab);
  await untilAllSent(onLab);
  const labRecords = await classFile(onLab);
  assert.match(numlineSlot(labRecords, 'Lee', 'Ann'), /^010[01]$/);

  // Ann on the tablet, where she never had a lesson: the tutor list shows her progress from
  // the class record, and the tablet's class file keeps it.
  const onTablet = await joinedTutors(tablet, session.school, klass.code);
  await typeKeys(onTablet, 'Ann{enter}Lee{enter}');
  await untilWaitingForKey(onTablet);
  assert.equal(await classFile(onTablet), labRecords);
  const labFolder = {'STUDENTS.DAT': Buffer.from(labRecords, 'latin1')};
  await assertNativeScreen(onTablet, 'Ann{enter}Lee{enter}', labFolder, 'the tutor list with the lab\'s progress');
  assert.notEqual(screenDifference(nativeScreen('Ann{enter}Lee{enter}', 36000, labFolder),
                                   nativeScreen('Ann{enter}Lee{enter}', 36000)), '',
                  'the progress shows on the tutor list');

  // A lesson on the tablet while the school server cannot be reached from it: two tries, none
  // right. The server back, before the background sending has tried again, a new student's
  // turn: the launcher sends the tablet's lines before it reads Ann's record, so that the
  // record is the tablet's newer result, not the lab's.
  let serverAway = true;
  await onTablet.setRequestInterception(true);
  onTablet.on('request', request => {
    if (serverAway && new URL(request.url()).pathname.startsWith('/api/')) request.abort('connectionrefused');
    else request.continue();
  });
  await typeKeys(onTablet, '13299{enter}n 99{enter}n 2');
  await untilWaitingForKey(onTablet);
  assert.equal(numlineSlot(await classFile(onTablet), 'Lee', 'Ann'), '0200');
  await onTablet.waitForFunction(() => window.drillSchool.status.lines > 0);
  serverAway = false;
  await typeKeys(onTablet, '5Ann{enter}Lee{enter}');
  await untilWaitingForKey(onTablet);
  assert.equal(numlineSlot(await classFile(onTablet), 'Lee', 'Ann'), '0200');
  assert.equal(await onTablet.evaluate(() => window.drillSchool.status.lines), 0);

  // And the lab shows it too, for the next student there.
  await typeKeys(onLab, '5Ann{enter}Lee{enter}');
  await untilWaitingForKey(onLab);
  assert.equal(numlineSlot(await classFile(onLab), 'Lee', 'Ann'), '0200');
}));

// The class's list on the server, as the teacher keeps it there.
const roster = [
  {first_name: 'Zoé', last_name: 'Müller'},
  {first_name: 'Christopher', last_name: 'Robinson'},
  {first_name: 'Alexander', last_name: 'Smith'},
  {first_name: 'Alexandra', last_name: 'Smith', record_first_name: 'Alexana'},
];

async function classWithRoster(name) {
  const klass = await newClass(session.school, name);
  const teacher = await teacherSession(session.school);
  const put = await teacher.call('PUT', `classes/${klass.id}/roster`, {pins: false, students: roster});
  assert.equal(put.status, 200, await put.text());
  return klass;
}

// The launcher offers the list from its next start once the device has joined.
async function tutorsWithTheList(context, klass, query = {}) {
  const page = await joinedTutors(context, session.school, klass.code, query);
  await page.reload();
  await untilWaitingForKey(page);
  return page;
}

const keptList = async page => (await classFolderFiles(page, ['CLASSLIST.CSV']))['CLASSLIST.CSV']?.toString('utf8');

test('the class\'s list from the server, a name picked by keys on one device and by taps on ' +
     'another; offline the kept list and progress', {skip}, () => inProfiles(2, async (lab, tablet) => {
  const klass = await classWithRoster('Class 7C');
  const onLab = await tutorsWithTheList(lab, klass);
  assert.equal(await keptList(onLab),
               'first_name,last_name,record_first_name,record_last_name\r\n' +
               'Zoé,Müller,Zoé,Müller\r\nChristopher,Robinson,Christo,Robinson\r\n' +
               'Alexander,Smith,Alexand,Smith\r\nAlexandra,Smith,Alexana,Smith\r\n');
  const listOnly = await classFolderFiles(onLab, ['CLASSLIST.CSV']);
  await assertNativeScreen(onLab, '', listOnly, 'the list offered');
  assert.notEqual(screenDifference(nativeScreen('', 36000, listOnly), nativeScreen('', 36000)), '',
                  'the list is offered instead of the typed names');

  // On the lab PC Zoé picks her name with the keys and has a lesson.
  await typeKeys(onLab, `zo{enter}${numlineTry}`);
  await untilWaitingForKey(onLab);
  await untilAllSent(onLab);
  const labRecords = await classFile(onLab);
  assert.match(numlineSlot(labRecords, 'M\x81ller', 'Zo\x82'), /^010[01]$/);

  // On the tablet she taps her name: the tutor list shows her progress from the server.
  const onTablet = await tutorsWithTheList(tablet, klass, {'keys-on-screen': 1});
  await assertNativeScreen(onTablet, '', listOnly, 'the list offered on the tablet');
  for (const key of ['Home', 'End', 'Enter']) await tapKey(onTablet, key);
  await untilWaitingForKey(onTablet);
  assert.equal(await classFile(onTablet), labRecords);
  const keptFolder = await classFolderFiles(onTablet, ['CLASSLIST.CSV', 'STUDENTS.DAT']);
  await assertNativeScreen(onTablet, '{home}{end}{enter}', keptFolder, 'Zoé\'s progress on the tablet');

  // Offline the tablet starts from its offline copy, offers the list it kept and shows the
  // progress it kept.
  await onTablet.setOfflineMode(true);
  await onTablet.reload();
  await assertNativeScreen(onTablet, '', keptFolder, 'the kept list offline');
  await typeKeys(onTablet, '{enter}');
  await assertNativeScreen(onTablet, '{enter}', keptFolder, 'the kept progress offline');
}));

test('a server that does not answer holds the launcher a few seconds once, which then offers ' +
     'what the browser kept', {skip}, () => inProfiles(1, async tablet => {
  const klass = await classWithRoster('Class 7D');
  const page = await tutorsWithTheList(tablet, klass);
  await typeKeys(page, `{enter}${numlineTry}`);
  await untilWaitingForKey(page);
  await untilAllSent(page);
  const kept = await classFolderFiles(page, ['CLASSLIST.CSV', 'STUDENTS.DAT']);

  // The server stopped: connections are taken and never answered.
  process.kill(Number(session.school.pid), 'SIGSTOP');
  try {
    const startedMs = Date.now();
    await page.reload();
    await untilWaitingForKey(page, 15000);
    const listShownMs = Date.now() - startedMs;
    await assertNativeScreen(page, '', kept, 'the kept list while the server does not answer');
    // The first call waited; the next student's answers at once.
    const pickedMs = Date.now();
    await typeKeys(page, '{enter}');
    await untilWaitingForKey(page, 15000);
    const progressShownMs = Date.now() - pickedMs;
    await assertNativeScreen(page, '{enter}', kept, 'the kept progress while the server does not answer');
    console.log(`server not answering: list shown ${listShownMs} ms after the reload, ` +
                `progress ${progressShownMs} ms after the name`);
    assert.ok(progressShownMs < 3000, `the launcher waited again: ${progressShownMs} ms`);
  } finally {
    process.kill(Number(session.school.pid), 'SIGCONT');
  }
}));
