// The page around the core: it shows what grax_view() says and forwards the
// player's picks and presses. Every word it shows comes from the core.

import { paintGauge, watchZoom } from './gauge.js';

const $ = (id) => document.getElementById(id);
const STORAGE_KEY = 'grax.settings';

// The settings text in localStorage. Storage that is disabled or full throws;
// a read that fails is null, a write that fails is false, and the core tells
// the player.
const graxStorage = {
  read() {
    try {
      const text = window.localStorage.getItem(STORAGE_KEY);
      return text === null ? '' : text;
    } catch (e) {
      return null;
    }
  },
  write(text) {
    try {
      window.localStorage.setItem(STORAGE_KEY, text);
      return true;
    } catch (e) {
      return false;
    }
  },
};

let core = null;   // the bridge's calls
let words = null;  // grax_words()
let view = null;   // the last grax_view()
let variants = new Set();
let languages = ['ru'];
let gameRunning = false; // a game the menu can return to
let ended = '';
let bombTimer = null;
let bombInterval = 0;
let lastGameFocus = null;

// ---- small helpers -------------------------------------------------------

function word(path) {
  let at = words;
  for (const part of path.split('.'))
    at = at == null ? undefined : at[part];
  return typeof at === 'string' ? at : '';
}

// Only real changes are written: a screen reader hears a changed name as news.
function setAttr(el, name, value) {
  if (value === null || value === undefined) {
    if (el.hasAttribute(name))
      el.removeAttribute(name);
  } else if (el.getAttribute(name) !== String(value)) {
    el.setAttribute(name, String(value));
  }
}

// A tooltip. When it says what the name says, or the name already says
// more (`unspoken`), a screen reader is spared it: the description then
// points at an empty element.
function setTip(el, tip, unspoken = false) {
  setAttr(el, 'title', tip);
  const name = el.getAttribute('aria-label') ?? el.getAttribute('alt');
  setAttr(el, 'aria-describedby', unspoken || name === tip ? 'nothing' : null);
}

function setText(el, text) {
  if (el.textContent !== text)
    el.textContent = text;
}

function setHidden(el, hidden) {
  if (el.hidden !== hidden)
    el.hidden = hidden;
}

