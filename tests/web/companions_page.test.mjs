// The mash schedule and the water chemistry as a brewer uses them: typed into by the labels, a
// template chosen, a malt added, a profile of their own saved and solved toward; every figure the
// brew-day text of hopvale-calc's --tsv for the same inputs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, runNative, startBrowser } from './browser.mjs';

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

async function typeInto(page, label, text) {
  const field = page.getByLabel(label, { exact: true });
  await field.click();
  await field.press('Control+A');
  await field.press('Backspace');
  await page.keyboard.type(text);
}

const shown = (page, id) => page.locator(`#${id}`).textContent();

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
  native = tsv(['chemistry', '--malt=22:3L:base', '--calcium=40', '--bicarbonate=120', '--target=Pale:70,5,10,150,50,0']);
  assert.equal(await shown(page, 'chemistry-solve-mash-gypsum'), native.get('solve.mash.gypsum').brewDay);
  assert.equal(await shown(page, 'chemistry-remaining-mash-sulfate'), native.get('remaining.mash.sulfate').brewDay);
  // A built-in profile from the same list.
  await page.getByLabel('Solve toward').selectOption('burton');
  native = tsv(['chemistry', '--malt=22:3L:base', '--calcium=40', '--bicarbonate=120', '--target=burton']);
  assert.equal(await shown(page, 'chemistry-solve-mash-gypsum'), native.get('solve.mash.gypsum').brewDay);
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
