// What a screen reader gets from the page, read from Chromium's own
// accessibility tree: the lists are comboboxes named as the game names
// them (by the fight's words in a fight), the buttons are named, the log is
// a log that is not live itself, the gauges are meters with their values,
// each named by the game's own line («Здоровье 88.»: a screen reader walking
// the page says a meter's name, not its value), the pictures are named; and the polite live region tells each reply once,
// with the core's words, in Russian and after the switch in English.
import path from 'node:path';
import { Faults, launch, nativeSteps, openGame, options, play, playSteps, press, readScript, scratch, serve, sourceDir, stepsOf } from './lib.mjs';

const opt = options();
const faults = new Faults('web_a11y');

// The page's core, asked what it shows once the page has drawn: the page
// took what was new to tell already, so this takes nothing from it.
const coreView = (page) => page.evaluate(() => JSON.parse(window.graxCore.ccall('grax_view', 'string', [], [])));
const coreWords = (page) => page.evaluate(() => JSON.parse(window.graxCore.ccall('grax_words', 'string', [], [])));

// The accessibility node of each element by id.
async function axNodes(page, ids) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byBackend = new Map(nodes.filter((n) => n.backendDOMNodeId).map((n) => [n.backendDOMNodeId, n]));
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const out = {};
  for (const id of ids) {
    const selector = /[ #]/.test(id) ? id : `#${id}`;
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    if (!nodeId) continue;
    const { node } = await cdp.send('DOM.describeNode', { nodeId });
    out[id] = byBackend.get(node.backendNodeId) || null;
  }
  await cdp.detach();
  return out;
}
const prop = (node, name) => node?.properties?.find((p) => p.name === name)?.value?.value;

// Checks each row [id, role (a RegExp), name (exact text, or {has: text}
// for a name that holds it), more] against the tree; `more(node, el)`
// returns a fault text or null.
async function expectNodes(page, where, rows) {
  const nodes = await axNodes(page, rows.map((r) => r[0]));
  for (const [id, role, name, more] of rows) {
    const node = nodes[id];
    const at = `${where}: ${/[ #]/.test(id) ? id : `#${id}`}`;
    if (!node || node.ignored) {
      faults.add(at, node ? 'is left out of the accessibility tree' : 'is missing');
      continue;
    }
    const r = node.role?.value, n = node.name?.value ?? '';
    if (!role.test(r)) faults.add(at, `has the role «${r}», not ${role}`);
    if (typeof name === 'string' ? n !== name : !n.includes(name.has) || !name.has)
      faults.add(at, `is named ${JSON.stringify(n)}, not ${typeof name === 'string' ? JSON.stringify(name) : `one holding ${JSON.stringify(name.has)}`}`);
    const fault = more && (await more(node, id));
    if (fault) faults.add(at, fault);
  }
}

const attr = (page, id, name) => page.evaluate(({ id, name }) => document.getElementById(id).getAttribute(name), { id, name });
const notLive = (node) => (['polite', 'assertive'].includes(prop(node, 'live')) ? `is itself live (${prop(node, 'live')}): each reply would be read twice` : null);
// This Chromium reports every value text as empty through the tree, so the
// value text is read from the element.
const meter = (page, gauge) => async (node, id) => {
  if (node.value?.value !== gauge.value) return `has the value ${node.value?.value}, the game ${gauge.value}`;
  if (prop(node, 'valuemax') !== gauge.max || prop(node, 'valuemin') !== gauge.min)
    return `runs ${prop(node, 'valuemin')}..${prop(node, 'valuemax')}, the game's gauge ${gauge.min}..${gauge.max}`;
  const said = await attr(page, id, 'aria-valuetext');
  return said === gauge.said ? null : `has the value text ${JSON.stringify(said)}, the game says ${JSON.stringify(gauge.said)}`;
};

