// What the browser checks share: the site served by web/serve.py on
// 127.0.0.1, Debian's Chromium driven headless by playwright-core (which never
// downloads a browser of its own), a fresh profile for each browser, and the
// page's console kept for the checks to read.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
// playwright-core lives with the page's package (web/package.json).
const require = createRequire(path.join(root, 'web', 'package.json'));
const { chromium } = require('playwright-core');

export const site = process.env.PILORA_SITE || path.join(root, 'build-web', 'site');
export const chromiumPath = process.env.PILORA_CHROMIUM || '/usr/bin/chromium';

// The network here is closed: Chromium is told to reach for nothing of its own.
const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--autoplay-policy=user-gesture-required',
];

// Starts the static server on a free port of 127.0.0.1; resolves to
// { address, stop() }.
export function serve(folder = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web', 'serve.py'), folder, '--quiet'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let output = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('the server ended (' + code + ') before it served')));
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const line = output.split('\n')[0];
      if (output.includes('\n')) {
        resolve({
          address: line.trim(),
          stop: () =>
            new Promise((done) => {
              if (server.exitCode !== null || server.signalCode !== null) return done();
              server.once('exit', () => done());
              server.kill('SIGTERM');
            }),
        });
      }
    });
  });
}

// A browser with a fresh profile; close() removes the profile too. Its
// player reads Japanese, the game's own language, unless `locale` says otherwise.
export async function launch({ viewport = { width: 771, height: 676 }, deviceScaleFactor = 1, hasTouch = false, isMobile = false, locale = 'ja-JP' } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'pilora-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumArgs,
    viewport,
    deviceScaleFactor,
    hasTouch,
    isMobile,
    locale,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The page's console and its uncaught errors, as they come.
export function watchConsole(page) {
  const seen = { errors: [], warnings: [], all: [] };
  page.on('console', (message) => {
    const entry = message.type() + ': ' + message.text();
    seen.all.push(entry);
    if (message.type() === 'error') seen.errors.push(entry);
    if (message.type() === 'warning') seen.warnings.push(message.text());
  });
  page.on('pageerror', (error) => seen.errors.push('uncaught: ' + error.message));
  return seen;
}

// Opens the page and waits for its first frame; resolves to the console seen.
export async function openGame(page, address) {
  const seen = watchConsole(page);
  await page.goto(address);
  await page.waitForFunction(() => window.pilora && window.pilora.firstFrameAt !== null, null, {
    timeout: 30000,
  });
  return seen;
}

// Asks the page until `check` (which may be async) answers true.
export async function waitInPage(page, check, arg, timeout = 30000) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(check, arg))) {
    if (Date.now() > deadline) throw new Error('waited ' + timeout + ' ms in vain for ' + check);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// Waits until the page has a service worker in charge of it, its store filled.
export async function waitForOfflineCopy(page) {
  await waitInPage(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 0;
  });
}

// The game's state as the program reports it (tile boxes in canvas pixels).
export function state(page) {
  return page.evaluate(() => window.pilora.state());
}

// The middle of a canvas box, in the page's CSS pixels.
export async function centreOf(page, box) {
  const ratio = await page.evaluate(() => {
    const canvas = document.getElementById('board');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
  return { x: (box[0] + box[2] / 2) / ratio, y: (box[1] + box[3] / 2) / ratio };
}

// Scripts the game's random source before the page loads: the deal gives
// tile i the face faces[i] (a draw of slot k gives face k mod 7), and every
// later draw goes round all the slots, so every tile can become a candidate.
export async function scriptDeal(context, faces) {
  await context.addInitScript((dealt) => {
    let draws = 0;
    window.piloraRandom = () => {
      const n = draws++;
      const slot = n < dealt.length ? dealt[n] : (n - dealt.length) % 35;
      return (slot + 0.5) / 35;
    };
  }, faces);
}

// The board's rows from the apex down, in the order that never leaves a tile
// without both supports: taking them so, nothing falls.
export const TOP_DOWN = [0, 33, 34, 30, 31, 32, 26, 27, 28, 29, 21, 22, 23, 24, 25, 15, 16, 17, 18, 19, 20,
  8, 9, 10, 11, 12, 13, 14, 35, 1, 2, 3, 4, 5, 6, 7];

// Where the artifacts of a check go, for a person to look at.
export const artifacts = process.env.PILORA_ARTIFACTS || path.join(root, 'build-web', 'artifacts');
