// The page around the core: it shows what grax_view() says and forwards the
// player's picks and presses. Every word it shows comes from the core: its
// catalogue written into the page by the build (boot.js draws the menu from
// it before the core has come), then the core itself.

import { keepGauge, paintGauge, watchZoom } from './gauge.js';

const $ = (id) => document.getElementById(id);
const page = window.graxPage;
const { setAttr, setText, picture, named } = page;
const STORAGE_KEY = 'grax.settings';

// ---- the settings text -----------------------------------------------------

// The core reads and writes the settings text as bytes; localStorage keeps a
// JavaScript string, which may hold any UTF-16 code unit, a lone surrogate
// too. Each code unit is kept as WTF-8 (UTF-8 that also encodes a lone
// surrogate), so any string comes back from the core exactly as it went.
function encodeSettings(text) {
  const out = [];
  for (let i = 0; i < text.length; ++i) {
    let c = text.charCodeAt(i);
    if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length) {
      const low = text.charCodeAt(i + 1);
      if (low >= 0xdc00 && low <= 0xdfff) {
        c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
        ++i;
      }
    }
    if (c < 0x80) {
      out.push(c);
    } else if (c < 0x800) {
      out.push(0xc0 | (c >> 6), 0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 0x3f), 0x80 | (c & 0x3f));
    } else {
      out.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 0x3f), 0x80 | ((c >> 6) & 0x3f), 0x80 | (c & 0x3f));
    }
  }
  return Uint8Array.from(out);
}

// The string whose WTF-8 is `bytes`; null when there is none (bytes that are
// no UTF-8 of any string), which the storage then cannot hold.
function decodeSettings(bytes) {
  const units = [];
  for (let i = 0; i < bytes.length;) {
    const b = bytes[i];
    const size = b < 0x80 ? 1 : b >= 0xc2 && b < 0xe0 ? 2 : b >= 0xe0 && b < 0xf0 ? 3 : b >= 0xf0 && b < 0xf5 ? 4 : 0;
    if (!size || i + size > bytes.length)
      return null;
    let c = size === 1 ? b : b & (0xff >> (size + 1));
    for (let k = 1; k < size; ++k) {
      if ((bytes[i + k] & 0xc0) !== 0x80)
        return null;
      c = (c << 6) | (bytes[i + k] & 0x3f);
    }
    const least = [0, 0, 0x80, 0x800, 0x10000][size];
    if (c < least || c > 0x10ffff)
      return null;
    if (c >= 0x10000) {
      c -= 0x10000;
      units.push(0xd800 + (c >> 10), 0xdc00 + (c & 0x3ff));
    } else {
      units.push(c);
    }
    i += size;
  }
  let text = '';
  for (let i = 0; i < units.length; i += 8192)
    text += String.fromCharCode(...units.slice(i, i + 8192));
  // A lone high surrogate's bytes followed by a lone low one's would read
  // back as a pair: another string.
  const again = encodeSettings(text);
  return again.length === bytes.length && again.every((b, i) => b === bytes[i]) ? text : null;
}

// The settings text in localStorage. Storage that is disabled or full throws;
// a read that fails is null, a write that fails or that the storage cannot
// hold exactly is false, and the core tells the player, as the desktop does
// of a settings file it cannot write.
const graxStorage = {
  read() {
    try {
      const text = window.localStorage.getItem(STORAGE_KEY);
      return encodeSettings(text === null ? '' : text);
    } catch (e) {
      return null;
    }
  },
  write(bytes) {
    const text = decodeSettings(bytes);
    if (text === null)
      return false;
    try {
      window.localStorage.setItem(STORAGE_KEY, text);
      return true;
    } catch (e) {
      return false;
    }
  },
};

let core = null;   // the bridge's calls, once the core has come
let words = page.words[document.documentElement.lang]; // grax_words(), or the build's copy before the core
let view = null;   // the last grax_view()
let languages = page.languages;
let chosenLanguage = null; // chosen before the core came, for the core to keep
let startWanted = false;   // «новая игра» pressed before the core came
let gameRunning = false; // a game the menu can return to
let ended = '';
let bombTimer = null;
let bombInterval = 0;
let lastGameFocus = null;
let logScrolled = false; // the log scrolled away from its top by the player

// ---- small helpers -------------------------------------------------------

// Only real changes are written (setAttr, setText: boot.js): a screen reader
// hears a changed name as news.
const word = (path) => page.word(words, path);