async function gameScreen(page, where) {
  const v = await coreView(page), w = await coreWords(page);
  const rows = [
    ['cmbObj', /^combobox$/, v.objects.name],
    ['cmbExe', /^combobox$/, v.actions.name],
    ['cmdExe', /^button$/, w.game.execute],
    ['cmdSave', /^button$/, w.game.save],
    ['cmdLoad', /^button$/, w.game.load],
    ['cmdMenu', /^button$/, w.game.menu],
    ['txtGame', /^log$/, w.game.log, notLive],
    ['told', /./, '', (node) => (prop(node, 'live') === 'polite' ? null : `is not a polite live region (live: ${prop(node, 'live')})`)],
    ['prgHealth', /^meter$/, v.gauges.prgHealth.said, meter(page, v.gauges.prgHealth)],
    ['prgStrong', /^meter$/, v.gauges.prgStrong.said, meter(page, v.gauges.prgStrong)],
    ['picGame', /^(image|img)$/, { has: v.picture.words }],
  ];
  v.crystals.forEach((c, i) => c.visible && rows.push([`imgGem${i + 1}`, /^(image|img)$/, { has: c.name }]));
  v.wounds.marks.forEach((m) => m.visible && rows.push([m.id, /^(image|img)$/, { has: m.name }]));
  if (v.picture.control === 'picMutant') rows.push(['prgMHealth', /^meter$/, v.gauges.prgMHealth.said, meter(page, v.gauges.prgMHealth)]);
  if (v.picture.control === 'picBoss') rows.push(['prgBoss', /^meter$/, v.gauges.prgBoss.said, meter(page, v.gauges.prgBoss)]);
  // The ship's bar is named by what it counts, the hits still to land, in
  // the game's line («До победы 8 попаданий.»).
  if (v.picture.control === 'picPirat')
    rows.push(['lblPHealth', /^(meter|progressbar)$/, v.pirate.said, async (node, id) => {
      if (node.value?.value !== v.pirate.hits) return `has the value ${node.value?.value}, the ship takes ${v.pirate.hits} more hits`;
      const said = await attr(page, id, 'aria-valuetext');
      return said === v.pirate.said ? null : `has the value text ${JSON.stringify(said)}, the game says ${JSON.stringify(v.pirate.said)}`;
    }]);
  await expectNodes(page, where, rows);
  const lang = await page.evaluate(() => document.documentElement.lang);
  if (lang !== v.language) faults.add(where, `<html lang> is «${lang}» while the game speaks «${v.language}»`);
  const title = await page.evaluate(() => document.title);
  if (title !== w.gameWindow) faults.add(where, `the title is ${JSON.stringify(title)}, not ${JSON.stringify(w.gameWindow)}`);
}

async function menuScreen(page, where) {
  const w = await coreWords(page);
  await expectNodes(page, where, [
    ['cmdNew', /^button$/, w.menu.newGame],
    ['cmdHelp', /^button$/, w.menu.help],
    ['cmdAbout', /^button$/, w.menu.about],
    ['cmdEnd', /^button$/, w.menu.exit],
    ['cmdLanguage', /^button$/, w.menu.language],
  ]);
}

// Help and about: dialogs named by their titles, a named close button, and
// the focus back on the button that opened them once closed, by Escape for
// one and by the close button for the other.
async function dialogs(page, where) {
  const w = await coreWords(page);
  for (const [opener, dialog, title, closeBy] of [['cmdHelp', 'frmHelp', w.help.title, 'Escape'], ['cmdAbout', 'frmAbout', w.about.title, 'cmdClose']]) {
    const at = `${where}: #${dialog}`;
    const fault = await press(page, opener);
    if (fault) {
      faults.add(at, fault);
      continue;
    }
    if (!(await page.evaluate((id) => document.getElementById(id).open, dialog))) {
      faults.add(at, `#${opener} does not open it`);
      continue;
    }
    await expectNodes(page, where, [
      [dialog, /^dialog$/, title],
      [`#${dialog} #cmdClose`, /^button$/, w.close],
    ]);
    if (closeBy === 'Escape') await page.keyboard.press('Escape');
    else {
      const fault = await press(page, 'cmdClose');
      if (fault) faults.add(at, fault);
    }
    // Two frames, quicker than any player's next key, for the dialog's
    // close event to land.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const after = await page.evaluate((id) => ({ open: document.getElementById(id).open, focus: document.activeElement?.id || '' }), dialog);
    if (after.open) faults.add(at, `${closeBy === 'Escape' ? 'Escape' : '#cmdClose'} does not close it`);
    else if (after.focus !== opener) faults.add(at, `closed, it leaves the focus on «${after.focus}», not on #${opener}`);
    // Whatever went wrong, the next checks start with no dialog open.
    if (after.open) await page.evaluate((id) => document.getElementById(id).close(), dialog);
  }
}

