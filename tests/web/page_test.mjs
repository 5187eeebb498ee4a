// The page around the game, as a family meets it, in a real Chromium with
// the game's own frame loop (not stepped), the site served under a sub-path:
//
// - a phone (390 × 844 CSS pixels at 3×, touch) and the 640 × 960 frame: the
//   loading note with its picture in the first paint, its bar moved by the
//   download, gone at the game's first frame; a tap on the canvas is taken;
// - installable (Page.getInstallabilityErrors empty), and once the service
//   worker holds the build, an offline reload plays to the home screen,
//   which matches the desktop's;
// - the game's words in the browser's language: English in an English
//   browser, German in a German one;
// - each failure replaced by its sentence: no WebGL, a .wasm or .data that
//   does not load, a page opened as a file; without IndexedDB the game plays
//   and the bar says nothing is kept; a storage that refuses the writes makes
//   the favourite "not kept" (nothing of it stays) and later saves still end;
// - the console of every page: no warning or error but the ones a failure
//   case causes on purpose.
//
//   node page_test.mjs --site DIR --script FILE --desktop DIR --out DIR
//
// Exit 0 when every check holds, 1 on a fault, 77 when Chromium cannot start.
import fs from 'node:fs';
import path from 'node:path';
import { consoleFaults, launch, serve } from './browser.mjs';
import { comparePictures, Verdict } from './compare.mjs';
import { Player } from './player.mjs';
import { parseScript } from './script.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const name of ['site', 'script', 'desktop', 'out']) {
  if (!args[name]) { console.error(`page_test: --${name} is missing`); process.exit(2); }
}
fs.mkdirSync(args.out, { recursive: true });
const PREFIX = '/games/plattery/';
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const FRAME = { viewport: { width: 640, height: 960 }, deviceScaleFactor: 1, hasTouch: true };

let failures = 0;
function check(name, ok, detail) {
  const v = new Verdict(name, ok, detail);
  console.log(v.line());
  if (!ok) ++failures;
}

function sentenceOf(page) {
  return page.evaluate(() => {
    const note = document.getElementById('loading');
    return note && note.isConnected ? document.getElementById('sentence').textContent : '';
  });
}

// Opens a fresh browser, runs `body(page, player, cdp)` and checks its console.
async function withBrowser(name, options, body, expected = null) {
  const browser = await launch(options);
  if (browser.skip) throw Object.assign(new Error(browser.skip), { skip: true });
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const cdp = await browser.context.newCDPSession(page);
  const player = new Player(page, cdp, args.out);
  player.listen();
  try {
    await body(page, player, cdp);
  } catch (e) {
    check(name, false, e.stack || String(e));
  } finally {
    await browser.close();
  }
  const log = player.log.filter((l) => !(expected && expected.test(l.text)));
  const faults = consoleFaults(log);
  check(`${name}: console`, faults === 0, `${player.log.length} lines, ${faults} faults`);
}

async function plays(page, name, server) {
  const url = `http://127.0.0.1:${server.address().port}${PREFIX}`;
  await page.goto(url);
  const first = await page.evaluate(() => {
    const note = document.getElementById('loading');
    return { note: !!note, picture: !!(note && note.querySelector('img').complete !== undefined),
             bar: !!document.getElementById('progress') };
  });
  check(`${name}: loading note in the first paint`, first.note && first.picture && first.bar, JSON.stringify(first));
  await page.waitForFunction(() => {
    const bar = document.getElementById('progress');
    return !bar || parseFloat(bar.style.width) > 0;
  }, null, { timeout: 120000 });
  await page.waitForFunction(() => !document.getElementById('loading') || window.Plattery.failed, null, { timeout: 120000 });
  check(`${name}: the note is gone at the first frame`, !(await page.evaluate(() => Plattery.failed)), await sentenceOf(page));
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const vp = page.viewportSize();
  const dpr = await page.evaluate(() => window.devicePixelRatio);
  check(`${name}: the canvas has the page's device pixels`,
    canvas[0] === Math.round(vp.width * dpr) && canvas[1] === Math.round(vp.height * dpr), `${canvas.join(' x ')}`);
  // The frame loop runs on its own and a touch reaches it without a fault.
  await page.touchscreen.tap(vp.width / 2, vp.height / 2);
  await page.waitForTimeout(1000);
  return url;
}

function languageOf(page) {
  return page.evaluate(() => Module.ccall('plattery_language', 'string', [], []));
}

async function offline(page, cdp, url) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const errors = await cdp.send('Page.getInstallabilityErrors');
  check('installable', errors.installabilityErrors.length === 0, JSON.stringify(errors.installabilityErrors));
  // The build is cached whole before the worker takes over; then the network goes.
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const player = new Player(page, cdp, args.out);
  await player.open(`${url}?drive=hand`);
  // As the road comes to its home shot: 0.8 s, a tap of 3 frames, 2.85 s.
  await player.wait(0.8);
  await player.step(3);
  await player.wait(2.85);
  const shot = await player.shot('offline-home');
  const v = await comparePictures(page, shot, path.join(args.desktop, '02-home.png'), 'offline reload to the home screen');
  check(v.name, v.ok, v.detail);
}

