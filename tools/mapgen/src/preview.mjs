// A picture of the whole map for people to look at.
import { writeFileSync } from 'node:fs';
import { Resvg } from '@resvg/resvg-js';
import polylabel from 'polylabel';

const SCALE = 100; // pixels per map unit
const LAND_COLOURS = ['#c8b98a', '#b5c98a', '#d6a77a', '#a7c4a0', '#cfc07a', '#b8a5c8'];

const path = (ring) => 'M' + ring.map(([x, y]) => `${(x / 10000 * SCALE).toFixed(1)},${(y / 10000 * SCALE).toFixed(1)}`).join('L') + 'Z';

export function writePreview(file, map) {
  const shapes = [];
  const landShapes = [];
  const addShape = (id, ring) => {
    const land = map.setup.land.has(id);
    const fill = land ? LAND_COLOURS[id % LAND_COLOURS.length] : (id === 5 ? '#9fb3c8' : '#8fb8de');
    (land ? landShapes : shapes).push(`<path d="${path(ring)}" fill="${fill}" stroke="#333" stroke-width="0.6"/>`);
  };
  for (const p of map.parts) addShape(p.id, p.ring);
  for (const [id, ring] of map.outlines) if (!map.parts.some((p) => p.id === id)) addShape(id, ring);
  const labels = [];
  for (const [id, ring] of map.outlines) {
    const parts = map.parts.filter((p) => p.id === id).map((p) => p.ring);
    const main = parts.length ? parts.sort((a, b) => b.length - a.length)[0] : ring;
    const [px, py] = polylabel([main.map(([x, y]) => [x / 10000, y / 10000])], 0.01);
    const cx = px * SCALE;
    const cy = py * SCALE + 4;
    labels.push(`<text x="${cx.toFixed(0)}" y="${cy.toFixed(0)}" font-size="11" text-anchor="middle" fill="#000">${id}</text>`);
  }
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${16 * SCALE}" height="${10.25 * SCALE}">` +
    `<rect width="100%" height="100%" fill="#ff00ff"/>${shapes.join('')}${landShapes.join('')}${labels.join('')}</svg>`;
  writeFileSync(file, new Resvg(svg, { font: { loadSystemFonts: true } }).render().asPng());
}
