// The site's publishing step (web/page/publish_site.js) on small pages of its own: names made
// from contents, the references rewritten to them, compressed copies, the same bytes twice.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

const pageDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'page');
const publishScript = path.join(pageDir, 'publish_site.js');
const serviceWorkerTemplate = path.join(pageDir, 'sw.js.in');

// Publishes the files (name -> text or bytes) into a fresh folder; {status, error, site}.
function publish(files) {
  const work = mkdtempSync(path.join(tmpdir(), 'drill-publish-'));
  const inputs = path.join(work, 'inputs');
  mkdirSync(inputs);
  for (const [name, content] of Object.entries(files)) writeFileSync(path.join(inputs, name), content);
  const site = path.join(work, 'site');
  const run = spawnSync(process.execPath,
                        [publishScript, site, serviceWorkerTemplate,
                         ...Object.keys(files).map(name => path.join(inputs, name))],
                        {encoding: 'utf8'});
  const published = {};
  if (run.status === 0)
    for (const name of readdirSync(site)) published[name] = readFileSync(path.join(site, name));
  rmSync(work, {recursive: true, force: true});
  return {status: run.status, error: run.stderr, site: published};
}

const hashedName = (name, content) => {
  const extension = path.extname(name);
  const hash = createHash('sha256').update(content).digest('hex').slice(0, 16);
  return `${path.basename(name, extension)}.${hash}${extension}`;
};

// A page with a script that asks for the image and the style, and mentions itself in a comment.
const page = {
  'index.html': '<link rel="stylesheet" href="look.css"><script src="app.js"></script>',
  'app.js': "// app.js, beside app.json\nfetch('./image.wasm'); const style = 'look.css';",
  'look.css': 'body { background: url(icon.svg); }',
  'icon.svg': '<svg xmlns="http://www.w3.org/2000/svg"/>',
  'image.wasm': Buffer.from([0, 97, 115, 109, 1, 0, 0, 0, ...new Array(4000).fill(7)]),
  'manifest.webmanifest': '{"icons": [{"src": "icon.svg"}]}',
};

test('every file but the page, its manifest and the service worker is named after its contents', () => {
  const {status, error, site} = publish(page);
  assert.equal(status, 0, error);
  const svg = hashedName('icon.svg', page['icon.svg']);
  const wasm = hashedName('image.wasm', page['image.wasm']);
  const css = hashedName('look.css', `body { background: url(${svg}); }`);
  const js = hashedName('app.js', `// app.js, beside app.json\nfetch('./${wasm}'); const style = '${css}';`);
  const plain = Object.keys(site).filter(name => !/\.(br|gz)$/.test(name)).sort();
  assert.deepEqual(plain, [js, svg, wasm, 'index.html', css, 'manifest.webmanifest', 'sw.js'].sort());
  // Each reference is rewritten where a file is asked for; a comment stays as it was.
  assert.equal(site['index.html'].toString(), `<link rel="stylesheet" href="${css}"><script src="${js}"></script>`);
  assert.match(site[js].toString(), /^\/\/ app\.js, beside app\.json\n/);
  assert.equal(site['manifest.webmanifest'].toString(), `{"icons": [{"src": "${svg}"}]}`);
  const serviceWorker = site['sw.js'].toString();
  assert.match(serviceWorker, /const pageFiles = \['\.\/', 'index\.html', 'manifest\.webmanifest'\];/);
  for (const name of [js, svg, wasm, css]) assert.ok(serviceWorker.includes(`'${name}'`), name);
});

test('each compressed copy is smaller than its file and gives it back', () => {
  const {status, error, site} = publish(page);
  assert.equal(status, 0, error);
  const copies = Object.keys(site).filter(name => /\.(br|gz)$/.test(name));
  assert.ok(copies.some(name => /^image\.[0-9a-f]{16}\.wasm\.br$/.test(name)), copies.join(' '));
  assert.ok(copies.some(name => /^image\.[0-9a-f]{16}\.wasm\.gz$/.test(name)), copies.join(' '));
  for (const name of copies) {
    const original = site[name.slice(0, -3)];
    const unpacked = name.endsWith('.br') ? brotliDecompressSync(site[name]) : gunzipSync(site[name]);
    assert.ok(site[name].length < original.length, name);
    assert.deepEqual(unpacked, original, name);
  }
  // A file too small to gain has none.
  const tiny = publish({'index.html': '<p>', 'a.js': ''}).site;
  assert.deepEqual(Object.keys(tiny).filter(name => name.startsWith('a.')), [hashedName('a.js', '')]);
});

test('the same files give the same site, byte for byte', () => {
  const first = publish(page);
  const second = publish(page);
  assert.equal(first.status, 0, first.error);
  assert.deepEqual(second.site, first.site);
});

test('files that ask for each other, or for themselves, are refused', () => {
  const cases = [
    {files: {'index.html': '', 'a.js': "'b.js'", 'b.js': "'a.js'"}, error: /name each other: a\.js, b\.js/},
    {files: {'index.html': '', 'a.js': "'a.js'"}, error: /name each other: a\.js/},
  ];
  for (const {files, error} of cases) {
    const run = publish(files);
    assert.equal(run.status, 1, JSON.stringify(files));
    assert.match(run.error, error);
  }
});
