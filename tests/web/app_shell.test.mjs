// What holds the page together: nothing typed is lost (a reload, a closed browser, a refused
// storage, export and import), it works offline after one visit and asks no other host, it passes
// axe-core's WCAG 2.2 AA scan in light and dark, it is usable by keyboard alone; and its
// screenshots at three sizes, kept under build/ for a person to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { launchProfile, openApp, root, runNative, startBrowser, typeInto } from './browser.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => env?.close());

test('every typed text survives a reload and a closed browser, in both unit systems', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'hopvale-profile-'));
  try {
    let browser = await launchProfile(folder);
    let { page } = await openApp(env, { context: browser });
    await typeInto(page, 'Batch Size (gals.)', '6.5');
    await page.getByLabel('Units').selectOption('metric');
    await typeInto(page, 'Grain Bill (kg)', '5,5x');
    await page.goto(`${env.url}#mash`);
    await page.getByLabel('Start from a template').selectOption('protein-rest');
    await page.reload();
    await page.waitForFunction(() => globalThis.hopvale?.calculators?.mash);
    assert.equal(await page.getByLabel('Units').inputValue(), 'metric');
    assert.equal(await page.getByLabel('Step 2 name').inputValue(), (await page.evaluate(() => globalThis.hopvale.calculators.mash.steps()[1].name)));
    await browser.close();

    browser = await launchProfile(folder);
    ({ page } = await openApp(env, { context: browser }));
    assert.equal(await page.getByLabel('Grain Bill (kg)').inputValue(), '5,5x');
    assert.match(await page.locator('#volumes-grain-bill-message').textContent(), /'5,5x' is not a valid floating point value/);
    await page.getByLabel('Units').selectOption('us');
    assert.equal(await page.getByLabel('Batch Size (gals.)').inputValue(), '6.5');
    await browser.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a storage that refuses is told, and the page goes on computing', async () => {
  const context = await env.browser.newContext({ viewport: { width: 360, height: 640 } });
  await context.addInitScript(() => {
    Storage.prototype.setItem = function refuse() {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  const { page } = await openApp(env, { context });
  await typeInto(page, 'Grain Bill (lbs.)', '11');
  assert.match(await page.locator('#storage').textContent(), /could not be kept in this browser \(its storage is full\)/);
  const native = runNative(['--tsv', '--grain-bill=11']).out;
  assert.ok(native.includes(`EditMashWater\t${await page.getByLabel('Mash Water', { exact: true }).textContent()}`));
  await context.close();

  // A browser that refuses the page any storage at all.
  const denied = await env.browser.newContext({ viewport: { width: 360, height: 640 } });
  await denied.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
  });
  const refused = await openApp(env, { context: denied });
  await typeInto(refused.page, 'Grain Bill (lbs.)', '11');
  assert.match(await refused.page.locator('#storage').textContent(), /could not be kept in this browser \(this browser offers no storage to the page\)/);
  assert.ok(native.includes(`EditMashWater\t${await refused.page.getByLabel('Mash Water', { exact: true }).textContent()}`));
  await denied.close();
});

test('export, then import into another browser; a bad file changes nothing', async () => {
  const one = await openApp(env);
  await typeInto(one.page, 'Boil Time (hrs.)', '1.5');
  await one.page.getByRole('link', { name: 'Mash' }).click();
  await one.page.getByLabel('Sparge kind').selectOption('fly');
  const [download] = await Promise.all([one.page.waitForEvent('download'), one.page.getByRole('button', { name: 'Export settings' }).click()]);
  const exported = readFileSync(await download.path(), 'utf8');
  assert.equal(JSON.parse(exported).format, 'hopvale-settings');
  await one.context.close();

  const two = await openApp(env);
  const file = two.page.locator('#import-file');
  // The file is read asynchronously: each check waits for the page's word on it.
  const told = (text) => two.page.locator('#storage', { hasText: text }).waitFor();
  await file.setInputFiles({ name: 'broken.json', mimeType: 'application/json', buffer: Buffer.from('{"format":"hopvale-settings","version":1,"settings":{"units":"imperial"}}') });
  await told('"broken.json" was not imported: "units" is neither "us" nor "metric". Nothing was changed.');
  await file.setInputFiles({ name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('boil for an hour') });
  await told('"notes.txt" was not imported: the file is not JSON');
  assert.equal(await two.page.getByLabel('Boil Time (hrs.)').inputValue(), '2');
  await file.setInputFiles({ name: 'hopvale-settings.json', mimeType: 'application/json', buffer: Buffer.from(exported) });
  await told('were imported');
  assert.equal(await two.page.getByLabel('Boil Time (hrs.)').inputValue(), '1.5');
  assert.equal(await two.page.evaluate(() => globalThis.hopvale.store.settings.mash.sparge), 'fly');
  await two.context.close();
});

