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
// A land too small for its name at the opening scale shows it from the finest scale on.
const FINEST_SCALE = 0.005;
const px = (n) => n * OPENING_SCALE;
// Advances of the label font (DejaVu Sans, 12 pixels a line) for characters 32 to 126.
const ADVANCES = [3, 4, 5, 9, 7, 10, 8, 3, 4, 4, 5, 9, 3, 4, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 3, 3, 9, 9, 9, 5, 10,
  7, 7, 7, 8, 7, 6, 8, 8, 3, 3, 7, 6, 9, 8, 8, 6, 8, 7, 7, 6, 8, 7, 10, 7, 6, 7, 4, 3, 4, 9, 5, 5, 6, 7, 6, 7, 6, 4,
  7, 7, 3, 3, 6, 3, 10, 7, 6, 7, 7, 4, 5, 4, 7, 6, 8, 6, 6, 5, 7, 3, 7, 9];
const LINE_HEIGHT = 12;
// The capital picture is 12 pixels square; its box holds it at the opening scale.
const CAPITAL_SIDE = px(13);
// The box holds its text with a pixel to spare on every side.
const LABEL_MARGIN = 1;
// The names of two lands keep this far apart, so that they do not read as one.
const NAME_GAP = 3;
// The value badge hangs under the box: a disc of the value's bold text plus two pixels.
const BADGE_WIDTH = 20;
const BADGE_HEIGHT = 20;
// Unit pictures are 24 pixels square. Loci keep 26 pixels apart, so that markers keep a gap of a
// pixel or more however their loci round to pixels.
const MARKER = px(24);
const MARKER_HALF = MARKER / 2;
const LOCUS_SPACING = px(26);
// The room a name leaves inside its land for its markers: its opening stacks and two more, up
// to eight.
const MAX_LOCI = 8;
// The most markers a land held at once in the robots' tournament games (Russia, 13, in a round's
// combat movement): every territory has a locus for each.
const LOCI = 13;
// Off its coast, a land's marker has its centre in the sea at most this far from the land, and no
// other land nearer.
const OFF_COAST = 1.4 * MARKER;
// A locus keeps this far from the edge of its ground, so that it rounds to a pixel on it.
const EDGE_MARGIN = px(2);
const FIT_STEP = 0.01;
// How far from its land a name may stand: a little way over the sea, or further over anything.
const BESIDE_OVER_SEA = 0.3;
const BESIDE = 0.6;

const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
const overlapArea = (a, b) => Math.max(0, Math.min(a[2], b[2]) - Math.max(a[0], b[0])) * Math.max(0, Math.min(a[3], b[3]) - Math.max(a[1], b[1]));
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

// The label box centred at (x, y), and what it covers on screen: the box, its badge and, for a
// capital's land, the capital picture right beside the name.
function labelAt([w, h], badge, x, y, capital = false, scale = OPENING_SCALE) {
  const hw = (w / 2 + LABEL_MARGIN) * scale;
  const hh = (h / 2 + LABEL_MARGIN) * scale;
  const box = [x - hw, y - hh, x + hw, y + hh];
  const cover = [box];
  if (badge) cover.push([x - px(BADGE_WIDTH / 2), box[3], x + px(BADGE_WIDTH / 2), box[3] + px(BADGE_HEIGHT)]);
  if (!capital) return { box, cover };
  const side = [box[2] + px(1), y - CAPITAL_SIDE / 2, box[2] + px(1) + CAPITAL_SIDE, y + CAPITAL_SIDE / 2];
  cover.push(grown(side, px(1)));
  return { box, cover, capital: round4(side) };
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
      if (markerInside(rings, [x, y])) cells.push([x, y]);
    }
  }
  return cells;
}

// How many markers fit inside the land beside what covers it, on the best of its lattices.
const roomLeft = (cellSets, covers) => Math.max(...cellSets.map((cells) => cells.filter((c) => !covers.some((o) => overlaps(o, square(c)))).length));

