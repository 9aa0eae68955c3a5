// The browser build's figures, each over three runs (median and spread): the time from
// navigation to the first frame of play against the native binary's cold start to the same
// frame; the main thread's processor time per frame during play at 1080 x 2400 with SDL's
// WebGL renderer and with the game's own blitter (?renderer=software); the bytes fetched
// before the first frame of play and the bytes of the whole game, compressed as served.
//
//   bash bench/web/run.sh [RUNS]        (builds nothing: run scripts/web.sh --build-only and
//                                        scripts/build.sh first)
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const web = require('../../tests/platform/web/web_page.cjs');

const ROOT = path.resolve(__dirname, '../..');
const WWW = process.env.QUILLMERE_WEB_DIR || path.join(ROOT, 'build-web/game/www');
const NATIVE = process.env.QUILLMERE_BINARY || path.join(ROOT, 'build/quillmere');
const RUNS = Number(process.argv[2] || 3);
const TALL = { width: 1080, height: 2400, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

function stats(xs) {
  const s = [...xs].sort((a, b) => a - b);
  const median = s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
  return { median, min: s[0], max: s[s.length - 1] };
}
function show(name, xs, unit, digits = 1) {
  const { median, min, max } = stats(xs);
  const f = (x) => x.toFixed(digits);
  console.log(`${name.padEnd(44)} median ${f(median)} ${unit}  (${f(min)} to ${f(max)}; runs ${xs.map(f).join(', ')})`);
  return median;
}

// Every file of the page at the size a server sends it: its smallest precompressed copy.
function servedBytes() {
  let served = 0;
  let raw = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (!/\.(gz|br)$/.test(e.name)) {
        const sizes = [p, p + '.br', p + '.gz'].filter((x) => fs.existsSync(x)).map((x) => fs.statSync(x).size);
        raw += sizes[0];
        served += Math.min(...sizes);
      }
    }
  };
  walk(WWW);
  return { served, raw };
}

// Polls the dump often, so the first frame of play is timed to a frame or two.
async function waitForPlayFast(page, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await web.dump(page).catch(() => null);
    if (state && state.play && state.play.state === 'Play') return;
    if (Date.now() > deadline) throw new Error('no play');
    await new Promise((r) => setTimeout(r, 10));
  }
}

// A first visit on a fresh browser profile: milliseconds to play and bytes fetched by then.
async function firstVisit(server) {
  const browser = await web.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(web.PHONE);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const t0 = Date.now();
    await page.goto(server.url + '?seed=3&lang=English', { waitUntil: 'domcontentloaded' });
    await waitForPlayFast(page, 60000);
    return { ms: Date.now() - t0, bytes };
  } finally {
    await browser.close();
  }
}

// The main thread's busy time per frame over seconds of play, the mouse wheel zooming the
// pictures in and out all along so that every frame draws them anew.
async function frameCost(server, renderer, seconds) {
  const browser = await web.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(TALL);
    await page.goto(server.url + '?seed=3&lang=English' + (renderer ? '&renderer=' + renderer : ''), { waitUntil: 'load' });
    await web.waitForPlay(page, 60000);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Performance.enable');
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
    const metric = async () => {
      const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
      return { task: m.TaskDuration, frame: (await web.dump(page)).frame, at: m.Timestamp };
    };
    await page.mouse.move(TALL.width / 2, TALL.height * 0.35);
    const a = await metric();
    await cdp.send('Profiler.start');
    const end = Date.now() + seconds * 1000;
    for (let i = 0; Date.now() < end; ++i) {
      await page.mouse.wheel({ deltaY: i % 20 < 10 ? -120 : 120 });
      await new Promise((r) => setTimeout(r, 50));
    }
    const { profile } = await cdp.send('Profiler.stop');
    const b = await metric();
    const frames = b.frame - a.frame;
    // The sampled time in the game's own code (WebAssembly and JavaScript) apart from the
    // browser's: with no GPU here, WebGL's drawing is done by the browser in software, which
    // a phone's GPU would take over.
    const node = new Map(profile.nodes.map((n) => [n.id, n]));
    let ownUs = 0;
    profile.samples.forEach((id, i) => {
      if (!/^\(/.test(node.get(id).callFrame.functionName)) ownUs += profile.timeDeltas[i] || 0;
    });
    return { ms: ((b.task - a.task) * 1000) / frames, ownMs: ownUs / 1000 / frames, fps: frames / (b.at - a.at), size };
  } finally {
    await browser.close();
  }
}

// The native binary's cold start to the same frame of play, headless at the phone's size: the
// frames that takes are found with a dump after each, then the start is timed to that frame.
function nativeColdStart() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-webbench-'));
  try {
    const script = path.join(dir, 'find.txt');
    let lines = '';
    for (let i = 1; i <= 600; ++i) lines += `dump ${path.join(dir, `d${i}.json`)}\nframes 1\n`;
    fs.writeFileSync(script, lines);
    const args = ['--headless', '--screen', '1081x2401', '--seed', '3', '--lang', 'English'];
    execFileSync(NATIVE, [...args, '--data-dir', path.join(dir, 'find'), '--script', script, '--frames', '600'], { stdio: 'ignore' });
    let frames = 0;
    for (let i = 1; i <= 600 && !frames; ++i) {
      const d = JSON.parse(fs.readFileSync(path.join(dir, `d${i}.json`), 'utf8'));
      if (d.play && d.play.state === 'Play') frames = d.frame + 1;
    }
    if (!frames) throw new Error('the native game never reached play');
    const times = [];
    for (let run = 0; run < RUNS; ++run) {
      const data = path.join(dir, `cold${run}`);
      const t0 = process.hrtime.bigint();
      execFileSync(NATIVE, [...args, '--data-dir', data, '--frames', String(frames)], { stdio: 'ignore' });
      times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
    return { frames, times };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

(async () => {
  const server = await web.serve(WWW);
  try {
    const visits = [];
    for (let i = 0; i < RUNS; ++i) visits.push(await firstVisit(server));
    const native = nativeColdStart();
    console.log(`first visit on a phone's screen (412 x 915 at 2.625), ${RUNS} runs each`);
    const webMs = show('navigation to the first frame of play', visits.map((v) => v.ms), 'ms', 0);
    const nativeMs = show(`native cold start to it (headless, ${native.frames} frames)`, native.times, 'ms', 0);
    console.log(`${'ratio browser / native'.padEnd(44)} ${(webMs / nativeMs).toFixed(2)}`);
    show('bytes fetched before the first frame of play', visits.map((v) => v.bytes / 1e6), 'MB', 2);
    const all = servedBytes();
    console.log(`${'bytes of the whole game'.padEnd(44)} ${(all.served / 1e6).toFixed(2)} MB compressed as served, ${(all.raw / 1e6).toFixed(2)} MB as stored`);
    for (const renderer of ['', 'software']) {
      const runs = [];
      for (let i = 0; i < RUNS; ++i) runs.push(await frameCost(server, renderer, 5));
      const name = renderer || 'webgl';
      console.log(`play at ${runs[0].size.join(' x ')} pixels, ${name}, the wheel zooming all along`);
      show(`  main-thread processor time per frame`, runs.map((r) => r.ms), 'ms', 2);
      show(`  of it in the game's code (wasm and JS)`, runs.map((r) => r.ownMs), 'ms', 2);
      show(`  frames per second`, runs.map((r) => r.fps), 'fps', 1);
    }
  } finally {
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
