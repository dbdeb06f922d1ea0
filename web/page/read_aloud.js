'use strict';
// Read-aloud on the page: the program hands each new text to drillPage.say, and while the
// student has it on, the browser's own speech (the Web Speech API) reads it, queued behind
// what is still being said; a key typed or tapped cuts it short. The setting is kept in the
// browser's storage; the button beside the screen switches it.
(() => {
  const settingName = 'drill-tutors-read-aloud';
  const button = document.getElementById('read-aloud');
  const speech = window.speechSynthesis ?? null;
  const params = new URLSearchParams(location.search);

  function stored() {
    try {
      return localStorage.getItem(settingName);
    } catch {
      return null;  // storage refused (a private window): the setting lasts as long as the page
    }
  }
  let on = params.has('read-aloud') || stored() === 'on';

  function show() {
    button.textContent = on ? 'Read aloud: on' : 'Read aloud: off';
    button.setAttribute('aria-pressed', String(on));
  }

  button.addEventListener('click', () => {
    on = !on;
    try {
      localStorage.setItem(settingName, on ? 'on' : 'off');
    } catch {
      // kept for this page only
    }
    if (!on) speech?.cancel();
    show();
    document.getElementById('screen').focus();
  });
  show();

  // What the page has handed to speech, for the browser tests.
  const said = [];

  window.drillReadAloud = {
    // Whether the text goes to speech: only while read-aloud is on. A browser without speech
    // says nothing, and the lesson goes on as it would.
    say(text) {
      if (!on) return false;
      said.push(text);
      if (speech) {
        const utterance = new SpeechSynthesisUtterance(text);
        utterance.lang = 'en';
        speech.speak(utterance);
      }
      return true;
    },
    cutShort() {
      if (on) speech?.cancel();
    },
    said: () => said.slice(),
  };
})();
