// The sea zones: a grid of sixteenths of a unit, each cell given to the nearest zone (water
// first), the zone's cells joined, the wedges drawn and the land cut away.
import polygonClipping from 'polygon-clipping';
import { FIXED_RINGS, SEA_LOCKS, SEA_RECTANGLES, SEA_SEEDS, WEDGES } from './design.mjs';
import { HEIGHT, WIDTH, area, largestOuter, project } from './geometry.mjs';

const STEP = 1 / 16;
const COLS = WIDTH / STEP;
const ROWS = Math.round(HEIGHT / STEP);
const LAND_COST = 12;

function pointInRing(ring, x, y) {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if ((yi <= y && y < yj) || (yj <= y && y < yi)) {
      if (x < xi + (xj - xi) * (y - yi) / (yj - yi)) inside = !inside;
    }
  }
  return inside;
}

// Every land ring with its bounds.
function ringBoxes(landRings) {
  const boxes = [];
  for (const [id, rings] of landRings) {
    for (const ring of rings) {
      const xs = ring.map((p) => p[0]);
      const ys = ring.map((p) => p[1]);
      boxes.push({ id, ring, x0: Math.min(...xs), x1: Math.max(...xs), y0: Math.min(...ys), y1: Math.max(...ys) });
    }
  }
  return boxes;
}

const onLand = (boxes, x, y) => boxes.some((b) => x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1 && pointInRing(b.ring, x, y));

// Land just beside the middle of the edge on both sides.
function landOnBothSides(boxes, a, b) {
  const length = Math.hypot(b[0] - a[0], b[1] - a[1]);
  if (length === 0) return true;
  const [nx, ny] = [(a[1] - b[1]) / length * 1e-7, (b[0] - a[0]) / length * 1e-7];
  const [mx, my] = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
  return onLand(boxes, mx + nx, my + ny) && onLand(boxes, mx - nx, my - ny);
}

// Which land territory holds each cell's centre (0 for water).
function landCells(landRings) {
  const boxes = ringBoxes(landRings);
  const cells = new Int32Array(COLS * ROWS);
  for (let r = 0; r < ROWS; ++r) {
    for (let c = 0; c < COLS; ++c) {
      const x = (c + 0.5) * STEP;
      const y = (r + 0.5) * STEP;
      for (const b of boxes) {
        if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) continue;
        if (pointInRing(b.ring, x, y)) {
          cells[r * COLS + c] = b.id;
          break;
        }
      }
    }
  }
  return cells;
}

const neighbours = (i) => {
  const r = Math.floor(i / COLS);
  const c = i % COLS;
  const out = [r * COLS + ((c + 1) % COLS), r * COLS + ((c + COLS - 1) % COLS)];
  if (r > 0) out.push(i - COLS);
  if (r + 1 < ROWS) out.push(i + COLS);
  return out;
};

// Steps over water from every coast of one land territory.
function distanceFrom(cells, id) {
  const dist = new Float64Array(cells.length).fill(Infinity);
  const queue = [];
  for (let i = 0; i < cells.length; ++i) {
    if (cells[i] !== 0) continue;
    if (neighbours(i).some((n) => cells[n] === id)) {
      dist[i] = 0;
      queue.push(i);
    }
  }
  for (let q = 0; q < queue.length; ++q) {
    for (const n of neighbours(queue[q])) {
      if (cells[n] === 0 && dist[n] === Infinity) {
        dist[n] = dist[queue[q]] + 1;
        queue.push(n);
      }
    }
  }
  return dist;
}

const cellOf = ([x, y]) => Math.min(ROWS - 1, Math.floor(y / STEP)) * COLS + Math.min(COLS - 1, Math.floor(x / STEP));

// The whole cell lies in the rectangle.
function inRectangle(i, [l, t, r, b]) {
  const x = (i % COLS) * STEP;
  const y = Math.floor(i / COLS) * STEP;
  return x >= l && x + STEP <= r && y >= t && y + STEP <= b;
}

