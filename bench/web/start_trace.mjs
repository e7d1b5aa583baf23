// Where one start of the page spends the main thread: a Chromium trace of one
// load, in Debian's headless Chromium as Lighthouse's phone sees the page (412
// x 823 CSS px at ratio 1.75, touch) or as the desktop does, without
// throttling. Prints every task of the page's main thread of 8 ms or more,
// its wall time and its thread's CPU time (a task that waits on the browser's
// other processes, as a font lookup or the compositor's commit does, takes
// more wall time than CPU, and the more the busier the machine), what runs
// inside it, the page's marks and its first and largest contentful paints.
// Writes the trace to the system's temporary folder for Chrome's DevTools.
//   node bench/web/start_trace.mjs [SITE] [--desktop] [--wait MS]
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { launch, serve, site as defaultSite } from '../../tests/web/browser.mjs';

const args = process.argv.slice(2);
const desktop = args.includes('--desktop');
const waitAt = args.indexOf('--wait');
const wait = waitAt >= 0 ? Number(args[waitAt + 1]) : 3000;
const site = args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--wait') || defaultSite;

const server = await serve(site);
const browser = await launch(desktop ? {} : {
  viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, hasTouch: true, isMobile: true, locale: 'en-US',
});
const events = [];
try {
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    categories: 'devtools.timeline,disabled-by-default-devtools.timeline,v8.execute,blink.user_timing,loading,toplevel',
    transferMode: 'ReportEvents',
  });
  await page.goto(server.address);
  // No polling in the page while it starts: it would add tasks of its own.
  await page.waitForTimeout(wait);
  await cdp.send('Tracing.end');
  await done;
} finally {
  await browser.close();
  await server.stop();
}
const file = path.join(tmpdir(), 'pilora-start-trace.json');
writeFileSync(file, JSON.stringify({ traceEvents: events }));

const rendererMain = events.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain' &&
  events.some((x) => x.pid === e.pid && x.name === 'ParseHTML'));
const onMain = events.filter((e) => e.pid === rendererMain.pid && e.tid === rendererMain.tid);
const start = (events.find((e) => e.name === 'navigationStart' && e.pid === rendererMain.pid) || onMain[0]).ts;
const ms = (us) => (us / 1000).toFixed(1);
const INTERESTING = /^(EvaluateScript|FunctionCall|TimerFire|FireAnimationFrame|FireIdleCallback|RunMicrotasks|ParseHTML|UpdateLayoutTree|Layout|Paint|Commit|Decode Image|MajorGC|MinorGC|v8\.wasm\.\w+)$/;

console.log(`${desktop ? 'desktop 771 x 676' : 'phone 412 x 823 at 1.75'}; tasks of 8 ms or more (ms from navigation; wall / CPU)`);
for (const task of onMain.filter((e) => e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask' && e.dur >= 8000)) {
  const inside = onMain.filter((e) => e.ph === 'X' && e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur &&
    e.dur >= 1000 && INTERESTING.test(e.name));
  const what = inside.slice(0, 6).map((e) => {
    const data = (e.args && e.args.data) || {};
    const name = data.functionName || (data.url ? data.url.replace(/^.*\//, '') : '');
    return `${e.name}${name ? '(' + name + ')' : ''} ${ms(e.dur)}`;
  });
  console.log(`${ms(task.ts - start).padStart(8)} ${ms(task.dur).padStart(7)} / ${ms(task.tdur || 0).padStart(6)}  ${what.join(', ')}`);
}
for (const e of onMain.filter((e) => e.cat.includes('blink.user_timing') && e.name.startsWith('pilora-'))) {
  console.log(`mark ${e.name} at ${ms(e.ts - start)} ms`);
}
for (const e of onMain.filter((e) => e.name === 'firstContentfulPaint' || e.name === 'largestContentfulPaint::Candidate')) {
  console.log(`${e.name} at ${ms(e.ts - start)} ms${e.args.data && e.args.data.nodeName ? ': ' + e.args.data.nodeName : ''}`);
}
console.log(`trace: ${file}`);
