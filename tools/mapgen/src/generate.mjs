// Writes the built-in outline table, the map data files and a preview of the map.
// Run by hand: npm install && npm run generate (from tools/mapgen).
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { FIXED_RINGS, FIXED_SIDES, MAP_UNIT_TERRITORIES, PARTS } from './design.mjs';
import { convexHull, quantizeRing } from './geometry.mjs';
import { buildLand } from './land.mjs';
import { buildSea } from './sea.mjs';
import { dropCollinear, dropNearFixed, dropSpikes, mergeVertices, nodeRings } from './topology.mjs';
import { writeLabels } from './labels.mjs';
import { writePreview } from './preview.mjs';
import { check } from './check.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

function readSetup() {
  const text = readFileSync(join(ROOT, 'server/model/StandardGameData.cpp'), 'utf8');
  const land = new Set([...text.matchAll(/\{&T::T(\d+), &TT::LAND/g)].map((m) => Number(m[1])));
  const body = text.slice(text.indexOf('BORDERS[]'));
  const borders = [...body.slice(0, body.indexOf('};')).matchAll(/\{&T::T(\d+), &T::T(\d+)\}/g)]
    .map((m) => [Number(m[1]), Number(m[2])]);
  const sea = [];
  for (let t = 1; t <= 130; ++t) if (!land.has(t)) sea.push(t);
  const values = new Map([...text.matchAll(/\{&T::T(\d+), &TT::LAND, &N::\w+, &N::\w+, (\d+),/g)].map((m) => [Number(m[1]), Number(m[2])]));
  // The stacks of the opening, per territory.
  const stacks = new Map();
  for (const [, t] of text.matchAll(/\{\d+, &N::\w+, &U::\w+, \d+, &T::T(\d+)\}/g)) stacks.set(Number(t), (stacks.get(Number(t)) ?? 0) + 1);
  // The lands with an industrial complex at the opening, where a round's purchases stand.
  const complexes = new Set([...text.matchAll(/\{\d+, &N::\w+, &U::COMPLEX, \d+, &T::T(\d+)\}/g)].map((m) => Number(m[1])));
  return { land, sea, borders, values, stacks, complexes };
}

// Starts a ring at its top-left point (the north-west corner for the corner sea zone).
function rotate(ring) {
  let k = 0;
  for (let i = 1; i < ring.length; ++i) {
    if (ring[i][1] < ring[k][1] || (ring[i][1] === ring[k][1] && ring[i][0] < ring[k][0])) k = i;
  }
  return ring.slice(k).concat(ring.slice(0, k));
}

function buildRings() {
  const setup = readSetup();
  const land = buildLand();
  const sea = buildSea(land.rings, setup.borders, setup.sea);
  // Flatten to one list so that merging and noding see every ring.
  const entries = [];
  for (const [id, rings] of land.rings) rings.forEach((r) => entries.push({ id, ring: quantizeRing(r) }));
  for (const [id, rings] of sea.rings) rings.forEach((r) => entries.push({ id, ring: quantizeRing(r) }));
  // The fixed rings stand as given; their neighbours' corners may lie on their sides.
  const fixed = (i) => FIXED_RINGS[entries[i].id] !== undefined;
  const onFixedSide = (i, a, b) => fixed(i) || (FIXED_SIDES[entries[i].id] ?? []).some(([x0, y0, x1, y1]) => {
    const on = ([x, y]) => x >= x0 * 10000 && x <= x1 * 10000 && y >= y0 * 10000 && y <= y1 * 10000;
    return on(a) && on(b);
  });
  const fixedRing = (id) => FIXED_RINGS[id].map(([x, y]) => [Math.round(x * 10000), Math.round(y * 10000)]);
  // Fixed rings go first, so that merging moves the others' points onto theirs.
  const order = entries.map((e, i) => i).sort((a, b) => Number(fixed(b)) - Number(fixed(a)));
  const rings = order.map((i) => (fixed(i) ? fixedRing(entries[i].id) : entries[i].ring));
  const merged = dropNearFixed(mergeVertices(rings, 3), order.map(fixed));
  const simplified = dropCollinear(merged).map((r, k) => (fixed(order[k]) ? rings[k] : r));
  const noded = dropSpikes(nodeRings(dropSpikes(simplified), 3.5, (k, a, b) => onFixedSide(order[k], a, b)));
  noded.forEach((r, k) => {
    entries[order[k]].ring = fixed(order[k]) ? rings[k] : rotate(r);
  });
  const byId = new Map();
  for (const e of entries) {
    if (!byId.has(e.id)) byId.set(e.id, []);
    byId.get(e.id).push(e.ring);
  }
  const partCounts = new Map(PARTS);
  const parts = [];
  const outlines = new Map();
  for (const [id] of PARTS) {
    const rings = byId.get(id);
    rings.forEach((ring) => parts.push({ id, ring }));
    outlines.set(id, rotate(convexHull(rings.flat())));
  }
  for (const [id, rings] of byId) if (!partCounts.has(id)) outlines.set(id, rings[0]);
  return { setup, parts, outlines, notes: [...land.dropped.map((d) => `land ${d} dropped`), ...sea.lost.map((d) => `sea ${d} dropped`)] };
}

const fmt = (v) => (v / 10000).toFixed(4);

function cppRing(name, ring, inUnits) {
  const xs = ring.map((p) => (inUnits ? fmt(p[0]) : String(p[0])));
  const ys = ring.map((p) => (inUnits ? fmt(p[1]) : String(p[1])));
  const type = inUnits ? 'double' : 'int32_t';
  const rows = [];
  for (let i = 0; i < xs.length; i += 12) rows.push(i);
  const wrap = (vals) => rows.map((i) => vals.slice(i, i + 12).join(', ')).join(',\n    ');
  return `const ${type} ${name}X[] = {\n    ${wrap(xs)}};\nconst ${type} ${name}Y[] = {\n    ${wrap(ys)}};\n`;
}

function writeTable({ parts, outlines }) {
  const units = new Set(MAP_UNIT_TERRITORIES);
  let out = '// Generated by tools/mapgen from Natural Earth (public domain); do not edit by hand.\n';
  out += '#include "gui/render/OutlineTable.h"\n\nnamespace {\n\n';
  parts.forEach((p, i) => (out += cppRing(`PART${i}_`, p.ring, true)));
  for (let t = 1; t <= 130; ++t) out += cppRing(`T${t}_`, outlines.get(t), units.has(t));
  out += '\nconst OutlineRing PARTS[] = {\n';
  parts.forEach((p, i) => (out += `    {${p.id}, ${p.ring.length}, PART${i}_X, PART${i}_Y, nullptr, nullptr},\n`));
  out += '};\n\nconst OutlineRing OUTLINES[] = {\n';
  for (let t = 1; t <= 130; ++t) {
    const n = outlines.get(t).length;
    out += units.has(t) ? `    {${t}, ${n}, T${t}_X, T${t}_Y, nullptr, nullptr},\n` : `    {${t}, ${n}, nullptr, nullptr, T${t}_X, T${t}_Y},\n`;
  }
  out += '};\n\nconst OutlineTable TABLE{PARTS, OUTLINES};\n\n} // namespace\n\n';
  out += 'const OutlineTable& builtInOutlineTable()\n{\n    return TABLE;\n}\n';
  writeFileSync(join(ROOT, 'gui/render/OutlineData.cpp'), out);
}

const map = buildRings();
for (let t = 1; t <= 130; ++t) if (!map.outlines.has(t)) console.log(`missing ${t}`);
console.log(map.notes.join('\n'));
writeTable(map);
writeLabels(ROOT, map);
writePreview(join(ROOT, 'tools/mapgen/preview.png'), map);
const report = [...map.notes, ...check(map)];
writeFileSync(join(ROOT, 'tools/mapgen/check.txt'), report.join('\n') + '\n');
console.log(report.join('\n'));