// A name goes inside its land, with its badge when that fits too: where it leaves room inside
// for the land's markers, nearest to the centre among such places.
function labelInside(p, size, badge, badgeInside, placed, cellSets, markers, capital = false) {
  const area = bounds(p.ring);
  let best = null;
  for (const [x, y, d] of centresAround(area, [p.x, p.y], Math.max(FIT_STEP, (area[2] - area[0]) / 200, (area[3] - area[1]) / 200))) {
    const label = labelAt(size, badge, x, y, capital);
    const [box] = label.cover;
    const badgeCover = badge && label.cover[1];
    if (!boxInside(p.ring, box) || placed.some((o) => overlaps(o, box))) continue;
    if (badgeCover && (placed.some((o) => overlaps(o, badgeCover)) || (badgeInside && !boxInside(p.ring, badgeCover)))) continue;
    if (capital && (!boxInside(p.ring, label.capital) || placed.some((o) => overlaps(o, label.cover.at(-1))))) continue;
    const room = Math.min(markers, roomLeft(cellSets, label.cover));
    if (!best || room > best.room) best = { room, d, box: round4(box), cover: label.cover, capital: label.capital };
    if (room >= markers) break;
  }
  return best && { box: best.box, cover: best.cover, capital: best.capital };
}

// Whether a point of a 5 by 5 grid over the box lies in one of the lands, so that the box
// reaches into its land.
function reachesInto(lands, box) {
  for (let i = 0; i <= 4; ++i) {
    for (let j = 0; j <= 4; ++j) {
      const x = box[0] + ((box[2] - box[0]) * i) / 4;
      const y = box[1] + ((box[3] - box[1]) * j) / 4;
      if (lands.some((l) => inside(l.ring, x, y))) return true;
    }
  }
  return false;
}

// A land too small for its name has it beside, clear of the names already placed and, where
// that can be, over the sea rather than over other land.
function labelBeside(id, p, size, badge, overSea, lands, placed, reach = overSea ? BESIDE_OVER_SEA : BESIDE, scale = OPENING_SCALE) {
  const own = lands.filter((l) => l.id === id);
  const free = (label) => reachesInto(own, label.box) && label.cover.every((c) => onBoard(c) && !placed.some((o) => overlaps(o, c))
    && (!overSea || lands.every((l) => l.id === id || boxClearOf(l.ring, c))));
  for (const [x, y] of centresAround(grown(bounds(p.ring), reach), [p.x, p.y], 0.02)) {
    const label = labelAt(size, badge, x, y, false, scale);
    if (free(label)) return { box: round4(label.box), cover: label.cover };
  }
  return null;
}


// The capital square inside its land, clear of the names, where it leaves the most room for the
// land's markers, nearest to the centre among such places; null when there is none.
function placeCapital(p, covers, cells) {
  let best = null;
  for (const [x, y] of centresAround(bounds(p.ring), [p.x, p.y], 0.01)) {
    const box = [x - CAPITAL_SIDE / 2, y - CAPITAL_SIDE / 2, x + CAPITAL_SIDE / 2, y + CAPITAL_SIDE / 2];
    if (!boxInside(p.ring, box) || covers.some((c) => overlaps(c, grown(box, px(1))))) continue;
    const room = packed(cells, [...covers, grown(box, px(1))]);
    if (!best || room > best.room) best = { room, box: round4(box) };
  }
  return best && best.box;
}

// The marker squares on a fine grid that lie inside the rings.
function fineCellsInside(rings) {
  const b = bounds(rings.flat());
  const step = LOCUS_SPACING / 4;
  const cells = [];
  for (let y = b[1]; y <= b[3]; y += step) for (let x = b[0]; x <= b[2]; x += step) if (rings.some((ring) => boxInside(ring, square([x, y])))) cells.push([x, y]);
  return cells;
}

// How many markers a marker apart those cells hold beside what covers them, taken in rows.
function packed(cells, covers) {
  const taken = [];
  for (const c of cells) {
    if (covers.some((o) => overlaps(o, grown(square(c), px(1)))) || taken.some((o) => !keepsApart(o, c))) continue;
    taken.push(c);
  }
  return taken.length;
}

const square = ([x, y]) => [x - MARKER_HALF, y - MARKER_HALF, x + MARKER_HALF, y + MARKER_HALF];
// Whether a marker there lies inside one of the rings, with a pixel to spare for rounding.
const markerInside = (rings, c) => rings.some((ring) => boxInside(ring, grown(square(c), px(1))));
const keepsApart = ([x, y], [u, v]) => Math.abs(x - u) >= LOCUS_SPACING || Math.abs(y - v) >= LOCUS_SPACING;

