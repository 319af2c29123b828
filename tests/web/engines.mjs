// The page played in Firefox or in WebKitGTK (--engine=firefox|webkit) as in
// Chromium: by keys alone, a victory and a defeat with the same seed and
// rolls as the native replay tool, every `state` line held against the
// tool's state; then a save, a reload of the page, a new game and a load,
// the checkpoint kept in the browser's storage as the desktop keeps it in
// its settings file. The play and the comparison are lib.mjs's own.
import fs from 'node:fs';
import path from 'node:path';
import { Faults, nativeSteps, options, playSteps, readScript, scratch, serve, sourceDir, stepsOf, waitReady } from './lib.mjs';
import { launchFirefox, launchWebKit } from './webdriver.mjs';

const opt = options();
const engines = { firefox: launchFirefox, webkit: launchWebKit };
if (!engines[opt.engine]) {
  console.log(`usage: engines.mjs --engine=${Object.keys(engines).join('|')} --site=DIR --replay=TOOL`);
  process.exit(2);
}
const faults = new Faults(`web_${opt.engine}`);
const scriptFile = (name) => path.join(sourceDir, 'tests/tools/scripts', `${name}.txt`);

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

// Every picture the page shows has arrived and was drawn: an SVG the engine
// cannot read would pass the comparison, which looks at file names only.
async function picturesDrawn(page, where) {
  const broken = () =>
    [...document.images]
      .filter((img) => img.getAttribute('src') && img.checkVisibility({ checkVisibilityCSS: true, checkOpacity: true }))
      .filter((img) => !img.complete || img.naturalWidth === 0)
      .map((img) => `${img.id || img.closest('[id]')?.id || '?'} (${img.getAttribute('src')})`);
  try {
    // The driver takes a function's source as well as a function.
    await page.waitForFunction(`() => (${broken})().length === 0`, undefined, { timeout: 20000 });
  } catch {
    for (const b of await page.evaluate(broken)) faults.add(where, `the picture ${b} is not drawn`);
  }
}

async function reportPageFaults(page, where) {
  for (const f of await page.pageFaults()) faults.add(where, f);
}

// Opens the site with the replay tool's first seed, waits for the menu.
async function open(browser, url, where) {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    await waitReady(page);
  } catch (e) {
    faults.add(where, `the page does not start: ${e.message.split('\n')[0]}`);
    await reportPageFaults(page, where).catch(() => {});
    await page.close().catch(() => {});
    return null;
  }
  return page;
}

const server = await serve(opt.site);
let browser;
try {
  browser = await engines[opt.engine]();
} catch (e) {
  faults.add(opt.engine, `the browser does not start: ${e.message}`);
  await server.close();
  faults.finish();
}
const url = `${server.url}?seed=1`;
try {
  // A whole game won and one lost.
  for (const [name, ending] of [['victory', 'picVictory'], ['mutant-defeat', 'picGameOver']]) {
    const steps = nativeSteps(opt.replay, readScript(scriptFile(name)), scratch(name));
    const page = await open(browser, url, name);
    if (!page) continue;
    const { ok, compared, skipped } = await playSteps(page, steps, faults, `${name}.txt`, { clock: true });
    for (const s of skipped) faults.add(`${name}.txt`, `a command was not played: ${s}`);
    const last = steps[steps.length - 1].after;
    if (!last.visible[ending]) faults.add(`${name}.txt`, `the native game does not end with ${ending}: the script no longer plays what this test is for`);
    if (ok) await picturesDrawn(page, `${name}.txt, the end`);
    await reportPageFaults(page, `${name}.txt`);
    faults.note(`${name}.txt in ${browser.version}: ${compared} states compared over ${steps.length} commands${ok ? ', all as the native game' : ''}`);
    await page.close();
  }

  // A save, a reload of the page, a new game and a load. The page reloaded
  // is a new run of the native tool on the same slot.
  {
    const where = 'save, reload, load';
    const script = readScript(scriptFile('checkpoint'));
    const toCheckpoint = script
      .slice(0, script.findIndex((c) => c.name === 'save'))
      .filter((c) => c.name !== 'state')
      .map((c) => c.text);
    const config = scratch('slot');
    const before = nativeSteps(opt.replay, stepsOf(['new', ...toCheckpoint, 'save', 'state'].join('\n')), config);
    const slot = fs.readFileSync(path.join(config, 'Quarmix', 'Quarmix.conf'), 'utf8');
    const after = nativeSteps(opt.replay, stepsOf('new\nstate\nload\nstate\n'), config);
    if (JSON.stringify(after[1].after) === JSON.stringify(after[3].after))
      faults.add(where, 'the checkpoint is the new game\'s start: a load after the reload would prove nothing');
    const page = await open(browser, url, where);
    if (page) {
      if ((await playSteps(page, before, faults, `${where} (before the reload)`, { clock: true })).ok) {
        const kept = await page.evaluate(() => localStorage.getItem('grax.settings'));
        if (savedIn(kept) === null) faults.add(where, `localStorage['grax.settings'] keeps no Save in [Torvin] after a save: ${JSON.stringify(kept)}`);
        else if (kept !== slot) faults.add(where, `localStorage['grax.settings'] is ${JSON.stringify(kept)}, not the desktop's settings text ${JSON.stringify(slot)}`);
        await reportPageFaults(page, `${where} (before the reload)`);
        await page.reload();
        try {
          await waitReady(page);
          const menu = await page.evaluate(() => document.getElementById('frmMenu').checkVisibility());
          if (!menu) faults.add(where, 'the reloaded page does not open on the menu');
          if ((await playSteps(page, after, faults, `${where} (after the reload)`, { clock: true })).ok)
            faults.note(`${where} in ${browser.version}: the checkpoint saved, kept over the reload and loaded as the native game`);
        } catch (e) {
          faults.add(where, `the reloaded page does not start: ${e.message.split('\n')[0]}`);
        }
      }
      await reportPageFaults(page, where);
      await page.close();
    }
  }
} catch (e) {
  faults.add(opt.engine, `the engine stopped answering: ${e.message}`);
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
