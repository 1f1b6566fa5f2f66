// Printing the page through the browser gives the brew-day sheet alone, on one page: the lines
// hopvale-calc sheet writes for the same texts, in US and metric, with a point and a comma; the
// tabs, the inputs and the settings are not printed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openApp, runNative, startBrowser, typeInto } from './browser.mjs';

let env;
let folder;
before(async () => {
  env = await startBrowser();
  folder = mkdtempSync(join(tmpdir(), 'hopvale-print-'));
});
after(async () => {
  await env?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// The lines of a text with their blanks evened out, as pdftotext's layout and the terminal's
// columns are compared.
const evenLines = (text) => text.split('\n').map((line) => line.replace(/\s+/g, ' ').trim()).filter(Boolean);

function pdfText(pdf, name) {
  const path = join(folder, name);
  writeFileSync(path, pdf);
  const text = spawnSync('pdftotext', ['-layout', path, '-'], { encoding: 'utf8' });
  if (text.error) throw text.error;
  const info = spawnSync('pdfinfo', [path], { encoding: 'utf8' });
  const pages = Number(/^Pages:\s+(\d+)/m.exec(info.stdout)?.[1]);
  return { lines: evenLines(text.stdout), pages };
}

// The comma from a German browser's language, so that the page's own texts are written with it.
const cases = [
  { units: 'us', mark: '.', locale: 'en-US', grain: '20', gypsum: '4.5' },
  { units: 'metric', mark: '.', locale: 'en-US', grain: '9.07', gypsum: '4.5' },
  { units: 'metric', mark: ',', locale: 'de-DE', grain: '9,07', gypsum: '4,5' },
  { units: 'us', mark: ',', locale: 'de-DE', grain: '20', gypsum: '4,5' },
];

for (const c of cases) {
  test(`the printed page is the brew-day sheet of hopvale-calc sheet (${c.units}, "${c.mark}")`, async () => {
    const { page, context, errors } = await openApp(env, { width: 800, height: 900, locale: c.locale });
    await page.getByLabel('Units').selectOption(c.units);
    const grainLabel = c.units === 'us' ? 'Grain Bill (lbs.)' : 'Grain Bill (kg)';
    await typeInto(page, grainLabel, c.grain);
    await page.locator('[data-tab="chemistry"]').click();
    await typeInto(page, 'Gypsum in the mash (g)', c.gypsum);

    const { lines, pages } = pdfText(await page.pdf(), `sheet-${c.units}-${c.locale}.pdf`);
    const native = runNative(['sheet', `--units=${c.units}`, `--decimal-mark=${c.mark}`,
      `--grain-bill=${c.grain}`, `--mash-gypsum=${c.gypsum}`]);
    assert.equal(native.status, 0, native.err);
    assert.deepEqual(lines, evenLines(native.out));
    assert.equal(pages, 1);
    assert.ok(lines.some((line) => line.startsWith('Strike:')), lines.join('\n'));
    assert.ok(lines.some((line) => line.includes(`Gypsum ${c.gypsum} g`)), lines.join('\n'));

    // In print the calculator's chrome is gone and the sheet stands alone.
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.locator('#main').isVisible(), false);
    assert.equal(await page.locator('footer').isVisible(), false);
    assert.equal(await page.locator('header').isVisible(), false);
    assert.equal(await page.locator('#brew-day-sheet').isVisible(), true);
    await page.emulateMedia({ media: 'screen' });
    assert.equal(await page.locator('#brew-day-sheet').isVisible(), false);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
