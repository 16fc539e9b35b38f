// The map data files: centroids, label boxes, capital boxes and marker loci.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import polylabel from 'polylabel';

const DECLARATION = '<?xml version="1.0" encoding="iso-8859-1"?>';
// Capitals of Germany, Japan, the United Kingdom, the United States and the Soviet Union.
const CAPITALS = [[1, 49], [2, 62], [4, 48], [5, 41], [6, 77]];
// The capital marker is a 12 pixel picture placed in its box: at the opening scale of 0.0095 map
// units per pixel a side of 0.125 gives a box of 14 pixels.
const CAPITAL_SIDE = 0.125;
const LOCUS_SPACING = 0.25;
const MAX_LOCI = 8;

const units = (ring) => [ring.map(([x, y]) => [x / 10000, y / 10000])];
const num = (v) => `<double>${Number(v.toFixed(4))}</double>`;

function inside(ring, x, y) {
  let inn = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if ((yi <= y && y < yj) || (yj <= y && y < yi)) if (x < xi + (xj - xi) * (y - yi) / (yj - yi)) inn = !inn;
  }
  return inn;
}

// The ring a territory is known by: its outline, or its largest part.
function mainRing(map, id) {
  const parts = map.parts.filter((p) => p.id === id).map((p) => p.ring);
  if (!parts.length) return map.outlines.get(id);
  const size = (r) => Math.max(...r.map((p) => p[0])) - Math.min(...r.map((p) => p[0]));
  return parts.sort((a, b) => size(b) - size(a))[0];
}

function pole(map, id) {
  const poly = units(mainRing(map, id));
  const p = polylabel(poly, 0.001);
  return { x: p[0], y: p[1], r: p.distance, ring: poly[0] };
}

// Label boxes grow from seeds in steps until no side can move: each stays inside its territory
// with room below it for the value badge, and clear of the capital squares. Land territories do
// not overlap, so neither do their boxes. Of the boxes grown from a grid of seeds, the one that
// holds the label's text at the largest zoom wins.
const GROWTH_STEP = 0.005;
const BADGE_ROOM = 0.16;
const SEED_HALF = 0.01;
const SEEDS_ACROSS = 10;
// Labels are wide: a box grows sideways while it can, and up or down while it is less than
// ASPECT times as high as wide, or when it can grow sideways no more.
const ASPECT = 0.45;
// The label font's line height, and about the width of one of its characters, in pixels.
const LINE_HEIGHT = 12;
const CHARACTER_WIDTH = 6.2;
// The map's opening scale and its finest, in map units per pixel.
const OPENING_SCALE = 0.0095;
const FINEST_SCALE = 0.005;

// Whether the segment a-b meets the inside of the box [x1, y1, x2, y2].
function segmentMeetsBox([ax, ay], [bx, by], [x1, y1, x2, y2]) {
  let t0 = 0;
  let t1 = 1;
  const dx = bx - ax;
  const dy = by - ay;
  for (const [p, q] of [[-dx, ax - x1], [dx, x2 - ax], [-dy, ay - y1], [dy, y2 - ay]]) {
    if (p === 0) {
      if (q <= 0) return false;
    } else {
      const t = q / p;
      if (p < 0) t0 = Math.max(t0, t);
      else t1 = Math.min(t1, t);
      if (t0 >= t1) return false;
    }
  }
  return true;
}

// Whether the box lies inside the ring: its centre inside and no edge of the ring crossing it.
function boxInside(ring, box) {
  if (!inside(ring, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2)) return false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    if (segmentMeetsBox(ring[j], ring[i], box)) return false;
  }
  return true;
}

const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

function fits(ring, box, capitals, badge) {
  const withBadge = [box[0], box[1], box[2], box[3] + badge];
  return boxInside(ring, withBadge) && !capitals.some((c) => overlaps(c, withBadge));
}

function tryGrow(ring, box, side, sign, capitals, badge) {
  const next = box.slice();
  next[side] = Number((next[side] + sign * GROWTH_STEP).toFixed(4));
  return fits(ring, next, capitals, badge) ? next : null;
}

function grow(ring, seed, capitals, badge) {
  let box = seed;
  for (let grown = true; grown;) {
    grown = false;
    for (const [side, sign] of [[0, -1], [2, 1]]) {
      const next = tryGrow(ring, box, side, sign, capitals, badge);
      if (next) [box, grown] = [next, true];
    }
    if (box[3] - box[1] < ASPECT * (box[2] - box[0]) || !grown) {
      for (const [side, sign] of [[1, -1], [3, 1]]) {
        const next = tryGrow(ring, box, side, sign, capitals, badge);
        if (next) [box, grown] = [next, true];
      }
    }
  }
  return box;
}

