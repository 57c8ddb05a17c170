// The Kalvor page: menus, forms and mouse over the WebAssembly core. The core holds the
// state and draws the lines; this file only shows them, draws the texts with the page's font
// and passes the user's input on, as the desktop window does.
'use strict';

const APP_NAME = 'Kalvor';
const TEXT_FONT = '12px "DejaVu Sans", Verdana, sans-serif';

// German is the source language; English follows the browser or the switch in the bar.
const TEXTS = {
  de: {
    file: 'Datei', load: 'Datei laden', save: 'Datei speichern', reset: 'Startzustand', copyLink: 'Link kopieren',
    linkTitle: 'Link zu diesem Zustand', linkCopied: 'Der Link ist in der Zwischenablage:',
    linkShown: 'Der Browser erlaubt hier kein Kopieren. Bitte den Link markieren und kopieren:',
    fullPage: 'Ganze Seite öffnen', newVersion: 'Neue Version verfügbar', reload: 'Neu laden',
    privacy: 'Diese Seite sendet nichts und setzt keine Cookies: sie rechnet und zeichnet nur in Ihrem Browser.',
    teaching: 'Für Lehrende: Hinweise zum Einbinden, zu Links und zur Datei kalvor.html stehen in docs/teaching.md.',
    line: 'Leitung', lineType: 'Leitungsart', guideData: 'Leitungs- und Wellendaten',
    view: 'Anzeige', settings: 'Einstellungen', extended: 'Erweitert', animation: 'Animation',
    help: 'Hilfe', info: 'Info', animationSpeed: 'Animation…',
    spectrumCommand: 'Modenspektrum…', spectrum: 'Modenspektrum', modesUpTo: 'Moden bis %1 GHz, a × b = %2 × %3 mm', filledWith: '%1, gefüllt mit εr = %2',
    operatingAt: 'f = %1 GHz', cutoffOf: '%1: Grenzfrequenz fc = %2 GHz', propagatesHere: 'ausbreitungsfähig bei dieser Frequenz',
    cutOffHere: 'unterhalb der Grenzfrequenz: nicht ausbreitungsfähig', notDrawable: 'Diese Mode kann nicht gezeichnet werden (m = 0).',
    isDrawn: 'Diese Mode wird gezeichnet.', clickChooses: 'Klicken wählt diese Mode.', propagating: 'ausbreitungsfähig', blocked: 'gesperrt',
    italicNotShown: 'kursiv: nicht darstellbar',
    notPropagating: '%1 ist bei f = %2 GHz nicht ausbreitungsfähig: ihre Grenzfrequenz ist fc = %3 GHz.', speed: 'Geschwindigkeit', periodsPerSecond: 'Perioden pro Sekunde:',
    ok: 'OK', cancel: 'Cancel',
    aboutTitle: 'Info über Kalvor', aboutText: 'Kalvor Version 1.05',
    noLine: 'keine Leitung (Simulation aus)', rectGuide: 'Rechteckhohlleiter',
    dimensions: 'Abmessungen:', width: 'Breite a:', height: 'Höhe b:', length: 'Länge c:', start: 'Längsbeginn z0:',
    fieldType: 'Feldtyp:', te: 'H-Welle (TE)', tm: 'E-Welle (TM)', standard: 'Norm-Hohlleiter:', userDefined: 'benutzerdefiniert',
    standardGuide: '%1: %2 × %3 mm, %4–%5 GHz', frequency: 'Frequenz f:', frequencyInvalid: 'Frequenz: ungültiger Wert!',
    inputWave: 'Eingangswelle:', kz: 'Wellenzahl kz:', freeWavelength: 'freie Wellenlänge:',
    belowCutoff: 'Unterhalb der Grenzfrequenz gedämpft darstellen',
    filling: 'Füllung und Wände:', epsilonR: 'εr:', lossTangent: 'tan δ:', conductivity: 'Leitfähigkeit σ:',
    noPropagation: 'keine Ausbreitung, keine Leistungsübertragung', attenuation: 'Dämpfung', after: 'nach',
    graphicsTitle: 'Grafik-Einstellungen', lineKind: 'Feldlinienart', grades: 'Farbstufen', threshold: 'Schwellwert',
    fullColour: 'Vollfarbe', colours: 'Farbeinstellungen', background: 'Hintergrund:', metal: 'Leiter:',
    hField: 'H-Feld:', eField: 'E-Feld:', colour: 'Farbe', intensity: 'Intensitätsbetrachtung',
    single: 'Einzelbetrachtungen', overall: 'Gesamtbetrachtung', cuts: 'Schnittlinien:', legendBox: 'Legende:',
    precisionBox: 'Schrittgenauigkeit', precision: 'Berechnungen pro Punkt:', delayBox: 'Verzögerungs-Modus',
    delay: 'Pause pro Berechnung:',
    extTitle: 'Erweiterte Grafik-Einstellungen', fieldLines: 'Feldlinien', lineCount: 'Feldlinienanzahl:',
    arrows: 'Pfeile:', all: 'alle:', one: 'einer:', none: 'keiner:', arrowSize: 'Pfeilgröße:', front: 'Vordergrund:',
    needLineType: 'Sie müssen zuerst ein Leiterart ausgewählt!', error: 'Error',
    enterNumber: 'Geben Sie bitte eine Zahl ein.', enterWhole: 'Geben Sie bitte eine ganze Zahl ein.',
    wholeBetween: 'Geben Sie bitte eine ganze Zahl zwischen %1 und %2 ein.',
    realBetween: 'Geben Sie bitte eine Zahl zwischen %1 und %2 ein.',
    language: 'English', readouts: 'Kenndaten', cutsAt: 'Schnitte bei',
    pictureKeys: 'Pfeiltasten links und rechts verschieben den Schnitt %1 (Taste x oder z wählt ihn), auf und ab den Schnitt y; mit Umschalt in Schritten von zehn Pixeln.',
    fromDisk: 'Kalvor läuft nicht von einer Datei auf der Platte: der Browser lädt dort kein WebAssembly. Starten Sie ./web.sh und öffnen Sie http://127.0.0.1:8000/.',
    oldBrowser: 'Dieser Browser kann Kalvor nicht ausführen (es fehlen WebAssembly, Web Worker oder OffscreenCanvas). Bitte verwenden Sie eine aktuelle Version von Chromium, Firefox oder Safari.',
    wasmMissing: 'Die Datei kalvor.wasm fehlt auf dem Server. Bitte die Seite mit ./web.sh neu bauen und vollständig hochladen.',
    wasmBroken: 'Die Datei kalvor.wasm ist kein gültiges WebAssembly-Modul. Bitte die Seite mit ./web.sh neu bauen und vollständig hochladen.',
    startFailed: 'Kalvor konnte nicht starten. Bitte die Seite neu laden.',
    rows: [['Mode', '', ''], ['f', 'GHz', 'Frequenz'], ['λ0', 'mm', 'Freiraumwellenlänge'],
      ['fc', 'GHz', 'Grenzfrequenz der Mode'], ['λc', 'mm', 'Grenzwellenlänge der Mode'],
      ['kz', 'rad/m', 'Ausbreitungskonstante in Längsrichtung'], ['λg', 'mm', 'Hohlleiterwellenlänge'],
      ['vp/c0', '', 'Phasengeschwindigkeit bezogen auf die Lichtgeschwindigkeit'],
      ['vg/c0', '', 'Gruppengeschwindigkeit bezogen auf die Lichtgeschwindigkeit'],
      ['Z', 'Ω', 'Feldwellenwiderstand'], ['f/fc', '', 'Frequenz bezogen auf die Grenzfrequenz'],
      ['Einmodenbereich', 'GHz', 'Einmodenbereich des Hohlleiters: von der niedrigsten bis zur zweitniedrigsten Grenzfrequenz'],
      ['αc', 'dB/m', 'Dämpfung durch die Wände (Leitfähigkeit σ); – nahe der Grenzfrequenz'],
      ['αd', 'dB/m', 'Dämpfung durch die Füllung (tan δ); – nahe der Grenzfrequenz'],
      ['τg', 'ns/m', 'Gruppenlaufzeit je Meter, 1/vg'],
      ['Pmax', 'MW', 'Leistung, bei der die Feldstärke irgendwo die Durchbruchfeldstärke der Luft erreicht (3 MV/m)']],
  },
};

