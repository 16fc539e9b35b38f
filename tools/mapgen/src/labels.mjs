// The map data files: centroids, label boxes, capital boxes and marker loci.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import polylabel from 'polylabel';

const DECLARATION = '<?xml version="1.0" encoding="iso-8859-1"?>';
// Capitals of Germany, Japan, the United Kingdom, the United States and the Soviet Union.
const CAPITALS = [[1, 49], [2, 62], [4, 48], [5, 41], [6, 77]];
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
    const p = poles.get(t);
    const s = Math.min(0.06, p.r * 0.5);
    return `<Capital><NationId>${nation}</NationId><Box>${[p.x - s, p.y - s, p.x + s, p.y + s].map(num).join('')}</Box></Capital>`;
  });
  writeFileSync(join(dir, 'TerritoryCentroids.zel'), file(centroids));
  writeFileSync(join(dir, 'TerritoryLabels.zel'), file(labels));
  writeFileSync(join(dir, 'MarkerLoci.zel'), file(markers));
  writeFileSync(join(dir, 'CapitalLabels.zel'), file(capitals));
}