// A tooltip. When it says what the name says, or the name already says
// more (`unspoken`), a screen reader is spared it: the description then
// points at an empty element.
function setTip(el, tip, unspoken = false) {
  setAttr(el, 'title', tip);
  const name = el.getAttribute('aria-label') ?? el.getAttribute('alt');
  setAttr(el, 'aria-describedby', unspoken || name === tip ? 'nothing' : null);
}

function setHidden(el, hidden) {
  if (el.hidden !== hidden)
    el.hidden = hidden;
}

function setPicture(img, name) {
  const src = name ? picture(name) : null;
  if (src === null) {
    if (img.hasAttribute('src'))
      img.removeAttribute('src');
  } else if (img.getAttribute('src') !== src) {
    img.setAttribute('src', src);
  }
}

// ---- the picture buttons ------------------------------------------------

// A button's picture follows its state: disabled, pressed, under the mouse,
// or plain. The picture of its steady state (plain or disabled) is its
// image; under the mouse or pressed, the picture of that moment is drawn as
// its background with the image hidden (grax.css), so that a press changes
// a style, not a picture to load and lay out again in the frame a command
// draws.
function updateButton(button) {
  const state = button.disabled ? 'disabled'
    : button.dataset.down && button.dataset.hover ? 'down'
    : button.dataset.key ? 'down'
    : button.dataset.hover ? 'flat' : 'normal';
  const name = button.dataset.button;
  setPicture(button.querySelector('img'), `btn_${name}_${button.disabled ? 'disabled' : 'normal'}`);
  const passing = state === 'flat' || state === 'down' ? state : '';
  const background = passing ? `url("${picture(`btn_${name}_${passing}`)}")` : '';
  if (button.style.backgroundImage !== background)
    button.style.backgroundImage = background;
  if ((button.dataset.look || '') !== passing)
    button.dataset.look = passing;
}

// The pictures of the moments under the mouse and pressed, fetched once a
// window shows, so that the first hover shows one at once.
const warmed = new Set();
function warmButtons(root) {
  for (const button of root.querySelectorAll('button.picture')) {
    for (const state of ['flat', 'down']) {
      const src = picture(`btn_${button.dataset.button}_${state}`);
      if (warmed.has(src))
        continue;
      warmed.add(src);
      new Image().src = src;
    }
  }
}

function setEnabled(button, enabled) {
  if (button.disabled === !enabled)
    return;
  button.disabled = !enabled;
  if (!enabled) {
    delete button.dataset.down;
    delete button.dataset.key;
  }
  updateButton(button);
}

function wireButton(button, press) {
  const flag = (name, on) => {
    if (on)
      button.dataset[name] = '1';
    else
      delete button.dataset[name];
    updateButton(button);
  };
  button.addEventListener('pointerenter', () => flag('hover', true));
  button.addEventListener('pointerleave', () => flag('hover', false));
  button.addEventListener('pointerdown', (e) => { if (e.button === 0) flag('down', true); });
  window.addEventListener('pointerup', () => { if (button.dataset.down) flag('down', false); });
  button.addEventListener('keydown', (e) => {
    // A held key repeats; one press is one command, as on the desktop.
    if ((e.key === 'Enter' || e.key === ' ') && e.repeat)
      e.preventDefault();
    else if (e.key === ' ')
      flag('key', true);
  });
  button.addEventListener('keyup', (e) => { if (e.key === ' ') flag('key', false); });
  button.addEventListener('blur', () => { flag('key', false); });
  button.addEventListener('click', () => {
    if (!button.disabled)
      press();
  });
}

// ---- the bridge ----------------------------------------------------------

function bind(module) {
  const f = (name, result, args) => module.cwrap(name, result, args);
  return {
    startLanguage: f('grax_start_language', 'string', ['string']),
    setLanguage: f('grax_set_language', 'number', ['string']),
    languages: f('grax_languages', 'string', []),
    words: f('grax_words', 'string', []),
    seed: f('grax_seed', null, ['number', 'number']),
    newGame: f('grax_new_game', null, []),
    endGame: f('grax_end_game', null, []),
    choose: f('grax_choose', 'number', ['number', 'number']),
    press: f('grax_press', null, ['number']),
    view: f('grax_view', 'string', []),
  };
}