// The page's own words, which the desktop does not have; every other English text is the
// desktop's translation of the German one (texts.js, made from translations/kalvor_en.ts).
const PAGE_ONLY_ENGLISH = {
  language: 'Deutsch', reset: 'Start-up state',
  noPropagation: 'cut off: no propagation, no power transport', attenuation: 'attenuation', after: 'after',
  cutsAt: 'cuts at',
  pictureKeys: 'Left and right arrow keys move the cut %1 (the x or z key chooses it), up and down the cut y; with Shift in steps of ten pixels.',
  fromDisk: 'Kalvor does not run from a file on disk: the browser loads no WebAssembly there. Start ./web.sh and open http://127.0.0.1:8000/.',
  oldBrowser: 'This browser cannot run Kalvor (it lacks WebAssembly, Web Workers or OffscreenCanvas). Please use a current Chromium, Firefox or Safari.',
  wasmMissing: 'The file kalvor.wasm is missing on the server. Please rebuild the page with ./web.sh and upload all of it.',
  wasmBroken: 'The file kalvor.wasm is not a valid WebAssembly module. Please rebuild the page with ./web.sh and upload all of it.',
  startFailed: 'Kalvor could not start. Please reload the page.',
  linkTitle: 'Link to this state',
  linkCopied: 'The link is on the clipboard:',
  linkShown: 'The browser does not allow copying here. Please select the link and copy it:',
  fullPage: 'Open full page',
  newVersion: 'New version available',
  reload: 'Reload',
  privacy: 'This page sends nothing and sets no cookies: it only computes and draws in your browser.',
  teaching: 'For teachers: how to embed the page, write links and use the single file kalvor.html is in docs/teaching.md.',
};

const desktopEnglish = typeof DESKTOP_ENGLISH === 'object' ? DESKTOP_ENGLISH : {};
const englishOf = (key, german) => (key in PAGE_ONLY_ENGLISH ? PAGE_ONLY_ENGLISH[key] : desktopEnglish[german]);
TEXTS.en = Object.fromEntries(Object.entries(TEXTS.de).map(([key, german]) =>
  [key, key === 'rows' ? german.map((r) => r.map((t) => (t ? desktopEnglish[t] || t : t))) : englishOf(key, german) || german]));

// The page's texts without the desktop's English, and page-only ones the desktop has after
// all: both should be empty (the tests check).
function textsWithoutDesktopEnglish() {
  const missing = [];
  for (const [key, german] of Object.entries(TEXTS.de)) {
    if (key === 'rows') {
      for (const t of german.flat()) if (t && !/^[A-Za-zλ0-9/Ω]+$/.test(t) && !(t in desktopEnglish)) missing.push(t);
    } else if (key in PAGE_ONLY_ENGLISH) {
      if (german in desktopEnglish) missing.push(`${key} (page-only, yet the desktop has "${german}")`);
    } else if (!(german in desktopEnglish)) {
      missing.push(german);
    }
  }
  return missing;
}

const TOO_MUCH_WORK = 'Zu viele Berechnungen: bitte Feldlinienanzahl, Schrittgenauigkeit oder Modenindizes verringern.';

// The language: ?lang= first, then the one last chosen in the bar, then the browser's.
const LANGUAGE_KEY = 'kalvor.language';
function rememberedLanguage() {
  try { return localStorage.getItem(LANGUAGE_KEY); } catch { return null; }  // storage may be off
}
let lang = (navigator.language || 'de').toLowerCase().startsWith('de') ? 'de' : 'en';
if (rememberedLanguage() === 'de' || rememberedLanguage() === 'en') lang = rememberedLanguage();
const params = new URLSearchParams(location.search);
if (params.get('lang') === 'de' || params.get('lang') === 'en') lang = params.get('lang');

function tr(key) { return TEXTS[lang][key]; }
// The core's German texts as the desktop translates them: whole, or a file message's first
// words before the file's name, or a "Key=value: verdict" line's verdict.
function coreText(text) {
  if (lang !== 'en') return text;
  const messages = (typeof DESKTOP_ENGLISH_BY_CONTEXT === 'object' && DESKTOP_ENGLISH_BY_CONTEXT.Messages) || {};
  const picture = (typeof DESKTOP_ENGLISH_BY_CONTEXT === 'object' && DESKTOP_ENGLISH_BY_CONTEXT.Picture) || {};
  if (text in messages) return messages[text];
  if (text in picture) return picture[text];
  for (const prefix of [api.errorOpeningFile(), api.errorWritingFile(), api.errorReadingFile()]) {
    if (text.startsWith(prefix)) return (messages[prefix] || prefix) + text.substring(prefix.length);
  }
  for (const verdict of Object.keys(messages)) {
    if (text.length > verdict.length + 2 && text.endsWith(': ' + verdict)) {
      return text.substring(0, text.length - verdict.length) + messages[verdict];
    }
  }
  return text;
}

let core = null;
let api = null;
const page = {
  animating: false, phase: 0, shownPhase: 0, animationBase: 0, animationStart: 0, periodsPerSecond: 0.5,
  keyAxis: 'z', ratio: 1, texts: [], drawMs: 0, firstPictureMs: -1, pictures: 0, pending: false, pendingChange: false,
};

// ---- numbers of the forms: as the desktop reads and writes them ----

function trimBlanks(text) { return text.replace(/^[ \t\r\n]+|[ \t\r\n]+$/g, ''); }

function parseWhole(text) {
  const s = trimBlanks(text);
  if (!/^[+-]?[0-9]+$/.test(s)) return null;
  const value = Number(s);
  if (value < -2147483648 || value > 2147483647) return null;
  if (value === 0 && s[0] !== '0') return null;  // the platform refuses a signed zero
  return value === 0 ? 0 : value;
}

function parseReal(text) {
  const s = trimBlanks(text);
  if (!/^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$/.test(s)) return null;
  const value = Number(s);
  if (!Number.isFinite(value)) return null;  // too large; too small reads as zero
  return value;
}

function formatReal(value) { return api.formatReal(value); }

// ---- the picture: drawn by the core in a worker, shown here with its texts ----

// The value of pi the core computes with, for the phase of the travelling wave.
const STORED_PI = 3.14159265358979;
const canvas = document.getElementById('picture');
const context = canvas.getContext('2d');

// The picture's font at the screen's scale, as the desktop grows it: 12 device pixels at 1.
function textFont(ratio) {
  return `${Math.max(1, Math.round(12 * ratio))}px "DejaVu Sans", Verdana, sans-serif`;
}

function cssColour(bgr) {
  const r = bgr & 0xff, g = (bgr >> 8) & 0xff, b = (bgr >> 16) & 0xff;
  return `rgb(${r},${g},${b})`;
}

// Texts as the desktop places them: aligned in their box, opaque on the background colour
// behind the text's own extent, clipped to the box. Boxes are in device pixels.
function drawTexts(texts, ratio) {
  context.font = textFont(ratio);
  context.textBaseline = 'alphabetic';
  const hg = context.measureText('Hg');
  const ascent = hg.fontBoundingBoxAscent || 11 * ratio;
  const height = Math.ceil(ascent + (hg.fontBoundingBoxDescent || 3 * ratio));
  for (const t of texts) {
    const boxWidth = t.right - t.left, boxHeight = t.bottom - t.top;
    if (boxWidth <= 0 || boxHeight <= 0) continue;
    const text = coreText(t.text);
    const width = Math.round(context.measureText(text).width);
    let x = t.left, y = t.top;
    if (t.flags & 1) x = t.left + Math.floor((boxWidth - width) / 2);
    else if (t.flags & 2) x = t.right - width;
    if (t.flags & 4) y = t.top + Math.floor((boxHeight - height) / 2);
    else if (t.flags & 8) y = t.bottom - height;
    context.save();
    context.beginPath();
    context.rect(t.left, t.top, boxWidth, boxHeight);
    context.clip();
    context.fillStyle = cssColour(t.back);
    context.fillRect(x, y, width, height);
    context.fillStyle = cssColour(t.color);
    context.fillText(text, x, y + ascent);
    context.restore();
  }
}

// The worker that draws, a spare one already loading to take over when a pass is cancelled,
// the pass in flight and the requests waiting behind it, as the window's picture view keeps
// them: a change cancels a running pass, a frame of the animation lets it finish.
const renderer = {
  module: null, worker: null, spare: null, running: null, nextId: 1,
  pending: false, pendingChange: false, queued: false,
  budget: 0, calibration: null, cancelled: 0, waiters: [],
};

// The single-file page carries the worker's script and the core's script in its own elements;
// from them one script for the worker, as a blob address.
let inlinedWorkerAddress = null;
function workerAddress() {
  const source = document.getElementById('kalvor-worker');
  if (!source) return 'render_worker.js';
  if (!inlinedWorkerAddress) {
    const glue = document.getElementById('kalvor-glue').textContent;
    inlinedWorkerAddress = URL.createObjectURL(new Blob([glue, '\n', source.textContent], { type: 'text/javascript' }));
  }
  return inlinedWorkerAddress;
}

