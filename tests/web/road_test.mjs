// The road of one sandwich in a real Chromium (headless, WebGL through
// SwiftShader), played by touch events on the page's canvas, each screenshot
// compared with the desktop's headless road of the same script. Halfway, once
// the sandwich is a favourite, the page is reloaded: the favourite must still
// be there, in the files and on the favourites screen. At the end the eat
// screen's album and e-mail buttons must hand their pictures to the browser.
//
//   node road_test.mjs --site DIR --script FILE --desktop DIR --out DIR [--frame WxH@S]
//
// --frame is the page's size in CSS pixels and the device pixels to one
// (390x844@3: a phone, by touch); the desktop's shots are then of the
// canvas's W·S × H·S pixels. Without it, 640 × 960 at one to one.
//
// Exit 0 when every shot matches, 1 on a fault, 77 (skipped) only when the
// browser cannot start here.
import fs from 'node:fs';
import path from 'node:path';
import { consoleFaults, launch, serve } from './browser.mjs';
import { Player } from './player.mjs';
import { parseScript } from './script.mjs';
import { comparePictures, Verdict } from './compare.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const name of ['site', 'script', 'desktop', 'out']) {
  if (!args[name]) { console.error(`road_test: --${name} is missing`); process.exit(2); }
}
fs.mkdirSync(args.out, { recursive: true });
const frame = /^(\d+)x(\d+)@(\d+)$/.exec(args.frame || '640x960@1');
if (!frame) { console.error(`road_test: --frame ${args.frame} is not WxH@S`); process.exit(2); }
const [width, height, scale] = frame.slice(1).map(Number);
const PAGE = { viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: scale > 1 };

// Every check's verdict, printed as it is made.
const verdicts = [];
function report(v) {
  console.log(v.line());
  verdicts.push(v);
  return v.ok ? 0 : 1;
}

const FAVOURITES_SHOT = '12-favourites';
const FAVOURITES_DIR = '/storage/plattery/fav';

async function main() {
  const script = parseScript(fs.readFileSync(args.script, 'utf8'));
  const server = await serve(path.resolve(args.site));
  const url = `http://127.0.0.1:${server.address().port}/?drive=hand`;
  const browser = await launch(PAGE);
  if (browser.skip) {
    console.log(`SKIPPED: the browser road cannot run: ${browser.skip}`);
    server.close();
    return 77;
  }
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const player = new Player(page, await browser.context.newCDPSession(page), args.out);
  const compare = async (name, browserFile, desktopName = name) => {
    const desktopFile = path.join(args.desktop, `${desktopName}.png`);
    const v = fs.existsSync(desktopFile)
      ? await comparePictures(page, browserFile, desktopFile, name, scale)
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
    await albumAndMail(page, player, url, script);
    faults += consoleFaults(player.log);
  } catch (e) {
    console.log(`FAIL: ${e.stack || e}`);
    ++faults;
  } finally {
    await browser.close();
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
  for (const line of ['wait 8.5', 'tap right-78 bottom+90', 'wait 1.3']) await player.run(parseScript(line).commands[0]);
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
  const expectDownload = async (what, place, pattern, magic) => {
    const download = page.waitForEvent('download', { timeout: 30000 });
    await player.run(parseScript(`tap ${place}`).commands[0]);
    await answerGate(player, random);
    await player.wait(0.5);
    const d = await download;
    const file = path.join(args.out, `${what}-${d.suggestedFilename()}`);
    await d.saveAs(file);
    const head = fs.readFileSync(file).subarray(0, magic.length);
    const ok = pattern.test(d.suggestedFilename()) && head.equals(magic);
    report(new Verdict(what, ok, `downloads ${d.suggestedFilename()} (${fs.statSync(file).size} bytes)`));
  };
  await expectDownload('album', '320 top-68', /^\d+\.jpg$/, Buffer.from([0xff, 0xd8, 0xff]));
  await player.tap(320, 425);  // OK on the saved notice
  await player.wait(0.5);
  await expectDownload('e-mail', 'left+194 top-68', /^Plattery\.png$/, Buffer.from([0x89, 0x50, 0x4e, 0x47]));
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
