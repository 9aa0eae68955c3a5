// node compress.cjs DIR: writes NAME.gz and NAME.br beside every file of the built page that
// they make smaller, as a static host serves them (scripts/web/serve.py and the browser tests'
// server answer with them when the browser accepts the encoding). Runs after every build: a
// copy older than its file is made again.
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const ENCODED = /\.(gz|br)$/;
// Already compressed: another pass only costs the server and the player's processor time.
const STORED = /\.(png|ogg)$/;

function walk(dir, out) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(p, out);
    else if (!ENCODED.test(entry.name) && !STORED.test(entry.name)) out.push(p);
  }
  return out;
}

const dir = process.argv[2];
let before = 0;
let after = 0;
for (const file of walk(dir, [])) {
  const body = fs.readFileSync(file);
  const mtime = fs.statSync(file).mtimeMs;
  before += body.length;
  let best = body.length;
  for (const [suffix, squeeze] of [
    ['.gz', (b) => zlib.gzipSync(b, { level: 9 })],
    ['.br', (b) => zlib.brotliCompressSync(b, {
      // The slowest setting only where it takes seconds, not minutes.
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: b.length < (4 << 20) ? 11 : 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length },
    })],
  ]) {
    const target = file + suffix;
    if (fs.existsSync(target) && fs.statSync(target).mtimeMs >= mtime) {
      best = Math.min(best, fs.statSync(target).size);
      continue;
    }
    const packed = squeeze(body);
    // Not worth a second copy when it saves under a twentieth.
    if (packed.length < body.length * 0.95) {
      fs.writeFileSync(target, packed);
      best = Math.min(best, packed.length);
    } else {
      fs.rmSync(target, { force: true });
    }
  }
  after += best;
}
console.log(`compress: ${dir}: ${before} bytes, ${after} as served compressed`);
