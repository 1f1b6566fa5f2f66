// The volumes as a brewer uses them on a phone: typed into by the fields' labels, key by key,
// every result the text hopvale-calc prints for the same texts; in US units, in metric, with the
// comma of a German browser; a failure shown beside its field.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, runNative, startBrowser, typeInto } from './browser.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => env?.close());

// The fifteen results as the page shows them, by their labels, as `--tsv` lines would read.
async function shownResults(page, fields) {
  const lines = [];
  for (const row of fields.volumes.results) {
    const text = await page.getByLabel(row.label, { exact: true }).textContent();
    if (text !== '') lines.push(`${row.key}\t${text}`);
  }
  return lines;
}

// hopvale-calc's --tsv for the same texts, keyed like shownResults.
function nativeResults(fields, args) {
  const { out } = runNative(['--tsv', ...args]);
  const byTsvKey = new Map(out.split('\n').filter(Boolean).map((line) => line.split('\t')));
  return fields.volumes.results.flatMap((row) => {
    for (const [key, text] of byTsvKey) {
      if (key === row.key || key.toLowerCase() === `edit${row.key.replace(/-/g, '')}`) return [`${row.key}\t${text}`];
    }
    return [];
  });
}

test('the worked example at 360x640 shows the desktop\'s fifteen texts', async () => {
  const { page, context, errors } = await openApp(env, { width: 360, height: 640 });
  const fields = await page.evaluate(() => globalThis.hopvale.core.fields);
  const shown = await shownResults(page, fields);
  assert.equal(shown.length, 15);
  assert.deepEqual(shown, nativeResults(fields, []));
  assert.equal(await page.getByLabel('Strike Temp', { exact: true }).textContent(), '160.857468581293');
  assert.deepEqual(errors, []);
  await context.close();
});

test('each keystroke recomputes: typed US texts, then a text that is no number', async () => {
  const { page, context } = await openApp(env);
  const fields = await page.evaluate(() => globalThis.hopvale.core.fields);
  await typeInto(page, 'Batch Size (gals.)', '5.5');
  await typeInto(page, 'Grain Bill (lbs.)', '12.25');
  await typeInto(page, 'Infusion Temp (°F)', '152');
  assert.deepEqual(await shownResults(page, fields),
    nativeResults(fields, ['--batch-size=5.5', '--grain-bill=12.25', '--infusion-temp=152']));
  // Mid-word: the results up to the failure stay, the message stands beside the field.
  await typeInto(page, 'Thickness (qts/lb)', '1.3x');
  const message = page.locator('#volumes-thickness-message');
  assert.equal(await message.textContent(), "'1.3x' is not a valid floating point value.");
  assert.equal(await page.getByLabel('Thickness (qts/lb)').getAttribute('aria-invalid'), 'true');
  assert.deepEqual(await shownResults(page, fields),
    nativeResults(fields, ['--batch-size=5.5', '--grain-bill=12.25', '--infusion-temp=152', '--thickness=1.3x']));
  await page.keyboard.press('Backspace');
  assert.equal(await message.isVisible(), false);
  await context.close();
});

test('metric units: the texts switch as the desktop switches them and back', async () => {
  const { page, context } = await openApp(env);
  const fields = await page.evaluate(() => globalThis.hopvale.core.fields);
  await typeInto(page, 'Batch Size (gals.)', '6');
  await page.getByLabel('Units').selectOption('metric');
  assert.equal(await page.getByLabel('Batch Size (L)').inputValue(), '22.71');
  assert.equal(await page.getByLabel('Grain Bill (kg)').inputValue(), '9.98');
  const metricTexts = [];
  for (const row of fields.volumes.inputs) {
    const unit = row.unit.metric;
    metricTexts.push(`--${row.key}=${await page.getByLabel(unit ? `${row.label} (${unit})` : row.label, { exact: true }).inputValue()}`);
  }
  assert.deepEqual(await shownResults(page, fields), nativeResults(fields, ['--units=metric', ...metricTexts]));
  await page.getByLabel('Units').selectOption('us');
  assert.equal(await page.getByLabel('Batch Size (gals.)').inputValue(), '6');
  await context.close();
});

test('a German browser writes and reads the comma', async () => {
  const { page, context } = await openApp(env, { locale: 'de-DE' });
  const fields = await page.evaluate(() => globalThis.hopvale.core.fields);
  assert.equal(await page.getByLabel('Batch Size (gals.)').inputValue(), '10,0');
  await typeInto(page, 'Grain Bill (lbs.)', '20,5');
  const defaults = fields.volumes.inputs.filter((row) => row.key !== 'grain-bill')
    .map((row) => `--${row.key}=${row.default.us.replace('.', ',')}`);
  assert.deepEqual(await shownResults(page, fields),
    nativeResults(fields, ['--decimal-mark=,', ...defaults, '--grain-bill=20,5']));
  assert.match(await page.getByLabel('Total Water', { exact: true }).textContent(), /^\d+,\d+$/);
  // The setting overrides the language.
  await page.getByLabel('Decimal mark').selectOption('.');
  assert.match(await page.getByLabel('Strike Temp', { exact: true }).textContent(), /^\d+\.\d+$|^$/);
  await context.close();
});