// The distance from the point to the nearest edge of the ring.
function distanceToRing(ring, [x, y]) {
  let best = Infinity;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [ax, ay] = ring[j];
    const [bx, by] = ring[i];
    const dx = bx - ax;
    const dy = by - ay;
    const t = dx || dy ? Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy))) : 0;
    best = Math.min(best, Math.hypot(ax + t * dx - x, ay + t * dy - y));
  }
  return best;
}

// The marker loci of every territory, laid out together at the opening scale. A marker's centre
// stands on its territory's own ground (a sea zone's ground keeps off the islands in it) or, for a
// land, in the sea just off its own coast, nearer it than any other land, never over another land.
// First every territory takes
// places for its opening stacks clear of every other marker, name, badge and capital, the most
// crowded first: on its own ground, else off its coast, as much over its land as can be, shared
// out a locus at a time among the lands that still lack one. Then each takes more such places
// for a round's arrivals and purchases, up to LOCI; where its ground and coast have no clear place
// left, the rest stand over its own markers, where they hide the least.
class LociLayout {
  constructor(territories, lands, covers, capitals) {
    this.territories = territories;
    this.lands = lands.map((l) => ({ ...l, box: grown(bounds(l.ring), EDGE_MARGIN) }));
    this.covers = covers;
    this.capitals = capitals;
    this.taken = [];
  }

  // Whether a marker of the territory may stand at c: on the board, clear of every capital and
  // of the names and badges of the others (and of its own, unless it may cover them), and apart
  // from every locus.
  free(t, c, ownCovers = true) {
    const sq = grown(square(c), px(1));
    if (!onBoard(sq) || this.capitals.some((b) => overlaps(b, sq))) return false;
    for (const [id, boxes] of this.covers) if ((id !== t || ownCovers) && boxes.some((b) => overlaps(b, sq))) return false;
    return this.taken.every(({ at }) => keepsApart(at, c));
  }

  // Whether c lies on a land, or within the margin of one's edge.
  nearLand(c) {
    return this.lands.some(({ ring, box }) => box[0] <= c[0] && c[0] <= box[2] && box[1] <= c[1] && c[1] <= box[3]
      && (inside(ring, ...c) || distanceToRing(ring, c) < EDGE_MARGIN));
  }

  // Whether another land than t comes nearer c than the distance.
  nearerLand(t, c, distance) {
    return this.lands.some(({ id, ring, box }) => id !== t && box[0] - distance <= c[0] && c[0] <= box[2] + distance
      && box[1] - distance <= c[1] && c[1] <= box[3] + distance && distanceToRing(ring, c) < distance);
  }

  // Where a marker centred at c stands for the territory: 'own' on its ground, 'coast' in the sea
  // just off a land's coast and nearer it than any other land, null anywhere else. Either keeps
  // the margin from every edge, and a coast the margin nearer than any other.
  ground(t, c) {
    const { rings, land } = this.territories.get(t);
    if (!onBoard([c[0] - EDGE_MARGIN, c[1] - EDGE_MARGIN, c[0] + EDGE_MARGIN, c[1] + EDGE_MARGIN])) return null;
    const own = rings.some((r) => inside(r, ...c) && distanceToRing(r, c) >= EDGE_MARGIN);
    if (land) {
      if (own) return 'own';
      const off = Math.min(...rings.map((r) => distanceToRing(r, c)));
      return off <= OFF_COAST && !this.nearLand(c) && !this.nearerLand(t, c, off + EDGE_MARGIN) ? 'coast' : null;
    }
    return own && !this.nearLand(c) ? 'own' : null;
  }

  // How much of a marker there stands over the territory itself, in 25ths.
  onLand(t, c) {
    c.onLand ??= (() => {
      const sq = square(c.at);
      const { rings } = this.territories.get(t);
      let n = 0;
      for (let i = 0; i < 5; ++i) for (let j = 0; j < 5; ++j) n += rings.some((r) => inside(r, sq[0] + ((sq[2] - sq[0]) * (i + 0.5)) / 5, sq[1] + ((sq[3] - sq[1]) * (j + 0.5)) / 5));
      return n;
    })();
    return c.onLand;
  }

  // A sea zone's ground is its water: a marker there keeps off the islands in it.
  offIslands(t, c) {
    const sq = grown(square(c), px(1));
    return this.territories.get(t).islands.every((ring) => boxClearOf(ring, sq));
  }

