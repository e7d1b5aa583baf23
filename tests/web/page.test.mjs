// The page in a real browser: it loads quietly at every density, draws with
// the game's fonts, keeps its board off the page's scrolling and zooming,
// serves its read-me and manifest as a host must, plays again from its
// offline copy with the server gone, takes a new version at the next visit,
// and survives a refused store, a lost font and a lost picture.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { centreOf, launch, openGame, root, serve, site, state, waitForOfflineCopy, waitInPage } from './browser.mjs';

// The game answers: a click on the apex takes it.
async function plays(page) {
  const s = await state(page);
  assert.equal(s.loaded, true);
  const at = await centreOf(page, s.tiles[0].box);
  await page.mouse.click(at.x, at.y);
  assert.equal((await state(page)).score, 1);
}

// The browser's own line for a request that failed on purpose below.
const failedLoad = /Failed to load resource/;

describe('the page', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  for (const deviceScaleFactor of [1, 2, 3]) {
    test(`loads with nothing in the console and a sharp canvas at pixel ratio ${deviceScaleFactor}`, async () => {
      const browser = await launch({ viewport: { width: 800, height: 600 }, deviceScaleFactor });
      try {
        const page = await browser.context.newPage();
        const seen = await openGame(page, server.address);
        const sizes = await page.evaluate(() => {
          const canvas = document.getElementById('board');
          const box = canvas.getBoundingClientRect();
          return { width: canvas.width, height: canvas.height, css: [box.width, box.height] };
        });
        assert.deepEqual([sizes.width, sizes.height],
          [sizes.css[0] * deviceScaleFactor, sizes.css[1] * deviceScaleFactor]);
        await plays(page);
        assert.deepEqual(seen.errors, []);
        assert.deepEqual(seen.warnings, []);
      } finally {
        await browser.close();
      }
    });
  }

  // A phone of a size the build lists asks for its first frame's pictures
  // from the page's HTML, beside the program, at a low priority, and the
  // program's own asking takes those very fetches: the board's choice, each
  // file fetched once (read again only from the browser's cache, to be
  // decoded off the page's thread), nothing asked for that the first frame
  // does not draw, the target's sharper copy only once the board shows.
  for (const [width, height, ratio] of [[412, 823, 1.75], [360, 640, 3]]) {
    test(`a ${width} x ${height} phone at ratio ${ratio} has its first frame's pictures asked for by the page`, async () => {
      const browser = await launch({ viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
      try {
        const page = await browser.context.newPage();
        const seen = await openGame(page, server.address);
        const pictures = await page.evaluate(() => {
          const picture = /\/images\/(face|background)/;
          const links = [...document.querySelectorAll('link[rel="preload"]')]
            .filter((link) => picture.test(link.href) && matchMedia(link.media).matches);
          const fetched = performance.getEntriesByType('resource')
            .filter((e) => picture.test(e.name) && e.startTime < window.pilora.firstFrameAt);
          return {
            preloaded: links.map((link) => link.href).sort(),
            kinds: [...new Set(links.map((link) => link.as + ' ' + link.fetchPriority))],
            byLink: fetched.filter((e) => e.initiatorType === 'link').map((e) => e.name).sort(),
            byPage: fetched.filter((e) => e.initiatorType !== 'link').map((e) => [e.name, e.transferSize]),
          };
        });
        assert.equal(pictures.preloaded.length, 8); // the background and the seven faces
        assert.deepEqual(pictures.kinds, ['image low']);
        assert.deepEqual(pictures.byLink, pictures.preloaded);
        assert.deepEqual(pictures.byPage.map(([name]) => name).sort(), pictures.preloaded);
        for (const [name, bytes] of pictures.byPage) {
          assert.equal(bytes, 0, `${name} was fetched a second time`);
        }
        assert.deepEqual(seen.errors, []);
      } finally {
        await browser.close();
      }
    });
  }

  test('draws its texts in the cut fonts, and follows a resize', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      // The lament's and the banner's face comes once the first frame is on the screen.
      await waitInPage(page, () => [...document.fonts].every((face) => face.status !== 'unloaded'));
      const fonts = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].map((face) => [face.family.replace(/"/g, ''), face.status]);
      });
      assert.deepEqual(fonts.sort(), [['IPAPGothic', 'loaded'], ['Reggae One', 'loaded'], ['pilora-unseen', 'loaded']]);
      // The words said to a screen reader are laid out in the page's blank
      // face alone, which spares the layout a search through the system's fonts.
      await waitInPage(page, () => document.getElementById('said-polite').textContent !== '');
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('DOM.enable');
      await cdp.send('CSS.enable');
      const { root } = await cdp.send('DOM.getDocument');
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#said-polite' });
      const { fonts: laidOutIn } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      assert.deepEqual(laidOutIn.map((font) => font.familyName), ['pilora-unseen']);
      await cdp.detach();
      // Nothing on the screen was set in the second face, so its coming
      // paints nothing again.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100))));
      assert.equal(await page.evaluate(() => window.pilora.wholeRepaints), 0);
      // The first frame waits for its own face only; the lament's and the
      // banner's comes after it.
      const fetched = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
        .filter((e) => /\/fonts\//.test(e.name))
        .map((e) => [e.name.replace(/^.*\/fonts\/([a-z-]+)\..*$/, '$1'), e.startTime < window.pilora.firstFrameAt])));
      assert.deepEqual(fetched, { ipapgothic: true, 'reggae-one': false });
      assert.equal(await page.evaluate(() => document.fonts.check('16px IPAPGothic', '←必ず最初はこれを')), true);

      await page.setViewportSize({ width: 360, height: 640 });
      await page.waitForFunction(() => document.getElementById('board').width === 360);
      assert.equal(await page.evaluate(() => document.getElementById('board').height), 640);
    } finally {
      await browser.close();
    }
  });

  test('keeps the board from scrolling and zooming the page', async () => {
    const browser = await launch({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const look = await page.evaluate(() => ({
        touchAction: getComputedStyle(document.getElementById('board')).touchAction,
        overscroll: getComputedStyle(document.body).overscrollBehaviorY,
        scrolls: document.scrollingElement.scrollHeight > window.innerHeight ||
          document.scrollingElement.scrollWidth > window.innerWidth,
        viewport: document.querySelector('meta[name=viewport]').content,
      }));
      assert.equal(look.touchAction, 'none');
      assert.equal(look.overscroll, 'none');
      assert.equal(look.scrolls, false);
      assert.match(look.viewport, /width=device-width/);
      // A swipe over the board moves nothing.
      await page.touchscreen.tap(180, 320);
      assert.equal(await page.evaluate(() => window.scrollY), 0);
    } finally {
      await browser.close();
    }
  });

  test('shows nothing from the address bar', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address +
        '?<img src=x onerror=alert(1)>&name=%3Cscript%3E#<b>hash</b>');
      const shown = await page.evaluate(() => document.body.innerText + document.title);
      assert.doesNotMatch(shown, /img|script|hash/);
      assert.equal(await page.evaluate(() => document.querySelectorAll('img, b').length), 0);
      await plays(page);
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('serves the read-me as a UTF-8 page and the manifest with its icons', async () => {
    const readme = await fetch(server.address + 'readme.html');
    assert.match(readme.headers.get('content-type'), /^text\/html; charset=utf-8$/);
    const text = await readme.text();
    assert.match(text, /<meta charset="utf-8">/);
    assert.match(text, /お読みください/);
    assert.match(text, /36枚の絵のタイル/);

    const program = /href="(pilora\.[0-9a-f]+\.wasm)"/.exec(await (await fetch(server.address)).text())[1];
    const wasm = await fetch(server.address + program);
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    const manifestResponse = await fetch(server.address + 'manifest.webmanifest');
    assert.equal(manifestResponse.headers.get('content-type'), 'application/manifest+json');
    const manifest = await manifestResponse.json();
    assert.equal(manifest.name, 'pilora');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
    // The sizes browsers fetch for an installed app's icon, so none is shrunk on the page's thread.
    for (const size of ['144x144', '192x192']) assert.ok(manifest.icons.some((icon) => icon.sizes === size), size);
    for (const icon of manifest.icons) {
      const response = await fetch(new URL(icon.src, server.address));
      assert.equal(response.status, 200, icon.src);
      const bytes = new Uint8Array(await response.arrayBuffer());
      assert.deepEqual([...bytes.slice(1, 4)], [0x50, 0x4e, 0x47], icon.src); // "PNG"
    }
  });
});

