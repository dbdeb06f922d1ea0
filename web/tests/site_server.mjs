// The site served on 127.0.0.1 the way the school server serves it (docs/server-api.md,
// "Serving the site"): a file's brotli or gzip copy to a browser that takes it, a file under a
// name made from its contents kept for a year, every other file checked again at each visit.
// It counts the bytes it sends, for the page's benchmark.
import {createHash} from 'node:crypto';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

// The compressed copies beside a file, in the order the server prefers them.
const codings = [{name: 'br', suffix: '.br'}, {name: 'gzip', suffix: '.gz'}];

export const isHashedName = name => /\.[0-9a-f]{16}\.[^./]+$/.test(name);

// The weight (q) an Accept-Encoding header gives each coding it names; `*` for the others.
export function acceptedCodings(header = '') {
  const weights = new Map();
  for (const item of header.split(',')) {
    const [coding, ...parameters] = item.trim().toLowerCase().split(';');
    if (!coding) continue;
    const q = parameters.map(p => p.trim()).find(p => p.startsWith('q='));
    const weight = q === undefined ? 1 : Number(q.slice(2));
    weights.set(coding, Number.isFinite(weight) ? weight : 0);
  }
  return weights;
}

function readOrNull(file) {
  try {
    return readFileSync(file);
  } catch {
    return null;
  }
}

// The copy of `file` to send for the request's Accept-Encoding: {body, coding} (coding null:
// the file itself), or null when there is no such file.
function chosenCopy(file, acceptEncoding) {
  const weights = acceptedCodings(acceptEncoding);
  const weightOf = name => weights.get(name) ?? weights.get('*') ?? 0;
  const taken = codings.filter(coding => weightOf(coding.name) > 0)
      .sort((a, b) => weightOf(b.name) - weightOf(a.name));
  for (const coding of taken) {
    const body = readOrNull(file + coding.suffix);
    if (body !== null) return {body, coding: coding.name};
  }
  const body = readOrNull(file);
  return body === null ? null : {body, coding: null};
}

// Serves the folder on 127.0.0.1 (a port of the system's choosing). `bytesSent()` is what
// the server has written to its connections so far, headers included; `stop()` ends it.
export async function serveSite(folder) {
  const sockets = new Set();
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const copy = chosenCopy(file, request.headers['accept-encoding']);
    if (copy === null) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': mimeTypes[path.extname(file)] ?? 'application/octet-stream',
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (copy.coding) headers['Content-Encoding'] = copy.coding;
    if (isHashedName(path.basename(file))) {
      headers['Cache-Control'] = 'public, max-age=31536000, immutable';
    } else {
      headers['Cache-Control'] = 'no-cache';
      headers['ETag'] = `"${createHash('sha256').update(copy.body).digest('hex').slice(0, 32)}"`;
      if (request.headers['if-none-match'] === headers['ETag']) {
        response.writeHead(304, headers).end();
        return;
      }
    }
    response.writeHead(200, headers);
    response.end(copy.body);
  });
  server.on('connection', socket => sockets.add(socket));
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesSent: () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    stop: () => new Promise(resolve => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
