'use strict';
// The keys on the page's screen: at every wait the program offers the keys it takes (by the
// browser's names of their presses, drillPage.offerKeys), and they show as large buttons beside
// the screen in landscape and under it in portrait; a tap queues the key as the keyboard's
// press would. Many letters (a name) show as a keyboard of pages: capitals, small letters and
// the accented and Greek ones the class file can hold. A setting hides the buttons for those
// who type on a keyboard; it starts on where the screen is touched.
(() => {
  const settingName = 'drill-tutors-keys-on-screen';
  const panel = document.getElementById('keys');
  const button = document.getElementById('keys-on-screen');
  const params = new URLSearchParams(location.search);

  // Words and signs on the buttons of the named keys.
  const labels = {
    ' ': 'Space', Enter: 'Enter ⏎', Backspace: '⌫', Escape: 'Esc', Tab: 'Tab',
    ArrowUp: '▲', ArrowDown: '▼', ArrowLeft: '◀', ArrowRight: '▶',
    Home: 'Home', End: 'End', PageUp: 'Page ▲', PageDown: 'Page ▼', Delete: 'Del',
  };
  const qwerty = ['qwertyuiop', 'asdfghjkl', 'zxcvbnm'];
  // A wait that takes more letters than this shows them as a keyboard.
  const keyboardLetters = 12;

  function stored() {
    try {
      return localStorage.getItem(settingName);
    } catch {
      return null;
    }
  }
  const touchScreen = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
  let shown = params.has('keys-on-screen') || (stored() ?? (touchScreen ? 'on' : 'off')) === 'on';

  let offered = [];
  let page = 'capitals';  // of the keyboard: 'capitals', 'small' or 'more'

  const isLetter = name => name.length === 1 && /\p{L}/u.test(name);
  const isAsciiLetter = name => /^[A-Za-z]$/.test(name);

  function keyButton(name, extraClass) {
    const key = document.createElement('button');
    key.type = 'button';
    key.className = `key${extraClass ? ` ${extraClass}` : ''}`;
    key.textContent = labels[name] ?? name;
    key.dataset.key = name;
    if (labels[name]) key.setAttribute('aria-label', name === ' ' ? 'Space' : name);
    return key;
  }

  function row(names, extraClass) {
    const line = document.createElement('div');
    line.className = 'key-row';
    for (const name of names) line.append(keyButton(name, extraClass));
    return line;
  }

  function pageButton(target, text) {
    const key = document.createElement('button');
    key.type = 'button';
    key.className = `key page${page === target ? ' chosen' : ''}`;
    key.textContent = text;
    key.dataset.page = target;
    return key;
  }

  // The letters of the page in rows: the plain ones in a keyboard's order, the others in the
  // order of their codes, ten to a row.
  function letterRows(letters) {
    const plain = new Set(letters.filter(isAsciiLetter));
    if (page === 'more') {
      const others = letters.filter(name => !isAsciiLetter(name));
      const rows = [];
      for (let i = 0; i < others.length; i += 10) rows.push(others.slice(i, i + 10));
      return rows;
    }
    const capitals = page === 'capitals';
    return qwerty.map(keys => [...keys].map(k => (capitals ? k.toUpperCase() : k))
                                       .filter(k => plain.has(k)));
  }

  function render() {
    panel.replaceChildren();
    panel.hidden = !shown || offered.length === 0;
    button.textContent = shown ? 'Keys on screen: on' : 'Keys on screen: off';
    button.setAttribute('aria-pressed', String(shown));
    if (panel.hidden) return;
    const letters = offered.filter(isLetter);
    if (letters.length <= keyboardLetters) {
      panel.className = 'pad';
      // The digits as on a keypad, then the rest in the program's order.
      const digits = '1234567890'.split('').filter(d => offered.includes(d));
      const rest = offered.filter(name => !digits.includes(name));
      panel.append(row(digits, 'digit'), row(rest));
      return;
    }
    panel.className = 'keyboard';
    for (const keys of letterRows(letters)) if (keys.length > 0) panel.append(row(keys));
    // The pages and the signs of a name, then the keys that edit and end it.
    const pages = document.createElement('div');
    pages.className = 'key-row';
    if (letters.some(n => /^[A-Z]$/.test(n))) pages.append(pageButton('capitals', 'ABC'));
    if (letters.some(n => /^[a-z]$/.test(n))) pages.append(pageButton('small', 'abc'));
    if (letters.some(n => !isAsciiLetter(n))) pages.append(pageButton('more', 'àéß…'));
    const others = offered.filter(name => !isLetter(name));
    for (const name of others.filter(name => name.length === 1)) pages.append(keyButton(name));
    panel.append(pages, row(others.filter(name => name.length > 1)));
  }

  panel.addEventListener('click', event => {
    const target = event.target.closest('button');
    if (!target) return;
    if (target.dataset.page) {
      page = target.dataset.page;
      render();
      return;
    }
    const name = target.dataset.key;
    window.drillPageKeys.press(name);
    // A name begins with a capital, as a phone's keyboard has it.
    if (page === 'capitals' && /^[A-Z]$/.test(name)) {
      page = 'small';
      render();
    }
  });
  // Taps keep the focus on the screen, so that a keyboard works on after them.
  panel.addEventListener('pointerdown', event => event.preventDefault());

  button.addEventListener('click', () => {
    shown = !shown;
    try {
      localStorage.setItem(settingName, shown ? 'on' : 'off');
    } catch {
      // kept for this page only
    }
    render();
    document.getElementById('screen').focus();
  });

  window.drillTouchKeys = {
    offer(names) {
      // Another set of keys (another field, another prompt) starts the keyboard on capitals.
      if (names.join('\n') !== offered.join('\n')) page = 'capitals';
      offered = names;
      render();
    },
    offered: () => offered.slice(),
  };
  render();
})();
