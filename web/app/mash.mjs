// The mash schedule: its own fields, the sparge kind and up to ten steps (from a template or
// typed), run on the volumes' texts at every keystroke; each step's figures rounded for the brew
// day as the desktop's Mash Schedule rounds them (every digit on request), its messages beside
// it.
import { element, numberField, resultRow, select, showMessage } from './dom.mjs';
import { SystemTexts } from './texts.mjs';
import { stepProfile } from './chart.mjs';
import { readTsv } from './tsv.mjs';

export class Mash {
  constructor(app, section) {
    this.app = app;
    this.table = app.core.fields.mash;
    this.settings = app.settings('mash');
    this.state = new SystemTexts(this.settings, (units) => app.defaults(this.table.fields, units));
    this.settings.sparge ??= this.table.choices.find((row) => row.key === 'sparge').default.us;
    this.fields = new Map();

    const title = element('h2', { id: 'mash-title', text: 'Mash schedule' });
    this.summary = element('dl', { className: 'summary', 'aria-label': 'Brew day' });
    this.topMessages = element('div', { role: 'status', 'aria-live': 'polite' });

    const stepsSet = element('fieldset', {}, element('legend', { text: 'Steps' }));
    const template = select('mash-template', [{ key: '', label: 'Start from a template…' },
      ...this.table.templates.map(({ key, label }) => ({ key, label }))], (key) => {
      if (!key) return;
      this.setSteps(this.templateSteps(key, app.units()));
      template.value = '';
      app.changed();
    });
    template.setAttribute('aria-label', 'Start from a template');
    this.stepList = element('div', {});
    this.addButton = element('button', { type: 'button', className: 'secondary', text: 'Add a step' });
    this.addButton.addEventListener('click', () => {
      const steps = this.steps();
      steps.push({ name: '', kind: 'infusion', target: '', rest: '' });
      this.setSteps(steps);
      app.changed();
      this.stepList.querySelector(`#mash-step-${steps.length}-name`)?.focus();
    });
    stepsSet.append(element('div', { className: 'field' }, template), this.stepList, element('div', { className: 'row-buttons' }, this.addButton));

    const own = element('fieldset', {}, element('legend', { text: 'Tun, water and sparge' }));
    const sparge = this.table.choices.find((row) => row.key === 'sparge');
    this.spargeSelect = select('mash-sparge', [{ key: 'batch', label: 'Batch' }, { key: 'fly', label: 'Fly' }], (key) => {
      this.settings.sparge = key;
      app.changed();
    });
    own.append(element('div', { className: 'field' }, element('label', { for: 'mash-sparge', text: sparge.label }), this.spargeSelect));
    for (const row of this.table.fields) {
      const field = numberField(`mash-${row.key}`, (text) => {
        this.state.set(app.units(), row.key, text);
        app.changed();
      });
      if (row.whenEmpty) field.input.setAttribute('placeholder', row.whenEmpty);
      this.fields.set(row.key, field);
      own.append(field.row);
    }

    this.digits = element('input', { type: 'checkbox', id: 'mash-digits' });
    this.digits.addEventListener('change', () => this.render());
    this.results = element('div', { className: 'outputs' });
    section.append(title, this.summary, this.topMessages,
      element('div', { className: 'inputs' }, stepsSet, own),
      element('div', { className: 'outputs' },
        element('div', { className: 'field' }, element('label', { for: 'mash-digits', text: 'Show every digit' }), this.digits),
        this.results));
    section.classList.add('wide');
    this.builtSteps = -1;
  }

  templateSteps(key, units) {
    return this.table.templates.find((t) => t.key === key)[units].map((step) => ({ ...step }));
  }

  steps(units = this.app.units()) {
    const kept = this.settings[units]?.steps;
    return kept ? kept.map((step) => ({ ...step })) : this.templateSteps('single-infusion', units);
  }

  setSteps(steps, units = this.app.units()) {
    this.settings[units].steps = steps.slice(0, this.table.maxSteps);
    this.settings.stepsEdited = true;
  }

