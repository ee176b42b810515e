// The page in a phone's browser: headless Chromium (Debian's, driven by playwright-core) with a
// phone's viewport and touch. It taps through the title into the house, plays the whole game to
// the results with the headless demo's walkthrough (index.html?demo=1), keeps the save record
// in localStorage across a reload and sets a damaged one aside, and looks at the title in both
// of the game's layouts: the phone's (landscape) and the tablet's (a phone held upright).
// Needs the built site (scripts/web.sh); CATHALL_SITE and CATHALL_CHROMIUM say where others are.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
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

// The whole game with a finger: the page (?walk=1) plays the headless demo's walkthrough on its
// own game and says where each of its taps goes and when the game is ready for it; the test
// touch-taps there, one move after another, until the walkthrough has reached the results.
async function playByTouch(phone, layout) {
  const { context, page, errors } = await open(phone, '?walk=1');
  try {
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.cathallReady === true, null, { timeout: 60000 });
    const end = Date.now() + 900000;
    let tapped = -1, taps = 0, since = Date.now(), seen = -1, last;
    for (;;) {
      last = await page.evaluate(() => cathallWalk.next());
      if (last.done) break;
      if (last.number !== seen) [seen, since] = [last.number, Date.now()];
      // A move the game never gets ready for is a fault of the game or the page.
      assert.ok(Date.now() - since < 60000, `stuck at move ${last.number}: ${JSON.stringify(last)}`);
      assert.ok(Date.now() < end, 'the walkthrough takes too long');
      if (last.move === 'tap' && last.ready && last.number !== tapped) {
        await page.touchscreen.tap(last.at[0], last.at[1]);
        tapped = last.number;
        ++taps;
      } else {
        await page.waitForTimeout(10);
      }
    }
    const { result } = last;
    assert.deepEqual(result.failures, []);
    assert.equal(result.won, true);
    assert.equal(result.state.frame, kResults);
    assert.equal(result.state.cur_os, layout);
    assert.equal(result.pickups, 25, 'every item of the house but the one nobody wants');
    assert.ok(taps > 200, `every move a tap of a finger (${taps})`);
    assert.deepEqual(errors, []);
    return { page, context, result };
  } catch (e) {
    await context.close();
    throw e;
  }
}

// The signing text the site was built with (the development default unless its build says).
function signingText() {
  try {
    const cache = readFileSync(path.join(site, '../CMakeCache.txt'), 'utf8');
    const m = /^CATHALL_SIGNING_TEXT:STRING=(.*)$/m.exec(cache);
    if (m) return m[1];
  } catch (e) {}
  return 'cathall-dev';
}

test('the whole game by touch taps, a phone held sideways (the phone layout), then a name typed and sent', async () => {
  const { context, page, result } = await playByTouch('landscape', 'IPO');
  try {
    // The high-score service, answered here: the page's request is caught on its way out.
    const sent = [];
    await page.route('**/submit', async (route) => {
      const r = route.request();
      sent.push({ method: r.method(), type: r.headers()['content-type'], body: r.postData() });
      await route.fulfill({ status: 200, headers: { 'Access-Control-Allow-Origin': '*' }, body: 'rank=3=||12' });
    });

    // A tap on the name field by touch brings up the keyboard's field over it.
    await tap(page, 'yourname');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'name');
    await page.keyboard.insertText('Mimi ');
    // An input method: "xiao" composed, then committed as 小明.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.imeSetComposition', { text: 'xiao', selectionStart: 4, selectionEnd: 4 });
    const composing = await until(page, 'yourname', (x) => x.composition === 'xiao', 'the composition shown in the field');
    assert.equal(composing.state.texts.yourname, 'Mimi ', 'a composition is not typed yet');
    await cdp.send('Input.insertText', { text: '小明' });
    const typed = await until(page, 'yourname', (x) => x.state.texts.yourname === 'Mimi 小明', 'the name in the game\'s field');
    await page.keyboard.press('Backspace');
    await until(page, 'yourname', (x) => x.state.texts.yourname === 'Mimi 小', 'the last character taken back');
    await page.keyboard.insertText('明');

    // Sent with a touch of the submit button: one signed form post, and the service's answer shown.
    await tap(page, 'submitbtn');
    const answered = await until(page, 'topnum', (x) => x.at && x.state.texts.topnum === '3', 'the service\'s answer on the screen');
    assert.equal(sent.length, 1);
    assert.equal(sent[0].method, 'POST');
    assert.match(sent[0].type, /^application\/x-www-form-urlencoded/);
    const ress = new URLSearchParams(sent[0].body).get('ress');
    const fields = Buffer.from(ress, 'base64').toString('utf8').split('||');
    const score = result.state.scr;
    assert.deepEqual(fields.slice(1, 4), ['1405', '1', String(score)]);
    assert.equal(fields[4], createHash('md5').update(String(score) + signingText()).digest('hex'), 'signed');
    assert.equal(fields[5], 'Mimi 小明', 'the name as typed, as UTF-8');
    assert.equal(Number(fields[0]), result.state.save.lv_usedtimes.reduce((a, b) => a + b, 0), 'the run\'s time from the record');
    assert.equal(answered.state.texts.toprates, '12');
    assert.ok(typed.at, 'the field is on the screen');
  } finally {
    await context.close();
  }
});

