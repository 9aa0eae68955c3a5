// A two-finger pinch on the upper picture of level 1, by touch on a phone's screen: both
// pictures zoom in together, so the differences move apart on screen in each of them.
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./web_page.cjs');

const ROOT = path.resolve(__dirname, '../../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');

function spread(points) {
  let d = 0;
  for (const a of points) for (const b of points) d = Math.max(d, Math.hypot(a.x - b.x, a.y - b.y));
  return d;
}

test('a two-finger pinch zooms both pictures', async () => {
  const server = await web.serve(WWW);
  const browser = await web.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(web.PHONE);
    await page.goto(server.url + '?seed=3', { waitUntil: 'load' });
    await web.waitForPlay(page, 60000);
    const before = (await web.dump(page)).play.remaining;

    // The pinch's centre: the middle of the differences in the upper picture, in CSS pixels.
    const mid = before.reduce((m, t) => ({ x: m.x + t.first.x / before.length, y: m.y + t.first.y / before.length }), { x: 0, y: 0 });
    const centre = await page.evaluate(({ x, y }) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left + (x * r.width) / c.width, y: r.top + ((c.height - 1 - y) * r.height) / c.height };
    }, mid);
    const cdp = await page.target().createCDPSession();
    const fingers = (d) => [
      { x: centre.x - d, y: centre.y, id: 1 },
      { x: centre.x + d, y: centre.y, id: 2 },
    ];
    const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(15) });
    await frame();
    for (let d = 20; d <= 90; d += 5) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
      await frame();
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    for (let i = 0; i < 30; ++i) await frame();

    const after = (await web.dump(page)).play.remaining;
    assert.strictEqual(after.length, before.length, 'a pinch finds nothing');
    // Those still on screen in both pictures (the dump has no point for one zoomed out of view).
    const kept = after.filter((t) => t.first && t.second);
    assert.ok(kept.length >= 2, `two differences stay in view: ${JSON.stringify(after)}`);
    const was = kept.map((t) => before.find((b) => b.name === t.name));
    const first = spread(kept.map((t) => t.first)) / spread(was.map((t) => t.first));
    const second = spread(kept.map((t) => t.second)) / spread(was.map((t) => t.second));
    console.log(`pinch: differences ${first.toFixed(2)} times as far apart above, ${second.toFixed(2)} below`);
    // How far one pinch zooms depends on how the browser spreads the moves over frames (1.27 to
    // 1.36 here on a loaded machine): what must hold is that it zooms, and both pictures alike.
    assert.ok(first > 1.15, `the upper picture zoomed in (differences ${first.toFixed(2)} times as far apart)`);
    assert.ok(Math.abs(second - first) < 0.05, `the lower picture followed (${second.toFixed(2)} against ${first.toFixed(2)})`);
  } finally {
    await browser.close();
    await server.close();
  }
});
