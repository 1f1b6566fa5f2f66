// The volumes through the page's JavaScript interface against the native hopvale-calc, byte for
// byte: 100,000 seeded rows in batch, in US and metric units, with a point and a comma; and the
// one-run path each keystroke takes against the batch's rows.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, runNative, seeded, startBrowser, typedText } from './browser.mjs';

let env;
let page;
before(async () => {
  env = await startBrowser();
  ({ page } = await openApp(env));
});
after(async () => env?.close());

// Typical magnitudes of the eleven inputs, in the table's order (US; the metric ones are alike).
const typical = [10, 2, 4, 3.5, 2, 10, 1.75, 22, 1.33, 150, 75];

function rows(seed, count, mark) {
  const random = seeded(seed);
  return Array.from({ length: count }, () => typical.map((t) => typedText(random, mark, t)));
}

function firstDifference(a, b) {
  const lines = [a.split('\n'), b.split('\n')];
  const at = lines[0].findIndex((line, i) => line !== lines[1][i]);
  return at < 0 ? 'none' : `row ${at + 1}:\n page:   ${JSON.stringify(lines[0][at])}\n native: ${JSON.stringify(lines[1][at])}`;
}

const cases = [
  { units: 'us', mark: '.', count: 40000, seed: 1 },
  { units: 'metric', mark: '.', count: 30000, seed: 2 },
  { units: 'us', mark: ',', count: 15000, seed: 3 },
  { units: 'metric', mark: ',', count: 15000, seed: 4 },
];

test('the batch rows equal hopvale-calc --batch on 100,000 seeded rows', async () => {
  let total = 0;
  for (const { units, mark, count, seed } of cases) {
    const input = rows(seed, count, mark);
    const inPage = await page.evaluate(
      ({ units, mark, input }) => globalThis.hopvale.core.volumesBatch(units, mark, input),
      { units, mark, input },
    );
    const native = runNative(['--batch', `--units=${units}`, `--decimal-mark=${mark}`], input.map((r) => r.join('\t')).join('\n') + '\n');
    assert.equal(inPage.status, native.status, `${units} ${mark}: exit status`);
    assert.equal(inPage.err, native.err, `${units} ${mark}: messages`);
    assert.ok(inPage.out === native.out, `${units} ${mark}: first difference at ${firstDifference(inPage.out, native.out)}`);
    total += count;
  }
  assert.equal(total, 100000);
});

test('one run per keystroke gives the batch row of the same texts', async () => {
  for (const { units, mark, seed } of cases) {
    const input = rows(seed + 100, 500, mark);
    const native = runNative(['--batch', `--units=${units}`, `--decimal-mark=${mark}`], input.map((r) => r.join('\t')).join('\n') + '\n');
    const single = await page.evaluate(({ units, mark, input }) => input.map((texts) => {
      const run = globalThis.hopvale.core.volumes(units, mark, texts);
      return [...run.results, run.failureKind, run.failureMessage].join('\t');
    }).join('\n') + '\n', { units, mark, input });
    assert.ok(single === native.out, `${units} ${mark}: ${firstDifference(single, native.out)}`);
  }
});

test('a failing row keeps the results before the failure and names it', async () => {
  const run = await page.evaluate(() => globalThis.hopvale.core.volumes('us', '.', ['10.0', '0', '4', '3.5', '2', '10', '1.75', '22.0', '0', '150', '75']));
  const native = runNative(['--tsv', '--thickness=0']);
  assert.match(native.out, /^error\t(\w+)\t(.*)$/m);
  const [, kind, message] = native.out.match(/^error\t(\w+)\t(.*)$/m);
  assert.equal(run.failureKind, kind);
  assert.equal(run.failureMessage, message);
  assert.ok(run.results.slice(0, 12).every((text) => text !== ''), 'the volumes before the mash are shown');
});
