// Two screenshots compared pixel by pixel, decoded by the page itself (PNG
// files without colour profiles decode to their exact bytes).
//
// A shot matches when at most 0.5 % of its pixels differ by more than 16 in
// any channel. Two renderers draw the same frame (Mesa's llvmpipe on the
// desktop, SwiftShader in the browser): their texture filtering rounds the
// last bits differently, so many pixels are off by a few steps. And touches
// reach the game in whole CSS pixels in the browser (emscripten's touch
// events hold integers) while the desktop's script moves by fractions, so a
// dragged filling can sit a fraction of a pixel elsewhere, which shows along
// its outline (up to 0.2 % of the pixels on this road). On a page of S
// device pixels to one CSS pixel a touch lands on a grid S times coarser,
// so that outline may be S times as wide: the share allowed grows with S
// (a phone at 3×: up to 1.1 % on this road). A misplaced sprite, a missing
// picture or another screen differs in far more.
import fs from 'node:fs';

const CHANNEL_STEP = 16;
const MAX_SHARE = 0.005;

export class Verdict {
  constructor(name, ok, detail) { this.name = name; this.ok = ok; this.detail = detail; }
  line() { return `${this.ok ? 'ok' : 'FAIL'}: ${this.name}: ${this.detail}`; }
}

// A picture of where they differ (red) goes beside the browser's shot as
// NAME-diff.png when any pixel is off by more than the step.
export async function comparePictures(page, browserFile, desktopFile, name, touchGrid = 1) {
  const [a, b] = [browserFile, desktopFile].map((f) => fs.readFileSync(f).toString('base64'));
  const r = await page.evaluate(async ([pa, pb, step]) => {
    const decode = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [x, y] = [await decode(pa), await decode(pb)];
    if (x.width !== y.width || x.height !== y.height)
      return { size: `${x.width}x${x.height} against ${y.width}x${y.height}` };
    let exact = 0, off = 0, worst = 0;
    const map = new ImageData(x.width, x.height);
    for (let i = 0; i < x.data.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(x.data[i + k] - y.data[i + k]));
      if (d === 0) ++exact;
      if (d > step) ++off;
      worst = Math.max(worst, d);
      const grey = (y.data[i] + y.data[i + 1] + y.data[i + 2]) / 12;
      map.data.set(d > step ? [255, 0, 0, 255] : [grey, grey, grey, 255], i);
    }
    let diff = null;
    if (off) {
      const c = document.createElement('canvas');
      c.width = x.width;
      c.height = x.height;
      c.getContext('2d').putImageData(map, 0, 0);
      diff = c.toDataURL('image/png').split(',')[1];
    }
    return { pixels: x.data.length / 4, exact, off, worst, diff };
  }, [a, b, CHANNEL_STEP]);
  if (r.size) return new Verdict(name, false, `sizes differ: ${r.size}`);
  if (r.diff) fs.writeFileSync(browserFile.replace(/\.png$/, '-diff.png'), Buffer.from(r.diff, 'base64'));
  const share = r.off / r.pixels;
  const detail = r.exact === r.pixels ? 'equal, pixel for pixel'
    : `${(100 * r.exact / r.pixels).toFixed(2)} % equal, ${(100 * share).toFixed(3)} % off by more than ${CHANNEL_STEP} (worst ${r.worst})`;
  return new Verdict(name, share <= MAX_SHARE * touchGrid, detail);
}
