// At the Qt window's size the page draws the pictures as the Qt game does:
// the same deal (tile i shows face i mod 7, as the Qt window's "start" state
// that tests/qt/window_states saves), and in every picture box (the 36 tiles
// and the target) the page's pixels differ from the Qt window's by little
// on average. The two toolkits scale the JPEGs with filters of their own, so
// the bound allows for that and no more: a wrong face, box or file fails it.
// The Qt window's PNG comes from PILORA_QT_START (web_check.sh makes it where
// the test build has window_states); without it the check says it is skipped.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { test } from 'node:test';

import { launch, openGame, scriptDeal, serve, state } from './browser.mjs';

const reference = process.env.PILORA_QT_START;
// Mean of |page - Qt| over a box's pixels and channels, out of 255.
const MOST_MEAN_DIFFERENCE = 12;

test('at the design size the picture boxes match the Qt game\'s', { skip: !reference || !existsSync(reference) ? 'no Qt window to compare with (PILORA_QT_START)' : false }, async () => {
  // The Qt window's size, from its PNG's header: the page is given the same.
  const header = readFileSync(reference);
  const viewport = { width: header.readUInt32BE(16), height: header.readUInt32BE(20) };
  const server = await serve();
  const browser = await launch({ viewport, deviceScaleFactor: 1 });
  try {
    await scriptDeal(browser.context, Array.from({ length: 36 }, (_, i) => i % 7));
    const page = await browser.context.newPage();
    await openGame(page, server.address);
    const s = await state(page);
    const boxes = [...s.tiles.map((t, i) => ({ name: 'tile ' + i, box: t.box })), { name: 'target', box: s.target.box }];
    const png = 'data:image/png;base64,' + readFileSync(reference).toString('base64');
    const differences = await page.evaluate(async ([png, boxes]) => {
      const image = new Image();
      image.src = png;
      await image.decode();
      const qt = document.createElement('canvas');
      qt.width = image.width;
      qt.height = image.height;
      qt.getContext('2d').drawImage(image, 0, 0);
      const board = document.getElementById('board').getContext('2d');
      return boxes.map(({ name, box }) => {
        const [x, y, w, h] = box;
        const a = board.getImageData(x, y, w, h).data;
        const b = qt.getContext('2d').getImageData(x, y, w, h).data;
        let sum = 0;
        for (let i = 0; i < a.length; i += 4) {
          sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
        }
        return { name, mean: sum / ((a.length / 4) * 3) };
      });
    }, [png, boxes]);
    const worst = differences.reduce((a, b) => (b.mean > a.mean ? b : a));
    console.log(`picture boxes: worst ${worst.name}, mean difference ${worst.mean.toFixed(2)} of 255`);
    for (const d of differences) assert.ok(d.mean <= MOST_MEAN_DIFFERENCE, `${d.name}: ${d.mean.toFixed(2)}`);
  } finally {
    await browser.close();
    await server.stop();
  }
});