  switchUnits(from, to) {
    const kinds = Object.fromEntries(this.table.fields.map((row) => [row.key, row.quantity]));
    const convert = (quantity, text) => this.app.core.convert(quantity, from, to, this.app.mark(), text);
    this.state.switch(from, to, (key, text) => convert(kinds[key], text));
    const target = this.table.stepFields.find((row) => row.key === 'target').quantity;
    if (this.settings.stepsEdited || !this.settings[to].steps) {
      this.settings[to].steps = this.steps(from).map((step) => ({ ...step, target: convert(target, step.target) }));
    }
    this.settings.stepsEdited = false;
    this.builtSteps = -1;
  }

  // The schedule's options for hopvale-calc mash, in the view's system.
  scheduleArgs() {
    const units = this.app.units();
    const args = this.table.fields.map((row) => `--${row.key}=${this.state.get(units, row.key)}`);
    args.push(`--sparge=${this.settings.sparge}`);
    for (const step of this.steps(units)) args.push(`--step=${step.name}:${step.kind}:${step.target}:${step.rest}`);
    return args;
  }

  buildSteps(steps) {
    const units = this.app.units();
    this.stepList.replaceChildren();
    this.stepMessages = [];
    steps.forEach((step, i) => {
      const n = i + 1;
      const update = (key, value) => {
        const now = this.steps();
        now[i][key] = value;
        this.setSteps(now);
        this.app.changed();
      };
      const name = element('input', { type: 'text', id: `mash-step-${n}-name`, autocomplete: 'off' });
      name.addEventListener('input', () => update('name', name.value.replace(/[\t\r\n]/g, '')));
      const kind = select(`mash-step-${n}-kind`, this.table.kinds, (value) => update('kind', value));
      const target = numberField(`mash-step-${n}-target`, (text) => update('target', text));
      const rest = numberField(`mash-step-${n}-rest`, (text) => update('rest', text));
      const targetRow = this.table.stepFields.find((row) => row.key === 'target');
      const restRow = this.table.stepFields.find((row) => row.key === 'rest');
      target.setLabel(`Step ${n} ${targetRow.label.toLowerCase()}`, this.app.unitOf(targetRow));
      rest.setLabel(`Step ${n} ${restRow.label.toLowerCase()}`, restRow.unit[units]);
      if (n === 1) target.input.setAttribute('placeholder', 'the Infusion Temp');
      rest.input.setAttribute('placeholder', restRow.whenEmpty);
      const remove = element('button', { type: 'button', className: 'secondary', text: 'Remove', 'aria-label': `Remove step ${n}` });
      remove.disabled = steps.length === 1;
      remove.addEventListener('click', () => {
        const now = this.steps();
        now.splice(i, 1);
        this.setSteps(now);
        this.app.changed();
      });
      const message = element('div', { id: `mash-step-${n}-messages`, 'aria-live': 'polite' });
      this.stepMessages.push(message);
      const card = element('div', { className: 'step', role: 'group', 'aria-labelledby': `mash-step-${n}-title` },
        element('div', { className: 'step-head' }, element('h3', { id: `mash-step-${n}-title`, text: `Step ${n}` }), remove),
        element('div', { className: 'field' }, element('label', { for: name.id, text: `Step ${n} name` }), name),
        element('div', { className: 'field' }, element('label', { for: kind.id, text: `Step ${n} kind` }), kind),
        target.row, rest.row, message);
      card.inputs = { name, kind, target: target.input, rest: rest.input };
      this.stepList.append(card);
    });
    this.builtSteps = steps.length;
  }

