// The first visit on a slow link: the site served as a host serves it (the
// pre-compressed .br or .gz copy where the browser accepts one), Chromium
// throttled by DevTools, a fresh profile each run. Prints, per run, when the
// loading note was painted, when the game drew its first frame (the loading
// screen) with the bytes that came over the wire by then, and when all of
// the content had arrived; beside it the same with the plain files.
//
//   node bench/web/first_visit.mjs SITE_DIR [RUNS] [MBIT] [LATENCY_MS]
//
// Needs tests/web's node_modules (npm ci there) for playwright-core.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { launch } from '../../tests/web/browser.mjs';

const [site, runs = '3', mbit = '9', latency = '60'] = process.argv.slice(2);
if (!site) { console.error('usage: first_visit.mjs SITE_DIR [RUNS] [MBIT] [LATENCY_MS]'); process.exit(2); }
const dir = path.resolve(site);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };

function serve(compressed) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1) || 'index.html';
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) { res.writeHead(404).end(); return; }
    const accepts = String(req.headers['accept-encoding'] || '');
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' };
    let body = file;
    for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (compressed && accepts.includes(enc) && fs.existsSync(file + ext)) {
        body = file + ext;
        headers['Content-Encoding'] = enc;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function visit(compressed) {
  const server = await serve(compressed);
  const browser = await launch();
  if (browser.skip) { console.log(`skipped: ${browser.skip}`); process.exit(0); }
  const page = browser.context.pages()[0];
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: Number(latency),
    downloadThroughput: Number(mbit) * 1e6 / 8, uploadThroughput: Number(mbit) * 1e6 / 8,
  });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.addInitScript(() => {
    window.addEventListener('DOMContentLoaded', () => { window.platteryNoteAt = performance.now(); });
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Plattery && !document.getElementById('loading'), null, { timeout: 300000, polling: 50 });
  const t = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return { paint: paint ? paint.startTime : window.platteryNoteAt, frame: performance.now() };
  });
  const firstBytes = bytes;
  t.all = await page.evaluate(() => Module.platteryContentReady().then(() => performance.now()));
  await browser.close();
  server.close();
  return { ...t, bytes: firstBytes };
}

for (const compressed of [true, false]) {
  for (let i = 0; i < Number(runs); ++i) {
    const r = await visit(compressed);
    console.log(`${compressed ? 'pre-compressed' : 'plain files   '}  run ${i + 1}: note painted ${(r.paint / 1000).toFixed(2)} s, ` +
      `first game frame ${(r.frame / 1000).toFixed(2)} s (${(r.bytes / 1e6).toFixed(2)} MB over the wire), ` +
      `all content ${(r.all / 1000).toFixed(2)} s, at ${mbit} Mbit/s, ${latency} ms`);
  }
}
