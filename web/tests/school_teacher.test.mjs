// The school server's own teacher's view at /teacher/, on a PC and on a tablet held upright and
// touched: logging in, the classes, a class's code, devices, table, report and downloads, each
// view inside its box. Screens of each view go to $DRILL_SHOTS when it is set.
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {joinedTutors, schoolSession, untilAllSent} from './scratch_school.mjs';
import {downloadFile, layoutFaults, recordNumline, typeKeys, untilClassFileSaved} from './support.mjs';

const session = schoolSession();
const {inProfiles, skip} = session;

const screens = [
  {name: 'a PC', width: 1280, height: 800, deviceScaleFactor: 1, touch: false},
  {name: 'a tablet upright', width: 768, height: 1024, deviceScaleFactor: 2, touch: true},
];

// Records a device of the class sends: names as long as the class file keeps them, so that
// the class table is as wide as it gets.
const wideRecords = [['Montgomery-Smit', 'Alexand'], ['Okonkwo-Baptist', 'Christo']]
  .map(([last, first], n) => ({id: n.toString(16).padStart(32, '0'), last_name: last,
                               first_name: first, scores: '0504'.repeat(8)}));

async function sendWideRecords(school) {
  const post = (apiPath, body, token) => fetch(new URL(`api/v1/${apiPath}`, school.url), {
    method: 'POST',
    headers: {'Content-Type': 'application/json', ...(token ? {Authorization: `Bearer ${token}`} : {})},
    body: JSON.stringify(body),
  });
  const joined = await post('join', {class_code: school.class_code, device_name: 'Lab PC 12'});
  assert.equal(joined.status, 201);
  const {device_token: token} = await joined.json();
  assert.equal((await post('records', {records: wideRecords}, token)).status, 200);
}

// Taps (on a touch screen) or clicks the element.
const press = (page, screen, selector) => (screen.touch ? page.tap(selector) : page.click(selector));

const shownSection = page => page.evaluate(
  () => ['login', 'classes', 'class'].find(id => !document.getElementById(id).hidden));

