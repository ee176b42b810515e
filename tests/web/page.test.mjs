// The page in a phone's browser: headless Chromium (Debian's, driven by playwright-core) with a
// phone's viewport and touch. It taps through the title into the house, plays the whole game to
// the results with the headless demo's walkthrough (index.html?demo=1), keeps the save record
// in localStorage across a reload and sets a damaged one aside, and looks at the title in both
// of the game's layouts: the phone's (landscape) and the tablet's (a phone held upright).
// Needs the built site (scripts/web.sh); CATHALL_SITE and CATHALL_CHROMIUM say where others are.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.CATHALL_SITE || path.join(root, 'build-web/site');
const executablePath = process.env.CATHALL_CHROMIUM || '/usr/bin/chromium';
const kTitle = 2, kResults = 80;
const record = 'cathall/mylocalsave.json';

const phones = {
  landscape: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  upright: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

let server, base, browser;

before(async () => {
  server = spawn(process.execPath, [path.join(root, 'scripts/web-serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /serving (http:\S+)/.exec(String(d));
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
  // Chromium's sandbox cannot start as root; only then is it turned off.
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  browser = await chromium.launch({ executablePath, args: asRoot ? ['--no-sandbox'] : [] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

async function open(phone, address = '') {
  const context = await browser.newContext(phones[phone]);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(base + address);
  return { context, page, errors };
}

function inspect(page, name = '') {
  return page.evaluate((n) => JSON.parse(Module.ccall('cathall_inspect', 'string', ['string'], [n])), name);
}

// Waits until `ok(answer)` holds for the page's answer about `name`.
async function until(page, name, ok, what, ms = 60000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(() => typeof Module !== 'undefined' && Module.cathallReady === true)
      ? await inspect(page, name) : null;
    if (last && last.state && ok(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: not within ${ms} ms (last answer: ${JSON.stringify(last && last.state ? { frame: last.state.frame, at: last.at, scene: last.state.scene } : last)})`);
}

// A tap of a finger at the centre of the object, in the page's own (CSS) pixels.
async function tap(page, name) {
  const a = await until(page, name, (x) => x.at && x.waiting === 0, `${name} on the screen`);
  const dpr = await page.evaluate(() => window.devicePixelRatio);
  await page.touchscreen.tap(a.at[0] / dpr, a.at[1] / dpr);
}

// What a screenshot shows inside `area` (device pixels): how many colours (to 4 bits a
// channel), the share of the commonest, and the colour at each of the points asked for.
async function look(png, area, points) {
  const p = await browser.newPage();
  try {
    return await p.evaluate(async ({ data, area, points }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, img.width, img.height).data;
      const counts = new Map();
      const [ax, ay, aw, ah] = area.map(Math.round);
      for (let y = Math.max(0, ay); y < Math.min(img.height, ay + ah); y += 3) {
        for (let x = Math.max(0, ax); x < Math.min(img.width, ax + aw); x += 3) {
          const i = (y * img.width + x) * 4;
          const k = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
          counts.set(k, (counts.get(k) || 0) + 1);
        }
      }
      const most = Math.max(...counts.values()), all = [...counts.values()].reduce((a, b) => a + b, 0);
      const at = points.map(([x, y]) => {
        const i = (Math.round(y) * img.width + Math.round(x)) * 4;
        return [px[i], px[i + 1], px[i + 2]];
      });
      return { width: img.width, height: img.height, colours: counts.size, commonest: most / all, at };
    }, { data: png.toString('base64'), area, points });
  } finally {
    await p.close();
  }
}

// The title as a player sees it: the game's art, not a blank or half-drawn page.
async function checkTitle(page, layout) {
  const title = await until(page, 'startbtn', (x) => x.state.frame === kTitle && x.at && x.waiting === 0, 'the title');
  assert.equal(title.state.cur_os, layout);
  await page.waitForTimeout(500);
  const shot = await page.screenshot();
  const [x, y, w, h] = title.box;
  // The design's own part of the screen; beside it, on a screen of another shape, the house's frame.
  const { origin, scale, window: win } = title.state.layout;
  const design = [origin[0] + win[0] * scale, origin[1] + win[1] * scale, win[2] * scale, win[3] * scale];
  // The play button is green beside its white arrow; the frame is the house's dark wood.
  const seen = await look(shot, design, [[x + w * 0.15, y + h / 2], [2, 2]]);
  const size = await page.evaluate(() => [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio]);
  assert.deepEqual([seen.width, seen.height], size, 'the game fills the screen');
  assert.ok(seen.colours > 150, `a picture with many colours (${seen.colours})`);
  assert.ok(seen.commonest < 0.5, `no colour covers most of it (${seen.commonest})`);
  if (design[0] > 4 || design[1] > 4) assert.deepEqual(seen.at[1], [0x1e, 0x14, 0x0e], 'the frame beside the design');
  const [r, g, b] = seen.at[0];
  assert.ok(g > r + 40 && g > b + 40, `the play button is green (${r}, ${g}, ${b})`);
}

test('a phone held sideways: the title in the phone layout, then touch taps into the house', async () => {
  const { context, page, errors } = await open('landscape');
  try {
    await checkTitle(page, 'IPO');
    await tap(page, 'startbtn');
    await until(page, 'back_r1', (x) => x.state.frame !== kTitle && x.at, 'the hall after the start button');
    await tap(page, 'back_r1');
    await until(page, '', (x) => x.state.scene && x.state.scene.curRoom === 'r1', 'the first wall after its button');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a phone held upright: the title in the tablet layout', async () => {
  const { context, page, errors } = await open('upright');
  try {
    await checkTitle(page, 'IPA');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the whole game to the results, and the save record across reloads', async () => {
  const { context, page, errors } = await open('landscape', '?demo=1');
  try {
    await page.waitForFunction(() => window.cathallDemo, null, { timeout: 300000, polling: 500 });
    const demo = await page.evaluate(() => window.cathallDemo);
    assert.deepEqual(demo.failures, []);
    assert.equal(demo.won, true);
    assert.equal(demo.state.frame, kResults);
    assert.ok(demo.pickups > 20, `every item picked up (${demo.pickups})`);
    assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('cathall-demo-result'))).won, true);

    // The record the demo left is the game's own on the next visit.
    const saved = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), record));
    assert.ok(saved.values.lv_scores[1] > 0, 'the run is stored');
    assert.deepEqual(saved.values, demo.state.save);
    await page.goto(base);
    let title = await until(page, 'startbtn', (x) => x.state.frame === kTitle, 'the title after a reload');
    assert.deepEqual(title.state.save, saved.values);

    // A record that cannot be read is set aside under another name, and the game starts afresh.
    const broken = '{"format":1,"values":{"lv_scores":[0,';
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [record, broken]);
    await page.reload();
    title = await until(page, 'startbtn', (x) => x.state.frame === kTitle, 'the title after a damaged record');
    assert.equal((title.state.save.lv_scores || [0, 0])[1], 0, 'the stored run is gone with the damaged record');
    assert.equal(await page.evaluate((k) => localStorage.getItem(k + '.damaged'), record), broken);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
