// Measures the page in headless Chromium (Debian's), at a phone's size with touch, each run a
// first visit with an empty cache: the bytes downloaded (as sent, gzip'd) up to the title, the
// time from the navigation's start to the title's first frame on the screen, the longest frame
// (with its parts: the step, the drawing, the rasters made ahead) and the longest wait for
// pictures while touring the four walls for the first time, and the cost of a frame in a room
// seen before. The tour is made twice, each on a first visit of its own: tapping on as soon as
// each room is shown, and lingering in each until the rooms next to it are made, as the
// desktop's benchmark does by default. Prints every run, the minimum and the median.
// SLOWEST=1 prints the five slowest frames of each tour with their parts, and how long the
// lingering tour waited in each room.
//   node scripts/measure-web.mjs [RUNS]     (the site built by scripts/web.sh; 5 runs)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const runs = Number(process.argv[2] || 5);
const site = process.env.CATHALL_SITE || path.join(root, 'build-web/site');
const executablePath = process.env.CATHALL_CHROMIUM || '/usr/bin/chromium';

const server = spawn(process.execPath, [path.join(root, 'scripts/web-serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => server.stdout.on('data', (d) => {
  const m = /serving (http:\S+)/.exec(String(d));
  if (m) resolve(m[1]);
}));
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await chromium.launch({ executablePath, args: asRoot ? ['--no-sandbox'] : [] });

const inspect = (page, name = '') =>
  page.evaluate((n) => JSON.parse(Module.ccall('cathall_inspect', 'string', ['string'], [n])), name);
const costs = (page, reset) =>
  page.evaluate((r) => JSON.parse(Module.ccall('cathall_frame_costs', 'string', ['number'], [r])), reset ? 1 : 0);
async function until(page, name, ok) {
  for (let i = 0; i < 600; i++) {
    if (await page.evaluate(() => typeof Module !== 'undefined' && Module.cathallReady === true)) {
      const a = await inspect(page, name);
      if (a.state && ok(a)) return a;
    }
    await page.waitForTimeout(50);
  }
  throw new Error('timed out waiting for ' + name);
}
async function tap(page, name) {
  const a = await until(page, name, (x) => x.at && x.waiting === 0);
  await page.touchscreen.tap(a.at[0] / 2, a.at[1] / 2);
}
const settled = (x) => x.state.scene && !x.state.scene.fading && x.waiting === 0;

// Waits until the pictures of the rooms next to the one shown are made, as a player looking
// around a room gives them the time to be (at most 20 s).
async function linger(page) {
  const began = Date.now();
  for (let i = 0; i < 400; i++) {
    const a = await inspect(page);
    if (process.env.SLOWEST && a.preparing === 0) console.log(`  lingered ${Date.now() - began} ms`);
    if (process.env.SLOWEST && i === 0) console.log(`  lingering in ${a.state.scene ? a.state.scene.curRoom : 'the title'}: ${a.preparing} pictures to make, rasters ${JSON.stringify(a.rasterBytes)}`);
    if (a.preparing === 0) return;
    await page.waitForTimeout(50);
  }
}

// One first visit: the title, the hall, and the four walls each for the first time, tapping as
// soon as each is shown (`lingering`: once the rooms next to it are made).
async function firstVisit(lingering) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  try {
    const page = await context.newPage();
    const sizes = [];
    page.on('requestfinished', (r) => sizes.push(r.sizes().then((s) => s.responseBodySize + s.responseHeadersSize)));
    await page.goto(base);
    await until(page, 'startbtn', (x) => x.state.frame === 2 && x.at);
    // (The title counts as shown once a frame of it was drawn whole, none held back.)
    let c0 = await costs(page, false);
    for (let i = 0; i < 200 && c0.titleShownAt < 0; i++) {
      await page.waitForTimeout(20);
      c0 = await costs(page, false);
    }
    await costs(page, true);
    const bytes = (await Promise.all(sizes)).reduce((a, b) => a + b, 0);
    if (lingering) await linger(page);
    await tap(page, 'startbtn');
    // The tour begins in the hall once it has settled (as the desktop's benchmark begins).
    await until(page, 'back_r1', (x) => x.at && x.state.scene.curRoom === 'r_main' && settled(x));
    await costs(page, true);
    if (lingering) await linger(page);
    await tap(page, 'back_r1');
    await until(page, '', (x) => x.state.scene.curRoom === 'r1' && settled(x));
    for (const room of ['r2', 'r3', 'r4']) {
      if (lingering) await linger(page);
      await tap(page, 'a_right');
      await until(page, '', (x) => x.state.scene.curRoom === room && settled(x));
    }
    const tour = await costs(page, true);
    if (process.env.SLOWEST) for (const f of tour.slowest) console.log(`  slow frame (${lingering ? 'lingering' : 'hurried'}): ${JSON.stringify(f)}`);
    if (lingering) return { longestFrame: tour.longest, longestParts: tour.longestParts, longestHold: tour.longestHold };
    // Back on the first wall, seen before: a few seconds of frames, the clock ticking.
    await tap(page, 'a_right');
    await until(page, '', (x) => x.state.scene.curRoom === 'r1' && settled(x));
    await page.waitForTimeout(1000);
    await costs(page, true);
    await page.waitForTimeout(3000);
    const visited = await costs(page, true);
    return { bytes, titleMs: c0.titleShownAt, longestFrame: tour.longest, longestParts: tour.longestParts, longestHold: tour.longestHold,
             visitedMedian: visited.median, visitedP95: visited.p95, visitedFrames: visited.frames };
  } finally {
    await context.close();
  }
}

const results = [];
try {
  for (let run = 0; run < runs; run++) {
    const hurried = await firstVisit(false);
    const lingered = await firstVisit(true);
    const r = { bytes: hurried.bytes, titleMs: hurried.titleMs, tourLongestFrame: hurried.longestFrame, tourLongestParts: hurried.longestParts,
                tourLongestHold: hurried.longestHold, lingerLongestFrame: lingered.longestFrame, lingerLongestParts: lingered.longestParts,
                lingerLongestHold: lingered.longestHold, visitedMedian: hurried.visitedMedian, visitedP95: hurried.visitedP95,
                visitedFrames: hurried.visitedFrames };
    results.push(r);
    console.log(`run ${run + 1}: ${JSON.stringify(r)}`);
  }
} finally {
  await browser.close();
  server.kill();
}
const median = (k) => {
  const v = results.map((r) => r[k]).sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
};
const min = (k) => Math.min(...results.map((r) => r[k]));
console.log(`first visit download: ${(median('bytes') / 1048576).toFixed(2)} MB (gzip'd, median)`);
for (const [k, what] of [['titleMs', 'navigation to the title on screen'], ['tourLongestFrame', 'longest frame, first visits of the four walls'],
  ['tourLongestHold', 'longest wait for pictures, first visits'],
  ['lingerLongestFrame', 'longest frame, first visits of the four walls, lingering in each room'],
  ['lingerLongestHold', 'longest wait for pictures, first visits, lingering'], ['visitedMedian', 'a frame in a room seen before, median'],
  ['visitedP95', 'a frame in a room seen before, 95th percentile']])
  console.log(`${what}: min ${min(k).toFixed(1)} ms, median ${median(k).toFixed(1)} ms`);
