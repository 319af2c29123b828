// Firefox and WebKitGTK driven the standard way, with nothing downloaded:
// Firefox over WebDriver BiDi on its own remote port, WebKitGTK through
// Debian's WebKitWebDriver over WebDriver's HTTP. Each page they give has
// the few calls of Playwright's page that lib.mjs plays with (evaluate,
// $eval, waitForFunction, keyboard.press, clock.runFor, reload), so the
// same play, the same comparison and the same replay states serve every
// engine.
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { scratch } from './lib.mjs';

// Every wait is bounded: an engine that hangs fails the test, never stalls it.
const WAIT_MS = 60000;

const withTimeout = (promise, ms, what) => {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
};

// WebDriver's code points for the keys the tests press.
const keyCodes = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', ArrowUp: '\uE013', ArrowDown: '\uE015', ' ': ' ' };
const keyActions = (key) => {
  const value = keyCodes[key];
  if (value === undefined) throw new Error(`no WebDriver code for the key «${key}»`);
  return [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }];
};

// The page's interval timers on a clock of the test's own, as Playwright's
// clock does for Chromium: the bomb ticks only when a script's `tick` says
// so, however slowly an engine plays. Only intervals: the page's one-off
// timeouts (a window fading out) keep real time. Installed after each load,
// before any game starts a timer; the page looks setInterval up when it
// calls it.
function installClock() {
  if (window.__graxClock) return;
  const realClear = window.clearInterval.bind(window);
  const timers = new Map();
  let now = 0;
  let nextId = 1 << 30;
  window.setInterval = (fn, ms, ...args) => {
    const every = Math.max(1, Number(ms) || 0);
    timers.set(++nextId, { fn, every, at: now + every, args });
    return nextId;
  };
  window.clearInterval = (id) => {
    if (!timers.delete(id)) realClear(id);
  };
  window.__graxClock = {
    runFor(ms) {
      const end = now + ms;
      for (;;) {
        let due = null;
        for (const [id, t] of timers) if (t.at <= end && (!due || t.at < due[1].at)) due = [id, t];
        if (!due) break;
        now = due[1].at;
        due[1].at += due[1].every;
        if (typeof due[1].fn === 'function') due[1].fn(...due[1].args);
      }
      now = end;
    },
  };
}

// Script errors, unhandled rejections and console errors kept in the page,
// for an engine whose driver does not report them.
function installFaultCatcher() {
  if (window.__graxFaults) return;
  const list = (window.__graxFaults = []);
  window.addEventListener('error', (e) => list.push(`script error in the page: ${e.message}`));
  window.addEventListener('unhandledrejection', (e) => list.push(`unhandled rejection in the page: ${e.reason}`));
  const error = console.error.bind(console);
  console.error = (...args) => {
    list.push(`console error: ${args.map(String).join(' ')}`);
    error(...args);
  };
}

class Page {
  constructor() {
    this.keyboard = { press: (key) => this.press(key) };
    this.clock = { runFor: (ms) => this.evaluate((ms) => window.__graxClock.runFor(ms), ms) };
    // What went wrong in the page, as the engine reports it.
    this.faults = [];
  }

  evaluate(fn, arg) {
    return this.run(String(fn), arg === undefined ? [] : [arg]);
  }

  $eval(selector, fn, arg) {
    return this.run(
      `(selector, arg) => {
        const el = document.querySelector(selector);
        if (!el) throw new Error('no element matches ' + selector);
        return (${fn})(el, arg);
      }`,
      [selector, arg],
    );
  }