describe('what the server sends', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  // node's fetch takes the compressed copies and decodes them, as a browser does.
  const files = async () => {
    const index = await (await fetch(server.address)).text();
    const named = (pattern) => pattern.exec(index)[1];
    return {
      program: named(/href="(pilora\.[0-9a-f]{10}\.wasm)"/),
      glue: named(/src="(pilora\.[0-9a-f]{10}\.js)"/),
      page: named(/src="(page\.[0-9a-f]{10}\.js)"/),
    };
  };

  test('text files compressed as the browser asks, the same bytes once decoded', async () => {
    const { program, glue, page } = await files();
    for (const file of ['', program, glue, page, 'sw.js', 'manifest.webmanifest', 'readme.html']) {
      for (const [asked, sent] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['identity', null], ['br;q=0, gzip', 'gzip']]) {
        const response = await fetch(server.address + file, { headers: { 'Accept-Encoding': asked } });
        assert.equal(response.status, 200, file);
        assert.equal(response.headers.get('content-encoding'), sent, `${file || '/'} for ${asked}`);
      }
      const plain = Buffer.from(await (await fetch(server.address + file, { headers: { 'Accept-Encoding': 'identity' } })).arrayBuffer());
      const decoded = Buffer.from(await (await fetch(server.address + file, { headers: { 'Accept-Encoding': 'br' } })).arrayBuffer());
      assert.ok(plain.equals(decoded), file);
    }
    const wasm = await fetch(server.address + program, { headers: { 'Accept-Encoding': 'br' } });
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    assert.ok(Number(wasm.headers.get('content-length')) < 0.6 * (await fetch(server.address + program,
      { headers: { 'Accept-Encoding': 'identity' } }).then((r) => r.arrayBuffer())).byteLength);
  });

  test('files named after their content kept a year; the page, the worker and the rest asked afresh', async () => {
    const { program, glue, page } = await files();
    const sw = await (await fetch(server.address + 'sw.js')).text();
    const named = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(sw)[1]).filter((f) => /\.[0-9a-f]{10}\.\w+$/.test(f));
    assert.ok(named.some((f) => f.startsWith('sounds/')) && named.some((f) => f.startsWith('images/face0')));
    for (const file of [program, glue, page, ...named]) {
      const response = await fetch(server.address + file, { method: 'HEAD' });
      assert.equal(response.status, 200, file);
      assert.equal(response.headers.get('cache-control'), 'public, max-age=31536000, immutable', file);
    }
    for (const file of ['', 'index.html', 'sw.js', 'manifest.webmanifest', 'readme.html', 'images/icon-32.png']) {
      const response = await fetch(server.address + file, { method: 'HEAD' });
      assert.equal(response.headers.get('cache-control'), 'no-cache', file || '/');
    }
  });
});