function startWorker(calibrate) {
  const worker = new Worker(workerAddress());
  worker.onmessage = (event) => onWorkerMessage(worker, event.data);
  worker.onerror = (event) => {
    event.preventDefault();
    if (worker === renderer.worker) startFailed(tr('startFailed') + ' (' + (event.message || 'worker') + ')');
  };
  worker.postMessage({ type: 'start', module: renderer.module, script: new URL('kalvor.js', location.href).href, calibrate });
  return worker;
}

function cancelRunningPass() {
  if (!renderer.running) return;
  renderer.worker.terminate();
  renderer.worker = renderer.spare || startWorker(false);
  renderer.spare = startWorker(false);
  renderer.running = null;
  ++renderer.cancelled;
}

// The phase of the wave now: running from where it stood when the animation started.
function currentPhase() {
  if (!page.animating) return page.phase;
  const seconds = (performance.now() - page.animationStart) / 1000;
  let phase = page.animationBase + api.phaseAfter(page.periodsPerSecond, seconds);
  if (phase >= 2 * STORED_PI) phase -= 2 * STORED_PI;
  return phase;
}

function deviceRatio() { return window.devicePixelRatio || 1; }

// Below this width the page stacks the picture over the readouts and scrolls.
const NARROW_CSS_PIXELS = 700;

function narrowScreen() { return window.innerWidth < NARROW_CSS_PIXELS && !classroom.embedded; }

// On a narrow screen the picture is as high as its views need at the full width, within the
// screen below the menu bar, so it fills the screen without an empty band below the views.
function fitStage(stage) {
  if (!narrowScreen()) {
    stage.style.height = '';
    return;
  }
  const available = window.innerHeight - document.getElementById('menubar').offsetHeight;
  let height = available;
  const a = get('a'), b = get('b'), c = get('c');
  if (get('Type') === 1 && a > 0 && b > 0 && c > 0) {
    const fitted = Math.ceil(stage.clientWidth * (a + b) / (a + c)) + 2;
    if (Number.isFinite(fitted)) height = Math.min(available, Math.max(80, fitted));
  }
  stage.style.height = `${Math.max(1, height)}px`;
}

function startPass() {
  const stage = document.getElementById('stage');
  fitStage(stage);
  const cssWidth = Math.max(1, Math.floor(stage.clientWidth));
  const cssHeight = Math.max(1, Math.floor(stage.clientHeight));
  const ratio = deviceRatio();
  // Device pixels one to one, so lines stay one device pixel thin and texts grow with the
  // screen's scale, as in the window.
  const width = Math.max(1, Math.round(cssWidth * ratio));
  const height = Math.max(1, Math.round(cssHeight * ratio));
  page.pending = false;
  page.pendingChange = false;
  const phase = currentPhase();
  const id = renderer.nextId++;
  renderer.running = { id, frame: page.animating, phase, ratio, cssWidth, cssHeight, started: performance.now() };
  const state = api.stateBytes();
  renderer.worker.postMessage({
    type: 'draw', id, width, height, phase, scale: ratio, budget: renderer.budget, state,
    words: [coreText('H-Feldlinien'), coreText('E-Feldlinien'), coreText(TOO_MUCH_WORK)],
  }, [state]);
}

function runPendingPass() {
  if (!page.pending || !api || !renderer.worker) return;
  if (renderer.running) {
    if (page.pendingChange) cancelRunningPass();
    else return;
  }
  startPass();
}

// Repaints coalesce, as the window's update requests do; a change cancels the pass running.
function requestRepaint(kind = 'change') {
  page.pending = true;
  if (kind === 'change') {
    page.pendingChange = true;
    classroom.stateChanged();
  }
  if (renderer.queued) return;
  renderer.queued = true;
  setTimeout(() => {
    renderer.queued = false;
    runPendingPass();
  }, 0);
}

// A promise of the picture of this request, once shown (the tests wait on it): a pass that
// started before it does not count.
function paint() {
  requestRepaint();
  const after = renderer.nextId;
  return new Promise((resolve) => renderer.waiters.push({ after, resolve }));
}

function showPicture(m, pass) {
  if (canvas.width !== m.width || canvas.height !== m.height) {
    canvas.width = m.width;
    canvas.height = m.height;
  }
  canvas.style.width = pass.cssWidth + 'px';
  canvas.style.height = pass.cssHeight + 'px';
  if (m.bitmap) {
    context.drawImage(m.bitmap, 0, 0);
    m.bitmap.close();
  } else {
    context.putImageData(new ImageData(new Uint8ClampedArray(m.pixels), m.width, m.height), 0, 0);
  }
  drawTexts(m.texts, pass.ratio);
  page.texts = m.texts;
  page.ratio = pass.ratio;
  page.shownPhase = pass.phase;
  page.drawMs = m.ms;
  page.convertMs = m.convertMs;
  ++page.pictures;
  api.keepPassResults(m.state);
  if (page.firstPictureMs < 0) page.firstPictureMs = performance.now();
  // Live while the wave runs, too: the values follow every change of the state.
  showReadouts();
  updateDescription();
}

function onWorkerMessage(worker, m) {
  if (m.type === 'ready') {
    if (m.calibration) {
      renderer.calibration = m.calibration;
      // Never more work than the window would draw: a machine faster than the prices keeps them.
      const slowness = Number.isFinite(m.calibration.slowness) ? Math.max(1, m.calibration.slowness) : 1;
      renderer.budget = api.passBudget() / slowness;
    }
    return;
  }
  if (m.type === 'failed') {
    if (worker === renderer.worker) startFailed(tr('startFailed') + ' (' + m.message + ')');
    return;
  }
  if (worker !== renderer.worker || !renderer.running || m.id !== renderer.running.id) return;
  const pass = renderer.running;
  renderer.running = null;
  if (m.type === 'picture' && !(pass.frame && !page.animating)) showPicture(m, pass);
  renderer.waiters = renderer.waiters.filter((w) => (pass.id >= w.after ? (w.resolve(), false) : true));
  if (page.animating) requestFrame(pass.started);
  runPendingPass();
}

const MIN_PERIODS_PER_SECOND = 0.05, MAX_PERIODS_PER_SECOND = 5;

// The next frame starts as soon as the last one is on screen, but no sooner than a screen
// could show it: more frames than that would only be drawn over unseen.
const FRAME_INTERVAL_MS = 1000 / 62;

function requestFrame(lastStarted) {
  const wait = FRAME_INTERVAL_MS - (performance.now() - lastStarted);
  if (wait <= 1) {
    requestRepaint('frame');
    return;
  }
  setTimeout(() => { if (page.animating) requestRepaint('frame'); }, wait);
}

// The travelling wave: one period in 1/periodsPerSecond seconds, as in the window.
function setAnimation(on) {
  if (on === page.animating) return;
  if (on) {
    page.animationBase = page.phase;
    page.animationStart = performance.now();
    page.animating = true;
    requestRepaint('frame');
  } else {
    page.animating = false;
    // Stopping keeps the instant on screen; a frame still being drawn is dropped.
    page.phase = page.shownPhase;
    if (renderer.running && renderer.running.frame) cancelRunningPass();
    runPendingPass();
  }
  setAnimationLabel();
}

// ---- mouse: the left button picks the cut along a view's horizontal axis, the right one
// along its vertical axis; dragging repeats the click at each new pixel ----

// In the picture's device pixels, as the window maps a logical mouse position.
function pointerAt(event) {
  const r = canvas.getBoundingClientRect();
  return [Math.trunc(Math.floor(event.clientX - r.left) * page.ratio), Math.trunc(Math.floor(event.clientY - r.top) * page.ratio)];
}

let dragButton = -1;
// A finger has one button: a tap or a drag acts as the left button, a press held for half a
// second as the right one.
let touch = null;

function moveCut(button, x, y) {
  if (api.click(button, x, y) > 0) requestRepaint();
}

canvas.addEventListener('contextmenu', (e) => e.preventDefault());
canvas.addEventListener('pointerdown', (e) => {
  if (!api || anyDialogOpen()) return;
  canvas.setPointerCapture(e.pointerId);
  const [x, y] = pointerAt(e);
  if (e.pointerType === 'touch') {
    touch = { x, y, timer: setTimeout(() => { touch = null; dragButton = 2; moveCut(2, x, y); }, 500) };
    return;
  }
  if (e.button !== 0 && e.button !== 2) return;
  dragButton = e.button;
  moveCut(dragButton, x, y);
});
canvas.addEventListener('pointermove', (e) => {
  const [x, y] = pointerAt(e);
  if (touch && Math.abs(x - touch.x) + Math.abs(y - touch.y) > 6 * page.ratio) {
    clearTimeout(touch.timer);
    dragButton = 0;
    moveCut(0, touch.x, touch.y);
    touch = null;
  }
  if (dragButton >= 0) moveCut(dragButton, x, y);
});
for (const type of ['pointerup', 'pointercancel']) {
  canvas.addEventListener(type, () => {
    if (touch) {
      clearTimeout(touch.timer);
      if (type === 'pointerup') moveCut(0, touch.x, touch.y);
      touch = null;
    }
    dragButton = -1;
  });
}