  // The locus becomes the territory's k-th, by default its last.
  take(t, c, k = this.territories.get(t).loci.length) {
    this.territories.get(t).loci.splice(k, 0, c);
    this.taken.push({ t, at: c });
  }

  // The points of a lattice, at the best of several origins, whose markers stand inside the
  // territory clear of everything, nearest to its centre first.
  lattice(t) {
    const { rings, pole } = this.territories.get(t);
    let best = [];
    for (let i = 0; i < 8; ++i) {
      for (let j = 0; j < 8; ++j) {
        const origin = [pole.x + (i * LOCUS_SPACING) / 8, pole.y + (j * LOCUS_SPACING) / 8];
        const cells = cellsInside(rings, origin).filter((c) => this.offIslands(t, c) && this.free(t, c));
        const near = (cs) => cs.sort((a, b) => Math.hypot(a[0] - pole.x, a[1] - pole.y) - Math.hypot(b[0] - pole.x, b[1] - pole.y));
        if (Math.min(cells.length, LOCI) > Math.min(best.length, LOCI)) best = near(cells);
      }
    }
    return best;
  }

  // The places a marker of the territory may stand on a fine grid, nearest to its centre first:
  // those whose whole marker lies on its ground (within), then those whose centre does, then
  // those off its coast.
  candidates(t) {
    const terr = this.territories.get(t);
    terr.nearby ??= (() => {
      const { rings, pole, land } = terr;
      const area = land ? grown(bounds(rings.flat()), OFF_COAST) : bounds(rings.flat());
      const out = [];
      for (const [x, y] of centresAround(area, [pole.x, pole.y], 0.02)) {
        const ground = this.ground(t, [x, y]);
        if (ground) out.push({ at: [x, y], ground, within: ground === 'own' && markerInside(rings, [x, y]) && this.offIslands(t, [x, y]) });
      }
      const rank = (c) => (c.within ? 0 : c.ground === 'own' ? 1 : 2);
      return out.sort((a, b) => rank(a) - rank(b));
    })();
    return terr.nearby;
  }

  // The territory's own ground for its opening stacks: its lattice, then what lies between.
  placeInside(t) {
    const terr = this.territories.get(t);
    terr.cells = this.lattice(t);
    for (const c of terr.cells.splice(0, terr.needed)) this.take(t, c);
    if (terr.loci.length >= terr.needed) return;
    for (const { at } of this.candidates(t).filter((c) => c.within)) if (terr.loci.length < terr.needed && this.free(t, at)) this.take(t, at);
  }

  // One more clear locus for a territory that lacks one, at the best of its choices; whether
  // there was one.
  placeOne(t) {
    const [c] = this.choices(t);
    if (c) this.take(t, c.at);
    return Boolean(c);
  }

  // Where one more clear locus of the territory may go, best first: clear of its own name and
  // badge, the most over its land first, else over as little of them as can be.
  choices(t) {
    const covered = ({ at }) => (this.covers.get(t) ?? []).reduce((sum, b) => sum + overlapArea(b, square(at)), 0);
    for (const ownCovers of [true, false]) {
      const found = this.candidates(t).filter((c) => this.free(t, c.at, ownCovers));
      if (found.length) return ownCovers ? found.sort((a, b) => this.onLand(t, b) - this.onLand(t, a)) : found.sort((a, b) => covered(a) - covered(b));
    }
    return [];
  }

  // A clear locus for the territory where one other territory's locus alone stands in the way,
  // that one moved to another clear place of its own; whether there was one.
  placeByMoving(t) {
    for (const { at } of this.candidates(t)) {
      const blocking = this.taken.filter((o) => !keepsApart(o.at, at));
      if (blocking.length !== 1 || blocking[0].t === t) continue;
      const [other] = blocking;
      const k = this.release(other);
      if (this.free(t, at, false)) {
        this.take(t, at);
        const [c] = this.choices(other.t);
        if (c) {
          this.take(other.t, c.at, k);
          return true;
        }
        this.release(this.taken.at(-1));
      }
      this.take(other.t, other.at, k);
    }
    return false;
  }

  // Takes the locus out again; where it stood among its territory's loci.
  release(o) {
    const loci = this.territories.get(o.t).loci;
    const k = loci.indexOf(o.at);
    loci.splice(k, 1);
    this.taken.splice(this.taken.indexOf(o), 1);
    return k;
  }

