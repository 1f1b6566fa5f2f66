// The page: loads the core, builds the three calculators from its field tables, recomputes the
// shown one at every keystroke, keeps every text in the browser, and works offline through its
// service worker.
import { loadCore } from './core.mjs';
import { Store } from './store.mjs';
import { Chemistry } from './chemistry.mjs';
import { Mash } from './mash.mjs';
import { Volumes } from './volumes.mjs';

const tabs = ['volumes', 'mash', 'chemistry'];

// The decimal mark of a language: what Intl writes between 1 and 5 in one and a half.
export function languageMark(language) {
  try {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part?.value === ',' ? ',' : '.';
  } catch {
    return '.';
  }
}

class App {
  constructor(core) {
    this.core = core;
    this.storageStatus = document.getElementById('storage');
    this.store = new Store((text, fault) => {
      this.storageStatus.textContent = text;
      this.storageStatus.classList.toggle('fault', fault);
    });
    this.calculators = {};
  }

  settings(name) {
    this.store.settings[name] ??= {};
    return this.store.settings[name];
  }

  units() {
    return this.store.settings.units ?? 'us';
  }

  mark() {
    const chosen = this.store.settings.mark ?? 'auto';
    return chosen === 'auto' ? languageMark(navigator.language) : chosen;
  }

  // The unit a label names: the table's, and for the US temperatures (which the desktop's
  // layout shows bare) degrees Fahrenheit, so that every label says its unit.
  unitOf(row) {
    const units = this.units();
    if (row.unit[units]) return row.unit[units];
    return row.quantity === 0 && units === 'us' ? '°F' : '';
  }

  // The defaults of a table's fields in a system, written in the active decimal mark.
  defaults(rows, units) {
    const mark = this.mark();
    return Object.fromEntries(rows.map((row) => [row.key, row.default[units].replace('.', mark)]));
  }

  // The brew-day figures the summary shows, from the mash schedule run on the volumes' texts and
  // the schedule's own inputs (the single infusion until the mash tab is built).
  mashBrewDay(volumeTexts) {
    const { mash } = this.calculators;
    const args = ['mash', '--tsv', `--units=${this.units()}`, `--decimal-mark=${this.mark()}`];
    this.core.fields.volumes.inputs.forEach((row, i) => args.push(`--${row.key}=${volumeTexts[i]}`));
    if (mash) args.push(...mash.scheduleArgs());
    const { out } = this.core.run(args);
    const figures = {};
    // Each figure's unit from the schedule's table.
    const table = this.core.fields.mash;
    const row = (rows, key) => rows.find((r) => r.key === key);
    const wanted = {
      'step.1.strike-temp': ['strike', this.unitOf(row(table.stepColumns, 'strike-temp'))],
      'step.1.added-water': ['mashWater', this.unitOf(row(table.stepColumns, 'added-water'))],
      'sparge.water': ['spargeWater', this.unitOf(row(table.results, 'sparge.water'))],
      'sparge.temp': ['spargeTemp', this.unitOf(row(table.results, 'sparge.temp'))],
    };
    for (const line of out.split('\n')) {
      const [key, full, brewDay] = line.split('\t');
      if (key in wanted && brewDay !== undefined) {
        const [name, unit] = wanted[key];
        figures[name] = { text: brewDay, unit, value: full.replace(this.mark(), '.') };
      }
    }
    return figures;
  }

  changed() {
    this.store.save();
    this.render();
  }

  // The brew-day sheet of what the three calculators hold, as hopvale-calc sheet writes it.
  sheetText() {
    const { volumes, mash, chemistry } = this.calculators;
    if (!volumes) return '';
    const args = ['sheet', `--units=${this.units()}`, `--decimal-mark=${this.mark()}`];
    const texts = volumes.texts();
    this.core.fields.volumes.inputs.forEach((row, i) => args.push(`--${row.key}=${texts[i]}`));
    if (mash) args.push(...mash.scheduleArgs());
    if (chemistry) args.push(...chemistry.inputArgs());
    const { out, err, status } = this.core.run(args);
    return status === 0 ? out : `The brew-day sheet could not be made: ${err.trim()}`;
  }

