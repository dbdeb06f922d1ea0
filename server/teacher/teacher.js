// The teacher's view of the school server: log in, see and make classes, read a class's
// table and report, download its files, keep its class list. Every change carries the
// session's CSRF token; the server checks who may see what, not this page.
"use strict";

const api = "/api/v1/";
let csrfToken = "";
let currentClass = null;
// The class list as the server keeps it, so that saving the list keeps each student's PIN.
let currentRoster = { pins: false, students: [] };

const $ = (id) => document.getElementById(id);

function say(text, fault = false) {
  $("message").textContent = text;
  $("message").className = fault ? "fault" : "";
}

async function call(method, path, body) {
  const options = { method, headers: {}, credentials: "same-origin" };
  if (method !== "GET") options.headers["X-CSRF-Token"] = csrfToken;
  if (body !== undefined) {
    options.headers["Content-Type"] = "application/json";
    options.body = JSON.stringify(body);
  }
  const answer = await fetch(api + path, options);
  const type = answer.headers.get("Content-Type") || "";
  const content = type.startsWith("application/json") ? await answer.json() : await answer.text();
  if (answer.status === 401 && path !== "login") showLogin();
  if (!answer.ok) throw new Error((content && content.error) || answer.statusText);
  return content;
}

function show(section) {
  for (const id of ["login", "classes", "class"]) $(id).hidden = id !== section;
}

function showLogin() {
  csrfToken = "";
  $("who").hidden = true;
  show("login");
}

function counted(number, thing) {
  return `${number} ${thing}${number === 1 ? "" : "s"}`;
}

function element(tag, text, className) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  if (className) made.className = className;
  return made;
}

async function showClasses() {
  const classes = await call("GET", "classes");
  const list = $("class-list");
  list.replaceChildren();
  for (const each of classes) {
    const item = element("li");
    item.append(element("h3", each.name), element("div", each.code, "code"),
                element("div", [counted(each.students, "student"), counted(each.lines, "answer line"),
                                counted(each.devices, "device")].join(", ")));
    const open = element("button", "Open the class");
    open.type = "button";
    open.addEventListener("click", () => showClass(each).catch((e) => say(e.message, true)));
    item.append(open);
    list.append(item);
  }
  if (classes.length === 0) list.append(element("li", "No classes yet: make one below."));
  show("classes");
}

function classPath(suffix) {
  return `classes/${currentClass.id}/${suffix}`;
}

function showCode(info) {
  $("class-code").textContent = info.code;
  $("join-link").textContent = info.join_link;
  $("join-link").href = info.join_link;
}

// Each device of the class by the name it gave when it joined, and what it has sent.
function showDevices(devices) {
  $("devices").replaceChildren(...devices.map((device) => element("li",
    `${device.name || "A device without a name"}: joined ${new Date(device.joined_at_ms).toLocaleString()}, ` +
    `${counted(device.lines, "answer line")} and ${counted(device.records, "class-file record")} sent`)));
  if (devices.length === 0) {
    $("devices").append(element("li", "No device has joined yet: give the devices the class code or the join link."));
  }
}

async function showClass(info) {
  currentClass = info;
  $("class-name").textContent = info.name;
  showCode(info);
  $("download-csv").href = api + classPath("table?format=csv");
  $("download-records").href = api + classPath("records");
  $("download-history").href = api + classPath("history");
  $("open-report").href = api + classPath("report");
  $("report").src = api + classPath("report");
  $("class-table").textContent = await call("GET", classPath("table"));
  showDevices(await call("GET", classPath("devices")));
  const roster = await call("GET", classPath("roster"));
  currentRoster = roster;
  $("roster").elements.students.value =
    roster.students.map((s) => `${s.last_name}, ${s.first_name}`).join("\n");
  show("class");
  say("");
}

async function start() {
  try {
    const session = await call("GET", "session");
    csrfToken = session.csrf_token;
    $("teacher-name").textContent = session.teacher;
    $("who").hidden = false;
    await showClasses();
  } catch {
    showLogin();
  }
}

$("login").addEventListener("submit", async (event) => {
  event.preventDefault();
  const form = event.target;
  try {
    await call("POST", "login", { name: form.elements.name.value, password: form.elements.password.value });
    form.elements.password.value = "";
    say("");
    await start();
  } catch (e) {
    say(e.message, true);
  }
});

$("logout").addEventListener("click", async () => {
  await call("POST", "logout").catch(() => {});
  showLogin();
});

$("new-class").addEventListener("submit", async (event) => {
  event.preventDefault();
  try {
    const made = await call("POST", "classes", { name: event.target.elements.name.value });
    event.target.reset();
    say(`${made.name}: class code ${made.code}`);
    await showClasses();
  } catch (e) {
    say(e.message, true);
  }
});

$("back").addEventListener("click", () => showClasses().catch((e) => say(e.message, true)));

$("new-code").addEventListener("click", async () => {
  if (!confirm("A new code stops the old one from joining; devices that joined stay. Go on?")) return;
  try {
    showCode(await call("POST", classPath("code")));
    say("The class has a new code.");
  } catch (e) {
    say(e.message, true);
  }
});

$("roster").addEventListener("submit", async (event) => {
  event.preventDefault();
  const students = event.target.elements.students.value.split("\n")
    .map((line) => line.trim()).filter((line) => line !== "")
    .map((line) => {
      const comma = line.indexOf(",");
      return comma < 0 ? { last_name: line, first_name: "" }
                       : { last_name: line.slice(0, comma).trim(), first_name: line.slice(comma + 1).trim() };
    });
  for (const student of students) {
    const kept = currentRoster.students.find(
      (s) => s.last_name === student.last_name && s.first_name === student.first_name);
    if (kept && kept.pin_hash) student.pin_hash = kept.pin_hash;
  }
  try {
    const roster = await call("PUT", classPath("roster"), { pins: currentRoster.pins, students });
    currentRoster = roster;
    say(`The class list has ${roster.students.length} students.`);
  } catch (e) {
    say(e.message, true);
  }
});

$("remove-student").addEventListener("submit", async (event) => {
  event.preventDefault();
  const form = event.target.elements;
  const name = `${form.first_name.value} ${form.last_name.value}`;
  if (!confirm(`Remove everything kept about ${name}? This cannot be undone.`)) return;
  const query = new URLSearchParams({ last_name: form.last_name.value, first_name: form.first_name.value });
  try {
    const removed = await call("DELETE", classPath(`students?${query}`));
    say(`${name}: ${removed.removed.lines} lines and ${removed.removed.records} records removed.`);
    event.target.reset();
    await showClass(currentClass);
  } catch (e) {
    say(e.message, true);
  }
});

start();
