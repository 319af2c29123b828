// What the browser tests share: a static server on a free port, Chromium,
// the player's keys, what the page shows, and the native replay tool's state
// for the same script to hold it against.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// --name=value arguments, as run.sh passes them.
export function options() {
  const out = {};
  for (const arg of process.argv.slice(2)) {
    const m = /^--([a-z-]+)=(.*)$/s.exec(arg);
    if (m) out[m[1]] = m[2];
  }
  return out;
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.json': 'application/json',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves `root` at / and each of `mounts` ({'/shots/': folder, '/floor.html':
// file}) from 127.0.0.1 on a port the system picks, so tests running side by
// side never meet, or on `port`, to serve a site again where it was.
export async function serve(root, mounts = {}, port = 0) {
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    let base = root;
    for (const [prefix, target] of Object.entries(mounts)) {
      if (prefix.endsWith('/') ? rel.startsWith(prefix) : rel === prefix) {
        base = target;
        rel = prefix.endsWith('/') ? '/' + rel.slice(prefix.length) : '';
        break;
      }
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(base, path.normalize(rel));
    if (path.relative(base, file).startsWith('..')) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    close: () => {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

const playwright = () => import(path.join(sourceDir, 'web/node_modules/playwright-core/index.mjs'));

export async function launch() {
  const { chromium } = await playwright();
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'], headless: true });
}

// Chromium with a profile on disk, as a player's browser is (a page there
// can be installed, which Playwright's own contexts, kept in memory, cannot).
export async function launchProfile(dir, contextOptions = {}) {
  const { chromium } = await playwright();
  return chromium.launchPersistentContext(dir, { executablePath: '/usr/bin/chromium', args: ['--no-sandbox'], headless: true, ...contextOptions });
}

// Every fault is printed as it is found and the test fails at the end, so
// one run shows them all.
export class Faults {
  constructor(test) {
    this.test = test;
    this.list = [];
  }
  add(where, what) {
    this.list.push(`${where}: ${what}`);
    console.log(`FAULT ${where}: ${what}`);
  }
  note(text) {
    console.log(text);
  }
  finish() {
    if (this.list.length) {
      console.log(`\n${this.test}: ${this.list.length} fault(s)`);
      process.exit(1);
    }
    console.log(`${this.test}: ok`);
    process.exit(0);
  }
}

// A page of its own (own storage) in Russian, as a player whose browser asks
// for Russian sees it, waited for until the core is loaded and the menu drawn.
// `quiet` leaves console errors alone, for pages whose storage is broken on
// purpose; `init` runs in the page before its own scripts, given `initArg`;
// `device` is more of the browser context's options (a phone's).
// Every console message is kept in page.graxConsole.
export async function openGame(browser, url, faults, where, { init, initArg, clock, locale = 'ru-RU', quiet = false, device = {} } = {}) {
  const context = await browser.newContext({ locale, viewport: { width: 1000, height: 700 }, ...device });
  const page = await context.newPage();
  watch(page, faults, where, quiet);
  if (init) await page.addInitScript(init, initArg);
  if (clock) await page.clock.install();
  await page.goto(url);
  await waitReady(page);
  return { context, page };
}

// A page's script errors, console errors, failed answers and requests as
// faults; every console message kept in page.graxConsole.
export function watch(page, faults, where, quiet = false) {
  page.graxConsole = [];
  page.on('pageerror', (e) => faults.add(where, `script error in the page: ${e.message}`));
  page.on('console', (m) => {
    page.graxConsole.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error' && !quiet) faults.add(where, `console error: ${m.text()}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) faults.add(where, `${r.url()} answered ${r.status()}`);
  });
  // A picture the page replaced before it arrived is dropped by Chromium
  // (aborted): no fault.
  page.on('requestfailed', (r) => {
    if (r.failure()?.errorText !== 'net::ERR_ABORTED') faults.add(where, `${r.url()} failed: ${r.failure()?.errorText}`);
  });
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.graxReady instanceof Promise, null, { timeout: 60000 });
  await page.evaluate(() => window.graxReady);
}

// ---- The player's keys --------------------------------------------------

export const focusedId = (page) => page.evaluate(() => (document.activeElement && document.activeElement.id) || '');

// Tab until the element has the focus; false when the Tab order never
// reaches it.
export async function tabTo(page, id) {
  const count = await page.evaluate(() => document.querySelectorAll('*').length);
  for (let i = 0; i < Math.min(count, 200); ++i) {
    if ((await focusedId(page)) === id) return true;
    await page.keyboard.press('Tab');
  }
  return (await focusedId(page)) === id;
}

const isVisible = (page, id) =>
  page.evaluate((id) => {
    const el = document.getElementById(id);
    return !!el && el.checkVisibility({ checkVisibilityCSS: true, checkOpacity: true });
  }, id);

// Picks the item shown as `name` in a list by arrow keys alone; null when
// done, else what went wrong.
export async function pick(page, id, name) {
  if (!(await tabTo(page, id))) return `Tab never reaches #${id}`;
  // The list may change under the keys (its placeholder goes once an item
  // is picked), so where the item is is asked again at every key.
  const where = () =>
    page.$eval(`#${id}`, (s, name) => ({
      at: s.selectedIndex,
      target: [...s.options].findIndex((o) => o.text === name && !o.disabled),
      offered: [...s.options].map((o) => o.text),
    }), name);
  const count = await page.$eval(`#${id}`, (s) => s.options.length);
  for (let i = 0; i <= 2 * count; ++i) {
    const { at, target, offered } = await where();
    if (target < 0) return `#${id} offers no «${name}» (it offers ${offered.map((t) => `«${t}»`).join(', ')})`;
    if (at === target) return null;
    await page.keyboard.press(at < target ? 'ArrowDown' : 'ArrowUp');
  }
  return `the arrow keys never bring #${id} to «${name}»`;
}

// Enter or Space on a button reached by Tab.
export async function press(page, id, key = 'Enter') {
  if (!(await tabTo(page, id))) return `Tab never reaches #${id}`;
  await page.keyboard.press(key);
  return null;
}

// A finger on the element, scrolled to first as a player would; null when
// done, else what went wrong.
export async function tap(page, id) {
  try {
    await page.tap(`#${id}`, { timeout: 5000 });
    return null;
  } catch (e) {
    return `#${id} cannot be tapped: ${e.message.split('\n')[0]}`;
  }
}

// The item shown as `name` chosen in a list as a phone's picker chooses it.
export async function choose(page, id, name) {
  const offered = await page.$eval(`#${id}`, (s) => [...s.options].map((o) => o.text));
  if (!offered.includes(name)) return `#${id} offers no «${name}» (it offers ${offered.map((t) => `«${t}»`).join(', ')})`;
  try {
    await page.selectOption(`#${id}`, { label: name }, { timeout: 5000 });
    return null;
  } catch (e) {
    return `#${id} cannot be chosen from: ${e.message.split('\n')[0]}`;
  }
}

// ---- What the page shows ------------------------------------------------

export const gemIds = ['imgGem1', 'imgGem2', 'imgGem3', 'imgGem4', 'imgGem5', 'imgGem6'];
export const markIds = ['shpHead', 'shpArmR', 'shpPuzo', 'shpArmL', 'shpLegR', 'shpLegL'];
export const gaugeIds = ['prgHealth', 'prgStrong', 'prgMHealth', 'prgBoss'];
export const buttonIds = ['cmdExe', 'cmdSave', 'cmdLoad', 'cmdMenu'];
const fightPictures = ['picMutant', 'picBoss', 'picPirat', 'picVictory', 'picGameOver'];

export function shown(page) {
  return page.evaluate(
    ({ gemIds, markIds, gaugeIds, buttonIds }) => {
      const $ = (id) => document.getElementById(id);
      const visible = (id) => !!$(id) && $(id).checkVisibility({ checkVisibilityCSS: true, checkOpacity: true });
      const text = (id) => ($(id) ? ($(id).tagName === 'TEXTAREA' ? $(id).value : $(id).innerText) : null);
      // The picture's file, of the element itself or of the picture inside it.
      const file = (id) => {
        const el = $(id) && ($(id).tagName === 'IMG' ? $(id) : $(id).querySelector('img'));
        const src = el && el.getAttribute('src');
        return src ? decodeURIComponent(src).replace(/^.*\//, '').replace(/\.svg$/, '') : null;
      };
      // Every option is an item the list offers: its placeholder is shown
      // over it while nothing is chosen (#IDText), never offered.
      const list = (id) => {
        const s = $(id);
        if (!s) return null;
        const items = [...s.options].map((o) => o.text);
        const text = s.selectedIndex >= 0 ? s.options[s.selectedIndex].text : $(`${id}Text`)?.textContent ?? '';
        return { items, text, enabled: !s.disabled };
      };
      const enabled = (id) => !!$(id) && !$(id).disabled && $(id).getAttribute('aria-disabled') !== 'true';
      const out = {
        menu: visible('frmMenu'), game: visible('frmGame'),
        place: text('lblPlace'), rank: text('lblStatus'), log: text('txtGame'),
        obj: list('cmbObj'), act: list('cmbExe'),
        picture: file('picGame'), pictureShown: visible('picGame'),
        nuke: visible('picNuke'), nukeFile: file('picNuke'), pirateBar: visible('lblPHealth'),
        pirateWidth: $('lblPHealth') ? $('lblPHealth').getBoundingClientRect().width : null,
        pirateHits: $('lblPHealth') ? Number($('lblPHealth').getAttribute('aria-valuenow')) : null,
        visible: {}, enabled: {}, gauges: {},
      };
      for (const id of [...gemIds, ...markIds]) out.visible[id] = visible(id);
      for (const id of buttonIds) out.enabled[id] = enabled(id);
      for (const id of gaugeIds) {
        const g = $(id);
        const num = (a) => (g && g.hasAttribute(a) ? Number(g.getAttribute(a)) : null);
        out.gauges[id] = { visible: visible(id), value: num('aria-valuenow'), min: num('aria-valuemin'), max: num('aria-valuemax') };
      }
      return out;
    },
    { gemIds, markIds, gaugeIds, buttonIds },
  );
}

// The log as lines: the desktop's \r\n and the page's line breaks alike.
const lines = (text) => (text || '').replace(/\r\n?/g, '\n').replace(/\s+$/, '').split('\n').map((l) => l.replace(/\s+$/, ''));

// What the page shows against the native replay tool's state: one entry a
// difference, empty when they agree.
export function differences(native, page) {
  const out = [];
  const same = (what, seen, wanted) => {
    if (JSON.stringify(seen) !== JSON.stringify(wanted))
      out.push(`${what}: the page shows ${JSON.stringify(seen)}, the game has ${JSON.stringify(wanted)}`);
  };
  same('the game screen shown', page.game, true);
  same('#lblPlace', (page.place || '').trim(), native.place);
  same('#lblStatus', (page.rank || '').trim(), native.rank);
  const seenLog = lines(page.log), wantedLog = lines(native.log);
  const at = seenLog.findIndex((l, i) => l !== wantedLog[i]);
  if (at >= 0 || seenLog.length !== wantedLog.length) {
    const i = at >= 0 ? at : Math.min(seenLog.length, wantedLog.length);
    out.push(`#txtGame differs from line ${i + 1} of ${wantedLog.length}: the page shows ${JSON.stringify(seenLog[i] ?? '(nothing)')}, the game has ${JSON.stringify(wantedLog[i] ?? '(nothing)')}`);
  }
  for (const [id, key] of [['cmbObj', 'obj'], ['cmbExe', 'act']]) {
    if (!page[key]) {
      out.push(`#${id} is missing`);
      continue;
    }
    same(`#${id} items`, page[key].items, native[key].items);
    same(`#${id} shows`, page[key].text, native[key].text);
    same(`#${id} enabled`, page[key].enabled, native[key].enabled);
  }
  for (const id of buttonIds) same(`#${id} enabled`, page.enabled[id], native.enabled[id]);
  const picture = fightPictures.find((p) => native.visible[p]) || native.picture;
  same('#picGame shows', page.picture, picture);
  same('#picGame visible', page.pictureShown, true);
  for (const id of [...gemIds, ...markIds]) same(`#${id} visible`, page.visible[id], native.visible[id]);
  // The enemy's gauge and the pirate ship's bar sit on their fight's picture.
  const gaugeShown = { prgHealth: true, prgStrong: true, prgMHealth: native.visible.picMutant, prgBoss: native.visible.picBoss };
  for (const id of gaugeIds) {
    same(`#${id} visible`, page.gauges[id].visible, gaugeShown[id]);
    if (gaugeShown[id]) {
      const { value, min, max } = native.gauges[id];
      same(`#${id} aria-valuenow/min/max`, [page.gauges[id].value, page.gauges[id].min, page.gauges[id].max], [value, min, max]);
    }
  }
  same('#lblPHealth visible', page.pirateBar, native.visible.picPirat);
  if (native.visible.picPirat) {
    // The desktop's rule from the condition in twips: the hits the ship can
    // still take (eight when whole), and the bar's 140 pixels in proportion.
    const twips = native.lblPHealth.width;
    const hits = twips <= 1 ? 1 : 1 + Math.ceil((twips - 1) / 300);
    same('#lblPHealth hits', page.pirateHits, hits);
    same('#lblPHealth width', page.pirateWidth, Math.round((140 * hits) / 8));
  }
  same('#picNuke visible', page.nuke, native.visible.picNuke);
  if (native.visible.picNuke && native.nukePicture !== null) same('#picNuke picture', page.nukeFile, `imgNuke${native.nukePicture}`);
  return out;
}

// ---- Scripts and the native replay tool ---------------------------------

// The commands of a replay script: blank lines and comments dropped, each
// with its line number.
export function readScript(file) {
  return fs
    .readFileSync(file, 'utf8')
    .split('\n')
    .map((text, i) => ({ line: i + 1, text: text.replace(/\r$/, '') }))
    .filter((c) => c.text.trim() !== '' && !c.text.startsWith('#'))
    .map((c) => {
      const space = c.text.indexOf(' ');
      return { ...c, name: space < 0 ? c.text : c.text.slice(0, space), arg: space < 0 ? '' : c.text.slice(space + 1) };
    });
}

// Runs the native tool on `commands` with a state after every command once a
// game runs, so that each command knows the state it leaves (what a pick
// shows in the language of the moment, the bomb's interval) and each
// `state` line what to hold the page against. Returns the commands with
// `after` filled in. `config` is the folder the save slot lives in.
export function nativeSteps(replay, commands, config) {
  const input = [];
  const order = [];
  let running = false;
  for (const c of commands) {
    if (c.name !== 'state') input.push(c.text);
    running ||= c.name === 'new';
    if (running && c.name !== 'state') input.push('state');
    order.push(running);
  }
  const run = spawnSync(replay, [], {
    input: input.join('\n') + '\n',
    env: { ...process.env, XDG_CONFIG_HOME: config },
    encoding: 'utf8',
    maxBuffer: 1 << 28,
  });
  if (run.status !== 0) throw new Error(`${replay} ended with ${run.status}: ${run.stderr}`);
  const states = run.stdout.split('\n').filter(Boolean).map((l) => JSON.parse(l));
  let k = -1;
  return commands.map((c, i) => {
    if (order[i] && c.name !== 'state') ++k;
    return { ...c, after: order[i] ? states[k] : null };
  });
}

export function scratch(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `grax-web-${name}-`));
}

// ---- Playing a script through the page ----------------------------------

const bridge = (page, name, ret, types, args) =>
  page.evaluate(({ name, ret, types, args }) => window.graxCore.ccall(name, ret, types, args), { name, ret, types, args });

// Plays one script command on the page by keys (rolls and seeds through the
// core, as a test's own dice), or by touch when `state.touch`. Returns null,
// a fault text, or {skipped} for what a player cannot do by key. `clock` is
// true when the page's timers run on Playwright's clock, so ticks are exact.
// `turn` counts executions, to execute in turn by Enter in a list and by the
// button.
export async function play(page, c, previous, state) {
  const button = (id, key) => (state.touch ? tap(page, id) : press(page, id, key));
  const onScreen = async (want) => {
    if (want === 'game' && !(await isVisible(page, 'frmGame'))) {
      if (!(await isVisible(page, 'frmMenu'))) return 'neither the menu nor the game shows';
      // A finger has no Escape: the hint that says it takes a tap too.
      if (state.touch) {
        const fault = await tap(page, 'lblBack');
        if (fault) return fault;
      } else {
        await page.keyboard.press('Escape');
      }
      if (!(await isVisible(page, 'frmGame'))) return `${state.touch ? 'A tap on #lblBack' : 'Escape'} in the menu does not bring the game back`;
    }
    if (want === 'menu' && !(await isVisible(page, 'frmMenu'))) {
      const fault = await button('cmdMenu');
      if (fault) return fault;
      if (!(await isVisible(page, 'frmMenu'))) return '#cmdMenu does not show the menu';
    }
    return null;
  };
  switch (c.name) {
    case 'new': {
      const fault = (await onScreen('menu')) || (await button('cmdNew'));
      if (fault) return fault;
      state.running = true;
      return (await isVisible(page, 'frmGame')) ? null : '#cmdNew does not show the game';
    }
    case 'obj':
    case 'act': {
      const id = c.name === 'obj' ? 'cmbObj' : 'cmbExe';
      const name = c.after.obj && (c.name === 'obj' ? c.after.obj.text : c.after.act.text);
      return (await onScreen('game')) || (await (state.touch ? choose : pick)(page, id, name));
    }
    case 'exe': {
      const fault = await onScreen('game');
      if (fault) return fault;
      if (state.touch) {
        c.how = 'a tap on #cmdExe';
        return tap(page, 'cmdExe');
      }
      state.turn = (state.turn || 0) + 1;
      const inList = ['cmbObj', 'cmbExe'].includes(await focusedId(page));
      if (inList && state.turn % 2 === 1) {
        c.how = `Enter in #${await focusedId(page)}`;
        await page.keyboard.press('Enter');
        return null;
      }
      c.how = state.turn % 4 === 0 ? 'Space on #cmdExe' : 'Enter on #cmdExe';
      return press(page, 'cmdExe', state.turn % 4 === 0 ? ' ' : 'Enter');
    }
    case 'save':
      return (await onScreen('game')) || (await button('cmdSave', ' '));
    case 'load':
      return (await onScreen('game')) || (await button('cmdLoad'));
    case 'menu':
      return onScreen('menu');
    case 'tick': {
      const fault = await onScreen('game');
      if (fault) return fault;
      if (!state.clock) return { skipped: 'the bomb timer is not on a test clock here' };
      const interval = (previous && previous.tmrNuke.interval) || 1000;
      await page.clock.runFor(interval * Number(c.arg));
      return null;
    }
    case 'roll':
      for (const r of c.arg.split(' ').filter(Boolean))
        if (!(await bridge(page, 'grax_queue_roll', 'number', ['number'], [Number(r)]))) return `the core refused the roll ${r}`;
      return null;
    case 'seed': {
      const n = Number(c.arg);
      await bridge(page, 'grax_seed', null, ['number', 'number'], [Math.floor(n / 2 ** 32), n % 2 ** 32]);
      return null;
    }
    case 'lang': {
      const current = await page.evaluate(() => document.documentElement.lang);
      if (current === c.arg) return null;
      const fault = (await onScreen('menu')) || (await button('cmdLanguage'));
      if (fault) return fault;
      const now = await page.evaluate(() => document.documentElement.lang);
      return now === c.arg ? null : `#cmdLanguage switched to «${now}», not «${c.arg}»`;
    }
    case 'typeobj':
    case 'typeact':
      return { skipped: 'typed text: a player cannot type into the page\'s lists' };
    case 'state':
      return null;
    default:
      return `the test knows no command «${c.name}»`;
  }
}

// Plays native steps on the page and holds it against each state line.
// Stops at the first state that differs (later ones follow from it). Returns
// {ok, compared, skipped}; `hooks.after(c)` runs after each command.
export async function playSteps(page, steps, faults, where, state = {}, hooks = {}) {
  const skipped = new Set();
  let since = [];
  let compared = 0;
  for (let i = 0; i < steps.length; ++i) {
    const c = steps[i];
    const result = await play(page, c, i > 0 ? steps[i - 1].after : null, state);
    if (result && result.skipped) {
      skipped.add(`${c.name} (${result.skipped})`);
    } else if (result) {
      faults.add(`${where} line ${c.line} «${c.text}»`, result);
      return { ok: false, compared, skipped };
    }
    if (hooks.after) await hooks.after(c);
    since.push(c.how ? `${c.text} [${c.how}]` : c.text);
    if (c.name !== 'state') continue;
    ++compared;
    const diff = differences(c.after, await shown(page));
    if (diff.length) {
      for (const d of diff) faults.add(`${where} line ${c.line}`, d);
      faults.note(`  after: ${since.slice(-8).join('; ')}`);
      faults.note(`  (the rest of ${where} is not compared: it follows from this)`);
      return { ok: false, compared, skipped };
    }
    since = [];
  }
  return { ok: true, compared, skipped };
}

// Steps from lines of script text, numbered from 1, for tests that write
// their own.
export function stepsOf(text) {
  const file = path.join(scratch('script'), 'script.txt');
  fs.writeFileSync(file, text);
  return readScript(file);
}
