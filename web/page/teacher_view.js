'use strict';
// The teacher's view: the class table (what `students` prints), the class report made from the
// answer history, their downloads, and the imports of another device's class file and
// history. It opens only with the teacher's passcode (teacher_lock.js). Its work runs in a
// worker (teacher_worker.js), never on the page's main thread, on copies of the class
// folder's files: those the tutors of this tab hold, lent by the page around them (tutors.js)
// through `window.drillClassFolder`, or those this browser's storage keeps while the tutors
// run in another tab.
(() => {
  const classFileName = 'STUDENTS.DAT';
  const historyFileName = 'HISTORY.JSONL';
  const megabyte = 1024 * 1024;
  const image = {script: document.getElementById('image-script').src,
                 wasm: document.getElementById('image-wasm').href};
  const classFolder = window.drillClassFolder;
  const lock = window.drillTeacherLock;
  const element = id => document.getElementById(id);
  const teacher = element('teacher');
  const content = element('teacher-content');

  // --- The worker: one request at a time, each answered once (after any progress).
  let worker = null;
  let lastId = 0;
  const waiting = new Map();

  function startWorker() {
    const started = new Worker('teacher_worker.js');
    started.onmessage = ({data}) => {
      const request = waiting.get(data.id);
      if (!request) return;
      if (data.progress) {
        request.onProgress?.(data.progress);
        return;
      }
      waiting.delete(data.id);
      if (data.error !== undefined) request.reject(new Error(data.error));
      else request.resolve(data);
    };
    started.onerror = event => {
      for (const request of waiting.values()) request.reject(new Error(event.message));
      waiting.clear();
      worker = null;
    };
    return started;
  }

  function ask(request, onProgress) {
    worker ??= startWorker();
    lastId += 1;
    const id = lastId;
    return new Promise((resolve, reject) => {
      waiting.set(id, {resolve, reject, onProgress});
      worker.postMessage({...request, id, image});
    });
  }

  // --- The class folder's files: this tab's tutors' own, else the stored ones.
  async function folderFile(name) {
    if (classFolder.state() === 'running') return classFolder.readFile(name);
    return (await ask({stored: [name]})).files[name];
  }

  // What `students` prints for the class file (its first `outputLines` lines, when given), or
  // null when there is no class file yet.
  async function studentsOutput(args, outputLines) {
    const bytes = await folderFile(classFileName);
    if (bytes === null) return null;
    const answer = await ask({files: {[classFileName]: bytes}, args, outputLines});
    if (answer.cutLines === 0) return `${answer.output}\n`;
    return `${answer.output}\n\n… and ${answer.cutLines} more lines: download the CSV or ` +
        'STUDENTS.DAT to see the whole class.\n';
  }

  // The class report page `students --report` makes from the answer history, or null when
  // there is no history yet.
  async function classReportHtml() {
    const bytes = await folderFile(historyFileName);
    if (bytes === null) return null;
    // The page's class folder has no path a teacher knows: the report names the browser.
    const answer = await ask({files: {[historyFileName]: bytes},
                              args: ['--report', 'report.html', '--class-name', 'this browser'],
                              want: ['report.html']});
    const html = answer.files['report.html'];
    if (html === null) throw new Error(answer.output);
    return new TextDecoder().decode(html);
  }

  // A class table longer than this is cut on the page: laying out the table of a hundred
  // thousand students would hold the page for seconds. The downloads hold it whole.
  const shownTableLines = 2000;

  async function showClassTable() {
    const table = element('class-table');
    table.textContent = '…';
    try {
      table.textContent = (await studentsOutput([], shownTableLines)) ??
          'No student has recorded a result in this browser yet.';
    } catch (error) {
      table.textContent = `The class table could not be made: ${error.message}`;
    }
  }

  async function showClassReport() {
    const frame = element('class-report');
    const note = element('report-note');
    let html = null;
    note.textContent = 'Making the class report…';
    note.hidden = false;
    try {
      html = await classReportHtml();
      note.textContent = 'No answer has been recorded in this browser yet.';
    } catch (error) {
      note.textContent = `The class report could not be made: ${error.message}`;
    }
    note.hidden = html !== null;
    frame.hidden = html === null;
    if (html !== null) frame.srcdoc = html;
  }

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // --- Changes to the class folder's files: each made by the worker on a copy of the file
  // and written back only onto the file it was made from.
  // How often a change is made again when the tutors wrote the file meanwhile.
  const mergeTries = 3;

  function sameBytes(a, b) {
    if (a === null || b === null) return a === b;
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i += 1) if (a[i] !== b[i]) return false;
    return true;
  }

  // Makes the worker's request on this tab's copies of the class folder's files `fileNames`
  // and writes back what the request left of them when its status is 0, all of them before
  // the tutors can run again. The tutors may have written one of them meanwhile: the change is
  // then made again from what they wrote, so that no record of theirs is lost. The worker's
  // answer; null when the tutors kept writing and nothing was changed.
  async function changeFolderFiles(fileNames, request, onProgress) {
    for (let attempt = 1; attempt <= mergeTries; attempt += 1) {
      const here = Object.fromEntries(fileNames.map(name => [name, classFolder.readFile(name)]));
      const answer = await ask({...request, files: {...request.files, ...here}, want: fileNames},
                               onProgress);
      if (answer.status !== 0) return answer;
      if (fileNames.some(name => !sameBytes(classFolder.readFile(name), here[name]))) continue;
      const changed = fileNames.filter(name => answer.files[name] !== null &&
                                               !sameBytes(answer.files[name], here[name]));
      const saved = changed.map(name => classFolder.writeFile(name, answer.files[name]));
      await Promise.all(saved);
      teacher.dispatchEvent(new Event('drill-class-changed'));
      return answer;
    }
    return null;
  }
  // A call whose first argument is the file `fileName`, as changeFolderFiles makes it.
  const changeFolderFile = (fileName, request, onProgress) =>
    changeFolderFiles([fileName], request, onProgress);

  // --- The imports: refused at once above their size; the file read in the worker with its
  // progress shown. A kind of import says what it imports into, the image's call that merges
  // it and where the view shows what was done; `said(answer)` turns the call's output into
  // the report (by default the output is the report), `shown(answer)` shows the file after,
  // `written(bytes)` hears what was written.
  const imports = {
    classFile: {
      fileName: classFileName, limit: 5 * megabyte, what: 'a class file',
      call: 'drill_import_class_file', report: 'import-report', progress: 'import-progress',
      shown: showClassTable,
      // The records an import brings are sent on to a school server (school_server.js).
      written: bytes => window.drillSchool?.classFileImported(bytes),
    },
    history: {
      fileName: historyFileName, limit: 50 * megabyte, what: 'an answer history',
      call: 'drill_import_history', report: 'history-import-report',
      progress: 'history-import-progress', shown: showClassReport,
    },
  };
  let importing = false;

  const sizeText = bytes => `${(bytes / megabyte).toFixed(1).replace(/\.0$/, '')} MB`;

  // Why an import cannot start now, or null.
  function importRefusal(kind, file) {
    if (file.size > kind.limit) {
      return `${file.name}: this file is ${sizeText(file.size)}; ${kind.what} of more than ` +
          `${sizeText(kind.limit)} is not imported. Nothing was changed.`;
    }
    if (importing) return `${file.name}: another import is under way; nothing was changed.`;
    const state = classFolder.state();
    if (state === 'other tab') {
      return `${file.name}: the tutors are open in another tab of this browser. Import there, or ` +
          'close that tab and import here. Nothing was changed.';
    }
    if (state !== 'running') return `${file.name}: the tutors are still starting; try again in a moment.`;
    return null;
  }

  async function importFile(kind, file) {
    const report = element(kind.report);
    const progress = element(kind.progress);
    const say = text => {
      report.textContent = text;
      report.hidden = false;
    };
    const refusal = importRefusal(kind, file);
    if (refusal) {
      say(refusal);
      window.drillTeacher.importsEnded += 1;
      return;
    }
    importing = true;
    progress.removeAttribute('value');
    progress.hidden = false;
    const onProgress = ({read, size}) => {
      progress.value = size > 0 ? read / size : 1;
      report.textContent = `Reading ${file.name}: ${Math.floor(100 * progress.value)} %`;
      report.hidden = false;
      if (read === size) {
        progress.removeAttribute('value');
        report.textContent = `Merging ${file.name}…`;
      }
    };
    let answer = null;
    try {
      answer = await changeFolderFile(kind.fileName, {
        files: {imported: file},
        call: {name: kind.call, args: [kind.fileName, 'imported', file.name]},
      }, onProgress);
      if (answer === null) {
        say(`${file.name}: the tutors kept writing ${kind.fileName}; nothing was changed. Try again.`);
      } else {
        say(kind.said ? kind.said(answer) : answer.output);
        if (answer.status === 0) kind.written?.(answer.files[kind.fileName]);
      }
    } catch (error) {
      say(`${file.name}: the import failed (${error.message}); nothing was changed.`);
    } finally {
      importing = false;
      progress.hidden = true;
    }
    await kind.shown(answer);
    window.drillTeacher.importsEnded += 1;
  }

  // --- Opening: the passcode first; locked again when the teacher goes back (and after a
  // reload, since the unlocked view is only ever this page's).
  function show(part) {
    teacher.hidden = false;
    // The tutors' screen and their buttons give way, so that the way back is on top.
    element('stage').hidden = true;
    element('controls').hidden = true;
    element('teacher-lock').hidden = part !== 'lock';
    content.hidden = part !== 'content';
  }

  function openContent(note) {
    show('content');
    const shownNote = element('teacher-note');
    const tabNote = classFolder.state() === 'other tab'
        ? 'The tutors are open in another tab of this browser: this shows the class as it was ' +
          'last saved there. Imports are made in that tab.'
        : '';
    shownNote.textContent = [note, tabNote].filter(Boolean).join(' ');
    shownNote.hidden = shownNote.textContent === '';
    showClassTable();
    showClassReport();
    teacher.dispatchEvent(new Event('drill-teacher-open'));
  }

  function askPasscode() {
    const state = lock.state();
    if (state === 'unavailable') {
      openContent('This view is not locked: the teacher\'s passcode needs a secure page, an ' +
                  'https:// address or this machine (localhost), and this page is neither.');
      return;
    }
    show('lock');
    element('lock-intro').textContent = state === 'unset'
        ? 'Choose a passcode for the teacher\'s view (at least ' +
          `${lock.minimumLength} characters). It is asked each time the view is opened.`
        : 'The teacher\'s passcode:';
    element('passcode-again-field').hidden = state !== 'unset';
    element('lock-message').textContent = '';
    for (const id of ['passcode', 'passcode-again']) element(id).value = '';
    element('passcode').focus();
  }

  async function passcodeGiven(event) {
    event.preventDefault();
    const passcode = element('passcode').value;
    const message = element('lock-message');
    const submit = element('passcode-submit');
    if (lock.state() === 'unset') {
      if (passcode.length < lock.minimumLength) {
        message.textContent = `The passcode needs at least ${lock.minimumLength} characters.`;
        return;
      }
      if (passcode !== element('passcode-again').value) {
        message.textContent = 'The two passcodes are not the same.';
        return;
      }
    }
    submit.disabled = true;
    message.textContent = '';
    try {
      if (lock.state() === 'unset') await lock.set(passcode);
      else if (!(await lock.matches(passcode))) {
        message.textContent = 'That is not the teacher\'s passcode.';
        element('passcode').select();
        return;
      }
      openContent('');
    } finally {
      submit.disabled = false;
    }
  }

  element('teacher-lock').addEventListener('submit', passcodeGiven);
  element('teacher-open').addEventListener('click', askPasscode);
  element('teacher-close').addEventListener('click', () => {
    teacher.hidden = true;
    content.hidden = true;
    element('class-report').srcdoc = '';
    element('stage').hidden = false;
    element('controls').hidden = false;
    element('screen').focus();
  });
  element('download-dat').addEventListener('click', async () => {
    const bytes = await folderFile(classFileName);
    if (bytes !== null) download(classFileName, bytes, 'application/octet-stream');
  });
  element('download-csv').addEventListener('click', async () => {
    const csv = await studentsOutput(['--csv']);
    if (csv !== null) download('students.csv', csv, 'text/csv');
  });
  element('download-report').addEventListener('click', async () => {
    const html = await classReportHtml();
    if (html !== null) download('class-report.html', html, 'text/html');
  });
  element('download-history').addEventListener('click', async () => {
    const bytes = await folderFile(historyFileName);
    if (bytes !== null) download(historyFileName, bytes, 'application/octet-stream');
  });
  for (const [id, kind] of [['import-file', imports.classFile], ['import-history', imports.history]]) {
    element(id).addEventListener('change', event => {
      const [file] = event.target.files;
      if (file) importFile(kind, file);
      event.target.value = '';
    });
  }

  // What the view's other parts use (teacher_class_list.js, teacher_student_data.js): the
  // worker, the class folder's files and their changes, the imports and the downloads. Each
  // part shows itself when #teacher hears 'drill-teacher-open', and shows again where it needs
  // to when it hears 'drill-class-changed'.
  window.drillTeacherView = {
    ask, folderFile, changeFolderFile, changeFolderFiles, importFile, download, showClassTable,
    showClassReport,
    // What a call of the image that answers in JSON printed: its last line.
    printedJson: answer => JSON.parse(answer.output.split('\n').at(-1)),
  };

  // For the browser tests: the class folder's files as this tab holds them, and how many
  // imports have ended (their report and the table or report after them shown).
  window.drillTeacher = {
    importsEnded: 0,
    // A function of the image called on copies of the files, in the teacher's worker (for
    // school_server.js): {status, output}.
    callImage: (name, args, files) => ask({files, call: {name, args}}),
    classFileBytes: () => classFolder.readFile(classFileName),
    historyBytes: () => classFolder.readFile(historyFileName),
  };
})();