function seed() {
  const asked = new URLSearchParams(window.location.search).get('seed');
  if (asked !== null && /^\d+$/.test(asked)) {
    const n = Number(asked);
    if (Number.isSafeInteger(n)) {
      core.seed(Math.floor(n / 2 ** 32), n % 2 ** 32);
      return;
    }
  }
  const halves = new Uint32Array(2);
  crypto.getRandomValues(halves);
  core.seed(halves[0], halves[1]);
}

// ---- what the player is told ---------------------------------------------

// The live region gets each operation's news as a new node, so a screen
// reader reads it even when it says the same as the last time. One node for
// all the lines: a screen reader queues each added node as a message of its
// own, and the browser does not report them in the order of the page, so a
// node a line would be heard shuffled.
function tell(lines) {
  const told = $('told');
  if (!lines.length)
    return;
  const p = document.createElement('p');
  p.textContent = lines.join('\n');
  told.replaceChildren(p);
}

// ---- words ---------------------------------------------------------------

// Every window's words: the menu's, help's and about's as boot.js draws
// them, then the game screen's, which only the core has.
function drawWords() {
  if (core)
    words = JSON.parse(core.words());
  page.drawMenuWords(words);
  for (const root of document.querySelectorAll('.window'))
    if (shows(root))
      drawPictures(root);
  fitLabels();

  setAttr($('txtGame'), 'aria-label', word('game.log'));
  setAttr($('txtGame'), 'aria-description', word('game.logDescription'));

  setText($('prgHealthCaption'), word('game.health'));
  setText($('prgStrongCaption'), word('game.strength'));
  setTip($('lblPHealth'), word('game.pirateBar'));
  setAttr($('lblPlace'), 'title', word('game.place'));
  setAttr($('lblStatus'), 'title', word('game.rank'));
  for (let i = 0; i < 6; ++i)
    setAttr($(`imgGem${i + 1}`), 'title', ((words.game && words.game.gems) || [])[i] || '');
  updateTitle();
}

// A one-line label a little too long for its room gets a slightly smaller
// size of the same face rather than losing its last words.
// Where the page is narrow the words flow and wrap instead (grax.css).
const narrow = window.matchMedia('(max-width: 771.98px)');
function fitLabels() {
  document.querySelectorAll('dialog[open] .label').forEach((label) => {
    const oneLine = parseFloat(label.style.height) < 26;
    label.classList.toggle('oneLine', oneLine);
    label.style.fontSize = '';
    if (!oneLine || narrow.matches)
      return;
    const words = document.createRange();
    words.selectNodeContents(label);
    const room = label.clientWidth - 2;
    let size = 11;
    while (size > 8.7 && words.getBoundingClientRect().width > room) {
      size -= 1 / 3;
      label.style.fontSize = `${size}px`;
    }
  });
}

function shows(root) {
  return root.tagName === 'DIALOG' ? root.open : !root.hidden && !root.classList.contains('leaving');
}

// A window's pictures are fetched when it shows, not before: the first
// screen waits for no picture it does not show.
function drawPictures(root) {
  root.querySelectorAll('img[data-picture]').forEach((img) => setPicture(img, img.dataset.picture));
  root.querySelectorAll('button.picture').forEach(updateButton);
  // After what the window shows, not before it.
  setTimeout(() => warmButtons(root), 500);
}

function updateTitle() {
  const title = shows($('frmGame')) ? word('gameWindow') : word('menuWindow');
  if (document.title !== title)
    document.title = title;
}

// ---- the game screen -------------------------------------------------------

const PICTURE_WORDS = {
  picGame: ['game.picture', 'game.pictureTip'],
  picMutant: ['game.mutant', 'game.mutantTip'],
  picBoss: ['game.general', 'game.general'],
  picPirat: ['game.pirate', 'game.pirate'],
  picVictory: ['game.victory', 'game.victoryTip'],
  picGameOver: ['game.defeat', 'game.defeat'],
};

function drawList(select, list, tip) {
  setAttr(select, 'aria-label', list.name);
  setTip(select, tip);
  let same = select.options.length === list.items.length;
  for (let i = 0; same && i < list.items.length; ++i)
    same = select.options[i].text === list.items[i];
  if (!same)
    select.replaceChildren(...list.items.map((text) => new Option(text)));
  // While nothing is chosen the list shows its placeholder over an empty
  // choice: shown, never offered, since no engine then lists it as an item.
  if (select.selectedIndex !== list.selected)
    select.selectedIndex = list.selected;
  setText($(`${select.id}Text`), list.selected < 0 ? list.text : '');
  if (select.disabled === list.enabled)
    select.disabled = !list.enabled;
}

