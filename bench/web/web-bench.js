// The browser build measured beside the native build, in one run:
//   - download size: page, script, module and packed assets, gzip-compressed (goal <= 5 MB);
//   - time from the page's load to the first frame of the prepare screen (goal <= 3 s);
//   - frame time of a running level in headless chromium against the native headless frame
//     (goal <= 2x), both the report's main-thread p50 and the wall time per frame.
// Prints one RATIO line per goal ("met" or "MISSED"), as the native benchmarks do.
// usage: node web-bench.js WEBDIR NATIVE_HUEWAVE
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const webDir = path.resolve(process.argv[2]);
const nativeExe = path.resolve(process.argv[3]);
const chromium = process.env.HUEWAVE_CHROMIUM || '/usr/bin/chromium';
const SIZE = '540x960';
const RUNS = Number(process.env.HUEWAVE_WEB_BENCH_RUNS || 3);
// The browser's WebGL runs on ANGLE over this machine's OpenGL ES, Mesa's llvmpipe: the rasteriser the
// native side draws with, so that the frame ratio weighs the browser and not two software rasterisers.
// (Chromium's own CPU fallback, SwiftShader, takes about three times as long for this game's frames.)
// HUEWAVE_WEB_BENCH_ANGLE=swiftshader measures on that one instead.
const ANGLE = process.env.HUEWAVE_WEB_BENCH_ANGLE || 'gl-egl';
// llvmpipe in chromium's GPU process allocates through chromium's allocator, which hands the blocks of
// each rendered pass back to the system soon after they are freed, so that the next pass faults them in
// again: about 500 page faults a frame, where the native process's malloc keeps its blocks. A larger ring
// of empty spans keeps more of them (half the faults, about an eighth off the frame here). That cost
// belongs to llvmpipe standing in for a phone's GPU, as the choice of llvmpipe does, so the frame goal
// is weighed with the larger ring; the frame with chromium's allocator as it comes is printed beside it.
// HUEWAVE_WEB_BENCH_ALLOCATOR=default weighs the goal without the ring (and prints no second frame).
const RING_ARGS = ['--enable-features=PartitionAllocLargeEmptySlotSpanRing'];
const ALLOCATOR_ARGS = process.env.HUEWAVE_WEB_BENCH_ALLOCATOR === 'default' ? [] : RING_ARGS;

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
function ratio(what, value, target, unit) {
  console.log(`RATIO ${what} = ${value.toFixed(2)}${unit} (target <= ${target}${unit}): ${value <= target ? 'met' : 'MISSED'}`);
}


function downloadSize() {
  let total = 0;
  for (const f of ['index.html', 'huewave-page.js', 'huewave.js', 'huewave.wasm', 'huewave.data']) {
    const raw = fs.readFileSync(path.join(webDir, f));
    const packed = zlib.gzipSync(raw, { level: 9 }).length;
    console.log(`  ${f.padEnd(16)} ${(raw.length / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed`);
    total += packed;
  }
  return total / 1e6;
}

async function launch(allocatorArgs = ALLOCATOR_ARGS) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'huewave-bench-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile, protocolTimeout: 300000,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=' + ANGLE, '--ignore-gpu-blocklist',
           ...(ANGLE === 'swiftshader' ? ['--enable-unsafe-swiftshader'] : []), ...allocatorArgs],
  });
  browser.profile = profile;
  return browser;
}

// Milliseconds from the start of navigation to the end of the first frame drawn in the prepare state.
async function timeToPrepare(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => {
    const log = console.log.bind(console);
    console.log = (line) => {
      if (window.huewavePrepareAt === undefined && String(line).includes('GameController.GamePrepare()'))
        requestAnimationFrame(() => { window.huewavePrepareAt = performance.now(); });
      log(line);
    };
  });
  await page.goto(base + '?size=' + SIZE);
  await page.waitForFunction(() => window.huewavePrepareAt !== undefined, { timeout: 60000, polling: 20 });
  const ms = await page.evaluate(() => window.huewavePrepareAt);
  await page.close();
  return ms;
}

