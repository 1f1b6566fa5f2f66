// The mash schedule and the water chemistry through the page's JavaScript interface against the
// native hopvale-calc, byte for byte: a few thousand seeded batch rows of each, in both unit
// systems and both decimal marks, and the --tsv run each keystroke of the page takes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, runNative, seeded, startBrowser, typedText } from './browser.mjs';

let env;
let page;
let fields;
before(async () => {
  env = await startBrowser();
  ({ page } = await openApp(env));
  fields = await page.evaluate(() => globalThis.hopvale.core.fields);
});
after(async () => env?.close());

const volumeTypical = [10, 2, 4, 3.5, 2, 10, 1.75, 22, 1.33, 150, 75];
const mashTypical = [5, 0.3, 70, 212, 212, 168, 12, 150];
const kinds = ['infusion', 'direct', 'decoction'];

function mashRow(random, mark) {
  const row = volumeTypical.map((t) => typedText(random, mark, t));
  // The schedule's fields are often left empty, as the window starts some of them.
  row.push(...mashTypical.map((t) => (random.next() < 0.2 ? '' : typedText(random, mark, t))));
  row.push(random.next() < 0.5 ? 'batch' : 'fly');
  const steps = 1 + random.int(5);
  for (let i = 0; i < steps; i++) {
    const target = i === 0 && random.next() < 0.3 ? '' : typedText(random, mark, 120 + 10 * i);
    row.push(`Step ${i + 1}:${random.pick(kinds)}:${target}:${random.next() < 0.2 ? '' : typedText(random, mark, 30)}`);
  }
  return row.join('\t');
}

function chemistryRow(random, mark) {
  const row = fields.chemistry.inputs.map((input) => {
    if (random.next() < 0.5) return input.default.us.replace('.', mark);
    return typedText(random, mark, input.key.includes('strength') ? 50 : input.key === 'target-ph' ? 5.4 : 40);
  });
  const malts = [];
  for (let i = random.int(4); i > 0; i--) {
    malts.push(`${typedText(random, mark, 8)}:${random.int(300)}${random.pick(['L', 'EBC'])}:${random.pick(fields.chemistry.maltKinds)}`);
  }
  row.push(malts.join(';'));
  return row.join('\t');
}

const systems = [['us', '.'], ['metric', '.'], ['us', ','], ['metric', ',']];

async function pageRun(args, input) {
  return page.evaluate(({ args, input }) => globalThis.hopvale.core.run(args, input), { args, input });
}

test('mash --batch: 4,000 seeded rows equal hopvale-calc\'s', async () => {
  for (const [i, [units, mark]] of systems.entries()) {
    const random = seeded(10 + i);
    const input = Array.from({ length: 1000 }, () => mashRow(random, mark)).join('\n') + '\n';
    const args = ['mash', '--batch', `--units=${units}`, `--decimal-mark=${mark}`];
    const inPage = await pageRun(args, input);
    const native = runNative(args, input);
    assert.equal(inPage.status, native.status);
    assert.equal(inPage.err, native.err);
    assert.ok(inPage.out === native.out, `${units} ${mark}: the rows differ`);
    assert.ok(native.out.split('\n').some((line) => /\d/.test(line)), 'some rows compute');
  }
});

test('chemistry --batch: 4,000 seeded rows equal hopvale-calc\'s', async () => {
  for (const [i, [units, mark]] of systems.entries()) {
    const random = seeded(20 + i);
    const input = Array.from({ length: 1000 }, () => chemistryRow(random, mark)).join('\n') + '\n';
    const args = ['chemistry', '--batch', `--units=${units}`, `--decimal-mark=${mark}`];
    const inPage = await pageRun(args, input);
    const native = runNative(args, input);
    assert.equal(inPage.status, native.status);
    assert.equal(inPage.err, native.err);
    assert.ok(inPage.out === native.out, `${units} ${mark}: the rows differ`);
  }
});

test('the --tsv runs of a keystroke equal hopvale-calc\'s, the solver and a bad text among them', async () => {
  const runs = [
    ['mash', '--tsv', '--template=double-decoction', '--tun-capacity=5'],
    ['mash', '--tsv', '--units=metric', '--decimal-mark=,', '--step=Rast:infusion:63:40', '--step=Aus:direct:78:x'],
    ['chemistry', '--tsv', '--malt=22:2L:base', '--malt=1:120EBC:crystal', '--target=burton', '--mash-gypsum=3'],
    ['chemistry', '--tsv', '--malt=10:3L:base', '--target=mine:50,10,15,80,60,100', '--calcium=abc'],
    ['chemistry', '--tsv', '--units=metric', '--decimal-mark=,', '--malt=9,5:4EBC:base', '--lactic-strength=80'],
    // The page's two chemistry choices: the sixth figure as alkalinity, the solver's salts.
    ['chemistry', '--tsv', '--malt=10:3L:base', '--alkalinity=90', '--target=burton', '--allow=gypsum,magnesium-chloride,chalk'],
    ['--tsv', '--thickness=0'],
  ];
  for (const args of runs) {
    const inPage = await pageRun(args, '');
    const native = runNative(args);
    assert.deepEqual(inPage, native, args.join(' '));
  }
});

test('the page\'s core reads no store: a saved profile is refused with why', async () => {
  const { status, out, err } = await pageRun(['chemistry', '--tsv', '--malt=10:3L:base', '--target=saved:Pale'], '');
  assert.equal(status, 2);
  assert.equal(out, '');
  assert.match(err, /reads no saved profiles/);
});
