'use strict';
// The page served by a school server (docs/server-api.md): the device joins a class once with
// the class code (typed, or from a join link `?join=CODE`) and keeps the device token in
// IndexedDB. The class folder is still written to this browser's storage first; every answer
// line of its history, and the class file's records that were there before the device joined
// or came with an import, then wait in a queue in IndexedDB and are sent in the background
// until the server acknowledges their ids, however long the device is offline. The teacher's
// view says how many wait. The launcher's class list and a student's class record come from
// the server through calls made here, so that the program in the page never calls it.
window.drillSchool = (() => {
  const databaseName = 'drill-tutors-school-server';
  // The server's limits on a batch: its lines or records, and its body's size.
  const batchItems = 500;
  const batchBytes = 1024 * 1024 - 1024;
  // Waits before sending again after a failure: doubled each time up to the longest.
  const firstRetryMs = 5000;
  const longestRetryMs = 5 * 60 * 1000;
  const recordSize = 54;

  const apiUrl = path => new URL(`api/v1/${path}`, location.href);
  const params = new URLSearchParams(location.search);

  // What the page knows, for its settings place, the teacher's view and the browser tests.
  const status = {
    server: false,    // the page is served by a school server
    joined: null,     // {class: {id, name}} once the device has joined
    waiting: 0,       // lines and records not acknowledged yet
    lines: 0,         // of them, answer lines
    sent: 0,          // acknowledged since the page was opened
    refused: 0,       // refused by the server (they stay in this browser's class folder)
    problem: '',      // why the last send failed, '' after one that worked
  };

  // --- Storage: the device (its token) and the queue, in a database of their own.
  let database = null;
  function openDatabase() {
    database ??= new Promise((resolve, reject) => {
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = () => {
        const db = request.result;
        db.createObjectStore('device');
        db.createObjectStore('marks');
        db.createObjectStore('queue', {keyPath: 'id'}).createIndex('kind', 'kind');
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    return database;
  }

  // Runs `work(stores)` in one transaction over the named stores; resolves with what `work`
  // left in `result.value` once the transaction has committed.
  async function inTransaction(names, mode, work) {
    const db = await openDatabase();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(names, mode);
      const stores = Object.fromEntries(names.map(name => [name, transaction.objectStore(name)]));
      const result = {value: undefined};
      work(stores, result);
      transaction.oncomplete = () => resolve(result.value);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  const readDevice = () => inTransaction(['device'], 'readonly', ({device}, result) => {
    device.get('device').onsuccess = event => {
      result.value = event.target.result ?? null;
    };
  });

  async function countWaiting() {
    const [all, lines] = await inTransaction(['queue'], 'readonly', ({queue}, result) => {
      result.value = [0, 0];
      queue.count().onsuccess = event => {
        result.value[0] = event.target.result;
      };
      queue.index('kind').count('line').onsuccess = event => {
        result.value[1] = event.target.result;
      };
    });
    status.waiting = all;
    status.lines = lines;
    showState();
  }

  // Calls `take` with each whole line of the history from the byte `from` on that has an id;
  // where the whole lines end.
  function eachHistoryLine(bytes, from, take) {
    const decoder = new TextDecoder();
    let start = from;
    for (let end = bytes.indexOf(10, start); end >= 0; start = end + 1, end = bytes.indexOf(10, start)) {
      let line = null;
      try {
        line = JSON.parse(decoder.decode(bytes.subarray(start, end)));
      } catch {
        // A damaged line: every reader skips it, and the server would refuse its batch.
      }
      if (line && typeof line.id === 'string') take(line);
    }
    return start;
  }

  // --- The queue. A history line is queued once the class folder with it has been saved;
  // the mark says how far the history has been queued, and moves in the same transaction as
  // the lines, so that a page closed in between queues them at its next save.
  function queueHistory(bytes) {
    if (!status.joined || bytes === null) return Promise.resolve();
    return inTransaction(['marks', 'queue'], 'readwrite', ({marks, queue}) => {
      marks.get('history').onsuccess = event => {
        let from = event.target.result ?? 0;
        if (from > bytes.length) from = 0;  // a history made anew: its ids say what is new
        const end = eachHistoryLine(bytes, from, line => queue.put({id: line.id, kind: 'line', body: line}));
        marks.put(end, 'history');
      };
    });
  }

  const randomId = () => Array.from(crypto.getRandomValues(new Uint8Array(16)),
                                    byte => byte.toString(16).padStart(2, '0')).join('');

  // The class file's records, each under an id of its own until the server acknowledges it.
  async function queueRecords(bytes) {
    if (!status.joined || bytes === null || bytes.length < recordSize) return;
    const answer = await window.drillTeacher.callImage('drill_class_records', ['STUDENTS.DAT'],
                                                       {'STUDENTS.DAT': bytes});
    if (answer.status !== 0) return;
    const records = JSON.parse(answer.output);
    await inTransaction(['queue'], 'readwrite', ({queue}) => {
      for (const record of records) {
        const id = randomId();
        queue.put({id, kind: 'record', body: {id, ...record}});
      }
    });
  }

  // --- Sending: one batch after another, lines first, until the queue is empty or a send
  // fails; then again after a wait that grows, when the browser is back online, and after
  // the next save.
  let sending = null;
  let retryTimer = null;
  let retryMs = firstRetryMs;

  function sendSoon() {
    clearTimeout(retryTimer);
    sending ??= sendAll().finally(() => {
      sending = null;
    });
    return sending;
  }

  function retryLater(ms) {
    clearTimeout(retryTimer);
    retryTimer = setTimeout(sendSoon, ms);
  }

  const takeBatch = kind => inTransaction(['queue'], 'readonly', ({queue}, result) => {
    queue.index('kind').getAll(kind, batchItems).onsuccess = event => {
      result.value = event.target.result;
    };
  });

  const removeFromQueue = ids => inTransaction(['queue'], 'readwrite', ({queue}) => {
    for (const id of ids) queue.delete(id);
  });

  async function sendAll() {
    const device = await readDevice();
    if (!device) return;
    for (const [kind, path, field] of [['line', 'lines', 'lines'], ['record', 'records', 'records']]) {
      for (;;) {
        const batch = await takeBatch(kind);
        if (batch.length === 0) break;
        // Within the size the server takes: at least one item, as many more as fit.
        let size = 16;
        let count = 0;
        while (count < batch.length) {
          size += JSON.stringify(batch[count].body).length + 1;
          if (count > 0 && size > batchBytes) break;
          count += 1;
        }
        const items = batch.slice(0, count);
        if (!await sendBatch(device, path, field, items)) return;
      }
    }
    retryMs = firstRetryMs;
    status.problem = '';
    showState();
  }

  // Sends one batch; true when the queue may go on to the next.
  async function sendBatch(device, path, field, items) {
    let response;
    try {
      response = await fetch(apiUrl(path), {
        method: 'POST',
        headers: {'Content-Type': 'application/json', Authorization: `Bearer ${device.token}`},
        body: JSON.stringify({[field]: items.map(item => item.body)}),
      });
    } catch (error) {
      return failed('the school server cannot be reached', retryMs);
    }
    const answer = await response.json().catch(() => ({}));
    if (response.ok) {
      const acknowledged = new Set(answer.acknowledged ?? []);
      const done = items.map(item => item.id).filter(id => acknowledged.has(id));
      await removeFromQueue(done);
      status.sent += done.length;
      await countWaiting();
      return done.length === items.length || failed('the server left some unacknowledged', retryMs);
    }
    if (response.status === 400) {
      // The server names the item it refuses ("line 3: ..."); that one stays only in this
      // browser's class folder, the others go again.
      const index = Number((/^\w+ (\d+):/.exec(answer.error ?? '') ?? [])[1]);
      if (!Number.isInteger(index) || index < 0 || index >= items.length) {
        return failed(`the server refused the batch: ${answer.error ?? response.status}`, longestRetryMs);
      }
      console.warn('The school server refused', items[index].body, answer.error);
      await removeFromQueue([items[index].id]);
      status.refused += 1;
      await countWaiting();
      return true;
    }
    if (response.status === 401) {
      // The device was removed from the class: the queue waits for the device to join again.
      await inTransaction(['device'], 'readwrite', ({device: store}) => store.delete('device'));
      status.joined = null;
      status.problem = '';
      message.textContent = 'The school server no longer knows this device: join the class again.';
      showState();
      return false;
    }
    const after = Number(response.headers.get('Retry-After'));
    return failed(answer.error ?? `the server answered ${response.status}`,
                  Number.isFinite(after) && after > 0 ? after * 1000 : retryMs);
  }

  function failed(why, waitMs) {
    status.problem = `Not sent yet: ${why}. The page tries again by itself.`;
    showState();
    retryLater(waitMs);
    retryMs = Math.min(retryMs * 2, longestRetryMs);
    return false;
  }

  window.addEventListener('online', () => {
    retryMs = firstRetryMs;
    sendSoon();
  });

  // --- Joining.
  async function join(code, deviceName) {
    let response;
    try {
      response = await fetch(apiUrl('join'), {
        method: 'POST',
        headers: {'Content-Type': 'application/json'},
        body: JSON.stringify({class_code: code, device_name: deviceName || undefined}),
      });
    } catch {
      throw new Error('The school server cannot be reached. Try again when the network is back.');
    }
    const answer = await response.json().catch(() => ({}));
    if (!response.ok || typeof answer.device_token !== 'string') {
      throw new Error(response.status === 404 ? 'There is no class with this code.'
                                              : answer.error ?? `The server answered ${response.status}.`);
    }
    const device = {token: answer.device_token, class: answer.class, joinedAt: new Date().toISOString()};
    await inTransaction(['device', 'marks'], 'readwrite', ({device: store, marks}) => {
      store.put(device, 'device');
      marks.put(0, 'history');  // the whole history goes, from its first line
    });
    status.joined = {class: device.class};
    showState();
    // What this browser recorded before it joined goes too.
    const folder = window.drillClassFolder;
    await queueHistory(folder.readFile('HISTORY.JSONL'));
    await queueRecords(folder.readFile('STUDENTS.DAT'));
    await countWaiting();
    sendSoon();
  }

  // --- The launcher's answers: in the browser the program never calls the server itself;
  // tutors.js hands it what these calls answer. Each comes within a few seconds, so that a
  // server that is slow or away never holds the launcher: null then, and the launcher goes on
  // with this browser's own class list and class file.
  const launcherWaitMs = 4000;
  // After a call that got no answer in time the launcher's calls are answered at once for a
  // while, so that a server that is slow or away holds the launcher once, not for each student.
  const launcherRestMs = 60 * 1000;
  let launcherRestsUntil = 0;

  // Resolves with what `work(deadline)` resolves with (the deadline in performance.now()
  // time), or with null once the wait is over or when the work fails (said in the console).
  async function withinLauncherWait(work) {
    if (performance.now() < launcherRestsUntil) return null;
    const deadline = performance.now() + launcherWaitMs;
    // Over when the wait's timer or the call's own time limit ends it, whichever comes first.
    let late = false;
    let timer;
    const answer = await Promise.race([
      work(deadline).catch(error => {
        if (error?.name === 'TimeoutError') late = true;
        else console.warn('The school server gave the launcher no answer:', error);
        return null;
      }),
      new Promise(resolve => {
        timer = setTimeout(() => {
          late = true;
          resolve(null);
        }, launcherWaitMs);
      }),
    ]);
    clearTimeout(timer);
    if (late) {
      console.warn('The school server did not answer in time: the launcher goes on without it.');
      launcherRestsUntil = performance.now() + launcherRestMs;
    }
    return answer;
  }

  // One call of the device to the server, given up at the deadline: {status, body}.
  async function askServer(path, init, deadline) {
    const device = await readDevice();
    if (!device) return null;
    const response = await fetch(apiUrl(path), {
      ...init,
      headers: {...init.headers, Authorization: `Bearer ${device.token}`},
      signal: AbortSignal.timeout(Math.max(1, Math.round(deadline - performance.now()))),
    });
    return {status: response.status, body: await response.text()};
  }

  // The class's list (GET roster).
  const launcherRoster = () => withinLauncherWait(async deadline => {
    await started;
    return status.joined ? askServer('roster', {method: 'GET'}, deadline) : null;
  });

  // A student's class record (POST progress with the launcher's request). This browser's answer
  // lines go first, saved and sent, so that the record holds every result of this device and
  // never takes the place of a newer one here: null when they cannot all be sent.
  const launcherProgress = request => withinLauncherWait(async deadline => {
    await started;
    if (!status.joined) return null;
    await window.drillClassFolder.save();
    // A send already under way may have taken its batch before the last lines were queued.
    await sending;
    await sendSoon();
    await countWaiting();
    if (status.lines > 0 || performance.now() >= deadline) return null;
    return askServer('progress', {method: 'POST', headers: {'Content-Type': 'application/json'},
                                  body: request}, deadline);
  });

  // --- The settings place.
  const place = document.getElementById('school');
  const openButton = document.getElementById('school-open');
  const stateText = document.getElementById('school-state');
  const form = document.getElementById('school-join');
  const codeInput = document.getElementById('class-code');
  const message = document.getElementById('school-message');

  // How far the sending is, in words: for the settings place and the teacher's view.
  function sendingText() {
    const parts = [status.waiting === 0
        ? 'Every answer line of this browser has reached the school server.'
        : `${status.lines} answer lines and ${status.waiting - status.lines} class-file ` +
          'records wait to be sent to the school server.'];
    if (status.refused > 0) parts.push(`${status.refused} were refused by the server and stay only here.`);
    if (status.problem) parts.push(status.problem);
    return parts.join(' ');
  }

  function showState() {
    stateText.textContent = status.joined
        ? `This device belongs to the class “${status.joined.class?.name ?? ''}” on this school ` +
          `server. ${sendingText()}`
        : 'This device has not joined a class yet. Type the class code the teacher gave you, ' +
          'or open the class\'s join link.';
    form.hidden = Boolean(status.joined);
    const outbox = document.getElementById('school-outbox');
    outbox.hidden = !status.joined;
    outbox.textContent = status.joined ? sendingText() : '';
  }

  function openPlace() {
    place.hidden = false;
    showState();
  }

  openButton.addEventListener('click', () => {
    if (place.hidden) openPlace();
    else place.hidden = true;
  });
  document.getElementById('school-close').addEventListener('click', () => {
    place.hidden = true;
    document.getElementById('screen').focus();
  });
  form.addEventListener('submit', async event => {
    event.preventDefault();
    message.textContent = 'Joining…';
    try {
      await join(codeInput.value.trim(), document.getElementById('device-name').value.trim());
      message.textContent = 'Joined.';
      showState();
    } catch (error) {
      message.textContent = error.message;
    }
  });

  // Whether a school server serves this page: its API answers in JSON (401 without a session).
  async function servedBySchoolServer() {
    try {
      const response = await fetch(apiUrl('session'), {credentials: 'same-origin'});
      return (response.headers.get('Content-Type') ?? '').startsWith('application/json');
    } catch {
      return false;
    }
  }

  async function start() {
    const device = await readDevice();
    if (device) status.joined = {class: device.class};
    status.server = Boolean(device) || await servedBySchoolServer();
    openButton.hidden = !status.server;
    await countWaiting();
    if (!status.server) return;
    const code = params.get('join');
    if (code && !device) {
      // A join link: the device joins once the student has said yes.
      codeInput.value = code;
      message.textContent = `Join the class with the code ${code}? Press Join.`;
      openPlace();
    }
    if (device) sendSoon();
  }
  const started = start();

  return {
    status,
    started,
    // After each save of the class folder: the history as saved, whose new lines are queued.
    async folderSaved(historyBytes) {
      await started;
      if (!status.joined) return;
      await queueHistory(historyBytes);
      await countWaiting();
      sendSoon();
    },
    // A class file written by an import: its records are queued.
    async classFileImported(bytes) {
      await started;
      await queueRecords(bytes);
      await countWaiting();
      sendSoon();
    },
    // The teacher's view removed a student's data (teacher_student_data.js) and wrote the class
    // file and the history without it: what of it waits here to be sent goes too, so that the
    // server never gets it, and the rewritten history is queued again from its start (the ids
    // say what the server has).
    async studentRemoved(classFileBytes, historyBytes) {
      await started;
      if (!status.joined) return;
      const lineIds = new Set();
      if (historyBytes !== null) eachHistoryLine(historyBytes, 0, line => lineIds.add(line.id));
      const answer = classFileBytes === null ? null
          : await window.drillTeacher.callImage('drill_class_records', ['STUDENTS.DAT'],
                                                {'STUDENTS.DAT': classFileBytes});
      const recordKey = record => `${record.last_name}\n${record.first_name}`;
      const recordKeys = new Set(answer?.status === 0 ? JSON.parse(answer.output).map(recordKey) : []);
      await inTransaction(['marks', 'queue'], 'readwrite', ({marks, queue}) => {
        queue.openCursor().onsuccess = event => {
          const cursor = event.target.result;
          if (!cursor) return;
          const {kind, id, body} = cursor.value;
          if (!(kind === 'line' ? lineIds.has(id) : recordKeys.has(recordKey(body)))) cursor.delete();
          cursor.continue();
        };
        marks.put(0, 'history');
      });
      await queueHistory(historyBytes);
      await countWaiting();
    },
    sendNow: sendSoon,
    launcherRoster,
    launcherProgress,
  };
})();
