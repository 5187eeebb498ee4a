// The road of one sandwich in a real Chromium (headless, WebGL through
// SwiftShader), played by touch events on the page's canvas, each screenshot
// compared with the desktop's headless road of the same script. Halfway, once
// the sandwich is a favourite, the page is reloaded: the favourite must still
// be there, in the files and on the favourites screen. At the end the eat
// screen's album and e-mail buttons must hand their pictures to the browser.
//
//   node road_test.mjs --site DIR --script FILE --desktop DIR --out DIR
//
// Exit 0 when every shot matches, 1 on a fault, 77 (skipped) only when the
// browser cannot start here.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { parseScript } from './script.mjs';
import { comparePictures, Verdict } from './compare.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const name of ['site', 'script', 'desktop', 'out']) {
  if (!args[name]) { console.error(`road_test: --${name} is missing`); process.exit(2); }
}
fs.mkdirSync(args.out, { recursive: true });

// Every check's verdict, printed as it is made.
const verdicts = [];
function report(v) {
  console.log(v.line());
  verdicts.push(v);
  return v.ok ? 0 : 1;
}

const FAVOURITES_SHOT = '12-favourites';
const FAVOURITES_DIR = '/storage/plattery/fav';

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function systemChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  return null;
}

async function launch() {
  const executablePath = systemChromium();
  if (!executablePath) return { skip: 'no chromium on PATH' };
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'plattery-chromium-'));
  const flags = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  try {
    const context = await chromium.launchPersistentContext(userDataDir, {
      executablePath, headless: true, args: flags, viewport: { width: 640, height: 960 },
      deviceScaleFactor: 1, hasTouch: true, acceptDownloads: true, timeout: 60000,
    });
    return { context, userDataDir };
  } catch (e) {
    return { skip: `chromium (${executablePath}) does not start: ${e.message.split('\n')[0]}` };
  }
}

// The page, driven by hand: every command as the desktop's script runner
// plays it, the touches going through the browser to SDL's finger events.
class Player {
  constructor(page, cdp) { this.page = page; this.cdp = cdp; this.pressed = false; this.log = []; }

  async open(url) {
    this.log = [];
    this.page.removeAllListeners('console');
    this.page.on('console', (m) => this.log.push(m.text()));
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.platteryReady, null, { timeout: 120000 });
  }

  step(frames) { return frames > 0 ? this.page.evaluate((n) => Module._plattery_step(n), frames) : null; }
  wait(seconds) { return this.step(Math.round(seconds / (1 / 60))); }

  async client(x, y) {
    return this.page.evaluate(([lx, ly]) => {
      const c = Module.canvas, r = c.getBoundingClientRect();
      return { x: r.left + Module._plattery_frame_x(lx, ly) * r.width / c.width,
               y: r.top + Module._plattery_frame_y(lx, ly) * r.height / c.height };
    }, [x, y]);
  }
  async touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ ...(await this.client(x, y)), id: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(x, y) {
    if (this.pressed) await this.release();
    this.pressed = true;
    await this.touch('touchStart', x, y);
  }
  async move(x, y) { if (this.pressed) await this.touch('touchMove', x, y); }
  async release() {
    if (!this.pressed) return;
    this.pressed = false;
    await this.touch('touchEnd');
  }
  async tap(x, y) { await this.press(x, y); await this.step(2); await this.release(); await this.step(1); }
  async drag(x1, y1, x2, y2, seconds) {
    await this.press(x1, y1);
    await this.step(1);
    const frames = Math.max(1, Math.round(seconds / (1 / 60)));
    for (let i = 1; i <= frames; ++i) {
      const t = i / frames;
      await this.move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      await this.step(1);
    }
    await this.release();
    await this.step(1);
  }

  // The game's own read-back of the frame, as the desktop's shots are taken.
  async shot(name) {
    const b64 = await this.page.evaluate((file) => {
      if (!Module.ccall('plattery_shot', 'number', ['string'], [file])) return null;
      const bytes = FS.readFile(file);
      FS.unlink(file);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    }, `/tmp/${name}.png`);
    if (!b64) throw new Error(`the page wrote no screenshot ${name}`);
    const file = path.join(args.out, `${name}.png`);
    fs.writeFileSync(file, Buffer.from(b64, 'base64'));
    return file;
  }

  async run(command, onShot) {
    const [a, b, c, d, e] = command.numbers;
    switch (command.verb) {
      case 'wait': return this.wait(a);
      case 'tap': return this.tap(a, b);
      case 'drag': return this.drag(a, b, c, d, e);
      case 'press': return this.press(a, b);
      case 'move': return this.move(a, b);
      case 'release': return this.release();
      case 'key': await this.page.keyboard.press('Escape'); return this.step(1);
      // Space is the jerk where there is no motion sensor: four readings, one a frame.
      case 'shake': await this.page.keyboard.press('Space'); return this.step(4);
      case 'background': return this.page.evaluate(() => Module._plattery_visibility(1));
      case 'foreground': return this.page.evaluate(() => Module._plattery_visibility(0));
      case 'shot': return onShot(command.word, await this.shot(command.word));
      case 'mark': return null;
      default: throw new Error(`line ${command.line}: ${command.verb} cannot be played here`);
    }
  }
}

