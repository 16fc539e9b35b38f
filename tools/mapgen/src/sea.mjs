// The sea zones: a grid of sixteenths of a unit, each cell given to the nearest zone (water
// first), the zone's cells joined and the land cut away.
import polygonClipping from 'polygon-clipping';
import { SEA_RECTANGLES, SEA_SEEDS } from './design.mjs';
import { HEIGHT, WIDTH, largestOuter, project } from './geometry.mjs';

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

// Which land territory holds each cell's centre (0 for water).
function landCells(landRings) {
  const boxes = [];
  for (const [id, rings] of landRings) {
    for (const ring of rings) {
      const xs = ring.map((p) => p[0]);
      const ys = ring.map((p) => p[1]);
      boxes.push({ id, ring, x0: Math.min(...xs), x1: Math.max(...xs), y0: Math.min(...ys), y1: Math.max(...ys) });
    }
  }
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

function cellDistance(i, j) {
  let dx = Math.abs((i % COLS) - (j % COLS));
  dx = Math.min(dx, COLS - dx);
  const dy = Math.floor(i / COLS) - Math.floor(j / COLS);
  return Math.sqrt(dx * dx + dy * dy);
}

const cellOf = ([x, y]) => Math.min(ROWS - 1, Math.floor(y / STEP)) * COLS + Math.min(COLS - 1, Math.floor(x / STEP));

function inRectangle(i, [l, t, r, b]) {
  const x = (i % COLS + 0.5) * STEP;
  const y = (Math.floor(i / COLS) + 0.5) * STEP;
  return x > l && x < r && y > t && y < b;
}

// A water cell close to all the zone's coasts and away from other land.
function seedOf(zone, coasts, distances, cells, near, taken) {
  if (SEA_SEEDS[zone]) return cellOf(project(SEA_SEEDS[zone]));
  let best = -1;
  let bestScore = Infinity;
  const others = [...distances.keys()].filter((l) => !coasts.includes(l));
  const locked = Object.entries(SEA_RECTANGLES).filter(([z]) => Number(z) !== zone).map(([, r]) => r);
  for (let i = 0; i < cells.length; ++i) {
    if (cells[i] !== 0 || taken.has(i) || locked.some((r) => inRectangle(i, r))) continue;
    let score = 0;
    for (const j of near) score += 0.3 * cellDistance(i, j);
    for (const l of coasts) score += Math.min(60, distances.get(l)[i]);
    for (const l of others) if (distances.get(l)[i] < 4) score += 8;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

// Every cell to a zone: cheapest path from the zone's seed, water costing 1 and land more.
function assignCells(cells, seeds) {
  const owner = new Int32Array(cells.length);
  const cost = new Float64Array(cells.length).fill(Infinity);
  for (const [zone, rect] of Object.entries(SEA_RECTANGLES)) {
    for (let i = 0; i < cells.length; ++i) if (inRectangle(i, rect)) owner[i] = -Number(zone);
  }
  const heap = [];
  const push = (c, i, z) => {
    heap.push([c, i, z]);
    let k = heap.length - 1;
    while (k > 0) {
      const p = (k - 1) >> 1;
      if (heap[p][0] <= heap[k][0]) break;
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
        if (l < heap.length && heap[l][0] < heap[m][0]) m = l;
        if (r < heap.length && heap[r][0] < heap[m][0]) m = r;
        if (m === k) break;
        [heap[m], heap[k]] = [heap[k], heap[m]];
        k = m;
      }
    }
    return top;
  };
  for (const [zone, i] of seeds) if (owner[i] >= 0) push(0, i, zone);
  while (heap.length) {
    const [c, i, z] = pop();
    if (owner[i] < 0 || cost[i] <= c) continue;
    cost[i] = c;
    owner[i] = z;
    for (const n of neighbours(i)) if (owner[n] >= 0 && cost[n] === Infinity) push(c + (cells[n] ? LAND_COST : 1), n, z);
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

export function buildSea(landRings, borders, seaZones) {
  const cells = landCells(landRings);
  const distances = new Map([...landRings.keys()].map((id) => [id, distanceFrom(cells, id)]));
  const neighboursOf = (zone) => borders.filter(([a, b]) => a === zone || b === zone).map(([a, b]) => (a === zone ? b : a));
  let seeds = new Map();
  for (const pass of [0, 1]) {
    const next = new Map();
    const taken = new Set();
    for (const zone of seaZones) {
      const coasts = neighboursOf(zone).filter((t) => landRings.has(t));
      const near = pass ? neighboursOf(zone).filter((t) => seeds.has(t)).map((t) => seeds.get(t)) : [];
      const seed = seedOf(zone, coasts, distances, cells, near, taken);
      taken.add(seed);
      next.set(zone, seed);
    }
    seeds = next;
  }
  const owner = assignCells(cells, seeds);
  const allLand = polygonClipping.union(...[...landRings.values()].flat().map((r) => [r]));
  const rings = new Map();
  const lost = [];
  for (const zone of seaZones) {
    const cells = zoneRectangles(owner, zone);
    if (!cells.length) {
      lost.push(`${zone}: no water`);
      continue;
    }
    const water = polygonClipping.union(...cells);
    const sea = polygonClipping.difference(water, allLand);
    if (!sea.length) {
      lost.push(`${zone}: all land`);
      continue;
    }
    if (sea.length > 1) lost.push(`${zone}: ${sea.length - 1} pieces`);
    rings.set(zone, [largestOuter(sea)]);
  }
  return { rings, lost };
}
