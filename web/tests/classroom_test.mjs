// The page for a class, in headless Chromium:
//   node classroom_test.mjs SITE_DIR SINGLE_FILE TEMPLATE_DIR
// The single file opened from disk draws the served page's picture and reads and writes
// settings files; state links round-trip and refuse bad pairs with the reader's messages;
// embedded, the page fits small frames; after one visit the site works without its server and
// tells of a new version once the served files change.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync, appendFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { Browser, sleep } from './cdp.mjs';

const [site, singleFile, templates] = process.argv.slice(2);
let failures = 0;
let checks = 0;
function check(name, ok, detail = '') {
  ++checks;
  if (!ok) ++failures;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${!ok && detail ? ': ' + detail : ''}`);
}

// A server whose folder can be swapped, on one port, so that a new deployment keeps the
// origin of the service worker.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };
const served = { folder: site, up: true };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  let file = join(served.folder, path);
  if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
  if (!served.up || !existsSync(file)) {
    response.writeHead(served.up ? 404 : 503);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
  response.end(readFileSync(file));
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}/`;

const canvasPixels = `(() => {
  const c = document.getElementById('picture');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let h = 2166136261, inked = 0;
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] !== 255 || d[i + 1] !== 255 || d[i + 2] !== 255) ++inked;
    h = Math.imul(h ^ (d[i] | d[i + 1] << 8 | d[i + 2] << 16), 16777619) >>> 0;
  }
  return { width: c.width, height: c.height, hash: h, inked };
})()`;

async function closeMessage(browser) {
  return browser.evaluate(`(async () => {
    for (let i = 0; i < 100 && !document.getElementById('message'); ++i) await new Promise((r) => setTimeout(r, 10));
    const box = document.getElementById('message');
    if (!box) return null;
    const text = box.querySelector('p').textContent;
    box.close();
    return text;
  })()`);
}

const settingsOf = (browser) => browser.evaluate('Array.from(kalvorPage.api.settingsBytes())');
const header = 'Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n';
const STATES = [
  '',
  'm=2\r\nn=1\r\na=2.286e-002\r\nb=1.016e-002\r\nkz=129.76\r\n',
  'WaveType=1\r\nm=2\r\nn=3\r\nDisplayType=1\r\nThreshold=35\r\nColorE=12345\r\nIntersection=NO\r\n',
  'Precision=7\r\nWaitingPeriod=2.5\r\nLineNumberHyz=12\r\nArrowExz=1\r\nArrowSize=11\r\nForegroundXY=1\r\n',
  'Type=0\r\nc=3.e-002\r\nz0=-1.25e-003\r\nIntersectionX=1.e-003\r\nIntersectionY=2.e-003\r\nIntersectionZ=3.e-003\r\n',
];

const browser = await Browser.launch();
// Loads url as a new page: after another page, since an address that differs only in its
// fragment would not load the page again.
async function openAnew(url) {
  await browser.command('Page.navigate', { url: 'about:blank' });
  await sleep(50);
  await browser.open(url);
}
try {
  await browser.setViewport(1000, 700);

  // ---- the single file from disk against the served site ----
  await browser.open(origin + 'index.html?lang=de');
  const servedPicture = await browser.evaluate(canvasPixels);
  await browser.open('file://' + resolve(singleFile) + '?lang=de');
  const diskPicture = await browser.evaluate(canvasPixels);
  check(`single file from file:// draws the served page's picture (${diskPicture.inked} pixels drawn)`,
    diskPicture.inked > 1000 && JSON.stringify(diskPicture) === JSON.stringify(servedPicture),
    JSON.stringify([diskPicture, servedPicture]));
  const roundTrip = await browser.evaluate(`(() => {
    const text = ${JSON.stringify(header + STATES[2])};
    const r = kalvorPage.api.loadSettings(new TextEncoder().encode(text), 'x.kcf');
    const saved = new TextDecoder().decode(kalvorPage.api.settingsBytes());
    const again = kalvorPage.api.loadSettings(new TextEncoder().encode(saved), 'y.kcf');
    return { messages: r.list.concat(again.list), same: new TextDecoder().decode(kalvorPage.api.settingsBytes()) === saved,
             m: kalvorPage.api.get(0, 'm'), wave: kalvorPage.api.get(0, 'WaveType') };
  })()`);
  check('single file reads a settings file and writes it back byte for byte',
    roundTrip.messages.length === 0 && roundTrip.same && roundTrip.m === 2 && roundTrip.wave === 1, JSON.stringify(roundTrip));
  const size = statSync(singleFile).size;
  console.log(`     single file: ${size} bytes`);

  // ---- state links ----
  for (const [i, state] of STATES.entries()) {
    await browser.open(origin + 'index.html?lang=de');
    const loaded = await browser.evaluate(`kalvorPage.api.loadSettings(new TextEncoder().encode(${JSON.stringify(header + state)}), 's.kcf').list`);
    const before = await settingsOf(browser);
    const link = await browser.evaluate('classroom.address()');
    await openAnew(link);
    const after = await settingsOf(browser);
    check(`state ${i}: settings -> link -> settings byte for byte (${link.length - origin.length - 10} characters)`,
      loaded.length === 0 && JSON.stringify(after) === JSON.stringify(before), link);
  }

  const bad = [
    ['out of range', '#Type=1&m=2&Precision=0', 'Precision=0: ungültiger Wert!', { m: 2, Precision: 2 }],
    ['NaN', '#Type=1&n=2&a=nan', 'a=nan: ungültiger Wert!', { n: 2 }],
    ['huge', '#Type=1&m=3&kz=1e999', 'kz: ungültiger Wert!', { m: 3, kz: 500 }],
    ['duplicate', '#Type=1&m=2&m=4', 'm=2: Schlüssel doppelt, der letzte gilt!', { m: 4 }],
    ['unknown', '#Type=1&colour=5&m=2', 'colour=5: unbekannter Schlüssel!', { m: 2 }],
  ];
  for (const [name, fragment, message, values] of bad) {
    await openAnew(origin + 'index.html?lang=de' + fragment);
    const shown = await closeMessage(browser);
    const got = await browser.evaluate(`(() => { const v = {}; for (const k of ${JSON.stringify(Object.keys(values))}) v[k] = kalvorPage.api.get(0, k); return v; })()`);
    const picture = await browser.evaluate(canvasPixels);
    check(`link with a ${name} pair: the reader's message, the rest drawn`,
      shown === message && JSON.stringify(got) === JSON.stringify(values) && picture.inked > 1000, JSON.stringify([shown, got]));
  }
  const markup = '#Type=1&Precision=%3Cimg%20src%3Dx%20onerror%3D%22window.hit%3D1%22%3E&%3Cscript%3Ewindow.hit%3D2%3C%2Fscript%3E=1';
  await openAnew(origin + 'index.html?lang=de' + markup);
  await sleep(200);
  const injected = await browser.evaluate(`(() => ({ text: document.getElementById('message')?.querySelector('p').textContent,
    hit: window.hit || 0, images: document.querySelectorAll('#message img, #message script').length }))()`);
  check('markup in a link shows as text and runs nothing',
    injected.hit === 0 && injected.images === 0 && !!injected.text && injected.text.includes('<img src=x onerror="window.hit=1">') &&
    injected.text.includes('<script>window.hit=2</script>=1: unbekannter Schlüssel!'), JSON.stringify(injected));

  const follow = await browser.evaluate(`(async () => {
    document.getElementById('message')?.close();
    await new Promise((r) => setTimeout(r, 50));
    const length = history.length;
    for (const m of [2, 3, 4]) { kalvorPage.api.set(0, 'm', m); requestRepaint(); await new Promise((r) => setTimeout(r, 20)); }
    await new Promise((r) => setTimeout(r, 400));
    return { hash: location.hash, added: history.length - length };
  })()`);
  check('the address follows the state without history entries', follow.hash.includes('m=4') && follow.added === 0, JSON.stringify(follow));

  // ---- embedded ----
  for (const [width, height] of [[800, 500], [400, 300]]) {
    await browser.setViewport(width, height);
    await openAnew(origin + 'index.html?embed=1&lang=en#Type=1&m=2');
    const fit = await browser.evaluate(`(() => {
      const d = document.documentElement;
      const menu = document.getElementById('menubar');
      const c = document.getElementById('picture').getBoundingClientRect();
      const full = document.getElementById('full-page');
      return { scrollX: d.scrollWidth > d.clientWidth, scrollY: d.scrollHeight > d.clientHeight, menu: menu.offsetHeight,
               canvas: [c.width, c.height], full: full && full.href, fullText: full && full.textContent,
               play: !!document.getElementById('embed-play') };
    })()`);
    const picture = await browser.evaluate(canvasPixels);
    const layout = await browser.evaluate(`(() => {
      const g = (k) => kalvorPage.api.get(0, k);
      return { z: g('IntersectionZ'), x: (g('ViewYZ.Left') + g('ViewYZ.Right')) / 2, y: (g('ViewYZ.Top') + g('ViewYZ.Bottom')) / 2 };
    })()`);
    await browser.mouse('mousePressed', layout.x, layout.y, 'left');
    await browser.mouse('mouseReleased', layout.x, layout.y, 'left');
    await sleep(100);
    const movedZ = await browser.evaluate('kalvorPage.api.get(0, "IntersectionZ")');
    check(`embedded at ${width}x${height}: no scroll bars, no menu bar, picture drawn, cut moved, full-page link`,
      !fit.scrollX && !fit.scrollY && fit.menu === 0 && fit.canvas[0] >= width - 1 && fit.canvas[1] >= height - 1 && picture.inked > 500 &&
      movedZ !== layout.z && fit.play && fit.full && !fit.full.includes('embed') && fit.full.includes('m=2') &&
      fit.fullText === 'Open full page', JSON.stringify({ fit, inked: picture.inked, layout, movedZ }));
  }
  await browser.setViewport(1000, 700);

  // ---- offline ----
  const deployed = mkdtempSync(join(tmpdir(), 'kalvor-deployed-'));
  cpSync(site, deployed, { recursive: true });
  served.folder = deployed;
  await browser.open(origin + 'index.html?lang=de');
  const controlled = await browser.evaluate(`(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 20));
    return !!navigator.serviceWorker.controller;
  })()`);
  served.up = false;
  let offline = null;
  try {
    await openAnew(origin + 'index.html?lang=de#Type=1&m=3');
    offline = await browser.evaluate(canvasPixels);
    offline.m = await browser.evaluate('kalvorPage.api.get(0, "m")');
  } catch (error) {
    offline = { error: String(error) };
  }
  check('after one visit the page loads and draws with its server gone',
    controlled && offline && offline.inked > 1000 && offline.m === 3, JSON.stringify({ controlled, offline }));
  served.up = true;
  appendFileSync(join(deployed, 'style.css'), '\n/* a new build */\n');
  execFileSync('node', [join(templates, 'make_site_extras.mjs'), deployed, templates, join(deployed, 'unused.html')]);
  await browser.open(origin + 'index.html?lang=en');
  const notice = await browser.evaluate(`(async () => {
    for (let i = 0; i < 200 && !document.getElementById('new-version'); ++i) await new Promise((r) => setTimeout(r, 25));
    return document.getElementById('new-version')?.textContent || '';
  })()`);
  check('once the served files change, the next visit says "New version available"', notice.startsWith('New version available'), notice);
  rmSync(deployed, { recursive: true, force: true });
} finally {
  await browser.close();
  server.close();
}
console.log(`${checks} checks, ${failures} failed`);
process.exit(failures ? 1 : 0);