test('the server\'s teacher\'s view works on a PC and on a tablet', {skip, timeout: 180000},
     () => inProfiles(1 + screens.length, async (device, ...teachers) => {
  const {school} = session;
  // A lesson of Ann on a joined device, and the records of two students with long names.
  const tutors = await joinedTutors(device, school, school.class_code);
  await typeKeys(tutors, recordNumline('Ann'));
  await untilClassFileSaved(tutors);
  await untilAllSent(tutors);
  await sendWideRecords(school);

  const shots = process.env.DRILL_SHOTS;
  if (shots) mkdirSync(shots, {recursive: true});
  const downloads = mkdtempSync(path.join(tmpdir(), 'drill-teacher-downloads-'));
  try {
    for (const [index, screen] of screens.entries()) {
      const context = teachers[index];
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', error => errors.push(error.message));
      page.on('dialog', dialog => dialog.accept());
      await page.emulate({
        viewport: {width: screen.width, height: screen.height, deviceScaleFactor: screen.deviceScaleFactor,
                   isMobile: screen.touch, hasTouch: screen.touch},
        userAgent: await context.browser().userAgent(),
      });
      const look = async (view, root) => {
        if (shots) {
          await page.screenshot({path: path.join(shots, `teacher-${screen.width}x${screen.height}-${view}.png`),
                                 fullPage: true});
        }
        assert.deepEqual(await layoutFaults(page, root), [], `${screen.name}, ${view}`);
      };

      await page.goto(new URL('teacher/', school.url).href);
      await page.waitForFunction(() => !document.getElementById('login').hidden);
      // A wrong password is said and keeps the form.
      await press(page, screen, '#login input[name="name"]');
      await page.keyboard.type(school.teacher);
      await press(page, screen, '#login input[name="password"]');
      await page.keyboard.type('not the password');
      await press(page, screen, '#login button[type="submit"]');
      await page.waitForFunction(() => document.getElementById('message').className === 'fault');
      assert.equal(await shownSection(page), 'login');
      await look('login', 'body');
      await page.$eval('#login input[name="password"]', input => {
        input.value = '';
      });
      await press(page, screen, '#login input[name="password"]');
      await page.keyboard.type(school.password);
      await press(page, screen, '#login button[type="submit"]');
      await page.waitForFunction(() => !document.getElementById('classes').hidden);
      assert.equal(await page.$eval('#teacher-name', name => name.textContent), school.teacher);

      // The classes: the one with the device's lessons, and one made here with a long name.
      const className = `Year 8 mathematics, group ${index + 2}, on Tuesdays and Thursdays`;
      await press(page, screen, '#new-class input[name="name"]');
      await page.keyboard.type(className);
      await press(page, screen, '#new-class button[type="submit"]');
      await page.waitForFunction(name => [...document.querySelectorAll('#class-list h3')]
        .some(heading => heading.textContent === name), {}, className);
      assert.match(await page.$eval('#message', message => message.textContent),
                   new RegExp(`^${className}: class code [2-9A-Z]{3}-[2-9A-Z]{4}$`));
      const cards = await page.$$eval('#class-list li', items => items.map(item => item.textContent));
      assert.ok(cards.some(card => card.includes('Class 7A') && card.includes(school.class_code) &&
                                   /3 students, [1-9]\d* answer lines, 2 devices/.test(card)),
                cards.join('\n'));
      await look('classes', 'body');

      // A class: its code and join link, its devices, its table, its report.
      await page.$$eval('#class-list li', items => {
        items.find(item => item.querySelector('h3').textContent === 'Class 7A')
          .querySelector('button').id = 'open-7a';
      });
      await press(page, screen, '#open-7a');
      await page.waitForFunction(() => !document.getElementById('class').hidden);
      assert.equal(await page.$eval('#class-code', code => code.textContent), school.class_code);
      assert.equal(await page.$eval('#join-link', link => link.href),
                   new URL(`?join=${school.class_code}`, school.url).href);
      const devices = await page.$$eval('#devices li', items => items.map(item => item.textContent));
      assert.equal(devices.length, 2, devices.join('\n'));
      assert.match(devices[0], /^A device without a name: joined .*, [1-9]\d* answer lines and 0 class-file records sent$/);
      assert.match(devices[1], /^Lab PC 12: joined .*, 0 answer lines and 2 class-file records sent$/);
      const table = await page.$eval('#class-table', shown => shown.textContent);
      for (const name of [/Lee +Ann/, /Montgomery-Smit +Alexand/, /Okonkwo-Baptist +Christo/]) {
        assert.match(table, name);
      }
      const report = await (await page.$('#report')).contentFrame();
      await report.waitForFunction(() => document.body?.textContent.includes('Ann Lee'));
      await look('class', 'body');

      // The downloads, as the teacher's taps save them: each file under its own name.
      const expected = [
        {link: '#download-csv', file: 'class.csv', holds: /Montgomery-Smit/},
        {link: '#download-records', file: 'STUDENTS.DAT', holds: /^(.{54}){3}$/s},
        {link: '#download-history', file: 'HISTORY.JSONL', holds: /"first_name":"Ann"/},
      ];
      for (const {link, file, holds} of expected) {
        const saved = await downloadFile(page, context, link, downloads, file);
        assert.match(readFileSync(saved, 'latin1'), holds, `${screen.name}: ${file}`);
      }
      const openedReport = new Promise(resolve => context.once('targetcreated', resolve));
      await press(page, screen, '#open-report');
      const reportTab = await (await openedReport).page();
      await reportTab.waitForFunction(() => document.body?.textContent.includes('Ann Lee'));
      await reportTab.close();

      // A new code: shown with its join link, and the class list has it too.
      const oldCode = school.class_code;
      await press(page, screen, '#new-code');
      await page.waitForFunction(code => document.getElementById('class-code').textContent !== code,
                                 {}, oldCode);
      school.class_code = await page.$eval('#class-code', code => code.textContent);
      assert.match(await page.$eval('#join-link', link => link.textContent),
                   new RegExp(`\\?join=${school.class_code}$`));
      await press(page, screen, '#back');
      await page.waitForFunction(() => !document.getElementById('classes').hidden);
      assert.match(await page.$eval('#class-list', list => list.textContent), new RegExp(school.class_code));
      assert.deepEqual(errors, [], screen.name);
      await page.close();
    }
  } finally {
    rmSync(downloads, {recursive: true, force: true});
  }
}));
