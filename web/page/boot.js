// The page's first script, written into index.html by the build together with
// graxPage: every language's words of the menu, help and about as the core's
// catalogue gives them, the languages the core lists and the pictures that
// have a variant in a language. It runs before the first paint, so the menu
// is there at once in the visitor's language, while the core (grax-core.js
// and its .wasm) and the page's own script (grax.js) come once the menu's
// pictures have: they are needed only when a game starts. Until grax.js runs
// it catches the menu's presses, and it says in words when the game cannot
// start.
(function () {
  'use strict';
  const page = window.graxPage;
  const $ = (id) => document.getElementById(id);

  // ---- the language, as the core picks it at start -----------------------

  // The player's last choice, kept as Language= in the [Torvin] section of
  // the settings text (grax.js keeps it in localStorage); the core reads it
  // again when it comes and has the last word.
  function keptLanguage() {
    let text = null;
    try {
      text = window.localStorage.getItem('grax.settings');
    } catch (e) {
      return null;
    }
    let section = '';
    let kept = null;
    for (const line of (text || '').split(/\r\n|\n|\r/)) {
      const trimmed = line.trim();
      if (trimmed.startsWith('[') && trimmed.endsWith(']'))
        section = trimmed.slice(1, -1);
      else if (section === 'Torvin' && /^Language\s*=/.test(trimmed))
        kept = trimmed.slice(trimmed.indexOf('=') + 1).trim();
    }
    return kept;
  }

  function startLanguage() {
    const kept = keptLanguage();
    if (kept && page.languages.includes(kept))
      return kept;
    for (const tag of navigator.languages || [navigator.language || '']) {
      const code = String(tag).split('-')[0].toLowerCase();
      if (page.languages.includes(code))
        return code;
    }
    return page.languages[0];
  }

  // ---- small helpers, shared with grax.js --------------------------------

  function setAttr(el, name, value) {
    if (value === null || value === undefined) {
      if (el.hasAttribute(name))
        el.removeAttribute(name);
    } else if (el.getAttribute(name) !== String(value)) {
      el.setAttribute(name, String(value));
    }
  }

  function setText(el, text) {
    if (el.textContent !== text)
      el.textContent = text;
  }

  function word(words, path) {
    let at = words;
    for (const part of path.split('.'))
      at = at == null ? undefined : at[part];
    return typeof at === 'string' ? at : '';
  }

  const variants = new Set(page.variants);
  function picture(name) {
    const variant = `${document.documentElement.lang}/${name}`;
    return variants.has(variant) ? `pictures/${variant}.svg` : `pictures/${name}.svg`;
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

  // The words of the menu, help and about, and the names of every window:
  // at the first paint from graxPage, later from the core (grax.js).
  function drawMenuWords(words) {
    document.querySelectorAll('[data-word]').forEach((el) => setText(el, word(words, el.dataset.word)));
    // A picture button is named by its tooltip.
    document.querySelectorAll('button[data-name]').forEach((button) => setAttr(button, 'title', word(words, button.dataset.name)));
    setAttr($('frmMenu'), 'aria-label', word(words, 'menuWindow'));
    setAttr($('frmGame'), 'aria-label', word(words, 'gameWindow'));
    setAttr(document.querySelector('.menuPicture'), 'alt', named(word(words, 'menu.picture'), word(words, 'menu.pictureWords')));
    setAttr($('lblBack'), 'title', word(words, 'menu.backTip'));

    // The switch shows every language, the one in use bright; it is named by
    // the language in use and described by what a press does.
    const language = $('cmdLanguage');
    const current = document.documentElement.lang;
    language.replaceChildren();
    page.languages.forEach((code, i) => {
      if (i > 0)
        language.append(' / ');
      const part = document.createElement('span');
      part.textContent = code.toUpperCase();
      if (code === current)
        part.className = 'on';
      language.append(part);
    });
    setAttr(language, 'aria-label', word(words, 'menu.language'));
    setAttr(language, 'aria-description', word(words, 'menu.languageTip'));
    setAttr(language, 'title', word(words, 'menu.languageTip'));

    setAttr($('frmHelp'), 'aria-label', word(words, 'help.title'));
    setAttr($('frmAbout'), 'aria-label', word(words, 'about.title'));
    const close = $('cmdClose');
    setAttr(close, 'aria-label', word(words, 'close'));
    setAttr(close, 'aria-description', word(words, 'closeDescription'));
    setAttr(close, 'title', word(words, 'closeTip'));
    drawNote();
  }

  // ---- what the page says of itself ---------------------------------------

  // One line under the windows: a note while the core is on its way (a
  // status, told politely), or why the game cannot start (an alert). Both
  // stay in the page, empty when they have nothing to say, so that a screen
  // reader hears each as it is filled.
  let note = '';
  let fault = '';
  function drawNote() {
    const words = page.words[document.documentElement.lang];
    setText($('pageNote'), note && !fault ? word(words, `page.${note}`) : '');
    setText($('pageFault'), fault ? word(words, `page.${fault}`) : '');
  }

  page.note = (which) => {
    note = which || '';
    drawNote();
  };
  page.noted = () => note;

  // The game cannot start; the reason stays, whatever comes after.
  page.fail = (reason) => {
    if (fault)
      return;
    fault = reason;
    note = '';
    drawNote();
    page.failed(new Error(reason));
  };
  page.failure = () => fault;
  // Said again, for a press that cannot start the game: a live region tells
  // a change, not the same words set again.
  page.repeatFault = () => {
    if (!fault)
      return;
    setText($('pageFault'), '');
    setTimeout(drawNote, 100);
  };

  // Resolves once grax.js has the core and has drawn the menu from it;
  // rejects when the game cannot start.
  window.graxReady = new Promise((resolve, reject) => {
    page.ready = resolve;
    page.failed = reject;
  });
  // A failure is shown in words; the rejection is for whoever waits.
  window.graxReady.catch(() => {});

  // ---- the first paint ---------------------------------------------------

  const language = startLanguage();
  document.documentElement.lang = language;
  document.title = page.words[language].menuWindow;
  page.language = language;
  page.setAttr = setAttr;
  page.setText = setText;
  page.word = word;
  page.picture = picture;
  page.named = named;
  page.drawMenuWords = drawMenuWords;

  // The menu comes in the first language's words and pictures. In another,
  // it stays hidden until its own are in (showMenu), and those of its
  // pictures that have words are asked for now, while the rest of the page
  // is read.
  if (language !== page.languages[0]) {
    document.documentElement.classList.add('graxWait');
    const menuPictures = ['picTitle', 'menuTitle', 'btn_new_normal', 'btn_help_normal', 'btn_about_normal', 'btn_exit_normal'];
    for (const name of menuPictures.filter((name) => variants.has(`${language}/${name}`))) {
      const link = document.createElement('link');
      link.rel = 'preload';
      link.as = 'image';
      link.href = picture(name);
      document.head.append(link);
    }
  }

  // Where the page comes from a server, it can be installed and kept for
  // playing offline; from the disk it can neither.
  const served = window.location.protocol === 'http:' || window.location.protocol === 'https:';
  if (served) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = `manifest-${language}.webmanifest`;
    document.head.append(manifest);
  }

  // ---- presses before grax.js ---------------------------------------------

  // The last press of a menu button that grax.js has to act on, and the
  // language chosen meanwhile.
  let pending = null;
  function catchPress(e) {
    const button = e.target instanceof Element && e.target.closest('button');
    if (!button || !$('frmMenu').contains(button))
      return;
    if (button.id === 'cmdLanguage') {
      const languages = page.languages;
      const next = languages[(languages.indexOf(document.documentElement.lang) + 1) % languages.length];
      document.documentElement.lang = next;
      page.chosenLanguage = next;
      drawMenuWords(page.words[next]);
      document.title = page.words[next].menuWindow;
      drawMenuPictures();
      return;
    }
    if (button.id === 'cmdEnd')
      return; // no game to end yet
    pending = button.id;
    if (pending === 'cmdNew' && fault)
      page.repeatFault();
    else if (pending === 'cmdNew')
      page.note('starting');
    else if (note === 'starting')
      page.note('');
  }
  document.addEventListener('click', catchPress);

  // grax.js takes over the menu's buttons: the press it has to act on, if
  // any.
  page.takeOver = () => {
    document.removeEventListener('click', catchPress);
    const press = pending;
    pending = null;
    return press;
  };

  function drawMenuPictures() {
    const menu = $('frmMenu');
    menu.querySelectorAll('img[data-picture]').forEach((img) => setAttr(img, 'src', picture(img.dataset.picture)));
    menu.querySelectorAll('button.picture').forEach((button) => setAttr(button.querySelector('img'), 'src', picture(`btn_${button.dataset.button}_normal`)));
  }

  // The scripts that the game needs, asked for once the menu's pictures are
  // in: on a slow network they would share its bandwidth with the menu.
  function fetchScripts() {
    if (fault)
      return;
    const core = document.createElement('link');
    core.rel = 'preload';
    core.as = 'fetch';
    core.href = 'grax-core.wasm';
    core.crossOrigin = 'anonymous';
    document.head.append(core);
    page.coreScript = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'grax-core.js';
      script.onload = resolve;
      script.onerror = () => reject(new Error('grax-core.js did not load'));
      document.head.append(script);
    });
    page.coreScript.catch(() => page.fail('cannotLoad'));
    const main = document.createElement('script');
    main.type = 'module';
    main.src = 'grax.js';
    main.onerror = () => page.fail('cannotLoad');
    document.head.append(main);
  }

  // At the end of the body, the menu's elements parsed: the menu drawn and
  // shown, and the rest asked for.
  page.showMenu = () => {
    drawMenuWords(page.words[language]);
    drawMenuPictures();
    document.documentElement.classList.remove('graxWait');
    $('cmdNew').focus();
    performance.mark('grax-menu');
    if (!served)
      page.fail('fromDisk');
    else if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      page.fail('noWebAssembly');
    // A note when the core takes longer than a moment.
    setTimeout(() => {
      if (!page.coreReady && !note && !fault)
        page.note('loading');
    }, 1500);
    if (document.readyState === 'complete')
      fetchScripts();
    else
      window.addEventListener('load', fetchScripts, { once: true });
  };
})();
