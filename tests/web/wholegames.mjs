// Whole games through the page by keys alone: a victory and a defeat in each
// fight, played from the replay scripts with the same seed and rolls as the
// native replay tool, and at every `state` line the page must show what the
// game's state holds: log, place, rank, lists, buttons, picture, crystals,
// wounds, gauges and the bomb.
import path from 'node:path';
import { Faults, differences, launch, nativeSteps, openGame, options, play, readScript, scratch, serve, shown, sourceDir } from './lib.mjs';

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
    const state = { clock: true };
    const skipped = new Set();
    let since = [];
    let compared = 0;
    for (let i = 0; i < steps.length; ++i) {
      const c = steps[i];
      const previous = i > 0 ? steps[i - 1].after : null;
      const result = await play(page, c, previous, state);
      if (result && result.skipped) {
        skipped.add(`${c.name} (${result.skipped})`);
      } else if (result) {
        faults.add(`${name}.txt line ${c.line} «${c.text}»`, result);
        break;
      }
      since.push(c.how ? `${c.text} [${c.how}]` : c.text);
      if (c.name !== 'state') continue;
      ++compared;
      const diff = differences(c.after, await shown(page));
      if (diff.length) {
        const where = `${name}.txt line ${c.line}`;
        for (const d of diff) faults.add(where, d);
        faults.note(`  after: ${since.slice(-8).join('; ')}`);
        faults.note(`  (the rest of ${name}.txt is not compared: it follows from this)`);
        break;
      }
      since = [];
    }
    faults.note(`${name}.txt: ${compared} states compared, ${steps.length} commands, ended «${steps[steps.length - 1].after?.visible.picVictory ? 'victory' : steps[steps.length - 1].after?.visible.picGameOver ? 'defeat' : 'running'}»`);
    for (const s of skipped) faults.note(`  skipped: ${s}`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
faults.finish();