// The land territories close to each water cell.
const NEAR = 2;
// The land territories closest to each water cell (within NEAR cells, and at most one cell
// farther than the closest).
function nearLand(cells, distances) {
  const closest = new Float64Array(cells.length).fill(Infinity);
  for (const dist of distances.values()) for (let i = 0; i < cells.length; ++i) closest[i] = Math.min(closest[i], dist[i]);
  const near = Array.from({ length: cells.length }, () => null);
  for (const [id, dist] of distances) {
    for (let i = 0; i < cells.length; ++i) {
      if (cells[i] === 0 && dist[i] <= Math.min(NEAR, closest[i] + 1)) (near[i] ??= []).push(id);
    }
  }
  return near;
}

// Every cell to a zone: cheapest path from the zone's seed, water costing 1 and land more. Water
// near land goes only to a zone that borders all that land, while one can have it.
function assignCells(cells, seeds, near, coastsOf, locked) {
  const allowed = (i, z) => !near[i] || near[i].every((l) => coastsOf.get(z).has(l));
  const first = flood(cells, seeds, allowed, locked);
  return flood(cells, seeds, (i, z) => first[i] === 0 || first[i] === z, locked);
}

// Per cell, the land territories whose coast passes through it, with points of that coast
// (null for none).
function coastCells(cells, landRings) {
  const key = (a, b) => [a, b].map((p) => `${p[0].toFixed(7)},${p[1].toFixed(7)}`).sort().join('|');
  const uses = new Map();
  for (const rings of landRings.values()) {
    for (const ring of rings) {
      for (let k = 0; k + 1 < ring.length; ++k) uses.set(key(ring[k], ring[k + 1]), (uses.get(key(ring[k], ring[k + 1])) ?? 0) + 1);
    }
  }
  const boxes = ringBoxes(landRings);
  const coast = Array.from({ length: cells.length }, () => null);
  for (const [id, rings] of landRings) {
    for (const ring of rings) {
      for (let k = 0; k + 1 < ring.length; ++k) {
        const [a, b] = [ring[k], ring[k + 1]];
        // An edge two territories share is a land border, not a coast; so is one along a longer
        // edge of the neighbour (where the neighbour's ring has no point at its end).
        if (uses.get(key(a, b)) > 1 || landOnBothSides(boxes, a, b)) continue;
        const steps = Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) / 0.002) + 1;
        for (let t = 0; t <= steps; ++t) {
          const p = [a[0] + (b[0] - a[0]) * t / steps, a[1] + (b[1] - a[1]) * t / steps];
          const at = (coast[cellOf(p)] ??= new Map());
          if (!at.has(id)) at.set(id, []);
          at.get(id).push(p);
        }
      }
    }
  }
  return coast;
}

// Where two land territories meet: their common points.
function landJunctions(landRings) {
  const seen = new Map();
  for (const [id, rings] of landRings) {
    for (const ring of rings) {
      for (const p of ring) {
        const k = `${p[0].toFixed(6)},${p[1].toFixed(6)}`;
        if (!seen.has(k)) seen.set(k, { p, ids: new Set() });
        seen.get(k).ids.add(id);
      }
    }
  }
  return [...seen.values()].filter((j) => j.ids.size > 1);
}

