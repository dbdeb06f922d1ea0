// What the browser tests share: the site served on 127.0.0.1 by the test itself, Debian's
// Chromium driven by puppeteer-core with a profile of its own, the native programs' screens
// to compare with, and the page's own state read back.
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

import {serveSite as serveFolder} from './site_server.mjs';

const projectDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const siteDir = process.env.DRILL_WEB_SITE ?? path.join(projectDir, 'build-web', 'site');
export const nativeBinDir = process.env.DRILL_NATIVE_BIN ?? path.join(projectDir, 'build', 'bin');
const chromium = process.env.DRILL_CHROMIUM ?? '/usr/bin/chromium';

// The site served as the school server serves it (site_server.mjs).
export const serveSite = (folder = siteDir) => serveFolder(folder);

// A host name that Chromium takes for 127.0.0.1 (with `plainHostArgs` on its command line):
// a page from it is what a school's plain-HTTP server gives, no secure context.
export const plainHost = 'drill-tutors.test';
export const plainHostArgs = [`--host-resolver-rules=MAP ${plainHost} 127.0.0.1`];
export const plainHostUrl = siteUrl => siteUrl.replace('127.0.0.1', plainHost);

// A headless Chromium with a fresh profile (removed by `close()`), sound allowed to start;
// `extraArgs` for the browser's command line.
export async function startBrowser(extraArgs = []) {
  const profile = mkdtempSync(path.join(tmpdir(), 'drill-browser-'));
  const args = ['--autoplay-policy=no-user-gesture-required', '--window-size=1000,700', ...extraArgs];
  // Chromium's sandbox cannot start as root: it is left out only then.
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Opens the page with the URL's query (keys, clock, events, mute) in a new tab.
export async function openTutors(browser, siteUrl, query = {}) {
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 700});
  // What the page said, for a failing test to show.
  const log = [];
  page.on('pageerror', error => log.push(`error: ${error.message}`));
  page.on('console', message => log.push(`${message.type()}: ${message.text()}`));
  page.drillLog = log;
  await page.goto(`${siteUrl}index.html?${new URLSearchParams(query)}`);
  return page;
}

// Waits until the program waits for a key that has not been typed yet and the screen shows
// what it presented last.
export async function untilWaitingForKey(page, timeoutMs = 20000) {
  await page.waitForFunction(() => window.drillStatus && window.drillStatus.waiting === 'key',
                             {timeout: timeoutMs, polling: 20});
}

// The canvas read back as colour numbers 0..3 (the index of the palette colour), row by row.
export async function canvasColours(page) {
  const colours = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const palette = [[0, 0, 0], [0, 170, 170], [170, 0, 170], [255, 255, 255]];
    const out = new Array(rgba.length / 4);
    for (let i = 0; i < out.length; i += 1) {
      out[i] = palette.findIndex(([r, g, b]) => rgba[4 * i] === r && rgba[4 * i + 1] === g &&
                                                  rgba[4 * i + 2] === b);
    }
    return out;
  });
  return Uint8Array.from(colours, c => (c < 0 ? 255 : c));
}

// The screen a native headless run ends with: the launcher started with these keys and clock,
// in a class folder that holds `files` ({name: bytes}).
export function nativeScreen(keys, clock, files = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'drill-native-'));
  try {
    for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(folder, name), bytes);
    const run = spawnSync(path.join(nativeBinDir, 'menu'),
                          ['--headless', '--clock', String(clock), '--keys', keys,
                           '--screen-raw', 'screen.raw'],
                          {cwd: folder, env: {...process.env, XDG_RUNTIME_DIR: folder, TMPDIR: folder}});
    if (run.error) throw run.error;
    return new Uint8Array(readFileSync(path.join(folder, 'screen.raw')));
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

// Where two screens differ: the count and the first pixel, for a readable failure.
export function screenDifference(actual, expected) {
  let count = 0;
  let first = -1;
  for (let i = 0; i < expected.length; i += 1) {
    if (actual[i] === expected[i]) continue;
    count += 1;
    if (first < 0) first = i;
  }
  if (count === 0) return '';
  return `${count} pixels differ, the first at (${first % 320}, ${Math.floor(first / 320)}): ` +
      `${actual[first]} instead of ${expected[first]}`;
}

// The class file as the running page holds it (null when there is none).
export async function classFile(page) {
  const bytes = await page.evaluate(() => {
    const file = window.drillClassFolder.readFile('STUDENTS.DAT');
    return file === null ? null : Array.from(file);
  });
  return bytes === null ? null : Buffer.from(bytes).toString('latin1');
}

