// Figures of the browser build: `node bench/web_page.mjs` after the browser build (and
// `npm ci`). The site's size; a first visit over an emulated network (Chromium's own): the
// bytes the server sent, the service worker's offline copy included, and the time to the
// first frame; page load to the first frame on a local server, the page process's CPU while
// it waits for a key, and a key press to the canvas updated.
import {readdirSync, readFileSync} from 'node:fs';
import path from 'node:path';

import {openTutors, serveSite, siteDir, startBrowser, typeKeys,
        untilWaitingForKey, watchFrameGaps} from '../web/tests/support.mjs';

const idleSeconds = 10;
const keyPresses = 20;
const firstVisits = 5;
// Download speed in Mbit/s and delay in ms of each emulated network.
const networks = [{mbit: 10, delayMs: 20}, {mbit: 1.6, delayMs: 20}];

// The site's files and what a browser that takes brotli gets of them.
function siteSize() {
  let raw = 0;
  let brotli = 0;
  for (const name of readdirSync(siteDir)) {
    if (/\.(br|gz)$/.test(name)) continue;
    const size = file => readFileSync(path.join(siteDir, file)).length;
    raw += size(name);
    try {
      brotli += size(`${name}.br`);
    } catch {
      brotli += size(name);
    }
  }
  return {raw, brotli};
}

// A first visit in a fresh profile over the network given: the server's bytes until the
// offline copy is complete, and the time from navigation to the first frame.
async function firstVisit(chrome, site, network) {
  const context = await chrome.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: network.delayMs,
      downloadThroughput: network.mbit * 1e6 / 8,
      uploadThroughput: network.mbit * 1e6 / 8,
    });
    const bytesBefore = site.bytesSent();
    await page.goto(`${site.url}index.html?mute=1`);
    await untilWaitingForKey(page, 60000);
    const firstFrameMs = await page.evaluate(() => window.drillStatus.firstFrameMs);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active !== null &&
          (await caches.match(document.getElementById('image-wasm').href)) !== undefined;
    }, {timeout: 60000});
    return {bytes: site.bytesSent() - bytesBefore, firstFrameMs};
  } finally {
    await context.close();
  }
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

// The fields of /proc/PID/stat after the command's name: [0] the state, [1] the parent, [11]
// and [12] the user and system CPU ticks (1/100 s).
function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

// Whether the process descends from `ancestor`: Chromium starts its renderers through its zygote
// processes, and other Chromiums on the machine (other tests') have renderers of their own.
function descendsFrom(pid, ancestor) {
  for (let at = pid; at > 1; at = Number(statFields(at)[1])) {
    if (at === ancestor) return true;
  }
  return false;
}

// CPU ticks (user and system, 1/100 s) of each renderer process of this Chromium, from /proc.
function rendererTicks(browserPid) {
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const command = readFileSync(`/proc/${entry}/cmdline`, 'latin1');
      if (!command.includes('--type=renderer') || !descendsFrom(Number(entry), browserPid)) continue;
      const fields = statFields(entry);
      ticks.set(entry, Number(fields[11]) + Number(fields[12]));
    } catch {
      // A process that ended meanwhile.
    }
  }
  return ticks;
}

// CPU seconds the renderer processes used while `wait` ran (a process that ended meanwhile
// counts for nothing).
async function rendererCpuSecondsDuring(browserPid, wait) {
  const before = rendererTicks(browserPid);
  await wait();
  let ticks = 0;
  for (const [pid, now] of rendererTicks(browserPid)) ticks += now - (before.get(pid) ?? 0);
  return ticks / 100;
}

const idle = () => new Promise(resolve => setTimeout(resolve, idleSeconds * 1000));

