// Rings in whole ten-thousandths that meet exactly: near vertices merged, and every vertex that
// lies on another ring's edge inserted into that edge.
const CELL = 64;
const key = (x, y) => `${Math.floor(x / CELL)},${Math.floor(y / CELL)}`;

function vertexIndex(rings) {
  const grid = new Map();
  for (const ring of rings) {
    for (const p of ring) {
      const k = key(p[0], p[1]);
      if (!grid.has(k)) grid.set(k, []);
      grid.get(k).push(p);
    }
  }
  return grid;
}

function near(grid, x0, y0, x1, y1) {
  const out = [];
  for (let gx = Math.floor(x0 / CELL); gx <= Math.floor(x1 / CELL); ++gx) {
    for (let gy = Math.floor(y0 / CELL); gy <= Math.floor(y1 / CELL); ++gy) out.push(...(grid.get(`${gx},${gy}`) ?? []));
  }
  return out;
}

// Vertices closer than the tolerance take the position of the first one seen.
export function mergeVertices(rings, tolerance = 2) {
  const grid = new Map();
  return rings.map((ring) => {
    const out = [];
    for (const [x, y] of ring) {
      let p = [x, y];
      for (const q of near(grid, x - tolerance, y - tolerance, x + tolerance, y + tolerance)) {
        if (Math.abs(q[0] - x) <= tolerance && Math.abs(q[1] - y) <= tolerance) {
          p = q;
          break;
        }
      }
      if (p[0] === x && p[1] === y) {
        const k = key(x, y);
        if (!grid.has(k)) grid.set(k, []);
        grid.get(k).push(p);
      }
      const last = out[out.length - 1];
      if (!last || last[0] !== p[0] || last[1] !== p[1]) out.push([p[0], p[1]]);
    }
    while (out.length > 1 && out[0][0] === out[out.length - 1][0] && out[0][1] === out[out.length - 1][1]) out.pop();
    return out;
  });
}

// Inserts into each edge the vertices of any ring that lie on it (within the tolerance).
// Edges for which keep(ring index, a, b) is true are left as they are.
export function nodeRings(rings, tolerance = 1.5, keep = () => false) {
  const grid = vertexIndex(rings);
  return rings.map((ring, index) => {
    const out = [];
    for (let i = 0; i < ring.length; ++i) {
      const a = ring[i];
      const b = ring[(i + 1) % ring.length];
      out.push(a);
      if (keep(index, a, b)) continue;
      const dx = b[0] - a[0];
      const dy = b[1] - a[1];
      const len2 = dx * dx + dy * dy;
      if (len2 === 0) continue;
      const found = [];
      for (const p of near(grid, Math.min(a[0], b[0]) - 2, Math.min(a[1], b[1]) - 2, Math.max(a[0], b[0]) + 2, Math.max(a[1], b[1]) + 2)) {
        const t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2;
        if (t <= 0 || t >= 1) continue;
        const ex = a[0] + t * dx - p[0];
        const ey = a[1] + t * dy - p[1];
        if (ex * ex + ey * ey <= tolerance * tolerance && !found.some(([, q]) => q[0] === p[0] && q[1] === p[1])) found.push([t, p]);
      }
      found.sort((u, v) => u[0] - v[0]);
      for (const [, p] of found) out.push(p);
    }
    return out;
  });
}

// Drops every vertex that lies on the straight line through its two neighbours.
export function dropCollinear(rings) {
  return rings.map((ring) => {
    let out = ring;
    for (let changed = true; changed && out.length > 3;) {
      changed = false;
      const next = out.filter((p, i) => {
        const a = out[(i + out.length - 1) % out.length];
        const b = out[(i + 1) % out.length];
        return (p[0] - a[0]) * (b[1] - a[1]) - (p[1] - a[1]) * (b[0] - a[0]) !== 0;
      });
      changed = next.length !== out.length;
      out = next;
    }
    return out;
  });
}

// Points of the other rings that lie near a fixed ring's side, but neither on it nor on one of
// its points, are dropped: the fixed side carries the border.
export function dropNearFixed(rings, isFixed, tolerance = 2) {
  const sides = [];
  const points = new Set();
  rings.forEach((ring, k) => {
    if (!isFixed[k]) return;
    ring.forEach((a, i) => {
      sides.push([a, ring[(i + 1) % ring.length]]);
      points.add(`${a}`);
    });
  });
  const nearSide = (p) => sides.some(([a, b]) => {
    const dx = b[0] - a[0];
    const dy = b[1] - a[1];
    const t = Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)));
    const d = Math.hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1]);
    return d > 0 && d <= tolerance;
  });
  return rings.map((ring, k) => (isFixed[k] ? ring : ring.filter((p) => points.has(`${p}`) || !nearSide(p))));
}

// Drops repeated points and spikes (a point whose two neighbours are the same point).
export function dropSpikes(rings) {
  return rings.map((ring) => {
    let out = ring;
    for (let changed = true; changed && out.length > 3;) {
      const same = (p, q) => p[0] === q[0] && p[1] === q[1];
      const next = out.filter((p, i) => !same(p, out[(i + 1) % out.length]));
      const clean = next.filter((p, i) => !same(next[(i + next.length - 1) % next.length], next[(i + 1) % next.length]));
      changed = clean.length !== out.length;
      out = clean;
    }
    return out;
  });
}