test('the whole game by touch taps, a phone held upright (the tablet layout)', async () => {
  const { context } = await playByTouch('upright', 'IPA');
  await context.close();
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

// An element shown alone is decoded from a copy of its drawing that keeps only what it needs:
// the groups around it, the definitions it uses (also through other definitions, also those
// standing inside groups that are left out) and the style sheets. What it shows must be what the
// whole drawing shows in the element's area.
test("an element's own image: only what it uses, the same pixels as the whole drawing", async () => {
  const { context, page, errors } = await open('landscape');
  try {
    await until(page, 'startbtn', (x) => x.state.frame === kTitle, 'the title');
    const drawing = `<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
      <style>.warm{fill:#c84}</style>
      <defs>
        <linearGradient id="sky"><stop offset="0" stop-color="#048"/><stop offset="1" stop-color="#8cf"/></linearGradient>
        <pattern id="dots" width="6" height="6" patternUnits="userSpaceOnUse"><circle cx="3" cy="3" r="2" fill="url(#sky)"/></pattern>
        <clipPath id="unused"><rect width="5" height="5"/></clipPath>
      </defs>
      <g id="elsewhere"><clipPath id="round"><circle cx="30" cy="30" r="22"/></clipPath>
        <rect x="120" y="10" width="70" height="80" fill="#f00"/></g>
      <g transform="translate(5,5)" opacity="0.8"><g id="shown">
        <rect x="5" y="5" width="50" height="50" fill="url(#dots)" clip-path="url(#round)"/>
        <rect class="warm" x="20" y="20" width="12" height="12"/></g></g>
      <rect id="sibling" x="150" y="60" width="40" height="30" fill="#0f0"/>
    </svg>`;
    const result = await page.evaluate(async (text) => {
      const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      const doc = { svg, width: 200, height: 100, entries: {} };
      const region = CatGfx.region(doc, 'shown', 200, 100);
      const alone = CatGfx.imageSource(doc, 'shown', region);
      // The whole drawing seen through the same area.
      const whole = text.replace('viewBox="0 0 200 100"', `viewBox="${region.x} ${region.y} ${region.w} ${region.h}"`)
        .replace('width="200" height="100"', `width="${region.w}" height="${region.h}"`);
      const pixels = async (source) => {
        const img = new Image();
        img.src = URL.createObjectURL(new Blob([source], { type: 'image/svg+xml' }));
        await img.decode();
        const c = new OffscreenCanvas(Math.ceil(region.w * 2), Math.ceil(region.h * 2)).getContext('2d');
        c.drawImage(img, 0, 0, c.canvas.width, c.canvas.height);
        return Array.from(c.getImageData(0, 0, c.canvas.width, c.canvas.height).data);
      };
      const a = await pixels(alone), b = await pixels(whole);
      let differing = 0, painted = 0;
      for (let i = 0; i < a.length; i += 4) {
        if (a[i + 3]) painted++;
        if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) differing++;
      }
      return { alone, region, differing, painted, pixels: a.length / 4 };
    }, drawing);
    // The element's area lies left of the red and green rectangles, which paint nothing in it.
    assert.ok(result.region.x + result.region.w < 120, JSON.stringify(result.region));
    assert.ok(result.painted > result.pixels / 4, `the element paints (${result.painted} of ${result.pixels})`);
    assert.equal(result.differing, 0, 'the element alone looks as the whole drawing does there');
    for (const kept of ['id="sky"', 'id="dots"', 'id="round"', 'class="warm"', '.warm{fill:#c84}', 'opacity="0.8"'])
      assert.ok(result.alone.includes(kept), `keeps ${kept}`);
    for (const left of ['id="unused"', 'id="sibling"', '#f00', '#0f0'])
      assert.ok(!result.alone.includes(left), `leaves out ${left}`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