// A screen reader walking the page says a meter's name and role, never its
// value, and a description only for the one object its caret is on: the
// name is the game's own line («Здоровье 88.»), which says both.
function drawGauge(canvas, gauge, tip) {
  setAttr(canvas, 'aria-label', gauge.said);
  setAttr(canvas, 'aria-valuemin', gauge.min);
  setAttr(canvas, 'aria-valuemax', gauge.max);
  setAttr(canvas, 'aria-valuenow', gauge.value);
  setAttr(canvas, 'aria-valuetext', gauge.said);
  setTip(canvas, tip, true);
  paintGauge(canvas, gauge);
}

function drawGame() {
  const v = view;
  const active = document.activeElement;

  setText($('lblPlace'), v.place);
  setText($('lblStatus'), v.rank);

  const shown = v.picture.control;
  const [nameWord, tipWord] = PICTURE_WORDS[shown] || PICTURE_WORDS.picGame;
  const pic = $('picGame');
  setPicture(pic, v.picture.file);
  setAttr(pic, 'alt', named(word(nameWord), v.picture.words));
  setTip(pic, word(tipWord), true);
  setHidden($('mutantFrame'), shown !== 'picMutant');
  setHidden($('prgMHealth'), shown !== 'picMutant');
  setHidden($('prgBoss'), shown !== 'picBoss');
  setHidden($('lblPHealth'), shown !== 'picPirat');

  drawList($('cmbObj'), v.objects, word('game.objectList'));
  drawList($('cmbExe'), v.actions, word('game.actionList'));
  setEnabled($('cmdExe'), v.buttons.cmdExe);
  setEnabled($('cmdSave'), v.buttons.cmdSave);
  setEnabled($('cmdLoad'), v.buttons.cmdLoad);
  setEnabled($('cmdMenu'), v.buttons.cmdMenu);

  v.crystals.forEach((crystal, i) => {
    const img = $(`imgGem${i + 1}`);
    setAttr(img, 'alt', crystal.name);
    // Not fetched until it is first found.
    if (crystal.visible)
      setPicture(img, `imgGem${i + 1}`);
    setHidden(img, !crystal.visible);
  });

  const body = $('imgHealth');
  setPicture(body, 'imgHealth');
  setAttr(body, 'alt', named(word('game.wounds'), v.wounds.words));
  setTip(body, word('game.wounds'), true);
  for (const mark of v.wounds.marks) {
    const el = $(mark.id);
    setAttr(el, 'aria-label', mark.name);
    setHidden(el, !mark.visible);
  }

  const g = v.gauges;
  for (const [id, gauge] of Object.entries(g))
    keepGauge($(id), gauge);
  drawGauge($('prgHealth'), g.prgHealth, word('game.health'));
  drawGauge($('prgStrong'), g.prgStrong, word('game.strength'));
  if (shown === 'picMutant')
    drawGauge($('prgMHealth'), g.prgMHealth, word('game.enemyHealth'));
  if (shown === 'picBoss')
    drawGauge($('prgBoss'), g.prgBoss, word('game.enemyHealth'));

  // The bar shows the hits the ship can still take, as the desktop draws
  // it: its full width at every hit, whole pixels.
  const bar = $('lblPHealth');
  const full = v.pirate.full;
  const barWidth = `${full > 0 ? Math.round((140 * v.pirate.hits) / full) : 0}px`;
  if (bar.style.width !== barWidth)
    bar.style.width = barWidth;
  setAttr(bar, 'aria-valuemin', 0);
  setAttr(bar, 'aria-valuemax', full);
  setAttr(bar, 'aria-valuenow', v.pirate.hits);
  setAttr(bar, 'aria-valuetext', v.pirate.said);
  // Its line («До победы 5 попаданий.») for its name, as a gauge's (see drawGauge).
  setAttr(bar, 'aria-label', v.pirate.said);

  const nuke = $('picNuke');
  setAttr(nuke, 'aria-label', v.bomb.name);
  setHidden(nuke, !v.bomb.visible);
  const nukeImage = nuke.querySelector('img');
  setPicture(nukeImage, v.bomb.frame >= 0 ? `imgNuke${v.bomb.frame}` : null);
  setHidden(nukeImage, v.bomb.frame < 0);

  const log = $('txtGame');
  if (v.log.whole || v.log.text) {
    // What the log lacks, as a block of its own on top: the old blocks stay
    // as they are, so a command costs the same however long the log.
    const text = v.log.text.replace(/\r\n/g, '\n');
    if (v.log.whole)
      log.replaceChildren(logBlock(text));
    else
      log.prepend(logBlock(text.replace(/\n$/, '')));
    // The newest reply is at the top: show it. Where the log is is known
    // from its scrolling, not asked, which would lay out the page again
    // before the frame.
    if (logScrolled) {
      log.scrollTop = 0;
      logScrolled = false;
    }
  }

  drawBomb(v.bomb);

  // An ending disables the lists and execute; a stray Enter must not load.
  // The focus goes to the log, where no key changes anything.
  const visible = shows($('frmGame'));
  if (v.ended && !ended) {
    if (visible)
      log.focus();
    else
      lastGameFocus = log;
  } else if (visible && active && $('frmGame').contains(active) && active.disabled) {
    // A control disabled under the focus passes it on, as the desktop does.
    nextInTabOrder(active).focus();
  }
  ended = v.ended;

  tell(v.told);
}

