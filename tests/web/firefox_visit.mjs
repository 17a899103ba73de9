// A short visit in Debian's Firefox ESR, driven by puppeteer-core over WebDriver BiDi: the
// chooser in the canvas, Windowed, the menu, NEW GAME, driving and firing, Escape, TUTORIAL's first
// lesson and QUIT's ended page, with no error in the console. Screenshots go to the artifacts folder.
// Firefox makes a WebGL 2 context only with a display (headless it has none), so run it under one:
// Usage: xvfb-run -a node tests/web/firefox_visit.mjs <build/web> <artifacts dir>
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { servePage } from './harness.mjs';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: firefox_visit.mjs <build/web> <artifacts dir>');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const started = Date.now();
const log = (text) => console.log(`firefox_visit: ${((Date.now() - started) / 1000).toFixed(1)} s: ${text}`);

const { server, origin } = await servePage(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vextoron-firefox-'));
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  headless: false,
  userDataDir: profile,
  defaultViewport: { width: 1024, height: 768 },
  extraPrefsFirefox: { 'webgl.force-enabled': true, 'media.autoplay.default': 0 },
});
const errors = [];
let failed = false;
try {
  const page = await browser.newPage();
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${origin}/index.html`);
  log(`${await browser.version()}`);

  const box = async () => (await page.$('#canvas'))?.boundingBox();
  const waitSize = async (w, h, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; ) {
      const b = await box();
      if (b && Math.round(b.width) === w && Math.round(b.height) === h) return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  };
  const click = async (x, y) => {
    const b = await box();
    await page.mouse.move(b.x + x, b.y + y);
    await new Promise((r) => setTimeout(r, 150));
    await page.mouse.click(b.x + x, b.y + y, { delay: 50 });
  };
  const shot = async (name) => {
    const b = await box();
    await page.screenshot({ path: path.join(outDir, `firefox-${name}.png`), clip: b });
  };
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const check = (ok, text) => {
    if (!ok) throw new Error(text);
  };

  check(await waitSize(340, 100, 30), 'no 340 x 100 canvas');
  await pause(1500);
  await shot('chooser');
  log('the chooser is in the 340 x 100 canvas');
  await click(60, 72);
  check(await waitSize(800, 600, 20), 'Windowed did not give an 800 x 600 canvas');
  await pause(1500);
  await shot('menu');
  log('Windowed: the menu in the 800 x 600 canvas');
  await click(400, 479);
  await pause(1000);
  await page.keyboard.down('ArrowRight');
  await page.keyboard.down(' ');
  await pause(1500);
  await page.keyboard.up(' ');
  await page.keyboard.up('ArrowRight');
  await shot('play');
  log('NEW GAME: drove and fired');
  await page.keyboard.press('Escape');
  await pause(800);
  await shot('menu-resume');
  await click(400, 330);
  await pause(1500);
  await shot('lesson1');
  log('TUTORIAL: lesson 1');
  await page.keyboard.press('Escape');
  await pause(800);
  await click(400, 548);
  const ended = await page
    .waitForFunction(() => !document.getElementById('canvas') && document.body.innerText.includes('ended'), {
      timeout: 15000,
    })
    .then(() => true, () => false);
  check(ended, 'QUIT did not end the page');
  log(`QUIT: "${(await page.evaluate(() => document.body.innerText)).trim()}"`);
  check(errors.length === 0, `errors in the console: ${errors.join(' | ')}`);
  log('no error in the console');
  log('ok');
} catch (error) {
  failed = true;
  console.error(`firefox_visit: FAIL: ${error.message}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
