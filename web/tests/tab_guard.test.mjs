// The one-tab rule on a page served over plain HTTP, where the browser has no Web Locks: the
// lease in IndexedDB keeps a second tab waiting, lets it start when the first closes, and a
// tab whose lease was taken over never saves its stale copy.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {browserSession, classFile, openTutors, plainHostArgs, plainHostUrl, recordNumline, typeKeys,
        untilClassFileSaved, untilWaitingForKey} from './support.mjs';

const numlineRecord = first => new RegExp(`Lee {12}${first.padEnd(7)}010[01]0{28}`);

const session = browserSession(plainHostArgs);
const {inFreshProfile} = session;
const plainUrl = () => plainHostUrl(session.site.url);

test('served over plain HTTP the page says what needs HTTPS and has no Web Locks', () =>
  inFreshProfile(async context => {
    const page = await openTutors(context, plainUrl(), {mute: 1});
    await untilWaitingForKey(page);
    assert.deepEqual(await page.evaluate(() => [window.isSecureContext, 'locks' in navigator,
                                                 window.drillTabGuard.kind()]),
                     [false, false, 'lease']);
    const note = await page.$eval('#insecure-note', note => (note.hidden ? '' : note.textContent));
    assert.match(note, /offline copy and the tab guard\s+need HTTPS/);
  }));

test('without Web Locks a second tab waits for the first and no record is lost', () =>
  inFreshProfile(async context => {
    const first = await openTutors(context, plainUrl(), {mute: 1});
    await untilWaitingForKey(first);
    const second = await openTutors(context, plainUrl(), {mute: 1});
    await second.waitForFunction(() => window.drillStatus.waiting === 'other tab');
    assert.match(await second.$eval('#notice', notice => notice.textContent), /another tab/);

    await first.bringToFront();
    await typeKeys(first, recordNumline('Ann'));
    await untilClassFileSaved(first);
    await first.close();

    // The closed tab released its lease: the second starts at once, from the saved folder.
    await second.bringToFront();
    await untilWaitingForKey(second, 10000);
    await typeKeys(second, recordNumline('Ben'));
    await untilClassFileSaved(second);
    await second.reload();
    await untilWaitingForKey(second);
    const records = await classFile(second);
    assert.match(records, numlineRecord('Ann'));
    assert.match(records, numlineRecord('Ben'));
    assert.equal(records.length, 2 * 54);
  }));

test('a tab whose lease another tab took over stops and saves nothing', () =>
  inFreshProfile(async context => {
    const page = await openTutors(context, plainUrl(), {mute: 1});
    await untilWaitingForKey(page);
    const savesBefore = await page.evaluate(() => window.drillStatus.saves);
    // What a tab that found the lease lapsed leaves in the store (a tab held back so long
    // that its lease ran out): another owner and a later generation.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('drill-tutors-tab-guard', 1);
      request.onsuccess = () => {
        const transaction = request.result.transaction('lease', 'readwrite');
        const store = transaction.objectStore('lease');
        const read = store.get('class-folder');
        read.onsuccess = () => store.put({owner: 'another tab', generation: read.result.generation + 1,
                                          until: Date.now() + 60000}, 'class-folder');
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
      };
    }));
    await typeKeys(page, recordNumline('Ann'));
    await page.waitForFunction(() => window.drillStatus.waiting === 'taken over');
    assert.match(await page.$eval('#notice', notice => notice.textContent), /another tab/);
    assert.equal(await page.evaluate(() => window.drillStatus.saves), savesBefore);
    // The stale copy never reached the storage: a fresh load of the folder has no record.
    const stored = await page.evaluate(() => new Promise(resolve => {
      const request = indexedDB.open('/class');
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return resolve([]);
        const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
      };
    }));
    assert.equal(stored.filter(key => key.endsWith('STUDENTS.DAT')).length, 0);
  }));
