// Each screen of the page beside the desktop's render of it, for the eye:
// build-web/shots/NAME.png holds both (desktop left, browser right), with
// the two alone in desktop/ and page/. The desktop renders its windows with
// grax-shots; the page is brought to the same screen by keys and by the
// replay scripts. Asserted: each window is the desktop's size, its pictures
// arrive and the page reports no error. Pixels are left to the eye.
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { Faults, launch, nativeSteps, openGame, options, play, press, readScript, scratch, serve, sourceDir } from './lib.mjs';

const opt = options();
const faults = new Faults('web_shots');
const out = path.join(opt.out, 'shots');
fs.rmSync(out, { recursive: true, force: true });
for (const dir of ['desktop', 'page']) fs.mkdirSync(path.join(out, dir), { recursive: true });

// The desktop's renders at 1x, in Russian.
const desktop = spawnSync(opt['desktop-shots'], [path.join(out, 'desktop')], {
  env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', QT_SCALE_FACTOR: '1', XDG_CONFIG_HOME: scratch('shots-config') },
  encoding: 'utf8',
});
if (desktop.status !== 0) faults.add('grax-shots', `ended with ${desktop.status}: ${desktop.stderr}`);
const pngSize = (file) => {
  const head = fs.readFileSync(file).subarray(16, 24);
  return { width: head.readUInt32BE(0), height: head.readUInt32BE(4) };
};
const rendered = new Map(
  fs.readdirSync(path.join(out, 'desktop')).filter((f) => f.endsWith('.png')).map((f) => [f.slice(0, -4), pngSize(path.join(out, 'desktop', f))]),
);

// The game screens by the game's state after a command: each desktop name
// the first time the game shows it.
const fight = (s) => ['picMutant', 'picBoss', 'picPirat', 'picVictory', 'picGameOver'].some((p) => s.visible[p]);
const moments = [
  ['game-start', () => true],
  ...[...rendered.keys()].filter((n) => n.startsWith('place-')).map((n) => [n, (s) => !fight(s) && s.picture === n.slice(6)]),
  ['fight-mutant', (s) => s.visible.picMutant],
  ['fight-general', (s) => s.visible.picBoss],
  ['fight-pirate', (s) => s.visible.picPirat],
  ['ending-victory', (s) => s.visible.picVictory],
  ['ending-defeat', (s) => s.visible.picGameOver],
];
const shot = new Set();

const server = await serve(opt.site, { '/shots/': out });
const browser = await launch();

// The window on the page, shot; its size the desktop's, its pictures all
// arrived.
async function take(page, name, selector) {
  const where = `${name} (${selector})`;
  const loaded = await page
    .waitForFunction(
      (selector) => [...document.querySelector(selector).querySelectorAll('img')].filter((i) => i.checkVisibility() && i.getAttribute('src')).every((i) => i.complete),
      selector,
      { timeout: 15000 },
    )
    .then(() => true, () => false);
  const broken = await page.$$eval(`${selector} img`, (imgs) =>
    imgs.filter((i) => i.checkVisibility() && i.getAttribute('src') && !(i.complete && i.naturalWidth > 0)).map((i) => i.getAttribute('src')),
  );
  if (!loaded || broken.length) faults.add(where, `pictures that do not show: ${broken.join(', ') || '(still loading)'}`);
  const box = await page.locator(selector).boundingBox();
  const want = rendered.get(name);
  if (!box) faults.add(where, 'is not shown');
  else if (want && (Math.round(box.width) !== want.width || Math.round(box.height) !== want.height))
    faults.add(where, `is ${box.width}×${box.height}, the desktop's ${want.width}×${want.height}`);
  await page.locator(selector).screenshot({ path: path.join(out, 'page', `${name}.png`) });
  shot.add(name);
}

try {
  // The menu, help and about.
  {
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, 'menu');
    await take(page, 'menu', '#frmMenu');
    for (const [name, button, dialog] of [['help', 'cmdHelp', '#frmHelp'], ['about', 'cmdAbout', '#frmAbout']]) {
      const fault = await press(page, button);
      if (fault) faults.add(name, fault);
      else await take(page, name, dialog);
      await page.keyboard.press('Escape');
    }
    await context.close();
  }

  // The game's screens, in the order a victory and then a defeat reach them.
  for (const script of ['victory', 'mutant-defeat', 'general-defeat', 'pirate-defeat']) {
    if (moments.every(([name]) => shot.has(name))) break;
    const steps = nativeSteps(opt.replay, readScript(path.join(sourceDir, 'tests/tools/scripts', `${script}.txt`)), scratch(script));
    const { context, page } = await openGame(browser, `${server.url}?seed=1`, faults, script, { clock: true });
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    for (let i = 0; i < steps.length && !moments.every(([name]) => shot.has(name)); ++i) {
      const c = steps[i];
      const fault = await play(page, c, i > 0 ? steps[i - 1].after : null, { clock: true });
      if (fault && !fault.skipped) {
        faults.add(`${script}.txt line ${c.line} «${c.text}»`, fault);
        break;
      }
      if (!c.after || c.name === 'state') continue;
      for (const [name, reached] of moments) if (!shot.has(name) && reached(c.after)) await take(page, name, '#frmGame');
    }
    await context.close();
  }

  // Side by side, shot by Chromium.
  const page = await browser.newPage({ viewport: { width: 1600, height: 600 } });
  for (const name of [...shot].sort()) {
    if (!rendered.has(name)) continue;
    fs.writeFileSync(
      path.join(out, `${name}.html`),
      `<!doctype html><meta charset="utf-8"><style>body{margin:0;padding:12px;background:#222;color:#ddd;font:14px sans-serif;display:flex;gap:16px;align-items:flex-start;width:max-content}figure{margin:0}figcaption{margin-bottom:6px}</style>` +
        `<figure><figcaption>${name}: desktop</figcaption><img src="desktop/${name}.png"></figure>` +
        `<figure><figcaption>${name}: browser</figcaption><img src="page/${name}.png"></figure>`,
    );
    await page.goto(`${server.url}shots/${name}.html`);
    await page.waitForFunction(() => [...document.images].every((i) => i.complete && i.naturalWidth > 0));
    await page.locator('body').screenshot({ path: path.join(out, `${name}.png`) });
    fs.rmSync(path.join(out, `${name}.html`));
  }
  await page.close();
} finally {
  await browser.close();
  await server.close();
}
for (const [name] of moments) if (!shot.has(name)) faults.add(name, 'no script brings the page to it');
const alone = [...rendered.keys()].filter((n) => !shot.has(n));
faults.note(`${shot.size} screens side by side in ${out}; the desktop's own, not paired: ${alone.join(', ') || 'none'}`);
faults.finish();
