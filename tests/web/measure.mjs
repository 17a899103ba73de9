// Benchmark of the browser build beside a bare WebGL 2 page (bare.html), in Debian's Chromium, headless,
// on this machine: frames per second over 10 s of play at level 10 and at level 50, the time from
// navigation to the first frame, and the pages' weight gzipped. Run through tools/measure_web.sh; it
// measures and prints, it passes or fails nothing. The first run's picture a second into play at each
// level is kept in measure-web/ beside the build folder, to see that the level is the one measured.
// Usage: node measure.mjs <build/web dir> [runs, default 3]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, servePage } from './harness.mjs';

const [webDir, runsArg] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node measure.mjs <build/web dir> [runs]');
  process.exit(2);
}
const runs = Number(runsArg || 3);
const playSeconds = 10;
const barePage = path.join(path.dirname(fileURLToPath(import.meta.url)), 'bare.html');
const levels = [10, 50];
const shotDir = path.join(path.dirname(path.resolve(webDir)), 'measure-web');

// --- both pages from one small static server, as the journey serves the game -----------------------
const { server, origin } = await servePage(webDir, { '/bare.html': barePage });

const { browser, profile } = await launchChromium('vextoron-measure-');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Put in every page before its own scripts. Frames: the distinct timestamps of requestAnimationFrame
// callbacks (the game's every frame waits for one). First frame: the first WebGL draw call (clear or
// draw*) is noted, and the first animation frame callback after it is the frame that shows it; both in
// milliseconds since navigation began (performance.now()). The draw calls are unwrapped after the first,
// so play runs on the browser's own functions.
function instrument() {
  const bench = { frames: [], firstDraw: null, firstFrame: null };
  window.benchPage = bench;
  const raf = window.requestAnimationFrame.bind(window);
  let last = -1;
  window.requestAnimationFrame = (callback) => raf((stamp) => {
    if (stamp !== last) {
      last = stamp;
      bench.frames.push(stamp);
    }
    if (bench.firstDraw !== null && bench.firstFrame === null) bench.firstFrame = performance.now();
    return callback(stamp);
  });
  const proto = WebGL2RenderingContext.prototype;
  const names = ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced',
    'drawRangeElements'];
  const originals = Object.fromEntries(names.map((n) => [n, proto[n]]));
  for (const n of names) {
    proto[n] = function (...args) {
      if (bench.firstDraw === null) bench.firstDraw = performance.now();
      for (const m of names) proto[m] = originals[m];
      return originals[n].apply(this, args);
    };
  }
}

// Put in the game's page before its own scripts when it is to start at another level: the game's
// VEXTORON_START_LEVEL aid, given through Emscripten's ENV before the program starts. The page assigns
// its own Module object, so the object is caught as it is assigned and given the preRun step.
function startLevel(level) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      if (!module || module.benchStartLevel) return;
      module.benchStartLevel = true;
      const preRun = [].concat(module.preRun || []);
      // ENV is a global of vextoron.js, read when the program starts, after preRun.
      preRun.push(() => { ENV.VEXTORON_START_LEVEL = String(level); });
      module.preRun = preRun;
    },
  });
}

async function openPage(context, url, level = null) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(instrument);
  if (level !== null) await page.evaluateOnNewDocument(startLevel, level);
  page.on('pageerror', (err) => console.error(`measure_web: page error: ${err}`));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function firstFrame(page) {
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline) {
    const ms = await page.evaluate(() => window.benchPage.firstFrame);
    if (ms !== null) return ms;
    await sleep(50);
  }
  throw new Error('no first frame within 60 s');
}

// Frames per second over the next `seconds`, from the first to the last animation frame in that time.
async function framesPerSecond(page, seconds, during = async () => sleep(seconds * 1000)) {
  const from = await page.evaluate(() => performance.now());
  await during();
  const to = await page.evaluate(() => performance.now());
  const stamps = (await page.evaluate(() => window.benchPage.frames)).filter((s) => s >= from && s <= to);
  if (stamps.length < 2) return 0;
  return ((stamps.length - 1) * 1000) / (stamps[stamps.length - 1] - stamps[0]);
}

async function canvasBox(page) {
  const canvas = await page.$('#canvas');
  return canvas ? canvas.boundingBox() : null;
}

async function waitCanvas(page, width, height) {
  const deadline = Date.now() + 30000;
  while (Date.now() < deadline) {
    const box = await canvasBox(page);
    if (box && Math.round(box.width) === width && Math.round(box.height) === height) return box;
    await sleep(100);
  }
  throw new Error(`no ${width} x ${height} canvas within 30 s`);
}

async function picture(page, box) {
  return page.screenshot({ clip: { x: box.x, y: box.y, width: 800, height: 600 } });
}

// The menu holds still (its UFOs hover in place) and is not blank: two alike pictures half a second
// apart, each more than a plain black picture's few hundred bytes of PNG.
async function waitMenu(page, box) {
  const deadline = Date.now() + 60000;
  let before = await picture(page, box);
  while (Date.now() < deadline) {
    await sleep(500);
    const now = await picture(page, box);
    if (now.length > 5000 && now.equals(before)) return now;
    before = now;
  }
  throw new Error('the menu did not appear within 60 s');
}

