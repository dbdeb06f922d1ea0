'use strict';
// Writes the site folder from the page's files and the image:
//   node publish_site.js SITE_DIR SERVICE_WORKER_TEMPLATE FILE...
// Every file but the page itself (index.html), its manifest and the service worker gets a
// name made from its contents, `<stem>.<16 hex digits>.<ext>`, and the references to it in
// the other files are rewritten to that name: a server may then let browsers keep such a file
// for a year, and a new build never meets an old copy under the same name. The service worker
// lists the files under their new names. Beside each file go its brotli and gzip copies where
// they are smaller, for a server that sends them to the browsers that take them.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// The names by which a visitor or the browser finds these files: they stay as they are.
const fixedNames = new Set(['index.html', 'manifest.webmanifest', 'sw.js']);

const [siteDir, serviceWorkerTemplate, ...files] = process.argv.slice(2);

const contentHash = bytes => crypto.createHash('sha256').update(bytes).digest('hex');

function hashedName(name, bytes) {
  const extension = path.extname(name);
  return `${path.basename(name, extension)}.${contentHash(bytes).slice(0, 16)}${extension}`;
}

const escaped = name => name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
// A file's name where the file is asked for: quoted (a string, an attribute) or in a CSS url(),
// perhaps after './'. A comment that mentions a file is left as it is.
const reference = name =>
  new RegExp(`(?<=(?:['"\`]|url\\()(?:\\./)?)${escaped(name)}(?=['"\`)?#])`, 'g');

// Text files may name other files of the site; the image's wasm names none.
const isText = name => /\.(html|js|css|svg|webmanifest)$/.test(name);

// The files by their names in the site, with their contents (text or bytes).
function readFiles() {
  const site = new Map();
  for (const file of files) {
    const name = path.basename(file);
    if (site.has(name)) throw new Error(`${name} is given twice`);
    site.set(name, isText(name) ? fs.readFileSync(file, 'utf8') : fs.readFileSync(file));
  }
  return site;
}

// Renames every file that may be renamed, each after the files it names, so that its new name
// covers the new names it holds. Returns the site's files under their final names.
function renameByContents(site) {
  const renamed = new Map();  // old name -> new name
  const mentions = (content, name) => typeof content === 'string' && reference(name).test(content);
  const rewrite = content => {
    if (typeof content !== 'string') return content;
    for (const [from, to] of renamed) content = content.replace(reference(from), to);
    return content;
  };
  const waiting = new Set([...site.keys()].filter(name => !fixedNames.has(name)));
  while (waiting.size > 0) {
    // A file that names itself can have no name made from its contents: it is never ready.
    const ready = [...waiting].filter(
        name => ![...waiting].some(other => mentions(site.get(name), other)));
    if (ready.length === 0) throw new Error(`these files name each other: ${[...waiting].join(', ')}`);
    for (const name of ready) {
      const content = rewrite(site.get(name));
      renamed.set(name, hashedName(name, content));
      site.set(name, content);
      waiting.delete(name);
    }
  }
  const published = new Map();
  for (const [name, content] of site) published.set(renamed.get(name) ?? name, rewrite(content));
  return published;
}

// The service worker: the files it keeps for the offline copy, those under fixed names apart
// from those named after their contents, and a version made from them all.
function serviceWorker(published) {
  const names = [...published.keys()].sort();
  const version = contentHash(names.map(name => contentHash(published.get(name))).join(''))
      .slice(0, 16);
  const listed = list => list.map(name => `'${name}'`).join(', ');
  // The folder's own address is the page as well.
  const pageFiles = ['./', ...names.filter(name => fixedNames.has(name))];
  return fs.readFileSync(serviceWorkerTemplate, 'utf8')
      .replaceAll('@SITE_VERSION@', version)
      .replaceAll('@PAGE_FILES@', listed(pageFiles))
      .replaceAll('@CONTENT_NAMED_FILES@', listed(names.filter(name => !fixedNames.has(name))));
}

function compressedCopies(bytes) {
  return [
    ['.br', zlib.brotliCompressSync(bytes, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    }})],
    // No name and no time in the header: the same build gives the same bytes.
    ['.gz', zlib.gzipSync(bytes, {level: zlib.constants.Z_BEST_COMPRESSION})],
  ].filter(([, copy]) => copy.length < bytes.length);
}

function publish() {
  const published = renameByContents(readFiles());
  published.set('sw.js', serviceWorker(published));
  // Written beside the old folder and swapped in whole, so that no stale name stays.
  const staging = `${siteDir}.new`;
  fs.rmSync(staging, {recursive: true, force: true});
  fs.mkdirSync(staging, {recursive: true});
  for (const [name, content] of published) {
    const bytes = Buffer.from(content);
    fs.writeFileSync(path.join(staging, name), bytes);
    for (const [suffix, copy] of compressedCopies(bytes))
      fs.writeFileSync(path.join(staging, name + suffix), copy);
  }
  fs.rmSync(siteDir, {recursive: true, force: true});
  fs.renameSync(staging, siteDir);
}

try {
  publish();
} catch (error) {
  console.error(`publish_site.js: ${error.message}`);
  process.exit(1);
}