const site = await serveSite();
const chrome = await startBrowser();
try {
  const size = siteSize();
  console.log(`site: ${(size.raw / 1000).toFixed(0)} KB, as brotli ${(size.brotli / 1000).toFixed(0)} KB`);
  for (const network of networks) {
    const visits = [];
    for (let i = 0; i < firstVisits; i += 1) visits.push(await firstVisit(chrome, site, network));
    const bytes = visits.map(visit => visit.bytes);
    const times = visits.map(visit => visit.firstFrameMs);
    console.log(`first visit over ${network.mbit} Mbit/s with ${network.delayMs} ms delay: ` +
                `${(median(bytes) / 1000).toFixed(0)} KB over the wire, ` +
                `first frame after ${median(times).toFixed(0)} ms ` +
                `(median of ${firstVisits}; ${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)} ms)`);
  }

  const page = await openTutors(chrome.browser, site.url, {});
  await untilWaitingForKey(page);
  const firstFrameMs = await page.evaluate(() => window.drillStatus.firstFrameMs);
  console.log(`page load to first frame: ${firstFrameMs.toFixed(0)} ms (from navigation start)`);

  // After the first visit's offline copy is made, the page only waits.
  await new Promise(resolve => setTimeout(resolve, 3000));
  const pid = chrome.browser.process().pid;
  const cpu = await rendererCpuSecondsDuring(pid, idle);
  // The page's own main thread, from the browser's metrics (their collection costs a little
  // of its own, so they are taken after the figure above).
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskSeconds = async () => (await session.send('Performance.getMetrics')).metrics
      .find(metric => metric.name === 'TaskDuration').value;
  const tasksBefore = await taskSeconds();
  await new Promise(resolve => setTimeout(resolve, idleSeconds * 1000));
  const tasks = (await taskSeconds()) - tasksBefore;
  await session.detach();
  console.log(`waiting for a key, ${idleSeconds} s: renderer processes ${(100 * cpu / idleSeconds).toFixed(2)} % of a core, ` +
              `page main thread busy ${(100 * tasks / idleSeconds).toFixed(3)} %`);

  // Each letter of the name shows at once; the canvas must change before the next frame.
  await page.evaluate(() => {
    window.keyTimings = [];
    // Before the page's own listener, which wakes the program at once.
    window.addEventListener('keydown', event => {
      const framesBefore = window.drillStatus.frames;
      // The callbacks of the next frame run before it is drawn: a canvas changed by then is
      // in that frame.
      requestAnimationFrame(() => {
        window.keyTimings.push({
          shownBeforeNextFrame: window.drillStatus.frames > framesBefore,
          keyToCanvasMs: window.drillStatus.lastFrameMs - event.timeStamp,
        });
      });
    }, {capture: true});
  });
  // The first name takes seven letters, and a letter past them changes nothing: each letter
  // is taken back before the next, so that every press changes the screen.
  const lettersTakenBack = [...'abcdefghijklmnopqrst'.slice(0, keyPresses / 2)]
      .map(letter => `${letter}{bs}`).join('');
  await typeKeys(page, lettersTakenBack, 100);
  await new Promise(resolve => setTimeout(resolve, 300));
  const timings = await page.evaluate(() => window.keyTimings);
  const inTime = timings.filter(timing => timing.shownBeforeNextFrame).length;
  const latencies = timings.map(timing => timing.keyToCanvasMs).sort((a, b) => a - b);
  console.log(`key to canvas: ${inTime} of ${timings.length} presses shown before the next animation frame; ` +
              `median ${latencies[latencies.length >> 1].toFixed(2)} ms, longest ${latencies.at(-1).toFixed(2)} ms`);

  // A quiz typed 50 ms apart: answers, their beeps and pauses, keys typed ahead of them.
  await page.close();  // one tab at a time runs the tutors
  const quiz = await openTutors(chrome.browser, site.url, {events: 1});
  await untilWaitingForKey(quiz);
  await watchFrameGaps(quiz);
  await typeKeys(quiz, 'Ann{enter}Lee{enter}135' + '1{enter}n'.repeat(8), 50);
  await new Promise(resolve => setTimeout(resolve, 8000));
  const typing = await quiz.evaluate(() => ({
    gapMs: window.longestFrameGapMs,
    queued: window.drillStatus.keysQueued,
    read: window.drillProgramFile('/tmp/events.log').split('\n').filter(line => line.includes(' key ')).length,
  }));
  console.log(`a quiz typed 50 ms apart: longest time without a frame ${typing.gapMs.toFixed(0)} ms; ` +
              `${typing.queued} keys typed, ${typing.read} read by the tutors (the rest still queued)`);
  await quiz.close();

  // The same browser with an empty page only: what headless Chromium costs by itself.
  const blank = await chrome.browser.newPage();
  await blank.goto('about:blank');
  await new Promise(resolve => setTimeout(resolve, 3000));
  const blankCpu = await rendererCpuSecondsDuring(pid, idle);
  console.log(`an empty page instead, ${idleSeconds} s: renderer processes ${(100 * blankCpu / idleSeconds).toFixed(2)} % of a core`);
} finally {
  await chrome.close();
  await site.stop();
}
