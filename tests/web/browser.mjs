// What every browser test shares: the built page served on 127.0.0.1, Debian's chromium driven
// headless by playwright-core, the native hopvale-calc to compare with, and seeded texts.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

// The checkout: the tests run from tests/web, or from a copy under build/ (scripts/test.sh, which
// leaves the source tree unwritten) that is told where the checkout is.
const here = dirname(fileURLToPath(import.meta.url));
export const root = process.env.HOPVALE_SOURCE_DIR ?? resolve(here, '../..');
const { serve } = await import(pathToFileURL(join(root, 'web/serve.mjs')).href);
export const pageFolder = process.env.HOPVALE_WEB_DIR ?? join(root, 'build/web');
export const nativeCalc = process.env.HOPVALE_NATIVE_CALC ?? join(root, 'build/test/cli/hopvale-calc');

// The chromium on PATH (Debian's), never a browser download.
function findChromium() {
  for (const dir of (process.env.PATH ?? '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (existsSync(path)) return path;
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

// The machine's network is closed and the page needs none: nothing of chromium's own may reach
// out either.
const chromiumArgs = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
];

// A browser profile kept in a folder, as a brewer's own: what it stores outlives the browser.
export async function launchProfile(folder, options = {}) {
  return chromium.launchPersistentContext(folder, { executablePath: findChromium(), headless: true, args: chromiumArgs, ...options });
}

export async function startBrowser() {
  if (!existsSync(join(pageFolder, 'index.html'))) throw new Error(`no page in ${pageFolder}: run scripts/web.sh --build-only`);
  const server = await serve(pageFolder, 0);
  const { port } = server.address();
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
  return {
    url: `http://127.0.0.1:${port}/`,
    browser,
    server,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A page at the given size, opened on the app and waiting until its calculators are built; the
// page's own errors fail the test that reads `errors`.
export async function openApp(env, { width = 360, height = 640, locale = 'en-US', context, url } = {}) {
  const ctx = context ?? (await env.browser.newContext({ viewport: { width, height }, locale }));
  const page = await ctx.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(url ?? env.url);
  await page.waitForFunction(() => globalThis.hopvale?.calculators?.volumes);
  return { page, context: ctx, errors };
}

export function runNative(args, input = '') {
  const run = spawnSync(nativeCalc, args, { input, encoding: 'utf8', maxBuffer: 1 << 30, env: { ...process.env, LC_ALL: 'C' } });
  if (run.error) throw run.error;
  return { status: run.status, out: run.stdout, err: run.stderr };
}

// A small seeded generator (mulberry32), so that every run types the same texts.
export function seeded(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  return { next, int, pick };
}

// A text as a brewer might type it, now and then one that is no number or one at the edges of
// the arithmetic: digits with a mark, an exponent, a sign, blanks, a bare mark, garbage.
export function typedText(random, mark, typical) {
  const r = random.next();
  if (r < 0.6) {
    const value = typical * (0.2 + 1.8 * random.next());
    const decimals = random.int(6);
    return value.toFixed(decimals).replace('.', mark);
  }
  if (r < 0.75) return String(random.int(400));
  if (r < 0.8) return random.pick(['0', '-1', `0${mark}0`, `1e3`, `2E-2`, `1e38`, `-0`, `${mark}5`, `5${mark}`]);
  if (r < 0.815) return random.pick(['', ' ', 'abc', `1${mark}2${mark}3`, '+', '-', 'NaN', 'inf', ` 7`, `7 `]);
  if (r < 0.84) return `${random.int(10)}${mark}${'9'.repeat(1 + random.int(25))}`;
  return (typical * random.next()).toPrecision(1 + random.int(15)).replace('.', mark);
}

// Types a text into the field of that label as a brewer would: select all, delete, then key by key.
export async function typeInto(page, label, text) {
  const field = page.getByLabel(label, { exact: true });
  await field.click();
  await field.press('Control+A');
  await field.press('Backspace');
  await page.keyboard.type(text);
}
