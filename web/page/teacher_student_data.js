'use strict';
// A student's data on request in the teacher's view: everything this browser keeps about one
// student (their records in the class file, their lines in the answer history, their entry on
// the class list), downloaded as the JSON that `students --export-student` writes, or removed
// as `students --delete-student` removes it. Both are that program, run by the worker on copies
// of the class folder's files (docs/student-data.md); a removal is written back only onto the
// files it was made from.
(() => {
  const folderFileNames = ['STUDENTS.DAT', 'HISTORY.JSONL', 'CLASSLIST.CSV'];
  const view = window.drillTeacherView;
  const classFolder = window.drillClassFolder;
  const element = id => document.getElementById(id);
  const choice = element('student-data-student');
  const confirmation = element('student-delete-confirm');

  // The students to choose from: [{last, first, label}], by the names the teacher knows them.
  let students = [];

  // A class of tens of thousands (the largest class file imported) would make a choice that
  // takes the page seconds to lay out after every change and that nobody scrolls through: the
  // choice holds at most this many students, those whose names hold the text typed to find one.
  const shownChoices = 500;
  const find = element('student-data-find');

  // The choice keeps the student `chosen` (a label) where it still shows them.
  function showChoices(chosen = students[choice.value]?.label) {
    const text = find.value.trim().toLocaleLowerCase();
    const shown = [];
    for (let i = 0; i < students.length && shown.length < shownChoices; i += 1) {
      const {label} = students[i];
      if (label.toLocaleLowerCase().includes(text)) shown.push(new Option(label, i));
    }
    choice.replaceChildren(...shown);
    const kept = shown.find(option => option.textContent === chosen);
    if (kept) choice.value = kept.value;
    element('student-data-find-field').hidden = students.length <= shownChoices;
    element('student-data-find-label').textContent =
        `Find a student by part of the name (the class has ${students.length.toLocaleString('en')} ` +
        `students; the choice shows ${shownChoices} at a time)`;
  }
  find.addEventListener('input', () => showChoices());

  function say(text) {
    element('student-data-message').textContent = text;
    element('student-data-message').hidden = text === '';
    window.drillTeacher.studentDataOutcomes += 1;
  }

  async function folderFiles() {
    const files = {};
    for (const name of folderFileNames) files[name] = await view.folderFile(name);
    return files;
  }


  // Those of the class list by the names it shows; those of the class file whose record no
  // listed student has, by the record's names.
  async function knownStudents(files) {
    const call = async (name, file) => view.printedJson(await view.ask({
      files: {[file]: files[file]}, call: {name, args: [file]},
    }));
    const listed = files['CLASSLIST.CSV'] === null ? []
        : (await call('drill_class_list_show', 'CLASSLIST.CSV')).list.students;
    // A class file that cannot be read has no students to choose (its table says why).
    const records = files['STUDENTS.DAT'] === null ? []
        : await call('drill_class_records', 'STUDENTS.DAT').catch(() => []);
    const recordKey = (last, first) => `${last}\n${first}`;
    const listedRecords = new Set(listed.map(student => recordKey(student.record_last_name,
                                                                  student.record_first_name)));
    return [
      ...listed.map(student => ({last: student.last_name, first: student.first_name})),
      ...records.filter(record => !listedRecords.has(recordKey(record.last_name, record.first_name)))
          .map(record => ({last: record.last_name, first: record.first_name})),
    ].map(student => ({...student, label: `${student.first} ${student.last}`}))
        .sort((a, b) => a.label.localeCompare(b.label));
  }

  async function showStudents() {
    confirmation.hidden = true;
    try {
      const chosen = students[choice.value]?.label;
      students = await knownStudents(await folderFiles());
      showChoices(chosen);
    } catch (error) {
      students = [];
      choice.replaceChildren();
      say(`The students could not be read: ${error.message}`);
    }
    const none = students.length === 0;
    element('student-export').disabled = none;
    element('student-delete').disabled = none;
  }

  // The file an export is downloaded as; no character of the names can make it a path.
  const exportName = student => `student data of ${student.label}.json`.replace(/[/\\]/g, '-');

  element('student-data').addEventListener('submit', async event => {
    event.preventDefault();
    const student = students[choice.value];
    if (!student) return;
    const fileName = exportName(student);
    try {
      const answer = await view.ask({
        files: await folderFiles(),
        args: ['--export-student', student.last, student.first, fileName],
        want: [fileName],
      });
      if (answer.status === 0 && answer.files[fileName]) {
        view.download(fileName, answer.files[fileName], 'application/json');
      }
      say(answer.output);
    } catch (error) {
      say(`The data of ${student.label} could not be exported: ${error.message}`);
    }
  });

  element('student-delete').addEventListener('click', () => {
    const student = students[choice.value];
    if (!student) return;
    const server = window.drillSchool?.status.joined
        ? ' This browser sends its results to a school server: delete the student there as well.'
        : '';
    element('student-delete-question').textContent =
        `Delete everything this browser keeps about ${student.label}: their results in the class ` +
        'file, their answers in the history and their entry on the class list? It cannot be ' +
        `undone; download it first where it may be asked for.${server}`;
    confirmation.hidden = false;
    element('student-delete-no').focus();
  });
  element('student-delete-no').addEventListener('click', () => {
    confirmation.hidden = true;
  });

  element('student-delete-yes').addEventListener('click', async () => {
    const student = students[choice.value];
    confirmation.hidden = true;
    if (!student) return;
    if (classFolder.state() !== 'running') {
      say(classFolder.state() === 'other tab'
          ? 'The tutors are open in another tab of this browser: delete the student there, or ' +
            'close that tab and delete it here.'
          : 'The tutors are still starting; try again in a moment.');
      return;
    }
    element('student-delete-yes').disabled = true;
    try {
      const answer = await view.changeFolderFiles(folderFileNames,
                                                  {args: ['--delete-student', student.last, student.first]});
      if (answer === null) {
        say('The tutors kept writing the class folder; nothing was deleted. Try again.');
        return;
      }
      if (answer.status === 0) {
        await window.drillSchool?.studentRemoved(classFolder.readFile('STUDENTS.DAT'),
                                                 classFolder.readFile('HISTORY.JSONL'));
        view.showClassTable();
        view.showClassReport();
        view.showClassList();
      }
      say(answer.output);
    } catch (error) {
      say(`The data of ${student.label} could not be deleted: ${error.message}`);
    } finally {
      element('student-delete-yes').disabled = false;
    }
  });

  // For the browser tests: how many times this part has said what it did.
  window.drillTeacher.studentDataOutcomes = 0;
  const teacher = element('teacher');
  teacher.addEventListener('drill-teacher-open', showStudents);
  teacher.addEventListener('drill-class-changed', showStudents);
})();