// What a failure makes the browser and the loader say, besides the sentence.
const FAILURE_LINES = /^plattery: |Failed to load resource|status code is not ok|failed to asynchronously prepare wasm|Aborted\(|Not Found : |NetworkError for|blocked by CORS policy|WebGL/;

async function failsWith(name, url, setup, want, options = FRAME) {
  await withBrowser(name, options, async (page) => {
    await setup(page);
    await page.goto(url);
    await page.waitForFunction(() => window.Plattery && Plattery.failed, null, { timeout: 120000 });
    const sentence = await sentenceOf(page);
    check(name, want.test(sentence), sentence);
  }, FAILURE_LINES);
}

async function withoutIndexedDB(server) {
  await withBrowser('without IndexedDB', FRAME, async (page) => {
    await page.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { get() { return undefined; } }); });
    await page.goto(`http://127.0.0.1:${server.address().port}${PREFIX}`);
    await page.waitForFunction(() => !document.getElementById('loading') || Plattery.failed, null, { timeout: 120000 });
    const bar = await page.evaluate(() => {
      const b = document.getElementById('kept');
      return getComputedStyle(b).display !== 'none' ? b.textContent : '';
    });
    check('without IndexedDB: the game plays and says nothing is kept',
      !(await page.evaluate(() => Plattery.failed)) && /favourites/.test(bar), bar || 'no bar');
  }, /no storage to keep files in/);
}

// The road up to the kept notice, on a storage whose writes are refused as
// a full quota refuses them: no favourite stays, and the writes still end.
async function refusedStorage(server, script) {
  await withBrowser('refused storage', FRAME, async (page, player) => {
    await page.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) {
        if (window.platteryRefuse) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return put.apply(this, a);
      };
    });
    await player.open(`http://127.0.0.1:${server.address().port}${PREFIX}?drive=hand`);
    await page.evaluate(() => { window.platteryRefuse = true; });
    const upTo = script.commands.findIndex((c) => c.verb === 'shot' && c.word === '10b-kept');
    for (const c of script.commands.slice(0, upTo)) if (c.verb !== 'shot') await player.run(c);
    await player.wait(1);
    await player.step(1);  // after the storage's answer
    const shot = await player.shot('refused-kept');
    const v = await comparePictures(page, shot, path.join(args.desktop, '10b-kept.png'), 'kept');
    const files = await page.evaluate(() => { try { return FS.readdir('/storage/plattery/fav').filter((n) => n.endsWith('.png')); } catch (e) { return []; } });
    check('refused storage: the favourite is not reported kept and nothing of it stays', !v.ok && files.length === 0,
      `kept notice ${v.ok ? 'shown' : 'not shown'}; favourites ${JSON.stringify(files)}`);
    const ended = await Promise.race([page.evaluate(() => Module.platteryStorageIdle().then(() => true)),
      new Promise((r) => setTimeout(() => r(false), 60000))]);
    check('refused storage: a later write still ends', ended, ended ? 'ended' : 'stuck');
  }, /could not be saved|storage refused|QuotaExceeded/);
}

async function main() {
  const site = path.resolve(args.site);
  const script = parseScript(fs.readFileSync(args.script, 'utf8'));
  const server = await serve(site, PREFIX);
  try {
    await withBrowser('phone', PHONE, (page) => plays(page, 'phone', server));
    await withBrowser('640 x 960', FRAME, async (page, player, cdp) => {
      const url = await plays(page, '640 x 960', server);
      check('an English browser: English words', (await languageOf(page)) === 'en', await languageOf(page));
      await offline(page, cdp, url);
    });
    await withBrowser('German', { ...FRAME, locale: 'de-DE' }, async (page) => {
      await plays(page, 'German', server);
      check('a German browser: German words', (await languageOf(page)) === 'de', await languageOf(page));
    });
    const url = `http://127.0.0.1:${server.address().port}${PREFIX}`;
    const nothing = async () => {};
    await failsWith('no WebGL', url, nothing, /WebGL/, { ...FRAME, flags: ['--disable-3d-apis'] });
    await failsWith('a .wasm that does not load', url,
      (page) => page.route('**/*.wasm', (r) => r.fulfill({ status: 404 })), /did not arrive/);
    await failsWith('a .data that does not load', url,
      (page) => page.route('**/*.data', (r) => r.fulfill({ status: 404 })), /did not arrive/);
    await failsWith('opened as a file', `file://${site}/index.html`, nothing, /web server/);
    await withoutIndexedDB(server);
    await refusedStorage(server, script);
  } catch (e) {
    if (e.skip) { console.log(`SKIPPED: the page test cannot run: ${e.message}`); return 77; }
    throw e;
  } finally {
    server.close();
  }
  console.log(failures ? `${failures} failed` : 'all passed');
  return failures ? 1 : 0;
}

process.exit(await main());