  render() {
    const { core } = this.app;
    const units = this.app.units();
    const steps = this.steps();
    if (this.builtSteps !== steps.length) this.buildSteps(steps);
    [...this.stepList.children].forEach((card, i) => {
      for (const [key, input] of Object.entries(card.inputs)) if (input.value !== steps[i][key]) input.value = steps[i][key];
    });
    this.addButton.disabled = steps.length >= this.table.maxSteps;
    this.spargeSelect.value = this.settings.sparge;
    for (const row of this.table.fields) {
      const field = this.fields.get(row.key);
      field.setLabel(row.label, this.app.unitOf(row));
      const text = this.state.get(units, row.key);
      if (field.input.value !== text) field.input.value = text;
    }

    const args = ['mash', '--tsv', `--units=${units}`, `--decimal-mark=${this.app.mark()}`];
    const volumes = this.app.calculators.volumes;
    core.fields.volumes.inputs.forEach((row, i) => args.push(`--${row.key}=${volumes.texts()[i]}`));
    const { out, err, status } = core.run([...args, ...this.scheduleArgs()]);
    const { values, messages } = readTsv(out);
    const every = this.digits.checked;
    const shown = (key) => {
      const value = values.get(key);
      return value ? (every ? value.full : value.brewDay) : '';
    };

    // Messages: on a step beside it, the rest (the schedule's, the volumes' failure, a command line
    // the core refused) above the results.
    this.stepMessages.forEach((node) => node.replaceChildren());
    for (const field of this.fields.values()) showMessage(field.message, 'fault', '');
    const top = [];
    if (values.has('water.error')) top.push({ severity: 'fault', text: `The water volumes: ${values.get('water.error').brewDay}.` });
    if (status === 2) top.push({ severity: 'fault', text: err.trim() });
    for (const m of messages) {
      const step = /^step\.(\d+)$/.exec(m.on);
      if (step && this.stepMessages[step[1] - 1]) {
        this.stepMessages[step[1] - 1].append(element('p', { className: `message ${m.severity}`, text: m.text }));
      } else if (m.on === 'schedule') {
        top.push(m);
      }
    }
    this.topMessages.replaceChildren(...top.map((m) => element('p', { className: `message ${m.severity}`, text: m.text })));

    // The brew-day summary: the strike, and the sparge.
    const unitOf = (row) => this.app.unitOf(row);
    const strikeRow = this.table.stepColumns.find((row) => row.key === 'strike-temp');
    const resultRows = Object.fromEntries(this.table.results.map((row) => [row.key, row]));
    const summary = [
      ['Strike water', shown('step.1.strike-temp'), unitOf(strikeRow)],
      ['Mash water', shown('step.1.added-water'), unitOf(this.table.stepColumns.find((row) => row.key === 'added-water'))],
      ['Sparge water', shown('sparge.water'), unitOf(resultRows['sparge.water'])],
      ['Sparge at', shown('sparge.temp'), unitOf(resultRows['sparge.temp'])],
    ];
    this.summary.replaceChildren(...summary.map(([label, text, unit]) =>
      element('div', {}, element('dt', { text: label }), element('dd', { text: text ? `${text} ${unit}`.trim() : '—' }))));

    // The steps' targets over their rests, then each step's figures, the sparge and the
    // calibration.
    const blocks = [element('h3', { text: 'Results' })];
    const number = (key) => Number(values.get(key)?.full.replace(this.app.mark(), '.'));
    const chart = stepProfile(steps.map((step, i) => ({
      target: number(`step.${i + 1}.target`), rest: number(`step.${i + 1}.rest`),
    })), unitOf(this.table.stepColumns.find((row) => row.key === 'target')));
    if (chart) blocks.push(chart);
    steps.forEach((step, i) => {
      const n = i + 1;
      const list = element('dl', { className: 'results', 'aria-label': `Step ${n} results` });
      for (const row of this.table.stepColumns) {
        const text = shown(`step.${n}.${row.key}`);
        if (!text) continue;
        const result = resultRow(`mash-step-${n}-${row.key}`);
        result.set(`${row.label}`, text, unitOf(row));
        list.append(result.row);
      }
      blocks.push(element('h4', { text: `Step ${n}: ${step.name || '(no name)'}` }), list);
    });
    for (const [heading, prefix] of [['Sparge', 'sparge'], ['Tun calibration', 'calibration']]) {
      const list = element('dl', { className: 'results' });
      for (const row of this.table.results.filter((r) => r.key.startsWith(`${prefix}.`))) {
        const text = shown(row.key);
        if (!text) continue;
        const result = resultRow(`mash-${row.key.replace('.', '-')}`);
        result.set(row.label, text, unitOf(row));
        list.append(result.row);
      }
      const notes = messages.filter((m) => m.on === prefix).map((m) => element('p', { className: `message ${m.severity}`, text: m.text }));
      if (list.children.length || notes.length) blocks.push(element('h4', { text: heading }), list, ...notes);
    }
    this.results.replaceChildren(...blocks);
  }
}