// A cell where the coasts of two land territories meet and no zone borders all the land in it
// is cut in two by a line through the point where they meet, each half going to a neighbouring
// zone that borders the land in it: the sea boundary then reaches the coast at that point. The
// line is upright or level where one of those parts the coasts, else at another angle. Returns
// the halves per zone; the cut cells belong to no zone as whole cells.
function splitJunctions(owner, coastOf, coastsOf, locked, landRings) {
  const halves = new Map();
  const borders = (zone, l) => zone > 0 && !FIXED_RINGS[zone] && coastsOf.get(zone).has(l);
  for (const j of landJunctions(landRings)) {
    const i = cellOf(j.p);
    if (locked[i] !== 0 || owner[i] === 0 || !coastOf[i]) continue;
    const lands = [...coastOf[i].keys()];
    if (lands.every((l) => borders(owner[i], l))) continue;
    const around = [owner[i], ...nearby(i, 2).map((n) => owner[n])];
    const x0 = (i % COLS) * STEP;
    const y0 = Math.floor(i / COLS) * STEP;
    const cell = [[[x0, y0], [x0 + STEP, y0], [x0 + STEP, y0 + STEP], [x0, y0 + STEP], [x0, y0]]];
    for (const angle of CUT_ANGLES) {
      const normal = [-Math.sin(angle), Math.cos(angle)];
      // Land seen in the cell only at the meeting point leaves it at once: it goes with the
      // side where the other land is not.
      const sides = lands.map((l) => sideOf(coastOf[i].get(l), j.p, normal));
      const before = lands.filter((l, n) => sides[n] < 0);
      const after = lands.filter((l, n) => sides[n] > 0);
      const loose = lands.filter((l, n) => sides[n] === 0 && !coastOf[i].get(l).some((q) => Math.hypot(q[0] - j.p[0], q[1] - j.p[1]) > 1e-9));
      if (before.length + after.length + loose.length !== lands.length || (before.length && after.length && loose.length)) continue;
      (before.length ? after : before).push(...loose);
      if (!before.length || !after.length) continue;
      const zBefore = around.find((z) => before.every((l) => borders(z, l)));
      const zAfter = around.find((z) => after.every((l) => borders(z, l)));
      if (!zBefore || !zAfter || zBefore === zAfter) continue;
      for (const [zone, sign] of [[zBefore, -1], [zAfter, 1]]) {
        const half = polygonClipping.intersection(cell, halfPlane(j.p, angle, sign));
        if (!halves.has(zone)) halves.set(zone, []);
        halves.get(zone).push(...half);
      }
      owner[i] = 0;
      break;
    }
  }
  return halves;
}

// Level, upright, then the angles between, in radians.
const CUT_ANGLES = [0, 90, 45, 135, 22.5, 67.5, 112.5, 157.5].map((d) => d * Math.PI / 180);

// The side of the line through p at the angle where the normal points, times the sign, as a
// square much larger than a cell.
function halfPlane(p, angle, sign) {
  const d = [Math.cos(angle), Math.sin(angle)];
  const n = [-d[1] * sign, d[0] * sign];
  const corner = (a, b) => [p[0] + d[0] * a + n[0] * b, p[1] + d[1] * a + n[1] * b];
  return [[corner(-1, 0), corner(1, 0), corner(1, 2), corner(-1, 2), corner(-1, 0)]];
}

// The cells within the given number of steps, nearest first (the cell itself not included).
function nearby(i, steps) {
  const seen = new Set([i]);
  let ring = [i];
  const out = [];
  for (let s = 0; s < steps; ++s) {
    ring = ring.flatMap(neighbours).filter((n) => !seen.has(n) && seen.add(n));
    out.push(...ring);
  }
  return out;
}

// -1 or 1 when all the points lie on one side of the line through p with that normal, else 0.
function sideOf(points, p, normal) {
  const offsets = points.map((q) => (q[0] - p[0]) * normal[0] + (q[1] - p[1]) * normal[1]);
  const signs = new Set(offsets.filter((v) => Math.abs(v) > 1e-9).map(Math.sign));
  return signs.size === 1 ? [...signs][0] : 0;
}

// A cell on the coast of land its zone does not border goes to a neighbouring zone that borders
// all the land the cell touches, where there is one.
function repairCoasts(owner, coastOf, coastsOf, locked) {
  for (let pass = 0; pass < 8; ++pass) {
    let changed = 0;
    for (let i = 0; i < owner.length; ++i) {
      const z = owner[i];
      if (locked[i] !== 0 || !coastOf[i]) continue;
      const touching = [...coastOf[i].keys()];
      const borders = (zone) => touching.every((l) => coastsOf.get(zone).has(l));
      if (borders(z)) continue;
      const better = flatNeighbours(i).map((n) => owner[n]).find((o) => o !== z && !SEA_RECTANGLES[o] && borders(o));
      if (better) {
        owner[i] = better;
        ++changed;
      }
    }
    if (!changed) break;
  }
}

