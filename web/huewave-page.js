// The page around the game's module: turns the address's options into the options of `huewave
// play`, keeps the game's data folder in IndexedDB, sizes the canvas and shows the end-of-run report.
'use strict';

(function () {
  const DATA_DIR = '/huewave';  // the persistent data folder, stored in IndexedDB
  const REPORT = '/run/report.json';
  const SHOTS = '/shots';
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  // ?autoplay&levels=2&scene=Level_1&size=540x960&fixed-dt=0.0333&fast&screenshots
  const query = new URLSearchParams(location.search);
  const args = ['play', '--data-dir', DATA_DIR, '--report', REPORT];
  const flags = { autoplay: '--autoplay', 'cycle-levels': '--cycle-levels' };
  const valued = { levels: '--levels', frames: '--frames', scene: '--scene', size: '--size',
                   'fixed-dt': '--fixed-dt' };
  const problems = [];
  for (const [key, value] of query) {
    if (flags[key]) args.push(flags[key]);
    else if (valued[key]) args.push(valued[key], value);
    else if (key === 'screenshots') args.push('--screenshots', SHOTS);
    else if (key !== 'fast') problems.push(key);
  }
  if (problems.length) console.warn('huewave: options not known here, left out: ' + problems.join(', '));
  // The fast mode steps frames back to back instead of on the display's frames (for test runs).
  const fast = query.has('fast');
  if (fast && !query.has('fixed-dt')) args.push('--fixed-dt', String(1 / 60));

  const size = /^(\d+)x(\d+)$/.exec(query.get('size') || '');
  if (size) {
    // A fixed frame: the drawing buffer is exactly W x H pixels, the box as large in CSS pixels.
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = (Number(size[1]) / ratio) + 'px';
    canvas.style.height = (Number(size[2]) / ratio) + 'px';
  }

  let syncing = false, syncAgain = false, waiters = [];
  // Stores the data folder in IndexedDB. One sync is one IndexedDB transaction: every file in it is
  // stored whole or not at all, so a page closed mid-save keeps the previous copies readable.
  function store() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    (Module.FS || window.FS).syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('huewave: storing the saves failed: ' + err);
      if (syncAgain) { syncAgain = false; store(); return; }
      const done = waiters; waiters = [];
      done.forEach((w) => w());
    });
  }

  // Every durable write of the game ends in a rename into the data folder (temp file, then rename):
  // that is the moment its folder must reach the disk.
  function watchWrites(FS) {
    const inData = (p) => typeof p === 'string' && p.startsWith(DATA_DIR + '/');
    for (const op of ['rename', 'unlink']) {
      const original = FS[op];
      FS[op] = function (a, b) {
        const result = original.apply(this, arguments);
        if (inData(a) || inData(b)) store();
        return result;
      };
    }
  }

  function runEnded(code) {
    let text = null;
    try { text = (Module.FS || window.FS).readFile(REPORT, { encoding: 'utf8' }); } catch (e) { /* no report */ }
    if (text !== null) {
      const report = JSON.parse(text);
      console.log('HUEWAVE_REPORT ' + JSON.stringify(report));
      const el = document.getElementById('report');
      el.textContent = JSON.stringify(report, null, 2);
      el.style.display = 'block';
    }
    store();
    Module.huewaveResult = { code: code };
  }

  window.Module = {
    canvas: canvas,
    huewaveFixedSize: !!size,
    huewaveFast: fast,
    huewaveRunEnded: runEnded,
    // Resolves once everything written so far is in IndexedDB.
    huewaveStored: () => new Promise((resolve) => {
      if (!syncing) { store(); }
      waiters.push(resolve);
    }),
    print: (line) => console.log(line),
    // The game's console errors are its own lines, told apart by their text; warnings stay warnings.
    printErr: (line) => console.warn(line),
    preRun: [function () {
      const FS = Module.FS || window.FS;
      (Module.ENV || window.ENV).HUEWAVE_CJK_FONT = '/fonts/cjk-subset.ttf';
      FS.mkdir(DATA_DIR);
      FS.mount(Module.IDBFS || window.IDBFS, {}, DATA_DIR);
      FS.mkdir('/run');
      FS.mkdir(SHOTS);
      Module.addRunDependency('huewave-store');
      FS.syncfs(true, (err) => {
        if (err) console.warn('huewave: the stored saves cannot be read: ' + err);
        watchWrites(FS);
        Module.removeRunDependency('huewave-store');
      });
    }],
    onRuntimeInitialized: function () {
      status.style.display = 'none';
      Module.callMain(args);
    },
  };

  // Leaving the page ends the run as a quit does; its saves are stored on the way out.
  let left = false;
  function leave() {
    if (left || !Module._huewave_page_leaving) return;
    left = true;
    Module._huewave_page_leaving();
  }
  window.addEventListener('pagehide', leave);
  window.addEventListener('beforeunload', leave);
})();
