// The page's figures in headless Chromium, each against its goal:
//   bytes to the first frame at pixel ratio 1 (a fresh profile, so nothing
//   comes from a cache), against 1 MiB;
//   the first frame against a bare page that draws the background picture and
//   one line of the game's Japanese text in the same web font, runs taken in
//   turns in one run, medians of five, against 1.5 times the bare page;
//   the longest task of the start, to the first frame and in the 2 s after
//   it, against 50 ms (the browser reports only tasks of 50 ms and more);
//   the browser's CPU (every process of it, from /proc) while the game waits,
//   while a tile falls (the apex, 3.65 s from its two supports' taking to the
//   floor) and during the win animation.
//   node bench/web/page_bench.mjs [SITE]
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { centreOf, launch, scriptDeal, serve, site as defaultSite, state, TOP_DOWN } from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || defaultSite;
const RUNS = 5;
const MIB = 1024 * 1024;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// The bare page beside a copy of the two files it draws with.
function bareSite() {
  const folder = mkdtempSync(path.join(tmpdir(), 'pilora-bare-'));
  mkdirSync(path.join(folder, 'images'));
  mkdirSync(path.join(folder, 'fonts'));
  const named = (dir, pattern) => path.join(site, dir, readdirSync(path.join(site, dir)).find((f) => pattern.test(f)));
  cpSync(named('images', /^background\.[0-9a-f]+\.jpg$/), path.join(folder, 'images', 'background.jpg'));
  cpSync(named('fonts', /^ipapgothic\.[0-9a-f]+\.woff2$/), path.join(folder, 'fonts', 'ipapgothic.woff2'));
  cpSync(path.join(here, 'bare.html'), path.join(folder, 'index.html'));
  return folder;
}

// From navigation to the first frame the page reports, and the bytes the
// network brought before it.
async function firstFrame(address) {
  const browser = await launch({ viewport: { width: 771, height: 676 }, deviceScaleFactor: 1 });
  try {
    const page = await browser.context.newPage();
    // The page's long tasks (over 50 ms), as the browser reports them.
    await page.addInitScript(() => {
      window.piloraLongTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.piloraLongTasks.push({ start: e.startTime, duration: e.duration });
      }).observe({ type: 'longtask', buffered: true });
    });
    await page.goto(address);
    await page.waitForFunction(() => window.pilora && window.pilora.firstFrameAt !== null, null, { timeout: 30000 });
    // The start's work after the first frame too: the songs fetched, the offline copy set up.
    await page.waitForTimeout(2000);
    return await page.evaluate(() => {
      const at = window.pilora.firstFrameAt;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const bytes = entries.filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + e.transferSize, 0);
      const later = entries.filter((e) => e.responseEnd > at).map((e) => e.name.replace(location.origin, ''));
      const longest = (tasks) => tasks.reduce((most, t) => Math.max(most, t.duration), 0);
      const tasks = window.piloraLongTasks || [];
      return { at, bytes, later, longBefore: longest(tasks.filter((t) => t.start < at)),
        longAfter: longest(tasks.filter((t) => t.start >= at)) };
    });
  } finally {
    await browser.close();
  }
}

// CPU seconds of every process whose command line names the profile, and of
// their children: the whole browser.
function browserCpu(profileMark) {
  const ticks = Number(process.env.CLK_TCK || 100);
  const stats = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      stats.set(pid, { ppid: fields[1], cpu: (Number(fields[11]) + Number(fields[12])) / ticks, mine: cmdline.includes(profileMark) });
    } catch {
      // The process ended while it was read.
    }
  }
  const roots = [...stats].filter(([, s]) => s.mine).map(([pid]) => pid);
  const inTree = new Set(roots);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, s] of stats) {
      if (!inTree.has(pid) && inTree.has(s.ppid)) {
        inTree.add(pid);
        grew = true;
      }
    }
  }
  return [...inTree].reduce((sum, pid) => sum + stats.get(pid).cpu, 0);
}

async function clickTile(page, index) {
  const at = await centreOf(page, (await state(page)).tiles[index].box);
  await page.mouse.click(at.x, at.y);
}

// The browser's CPU, in cores, over `seconds` once `scenario` has set the game up.
async function cpuWhile(address, seconds, scenario = async () => {}) {
  const browser = await launch({ viewport: { width: 771, height: 676 }, deviceScaleFactor: 1 });
  try {
    await scriptDeal(browser.context, new Array(36).fill(0)); // every tile matches
    const page = await browser.context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => window.pilora && window.pilora.firstFrameAt !== null, null, { timeout: 30000 });
    // A first gesture, as a player's: the sound starts, and the songs are
    // decoded before the measuring, as is the offline copy stored.
    await page.keyboard.press('x');
    await page.waitForTimeout(4000);
    await scenario(page);
    const mark = 'pilora-chromium-';
    const before = browserCpu(mark);
    const t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const after = browserCpu(mark);
    return (after - before) / ((Date.now() - t0) / 1000);
  } finally {
    await browser.close();
  }
}