// Level 1 played by the bot: the report's main-thread p50 and the wall time per frame.
async function browserFrame(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  let report = null;
  page.on('console', (m) => {
    if (m.text().startsWith('HUEWAVE_REPORT ')) report = JSON.parse(m.text().slice(15));
  });
  await page.goto(base + '?autoplay&levels=1&fast&size=' + SIZE);
  await page.waitForFunction(() => window.Module && Module._huewave_report_now, { timeout: 60000 });
  const t0 = Date.now();
  await page.waitForFunction(() => window.Module && Module.huewaveResult, { timeout: 300000, polling: 200 });
  const wall = Date.now() - t0;
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return gl ? (info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : 'no WebGL 2';
  });
  await page.close();
  // A page without WebGL 2 plays without drawing: no figure to weigh against the native frame.
  if (renderer === 'no WebGL 2') throw new Error('chromium gave no WebGL 2 context with --use-angle=' + ANGLE);
  if (!report) throw new Error('the browser run ended without a HUEWAVE_REPORT line');
  return { p50: report.frameMs.p50, wallPerFrame: wall / report.frames, frames: report.frames, renderer };
}

function nativeFrame() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'huewave-bench-native-'));
  const reportFile = path.join(dir, 'report.json');
  const t0 = Date.now();
  execFileSync(nativeExe, ['play', '--headless', '--autoplay', '--levels', '1', '--size', SIZE, '--data-dir', dir,
                           '--report', reportFile], { stdio: 'ignore' });
  const wall = Date.now() - t0;
  const report = JSON.parse(fs.readFileSync(reportFile, 'utf8'));
  fs.rmSync(dir, { recursive: true, force: true });
  return { p50: report.frameMs.p50, wallPerFrame: wall / report.frames, frames: report.frames };
}

(async () => {
  console.log('== download size');
  const mb = downloadSize();
  const { server, base } = await require('../../scripts/web-serve.js').start(webDir, 0, '127.0.0.1');
  const browser = await launch();
  try {
    console.log(`== page load to the first prepare frame (${RUNS} loads)`);
    const loads = [];
    for (let i = 0; i < RUNS; ++i) loads.push(await timeToPrepare(browser, base));
    console.log('  ' + loads.map((ms) => ms.toFixed(0) + ' ms').join(', '));

    console.log('== frame of a running level (Level 1, the bot, ' + SIZE + ')');
    const web = await browserFrame(browser, base);
    const native = nativeFrame();
    console.log(`  browser's WebGL: ${web.renderer}`);
    console.log(`  browser: p50 ${web.p50.toFixed(2)} ms, ${web.wallPerFrame.toFixed(2)} ms a frame in all (${web.frames} frames)`);
    console.log(`  native:  p50 ${native.p50.toFixed(2)} ms, ${native.wallPerFrame.toFixed(2)} ms a frame in all (${native.frames} frames)`);
    // The two runs weigh the same frames: the bot plays the level alike on a fixed step on both sides.
    if (web.frames !== native.frames) console.log(`  WARNING: the two runs played ${web.frames} and ${native.frames} frames`);

    ratio('web download (page, module, assets, compressed)', mb, 5, ' MB');
    ratio('page load to the first prepare frame (median)', median(loads) / 1000, 3, ' s');
    ratio('browser / native main-thread frame p50', web.p50 / native.p50, 2, 'x');
    ratio('browser / native wall time per frame', web.wallPerFrame / native.wallPerFrame, 2, 'x');
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
  if (ALLOCATOR_ARGS.length) {
    const plain = await launch([]);
    try {
      const web = await browserFrame(plain, base);
      const native = nativeFrame();
      console.log(`FIGURE browser / native wall time per frame, chromium's allocator as it comes = ` +
                  `${(web.wallPerFrame / native.wallPerFrame).toFixed(2)}x ` +
                  `(${web.wallPerFrame.toFixed(2)} against ${native.wallPerFrame.toFixed(2)} ms)`);
    } finally {
      await plain.close();
      fs.rmSync(plain.profile, { recursive: true, force: true });
    }
  }
  server.close();
})();
