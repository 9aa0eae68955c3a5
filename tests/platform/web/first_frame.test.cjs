// The built page (build-web/game/www, or QUILLMERE_WEB_DIR) in headless chromium on a phone's
// screen: the game loads, reaches play and draws it, without an error on the page.
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { serve, launch, PHONE, dump, waitForPlay, waitForDump, openGame } = require('./web_page.cjs');

const ROOT = path.resolve(__dirname, '../../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');
const SHOTS = process.env.QUILLMERE_WEB_SHOTS || path.join(ROOT, 'build-web/shots');

test('the first frame of play appears on a phone', async () => {
  const server = await serve(WWW);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport(PHONE);
    const t0 = Date.now();
    await page.goto(server.url + '?seed=7', { waitUntil: 'load' });
    await waitForPlay(page, 60000);
    const firstPlayMs = Date.now() - t0;

    const state = await dump(page);
    assert.strictEqual(state.play.levelIndex, 0, 'a fresh profile starts at the first level');
    assert.ok(state.play.remaining.length > 0, 'the level has differences to find');

    // The canvas has the phone's real pixels, and what it shows is a picture, not one colour.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    assert.strictEqual(canvas.width, Math.floor(PHONE.width * PHONE.deviceScaleFactor));
    assert.strictEqual(canvas.height, Math.floor(PHONE.height * PHONE.deviceScaleFactor));
    fs.mkdirSync(SHOTS, { recursive: true });
    const shot = path.join(SHOTS, 'phone_first_frame.png');
    await page.screenshot({ path: shot });
    // Counted on the screenshot: a WebGL canvas reads back empty outside its frame.
    const png = fs.readFileSync(shot).toString('base64');
    const colours = await page.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const probe = document.createElement('canvas');
      probe.width = 64;
      probe.height = 128;
      const g = probe.getContext('2d');
      g.drawImage(img, 0, 0, probe.width, probe.height);
      const px = g.getImageData(0, 0, probe.width, probe.height).data;
      const seen = new Set();
      for (let i = 0; i < px.length; i += 4) {
        seen.add(((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4));
      }
      return seen.size;
    }, png);
    assert.ok(colours > 50, `the canvas shows a picture (${colours} colours)`);
    assert.deepStrictEqual(errors, []);
    console.log(`first frame of play after ${firstPlayMs} ms; screenshot ${shot}`);
  } finally {
    await browser.close();
    await server.close();
  }
});

test("the browser's back gesture is the game's back key and stays on the page", async () => {
  const server = await serve(WWW);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await page.goto(server.url + '?seed=7', { waitUntil: 'load' });
    await waitForPlay(page, 60000);
    const url = page.url();
    await page.goBack();
    const d = await waitForDump(page, (s) => s.play.dialogs.includes('ExitDialog'), 'the exit dialog', 10000);
    assert.strictEqual(d.play.paused, true);
    assert.strictEqual(page.url(), url);
  } finally {
    await browser.close();
    await server.close();
  }
});

test("a desktop browser's landscape window plays at its size", async () => {
  const server = await serve(WWW);
  const { browser, page, errors } = await openGame(server,
    { query: '?seed=7', viewport: { width: 1280, height: 800, deviceScaleFactor: 1 } });
  try {
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    assert.deepStrictEqual(canvas, [1280, 800]);
    fs.mkdirSync(SHOTS, { recursive: true });
    await page.screenshot({ path: path.join(SHOTS, 'desktop_first_frame.png') });
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