const server = await serve(opt.site);
const browser = await launch();
try {
  // The live region, command by command, against a second core in the same
  // page that is given the same seed and the same picks and presses: what
  // it tells is what the region must say, once.
  {
    const where = 'live region';
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, where);
    await page.evaluate(async () => {
      window.__heard = [];
      window.__refKept = '';
      window.__step = -1;
      const told = document.getElementById('told');
      new MutationObserver(() => {
        // As read: each line a line of its own.
        const text = told.innerText.trim();
        if (text) window.__heard.push({ step: window.__step, text });
      }).observe(told, { childList: true, subtree: true, characterData: true });
      window.__ref = await window.GraxCore({
        graxStorage: { read: () => window.__refKept, write: (t) => ((window.__refKept = t), true) },
        locateFile: (p) => new URL(p, document.baseURI).href,
      });
      window.__ref.ccall('grax_start_language', 'string', ['string'], ['ru']);
      window.__ref.ccall('grax_seed', null, ['number', 'number'], [0, 1]);
    });
    // The second core's view after each of its commands; its items are
    // where a pick is found by index, as the page's list finds it.
    const ref = (op, arg) =>
      page.evaluate(({ op, arg }) => {
        const r = window.__ref;
        if (op === 'new') r.ccall('grax_new_game', null, [], []);
        if (op === 'obj' || op === 'act') {
          const list = window.__refView[op === 'obj' ? 'objects' : 'actions'];
          r.ccall('grax_choose', 'number', ['number', 'number'], [op === 'obj' ? 1 : 0, list.items.indexOf(arg)]);
        }
        if (op === 'exe') r.ccall('grax_press', null, ['number'], [0]);
        if (op === 'save') r.ccall('grax_press', null, ['number'], [1]);
        if (op === 'lang') r.ccall('grax_set_language', 'number', ['string'], [arg]);
        window.__refView = JSON.parse(r.ccall('grax_view', 'string', [], []));
        return window.__refView.told;
      }, { op, arg });
    // Told lines come only from a game's commands; the menu and the
    // language switch speak the window's own words.
    const text = ['new', 'obj картофелина', 'act бросить', 'exe', 'obj переключатель', 'act нажать', 'exe',
      'menu', 'lang en', 'back', 'obj охранник', 'act убить', 'exe', 'obj охранник', 'act убить', 'exe'];
    const steps = nativeSteps(opt.replay, stepsOf(text.filter((t) => t !== 'back').join('\n')), scratch('a11y'));
    const expected = [];
    let k = 0;
    for (let i = 0; i < text.length; ++i) {
      await page.evaluate((i) => (window.__step = i), i);
      const c = text[i] === 'back' ? null : steps[k++];
      if (!c) {
        await page.keyboard.press('Escape');
        expected.push(null);
        continue;
      }
      const fault = await play(page, c, null, {});
      if (fault) {
        faults.add(`${where}: «${c.text}»`, fault);
        break;
      }
      const shownName = c.name === 'obj' ? c.after.obj.text : c.name === 'act' ? c.after.act.text : c.arg;
      const told = await ref(c.name, shownName);
      expected.push(['menu', 'lang'].includes(c.name) ? null : told);
      if (told.length && expected[i])
        await page.waitForFunction((i) => window.__heard.some((h) => h.step === i), i, { timeout: 10000 }).catch(() => {});
      if (text[i] === 'exe' && i === 3) await gameScreen(page, 'game screen in Russian');
      if (c.name === 'menu') {
        await menuScreen(page, 'menu in Russian');
        await dialogs(page, 'menu in Russian');
      }
      if (c.name === 'lang') {
        await menuScreen(page, 'menu in English');
        await dialogs(page, 'menu in English');
      }
    }
    await gameScreen(page, 'game screen in English');
    // Time for a late second telling of the last reply to show.
    await page.waitForTimeout(500);
    const heard = await page.evaluate(() => window.__heard);
    const flat = (s) => s.replace(/\s+/g, ' ').trim();
    expected.forEach((told, i) => {
      if (!told) return;
      const got = heard.filter((h) => h.step === i).map((h) => h.text);
      const want = flat(told.join(' '));
      const at = `${where}: «${text[i]}»`;
      if (!want && got.length) faults.add(at, `the core told nothing, the region says ${JSON.stringify(got)}`);
      else if (want && got.length !== 1) faults.add(at, `the region took ${got.length} texts, not one: ${JSON.stringify(got)} (the core told ${JSON.stringify(want)})`);
      else if (want && flat(got[0]) !== want) faults.add(at, `the region says ${JSON.stringify(got[0])}, the core told ${JSON.stringify(want)}`);
    });
    faults.note(`${where}: ${expected.filter(Boolean).length} commands heard, ${expected.filter((t) => t && t.length).length} with news`);
    await context.close();
  }

  // Each fight: its lists named by the fight's words, the enemy's gauge or
  // the ship's bar a meter.
  const fights = [
    { script: 'mutant-defeat', picture: 'picMutant' },
    { script: 'general-defeat', picture: 'picBoss' },
    { script: 'pirate-defeat', picture: 'picPirat' },
  ];
  for (const fight of fights) {
    const all = nativeSteps(opt.replay, readScript(path.join(sourceDir, 'tests/tools/scripts', `${fight.script}.txt`)), scratch(fight.script));
    const at = all.findIndex((c) => c.after && c.after.visible[fight.picture]);
    if (at < 0) {
      faults.add(fight.script, `the script never shows ${fight.picture}`);
      continue;
    }
    // Up to the fight's start and one command into it.
    const steps = all.slice(0, all.findIndex((c, i) => i > at && ['exe', 'state'].includes(c.name)) + 1);
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, fight.script, { clock: true });
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    if ((await playSteps(page, steps, faults, `${fight.script}.txt`, { clock: true })).ok) await gameScreen(page, `${fight.picture} fight`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