// The text's size in map units at one pixel a map unit.
function textSize(text) {
  const lines = text.split('\n');
  return [Math.max(...lines.map((l) => l.length)) * CHARACTER_WIDTH, lines.length * LINE_HEIGHT];
}

// How far the map may zoom out before the text no longer fits the box: higher is better.
const holds = (box, [w, h]) => Math.min((box[2] - box[0]) / w, (box[3] - box[1]) / h);

function labelBox(p, text, capitals) {
  const xs = p.ring.map(([x]) => x);
  const ys = p.ring.map(([, y]) => y);
  const [minX, maxX, minY, maxY] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  const step = Math.max(maxX - minX, maxY - minY) / SEEDS_ACROSS;
  const seeds = [[p.x, p.y]];
  for (let x = minX + step / 2; x < maxX; x += step) for (let y = minY + step / 2; y < maxY; y += step) seeds.push([x, y]);
  const size = textSize(text);
  const bestOf = (badge) => {
    let best = null;
    for (const [x, y] of seeds) {
      const seed = [x - SEED_HALF, y - SEED_HALF, x + SEED_HALF, y + SEED_HALF].map((v) => Number(v.toFixed(4)));
      if (!fits(p.ring, seed, capitals, badge)) continue;
      const box = grow(p.ring, seed, capitals, badge);
      if (!best || holds(box, size) > holds(best, size)) best = box;
    }
    return best;
  };
  // Room for the badge below the label unless only leaving it out lets the label show at the
  // opening scale.
  const withBadge = bestOf(BADGE_ROOM);
  const without = withBadge && holds(withBadge, size) >= OPENING_SCALE ? null : bestOf(0);
  const best = !without || (withBadge && holds(withBadge, size) >= holds(without, size)) ? withBadge : without;
  const r = p.r;
  return best ?? [p.x - 0.8 * r, p.y - 0.55 * r, p.x + 0.8 * r, p.y + 0.55 * r];
}

// Whether the box keeps off the ring: no edge of it crossing the box, and neither inside the other.
function boxClearOf(ring, box) {
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    if (segmentMeetsBox(ring[j], ring[i], box)) return false;
  }
  const [x, y] = ring[0];
  return !inside(ring, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2) && !(box[0] < x && x < box[2] && box[1] < y && y < box[3]);
}

// A label its land cannot hold at the finest scale (an island, a sliver) grows from its box out
// over what lies around it, clear of the obstacles, until it holds its text there.
function labelBeside(p, text, box, obstacles) {
  const size = textSize(text);
  const clear = (b) => obstacles.rings.every((ring) => boxClearOf(ring, b))
    && !obstacles.boxes.some((o) => overlaps(o, b));
  for (let grown = true; grown && holds(box, size) < FINEST_SCALE;) {
    grown = false;
    const wide = (box[2] - box[0]) / size[0] >= FINEST_SCALE;
    const high = (box[3] - box[1]) / size[1] >= FINEST_SCALE;
    for (const [side, sign] of [[0, -1], [2, 1], [1, -1], [3, 1]]) {
      if ((side % 2 === 0 && wide) || (side % 2 === 1 && high)) continue;
      const next = box.slice();
      next[side] = Number((next[side] + sign * GROWTH_STEP).toFixed(4));
      if (clear(next)) [box, grown] = [next, true];
    }
  }
  return box;
}

// The map labels of the catalog, texts 128 on, one for each land territory in ascending order.
function labelTexts(root) {
  const source = readFileSync(join(root, 'foundation/texts/CatalogTexts.cpp'), 'utf8');
  const texts = new Map();
  for (const [, id, text] of source.matchAll(/\/\*\s*(\d+) \*\/ "((?:[^"\\]|\\.)*)"/g)) texts.set(Number(id), text.replace(/\\n/g, '\n'));
  return texts;
}

function loci(p) {
  const out = [[p.x, p.y]];
  const candidates = [];
  for (let gx = -6; gx <= 6; ++gx) {
    for (let gy = -4; gy <= 4; ++gy) {
      const x = p.x + gx * LOCUS_SPACING;
      const y = p.y + gy * LOCUS_SPACING;
      if ((gx || gy) && inside(p.ring, x, y) && inside(p.ring, x + 0.1, y)) candidates.push([x, y, gx * gx + gy * gy]);
    }
  }
  candidates.sort((a, b) => a[2] - b[2]);
  for (const [x, y] of candidates.slice(0, MAX_LOCI - 1)) out.push([x, y]);
  return out;
}

