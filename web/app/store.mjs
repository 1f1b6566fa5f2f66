// Everything the brewer types, kept in the browser at every change (localStorage: one small
// JSON text, written whole, so a reload or a killed browser finds the last change), and the
// export and import of the same JSON as a file. A storage that is full or refused is told and the
// page goes on with what it holds.
const storageKey = 'hopvale.settings';
export const fileFormat = 'hopvale-settings';
export const fileVersion = 1;

function isTextMap(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value) &&
    Object.values(value).every((text) => typeof text === 'string');
}

// The settings read from a file or the storage, checked: a wrong shape throws with why, so that
// nothing of it is taken.
export function checkedSettings(settings) {
  const fail = (why) => { throw new Error(why); };
  if (settings === null || typeof settings !== 'object' || Array.isArray(settings)) fail('it holds no settings object');
  const out = {};
  if ('units' in settings) {
    if (settings.units !== 'us' && settings.units !== 'metric') fail('"units" is neither "us" nor "metric"');
    out.units = settings.units;
  }
  if ('mark' in settings) {
    if (!['auto', '.', ','].includes(settings.mark)) fail('"mark" is not "auto", "." or ","');
    out.mark = settings.mark;
  }
  for (const name of ['volumes', 'mash', 'chemistry']) {
    if (!(name in settings)) continue;
    const calc = settings[name];
    if (calc === null || typeof calc !== 'object') fail(`"${name}" is not an object`);
    out[name] = {};
    for (const units of ['us', 'metric']) {
      if (!(units in calc)) continue;
      if (calc[units] === null || typeof calc[units] !== 'object') fail(`"${name}.${units}" is not an object`);
      if (!isTextMap(calc[units].texts ?? {})) fail(`"${name}.${units}.texts" holds something other than texts`);
      out[name][units] = { texts: { ...(calc[units].texts ?? {}) } };
      for (const list of ['steps', 'malts']) {
        if (!(list in calc[units])) continue;
        const rows = calc[units][list];
        if (!Array.isArray(rows) || !rows.every(isTextMap)) fail(`"${name}.${units}.${list}" is not a list of texts`);
        out[name][units][list] = rows.map((row) => ({ ...row }));
      }
    }
    // A calculator's own choices: the sparge kind, the report's sixth figure, the solver's target
    // and salts.
    for (const choice of ['sparge', 'alkalinity-form', 'target', 'allow']) {
      if (!(choice in calc)) continue;
      if (typeof calc[choice] !== 'string') fail(`"${name}.${choice}" is not a text`);
      out[name][choice] = calc[choice];
    }
    for (const flag of ['stepsEdited', 'maltsEdited']) {
      if (flag in calc) out[name][flag] = calc[flag] === true;
    }
    if ('edited' in calc) {
      if (!Array.isArray(calc.edited) || !calc.edited.every((key) => typeof key === 'string')) fail(`"${name}.edited" is not a list of keys`);
      out[name].edited = [...calc.edited];
    }
  }
  if ('profiles' in settings) {
    const profiles = settings.profiles;
    if (!Array.isArray(profiles) || !profiles.every((p) => isTextMap(p) && typeof p.name === 'string')) fail('"profiles" is not a list of named profiles');
    out.profiles = profiles.map((p) => ({ ...p }));
  }
  return out;
}

export class Store {
  // onStatus(text, isFault) tells the brewer how the storage fares.
  constructor(onStatus, storage = undefined) {
    this.onStatus = onStatus;
    // A browser that refuses storage to the page (a privacy setting) throws on the very look-up.
    try {
      this.storage = storage ?? globalThis.localStorage;
    } catch {
      this.storage = null;
    }
    this.settings = {};
    this.failed = false;
    try {
      const text = this.storage?.getItem(storageKey);
      if (text) this.settings = checkedSettings(JSON.parse(text));
    } catch (error) {
      this.onStatus(`The inputs kept in this browser could not be read (${error.message}); the page starts from the defaults.`, true);
    }
  }

  save() {
    try {
      if (!this.storage) throw new Error('this browser offers no storage to the page');
      this.storage.setItem(storageKey, JSON.stringify(this.settings));
      if (this.failed) this.onStatus('Your inputs are kept in this browser again.', false);
      this.failed = false;
    } catch (error) {
      this.failed = true;
      this.onStatus(`Your inputs could not be kept in this browser (${error.name === 'QuotaExceededError' ? 'its storage is full' : error.message}). The page goes on; "Export settings" saves them to a file.`, true);
    }
  }

  exportText() {
    return JSON.stringify({ format: fileFormat, version: fileVersion, settings: this.settings }, null, 1);
  }

  // Takes the settings of an exported file; throws with why, changing nothing, on a bad file.
  importText(text) {
    let file;
    try {
      file = JSON.parse(text);
    } catch {
      throw new Error('the file is not JSON');
    }
    if (file?.format !== fileFormat) throw new Error('the file is not a Hopvale settings file');
    if (file.version !== fileVersion) throw new Error(`the file is of version ${file.version}, this page reads version ${fileVersion}`);
    this.settings = checkedSettings(file.settings);
    this.save();
  }
}
