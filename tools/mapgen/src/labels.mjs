// The map data files: centroids, label boxes, capital boxes and marker loci.
import { mkdirSync, writeFileSync } from 'node:fs';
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

// A box inside the circle that fits inside the territory around its pole.
const boxAround = ({ x, y, r }) => [x - 0.8 * r, y - 0.55 * r, x + 0.8 * r, y + 0.55 * r];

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
  const labels = [];
  const markers = [];
  const poles = new Map();
  for (let t = 1; t <= 130; ++t) {
    const p = pole(map, t);
    poles.set(t, p);
    centroids.push(`<TerritoryCentroids><TerritoryId>${t}</TerritoryId><Centroids><Centroid>${num(p.x)}${num(p.y)}</Centroid></Centroids></TerritoryCentroids>`);
    if (map.setup.land.has(t)) labels.push(`<TerritoryLabel><TerritoryId>${t}</TerritoryId><Box>${boxAround(p).map(num).join('')}</Box></TerritoryLabel>`);
    markers.push(`<MarkerLoci><TerritoryId>${t}</TerritoryId><Loci>${loci(p).map(([x, y]) => `<Locus>${num(x)}${num(y)}</Locus>`).join('')}</Loci></MarkerLoci>`);
  }
  const capitals = CAPITALS.map(([nation, t]) => {
    const [x, y] = capitalCorner(poles.get(t));
    return `<Capital><NationId>${nation}</NationId><Box>${[x, y, x + CAPITAL_SIDE, y + CAPITAL_SIDE].map(num).join('')}</Box></Capital>`;
  });
  writeFileSync(join(dir, 'TerritoryCentroids.zel'), file(centroids));
  writeFileSync(join(dir, 'TerritoryLabels.zel'), file(labels));
  writeFileSync(join(dir, 'MarkerLoci.zel'), file(markers));
  writeFileSync(join(dir, 'CapitalLabels.zel'), file(capitals));
}
