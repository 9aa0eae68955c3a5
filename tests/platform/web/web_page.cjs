// What the browser tests share: a static server for the built page on 127.0.0.1, and Debian's
// chromium (found on PATH, or QUILLMERE_CHROMIUM) driven by puppeteer-core with a phone's
// screen.
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves dir on a loopback port (a free one unless given), as a static host does: a file's
// precompressed copy (NAME.br, NAME.gz) when the browser accepts that encoding. Resolves to
// { url, port, close, requests }, requests being the paths asked for, in order.
function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const requests = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    requests.push(name);
    // Nothing outside the served folder, whatever the address says.
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const accepted = String(req.headers['accept-encoding'] || '').split(',').map((e) => e.split(';')[0].trim());
    const type = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' };
    const encodings = [['br', '.br'], ['gzip', '.gz']].filter(([e, s]) => accepted.includes(e) && fs.existsSync(file + s));
    const [encoding, suffix] = encodings[0] || [null, ''];
    fs.readFile(file + suffix, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      if (encoding) Object.assign(type, { 'Content-Encoding': encoding, Vary: 'Accept-Encoding' });
      res.writeHead(200, type);
      res.end(body);
    });
  });
  // A stopped server closes its kept-alive connections too, as a machine gone offline would.
  const sockets = new Set();
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        port: server.address().port,
        requests,
        close: () => new Promise((done) => {
          server.close(done);
          for (const s of sockets) s.destroy();
        }),
      });
    });
  });
}

function chromiumPath() {
  if (process.env.QUILLMERE_CHROMIUM) return process.env.QUILLMERE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  return null;
}

// A headless chromium with no outside connections of its own and a fresh profile; extraArgs
// are more of its command line.
async function launch(extraArgs = []) {
  const executablePath = chromiumPath();
  if (!executablePath) throw new Error('no chromium on PATH (set QUILLMERE_CHROMIUM)');
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium refuses to start as root inside its sandbox; players are never root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  const browser = await puppeteer.launch({
    executablePath, headless: true, userDataDir, args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// The game's state dump, or null before the game runs.
async function dump(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module.ccall) return null;
    return JSON.parse(Module.ccall('quillmere_dump', 'string', [], []));
  });
}

// Waits until a level is in play and a few frames more have been drawn.
async function waitForPlay(page, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await dump(page).catch(() => null);
    if (state && state.play && state.play.state === 'Play') break;
    if (Date.now() > deadline) {
      throw new Error('no level in play after ' + timeoutMs + ' ms: ' + JSON.stringify(state && state.play));
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Polls the dump until test(dump) holds; answers that dump.
async function waitForDump(page, test, what, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await dump(page).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > deadline) {
      throw new Error(`${what}: not after ${timeoutMs} ms: ${JSON.stringify(state && state.play)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A touch at a screen point of the game's (pixels, origin lower left) on the page's canvas.
async function tapScreen(page, point) {
  const css = await page.evaluate(({ x, y }) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (x * r.width) / c.width, y: r.top + ((c.height - 1 - y) * r.height) / c.height };
  }, point);
  await page.touchscreen.tap(css.x, css.y);
}

// True once IndexedDB holds everything the game's store has written.
async function waitForSaved(page, timeoutMs) {
  await page.waitForFunction(() => Module.ccall('quillmere_saved', 'number', [], []) === 1,
    { timeout: timeoutMs, polling: 50 });
}

// Taps every remaining difference of the level in play by touch at the dump's positions,
// alternating pictures (a find in either marks both), until the result panel is open; answers
// the dump at the start and the one with the panel.
async function winLevel(page) {
  const start = await dump(page);
  const targets = start.play.remaining;
  for (const [i, t] of targets.entries()) {
    await tapScreen(page, i % 2 ? t.second : t.first);
    await waitForDump(page, (d) => d.play.remainingCount === targets.length - i - 1,
      `difference ${t.name} found`, 10000);
  }
  const won = await waitForDump(page,
    (d) => d.dialogs.some((x) => x.kind === 'ResultDialog' && x.state === 'open'),
    'the result panel', 20000);
  return { start, won };
}

// The game at server.url + query in a fresh headless chromium with viewport, in play unless
// play is false; before runs on the page before it navigates. Answers { browser, page,
// errors } (errors: the page's uncaught ones, as they come).
async function openGame(server, { query = '', viewport = PHONE, play = true, before } = {}) {
  const browser = await launch();
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport(viewport);
  if (before) await before(page);
  await page.goto(server.url + query, { waitUntil: 'load' });
  if (play) await waitForPlay(page, 60000);
  return { browser, page, errors };
}

module.exports = {
  serve, launch, PHONE, dump, waitForPlay, waitForDump, tapScreen, waitForSaved, winLevel, openGame,
};