test('offline after one visit, and no request to any other host', async () => {
  const own = await startBrowser();
  try {
    const context = await own.browser.newContext();
    const hosts = new Set();
    context.on('request', (request) => hosts.add(new URL(request.url()).host));
    const { page } = await openApp(own, { context });
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    });
    await new Promise((done) => own.server.close(done));
    own.server.closeAllConnections?.();
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => globalThis.hopvale?.calculators?.volumes);
    await typeInto(page, 'Grain Bill (lbs.)', '18');
    assert.equal(await page.getByLabel('Mash Water', { exact: true }).textContent(), runNative(['--tsv', '--grain-bill=18']).out.match(/EditMashWater\t(.*)/)[1]);
    assert.deepEqual([...hosts], [new URL(own.url).host]);
    await context.close();
  } finally {
    await own.browser.close();
  }
});

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

test('axe-core finds no WCAG 2.2 AA violation on any calculator, light or dark', async () => {
  for (const colorScheme of ['light', 'dark']) {
    const context = await env.browser.newContext({ viewport: { width: 360, height: 640 }, colorScheme, bypassCSP: true });
    const { page } = await openApp(env, { context });
    await page.addScriptTag({ content: axeSource });
    for (const tab of ['volumes', 'mash', 'chemistry']) {
      await page.goto(`${env.url}#${tab}`);
      // A fault shown, so that the messages are scanned too.
      if (tab === 'volumes') await typeInto(page, 'Thickness (qts/lb)', 'x');
      if (tab === 'mash') await page.getByLabel('Start from a template').selectOption('single-decoction');
      if (tab === 'chemistry') await page.getByRole('button', { name: 'Add a malt' }).click();
      const result = await page.evaluate(() => globalThis.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] }));
      const found = result.violations.map((v) => `${v.id}: ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`);
      assert.deepEqual(found, [], `${colorScheme} ${tab}`);
    }
    await context.close();
  }
});

test('by keyboard alone: Tab reaches the fields with a visible focus, typing recomputes', async () => {
  const { page, context } = await openApp(env);
  let label = '';
  for (let i = 0; i < 12 && label !== 'volumes-batch-size'; i++) {
    await page.keyboard.press('Tab');
    label = await page.evaluate(() => document.activeElement.id);
  }
  assert.equal(label, 'volumes-batch-size');
  const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  assert.notEqual(outline, 'none');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('12');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'volumes-keg-loss');
  assert.equal(await page.getByLabel('After Keg/Bottle Loss', { exact: true }).textContent(), '48');
  const size = await page.getByLabel('Keg/Bottle Loss (qts.)').boundingBox();
  assert.ok(size.height >= 44, `a touch target of ${size.height} px`);
  await context.close();
});

test('screenshots at 360x640, 768x1024 and 1280x800', async () => {
  const folder = join(root, 'build/web-screenshots');
  mkdirSync(folder, { recursive: true });
  for (const [width, height] of [[360, 640], [768, 1024], [1280, 800]]) {
    for (const colorScheme of ['light', 'dark']) {
      const context = await env.browser.newContext({ viewport: { width, height }, colorScheme });
      const { page } = await openApp(env, { context });
      for (const tab of ['volumes', 'mash', 'chemistry']) {
        await page.getByRole('link', { name: tab === 'volumes' ? 'Volumes' : tab === 'mash' ? 'Mash' : 'Chemistry', exact: true }).click();
        await page.screenshot({ path: join(folder, `${tab}-${width}x${height}-${colorScheme}.png`) });
      }
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.equal(overflow, 0, `nothing wider than ${width} px`);
      await context.close();
    }
  }
});
