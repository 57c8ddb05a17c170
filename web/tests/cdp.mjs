// Headless Chromium driven over the DevTools protocol on a pipe, a small static server for
// the site, and a PNG reader: what the page's tests and measurements share. Node only.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };

// Serves a folder on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(folder, path);
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

export function findChromium() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && existsSync(candidate)) return candidate;
  }
  return null;
}

// One Chromium with a fresh profile and one page, attached in flat session mode.
export class Browser {
  static async launch() {
    const b = new Browser();
    b.profile = mkdtempSync(join(tmpdir(), 'kalvor-chromium-'));
    b.process = spawn(findChromium(), [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-extensions', '--hide-scrollbars', '--mute-audio', '--font-render-hinting=none',
      `--user-data-dir=${b.profile}`, '--remote-debugging-pipe', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    b.process.stderr.on('data', () => {});
    b.nextId = 1;
    b.waiting = new Map();
    b.listeners = [];
    let buffer = Buffer.alloc(0);
    b.process.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        if (message.id && b.waiting.has(message.id)) {
          const { resolve, reject } = b.waiting.get(message.id);
          b.waiting.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error)));
          else resolve(message.result);
        } else {
          for (const l of b.listeners) l(message);
        }
      }
    });
    const { targetId } = await b.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await b.send('Target.attachToTarget', { targetId, flatten: true });
    b.session = sessionId;
    await b.command('Page.enable');
    await b.command('Runtime.enable');
    return b;
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  command(method, params = {}) { return this.send(method, params, this.session); }

  async evaluate(expression) {
    const result = await this.command('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(result.exceptionDetails)}`);
    return result.result.value;
  }

  async setViewport(width, height, deviceScaleFactor = 1) {
    await this.command('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: width < 600 });
  }

  // Loads the page and waits until its first picture is drawn.
  async open(url) {
    await this.command('Page.navigate', { url });
    for (let i = 0; i < 200; ++i) {
      const ready = await this.evaluate(`document.body && (document.body.dataset.failed === '1' ? 'failed' :
        document.body.dataset.ready === '1' && kalvorPage.page.pictures > 0)`).catch(() => false);
      if (ready === 'failed') {
        throw new Error(`page did not start: ${await this.evaluate("document.getElementById('start-failed').textContent")}`);
      }
      if (ready === true) return;
      await sleep(50);
    }
    throw new Error(`page did not become ready: ${url}`);
  }

  async screenshot() {
    const { data } = await this.command('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async mouse(type, x, y, button) {
    await this.command('Input.dispatchMouseEvent', { type, x, y, button, buttons: type === 'mousePressed' ? (button === 'right' ? 2 : 1) : 0, clickCount: 1 });
  }

  async close() {
    try { await this.send('Browser.close'); } catch { /* already gone */ }
    await new Promise((resolve) => { if (this.process.exitCode !== null) resolve(); else this.process.on('exit', resolve); });
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// 8-bit RGB or RGBA PNG without interlace (what Qt and Chromium write) to RGBA bytes.
export function readPng(bytes) {
  let offset = 8;
  let width = 0, height = 0, type = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const chunk = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (chunk === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unsupported PNG');
      type = body[9];
    } else if (chunk === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = type === 6 ? 4 : type === 2 ? 3 : 0;
  if (!channels) throw new Error(`unsupported PNG colour type ${type}`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = new Uint8Array(width * height * 4);
  const previous = new Uint8Array(stride);
  const current = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? current[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      current[i] = v & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      out.set([current[x * channels], current[x * channels + 1], current[x * channels + 2], channels === 4 ? current[x * channels + 3] : 255], (y * width + x) * 4);
    }
    previous.set(current);
  }
  return { width, height, pixels: out };
}