  async waitForFunction(fn, arg, { timeout = WAIT_MS } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, arg ?? undefined)) return;
      if (Date.now() > until) throw new Error(`waited ${timeout / 1000} s for ${String(fn)}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // The source wrapped so that arguments and the answer cross as JSON text,
  // which both protocols carry as a plain string.
  static wrap(source) {
    return `async (json) => JSON.stringify({ v: await (${source})(...JSON.parse(json)) })`;
  }

  async loaded() {
    await this.evaluate(installClock);
  }
}

// ---- A WebSocket client, enough for WebDriver BiDi -----------------------
// Node.js 18, Debian's, has no WebSocket of its own.

class WebSocketClient {
  static connect(url) {
    const u = new URL(url);
    const key = crypto.randomBytes(16).toString('base64');
    const socket = net.connect(Number(u.port), u.hostname);
    const ws = new WebSocketClient(socket);
    return withTimeout(
      new Promise((resolve, reject) => {
        let head = Buffer.alloc(0);
        const onData = (chunk) => {
          head = Buffer.concat([head, chunk]);
          const end = head.indexOf('\r\n\r\n');
          if (end < 0) return;
          socket.off('data', onData);
          socket.off('error', reject);
          const answer = head.subarray(0, end).toString();
          const accept = crypto.createHash('sha1').update(key + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
          if (!/^HTTP\/1\.1 101/.test(answer) || !answer.includes(accept)) {
            socket.destroy();
            reject(new Error(`${url} refused the WebSocket: ${answer.split('\r\n')[0]}`));
            return;
          }
          socket.on('data', (data) => ws.receive(data));
          ws.receive(head.subarray(end + 4));
          resolve(ws);
        };
        socket.on('data', onData);
        socket.on('error', reject);
        socket.on('connect', () =>
          socket.write(
            `GET ${u.pathname} HTTP/1.1\r\nHost: ${u.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
              `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`,
          ),
        );
      }),
      WAIT_MS,
      `the WebSocket at ${url}`,
    );
  }

  constructor(socket) {
    this.socket = socket;
    this.buffer = Buffer.alloc(0);
    this.fragments = [];
    this.onmessage = () => {};
    this.onclose = () => {};
    socket.on('close', () => this.onclose());
    socket.on('error', () => {});
  }

  frame(opcode, payload) {
    const mask = crypto.randomBytes(4);
    const n = payload.length;
    const head = n < 126 ? Buffer.from([0x80 | opcode, 0x80 | n]) : n < 65536 ? Buffer.alloc(4) : Buffer.alloc(10);
    if (n >= 126 && n < 65536) {
      head[0] = 0x80 | opcode;
      head[1] = 0x80 | 126;
      head.writeUInt16BE(n, 2);
    } else if (n >= 65536) {
      head[0] = 0x80 | opcode;
      head[1] = 0x80 | 127;
      head.writeBigUInt64BE(BigInt(n), 2);
    }
    const body = Buffer.from(payload);
    for (let i = 0; i < n; ++i) body[i] ^= mask[i & 3];
    if (!this.socket.destroyed) this.socket.write(Buffer.concat([head, mask, body]));
  }

  send(text) {
    this.frame(1, Buffer.from(text, 'utf8'));
  }

  receive(data) {
    this.buffer = Buffer.concat([this.buffer, data]);
    for (;;) {
      const b = this.buffer;
      if (b.length < 2) return;
      let length = b[1] & 0x7f;
      let at = 2;
      if (length === 126) {
        if (b.length < 4) return;
        length = b.readUInt16BE(2);
        at = 4;
      } else if (length === 127) {
        if (b.length < 10) return;
        length = Number(b.readBigUInt64BE(2));
        at = 10;
      }
      const masked = (b[1] & 0x80) !== 0;
      const mask = masked ? b.subarray(at, at + 4) : null;
      if (masked) at += 4;
      if (b.length < at + length) return;
      const payload = Buffer.from(b.subarray(at, at + length));
      if (mask) for (let i = 0; i < payload.length; ++i) payload[i] ^= mask[i & 3];
      this.buffer = b.subarray(at + length);
      const fin = (b[0] & 0x80) !== 0;
      const opcode = b[0] & 0x0f;
      if (opcode === 0 || opcode === 1 || opcode === 2) {
        this.fragments.push(payload);
        if (fin) {
          const text = Buffer.concat(this.fragments).toString('utf8');
          this.fragments = [];
          this.onmessage(text);
        }
      } else if (opcode === 8) {
        this.frame(8, payload.subarray(0, 2));
        this.socket.end();
      } else if (opcode === 9) {
        this.frame(10, payload);
      }
    }
  }

  close() {
    this.socket.destroy();
  }
}

// ---- Firefox over WebDriver BiDi -----------------------------------------