// Some of the log's text as a block: its lines, with each separator a line
// of its own that is cut off rather than wrapped where the log is narrow.
const SEPARATOR = /^-{70}$/;
function logBlock(text) {
  // A div, not a paragraph: the text read out of the log (a copy, or
  // innerText) has no blank line between blocks.
  const block = document.createElement('div');
  let lines = [];
  const flush = () => {
    if (lines.length)
      block.append(lines.join('\n'));
    lines = [];
  };
  for (const line of text.split('\n')) {
    if (SEPARATOR.test(line)) {
      flush();
      const rule = document.createElement('span');
      rule.className = 'rule';
      rule.textContent = line;
      block.append(rule);
    } else {
      lines.push(line);
    }
  }
  flush();
  return block;
}

const TAB_ORDER = ['cmbObj', 'cmbExe', 'cmdExe', 'cmdSave', 'cmdLoad', 'cmdMenu', 'txtGame'];

function nextInTabOrder(control) {
  const at = TAB_ORDER.indexOf(control.id);
  for (let i = 1; i <= TAB_ORDER.length; ++i) {
    const next = $(TAB_ORDER[(at + i) % TAB_ORDER.length]);
    if (!next.disabled)
      return next;
  }
  return $('txtGame');
}

// Every operation ends here: one view, drawn whole.
function redraw() {
  view = JSON.parse(core.view());
  // After «выход» the core has no game, and nothing is drawn.
  if (view.running)
    drawGame();
}

// The bomb's timer runs with the game, whether the menu is up or not.
function drawBomb(bomb) {
  const wanted = bomb.ticking ? bomb.interval : 0;
  if (wanted === bombInterval && (bombTimer !== null) === bomb.ticking)
    return;
  if (bombTimer !== null)
    clearInterval(bombTimer);
  bombTimer = null;
  bombInterval = wanted;
  if (bomb.ticking && gameRunning) {
    bombTimer = setInterval(() => {
      core.press(3);
      redraw();
    }, bomb.interval);
  }
}

function stopBomb() {
  if (bombTimer !== null)
    clearInterval(bombTimer);
  bombTimer = null;
  bombInterval = 0;
}

// ---- the windows -----------------------------------------------------------

// A screen reader that finds the control it was on gone when the focus moves
// takes the new focus in silence: the window left stays in the page, unseen
// and out of the way, until the new focus has been told, then hides.
const LEAVING_MS = 1000;
const leaving = new Map();

function leave(windowElement) {
  if (windowElement.hidden)
    return;
  clearTimeout(leaving.get(windowElement));
  windowElement.classList.add('leaving');
  leaving.set(windowElement, setTimeout(() => {
    leaving.delete(windowElement);
    windowElement.classList.remove('leaving');
    setHidden(windowElement, true);
  }, LEAVING_MS));
}

function enter(windowElement) {
  clearTimeout(leaving.get(windowElement));
  leaving.delete(windowElement);
  windowElement.classList.remove('leaving');
  setHidden(windowElement, false);
}

