// The map data files: centroids, label boxes, capital boxes and marker loci.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import polylabel from 'polylabel';

const DECLARATION = '<?xml version="1.0" encoding="iso-8859-1"?>';
// Capitals of Germany, Japan, the United Kingdom, the United States and the Soviet Union.
const CAPITALS = [[1, 49], [2, 62], [4, 48], [5, 41], [6, 77]];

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

// Everything is laid out for the opening scale, where the map shows the most at once: names,
// value badges, capital pictures and unit markers must not cover one another there. Sizes are
// pixels at that scale.
const OPENING_SCALE = 0.0095;
const px = (n) => n * OPENING_SCALE;
// Advances of the label font (DejaVu Sans, 12 pixels a line) for characters 32 to 126.
const ADVANCES = [3, 4, 5, 9, 7, 10, 8, 3, 4, 4, 5, 9, 3, 4, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 3, 3, 9, 9, 9, 5, 10,
  7, 7, 7, 8, 7, 6, 8, 8, 3, 3, 7, 6, 9, 8, 8, 6, 8, 7, 7, 6, 8, 7, 10, 7, 6, 7, 4, 3, 4, 9, 5, 5, 6, 7, 6, 7, 6, 4,
  7, 7, 3, 3, 6, 3, 10, 7, 6, 7, 7, 4, 5, 4, 7, 6, 8, 6, 6, 5, 7, 3, 7, 9];
const LINE_HEIGHT = 12;
// The box holds its text with a pixel to spare on every side.
const LABEL_MARGIN = 1;
// The value badge hangs under the box: a disc of the value's bold text plus two pixels.
const BADGE_WIDTH = 20;
const BADGE_HEIGHT = 20;
// Unit pictures are 24 pixels square, set on a grid of 0.25 map units (26 pixels), so markers of
// one territory keep a gap of two pixels and markers of two territories at least one.
const MARKER = px(24);
const MARKER_HALF = MARKER / 2;
const MARKER_GAP = px(25);
const LOCUS_SPACING = 0.25;
const MAX_LOCI = 10;
// Where industrial complexes stand, a round's purchases join the opening's stacks.
const PURCHASE_LOCI = 8;
// A stack beyond its loci goes on in a row right of its last locus: room for this many there.
const OVERFLOW_ROOM = 2;
// How far markers of a small territory may stand from it, over the sea.
const SPILL_REACH = 0.5;
const FIT_STEP = 0.01;
// How far from its land a name may stand: a little way over the sea, or further over anything.
const BESIDE_OVER_SEA = 0.3;
const BESIDE = 0.6;

const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
const centreOf = (b) => [(b[0] + b[2]) / 2, (b[1] + b[3]) / 2];
const round4 = (b) => b.map((v) => Number(v.toFixed(4)));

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

function ringMeetsBox(ring, box) {
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    if (segmentMeetsBox(ring[j], ring[i], box)) return true;
  }
  return false;
}

// Whether the box lies inside the ring: its centre inside and no edge of the ring crossing it.
const boxInside = (ring, box) => inside(ring, ...centreOf(box)) && !ringMeetsBox(ring, box);
// Whether the box keeps off the ring: no edge of it crossing the box, and neither inside the other.
function boxClearOf(ring, box) {
  if (ringMeetsBox(ring, box) || inside(ring, ...centreOf(box))) return false;
  const [x, y] = ring[0];
  return !(box[0] < x && x < box[2] && box[1] < y && y < box[3]);
}
const onBoard = (b) => b[0] >= 0 && b[1] >= 0 && b[2] <= 16 && b[3] <= 10.25;

// The text's size in pixels.
function textSize(text) {
  const lines = text.split('\n');
  const width = (line) => [...line].reduce((sum, c) => sum + (ADVANCES[c.charCodeAt(0) - 32] ?? 0), 0);
  return [Math.max(...lines.map(width)), lines.length * LINE_HEIGHT];
}

