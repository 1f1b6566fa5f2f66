// The mash schedule and the water chemistry as a brewer uses them: typed into by the labels, a
// template chosen, a malt added, a profile of their own saved and solved toward; every figure the
// brew-day text of hopvale-calc's --tsv for the same inputs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, runNative, startBrowser, typeInto } from './browser.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => env?.close());

function tsv(args) {
  const values = new Map();
  for (const line of runNative([args[0], '--tsv', ...args.slice(1)]).out.split('\n')) {
    const [key, full, brewDay] = line.split('\t');
    if (brewDay !== undefined) values.set(key, { full, brewDay });
  }
  return values;
}

const shown = (page, id) => page.locator(`#${id}`).textContent();

// The salts the desktop's solver may use until the brewer chooses others.
const desktopSalts = '--allow=gypsum,calcium-chloride,epsom-salt,table-salt,baking-soda';

// The solver's lines the page shows, by key, as hopvale-calc's --tsv names them.
async function solverShown(page) {
  const ids = await page.locator('#chemistry output[id^="chemistry-solve-"], #chemistry output[id^="chemistry-remaining-"]')
    .evaluateAll((outputs) => outputs.map((o) => [o.id, o.textContent]));
  return new Map(ids.map(([id, text]) => [id.replace(/^chemistry-/, ''), text]));
}

function solverNative(native) {
  return new Map([...native].filter(([key]) => /^(solve|remaining)\./.test(key))
    .map(([key, value]) => [key.replace(/\./g, '-'), value.brewDay]));
}