// Read a child's stderr until `pattern` matches a line; its first group.
function awaitLine(proc, pattern, what) {
  return withTimeout(
    new Promise((resolve, reject) => {
      let text = '';
      const onData = (chunk) => {
        text += chunk;
        const m = pattern.exec(text);
        if (m) {
          proc.stderr.off('data', onData);
          resolve(m[1]);
        }
      };
      proc.stderr.setEncoding('utf8');
      proc.stderr.on('data', onData);
      proc.on('exit', (code) => reject(new Error(`${what} ended (${code}) before it was ready: ${text.slice(-2000)}`)));
    }),
    WAIT_MS,
    what,
  );
}

// The browsers, drivers and X servers started here, killed at the latest
// when the test ends, however it ends.
const children = new Set();
process.on('exit', () => {
  for (const proc of children) if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGKILL');
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));

function start(command, args, options) {
  const proc = spawn(command, args, options);
  children.add(proc);
  proc.on('exit', () => children.delete(proc));
  return proc;
}

// Ends a child: asked first, killed when it has not gone in five seconds.
async function stop(proc) {
  if (!proc || proc.exitCode !== null || proc.signalCode !== null) return;
  const gone = new Promise((resolve) => proc.once('exit', resolve));
  proc.kill('SIGTERM');
  const timer = setTimeout(() => proc.kill('SIGKILL'), 5000);
  await gone;
  clearTimeout(timer);
}

class BidiPage extends Page {
  constructor(browser, context, userContext) {
    super();
    this.browser = browser;
    this.context = context;
    this.userContext = userContext;
  }

  async run(source, args) {
    const answer = await this.browser.send('script.callFunction', {
      functionDeclaration: Page.wrap(source),
      arguments: [{ type: 'string', value: JSON.stringify(args) }],
      target: { context: this.context },
      awaitPromise: true,
      resultOwnership: 'none',
    });
    if (answer.type === 'exception') throw new Error(`in the page: ${answer.exceptionDetails.text}`);
    return JSON.parse(answer.result.value).v;
  }

  // Tab past the page's last control leaves it for the browser's own
  // toolbar, where the keys sent to the page no longer reach the window's
  // focus: Enter on a button there clicks nothing. A player tabs on through
  // the toolbar into the page again, at its start; here the tab is put in
  // front once more, which does the same, as Chromium's headless page simply
  // wraps.
  async press(key) {
    await this.browser.send('input.performActions', { context: this.context, actions: keyActions(key) });
    if (key === 'Tab' && !(await this.evaluate(() => document.hasFocus()))) {
      await this.browser.send('browsingContext.activate', { context: this.browser.spare });
      await this.browser.send('browsingContext.activate', { context: this.context });
    }
  }

  async goto(url) {
    await this.browser.send('browsingContext.navigate', { context: this.context, url, wait: 'complete' });
    await this.loaded();
  }

  async reload() {
    await this.browser.send('browsingContext.reload', { context: this.context, wait: 'complete' });
    await this.loaded();
  }

  async close() {
    await this.browser.send('browsingContext.close', { context: this.context });
    await this.browser.send('browser.removeUserContext', { userContext: this.userContext });
    this.browser.pages.delete(this.context);
  }

  // Script errors and console errors from the log, and answers of 400 or
  // more, since the page opened.
  async pageFaults() {
    return this.faults.splice(0);
  }
}

