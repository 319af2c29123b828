// The page on a phone: a 390×844 screen and a finger. The victory is played
// by taps and by the lists' pickers from the replay script, held against the
// native replay tool at every state line, and at each the screen is checked
// as a phone's player needs it: nothing wider than the screen, every control
// on it and at least 44 CSS pixels high, and the latest reply readable where
// it is, on top of the log, without panning. The menu, help and about fit
// the screen too, and a tap on the menu's hint goes back to the game.
import path from 'node:path';
import { Faults, launch, nativeSteps, openGame, options, playSteps, readScript, scratch, serve, sourceDir, tap } from './lib.mjs';

const opt = options();
const faults = new Faults('web_phone');
const device = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

// What stands in a phone's player's way on the screen now: one text each.
function obstacles(page) {
  return page.evaluate(() => {
    const out = [];
    const $ = (id) => document.getElementById(id);
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width)
      out.push(`the page is ${document.documentElement.scrollWidth} pixels wide on a ${width}-pixel screen: it pans sideways`);
    const shown = (el) => el.checkVisibility({ checkVisibilityCSS: true, checkOpacity: true });
    const open = document.querySelector('dialog[open]');
    const root = open || [$('frmMenu'), $('frmGame')].find(shown);
    if (!root) return ['no window shows'];
    const box = (el) => el.getBoundingClientRect();
    const name = (el) => `#${el.id}`;
    // Every control a finger can reach, and the menu's hint, which takes a tap.
    const targets = [...root.querySelectorAll('button, select'), ...(root.id === 'frmMenu' && shown($('lblBack')) ? [$('lblBack')] : [])];
    for (const el of targets.filter(shown)) {
      const r = box(el);
      if (r.height < 44) out.push(`${name(el)} is ${r.height.toFixed(1)} pixels high, under a finger's 44`);
      if (r.left < 0 || r.right > width + 0.5) out.push(`${name(el)} runs ${r.left.toFixed(0)}..${r.right.toFixed(0)}, off the ${width}-pixel screen`);
    }
    const whole = box(root);
    if (whole.left < 0 || whole.right > width + 0.5) out.push(`${name(root)} runs ${whole.left.toFixed(0)}..${whole.right.toFixed(0)}, off the screen`);
    if (open && (whole.top < 0 || whole.bottom > window.innerHeight + 0.5)) out.push(`${name(open)} runs ${whole.top.toFixed(0)}..${whole.bottom.toFixed(0)}, off the screen's height`);
    if (root.id !== 'frmGame') return out;
    // The latest reply: the log's first lines, at the top of the log, inside
    // it from side to side, in letters a phone can show.
    const log = $('txtGame');
    const frame = box(log);
    if (frame.right > width + 0.5 || frame.left < 0) out.push('the log runs off the screen');
    if (log.scrollWidth > log.clientWidth) out.push(`the log is ${log.scrollWidth} pixels wide inside ${log.clientWidth}: it pans sideways`);
    if (log.scrollTop !== 0) out.push(`the log is scrolled ${log.scrollTop} pixels down, off the latest reply`);
    const first = log.firstElementChild;
    if (first && first.textContent) {
      // Its words, without the separator under them, which is cut off.
      const lines = [...first.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).flatMap((n) => {
        const range = document.createRange();
        range.selectNodeContents(n);
        return [...range.getClientRects()].filter((r) => r.width > 0);
      });
      if (lines.some((r) => r.left < frame.left || r.right > frame.right + 0.5)) out.push('a line of the latest reply runs past the log\'s sides');
      if (!lines.length || lines[0].top < frame.top || lines[0].bottom > frame.bottom) out.push('the latest reply\'s first line is not inside the log');
      const size = parseFloat(getComputedStyle(log).fontSize);
      if (size < 12) out.push(`the log's letters are ${size} pixels, too small to read on a phone`);
    }
    return out;
  });
}

const server = await serve(opt.site);
const browser = await launch();
try {
  const steps = nativeSteps(opt.replay, readScript(path.join(sourceDir, 'tests/tools/scripts/victory.txt')), scratch('phone'));
  const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, 'phone', { clock: true, device });
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
  const check = async (where) => {
    for (const o of await obstacles(page)) faults.add(where, o);
  };

  // The menu, help and about.
  await check('the menu');
  for (const [button, dialog] of [['cmdHelp', 'frmHelp'], ['cmdAbout', 'frmAbout']]) {
    const fault = await tap(page, button);
    if (fault) {
      faults.add(dialog, fault);
      continue;
    }
    await check(`#${dialog}`);
    const closed = await tap(page, 'cmdClose');
    if (closed) faults.add(dialog, closed);
    else if (await page.evaluate((id) => document.getElementById(id).open, dialog)) faults.add(dialog, 'a tap on #cmdClose leaves it open');
  }

  // The victory by touch; at its first fight's state, the menu and back.
  let roundTrip = false;
  const { ok, compared, skipped } = await playSteps(page, steps, faults, 'victory.txt', { clock: true, touch: true }, {
    after: async (c) => {
      if (c.name !== 'state') return;
      await check(`victory.txt line ${c.line}`);
      if (roundTrip || !c.after.visible.picMutant) return;
      roundTrip = true;
      const fault = (await tap(page, 'cmdMenu')) || (await check('the menu over the game')) || (await tap(page, 'lblBack'));
      if (fault) faults.add(`victory.txt line ${c.line}, the menu and back`, fault);
      else if (!(await page.evaluate(() => document.getElementById('frmGame').checkVisibility()))) faults.add(`victory.txt line ${c.line}`, 'a tap on #lblBack does not bring the game back');
    },
  });
  if (!roundTrip && ok) faults.add('victory.txt', 'no state with the mutant\'s fight to go to the menu from');
  faults.note(`victory.txt on a phone: ${compared} states compared, ${ok ? 'all as the native tool has them' : 'stopped at a difference'}`);
  for (const s of skipped) faults.note(`  skipped: ${s}`);
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