describe('offline', () => {
  test('after a first visit, a reload with the server gone plays', async () => {
    const server = await serve();
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      await waitForOfflineCopy(page);
      await server.stop();
      const seen = await openGame(page, server.address);
      await plays(page);
      assert.deepEqual(seen.errors, []);
      assert.deepEqual(seen.warnings, []);
      // Its read-me too.
      const readme = await page.goto(server.address + 'readme.html');
      assert.match(await readme.text(), /36枚の絵のタイル/);
    } finally {
      await browser.close();
      await server.stop();
    }
  });

  test('a new version served replaces the old one at the next visit', async () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'pilora-site-'));
    cpSync(site, folder, { recursive: true });
    const server = await serve(folder);
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      const old = await page.evaluate(() => window.pilora.version);
      await waitForOfflineCopy(page);
      const oldStores = await page.evaluate(() => caches.keys());

      // The same site published as another version.
      execFileSync('/usr/bin/python3', [path.join(root, 'web', 'make_site.py'), '--root', root,
        '--program', path.join(site, '..', 'program'), '--out', folder, '--version', '99.0.0'], { stdio: 'ignore' });
      await openGame(page, server.address);
      await waitInPage(page, async (previous) => {
        const names = await caches.keys();
        return names.length === 1 && !previous.includes(names[0]) &&
          (await (await caches.open(names[0])).keys()).length > 0;
      }, oldStores);
      await openGame(page, server.address);
      assert.notEqual(old, '99.0.0');
      assert.equal(await page.evaluate(() => window.pilora.version), '99.0.0');
    } finally {
      await browser.close();
      await server.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('faults', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  test('a store the browser refuses: the game plays, and says why once', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      const session = await browser.context.newCDPSession(page);
      await session.send('Storage.overrideQuotaForOrigin', {
        origin: new URL(server.address).origin,
        quotaSize: 1024,
      });
      const seen = await openGame(page, server.address);
      await page.waitForFunction(() => window.pilora.warnings.includes('storage'), null, { timeout: 30000 });
      await plays(page);
      assert.deepEqual(seen.errors, []);
      assert.equal(seen.warnings.filter((w) => /offline copy could not be stored/.test(w)).length, 1);
    } finally {
      await browser.close();
    }
  });

  test('a font and a picture that fail to load: stand-ins, one word each, nothing thrown', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      // Every copy of each file fails.
      await page.route(/\/fonts\/ipapgothic\.[0-9a-f]+\.woff2$/, (route) => route.abort());
      await page.route(/\/images\/background[-.][^/]*$/, (route) => route.fulfill({ status: 404, body: '' }));
      await page.route(/\/images\/face0[-.][^/]*$/, (route) => route.fulfill({ status: 404, body: '' }));
      const seen = await openGame(page, server.address);
      await plays(page);
      assert.deepEqual(seen.errors.filter((e) => !failedLoad.test(e)), []);
      assert.equal(seen.warnings.filter((w) => /ipapgothic\.woff2 did not load/.test(w)).length, 1);
      assert.equal(seen.warnings.filter((w) => /face0\.jpg did not load/.test(w)).length, 1);
      assert.equal(seen.warnings.filter((w) => /background\.jpg did not load/.test(w)).length, 1);
    } finally {
      await browser.close();
    }
  });
});
