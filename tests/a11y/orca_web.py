#!/usr/bin/python3
"""Plays the browser edition's page in Chromium with the keyboard alone
while the real screen reader (Orca) listens, and checks what it says, in
order: the menu, the prologue once and whole, the lists' names and items
with their places, a reply once, the buttons by their words, the log line
by line, the gauges by the game's own lines, the menu over the game and
help once.

Orca, its speech server and the private session are those of orca.py (see
there); the page is served from SITE_DIR on a free port of 127.0.0.1 and
opened in Chromium, not headless, on the same private display and buses,
with seed 5 so the game is the same every time. Build the site first:
`make web` (or scripts/build-web.sh build-web).

What was said is kept in ARTIFACTS_DIR/spoken.txt, with Orca's log and
Chromium's output beside it. By hand, from the top of the repository:
`/usr/bin/python3 tests/a11y/orca_web.py build-web/site /tmp/orca-web`
(Debian's python, which has pyatspi); in a build, `ctest -R a11y_orca_web`.
A run takes three to four minutes.

usage: orca_web.py SITE_DIR ARTIFACTS_DIR
"""

import functools
import http.server
import os
import re
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca  # noqa: E402
from orca import Failure, check, in_order, place_in_list  # noqa: E402

SEED = 5

# What a page must never make a player hear: the page's own workings.
NOISE = (r"\bpx\b", r"\.svg", r"\.wasm", r"grax-core", r"pictures/", r"\bNaN\b", r"\bundefined\b", r"\bnull\b",
         r"data:image", r"пустое")


def serve(site):
    """Serves site on a free port of 127.0.0.1 from a thread of this process;
    returns the server."""
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def open_page(s, site):
    server = serve(site)
    profile = os.path.join(s.tmp, "chromium")
    url = "http://127.0.0.1:%d/?seed=%d" % (server.server_address[1], SEED)
    # Not headless: a window on the private display, as a player has it. No
    # window manager there, so the window is placed by hand.
    s.start_game(["chromium", "--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
                  "--no-default-browser-check", "--user-data-dir=" + profile, "--lang=ru",
                  "--window-position=0,0", "--window-size=1024,768", url],
                 {"ACCESSIBILITY_ENABLED": "1"})
    return server


# A list item's place as Orca says it («2 в 5»), its numbers caught.
PLACE = re.escape(place_in_list(1, 2)).replace("1", r"(\d+)", 1).replace("2", r"(\d+)", 1)


def press_for(s, key, pattern, what):
    """Presses key and returns what Orca said, once it matches pattern (or
    has fallen quiet without it: a fault, and the play goes on)."""
    s.heard("quiet before " + key)
    orca.subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=s.env, timeout=orca.WAIT, check=True)
    try:
        return s.heard(what, lambda t: re.search(pattern, t))
    except Failure:
        text = s.heard(key)
        check(False, "%s: never said; said %r" % (what, text))
        return text


def item_moves(s, step, target, limit=8):
    """Presses Down in the focused list until target is said; checks each
    move says an item and its place, one further each time, out of the
    list's own items (never its placeholder)."""
    last = None
    for _ in range(limit):
        said = step("Down", press_for(s, "Down", PLACE, "an item and its place"))
        found = re.search(r"([^\n]+?)\.?\s+" + PLACE, said)
        if not found:
            return said
        item, index, total = found.group(1).strip(), int(found.group(2)), int(found.group(3))
        if last is None:
            check(index == 1, "the first Down said %r at %d of %d, not the first item" % (item, index, total))
        else:
            check(index == last[0] + 1 and total == last[1],
                  "Down went from %d of %d to %d of %d" % (last[0], last[1], index, total))
        last = (index, total)
        if item == target:
            return said
    raise Failure("Down never reached %r" % target)


def play(s):
    t0 = time.monotonic()
    heard_all = []

    def step(what, text):
        print("=== %s [%.0f s]\n%s" % (what, time.monotonic() - t0, text), flush=True)
        heard_all.append(text)
        return text

    s.start_reader()
    server = open_page(s, s.grax)
    try:
        play_page(s, step)
    finally:
        server.shutdown()
    said = "".join(heard_all)
    for noise in NOISE:
        found = re.search(noise, said)
        check(found is None, "the page made Orca say %r: %r" % (noise, said[max(0, found.start() - 80):found.end() + 80]
                                                               if found else ""))


