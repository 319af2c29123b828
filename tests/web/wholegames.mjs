// Whole games through the page by keys alone: a victory and a defeat in each
// fight, played from the replay scripts with the same seed and rolls as the
// native replay tool, and at every `state` line the page must show what the
// game's state holds: log, place, rank, lists, buttons, picture, crystals,
// wounds, gauges and the bomb.
import path from 'node:path';
import { Faults, differences, launch, nativeSteps, openGame, options, playSteps, readScript, scratch, serve, shown, sourceDir } from './lib.mjs';

const opt = options();
const faults = new Faults('web_wholegames');
const scripts = ['victory', 'mutant-defeat', 'general-defeat', 'pirate-defeat'];

const server = await serve(opt.site);
const browser = await launch();
try {
  for (const name of scripts) {
    const file = path.join(sourceDir, 'tests/tools/scripts', `${name}.txt`);
    const steps = nativeSteps(opt.replay, readScript(file), scratch(name));
    // Seed 1, as the replay tool's rolls start; the page's timers on a
    // test clock, so that the bomb ticks only when the script says so.
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, name, { clock: true });
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    const { ok, compared, skipped } = await playSteps(page, steps, faults, `${name}.txt`, { clock: true });
    const last = steps[steps.length - 1].after;
    // At the end the focus is on the log, as on the desktop, so that a
    // stray Enter or Space presses nothing.
    if (ok && (last.visible.picVictory || last.visible.picGameOver)) {
      const at = `${name}.txt, the end`;
      const focused = await page.evaluate(() => document.activeElement?.id || '');
      if (focused !== 'txtGame') faults.add(at, `the focus is on «${focused}», not on the log #txtGame`);
      for (const key of ['Enter', ' ']) await page.keyboard.press(key);
      for (const d of differences(last, await shown(page))) faults.add(`${at}, after a stray Enter and Space`, d);
    }
    faults.note(`${name}.txt: ${compared} states compared, ${steps.length} commands, the game ends in ${last.visible.picVictory ? 'victory' : last.visible.picGameOver ? 'defeat' : 'neither'}`);
    for (const s of skipped) faults.note(`  skipped: ${s}`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