// Whether the square with this top-left corner lies inside the ring, tested along its sides.
function squareInside(ring, x, y) {
  for (let i = 0; i <= 8; ++i) {
    const d = (CAPITAL_SIDE * i) / 8;
    for (const [px, py] of [[x + d, y], [x + d, y + CAPITAL_SIDE], [x, y + d], [x + CAPITAL_SIDE, y + d]]) {
      if (!inside(ring, px, py)) return false;
    }
  }
  return true;
}

// The top-left corner of the capital square: centred on the pole when it fits there, else the
// nearest place on a fine grid around it where it fits.
function capitalCorner(p) {
  const step = 0.005;
  const candidates = [];
  for (let gx = -40; gx <= 40; ++gx) {
    for (let gy = -40; gy <= 40; ++gy) candidates.push([gx, gy, gx * gx + gy * gy]);
  }
  candidates.sort((a, b) => a[2] - b[2] || a[1] - b[1] || a[0] - b[0]);
  for (const [gx, gy] of candidates) {
    const x = Number((p.x - CAPITAL_SIDE / 2 + gx * step).toFixed(4));
    const y = Number((p.y - CAPITAL_SIDE / 2 + gy * step).toFixed(4));
    if (squareInside(p.ring, x, y)) return [x, y];
  }
  throw new Error('no room for a capital square');
}

function file(entries) {
  return `${DECLARATION}<Zel>${entries.join('')}</Zel>`;
}

export function writeLabels(root, map) {
  const dir = join(root, 'data/Data/Map');
  mkdirSync(dir, { recursive: true });
  const centroids = [];
  const markers = [];
  const poles = new Map();
  for (let t = 1; t <= 130; ++t) {
    const p = pole(map, t);
    poles.set(t, p);
    centroids.push(`<TerritoryCentroids><TerritoryId>${t}</TerritoryId><Centroids><Centroid>${num(p.x)}${num(p.y)}</Centroid></Centroids></TerritoryCentroids>`);
    markers.push(`<MarkerLoci><TerritoryId>${t}</TerritoryId><Loci>${loci(p).map(([x, y]) => `<Locus>${num(x)}${num(y)}</Locus>`).join('')}</Loci></MarkerLoci>`);
  }
  const capitalBoxes = new Map(CAPITALS.map(([nation, t]) => {
    const [x, y] = capitalCorner(poles.get(t));
    return [t, { nation, box: [x, y, x + CAPITAL_SIDE, y + CAPITAL_SIDE] }];
  }));
  const capitals = [...capitalBoxes.values()].map(({ nation, box }) =>
    `<Capital><NationId>${nation}</NationId><Box>${box.map(num).join('')}</Box></Capital>`);
  const squares = [...capitalBoxes.values()].map(({ box }) => box);
  const texts = labelTexts(root);
  const land = [...map.setup.land].sort((a, b) => a - b);
  const boxes = land.map((t, row) => labelBox(poles.get(t), texts.get(128 + row), squares));
  land.forEach((t, row) => {
    const text = texts.get(128 + row);
    if (holds(boxes[row], textSize(text)) >= FINEST_SCALE) return;
    const rings = land.filter((other) => other !== t).map((other) => poles.get(other).ring);
    const others = boxes.filter((_, k) => k !== row);
    boxes[row] = labelBeside(poles.get(t), text, boxes[row], { rings, boxes: [...others, ...squares] });
    // Land-locked or hemmed in: it may reach over the neighbours' land, still clear of their labels.
    boxes[row] = labelBeside(poles.get(t), text, boxes[row], { rings: [], boxes: [...others, ...squares] });
  });
  const labels = land.map((t, row) =>
    `<TerritoryLabel><TerritoryId>${t}</TerritoryId><Box>${boxes[row].map(num).join('')}</Box></TerritoryLabel>`);
  writeFileSync(join(dir, 'TerritoryCentroids.zel'), file(centroids));
  writeFileSync(join(dir, 'TerritoryLabels.zel'), file(labels));
  writeFileSync(join(dir, 'MarkerLoci.zel'), file(markers));
  writeFileSync(join(dir, 'CapitalLabels.zel'), file(capitals));
}