def play_page(s, step):
    # The menu: the page's title, then «новая игра», which has the focus.
    # Orca says the focused button in one line, or, when its reading of the
    # loaded page comes first, the button and its role as two.
    flat = lambda t: " ".join(t.split())
    said = step("menu", s.heard("the menu", lambda t: "новая игра нажимаемая кнопка" in flat(t)))
    # The menu is «Главное меню Гракса» where its name is said.
    check("Гракс" in said and in_order(flat(said), ["меню", "новая игра нажимаемая кнопка"]),
          "the menu opens saying %r" % said)

    # The prologue, once, whole and in order, after the list's name.
    said = step("new game", s.press("Return", ["объект", "Истребитель пришельца", "Гракс в камере", "Пока Гракс всего лишь заключённый"],
                                    "the prologue"))
    prologue = said[said.find("Истребитель"):]
    check(in_order(said, ["объект", "Истребитель пришельца сбила", "Военные быстро отыскали", "Пришельца перевезли",
                          "На своей планете Гракс", "Шёл восемнадцатый день", "Эй, существо",
                          "С этими словами охранник", "Гракс в камере", "Пока Гракс всего лишь заключённый"]),
          "the prologue is said out of order: %r" % said)
    check(orca.CUT not in prologue, "the prologue is cut off: %r" % prologue)
    check(said.count("Истребитель пришельца сбила") == 1, "the prologue is said more than once: %r" % said)

    # The lists: each move says the item and its place; Return executes.
    item_moves(s, step, "картофелина")
    said = step("Tab to the actions", s.press("Tab", ["действие"], "the action list's name"))
    item_moves(s, step, "бросить")
    said = step("execute", s.press("Return", ["Гракс бросил картофелину", "Гракс на первом этаже", "Теперь Гракс жулик"],
                                   "the reply"))
    check(said.count("Гракс бросил картофелину") == 1, "the reply is said more than once: %r" % said)
    check(orca.CUT not in said[said.find("Гракс бросил"):], "the reply is cut off: %r" % said)

    # The buttons by their words, then the log by its name and what it holds.
    for name in ("выполнить нажимаемая кнопка", "загрузить нажимаемая кнопка", "меню нажимаемая кнопка",
                 "сообщения журнал"):
        step("Tab", s.press("Tab", [name]))
    # Orca takes the log's first line as the one it is on, so Down reads the
    # second; the first is read on the way down from the top, below.
    said = step("Down in the log", s.press("Down", ["Гракс бросил картофелину"], "the log's second line"))
    check("сообщения" not in said and "пустое" not in said, "Down in the log said %r, not its line" % said)

    # Line by line from the top of the page: the picture's words, the lists,
    # the buttons, the crystal, the gauges by the game's lines, the body,
    # the bomb, place and rank, down to the log.
    review = [step("Control+Home", s.press("Control+Home", ["картинка", "Решётка камеры позади"], "the picture"))]
    for _ in range(14):
        said = step("Down", s.press("Down"))
        review.append(said)
        if "Гракс бросил" in said or "На преключателе" in said:
            break
    review = "".join(review)
    check(in_order(review, ["картинка", "объект", "действие", "выполнить", "сохранить", "загрузить", "меню",
                            "зелёный кристалл жизни найден", "Здоровье 100.", "Сила 15.", "ранений нет", "бомбы нет",
                            "1 этаж", "жулик", "На преключателе загорелась"]),
          "the page read from the top says %r" % review)

    # The menu over a running game says how to go back; Escape goes back to
    # where the player was.
    step("shift+Tab", s.press("shift+Tab", ["меню нажимаемая кнопка"]))
    step("menu", s.press("Return", ["меню", "новая игра нажимаемая кнопка", "Вернуться к игре можно клавишей Escape"],
                                "the menu"))
    step("Escape", s.press("Escape", ["меню нажимаемая кнопка"], "the game's button again"))

    # Help, said once, whole; Escape goes back to the menu's button.
    step("menu", s.press("Return", ["новая игра нажимаемая кнопка"], "the menu"))
    step("Tab", s.press("Tab", ["помощь нажимаемая кнопка"]))
    said = step("help", s.press("Return", ["форма", "Картинка нужна", "сохранение и загрузка",
                                           "Сохранение возможно только в трёх местах", "за один раз"], "help"))
    check(said.count("Сохранение возможно только в трёх местах") == 1, "help is said more than once: %r" % said)
    check(orca.CUT not in said[said.find("форма"):], "help is cut off: %r" % said)
    said = step("Escape", s.press("Escape"))
    check("Вернуться к игре" not in said, "closing help told the menu's news again: %r" % said)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--speak":
        orca.speak(sys.argv[2])
        return 0
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    site = os.path.abspath(sys.argv[1])
    if not os.path.isfile(os.path.join(site, "grax-core.wasm")):
        print("skipped: no site in %s (make web builds it)" % site)
        return 77
    return orca.run(play, site, os.path.abspath(sys.argv[2]), tools=("chromium",))


if __name__ == "__main__":
    sys.exit(main())
