// The browser build played in Debian's chromium (headless, through the DevTools protocol):
//   - the bot wins Levels 1 and 2, the page logs the report and shows it, with no console error;
//   - the win frame and the garment read back from the canvas are dyed;
//   - a reload keeps the progress (level 3 is current, so level 2 stayed unlocked);
//   - a touch drag moves the runner's target, and a second finger does not steer;
//   - a save made by the native build loads in the browser, and the browser's save loads natively.
// usage: node browser-test.js WEBDIR OUTDIR NATIVE_HUEWAVE   (OUTDIR receives the screenshots)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const webDir = path.resolve(process.argv[2]);
const outDir = path.resolve(process.argv[3]);
const nativeExe = path.resolve(process.argv[4]);
const SAVES = ['SaveData_1', 'SaveData_1_BackUp'];
const chromium = process.env.HUEWAVE_CHROMIUM || '/usr/bin/chromium';
const SIZE = [540, 960];

let failures = 0, passes = 0;
function check(ok, what, detail) {
  if (ok) { passes++; console.log('PASS ' + what); }
  else { failures++; console.log('FAIL ' + what + (detail ? ': ' + detail : '')); }
}


// A page whose console errors and uncaught exceptions are kept, and whose report line is caught.
async function openPage(browser, errors) {
  const page = await browser.newPage();
  await page.setViewport({ width: SIZE[0], height: SIZE[1], deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  page.reports = [];
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') errors.push(text);
    if (text.startsWith('HUEWAVE_REPORT ')) page.reports.push(JSON.parse(text.slice('HUEWAVE_REPORT '.length)));
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  return page;
}

async function waitForEnd(page, timeoutMs) {
  await page.waitForFunction(() => window.Module && Module.huewaveResult, { timeout: timeoutMs, polling: 500 });
  return page.reports[page.reports.length - 1];
}

async function reportNow(page) {
  const text = await page.evaluate(() => Module.UTF8ToString(Module._huewave_report_now()));
  return JSON.parse(text);
}

async function pollReport(page, pred, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const r = await reportNow(page);
    if (pred(r)) return r;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what + ' (last report: ' + JSON.stringify(r).slice(0, 300) + ')');
    await new Promise((res) => setTimeout(res, 100));
  }
}

// Share of pixels of a PNG in the page's file system that carry a clear colour (not grey, white or
// black), and the spread of its brightness (0 for a blank frame); measured by the browser itself.
async function pngColour(page, file) {
  return page.evaluate(async (file) => {
    const bytes = Module.FS.readFile(file);
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let coloured = 0, sum = 0, sum2 = 0;
    const n = d.length / 4;
    for (let i = 0; i < d.length; i += 4) {
      const hi = Math.max(d[i], d[i + 1], d[i + 2]), lo = Math.min(d[i], d[i + 1], d[i + 2]);
      if (hi - lo > 60) coloured++;
      const y = (d[i] + d[i + 1] + d[i + 2]) / 3;
      sum += y; sum2 += y * y;
    }
    return { coloured: coloured / n, spread: Math.sqrt(Math.max(0, sum2 / n - (sum / n) ** 2)) };
  }, file);
}

async function saveShots(page, dir) {
  const shots = await page.evaluate(() => Module.FS.readdir('/shots').filter((f) => f.endsWith('.png')).map((f) => {
    const b = Module.FS.readFile('/shots/' + f);
    let s = '';
    for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
    return [f, btoa(s)];
  }));
  fs.mkdirSync(dir, { recursive: true });
  for (const [name, data] of shots) fs.writeFileSync(path.join(dir, name), Buffer.from(data, 'base64'));
  return shots.map(([name]) => name).sort();
}

// The save files of the page's data folder, as bytes.
async function readSaves(page) {
  const files = await page.evaluate((names) => names.map((n) => btoa(String.fromCharCode(...Module.FS.readFile('/huewave/' + n)))), SAVES);
  return files.map((b64) => Buffer.from(b64, 'base64'));
}

function nativeSaveShow(dir) {
  return JSON.parse(execFileSync(nativeExe, ['save', 'show', '--data-dir', dir], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
}

async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y, id]) => ({ x, y, id })) });
}

async function playTwoLevels(browser, base, errors) {
  const page = await openPage(browser, errors);
  await page.goto(base + '?autoplay&levels=2&fast&screenshots&size=' + SIZE.join('x'));
  const report = await waitForEnd(page, 1200000);
  check(!!report, 'the page logs one HUEWAVE_REPORT line at the end of the run');
  const shown = await page.$eval('#report', (el) => el.style.display !== 'none' && el.textContent.includes('"levels"'));
  check(shown, 'the report is shown in #report');
  const levels = (report && report.levels) || [];
  for (const [i, id] of [[0, 3010101], [1, 3010102]])
    check(levels[i] && levels[i].id === id && levels[i].result === 'Win', 'the bot wins level ' + (i + 1),
          JSON.stringify(levels[i]));
  check(report && report.screen && report.screen[0] === SIZE[0] && report.screen[1] === SIZE[1],
        'the frame is the asked size', JSON.stringify(report && report.screen));

  const names = await saveShots(page, path.join(outDir, 'shots'));
  for (const level of ['Level_1', 'Level_2']) {
    const win = names.find((n) => n.includes('_' + level + '_GameWin'));
    const garment = names.find((n) => n.includes('_' + level + '_garment'));
    check(win && garment, level + ': the win frame and the garment were read back from the canvas', names.join(' '));
    if (!win || !garment) continue;
    const w = await pngColour(page, '/shots/' + win);
    check(w.spread > 10, level + ': the win frame is drawn', JSON.stringify(w));
    const g = await pngColour(page, '/shots/' + garment);
    check(g.coloured > 0.05, level + ': the garment is dyed', JSON.stringify(g));
  }
  await page.screenshot({ path: path.join(outDir, 'after-two-levels.png') });
  // Everything written is in IndexedDB before the page goes.
  await page.evaluate(() => Module.huewaveStored());

  // The browser's save, encrypted in the browser, read by the native build.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'huewave-browser-save-'));
  (await readSaves(page)).forEach((bytes, i) => fs.writeFileSync(path.join(dir, SAVES[i]), bytes));
  let record = null;
  try { record = nativeSaveShow(dir); } catch (e) { /* reported below */ }
  check(record && record.levels && record.levels.currentLevelID === 3010103,
        'the browser\'s save loads in the native build', JSON.stringify(record && record.levels && record.levels.currentLevelID));
  fs.rmSync(dir, { recursive: true, force: true });
  await page.close();
}

