// The page's sound: the program's own square-wave synthesiser renders the tone, Web Audio
// plays it, and the audio output stops again once nothing sounds.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {openTutors, serveSite, startBrowser, typeKeys, untilWaitingForKey} from './support.mjs';

test('a key the tutor refuses beeps: a quarter second of an 800 Hz square wave', async () => {
  const site = await serveSite();
  const chrome = await startBrowser();
  try {
    const page = await chrome.browser.newPage();
    // Every sound the page starts, as the samples it hands to Web Audio.
    await page.evaluateOnNewDocument(() => {
      window.soundsStarted = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        const samples = this.buffer.getChannelData(0);
        window.soundsStarted.push({
          seconds: this.buffer.duration,
          sampleRate: this.buffer.sampleRate,
          levels: [...new Set(samples)].sort(),
          firstFall: samples.findIndex(sample => sample < 0),
        });
        return start.apply(this, args);
      };
    });
    await page.goto(`${site.url}index.html`);
    await untilWaitingForKey(page);
    await typeKeys(page, 'Ann{enter}Lee{enter}1');
    await untilWaitingForKey(page);
    await typeKeys(page, 'x');  // no option of numline's
    await page.waitForFunction(() => window.soundsStarted.length > 0);
    const [beep] = await page.evaluate(() => window.soundsStarted);
    assert.equal(beep.seconds, 0.25);
    const level = 6000 / 32768;
    assert.deepEqual(beep.levels, [-level, level].map(Math.fround));
    // Half a period of 800 Hz high, then low.
    assert.equal(beep.firstFall, Math.ceil(beep.sampleRate / 1600));
    await page.waitForFunction(() => window.drillStatus.waiting === 'key');
    await page.waitForFunction(async () => {
      await new Promise(resolve => setTimeout(resolve, 400));
      return true;
    });
    assert.equal(await page.evaluate(() => window.drillStatus.audioState()), 'suspended');
  } finally {
    await chrome.close();
    await site.stop();
  }
});
