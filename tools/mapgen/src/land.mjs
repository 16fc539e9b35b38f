// The land territories in map units: Natural Earth countries claimed piece by piece.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import polygonClipping from 'polygon-clipping';
import * as topojson from 'topojson-client';
import { BRIDGED, FILL_NORTH, FIXED_LAND, FIXED_RINGS, ISLETS, ISLET_SIZE, LAND, PARTS, SHIFTS } from './design.mjs';
import { area, boxPolygon, convexHull, project, projectRing } from './geometry.mjs';

const require = createRequire(import.meta.url);

function loadCountries() {
  const topology = JSON.parse(readFileSync(require.resolve('world-atlas/countries-110m.json')));
  const countries = new Map();
  for (const f of topojson.feature(topology, topology.objects.countries).features) {
    const g = f.geometry;
    if (!g) continue;
    const polys = g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
    const pieces = polys.flatMap((p) => projectRing(p[0]));
    if (pieces.length) countries.set(f.properties.name, polygonClipping.union(...pieces.map((p) => [p])));
  }
  return countries;
}

const islet = ([lon, lat]) => {
  const [x, y] = project([lon, lat]);
  const s = ISLET_SIZE;
  return [[[x, y - s], [x + s, y], [x, y + s], [x - s, y], [x, y - s]]];
};

const union = (list) => (list.length ? polygonClipping.union(...list) : []);

// Every territory as a multipolygon, no two overlapping.
function claimTerritories(countries) {
  const claimed = new Map();
  const territories = new Map();
  for (const id of FIXED_LAND) {
    const ring = FIXED_RINGS[id];
    territories.set(id, [[[...ring, ring[0]]]]);
  }
  const reserved = union(FIXED_LAND.map((id) => territories.get(id)));
  for (const [id, entries] of LAND) {
    const pieces = [];
    for (const entry of entries) {
      const [name, box] = Array.isArray(entry) ? entry : [entry, null];
      const country = countries.get(name);
      if (!country) throw new Error(`no country ${name}`);
      let piece = box ? polygonClipping.intersection(country, boxPolygon(box)) : country;
      const taken = claimed.get(name);
      if (taken) piece = polygonClipping.difference(piece, taken);
      piece = polygonClipping.difference(piece, reserved);
      if (!piece.length) continue;
      claimed.set(name, taken ? polygonClipping.union(taken, piece) : piece);
      pieces.push(piece);
    }
    territories.set(id, union(pieces));
  }
  for (const [id, lonlats] of Object.entries(ISLETS)) {
    const own = territories.get(Number(id)) ?? [];
    territories.set(Number(id), union([...(own.length ? [own] : []), ...lonlats.map(islet)]));
  }
  return territories;
}

function fillNorth(territories) {
  for (const [id, [w, e, lat]] of Object.entries(FILL_NORTH)) {
    const others = union([...territories].filter(([t]) => t !== Number(id)).map(([, m]) => m).filter((m) => m.length));
    const fill = polygonClipping.difference(boxPolygon([w, lat, e, 90]), others);
    territories.set(Number(id), polygonClipping.union(territories.get(Number(id)), fill));
  }
}

function shift(territories) {
  for (const [id, [dx, dy]] of Object.entries(SHIFTS)) {
    const moved = territories.get(Number(id)).map((poly) => poly.map((ring) => ring.map(([x, y]) => [x + dx, y + dy])));
    territories.set(Number(id), moved);
  }
}

// Islands close to the main land of the territories listed in BRIDGED are joined to it across
// the strait.
const BRIDGE = 0.05;

function closestPair(a, b) {
  let best = null;
  a.forEach((p, i) => b.forEach((q, j) => {
    const d = Math.hypot(p[0] - q[0], p[1] - q[1]);
    if (!best || d < best.d) best = { d, i, j };
  }));
  return best;
}

function bridgeIslands(multi) {
  let shape = multi;
  for (let joined = true; joined && shape.length > 1;) {
    joined = false;
    const outers = shape.map((p) => p[0]).sort((a, b) => Math.abs(area(b)) - Math.abs(area(a)));
    const main = outers[0];
    for (const island of outers.slice(1)) {
      const c = closestPair(island, main);
      if (c.d > BRIDGE) continue;
      // The closest points and their neighbours on both coasts.
      const around = (ring, k) => {
        const n = ring.length - 1;
        return [ring[(k + n - 1) % n], ring[k % n], ring[(k + 1) % n]];
      };
      const hull = convexHull([...around(island, c.i), ...around(main, c.j)]);
      shape = polygonClipping.union(shape, [[...hull, hull[0]]]);
      joined = true;
      break;
    }
  }
  return shape;
}


// Rings to paint per territory: the largest piece, or the parts of a territory made of several.
function chooseRings(territories) {
  const partCounts = new Map(PARTS);
  const rings = new Map();
  const dropped = [];
  for (const [id, multi] of territories) {
    const keep = partCounts.get(id) ?? 1;
    const shape = BRIDGED.includes(id) ? bridgeIslands(multi) : multi;
    const outers = shape.map((p) => p[0]).sort((a, b) => Math.abs(area(b)) - Math.abs(area(a)));
    rings.set(id, outers.slice(0, keep));
    if (outers.length > keep) dropped.push(`${id}: ${outers.length - keep} pieces`);
    if (!outers.length) throw new Error(`territory ${id} is empty`);
  }
  return { rings, dropped };
}

export function buildLand() {
  const territories = claimTerritories(loadCountries());
  fillNorth(territories);
  shift(territories);
  return chooseRings(territories);
}
