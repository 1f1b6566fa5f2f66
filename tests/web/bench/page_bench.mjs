// The page's figures, printed (a benchmark, not a test: nothing here fails on time):
//   - the first load's bytes, gzipped and with brotli (as web/serve.mjs sends them), of every
//     file but the icons;
//   - the time from navigation to the first results in headless chromium (median of 15 loads);
//   - a keystroke: its recomputation and the DOM's update, and with the layout of the frame
//     that shows it (median and 95th percentile of 300 keystrokes on each calculator);
//   - the batch cost per row of the volumes through the page against the native hopvale-calc.
// Usage: node tests/web/bench/page_bench.mjs   (after scripts/web.sh --build-only and the
// native build)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { nativeCalc, openApp, pageFolder, seeded, startBrowser, typedText } from '../browser.mjs';

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

let total = 0;
let wasm = 0;
let brotli = 0;
for (const path of files(pageFolder)) {
  const name = relative(pageFolder, path);
  if (name.startsWith('icons/')) continue;
  const body = readFileSync(path);
  const size = gzipSync(body, { level: 9 }).length;
  brotli += brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  total += size;
  if (name.endsWith('.wasm')) wasm = size;
}
console.log(`first load, gzipped (no icons): ${(total / 1024).toFixed(1)} KiB, of which the WebAssembly module ${(wasm / 1024).toFixed(1)} KiB; with brotli ${(brotli / 1024).toFixed(1)} KiB`);

const env = await startBrowser();
const loads = [];
for (let i = 0; i < 15; i++) {
  const context = await env.browser.newContext({ viewport: { width: 360, height: 640 }, serviceWorkers: 'block' });
  const { page } = await openApp(env, { context });
  loads.push(await page.evaluate(() => performance.getEntriesByName('hopvale-first-results')[0].startTime));
  await context.close();
}
console.log(`navigation to the first results: median ${median(loads).toFixed(1)} ms (min ${Math.min(...loads).toFixed(1)}, max ${Math.max(...loads).toFixed(1)})`);

const { page } = await openApp(env, { width: 360, height: 640 });
for (const [tab, id] of [['volumes', 'volumes-grain-bill'], ['mash', 'mash-sparge-temp'], ['chemistry', 'chemistry-calcium']]) {
  await page.evaluate((tab) => { location.hash = tab; }, tab);
  const figures = await page.evaluate(async (id) => {
    const input = document.getElementById(id);
    const compute = [];
    const frame = [];
    for (let i = 0; i < 300; i++) {
      const start = performance.now();
      input.value = String(10 + (i % 50) / 10);
      input.dispatchEvent(new Event('input', { bubbles: true }));
      compute.push(performance.now() - start);
      // The layout the next frame paints, forced here so that it is counted.
      document.body.getBoundingClientRect();
      frame.push(performance.now() - start);
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    }
    return { compute, frame };
  }, id);
  console.log(`a keystroke on ${tab}: compute and update ${median(figures.compute).toFixed(2)} ms median, ${percentile(figures.compute, 0.95).toFixed(2)} ms p95; with the layout ${median(figures.frame).toFixed(2)} ms median, ${percentile(figures.frame, 0.95).toFixed(2)} ms p95`);
}

const random = seeded(7);
const typical = [10, 2, 4, 3.5, 2, 10, 1.75, 22, 1.33, 150, 75];
const rows = Array.from({ length: 100000 }, () => typical.map((t) => typedText(random, '.', t)));
const inPage = await page.evaluate((rows) => {
  const start = performance.now();
  globalThis.hopvale.core.volumesBatch('us', '.', rows);
  return performance.now() - start;
}, rows);
const input = rows.map((r) => r.join('\t')).join('\n') + '\n';
const nativeStart = process.hrtime.bigint();
spawnSync(nativeCalc, ['--batch'], { input, maxBuffer: 1 << 30 });
const native = Number(process.hrtime.bigint() - nativeStart) / 1e6;
console.log(`batch of 100,000 volume rows: page ${((1000 * inPage) / rows.length).toFixed(2)} µs a row, native hopvale-calc ${((1000 * native) / rows.length).toFixed(2)} µs a row (${(inPage / native).toFixed(2)}x)`);
await env.close();
