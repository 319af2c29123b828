// The browser edition in headless Chromium, beside floors measured in the
// same run:
// (a) every byte the page fetches before the player can give the first
//     command (the game screen up after «новая игра»), gzipped as a server
//     would send it, and apart the files the service worker then keeps for
//     offline play;
// (b) the time from navigation to the menu drawn with its pictures, beside a
//     floor page that draws the same menu with no WebAssembly and no
//     script, the two taking turns, each run in a new context so nothing is
//     cached; then again on a slow network (400 ms, 400 kbit/s, bodies as a
//     plain static server sends them);
// (c) a click on «выполнить» to the next frame drawn, beside a plain click
//     on the log, in turns, early in a game and with a long log.
// Figures only: the machine is shared, so nothing here passes or fails.
// bench_web.mjs --site=build-web/site [--runs=N] [--pairs=N] [--parts=abc]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { choose, launch, options, press, serve, sourceDir } from '../../tests/web/lib.mjs';

const opt = options();
const runs = Math.max(9, Number(opt.runs || 9));
const pairs = Number(opt.pairs || 14);
const parts = opt.parts || 'abc';
const goalBytes = 150 * 1024;
const goalRatio = 1.2;
const slow = { offline: false, latency: 400, downloadThroughput: 400 * 1024 / 8, uploadThroughput: 400 * 1024 / 8 };

const server = await serve(path.resolve(opt.site), { '/floor.html': path.join(sourceDir, 'bench/web/floor.html') });
const browser = await launch();
const kb = (n) => (n / 1024).toFixed(1);
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const gamePicturesIn = () => {
  const game = document.getElementById('frmGame');
  return game && game.checkVisibility() && [...game.querySelectorAll('img')].filter((i) => i.checkVisibility() && i.getAttribute('src')).every((i) => i.complete);
};

