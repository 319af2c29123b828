// Writes the site's first page and what makes it installable and playable
// offline, from the core's own words (grax-page-words prints them as one
// JSON text):
//   index.html             the page with every language's words of the menu,
//                          help and about, and boot.js, written in
//   manifest-LANG.webmanifest  the page as an app, named in each language
//   sw.js                  the service worker: the whole site kept for
//                          offline play, under a name that changes with it
// make-page.mjs --words=grax-page-words.js --page=web/page --site=SITE
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const opt = {};
for (const arg of process.argv.slice(2)) {
  const m = /^--([a-z]+)=(.*)$/s.exec(arg);
  if (m) opt[m[1]] = m[2];
}
const { languages, words } = JSON.parse(execFileSync(process.execPath, [opt.words], { encoding: 'utf8' }));
const site = opt.site;
const first = languages[0];

// Text in HTML and in an inline script: nothing that could end either.
const html = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const inScript = (value) => JSON.stringify(value).replace(/</g, '\\u003c').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');

// The pictures with a variant in a language: pictures/LANG/NAME.svg.
const variants = [];
for (const entry of fs.readdirSync(path.join(site, 'pictures'), { withFileTypes: true })) {
  if (!entry.isDirectory()) continue;
  for (const file of fs.readdirSync(path.join(site, 'pictures', entry.name)).sort())
    if (file.endsWith('.svg')) variants.push(`${entry.name}/${file.slice(0, -4)}`);
}
variants.sort();

// The words the page shows before the core has come: all but the game
// screen's, which the core gives with the game.
const early = {};
for (const code of languages) {
  const { game, ...rest } = words[code];
  early[code] = rest;
}

// Every byte of the first page comes before the menu: the sources' comments
// and indentation stay in the sources.
const compactHtml = (text) => text.replace(/<!--[\s\S]*?-->\n?/g, '').replace(/^[ \t]+/gm, '');
const compactScript = (code) => code.split('\n').map((line) => line.trim()).filter((line) => line && !line.startsWith('//')).join('\n') + '\n';
const template = compactHtml(fs.readFileSync(path.join(opt.page, 'index.html'), 'utf8'));
const boot = compactScript(fs.readFileSync(path.join(opt.page, 'boot.js'), 'utf8'));
const data = `window.graxPage = {languages: ${inScript(languages)}, variants: ${inScript(variants)}, words: ${inScript(early)}};\n`;
let page = template
  .replace(/<html lang="[^"]*">/, `<html lang="${html(first)}">`)
  .replace('<title></title>', `<title>${html(words[first].menuWindow)}</title>`);
// The menu's words as the first language has them, in the HTML itself.
const word = (key) => key.split('.').reduce((at, part) => (at == null ? undefined : at[part]), words[first]);
page = page.replace(/<div id="frmMenu"[\s\S]*?\n<\/div>\n/, (menu) => menu
  .replace(/(<(\w+)\b[^>]*\bdata-word="([^"]+)"[^>]*>)(<\/\2>)/g, (all, open, tag, key, close) => `${open}${html(word(key) ?? '')}${close}`)
  .replace('<button id="cmdLanguage"></button>', `<button id="cmdLanguage">${languages.map((code) => (code === first ? `<span class="on">${html(code.toUpperCase())}</span>` : `<span>${html(code.toUpperCase())}</span>`)).join(' / ')}</button>`));
const bootTag = '<script src="boot.js"></script>';
if (!page.includes(bootTag)) throw new Error(`the page's template has no ${bootTag}`);
page = page.replace(bootTag, () => `<script>\n${data}${boot}</script>`);
fs.writeFileSync(path.join(site, 'index.html'), page);

// One manifest a language, the page picking the visitor's: the same app by
// its id whichever language installed it.
for (const code of languages) {
  const manifest = {
    id: './',
    name: words[code].title,
    short_name: words[code].title,
    lang: code,
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#15191d',
    theme_color: '#000000',
    icons: [{ src: 'pictures/icon.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' }],
  };
  fs.writeFileSync(path.join(site, `manifest-${code}.webmanifest`), JSON.stringify(manifest, null, 2) + '\n');
}

// Every file of the site, and a name for this build of them: a changed file
// is a new cache, and the old one goes.
const files = [];
(function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full);
    else files.push(path.relative(site, full).split(path.sep).join('/'));
  }
})(site);
const kept = files.filter((f) => f !== 'sw.js' && !f.startsWith('.'));
const hash = crypto.createHash('sha256');
for (const f of kept) {
  hash.update(f);
  hash.update('\0');
  hash.update(fs.readFileSync(path.join(site, f)));
  hash.update('\0');
}
const version = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(opt.page, 'sw.js'), 'utf8')
  .replace('const VERSION = null;', `const VERSION = ${inScript(version)};`)
  .replace('const FILES = [];', `const FILES = ${inScript(['./', ...kept])};`);
fs.writeFileSync(path.join(site, 'sw.js'), worker);
