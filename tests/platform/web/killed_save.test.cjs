// A tab killed in the middle of a save: level 1 is won (the save that records it starts), and
// the tab is closed while that save is on its way into IndexedDB, at a few
// different moments. Opened again, the game must find a readable profile, the one from before
// the win or the one after it, never a damaged store set aside.
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./web_page.cjs');

const ROOT = path.resolve(__dirname, '../../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');

// Milliseconds from the moment a save is seen under way to closing the tab.
const CRASH_AFTER_MS = [0, 1, 3, 8, 20];

async function winLevel1(page) {
  const start = await web.dump(page);
  const targets = start.play.remaining;
  for (const [i, t] of targets.entries()) {
    if (i === targets.length - 1) {
      // The last find wins the level, and the win is saved: watch for that save from here.
      await page.evaluate(() => {
        window.saveSeen = new Promise((resolve) => {
          const id = setInterval(() => {
            if (Module.ccall('quillmere_saved', 'number', [], []) === 0) {
              clearInterval(id);
              resolve();
            }
          }, 0);
        });
      });
    }
    await web.tapScreen(page, t.first);
    await web.waitForDump(page, (d) => d.play.remainingCount <= targets.length - i - 1,
      `difference ${t.name} found`, 10000).catch((e) => {
      if (i < targets.length - 1) throw e;  // the winning find may leave play at once
    });
  }
  return start.play.hints;
}

test('a tab killed during a save leaves a readable profile', async () => {
  const server = await web.serve(WWW);
  try {
    const outcomes = [];
    for (const delay of CRASH_AFTER_MS) {
      const browser = await web.launch();
      try {
        const page = await browser.newPage();
        await page.setViewport(web.PHONE);
        await page.goto(server.url + '?seed=11', { waitUntil: 'load' });
        await web.waitForPlay(page, 60000);
        await web.waitForSaved(page, 10000);
        const hints = await winLevel1(page);
        await page.evaluate((ms) => window.saveSeen.then(() => new Promise((r) => setTimeout(r, ms))),
          delay);
        await page.close({ runBeforeUnload: false });

        const again = await browser.newPage();
        const logged = [];
        again.on('console', (m) => logged.push(m.text()));
        await again.setViewport(web.PHONE);
        await again.goto(server.url + '?seed=11', { waitUntil: 'load' });
        await web.waitForPlay(again, 60000);
        const state = await web.dump(again);
        const files = await again.evaluate(() => FS.readdir('/data'));
        assert.ok(!files.some((f) => f.includes('unreadable')), `after ${delay} ms: ${files}`);
        assert.ok(!logged.some((l) => l.includes('unreadable')), logged.join('\n'));
        const storeText = await again.evaluate(() => FS.readFile('/data/storage.xml', { encoding: 'utf8' }));
        assert.match(storeText, /<\/storage>\s*$/, 'the store file is whole');
        assert.ok([0, 1].includes(state.play.levelIndex), `level ${state.play.levelIndex}`);
        if (state.play.levelIndex === 0) assert.strictEqual(state.play.hints, hints);
        outcomes.push(state.play.levelIndex === 1 ? 'new' : 'previous');
      } finally {
        await browser.close();
      }
    }
    console.log(`closed ${CRASH_AFTER_MS.join(', ')} ms into a save: ${outcomes.join(', ')} profile`);
  } finally {
    await server.close();
  }
});
