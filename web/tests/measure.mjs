// Size and speed of the page (a measurement, not a test): the site's bytes, the time to the
// first picture after loading, the default picture's time in the worker, the animation's
// frames per second at 1280x800 at device pixel ratio 2, and the longest task on the page's
// own thread while it is used.
//   node measure.mjs SITE_DIR
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser, serve, sleep } from './cdp.mjs';

const site = process.argv[2];
let bytes = 0, gzipped = 0;
for (const name of readdirSync(site)) {
  const file = join(site, name);
  if (!statSync(file).isFile()) continue;
  bytes += statSync(file).size;
  gzipped += gzipSync(readFileSync(file), { level: 9 }).length;
  console.log(`  ${name.padEnd(16)} ${statSync(file).size} bytes`);
}
console.log(`site: ${bytes} bytes (${(bytes / 1024).toFixed(0)} kB, ${(gzipped / 1024).toFixed(0)} kB gzipped); ` +
  'goal at most 500 kB (180 kB gzipped)');

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const min = (values) => Math.min(...values).toFixed(2);
const server = await serve(site);
const browser = await Browser.launch();
try {
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    await browser.setViewport(1280, 800);
    await browser.open(`${server.url}index.html?lang=de&run=${i}`);
    firsts.push(await browser.evaluate('kalvorPage.page.firstPictureMs'));
  }
  console.log(`first picture after navigation start, 1280x800: median ${median(firsts).toFixed(1)} ms ` +
    `(runs ${firsts.map((v) => v.toFixed(0)).join(', ')}); goal at most 500 ms`);

  // The default picture at the native benchmark's size (./bench.sh, scenario "default", image
  // canvas): the core's time in the worker and the whole round trip to the screen.
  await browser.setViewport(1000, 700);
  await browser.open(`${server.url}index.html?lang=de&readouts=0`);
  const times = await browser.evaluate(`(async () => {
    document.getElementById('readouts').hidden = true;
    const core = [], whole = [];
    for (let i = 0; i < 40; ++i) {
      const t = performance.now();
      await kalvorPage.paint();
      whole.push(performance.now() - t);
      core.push(kalvorPage.page.drawMs);
    }
    const c = document.getElementById('picture');
    return { core, whole, width: c.width, height: c.height, calibration: kalvorPage.renderer.calibration };
  })()`);
  console.log(`default picture ${times.width}x${times.height} in the worker: median ${median(times.core).toFixed(2)} ms ` +
    `(fastest ${min(times.core)}), request to screen ${median(times.whole).toFixed(2)} ms (fastest ${min(times.whole)}), ` +
    '40 runs; goal at most twice the native image canvas (./bench.sh --benchmark_filter=default)');
  const c = times.calibration;
  console.log(`calibration: ${(c.seconds * 1000).toFixed(2)} ms for ${(c.estimate * 1000).toFixed(2)} ms of estimated work, ` +
    `${c.slowness.toFixed(2)} times the work limit's prices`);

  // The travelling wave at 1280x800, device pixel ratio 2, with the long-task observer on.
  await browser.setViewport(1280, 800, 2);
  await browser.open(`${server.url}index.html?lang=de`);
  const run = await browser.evaluate(`(async () => {
    let longest = 0;
    new PerformanceObserver((list) => { for (const e of list.getEntries()) longest = Math.max(longest, e.duration); })
      .observe({ type: 'longtask' });
    const wait = (ms) => new Promise((r) => setTimeout(r, ms));
    const page = kalvorPage.page;
    kalvorPage.setAnimation(true);
    await wait(500);
    const start = performance.now(), pictures = page.pictures;
    await wait(3000);
    const fps = (page.pictures - pictures) / ((performance.now() - start) / 1000);
    kalvorPage.setAnimation(false);
    // Using the page: the forms open and close, a drag over the picture, the language twice.
    for (const command of ['guideData', 'settings', 'extended']) {
      document.querySelector('[data-command=' + command + ']').click();
      await wait(100);
      document.querySelector('dialog.form').close();
      await wait(50);
    }
    const api = kalvorPage.api;
    const left = api.get(0, 'ViewYZ.Left'), top = api.get(0, 'ViewYZ.Top');
    for (let i = 0; i < 20; ++i) { api.click(0, left + 10 * i, top + 10); kalvorPage.paint(); await wait(16); }
    document.getElementById('lang').click();
    await wait(100);
    document.getElementById('lang').click();
    await wait(300);
    return { fps, longest, width: document.getElementById('picture').width };
  })()`);
  console.log(`animation at 1280x800, ratio 2 (canvas ${run.width} px wide): ${run.fps.toFixed(1)} frames/s; goal at least 60`);
  console.log(`longest task on the page's thread over animation, forms, drag and language: ` +
    `${run.longest ? run.longest.toFixed(0) + ' ms' : 'none over 50 ms'}; goal at most 50 ms`);
} finally {
  await browser.close();
  server.close();
}
