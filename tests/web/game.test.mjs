// The game played in the page: a click and a tap take the apex, a tile left
// to fall loses with the lament and the loss cue, a won game's banner blinks
// and slides with the win cue, a phone's portrait screen shows the whole board
// and takes a tap where a tile now stands, the keys reach the buttons, End
// leaves a page that says so, the keys alone play, the read-me and the homepage open in tabs of
// their own, and a sound or an audio context that fails leaves a game that
// plays. Screenshots for a person land in the artifacts folder.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artifacts, centreOf, launch, openGame, scriptDeal, serve, state, TOP_DOWN, waitInPage } from './browser.mjs';

const ALL_FROGS = new Array(36).fill(0); // every tile face 0: any tile matches the target
const LAMENT = [255, 128, 128];
const BANNER_COLOURS = [[255, 128, 255], [0, 255, 255]];
const failedLoad = /Failed to load resource/;

mkdirSync(artifacts, { recursive: true });

// Headless Chromium may let a page sound before any gesture; a player's
// browser does not. This makes its audio wait for a gesture, as theirs do.
async function holdSoundUntilGesture(context) {
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    const realState = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, 'state').get;
    window.AudioContext = function (...args) {
      const context = new Real(...args);
      let allowed = false;
      const resume = context.resume.bind(context);
      context.suspend();
      Object.defineProperty(context, 'state', { get: () => (allowed ? realState.call(context) : 'suspended') });
      context.resume = () => {
        if (!navigator.userActivation.isActive) return Promise.resolve();
        allowed = true;
        return resume();
      };
      return context;
    };
  });
}

async function clickTile(page, index) {
  const s = await state(page);
  const at = await centreOf(page, s.tiles[index].box);
  await page.mouse.click(at.x, at.y);
}

// How many pixels of the canvas's box show a colour (within a little).
async function pixelsOf(page, box, colour) {
  return page.evaluate(([box, colour]) => {
    const canvas = document.getElementById('board');
    const data = canvas.getContext('2d').getImageData(box[0], box[1], box[2], box[3]).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (Math.abs(data[i] - colour[0]) < 8 && Math.abs(data[i + 1] - colour[1]) < 8 &&
          Math.abs(data[i + 2] - colour[2]) < 8) count += 1;
    }
    return count;
  }, [box, colour]);
}

