// Level 1 played by touch on a phone's screen, then the page reloaded: the differences tapped
// at the dump's positions win the level, the result panel shows, and once the save is in
// IndexedDB a reload starts from the next level with the hints kept.
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./web_page.cjs');

const ROOT = path.resolve(__dirname, '../../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');
const SHOTS = process.env.QUILLMERE_WEB_SHOTS || path.join(ROOT, 'build-web/shots');

test('touching the five differences wins level 1, and a reload keeps it', async () => {
  const server = await web.serve(WWW);
  const browser = await web.launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport(web.PHONE);
    await page.goto(server.url + '?seed=11', { waitUntil: 'load' });
    await web.waitForPlay(page, 60000);

    const { start, won } = await web.winLevel(page);
    assert.strictEqual(start.play.levelIndex, 0);
    const hints = start.play.hints;
    assert.strictEqual(start.play.remaining.length, 5, 'level 1 has five differences');
    fs.mkdirSync(SHOTS, { recursive: true });
    await page.screenshot({ path: path.join(SHOTS, 'phone_level1_won.png') });
    const result = won.dialogs.find((x) => x.kind === 'ResultDialog');
    assert.ok(result.buttons.some((b) => b.name.startsWith('OkButton')), JSON.stringify(result.buttons));

    await web.waitForSaved(page, 10000);
    await page.reload({ waitUntil: 'load' });
    await web.waitForPlay(page, 60000);
    const again = await web.dump(page);
    assert.strictEqual(again.play.levelIndex, 1, 'the reloaded game goes on from level 2');
    assert.strictEqual(again.play.hints, hints, 'the hints are kept');
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