async function main() {
  const script = parseScript(fs.readFileSync(args.script, 'utf8'));
  const server = await serve(path.resolve(args.site));
  const url = `http://127.0.0.1:${server.address().port}/plattery.html?drive=hand`;
  const browser = await launch();
  if (browser.skip) {
    console.log(`SKIPPED: the browser road cannot run: ${browser.skip}`);
    server.close();
    return 77;
  }
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const player = new Player(page, await browser.context.newCDPSession(page));
  const compare = async (name, browserFile, desktopName = name) => {
    const desktopFile = path.join(args.desktop, `${desktopName}.png`);
    const v = fs.existsSync(desktopFile)
      ? await comparePictures(page, browserFile, desktopFile, name)
      : new Verdict(name, false, `the desktop road has no shot ${desktopName}`);
    report(v);
  };
  let faults = 0;
  try {
    await player.open(url);
    const webgl = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      return gl ? gl.getParameter(gl.VERSION) + ' / ' + gl.getParameter(gl.SHADING_LANGUAGE_VERSION) : 'none';
    });
    console.log(`browser: ${await browser.context.browser()?.version() ?? 'chromium'}; WebGL: ${webgl}`);
    let reloaded = false;
    for (const command of script.commands) {
      if (command.verb === 'quit') break;
      await player.run(command, (name, file) => compare(name, file));
      if (command.verb === 'shot' && command.word === FAVOURITES_SHOT && !reloaded) {
        reloaded = true;
        await reloadAndFindTheFavourite(page, player, url, compare);
      }
    }
    if (!reloaded) { console.log(`FAIL: the road has no shot ${FAVOURITES_SHOT}`); ++faults; }
    const broken = player.log.filter((l) => /incomplete|cannot|not found|missing|failed/i.test(l));
    for (const l of broken) console.log(`FAIL: the page logged: ${l}`);
    faults += broken.length;
    await albumAndMail(page, player, url, script);
  } catch (e) {
    console.log(`FAIL: ${e.stack || e}`);
    ++faults;
  } finally {
    await browser.context.close();
    fs.rmSync(browser.userDataDir, { recursive: true, force: true });
    server.close();
  }
  const failed = verdicts.filter((v) => !v.ok).length + faults;
  console.log(`${verdicts.filter((v) => v.ok).length} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

// The favourite is in IndexedDB once the page says the files are saved; a
// reload reads them back, and the favourites screen shows it as before.
async function reloadAndFindTheFavourite(page, player, url, compare) {
  await page.evaluate(() => Module.platteryStorageIdle());
  const before = await listFavourites(page);
  await player.open(url);
  const after = await listFavourites(page);
  report(new Verdict('favourite over a reload', before.length > 0 && JSON.stringify(before) === JSON.stringify(after),
    `files before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`));
  // Loading and home as at the road's start, then the heart to the favourites.
  for (const line of ['wait 8.5', 'tap 562 90', 'wait 1.3']) await player.run(parseScript(line).commands[0]);
  await compare(`${FAVOURITES_SHOT}-after-reload`, await player.shot(`${FAVOURITES_SHOT}-after-reload`), FAVOURITES_SHOT);
}

// The eat screen's album and e-mail buttons (the top row: back, e-mail,
// album, favourite, home) on a fresh page that plays the road up to the eat
// screen: the album's picture downloads as a JPEG, the e-mail's as a PNG with
// a mailto: link carrying the subject and body.
const EAT_SHOT = '08-eat';
const GATE_SEED = 20261225n;

// The game's random source (PCG32, seeded as engine::Random is), so that the
// test knows the grown-ups' questions of a page opened with ?seed=GATE_SEED.
function gameRandom(seed) {
  const mask = (1n << 64n) - 1n;
  let state = 0n;
  const next = () => {
    const old = state;
    state = (old * 6364136223846793005n + 1442695040888963407n) & mask;
    const xorshifted = Number((((old >> 18n) ^ old) >> 27n) & 0xffffffffn);
    const rot = Number(old >> 59n);
    return ((xorshifted >>> rot) | (xorshifted << ((32 - rot) & 31))) >>> 0;
  };
  next();
  state = (state + seed) & mask;
  next();
  const below = (bound) => {
    const threshold = (2 ** 32 - bound) % bound;
    for (;;) {
      const r = next();
      if (r >= threshold) return r % bound;
    }
  };
  return { below };
}

// The gate's keypad: 1 2 3 4 5 over 6 7 8 9 0, in the layout area.
async function answerGate(player, random) {
  await player.wait(0.5);
  for (let i = 0; i < 3; ++i) {
    const digit = random.below(10);
    const k = (digit + 9) % 10;
    await player.tap(140 + 90 * (k % 5), 430 - 105 * Math.floor(k / 5));
    await player.wait(0.2);
  }
}
async function albumAndMail(page, player, url, script) {
  const seeded = new URL(url);
  seeded.searchParams.set('seed', String(GATE_SEED));
  await player.open(seeded.toString());
  const random = gameRandom(GATE_SEED);
  const upTo = script.commands.findIndex((c) => c.verb === 'shot' && c.word === EAT_SHOT);
  if (upTo < 0) return report(new Verdict('album and e-mail', false, `the road has no shot ${EAT_SHOT}`));
  for (const c of script.commands.slice(0, upTo)) if (c.verb !== 'shot') await player.run(c);
  const expectDownload = async (what, x, pattern, magic) => {
    const download = page.waitForEvent('download', { timeout: 30000 });
    await player.tap(x, 892);
    await answerGate(player, random);
    await player.wait(0.5);
    const d = await download;
    const file = path.join(args.out, `${what}-${d.suggestedFilename()}`);
    await d.saveAs(file);
    const head = fs.readFileSync(file).subarray(0, magic.length);
    const ok = pattern.test(d.suggestedFilename()) && head.equals(magic);
    report(new Verdict(what, ok, `downloads ${d.suggestedFilename()} (${fs.statSync(file).size} bytes)`));
  };
  await expectDownload('album', 320, /^\d+\.jpg$/, Buffer.from([0xff, 0xd8, 0xff]));
  await player.tap(320, 425);  // OK on the saved notice
  await player.wait(0.5);
  await expectDownload('e-mail', 194, /^Plattery\.png$/, Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  const mails = await page.evaluate(() => Module.platteryMails);
  const link = mails.length === 1 ? new URL(mails[0]) : null;
  const ok = link && link.protocol === 'mailto:' && link.searchParams.get('subject') === 'Check out the Plattery' &&
    /^Look at the sandwich we made/.test(link.searchParams.get('body') || '');
  report(new Verdict('e-mail', ok, `opens ${mails.join(' ') || 'no mail link'}`));
}

function listFavourites(page) {
  return page.evaluate((dir) => {
    const found = [];
    const walk = (d) => {
      let names = [];
      try { names = FS.readdir(d); } catch (e) { return; }
      for (const n of names) {
        if (n === '.' || n === '..') continue;
        const p = d + '/' + n;
        if (FS.isDir(FS.stat(p).mode)) walk(p); else found.push(p.slice(dir.length + 1));
      }
    };
    walk(dir);
    return found.sort();
  }, FAVOURITES_DIR);
}

process.exit(await main());
