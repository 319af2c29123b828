// The page's start. A core that cannot come (a missing file, a page opened
// from the disk, a browser without WebAssembly) is said in one visible line,
// in the visitor's language, under the menu and a real title, and «новая
// игра» then starts nothing; a page from the disk asks for no manifest and
// no service worker. On a slow network (400 ms, 400 kbit/s) the menu is
// drawn, in words and pictures, before the core has come; a note says the
// game is loading, «новая игра» pressed then says it is starting, to the eye
// and to a screen reader, and the game starts by itself once the core is
// there, as the native replay tool has it. The words are the core's own, as
// grax-page-words prints them.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { Faults, differences, launch, nativeSteps, options, scratch, serve, shown, stepsOf } from './lib.mjs';

const opt = options();
const faults = new Faults('web_start');
const words = JSON.parse(execFileSync(process.execPath, [path.join(opt.out, 'grax-page-words.js')], { encoding: 'utf8' })).words;
const missing = path.join(scratch('missing'), 'nothing-here');
const locales = [['ru-RU', 'ru'], ['en-US', 'en']];

const cases = [
  { name: 'grax-core.wasm missing', mounts: { '/grax-core.wasm': missing }, reason: 'cannotLoad' },
  { name: 'grax-core.js missing', mounts: { '/grax-core.js': missing }, reason: 'cannotLoad' },
  { name: 'grax.js missing', mounts: { '/grax.js': missing }, reason: 'cannotLoad' },
  { name: 'no WebAssembly', init: () => delete window.WebAssembly, reason: 'noWebAssembly' },
  { name: 'opened from the disk', file: true, reason: 'fromDisk' },
];

// What the page shows of itself: the menu, the two lines, the title.
const showing = (page) => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const seen = (el) => el.checkVisibility() && el.getBoundingClientRect().height > 0;
  const line = (id) => {
    const r = $(id).getBoundingClientRect();
    return { text: $(id).textContent, seen: seen($(id)) && r.top >= 0 && r.bottom <= window.innerHeight };
  };
  return {
    menu: seen($('frmMenu')), game: $('frmGame').checkVisibility(), title: document.title, lang: document.documentElement.lang,
    heading: document.querySelector('.menuHeading').textContent, note: line('pageNote'), fault: line('pageFault'),
    pictures: [...$('frmMenu').querySelectorAll('img')].filter((i) => i.checkVisibility()).map((i) => i.complete && i.naturalWidth > 0),
    core: !!window.graxCore,
  };
});

// The roles of the live regions (status, alert) that hold `text`, as the
// accessibility tree has them.
async function heardAs(page, text) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const holds = (n) => (n.name?.value ?? '') === text || (n.childIds || []).some((id) => byId.has(id) && holds(byId.get(id)));
  return nodes.filter((n) => ['status', 'alert'].includes(n.role?.value) && holds(n)).map((n) => n.role.value);
}

