// Lighthouse's figures for the page, mobile (its slow 4G and a processor four
// times slower) and desktop, medians of three runs each, from the Lighthouse
// that bench/web/package-lock.json pins, in Debian's Chromium:
//   node bench/web/lighthouse.mjs ADDRESS [RUNS]
// Prints a table and writes every run's report to the system's temporary
// folder (pilora-lighthouse-*.json) for its diagnostics.
import { execFile } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const cli = path.join(here, 'node_modules', 'lighthouse', 'cli', 'index.js');
const address = process.argv[2];
const RUNS = Number(process.argv[3] || 3);
if (!address) {
  console.error('usage: node bench/web/lighthouse.mjs ADDRESS [RUNS]');
  process.exit(2);
}

function lighthouse(mode, run) {
  const report = path.join(tmpdir(), `pilora-lighthouse-${mode}-${run}.json`);
  const args = [cli, address, '--quiet', '--output=json', `--output-path=${report}`,
    '--only-categories=performance',
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking --disable-component-update --disable-sync'];
  if (mode === 'desktop') args.push('--preset=desktop');
  return new Promise((resolve, reject) => {
    execFile(process.execPath, args, {
      env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium' },
      maxBuffer: 64 * 1024 * 1024,
    }, (error, stdout, stderr) => {
      if (error) return reject(new Error(`lighthouse ${mode}: ${stderr || error.message}`));
      resolve(JSON.parse(readFileSync(report, 'utf8')));
    });
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function figures(report) {
  const audit = (id) => report.audits[id] && report.audits[id].numericValue;
  return {
    score: report.categories.performance.score,
    fcp: audit('first-contentful-paint'),
    lcp: audit('largest-contentful-paint'),
    tbt: audit('total-blocking-time'),
    si: audit('speed-index'),
    bytes: audit('total-byte-weight'),
  };
}

const goals = {
  mobile: { score: 0.97, lcp: 1700, tbt: 100 },
  desktop: { score: 0.99 },
};

const results = {};
for (const mode of ['mobile', 'desktop']) {
  const runs = [];
  for (let run = 0; run < RUNS; run += 1) runs.push(figures(await lighthouse(mode, run)));
  results[mode] = Object.fromEntries(Object.keys(runs[0]).map((key) => [key, median(runs.map((r) => r[key]))]));
  results[mode].runs = runs;
}

const row = (what, figure, goal, ok) =>
  console.log(`${what.padEnd(52)} ${figure.padStart(14)}   ${goal.padEnd(26)} ${ok === undefined ? '' : ok ? 'ok' : 'OVER'}`);
console.log(`Lighthouse ${JSON.parse(readFileSync(path.join(here, 'node_modules', 'lighthouse', 'package.json'), 'utf8')).version} (${RUNS} runs each; medians)`);
for (const mode of ['mobile', 'desktop']) {
  const m = results[mode];
  const goal = goals[mode];
  row(`Lighthouse ${mode}: performance`, m.score.toFixed(2), goal.score ? `>= ${goal.score}` : '', goal.score ? m.score >= goal.score : undefined);
  row(`  first contentful paint`, `${(m.fcp / 1000).toFixed(2)} s`, '');
  row(`  largest contentful paint`, `${(m.lcp / 1000).toFixed(2)} s`, goal.lcp ? `<= ${goal.lcp / 1000} s` : '', goal.lcp ? m.lcp <= goal.lcp : undefined);
  row(`  total blocking time`, `${m.tbt.toFixed(0)} ms`, goal.tbt ? `<= ${goal.tbt} ms` : '', goal.tbt ? m.tbt <= goal.tbt : undefined);
  row(`  speed index`, `${(m.si / 1000).toFixed(2)} s`, '');
  row(`  bytes loaded`, `${(m.bytes / 1024).toFixed(0)} KiB`, '');
}
writeFileSync(path.join(tmpdir(), 'pilora-lighthouse.json'), JSON.stringify(results, null, 2));