describe('the game', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  test('a click on the apex takes it, and the desktop-sized board is saved', async () => {
    const browser = await launch({ viewport: { width: 771, height: 676 } });
    try {
      await holdSoundUntilGesture(browser.context);
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      await page.screenshot({ path: path.join(artifacts, 'desktop-771x676.png') });
      // Before the first gesture the intro is held: nothing sounds.
      await page.waitForTimeout(500);
      const held = await page.evaluate(() => window.pilora.audio());
      assert.equal(held.running, false);
      assert.deepEqual(held.playing, []);
      // No audio context before the gesture: made earlier, it only costs the start.
      assert.equal(held.state, 'none');
      // The songs come after the first frame, never before it (asked for by
      // a worker, so the page's own list of resources does not hold them).
      await waitInPage(page, () => window.pilora.soundsAsked.some(([name]) => name === '111.mid'));
      const early = await page.evaluate(() => window.pilora.soundsAsked
        .filter(([, at]) => at < window.pilora.firstFrameAt).map(([name]) => name));
      assert.deepEqual(early, []);
      await clickTile(page, 0);
      const s = await state(page);
      assert.equal(s.tiles[0].visible, false);
      assert.equal(s.score, 1);
      assert.deepEqual(seen.errors, []);
      // The first gesture lets the held intro sound.
      await waitInPage(page, () => window.pilora.audio().playing.includes('111.mid'));
      assert.deepEqual(await page.evaluate(() => window.pilora.sounds), ['play "111.mid"']);
    } finally {
      await browser.close();
    }
  });

  test('a tap on the apex takes it', async () => {
    const browser = await launch({ viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true });
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const s = await state(page);
      const at = await centreOf(page, s.tiles[0].box);
      await page.touchscreen.tap(at.x, at.y);
      assert.equal((await state(page)).score, 1);
    } finally {
      await browser.close();
    }
  });

  test('a touch the browser cancels takes nothing it had not taken as it landed', async () => {
    const browser = await launch({ viewport: { width: 771, height: 676 }, hasTouch: true });
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      // The read-me link answers a press and its release; a cancel in between opens nothing.
      const link = await page.evaluate(() => {
        const canvas = document.getElementById('board');
        const r = canvas.getBoundingClientRect();
        return { x: r.left + 712, y: r.top + 16 };
      });
      const session = await browser.context.newCDPSession(page);
      const touch = [{ x: link.x, y: link.y, id: 1 }];
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch });
      await session.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      assert.deepEqual(await page.evaluate(() => window.pilora.opened), []);
      assert.equal((await state(page)).score, 0);
    } finally {
      await browser.close();
    }
  });

  test('a tile left to fall loses the game with the lament and the loss cue', async () => {
    const browser = await launch({ viewport: { width: 771, height: 676 } });
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      for (const tile of [0, 35, 1]) await clickTile(page, tile); // tile 8 loses both supports
      await waitInPage(page, async () => window.pilora.state().lament.visible, null, 10000);
      const s = await state(page);
      assert.equal(s.tiles[8].fallen, true);
      assert.equal(s.ticking.fall, false);
      await page.waitForTimeout(100); // a frame
      assert.ok(await pixelsOf(page, s.lament.box, LAMENT) > 200, 'the lament is drawn');
      const sounds = await page.evaluate(() => window.pilora.sounds);
      assert.deepEqual(sounds.slice(-2), ['close "111.mid"', 'play "lose3.mp3"']);
      await waitInPage(page, () => window.pilora.audio().playing.includes('lose3.mp3'));
      await page.screenshot({ path: path.join(artifacts, 'lost.png') });
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('a won game shows the banner blinking and sliding, and sends the win cue', async () => {
    const browser = await launch({ viewport: { width: 771, height: 676 } });
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      for (const tile of TOP_DOWN) await clickTile(page, tile);
      const won = await state(page);
      assert.equal(won.score, 36);
      assert.equal(won.banner.visible, true);
      const sounds = await page.evaluate(() => window.pilora.sounds);
      assert.deepEqual(sounds.slice(-2), ['close "111.mid"', 'play "222.mid"']);

      // Over a second the banner takes both colours, on the canvas too, and moves down.
      const colours = new Set();
      let drawn = 0;
      for (let i = 0; i < 8; i += 1) {
        await page.waitForTimeout(130);
        const s = await state(page);
        colours.add(s.banner.colour.join(','));
        for (const colour of BANNER_COLOURS) drawn += await pixelsOf(page, s.banner.box, colour);
      }
      const later = await state(page);
      assert.deepEqual([...colours].sort(), ['0,255,255', '255,128,255']);
      assert.ok(later.banner.top > won.banner.top, 'the banner slides down');
      assert.ok(drawn > 1000, 'the banner is drawn');
      await waitInPage(page, () => window.pilora.audio().playing.includes('222.mid'));
      await page.screenshot({ path: path.join(artifacts, 'won.png') });
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('every screen', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  for (const [name, viewport, deviceScaleFactor] of [
    ['phone-portrait-360x640', { width: 360, height: 640 }, 3],
    ['phone-landscape-640x360', { width: 640, height: 360 }, 3],
    ['tablet-768x1024', { width: 768, height: 1024 }, 2],
  ]) {
    test(`${name}: the whole board shows and a tap on a tile where it now stands takes it`, async () => {
      const browser = await launch({ viewport, deviceScaleFactor, hasTouch: true, isMobile: true });
      try {
        const page = await browser.context.newPage();
        const seen = await openGame(page, server.address);
        const s = await state(page);
        const canvas = await page.evaluate(() => [document.getElementById('board').width, document.getElementById('board').height]);
        const [bx, by, bw, bh] = s.board;
        assert.ok(bx >= 0 && by >= 0 && bx + bw <= canvas[0] && by + bh <= canvas[1], 'the board fits');
        // Letterboxed and centred: the margins either side are equal, to a pixel.
        assert.ok(Math.abs(bx - (canvas[0] - bx - bw)) <= 1 && Math.abs(by - (canvas[1] - by - bh)) <= 1);
        for (const tile of s.tiles) {
          const [x, y, w, h] = tile.box;
          assert.ok(x >= bx && y >= by && x + w <= bx + bw && y + h <= by + bh);
        }
        await page.screenshot({ path: path.join(artifacts, name + '.png') });
        const at = await centreOf(page, s.tiles[0].box);
        await page.touchscreen.tap(at.x, at.y);
        assert.equal((await state(page)).score, 1);
        assert.deepEqual(seen.errors, []);
      } finally {
        await browser.close();
      }
    });
  }

  test('a turn of the phone moves the board and its buttons with it', async () => {
    const browser = await launch({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const before = await state(page);
      await page.setViewportSize({ width: 640, height: 360 });
      await waitInPage(page, () => document.getElementById('board').width === 1280);
      await waitInPage(page, (old) => JSON.stringify(window.pilora.state().board) !== JSON.stringify(old), before.board);
      const after = await state(page);
      const end = await page.evaluate(() => document.querySelector('#buttons button[data-button="end"]').getBoundingClientRect().toJSON());
      // The buttons stay on the board, at its right.
      assert.ok(end.right <= 640 && end.left >= (after.board[0] + after.board[2] / 2) / 2);
      const at = await centreOf(page, after.tiles[0].box);
      await page.touchscreen.tap(at.x, at.y);
      assert.equal((await state(page)).score, 1);
    } finally {
      await browser.close();
    }
  });
});

describe('buttons, keys and links', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  test('Tab goes round the three buttons and Return presses the one it is on', async () => {
    const browser = await launch();
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const focused = () => page.evaluate(() => document.activeElement.dataset.button);
      assert.equal(await focused(), 'reset'); // Reset first
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'end');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'homepage');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'reset');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focused(), 'homepage');
      await page.keyboard.press('Tab'); // back to Reset
      await clickTile(page, 0);
      assert.equal((await state(page)).score, 1);
      await page.keyboard.press('Enter');
      const s = await state(page);
      assert.equal(s.score, 0);
      assert.equal(s.tiles[0].visible, true);
      const sounds = await page.evaluate(() => window.pilora.sounds);
      assert.deepEqual(sounds.slice(-3), ['close "111.mid"', 'close "222.mid"', 'play "111.mid"']);
    } finally {
      await browser.close();
    }
  });

  test('a game driven by keys alone takes the apex and a second tile, the cursor ringing each', async () => {
    const browser = await launch();
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const apex = (await state(page)).tiles[0].box;
      // No ring until an arrow: just above the apex the background shows.
      assert.equal(await pixelsOf(page, [apex[0], apex[1] - 3, apex[2], 1], [0, 0, 0]), 0);
      await page.keyboard.press('ArrowDown'); // shows the cursor on the apex
      assert.ok(await pixelsOf(page, [apex[0], apex[1] - 3, apex[2], 1], [0, 0, 0]) > apex[2] / 2);
      await page.screenshot({ path: path.join(artifacts, 'keys-cursor-on-apex.png') });
      await page.keyboard.press('Space');
      let s = await state(page);
      assert.equal(s.tiles[0].visible, false);
      assert.equal(s.score, 1);
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Enter');
      s = await state(page);
      assert.equal(s.score, 2);
      assert.equal(s.tiles[34].visible, false); // the cursor went to 33, then right
      await page.screenshot({ path: path.join(artifacts, 'keys-second-tile.png') });
      // Tab leaves the board for the first button.
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.button), 'reset');
    } finally {
      await browser.close();
    }
  });

  test('End ends the game and its sounds, and leaves a page saying so with a way to play again', async () => {
    const browser = await launch();
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      for (const tile of [0, 35, 1]) await clickTile(page, tile);
      await waitInPage(page, () => window.pilora.audio().playing.includes('lose3.mp3'), null, 10000);
      await page.click('#buttons button[data-button="end"]');
      const shown = await page.evaluate(() => ({
        ended: !document.getElementById('ended').hidden,
        text: document.getElementById('ended-text').textContent,
        again: document.getElementById('play-again').textContent,
        board: document.getElementById('board').classList.contains('shown'),
      }));
      assert.deepEqual(shown, { ended: true, text: 'ゲームを終了しました。', again: 'もう一度遊ぶ', board: false });
      assert.deepEqual(await page.evaluate(() => window.pilora.audio().playing), []);
      assert.equal((await state(page)).loaded, false);
      await page.screenshot({ path: path.join(artifacts, 'ended.png') });
      await page.click('#play-again');
      const again = await state(page);
      assert.equal(again.loaded, true);
      assert.equal(again.score, 0);
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('the read-me opens as a UTF-8 page in a tab of its own, the homepage in another', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const link = await page.evaluate(() => {
        const r = document.getElementById('board').getBoundingClientRect();
        return { x: r.left + 712, y: r.top + 16 };
      });
      const [readme] = await Promise.all([browser.context.waitForEvent('page'), page.mouse.click(link.x, link.y)]);
      await readme.waitForLoadState();
      assert.match(readme.url(), /readme\.html$/);
      assert.match(await readme.textContent('pre'), /36枚の絵のタイル/);
      assert.equal(await readme.evaluate(() => window.opener), null);

      await page.bringToFront();
      await page.click('#buttons button[data-button="homepage"]');
      assert.deepEqual(await page.evaluate(() => window.pilora.opened),
        ['readme.html', 'https://github.com/pilora-game/pilora']);
    } finally {
      await browser.close();
    }
  });
});

