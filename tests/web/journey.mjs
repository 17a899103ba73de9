// A player's visit to the browser build, in Debian's Chromium (headless, software WebGL 2): the chooser
// in the canvas, Windowed, the menu (compared with the desktop game's menu picture), NEW GAME, driving
// and firing, Escape, a pad on the Gamepad API resuming and driving, a hidden tab pausing, TUTORIAL with
// lesson 1's text, QUIT and the page saying the game has ended; then a second visit choosing Full
// Screen (asked for within the click, letterboxed), where leaving full screen during play goes to the
// menu. The page may log no error and ask for nothing but its own three files.
// Usage: node journey.mjs <build/web dir> <artifacts dir> <desktop menu screenshot (800 x 600)>
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, servePage } from './harness.mjs';

const [webDir, out, desktopMenu] = process.argv.slice(2);
if (!webDir || !out || !desktopMenu) {
  console.error('usage: node journey.mjs <build/web dir> <artifacts dir> <desktop menu screenshot>');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

let step = 'start';
let browser = null;
let server = null;
const started = Date.now();
const log = (line) => console.log(`web_journey: ${((Date.now() - started) / 1000).toFixed(1)} s: ${line}`);

async function fail(why) {
  console.error(`web_journey: FAIL at "${step}": ${why}`);
  if (browser) await browser.close().catch(() => {});
  if (server) server.close();
  process.exit(1);
}

// --- the page's three files, served as any static server would --------------------------------------
const page_files = await servePage(webDir);
server = page_files.server;
const { served, origin } = page_files;

// --- pictures ---------------------------------------------------------------------------------------
function magick(...args) {
  return execFileSync('convert', args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
}

// Pixels of two pictures (or of the same crop of both) differing by more than 8 in some channel.
function differing(a, b, crop) {
  const c = crop ? ['-crop', crop, '+repage'] : [];
  const [bad, all] = magick(a, b, ...c, '-compose', 'difference', '-composite', '-separate',
    '-evaluate-sequence', 'max', '-threshold', '3.3%', '-format', '%[fx:round(mean*w*h)] %[fx:w*h]', 'info:')
    .split(' ').map(Number);
  return { bad, all, percent: (100 * bad) / all };
}

// "width left" of the pure blue letters of a page's first line (y 100..124), as the desktop journeys
// read the tutorial's pages.
function band(file) {
  const box = magick(file, '-crop', '800x25+0+100', '+repage', '-fx', 'b>0.4&&r<0.08&&g<0.08', '-format',
    '%@', 'info:');
  const m = /^(\d+)x\d+\+(\d+)\+/.exec(box);
  return m ? [Number(m[1]), Number(m[2])] : [0, 0];
}

// The middle of the tank's green in the ground strip, or -1 when there is none.
function tankX(file) {
  const box = magick(file, '-crop', '800x70+0+460', '+repage', '-fx', 'g>0.35&&r<0.5&&b<0.35', '-format',
    '%@', 'info:');
  const m = /^(\d+)x\d+\+(\d+)\+/.exec(box);
  return m && Number(m[1]) > 0 ? Number(m[2]) + Number(m[1]) / 2 : -1;
}

const lit = (file) => magick(file, '-colorspace', 'gray', '-format', '%[fx:mean>0.002]', 'info:') === '1';

// --- the browser ------------------------------------------------------------------------------------
const launched = await launchChromium('vextoron-chromium-', ['--autoplay-policy=user-gesture-required']);
browser = launched.browser;
const { profile } = launched;
const errors = [];
const foreign = [];
let page = null;

// A visit to the page in a fresh tab of its own size.
async function openPage(width, height) {
  page = await browser.newPage();
  await page.setViewport({ width, height });
  // Watches the page's sound from outside it: every audio context made, and the loudest sample of every
  // buffer handed to Web Audio to play.
  await page.evaluateOnNewDocument(() => {
    window.journeyAudio = { contexts: [], peak: 0, buffers: 0, squares: 0, samples: 0 };
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.journeyAudio.contexts.push(this);
      }
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      if (this.buffer) {
        window.journeyAudio.buffers++;
        for (let c = 0; c < this.buffer.numberOfChannels; c++) {
          for (const v of this.buffer.getChannelData(c)) {
            window.journeyAudio.peak = Math.max(window.journeyAudio.peak, Math.abs(v));
            window.journeyAudio.squares += v * v;
            window.journeyAudio.samples++;
          }
        }
      }
      return start.apply(this, args);
    };
    // A pad on the Gamepad API whose buttons and sticks the journey sets; the browser reports it only
    // once the journey plugs it in, as browsers report a pad only after its first press.
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    window.journeyPad = { plugged: false, buttons, axes: [0, 0, 0, 0] };
    const pad = { id: 'journey pad', index: 0, connected: true, mapping: 'standard', buttons,
      get axes() { return window.journeyPad.axes; }, get timestamp() { return performance.now(); } };
    navigator.getGamepads = () => (window.journeyPad.plugged ? [pad] : []);
    // Every request for full screen, and whether the page was inside the player's gesture when it made it.
    window.journeyFullScreen = [];
    const request = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (...args) {
      window.journeyFullScreen.push({ id: this.id, gesture: navigator.userActivation.isActive });
      return request.apply(this, args);
    };
  });
  page.on('console', (msg) => {
    if (msg.type() === 'error') errors.push(msg.text());
  });
  page.on('pageerror', (err) => errors.push(String(err)));
  page.on('request', (req) => {
    const url = req.url();
    if (url.startsWith('data:')) return;
    const u = new URL(url);
    if (u.origin !== origin || !['/', '/index.html', '/vextoron.js', '/vextoron.wasm'].includes(u.pathname))
      foreign.push(url);
  });
  page.on('requestfailed', (req) => {
    if (!req.url().startsWith('data:')) errors.push(`request failed: ${req.url()}`);
  });
}
await openPage(1024, 768);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The canvas's place in the page, or null once it is gone.
async function canvasBox() {
  const canvas = await page.$('#canvas');
  return canvas ? canvas.boundingBox() : null;
}