function row(what, figure, goal, ok) {
  console.log(`${what.padEnd(52)} ${figure.padStart(14)}   ${goal.padEnd(26)} ${ok === undefined ? '' : ok ? 'ok' : 'OVER'}`);
}

// The desktop's figures from the same machine, where bench/run.sh left them
// (PILORA_DESKTOP_BENCH: its output), to stand beside the browser's.
function desktopFigures() {
  const file = process.env.PILORA_DESKTOP_BENCH;
  const none = { waiting: '', falling: '', winning: '' };
  if (!file) return none;
  let text;
  try {
    text = readFileSync(file, 'utf8');
  } catch {
    return none;
  }
  // "CPU in play, a tile falling   0.42   0.03   % core ...": the first figure is the window's.
  const find = (label) => {
    const line = text.split('\n').find((l) => l.startsWith(label));
    const figure = line && /\s(-?[0-9]+\.[0-9]+)\s/.exec(line.slice(label.length));
    return figure ? `desktop window: ${figure[1]} %` : '';
  };
  return {
    waiting: find('CPU waiting before the first click'),
    falling: find('CPU in play, a tile falling'),
    winning: find('CPU in the win animation'),
  };
}

const bare = bareSite();
const game = await serve(site);
const baseline = await serve(bare);
try {
  const times = { bare: [], game: [] };
  const longBefore = [];
  const longAfter = [];
  let bytes = [];
  let later = [];
  for (let run = 0; run < RUNS; run += 1) {
    times.bare.push((await firstFrame(baseline.address)).at);
    const frame = await firstFrame(game.address);
    times.game.push(frame.at);
    bytes.push(frame.bytes);
    longBefore.push(frame.longBefore);
    longAfter.push(frame.longAfter);
    later = frame.later;
  }
  const bareMs = median(times.bare);
  const gameMs = median(times.game);
  const bytesMedian = median(bytes);
  const waiting = await cpuWhile(game.address, 3, async () => {});
  // The apex's supports taken: it falls for 73 ticks.
  const falling = await cpuWhile(game.address, 3, async (page) => {
    for (const tile of [33, 34]) await clickTile(page, tile);
  });
  const winning = await cpuWhile(game.address, 5, async (page) => {
    for (const tile of TOP_DOWN) await clickTile(page, tile);
  });

  console.log(`pilora in headless Chromium (${RUNS} runs each, taken in turns; medians)`);
  row('bytes to the first frame at pixel ratio 1', `${(bytesMedian / 1024).toFixed(0)} KiB`, '<= 1024 KiB', bytesMedian <= MIB);
  row('first frame, bare page (background + one line)', `${bareMs.toFixed(0)} ms`, '');
  row('first frame, pilora', `${gameMs.toFixed(0)} ms`, `<= ${(1.5 * bareMs).toFixed(0)} ms (1.5 x bare)`, gameMs <= 1.5 * bareMs);
  // 0: no task of 50 ms or more, which is all the browser reports.
  row('longest task of the start, to the first frame', `${median(longBefore).toFixed(0)} ms`, '< 50 ms', median(longBefore) < 50);
  row('  in the 2 s after it', `${median(longAfter).toFixed(0)} ms`, '< 50 ms', median(longAfter) < 50);
  const bareWaiting = await cpuWhile(baseline.address, 3);
  const bareSliding = await cpuWhile(baseline.address + '#slide', 5);
  const desktop = desktopFigures();
  row('browser CPU, the game waiting, the intro playing', `${(100 * waiting).toFixed(1)} % of a core`, desktop.waiting);
  row('  a bare page waiting', `${(100 * bareWaiting).toFixed(1)} % of a core`, '');
  row('browser CPU, a tile falling', `${(100 * falling).toFixed(1)} % of a core`, desktop.falling);
  row('browser CPU, the win animation', `${(100 * winning).toFixed(1)} % of a core`, desktop.winning);
  row('  a bare page sliding a strip at the banner\'s pace', `${(100 * bareSliding).toFixed(1)} % of a core`, '');
  console.log('fetched after the first frame: ' + (later.join(' ') || 'nothing'));
  writeFileSync(path.join(tmpdir(), 'pilora-page-bench.json'), JSON.stringify({ bareMs, gameMs, bytesMedian, longBefore, longAfter, waiting, bareWaiting, falling, winning, bareSliding }));
} finally {
  await game.stop();
  await baseline.stop();
  rmSync(bare, { recursive: true, force: true });
}
