// The built site as a server hands it out: every file a page or script asks for is there
// under the name made from its contents, and each request gets the copy its Accept-Encoding
// takes, with the caching the name allows.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync} from 'node:fs';
import {request} from 'node:http';
import path from 'node:path';
import {test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import {acceptedCodings, isHashedName} from './site_server.mjs';
import {serveSite, siteDir} from './support.mjs';

const siteNames = () => readdirSync(siteDir).filter(name => !/\.(br|gz)$/.test(name));

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, {headers}, response => {
      const chunks = [];
      response.on('data', chunk => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                                        body: Buffer.concat(chunks)}));
    }).on('error', reject).end();
  });
}

test('every name the site asks for is a file of it, named after its contents', () => {
  const names = new Set(siteNames());
  for (const name of names) {
    if (!isHashedName(name)) continue;
    const hash = createHash('sha256').update(readFileSync(path.join(siteDir, name))).digest('hex');
    assert.equal(name.split('.').at(-2), hash.slice(0, 16), name);
  }
  const fixed = [...names].filter(name => !isHashedName(name)).sort();
  assert.deepEqual(fixed, ['index.html', 'manifest.webmanifest', 'sw.js']);
  // Whatever a file asks for in quotes, by a name of the site's kind, is there.
  for (const name of names) {
    if (name.endsWith('.wasm')) continue;
    const text = readFileSync(path.join(siteDir, name), 'utf8');
    for (const [, asked] of text.matchAll(/["'`](?:\.\/)?([\w-]+\.[0-9a-f]{16}\.\w+)["'`]/g))
      assert.ok(names.has(asked), `${name} asks for ${asked}`);
    for (const plain of names) {
      if (!isHashedName(plain)) continue;
      const old = plain.replace(/\.[0-9a-f]{16}\./, '.');
      assert.ok(!new RegExp(`["'\`](\\./)?${old.replace(/\./g, '\\.')}["'\`]`).test(text),
                `${name} still asks for ${old}`);
    }
  }
});

test('Accept-Encoding weights', () => {
  const cases = [
    ['', {}],
    ['gzip, deflate, br', {gzip: 1, deflate: 1, br: 1}],
    ['br;q=0.5, GZIP;q=0.8, *;q=0', {br: 0.5, gzip: 0.8, '*': 0}],
    ['gzip;q=nonsense', {gzip: 0}],
  ];
  for (const [header, weights] of cases)
    assert.deepEqual(Object.fromEntries(acceptedCodings(header)), weights, header);
});

test('each request gets the copy it takes, with the caching its name allows', async () => {
  const site = await serveSite();
  try {
    const wasm = siteNames().find(name => name.endsWith('.wasm'));
    const original = readFileSync(path.join(siteDir, wasm));
    const cases = [
      {acceptEncoding: 'gzip, deflate, br', coding: 'br'},
      {acceptEncoding: 'gzip', coding: 'gzip'},
      {acceptEncoding: 'br;q=0.5, gzip', coding: 'gzip'},
      {acceptEncoding: 'br;q=0, gzip', coding: 'gzip'},
      {acceptEncoding: '*', coding: 'br'},
      {acceptEncoding: 'identity', coding: undefined},
      {acceptEncoding: undefined, coding: undefined},
    ];
    for (const {acceptEncoding, coding} of cases) {
      const headers = acceptEncoding === undefined ? {} : {'Accept-Encoding': acceptEncoding};
      const response = await get(`${site.url}${wasm}`, headers);
      assert.equal(response.status, 200);
      assert.equal(response.headers['content-encoding'], coding, acceptEncoding);
      assert.equal(response.headers['content-type'], 'application/wasm');
      assert.equal(response.headers.vary, 'Accept-Encoding');
      assert.equal(response.headers['cache-control'], 'public, max-age=31536000, immutable');
      const body = coding === 'br' ? brotliDecompressSync(response.body)
          : coding === 'gzip' ? gunzipSync(response.body) : response.body;
      assert.ok(body.equals(original), acceptEncoding);
    }

    const page = await get(`${site.url}index.html`, {'Accept-Encoding': 'br'});
    assert.equal(page.headers['cache-control'], 'no-cache');
    assert.ok(page.headers.etag);
    const again = await get(`${site.url}index.html`,
                            {'Accept-Encoding': 'br', 'If-None-Match': page.headers.etag});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal((await get(`${site.url}drill.wasm`)).status, 404);
  } finally {
    await site.stop();
  }
});
