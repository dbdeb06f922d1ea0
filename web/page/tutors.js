'use strict';
// The page around the tutors: it shows the program's screen on the canvas, queues the keys
// typed, plays the sounds the program renders, keeps the class file in the browser's own
// storage for the teacher's view (teacher_view.js). The program (drill.js and drill.wasm) calls the
// functions of `drillPage`; the page never calls into the program while it runs: a key
// only goes into the queue and wakes a program that waits for one.
(() => {
  const screenWidth = 320;
  const screenHeight = 200;
  const classFolder = '/class';
  const historyFileName = 'HISTORY.JSONL';

  const params = new URLSearchParams(location.search);
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const context = canvas.getContext('2d', {alpha: false});
  const image = context.createImageData(screenWidth, screenHeight);

  // What the page is doing, for the browser tests and for anyone looking in the console.
  const status = {
    frames: 0,          // screens shown on the canvas
    firstFrameMs: 0,    // performance.now() when the first one was shown
    lastFrameMs: 0,     // performance.now() when the last one was shown
    waiting: '',        // 'key' or 'pause' while the program sleeps, '' while it runs
    keysQueued: 0,
    saves: 0,           // times the class folder was written to the browser's storage
    exitStatus: null,   // the chain's exit status once it has ended
  };
  window.drillStatus = status;
  // Set when another tab has taken the class folder over: this one stops (tab_guard.js).
  let takenOver = false;

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // --- The screen: a whole factor of 320 x 200 device pixels that fits the window, so that
  // every pixel of the screen is a square of whole device pixels also where a CSS pixel is
  // not one device pixel (Chromebooks and tablets often scale by 1.25, 1.5 or 2).
  // The box is the stage less the keys to tap beside or under it (touch_keys.js).
  const screenBox = document.getElementById('screen-box');
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(screenBox.clientWidth * ratio / screenWidth,
                                                  screenBox.clientHeight * ratio / screenHeight)));
    canvas.style.width = `${screenWidth * scale / ratio}px`;
    canvas.style.height = `${screenHeight * scale / ratio}px`;
  }
  new ResizeObserver(fitCanvas).observe(screenBox);
  // A change of zoom, or a move to another display, may change the ratio alone.
  function refitOnPixelRatioChange() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      fitCanvas();
      refitOnPixelRatioChange();
    }, {once: true});
  }
  refitOnPixelRatioChange();

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  }
  document.getElementById('full-screen').addEventListener('click', () => {
    toggleFullScreen();
    canvas.focus();
  });
  document.getElementById('leave-full-screen').addEventListener('click', () => {
    document.exitFullscreen().catch(() => {});
    canvas.focus();
  });

  // --- Sound: the program renders whole sounds; the page schedules them.
  let audio = null;
  if (!params.has('mute')) {
    try {
      audio = new AudioContext();
      audio.suspend();
    } catch (error) {
      console.warn('No sound:', error);
    }
  }
  let tunesEndAt = 0;  // audio time at which the queued tunes have all sounded
  let sounding = 0;    // sounds started or queued that have not ended yet
  status.audioState = () => (audio ? audio.state : 'none');

  function resumeAudio() {
    // Browsers let an audio context start only after the first key or click; it is stopped
    // again while nothing sounds.
    if (audio && audio.state === 'suspended' && sounding > 0) audio.resume();
  }

  // --- Keys: queued by name, taken by the program in the order typed.
  const keyNames = [];
  let wakeOnKey = null;

  function queueKey(name) {
    keyNames.push(name);
    status.keysQueued += 1;
    // A waiting program is woken once; a later key finds no waker and only queues.
    const wake = wakeOnKey;
    wakeOnKey = null;
    if (wake) wake();
  }

  const teacher = document.getElementById('teacher');
  window.addEventListener('keydown', event => {
    resumeAudio();
    window.drillReadAloud.cutShort();
    if (event.key === 'F11') {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    // Typing into a field of the page (the school server's class code) is not the program's.
    if (!teacher.hidden || event.isComposing || takenOver ||
        event.target instanceof HTMLInputElement) return;
    // Shortcuts of the browser and of the system stay theirs (AltGr types characters).
    if ((event.ctrlKey || event.metaKey || event.altKey) && !event.getModifierState('AltGraph')) return;
    if (event.key === 'F12') return;
    // Every other press is the program's, also those it has no use for (it drops them),
    // so that Backspace, Tab or F1 never act on the page instead.
    event.preventDefault();
    queueKey(event.key);
  });
  // A key tapped on the page's screen (touch_keys.js), as the keyboard's press of it.
  window.drillPageKeys = {
    press(name) {
      if (takenOver) return;
      resumeAudio();
      window.drillReadAloud.cutShort();
      queueKey(name);
    },
  };
  canvas.addEventListener('pointerdown', () => {
    resumeAudio();
    canvas.focus();
  });

  // --- The class folder: an IndexedDB folder, saved whenever one of its files changed.
  let program = null;  // the running program's module, once it is there
  let savedState = '';
  let saving = Promise.resolve();
  // The queueing of the last save's new answer lines for the school server (school_server.js).
  let queuedForSchool = Promise.resolve();

  function classFolderState() {
    const FS = program.FS;
    return FS.readdir(classFolder).filter(name => name !== '.' && name !== '..').map(name => {
      const info = FS.stat(`${classFolder}/${name}`);
      return `${name}:${info.size}:${info.mtime.getTime()}`;
    }).join('/');
  }

  function saveClassFolderIfChanged() {
    if (!program || !program.FS) return saving;
    const state = classFolderState();
    if (state === savedState) return saving;
    savedState = state;
    // The history as this save writes it: its new lines go to the school server's queue.
    const history = window.drillClassFolder.readFile(historyFileName);
    saving = saving.then(() => new Promise(resolve => {
      program.FS.syncfs(false, error => {
        if (takenOver) {
          // Refused by the guard: the notice says why.
        } else if (error) {
          showNotice('The class file could not be saved in this browser\'s storage.');
          savedState = '';  // tried again at the next wait
        } else {
          status.saves += 1;
          // Apart from the saves, so that the next one never waits for the school server.
          queuedForSchool = window.drillSchool?.folderSaved(history)
              .catch(failure => console.warn('Not queued for the school server:', failure));
        }
        resolve();
      });
    }));
    return saving;
  }
  window.addEventListener('pagehide', saveClassFolderIfChanged);

  // The program's own syncs persist the folder at once (emscripten's fsync writes the whole
  // mount to IndexedDB), as the page's save does: both only while this tab holds the folder,
  // so that a tab that another one took over can never write its stale copy.
  function guardPersisting(IDBFS) {
    const persist = IDBFS.syncfs;
    IDBFS.syncfs = (mount, populate, done) => {
      if (populate) {
        persist(mount, populate, done);
        return;
      }
      window.drillTabGuard.stillHeld().then(held => {
        if (held) persist(mount, false, done);
        else done(new Error('another tab holds the class folder'));
      });
    };
  }

  function loadClassFolder(module) {
    const FS = module.FS;
    guardPersisting(FS.filesystems.IDBFS);
    FS.mkdir(classFolder);
    FS.mount(FS.filesystems.IDBFS, {}, classFolder);
    FS.chdir(classFolder);
    module.addRunDependency('class-folder');
    FS.syncfs(true, error => {
      if (error) showNotice('The class file kept in this browser could not be read.');
      program = module;
      savedState = classFolderState();
      module.removeRunDependency('class-folder');
    });
  }

  // --- What the program calls.
  const startClock = params.has('clock') ? Number(params.get('clock')) : null;
  const pageStartMs = performance.now();

  const drillPage = {
    showScreen(pixels, palette) {
      const rgba = image.data;
      for (let i = 0, o = 0; i < pixels.length; i += 1, o += 4) {
        const c = 3 * (pixels[i] & 3);
        rgba[o] = palette[c];
        rgba[o + 1] = palette[c + 1];
        rgba[o + 2] = palette[c + 2];
        rgba[o + 3] = 255;
      }
      context.putImageData(image, 0, 0);
      status.frames += 1;
      status.lastFrameMs = performance.now();
      if (status.frames === 1) status.firstFrameMs = status.lastFrameMs;
    },
    takeKey() {
      return keyNames.shift();
    },
    keyQueued() {
      // A tab that another one took over stops where it is.
      if (takenOver) return new Promise(() => {});
      saveClassFolderIfChanged();
      if (keyNames.length > 0) return Promise.resolve();
      status.waiting = 'key';
      return new Promise(resolve => {
        wakeOnKey = () => {
          status.waiting = '';
          resolve();
        };
      });
    },
    sleep(lengthMs) {
      if (takenOver) return new Promise(() => {});
      saveClassFolderIfChanged();
      status.waiting = 'pause';
      return new Promise(resolve => setTimeout(() => {
        status.waiting = '';
        resolve();
      }, lengthMs));
    },
    offerKeys(names) {
      window.drillTouchKeys.offer(names);
    },
    say(text) {
      return window.drillReadAloud.say(text);
    },
    timeOfDaySeconds() {
      // A test may start the clock where a headless run's --clock starts it.
      if (startClock !== null) return (startClock + (performance.now() - pageStartMs) / 1000) % 86400;
      const now = new Date();
      return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
          now.getMilliseconds() / 1000;
    },
    sampleRate() {
      return audio ? audio.sampleRate : 0;
    },
    // The school server's answers for the launcher (school_server.js): the page makes the
    // calls, the program only reads what they answered.
    schoolRoster() {
      return window.drillSchool?.launcherRoster() ?? null;
    },
    schoolProgress(request) {
      return window.drillSchool?.launcherProgress(request) ?? null;
    },
    playSamples(samples, atOnce) {
      const buffer = audio.createBuffer(1, samples.length, audio.sampleRate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; i += 1) channel[i] = samples[i] / 32768;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      // The audio output runs only while something sounds: a running context costs CPU even
      // when silent. A suspended one starts again here (the page has had its first key).
      sounding += 1;
      source.onended = () => {
        sounding -= 1;
        if (sounding === 0) audio.suspend();
      };
      if (audio.state === 'suspended') audio.resume();
      const now = audio.currentTime;
      if (atOnce) {
        source.start(now);
        return;
      }
      const start = Math.max(now, tunesEndAt);
      source.start(start);
      tunesEndAt = start + buffer.duration;
    },
  };

  // --- The class folder as the teacher's view (teacher_view.js) uses it: the files as the
  // running program holds them, written back and saved at once. Null from `readFile` while the
  // file is not there or this tab does not run the tutors.
  window.drillClassFolder = {
    // 'running', 'other tab' (waiting for the tab that runs the tutors) or 'starting'.
    state: () => (program !== null ? 'running' : status.waiting === 'other tab' ? 'other tab' : 'starting'),
    readFile(name) {
      const path = `${classFolder}/${name}`;
      return program && program.FS.analyzePath(path).exists ? program.FS.readFile(path) : null;
    },
    writeFile(name, bytes) {
      program.FS.writeFile(`${classFolder}/${name}`, bytes);
      return saveClassFolderIfChanged();
    },
    // Saves what the program has written and not saved yet; resolves once every save so far
    // is done and its new answer lines wait in the school server's queue.
    save: () => saveClassFolderIfChanged().then(() => queuedForSchool),
  };
  // A file of the running program (a test's --events log), or null.
  window.drillProgramFile = name =>
    program && program.FS.analyzePath(name).exists ? program.FS.readFile(name, {encoding: 'utf8'}) : null;

  // --- One tab at a time (tab_guard.js): a second tab waits until the first is closed, and a
  // tab that another one took over stops.
  function holdClassFolder() {
    return window.drillTabGuard.hold({
      onWaiting() {
        showNotice('The tutors are open in another tab or window of this browser. ' +
                   'Close that one and they start here.');
        status.waiting = 'other tab';
      },
      onLost() {
        takenOver = true;
        showNotice('The tutors have been started in another tab of this browser, so they ' +
                   'stopped here. Close this tab, or reload it once the other one is closed.');
        status.waiting = 'taken over';
      },
    }).then(() => {
      notice.hidden = true;
      status.waiting = '';
    });
  }

  function commandLine() {
    const args = [];
    if (params.has('keys')) args.push('--keys', params.get('keys'));
    if (params.has('events')) args.push('--events', '/tmp/events.log');
    if (params.has('mute')) args.push('--mute');
    return args;
  }

  // The image's code, compiled while it downloads (the page asked for it first of all). A server
  // that names its type wrongly allows no streaming: it is compiled once it is all there.
  const imageWasm = document.getElementById('image-wasm').href;
  const compiledImage = WebAssembly.compileStreaming(fetch(imageWasm)).catch(
      () => fetch(imageWasm).then(response => response.arrayBuffer()).then(WebAssembly.compile));

  async function start() {
    await holdClassFolder();
    createDrillModule({
      thisProgram: 'menu',
      arguments: commandLine(),
      drillPage,
      preRun: [loadClassFolder],
      print: line => console.log(line),
      printErr: line => console.error(line),
      instantiateWasm(imports, receive) {
        compiledImage.then(wasm => WebAssembly.instantiate(wasm, imports)).then(receive)
            .catch(error => showNotice(`The tutors could not be loaded: ${error.message}`));
        return {};
      },
      onExit(exitStatus) {
        status.exitStatus = exitStatus;
        saveClassFolderIfChanged();
        window.drillTouchKeys.offer([]);  // nothing waits for a key any more
        showNotice('The tutors have stopped. Reload the page to start again.');
      },
    });
    canvas.focus();
  }

  // Served over plain HTTP the browser gives the page neither an offline copy nor Web Locks.
  if (!window.isSecureContext) document.getElementById('insecure-note').hidden = false;
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(error => console.warn('No offline copy:', error));
  }
  start();
})();