// ---- keys on the focused picture: Left and Right move the cross-section's cut along z
// (after "x", the side view's cut along x; "z" goes back), Up and Down the cut along y, one
// pixel a press, ten with Shift; each step is the click the mouse would make there ----

function moveCutByKey(axis, steps) {
  const g = (name) => get(name);
  if (!(g('Scale') > 0)) return;
  const along = (left, right, cut) => Math.min(right, Math.max(left, Math.round(left + g(cut) * g('Scale')) + steps));
  const middle = (low, high) => Math.round((g(low) + g(high)) / 2);
  let changes = 0;
  if (axis === 'z') {
    changes = api.click(0, along(g('ViewYZ.Left'), g('ViewYZ.Right'), 'IntersectionZ'), middle('ViewYZ.Top', 'ViewYZ.Bottom'));
  } else if (axis === 'x') {
    changes = api.click(0, along(g('ViewXY.Left'), g('ViewXY.Right'), 'IntersectionX'), middle('ViewXY.Top', 'ViewXY.Bottom'));
  } else {
    changes = api.click(2, middle('ViewXY.Left', 'ViewXY.Right'), along(g('ViewXY.Top'), g('ViewXY.Bottom'), 'IntersectionY'));
  }
  if (changes > 0) requestRepaint();
}

canvas.addEventListener('keydown', (event) => {
  if (!api || get('Type') !== 1 || event.ctrlKey || event.altKey || event.metaKey) return;
  if (event.key === 'x' || event.key === 'z' || event.key === 'X' || event.key === 'Z') {
    page.keyAxis = event.key.toLowerCase();
    updateDescription();
    event.preventDefault();
    return;
  }
  const horizontal = { ArrowLeft: -1, ArrowRight: 1 }[event.key];
  const vertical = { ArrowUp: -1, ArrowDown: 1 }[event.key];
  if (!horizontal && !vertical) return;
  event.preventDefault();
  const size = event.shiftKey ? 10 : 1;
  if (horizontal) moveCutByKey(page.keyAxis, horizontal * size);
  else moveCutByKey('y', vertical * size);
});

// ---- message boxes ----

function anyDialogOpen() { return document.querySelector('dialog[open]') !== null; }

function showMessage(text, caption = APP_NAME, icon = '') {
  return new Promise((resolve) => {
    const d = document.createElement('dialog');
    d.id = 'message';
    d.setAttribute('role', 'alertdialog');
    d.setAttribute('aria-labelledby', 'message-caption');
    d.setAttribute('aria-describedby', 'message-text');
    d.innerHTML = `<h2 id="message-caption"></h2>${icon ? '<span class="icon" aria-hidden="true">⚠</span>' : ''}<p id="message-text"></p>` +
      '<form method="dialog"><div class="buttons" style="justify-content:center"><button value="ok">OK</button></div></form>';
    d.querySelector('h2').textContent = caption;
    d.querySelector('p').textContent = text;
    d.addEventListener('close', () => { d.remove(); resolve(); });
    document.getElementById('dialogs').appendChild(d);
    d.showModal();
    d.querySelector('button').focus();
  });
}

function warn(text) { return showMessage(text, APP_NAME, 'warning'); }

// ---- forms ----

function el(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) {
    if (k === 'text') e.textContent = v;
    else if (k === 'class') e.className = v;
    else e.setAttribute(k, v);
  }
  for (const c of children) if (c) e.appendChild(typeof c === 'string' ? document.createTextNode(c) : c);
  return e;
}

// A radio button with its text, or for a table cell without one, its name for a screen reader.
function radio(group, index, label, name = '') {
  const input = el('input', { type: 'radio', name: group, value: String(index), id: `${group}-${index}` });
  if (!label && name) input.setAttribute('aria-label', name);
  return el('label', { for: input.id }, input, label ? ' ' + label : '');
}

// A text edit; one that stands beside its radio button instead of a caption is named by it.
function edit(name, cls = '', label = '') {
  const input = el('input', { type: 'text', name, id: `edit-${name}`, class: cls, autocomplete: 'off' });
  if (label) input.setAttribute('aria-label', label.replace(/:$/, ''));
  return input;
}

function row(...children) { return el('div', { class: 'row' }, ...children); }

function caption(text, forName) { return el('label', { class: 'caption', for: `edit-${forName}`, text }); }

function getRadio(form, group) {
  const checked = form.querySelector(`input[name="${group}"]:checked`);
  return checked ? Number(checked.value) : -1;
}

function setRadio(form, group, value) {
  for (const input of form.querySelectorAll(`input[name="${group}"]`)) input.checked = Number(input.value) === value;
}

function openDialog(title, body, onOk, onOpen) {
  const d = el('dialog', { class: 'form', 'aria-labelledby': 'form-title' });
  d.appendChild(el('h2', { text: title, id: 'form-title' }));
  const form = el('form', { method: 'dialog' });
  form.appendChild(body);
  const ok = el('button', { type: 'submit', value: 'ok', text: tr('ok') });
  const cancel = el('button', { type: 'button', value: 'cancel', text: tr('cancel') });
  form.appendChild(el('div', { class: 'buttons' }, ok, cancel));
  d.appendChild(form);
  cancel.addEventListener('click', () => d.close('cancel'));
  form.addEventListener('submit', async (e) => {
    e.preventDefault();
    if (await onOk(form)) d.close('ok');
  });
  d.addEventListener('close', () => d.remove());
  document.getElementById('dialogs').appendChild(d);
  if (onOpen) onOpen(form);
  d.showModal();
  const first = form.querySelector('input[type=text]') || ok;
  first.focus();
  return d;
}

// Exchange helpers: each reads one control, checks it and gives its value, or shows the
// message, puts the focus back on the edit with its text selected and gives null.
async function failAt(form, name, message) {
  await warn(message);
  const input = form.elements[name];
  input.focus();
  input.select();
  return null;
}

async function readWhole(form, name, low, high) {
  const value = parseWhole(form.elements[name].value);
  if (value === null) return failAt(form, name, tr('enterWhole'));
  if (low !== undefined && (value < low || value > high))
    return failAt(form, name, tr('wholeBetween').replace('%1', String(low)).replace('%2', String(high)));
  return value;
}

async function readReal(form, name, low, high) {
  const value = parseReal(form.elements[name].value);
  if (value === null) return failAt(form, name, tr('enterNumber'));
  if (low !== undefined && (value < low || value > high))
    return failAt(form, name, tr('realBetween').replace('%1', formatReal(low)).replace('%2', formatReal(high)));
  return value;
}

const get = (name, which = 0) => api.get(which, name);
const set = (name, value, which = 0) => api.set(which, name, value);

function lineTypeDialog() {
  const body = el('fieldset', {}, el('legend', { text: tr('lineType') }),
    row(radio('Type', 0, tr('noLine'))), row(radio('Type', 1, tr('rectGuide'))));
  openDialog(tr('lineType'), body, async (form) => {
    set('Type', getRadio(form, 'Type'));
    requestRepaint();
    return true;
  }, (form) => setRadio(form, 'Type', get('Type')));
}

const GUIDE_REALS = ['a', 'b', 'c', 'z0', 'FreeWavelength', 'kz', 'EpsilonR', 'LossTangent', 'Conductivity'];

// The file knows only kz (0) and the free wavelength (1); a frequency is the free wavelength
// it stands for, so its button shows only while the last accepted entry was a frequency.
let frequencyChosen = false;

function fillGuideForm(form, which) {
  setRadio(form, 'WaveType', get('WaveType', which));
  const select = get('WaveParamSelect', which);
  setRadio(form, 'WaveParamSelect', select === 1 && frequencyChosen ? 2 : select);
  for (const name of GUIDE_REALS) form.elements[name].value = formatReal(get(name, which));
  const frequency = api.speedOfLight() / get('FreeWavelength', which) / 1e9;
  form.elements.Frequency.value = formatReal(Number.isFinite(frequency) ? frequency : 0);
  form.elements.m.value = String(get('m', which));
  form.elements.n.value = String(get('n', which));
  form.elements.BelowCutoff.checked = get('BelowCutoff', which) !== 0;
  showMatchingStandardGuide(form);
}

