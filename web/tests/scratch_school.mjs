// What the page's tests against a real school server share: a scratch school of the test's own
// (server/tests/scratch_school.sh: a store with a teacher and a class, the server serving the
// site on a loopback port), a teacher's calls on its API, and the tutors on a device joined to
// one of its classes.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync, readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import {nativeBinDir, openTutors, siteDir, startBrowser, untilWaitingForKey} from './support.mjs';

const projectDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const serverProgram = path.join(nativeBinDir, '..', 'server', 'drilltutors-server');

// Why the tests of a file cannot run here, or false.
const noSchoolServer = existsSync(serverProgram) ? false : `no school server at ${serverProgram}`;

// Starts the scratch school; its `key=value` lines once it listens (url, class_code, teacher,
// pid: the server's), the teacher's password, and `stop()`.
export async function startSchool() {
  const child = spawn('bash', [path.join(projectDir, 'server', 'tests', 'scratch_school.sh'),
                               serverProgram, siteDir], {stdio: ['ignore', 'pipe', 'inherit']});
  let said = '';
  await new Promise((resolve, reject) => {
    child.stdout.on('data', chunk => {
      said += chunk;
      if (/^pid=\d+\n/m.test(said)) resolve();
    });
    child.on('exit', code => reject(new Error(`the scratch school ended (${code})`)));
  });
  const school = Object.fromEntries(said.trim().split('\n').map(line => line.split(/=(.*)/s).slice(0, 2)));
  school.password = readFileSync(school.password_file, 'utf8').trim();
  school.stop = () => new Promise(resolve => {
    child.once('exit', resolve);
    child.kill('SIGTERM');
  });
  return school;
}

// A scratch school and one Chromium for a whole test file: started before its first test,
// stopped after its last. `session.school` and `session.chrome` are set once the file's tests
// run; `session.skip` says why they cannot run here (false when they can), and
// `session.inProfiles(count, body)` runs `body(first, second, ...)` with that many browser
// profiles of its own (each with an empty IndexedDB), closed afterwards. `browserArgs` go to
// the browser's command line.
export function schoolSession(browserArgs = []) {
  const session = {
    skip: noSchoolServer,
    async inProfiles(count, body) {
      const contexts = [];
      try {
        for (let i = 0; i < count; i += 1) contexts.push(await session.chrome.browser.createBrowserContext());
        await body(...contexts);
      } finally {
        for (const context of contexts) await context.close();
      }
    },
  };
  before(async () => {
    if (session.skip) return;
    session.school = await startSchool();
    session.chrome = await startBrowser(browserArgs);
  });
  after(async () => {
    await session.chrome?.close();
    await session.school?.stop();
  });
  return session;
}

// The teacher logged in: `call(method, path, body)` calls the API below /api/v1/ with the
// session's cookie and CSRF token, and resolves with the response.
export async function teacherSession(school) {
  const login = await fetch(new URL('api/v1/login', school.url), {
    method: 'POST',
    headers: {'Content-Type': 'application/json'},
    body: JSON.stringify({name: school.teacher, password: school.password}),
  });
  assert.equal(login.status, 200);
  const cookie = login.headers.get('set-cookie').split(';')[0];
  const csrf = (await login.json()).csrf_token;
  return {
    call: (method, apiPath, body) => fetch(new URL(`api/v1/${apiPath}`, school.url), {
      method,
      headers: {Cookie: cookie, 'X-CSRF-Token': csrf,
                ...(body === undefined ? {} : {'Content-Type': 'application/json'})},
      body: body === undefined ? undefined : JSON.stringify(body),
    }),
  };
}

// A new class of the school's teacher: {id, name, code, join_link}.
export async function newClass(school, name) {
  const teacher = await teacherSession(school);
  const made = await teacher.call('POST', 'classes', {name});
  assert.equal(made.status, 201);
  return made.json();
}

// The tutors on the school's site, the device joined to the class of `code` from its join link;
// `query` as openTutors takes it.
export async function joinedTutors(context, school, code, query = {}) {
  const page = await openTutors(context, school.url, {join: code, mute: 1, ...query});
  await page.waitForSelector('#school:not([hidden])');
  await page.click('#school-join-button');
  await page.waitForFunction(() => window.drillSchool.status.joined !== null);
  await page.click('#school-close');
  await untilWaitingForKey(page);
  return page;
}

// Until every line and record of the page has reached the server, and some were sent.
export const untilAllSent = page => page.waitForFunction(
    () => window.drillSchool.status.joined && window.drillSchool.status.waiting === 0 &&
          window.drillSchool.status.sent > 0, {timeout: 20000});