// The label box centred at (x, y), and what it covers on screen: the box and its badge.
function labelAt([w, h], badge, x, y) {
  const hw = px(w / 2 + LABEL_MARGIN);
  const hh = px(h / 2 + LABEL_MARGIN);
  const box = [x - hw, y - hh, x + hw, y + hh];
  const cover = [box];
  if (badge) cover.push([x - px(BADGE_WIDTH / 2), box[3], x + px(BADGE_WIDTH / 2), box[3] + px(BADGE_HEIGHT)]);
  return { box, cover };
}

// Centres on a fine grid over the area, nearest to the point first.
function centresAround(area, [x0, y0], step = FIT_STEP) {
  const out = [];
  for (let x = area[0]; x <= area[2]; x += step) for (let y = area[1]; y <= area[3]; y += step) out.push([x, y, (x - x0) ** 2 + (y - y0) ** 2]);
  return out.sort((a, b) => a[2] - b[2]);
}

const bounds = (ring) => {
  const xs = ring.map(([x]) => x);
  const ys = ring.map(([, y]) => y);
  return [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
};
const grown = (b, d) => [b[0] - d, b[1] - d, b[2] + d, b[3] + d];

// The lattices a territory's loci may stand on: its centre moved by fractions of the spacing.
function lattices([x0, y0]) {
  const out = [];
  for (let i = 0; i < 4; ++i) for (let j = 0; j < 4; ++j) out.push([x0 + (i * LOCUS_SPACING) / 4, y0 + (j * LOCUS_SPACING) / 4]);
  return out;
}

// The points of the lattice at that origin whose marker squares lie inside one of the rings.
function cellsInside(rings, [x0, y0]) {
  const b = bounds(rings.flat());
  const cells = [];
  for (let x = x0 - Math.ceil((x0 - b[0]) / LOCUS_SPACING) * LOCUS_SPACING; x <= b[2]; x += LOCUS_SPACING) {
    for (let y = y0 - Math.ceil((y0 - b[1]) / LOCUS_SPACING) * LOCUS_SPACING; y <= b[3]; y += LOCUS_SPACING) {
      if (rings.some((ring) => boxInside(ring, square([x, y])))) cells.push([x, y]);
    }
  }
  return cells;
}

// How many markers fit inside the land beside what covers it, on the best of its lattices.
const roomLeft = (cellSets, covers) => Math.max(...cellSets.map((cells) => cells.filter((c) => !covers.some((o) => overlaps(o, square(c)))).length));

// A name goes inside its land, with its badge when that fits too: where it leaves room inside
// for the land's markers, nearest to the centre among such places.
function labelInside(p, size, badge, badgeInside, placed, cellSets, markers) {
  const area = bounds(p.ring);
  let best = null;
  for (const [x, y, d] of centresAround(area, [p.x, p.y], Math.max(FIT_STEP, (area[2] - area[0]) / 200, (area[3] - area[1]) / 200))) {
    const label = labelAt(size, badge, x, y);
    const [box, badgeCover] = label.cover;
    if (!boxInside(p.ring, box) || placed.some((o) => overlaps(o, box))) continue;
    if (badgeCover && (placed.some((o) => overlaps(o, badgeCover)) || (badgeInside && !boxInside(p.ring, badgeCover)))) continue;
    const room = Math.min(markers, roomLeft(cellSets, label.cover));
    if (!best || room > best.room) best = { room, d, box: round4(box), cover: label.cover };
    if (room >= markers) break;
  }
  return best && { box: best.box, cover: best.cover };
}

// A land too small for its name has it beside, clear of the names already placed and, where
// that can be, over the sea rather than over other land.
function labelBeside(id, p, size, badge, overSea, lands, placed) {
  const free = (label) => label.cover.every((c) => onBoard(c) && !placed.some((o) => overlaps(o, c))
    && (!overSea || lands.every((l) => l.id === id || boxClearOf(l.ring, c))));
  for (const [x, y] of centresAround(grown(bounds(p.ring), overSea ? BESIDE_OVER_SEA : BESIDE), [p.x, p.y], 0.02)) {
    const label = labelAt(size, badge, x, y);
    if (free(label)) return { box: round4(label.box), cover: label.cover };
  }
  return null;
}

// The capital picture is 12 pixels square; its box holds it at the opening scale.
const CAPITAL_SIDE = px(13);

// The capital square inside its land, clear of the names, where it leaves the most room for the
// land's markers, nearest to the centre among such places; null when there is none.
function placeCapital(p, covers, cellSets) {
  let best = null;
  for (const [x, y] of centresAround(bounds(p.ring), [p.x, p.y], 0.005)) {
    const box = [x - CAPITAL_SIDE / 2, y - CAPITAL_SIDE / 2, x + CAPITAL_SIDE / 2, y + CAPITAL_SIDE / 2];
    if (!boxInside(p.ring, box) || covers.some((c) => overlaps(c, grown(box, px(1))))) continue;
    const room = roomLeft(cellSets, [...covers, box]);
    if (!best || room > best.room) best = { room, box: round4(box) };
  }
  return best && best.box;
}

const square = ([x, y]) => [x - MARKER_HALF, y - MARKER_HALF, x + MARKER_HALF, y + MARKER_HALF];
const keepsApart = ([x, y], [u, v]) => Math.abs(x - u) >= MARKER_GAP || Math.abs(y - v) >= MARKER_GAP;

// Loci in reading order, rows top down; the last one is the one with room on its right for a
// stack's overflow row, since the row starts there.
function order(loci, roomAt) {
  const rows = [...loci].sort((a, b) => a[1] - b[1] || a[0] - b[0]);
  const last = [...rows].reverse().find((l) => roomAt(l));
  return last ? [...rows.filter((l) => l !== last), last] : rows;
}

// The marker loci of every territory on its own lattice around its centre: squares inside the
// territory first, then squares centred in it (for a sea zone, covering no land), then (for a
// territory too small for its stacks) squares centred over the sea next to it. None covers a name, a badge, a
// capital or another territory's markers and their overflow rows.
function placeLoci(territories, covers, lands) {
  const taken = [];
  // A pixel to spare against rounding on screen.
  const blocked = (c) => covers.some((o) => overlaps(o, grown(square(c), px(1)))) || taken.some((t) => !keepsApart(t, c));
  const chosen = new Map(territories.map((t) => [t.id, []]));
  const candidates = new Map(territories.map((t) => {
    const sets = lattices(t.anchor).map((o) => [o, cellsInside(t.rings, o)]);
    const free = ([, cells]) => cells.filter((c) => !covers.some((o) => overlaps(o, square(c)))).length;
    const [origin] = sets.reduce((a, b) => (free(b) > free(a) ? b : a));
    const out = [];
    for (let i = -24; i <= 24; ++i) {
      for (let j = -16; j <= 16; ++j) {
        const c = [origin[0] + i * LOCUS_SPACING, origin[1] + j * LOCUS_SPACING];
        if (onBoard(square(c))) out.push([c, i * i + j * j]);
      }
    }
    return [t.id, out.sort((a, b) => a[1] - b[1]).map(([c]) => c)];
  }));
  const overSea = (c) => lands.every((l) => !inside(l.ring, ...c));
  const coversNoLand = (c) => lands.every((l) => boxClearOf(l.ring, square(c)));
  // The overflow row of a stack runs on from its last locus, each marker a picture's width on:
  // the last locus is the first one found with room there, and the row is kept free of all
  // other markers from then on.
  const rowRight = (l, k) => [l[0] + k * MARKER, l[1]];
  const roomAt = (l) => {
    for (let k = 1; k <= OVERFLOW_ROOM; ++k) {
      const c = rowRight(l, k);
      if (covers.some((o) => overlaps(o, grown(square(c), px(1)))) || taken.some((o) => o !== l && !keepsApart(o, c)) || !onBoard(square(c))) return false;
    }
    return true;
  };
  const lastOf = new Map();
  const reserve = (id) => {
    if (lastOf.has(id)) return;
    const last = order(chosen.get(id), () => false).reverse().find(roomAt);
    if (!last) return;
    lastOf.set(id, last);
    for (let k = 1; k <= OVERFLOW_ROOM; ++k) taken.push(rowRight(last, k));
  };
  // Every territory first gets one locus with room for its row, then loci for its opening
  // stacks, then for its purchases, then what room its own area has left.
  for (const pass of ['first', 'least', 'need', 'want']) {
    for (const t of territories) {
      const mine = chosen.get(t.id);
      const limit = pass === 'first' ? 1 : t[pass];
      // Until the territory has a last locus, one with room for the row comes first.
      const take = (accept) => {
        for (const roomFirst of [true, false]) {
          for (const c of candidates.get(t.id)) {
            if (mine.length >= limit) return;
            if (roomFirst && !lastOf.has(t.id) && !roomAt(c)) continue;
            if (!mine.includes(c) && !blocked(c) && accept(c)) {
              mine.push(c);
              taken.push(c);
              reserve(t.id);
            }
          }
        }
      };
      const near = grown(bounds(t.rings.flat()), SPILL_REACH);
      const nearby = (c) => c[0] > near[0] && c[0] < near[2] && c[1] > near[1] && c[1] < near[3];
      take((c) => t.rings.some((ring) => boxInside(ring, square(c))));
      take((c) => t.rings.some((ring) => inside(ring, ...c)) && (t.land || coversNoLand(c)));
      if (pass !== 'want') take((c) => nearby(c) && overSea(c));
      if (pass === 'first' || pass === 'least' || (pass === 'need' && t.purchases)) take(nearby);
      // The opening's stacks must all show, however far they have to go for room.
      for (let reach = 2; reach <= 4 && (pass !== 'want' && (pass !== 'need' || t.purchases)); ++reach) {
        const further = grown(bounds(t.rings.flat()), reach * SPILL_REACH);
        take((c) => c[0] > further[0] && c[0] < further[2] && c[1] > further[1] && c[1] < further[3]);
      }
    }
  }
  const result = new Map();
  const crowded = territories.filter((t) => !lastOf.has(t.id)).map((t) => t.id);
  if (crowded.length) console.log(`no room for an overflow row in ${crowded.join(', ')}`);
  for (const t of territories) result.set(t.id, order(chosen.get(t.id), (l) => l === lastOf.get(t.id)));
  return result;
}

// The map labels of the catalog, texts 128 on, one for each land territory in ascending order.
function labelTexts(root) {
  const source = readFileSync(join(root, 'foundation/texts/CatalogTexts.cpp'), 'utf8');
  const texts = new Map();
  for (const [, id, text] of source.matchAll(/\/\*\s*(\d+) \*\/ "((?:[^"\\]|\\.)*)"/g)) texts.set(Number(id), text.replace(/\\n/g, '\n'));
  return texts;
}