  // More clear loci, up to LOCI: on its ground, then off its coast.
  placeClear(t) {
    const terr = this.territories.get(t);
    for (const c of terr.cells) if (terr.loci.length < LOCI && this.free(t, c)) this.take(t, c);
    if (terr.loci.length >= LOCI) return;
    for (const { at } of this.candidates(t)) if (terr.loci.length < LOCI && this.free(t, at)) this.take(t, at);
  }

  // The rest, up to LOCI, over the territory's own markers: each where it hides the least of the
  // markers already there, of the other territories' names, badges and capitals, and of its own
  // name and badge, over its own ground rather than off its coast.
  placeOver(t) {
    const terr = this.territories.get(t);
    const weighed = [
      ...[...this.covers].flatMap(([id, boxes]) => boxes.map((box) => ({ box, weight: id === t ? 0.5 : 1.5 }))),
      ...this.capitals.map((box) => ({ box, weight: 1.5 })),
    ];
    const hidden = (sq, boxes) => boxes.reduce((sum, { box, weight }) => sum + weight * overlapArea(box, sq), 0);
    const places = this.candidates(t).map((c) => {
      const sq = square(c.at);
      return { at: c.at, sq, cost: hidden(sq, weighed) + (c.ground === 'own' ? 0 : (MARKER * MARKER) / 4) };
    });
    while (terr.loci.length < LOCI && places.length) {
      const markers = this.taken.map((o) => ({ box: square(o.at), weight: o.t === t ? 1 : 1.5 }));
      let best = null;
      for (const c of places) {
        const cost = c.cost + hidden(c.sq, markers.filter(({ box }) => overlaps(box, c.sq)));
        if (!best || cost < best.cost) best = { c, cost };
      }
      this.take(t, best.c.at);
    }
  }

