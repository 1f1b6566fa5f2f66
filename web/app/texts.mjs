// A calculator's typed texts in both unit systems, as the desktop keeps them: a switch converts
// only the fields edited since the last switch (or never held in the other system) and restores
// the others character for character.
export class SystemTexts {
  // state: the calculator's part of the stored settings; defaults(units) gives the texts it
  // starts with, by key; kinds gives each key's quantity for the conversion.
  constructor(state, defaults) {
    this.state = state;
    this.defaults = defaults;
    for (const units of ['us', 'metric']) {
      state[units] ??= {};
      state[units].texts ??= {};
    }
    state.edited ??= [];
  }

  texts(units) {
    return { ...this.defaults(units), ...this.state[units].texts };
  }

  get(units, key) {
    return this.texts(units)[key] ?? '';
  }

  set(units, key, text) {
    this.state[units].texts[key] = text;
    if (!this.state.edited.includes(key)) this.state.edited.push(key);
  }

  // Switches from one system to the other; convert(key, text) converts one text.
  switch(from, to, convert) {
    const source = this.texts(from);
    for (const [key, text] of Object.entries(source)) {
      if (this.state.edited.includes(key) || !(key in this.state[to].texts)) {
        this.state[to].texts[key] = convert(key, text);
      }
    }
    this.state.edited = [];
  }
}
