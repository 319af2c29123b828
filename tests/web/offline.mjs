// Offline after one visit, and installable. The first visit leaves a service
// worker that keeps every file of the site in one cache; with the server gone
// the page opens again and plays to a checkpoint, saves and loads as the
// native replay tool does, asking the network for nothing. A changed site is
// a new cache (the build names it after its files) that takes over, the old
// one gone, and the page then shows the change. Chromium finds the page
// installable, named and pictured by the game's own words and icon.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { Faults, launchProfile, nativeSteps, options, playSteps, readScript, scratch, serve, sourceDir, stepsOf, waitReady, watch } from './lib.mjs';

const opt = options();
const faults = new Faults('web_offline');
const wordsTool = path.join(opt.out, 'grax-page-words.js');
const words = JSON.parse(execFileSync(process.execPath, [wordsTool], { encoding: 'utf8' })).words;

// A copy of the site, to change it as a new build would.
const site = path.join(scratch('offline'), 'site');
fs.cpSync(opt.site, site, { recursive: true });
const files = () => fs.readdirSync(site, { recursive: true }).map((f) => f.split(path.sep).join('/'))
  .filter((f) => fs.statSync(path.join(site, f)).isFile() && f !== 'sw.js').sort();
const version = () => /const VERSION = "([^"]+)"/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];

// The caches the page's origin holds: name and the files in each.
const cached = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  }
  return out;
});

// The way to the first checkpoint, a save, and a load after it.
const script = readScript(path.join(sourceDir, 'tests/tools/scripts/checkpoint.txt'));
const toCheckpoint = script.slice(0, script.findIndex((c) => c.name === 'save')).filter((c) => c.name !== 'state').map((c) => c.text);

let server = await serve(site);
const context = await launchProfile(scratch('profile'), { locale: 'ru-RU', viewport: { width: 1000, height: 700 } });
try {
  const where = 'first visit';
  const page = context.pages()[0] || (await context.newPage());
  watch(page, faults, where);
  await page.goto(`${server.url}?seed=1`);
  await waitReady(page);
  const controlled = await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 60000 }).then(() => true, () => false);
  if (!controlled) faults.add(where, 'no service worker takes the page over');
  const first = await cached(page);
  const want = ['', ...files()].sort();
  const names = Object.keys(first);
  if (names.length !== 1 || names[0] !== `grax-${version()}`) faults.add(where, `the caches are ${JSON.stringify(names)}, not this build's grax-${version()}`);
  else if (JSON.stringify(first[names[0]]) !== JSON.stringify(want))
    faults.add(where, `the cache lacks ${JSON.stringify(want.filter((f) => !first[names[0]].includes(f)))} and holds besides ${JSON.stringify(first[names[0]].filter((f) => !want.includes(f)))}`);

  // Installable, with the game's name and icon.
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) faults.add(where, `Chromium would not install the page: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await cdp.send('Page.getAppManifest');
  const parsed = manifest.data ? JSON.parse(manifest.data) : {};
  if (parsed.name !== words.ru.title || !(parsed.icons || []).some((i) => i.src === 'pictures/icon.svg'))
    faults.add(where, `the manifest names the app ${JSON.stringify(parsed.name)} with ${JSON.stringify(parsed.icons)}: not the game's title «${words.ru.title}» and icon`);
  await cdp.detach();

  // No server: the page again, and a game to a checkpoint, saved and loaded.
  await server.close();
  {
    const where = 'offline';
    await page.reload();
    const opened = await waitReady(page).then(() => true, (e) => faults.add(where, `the page does not open: ${e.message.split('\n')[0]}`));
    if (opened) {
      const steps = nativeSteps(opt.replay, stepsOf(['new', ...toCheckpoint, 'save', 'state', 'load', 'state'].join('\n')), scratch('offline-slot'));
      const { ok, compared } = await playSteps(page, steps, faults, where);
      if (ok) faults.note(`${where}: the page opens and plays, ${compared} states as the native tool has them, saved and loaded`);
    }
  }

  // A new build: another stylesheet, its files named again.
  const before = version();
  fs.appendFileSync(path.join(site, 'grax.css'), '\n:root { --grax-build: 2; }\n');
  execFileSync(process.execPath, [path.join(sourceDir, 'web/page/make-page.mjs'), `--words=${wordsTool}`, `--page=${path.join(sourceDir, 'web/page')}`, `--site=${site}`]);
  if (version() === before) faults.add('a new build', 'the service worker keeps its cache name for changed files');
  server = await serve(site, {}, server.port);
  {
    const where = 'a new build';
    await page.reload();
    await waitReady(page);
    // The browser looks for a new service worker as the page is opened.
    const only = await page.evaluate(async (name) => {
      for (let i = 0; i < 600; ++i) {
        const names = await caches.keys();
        if (names.length === 1 && names[0] === name) return true;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      return false;
    }, `grax-${version()}`);
    if (!only) faults.add(where, `the caches are ${JSON.stringify(Object.keys(await cached(page)))}, not the new build's alone`);
    await page.reload();
    await waitReady(page);
    const shown = await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--grax-build').trim());
    if (shown !== '2') faults.add(where, 'the page reloaded still has the old stylesheet');
    else faults.note(`${where}: grax-${before} gave way to grax-${version()}, and the page shows the change`);
  }
} finally {
  await context.close();
  await server.close();
}
faults.finish();
