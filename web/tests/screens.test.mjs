// The canvas shows, pixel for pixel, what the desktop program's --screen-raw gives for the
// same keys and start clock: across the launcher, each of the four tutors and the hand-over
// back, with the keys given on the command line or typed on the keyboard.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {canvasColours, nativeScreen, openTutors, screenDifference, serveSite, startBrowser,
        typeKeys, untilWaitingForKey} from './support.mjs';

const names = 'Ann{enter}Lee{enter}';
// Every case stops before the first problem that the random stream chooses: the browser's
// clock runs on from the start clock in real time, so its seed is not the headless one's.
const cases = [
  {name: 'the launcher asks for a name', keys: ''},
  {name: 'the tutor list', keys: names},
  {name: 'numline: its options', keys: `${names}1`},
  {name: 'timesign: its options', keys: `${names}2`},
  {name: 'worth: its options', keys: `${names}3`},
  {name: 'balance: its options', keys: `${names}4`},
  {name: 'numline: how many problems', keys: `${names}13`},
  {name: 'balance: a choice outside the list', keys: `${names}49`},
  // A wrong answer asks whether to show it (n), a right one ignores the n: either way Esc
  // ends the set with one try recorded, and the launcher shows numline as tried.
  {name: 'back in the launcher with a result recorded', keys: `${names}1321{enter}n{esc}2`},
  {name: 'a new student from the tutor list', keys: `${names}5`},
];

let site;
let chrome;
before(async () => {
  site = await serveSite();
  chrome = await startBrowser();
});
after(async () => {
  await chrome?.close();
  await site?.stop();
});

async function assertCanvasIsNative(page, keys, clock) {
  try {
    await untilWaitingForKey(page);
  } catch (error) {
    throw new Error(`${error.message}; the page said: ${page.drillLog.join(' | ')}`);
  }
  const difference = screenDifference(await canvasColours(page), nativeScreen(keys, clock));
  assert.equal(difference, '', `the canvas is not the native screen: ${difference}`);
}

for (const {name, keys} of cases) {
  test(`keys on the command line: ${name}`, async () => {
    // A context of its own: a class file left by another case would change the list.
    const context = await chrome.browser.createBrowserContext();
    try {
      const page = await openTutors(context, site.url, {keys, clock: 36000, mute: 1});
      await assertCanvasIsNative(page, keys, 36000);
    } finally {
      await context.close();
    }
  });
}

test('keys typed on the keyboard: an accented name, Backspace and keys the launcher ignores', async () => {
  const context = await chrome.browser.createBrowserContext();
  try {
    const page = await openTutors(context, site.url, {clock: 50000, mute: 1});
    await untilWaitingForKey(page);
    await typeKeys(page, 'Zoë{bs}é{enter}Lee{enter}{down}');
    await page.keyboard.press('Shift');
    await assertCanvasIsNative(page, 'Zoë{bs}é{enter}Lee{enter}{down}', 50000);
  } finally {
    await context.close();
  }
});
