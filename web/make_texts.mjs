// The page's English from the desktop's translation file, at build time: every German source
// text with its English, mnemonics taken out, as one script the page loads before its own.
//   node make_texts.mjs TRANSLATIONS_TS OUTPUT_JS
import { readFileSync, writeFileSync } from 'node:fs';

const [tsFile, output] = process.argv.slice(2);
const ts = readFileSync(tsFile, 'utf8');

const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
const decode = (text) => text.replace(/&(amp|lt|gt|quot|apos|#(\d+)|#x([0-9a-fA-F]+));/g, (_, name, dec, hex) =>
  dec ? String.fromCodePoint(Number(dec)) : hex ? String.fromCodePoint(parseInt(hex, 16)) : entities[name]);
// "Datei &laden" is "Datei laden" on the page, which has no mnemonics; "&&" is one "&".
const plain = (text) => text.replace(/&&|&/g, (m) => (m === '&&' ? '&' : ''));

const english = {};
const contexts = {};
for (const context of ts.matchAll(/<context>\s*<name>([^<]*)<\/name>([\s\S]*?)<\/context>/g)) {
  const name = decode(context[1]);
  for (const message of context[2].matchAll(/<message>([\s\S]*?)<\/message>/g)) {
    const source = /<source>([\s\S]*?)<\/source>/.exec(message[1]);
    const translation = /<translation(?: type="([^"]*)")?>([\s\S]*?)<\/translation>/.exec(message[1]);
    if (!source || !translation || translation[1] === 'vanished' || translation[1] === 'obsolete') continue;
    const de = plain(decode(source[1]));
    const en = plain(decode(translation[2]));
    if (!en) continue;
    (contexts[name] ||= {})[de] = en;
    // The first context's English wins where two differ; the page names the context then.
    if (!(de in english)) english[de] = en;
  }
}
const script = '// Generated from translations/kalvor_en.ts by web/make_texts.mjs: do not edit.\n' +
  `'use strict';\nconst DESKTOP_ENGLISH = ${JSON.stringify(english, null, 0)};\n` +
  `const DESKTOP_ENGLISH_BY_CONTEXT = ${JSON.stringify(contexts, null, 0)};\n`;
writeFileSync(output, script);
console.log(`page texts: ${Object.keys(english).length} desktop texts with their English`);
