// The page in headless Chromium against the desktop render tool:
//   node browser_test.mjs SITE_DIR KALVOR_RENDER [SCREENSHOT_DIR]
// Checks that the lines on the page are the desktop picture's pixels (texts masked), that
// the forms give the desktop's German messages, that a click moves the cut as on the
// desktop, that a saved settings file loads in the render tool to the same picture, and that
// the animation advances. With SCREENSHOT_DIR it also saves screenshots in both languages.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser, readPng, serve, sleep } from './cdp.mjs';

const [site, render, screenshots] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'kalvor-web-test-'));
let failures = 0;
let checks = 0;

function check(name, ok, detail = '') {
  ++checks;
  if (ok) {
    console.log(`ok   ${name}`);
  } else {
    ++failures;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
}

// The render tool's picture and display list of a settings text at a size.
function renderDesktop(settings, width, height, name, scale = 1) {
  const file = join(work, `${name}.kcf`);
  writeFileSync(file, settings);
  const png = join(work, `${name}.png`);
  const list = join(work, `${name}.txt`);
  execFileSync(render, ['--settings', file, '--size', `${width}x${height}`, '--scale-factor', String(scale), '--png', png,
    '--display-list', list],
    { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  return { image: readPng(readFileSync(png)), list: readFileSync(list, 'utf8') };
}

function textBoxes(list) {
  const boxes = [];
  for (const line of list.split('\n')) {
    const m = /^text (-?\d+) (-?\d+) (-?\d+) (-?\d+) /.exec(line);
    if (m) boxes.push({ left: +m[1], top: +m[2], right: +m[3], bottom: +m[4] });
  }
  return boxes;
}

// The page's canvas, its texts, its size and its settings file bytes.
async function pagePicture(browser) {
  return browser.evaluate(`(async () => {
    // The picture of the newest request, once the worker has answered it (while the wave
    // runs, the one on screen).
    while (!kalvorPage.page.animating && (kalvorPage.renderer.running || kalvorPage.page.pending)) {
      await new Promise((r) => setTimeout(r, 10));
    }
    const c = document.getElementById('picture');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
    return { width: c.width, height: c.height, pixels: btoa(s),
             texts: kalvorPage.page.texts.map((t) => ({ left: t.left, top: t.top, right: t.right, bottom: t.bottom })),
             settings: Array.from(kalvorPage.api.settingsBytes()) };
  })()`);
}

// Compares the page with the render tool outside every text box of either; gives the number
// of differing pixels and the first one.
function comparePictures(pageShot, desktop) {
  const pixels = Buffer.from(pageShot.pixels, 'base64');
  const masks = [...pageShot.texts, ...textBoxes(desktop.list)];
  const { width, height } = pageShot;
  if (desktop.image.width !== width || desktop.image.height !== height) return { count: -1, first: 'size differs' };
  let count = 0, first = '', inked = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (masks.some((r) => x >= r.left && x < r.right && y >= r.top && y < r.bottom)) continue;
      const i = (y * width + x) * 4;
      if (pixels[i] !== 255 || pixels[i + 1] !== 255 || pixels[i + 2] !== 255) ++inked;
      const same = pixels[i] === desktop.image.pixels[i] && pixels[i + 1] === desktop.image.pixels[i + 1] &&
        pixels[i + 2] === desktop.image.pixels[i + 2];
      if (!same) {
        if (!count) first = `(${x}, ${y}) page ${pixels.subarray(i, i + 3).join(',')} desktop ${desktop.image.pixels.subarray(i, i + 3).join(',')}`;
        ++count;
      }
    }
  }
  return { count, first, inked };
}

async function setMode(browser, waveType, m, n) {
  return browser.evaluate(`(async () => {
    const api = kalvorPage.api;
    api.copyState(0, 1);
    api.set(1, 'WaveType', ${waveType}); api.set(1, 'm', ${m}); api.set(1, 'n', ${n});
    const message = api.acceptGuideData();
    if (message === '') api.copyState(1, 0);
    await kalvorPage.paint();
    return message;
  })()`);
}

// Types into a form and presses OK; gives the message box's caption and text, where the
// focus went and whether the form stayed open.
async function formMessage(browser, command, values) {
  return browser.evaluate(`(async () => {
    const until = async (condition) => {
      for (let i = 0; i < 200 && !condition(); ++i) await new Promise((r) => setTimeout(r, 10));
    };
    await until(() => !document.querySelector('dialog'));
    document.querySelector('[data-command=${command}]').click();
    const form = document.querySelector('dialog.form form');
    for (const [name, value] of Object.entries(${JSON.stringify(values)})) {
      if (form.elements[name].type === 'text') form.elements[name].value = value;
      else form.querySelector('#' + name + '-' + value).click();
    }
    form.querySelector('button[value=ok]').click();
    await until(() => document.getElementById('message'));
    const box = document.getElementById('message');
    if (!box) return null;
    const result = { caption: box.querySelector('h2').textContent, text: box.querySelector('p').textContent };
    box.close();
    // The form puts the focus back on the refused field once the message has closed.
    await until(() => !document.getElementById('message') && document.activeElement.tagName === 'INPUT');
    await new Promise((r) => setTimeout(r, 50));
    result.focus = document.activeElement.name;
    result.formOpen = !!document.querySelector('dialog.form[open]');
    const dialog = document.querySelector('dialog.form');
    if (dialog) dialog.close('cancel');
    await until(() => !document.querySelector('dialog'));
    return result;
  })()`);
}

const server = await serve(site);
const browser = await Browser.launch();
try {
  await browser.setViewport(1280, 800);
  await browser.open(server.url + 'index.html?lang=de');

  // The lines of the page are the desktop's pixels.
  for (const [name, waveType, m, n] of [['default TE(1,1)', 0, 1, 1], ['TM(2,1)', 1, 2, 1], ['TE(1,0)', 0, 1, 0]]) {
    const message = await setMode(browser, waveType, m, n);
    check(`${name}: mode accepted`, message === '', message);
    const shot = await pagePicture(browser);
    const desktop = renderDesktop(Buffer.from(shot.settings), shot.width, shot.height, name.replace(/\W/g, ''));
    const { count, first, inked } = comparePictures(shot, desktop);
    // The lines must be there to compare: tens of thousands of drawn pixels.
    check(`${name}: ${shot.width}x${shot.height} page pixels outside texts equal the render tool's (${inked} drawn)`,
      count === 0 && inked > 20000, `${count} differ, first ${first}`);
  }

  // Forms: the desktop's German messages, the focus back on the field.
  await setMode(browser, 0, 1, 1);
  let box = await formMessage(browser, 'guideData', { b: 'abc' });
  check('guide data: "abc" in b', box && box.caption === 'Kalvor' && box.text === 'Geben Sie bitte eine Zahl ein.' && box.focus === 'b' && box.formOpen, JSON.stringify(box));
  box = await formMessage(browser, 'guideData', { WaveParamSelect: 1, FreeWavelength: '0.02' });
  check('guide data: free wavelength beyond cut-off',
    box && box.text === 'Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!', JSON.stringify(box));
  box = await formMessage(browser, 'guideData', { WaveType: 1, n: '0' });
  check('guide data: TM with n 0', box && box.text === 'n: ungültiger Wert für E-Welle!', JSON.stringify(box));
  box = await formMessage(browser, 'guideData', { m: '0', n: '0' });
  check('guide data: TE(0,0)', box && box.text === 'm und n dürfen nicht beide 0 sein!', JSON.stringify(box));
  check('TE(0,1) is a mode the page draws', (await setMode(browser, 0, 0, 1)) === '');
  // Below cut-off with the choice ticked: accepted with kz = 0, and the readouts say so.
  const below = await browser.evaluate(`(async () => {
    const until = async (condition) => {
      for (let i = 0; i < 300 && !condition(); ++i) await new Promise((r) => setTimeout(r, 10));
    };
    document.querySelector('[data-command=guideData]').click();
    const form = document.querySelector('dialog.form form');
    form.querySelector('#WaveParamSelect-1').click();
    form.elements.FreeWavelength.value = '0.03';
    form.elements.BelowCutoff.checked = true;
    form.querySelector('button[value=ok]').click();
    await until(() => !document.querySelector('dialog'));
    await kalvorPage.paint();
    await until(() => document.getElementById('below-cutoff'));
    const note = document.getElementById('below-cutoff');
    return { kz: kalvorPage.api.get(0, 'kz'), choice: kalvorPage.api.get(0, 'BelowCutoff'), note: note && note.textContent };
  })()`);
  check('below cut-off: accepted as the decaying field, the readouts give α',
    below && below.kz === 0 && below.choice === 1 && /keine Ausbreitung.*Np\/m.*dB\/m/.test(below.note || ''),
    JSON.stringify(below));
  await browser.evaluate(`(async () => {
    const api = kalvorPage.api;
    api.copyState(0, 1);
    api.set(1, 'BelowCutoff', 0); api.set(1, 'WaveParamSelect', 0); api.set(1, 'kz', 500);
    api.acceptGuideData();
    api.copyState(1, 0);
    await kalvorPage.paint();
  })()`);
  await setMode(browser, 0, 1, 1);
  box = await formMessage(browser, 'guideData', { m: '1.5' });
  check('guide data: m not whole', box && box.text === 'Geben Sie bitte eine ganze Zahl ein.' && box.focus === 'm', JSON.stringify(box));
  box = await formMessage(browser, 'guideData', { EpsilonR: '0.5' });
  check('guide data: εr below 1', box && box.text === 'εr: ungültiger Wert!', JSON.stringify(box));
  box = await formMessage(browser, 'settings', { Threshold: '30', Precision: '0' });
  check('graphics: Precision 0', box && box.text === 'Geben Sie bitte eine ganze Zahl zwischen 1 und 10000 ein.' &&
    box.focus === 'Precision' && box.formOpen, JSON.stringify(box));
  check('graphics: the values before the refused one are taken over',
    (await browser.evaluate(`[kalvorPage.api.get(0, 'Threshold'), kalvorPage.api.get(0, 'Precision')].join()`)) === '30,2');
  box = await formMessage(browser, 'settings', { WaitingPeriod: '100.5' });
  check('graphics: pause 100.5', box && box.text === 'Geben Sie bitte eine Zahl zwischen 0 und 100 ein.', JSON.stringify(box));
  box = await formMessage(browser, 'extended', { ArrowSize: '101' });
  check('extended: an arrow size of 101', box && box.text === 'Geben Sie bitte eine ganze Zahl zwischen -100 und 100 ein.' &&
    box.focus === 'ArrowSize', JSON.stringify(box));
  box = await formMessage(browser, 'extended', { LineNumberHxz: '101' });
  check('extended: a line count of 101', box && box.text === 'Geben Sie bitte eine ganze Zahl zwischen 0 und 100 ein.' &&
    box.focus === 'LineNumberHxz', JSON.stringify(box));
  await browser.evaluate(`kalvorPage.api.set(0, 'Threshold', 20)`);
  check('guide data: refused forms change nothing',
    (await browser.evaluate(`[kalvorPage.api.get(0, 'kz'), kalvorPage.api.get(0, 'WaveType'), kalvorPage.api.get(0, 'b')].join()`)) === '500,0,0.01');

  // The forms read numbers as the desktop does: blanks around, a sign, no signed zero for
  // whole numbers, nothing beyond the number; a real too small for a double reads as zero.
  const parsed = await browser.evaluate(`(() => {
    const w = kalvorPage.parseWhole, r = kalvorPage.parseReal;
    return [w(' 12\t'), w('+7'), w('-0'), w('+0'), w('0'), w('007'), w('2147483647'), w('2147483648'), w('-2147483648'),
            w('1e3'), w(''), w('１'), r(' .5 '), r('5.'), r('-1.5e-3'), r('1e400'), r('1e-400'), r('inf'), r('1e'),
            r('0x10'), r('1,5'), r('.'), r('+.5e+1')];
  })()`);
  const expected = [12, 7, null, null, 0, 7, 2147483647, null, -2147483648, null, null, null, 0.5, 5, -0.0015, null, 0,
    null, null, null, null, null, 5];
  check('form numbers read as on the desktop', JSON.stringify(parsed) === JSON.stringify(expected), JSON.stringify(parsed));

  // A left click in the side view moves the cross-section's cut along z, as the desktop rule.
  const layout = await browser.evaluate(`(() => { const g = (n) => kalvorPage.api.get(0, n);
    const r = document.getElementById('picture').getBoundingClientRect();
    return { left: g('ViewYZ.Left'), right: g('ViewYZ.Right'), top: g('ViewYZ.Top'), bottom: g('ViewYZ.Bottom'),
             scale: g('Scale'), z: g('IntersectionZ'), x0: r.left, y0: r.top }; })()`);
  const clickX = layout.left + Math.round((layout.right - layout.left) * 0.7);
  const clickY = Math.round((layout.top + layout.bottom) / 2);
  // A drag first: the cut follows the pointer while the button is held.
  await browser.mouse('mousePressed', layout.x0 + clickX - 40.5, layout.y0 + clickY + 0.5, 'left');
  await browser.command('Input.dispatchMouseEvent', { type: 'mouseMoved', x: layout.x0 + clickX - 20.5, y: layout.y0 + clickY + 0.5, button: 'left', buttons: 1 });
  await sleep(50);
  const dragged = await browser.evaluate(`kalvorPage.api.get(0, 'IntersectionZ')`);
  await browser.mouse('mouseReleased', layout.x0 + clickX - 20.5, layout.y0 + clickY + 0.5, 'left');
  check('a drag in the side view moves the cut with the pointer', dragged === (clickX - 21 - layout.left) / layout.scale,
    `${dragged} vs ${(clickX - 21 - layout.left) / layout.scale}`);
  await browser.mouse('mousePressed', layout.x0 + clickX + 0.5, layout.y0 + clickY + 0.5, 'left');
  await browser.mouse('mouseReleased', layout.x0 + clickX + 0.5, layout.y0 + clickY + 0.5, 'left');
  await sleep(100);
  const movedZ = await browser.evaluate(`kalvorPage.api.get(0, 'IntersectionZ')`);
  check('click in the side view sets IntersectionZ = (x - left) / Scale', movedZ === (clickX - layout.left) / layout.scale && movedZ !== layout.z,
    `${movedZ} vs ${(clickX - layout.left) / layout.scale}`);
  const afterClick = await pagePicture(browser);
  const desktopAfterClick = renderDesktop(Buffer.from(afterClick.settings), afterClick.width, afterClick.height, 'click');
  const clickCompare = comparePictures(afterClick, desktopAfterClick);
  check('after the click the page equals the render tool on the saved state', clickCompare.count === 0, clickCompare.first);

  // A finger: a tap in the cross-section acts as the left button (x), a held press as the
  // right one (y).
  const cross = await browser.evaluate(`(() => { const g = (n) => kalvorPage.api.get(0, n);
    return { left: g('ViewXY.Left'), top: g('ViewXY.Top'), scale: g('Scale') }; })()`);
  await browser.command('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  const touchAt = async (dx, dy, holdMs) => {
    const point = { x: layout.x0 + cross.left + dx + 0.5, y: layout.y0 + cross.top + dy + 0.5 };
    await browser.command('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await sleep(holdMs);
    await browser.command('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(100);
  };
  await touchAt(30, 20, 50);
  const tapped = await browser.evaluate(`[kalvorPage.api.get(0, 'IntersectionX'), kalvorPage.api.get(0, 'IntersectionY')]`);
  await touchAt(40, 25, 900);
  const held = await browser.evaluate(`[kalvorPage.api.get(0, 'IntersectionX'), kalvorPage.api.get(0, 'IntersectionY')]`);
  await browser.command('Emulation.setTouchEmulationEnabled', { enabled: false });
  check('a tap moves the x cut, a held touch the y cut', tapped[0] === 30 / cross.scale && held[0] === tapped[0] &&
    held[1] === 25 / cross.scale, JSON.stringify({ tapped, held }));

  // A settings file saved by the page: the render tool reads it and writes it back byte for
  // byte, and draws the page's own display list (texts aside, which each side measures in its
  // own font).
  await setMode(browser, 1, 2, 1);
  const saved = Buffer.from(await browser.evaluate('Array.from(kalvorPage.api.settingsBytes())'));
  const savedFile = join(work, 'saved.kcf');
  const resaved = join(work, 'resaved.kcf');
  writeFileSync(savedFile, saved);
  execFileSync(render, ['--settings', savedFile, '--save', resaved, '--size', '900x600', '--display-list', join(work, 'saved.txt')],
    { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  check('saved file reads and writes back byte for byte in the render tool', readFileSync(resaved).equals(saved));
  const withoutTexts = (list) => list.split('\n').filter((l) => !l.startsWith('text ')).join('\n');
  const pageList = await browser.evaluate('kalvorPage.api.displayList(900, 600)');
  check('saved file draws the page\'s display list in the render tool',
    withoutTexts(pageList) === withoutTexts(readFileSync(join(work, 'saved.txt'), 'utf8')) && pageList.split('\n').length > 100);

  // The menu's own save and load: the download is the file the render tool read above, and
  // loading a file through the file field applies it.
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work });
  await browser.evaluate(`document.querySelector('[data-command=save]').click()`);
  const downloaded = join(work, 'kalvor.kcf');
  for (let i = 0; i < 100 && !existsSync(downloaded); ++i) await sleep(50);
  check('"Datei speichern" downloads the same bytes', existsSync(downloaded) && readFileSync(downloaded).equals(saved));
  const te31 = join(work, 'te31.kcf');
  writeFileSync(te31, saved.toString('latin1').replace('WaveType=1\r\n', 'WaveType=0\r\n').replace('m=2\r\n', 'm=3\r\n'), 'latin1');
  const { root } = await browser.command('DOM.getDocument');
  const { nodeId } = await browser.command('DOM.querySelector', { nodeId: root.nodeId, selector: '#file-input' });
  await browser.command('DOM.setFileInputFiles', { nodeId, files: [te31] });
  await sleep(300);
  check('"Datei laden" through the file field applies the file',
    (await browser.evaluate(`[kalvorPage.api.get(0, 'WaveType'), kalvorPage.api.get(0, 'm')].join()`)) === '0,3');

  // Loading a file through the page: a refused file shows its message and changes nothing.
  const refused = await browser.evaluate(`(() => {
    const bytes = new TextEncoder().encode('Kalvor Simulation\\r\\nKalvor Version 1.04\\r\\nFile-Format: 1.0\\r\\n-----\\r\\nm=-1\\r\\n');
    return { result: kalvorPage.api.loadSettings(bytes, 'bad.kcf'), m: kalvorPage.api.get(0, 'm') };
  })()`);
  check('a refused settings file gives a message and changes nothing', refused.result.list.length > 0 && refused.m === 3, JSON.stringify(refused));

  // The readouts beside the picture: the core's values of the current mode.
  await setMode(browser, 0, 1, 1);
  const readouts = await browser.evaluate(`Array.from(document.querySelectorAll('#readouts tr')).map((r) => r.children[1].textContent)`);
  check('readouts of the default: TE(1,1), f 29.89 GHz, λ0 10.03 mm, λg 12.57 mm',
    readouts[0] === 'TE(1,1)' && readouts[1] === '29.89' && readouts[2] === '10.03' && readouts[6] === '12.57', readouts.join(' '));
  await setMode(browser, 1, 2, 1);
  check('readouts follow the mode', (await browser.evaluate(`document.querySelector('#readouts td.value').textContent`)) === 'TM(2,1)');

  // PTFE in WR-90, TE(1,0) at 10 GHz, through the form: the filled guide's losses, and the file keeps the filling.
  const filled = await browser.evaluate(`(async () => {
    const api = kalvorPage.api;
    const names = ['a', 'b', 'm', 'n', 'WaveType', 'WaveParamSelect', 'kz', 'FreeWavelength', 'EpsilonR', 'LossTangent', 'Conductivity'];
    const before = Object.fromEntries(names.map((k) => [k, api.get(0, k)]));
    const until = async (condition) => {
      for (let i = 0; i < 200 && !condition(); ++i) await new Promise((r) => setTimeout(r, 10));
    };
    document.querySelector('[data-command=guideData]').click();
    const form = document.querySelector('dialog.form form');
    const values = { a: '0.02286', b: '0.01016', m: '1', n: '0', FreeWavelength: '0.0299792458', EpsilonR: '2.08', LossTangent: '4e-4' };
    for (const [k, v] of Object.entries(values)) form.elements[k].value = v;
    form.querySelector('#WaveType-0').click();
    form.querySelector('#WaveParamSelect-1').click();
    form.querySelector('button[value=ok]').click();
    await until(() => !document.querySelector('dialog'));
    await kalvorPage.paint();
    const rows = Array.from(document.querySelectorAll('#readouts tr')).map((r) => [r.children[0].textContent, r.children[1].textContent]);
    const file = new TextDecoder().decode(api.settingsBytes());
    for (const k of names) api.set(0, k, before[k]);
    await kalvorPage.paint();
    return { rows: Object.fromEntries(rows), file };
  })()`);
  check('a filled guide through the form: fc 4.547 GHz, αc 0.1135 dB/m, αd 0.5895 dB/m, the file keeps εr',
    filled.rows.fc === '4.547' && filled.rows['αc'] === '0.1135' && filled.rows['αd'] === '0.5895' &&
    filled.file.includes('\r\nEpsilonR=2.08\r\n') && filled.file.includes('\r\nLossTangent=4.e-004\r\n'), JSON.stringify(filled));

  // Too much work: the pass leaves renderers out and the caption says so, on the page too.
  const heavyNotice = `(async () => {
    const api = kalvorPage.api;
    for (const k of ['Exy', 'Exz', 'Eyz', 'Hxy', 'Hxz', 'Hyz']) api.set(0, 'LineNumber' + k, 100);
    api.set(0, 'Precision', 10000);
    await kalvorPage.paint();
    const texts = kalvorPage.page.texts.map((t) => t.text).join(' ');
    for (const k of ['Exy', 'Exz', 'Eyz']) api.set(0, 'LineNumber' + k, 5);
    for (const k of ['Hxy', 'Hxz', 'Hyz']) api.set(0, 'LineNumber' + k, 7);
    api.set(0, 'Precision', 2);
    await kalvorPage.paint();
    return texts;
  })()`;
  const notice = await browser.evaluate(heavyNotice);
  check('the work-limit notice shows in the caption', notice.includes('Zu viele Berechnungen:'), notice);
  // In English the core writes the English notice and captions.
  await browser.evaluate(`document.getElementById('lang').click()`);
  const englishNotice = await browser.evaluate(heavyNotice);
  await browser.evaluate(`document.getElementById('lang').click()`);
  check('in English the notice and captions are English',
    englishNotice.includes('Too many calculations:') && englishNotice.includes('H field lines') &&
      !englishNotice.includes('Zu viele'), englishNotice);

  // One source of texts: every page text has the desktop's English, and the page shows it.
  const ts = readFileSync(new URL('../../translations/kalvor_en.ts', import.meta.url), 'utf8');
  const desktopEnglish = (german) => {
    const escaped = german.replace(/&/g, '&amp;').replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const m = new RegExp(`<source>${escaped.replace(/ /g, '(?:&amp;)? ?')}</source>\\s*<translation>([^<]*)</translation>`).exec(ts);
    return m ? m[1].replace(/&amp;&amp;/g, '\u0000').replace(/&amp;/g, '').replace(/\u0000/g, '&') : null;
  };
  const untranslated = await browser.evaluate('kalvorPage.textsWithoutDesktopEnglish()');
  check('every page text has the desktop\'s English translation', untranslated.length === 0, untranslated.join(' | '));
  await browser.open(server.url + 'index.html?lang=en');
  const english = await browser.evaluate(`(async () => {
    const until = async (condition) => { for (let i = 0; i < 200 && !condition(); ++i) await new Promise((r) => setTimeout(r, 10)); };
    const item = (command) => document.querySelector('[data-command=' + command + ']').textContent.replace(/^✓ /, '');
    document.querySelector('[data-command=guideData]').click();
    const form = document.querySelector('dialog.form form');
    const te = form.querySelector('label[for=WaveParamSelect-0]') && form.querySelector('label[for=WaveType-0]').textContent.trim();
    form.elements.m.value = '-1';
    form.querySelector('button[value=ok]').click();
    await until(() => document.getElementById('message'));
    const check = document.getElementById('message').querySelector('p').textContent;
    document.getElementById('message').close();
    await until(() => !document.getElementById('message'));
    document.querySelector('dialog.form').close();
    const bytes = new TextEncoder().encode('Kalvor Simulation\\r\\nKalvor Version 1.04\\r\\nFile-Format: 1.0\\r\\n-----\\r\\nm=-1\\r\\n');
    const loaded = kalvorPage.api.loadSettings(bytes, 'bad.kcf').list.map((m) => kalvorPage.coreText ? kalvorPage.coreText(m) : m);
    return { lineType: item('lineType'), readouts: item('readouts'), te, check, loaded };
  })()`);
  check('in English the page uses the desktop\'s words: menu, form, check message',
    english.lineType === desktopEnglish('Leitungs&art') && english.lineType === 'Line type' &&
      english.readouts === desktopEnglish('Kenndaten') && english.te === desktopEnglish('&H-Welle (TE)') &&
      english.check === desktopEnglish('m: ungültiger Wert!'), JSON.stringify(english));
  check('in English a refused file value says the desktop\'s verdict',
    english.loaded.length === 1 && english.loaded[0].endsWith(': ' + desktopEnglish('ungültiger Wert!')), JSON.stringify(english.loaded));
  await browser.open(server.url + 'index.html?lang=de');

  // The travelling wave moves the picture.
  const before = (await pagePicture(browser)).pixels;
  await browser.evaluate('kalvorPage.setAnimation(true)');
  await sleep(400);
  const phase = await browser.evaluate('kalvorPage.page.shownPhase');
  const during = (await pagePicture(browser)).pixels;
  await browser.evaluate('kalvorPage.setAnimation(false)');
  check('animation advances the phase and changes the picture', phase > 0 && during !== before, `phase ${phase}`);
  // Stopping keeps the instant shown: the phase stays and the picture does not change.
  await sleep(100);
  const stopped = await browser.evaluate(`(async () => {
    const phase = kalvorPage.page.phase, pictures = kalvorPage.page.pictures;
    await kalvorPage.paint();
    return { phase, shown: kalvorPage.page.shownPhase, pictures, later: kalvorPage.page.pictures };
  })()`);
  const afterStop = (await pagePicture(browser)).pixels;
  check('stopping keeps the phase shown', stopped.phase > 0 && stopped.phase === stopped.shown &&
    afterStop === (await pagePicture(browser)).pixels, JSON.stringify(stopped));

  // A heavy state with the animation running: the page's own thread stays free, a change
  // cancels the running pass, Stop takes effect at once, and the work limit's notice shows.
  await browser.open(server.url + 'index.html?lang=de');
  const heavy = await browser.evaluate(`(async () => {
    const api = kalvorPage.api, page = kalvorPage.page, renderer = kalvorPage.renderer;
    api.copyState(0, 1);
    api.set(1, 'm', 10000); api.set(1, 'n', 0); api.set(1, 'c', 2000);
    const accepted = api.acceptGuideData();
    api.copyState(1, 0);
    api.set(0, 'Precision', 1000);
    let last = performance.now(), gap = 0;
    const beat = setInterval(() => { const now = performance.now(); gap = Math.max(gap, now - last); last = now; }, 10);
    const wait = (ms) => new Promise((r) => setTimeout(r, ms));
    document.querySelector('[data-command=animation]').click();
    await wait(1500);
    const picturesBefore = page.pictures;
    // A drag over the side view: each move is a change that cancels the frame in the worker.
    const cancelledBefore = renderer.cancelled;
    const yz = { left: api.get(0, 'ViewYZ.Left'), top: api.get(0, 'ViewYZ.Top') };
    for (let i = 0; i < 5; ++i) { api.click(0, yz.left + 10 + 5 * i, yz.top + 10); kalvorPage.paint(); await wait(60); }
    const cancelled = renderer.cancelled - cancelledBefore;
    await wait(1500);
    const stopStart = performance.now();
    document.querySelector('[data-command=animation]').click();
    const stopMs = performance.now() - stopStart;
    const picturesAtStop = page.pictures, phaseAtStop = page.shownPhase;
    await wait(1500);
    clearInterval(beat);
    return { accepted, gap, cancelled, stopMs, shown: picturesAtStop, afterStop: page.pictures - picturesAtStop,
             animating: page.animating, phase: page.phase, phaseAtStop, picturesBefore,
             texts: page.texts.map((t) => t.text).join(' ') };
  })()`);
  console.log(`     heavy state: ${JSON.stringify(heavy)}`);
  check('heavy state with the animation: the heartbeat never gaps more than 100 ms',
    heavy.accepted === '' && heavy.gap < 100 && heavy.shown > 0, JSON.stringify(heavy));
  check('heavy state: a change cancels the running pass', heavy.cancelled > 0, JSON.stringify(heavy));
  check('heavy state: Stop takes effect at once and keeps the phase shown', heavy.stopMs < 200 && heavy.afterStop <= 1 &&
    !heavy.animating && heavy.phase === heavy.phaseAtStop, JSON.stringify(heavy));
  check('heavy state: the work-limit notice shows', heavy.texts.includes('Zu viele Berechnungen:'), heavy.texts);

  // Crisp at every scale: the canvas in device pixels equals the render tool at the same
  // scale factor, texts aside.
  for (const ratio of [1, 2, 3]) {
    await browser.setViewport(640, 420, ratio);
    await browser.open(server.url + 'index.html?lang=de');
    const shot = await pagePicture(browser);
    const css = await browser.evaluate(`(() => { const r = document.getElementById('picture').getBoundingClientRect(); return [r.width, r.height]; })()`);
    const desktop = renderDesktop(Buffer.from(shot.settings), shot.width, shot.height, `ratio${ratio}`, ratio);
    const { count, first, inked } = comparePictures(shot, desktop);
    check(`device pixel ratio ${ratio}: ${shot.width}x${shot.height} canvas backs ${css.join('x')} CSS pixels and equals ` +
      `kalvor-render --scale-factor ${ratio} outside texts (${inked} drawn)`,
      count === 0 && inked > 5000 && shot.width === Math.round(css[0] * ratio) && shot.height === Math.round(css[1] * ratio),
      `${count} differ, first ${first}`);
  }
  // Zooming the page changes the ratio without a resize: the picture follows.
  await browser.setViewport(640, 420, 1);
  await browser.open(server.url + 'index.html?lang=de');
  await browser.setViewport(640, 420, 2);
  await sleep(1500);
  check('a change of the device pixel ratio redraws at the new scale',
    (await browser.evaluate(`[kalvorPage.page.ratio, document.getElementById('picture').width / document.getElementById('picture').getBoundingClientRect().width].join()`)) === '2,2');

  // Loading: a file over the desktop's 1 MiB is refused with its message before it is read;
  // one of exactly 1 MiB is read (and refused for what it holds).
  await browser.setViewport(1280, 800, 1);
  await browser.open(server.url + 'index.html?lang=de');
  for (const [size, refusedUnread] of [[1048577, true], [1048576, false]]) {
    const big = join(work, 'big.kcf');
    writeFileSync(big, Buffer.alloc(size, 0x41));
    const { root: bigRoot } = await browser.command('DOM.getDocument');
    const { nodeId: bigNode } = await browser.command('DOM.querySelector', { nodeId: bigRoot.nodeId, selector: '#file-input' });
    await browser.command('DOM.setFileInputFiles', { nodeId: bigNode, files: [big] });
    const message = await browser.evaluate(`(async () => {
      for (let i = 0; i < 200 && !document.getElementById('message'); ++i) await new Promise((r) => setTimeout(r, 10));
      const box = document.getElementById('message');
      const text = box ? box.querySelector('p').textContent : null;
      if (box) box.close();
      await new Promise((r) => setTimeout(r, 50));
      return text;
    })()`);
    check(`a file of ${size} bytes ${refusedUnread ? 'is refused unread' : 'is read'}`,
      (message === 'Error reading file:big.kcf') === refusedUnread && message !== null, message);
  }

  // The shortcuts: Space runs and stops the wave, Ctrl+S saves.
  const key = async (keyText, code, modifiers = 0) => {
    const k = { key: keyText, code, windowsVirtualKeyCode: keyText === ' ' ? 32 : keyText.toUpperCase().charCodeAt(0), modifiers };
    await browser.command('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...k });
    await browser.command('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
  };
  await browser.evaluate('document.activeElement.blur()');
  await key(' ', 'Space');
  const spaceOn = await browser.evaluate('kalvorPage.page.animating');
  await sleep(200);
  await key(' ', 'Space');
  const spaceOff = await browser.evaluate('kalvorPage.page.animating');
  check('Space starts and stops the animation', spaceOn === true && spaceOff === false);
  rmSync(join(work, 'kalvor.kcf'), { force: true });
  await key('s', 'KeyS', 2);
  for (let i = 0; i < 100 && !existsSync(join(work, 'kalvor.kcf')); ++i) await sleep(50);
  check('Ctrl+S saves the settings file', existsSync(join(work, 'kalvor.kcf')) &&
    readFileSync(join(work, 'kalvor.kcf')).equals(Buffer.from(await browser.evaluate('Array.from(kalvorPage.api.settingsBytes())'))));

  // The language chosen in the bar is the next visit's; the icon is the desktop's.
  await browser.evaluate(`document.getElementById('lang').click()`);
  await browser.open(server.url + 'index.html');
  const remembered = await browser.evaluate('kalvorPage.lang()');
  await browser.evaluate(`document.getElementById('lang').click()`);
  await browser.open(server.url + 'index.html');
  check('the language chosen is remembered', remembered === 'en' && (await browser.evaluate('kalvorPage.lang()')) === 'de');
  const icon = await browser.evaluate(`(async () => { const r = await fetch(document.querySelector('link[rel=icon]').href); return r.ok ? await r.text() : null; })()`);
  check('the favicon is the desktop icon', icon === readFileSync(new URL('../../src/ui/resources/org.kalvor.Kalvor.svg', import.meta.url), 'utf8'));

  // A page that cannot start says why: opened from disk, or without its WebAssembly file.
  const startMessage = async (url) => {
    await browser.command('Page.navigate', { url });
    for (let i = 0; i < 100; ++i) {
      const text = await browser.evaluate(`document.getElementById('start-failed') ? document.getElementById('start-failed').textContent : ''`).catch(() => '');
      if (text) return text;
      await sleep(50);
    }
    return '';
  };
  const fromDisk = await startMessage('file://' + resolve(site, 'index.html') + '?lang=en');
  check('opened from disk, the page says to serve it', fromDisk.includes('./web.sh') && fromDisk.includes('http://'), fromDisk);
  const partial = join(work, 'partial-site');
  mkdirSync(partial);
  for (const name of readdirSync(site)) if (name !== 'kalvor.wasm') copyFileSync(join(site, name), join(partial, name));
  const partialServer = await serve(partial);
  const missingWasm = await startMessage(partialServer.url + 'index.html?lang=en');
  partialServer.close();
  check('without kalvor.wasm the page says the file is missing', missingWasm.includes('kalvor.wasm is missing'), missingWasm);

  // The guide form's standard guides and frequency, as on the desktop, kept through a saved
  // file byte for byte.
  await browser.open(server.url + 'index.html?lang=de');
  const byFrequency = await browser.evaluate(`(async () => {
    const until = async (condition) => { for (let i = 0; i < 200 && !condition(); ++i) await new Promise((r) => setTimeout(r, 10)); };
    const open = () => { document.querySelector('[data-command=guideData]').click(); return document.querySelector('dialog.form form'); };
    let form = open();
    const choice = form.elements.Standard;
    const wr90 = [...choice.options].find((o) => o.text.startsWith('WR-90:'));
    choice.value = wr90.value;
    choice.dispatchEvent(new Event('change'));
    const typed = [form.elements.a.value, form.elements.b.value];
    form.querySelector('#WaveParamSelect-2').click();
    form.elements.Frequency.value = '0';
    form.querySelector('button[value=ok]').click();
    await until(() => document.getElementById('message'));
    const refused = document.getElementById('message') && document.getElementById('message').querySelector('p').textContent;
    document.getElementById('message').close();
    await until(() => !document.getElementById('message'));
    form.elements.Frequency.value = '20';
    form.querySelector('button[value=ok]').click();
    await until(() => !document.querySelector('dialog.form'));
    await kalvorPage.paint();
    const api = kalvorPage.api;
    const state = { a: api.get(0, 'a'), b: api.get(0, 'b'), select: api.get(0, 'WaveParamSelect'), lambda: api.get(0, 'FreeWavelength'),
      kz: api.get(0, 'kz') };
    form = open();
    const shown = { choice: form.querySelector('input[name=WaveParamSelect]:checked').value, f: form.elements.Frequency.value,
      standard: choice.options.length && form.elements.Standard.selectedOptions[0].text, user: form.elements.Standard.options[0].text };
    form.elements.a.value = '0.02';
    form.elements.a.dispatchEvent(new Event('input'));
    shown.afterEdit = form.elements.Standard.selectedOptions[0].text;
    document.querySelector('dialog.form').close();
    return { wr90: wr90.text, typed, refused, state, shown, count: choice.options.length };
  })()`);
  check('guide form: WR-90 fills a and b, 0 GHz refused with the desktop message, 20 GHz taken as the free wavelength',
    byFrequency.wr90 === 'WR-90: 22.86 × 10.16 mm, 8.2–12.4 GHz' && byFrequency.typed.join() === '0.02286,0.01016' &&
      byFrequency.refused === 'Frequenz: ungültiger Wert!' && byFrequency.state.a === 0.02286 && byFrequency.state.select === 1 &&
      byFrequency.state.lambda === 299792458 / (20 * 1e9) && byFrequency.state.kz > 0,
    JSON.stringify(byFrequency));
  check('guide form reopened: the frequency chosen and shown, the standard guide named, "benutzerdefiniert" once a differs',
    byFrequency.shown.choice === '2' && byFrequency.shown.f === '20' && byFrequency.shown.standard === byFrequency.wr90 &&
      byFrequency.shown.afterEdit === 'benutzerdefiniert', JSON.stringify(byFrequency.shown));
  const frequencyFile = Buffer.from(await browser.evaluate('Array.from(kalvorPage.api.settingsBytes())'));
  writeFileSync(join(work, 'frequency.kcf'), frequencyFile);
  execFileSync(render, ['--settings', join(work, 'frequency.kcf'), '--save', join(work, 'frequency-resaved.kcf'), '--size', '100x100',
    '--display-list', join(work, 'frequency.txt')], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  const reloaded = await browser.evaluate(`(() => {
    const api = kalvorPage.api;
    api.reset(1);
    const result = api.loadSettings(new Uint8Array(${JSON.stringify(Array.from(readFileSync(join(work, 'frequency-resaved.kcf'))))}), 'f.kcf');
    return { messages: result.list, bytes: Array.from(api.settingsBytes()) };
  })()`);
  check('the frequency and standard guide round-trip through the render tool and back byte for byte',
    readFileSync(join(work, 'frequency-resaved.kcf')).equals(frequencyFile) && reloaded.messages.length === 0 &&
      Buffer.from(reloaded.bytes).equals(frequencyFile), JSON.stringify(reloaded.messages));

  // The mode spectrum: the modes by cut-off with the window's words; a click draws the mode at
  // the same frequency, one above it is refused with the window's message.
  await browser.open(server.url + 'index.html?lang=de');
  const spectrum = await browser.evaluate(`(async () => {
    const until = async (condition) => { for (let i = 0; i < 200 && !condition(); ++i) await new Promise((r) => setTimeout(r, 10)); };
    const api = kalvorPage.api;
    const lambda = api.get(0, 'FreeWavelength');
    document.querySelector('[data-command=spectrumCommand]').click();
    const dialog = document.querySelector('dialog.form');
    const buttons = () => [...dialog.querySelectorAll('ul.modes button')];
    const modes = buttons().map((b) => ({ label: b.textContent, mode: b.dataset.mode, pressed: b.getAttribute('aria-pressed'),
      fc: Number(/fc = ([0-9.]+) GHz/.exec(b.title)[1]), title: b.title }));
    buttons().find((b) => b.dataset.mode === '0,2,0').click();
    await kalvorPage.paint();
    const chosen = { waveType: api.get(0, 'WaveType'), m: api.get(0, 'm'), n: api.get(0, 'n'), lambda: api.get(0, 'FreeWavelength'),
      pressed: buttons().filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.dataset.mode) };
    const above = buttons().filter((b) => b.classList.contains('cut-off'))[0];
    above.click();
    await until(() => document.getElementById('message'));
    const refusal = document.getElementById('message') ? document.getElementById('message').querySelector('p').textContent : '';
    if (document.getElementById('message')) document.getElementById('message').close();
    await until(() => !document.getElementById('message'));
    const heading = dialog.querySelector('p').textContent;
    dialog.close();
    return { modes, chosen, refusal, lambda, heading, above: above.textContent, m: api.get(0, 'm') };
  })()`);
  const fcs = spectrum.modes.map((m) => m.fc);
  check('spectrum: the modes by cut-off, TE10 first, the drawn one marked, the window\'s words',
    spectrum.modes.length >= 5 && spectrum.modes[0].mode === '0,1,0' && fcs.every((f, i) => i === 0 || f >= fcs[i - 1]) &&
      spectrum.modes.filter((m) => m.pressed === 'true').map((m) => m.mode).join() === '0,1,1' &&
      spectrum.heading.startsWith('Moden bis ') && spectrum.modes[0].title.includes('ausbreitungsfähig bei dieser Frequenz'),
    JSON.stringify(spectrum.modes.slice(0, 6)));
  check('spectrum: a click draws TE(2,0) at the same frequency; a mode above it is refused and nothing changes',
    spectrum.chosen.m === 2 && spectrum.chosen.n === 0 && spectrum.chosen.waveType === 0 && spectrum.chosen.lambda === spectrum.lambda &&
      spectrum.chosen.pressed.join() === '0,2,0' && spectrum.refusal.includes('nicht ausbreitungsfähig: ihre Grenzfrequenz ist fc =') &&
      spectrum.refusal.startsWith(spectrum.above + ' ist bei f = ') && spectrum.m === 2,
    JSON.stringify({ chosen: spectrum.chosen, refusal: spectrum.refusal }));

  // "Startzustand" gives back the state the page opened on, byte for byte, at rest at phase 0.
  await browser.open(server.url + 'index.html?lang=de');
  const reset = await browser.evaluate(`(async () => {
    const api = kalvorPage.api;
    const opened = Array.from(api.settingsBytes());
    api.set(0, 'Precision', 7); api.set(0, 'ColorE', 0x123456); api.set(0, 'IntersectionZ', 0.001);
    kalvorPage.setAnimation(true);
    await new Promise((r) => setTimeout(r, 200));
    const changed = Array.from(api.settingsBytes());
    document.querySelector('[data-command=reset]').click();
    await kalvorPage.paint();
    return { same: JSON.stringify(Array.from(api.settingsBytes())) === JSON.stringify(opened),
             changed: JSON.stringify(changed) !== JSON.stringify(opened), animating: kalvorPage.page.animating,
             phase: kalvorPage.page.shownPhase };
  })()`);
  check('"Startzustand" restores the opening state byte for byte, the wave at rest at phase 0',
    reset.same && reset.changed && !reset.animating && reset.phase === 0, JSON.stringify(reset));

  const filledSpectrum = await browser.evaluate(`(async () => {
    kalvorPage.api.set(0, 'EpsilonR', 4);
    document.querySelector('[data-command=spectrumCommand]').click();
    const dialog = document.querySelector('dialog.form');
    const first = dialog.querySelector('ul.modes button');
    const result = { heading: dialog.querySelector('p').textContent, first: first.dataset.mode,
      fc: Number(/fc = ([0-9.]+) GHz/.exec(first.title)[1]) };
    dialog.close();
    kalvorPage.api.set(0, 'EpsilonR', 1);
    return result;
  })()`);
  check('spectrum of a guide filled with εr = 4: every cut-off halved, the title names the filling',
    filledSpectrum.first === '0,1,0' && Math.abs(filledSpectrum.fc - spectrum.modes[0].fc / 2) < 0.001 && filledSpectrum.heading.endsWith(', gefüllt mit εr = 4.000'),
    JSON.stringify(filledSpectrum));

  // Keyboard only: the menu bar, a form, a cut and the save, with no mouse.
  await browser.setViewport(1280, 800, 1);
  await browser.open(server.url + 'index.html?lang=de');
  const press = async (keyText, code, modifiers = 0, vk = 0) => {
    const k = { key: keyText, code, windowsVirtualKeyCode: vk || (keyText.length === 1 ? keyText.toUpperCase().charCodeAt(0) : 0), modifiers };
    await browser.command('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...k });
    if (keyText.length === 1 && !(modifiers & 2)) await browser.command('Input.dispatchKeyEvent', { type: 'char', text: keyText, ...k });
    await browser.command('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
    await sleep(30);
  };
  const KEYS = { Tab: ['Tab', 9], Enter: ['Enter', 13], Escape: ['Escape', 27], ArrowRight: ['ArrowRight', 39],
    ArrowLeft: ['ArrowLeft', 37], ArrowDown: ['ArrowDown', 40], ArrowUp: ['ArrowUp', 38] };
  const named = async (name, modifiers = 0) => {
    if (name !== 'Enter') return press(name, KEYS[name][0], modifiers, KEYS[name][1]);
    // Enter as a keyboard gives it, with its character, which activates buttons and forms.
    const k = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, modifiers };
    await browser.command('Input.dispatchKeyEvent', { type: 'keyDown', text: '\r', ...k });
    await browser.command('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
    await sleep(30);
  };
  const focused = () => browser.evaluate(`(() => { const e = document.activeElement;
    return e.dataset.menu || e.dataset.command || e.name || e.id || e.tagName; })()`);
  // Tabs until the target has the focus; throws with the stops it passed when it never does.
  const tabTo = async (target) => {
    const passed = [];
    for (let i = 0; i < 30 && (await focused()) !== target; ++i) {
      await named('Tab');
      passed.push(await focused());
    }
    if ((await focused()) !== target) throw new Error(`Tab never reached ${target}: ${passed.join(' ')}`);
    return target;
  };
  const firstStop = await tabTo('file');
  await named('ArrowRight');
  const onLine = await focused();
  await named('ArrowDown');
  const firstItem = await focused();
  await named('Escape');
  const afterEscape = { focus: await focused(), open: await browser.evaluate(`!!document.querySelector('.menu.open')`) };
  await named('ArrowDown');
  await named('ArrowDown');
  const secondItem = await focused();
  await named('Enter');
  await sleep(100);
  const formFocus = await focused();
  await tabTo('m');
  await browser.evaluate(`document.activeElement.select()`);
  await press('2', 'Digit2');
  await named('Enter');
  await sleep(200);
  const afterForm = { m: await browser.evaluate(`kalvorPage.api.get(0, 'm')`), focus: await focused(),
    open: await browser.evaluate(`!!document.querySelector('dialog[open]')`) };
  check('keyboard: Tab reaches the menu bar, arrows move and open, Esc closes and keeps the focus, Enter opens the form',
    firstStop === 'file' && onLine === 'line' && firstItem === 'lineType' && afterEscape.focus === 'line' && !afterEscape.open &&
      secondItem === 'guideData' && formFocus === 'a',
    JSON.stringify({ firstStop, onLine, firstItem, afterEscape, secondItem, formFocus }));
  check('keyboard: m typed and taken, the form closed, the focus back on its menu', afterForm.m === 2 &&
    afterForm.focus === 'line' && !afterForm.open, JSON.stringify(afterForm));
  await tabTo('picture');
  const cutsNow = () => browser.evaluate(`(async () => { await new Promise((r) => setTimeout(r, 50));
    const g = (n) => kalvorPage.api.get(0, n); return { x: g('IntersectionX'), y: g('IntersectionY'), z: g('IntersectionZ'), scale: g('Scale') }; })()`);
  const start = await cutsNow();
  await named('ArrowRight');
  const oneRight = await cutsNow();
  await named('ArrowRight', 8);
  const shiftRight = await cutsNow();
  await press('x', 'KeyX');
  await named('ArrowLeft');
  const xLeft = await cutsNow();
  await named('ArrowDown');
  const yDown = await cutsNow();
  const px = (v) => Math.round(v * start.scale);
  check('keyboard: arrows move the cuts a pixel, Shift ten, x chooses the x cut, Down moves y',
    px(oneRight.z) === px(start.z) + 1 && px(shiftRight.z) === px(start.z) + 11 && px(xLeft.x) === px(start.x) - 1 &&
      xLeft.z === shiftRight.z && px(yDown.y) === px(start.y) + 1 && yDown.x === xLeft.x,
    JSON.stringify({ start, oneRight, shiftRight, xLeft, yDown }));
  const description = await browser.evaluate(`document.getElementById('picture').getAttribute('aria-label')`);
  check('the picture is described: guide, mode, frequency, cuts', description.includes('TE(2,1)') && description.includes('GHz') &&
    description.includes(`z = ${Number((yDown.z * 1000).toPrecision(4))} mm`), description);
  rmSync(join(work, 'kalvor.kcf'), { force: true });
  await press('s', 'KeyS', 2);
  for (let i = 0; i < 100 && !existsSync(join(work, 'kalvor.kcf')); ++i) await sleep(50);
  const keySaved = existsSync(join(work, 'kalvor.kcf')) ? readFileSync(join(work, 'kalvor.kcf'), 'latin1') : '';
  check('keyboard: Ctrl+S saves the mode and cuts set by keys', keySaved.includes('m=2\r\n') &&
    keySaved.includes(`IntersectionZ=`) && keySaved === Buffer.from(await browser.evaluate('Array.from(kalvorPage.api.settingsBytes())')).toString('latin1'));

  // The accessibility audit: no serious or critical finding on the page, with a menu open, in
  // every form and in a message box, in both languages.
  const axeSource = readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
  const audit = async () => {
    await browser.evaluate(`if (!window.axe) { ${axeSource} }; true`);
    return browser.evaluate(`(async () => {
      const r = await axe.run(document, { resultTypes: ['violations'] });
      return r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => v.id + ' ' + v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', '));
    })()`);
  };
  const findings = [];
  for (const language of ['de', 'en']) {
    await browser.open(`${server.url}index.html?lang=${language}`);
    findings.push(...(await audit()).map((f) => `${language} page: ${f}`));
    await browser.evaluate(`document.querySelector('[data-menu=view]').click()`);
    findings.push(...(await audit()).map((f) => `${language} menu: ${f}`));
    await browser.evaluate(`document.body.click()`);
    for (const command of ['lineType', 'guideData', 'settings', 'extended', 'animationSpeed', 'spectrumCommand', 'info']) {
      await browser.evaluate(`document.querySelector('[data-command=${command}]').click()`);
      await sleep(50);
      findings.push(...(await audit()).map((f) => `${language} ${command}: ${f}`));
      await browser.evaluate(`document.querySelector('dialog[open]').close()`);
      await sleep(50);
    }
  }
  check('accessibility audit (axe-core): no serious or critical violations', findings.length === 0, findings.join('; '));
  const unnamed = await browser.evaluate(`(async () => {
    document.querySelector('[data-command=extended]').click();
    await new Promise((r) => setTimeout(r, 50));
    const controls = [...document.querySelectorAll('dialog[open] input, dialog[open] button')].filter((e) => !e.hidden);
    const names = controls.map((e) => e.getAttribute('aria-label') || (e.labels && e.labels.length ? e.labels[0].textContent.trim() : '') || e.textContent.trim());
    document.querySelector('dialog[open]').close();
    document.querySelector('[data-command=settings]').click();
    await new Promise((r) => setTimeout(r, 50));
    const colours = [...document.querySelectorAll('dialog[open] [data-colour]')].map((b) =>
      [b.getAttribute('aria-label'), b.querySelector('.swatch').style.backgroundColor]);
    document.querySelector('dialog[open]').close();
    return { count: controls.length, unnamed: names.filter((n) => !n).length, distinct: new Set(names).size, colours };
  })()`);
  check('every control of the extended form has its own name; colour buttons say what they colour and show it',
    unnamed.count >= 33 && unnamed.unnamed === 0 && unnamed.distinct === unnamed.count &&
      unnamed.colours.length === 6 && unnamed.colours[0][0] === 'Background Colour #ffffff' && unnamed.colours[0][1] === 'rgb(255, 255, 255)' &&
      unnamed.colours.every(([name, shown]) => name && shown),
    JSON.stringify(unnamed));

  // A phone: the picture over the readouts, and neither the page nor any form wider than the
  // screen.
  await browser.setViewport(390, 844, 3);
  await browser.open(server.url + 'index.html?lang=de');
  const phone = await browser.evaluate(`(async () => {
    const wide = [];
    const over = (name, e) => { if (e.scrollWidth > e.clientWidth) wide.push(name + ' ' + e.scrollWidth + '>' + e.clientWidth); };
    over('page', document.documentElement);
    for (const command of ['lineType', 'guideData', 'settings', 'extended', 'spectrumCommand']) {
      document.querySelector('[data-command=' + command + ']').click();
      await new Promise((r) => setTimeout(r, 50));
      const d = document.querySelector('dialog.form');
      over(command, d);
      over(command + ' in the page', document.documentElement);
      d.close();
      await new Promise((r) => setTimeout(r, 20));
    }
    const stage = document.getElementById('stage').getBoundingClientRect();
    const readouts = document.getElementById('readouts').getBoundingClientRect();
    return { wide, stageWidth: stage.width, stacked: readouts.top >= stage.bottom - 1 && readouts.width >= 389,
             canvas: document.getElementById('picture').width };
  })()`);
  check('phone 390x844: no sideways overflow of the page or a form, the readouts under a full-width picture',
    phone.wide.length === 0 && phone.stageWidth === 390 && phone.stacked && phone.canvas === 1170, JSON.stringify(phone));
  await browser.setViewport(1280, 800, 1);

  if (screenshots) {
    mkdirSync(screenshots, { recursive: true });
    for (const [width, height] of [[1280, 800], [390, 844]]) {
      for (const lang of ['de', 'en']) {
        await browser.setViewport(width, height);
        await browser.open(`${server.url}index.html?lang=${lang}`);
        await sleep(100);
        writeFileSync(join(screenshots, `page-${width}x${height}-${lang}.png`), await browser.screenshot());
        for (const command of ['guideData', 'settings', 'extended']) {
          await browser.evaluate(`document.querySelector('[data-command=${command}]').click()`);
          await sleep(100);
          writeFileSync(join(screenshots, `${command}-${width}x${height}-${lang}.png`), await browser.screenshot());
          await browser.evaluate(`document.querySelector('dialog.form').close()`);
          await sleep(50);
        }
      }
    }
    console.log(`screenshots in ${screenshots}`);
  }
} catch (error) {
  ++failures;
  console.log(`FAIL ${error.stack || error}`);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${checks} checks, ${failures} failed`);
process.exit(failures || checks === 0 ? 1 : 0);