function showMatchingStandardGuide(form) {
  const a = parseReal(form.elements.a.value), b = parseReal(form.elements.b.value);
  form.elements.Standard.value = String(a !== null && b !== null ? api.findStandardGuide(a, b) : -1);
}

// Reads the form into the working copy in the order of exchange; false at the first field
// that cannot be read.
async function readGuideForm(form) {
  set('WaveType', getRadio(form, 'WaveType'), 1);
  form.waveChoice = getRadio(form, 'WaveParamSelect');
  set('WaveParamSelect', form.waveChoice === 2 ? 1 : form.waveChoice, 1);
  for (const name of ['a', 'b', 'c', 'z0']) {
    const v = await readReal(form, name);
    if (v === null) return false;
    set(name, v, 1);
  }
  for (const name of ['m', 'n']) {
    const v = await readWhole(form, name);
    if (v === null) return false;
    set(name, v, 1);
  }
  for (const name of ['FreeWavelength', 'kz']) {
    const v = await readReal(form, name);
    if (v === null) return false;
    set(name, v, 1);
  }
  const frequency = await readReal(form, 'Frequency');
  if (frequency === null) return false;
  form.frequencyGHz = frequency;
  set('BelowCutoff', form.elements.BelowCutoff.checked ? 1 : 0, 1);
  for (const name of ['EpsilonR', 'LossTangent', 'Conductivity']) {
    const v = await readReal(form, name);
    if (v === null) return false;
    set(name, v, 1);
  }
  return true;
}

// The standard guides as the desktop lists them: name, size and band.
function standardGuideChoice() {
  const choice = el('select', { name: 'Standard', id: 'edit-Standard' }, el('option', { value: '-1', text: tr('userDefined') }));
  api.standardGuides().forEach((g, i) => {
    const text = tr('standardGuide').replace('%1', g.name).replace('%2', formatReal(g.a * 1000))
      .replace('%3', formatReal(g.b * 1000)).replace('%4', formatReal(g.low)).replace('%5', formatReal(g.high));
    choice.appendChild(el('option', { value: String(i), text }));
  });
  return choice;
}

function guideDataDialog() {
  if (get('Type') === 0) {
    showMessage(tr('needLineType'), tr('error'), 'warning');
    return;
  }
  if (get('Type') !== 1) return;
  const body = el('div', {},
    el('fieldset', {}, el('legend', { text: tr('dimensions') }),
      row(caption(tr('standard'), 'Standard'), standardGuideChoice()),
      row(caption(tr('width'), 'a'), edit('a'), 'm'),
      row(caption(tr('height'), 'b'), edit('b'), 'm'),
      row(caption(tr('length'), 'c'), edit('c'), 'm'),
      row(caption(tr('start'), 'z0'), edit('z0'), 'm')),
    el('fieldset', {}, el('legend', { text: tr('fieldType') }),
      row(radio('WaveType', 0, tr('te'))), row(radio('WaveType', 1, tr('tm'))),
      row(el('label', { for: 'edit-m', text: 'm:' }), edit('m', 'short'), el('label', { for: 'edit-n', text: 'n:' }), edit('n', 'short'))),
    el('fieldset', {}, el('legend', { text: tr('inputWave') }),
      row(radio('WaveParamSelect', 0, tr('kz')), edit('kz', '', tr('kz')), 'rad/m'),
      row(radio('WaveParamSelect', 1, tr('freeWavelength')), edit('FreeWavelength', '', tr('freeWavelength')), 'm'),
      row(radio('WaveParamSelect', 2, tr('frequency')), edit('Frequency', '', tr('frequency')), 'GHz'),
      row(el('input', { type: 'checkbox', name: 'BelowCutoff', id: 'edit-BelowCutoff' }),
        el('label', { for: 'edit-BelowCutoff', text: tr('belowCutoff') }))),
    el('fieldset', {}, el('legend', { text: tr('filling') }),
      row(caption(tr('epsilonR'), 'EpsilonR'), edit('EpsilonR', 'short'),
        caption(tr('lossTangent'), 'LossTangent'), edit('LossTangent', 'short')),
      row(caption(tr('conductivity'), 'Conductivity'), edit('Conductivity'), 'S/m')));
  openDialog(tr('guideData'), body, async (form) => {
    api.copyState(0, 1);
    if (!(await readGuideForm(form))) return false;
    // A frequency is checked where the free wavelength is: after the mode and the guide.
    let message = form.waveChoice === 2 ? api.takeFrequency(form.frequencyGHz) : '';
    if (message === '!frequency') {
      await showMessage(tr('frequencyInvalid'));
      return false;
    }
    if (message === '') message = api.acceptGuideData();
    if (message !== '') {
      if (message.length > 1) await showMessage(coreText(message.substring(1)));
      return false;
    }
    // Show the derived values, then take every real as the number its edit shows.
    frequencyChosen = form.waveChoice === 2;
    fillGuideForm(form, 1);
    if (!(await readGuideForm(form))) return false;
    api.copyState(1, 0);
    api.clampCuts();
    requestRepaint();
    return true;
  }, (form) => {
    fillGuideForm(form, 0);
    // The wave parameter edits start enabled; each button enables its own and disables the others.
    const waveEdits = ['kz', 'FreeWavelength', 'Frequency'];
    for (const name of waveEdits) form.elements[name].disabled = false;
    waveEdits.forEach((name, i) => form.querySelector(`#WaveParamSelect-${i}`).addEventListener('click', () => {
      for (const other of waveEdits) form.elements[other].disabled = other !== name;
    }));
    form.elements.Standard.addEventListener('change', () => {
      const guide = api.standardGuides()[Number(form.elements.Standard.value)];
      if (!guide) return;
      form.elements.a.value = formatReal(guide.a);
      form.elements.b.value = formatReal(guide.b);
    });
    for (const name of ['a', 'b']) form.elements[name].addEventListener('input', () => showMatchingStandardGuide(form));
  });
}

const COLOUR_BUTTONS = [
  ['background', 'ColorBackground'], ['metal', 'ColorMetal'], ['hField', 'ColorH'], ['eField', 'ColorE'],
];

function bgrToHex(bgr) {
  const r = bgr & 0xff, g = (bgr >> 8) & 0xff, b = (bgr >> 16) & 0xff;
  return '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');
}

function hexToBgr(hex) {
  const v = parseInt(hex.substring(1), 16);
  return ((v & 0xff) << 16) | (v & 0xff00) | ((v >> 16) & 0xff);
}

// A colour button named by what it colours, with a swatch and the colour's value.
function colourButton(setting, form, exchange, what) {
  const swatch = el('span', { class: 'swatch', 'aria-hidden': 'true' });
  const picker = el('input', { type: 'color', hidden: '', tabindex: '-1', 'aria-hidden': 'true' });
  const button = el('button', { type: 'button', 'data-colour': setting }, swatch, tr('colour'));
  const refresh = () => {
    const hex = bgrToHex(get(setting));
    swatch.style.background = hex;
    button.setAttribute('aria-label', `${what.replace(/:$/, '')} ${tr('colour')} ${hex}`);
  };
  refresh();
  button.addEventListener('click', () => { picker.value = bgrToHex(get(setting)); picker.click(); });
  picker.addEventListener('change', async () => {
    set(setting, hexToBgr(picker.value));
    refresh();
    await exchange(form);
  });
  return el('span', {}, button, picker);
}

// The graphics settings in their order of exchange; a value is taken over as soon as it
// passed, so an exchange that stops keeps the values before it.
async function exchangeGraphics(form) {
  const threshold = await readWhole(form, 'Threshold', ...api.limits().Threshold);
  if (threshold === null) return false;
  set('Threshold', threshold);
  set('DisplayType', getRadio(form, 'DisplayType'));
  set('Dependency', getRadio(form, 'Dependency'));
  set('Intersection', form.elements.Intersection.checked ? 1 : 0);
  const precision = await readWhole(form, 'Precision', ...api.limits().Precision);
  if (precision === null) return false;
  set('Precision', precision);
  set('Legend', form.elements.Legend.checked ? 1 : 0);
  const waiting = await readReal(form, 'WaitingPeriod', ...api.limits().WaitingPeriod);
  if (waiting === null) return false;
  set('WaitingPeriod', waiting);
  return true;
}