const server = await serve(opt.site);
const browser = await launch();
try {
  for (const row of cases) {
    const site = row.mounts ? await serve(opt.site, row.mounts) : server;
    for (const [locale, lang] of locales) {
      const where = `${row.name} (${locale})`;
      const context = await browser.newContext({ locale, viewport: { width: 1000, height: 700 } });
      const page = await context.newPage();
      page.on('pageerror', (e) => faults.add(where, `script error in the page: ${e.message}`));
      if (row.init) await page.addInitScript(row.init);
      await page.goto(row.file ? `file://${path.resolve(opt.site)}/index.html` : site.url);
      const said = await page.waitForFunction(() => document.getElementById('pageFault').textContent !== '', null, { timeout: 30000 }).then(() => true, () => false);
      const s = await showing(page);
      const want = words[lang];
      if (!said) faults.add(where, `no line says why the game cannot start; the note says ${JSON.stringify(s.note.text)}`);
      else if (s.fault.text !== want.page[row.reason]) faults.add(where, `the line says ${JSON.stringify(s.fault.text)}, not ${JSON.stringify(want.page[row.reason])}`);
      else if (!s.fault.seen) faults.add(where, 'the line that says why is not on the screen');
      if (s.title !== want.menuWindow) faults.add(where, `the title is ${JSON.stringify(s.title)}, not ${JSON.stringify(want.menuWindow)}`);
      if (!s.menu || s.heading !== want.menu.heading) faults.add(where, `the menu is not there in ${lang}: ${JSON.stringify(s.heading)}`);
      if (said && !(await heardAs(page, want.page[row.reason])).includes('alert')) faults.add(where, 'the line is not an alert for a screen reader');
      // «новая игра» cannot start the game; it says the same again.
      await page.keyboard.press('Enter');
      await page.waitForTimeout(300);
      const after = await showing(page);
      if (after.game) faults.add(where, '«новая игра» shows a game with no core');
      if (after.fault.text !== s.fault.text || after.note.text) faults.add(where, `after «новая игра» the line says ${JSON.stringify(after.fault.text)} and the note ${JSON.stringify(after.note.text)}`);
      if (row.file) {
        const parts = await page.evaluate(() => ({ manifest: !!document.querySelector('link[rel=manifest]'), worker: !!navigator.serviceWorker?.controller }));
        if (parts.manifest || parts.worker) faults.add(where, `a page from the disk has ${parts.manifest ? 'a manifest' : ''} ${parts.worker ? 'a service worker' : ''}`);
      }
      faults.note(`${where}: ${JSON.stringify(s.fault.text)}`);
      await context.close();
    }
    if (site !== server) await site.close();
  }

  // A slow network: the menu first, the core later.
  for (const [locale, lang] of locales) {
    const where = `a slow network (${locale})`;
    const want = words[lang];
    const context = await browser.newContext({ locale, viewport: { width: 1000, height: 700 } });
    const page = await context.newPage();
    page.on('pageerror', (e) => faults.add(where, `script error in the page: ${e.message}`));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 400, downloadThroughput: 50 * 1024, uploadThroughput: 50 * 1024 });
    await page.goto(`${server.url}?seed=1`, { waitUntil: 'commit' });
    await page.waitForFunction(() => {
      const menu = document.getElementById('frmMenu');
      return menu && menu.checkVisibility() && [...menu.querySelectorAll('img')].filter((i) => i.checkVisibility()).every((i) => i.complete && i.naturalWidth > 0);
    }, null, { timeout: 60000, polling: 50 });
    const menu = await showing(page);
    if (menu.core) faults.add(where, 'the menu is drawn only once the core has come');
    if (menu.heading !== want.menu.heading || menu.title !== want.menuWindow) faults.add(where, `the menu is drawn with ${JSON.stringify([menu.heading, menu.title])}, not its words in ${lang}`);
    const noted = await page.waitForFunction((text) => document.getElementById('pageNote').textContent === text, want.page.loading, { timeout: 30000 }).then(() => true, () => false);
    if (!noted) faults.add(where, `no note says ${JSON.stringify(want.page.loading)} while the core is on its way`);
    else if ((await showing(page)).core) faults.add(where, 'the loading note comes after the core');
    await page.keyboard.press('Enter');
    const starting = await showing(page);
    if (starting.core) {
      faults.note(`${where}: the core came before «новая игра» was pressed; the starting note is not seen`);
    } else {
      if (starting.note.text !== want.page.starting || !starting.note.seen) faults.add(where, `«новая игра» before the core: the note says ${JSON.stringify(starting.note.text)}, not ${JSON.stringify(want.page.starting)}`);
      if (!(await heardAs(page, want.page.starting)).includes('status')) faults.add(where, 'the starting note is not a status a screen reader is told');
    }
    const started = await page.waitForFunction(() => document.getElementById('frmGame').checkVisibility(), null, { timeout: 90000 }).then(() => true, () => false);
    if (!started) {
      faults.add(where, 'the game does not start by itself once the core has come');
    } else {
      const [first] = nativeSteps(opt.replay, stepsOf(`lang ${lang}\nnew\nstate\n`), scratch('slow')).filter((c) => c.name === 'state');
      for (const d of differences(first.after, await shown(page))) faults.add(where, d);
      const after = await showing(page);
      if (after.note.text) faults.add(where, `the note still says ${JSON.stringify(after.note.text)} in the game`);
    }
    faults.note(`${where}: the menu before the core, the loading note, the starting note, then the game`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
