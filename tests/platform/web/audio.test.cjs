// Sound in the browser: a phone's browser keeps a page's audio suspended until the player
// touches it, so the first touch must resume it; and every clip of the sound table, the Ogg
// music included, loads without an error.
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./web_page.cjs');

const ROOT = path.resolve(__dirname, '../../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');

test('the first touch starts the audio, and every clip loads', async () => {
  const server = await web.serve(WWW);
  const logged = [];
  const { browser, page } = await web.openGame(server, {
    query: '?seed=3',
    before: (p) => p.on('console', (m) => logged.push(m.text())),
  });
  try {
    // Headless chromium lets audio play untouched; a phone does not: it is put back in the
    // state a phone's page starts in.
    const state = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.strictEqual(await state(), 'suspended');
    await page.touchscreen.tap(30, 450);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    const problems = logged.filter((l) => /^\[(error|warning)\].*(sound|audio|clip|music|\.ogg|\.wav)/i.test(l));
    assert.deepStrictEqual(problems, []);
    assert.ok(logged.some((l) => /^\[log\] Window on/.test(l)), 'the game logs to the console');
  } finally {
    await browser.close();
    await server.close();
  }
});