// Land that borders one sea zone and nothing else lies inside that zone: island to zone.
function islandsOf(landRings, borders) {
  const islands = new Map();
  for (const id of landRings.keys()) {
    const others = borders.filter(([a, b]) => a === id || b === id).map(([a, b]) => (a === id ? b : a));
    if (others.length === 1 && !landRings.has(others[0])) islands.set(id, others[0]);
  }
  return islands;
}

// Cells that belong to a zone from the start: its fixed rectangles and the cells its islands'
// coasts pass through, given as minus the zone.
function lockedCells(cells, landRings, islands) {
  const owner = new Int32Array(cells.length);
  for (const [zone, rects] of Object.entries(SEA_RECTANGLES)) {
    for (let i = 0; i < cells.length; ++i) if (rects.some((r) => inRectangle(i, r))) owner[i] = -Number(zone);
  }
  for (const [zone, rects] of Object.entries(SEA_LOCKS)) {
    for (let i = 0; i < cells.length; ++i) if (owner[i] === 0 && rects.some((r) => inRectangle(i, r))) owner[i] = -Number(zone);
  }
  for (const [island, zone] of islands) {
    if (SEA_RECTANGLES[zone]) continue;
    const touched = new Set();
    for (const ring of landRings.get(island)) {
      for (let k = 0; k + 1 < ring.length; ++k) {
        const [a, b] = [ring[k], ring[k + 1]];
        const steps = Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) / 0.05) + 1;
        for (let t = 0; t <= steps; ++t) touched.add(cellOf([a[0] + (b[0] - a[0]) * t / steps, a[1] + (b[1] - a[1]) * t / steps]));
      }
    }
    for (const i of touched) if (owner[i] === 0) owner[i] = -zone;
  }
  return owner;
}

// Water does not grow across the wrap: each zone stays on the side of the seam it starts on.
const flatNeighbours = (i) => {
  const c = i % COLS;
  return neighbours(i).filter((n) => Math.abs((n % COLS) - c) === 1 || n % COLS === c);
};

// The seed's cell, or the closest one that no zone holds from the start.
function freeCellNear(owner, i) {
  const seen = new Set([i]);
  const queue = [i];
  for (let q = 0; q < queue.length; ++q) {
    if (owner[queue[q]] >= 0) return queue[q];
    for (const n of neighbours(queue[q])) if (!seen.has(n)) seen.add(n) && queue.push(n);
  }
  throw new Error('no free cell');
}

// Ties of cost go to the lower zone, then the lower cell, so that a change in one place does not
// move boundaries elsewhere.
const cheaper = (a, b) => a[0] < b[0] || (a[0] === b[0] && (a[2] < b[2] || (a[2] === b[2] && a[1] < b[1])));

function flood(cells, seeds, allowed, locked) {
  const owner = Int32Array.from(locked);
  const cost = new Float64Array(cells.length).fill(Infinity);
  const heap = [];
  const push = (c, i, z) => {
    heap.push([c, i, z]);
    let k = heap.length - 1;
    while (k > 0) {
      const p = (k - 1) >> 1;
      if (!cheaper(heap[k], heap[p])) break;
      [heap[p], heap[k]] = [heap[k], heap[p]];
      k = p;
    }
  };
  const pop = () => {
    const top = heap[0];
    const last = heap.pop();
    if (heap.length) {
      heap[0] = last;
      let k = 0;
      for (;;) {
        const l = 2 * k + 1;
        const r = l + 1;
        let m = k;
        if (l < heap.length && cheaper(heap[l], heap[m])) m = l;
        if (r < heap.length && cheaper(heap[r], heap[m])) m = r;
        if (m === k) break;
        [heap[m], heap[k]] = [heap[k], heap[m]];
        k = m;
      }
    }
    return top;
  };
  for (const [zone, i] of seeds) push(0, freeCellNear(owner, i), zone);
  // Cells held from the start grow their zone as well.
  for (let i = 0; i < owner.length; ++i) {
    const z = -owner[i];
    if (z > 0 && !SEA_RECTANGLES[z]) {
      for (const n of flatNeighbours(i)) if (owner[n] >= 0) push(cells[n] ? LAND_COST : 1, n, z);
    }
  }
  while (heap.length) {
    const [c, i, z] = pop();
    if (owner[i] < 0 || cost[i] <= c) continue;
    cost[i] = c;
    owner[i] = z;
    for (const n of flatNeighbours(i)) {
      if (owner[n] >= 0 && cost[n] === Infinity && allowed(n, z)) push(c + (cells[n] ? LAND_COST : 1), n, z);
    }
  }
  return owner.map((z) => Math.abs(z));
}

