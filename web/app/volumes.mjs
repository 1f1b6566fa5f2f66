// The water volumes: the main window's eleven inputs and fifteen results, recomputed at every
// keystroke, each result the full text hopvale-calc prints; above them the brew-day figures of
// the mash schedule on the same inputs, and the split of the water into mash and sparge.
import { element, numberField, resultRow, showMessage } from './dom.mjs';
import { SystemTexts } from './texts.mjs';

export class Volumes {
  constructor(app, section) {
    this.app = app;
    this.table = app.core.fields.volumes;
    this.state = new SystemTexts(app.settings('volumes'), (units) => app.defaults(this.table.inputs, units));
    this.section = section;
    this.inputs = new Map();
    this.results = [];

    const title = element('h2', { id: 'volumes-title', text: 'Water volumes' });
    this.summary = element('dl', { className: 'summary', 'aria-label': 'Brew day' });
    this.summaryRows = ['Strike water', 'Mash water', 'Sparge water', 'Sparge at'].map((label) => {
      const value = element('dd', {});
      this.summary.append(element('div', {}, element('dt', { text: label }), value));
      return value;
    });
    this.split = element('figure', { className: 'split', 'aria-hidden': 'true' });
    this.splitMash = element('div', { className: 'mash' });
    this.splitSparge = element('div', { className: 'sparge' });
    this.splitCaption = element('p', {});
    this.split.append(element('div', { className: 'track' }, this.splitMash, this.splitSparge), this.splitCaption);

    const fieldset = element('fieldset', { className: 'inputs' }, element('legend', { text: 'Your batch and equipment' }));
    for (const row of this.table.inputs) {
      const field = numberField(`volumes-${row.key}`, (text) => {
        this.state.set(app.units(), row.key, text);
        app.changed();
      });
      this.inputs.set(row.key, field);
      fieldset.append(field.row);
    }
    const list = element('dl', { className: 'results' });
    for (const row of this.table.results) {
      const result = resultRow(`volumes-${row.key}`);
      result.message = element('p', { className: 'message', hidden: true });
      this.results.push(result);
      list.append(result.row, result.message);
    }
    const outputs = element('div', { className: 'outputs' }, element('h3', { text: 'Results' }), list);
    section.append(title, this.summary, this.split, fieldset, outputs);
    section.classList.add('wide');
  }

  // The eleven texts of the view's system, in the table's order.
  texts() {
    const units = this.app.units();
    return this.table.inputs.map((row) => this.state.get(units, row.key));
  }

  switchUnits(from, to) {
    const kinds = Object.fromEntries(this.table.inputs.map((row) => [row.key, row.quantity]));
    this.state.switch(from, to, (key, text) => this.app.core.convert(kinds[key], from, to, this.app.mark(), text));
  }

  render() {
    const { core } = this.app;
    const units = this.app.units();
    const texts = this.texts();
    this.table.inputs.forEach((row, i) => {
      const field = this.inputs.get(row.key);
      field.setLabel(row.label, this.app.unitOf(row));
      if (field.input.value !== texts[i]) field.input.value = texts[i];
    });
    const run = core.volumes(units, this.app.mark(), texts);
    this.table.results.forEach((row, i) => this.results[i].set(row.label, run.results[i], this.app.unitOf(row)));
    for (const field of this.inputs.values()) showMessage(field.message, 'fault', '');
    for (const result of this.results) showMessage(result.message, 'fault', '');
    if (run.failureKind) this.showFailure(run, texts);
    this.renderSummary(texts);
  }

  // The failure beside the field it concerns: the input that is not a number (the first in the
  // order the calculation reads them whose text the message quotes), else the first result the
  // run did not reach.
  showFailure(run, texts) {
    const text = `${run.failureMessage}.`;
    if (run.failureKind === 'EConvertError') {
      const at = this.table.inputs.findIndex((row, i) => run.failureMessage === `'${texts[i]}' is not a valid floating point value`);
      if (at >= 0) {
        showMessage(this.inputs.get(this.table.inputs[at].key).message, 'fault', text);
        return;
      }
    }
    const firstEmpty = run.results.findIndex((result) => result === '');
    showMessage(this.results[firstEmpty >= 0 ? firstEmpty : this.results.length - 1].message, 'fault', text);
  }

  renderSummary(texts) {
    const figures = this.app.mashBrewDay(texts);
    const shown = [figures.strike, figures.mashWater, figures.spargeWater, figures.spargeTemp];
    shown.forEach((figure, i) => {
      this.summaryRows[i].textContent = figure ? `${figure.text} ${figure.unit}`.trim() : '—';
    });
    const mash = Number(figures.mashWater?.value);
    const sparge = Number(figures.spargeWater?.value);
    const total = mash + sparge;
    const known = Number.isFinite(total) && total > 0 && mash >= 0 && sparge >= 0;
    this.split.hidden = !known;
    if (known) {
      this.splitMash.style.width = `${(100 * mash) / total}%`;
      this.splitSparge.style.width = `${(100 * sparge) / total}%`;
      this.splitCaption.textContent = `Mash ${figures.mashWater.text} / sparge ${figures.spargeWater.text} ${figures.mashWater.unit}`;
    }
  }
}
