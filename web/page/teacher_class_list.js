'use strict';
// The class list in the teacher's view: the students the launcher offers to pick from
// (CLASSLIST.CSV beside the class file, docs/class-list.md), typed in or imported from a
// spreadsheet's CSV, a short form of their own where two would share a record, and PINs.
// Every rule of the list is the image's (web/image/class_list_calls.cpp, called in the
// worker): this part only shows what the image answers and asks it for each change.
(() => {
  const listFileName = 'CLASSLIST.CSV';
  const view = window.drillTeacherView;
  const classFolder = window.drillClassFolder;
  const lock = window.drillTeacherLock;
  const element = id => document.getElementById(id);
  const addForm = element('add-student');
  const pinForm = element('set-pin');
  const shortForms = [...addForm.querySelectorAll('.short-form')];

  // Students left out of the list (by an import, a refused addition or the file itself), for
  // the teacher to mend and add; kept while the page is open.
  let leftOut = [];
  let list = {pins: false, students: []};
  let pinFor = null;  // the student whose PIN is being set
  let mending = null;  // the student left out whom the form holds to be mended

  const fullName = student => `${student.first_name} ${student.last_name}`;
  const recordName = student => `${student.record_first_name} ${student.record_last_name}`;
  const studentKey = student => `${fullName(student)}\n${recordName(student)}`;
  // The first `count` items only, and a last one that says how many more there are: a list of
  // tens of thousands of lines would hold the page for seconds. A class has some dozens.
  function shownItems(items, made, count = 200) {
    const shown = items.slice(0, count).map(made);
    if (items.length > count) {
      const more = document.createElement('li');
      more.textContent = `… and ${items.length - count} more.`;
      shown.push(more);
    }
    return shown;
  }

  function say(id, text) {
    element(id).textContent = text;
    element(id).hidden = text === '';
  }

  // The image's answer (class_list_calls.cpp).
  const answered = view.printedJson;

  // A button of one student's: its label short, what a screen reader says with the name.
  function button(text, student, onClick) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = text;
    made.setAttribute('aria-label', `${text}: ${fullName(student)}`);
    made.addEventListener('click', onClick);
    return made;
  }

  function showList() {
    const shown = element('class-list');
    shown.replaceChildren(...shownItems(list.students, student => {
      const item = document.createElement('li');
      const name = document.createElement('span');
      name.className = 'student-name';
      name.textContent = fullName(student);
      const record = document.createElement('span');
      record.textContent = `record "${recordName(student)}"`;
      item.append(name, record);
      if (list.pins) {
        const pin = document.createElement('span');
        pin.textContent = student.pin_set ? 'PIN set' : 'no PIN yet';
        item.append(pin, button('Set the PIN', student, () => askPin(student)));
      }
      item.append(button('Take off the list', student,
                         () => change('drill_class_list_remove',
                                      [student.record_last_name, student.record_first_name])));
      return item;
    }, 2000));
    shown.hidden = list.students.length === 0;
    element('class-list-intro').textContent = list.students.length === 0
        ? 'There is no class list: the launcher asks each student to type their name. Add the ' +
          'students below, or import their names from a spreadsheet saved as CSV (UTF-8) with ' +
          'the columns first_name and last_name.'
        : `${list.students.length} students. The launcher offers this list from its next start ` +
          '(when the student at it now stops, or when this page is reloaded): each student ' +
          'picks their name instead of typing it.' +
          (list.pins ? ' Each then types their PIN.' : '');
    const pins = element('class-pins');
    pins.textContent = list.pins ? 'Turn PINs off (every PIN is forgotten)' : 'Turn PINs on';
    pins.hidden = list.students.length === 0 && !list.pins;

    element('left-out-students').replaceChildren(...shownItems(leftOut, student => {
      const item = document.createElement('li');
      item.append(`${fullName(student)} (record "${recordName(student)}") `,
                  button('Mend', student, () => mend(student)));
      return item;
    }));
    element('left-out').hidden = leftOut.length === 0;
  }

  // Takes the image's answer: the list as it is now, what was said (unless an import's report
  // says it), and the students left out.
  function take(answer, message = answer.message) {
    list = answer.list;
    const known = new Set(leftOut.map(studentKey));
    for (const student of answer.left_out) {
      if (!known.has(studentKey(student))) leftOut.push(student);
      known.add(studentKey(student));
    }
    const listed = new Set(list.students.map(studentKey));
    leftOut = leftOut.filter(student => !listed.has(studentKey(student)));
    say('class-list-message', message);
    element('class-list-faults').replaceChildren(...shownItems(answer.faults, fault => {
      const item = document.createElement('li');
      item.textContent = fault;
      return item;
    }));
    element('class-list-faults').hidden = answer.faults.length === 0;
    showList();
    window.drillTeacher.classListOutcomes += 1;
  }

  // Says why a change was not made.
  function refused(text) {
    say('class-list-message', text);
    window.drillTeacher.classListOutcomes += 1;
  }

  async function showClassList() {
    say('class-list-message', '');
    try {
      const bytes = await view.folderFile(listFileName);
      take(answered(await view.ask({files: {[listFileName]: bytes},
                                    call: {name: 'drill_class_list_show', args: [listFileName]}})));
    } catch (error) {
      refused(`The class list could not be read: ${error.message}`);
    }
  }

  // Why the list cannot be changed from this tab now, or null.
  function changeRefusal() {
    const state = classFolder.state();
    if (state === 'other tab') {
      return 'The tutors are open in another tab of this browser: change the class list there, ' +
          'or close that tab and change it here.';
    }
    return state === 'running' ? null : 'The tutors are still starting; try again in a moment.';
  }

  // One change at a time, each made on the list as the one before left it. The image's answer
  // (null when the change could not be made, and said why).
  let changes = Promise.resolve();
  function change(call, args) {
    const made = changes.then(async () => {
      const refusal = changeRefusal();
      if (refusal) {
        refused(refusal);
        return null;
      }
      try {
        const answer = await view.changeFolderFile(listFileName, {call: {name: call, args: [listFileName, ...args]}});
        if (answer === null) {
          refused(`${listFileName} kept changing; nothing was changed. Try again.`);
          return null;
        }
        const taken = answered(answer);
        take(taken);
        return taken;
      } catch (error) {
        refused(`The class list could not be changed: ${error.message}`);
        return null;
      }
    });
    changes = made.then(() => {}, () => {});
    return made;
  }

  function showShortForms(shown) {
    for (const field of shortForms) field.hidden = !shown;
  }

  // Puts a student left out into the form, their short forms open to be changed.
  function mend(student) {
    mending = student;
    element('add-first').value = student.first_name;
    element('add-last').value = student.last_name;
    element('add-record-first').value = student.record_first_name;
    element('add-record-last').value = student.record_last_name;
    showShortForms(true);
    element('add-record-first').focus();
  }

  addForm.addEventListener('submit', async event => {
    event.preventDefault();
    const names = ['add-first', 'add-last', 'add-record-first', 'add-record-last'].map(id => element(id).value);
    // Short forms not shown are made by the image from the names.
    if (shortForms[0].hidden) names.fill('', 2);
    element('add-submit').disabled = true;
    const answer = await change('drill_class_list_add', names);
    element('add-submit').disabled = false;
    if (answer === null) return;
    if (answer.written) {
      if (mending) leftOut = leftOut.filter(student => studentKey(student) !== studentKey(mending));
      mending = null;
      showList();
      addForm.reset();
      showShortForms(false);
      element('add-first').focus();
    } else if (answer.left_out.length > 0) {
      // Refused: the short forms it would have, to be made a student's own.
      const [refused] = answer.left_out.slice(-1);
      mend(refused);
    }
  });

  element('class-pins').addEventListener('click', () => {
    if (!list.pins && lock.state() === 'unavailable') {
      refused('PINs need a secure page (an https:// address or this machine): ' +
          'on this page neither this view nor the launcher can check them.');
      return;
    }
    change('drill_class_list_pins', [list.pins ? 'off' : 'on']);
  });

  function askPin(student) {
    pinFor = student;
    element('set-pin-label').textContent = `The PIN of ${fullName(student)} (4 digits)`;
    element('pin').value = '';
    pinForm.hidden = false;
    element('pin').focus();
  }

  pinForm.addEventListener('submit', async event => {
    event.preventDefault();
    const pin = element('pin').value;
    if (!/^[0-9]{4}$/.test(pin)) {
      refused('A PIN is 4 digits.');
      return;
    }
    element('set-pin-submit').disabled = true;
    try {
      // Only its hash leaves this page's main thread, made as the passcode's is.
      const hash = await lock.hashed(pin);
      const answer = await change('drill_class_list_set_pin',
                                  [pinFor.record_last_name, pinFor.record_first_name, hash]);
      if (answer?.written) pinForm.hidden = true;
    } finally {
      element('set-pin-submit').disabled = false;
      element('pin').value = '';
    }
  });
  element('set-pin-cancel').addEventListener('click', () => {
    pinForm.hidden = true;
    element('pin').value = '';
  });

  // A class list is at most 1 MiB (docs/class-list.md): a larger file is refused at once.
  const listImport = {
    fileName: listFileName, limit: 1024 * 1024, what: 'a class list',
    call: 'drill_class_list_import', report: 'class-list-import-report',
    progress: 'class-list-import-progress',
    said: answer => answered(answer).message,
    shown: answer => (answer ? take(answered(answer), '') : showList()),
  };
  element('import-class-list').addEventListener('change', event => {
    const [file] = event.target.files;
    if (file) view.importFile(listImport, file);
    event.target.value = '';
  });

  // The list shown again, where another part of the view changed it (a student's data deleted).
  view.showClassList = showClassList;

  // For the browser tests: how many times the list has been shown after a change or a refusal.
  window.drillTeacher.classListOutcomes = 0;
  element('teacher').addEventListener('drill-teacher-open', () => {
    pinForm.hidden = true;
    showClassList();
  });
})();