// Rows of cells of one zone as rectangles.
function zoneRectangles(owner, zone) {
  const rects = [];
  for (let r = 0; r < ROWS; ++r) {
    let start = -1;
    for (let c = 0; c <= COLS; ++c) {
      const mine = c < COLS && owner[r * COLS + c] === zone;
      if (mine && start < 0) start = c;
      if (!mine && start >= 0) {
        const [x0, x1, y0, y1] = [start * STEP, c * STEP, r * STEP, Math.min(HEIGHT, (r + 1) * STEP)];
        rects.push([[[x0, y0], [x1, y0], [x1, y1], [x0, y1], [x0, y0]]]);
        start = -1;
      }
    }
  }
  return rects;
}

// Water pieces cut off from their zone join a zone (not a fixed ring) or land territory they
// touch along an edge.
function placePieces(pieces, seaRings, landRings) {
  const lost = [];
  const touching = (ring, piece) => polygonClipping.union([ring], piece).length === 1;
  for (const piece of pieces) {
    const zone = [...seaRings].find(([z, ring]) => !FIXED_RINGS[z] && touching(ring, piece.polygon));
    if (zone) {
      seaRings.set(zone[0], largestOuter(polygonClipping.union([zone[1]], piece.polygon)));
      continue;
    }
    const land = [...landRings].find(([, rings]) => rings.some((r) => touching(r, piece.polygon)));
    if (land) {
      const k = land[1].findIndex((r) => touching(r, piece.polygon));
      land[1][k] = largestOuter(polygonClipping.union([land[1][k]], piece.polygon));
      continue;
    }
    lost.push(`water of ${piece.zone} placed nowhere`);
  }
  return lost;
}

// Where the segment from a to b first meets one of the rings.
function firstHit(rings, a, b) {
  let best = null;
  for (const ring of rings) {
    for (let k = 0; k + 1 < ring.length; ++k) {
      const [p, q] = [ring[k], ring[k + 1]];
      const r = [b[0] - a[0], b[1] - a[1]];
      const e = [q[0] - p[0], q[1] - p[1]];
      const den = r[0] * e[1] - r[1] * e[0];
      if (den === 0) continue;
      const t = ((p[0] - a[0]) * e[1] - (p[1] - a[1]) * e[0]) / den;
      const u = ((p[0] - a[0]) * r[1] - (p[1] - a[1]) * r[0]) / den;
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1 && (!best || t < best.t)) best = { t, p: [a[0] + t * r[0], a[1] + t * r[1]] };
    }
  }
  if (!best) throw new Error(`wedge from ${a} meets no coast`);
  return best.p;
}

