// What the generated map gets wrong against the setup's borders: a report, one line a fault.
// Borders are counted as the client's map shows them: shared edges, islands inside their sea
// zone, stretches along the fixed sides, the declared straits and the pairs across the wrap.
import { FIXED_RINGS, FIXED_SIDES } from './design.mjs';

const DECLARED = [[20, 52], [39, 92], [14, 26], [14, 39], [88, 97]];
const EXEMPT = [5, 51];
const edgeKey = (a, b) => (a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]) ? `${a}|${b}` : `${b}|${a}`);
const pair = (a, b) => `${Math.min(a, b)}-${Math.max(a, b)}`;

function inside(ring, [x, y]) {
  let inn = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if ((yi <= y && y < yj) || (yj <= y && y < yi)) if (x < xi + (xj - xi) * (y - yi) / (yj - yi)) inn = !inn;
  }
  return inn;
}

// Both points on one side of the ring, among its first `sides` sides.
function onSide(ring, sides, a, b) {
  const on = (p, q, r) => (q[0] - p[0]) * (r[1] - p[1]) === (q[1] - p[1]) * (r[0] - p[0]) &&
    Math.min(p[0], q[0]) <= r[0] && r[0] <= Math.max(p[0], q[0]) && Math.min(p[1], q[1]) <= r[1] && r[1] <= Math.max(p[1], q[1]);
  for (let i = 0; i < sides; ++i) {
    const p = ring[i];
    const q = ring[(i + 1) % ring.length];
    if (on(p, q, a) && on(p, q, b)) return true;
  }
  return false;
}

export function check(map) {
  const shapes = [...map.parts.map((p) => [p.id, p.ring])];
  for (const [id, ring] of map.outlines) if (!map.parts.some((p) => p.id === id)) shapes.push([id, ring]);
  const owners = new Map();
  for (const [id, ring] of shapes) {
    ring.forEach((a, i) => {
      const k = edgeKey(a, ring[(i + 1) % ring.length]);
      if (!owners.has(k)) owners.set(k, []);
      owners.get(k).push(id);
    });
  }
  const found = new Set(DECLARED.map(([a, b]) => pair(a, b)));
  for (const ids of owners.values()) for (const a of ids) for (const b of ids) if (a < b) found.add(pair(a, b));
  const seas = [...map.outlines].filter(([id]) => !map.setup.land.has(id));
  for (const [id, ring] of shapes) {
    const alone = map.setup.land.has(id) && ring.every((a, i) => owners.get(edgeKey(a, ring[(i + 1) % ring.length])).length === 1);
    if (alone) for (const [z, sea] of seas) if (inside(sea, ring[0])) found.add(pair(id, z));
  }
  const sides = { ...Object.fromEntries(Object.entries(FIXED_RINGS).map(([id, r]) => [id, r.length])),
    ...Object.fromEntries(Object.entries(FIXED_SIDES).map(([id, s]) => [id, s.length])) };
  for (const [fixed, count] of Object.entries(sides)) {
    const ring = map.outlines.get(Number(fixed));
    for (const [id, r] of shapes) {
      if (id !== Number(fixed) && r.some((a, i) => onSide(ring, count, a, r[(i + 1) % r.length]))) found.add(pair(id, Number(fixed)));
    }
  }
  const spans = (x) => shapes.flatMap(([id, r]) => r.map((a, i) => [id, a, r[(i + 1) % r.length]])
    .filter(([, a, b]) => a[0] === x && b[0] === x).map(([t, a, b]) => [t, Math.min(a[1], b[1]), Math.max(a[1], b[1])]));
  for (const [e, e0, e1] of spans(160000)) for (const [w, w0, w1] of spans(0)) if (Math.min(e1, w1) > Math.max(e0, w0)) found.add(pair(e, w));
  const wanted = new Set(map.setup.borders.map(([a, b]) => pair(a, b)));
  const exempt = (k) => k.split('-').some((t) => EXEMPT.includes(Number(t)));
  const missing = [...wanted].filter((k) => !found.has(k));
  const extra = [...found].filter((k) => !wanted.has(k) && !exempt(k));
  return [`borders: ${wanted.size - missing.length} of ${wanted.size} drawn`,
    `missing (${missing.length}): ${missing.join(' ')}`, `extra (${extra.length}): ${extra.join(' ')}`];
}