function file(entries) {
  return `${DECLARATION}<Zel>${entries.join('')}</Zel>`;
}

// The rings of a territory in map units: its parts, or its outline.
function ringsOf(map, id) {
  const parts = map.parts.filter((p) => p.id === id).map((p) => p.ring);
  return (parts.length ? parts : [map.outlines.get(id)]).map((r) => units(r)[0]);
}

const area = (b) => (b[2] - b[0]) * (b[3] - b[1]);

export function writeLabels(root, map) {
  const dir = join(root, 'data/Data/Map');
  mkdirSync(dir, { recursive: true });
  const centroids = [];
  const poles = new Map();
  for (let t = 1; t <= 130; ++t) {
    const p = pole(map, t);
    poles.set(t, p);
    centroids.push(`<TerritoryCentroids><TerritoryId>${t}</TerritoryId><Centroids><Centroid>${num(p.x)}${num(p.y)}</Centroid></Centroids></TerritoryCentroids>`);
  }
  const { setup } = map;
  const texts = labelTexts(root);
  const land = [...setup.land].sort((a, b) => a - b);
  const lands = land.flatMap((id) => ringsOf(map, id).map((ring) => ({ id, ring })));
  const labelTextOf = (t) => texts.get(128 + land.indexOf(t));
  const badged = (t) => (setup.values.get(t) ?? 0) > 0;
  // Names inside their land first, then the capitals clear of them (a capital the name leaves no
  // room for takes it back), then the names that need the room beside their land.
  const labels = new Map();
  const capitalBoxes = [];
  const placed = () => [...capitalBoxes.map(({ box }) => grown(box, px(1))), ...[...labels.values()].flatMap((l) => l.cover)];
  const size = (t) => textSize(labelTextOf(t));
  const place = (step) => {
    for (const t of land) {
      const label = labels.has(t) ? null : step(t);
      if (label) labels.set(t, label);
    }
  };
  const cellSets = new Map(land.map((t) => [t, lattices([poles.get(t).x, poles.get(t).y]).map((o) => cellsInside(ringsOf(map, t), o))]));
  const markersOf = (t) => Math.min(MAX_LOCI, (setup.stacks.get(t) ?? 0) + 2);
  place((t) => labelInside(poles.get(t), size(t), badged(t), true, placed(), cellSets.get(t), markersOf(t)));
  place((t) => labelInside(poles.get(t), size(t), badged(t), false, placed(), cellSets.get(t), markersOf(t)));
  for (const [nation, t] of CAPITALS) {
    const others = () => [...labels].filter(([id]) => id !== t).flatMap(([, l]) => l.cover);
    let box = placeCapital(poles.get(t), [...labels.values()].flatMap((l) => l.cover), cellSets.get(t));
    if (!box) {
      labels.delete(t);
      box = placeCapital(poles.get(t), others(), cellSets.get(t));
    }
    capitalBoxes.push({ nation, box });
  }
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), true, lands, placed()));
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), false, lands, placed()));
  for (const t of land) if (!labels.has(t)) throw new Error(`no room for the name of ${t}`);
  const covers = placed();
  const territories = [];
  for (let t = 1; t <= 130; ++t) {
    const rings = ringsOf(map, t);
    const stacks = setup.stacks.get(t) ?? 0;
    territories.push({ id: t, rings, anchor: [poles.get(t).x, poles.get(t).y], land: setup.land.has(t), want: MAX_LOCI,
      need: setup.complexes.has(t) ? PURCHASE_LOCI : stacks + 1, purchases: setup.complexes.has(t), least: Math.max(1, stacks), size: area(bounds(rings.flat())) });
  }
  // Land with complexes first, where purchases come in; then small land, which needs the sea
  // beside it that the sea zones can spare.
  territories.sort((a, b) => Number(b.purchases) - Number(a.purchases) || Number(b.land) - Number(a.land) || a.size - b.size);
  const loci = placeLoci(territories, covers, lands);
  const markers = [];
  for (let t = 1; t <= 130; ++t) {
    markers.push(`<MarkerLoci><TerritoryId>${t}</TerritoryId><Loci>${loci.get(t).map(([x, y]) => `<Locus>${num(x)}${num(y)}</Locus>`).join('')}</Loci></MarkerLoci>`);
  }
  const capitals = capitalBoxes.map(({ nation, box }) =>
    `<Capital><NationId>${nation}</NationId><Box>${box.map(num).join('')}</Box></Capital>`);
  const labelEntries = land.map((t) =>
    `<TerritoryLabel><TerritoryId>${t}</TerritoryId><Box>${labels.get(t).box.map(num).join('')}</Box></TerritoryLabel>`);
  writeFileSync(join(dir, 'TerritoryCentroids.zel'), file(centroids));
  writeFileSync(join(dir, 'TerritoryLabels.zel'), file(labelEntries));
  writeFileSync(join(dir, 'MarkerLoci.zel'), file(markers));
  writeFileSync(join(dir, 'CapitalLabels.zel'), file(capitals));
  return { labels, capitalBoxes, loci };
}