// A wedge's triangle and the water on either side of it; apply(zone, water) gives a zone's water
// with the wedge's part taken away and, for the three zones it names, its own part added.
function wedgeShapes({ zone, land, from, to, left, right }, landRings) {
  const tip = firstHit(landRings.get(land), from, to);
  const length = Math.hypot(tip[0] - from[0], tip[1] - from[1]);
  const d = [(tip[0] - from[0]) / length, (tip[1] - from[1]) / length];
  const n = [d[1], -d[0]]; // to the left on screen, looking from the water to the coast
  const at = (p, along, across) => [p[0] + d[0] * along + n[0] * across, p[1] + d[1] * along + n[1] * across];
  const triangle = [[tip, at(from, 0, WEDGE_WIDTH), at(from, 0, -WEDGE_WIDTH), tip]];
  const end = at(tip, WEDGE_OVERSHOOT, 0);
  const side = (sign) => polygonClipping.difference(
    [[from, end, at(end, 0, sign * WEDGE_REACH), at(from, 0, sign * WEDGE_REACH), from]], triangle);
  const parts = new Map([[zone, [triangle]], [left, side(1)], [right, side(-1)]]);
  const all = polygonClipping.union(...parts.values());
  return {
    apply: (z, water) => {
      const rest = polygonClipping.difference(water, all);
      return parts.has(z) ? polygonClipping.union(rest, parts.get(z)) : rest;
    },
  };
}

// Half the width of a wedge where it leaves its zone's water; how far the zones on either side
// are drawn from it; how far into the land its sides run.
const WEDGE_WIDTH = 0.03;
const WEDGE_REACH = 0.12;
const WEDGE_OVERSHOOT = 0.02;

export function buildSea(landRings, borders, seaZones) {
  const cells = landCells(landRings);
  const distances = new Map([...landRings.keys()].map((id) => [id, distanceFrom(cells, id)]));
  const neighboursOf = (zone) => borders.filter(([a, b]) => a === zone || b === zone).map(([a, b]) => (a === zone ? b : a));
  const coastsOf = new Map(seaZones.map((z) => [z, new Set(neighboursOf(z).filter((t) => landRings.has(t)))]));
  const seeds = [];
  for (const zone of seaZones) {
    if (SEA_RECTANGLES[zone]) continue;
    const points = SEA_SEEDS[zone];
    if (!points) throw new Error(`sea zone ${zone} has no seed`);
    for (const p of Array.isArray(points[0]) ? points : [points]) seeds.push([zone, cellOf(project(p))]);
  }
  const locked = lockedCells(cells, landRings, islandsOf(landRings, borders));
  const owner = assignCells(cells, seeds, nearLand(cells, distances), coastsOf, locked);
  const coastOf = coastCells(cells, landRings);
  repairCoasts(owner, coastOf, coastsOf, locked);
  const halves = splitJunctions(owner, coastOf, coastsOf, locked, landRings);
  const allLand = polygonClipping.union(...[...landRings.values()].flat().map((r) => [r]));
  const rectangle = ([l, t, r, b]) => [[[l, t], [r, t], [r, b], [l, b], [l, t]]];
  const fixed = polygonClipping.union(...Object.values(SEA_RECTANGLES).flat().map(rectangle));
  const wedges = WEDGES.map((w) => wedgeShapes(w, landRings));
  const rings = new Map();
  const pieces = [];
  for (const zone of seaZones) {
    let water;
    if (SEA_RECTANGLES[zone]) {
      water = polygonClipping.union(...SEA_RECTANGLES[zone].map(rectangle), ...(halves.get(zone) ?? []));
    } else {
      const zoneCells = [...zoneRectangles(owner, zone), ...(halves.get(zone) ?? [])];
      if (!zoneCells.length) throw new Error(`sea zone ${zone} has no water`);
      water = polygonClipping.difference(polygonClipping.union(...zoneCells), fixed);
    }
    for (const w of wedges) water = w.apply(zone, water);
    const sea = polygonClipping.difference(water, allLand)
      .sort((a, b) => Math.abs(area(b[0])) - Math.abs(area(a[0])));
    if (!sea.length) throw new Error(`sea zone ${zone} is all land`);
    rings.set(zone, sea[0][0]);
    for (const poly of sea.slice(1)) pieces.push({ zone, polygon: [poly[0]] });
  }
  const lost = placePieces(pieces, rings, landRings);
  return { rings: new Map([...rings].map(([z, r]) => [z, [r]])), lost };
}
