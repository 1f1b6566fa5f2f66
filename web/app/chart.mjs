// The mash schedule at a glance: each step's target temperature held for its rest, as a line
// over the minutes, drawn in SVG from the figures the core computed (never computed here). The
// figures are in the results beside it, so the drawing is hidden from screen readers.
const svgNamespace = 'http://www.w3.org/2000/svg';

function svg(tag, attributes) {
  const node = document.createElementNS(svgNamespace, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  return node;
}

// steps: [{ target: number, rest: number, label }]; unit: the temperature's unit. Returns an SVG
// element, or null when fewer than one step has a number.
export function stepProfile(steps, unit) {
  const known = steps.filter((s) => Number.isFinite(s.target));
  if (known.length === 0) return null;
  const width = 320;
  const height = 140;
  const pad = { left: 44, right: 8, top: 10, bottom: 24 };
  // A step without a rest still takes a little room, so that it shows.
  const spans = known.map((s) => Math.max(Number.isFinite(s.rest) ? s.rest : 0, 5));
  const totalMinutes = spans.reduce((a, b) => a + b, 0);
  const temps = known.map((s) => s.target);
  const low = Math.min(...temps) - 2;
  const high = Math.max(...temps) + 2;
  const x = (minutes) => pad.left + ((width - pad.left - pad.right) * minutes) / totalMinutes;
  const y = (temp) => pad.top + ((height - pad.top - pad.bottom) * (high - temp)) / (high - low);
  const chart = svg('svg', { viewBox: `0 0 ${width} ${height}`, class: 'profile', 'aria-hidden': 'true', focusable: 'false' });
  let at = 0;
  let path = '';
  known.forEach((step, i) => {
    path += `${i === 0 ? 'M' : 'L'}${x(at).toFixed(1)},${y(step.target).toFixed(1)} `;
    at += spans[i];
    path += `L${x(at).toFixed(1)},${y(step.target).toFixed(1)} `;
  });
  chart.append(
    svg('line', { x1: pad.left, y1: height - pad.bottom, x2: width - pad.right, y2: height - pad.bottom, class: 'axis' }),
    svg('line', { x1: pad.left, y1: pad.top, x2: pad.left, y2: height - pad.bottom, class: 'axis' }),
    svg('path', { d: path, class: 'line' }),
  );
  for (const [temp, anchor] of [[high - 2, 'hi'], [low + 2, 'lo']]) {
    const label = svg('text', { x: pad.left - 4, y: y(temp) + 4, 'text-anchor': 'end', class: 'tick' });
    label.textContent = `${Math.round(temp)}${anchor === 'hi' ? ` ${unit}` : ''}`;
    chart.append(label);
  }
  const minutes = svg('text', { x: width - pad.right, y: height - 6, 'text-anchor': 'end', class: 'tick' });
  minutes.textContent = `${totalMinutes} min`;
  chart.append(minutes);
  return chart;
}
