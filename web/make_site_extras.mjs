// After the site is built: the service worker with the list of the site's files and a cache
// name made from their contents, and the single-file page with the style, the scripts, the
// worker and the WebAssembly inlined, which works opened from disk.
//   node make_site_extras.mjs SITE_DIR TEMPLATE_DIR SINGLE_FILE
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, templates, singleFile] = process.argv.slice(2);
const read = (name) => readFileSync(join(site, name));
const text = (name) => read(name).toString('utf8');

const index = text('index.html');
// Every file the page asks for, as named in its own tags and scripts.
const referenced = [...index.matchAll(/(?:src|href)="([^":#?]+)"/g)].map((m) => m[1]);
const files = [...new Set(['index.html', ...referenced, 'render_worker.js', 'kalvor.wasm'])]
  .filter((name) => existsSync(join(site, name)));
const hash = createHash('sha256');
for (const name of files) hash.update(name).update('\0').update(read(name));
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(templates, 'service_worker.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(files.map((name) => `./${name}`)));
writeFileSync(join(site, 'service_worker.js'), worker);

// A script's text inside <script>: nothing in it may close the element.
const inline = (source) => source.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
let html = index
  .replace(/<link rel="manifest"[^>]*>\n?/, '')
  .replace(/<link rel="stylesheet" href="style.css">/, () => `<style>\n${text('style.css')}</style>`)
  .replace(/<link rel="icon" href="favicon.svg"[^>]*>/,
    () => `<link rel="icon" href="data:image/svg+xml;base64,${read('favicon.svg').toString('base64')}" type="image/svg+xml">`);
const scripts = [...index.matchAll(/<script src="([^"]+)"><\/script>/g)].map((m) => m[1]);
for (const name of scripts) {
  const id = name === 'kalvor.js' ? ' id="kalvor-glue"' : '';
  html = html.replace(`<script src="${name}"></script>`, () => `<script${id}>\n${inline(text(name))}</script>`);
}
const data = `<script type="application/octet-stream" id="kalvor-wasm">${read('kalvor.wasm').toString('base64')}</script>\n` +
  `<script type="text/plain" id="kalvor-worker">\n${inline(text('render_worker.js'))}</script>\n`;
html = html.replace('<script id="kalvor-glue">', () => `${data}<script id="kalvor-glue">`);
writeFileSync(singleFile, html);
console.log(`site: ${files.length} files, cache kalvor-${version}; single file ${singleFile}: ${Buffer.byteLength(html)} bytes`);
