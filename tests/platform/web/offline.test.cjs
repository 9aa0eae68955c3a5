// The installable app: the page names its manifest (standalone, portrait, with icons the
// server really has), and once a first visit has played, the service worker has kept every
// file the game used, so that with the server stopped a reload still starts and plays.
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./web_page.cjs');

const ROOT = path.resolve(__dirname, '../../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');

test('the manifest names a standalone portrait app with icons', async () => {
  const server = await web.serve(WWW);
  const browser = await web.launch();
  try {
    const page = await browser.newPage();
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    const href = await page.$eval('link[rel=manifest]', (l) => l.href);
    const manifest = await (await fetch(href)).json();
    assert.strictEqual(manifest.name, 'Quillmere');
    assert.strictEqual(manifest.display, 'standalone');
    assert.strictEqual(manifest.orientation, 'portrait');
    const sizes = manifest.icons.map((i) => i.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), JSON.stringify(sizes));
    for (const icon of manifest.icons) {
      const response = await fetch(new URL(icon.src, href));
      assert.strictEqual(response.status, 200, icon.src);
      const png = Buffer.from(await response.arrayBuffer());
      // The PNG's own width and height (IHDR) are the size the manifest claims.
      const [w, h] = icon.sizes.split('x').map(Number);
      assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [w, h], icon.src);
    }
  } finally {
    await browser.close();
    await server.close();
  }
});

test('with the server stopped, a reload still plays', async () => {
  const server = await web.serve(WWW);
  const browser = await web.launch();
  let serverUp = true;
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport(web.PHONE);
    await page.goto(server.url + '?seed=5', { waitUntil: 'load' });
    await web.waitForPlay(page, 60000);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
      'the service worker runs the page');
    const first = (await web.dump(page)).play;

    await server.close();
    serverUp = false;
    await page.reload({ waitUntil: 'load' });
    await web.waitForPlay(page, 60000);
    const offline = await web.dump(page);
    assert.strictEqual(offline.play.levelIndex, first.levelIndex, 'the same level plays offline');
    // Play goes on offline: a difference tapped is found.
    const target = offline.play.remaining[0];
    await web.tapScreen(page, target.first);
    await web.waitForDump(page, (d) => d.play.remainingCount === offline.play.remaining.length - 1,
      'a difference found offline', 10000);
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
    if (serverUp) await server.close();
  }
});