function graphicsDialog() {
  const box = (name) => el('input', { type: 'checkbox', name, id: `edit-${name}` });
  let form = null;
  const body = el('div', {});
  openDialog(tr('graphicsTitle'), body, async (f) => {
    if (!(await exchangeGraphics(f))) return false;
    requestRepaint();
    return true;
  }, (f) => {
    form = f;
    body.append(
      el('fieldset', {}, el('legend', { text: tr('lineKind') }),
        row(radio('DisplayType', 0, tr('grades'))),
        row(radio('DisplayType', 1, tr('threshold')), edit('Threshold', 'short', tr('threshold')), '%'),
        row(radio('DisplayType', 2, tr('fullColour')))),
      el('fieldset', {}, el('legend', { text: tr('colours') }),
        ...COLOUR_BUTTONS.map(([label, setting]) => row(el('span', { class: 'caption', text: tr(label) }), colourButton(setting, form, exchangeGraphics, tr(label)))),
        row(el('label', { for: 'edit-Intersection' }, box('Intersection'), ' ' + tr('cuts')), colourButton('ColorIntersection', form, exchangeGraphics, tr('cuts'))),
        row(el('label', { for: 'edit-Legend' }, box('Legend'), ' ' + tr('legendBox')), colourButton('ColorLegend', form, exchangeGraphics, tr('legendBox')))),
      el('fieldset', {}, el('legend', { text: tr('intensity') }),
        row(radio('Dependency', 0, tr('single'))), row(radio('Dependency', 1, tr('overall')))),
      el('fieldset', {}, el('legend', { text: tr('precisionBox') }),
        row(caption(tr('precision'), 'Precision'), edit('Precision', 'short'))),
      el('fieldset', {}, el('legend', { text: tr('delayBox') }),
        row(caption(tr('delay'), 'WaitingPeriod'), edit('WaitingPeriod', 'short'), 'ms')));
    f.elements.Threshold.value = String(get('Threshold'));
    setRadio(f, 'DisplayType', get('DisplayType'));
    setRadio(f, 'Dependency', get('Dependency'));
    f.elements.Intersection.checked = get('Intersection') === 1;
    f.elements.Precision.value = String(get('Precision'));
    f.elements.Legend.checked = get('Legend') === 1;
    f.elements.WaitingPeriod.value = formatReal(get('WaitingPeriod'));
  });
}

// Rows as they stand on screen; the exchange runs in its own order below.
const EXT_ROWS = [['E', 'xy'], ['H', 'xy'], ['E', 'xz'], ['H', 'xz'], ['E', 'yz'], ['H', 'yz']];
const EXT_ORDER = ['Exy', 'Exz', 'Eyz', 'Hxy', 'Hxz', 'Hyz'];

async function exchangeExtended(form) {
  for (const key of EXT_ORDER) {
    const v = await readWhole(form, 'LineNumber' + key, ...api.limits().LineNumber);
    if (v === null) return false;
    set('LineNumber' + key, v);
  }
  for (const key of EXT_ORDER) set('Arrow' + key, getRadio(form, 'Arrow' + key));
  const size = await readWhole(form, 'ArrowSize', ...api.limits().ArrowSize);
  if (size === null) return false;
  set('ArrowSize', size);
  for (const view of ['XY', 'XZ', 'YZ']) set('Foreground' + view, getRadio(form, 'Foreground' + view));
  return true;
}

function extendedDialog() {
  const table = el('table', { class: 'ext' });
  table.appendChild(el('tr', {}, el('th', { colspan: '2', text: tr('lineCount') }),
    el('th', { colspan: '3', text: tr('arrows') }), el('th', { text: tr('front') })));
  table.appendChild(el('tr', {}, el('th', { colspan: '2' }), el('th', { text: tr('all') }), el('th', { text: tr('one') }),
    el('th', { text: tr('none') }), el('th')));
  for (const [field, view] of EXT_ROWS) {
    const key = field + view;
    const plain = (text) => text.replace(/:$/, '');
    const line = `${field}(${view[0]},${view[1]})`;
    const arrowName = (which) => `${line} ${plain(tr('arrows'))} ${plain(tr(which))}`;
    const foreground = radio('Foreground' + view.toUpperCase(), field === 'E' ? 0 : 1, '', `${line} ${plain(tr('front'))}`);
    table.appendChild(el('tr', {},
      el('td', {}, el('label', { for: `edit-LineNumber${key}`, text: `${field}(${view[0]},${view[1]}):` })),
      el('td', {}, edit('LineNumber' + key, 'short')),
      el('td', {}, radio('Arrow' + key, 0, '', arrowName('all'))), el('td', {}, radio('Arrow' + key, 1, '', arrowName('one'))),
      el('td', {}, radio('Arrow' + key, 2, '', arrowName('none'))), el('td', {}, foreground)));
  }
  const body = el('fieldset', {}, el('legend', { text: tr('fieldLines') }), table,
    row(caption(tr('arrowSize'), 'ArrowSize'), edit('ArrowSize', 'short')));
  openDialog(tr('extTitle'), body, async (form) => {
    if (!(await exchangeExtended(form))) return false;
    requestRepaint();
    return true;
  }, (form) => {
    for (const key of EXT_ORDER) {
      form.elements['LineNumber' + key].value = String(get('LineNumber' + key));
      setRadio(form, 'Arrow' + key, get('Arrow' + key));
    }
    form.elements.ArrowSize.value = String(get('ArrowSize'));
    for (const view of ['XY', 'XZ', 'YZ']) setRadio(form, 'Foreground' + view, get('Foreground' + view));
  });
}

// Back to the state the page opens on: the rectangular guide with every default, the wave at
// rest at phase 0 and the window's speed.
function resetToStart() {
  setAnimation(false);
  api.reset(1);
  page.phase = 0;
  page.periodsPerSecond = 0.5;
  frequencyChosen = false;
  requestRepaint();
}

// The mode spectrum: the guide's lowest modes in the window's order with its words; a click
// on a mode draws it at the same frequency, and the list follows.
function spectrumDialog() {
  const body = el('div', { class: 'spectrum' });
  const fill = () => {
    const s = JSON.parse(api.spectrum());
    const list = el('ul', { class: 'modes' });
    for (const mode of s.modes) {
      const tip = [tr('cutoffOf').replace('%1', mode.label).replace('%2', mode.fc),
        mode.propagates ? tr('propagatesHere') : tr('cutOffHere'),
        !mode.drawable ? tr('notDrawable') : mode.current ? tr('isDrawn') : tr('clickChooses')].join('\n');
      const b = el('button', { type: 'button', text: mode.label, title: tip, 'aria-label': tip.replace(/\n/g, '; '),
        class: `${mode.propagates ? 'propagates' : 'cut-off'}${mode.drawable ? '' : ' undrawable'}${mode.current ? ' current' : ''}`,
        'aria-pressed': String(mode.current), 'data-mode': `${mode.waveType},${mode.m},${mode.n}` });
      if (!mode.drawable) b.setAttribute('aria-disabled', 'true');
      b.addEventListener('click', async () => {
        if (!mode.drawable) return;
        if (!mode.propagates && s.f !== '' && get('BelowCutoff') === 0) {
          await showMessage(tr('notPropagating').replace('%1', mode.label).replace('%2', s.f).replace('%3', mode.fc));
          return;
        }
        const message = api.selectMode(mode.waveType, mode.m, mode.n);
        if (message.length > 1) {
          await showMessage(coreText(message.substring(1)));
          return;
        }
        requestRepaint();
        fill();
        body.querySelector(`[data-mode="${mode.waveType},${mode.m},${mode.n}"]`).focus();
      });
      list.appendChild(el('li', {}, b));
    }
    const title = tr('modesUpTo').replace('%1', s.axis).replace('%2', s.a).replace('%3', s.b);
    body.replaceChildren(el('p', { text: s.epsilonR ? tr('filledWith').replace('%1', title).replace('%2', s.epsilonR) : title }),
      s.f ? el('p', { text: tr('operatingAt').replace('%1', s.f) }) : null, list,
      el('p', { class: 'legend' }, el('span', { class: 'propagates', text: tr('propagating') }), ' ',
        el('span', { class: 'cut-off', text: tr('blocked') }), ' ', el('span', { class: 'undrawable', text: tr('italicNotShown') })));
  };
  if (get('Type') === 0) {
    showMessage(tr('needLineType'), tr('error'), 'warning');
    return;
  }
  openDialog(tr('spectrum'), body, async () => true, fill);
}

// The animation's speed in periods per second, in the window's range.
function animationSpeedDialog() {
  const body = el('fieldset', {}, el('legend', { text: tr('speed') }),
    row(caption(tr('periodsPerSecond'), 'PeriodsPerSecond'), edit('PeriodsPerSecond', 'short')));
  openDialog(tr('animation'), body, async (form) => {
    const value = await readReal(form, 'PeriodsPerSecond', MIN_PERIODS_PER_SECOND, MAX_PERIODS_PER_SECOND);
    if (value === null) return false;
    // The wave goes on from the instant shown.
    if (page.animating) {
      page.animationBase = currentPhase();
      page.animationStart = performance.now();
    }
    page.periodsPerSecond = value;
    return true;
  }, (form) => { form.elements.PeriodsPerSecond.value = formatReal(page.periodsPerSecond); });
}

