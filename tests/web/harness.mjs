// What the browser journey and the benchmark share: the page's files served on 127.0.0.1 as any static
// server would, and Debian's Chromium started headless with WebGL 2 on its software rasteriser and
// without the background connections a closed network refuses.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the files of webDir, and any extra files by name ({'/bare.html': path}); `served` lists every
// name asked for.
export async function servePage(webDir, extra = {}) {
  const root = path.resolve(webDir);
  const served = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    served.push(name);
    const file = extra[name] || path.join(root, path.normalize(name));
    if ((!extra[name] && !file.startsWith(root + path.sep)) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, served, origin: `http://127.0.0.1:${server.address().port}` };
}

// A fresh profile each time, so every visit is a first one; the caller removes `profile` at the end.
export async function launchChromium(profilePrefix, extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), profilePrefix));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      ...extraArgs, '--window-size=1024,768'],
    defaultViewport: { width: 1024, height: 768 },
  });
  return { browser, profile };
}
