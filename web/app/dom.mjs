// The few DOM helpers every calculator builds with: labelled text fields with their unit and
// their message, result rows, messages. Ids come from the field tables' keys.
export function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === undefined || value === null || value === false) continue;
    if (name === 'text') node.textContent = value;
    else if (name === 'className') node.className = value;
    else node.setAttribute(name, value === true ? '' : value);
  }
  node.append(...children.filter((child) => child !== null && child !== undefined));
  return node;
}

// A labelled text input for a number: the label names the unit, so that a screen reader reads
// "Batch Size, gals." and a phone opens its numeric keyboard. The message below is tied to the
// field by aria-describedby.
export function numberField(id, onInput) {
  const label = element('label', { for: id });
  const input = element('input', {
    id, type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false',
    'aria-describedby': `${id}-message`,
  });
  const message = element('p', { id: `${id}-message`, className: 'message', 'aria-live': 'polite', hidden: true });
  input.addEventListener('input', () => {
    // A field holds one line: a pasted TAB or line end would split the core's rows.
    const clean = input.value.replace(/[\t\r\n]/g, '');
    if (clean !== input.value) input.value = clean;
    onInput(input.value);
  });
  const row = element('div', { className: 'field' }, label, input, message);
  return {
    row, input, label, message,
    setLabel(text, unit) {
      label.textContent = unit ? `${text} (${unit})` : text;
    },
  };
}

// Shows a message (or hides it when text is empty) with its severity: fault, warning or note.
export function showMessage(node, severity, text) {
  node.hidden = !text;
  node.className = `message ${severity}`;
  node.textContent = text ?? '';
  const input = node.id ? document.getElementById(node.id.replace(/-message$/, '')) : null;
  if (input && input.tagName === 'INPUT') {
    if (text && severity === 'fault') input.setAttribute('aria-invalid', 'true');
    else input.removeAttribute('aria-invalid');
  }
}

// A result: its label, its text in an <output>, its unit.
export function resultRow(id) {
  const term = element('dt', { id: `${id}-label` });
  // Not a live region: a keystroke changes up to fifteen results at once, which a screen reader
  // would read out every time; the messages are the live regions.
  const output = element('output', { id, 'aria-labelledby': `${id}-label`, 'aria-live': 'off' });
  const unit = element('span', { className: 'unit' });
  const row = element('div', { className: 'result' }, term, element('dd', {}, output, ' ', unit));
  return {
    row, output,
    set(label, text, unitText) {
      term.textContent = label;
      if (output.textContent !== text) output.textContent = text;
      unit.textContent = text && unitText ? unitText : '';
    },
  };
}

export function select(id, options, onChange) {
  const node = element('select', { id });
  for (const { key, label } of options) node.append(element('option', { value: key, text: label }));
  node.addEventListener('change', () => onChange(node.value));
  return node;
}