  run() {
    const ids = [...this.territories.keys()];
    const room = new Map(ids.map((t) => [t, this.lattice(t).length - this.territories.get(t).needed]));
    ids.sort((a, b) => room.get(a) - room.get(b));
    for (const t of ids) this.placeInside(t);
    const lacking = () => ids.filter((t) => this.territories.get(t).loci.length < this.territories.get(t).needed && !this.territories.get(t).stuck);
    // The territory with the fewest places left goes first, so that its neighbours leave it some.
    for (let short = lacking(); short.length; short = lacking()) {
      const left = (t) => this.choices(t).length;
      const t = short.reduce((a, b) => (left(b) < left(a) ? b : a));
      if (!this.placeOne(t) && !this.placeByMoving(t)) this.territories.get(t).stuck = true;
    }
    for (const t of ids) this.placeClear(t);
    for (const t of ids) this.placeOver(t);
    return new Map(ids.map((t) => [t, this.territories.get(t).loci]));
  }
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


export function writeLabels(root, map) {
  const dir = join(root, 'data/Data/Map');
  mkdirSync(dir, { recursive: true });
  const centroids = [];
  const poles = new Map();
  const { setup } = map;
  for (let t = 1; t <= 130; ++t) {
    const p = pole(map, t);
    poles.set(t, p);
    centroids.push(`<TerritoryCentroids><TerritoryId>${t}</TerritoryId><Centroids><Centroid>${num(p.x)}${num(p.y)}</Centroid></Centroids></TerritoryCentroids>`);
  }
  const texts = labelTexts(root);
  const land = [...setup.land].sort((a, b) => a - b);
  const lands = land.flatMap((id) => ringsOf(map, id).map((ring) => ({ id, ring })));
  const labelTextOf = (t) => texts.get(128 + land.indexOf(t));
  const badged = (t) => (setup.values.get(t) ?? 0) > 0;
  // Names inside their land first, where they leave the most room for its markers, a capital's
  // land with its capital beside its name; then the capitals of lands whose name needs room
  // beside them (a capital that the names leave no room for takes its land's name back); then the
  // names beside their land. The markers are laid out around them after.
  const labels = new Map();
  const capitalBoxes = [];
  const placed = (gap = NAME_GAP) => [...capitalBoxes.map(({ box }) => grown(box, px(1))),
    ...[...labels.values()].flatMap((l) => l.cover.map((c, k) => (k ? c : grown(c, px(gap)))))];
  const size = (t) => textSize(labelTextOf(t));
  const place = (step) => {
    for (const t of land) {
      const label = labels.has(t) ? null : step(t);
      if (label) labels.set(t, label);
    }
  };
  const cellSets = new Map(land.map((t) => [t, lattices([poles.get(t).x, poles.get(t).y]).map((o) => cellsInside(ringsOf(map, t), o))]));
  const markersOf = (t) => Math.min(MAX_LOCI, (setup.stacks.get(t) ?? 0) + 2);
  const capitalOf = new Map(CAPITALS.map(([nation, t]) => [t, nation]));
  for (const badgeInside of [true, false]) {
    place((t) => capitalOf.has(t) && labelInside(poles.get(t), size(t), badged(t), badgeInside, placed(), cellSets.get(t), markersOf(t), true));
  }
  for (const [t, nation] of capitalOf) if (labels.has(t)) capitalBoxes.push({ nation, box: labels.get(t).capital });
  place((t) => labelInside(poles.get(t), size(t), badged(t), true, placed(), cellSets.get(t), markersOf(t)));
  place((t) => labelInside(poles.get(t), size(t), badged(t), false, placed(), cellSets.get(t), markersOf(t)));
  for (const [nation, t] of CAPITALS.filter(([, t]) => !capitalBoxes.some(({ nation }) => nation === capitalOf.get(t)))) {
    const others = () => [...labels].filter(([id]) => id !== t).flatMap(([, l]) => l.cover);
    const cells = fineCellsInside(ringsOf(map, t));
    let box = placeCapital(poles.get(t), [...labels.values()].flatMap((l) => l.cover), cells);
    if (!box) {
      labels.delete(t);
      box = placeCapital(poles.get(t), others(), cells);
    }
    capitalBoxes.push({ nation, box });
  }
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), false, lands, placed(), 0));
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), true, lands, placed()));
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), false, lands, placed()));
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), false, lands, placed(), 2 * BESIDE));
  // Where that leaves a land no room, its name may stand right against another.
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), false, lands, placed(0), 2 * BESIDE));
  place((t) => labelBeside(t, poles.get(t), size(t), badged(t), false, lands, placed(), BESIDE, FINEST_SCALE));
  for (const t of land) if (!labels.has(t)) throw new Error(`no room for the name of ${t}`);
  // The markers keep clear of every name and its badge, and of the capital pictures.
  const covers = new Map([...labels].map(([t, l]) => [t, l.capital ? l.cover.slice(0, -1) : l.cover]));
  const capitalCovers = capitalBoxes.map(({ box }) => grown(box, px(1)));
  const territories = new Map();
  for (let t = 1; t <= 130; ++t) {
    const needed = Math.max(1, setup.stacks.get(t) ?? 0);
    const rings = ringsOf(map, t);
    const islands = setup.land.has(t) ? [] : lands.map((l) => l.ring).filter((ring) => overlaps(bounds(ring), bounds(rings.flat())));
    territories.set(t, { rings, islands, land: setup.land.has(t), pole: poles.get(t), needed, loci: [] });
  }
  const markers = [...new LociLayout(territories, lands, covers, capitalCovers).run()].sort(([a], [b]) => a - b).map(([t, loci]) =>
    `<MarkerLoci><TerritoryId>${t}</TerritoryId><Loci>${loci.map(([x, y]) => `<Locus>${num(x)}${num(y)}</Locus>`).join('')}</Loci></MarkerLoci>`);
  capitalBoxes.sort((a, b) => a.nation - b.nation);
  const capitals = capitalBoxes.map(({ nation, box }) =>
    `<Capital><NationId>${nation}</NationId><Box>${box.map(num).join('')}</Box></Capital>`);
  const labelEntries = land.map((t) =>
    `<TerritoryLabel><TerritoryId>${t}</TerritoryId><Box>${labels.get(t).box.map(num).join('')}</Box></TerritoryLabel>`);
  writeFileSync(join(dir, 'TerritoryCentroids.zel'), file(centroids));
  writeFileSync(join(dir, 'TerritoryLabels.zel'), file(labelEntries));
  writeFileSync(join(dir, 'MarkerLoci.zel'), file(markers));
  writeFileSync(join(dir, 'CapitalLabels.zel'), file(capitals));
}
