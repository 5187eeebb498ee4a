// The page, driven by hand (?drive=hand): every command as the desktop's
// script runner plays it, the touches going through the browser to SDL's
// finger events.
import fs from 'node:fs';
import path from 'node:path';
import { placedOn } from './script.mjs';

export class Player {
  constructor(page, cdp, out) { this.page = page; this.cdp = cdp; this.out = out; this.pressed = false; this.log = []; }

  // Every page's console is kept: a fault on the first page counts too.
  listen() {
    if (this.listening) return;
    this.listening = true;
    this.page.on('console', (m) => this.log.push({ type: m.type(), text: m.text() }));
    this.page.on('pageerror', (e) => this.log.push({ type: 'error', text: String(e) }));
  }

  async open(url) {
    this.listen();
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.platteryReady, null, { timeout: 120000 });
  }

  // Each frame runs once the rest of the content is there and the browser's
  // storage has answered for the writes so far (at once when nothing is being
  // written), as on the desktop, where the content is all there from the
  // start and the storage worker answers within a frame or two.
  step(frames) {
    return frames > 0 ? this.page.evaluate(async (n) => {
      await Module.platteryContentReady();
      for (let i = 0; i < n; ++i) {
        await Module.platteryStorageIdle();
        Module._plattery_step(1);
      }
    }, frames) : null;
  }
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
    const file = path.join(this.out, `${name}.png`);
    fs.writeFileSync(file, Buffer.from(b64, 'base64'));
    return file;
  }

  // The visible area in layout units, where places kept to an edge are read.
  screen() {
    return this.page.evaluate(() => {
      const [x, y, width, height] = [0, 1, 2, 3].map((i) => Module._plattery_screen(i));
      return { x, y, width, height };
    });
  }

  async run(written, onShot) {
    const command = written.edges.some(Boolean) ? placedOn(written, await this.screen()) : written;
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

