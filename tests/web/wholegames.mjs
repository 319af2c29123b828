// Whole games through the page by keys alone: a victory and a defeat in each
// fight, played from the replay scripts with the same seed and rolls as the
// native replay tool, and the victory again in English, by a browser that
// asks for English; at every `state` line the page must show what the
// game's state holds: log, place, rank, lists, buttons, picture, crystals,
// wounds, gauges and the bomb. A command adds its reply to the log and
// leaves what the log held as it was, and «выход» at the end leaves the
// console quiet.
import path from 'node:path';
import { Faults, differences, launch, nativeSteps, openGame, options, playSteps, press, readScript, scratch, serve, shown, sourceDir } from './lib.mjs';

const opt = options();
const faults = new Faults('web_wholegames');
const games = [
  { script: 'victory' },
  { script: 'mutant-defeat' },
  { script: 'general-defeat' },
  { script: 'pirate-defeat' },
  { script: 'victory', language: 'en', locale: 'en-US' },
];

// The log's text is kept from one command to the next: its first text node
// is held, and must still be in the log after the next command.
const markLog = (page) => page.evaluate(() => {
  const log = document.getElementById('txtGame');
  const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
  window.__keptText = walker.nextNode();
  return log.innerText;
});
const logKept = (page) => page.evaluate(() => !!window.__keptText && document.getElementById('txtGame').contains(window.__keptText));

const server = await serve(opt.site);
const browser = await launch();
try {
  for (const { script, language, locale } of games) {
    const name = language ? `${script}.txt in ${language}` : `${script}.txt`;
    const file = path.join(sourceDir, 'tests/tools/scripts', `${script}.txt`);
    const commands = readScript(file);
    if (language) commands.unshift({ line: 0, text: `lang ${language}`, name: 'lang', arg: language });
    const steps = nativeSteps(opt.replay, commands, scratch(script));
    // Seed 1, as the replay tool's rolls start; the page's timers on a
    // test clock, so that the bomb ticks only when the script says so.
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, name, { clock: true, locale });
    if (language && (await page.evaluate(() => document.documentElement.lang)) !== language)
      faults.add(name, `a browser that asks for ${locale} gets a page in «${await page.evaluate(() => document.documentElement.lang)}»`);
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    let before = null;
    let rebuilt = 0;
    const { ok, compared, skipped } = await playSteps(page, steps, faults, name, { clock: true }, {
      after: async (c) => {
        if (c.name !== 'exe') return;
        // A reply put on top of the old text must not have redrawn it.
        const now = await page.evaluate(() => document.getElementById('txtGame').innerText);
        if (before !== null && now !== before && now.endsWith(before) && !(await logKept(page))) ++rebuilt;
        before = await markLog(page);
      },
    });
    if (rebuilt) faults.add(name, `${rebuilt} command(s) drew the whole log again instead of adding the reply on top`);
    const last = steps[steps.length - 1].after;
    // At the end the focus is on the log, as on the desktop, so that a
    // stray Enter or Space presses nothing.
    if (ok && (last.visible.picVictory || last.visible.picGameOver)) {
      const at = `${name}, the end`;
      const focused = await page.evaluate(() => document.activeElement?.id || '');
      if (focused !== 'txtGame') faults.add(at, `the focus is on «${focused}», not on the log #txtGame`);
      for (const key of ['Enter', ' ']) await page.keyboard.press(key);
      for (const d of differences(last, await shown(page))) faults.add(`${at}, after a stray Enter and Space`, d);
      // «выход»: the menu alone, and nothing said in the console.
      const said = page.graxConsole.length;
      const fault = (await press(page, 'cmdMenu')) || (await press(page, 'cmdEnd'));
      if (fault) faults.add(`${at}, «выход»`, fault);
      const noise = page.graxConsole.slice(said);
      if (noise.length) faults.add(`${at}, «выход»`, `the console says ${JSON.stringify(noise)}`);
      if (!(await page.evaluate(() => document.getElementById('frmMenu').checkVisibility() && document.getElementById('lblBack').hidden)))
        faults.add(`${at}, «выход»`, 'the menu does not stay alone, with no game to go back to');
    }
    faults.note(`${name}: ${compared} states compared, ${steps.length} commands, the game ends in ${last.visible.picVictory ? 'victory' : last.visible.picGameOver ? 'defeat' : 'neither'}`);
    for (const s of skipped) faults.note(`  skipped: ${s}`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
