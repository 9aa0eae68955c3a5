// The first load: play begins once the game, the first download and the level's own pack have
// arrived, compressed, without the other levels' pictures or the CJK font; the CJK font comes
// for a language that needs it. A level whose pictures never arrived waits offline with a
// message and plays once the network is back.
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./web_page.cjs');

const ROOT = path.resolve(__dirname, '../../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');
const SHOTS = process.env.QUILLMERE_WEB_SHOTS || path.join(ROOT, 'build-web/shots');

// The bytes of every file the game could fetch, as stored (uncompressed).
function wholeGameBytes() {
  let total = 0;
  for (const f of ['index.html', 'quillmere.js', 'quillmere.wasm', 'quillmere.data', 'quillmere.data.js']) {
    total += fs.statSync(path.join(WWW, f)).size;
  }
  for (const f of fs.readdirSync(path.join(WWW, 'packs'))) {
    if (f.endsWith('.data')) total += fs.statSync(path.join(WWW, 'packs', f)).size;
  }
  return total;
}

// Counts what the page receives over the network (the DevTools protocol's encoded bytes,
// headers and compressed bodies), past the service worker, which would otherwise answer.
async function countBytes(page) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setBypassServiceWorker', { bypass: true });
  const seen = { bytes: 0, encodings: {} };
  cdp.on('Network.responseReceived', (e) => {
    const enc = Object.entries(e.response.headers).find(([k]) => k.toLowerCase() === 'content-encoding');
    seen.encodings[new URL(e.response.url).pathname] = enc ? enc[1] : '';
  });
  cdp.on('Network.loadingFinished', (e) => { seen.bytes += e.encodedDataLength; });
  return seen;
}

test('the first frame of play arrives compressed, with only the first level of the game', async () => {
  const server = await web.serve(WWW);
  let seen;
  const { browser, page, errors } = await web.openGame(server, {
    query: '?seed=3&lang=English',
    before: async (p) => { seen = await countBytes(p); },
  });
  try {
    const before = seen.bytes;
    const whole = wholeGameBytes();
    const scenes = (await web.dump(page)).scenes.map((x) => x.name);
    const level = scenes.find((n) => !['Hog', 'DontDestroyOnLoad'].includes(n));

    const packs = server.requests.filter((r) => r.startsWith('/packs/') && r.endsWith('.data'));
    assert.deepStrictEqual(packs, [`/packs/${level}.data`], "only the level's own pack, not the CJK font");
    for (const f of ['/quillmere.wasm', '/quillmere.data', '/quillmere.js', packs[0]]) {
      assert.ok(['br', 'gzip'].includes(seen.encodings[f]), `${f} arrives compressed (${seen.encodings[f]})`);
    }
    assert.ok(before < whole / 3, `${before} bytes before play, of ${whole} in all`);
    assert.ok(before < 12e6, `${before} bytes before play`);
    assert.deepStrictEqual(errors, []);
    console.log(`first frame of play after ${before} bytes, of ${whole} bytes in all (uncompressed)`);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('a level never downloaded waits offline with a message, and plays once the network is back', async () => {
  let server = await web.serve(WWW);
  const { browser, page, errors } = await web.openGame(server, { query: '?seed=11' });
  try {
    await web.winLevel(page);
    await web.waitForSaved(page, 10000);

    // Offline, the kept files start the game at level 2, whose pictures never came.
    const port = server.port;
    await server.close();
    server = null;
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(
      () => /not been downloaded/.test(document.getElementById('status').textContent),
      { timeout: 30000 });
    const waiting = await web.dump(page);
    assert.ok(waiting.scenes.some((s) => s.name === 'CleanupLoader'), JSON.stringify(waiting.scenes));
    const frame = waiting.frame;
    await new Promise((r) => setTimeout(r, 500));
    assert.ok((await web.dump(page)).frame !== frame, 'the game keeps running while it waits');

    server = await web.serve(WWW, port);
    await web.waitForPlay(page, 30000);
    const back = await web.dump(page);
    assert.strictEqual(back.play.levelIndex, 1);
    assert.strictEqual(await page.$eval('#status', (s) => s.textContent), '', 'the message is gone');
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
    if (server) await server.close();
  }
});

test('the CJK font comes before the start for a Japanese player, and on first need after', async () => {
  const server = await web.serve(WWW);
  const font = () => server.requests.filter((r) => r === '/packs/fonts-cjk.data').length;
  const { browser, page, errors } = await web.openGame(server, { query: '?seed=3&lang=Japanese' });
  try {
    assert.strictEqual(font(), 1, 'fetched for the start');
    await web.waitForSaved(page, 10000);

    // The profile keeps Japanese while the browser now says English: the page does not know,
    // and the game asks for the font when its first text needs it.
    await page.goto(server.url + '?seed=3', { waitUntil: 'load' });
    await web.waitForPlay(page, 60000);
    await page.waitForFunction(() => Module.QuillmerePacks.state['fonts-cjk'] === 'ready', { timeout: 20000 });
    assert.strictEqual(font(), 2, 'fetched again on first need');
    fs.mkdirSync(SHOTS, { recursive: true });
    await new Promise((r) => setTimeout(r, 300));
    await page.screenshot({ path: path.join(SHOTS, 'phone_japanese_font_later.png') });
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
