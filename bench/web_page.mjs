// Figures of the browser build: `node bench/web_page.mjs` after the browser build (and
// `npm ci`). The whole site gzipped, page load to the first frame on a local server, the
// page process's CPU while it waits for a key, and a key press to the canvas updated.
import {readdirSync, readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {openTutors, serveSite, siteDir, startBrowser, typeKeys,
        untilWaitingForKey, watchFrameGaps} from '../web/tests/support.mjs';

const idleSeconds = 10;
const keyPresses = 20;

function siteSize() {
  let raw = 0;
  let gzipped = 0;
  for (const name of readdirSync(siteDir)) {
    const bytes = readFileSync(path.join(siteDir, name));
    raw += bytes.length;
    gzipped += gzipSync(bytes, {level: 9}).length;
  }
  return {raw, gzipped};
}

// CPU ticks (user and system, 1/100 s) of each of Chromium's renderer processes, from /proc.
function rendererTicks(browserPid) {
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const command = readFileSync(`/proc/${entry}/cmdline`, 'latin1');
      if (!command.includes('--type=renderer')) continue;
      const stat = readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (parent !== browserPid && !readFileSync(`/proc/${parent}/cmdline`, 'latin1').includes('chromium')) continue;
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
  console.log(`site: ${(size.raw / 1024).toFixed(0)} KiB, gzipped ${(size.gzipped / 1024).toFixed(0)} KiB`);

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
  await typeKeys(page, 'abcdefghijklmnopqrst'.slice(0, keyPresses), 100);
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