function aboutDialog() {
  showMessage(`${tr('aboutText')}\n\n${tr('privacy')}\n${tr('teaching')}`, tr('aboutTitle'));
}

// ---- settings files: the same bytes in and out ----

async function loadFile(file) {
  // A file far larger than any the program writes is refused before a byte is read.
  if (file.size > api.maxSettingsFileSize()) {
    await showMessage(coreText(api.errorReadingFile()) + file.name);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const messages = api.loadSettings(bytes, file.name);
  for (const m of messages.list) await showMessage(coreText(m));
  if (messages.repaint) requestRepaint();
}

function saveFile() {
  const bytes = api.settingsBytes();
  const link = el('a', { download: 'kalvor.kcf', href: URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' })) });
  document.body.appendChild(link);
  link.click();
  setTimeout(() => { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
}

const fileInput = document.getElementById('file-input');
fileInput.addEventListener('change', () => {
  if (fileInput.files.length) loadFile(fileInput.files[0]);
  fileInput.value = '';
});

// ---- the readouts beside the picture, from the core's formulas ----

const READOUT_KEYS = ['mode', 'f', 'freeWavelength', 'fc', 'cutoffWavelength', 'kz', 'guideWavelength', 'vp', 'vg',
  'impedance', 'frequencyRatio', 'band', 'conductorLoss', 'dielectricLoss', 'groupDelay', 'breakdownPower'];

let shownReadouts = '';

function showReadouts() {
  const panel = document.getElementById('readouts');
  if (panel.hidden || !api) return;
  const json = api.readouts();
  if (json + lang === shownReadouts && panel.firstChild) return;
  shownReadouts = json + lang;
  const values = JSON.parse(json);
  const table = el('table');
  tr('rows').forEach(([name, unit, tip], i) => {
    // Below cut-off the impedance is a reactance.
    const key = values.belowCutoff && READOUT_KEYS[i] === 'impedance' ? 'reactance' : READOUT_KEYS[i];
    const row = el('tr', { title: tip }, el('td', { text: name }), el('td', { class: 'value', text: values[key] }),
      el('td', { text: unit }));
    table.appendChild(row);
  });
  const notes = [];
  if (values.belowCutoff) {
    notes.push(el('p', { id: 'below-cutoff', text: `${tr('noPropagation')}; ${tr('attenuation')} α = ${values.alpha} Np/m = ` +
      `${values.alphaDb} dB/m; 1/e ${tr('after')} ${values.decayLength} mm, 20 dB ${tr('after')} ${values.length20Db} mm` }));
  }
  panel.replaceChildren(el('h3', { text: tr('readouts'), id: 'readouts-title' }), table, ...notes);
}

// The picture in words for a screen reader: mode, guide, frequency and where the cuts are.
function updateDescription() {
  if (!api) return;
  if (get('Type') !== 1) {
    canvas.setAttribute('aria-label', tr('noLine'));
    return;
  }
  const mm = (metres) => formatReal(Number((metres * 1000).toPrecision(4)));
  const values = JSON.parse(api.readouts());
  const mode = `${get('WaveType') === 0 ? 'TE' : 'TM'}(${get('m')},${get('n')})`;
  const cut = (name, axis) => `${axis} = ${mm(get(name))} mm`;
  canvas.setAttribute('aria-label', `${tr('rectGuide')} ${mm(get('a'))} × ${mm(get('b'))} mm, ${tr('length')} ${mm(get('c'))} mm; ` +
    `${mode}, f = ${values.f} GHz; ${tr('cutsAt')} ${cut('IntersectionX', 'x')}, ${cut('IntersectionY', 'y')}, ${cut('IntersectionZ', 'z')}`);
  document.getElementById('picture-keys').textContent = tr('pictureKeys').replace('%1', page.keyAxis);
}

function setReadouts(on) {
  document.getElementById('readouts').hidden = !on;
  setAnimationLabel();
  showReadouts();
  requestRepaint();
}

// ---- the menu bar ----

const MENUS = [
  ['file', [['load', () => fileInput.click()], ['save', saveFile], ['reset', resetToStart], ['copyLink', () => classroom.copyLink()]]],
  ['line', [['lineType', lineTypeDialog], ['guideData', guideDataDialog]]],
  ['view', [['settings', graphicsDialog], ['extended', extendedDialog], null,
    ['readouts', () => setReadouts(document.getElementById('readouts').hidden)], ['animation', () => setAnimation(!page.animating)],
    ['animationSpeed', animationSpeedDialog], ['spectrumCommand', spectrumDialog]]],
  ['help', [['info', aboutDialog]]],
];

// The menu bar as a menu bar for assistive technology and the keyboard: Left and Right move
// between the menus, Down, Enter or Space opens one on its first item, Up and Down move in
// it, Esc closes it and gives the focus back to its title; only one title is a tab stop.
const CHECKABLE = new Set(['animation', 'readouts']);

function buildMenus() {
  const bar = document.getElementById('menubar');
  bar.textContent = '';
  bar.setAttribute('aria-label', APP_NAME);
  const heads = [];
  for (const [title, items] of MENUS) {
    const menu = el('div', { class: 'menu', role: 'none' });
    const head = el('button', { type: 'button', text: tr(title), 'data-menu': title, role: 'menuitem',
      'aria-haspopup': 'menu', 'aria-expanded': 'false', id: `menu-${title}`, tabindex: '-1' });
    const list = el('ul', { role: 'menu', 'aria-labelledby': head.id });
    for (const item of items) {
      if (!item) { list.appendChild(el('li', { class: 'separator', role: 'separator' })); continue; }
      const [key, action] = item;
      const b = el('button', { type: 'button', text: tr(key), 'data-command': key, tabindex: '-1',
        role: CHECKABLE.has(key) ? 'menuitemcheckbox' : 'menuitem' });
      // The title takes the focus, so that a form closing gives it back there.
      b.addEventListener('click', () => { closeMenus(); head.focus(); action(); });
      list.appendChild(el('li', { role: 'none' }, b));
    }
    head.addEventListener('click', (e) => {
      e.stopPropagation();
      const open = menu.classList.contains('open');
      closeMenus();
      if (!open) openMenu(menu, false);
    });
    menu.append(head, list);
    bar.appendChild(menu);
    heads.push(head);
  }
  const language = el('button', { type: 'button', id: 'lang', text: tr('language'), role: 'menuitem', tabindex: '-1',
    lang: lang === 'de' ? 'en' : 'de' });
  language.addEventListener('click', () => {
    lang = lang === 'de' ? 'en' : 'de';
    try { localStorage.setItem(LANGUAGE_KEY, lang); } catch { /* not remembered, still switched */ }
    document.documentElement.lang = lang;
    buildMenus();
    showReadouts();
    requestRepaint();
    document.getElementById('lang').focus();
  });
  bar.appendChild(language);
  heads.push(language);
  heads[0].tabIndex = 0;
  bar.onkeydown = (event) => menuKey(event, heads);
  setAnimationLabel();
}

function openMenu(menu, focusFirst) {
  menu.classList.add('open');
  menu.querySelector('[aria-haspopup]').setAttribute('aria-expanded', 'true');
  if (focusFirst) menu.querySelector('ul button').focus();
}

function menuKey(event, heads) {
  const target = event.target;
  const menu = target.closest('.menu');
  const inList = !!target.closest('ul');
  const title = menu ? menu.querySelector('[aria-haspopup]') : target;
  const index = heads.indexOf(title);
  const moveTo = (i) => {
    const next = heads[(i + heads.length) % heads.length];
    const wasOpen = !!(menu && menu.classList.contains('open'));
    closeMenus();
    for (const h of heads) h.tabIndex = -1;
    next.tabIndex = 0;
    next.focus();
    const nextMenu = next.closest('.menu');
    if (wasOpen && nextMenu) openMenu(nextMenu, true);
  };
  if (event.key === 'ArrowRight') moveTo(index + 1);
  else if (event.key === 'ArrowLeft') moveTo(index - 1);
  else if (event.key === 'Home' && !inList) moveTo(0);
  else if (event.key === 'End' && !inList) moveTo(heads.length - 1);
  else if (event.key === 'Escape' && menu && menu.classList.contains('open')) {
    closeMenus();
    title.focus();
  } else if (!inList && menu && (event.key === 'ArrowDown' || event.key === 'Enter' || event.key === ' ')) {
    closeMenus();
    openMenu(menu, true);
  } else if (inList && (event.key === 'ArrowDown' || event.key === 'ArrowUp' || event.key === 'Home' || event.key === 'End')) {
    const items = [...menu.querySelectorAll('ul button')];
    const at = items.indexOf(target);
    const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[event.key];
    items[(to + items.length) % items.length].focus();
  } else if (event.key === 'Tab') {
    closeMenus();
    return;
  } else {
    return;
  }
  event.preventDefault();
  event.stopPropagation();
}

function setAnimationLabel() {
  const item = document.querySelector('[data-command=animation]');
  if (item) {
    item.textContent = (page.animating ? '✓ ' : '') + tr('animation');
    item.setAttribute('aria-checked', String(page.animating));
  }
  const readouts = document.querySelector('[data-command=readouts]');
  if (readouts) {
    const shown = !document.getElementById('readouts').hidden;
    readouts.textContent = (shown ? '✓ ' : '') + tr('readouts');
    readouts.setAttribute('aria-checked', String(shown));
  }
}

function closeMenus() {
  for (const m of document.querySelectorAll('.menu.open')) {
    m.classList.remove('open');
    m.querySelector('[aria-haspopup]').setAttribute('aria-expanded', 'false');
  }
}
document.addEventListener('click', closeMenus);

// The window's shortcuts: Space runs and stops the wave, Ctrl+O loads, Ctrl+S saves. Not
// while a form is open, and Space not on a control that Space itself works.
document.addEventListener('keydown', (event) => {
  if (!api || anyDialogOpen()) return;
  const control = event.target.closest && event.target.closest('button, input, select, textarea, [role^=menuitem]');
  if (event.key === ' ' && !event.ctrlKey && !event.altKey && !event.metaKey && !control) {
    event.preventDefault();
    setAnimation(!page.animating);
  } else if ((event.ctrlKey || event.metaKey) && !event.altKey && (event.key === 'o' || event.key === 'O')) {
    event.preventDefault();
    fileInput.click();
  } else if ((event.ctrlKey || event.metaKey) && !event.altKey && (event.key === 's' || event.key === 'S')) {
    event.preventDefault();
    saveFile();
  }
});

// ---- start ----

// Says on the page what went wrong and what to do, in place of a blank picture.
function startFailed(text) {
  if (document.getElementById('start-failed')) return;
  const box = el('div', { id: 'start-failed', role: 'alert' }, el('p', { text }));
  document.getElementById('stage').appendChild(box);
  document.body.dataset.failed = '1';
}

// The compiled core, shared by the page and its workers. A server that sends the file with
// another type still gets it read; a missing or broken file gets a message.
async function compileCore() {
  const inlined = document.getElementById('kalvor-wasm');
  if (inlined) {
    const bytes = Uint8Array.from(atob(inlined.textContent.trim()), (c) => c.charCodeAt(0));
    return WebAssembly.compile(bytes);
  }
  let response;
  try {
    response = await fetch('kalvor.wasm');
  } catch (error) {
    throw new Error(tr('wasmMissing'));
  }
  if (!response.ok) throw new Error(tr('wasmMissing') + ` (HTTP ${response.status})`);
  try {
    return await WebAssembly.compile(await response.arrayBuffer());
  } catch (error) {
    throw new Error(tr('wasmBroken'));
  }
}

function bindCore(module) {
  const c = (name, ret, args) => module.cwrap(name, ret, args);
  const loadText = c('kalvor_load_settings_text', 'string', ['number', 'number', 'string']);
  const settingsText = c('kalvor_settings_text', 'number', []);
  const stateAddress = c('kalvor_state_address', 'number', ['number']);
  const stateSize = c('kalvor_state_size', 'number', [])();
  const keepPassResults = c('kalvor_keep_pass_results', null, []);
  return {
    reset: c('kalvor_reset', null, ['number']),
    get: c('kalvor_get', 'number', ['number', 'string']),
    set: c('kalvor_set', 'number', ['number', 'string', 'number']),
    copyState: c('kalvor_copy_state', null, ['number', 'number']),
    acceptGuideData: c('kalvor_accept_guide_data', 'string', []),
    clampCuts: c('kalvor_clamp_cuts', null, []),
    click: c('kalvor_click', 'number', ['number', 'number', 'number']),
    displayList: c('kalvor_display_list', 'string', ['number', 'number']),
    formatReal: c('kalvor_format_real', 'string', ['number']),
    readouts: c('kalvor_readouts', 'string', []),
    phaseAfter: c('kalvor_phase_after', 'number', ['number', 'number']),
    passBudget: c('kalvor_pass_budget', 'number', []),
    maxSettingsFileSize: c('kalvor_max_settings_file_size', 'number', []),
    speedOfLight: c('kalvor_speed_of_light', 'number', []),
    // The settings' ranges, the window's own.
    limits: (() => { let ranges = null; const read = c('kalvor_limits', 'string', []);
      return () => (ranges = ranges || JSON.parse(read())); })(),
    findStandardGuide: c('kalvor_find_standard_guide', 'number', ['number', 'number']),
    takeFrequency: c('kalvor_take_frequency', 'string', ['number']),
    spectrum: c('kalvor_spectrum', 'string', []),
    selectMode: c('kalvor_select_mode', 'string', ['number', 'number', 'number']),
    standardGuides: (() => { let list = null; const read = c('kalvor_standard_guides', 'string', []);
      return () => (list = list || JSON.parse(read())); })(),
    errorReadingFile: c('kalvor_error_reading_file', 'string', []),
    errorOpeningFile: c('kalvor_error_opening_file', 'string', []),
    errorWritingFile: c('kalvor_error_writing_file', 'string', []),
    // The live state's bytes, for the worker.
    stateBytes() {
      const address = stateAddress(0);
      return module.HEAPU8.slice(address, address + stateSize).buffer;
    },
    keepPassResults(bytes) {
      module.HEAPU8.set(new Uint8Array(bytes), stateAddress(2));
      keepPassResults();
    },
    settingsBytes() {
      const address = settingsText();
      let end = address;
      while (module.HEAPU8[end] !== 0) ++end;
      return module.HEAPU8.slice(address, end);
    },
    loadSettings(bytes, name) {
      const address = module._malloc(bytes.length + 1);
      module.HEAPU8.set(bytes, address);
      module.HEAPU8[address + bytes.length] = 0;
      const out = loadText(address, bytes.length, name).split('\n');
      module._free(address);
      return { repaint: out[0] === '1', list: out.slice(1) };
    },
  };
}

async function start() {
  document.documentElement.lang = lang;
  if (location.protocol === 'file:' && !document.getElementById('kalvor-wasm')) throw new Error(tr('fromDisk'));
  const missing = ['Worker', 'OffscreenCanvas', 'WebAssembly', 'createImageBitmap'].filter((name) => !(name in self));
  if (missing.length || typeof KalvorModule !== 'function') throw new Error(tr('oldBrowser'));
  renderer.module = await compileCore();
  core = await KalvorModule({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(renderer.module, imports).then((instance) => receive(instance, renderer.module));
      return {};
    },
  });
  api = bindCore(core);
  classroom.bind(core);
  renderer.budget = api.passBudget();
  renderer.worker = startWorker(true);
  renderer.spare = startWorker(false);
  // The page opens on the rectangular guide, so the picture shows at once, or on the state of
  // its address.
  api.reset(1);
  const linkMessages = classroom.openFromAddress();
  // The readouts beside the picture, or under it on a narrow screen.
  document.getElementById('readouts').hidden = false;
  classroom.setUpEmbedding();
  classroom.registerServiceWorker();
  buildMenus();
  showReadouts();
  requestRepaint();
  window.addEventListener('resize', () => requestRepaint());
  watchDeviceRatio();
  window.kalvorPage = { api, page, renderer, paint, setAnimation, parseReal, parseWhole, lang: () => lang,
    tr, coreText, textsWithoutDesktopEnglish };
  document.body.dataset.ready = '1';
  for (const message of linkMessages) await showMessage(message);
}

// Moving to a screen of another scale, or zooming the page, changes devicePixelRatio
// without always resizing the window. Not every browser reports it through the media
// query, so a slow check backs it up.
function watchDeviceRatio() {
  const query = matchMedia(`(resolution: ${deviceRatio()}dppx)`);
  query.addEventListener('change', () => {
    requestRepaint();
    watchDeviceRatio();
  }, { once: true });
}

setInterval(() => {
  if (api && !renderer.running && !page.pending && deviceRatio() !== page.ratio) requestRepaint();
}, 1000);

start().catch((error) => startFailed(String(error && error.message || error)));