function picture(name) {
  const variant = `${document.documentElement.lang}/${name}`;
  return variants.has(variant) ? `pictures/${variant}.svg` : `pictures/${name}.svg`;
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

// What a picture is and what it shows, as one text: the name alone would
// leave the words out of a screen reader's review.
function named(name, said) {
  if (!said)
    return name;
  if (!name)
    return said;
  return `${name}. ${said}`;
}

// ---- the picture buttons ------------------------------------------------

// A button's picture follows its state: disabled, pressed, under the mouse,
// or plain.
function updateButton(button) {
  const state = button.disabled ? 'disabled'
    : button.dataset.down && button.dataset.hover ? 'down'
    : button.dataset.key ? 'down'
    : button.dataset.hover ? 'flat' : 'normal';
  setPicture(button.querySelector('img'), `btn_${button.dataset.button}_${state}`);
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

function drawWords() {
  words = JSON.parse(core.words());
  document.querySelectorAll('[data-word]').forEach((el) => setText(el, word(el.dataset.word)));
  // A picture button is named by its tooltip.
  document.querySelectorAll('button[data-name]').forEach((button) => setAttr(button, 'title', word(button.dataset.name)));
  for (const root of document.querySelectorAll('.window'))
    if (shows(root))
      drawPictures(root);

  setAttr($('frmMenu'), 'aria-label', word('menuWindow'));
  setAttr($('frmGame'), 'aria-label', word('gameWindow'));
  const menuPicture = document.querySelector('.menuPicture');
  setAttr(menuPicture, 'alt', named(word('menu.picture'), word('menu.pictureWords')));
  setAttr($('lblBack'), 'title', word('menu.backTip'));

  // The switch shows every language, the one in use bright; it is named by
  // the language in use and described by what a press does.
  const language = $('cmdLanguage');
  const current = document.documentElement.lang;
  language.replaceChildren();
  languages.forEach((code, i) => {
    if (i > 0)
      language.append(' / ');
    const part = document.createElement('span');
    part.textContent = code.toUpperCase();
    if (code === current)
      part.className = 'on';
    language.append(part);
  });
  setAttr(language, 'aria-label', word('menu.language'));
  setAttr(language, 'aria-description', word('menu.languageTip'));
  setAttr(language, 'title', word('menu.languageTip'));

  setAttr($('frmHelp'), 'aria-label', word('help.title'));
  setAttr($('frmAbout'), 'aria-label', word('about.title'));
  const close = $('cmdClose');
  setAttr(close, 'aria-label', word('close'));
  setAttr(close, 'aria-description', word('closeDescription'));
  setAttr(close, 'title', word('closeTip'));
  fitLabels();

  setAttr($('txtGame'), 'aria-label', word('game.log'));
  setAttr($('txtGame'), 'aria-description', word('game.logDescription'));

  setText($('prgHealthCaption'), word('game.health'));
  setText($('prgStrongCaption'), word('game.strength'));
  setTip($('lblPHealth'), word('game.pirateBar'));
  setAttr($('lblPlace'), 'title', word('game.place'));
  setAttr($('lblStatus'), 'title', word('game.rank'));
  for (let i = 0; i < 6; ++i)
    setAttr($(`imgGem${i + 1}`), 'title', (words.game.gems || [])[i] || '');
  updateTitle();
}

// A one-line label a little too long for its room gets a slightly smaller
// size of the same face rather than losing its last words.
function fitLabels() {
  document.querySelectorAll('dialog[open] .label').forEach((label) => {
    const oneLine = parseFloat(label.style.height) < 26;
    label.classList.toggle('oneLine', oneLine);
    label.style.fontSize = '';
    if (!oneLine)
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
  // While nothing is chosen the list shows its placeholder: an option of its
  // own in front, never offered, and gone once an item is chosen.
  const placeholder = list.selected < 0;
  const wanted = placeholder ? [list.text, ...list.items] : list.items;
  let same = select.options.length === wanted.length && (select.dataset.placeholder === '1') === placeholder;
  for (let i = 0; same && i < wanted.length; ++i)
    same = select.options[i].text === wanted[i];
  if (!same) {
    select.replaceChildren(...wanted.map((text, i) => {
      const option = document.createElement('option');
      option.text = text;
      if (placeholder && i === 0) {
        option.disabled = true;
        option.hidden = true;
      }
      return option;
    }));
    select.dataset.placeholder = placeholder ? '1' : '';
  }
  const index = placeholder ? 0 : list.selected;
  if (select.selectedIndex !== index)
    select.selectedIndex = index;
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
  const text = v.log.replace(/\r\n/g, '\n');
  if (log.textContent !== text) {
    log.firstElementChild.textContent = text;
    // The newest reply is at the top: show it.
    log.scrollTop = 0;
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

function exitGame() {
  // A page may close its own tab only when a script opened it.
  window.close();
  core.endGame();
  stopBomb();
  gameRunning = false;
  ended = '';
  setHidden($('lblBack'), true);
  $('told').replaceChildren();
}

let dialogOpener = null;

function openDialog(dialog, opener) {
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
  core.setLanguage(next);
  document.documentElement.lang = next;
  drawWords();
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

  watchZoom(() => {
    if (!view || !view.running)
      return;
    for (const [id, gauge] of Object.entries(view.gauges))
      paintGauge($(id), gauge);
  });
}

// ---- start -----------------------------------------------------------------

async function start() {
  const [module, known] = await Promise.all([
    window.GraxCore({
      graxStorage,
      locateFile: (path) => new URL(path, document.baseURI).href,
    }),
    fetch('variants.json').then((r) => (r.ok ? r.json() : []), () => []).catch(() => []),
  ]);
  window.graxCore = module;
  core = bind(module);
  variants = new Set(known);
  const language = core.startLanguage((navigator.languages || [navigator.language || '']).join(','));
  document.documentElement.lang = language;
  languages = JSON.parse(core.languages());
  seed();
  view = JSON.parse(core.view());
  wire();
  drawWords();
  showMenu();
  performance.mark('grax-menu');
}

window.graxReady = new Promise((resolve, reject) => {
  const go = () => start().then(resolve, (error) => {
    console.error(error);
    reject(error);
  });
  // grax-core.js is a deferred classic script; it has run by the time this
  // module runs, unless it failed to load.
  if (window.GraxCore)
    go();
  else
    window.addEventListener('load', () => (window.GraxCore ? go() : reject(new Error('grax-core.js did not load'))));
});
