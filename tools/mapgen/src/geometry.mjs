// Projection, seam cutting and ring helpers in map units (x east 0..16, y south 0..10.25).
import polygonClipping from 'polygon-clipping';

export const WIDTH = 16;
export const HEIGHT = 10.25;
const SEAM = 95; // degrees west
const TOP = 73;
const rad = (d) => d * Math.PI / 180;
const C = 10.25 / (Math.log(Math.tan(rad(81.5))) + Math.log(Math.tan(rad(74.5))));
const merc = (lat) => Math.log(Math.tan(Math.PI / 4 + rad(lat) / 2));

export const projectX = (lon) => (((lon + SEAM) % 360) + 360) % 360 / 22.5;
export const projectY = (lat) => C * (merc(TOP) - merc(Math.max(-85, Math.min(85, lat))));
export const project = ([lon, lat]) => [projectX(lon), projectY(lat)];

const frame = [[[0, 0], [WIDTH, 0], [WIDTH, HEIGHT], [0, HEIGHT], [0, 0]]];

// A lon/lat ring in map units, cut at the seam and at the map's top and bottom: a multipolygon.
export function projectRing(ring) {
  const pts = [];
  let last = null;
  for (const p of ring) {
    let [x, y] = project(p);
    if (last !== null) {
      while (x - last > WIDTH / 2) x -= WIDTH;
      while (last - x > WIDTH / 2) x += WIDTH;
    }
    pts.push([x, y]);
    last = x;
  }
  const pieces = [];
  for (const k of [-1, 0, 1]) {
    const shifted = pts.map(([x, y]) => [x - k * WIDTH, y]);
    const cut = polygonClipping.intersection([shifted], frame);
    pieces.push(...cut);
  }
  return pieces.length ? polygonClipping.union(...pieces.map((p) => [p])) : [];
}

// Box [west, south, east, north] in degrees as a map-unit polygon (east of west, no seam cut).
export function boxPolygon([w, s, e, n]) {
  const x0 = projectX(w);
  let x1 = projectX(e);
  if (x1 <= x0) x1 += WIDTH;
  const y0 = projectY(Math.min(n, 85));
  const y1 = projectY(s);
  const rect = [[[x0, y0], [x1, y0], [x1, y1], [x0, y1], [x0, y0]]];
  const parts = [];
  for (const k of [0, 1]) {
    const shifted = [rect[0].map(([x, y]) => [x - k * WIDTH, y])];
    parts.push(...polygonClipping.intersection(shifted, frame));
  }
  return parts;
}

export const area = (ring) => {
  let a = 0;
  for (let i = 0; i + 1 < ring.length; ++i) a += ring[i][0] * ring[i + 1][1] - ring[i + 1][0] * ring[i][1];
  return a / 2;
};

// Largest polygon of a multipolygon, holes dropped.
export function largestOuter(multi) {
  let best = null;
  for (const poly of multi) if (!best || Math.abs(area(poly[0])) > Math.abs(area(best))) best = poly[0];
  return best;
}

export const QUANTUM = 10000;
export const quantize = (v) => Math.round(v * QUANTUM);

// A closed ring (first point repeated) as an open ring of whole ten-thousandths, clockwise on
// screen, without repeated points.
export function quantizeRing(ring) {
  const out = [];
  for (const [x, y] of ring) {
    const q = [quantize(x), quantize(y)];
    const prev = out[out.length - 1];
    if (!prev || prev[0] !== q[0] || prev[1] !== q[1]) out.push(q);
  }
  if (out.length > 1 && out[0][0] === out[out.length - 1][0] && out[0][1] === out[out.length - 1][1]) out.pop();
  if (area([...out, out[0]]) < 0) out.reverse();
  return out;
}

export function convexHull(points) {
  const pts = [...points].sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  const cross = (o, a, b) => (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  const lower = [];
  for (const p of pts) {
    while (lower.length >= 2 && cross(lower[lower.length - 2], lower[lower.length - 1], p) <= 0) lower.pop();
    lower.push(p);
  }
  const upper = [];
  for (const p of pts.reverse()) {
    while (upper.length >= 2 && cross(upper[upper.length - 2], upper[upper.length - 1], p) <= 0) upper.pop();
    upper.push(p);
  }
  return lower.slice(0, -1).concat(upper.slice(0, -1));
}
