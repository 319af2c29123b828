// Checkpoints in the browser's storage: a save survives a reload and a load
// brings the game back, in the language chosen before the reload; every
// other character of the stored settings (a NUL, a lone surrogate) is kept
// by a save exactly as the desktop keeps the bytes of its file, and the
// language kept after such a line is read; storage that refuses to keep or
// to give the settings leaves the game playable and the log saying what the
// desktop says when its settings file cannot be written or read. The native
// replay tool plays the same commands on a slot file of its own, or on one
// that cannot be written, and the page must show what it shows.
import fs from 'node:fs';
import path from 'node:path';
import { Faults, launch, nativeSteps, openGame, options, play, playSteps, readScript, scratch, serve, sourceDir, stepsOf, waitReady } from './lib.mjs';

const opt = options();
const faults = new Faults('web_checkpoint');

// The way to the first checkpoint of the checkpoint script: the commands
// before its first save.
const script = readScript(path.join(sourceDir, 'tests/tools/scripts/checkpoint.txt'));
const toCheckpoint = script
  .slice(0, script.findIndex((c) => c.name === 'save'))
  .filter((c) => c.name !== 'state')
  .map((c) => c.text);

const slotFile = (config) => path.join(config, 'Quarmix', 'Quarmix.conf');
// The value of Save in the settings text's [Torvin] section.
const savedIn = (text) => {
  let section = '';
  for (const line of (text || '').split(/\r?\n/)) {
    const head = /^\[(.*)\]$/.exec(line.trim());
    if (head) section = head[1];
    else if (section === 'Torvin' && line.startsWith('Save=')) return line.slice(5);
  }
  return null;
};
const told = (page) => page.evaluate(() => document.getElementById('told')?.textContent.trim() ?? null);

// A string's UTF-16 code units as bytes: UTF-8, a lone surrogate as the three
// bytes UTF-8 would give its code point. The settings text a page keeps, as
// a file on the desktop would hold it.
function bytesOf(text) {
  const out = [];
  for (let i = 0; i < text.length; ++i) {
    let c = text.charCodeAt(i);
    const low = text.charCodeAt(i + 1);
    if (c >= 0xd800 && c < 0xdc00 && low >= 0xdc00 && low < 0xe000) {
      c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
      ++i;
    }
    if (c < 0x80) out.push(c);
    else if (c < 0x800) out.push(0xc0 | (c >> 6), 0x80 | (c & 0x3f));
    else if (c < 0x10000) out.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 0x3f), 0x80 | (c & 0x3f));
    else out.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 0x3f), 0x80 | ((c >> 6) & 0x3f), 0x80 | (c & 0x3f));
  }
  return Buffer.from(out);
}

