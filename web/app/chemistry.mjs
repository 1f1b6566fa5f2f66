// The water chemistry on the volumes' mash and sparge water: the source water, dilution, salts,
// acids and the grist in; every result rounded as the desktop's Water Chemistry window rounds it
// (every digit on request); the salt solver toward a built-in profile or one of the brewer's own,
// kept in the browser.
import { element, numberField, resultRow, select } from './dom.mjs';
import { SystemTexts } from './texts.mjs';

function capitalised(text) {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export class Chemistry {
  constructor(app, section) {
    this.app = app;
    this.table = app.core.fields.chemistry;
    this.settings = app.settings('chemistry');
    this.state = new SystemTexts(this.settings, (units) => app.defaults(this.table.inputs, units));
    app.store.settings.profiles ??= [];
    this.settings.target ??= '';
    // The report's sixth figure and the solver's salts, kept as the desktop keeps them: the form's
    // key ("bicarbonate" or "caco3") and the salts' keys joined by ','.
    this.choices = Object.fromEntries(this.table.choices.map((row) => [row.key, row]));
    this.settings['alkalinity-form'] ??= this.choices['alkalinity-form'].default.us;
    this.settings.allow ??= this.choices.allow.default.us;
    this.fields = new Map();

    const title = element('h2', { id: 'chemistry-title', text: 'Water chemistry' });
    this.summary = element('dl', { className: 'summary', 'aria-label': 'At a glance' });
    this.messages = element('div', { role: 'status', 'aria-live': 'polite' });
    const inputs = element('div', { className: 'inputs' });
    const groups = [
      ['Source water', (key) => !key.includes('-') || key.endsWith('dilution')],
      ['Salts in the mash', (key) => key.startsWith('mash-') && !key.endsWith('acid') && !key.endsWith('dilution')],
      ['Salts in the sparge', (key) => key.startsWith('sparge-') && !key.endsWith('acid') && !key.endsWith('dilution')],
      ['Acids', (key) => key.endsWith('acid') || key.endsWith('strength') || key.startsWith('acid-malt') || key === 'target-ph'],
    ];
    for (const [legend, belongs] of groups) {
      const set = element('fieldset', {}, element('legend', { text: legend }));
      for (const row of this.table.inputs.filter((r) => belongs(r.key) && !this.fields.has(r.key))) {
        const field = numberField(`chemistry-${row.key}`, (text) => {
          this.state.set(app.units(), row.key, text);
          app.changed();
        });
        this.fields.set(row.key, field);
        set.append(field.row);
        if (row.key === 'bicarbonate') set.append(this.buildAlkalinityForm());
      }
      inputs.append(set);
    }

    this.grist = element('div', {});
    const addMalt = element('button', { type: 'button', className: 'secondary', text: 'Add a malt' });
    addMalt.addEventListener('click', () => {
      const malts = this.malts();
      malts.push({ weight: '', colour: '', scale: 'L', kind: 'base' });
      this.setMalts(malts);
      app.changed();
      this.grist.querySelector(`#chemistry-malt-${malts.length}-weight`)?.focus();
    });
    this.gristMessage = element('div', { 'aria-live': 'polite' });
    inputs.append(element('fieldset', {}, element('legend', { text: 'Grist' }), this.gristMessage, this.grist, element('div', { className: 'row-buttons' }, addMalt)));

    this.targetSelect = element('select', { id: 'chemistry-target' });
    this.targetSelect.addEventListener('change', () => {
      this.settings.target = this.targetSelect.value;
      app.changed();
    });
    this.profileEditor = this.buildProfileEditor();
    inputs.append(element('fieldset', {}, element('legend', { text: 'Salt solver' }),
      element('div', { className: 'field' }, element('label', { for: 'chemistry-target', text: 'Solve toward' }), this.targetSelect),
      this.buildAllowed(), this.profileEditor));

    this.digits = element('input', { type: 'checkbox', id: 'chemistry-digits' });
    this.digits.addEventListener('change', () => this.render());
    this.results = element('div', {});
    section.append(title, this.summary, this.messages, inputs,
      element('div', { className: 'outputs' },
        element('div', { className: 'field' }, element('label', { for: 'chemistry-digits', text: 'Show every digit' }), this.digits),
        this.results));
    section.classList.add('wide');
    this.builtMalts = -1;
  }

  // Whether the sixth figure of the report is bicarbonate or total alkalinity as CaCO3: the same
  // text, read as the chosen one (hopvale-calc's --bicarbonate or --alkalinity).
  buildAlkalinityForm() {
    const row = this.choices['alkalinity-form'];
    const bicarbonate = this.table.inputs.find((r) => r.key === 'bicarbonate');
    this.alkalinityForm = select('chemistry-alkalinity-form', [
      { key: 'bicarbonate', label: bicarbonate.label },
      { key: 'caco3', label: this.table.alkalinity.label },
    ], (value) => {
      this.settings['alkalinity-form'] = value;
      this.app.changed();
    });
    return element('div', { className: 'field' }, element('label', { for: this.alkalinityForm.id, text: row.label }), this.alkalinityForm);
  }

  asAlkalinity() {
    return this.settings['alkalinity-form'] === 'caco3';
  }

  // The salts the solver may use, one box each, in the table's order.
  buildAllowed() {
    const set = element('fieldset', { className: 'allowed' }, element('legend', { text: this.choices.allow.label }));
    this.allowBoxes = this.table.salts.map((salt) => {
      const box = element('input', { type: 'checkbox', id: `chemistry-allow-${salt.key}` });
      box.addEventListener('change', () => {
        this.settings.allow = this.table.salts.filter((s, i) => this.allowBoxes[i].checked).map((s) => s.key).join(',');
        this.app.changed();
      });
      set.append(element('div', { className: 'field' }, element('label', { for: box.id, text: salt.label }), box));
      return box;
    });
    this.allowMessage = element('p', { className: 'message note', 'aria-live': 'polite', hidden: true });
    set.append(this.allowMessage);
    return set;
  }

  // The allowed salts' keys, known ones only (a hand-edited file may hold others).
  allowed() {
    const kept = new Set(this.settings.allow.split(','));
    return this.table.salts.filter((salt) => kept.has(salt.key)).map((salt) => salt.key);
  }

  profiles() {
    return this.app.store.settings.profiles;
  }

  // The brewer's own profile: a name and the six ions in mg/L, saved in the browser.
  buildProfileEditor() {
    const box = element('details', { className: 'digits' }, element('summary', { text: 'Your own profiles' }));
    const name = numberField('chemistry-profile-name', () => {});
    name.input.removeAttribute('inputmode');
    name.setLabel('Profile name');
    const ions = this.table.ions.map((ion) => {
      const field = numberField(`chemistry-profile-${ion.key}`, () => {});
      field.setLabel(`${ion.label} (${ion.symbol})`, 'mg/L');
      return field;
    });
    const status = element('p', { className: 'message', 'aria-live': 'polite', hidden: true });
    const save = element('button', { type: 'button', text: 'Save the profile' });
    save.addEventListener('click', () => {
      const profileName = name.input.value.trim();
      const mark = this.app.mark();
      let why = '';
      if (!profileName) why = 'A profile needs a name.';
      else if (/[:,;]/.test(profileName)) why = 'A profile\'s name cannot hold ":", "," or ";".';
      else if (mark === ',' && ions.some((f) => f.input.value.includes(','))) why = 'With the decimal comma, a profile\'s figures are whole mg/L (the solver reads them joined by commas).';
      if (why) {
        status.hidden = false;
        status.className = 'message fault';
        status.textContent = why;
        return;
      }
      const profile = { name: profileName };
      this.table.ions.forEach((ion, i) => { profile[ion.key] = ions[i].input.value.trim() || '0'; });
      const kept = this.profiles().filter((p) => p.name !== profileName);
      kept.push(profile);
      this.app.store.settings.profiles = kept;
      this.settings.target = `own:${profileName}`;
      status.hidden = false;
      status.className = 'message note';
      status.textContent = `"${profileName}" is saved.`;
      this.app.changed();
    });
    const remove = element('button', { type: 'button', className: 'secondary', text: 'Delete the chosen own profile' });
    remove.addEventListener('click', () => {
      const chosen = this.settings.target.startsWith('own:') ? this.settings.target.slice(4) : '';
      if (!chosen) return;
      this.app.store.settings.profiles = this.profiles().filter((p) => p.name !== chosen);
      this.settings.target = '';
      this.app.changed();
    });
    box.append(name.row, ...ions.map((f) => f.row), status, element('div', { className: 'row-buttons' }, save, remove));
    return box;
  }

  malts(units = this.app.units()) {
    return (this.settings[units]?.malts ?? []).map((malt) => ({ ...malt }));
  }

  // The chemistry's own options for hopvale-calc in a system: the water report, the dilutions,
  // salts and acids, and the grist (the brew-day sheet takes them as the chemistry does).
  inputArgs(units = this.app.units()) {
    const args = [];
    for (const row of this.table.inputs) {
      const option = row.key === 'bicarbonate' && this.asAlkalinity() ? this.table.alkalinity.key : row.key;
      args.push(`--${option}=${this.state.get(units, row.key)}`);
    }
    for (const malt of this.malts(units)) args.push(`--malt=${malt.weight}:${malt.colour}${malt.scale}:${malt.kind}`);
    return args;
  }

  setMalts(malts, units = this.app.units()) {
    this.settings[units].malts = malts;
    this.settings.maltsEdited = true;
  }

  switchUnits(from, to) {
    this.state.switch(from, to, (key, text) => text);
    if (this.settings.maltsEdited || !this.settings[to].malts) {
      // The weight's kind from its column's row, so a kind added to the tables moves nothing here.
      const mass = this.table.grist.find((row) => row.key === 'weight').quantity;
      this.settings[to].malts = this.malts(from).map((malt) => ({
        ...malt, weight: this.app.core.convert(mass, from, to, this.app.mark(), malt.weight),
      }));
    }
    this.settings.maltsEdited = false;
    this.builtMalts = -1;
  }

  buildGrist(malts) {
    const units = this.app.units();
    this.grist.replaceChildren();
    malts.forEach((malt, i) => {
      const n = i + 1;
      const update = (key, value) => {
        const now = this.malts();
        now[i][key] = value;
        this.setMalts(now);
        this.app.changed();
      };
      const weight = numberField(`chemistry-malt-${n}-weight`, (text) => update('weight', text));
      const columns = Object.fromEntries(this.table.grist.map((row) => [row.key, row]));
      weight.setLabel(`Malt ${n} ${columns.weight.label.toLowerCase()}`, columns.weight.unit[units]);
      const colour = numberField(`chemistry-malt-${n}-colour`, (text) => update('colour', text));
      colour.setLabel(`Malt ${n} ${columns.colour.label.toLowerCase()}`);
      const scale = select(`chemistry-malt-${n}-scale`, [{ key: 'L', label: '°L (Lovibond)' }, { key: 'EBC', label: 'EBC' }], (v) => update('scale', v));
      const kind = select(`chemistry-malt-${n}-kind`, this.table.maltKinds.map((key) => ({ key, label: capitalised(key) })), (v) => update('kind', v));
      const remove = element('button', { type: 'button', className: 'secondary', text: 'Remove', 'aria-label': `Remove malt ${n}` });
      remove.addEventListener('click', () => {
        const now = this.malts();
        now.splice(i, 1);
        this.setMalts(now);
        this.app.changed();
      });
      const card = element('div', { className: 'step', role: 'group', 'aria-labelledby': `chemistry-malt-${n}-title` },
        element('div', { className: 'step-head' }, element('h3', { id: `chemistry-malt-${n}-title`, text: `Malt ${n}` }), remove),
        weight.row, colour.row,
        element('div', { className: 'field' }, element('label', { for: scale.id, text: `Malt ${n} colour scale` }), scale),
        element('div', { className: 'field' }, element('label', { for: kind.id, text: `Malt ${n} kind` }), kind));
      card.inputs = { weight: weight.input, colour: colour.input, scale, kind };
      this.grist.append(card);
    });
    this.builtMalts = malts.length;
  }

  // The solver's target and salts as hopvale-calc chemistry takes them, or nothing: with no salt
  // allowed there is nothing to solve with (and an empty --allow is refused).
  targetArg() {
    const target = this.settings.target;
    if (!target) return [];
    const allowed = this.allowed();
    if (!allowed.length) return [];
    const allow = `--${this.choices.allow.key}=${allowed.join(',')}`;
    if (target.startsWith('own:')) {
      const profile = this.profiles().find((p) => p.name === target.slice(4));
      if (!profile) return [];
      return [`--target=${profile.name}:${this.table.ions.map((ion) => profile[ion.key]).join(',')}`, allow];
    }
    return [`--target=${target}`, allow];
  }

  renderTargets() {
    const options = [{ key: '', label: 'No solving' },
      ...this.table.profiles.map((p) => ({ key: p.key, label: p.listed ?? p.label })),
      ...this.profiles().map((p) => ({ key: `own:${p.name}`, label: `${p.name} (your own)` }))];
    const wanted = options.map((o) => `${o.key}\u0000${o.label}`).join('\n');
    if (this.targetSelect.dataset.options !== wanted) {
      this.targetSelect.replaceChildren(...options.map((o) => element('option', { value: o.key, text: o.label })));
      this.targetSelect.dataset.options = wanted;
    }
    this.targetSelect.value = options.some((o) => o.key === this.settings.target) ? this.settings.target : '';
  }

  render() {
    const { core } = this.app;
    const units = this.app.units();
    const malts = this.malts();
    if (this.builtMalts !== malts.length) this.buildGrist(malts);
    [...this.grist.children].forEach((card, i) => {
      for (const [key, input] of Object.entries(card.inputs)) if (input.value !== malts[i][key]) input.value = malts[i][key];
    });
    for (const row of this.table.inputs) {
      const shownRow = row.key === 'bicarbonate' && this.asAlkalinity() ? this.table.alkalinity : row;
      this.fields.get(row.key).setLabel(shownRow.label, shownRow.unit[units]);
      const input = this.fields.get(row.key).input;
      const text = this.state.get(units, row.key);
      if (input.value !== text) input.value = text;
    }
    this.renderTargets();
    const allowed = new Set(this.allowed());
    this.table.salts.forEach((salt, i) => { this.allowBoxes[i].checked = allowed.has(salt.key); });
    this.allowMessage.hidden = allowed.size > 0 || !this.settings.target;
    this.allowMessage.textContent = 'Choose at least one salt for the solver to use.';
    this.alkalinityForm.value = this.asAlkalinity() ? 'caco3' : 'bicarbonate';

    const args = ['chemistry', '--tsv', `--units=${units}`, `--decimal-mark=${this.app.mark()}`];
    const volumes = this.app.calculators.volumes;
    core.fields.volumes.inputs.forEach((row, i) => args.push(`--${row.key}=${volumes.texts()[i]}`));
    args.push(...this.inputArgs(units));
    args.push(...this.targetArg());
    const { out, err, status } = core.run(args);
    const values = new Map();
    const messages = [];
    const remedies = [];  // what to do about each ion the solver's salts miss, furthest first
    for (const line of out.split('\n')) {
      const columns = line.split('\t');
      if (columns[0] === 'message') messages.push({ severity: columns[1], field: columns[2], text: columns.slice(3).join('\t') });
      else if (columns[0] === 'remedy') remedies.push(columns.slice(3).join('\t'));
      else if (columns.length === 3) values.set(columns[0], { full: columns[1], brewDay: columns[2] });
    }
    if (status === 2) messages.push({ severity: 'fault', field: '', text: err.trim() });
    const every = this.digits.checked;
    const shown = (key) => {
      const value = values.get(key);
      return value ? (every ? value.full : value.brewDay) : '';
    };

    for (const field of this.fields.values()) {
      field.message.hidden = true;
      field.input.removeAttribute('aria-invalid');
    }
    // Each message beside its field where it has one on the page; the others (the solver's
    // target ions, the main calculation's failure) above the results.
    const elsewhere = [];
    for (const m of messages) {
      const row = this.table.inputs.find((r) => m.field && r.noun === m.field);
      if (!row) {
        if (m.field !== 'grist' && !/^malt \d+ /.test(m.field)) elsewhere.push(m);
        continue;
      }
      const field = this.fields.get(row.key);
      field.message.hidden = false;
      field.message.className = `message ${m.severity}`;
      field.message.textContent = `${m.text}.`;
      if (m.severity === 'fault') field.input.setAttribute('aria-invalid', 'true');
    }

    this.messages.replaceChildren(...elsewhere.map((m) => element('p', { className: `message ${m.severity}`, text: m.field ? `${capitalised(m.field)}: ${m.text}.` : m.text })));

    const glance = [['Mash pH', 'mash.ph', ''], ['Mash calcium', 'mash.calcium', 'mg/L'], ['Residual alkalinity', 'mash.residual-alkalinity', 'mEq/L'], ['Sulfate / chloride', 'mash.sulfate-chloride-ratio', '']];
    const resultUnits = Object.fromEntries(this.table.results.map((r) => [r.key, r.unit[units]]));
    // The grist's messages beside it, a malt's beside the malt ("malt 2 weight").
    this.gristMessage.replaceChildren(...messages.filter((m) => m.field === 'grist')
      .map((m) => element('p', { className: `message ${m.severity}`, text: `${m.text}.` })));
    for (const m of messages) {
      const malt = /^malt (\d+) /.exec(m.field);
      const card = malt && this.grist.children[malt[1] - 1];
      if (card) card.append(element('p', { className: `message ${m.severity}`, text: `${capitalised(m.field)}: ${m.text}.` }));
    }
    this.summary.replaceChildren(...glance.map(([label, key]) => {
      const text = shown(key);
      return element('div', {}, element('dt', { text: label }), element('dd', { text: text ? `${text} ${resultUnits[key] ?? ''}`.trim() : '—' }));
    }));

    const blocks = [element('h3', { text: 'Results' })];
    const solver = [...values.keys()].filter((key) => key.startsWith('solve.') || key.startsWith('remaining.'));
    if (solver.length) {
      const list = element('dl', { className: 'results', 'aria-label': 'Salt solver' });
      for (const key of solver) {
        const [kind, water, what] = key.split('.');
        const salt = this.table.salts.find((s) => s.key === what);
        const ion = this.table.ions.find((i) => i.key === what);
        const label = kind === 'solve' ? `${capitalised(water)} ${salt?.label ?? what}` : `${capitalised(water)} ${ion?.symbol ?? what} from the target`;
        const result = resultRow(`chemistry-${key.replace(/\./g, '-')}`);
        result.set(label, shown(key), kind === 'solve' ? 'g' : 'mg/L');
        list.append(result.row);
      }
      blocks.push(element('h4', { text: 'Salts to add' }), list);
      if (remedies.length) {
        blocks.push(element('h4', { text: 'What the salts leave' }),
          ...remedies.map((text) => element('p', { className: 'message note', text })));
      }
    }
    let group = '';
    let list = null;
    for (const row of this.table.results) {
      const text = shown(row.key);
      if (!text) continue;
      const prefix = row.key.split('.')[0];
      if (prefix !== group) {
        group = prefix;
        list = element('dl', { className: 'results' });
        blocks.push(element('h4', { text: capitalised(prefix) }), list);
      }
      const result = resultRow(`chemistry-${row.key.replace(/\./g, '-')}`);
      result.set(row.label, text, row.unit[units]);
      list.append(result.row);
    }
    this.results.replaceChildren(...blocks);
  }
}
