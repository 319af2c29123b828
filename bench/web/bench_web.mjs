// The browser edition's start in headless Chromium: (a) every byte the page
// fetches before the player can give the first command, gzipped as a server
// would send it; (b) the time from navigation to the menu drawn, beside a
// floor page that draws the same menu with no WebAssembly and no script.
// Figures only: the machine is shared, so nothing here passes or fails.
// bench_web.mjs --site=build-web/site [--runs=N]
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, options, serve, sourceDir } from '../../tests/web/lib.mjs';

const opt = options();
const runs = Number(opt.runs || 9);
const goalBytes = 200 * 1024;
const goalRatio = 1.2;

const server = await serve(path.resolve(opt.site), { '/floor.html': path.join(sourceDir, 'bench/web/floor.html') });
const browser = await launch();
const kb = (n) => (n / 1024).toFixed(1);
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

try {
  // (a) Every request from navigation until window.graxReady resolves.
  {
    const context = await browser.newContext({ locale: 'ru-RU' });
    const page = await context.newPage();
    const requests = [];
    let ready = false;
    page.on('request', (r) => ready || requests.push(r));
    await page.goto(server.url);
    await page.waitForFunction(() => window.graxReady instanceof Promise);
    await page.evaluate(() => window.graxReady);
    ready = true;
    let raw = 0, gz = 0;
    console.log('== the page before the first command (gzip -9 each)');
    for (const r of requests) {
      const response = await r.response();
      const body = response ? await response.body().catch(() => Buffer.alloc(0)) : Buffer.alloc(0);
      const packed = zlib.gzipSync(body, { level: 9 }).length;
      raw += body.length;
      gz += packed;
      console.log(`${decodeURIComponent(new URL(r.url()).pathname).padEnd(36)} ${kb(body.length).padStart(8)} KB ${kb(packed).padStart(8)} KB gzipped`);
    }
    console.log(`${'total'.padEnd(36)} ${kb(raw).padStart(8)} KB ${kb(gz).padStart(8)} KB gzipped; goal under ${kb(goalBytes)} KB gzipped: ${gz < goalBytes ? 'met' : 'missed'}`);
    await context.close();
  }

  // (b) Navigation to the first frame after the menu shows with all its
  // pictures: for the page, once the core has loaded and marked grax-menu;
  // for the floor, once it has loaded. Each run in a new context, so
  // nothing is cached; the two take turns.
  const watch = () => {
    const floor = location.pathname.endsWith('floor.html');
    let marked = false;
    new PerformanceObserver((list) => {
      if (list.getEntries().some((e) => e.name === 'grax-menu')) marked = true;
    }).observe({ type: 'mark', buffered: true });
    const check = () => {
      const menu = document.getElementById('frmMenu');
      const pictures = menu ? [...menu.querySelectorAll('img')].filter((i) => i.getAttribute('src')) : [];
      if ((floor || marked) && menu && menu.checkVisibility() && pictures.every((i) => i.complete)) window.__menuDrawn = performance.now();
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  };
  const times = { page: [], floor: [], mark: [] };
  for (let i = 0; i < runs; ++i) {
    for (const which of i % 2 ? ['floor', 'page'] : ['page', 'floor']) {
      const context = await browser.newContext({ locale: 'ru-RU' });
      const page = await context.newPage();
      await page.addInitScript(watch);
      await page.goto(server.url + (which === 'floor' ? 'floor.html' : ''));
      await page.waitForFunction(() => window.__menuDrawn !== undefined, null, { timeout: 60000 });
      times[which].push(await page.evaluate(() => window.__menuDrawn));
      if (which === 'page') times.mark.push(await page.evaluate(() => performance.getEntriesByName('grax-menu')[0].startTime));
      await context.close();
    }
  }
  const p = median(times.page), f = median(times.floor), m = median(times.mark);
  console.log(`== navigation to the menu drawn, median of ${runs} runs in headless Chromium ${browser.version()}`);
  console.log(`page  ${p.toFixed(1)} ms (grax-menu marked at ${m.toFixed(1)} ms)   runs: ${times.page.map((t) => t.toFixed(0)).join(' ')}`);
  console.log(`floor ${f.toFixed(1)} ms (the same menu, no WebAssembly, no script)   runs: ${times.floor.map((t) => t.toFixed(0)).join(' ')}`);
  console.log(`page/floor ${(p / f).toFixed(2)}; goal at most ${goalRatio.toFixed(1)}: ${p / f <= goalRatio ? 'met' : 'missed'}`);
} finally {
  await browser.close();
  await server.close();
}
