// After the first visit the page starts with no server at all, from its offline copy.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {canvasColours, nativeScreen, openTutors, screenDifference, serveSite, startBrowser,
        untilWaitingForKey} from './support.mjs';

test('the page starts from its offline copy once the server has gone', async () => {
  const site = await serveSite();
  const chrome = await startBrowser();
  try {
    const context = await chrome.browser.createBrowserContext();
    const first = await openTutors(context, site.url, {mute: 1});
    await untilWaitingForKey(first);
    // Done once the image's code is in the one cache, under the name the page asks for.
    await first.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active !== null && (await caches.keys()).length === 1 &&
          (await caches.match(document.getElementById('image-wasm').href)) !== undefined;
    }, {timeout: 20000});
    await first.close();  // it holds the class file: the next tab would wait for it
    await site.stop();

    const offline = await openTutors(context, site.url, {mute: 1});
    await untilWaitingForKey(offline);
    assert.equal(screenDifference(await canvasColours(offline), nativeScreen('', 36000)), '');
    await context.close();
  } finally {
    await chrome.close();
    await site.stop().catch(() => {});
  }
});
