// Fast typing through a whole lesson: every key reaches the program in the order typed,
// whatever it is doing (a pause, a key wait, a hand-over), and the page never stops drawing.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {openTutors, serveSite, startBrowser, typeKeys, untilWaitingForKey,
        watchFrameGaps} from './support.mjs';

// The launcher, numline's worked examples three times over (each pauses between its steps
// and reads a space after each), then stop: the same keys are read whatever the problems.
const lesson = 'Ann{enter}Lee{enter}1' + '12{space}{space}{space}{space}{space}1'.repeat(2) +
    '12{space}{space}{space}{space}{space}4';

function keysOf(notation) {
  return notation.match(/\{[a-z]+\}|./gu);
}

test('keys 20 ms apart through a whole lesson: none lost, the page responsive', async () => {
  const site = await serveSite();
  const chrome = await startBrowser();
  try {
    const page = await openTutors(chrome.browser, site.url, {mute: 1, events: 1});
    await untilWaitingForKey(page);
    await watchFrameGaps(page);
    await typeKeys(page, lesson, 20);
    await page.waitForFunction(() => window.drillStatus.exitStatus !== null, {timeout: 60000});

    const events = await page.evaluate(() => window.drillProgramFile('/tmp/events.log'));
    const keysRead = events.split('\n').filter(line => line.split(' ')[1] === 'key')
        .map(line => line.split(' ')[2]);
    assert.deepEqual(keysRead, keysOf(lesson));
    assert.equal(await page.evaluate(() => window.drillStatus.exitStatus), 0);
    // A page that stops drawing for seconds is frozen; the figure itself is measured in bench/.
    const longestGapMs = await page.evaluate(() => window.longestFrameGapMs);
    assert.ok(longestGapMs < 2000, `the page drew no frame for ${longestGapMs} ms`);
  } finally {
    await chrome.close();
    await site.stop();
  }
});