  // Printing the page prints the brew-day sheet alone (app.css): it is written just before, from
  // the texts of that moment, so a keystroke costs no sheet.
  watchPrinting() {
    const sheet = document.getElementById('brew-day-sheet');
    const write = () => { sheet.textContent = this.sheetText(); };
    addEventListener('beforeprint', write);
    matchMedia('print').addEventListener('change', (event) => { if (event.matches) write(); });
  }

  shown() {
    const tab = location.hash.slice(1);
    return tabs.includes(tab) ? tab : 'volumes';
  }

  render() {
    const shown = this.shown();
    for (const tab of tabs) {
      const section = document.getElementById(tab);
      section.hidden = tab !== shown || !this.calculators[tab];
      const link = document.querySelector(`[data-tab="${tab}"]`);
      if (tab === shown) link.setAttribute('aria-current', 'page');
      else link.removeAttribute('aria-current');
    }
    this.calculators[shown]?.render();
  }

  // The calculators over the settings' objects (built anew after an import).
  build() {
    for (const tab of tabs) document.getElementById(tab).replaceChildren();
    this.calculators = {};
    this.calculators.volumes = new Volumes(this, document.getElementById('volumes'));
    this.calculators.mash = new Mash(this, document.getElementById('mash'));
    this.calculators.chemistry = new Chemistry(this, document.getElementById('chemistry'));
  }

  start() {
    this.build();
    document.getElementById('loading').remove();
    document.getElementById('version').textContent = this.core.fields.version;
    const unitsSelect = document.getElementById('units');
    const markSelect = document.getElementById('mark');
    unitsSelect.value = this.units();
    markSelect.value = this.store.settings.mark ?? 'auto';
    unitsSelect.addEventListener('change', () => {
      const from = this.units();
      const to = unitsSelect.value;
      if (from === to) return;
      for (const calculator of Object.values(this.calculators)) calculator.switchUnits(from, to);
      this.store.settings.units = to;
      this.changed();
    });
    markSelect.addEventListener('change', () => {
      this.store.settings.mark = markSelect.value;
      this.changed();
    });
    document.getElementById('export').addEventListener('click', () => this.exportFile());
    const file = document.getElementById('import-file');
    document.getElementById('import').addEventListener('click', () => file.click());
    file.addEventListener('change', async () => {
      const [chosen] = file.files;
      file.value = '';
      if (chosen) this.importText(await chosen.text(), chosen.name);
    });
    addEventListener('hashchange', () => this.render());
    // A tab shows its calculator from the top, with the tabs still in sight, and moves the focus
    // to its heading for a screen reader.
    for (const link of document.querySelectorAll('[data-tab]')) {
      link.addEventListener('click', (event) => {
        event.preventDefault();
        history.pushState(null, '', `#${link.dataset.tab}`);
        this.render();
        scrollTo(0, 0);
        const heading = document.getElementById(`${link.dataset.tab}-title`);
        heading?.setAttribute('tabindex', '-1');
        heading?.focus({ preventScroll: true });
      });
    }
    addEventListener('popstate', () => this.render());
    this.watchPrinting();
    this.render();
    // For the page's benchmark: the moment the first results stand on the page.
    performance.mark('hopvale-first-results');
  }

  exportFile() {
    const blob = new Blob([this.store.exportText()], { type: 'application/json' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'hopvale-settings.json';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // Takes an exported file's settings; a bad file changes nothing and says why.
  importText(text, name = 'the file') {
    try {
      this.store.importText(text);
    } catch (error) {
      this.storageStatus.textContent = `"${name}" was not imported: ${error.message}. Nothing was changed.`;
      this.storageStatus.classList.add('fault');
      return false;
    }
    // The calculators hold the settings' objects: they are built anew on the imported ones.
    this.build();
    document.getElementById('units').value = this.units();
    document.getElementById('mark').value = this.store.settings.mark ?? 'auto';
    this.storageStatus.textContent = `The settings of "${name}" were imported.`;
    this.storageStatus.classList.remove('fault');
    this.render();
    return true;
  }
}

async function main() {
  try {
    const app = new App(await loadCore());
    globalThis.hopvale = app;
    app.start();
  } catch (error) {
    const status = document.getElementById('loading');
    if (status) {
      status.textContent = `The calculator could not start: ${error.message}`;
      status.classList.add('fault');
    }
    throw error;
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

main();
