// The picture pass off the page's thread: a copy of the WebAssembly core draws each requested
// picture into its own memory and hands the pixels over as a transferable bitmap. A pass is
// never interrupted from inside; the page cancels one by ending this worker and taking a
// spare, so nothing here needs to look for newer requests.
'use strict';

let core = null;
let api = null;
let scale = 1;
const waiting = [];
// Text is measured in the font the page draws it in, at the device resolution.
const measureContext = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('2d') : null;

function textFont() {
  return `${Math.max(1, Math.round(12 * scale))}px "DejaVu Sans", Verdana, sans-serif`;
}

function measureText(text) {
  measureContext.font = textFont();
  return Math.round(measureContext.measureText(text).width);
}

function textHeight() {
  measureContext.font = textFont();
  const m = measureContext.measureText('Hg');
  return Math.ceil((m.fontBoundingBoxAscent || 11 * scale) + (m.fontBoundingBoxDescent || 3 * scale));
}

function bind(module) {
  const c = (name, ret, args) => module.cwrap(name, ret, args);
  return {
    draw: c('kalvor_draw', 'number', ['number', 'number', 'number', 'number', 'number']),
    texts: c('kalvor_texts', 'string', []),
    setPictureTexts: c('kalvor_set_picture_texts', null, ['string', 'string', 'string']),
    stateAddress: c('kalvor_state_address', 'number', ['number']),
    stateSize: c('kalvor_state_size', 'number', []),
    reset: c('kalvor_reset', null, ['number']),
    estimate: c('kalvor_estimate', 'number', ['number', 'number']),
    set: c('kalvor_set', 'number', ['number', 'string', 'number']),
  };
}

// How many times slower than the work limit's prices this machine draws: the fastest of a few
// start-up pictures against their estimate, with enough steps that the lines outweigh the
// background fill.
function calibrate() {
  api.reset(1);
  api.set(0, 'Precision', 12);
  const width = 960, height = 600;
  const estimate = api.estimate(width, height);
  let fastest = Infinity;
  for (let i = 0; i < 3; ++i) {
    const start = performance.now();
    api.draw(width, height, 0, 0, 1);
    fastest = Math.min(fastest, (performance.now() - start) / 1000);
  }
  return { slowness: estimate > 0 ? fastest / estimate : 1, seconds: fastest, estimate };
}

async function draw(m) {
  scale = m.scale;
  core.HEAPU8.set(new Uint8Array(m.state), api.stateAddress(0));
  api.setPictureTexts(...m.words);
  const start = performance.now();
  const address = api.draw(m.width, m.height, m.phase, m.budget, m.scale);
  const ms = performance.now() - start;
  const texts = JSON.parse(api.texts());
  const stateAddress = api.stateAddress(2);
  const state = core.HEAPU8.slice(stateAddress, stateAddress + api.stateSize()).buffer;
  const reply = { type: 'picture', id: m.id, width: m.width, height: m.height, texts, state, ms };
  // The bitmap is made straight from the core's memory, copied once on the way.
  const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, address, m.width * m.height * 4);
  if (typeof createImageBitmap === 'function') {
    reply.bitmap = await createImageBitmap(new ImageData(pixels, m.width, m.height));
    reply.convertMs = performance.now() - start - ms;
    postMessage(reply, [reply.bitmap, state]);
  } else {
    reply.pixels = pixels.slice().buffer;
    postMessage(reply, [reply.pixels, state]);
  }
}

async function run(m) {
  try {
    await draw(m);
  } catch (error) {
    postMessage({ type: 'error', id: m.id, message: String(error && error.message || error) });
  }
}

async function start(m) {
  try {
    if (!measureContext) throw new Error('OffscreenCanvas');
    // The single-file page hands the core's script over inside this worker's own source.
    if (typeof KalvorModule !== 'function') importScripts(m.script);
    core = await KalvorModule({
      measureText, textHeight,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(m.module, imports).then((instance) => receive(instance, m.module));
        return {};
      },
    });
    api = bind(core);
    const reply = { type: 'ready' };
    if (m.calibrate) reply.calibration = calibrate();
    postMessage(reply);
    // Requests that came while the core was loading, in order; the page sends a picture
    // request only after the last one has answered, so there is at most one.
    for (const w of waiting.splice(0)) await run(w);
  } catch (error) {
    postMessage({ type: 'failed', message: String(error && error.message || error) });
  }
}

onmessage = (event) => {
  const m = event.data;
  if (m.type === 'start') start(m);
  else if (!api) waiting.push(m);
  else run(m);
};