// A character only a Japanese font writes: kana, kanji, full-width forms.
const JAPANESE = /[\u3000-\u9fff\uff00-\uffef]/;

describe('the player\'s language', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  // What the page shows in words: its buttons, the lament and the language it says it speaks.
  async function words(page) {
    // The manifest is linked once the first frame is on the screen and the page is idle.
    await waitInPage(page, () => document.querySelector('link[rel="manifest"]') !== null);
    return page.evaluate(() => ({
      lang: document.documentElement.lang,
      manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
      description: document.querySelector('meta[name="description"]').content,
      buttons: [...document.querySelectorAll('#buttons button')].map((b) => b.getAttribute('aria-label') || b.textContent),
      lament: window.pilora.state().lament.shown,
    }));
  }

  test('an English browser gets English buttons, laments, read-me, manifest and ended page', async () => {
    const browser = await launch({ locale: 'en-US' });
    try {
      await scriptDeal(browser.context, ALL_FROGS);
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      assert.deepEqual(await page.evaluate(() => navigator.languages), ['en-US']);
      for (const tile of [0, 35, 1]) await clickTile(page, tile); // tile 8 loses both supports
      await waitInPage(page, async () => window.pilora.state().lament.visible, null, 10000);
      const shown = await words(page);
      assert.equal(shown.lang, 'en');
      assert.equal(shown.manifest, 'manifest-en.webmanifest');
      assert.match(shown.description, /^pilora: /);
      assert.doesNotMatch(shown.description, JAPANESE);
      assert.deepEqual(shown.buttons.slice().sort(), ['Homepage', 'Quit', 'Reset']);
      assert.doesNotMatch(shown.lament, JAPANESE);
      assert.ok(['Oh no', 'No way', 'Too bad', 'Again?!', 'Oops'].includes(shown.lament), shown.lament);
      await page.screenshot({ path: path.join(artifacts, 'lost-english.png') });
      const manifest = await page.evaluate(async () => (await fetch('manifest-en.webmanifest')).json());
      assert.equal(manifest.lang, 'en');
      assert.doesNotMatch(manifest.description, JAPANESE);

      const link = await page.evaluate(() => {
        const r = document.getElementById('board').getBoundingClientRect();
        return { x: r.left + 714, y: r.top + 16 };
      });
      const [readme] = await Promise.all([browser.context.waitForEvent('page'), page.mouse.click(link.x, link.y)]);
      await readme.waitForLoadState();
      assert.match(readme.url(), /readme-en\.html$/);
      assert.match(await readme.textContent('pre'), /Thirty-six picture tiles/);
      await page.bringToFront();

      await page.click('#buttons button[data-button="end"]');
      const ended = await page.evaluate(() => [
        document.getElementById('ended-text').textContent,
        document.getElementById('play-again').textContent,
      ]);
      assert.deepEqual(ended, ['The game has ended.', 'Play again']);
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });

  for (const [query, expected] of [['?lang=en', 'en'], ['?lang=ja', 'ja'], ['?lang=<b>fr</b>', 'ja'], ['?lang=', 'ja']]) {
    test(`a Japanese browser at ${query} speaks ${expected}, and never shows what the address said`, async () => {
      const browser = await launch({ locale: 'ja-JP' });
      try {
        const page = await browser.context.newPage();
        const seen = await openGame(page, server.address + query);
        const shown = await words(page);
        assert.equal(shown.lang, expected);
        for (const text of [...shown.buttons, shown.description]) assert.equal(JAPANESE.test(text), expected === 'ja', text);
        assert.equal(shown.manifest, expected === 'ja' ? 'manifest.webmanifest' : 'manifest-en.webmanifest');
        const body = await page.evaluate(() => document.documentElement.outerHTML);
        assert.doesNotMatch(body, /fr<\/b>|&lt;b&gt;/);
        assert.deepEqual(seen.errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});

describe('sound faults', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  test('a sound that fails to load: the game plays, and says why once', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await page.route(/\/sounds\/111\.[0-9a-f]+\.mp3$/, (route) => route.fulfill({ status: 404, body: '' }));
      const seen = await openGame(page, server.address);
      await clickTile(page, 0);
      await waitInPage(page, () => window.pilora.warnings.includes('sound:111.mid'));
      assert.equal((await state(page)).score, 1);
      assert.deepEqual(seen.errors.filter((e) => !failedLoad.test(e)), []);
      assert.equal(seen.warnings.filter((w) => /111\.mp3 did not load/.test(w)).length, 1);
    } finally {
      await browser.close();
    }
  });

  test('an audio context the browser refuses: a silent game that plays, said once', async () => {
    const browser = await launch();
    try {
      await browser.context.addInitScript(() => {
        window.AudioContext = function () {
          throw new DOMException('refused by the checks', 'NotAllowedError');
        };
      });
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      await clickTile(page, 0);
      await clickTile(page, 33);
      assert.ok((await state(page)).score >= 1);
      assert.deepEqual(seen.errors, []);
      assert.equal(seen.warnings.filter((w) => /refused to open sound/.test(w)).length, 1);
    } finally {
      await browser.close();
    }
  });
});