async function shot(name, width, height) {
  const box = await canvasBox();
  if (!box) await fail('the canvas is gone');
  const file = path.join(out, `web-${name}.png`);
  await page.screenshot({ path: file, clip: { x: box.x, y: box.y, width, height } });
  return file;
}

// Waits up to `seconds` for the canvas to have the size given.
async function waitCanvas(width, height, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const box = await canvasBox();
    if (box && Math.round(box.width) === width && Math.round(box.height) === height) return box;
    await sleep(100);
  }
  return null;
}

// Looks at the canvas until `test` holds for its picture, for up to `seconds`; returns the picture.
async function waitPicture(name, seconds, test) {
  const deadline = Date.now() + seconds * 1000;
  let file = null;
  while (Date.now() < deadline) {
    file = await shot(name, 800, 600);
    if (test(file)) return file;
    await sleep(200);
  }
  return null;
}

// As a player clicks: the pointer comes to rest on the spot a moment before the button goes down.
async function clickCanvas(x, y) {
  const box = await canvasBox();
  await page.mouse.move(box.x + x, box.y + y);
  await sleep(150);
  await page.mouse.click(box.x + x, box.y + y, { delay: 50 });
}

async function moveTo(x, y) {
  const box = await canvasBox();
  await page.mouse.move(box.x + x, box.y + y);
}

async function key(name) {
  await page.keyboard.down(name);
  await sleep(120);
  await page.keyboard.up(name);
}

// The menu is showing when its lower four buttons (TUTORIAL to QUIT; the top one is CREDITS or RESUME)
// are drawn as in the desktop game's menu picture.
const buttonsCrop = '230x280+285+305';
const showsMenu = (file) => differing(file, desktopMenu, buttonsCrop).percent <= 0.5;

// --- the journey ------------------------------------------------------------------------------------
step = 'chooser';
await page.goto(`${origin}/`, { waitUntil: 'load' });
if (!(await waitCanvas(340, 100, 20))) await fail('no 340 x 100 canvas');
{
  const deadline = Date.now() + 30000;
  let file;
  do {
    await sleep(200);
    file = await shot('chooser', 340, 100);
  } while (!lit(file) && Date.now() < deadline);
  if (!lit(file)) await fail('the chooser was never drawn');
  log('the chooser is drawn in the 340 x 100 canvas');
}

step = 'Windowed';
await clickCanvas(60, 72);
if (!(await waitCanvas(800, 600, 20))) await fail('Windowed did not give an 800 x 600 canvas');
log('Windowed: the canvas is 800 x 600');

step = 'sound';
{
  const deadline = Date.now() + 10000;
  let states = [];
  while (Date.now() < deadline) {
    states = await page.evaluate(() => window.journeyAudio.contexts.map((c) => c.state));
    if (states.includes('running')) break;
    await sleep(100);
  }
  if (!states.includes('running')) await fail(`no audio context running after the first click (${states})`);
  log('the audio context runs after the first click');
}

step = 'menu';
// The pointer where the desktop menu picture has it, in a corner of the title.
await moveTo(20, 20);
const menu = await waitPicture('menu', 30, showsMenu);
if (!menu) await fail('the menu did not appear (its buttons never matched the desktop menu picture)');
{
  // The menu's picture holds still (its UFOs hover in place), so the whole of it is compared: the two
  // software rasterisers may differ by one here and there.
  const whole = differing(menu, desktopMenu);
  log(`menu: ${whole.bad} of ${whole.all} pixels (${whole.percent.toFixed(3)} %) differ from the desktop ` +
    'menu by more than 8 in a channel');
  if (whole.percent > 0.5) await fail(`the menu differs from the desktop menu in ${whole.percent.toFixed(3)} %`);
}
step = 'NEW GAME';
await clickCanvas(400, 479);
await moveTo(790, 590);
const start = await waitPicture('play-start', 20, (file) => lit(file) && !showsMenu(file));
if (!start) await fail('NEW GAME did not leave the menu');
log('NEW GAME: play begins');

