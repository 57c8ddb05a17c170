// Size and speed of the page (a measurement, not a test): the site's bytes, the time to the
// first picture after loading, and the time one default picture takes in the browser.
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
  console.log(`  ${name.padEnd(12)} ${statSync(file).size} bytes`);
}
console.log(`site: ${bytes} bytes (${(bytes / 1024).toFixed(0)} kB, ${(gzipped / 1024).toFixed(0)} kB gzipped); goal under 1 MB`);

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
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
    `(runs ${firsts.map((v) => v.toFixed(0)).join(', ')}); goal under 1000 ms`);
  await sleep(200);
  const times = await browser.evaluate(`(() => {
    const whole = [], core = [];
    for (let i = 0; i < 40; ++i) {
      kalvorPage.paint();
      whole.push(kalvorPage.page.drawMs);
      const t = performance.now();
      kalvorPage.api.draw(kalvorPage.page.width, kalvorPage.page.height, 0);
      core.push(performance.now() - t);
    }
    return { whole, core, width: kalvorPage.page.width, height: kalvorPage.page.height };
  })()`);
  // The fastest run shows the time without other programs on the machine competing.
  const min = (values) => Math.min(...values).toFixed(2);
  console.log(`default picture ${times.width}x${times.height}: median ${median(times.whole).toFixed(2)} ms (fastest ${min(times.whole)}) ` +
    `with texts and copy to the canvas, ${median(times.core).toFixed(2)} ms (fastest ${min(times.core)}) in the core alone ` +
    `(40 runs); goal under 10 ms`);
} finally {
  await browser.close();
  server.close();
}
