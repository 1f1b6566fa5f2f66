// Serves a built page (build/web/) on 127.0.0.1 for trying it and for the browser tests, with
// the content types a browser wants for ES modules, WebAssembly and the manifest, and the same
// Content-Security-Policy the page declares. Any static web host serves the page as well.
//   node web/serve.mjs [folder] [port]   (port 0: any free one; the address is printed)
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export const contentSecurityPolicy = [
  "default-src 'self'",
  // WebAssembly compiled from the page's own file.
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self'",
  "connect-src 'self'",
  "manifest-src 'self'",
  "worker-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

// The page's texts and module go compressed where the browser takes it (brotli, else gzip), as a
// host should serve them; each file is compressed once and kept while it stays the same.
const compressible = new Set(['.html', '.css', '.mjs', '.js', '.json', '.webmanifest', '.wasm', '.svg']);
const compressed = new Map();

function encode(file, body, accepted) {
  if (!compressible.has(extname(file))) return { body };
  const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : '';
  if (!encoding) return { body };
  const key = `${encoding} ${file}`;
  const kept = compressed.get(key);
  if (kept && kept.raw.equals(body)) return { body: kept.body, encoding };
  const out = encoding === 'br'
    ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } })
    : gzipSync(body, { level: 9 });
  compressed.set(key, { raw: body, body: out });
  return { body: out, encoding };
}

// Starts serving folder; resolves to the server once it listens. A request outside the folder
// is refused.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const { body, encoding } = encode(file, await readFile(file), request.headers['accept-encoding'] ?? '');
      response.writeHead(200, {
        ...(encoding ? { 'Content-Encoding': encoding } : {}),
        Vary: 'Accept-Encoding',
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Content-Security-Policy': contentSecurityPolicy,
        'X-Content-Type-Options': 'nosniff',
        // The service worker decides what is fresh; the server says nothing is.
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2] ?? 'build/web';
  const port = Number(process.argv[3] ?? 8080);
  const server = await serve(folder, port);
  const { address, port: bound } = server.address();
  console.log(`Hopvale's page: http://${address}:${bound}/  (Ctrl+C stops)`);
}
