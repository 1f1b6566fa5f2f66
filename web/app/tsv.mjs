// Reading hopvale-calc's --tsv output: "KEY<TAB>full text<TAB>brew-day text" per result and
// "KEY<TAB>message" per message, where a message's key ends in .fault, .warning or .note.
const severities = ['fault', 'warning', 'note'];

export function readTsv(out) {
  const values = new Map();
  const messages = [];
  for (const line of out.split('\n')) {
    if (line === '') continue;
    const [key, ...rest] = line.split('\t');
    const severity = key.slice(key.lastIndexOf('.') + 1);
    if (severities.includes(severity) && rest.length === 1) {
      messages.push({ on: key.slice(0, key.lastIndexOf('.')), severity, text: rest[0] });
    } else {
      values.set(key, { full: rest[0] ?? '', brewDay: rest[1] ?? rest[0] ?? '' });
    }
  }
  return { values, messages };
}
