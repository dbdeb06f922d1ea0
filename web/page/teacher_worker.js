'use strict';
// The teacher's view's work, away from the page's main thread so that a large class file or
// history never stops the page: `students` (the class table, the CSV, the class report) and
// the imports, each in a module of its own on copies of the class folder's files; and, for a
// tab that does not run the tutors, the files as this browser's storage keeps them.
//
// Requests (one message each, answered in the order they come):
//   {id, image: {script, wasm}, stored: [NAME...]}
//       the named files of the stored class folder: {id, files: {NAME: bytes or null}}
//   {id, image, files: {NAME: bytes or File}, args: [...] or call: {name, args}, want: [NAME...]}
//       runs `students` with the arguments (or calls the image's function of that name with
//       string arguments) in a folder that holds the files; a File is read in pieces, with
//       {id, progress: {read, size}} after each. Answer: {id, status, output, files: {NAME:
//       bytes or null}}, the wanted files as the call left them. With `outputLines`, the
//       output is cut to that many lines, and `cutLines` says how many were left out.
//   Any fault: {id, error: text}.
let compiled = null;

function imageCompiled(image) {
  compiled ??= (async () => {
    importScripts(image.script);
    return WebAssembly.compileStreaming(fetch(image.wasm));
  })();
  return compiled;
}

async function toolModule(image, output) {
  const wasm = await imageCompiled(image);
  return createDrillModule({
    thisProgram: 'students',
    noInitialRun: true,
    // The page shows plain text: no terminal colours.
    preRun: [module => {
      module.ENV.NO_COLOR = '1';
    }],
    print: line => output.push(line),
    printErr: line => output.push(line),
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then(instance => receive(instance));
      return {};
    },
  });
}

// The bytes of a File, read in pieces so that the page can show how far it got.
async function fileBytes(file, progress) {
  const bytes = new Uint8Array(file.size);
  const reader = file.stream().getReader();
  let read = 0;
  for (;;) {
    const {value, done} = await reader.read();
    if (done) break;
    if (read + value.length > bytes.length) throw new Error('the file grew while it was read');
    bytes.set(value, read);
    read += value.length;
    progress(read, file.size);
  }
  return bytes.subarray(0, read);
}

async function storedFiles(request) {
  const tool = await toolModule(request.image, []);
  const FS = tool.FS;
  FS.mkdir('/class');
  FS.mount(FS.filesystems.IDBFS, {}, '/class');
  await new Promise((resolve, reject) => FS.syncfs(true, error => (error ? reject(error) : resolve())));
  const files = {};
  for (const name of request.stored) {
    const path = `/class/${name}`;
    files[name] = FS.analyzePath(path).exists ? FS.readFile(path) : null;
  }
  return {files};
}

async function run(request) {
  const output = [];
  const tool = await toolModule(request.image, output);
  for (const [name, contents] of Object.entries(request.files)) {
    const bytes = contents instanceof Blob
        ? await fileBytes(contents, (read, size) => postMessage({id: request.id, progress: {read, size}}))
        : contents;
    if (bytes !== null) tool.FS.writeFile(name, bytes);
  }
  let status = 0;
  if (request.call) {
    status = tool.ccall(request.call.name, 'number', request.call.args.map(() => 'string'),
                        request.call.args);
  } else {
    try {
      tool.callMain(request.args);
    } catch (ending) {
      if (!(ending instanceof tool.ExitStatus) && ending !== 'unwind') throw ending;
      status = ending.status ?? 0;
    }
  }
  const files = {};
  for (const name of request.want ?? []) {
    files[name] = tool.FS.analyzePath(name).exists ? tool.FS.readFile(name) : null;
  }
  const kept = request.outputLines ?? output.length;
  return {status, output: output.slice(0, kept).join('\n'), cutLines: Math.max(0, output.length - kept),
          files};
}

// One request after another: each holds its files in memory, and a teacher's view has no
// need of two at once.
let queue = Promise.resolve();
onmessage = ({data: request}) => {
  queue = queue.then(async () => {
    try {
      const answer = request.stored ? await storedFiles(request) : await run(request);
      const buffers = Object.values(answer.files).filter(Boolean).map(bytes => bytes.buffer);
      postMessage({id: request.id, ...answer}, buffers);
    } catch (error) {
      postMessage({id: request.id, error: String(error.message ?? error)});
    }
  });
};
