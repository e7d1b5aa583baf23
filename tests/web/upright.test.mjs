// A phone held upright: the board lays itself out tall, every item inside the
// screen and none over another, tiles a fingertip wide and buttons a finger
// can press; a tap in the gap beside a tile takes it where a mouse takes
// nothing; a turn while a tile falls leaves it catchable where it is drawn;
// held sideways and on the desktop the board keeps the design's layout.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artifacts, centreOf, launch, openGame, scriptDeal, serve, state, waitInPage } from './browser.mjs';

const ALL_FROGS = new Array(36).fill(0); // every tile face 0: any tile matches the target

mkdirSync(artifacts, { recursive: true });

// The canvas's pixels to a CSS pixel.
function ratioOf(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('board');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
}

// A canvas box in CSS pixels, as { left, top, right, bottom }.
function cssBox(box, ratio) {
  return { left: box[0] / ratio, top: box[1] / ratio, right: (box[0] + box[2]) / ratio, bottom: (box[1] + box[3]) / ratio };
}

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The buttons as the page shows them: their boxes and their text's size.
function buttonsOf(page) {
  return page.evaluate(() => [...document.querySelectorAll('#buttons button')].map((b) => {
    const r = b.getBoundingClientRect();
    return { name: 'button ' + b.dataset.index, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
      fontSize: parseFloat(getComputedStyle(b).fontSize) };
  }));
}

describe('a phone held upright', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  test('360 x 640 at ratio 3: every item inside the screen, none over another, tiles and buttons for a finger', async () => {
    const browser = await launch({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    try {
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      const s = await state(page);
      assert.equal(s.tall, true);
      const ratio = await ratioOf(page);
      const items = [];
      for (const label of s.labels) items.push({ name: label.kind, ...cssBox(label.box, ratio) });
      s.tiles.forEach((tile, i) => items.push({ name: 'tile ' + i, ...cssBox(tile.box, ratio) }));
      const buttons = await buttonsOf(page);
      items.push(...buttons);
      for (const item of items) {
        assert.ok(item.left >= 0 && item.top >= 0 && item.right <= 360 && item.bottom <= 640,
          item.name + ' inside the screen: ' + JSON.stringify(item));
      }
      for (let i = 0; i < items.length; i++) {
        for (let j = i + 1; j < items.length; j++) {
          assert.ok(!overlap(items[i], items[j]), items[i].name + ' over ' + items[j].name);
        }
      }
      const narrowest = Math.min(...s.tiles.map((tile) => tile.box[2] / ratio));
      assert.ok(narrowest >= 35, 'the narrowest tile is ' + narrowest + ' CSS pixels wide');
      for (const b of buttons) {
        assert.ok(b.right - b.left >= 44 && b.bottom - b.top >= 44, b.name + ' is ' + JSON.stringify(b));
        assert.ok(b.fontSize >= 12, b.name + "'s text is " + b.fontSize + ' px');
      }
      await page.screenshot({ path: path.join(artifacts, 'phone-upright-360x640.png') });
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('a tap in the gap beside a tile takes it; a mouse there takes nothing', async () => {
    const browser = await launch({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const s = await state(page);
      const ratio = await ratioOf(page);
      // Right of the bottom row's first tile, 2 CSS pixels into the gap.
      const tile = cssBox(s.tiles[35].box, ratio);
      const next = cssBox(s.tiles[1].box, ratio);
      const gap = { x: tile.right + 2, y: (tile.top + tile.bottom) / 2 };
      assert.ok(gap.x < next.left - 2, 'the point lies in the gap');
      await page.mouse.click(gap.x, gap.y);
      assert.equal((await state(page)).score, 0);
      await page.touchscreen.tap(gap.x, gap.y);
      const after = await state(page);
      assert.equal(after.score, 1);
      assert.equal(after.tiles[35].visible, false);
      assert.equal(after.tiles[1].visible, true);
    } finally {
      await browser.close();
    }
  });

  test('a turn while a tile falls keeps it falling, and a tap where it is drawn catches it', async () => {
    const browser = await launch({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      assert.equal((await state(page)).tall, false);
      // Taking both supports of the apex lets it fall the pyramid's whole height: three seconds and more.
      for (const index of [33, 34]) {
        const at = await centreOf(page, (await state(page)).tiles[index].box);
        await page.touchscreen.tap(at.x, at.y);
      }
      const start = (await state(page)).tiles[0].box;
      await waitInPage(page, (y) => window.pilora.state().tiles[0].box[1] > y, start[1], 5000);
      await page.setViewportSize({ width: 360, height: 640 });
      await waitInPage(page, () => window.pilora.state().tall, null, 5000);
      const turned = await state(page);
      assert.equal(turned.tiles[0].visible, true);
      assert.equal(turned.tiles[0].fallen, false);
      assert.equal(turned.ticking.fall, true);
      // It goes on falling, then is caught where it is drawn.
      await waitInPage(page, (y) => window.pilora.state().tiles[0].box[1] > y, turned.tiles[0].box[1], 5000);
      await page.screenshot({ path: path.join(artifacts, 'phone-turned-mid-fall.png') });
      // A tap near its lower edge, which stays under it longest as it falls; a
      // busy machine may take longer to tap than the tile takes to pass, so
      // the tap is tried again where it is drawn now.
      const ratio = await ratioOf(page);
      let caught = await state(page);
      for (let tries = 0; tries < 5 && caught.tiles[0].visible && !caught.tiles[0].fallen; tries++) {
        const box = cssBox(caught.tiles[0].box, ratio);
        await page.touchscreen.tap((box.left + box.right) / 2, box.bottom - 2);
        caught = await state(page);
      }
      assert.equal(caught.tiles[0].visible, false, 'the apex is caught');
      assert.equal(caught.score, 3);
      assert.equal(caught.lament.visible, false);
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });

  for (const [name, viewport] of [['sideways 640 x 360', { width: 640, height: 360 }], ['the desktop 771 x 676', { width: 771, height: 676 }]]) {
    test(`${name}: the design's layout, as before`, async () => {
      const browser = await launch({ viewport });
      try {
        const page = await browser.context.newPage();
        await openGame(page, server.address);
        const s = await state(page);
        assert.equal(s.tall, false);
        // The apex where the design puts it: 352, 32 of the design's 771 x 676, scaled.
        const [bx, by, bw] = s.board;
        const factor = bw / 771;
        assert.ok(Math.abs(s.tiles[0].box[0] - (bx + 352 * factor)) <= 1);
        assert.ok(Math.abs(s.tiles[0].box[1] - (by + 32 * factor)) <= 1);
      } finally {
        await browser.close();
      }
    });
  }
});