export async function launchFirefox() {
  const profile = scratch('firefox');
  // A fresh profile in Russian, as a Russian visitor's browser asks, with
  // nothing that reaches for the network on its own.
  const prefs = {
    'intl.accept_languages': 'ru-RU, ru',
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'app.update.disabledForTesting': true,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'extensions.update.enabled': false,
  };
  fs.writeFileSync(
    path.join(profile, 'user.js'),
    Object.entries(prefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(''),
  );
  const proc = start('firefox-esr', ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port', '0', 'about:blank'], {
    env: { ...process.env, MOZ_HEADLESS: '1', HOME: profile, XDG_CACHE_HOME: path.join(profile, 'cache') },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  try {
    const url = await awaitLine(proc, /WebDriver BiDi listening on (ws:\/\/\S+)/, 'firefox-esr');
    const browser = new BidiBrowser(proc, await WebSocketClient.connect(`${url}/session`));
    const session = await browser.send('session.new', { capabilities: {} });
    browser.version = `${session.capabilities.browserName} ${session.capabilities.browserVersion}`;
    // The tab Firefox opened with stays, behind the test's own.
    browser.spare = (await browser.send('browsingContext.getTree', {})).contexts[0].context;
    await browser.send('session.subscribe', { events: ['log.entryAdded', 'network.responseCompleted'] });
    return browser;
  } catch (e) {
    await stop(proc);
    throw e;
  }
}

class BidiBrowser {
  constructor(proc, ws) {
    this.proc = proc;
    this.ws = ws;
    this.nextId = 0;
    this.waiting = new Map();
    this.pages = new Map();
    ws.onmessage = (text) => this.receive(JSON.parse(text));
    ws.onclose = () => {
      for (const { reject } of this.waiting.values()) reject(new Error('Firefox closed the BiDi connection'));
      this.waiting.clear();
    };
  }

  send(method, params) {
    const id = ++this.nextId;
    const answer = new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
    this.ws.send(JSON.stringify({ id, method, params }));
    return withTimeout(answer, WAIT_MS, `Firefox's ${method}`).finally(() => this.waiting.delete(id));
  }

  receive(message) {
    if (message.type === 'event') {
      const p = message.params;
      if (message.method === 'log.entryAdded' && p.level === 'error') {
        const page = this.pages.get(p.source && p.source.context);
        if (page) page.faults.push(`${p.type === 'javascript' ? 'script error in the page' : 'console error'}: ${p.text}`);
      } else if (message.method === 'network.responseCompleted' && p.response.status >= 400) {
        const page = this.pages.get(p.context);
        if (page) page.faults.push(`${p.response.url} answered ${p.response.status}`);
      }
      return;
    }
    const waiter = this.waiting.get(message.id);
    if (!waiter) return;
    if (message.type === 'error') waiter.reject(new Error(`Firefox's ${waiter.method}: ${message.error}: ${message.message}`));
    else waiter.resolve(message.result);
  }

  // A tab of its own user context, so its storage starts empty, at the
  // size the Chromium tests use.
  async newPage() {
    const { userContext } = await this.send('browser.createUserContext', {});
    const { context } = await this.send('browsingContext.create', { type: 'tab', userContext });
    await this.send('browsingContext.setViewport', { context, viewport: { width: 1000, height: 700 } });
    // Only the tab in front has the focus.
    await this.send('browsingContext.activate', { context });
    const page = new BidiPage(this, context, userContext);
    this.pages.set(context, page);
    return page;
  }

  async close() {
    try {
      await this.send('browser.close', {});
    } catch {
      // Gone already, or it will be stopped below.
    }
    this.ws.close();
    await withTimeout(new Promise((resolve) => (this.proc.exitCode !== null ? resolve() : this.proc.once('exit', resolve))), 10000, 'firefox-esr closing').catch(() => {});
    await stop(this.proc);
  }
}

// ---- WebKitGTK through WebKitWebDriver -----------------------------------

class ClassicPage extends Page {
  constructor(browser, session) {
    super();
    this.browser = browser;
    this.session = session;
  }

  call(method, what, body) {
    return this.browser.call(method, `/session/${this.session}${what}`, body);
  }

  async run(source, args) {
    // A promise returned is awaited by the driver.
    const answer = await this.call('POST', '/execute/sync', { script: `return (${Page.wrap(source)})(arguments[0]);`, args: [JSON.stringify(args)] });
    return JSON.parse(answer).v;
  }

  async press(key) {
    await this.call('POST', '/actions', { actions: keyActions(key) });
  }

  async loaded() {
    await super.loaded();
    await this.evaluate(installFaultCatcher);
  }

  async goto(url) {
    await this.call('POST', '/url', { url });
    await this.loaded();
  }

  async reload() {
    this.faults.push(...(await this.pageFaults()));
    await this.call('POST', '/refresh', {});
    await this.loaded();
  }

  async close() {
    this.browser.sessions.delete(this.session);
    await this.call('DELETE', '', undefined);
  }

  // What the page caught of its own errors since it loaded; WebKitWebDriver
  // reports none. An answer of 400 or more is seen only where it breaks
  // what the tests compare.
  async pageFaults() {
    const caught = await this.evaluate(() => (window.__graxFaults || []).splice(0));
    return [...this.faults.splice(0), ...caught];
  }
}

// The display number Xvfb picked, from the pipe it writes it to.
function startXvfb() {
  const proc = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  const display = withTimeout(
    new Promise((resolve, reject) => {
      let text = '';
      proc.stdio[3].setEncoding('utf8');
      proc.stdio[3].on('data', (chunk) => {
        text += chunk;
        if (text.endsWith('\n')) resolve(text.trim());
      });
      proc.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it chose a display`)));
    }),
    WAIT_MS,
    'Xvfb',
  );
  return { proc, display };
}

const freePort = () =>
  new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });

// The browser WebKitWebDriver starts: WebKitGTK's own MiniBrowser.
export function miniBrowser() {
  for (const dir of fs.existsSync('/usr/lib') ? fs.readdirSync('/usr/lib') : []) {
    const file = path.join('/usr/lib', dir, 'webkit2gtk-4.1', 'MiniBrowser');
    if (fs.existsSync(file)) return file;
  }
  return null;
}

export async function launchWebKit() {
  const home = scratch('webkit');
  const xvfb = startXvfb();
  let driver = null;
  try {
    const display = await xvfb.display;
    const port = await freePort();
    // Russian, as a Russian visitor's desktop; no accessibility bus to wait
    // for; its caches and data in a folder of its own.
    driver = start('WebKitWebDriver', [`--port=${port}`], {
      env: {
        ...process.env,
        DISPLAY: `:${display}`,
        GDK_BACKEND: 'x11',
        LANGUAGE: 'ru',
        LC_ALL: 'ru_RU.UTF-8',
        NO_AT_BRIDGE: '1',
        HOME: home,
        XDG_CACHE_HOME: path.join(home, 'cache'),
        XDG_DATA_HOME: path.join(home, 'data'),
        XDG_CONFIG_HOME: path.join(home, 'config'),
      },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let log = '';
    driver.stderr.setEncoding('utf8');
    driver.stderr.on('data', (chunk) => (log = (log + chunk).slice(-4000)));
    const browser = new ClassicBrowser(`http://127.0.0.1:${port}`, driver, xvfb.proc, () => log);
    const until = Date.now() + WAIT_MS;
    for (;;) {
      try {
        if ((await browser.call('GET', '/status')).ready) break;
      } catch (e) {
        if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode}): ${log}`);
        if (Date.now() > until) throw new Error(`WebKitWebDriver never answered: ${e.message} ${log}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return browser;
  } catch (e) {
    await stop(driver);
    await stop(xvfb.proc);
    throw e;
  }
}

class ClassicBrowser {
  constructor(base, driver, xvfb, log) {
    this.base = base;
    this.driver = driver;
    this.xvfb = xvfb;
    this.log = log;
    this.version = 'WebKitGTK';
    this.sessions = new Set();
  }

  async call(method, what, body) {
    let res;
    try {
      res = await fetch(this.base + what, {
        method,
        headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: AbortSignal.timeout(WAIT_MS),
      });
    } catch (e) {
      throw new Error(`WebKitWebDriver ${method} ${what}: ${e.message}`);
    }
    const answer = await res.json();
    if (answer.value && answer.value.error) throw new Error(`WebKitWebDriver ${method} ${what}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }

  // A session of its own, a browser of its own whose storage starts empty
  // (WebKitGTK keeps an automated browser's data in memory only).
  async newPage() {
    const value = await this.call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } } },
    });
    this.version = `WebKitGTK ${value.capabilities.browserVersion}`;
    const page = new ClassicPage(this, value.sessionId);
    this.sessions.add(value.sessionId);
    await page.call('POST', '/timeouts', { script: WAIT_MS, pageLoad: WAIT_MS });
    await page.call('POST', '/window/rect', { width: 1000, height: 760 }).catch(() => {});
    return page;
  }

  async close() {
    for (const session of this.sessions) await this.call('DELETE', `/session/${session}`).catch(() => {});
    await stop(this.driver);
    await stop(this.xvfb);
  }
}