const server = await serve(opt.site);
const browser = await launch();
let savedTold = null; // what the page tells of a save that worked
try {
  // A save, a reload of the page, a new game and a load.
  {
    const where = 'save, reload, load';
    const config = scratch('slot');
    const before = nativeSteps(opt.replay, stepsOf(['new', ...toCheckpoint, 'save', 'state'].join('\n')), config);
    const slot = fs.readFileSync(slotFile(config), 'utf8');
    // The page reloaded is a new run of the tool on the same slot, in the
    // language chosen before the reload.
    const after = nativeSteps(opt.replay, stepsOf('lang en\nnew\nstate\nload\nstate\n'), config);
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, where);
    if ((await playSteps(page, before, faults, `${where} (before the reload)`)).ok) {
      savedTold = await told(page);
      faults.note(`${where}: saved as the desktop saves; #told then says ${JSON.stringify(savedTold)}`);
      const kept = await page.evaluate(() => localStorage.getItem('grax.settings'));
      if (savedIn(kept) === null) faults.add(where, `localStorage['grax.settings'] keeps no Save in [Torvin] after a save: ${JSON.stringify(kept)}`);
      else if (savedIn(kept) !== savedIn(slot))
        faults.add(where, `the page saved ${JSON.stringify(savedIn(kept))}, the desktop's file keeps ${JSON.stringify(savedIn(slot))}`);
      else if (kept !== slot) faults.add(where, `localStorage['grax.settings'] is ${JSON.stringify(kept)}, not the desktop's settings text ${JSON.stringify(slot)}`);
      // English by the menu's switch, kept beside the save in the same
      // section, and chosen again after the reload over the browser's
      // Russian.
      for (const c of stepsOf('menu\nlang en\n')) {
        const fault = await play(page, c, null, {});
        if (fault) faults.add(`${where}: «${c.text}»`, fault);
      }
      const both = await page.evaluate(() => localStorage.getItem('grax.settings'));
      if (savedIn(both) !== savedIn(slot)) faults.add(where, `the language switch lost the save: ${JSON.stringify(both)}`);
      if (!/^\[Torvin\][^[]*^Language=en$/m.test(both)) faults.add(where, `the language switch is not kept in [Torvin]: ${JSON.stringify(both)}`);
      await page.reload();
      await waitReady(page);
      const menu = await page.evaluate(() => document.getElementById('frmMenu').checkVisibility());
      if (!menu) faults.add(where, 'the reloaded page does not open on the menu');
      const lang = await page.evaluate(() => document.documentElement.lang);
      if (lang !== 'en') faults.add(where, `the reloaded page speaks «${lang}», not the English chosen before`);
      if ((await playSteps(page, after, faults, `${where} (after the reload)`)).ok) faults.note(`${where}: the load after the reload shows what the desktop's shows`);
    }
    await context.close();
  }

  // Other text in the stored settings, kept around the save: the page's text
  // after a save is, byte for byte, the desktop's file after the same save
  // on the same text; the language is read wherever it stands.
  const others = [
    { name: 'a NUL in another section, English after it', text: '[Other]\nA=1\u0000B\nC=2\n[Torvin]\nLanguage=en\n', language: 'en' },
    { name: 'lone surrogates', text: '[Other]\nA=\uD800x\nB=y\uDC00\n[Torvin]\nLanguage=ru\n', language: 'ru' },
    { name: 'no line end, a comment, CR LF', text: '; kept\r\n[General]\r\nZ=\u00e9\u0000\r\n[Torvin]\r\nLanguage=en', language: 'en' },
  ];
  for (const row of others) {
    const config = scratch('others');
    fs.mkdirSync(path.dirname(slotFile(config)), { recursive: true });
    fs.writeFileSync(slotFile(config), bytesOf(row.text));
    const steps = nativeSteps(opt.replay, stepsOf([`lang ${row.language}`, 'new', ...toCheckpoint, 'save', 'state'].join('\n')), config);
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, row.name, {
      init: (text) => {
        if (!sessionStorage.getItem('stored')) localStorage.setItem('grax.settings', text);
        sessionStorage.setItem('stored', '1');
      },
      initArg: row.text,
    });
    const lang = await page.evaluate(() => document.documentElement.lang);
    if (lang !== row.language) faults.add(row.name, `the page starts in «${lang}», not in the «${row.language}» kept in the settings`);
    else if ((await playSteps(page, steps, faults, row.name)).ok) {
      const kept = await page.evaluate(() => localStorage.getItem('grax.settings'));
      const file = fs.readFileSync(slotFile(config));
      if (!bytesOf(kept).equals(file)) faults.add(row.name, `the page keeps ${JSON.stringify(kept)}, the desktop's file after the same save ${JSON.stringify(file.toString('latin1'))}`);
      else faults.note(`${row.name}: the settings after a save are the desktop's, byte for byte`);
    }
    await context.close();
  }

  // Storage that will not keep the settings, or will not give them back.
  // Each page keeps the real storage aside to look into it afterwards.
  const broken = [
    {
      name: 'setItem throws (storage full)',
      init: () => {
        window.__read = Storage.prototype.getItem.bind(localStorage);
        Storage.prototype.setItem = function () {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
    },
    {
      name: 'getItem throws',
      init: () => {
        window.__read = Storage.prototype.getItem.bind(localStorage);
        Storage.prototype.getItem = function () {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        };
      },
    },
    {
      name: 'localStorage itself throws (storage disabled)',
      init: () => {
        window.__read = Storage.prototype.getItem.bind(localStorage);
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('Access is denied for this document.', 'SecurityError');
          },
        });
      },
    },
  ];
  // The desktop's settings file that cannot be read or written: a folder
  // where the file should be (a file's mode does not stop root).
  const config = scratch('unwritable');
  fs.mkdirSync(slotFile(config), { recursive: true });
  const steps = nativeSteps(opt.replay, stepsOf(['new', 'state', 'load', 'state', ...toCheckpoint, 'save', 'state'].join('\n')), config);
  for (const row of broken) {
    let opened;
    try {
      opened = await openGame(browser, `${server.url}?seed=1`, faults, row.name, { init: row.init, quiet: true });
    } catch (e) {
      faults.add(row.name, `the game does not start: ${e.message.split('\n')[0]}`);
      continue;
    }
    const { context, page } = opened;
    if ((await playSteps(page, steps, faults, row.name)).ok) {
      const kept = await page.evaluate(() => window.__read('grax.settings'));
      if (savedIn(kept) !== null) faults.add(row.name, `the storage keeps a save after all: ${JSON.stringify(kept)}`);
      const now = await told(page);
      if (savedTold && now === savedTold) faults.add(row.name, `#told says what a save that worked says: ${JSON.stringify(now)}`);
      faults.note(`${row.name}: the game starts, loads and saves as the desktop with a settings file it cannot use; #told after the save: ${JSON.stringify(now)}`);
    }
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