// The key notation's named keys as the browser names them.
const browserKeyNames = {
  '{enter}': 'Enter', '{esc}': 'Escape', '{bs}': 'Backspace', '{tab}': 'Tab', '{space}': ' ',
  '{left}': 'ArrowLeft', '{right}': 'ArrowRight', '{up}': 'ArrowUp', '{down}': 'ArrowDown',
  '{del}': 'Delete', '{home}': 'Home', '{end}': 'End',
};

// Types the keys (in the key notation, named keys from the list above) on the keyboard,
// `delayMs` apart.
// From now on the page keeps in window.longestFrameGapMs the longest time between two of its
// animation frames: a page that stops drawing while keys come shows it there.
export async function watchFrameGaps(page) {
  await page.evaluate(() => {
    window.longestFrameGapMs = 0;
    let last = performance.now();
    const frame = now => {
      window.longestFrameGapMs = Math.max(window.longestFrameGapMs, now - last);
      last = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
}

export async function typeKeys(page, keys, delayMs = 0) {
  for (const key of keys.match(/\{[a-z]+\}|./gu) ?? []) {
    const name = browserKeyNames[key] ?? key;
    if (/^[\x20-\x7e]$|^[A-Z][A-Za-z]+$/.test(name)) {
      await page.keyboard.press(name);
    } else {
      // A character that a US keyboard has not got, pressed as on a keyboard that has it.
      page.drillSession ??= await page.createCDPSession();
      await page.drillSession.send('Input.dispatchKeyEvent', {type: 'keyDown', key: name, text: name});
      await page.drillSession.send('Input.dispatchKeyEvent', {type: 'keyUp', key: name});
    }
    if (delayMs > 0) await new Promise(resolve => setTimeout(resolve, delayMs));
  }
}

// The keyboard's page of the keys on the screen that shows the letter.
function keyboardPage(name) {
  if (/^[A-Z]$/.test(name)) return 'capitals';
  if (/^[a-z]$/.test(name)) return 'small';
  return 'more';
}

// Taps the key on the page's keys on the screen (by the browser's name of its press) once the
// program waits for a key and offers it, turning the keyboard's page first where the key is on
// another one. `beforeTap(page)` runs just before the tap (a test's screenshot).
export async function tapKey(page, name, beforeTap = async () => {}) {
  await untilWaitingForKey(page);
  await page.waitForFunction(key => window.drillTouchKeys.offered().includes(key), {timeout: 20000},
                             name);
  const selector = `#keys button[data-key="${name.replace(/["\\]/g, '\\$&')}"]`;
  if (!(await page.$(selector))) await page.tap(`#keys button[data-page="${keyboardPage(name)}"]`);
  await beforeTap(page);
  const keysBefore = await page.evaluate(() => window.drillStatus.keysQueued);
  await page.tap(selector);
  await page.waitForFunction(count => window.drillStatus.keysQueued > count, {}, keysBefore);
}

export async function untilClassFileSaved(page, saves = 1) {
  await page.waitForFunction(count => window.drillStatus.saves >= count, {timeout: 20000}, saves);
}

// Clicks the button that downloads `name` and waits until the file is in `folder`; its path.
export async function downloadFile(page, context, button, folder, name) {
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: folder, browserContextId: context.id});
  const file = path.join(folder, name);
  rmSync(file, {force: true});
  await page.click(button);
  for (let i = 0; i < 100 && !existsSync(file); i += 1) await new Promise(r => setTimeout(r, 50));
  return file;
}

// The site, one Chromium and a downloads folder for a whole test file: made before its first
// test, gone after its last. `session.site`, `session.chrome` and `session.downloads` are set
// once the file's tests run; `inFreshProfile(body)` runs the body in a browser profile of its
// own (an empty IndexedDB), closed afterwards. `browserArgs` go to the browser's command line.
export function browserSession(browserArgs = []) {
  const session = {
    async inFreshProfile(body) {
      const context = await session.chrome.browser.createBrowserContext();
      try {
        await body(context);
      } finally {
        await context.close();
      }
    },
  };
  before(async () => {
    session.site = await serveSite();
    session.chrome = await startBrowser(browserArgs);
    session.downloads = mkdtempSync(path.join(tmpdir(), 'drill-downloads-'));
  });
  after(async () => {
    await session.chrome?.close();
    await session.site?.stop();
    if (session.downloads) rmSync(session.downloads, {recursive: true, force: true});
  });
  return session;
}

// Keys that record one numline quiz try from the tutor list, whatever the problem (see
// screens.test.mjs), and go back to the launcher; the same for `first` Lee from the name screen.
export const numlineTry = '1321{enter}n{esc}2';
export const recordNumline = first => `${first}{enter}Lee{enter}${numlineTry}`;

// The passcode the tests give the teacher's view.
export const teacherPasscode = 'apple-tree-7';

// Opens the teacher's view: the passcode set (the first time in a profile) or given, then
// the view waits until its class table is shown; the table's text.
export async function openTeacherView(page, passcode = teacherPasscode) {
  await page.click('#teacher-open');
  await page.waitForSelector('#teacher-lock:not([hidden]), #teacher-content:not([hidden])');
  if (await page.$('#teacher-lock:not([hidden])')) {
    await page.type('#passcode', passcode);
    if (await page.$('#passcode-again-field:not([hidden])')) await page.type('#passcode-again', passcode);
    await page.click('#passcode-submit');
    await page.waitForSelector('#teacher-content:not([hidden])', {timeout: 20000});
  }
  await page.waitForFunction(() => document.getElementById('class-table').textContent !== '…',
                             {timeout: 20000});
  return page.$eval('#class-table', table => table.textContent);
}

// Runs `act` and waits until the teacher's view has said what it did: until its count
// `window.drillTeacher[count]` moves on. The text of `said` (a selector) then.
export async function teacherViewOutcome(page, count, said, act) {
  const before = await page.evaluate(name => window.drillTeacher[name], count);
  await act();
  await page.waitForFunction((name, value) => window.drillTeacher[name] > value, {timeout: 20000},
                             count, before);
  return page.$eval(said, shown => shown.textContent);
}

// Gives the file to the import input `input` (a selector) and waits until the import has ended
// and the view shows the table or report after it; what the import said (in `report`).
export async function importInto(page, input, report, file) {
  const ended = await page.evaluate(() => window.drillTeacher.importsEnded);
  await (await page.$(input)).uploadFile(file);
  await page.waitForFunction(count => window.drillTeacher.importsEnded > count, {timeout: 60000}, ended);
  return page.$eval(report, shown => shown.textContent);
}

// Layout rules of a view on a screen (`root`, a selector, is the view's element): the page
// never scrolls sideways, every element stays inside the box it is in (a table may scroll
// inside its own box), every button's label inside the button, and where the view has a way
// back (`wayBack`, a selector) it is on top of the view, also once the view is scrolled to its
// end. What breaks a rule, as text.
export async function layoutFaults(page, root, wayBack = null) {
  return page.evaluate((rootSelector, wayBackSelector) => {
    const faults = [];
    const describe = element =>
      `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''} "${element.textContent.trim().slice(0, 30)}"`;
    const view = document.querySelector(rootSelector);
    if (view.hidden) return [`${rootSelector} is not shown`];
    if (document.documentElement.scrollWidth > window.innerWidth) {
      faults.push(`the page is ${document.documentElement.scrollWidth} px wide in ${window.innerWidth}`);
    }
    if (view.scrollWidth > view.clientWidth) faults.push(`${rootSelector} scrolls sideways`);
    const scrollsSideways = element => ['auto', 'scroll'].includes(getComputedStyle(element).overflowX);
    for (const element of view.querySelectorAll('*')) {
      if (element.closest('[hidden]') || element.getClientRects().length === 0) continue;
      const parent = element.parentElement;
      // Inside a box that scrolls on its own, an element may lie beyond the box's edge.
      let box = parent;
      while (box !== view && !scrollsSideways(box)) box = box.parentElement;
      if (box !== view) continue;
      const inner = element.getBoundingClientRect();
      const outer = parent.getBoundingClientRect();
      if (inner.left < outer.left - 0.5 || inner.right > outer.right + 0.5) {
        faults.push(`${describe(element)} is wider than ${describe(parent)}: ` +
                    `${Math.round(inner.left)}..${Math.round(inner.right)} in ` +
                    `${Math.round(outer.left)}..${Math.round(outer.right)}`);
      }
      if (element.matches('button, .button') && element.scrollWidth > element.clientWidth) {
        faults.push(`the label of ${describe(element)} spills out of it`);
      }
    }
    if (wayBackSelector === null) return faults;
    for (const end of [0, view.scrollHeight]) {
      view.scrollTop = end;
      const back = document.querySelector(wayBackSelector).getBoundingClientRect();
      if (back.top < 0 || back.bottom > 120) faults.push(`the way back is at ${back.top} px with the view scrolled to ${end}`);
    }
    view.scrollTop = 0;
    return faults;
  }, root, wayBack);
}