step = 'drive and fire';
await page.keyboard.down('ArrowRight');
await page.keyboard.down('Space');
await sleep(1500);
const play = await shot('play', 800, 600);
await page.keyboard.up('Space');
await page.keyboard.up('ArrowRight');
{
  const moved = differing(start, play);
  if (moved.bad === 0) await fail('nothing moved while driving and firing');
  log(`drive and fire: ${moved.percent.toFixed(1)} % of the picture changed`);
}

{
  const audio = await page.evaluate(() => {
    const a = window.journeyAudio;
    return { peak: a.peak, buffers: a.buffers, rms: Math.sqrt(a.squares / Math.max(1, a.samples)),
      seconds: a.samples / 2 / a.contexts[0].sampleRate, rate: a.contexts[0].sampleRate };
  });
  if (audio.rms < 0.005) await fail(`nothing audible played (${audio.buffers} buffers, RMS ${audio.rms})`);
  log(`sound: ${audio.buffers} buffers (${audio.seconds.toFixed(1)} s at ${audio.rate} Hz) played so far, RMS ` +
    `${audio.rms.toFixed(3)}, peak ${audio.peak.toFixed(3)} of full scale`);
}

step = 'Escape';
await key('Escape');
if (!(await waitPicture('menu-resume', 20, showsMenu))) await fail('Escape did not go back to the menu');
log('Escape: back at the menu');

// The pad: the browser's Gamepad API, read as the desktop reads a pad. Its A picks the lit RESUME, its
// stick and pad drive the tank.
step = 'pad';
const setPad = (change) => page.evaluate(change);
await setPad(() => { window.journeyPad.plugged = true; });
await sleep(100);
await setPad(() => Object.assign(window.journeyPad.buttons[0], { pressed: true, value: 1 }));
await sleep(120);
await setPad(() => Object.assign(window.journeyPad.buttons[0], { pressed: false, value: 0 }));
const resumed = await waitPicture('pad-resume', 10, (file) => !showsMenu(file) && tankX(file) >= 0);
if (!resumed) await fail("the pad's A did not pick RESUME on the menu");
await setPad(() => { window.journeyPad.axes[0] = -1; });
await sleep(700);
await setPad(() => { window.journeyPad.axes[0] = 0; });
const leftOfIt = await shot('pad-left', 800, 600);
await setPad(() => Object.assign(window.journeyPad.buttons[15], { pressed: true, value: 1 }));
await sleep(700);
await setPad(() => Object.assign(window.journeyPad.buttons[15], { pressed: false, value: 0 }));
const rightOfIt = await shot('pad-right', 800, 600);
{
  const [a, b, c] = [tankX(resumed), tankX(leftOfIt), tankX(rightOfIt)];
  if (!(b >= 0 && b < a - 20)) await fail(`the pad's stick did not drive the tank left (x ${a} then ${b})`);
  if (!(c > b + 20)) await fail(`the pad's right did not drive the tank right (x ${b} then ${c})`);
  log(`pad: A picked RESUME, the stick drove the tank from x ${a} to ${b}, its right back to ${c}`);
}

