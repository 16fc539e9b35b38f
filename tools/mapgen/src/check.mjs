// What the generated map gets wrong against the setup's borders: a report, one line a fault.
const edgeKey = (a, b) => (a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]) ? `${a}|${b}` : `${b}|${a}`);

export function check(map) {
  const owners = new Map();
  const add = (id, ring) => ring.forEach((a, i) => {
    const k = edgeKey(a, ring[(i + 1) % ring.length]);
    if (!owners.has(k)) owners.set(k, new Set());
    owners.get(k).add(id);
  });
  for (const p of map.parts) add(p.id, p.ring);
  for (const [id, ring] of map.outlines) if (!map.parts.some((p) => p.id === id)) add(id, ring);
  const found = new Set();
  for (const ids of owners.values()) {
    const list = [...ids];
    for (let i = 0; i < list.length; ++i) for (let j = i + 1; j < list.length; ++j) found.add(`${Math.min(list[i], list[j])}-${Math.max(list[i], list[j])}`);
  }
  const wanted = new Set(map.setup.borders.map(([a, b]) => `${Math.min(a, b)}-${Math.max(a, b)}`));
  const missing = [...wanted].filter((k) => !found.has(k));
  const extra = [...found].filter((k) => !wanted.has(k));
  return [`shared-edge borders: ${found.size} found, ${wanted.size} wanted`,
    `missing (${missing.length}): ${missing.join(' ')}`, `extra (${extra.length}): ${extra.join(' ')}`];
}
