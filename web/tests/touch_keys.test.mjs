// A whole lesson by taps alone, on a tablet's screen without a keyboard: the name, a tutor,
// its quiz, the results and back to the launcher, every key tapped on the page's own keys.
// Set DRILL_SCREENSHOTS to a folder to keep a screenshot of every screen tapped on.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {browserSession, classFile, tapKey, untilWaitingForKey} from './support.mjs';

const session = browserSession();
const screenshots = process.env.DRILL_SCREENSHOTS;

// A tablet held upright and a laptop with a touch screen.
const screens = [
  {name: 'portrait tablet', width: 768, height: 1024},
  {name: 'landscape touch screen', width: 1280, height: 800},
];

async function openOnTouchScreen(context, {width, height}, query = {}) {
  const page = await context.newPage();
  await page.setViewport({width, height, hasTouch: true, isMobile: true});
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  page.drillErrors = errors;
  await page.goto(`${session.site.url}index.html?${new URLSearchParams({mute: 1, events: 1, ...query})}`);
  return page;
}

let shot = 0;
// Taps the key once the program offers it, with a screenshot first where they are kept. Where
// the screen was on the page at each tap goes into `page.screenPlaces`.
async function tap(page, name, label) {
  await tapKey(page, name, async () => {
    const place = await page.$eval('#screen', screen => {
      const {left, top, width, height} = screen.getBoundingClientRect();
      return `${left},${top} ${width}x${height}`;
    });
    (page.screenPlaces ??= new Set()).add(place);
    if (!screenshots) return;
    mkdirSync(screenshots, {recursive: true});
    shot += 1;
    await page.screenshot({path: path.join(screenshots, `${String(shot).padStart(3, '0')}-${label}.png`)});
  });
}

async function tapAll(page, names, label) {
  for (const name of names) await tap(page, name, label);
}

for (const screen of screens) {
  test(`${screen.name}: a lesson by taps alone, from the name back to the launcher`, async () => {
    await session.inFreshProfile(async context => {
      const page = await openOnTouchScreen(context, screen);
      const label = `${screen.width}x${screen.height}`;
      await untilWaitingForKey(page);
      assert.equal(await page.$eval('#keys', keys => keys.hidden), false,
                   'a touch screen shows the keys at once');
      await tapAll(page, [...'Ann', 'Enter', ...'Lee', 'Enter'], `${label}-name`);
      await tapAll(page, ['1', '3', '2'], `${label}-numline-quiz`);  // numline, its quiz, 2
      // Each problem answered 1 (right or wrong), the offer to show it declined, go on.
      for (let problem = 1; problem <= 2; problem += 1) {
        await tapAll(page, ['1', 'Enter'], `${label}-answer`);
        await untilWaitingForKey(page);
        const offered = await page.evaluate(() => window.drillTouchKeys.offered());
        if (offered.includes('N')) {
          assert.deepEqual(await page.$$eval('#keys button', keys => keys.map(key => key.textContent)),
                           ['Y', 'N'], 'one button for each answer');
          await tap(page, 'N', `${label}-offer`);
        }
        await tap(page, ' ', `${label}-go-on`);
      }
      await tap(page, '2', `${label}-results`);  // back to the launcher
      await untilWaitingForKey(page);
      await page.waitForFunction(() => window.drillTouchKeys.offered().includes('6'));
      if (screenshots) await page.screenshot({path: path.join(screenshots, `${label}-back.png`)});

      const events = await page.evaluate(() => window.drillProgramFile('/tmp/events.log'));
      const kinds = events.split('\n').map(line => line.split(' ').slice(1).join(' '));
      assert.deepEqual(kinds.filter(kind => kind.startsWith('start')), ['start numline', 'start menu']);
      assert.match(await classFile(page), /^Lee {12}Ann {4}/);
      assert.equal(page.screenPlaces.size, 1,
                       `the screen stays in its place while the keys change: ${[...page.screenPlaces]}`);
      assert.deepEqual(page.drillErrors, []);
    });
  });
}

test('full screen has a button of its own to leave it, and the keys stay beside the screen', async () => {
  await session.inFreshProfile(async context => {
    const page = await openOnTouchScreen(context, screens[1]);
    await untilWaitingForKey(page);
    await page.tap('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await page.$eval('#leave-full-screen', b => getComputedStyle(b).display !== 'none'), true);
    assert.equal(await page.$eval('#keys', keys => !keys.hidden && keys.offsetWidth > 0), true);
    await page.tap('#leave-full-screen');
    await page.waitForFunction(() => document.fullscreenElement === null);
  });
});

test('with a keyboard the keys on the screen stay hidden, and the setting shows them', async () => {
  await session.inFreshProfile(async context => {
    const page = await context.newPage();
    await page.setViewport({width: 1000, height: 700});
    await page.goto(`${session.site.url}index.html?mute=1`);
    await untilWaitingForKey(page);
    assert.equal(await page.$eval('#keys', keys => keys.hidden), true);
    await page.click('#keys-on-screen');
    assert.equal(await page.$eval('#keys', keys => keys.hidden), false);
    await page.reload();
    await untilWaitingForKey(page);
    assert.equal(await page.$eval('#keys', keys => keys.hidden), false, 'the setting is kept');
  });
});

test('read aloud: the button turns it on for good, and every text the events say is spoken', async () => {
  await session.inFreshProfile(async context => {
    const page = await openOnTouchScreen(context, screens[0]);
    await untilWaitingForKey(page);
    assert.deepEqual(await page.evaluate(() => window.drillReadAloud.said()), []);
    await page.tap('#read-aloud');
    await page.reload();
    await tapAll(page, [...'Zoë', 'Enter'], 'read-aloud');
    await untilWaitingForKey(page);
    const said = await page.evaluate(() => window.drillReadAloud.said());
    const events = await page.evaluate(() => window.drillProgramFile('/tmp/events.log'));
    const sayEvents = events.split('\n').filter(line => line.split(' ')[1] === 'say')
        .map(line => line.split(' ').slice(2).join(' '));
    assert.deepEqual(said, sayEvents);
    assert.deepEqual(said.slice(0, 5), ['Welcome! Please type your name.', 'First name:',
                                        'Press Enter when it is right.',
                                        'Backspace takes back a letter.', 'Zoë']);
  });
});
