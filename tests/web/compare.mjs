// Two screenshots compared pixel by pixel, decoded by the page itself (PNG
// files without colour profiles decode to their exact bytes).
//
// A shot matches when at most 0.5 % of its pixels differ by more than 16 in
// any channel. Two renderers draw the same frame (Mesa's llvmpipe on the
// desktop, SwiftShader in the browser): their texture filtering rounds the
// last bits differently, so a pixel may be off by a few steps; a misplaced
// sprite, a missing picture or another screen differs in far more pixels.
import fs from 'node:fs';

const CHANNEL_STEP = 16;
const MAX_SHARE = 0.005;

export class Verdict {
  constructor(name, ok, detail) { this.name = name; this.ok = ok; this.detail = detail; }
  line() { return `${this.ok ? 'ok' : 'FAIL'}: ${this.name}: ${this.detail}`; }
}

export async function comparePictures(page, browserFile, desktopFile, name) {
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
    for (let i = 0; i < x.data.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(x.data[i + k] - y.data[i + k]));
      if (d === 0) ++exact;
      if (d > step) ++off;
      worst = Math.max(worst, d);
    }
    return { pixels: x.data.length / 4, exact, off, worst };
  }, [a, b, CHANNEL_STEP]);
  if (r.size) return new Verdict(name, false, `sizes differ: ${r.size}`);
  const share = r.off / r.pixels;
  const detail = r.exact === r.pixels ? 'equal, pixel for pixel'
    : `${(100 * r.exact / r.pixels).toFixed(2)} % equal, ${(100 * share).toFixed(3)} % off by more than ${CHANNEL_STEP} (worst ${r.worst})`;
  return new Verdict(name, share <= MAX_SHARE, detail);
}