// The chooser, Windowed, the menu, NEW GAME (at the level the page was opened for); then 10 s of play as
// a player plays it: firing all along and driving left and right in turn. `shot` names a file for the
// picture a second into play.
async function play(page, shot) {
  let box = await waitCanvas(page, 340, 100);
  await page.mouse.click(box.x + 60, box.y + 72, { delay: 50 });
  box = await waitCanvas(page, 800, 600);
  const menu = await waitMenu(page, box);
  await page.mouse.move(box.x + 400, box.y + 479);
  await sleep(150);
  await page.mouse.click(box.x + 400, box.y + 479, { delay: 50 });
  await page.mouse.move(box.x + 790, box.y + 590);
  const deadline = Date.now() + 30000;
  while ((await picture(page, box)).equals(menu)) {
    if (Date.now() > deadline) throw new Error('NEW GAME did not leave the menu');
    await sleep(100);
  }
  await sleep(1000);
  if (shot) fs.writeFileSync(shot, await picture(page, box));
  return framesPerSecond(page, playSeconds, async () => {
    await page.keyboard.down('Space');
    for (let s = 0; s < playSeconds; s++) {
      const arrow = s % 2 ? 'ArrowLeft' : 'ArrowRight';
      await page.keyboard.down(arrow);
      await sleep(1000);
      await page.keyboard.up(arrow);
    }
    await page.keyboard.up('Space');
  });
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

// --- the runs: the bare page and the game in turn, each in a fresh browser context (a first visit) ---
// One visit to the bare page first, unmeasured: the browser's GPU process starts with the first page
// that draws, and neither page should pay for that.
{
  const context = await browser.createBrowserContext();
  await firstFrame(await openPage(context, `${origin}/bare.html`));
  await context.close();
}
fs.mkdirSync(shotDir, { recursive: true });
const results = [];
for (let run = 1; run <= runs; run++) {
  const r = {};
  {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, `${origin}/bare.html`);
    r.bareFirst = await firstFrame(page);
    r.bareFps = await framesPerSecond(page, playSeconds);
    await context.close();
  }
  for (const level of levels) {
    const context = await browser.createBrowserContext();
    // Level 10 is where NEW GAME starts by itself; the page is given nothing then.
    const page = await openPage(context, `${origin}/`, level === 10 ? null : level);
    const first = await firstFrame(page);
    if (level === 10) r.gameFirst = first;
    const shot = run === 1 ? path.join(shotDir, `level-${level}.png`) : null;
    r[`fps${level}`] = await play(page, shot);
    r[`ratio${level}`] = r[`fps${level}`] / r.bareFps;
    await context.close();
  }
  results.push(r);
  console.log(`run ${run}: bare ${r.bareFps.toFixed(1)} fps, first frame ${r.bareFirst.toFixed(0)} ms; ` +
    levels.map((l) => `game at level ${l} ${r[`fps${l}`].toFixed(1)} fps (ratio ${r[`ratio${l}`].toFixed(3)})`)
      .join(', ') + `; game's first frame ${r.gameFirst.toFixed(0)} ms`);
}
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });

// --- weight over the wire -------------------------------------------------------------------------
const gz = (file) => execFileSync('gzip', ['-9c', file], { maxBuffer: 1 << 28 }).length;
const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`; // 1 kB = 1000 bytes
const files = ['index.html', 'vextoron.js', 'vextoron.wasm'].map((f) => path.join(webDir, f));
const sizes = files.map((f) => ({ name: path.basename(f), raw: fs.statSync(f).size, gz: gz(f) }));
const gameGz = sizes.reduce((s, f) => s + f.gz, 0);
const bareGz = gz(barePage);

const m = (key) => median(results.map((r) => r[key]));
const row = (what, game, bare, note) =>
  console.log(`${what.padEnd(34)} ${game.padStart(12)} ${bare.padStart(10)}  ${note}`);
console.log('');
const chromium = execFileSync(process.env.CHROMIUM || '/usr/bin/chromium', ['--version'],
  { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`${chromium}, headless, WebGL 2 on SwiftShader; load ${load} on ${os.cpus().length} cores; ` +
  `medians of ${runs} runs`);
row('figure', 'game', 'bare page', 'game against bare');
for (const level of levels) {
  row(`fps, ${playSeconds} s of play at level ${level}`, m(`fps${level}`).toFixed(1), m('bareFps').toFixed(1),
    `median ratio ${m(`ratio${level}`).toFixed(3)}` + (level === 10 ? '' : ` (VEXTORON_START_LEVEL=${level})`));
}
row('navigation to first frame', `${m('gameFirst').toFixed(0)} ms`, `${m('bareFirst').toFixed(0)} ms`,
  `${(m('gameFirst') - m('bareFirst')) >= 0 ? '+' : ''}${(m('gameFirst') - m('bareFirst')).toFixed(0)} ms ` +
  '(game: the chooser)');
row('weight, gzip -9', kB(gameGz), kB(bareGz), sizes.map((f) => `${f.name} ${kB(f.gz)}`).join(' + '));
row('weight, uncompressed', kB(sizes.reduce((s, f) => s + f.raw, 0)), kB(fs.statSync(barePage).size),
  sizes.map((f) => `${f.name} ${kB(f.raw)}`).join(' + '));