test('the mash schedule: a template, a typed step, every digit on request', async () => {
  const { page, context, errors } = await openApp(env);
  await page.getByRole('link', { name: 'Mash' }).click();
  await page.getByLabel('Start from a template').selectOption('hochkurz');
  await typeInto(page, 'Step 2 target (°F)', '160');
  await typeInto(page, 'Tun mass (lb)', '8');
  await typeInto(page, 'Tun specific heat', '0.12');
  const steps = await page.evaluate(() => globalThis.hopvale.calculators.mash.steps());
  const args = ['mash', '--tun-mass=8', '--tun-specific-heat=0.12',
    ...steps.map((s) => `--step=${s.name}:${s.kind}:${s.target}:${s.rest}`)];
  const native = tsv(args);
  assert.equal(steps[1].target, '160');
  for (const key of ['step.1.strike-temp', 'step.1.added-water', 'step.2.thickness-after', 'step.3.mash-volume']) {
    const id = `mash-${key.replace(/\./g, '-')}`;
    assert.equal(await shown(page, id), native.get(key).brewDay, key);
  }
  assert.equal(await shown(page, 'mash-sparge-water'), native.get('sparge.water').brewDay);
  await page.getByLabel('Show every digit').first().check();
  assert.equal(await shown(page, 'mash-step-1-strike-temp'), native.get('step.1.strike-temp').full);
  // A step's fault stands beside the step.
  await typeInto(page, 'Step 3 target (°F)', 'hot');
  assert.match(await page.locator('#mash-step-3-messages').textContent(), /not a number/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the water chemistry: a malt, the source water, the solver toward an own profile', async () => {
  const { page, context, errors } = await openApp(env);
  await page.getByRole('link', { name: 'Chemistry' }).click();
  assert.match(await page.locator('#chemistry fieldset', { hasText: 'Add a malt' }).locator('.message.fault').textContent(), /^No grist: enter at least one malt/);
  await page.getByRole('button', { name: 'Add a malt' }).click();
  await typeInto(page, 'Malt 1 weight (lb)', '22');
  await typeInto(page, 'Malt 1 colour', '3');
  await page.getByLabel('Malt 1 kind').selectOption('base');
  await typeInto(page, 'Source calcium (Ca) (mg/L)', '40');
  await typeInto(page, 'Source bicarbonate (HCO3) (mg/L)', '120');
  let native = tsv(['chemistry', '--malt=22:3L:base', '--calcium=40', '--bicarbonate=120']);
  assert.equal(await shown(page, 'chemistry-mash-ph'), native.get('mash.ph').brewDay);
  assert.equal(await shown(page, 'chemistry-mash-calcium'), native.get('mash.calcium').brewDay);

  await page.getByText('Your own profiles').click();
  await typeInto(page, 'Profile name', 'Pale');
  const ions = { 'Calcium (Ca) (mg/L)': '70', 'Magnesium (Mg) (mg/L)': '5', 'Sodium (Na) (mg/L)': '10', 'Sulfate (SO4) (mg/L)': '150', 'Chloride (Cl) (mg/L)': '50', 'Bicarbonate (HCO3) (mg/L)': '0' };
  for (const [label, text] of Object.entries(ions)) await typeInto(page, label, text);
  await page.getByRole('button', { name: 'Save the profile' }).click();
  assert.equal(await page.getByLabel('Solve toward').inputValue(), 'own:Pale');
  native = tsv(['chemistry', '--malt=22:3L:base', '--calcium=40', '--bicarbonate=120', '--target=Pale:70,5,10,150,50,0', desktopSalts]);
  assert.equal(await shown(page, 'chemistry-solve-mash-gypsum'), native.get('solve.mash.gypsum').brewDay);
  assert.equal(await shown(page, 'chemistry-remaining-mash-sulfate'), native.get('remaining.mash.sulfate').brewDay);
  // A built-in profile from the same list.
  await page.getByLabel('Solve toward').selectOption('burton');
  native = tsv(['chemistry', '--malt=22:3L:base', '--calcium=40', '--bicarbonate=120', '--target=burton', desktopSalts]);
  assert.equal(await shown(page, 'chemistry-solve-mash-gypsum'), native.get('solve.mash.gypsum').brewDay);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the water chemistry: the sixth figure as alkalinity, the solver\'s salts chosen, both kept across a reload', async () => {
  const { page, context, errors } = await openApp(env);
  await page.getByRole('link', { name: 'Chemistry' }).click();
  await page.getByRole('button', { name: 'Add a malt' }).click();
  await typeInto(page, 'Malt 1 weight (lb)', '10');
  await typeInto(page, 'Malt 1 colour', '4');
  await typeInto(page, 'Source calcium (Ca) (mg/L)', '30');
  await typeInto(page, 'Source bicarbonate (HCO3) (mg/L)', '150');
  const common = ['chemistry', '--malt=10:4L:base', '--calcium=30'];
  const asBicarbonate = tsv([...common, '--bicarbonate=150']);
  assert.equal(await shown(page, 'chemistry-mash-alkalinity'), asBicarbonate.get('mash.alkalinity').brewDay);

  // The same text read as total alkalinity: the label says so and the figures follow.
  await page.getByLabel('The sixth figure is').selectOption({ label: 'Source alkalinity as CaCO3' });
  const field = page.getByLabel('Source alkalinity as CaCO3 (mg/L as CaCO3)', { exact: true });
  assert.equal(await field.inputValue(), '150');
  let asAlkalinity = tsv([...common, '--alkalinity=150']);
  assert.notEqual(asAlkalinity.get('mash.alkalinity').full, asBicarbonate.get('mash.alkalinity').full);
  for (const key of ['mash.alkalinity', 'mash.ph', 'source.anions']) {
    assert.equal(await shown(page, `chemistry-${key.replace(/\./g, '-')}`), asAlkalinity.get(key).brewDay, key);
  }
  await typeInto(page, 'Source alkalinity as CaCO3 (mg/L as CaCO3)', '90');
  asAlkalinity = tsv([...common, '--alkalinity=90']);
  assert.equal(await shown(page, 'chemistry-mash-ph'), asAlkalinity.get('mash.ph').brewDay);

  // The solver with the desktop's salts, then with salts of the brewer's choosing.
  await page.getByLabel('Solve toward').selectOption('burton');
  const solving = [...common, '--alkalinity=90', '--target=burton'];
  assert.deepEqual(await solverShown(page), solverNative(tsv([...solving, desktopSalts])));
  const salts = page.getByRole('group', { name: 'Salts the solver may use' });
  assert.equal(await salts.getByLabel('Chalk', { exact: true }).isChecked(), false);
  await salts.getByLabel('Baking soda', { exact: true }).uncheck();
  await salts.getByLabel('Table salt', { exact: true }).uncheck();
  await salts.getByLabel('Magnesium chloride', { exact: true }).check();
  const chosen = '--allow=gypsum,calcium-chloride,epsom-salt,magnesium-chloride';
  const expected = solverNative(tsv([...solving, chosen]));
  assert.notDeepEqual(expected, solverNative(tsv([...solving, desktopSalts])));
  assert.deepEqual(await solverShown(page), expected);

  // A reload finds the form, the salts and so the same figures.
  await page.reload();
  await page.getByRole('link', { name: 'Chemistry' }).click();
  assert.equal(await page.getByLabel('The sixth figure is').inputValue(), 'caco3');
  assert.equal(await page.getByLabel('Source alkalinity as CaCO3 (mg/L as CaCO3)', { exact: true }).inputValue(), '90');
  assert.equal(await salts.getByLabel('Magnesium chloride', { exact: true }).isChecked(), true);
  assert.deepEqual(await solverShown(page), expected);

  // No salt at all: nothing to solve with, and the page says so.
  for (const salt of ['Gypsum', 'Calcium chloride', 'Epsom salt', 'Magnesium chloride']) {
    await salts.getByLabel(salt, { exact: true }).uncheck();
  }
  assert.equal((await solverShown(page)).size, 0);
  assert.match(await salts.locator('.message').textContent(), /at least one salt/);
  assert.equal(await shown(page, 'chemistry-mash-ph'), asAlkalinity.get('mash.ph').brewDay);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a unit switch converts the malts\' weights and the steps\' targets, and switching back restores them', async () => {
  const { page, context } = await openApp(env);
  await page.getByRole('link', { name: 'Chemistry' }).click();
  await page.getByRole('button', { name: 'Add a malt' }).click();
  await typeInto(page, 'Malt 1 weight (lb)', '11.5');
  await typeInto(page, 'Malt 1 colour', '2');
  await page.getByRole('link', { name: 'Mash' }).click();
  await page.getByLabel('Start from a template').selectOption('protein-rest');
  await typeInto(page, 'Step 1 target (°F)', '123');
  await page.getByLabel('Units').selectOption('metric');
  assert.equal(await page.getByLabel('Step 1 target (°C)').inputValue(), '50.6');
  await page.getByRole('link', { name: 'Chemistry' }).click();
  assert.equal(await page.getByLabel('Malt 1 weight (kg)').inputValue(), '5.22');
  const native = tsv(['chemistry', '--units=metric', '--malt=5.22:2L:base']);
  assert.equal(await shown(page, 'chemistry-grist-weight'), native.get('grist.weight').brewDay);
  await page.getByLabel('Units').selectOption('us');
  assert.equal(await page.getByLabel('Malt 1 weight (lb)').inputValue(), '11.5');
  await page.getByRole('link', { name: 'Mash' }).click();
  assert.equal(await page.getByLabel('Step 1 target (°F)').inputValue(), '123');
  await context.close();
});

test('the brew-day figures above the volumes are the mash schedule\'s on the same inputs', async () => {
  const { page, context } = await openApp(env);
  await typeInto(page, 'Grain Bill (lbs.)', '14');
  await page.getByLabel('Units').selectOption('metric');
  const texts = await page.evaluate(() => globalThis.hopvale.calculators.volumes.texts());
  const fields = await page.evaluate(() => globalThis.hopvale.core.fields.volumes.inputs.map((row) => row.key));
  const native = tsv(['mash', '--units=metric', ...fields.map((key, i) => `--${key}=${texts[i]}`)]);
  const summary = await page.locator('#volumes .summary dd').allTextContents();
  assert.deepEqual(summary, [
    `${native.get('step.1.strike-temp').brewDay} °C`, `${native.get('step.1.added-water').brewDay} L`,
    `${native.get('sparge.water').brewDay} L`, `${native.get('sparge.temp').brewDay} °C`,
  ]);
  await context.close();
});