// A hidden tab pauses to the menu as a minimised window does.
step = 'hidden tab';
const visibility = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState',
    { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
await visibility(true);
await sleep(300);
await visibility(false);
if (!(await waitPicture('menu-hidden', 10, showsMenu)))
  await fail('hiding the tab during play did not pause to the menu');
log('hidden tab: play paused to the menu');

step = 'TUTORIAL';
await clickCanvas(400, 330);
await moveTo(790, 590);
// Lesson 1's first line, "Press the left and right arrow keys to move", as the desktop journey sees it.
const near = (seen, want) => Math.abs(seen[0] - want[0]) <= 3 && Math.abs(seen[1] - want[1]) <= 3;
if (!(await waitPicture('lesson1', 20, (file) => near(band(file), [524, 144]))))
  await fail(`lesson 1's first line did not appear (last band ${band(path.join(out, 'web-lesson1.png'))})`);
log("TUTORIAL: lesson 1's text");
await key('ArrowRight');
if (!(await waitPicture('lesson1-won', 20, (file) => near(band(file), [420, 193]))))
  await fail('a press of Right did not win lesson 1');
log('lesson 1: won with Right');
await key('Escape');
if (!(await waitPicture('menu-after-lesson', 20, showsMenu))) await fail('Escape did not leave the tutorial');

step = 'QUIT';
await clickCanvas(400, 548);
{
  const deadline = Date.now() + 20000;
  let ended = false;
  while (!ended && Date.now() < deadline) {
    await sleep(200);
    ended = await page.evaluate(() => {
      const p = document.getElementById('ended');
      return !!p && !p.hidden && !document.getElementById('canvas');
    });
  }
  if (!ended) await fail('the page did not say that the game has ended');
  await page.screenshot({ path: path.join(out, 'web-ended.png') });
  log(`QUIT: "${await page.$eval('#ended', (p) => p.textContent)}"`);
}

// A second visit, in a wide tab: Full Screen asks the browser within the click, and the picture is
// letterboxed in the wide screen; leaving full screen during play goes to the menu as Escape does.
step = 'Full Screen';
await page.close();
await openPage(1280, 720);
await page.goto(`${origin}/`, { waitUntil: 'load' });
if (!(await waitCanvas(340, 100, 20))) await fail('no 340 x 100 canvas on the second visit');
{
  const deadline = Date.now() + 30000;
  while (!lit(await shot('chooser-again', 340, 100)) && Date.now() < deadline) await sleep(200);
}
await clickCanvas(170, 72);
if (!(await waitCanvas(1280, 720, 10)))
  await fail('Full Screen did not give a canvas filling the 1280 x 720 screen');
{
  const asked = await page.evaluate(() => ({ requests: window.journeyFullScreen,
    element: document.fullscreenElement ? document.fullscreenElement.id : null }));
  if (!asked.requests.some((r) => r.id === 'canvas' && r.gesture))
    await fail(`full screen was not asked for within the click (${JSON.stringify(asked.requests)})`);
  if (asked.element !== 'canvas') await fail(`the browser's full screen element is ${asked.element}`);
  log("Full Screen: asked for within the click; the browser's full screen holds the canvas");
}
// The pointer where the desktop menu picture has it, in a corner of the title.
await moveTo(160 + 20 * 1.2, 20 * 1.2);
{
  const file = path.join(out, 'web-fullscreen-menu.png');
  const black = (f, crop) => magick(f, '-crop', crop, '+repage', '-format', '%[fx:maxima]', 'info:') === '0';
  const bars = (f) => black(f, '160x720+0+0') && black(f, '160x720+1120+0');
  const deadline = Date.now() + 20000;
  let ok = false;
  while (!ok && Date.now() < deadline) {
    await sleep(200);
    await page.screenshot({ path: file });
    const middle = path.join(out, 'web-fullscreen-middle.png');
    magick(file, '-crop', '960x720+160+0', '+repage', '-resize', '800x600!', middle);
    // Scaled twice, the picture is compared only coarsely: a picture stretched or shifted in its box
    // differs from the desktop menu far more than the 2 % allowed.
    const apart = Number(magick(middle, desktopMenu, '-resize', '160x120!', '-compose', 'difference',
      '-composite', '-separate', '-evaluate-sequence', 'max', '-format', '%[fx:mean]', 'info:'));
    ok = bars(file) && lit(middle) && apart < 0.02;
  }
  if (!ok) await fail('the menu was not letterboxed (black bars of 160 either side of a 960 x 720 picture)');
  log('Full Screen: the menu is letterboxed, 960 x 720 between black bars');
}
// NEW GAME's place in the letterboxed picture: scale 1.2, 160 from the left.
await clickCanvas(160 + 400 * 1.2, 479 * 1.2);
await moveTo(1270, 710);
{
  const deadline = Date.now() + 20000;
  let playing = false;
  const middle = path.join(out, 'web-fullscreen-play.png');
  while (!playing && Date.now() < deadline) {
    await sleep(200);
    await page.screenshot({ path: middle });
    magick(middle, '-crop', '960x720+160+0', '+repage', '-resize', '800x600!', middle);
    playing = tankX(middle) >= 0 && !showsMenu(middle);
  }
  if (!playing) await fail('NEW GAME in full screen did not begin play');
}
await page.evaluate(() => document.exitFullscreen());
if (!(await waitCanvas(800, 600, 10)))
  await fail('leaving full screen did not give back the 800 x 600 canvas');
if (!(await waitPicture('menu-after-fullscreen', 10, showsMenu)))
  await fail('leaving full screen during play did not go to the menu');
log('Full Screen: leaving it during play went to the menu, in the 800 x 600 canvas');

step = 'the page';
if (errors.length) await fail(`the page logged errors:\n  ${errors.join('\n  ')}`);
if (foreign.length) await fail(`the page asked for more than its own files:\n  ${foreign.join('\n  ')}`);
log(`no error in the console; files asked for: ${[...new Set(served)].join(', ')}`);

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log('web_journey: ok');