try {
  // (a) Every request of the page from navigation until the game screen is
  // up with its pictures; the service worker's own apart.
  if (parts.includes('a')) {
    const context = await browser.newContext({ locale: 'ru-RU' });
    const page = await context.newPage();
    const requests = [];
    let started = false;
    page.on('request', (r) => started || requests.push(r));
    await page.goto(server.url);
    await page.waitForFunction(() => window.graxReady instanceof Promise);
    await page.evaluate(() => window.graxReady);
    await press(page, 'cmdNew');
    await page.waitForFunction(gamePicturesIn);
    started = true;
    const sizes = async (list) => {
      let raw = 0, gz = 0;
      const rows = [];
      for (const r of list) {
        const response = await r.response().catch(() => null);
        const body = response ? await response.body().catch(() => Buffer.alloc(0)) : Buffer.alloc(0);
        const packed = zlib.gzipSync(body, { level: 9 }).length;
        raw += body.length;
        gz += packed;
        rows.push(`${decodeURIComponent(new URL(r.url()).pathname).padEnd(36)} ${kb(body.length).padStart(8)} KB ${kb(packed).padStart(8)} KB gzipped`);
      }
      return { raw, gz, rows };
    };
    const first = await sizes(requests);
    console.log('== the page before the first command: the menu, the core and the game screen (gzip -9 each)');
    for (const row of first.rows) console.log(row);
    console.log(`${'total'.padEnd(36)} ${kb(first.raw).padStart(8)} KB ${kb(first.gz).padStart(8)} KB gzipped; goal under ${kb(goalBytes)} KB gzipped: ${first.gz < goalBytes ? 'met' : 'missed'}`);
    // The service worker starts once the core has come and fetches the
    // whole site on its own; nothing waits for it.
    const site = path.resolve(opt.site);
    const files = JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1]);
    let raw = 0, gz = 0;
    for (const f of files) {
      const body = fs.readFileSync(path.join(site, f === './' ? 'index.html' : f));
      raw += body.length;
      gz += zlib.gzipSync(body, { level: 9 }).length;
    }
    console.log(`then kept for offline play by the service worker, once the core has come: ${files.length} files, ${kb(raw)} KB, ${kb(gz)} KB gzipped`);
    await context.close();
  }

  // (b) Navigation to the first frame after the menu shows with all its
  // pictures: for the page, once it has marked grax-menu (boot.js draws it);
  // for the floor, once it has loaded.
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
  for (const network of [parts.includes('b') ? null : undefined, parts.includes('b') ? slow : undefined].filter((n) => n !== undefined)) {
    const times = { page: [], floor: [], core: [] };
    for (let i = 0; i < runs; ++i) {
      for (const which of i % 2 ? ['floor', 'page'] : ['page', 'floor']) {
        const context = await browser.newContext({ locale: 'ru-RU' });
        const page = await context.newPage();
        if (network) {
          const cdp = await context.newCDPSession(page);
          await cdp.send('Network.enable');
          await cdp.send('Network.emulateNetworkConditions', network);
        }
        await page.addInitScript(watch);
        await page.goto(server.url + (which === 'floor' ? 'floor.html' : ''), { waitUntil: 'commit' });
        await page.waitForFunction(() => window.__menuDrawn !== undefined, null, { timeout: 120000, polling: 10 });
        times[which].push(await page.evaluate(() => window.__menuDrawn));
        if (which === 'page') {
          await page.waitForFunction(() => performance.getEntriesByName('grax-core').length > 0, null, { timeout: 120000 });
          times.core.push(await page.evaluate(() => performance.getEntriesByName('grax-core')[0].startTime));
        }
        await context.close();
      }
    }
    const p = median(times.page), f = median(times.floor), c = median(times.core);
    const how = network ? `on a slow network (${network.latency} ms, ${(network.downloadThroughput * 8) / 1024} kbit/s)` : 'on this machine\'s loopback';
    console.log(`== navigation to the menu drawn ${how}, median of ${runs} runs each, in turns, in headless Chromium ${browser.version()}`);
    console.log(`page  ${p.toFixed(1)} ms   runs: ${times.page.map((t) => t.toFixed(0)).join(' ')}`);
    console.log(`floor ${f.toFixed(1)} ms (the same menu, no WebAssembly, no script)   runs: ${times.floor.map((t) => t.toFixed(0)).join(' ')}`);
    console.log(`page/floor ${(p / f).toFixed(2)}; goal at most ${goalRatio.toFixed(1)}: ${p / f <= goalRatio ? 'met' : 'missed'}`);
    console.log(`the core ready (grax-core marked) at ${c.toFixed(1)} ms, needed only when a game starts   runs: ${times.core.map((t) => t.toFixed(0)).join(' ')}`);
  }

  // (c) A click to the end of the next frame: the time from the click's
  // event to a task queued from the frame's animation callback, which runs
  // once that frame has been drawn. Each click comes once the page has
  // settled from the one before.
  if (parts.includes('c')) {
    const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 1000, height: 700 } });
    const page = await context.newPage();
    await page.goto(`${server.url}?seed=1`);
    await page.waitForFunction(() => window.graxReady instanceof Promise);
    await page.evaluate(() => window.graxReady);
    await press(page, 'cmdNew');
    // The way to a command that can be given again and again: the corpse
    // looked at, its reply added each time.
    for (const [id, name] of [['cmbObj', 'картофелина'], ['cmbExe', 'бросить'], [null, 'cmdExe'], ['cmbObj', 'переключатель'], ['cmbExe', 'нажать'], [null, 'cmdExe'],
      ['cmbObj', 'охранник'], ['cmbExe', 'убить'], [null, 'cmdExe'], ['cmbObj', 'охранник'], ['cmbExe', 'убить'], [null, 'cmdExe']]) {
      if (id) await choose(page, id, name);
      else await page.click(`#${name}`);
    }
    const again = async () => {
      await choose(page, 'cmbObj', 'труп');
      await choose(page, 'cmbExe', 'осмотреть');
    };
    const clickToFrame = async (selector) => {
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 100)))));
      await page.evaluate(() => {
        window.__frame = new Promise((resolve) => {
          const onClick = (e) => {
            window.removeEventListener('click', onClick, true);
            requestAnimationFrame(() => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => resolve(performance.now() - e.timeStamp);
              channel.port2.postMessage(0);
            });
          };
          window.addEventListener('click', onClick, true);
        });
      });
      await page.click(selector);
      return page.evaluate(() => window.__frame);
    };
    const measure = async () => {
      const exe = [], plain = [];
      for (let i = 0; i < pairs; ++i) {
        await again();
        for (const which of i % 2 ? ['plain', 'exe'] : ['exe', 'plain']) {
          if (which === 'exe') exe.push(await clickToFrame('#cmdExe'));
          else plain.push(await clickToFrame('#txtGame'));
        }
      }
      return { exe, plain };
    };
    const report = (when, { exe, plain }) => {
      const e = median(exe), p = median(plain);
      console.log(`${when}: «выполнить» ${e.toFixed(1)} ms, a plain click on the log ${p.toFixed(1)} ms; ratio ${(e / p).toFixed(2)}, goal at most ${goalRatio.toFixed(1)}: ${e / p <= goalRatio ? 'met' : 'missed'}`);
      console.log(`  «выполнить»: ${exe.map((t) => t.toFixed(1)).join(' ')}`);
      console.log(`  plain:       ${plain.map((t) => t.toFixed(1)).join(' ')}`);
    };
    const logSize = () => page.evaluate(() => document.getElementById('txtGame').textContent.length);
    console.log(`== a click to the next frame drawn, median of ${pairs} pairs in turns`);
    report(`early in a game (the log ${await logSize()} characters)`, await measure());
    // A long game's log: the same command given many times more.
    for (let i = 0; i < 400; ++i) {
      await again();
      await page.click('#cmdExe');
    }
    report(`with a long log (${await logSize()} characters)`, await measure());
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