function showMenu() {
  closeDialogs();
  enter($('frmMenu'));
  leave($('frmGame'));
  setHidden($('lblBack'), !gameRunning);
  drawPictures($('frmMenu'));
  updateTitle();
  $('cmdNew').focus();
  // The hint is seen, not focused: told once the menu is up.
  if (gameRunning)
    tell([`${word('menu.backSpoken')}.`]);
}

function showGame(focus) {
  enter($('frmGame'));
  leave($('frmMenu'));
  drawPictures($('frmGame'));
  updateTitle();
  (focus || $('cmbObj')).focus();
}

function newGame() {
  if (!core) {
    // Before the core has come: said to be starting, and started by itself
    // once it is (coreCame), unless it cannot come at all.
    if (page.failure()) {
      page.repeatFault();
    } else {
      startWanted = true;
      page.note('starting');
    }
    return;
  }
  startWanted = false;
  if (page.noted())
    page.note('');
  stopBomb();
  core.newGame();
  gameRunning = true;
  ended = '';
  lastGameFocus = null;
  // The prologue is told once the game's window is up.
  enter($('frmGame'));
  leave($('frmMenu'));
  redraw();
  showGame($('cmbObj'));
}

function backToGame() {
  if (!gameRunning)
    return;
  const focus = lastGameFocus && !lastGameFocus.disabled ? lastGameFocus : null;
  showGame(focus || nextInTabOrder($('txtGame')));
}

// «выход»: the game ends and the menu stays; a page cannot close its tab.
function exitGame() {
  if (!core)
    return;
  core.endGame();
  stopBomb();
  gameRunning = false;
  ended = '';
  setHidden($('lblBack'), true);
  $('told').replaceChildren();
}

let dialogOpener = null;

function openDialog(dialog, opener) {
  // Help or about asked for while a start waits: the player reads first.
  if (startWanted) {
    startWanted = false;
    page.note(core || page.failure() ? '' : 'loading');
  }
  const close = $('cmdClose');
  dialog.append(close);
  dialogOpener = opener;
  // The page behind goes out of a screen reader's reach and comes back when
  // the dialog closes: news already told would be told again.
  $('told').replaceChildren();
  dialog.showModal();
  drawPictures(dialog);
  fitLabels();
  // The dialog itself takes the focus: a screen reader then says its name
  // and its words, where on the button it would say nothing, the control it
  // was on having gone out of reach.
  dialog.focus();
}

function closeDialogs() {
  document.querySelectorAll('dialog[open]').forEach((d) => d.close());
}

function onDialogClosed() {
  // A close that lands after another dialog has opened (keys in quick
  // succession) leaves that dialog its button and its opener.
  if (document.querySelector('dialog[open]'))
    return;
  document.body.append($('cmdClose'));
  if (dialogOpener && !$('frmMenu').hidden)
    dialogOpener.focus();
  dialogOpener = null;
}

function switchLanguage() {
  const current = document.documentElement.lang;
  const next = languages[(languages.indexOf(current) + 1) % languages.length];
  if (core) {
    core.setLanguage(next);
  } else {
    // The core keeps the choice when it comes.
    chosenLanguage = next;
    words = page.words[next];
  }
  document.documentElement.lang = next;
  drawWords();
  if (core)
    redraw();
}