// A save the native build made (three levels passed) replaces the page's; a reload plays from it.
async function nativeSaveLoads(browser, base, errors) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'huewave-native-save-'));
  for (let i = 0; i < 3; ++i)
    execFileSync(nativeExe, ['save', 'pass', '--data-dir', dir], { stdio: 'ignore' });
  const files = SAVES.map((n) => fs.readFileSync(path.join(dir, n)).toString('base64'));
  fs.rmSync(dir, { recursive: true, force: true });
  const page = await openPage(browser, errors);
  await page.goto(base + '?frames=5&fast&size=' + SIZE.join('x'));
  await waitForEnd(page, 300000);
  await page.evaluate(async (names, files) => {
    names.forEach((n, i) => Module.FS.writeFile('/huewave/' + n, Uint8Array.from(atob(files[i]), (c) => c.charCodeAt(0))));
    await Module.huewaveStored();
  }, SAVES, files);
  page.reports = [];
  await page.goto(base + '?frames=30&fast&size=' + SIZE.join('x'));
  const report = await waitForEnd(page, 300000);
  check(report && report.currentLevelID === 3010104, 'a save made by the native build loads in the browser',
        JSON.stringify(report && report.currentLevelID));
  await page.close();
}

async function reloadKeepsProgress(browser, base, errors) {
  const page = await openPage(browser, errors);
  await page.goto(base + '?frames=30&fast&size=' + SIZE.join('x'));
  const report = await waitForEnd(page, 300000);
  check(report && report.currentLevelID === 3010103, 'a reload continues at level 3 (level 2 stays unlocked)',
        JSON.stringify(report && report.currentLevelID));
  await page.close();
}

async function touchSteers(browser, base, errors) {
  const page = await openPage(browser, errors);
  await page.goto(base + '?size=' + SIZE.join('x'));
  const client = await page.target().createCDPSession();
  // The exports' wrappers exist before the module does; calledRun says the runtime is up.
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._huewave_report_now, { timeout: 300000 });
  await pollReport(page, (r) => r.gameState === 'GamePrepare', 300000, 'the prepare screen');
  const start = JSON.parse(await page.evaluate((name) => {
    const n = Module.lengthBytesUTF8(name) + 1, p = Module._malloc(n);
    Module.stringToUTF8(name, p, n);
    const at = Module.UTF8ToString(Module._huewave_ui_center(p));
    Module._free(p);
    return at;
  }, 'Button_Start'));
  check(Array.isArray(start), 'the start button is on the screen', JSON.stringify(start));
  await touch(client, 'touchStart', [[start[0], start[1], 1]]);
  await touch(client, 'touchEnd', []);
  const playing = await pollReport(page, (r) => r.gameState === 'GamePlaying' && r.run && r.run.targetX !== null,
                                   180000, 'the run with steering');
  // Steering comes on with the intro's marker; give the run three seconds of game time.
  const settled = await pollReport(page, (r) => r.time > playing.time + 3, 180000, 'the intro');
  const before = settled.run.targetX;
  const y = SIZE[1] * 0.75;
  await touch(client, 'touchStart', [[SIZE[0] * 0.5, y, 1]]);
  // A second finger pulls the other way: only the first one steers.
  await touch(client, 'touchStart', [[SIZE[0] * 0.5, y, 1], [SIZE[0] * 0.4, y - 100, 2]]);
  for (let i = 1; i <= 10; ++i) {
    await touch(client, 'touchMove', [[SIZE[0] * (0.5 + 0.03 * i), y, 1], [SIZE[0] * (0.4 - 0.03 * i), y - 100, 2]]);
    await new Promise((res) => setTimeout(res, 50));
  }
  const during = await reportNow(page);
  await touch(client, 'touchEnd', [[SIZE[0] * 0.8, y, 1]]);
  await touch(client, 'touchEnd', []);
  const moved = during.run.targetX - before;
  check(moved > 0.05, 'a touch drag to the right moves targetX right, the second finger ignored',
        'targetX ' + before + ' -> ' + during.run.targetX);
  await page.screenshot({ path: path.join(outDir, 'touch-drag.png') });
  await page.close();
}

(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  const { server, base } = await require('../../scripts/web-serve.js').start(webDir, 0, '127.0.0.1');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'huewave-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile, protocolTimeout: 1500000,
    // WebGL 2 on the CPU: this machine has no GPU.
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--no-first-run', '--no-default-browser-check'],
  });
  const errors = [];
  try {
    await playTwoLevels(browser, base, errors);
    await reloadKeepsProgress(browser, base, errors);
    await touchSteers(browser, base, errors);
    await nativeSaveLoads(browser, base, errors);
  } catch (e) {
    check(false, 'the browser run', e.stack || String(e));
  } finally {
    check(errors.length === 0, 'no console error', errors.join(' | '));
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
})();
