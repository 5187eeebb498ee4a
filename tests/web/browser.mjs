// What the browser tests share: a static server for the site folder (under
// a sub-path, as a host may publish it) and the system's Chromium, headless,
// WebGL through SwiftShader.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves DIR at http://127.0.0.1:PORT/PREFIX (PREFIX ends with '/').
export function serve(dir, prefix = '/') {
  const server = http.createServer((req, res) => {
    const pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (!pathname.startsWith(prefix)) { res.writeHead(404).end(); return; }
    const name = pathname.slice(prefix.length) || 'index.html';
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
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

// { context, close } or { skip: why }. options: Playwright's context options
// (viewport, deviceScaleFactor, hasTouch) and `flags`, more Chromium flags.
export async function launch(options = {}) {
  const executablePath = systemChromium();
  if (!executablePath) return { skip: 'no chromium on PATH' };
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'plattery-chromium-'));
  const { flags: more = [], ...contextOptions } = options;
  const flags = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required', ...more];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  try {
    const context = await chromium.launchPersistentContext(userDataDir, {
      executablePath, headless: true, args: flags, viewport: { width: 640, height: 960 },
      deviceScaleFactor: 1, hasTouch: true, acceptDownloads: true, timeout: 60000, ...contextOptions,
    });
    const close = async () => {
      await context.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    };
    return { context, close };
  } catch (e) {
    fs.rmSync(userDataDir, { recursive: true, force: true });
    return { skip: `chromium (${executablePath}) does not start: ${e.message.split('\n')[0]}` };
  }
}

// Chromium's own notes about SwiftShader's read-backs and SDL's audio node,
// not the game's.
const BROWSER_NOTES = /GL Driver Message \(OpenGL, Performance|ScriptProcessorNode is deprecated/;

// A warning or an error on any page, or a line that tells of a fault.
export function consoleFaults(log) {
  const broken = log.filter((l) => !BROWSER_NOTES.test(l.text) && (l.type === 'warning' || l.type === 'error' ||
    /incomplete|cannot|could not|not found|missing|failed|refused/i.test(l.text)));
  for (const l of broken) console.log(`FAIL: the page logged (${l.type}): ${l.text}`);
  return broken.length;
}