// The title strip drags its window about the page.
function wireDrag(windowElement) {
  const strip = windowElement.querySelector('.titleStrip');
  let from = null;
  strip.addEventListener('pointerdown', (e) => {
    if (e.button !== 0)
      return;
    const [x, y] = (windowElement.dataset.offset || '0,0').split(',').map(Number);
    from = { x: e.clientX - x, y: e.clientY - y };
    strip.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  strip.addEventListener('pointermove', (e) => {
    if (!from)
      return;
    let x = e.clientX - from.x;
    let y = e.clientY - from.y;
    windowElement.style.translate = `${x}px ${y}px`;
    // The strip stays within reach, or the window could not be brought back.
    const r = strip.getBoundingClientRect();
    const dx = Math.min(0, window.innerWidth - 40 - r.left) + Math.max(0, 40 - r.right);
    const dy = Math.max(0, -r.top) + Math.min(0, window.innerHeight - r.bottom);
    x += dx;
    y += dy;
    windowElement.dataset.offset = `${x},${y}`;
    windowElement.style.translate = `${x}px ${y}px`;
  });
  const stop = () => { from = null; };
  strip.addEventListener('pointerup', stop);
  strip.addEventListener('pointercancel', stop);
}

function wire() {
  wireButton($('cmdNew'), newGame);
  wireButton($('cmdHelp'), () => openDialog($('frmHelp'), $('cmdHelp')));
  wireButton($('cmdAbout'), () => openDialog($('frmAbout'), $('cmdAbout')));
  wireButton($('cmdEnd'), exitGame);
  wireButton($('cmdClose'), () => { const d = $('cmdClose').closest('dialog'); if (d) d.close(); });
  $('cmdLanguage').addEventListener('click', switchLanguage);
  // The hint to go back takes a tap or a click too: a finger has no Escape.
  $('lblBack').addEventListener('click', backToGame);
  for (const dialog of [$('frmHelp'), $('frmAbout')])
    dialog.addEventListener('close', onDialogClosed);

  wireButton($('cmdExe'), () => { core.press(0); redraw(); });
  wireButton($('cmdSave'), () => { core.press(1); redraw(); });
  wireButton($('cmdLoad'), () => { core.press(2); redraw(); });
  wireButton($('cmdMenu'), showMenu);

  for (const [select, objects] of [[$('cmbObj'), 1], [$('cmbExe'), 0]]) {
    select.addEventListener('change', () => {
      const index = select.selectedIndex - (select.dataset.placeholder === '1' ? 1 : 0);
      if (index >= 0)
        core.choose(objects, index);
      redraw();
    });
    select.addEventListener('keydown', (e) => {
      // Enter in a list presses execute, which ignores it while disabled.
      if (e.key === 'Enter') {
        e.preventDefault();
        if (!e.repeat && !$('cmdExe').disabled)
          $('cmdExe').click();
      }
    });
  }

  $('frmGame').addEventListener('focusin', (e) => { lastGameFocus = e.target; });
  $('txtGame').addEventListener('scroll', () => { logScrolled = $('txtGame').scrollTop !== 0; }, { passive: true });

  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || e.ctrlKey || e.altKey || e.shiftKey || e.metaKey)
      return;
    if (document.querySelector('dialog[open]'))
      return; // the dialog closes itself
    if (!$('frmMenu').hidden && gameRunning) {
      e.preventDefault();
      backToGame();
    }
  });

  for (const w of [$('frmMenu'), $('frmGame'), $('frmHelp'), $('frmAbout')])
    wireDrag(w);

  narrow.addEventListener('change', fitLabels);

  watchZoom(() => {
    if (!view || !view.running)
      return;
    for (const [id, gauge] of Object.entries(view.gauges))
      paintGauge($(id), gauge);
  });
}

// ---- start -----------------------------------------------------------------

// The core, once grax-core.js (asked for by boot.js) has come: its module
// compiled and started, the language it picks, the seed, and the menu's words
// now from the core itself.
async function loadCore() {
  await page.coreScript;
  const module = await window.GraxCore({
    graxStorage,
    locateFile: (path) => new URL(path, document.baseURI).href,
  });
  window.graxCore = module;
  core = bind(module);
  let language = core.startLanguage((navigator.languages || [navigator.language || '']).join(','));
  if (chosenLanguage && chosenLanguage !== language && core.setLanguage(chosenLanguage))
    language = chosenLanguage;
  document.documentElement.lang = language;
  languages = JSON.parse(core.languages());
  seed();
  view = JSON.parse(core.view());
  drawWords();
  page.coreReady = true;
  if (page.noted() === 'loading')
    page.note('');
  performance.mark('grax-core');
  if (startWanted)
    newGame();
  // Kept for playing offline once the core has come, so that its files do
  // not share the network with it; not from the disk (boot.js says why).
  if ('serviceWorker' in navigator && /^https?:$/.test(window.location.protocol))
    navigator.serviceWorker.register('sw.js').catch(() => {});
}

// The menu's buttons work at once: a press boot.js caught is acted on now,
// «новая игра» waits for the core.
function start() {
  chosenLanguage = page.chosenLanguage || null;
  words = page.words[document.documentElement.lang];
  wire();
  const pressed = page.takeOver();
  if (pressed === 'cmdNew')
    newGame();
  else if (pressed === 'cmdHelp')
    openDialog($('frmHelp'), $('cmdHelp'));
  else if (pressed === 'cmdAbout')
    openDialog($('frmAbout'), $('cmdAbout'));
  loadCore().then(page.ready, (error) => {
    console.error(error);
    page.fail('cannotLoad');
  });
}

start();
