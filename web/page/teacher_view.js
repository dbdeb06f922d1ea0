'use strict';
// The teacher's view: the class table (what `students` prints), the class report made from the
// answer history, their downloads, and the imports of another device's class file and
// history. `students` and the imports run in a module of their own (never in the running
// one), on copies of the class folder's files, which the page around the tutors
// (tutors.js) lends through `window.drillClassFolder`.
(() => {
  const classFileName = 'STUDENTS.DAT';
  const historyFileName = 'HISTORY.JSONL';
  const classFolder = window.drillClassFolder;
  const teacher = document.getElementById('teacher');
  const stage = document.getElementById('stage');

  let compiledWasm = null;
  function toolModule(programName, output) {
    compiledWasm ??= WebAssembly.compileStreaming(fetch('drill.wasm'));
    return createDrillModule({
      thisProgram: programName,
      noInitialRun: true,
      // The page shows plain text: no terminal colours.
      preRun: [module => {
        module.ENV.NO_COLOR = '1';
      }],
      print: line => output.push(line),
      printErr: line => output.push(line),
      instantiateWasm(imports, receive) {
        compiledWasm.then(wasm => WebAssembly.instantiate(wasm, imports)).then(receive);
        return {};
      },
    });
  }

  const classFileBytes = () => classFolder.readFile(classFileName);
  const historyBytes = () => classFolder.readFile(historyFileName);

  function callToolMain(tool, args) {
    try {
      tool.callMain(args);
    } catch (ending) {
      if (!(ending instanceof tool.ExitStatus) && ending !== 'unwind') throw ending;
    }
  }

  async function runStudents(args) {
    const bytes = classFileBytes();
    if (bytes === null) return null;
    const output = [];
    const tool = await toolModule('students', output);
    tool.FS.writeFile(classFileName, bytes);
    callToolMain(tool, args);
    return output.join('\n') + '\n';
  }

  // The class report page `students --report` makes from the answer history, or null when
  // there is no history yet.
  async function classReportHtml() {
    const bytes = historyBytes();
    if (bytes === null) return null;
    const output = [];
    const tool = await toolModule('students', output);
    tool.FS.writeFile(historyFileName, bytes);
    callToolMain(tool, ['--report', 'report.html']);
    if (!tool.FS.analyzePath('report.html').exists) throw new Error(output.join('\n'));
    return tool.FS.readFile('report.html', {encoding: 'utf8'});
  }

  async function showClassReport() {
    const frame = document.getElementById('class-report');
    const note = document.getElementById('report-note');
    let html = null;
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

  async function showClassTable() {
    const table = await runStudents([]);
    document.getElementById('class-table').textContent =
        table ?? 'No student has recorded a result in this browser yet.';
  }

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  async function importClassFile(file) {
    const report = document.getElementById('import-report');
    const output = [];
    const tool = await toolModule('students', output);
    const here = classFileBytes();
    if (here !== null) tool.FS.writeFile(classFileName, here);
    tool.FS.writeFile('imported.DAT', new Uint8Array(await file.arrayBuffer()));
    const failed = tool.ccall('drill_import_class_file', 'number', ['string', 'string'],
                              [classFileName, 'imported.DAT']);
    if (!failed) await classFolder.writeFile(classFileName, tool.FS.readFile(classFileName));
    report.textContent = `${file.name}: ${failed ? 'nothing was changed.\n' : ''}${output.join('\n')}`;
    report.hidden = false;
    await showClassTable();
  }

  async function importHistory(file) {
    const report = document.getElementById('history-import-report');
    const imported = new Uint8Array(await file.arrayBuffer());
    const output = [];
    const tool = await toolModule('students', output);
    // From reading the history here to writing the merge back nothing else runs, so that a
    // line the running tutor appends meanwhile cannot be lost.
    const here = historyBytes();
    if (here !== null) tool.FS.writeFile(historyFileName, here);
    tool.FS.writeFile('imported.JSONL', imported);
    const failed = tool.ccall('drill_import_history', 'number', ['string', 'string'],
                              [historyFileName, 'imported.JSONL']);
    if (!failed) await classFolder.writeFile(historyFileName, tool.FS.readFile(historyFileName));
    report.textContent = `${file.name}: ${failed ? 'nothing was changed.\n' : ''}${output.join('\n')}`;
    report.hidden = false;
    await showClassReport();
  }

  document.getElementById('teacher-open').addEventListener('click', () => {
    teacher.hidden = false;
    stage.hidden = true;
    showClassTable();
    showClassReport();
  });
  document.getElementById('teacher-close').addEventListener('click', () => {
    teacher.hidden = true;
    stage.hidden = false;
    document.getElementById('screen').focus();
  });
  document.getElementById('download-dat').addEventListener('click', () => {
    const bytes = classFileBytes();
    if (bytes !== null) download(classFileName, bytes, 'application/octet-stream');
  });
  document.getElementById('download-csv').addEventListener('click', async () => {
    const csv = await runStudents(['--csv']);
    if (csv !== null) download('students.csv', csv, 'text/csv');
  });
  document.getElementById('import-file').addEventListener('change', event => {
    const [file] = event.target.files;
    if (file) importClassFile(file);
    event.target.value = '';
  });
  document.getElementById('download-report').addEventListener('click', async () => {
    const html = await classReportHtml();
    if (html !== null) download('class-report.html', html, 'text/html');
  });
  document.getElementById('download-history').addEventListener('click', () => {
    const bytes = historyBytes();
    if (bytes !== null) download(historyFileName, bytes, 'application/octet-stream');
  });
  document.getElementById('import-history').addEventListener('change', event => {
    const [file] = event.target.files;
    if (file) importHistory(file);
    event.target.value = '';
  });
  window.drillTeacher = {showClassTable, importClassFile, runStudents, classFileBytes,
                         historyBytes};
})();
