#!/usr/bin/python3
"""Plays the start of the game with the keyboard alone and checks what a
screen reader gets through the accessibility bus (AT-SPI).

The game runs in a private Xvfb inside a private session bus with its own
accessibility bus; it is started as from the desktop's menu, with nothing
said about accessibility, and the screen reader is switched on only once the
menu is up, as for a player whose screen reader starts after the game. A second process listens
to the bus's events and writes them down, as a screen reader would hear
them; this one presses keys (xdotool) and reads the tree of objects. What
the game said aloud is kept in ARTIFACTS_DIR/heard.txt.

With --lang en the desktop speaks English: the game starts in English, and
nothing a screen reader hears or reviews has a word of Russian in it.

usage: hear.py [--lang en] GRAX ARTIFACTS_DIR
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xserver  # noqa: E402

WAIT = 30.0  # seconds for anything to happen; sanitizer builds are slow
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
CYRILLIC = re.compile("[\u0400-\u04ff]")
LISTENED = ("object:state-changed:showing", "object:property-change:accessible-name",
            "object:state-changed:focused", "object:text-caret-moved",
            "object:property-change:accessible-value", "window:activate")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- the listener: its own process, as a screen reader is ------------------

def listen(path):
    import pyatspi

    out = open(path, "a", buffering=1, encoding="utf-8")

    def heard(event):
        try:
            source = event.source
            role = source.getRoleName() if source else ""
            name = source.name if source else ""
        except Exception:  # an object gone before we asked
            role, name = "", ""
        heard = {"type": event.type, "role": role, "name": name, "detail1": event.detail1}
        if role == "list item" and event.detail1:
            # Its place, as a screen reader works it out: index and the list's count.
            try:
                heard.update(index=source.getIndexInParent(), count=source.parent.childCount)
            except Exception:
                pass
        out.write(json.dumps(heard, ensure_ascii=False) + "\n")

    for kind in LISTENED:
        pyatspi.Registry.registerEventListener(heard, kind)
    out.write(json.dumps({"type": "ready"}) + "\n")
    pyatspi.Registry.start()


# --- the player ----------------------------------------------------------------

class Session:
    def __init__(self, grax, artifacts, language="ru"):
        self.grax, self.artifacts, self.language = grax, artifacts, language
        self.tmp = tempfile.mkdtemp(prefix="grax-a11y-")
        self.procs = []
        self.game = None
        self.events_path = os.path.join(self.tmp, "events.jsonl")
        self.read_upto = 0
        self.heard = []
        self.seen = []  # every event read so far
        self.env = None
        self.display_pipe = None

    def start(self):
        xvfb, self.display_pipe, display = xserver.start_xvfb(["-screen", "0", "1024x768x24"], subprocess.DEVNULL, WAIT)
        self.procs.append(xvfb)
        if display is None:
            raise Failure("Xvfb did not start")
        self.env = xserver.game_env(display, self.tmp, self.language)
        self.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        os.environ.update({"DISPLAY": self.env["DISPLAY"], "XDG_RUNTIME_DIR": self.env["XDG_RUNTIME_DIR"]})
        self.procs.append(subprocess.Popen([LAUNCHER, "--launch-immediately"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.wait_for("the accessibility bus", self.bus_answers)
        self.procs.append(subprocess.Popen([sys.executable, os.path.abspath(__file__), "--listen", self.events_path],
                                           env=self.env))
        self.wait_for("the listener", lambda: any(e["type"] == "ready" for e in self.new_events(keep=True)))
        self.game = subprocess.Popen([self.grax], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=open(os.path.join(self.artifacts, "grax.log"), "w"),
                                     stderr=subprocess.STDOUT)
        self.procs.append(self.game)

    def bus_answers(self):
        return xserver.a11y_bus_answers(self.env)

    def screen_reader_on(self):
        """What the desktop does when its screen reader is switched on."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled", "variant:boolean:true"],
                       env=self.env, check=True, capture_output=True, timeout=WAIT)

    def stop(self):
        xserver.stop(reversed(self.procs))
        if self.display_pipe is not None:
            os.close(self.display_pipe)
        if os.path.exists(self.events_path):
            shutil.copy(self.events_path, self.artifacts)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def wait_for(self, what, test):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            result = test()
            if result:
                return result
            if self.game is not None and self.game.poll() is not None:
                raise Failure("the game ended while waiting for %s" % what)
            time.sleep(0.05)
        raise Failure("no %s within %d s" % (what, WAIT))

    # events

    def new_events(self, keep=False):
        try:
            with open(self.events_path, encoding="utf-8") as f:
                f.seek(self.read_upto)
                text = f.read()
        except FileNotFoundError:
            return []
        end = text.rfind("\n") + 1
        events = [json.loads(line) for line in text[:end].splitlines()]
        if not keep:
            self.read_upto += len(text[:end].encode("utf-8"))
            self.seen.extend(events)
        return events

    def announced(self, what, test=lambda text: True):
        """Waits for the next announcement that passes test, and returns its text."""
        def find():
            for e in self.new_events():
                if e["type"] == "object:state-changed:showing" and e["role"] == "notification" and e["detail1"]:
                    text = e["name"].replace("\u2029", "\n")
                    self.heard.append(text)
                    if test(text):
                        return text
            return None
        return self.wait_for("announcement of " + what, find)

    def drain(self):
        """Forgets events so far, after waiting until the game has answered
        a round trip (so nothing of the last step is still on its way)."""
        self.game_app()
        self.new_events()

    # the tree

    def game_app(self):
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name in ("Гракс", "Grax") and app.childCount:
                return app
        return None

    def window(self, name):
        import pyatspi

        def find():
            app = self.game_app()
            for w in app or []:
                if w is not None and w.name == name and w.getState().contains(pyatspi.STATE_SHOWING):
                    return w
            return None
        return self.wait_for("window " + name, find)

    def focused(self):
        import pyatspi
        app = self.game_app()
        found = []

        def walk(node, depth=0):
            if node is None or depth > 8 or found:
                return
            states = node.getState()
            if states.contains(pyatspi.STATE_FOCUSED):
                found.append(node)
                return
            if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
                return
            for child in node:
                walk(child, depth + 1)
        for w in app or []:
            walk(w)
        return found[0] if found else None

    def tab_to(self, what, test, key="Tab"):
        """Presses key until the focus passes test, a dozen times at most."""
        for _ in range(12):
            focus = self.focused()
            if focus is not None and test(focus):
                return focus
            self.keys(key)
            self.wait_for("the focus to move", lambda: self.focused() is not None and self.focused() != focus)
        raise Failure("Tab never reached " + what)

    def keys(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, timeout=WAIT, check=True)


def by_name(root, role, name=None, showing=True):
    """The first object below root with this role (and name)."""
    import pyatspi
    stack = [root]
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        if node.getRoleName() == role and (name is None or node.name == name):
            if not showing or node.getState().contains(pyatspi.STATE_SHOWING):
                return node
        stack.extend(node)
    return None


def labels(node):
    import pyatspi
    return [rel.getTarget(i).name for rel in node.getRelationSet()
            if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(rel.getNTargets())]


def gauge(root, name):
    """A gauge's number, read from its words as the game tells it
    («Здоровье 88.»): no value that a screen reader would read out as an
    unnamed percentage."""
    import pyatspi
    prefix = name[0].upper() + name[1:] + " "
    node = next((n for n in _all(root, "label") if n.name.startswith(prefix) and n.name[len(prefix):-1].isdigit()), None)
    check(node is not None, "no gauge reads %r" % prefix)
    check("Value" not in pyatspi.listInterfaces(node), "the gauge %r offers a value" % name)
    return int(node.name[len(prefix):-1])


# --- the play --------------------------------------------------------------------

OBJECT_LISTS = (["объект"], ["куда бить"], ["куда стрелять"], ["object"], ["where to hit"], ["where to shoot"])


def choose(s, obj, act):
    """From the object list: picks obj and act by the arrow keys alone, then
    Enter executes."""
    s.tab_to("the object list", lambda node: node.getRoleName() == "combo box"
             and labels(node) in OBJECT_LISTS, "shift+Tab")
    for item, then in ((obj, "Tab"), (act, "Return")):
        box = s.focused()
        check(box is not None and box.getRoleName() == "combo box", "no list has the focus for %r" % item)
        items = [c.name for c in box[0]] if box.childCount else []  # the items of its drop-down
        check(item in items, "%r not in the list %r" % (item, items))
        s.keys("Home", *(["Down"] * items.index(item)), then)
        if then == "Tab":
            s.wait_for("the action list's focus", lambda: s.focused() is not None and s.focused() != box)


def play(s):
    import pyatspi
    s.start()

    menu = s.window("Главное меню Гракса")
    check(menu.getRoleName() == "frame", "the menu is a %s, not a frame" % menu.getRoleName())
    s.wait_for("the focus on «новая игра»", lambda: (s.focused() or menu).name == "новая игра")
    s.screen_reader_on()
    s.drain()
    # The language switch is named by the language in use, and a press tells
    # the language it switched to, in that language.
    switch = s.tab_to("the language switch", lambda node: node.name == "русский язык", "shift+Tab")
    for name in ("English", "русский язык"):
        s.drain()
        s.keys("space")
        told = s.announced("the switch to %s" % name)
        check(told == name and switch.name == name, "the switch told %r and is named %r, not %r"
              % (told, switch.name, name))
    s.tab_to("«новая игра»", lambda node: node.name == "новая игра")
    s.drain()
    s.keys("space")

    # The prologue, place and rank, told once the window is up.
    game = s.window("Игра Гракса")
    check(game.getRoleName() == "frame", "the game window is a %s, not a frame" % game.getRoleName())
    prologue = s.announced("the prologue", lambda t: "Гракс в камере." in t)
    check("Пока Гракс всего лишь заключённый." in prologue, "the rank is not told at the start: %r" % prologue)
    s.wait_for("the focus on the object list", lambda: (s.focused() or game).getRoleName() == "combo box")

    # The lists are named by their labels, whatever item they show.
    obj_box, act_box = [n for n in _all(game, "combo box")]
    check(labels(obj_box) == ["объект"], "the object list is labelled %r" % labels(obj_box))
    check(labels(act_box) == ["действие"], "the action list is labelled %r" % labels(act_box))

    # Gauges are numbers; the body and crystals are words.
    check(gauge(game, "здоровье") == 100, "health reads %r" % (gauge(game, "здоровье"),))
    check(gauge(game, "сила") > 0, "strength reads nothing")
    # The body is named by its wounds alone, said once.
    body = next((n for n in _all(game, "image") if n.name == "ранений нет"), None)
    check(body is not None and body.description == "", "the body says %r" % (body and body.description))
    crystal = next((n for n in _all(game, None) if n.name.startswith("зелёный кристалл жизни")), None)
    check(crystal is not None and crystal.name.startswith("зелёный кристалл жизни найден."), "crystal of life: %r" % (crystal and crystal.name))
    picture = next((n for n in _all(game, None) if n.name.startswith("картинка")), None)
    check(picture is not None and picture.description, "the picture has no description")
    cell_picture = picture.description
    # Review reaches everything the screen shows, at any time: the picture's
    # words, place, rank, gauges, wounds, crystals and bomb.
    check_review(game, [cell_picture, "камера", "заключённый", "Здоровье 100.", "Сила ", "ранений нет",
                        "зелёный кристалл жизни найден", "бомбы нет"])

    # Execute with nothing chosen: told, and the log unchanged.
    s.drain()
    log = by_name(game, "text")
    check(log is not None and log.name == "сообщения", "no log")
    before = log.queryText().characterCount
    s.keys("Return")
    asked = s.announced("the missing choice")
    check(asked == "Выберите объект и действие.", "an empty choice is answered %r" % asked)
    check(log.queryText().characterCount == before, "an empty choice wrote to the log")
    hear_the_lists(s, obj_box)

    # Three moves; each reply told once, and the keyboard stays in the lists.
    replies = []
    for obj, act, place in (("картофелина", "бросить", "на первом этаже"), ("переключатель", "нажать", None),
                            ("охранник", "убить", None)):
        s.drain()
        choose(s, obj, act)
        reply = s.announced("the reply to %s/%s" % (obj, act))
        replies.append(reply)
        check("-----" not in reply, "the separator is read out: %r" % reply)
        if place:
            check("Гракс %s." % place in reply, "the new place is not told: %r" % reply)
        focus = s.focused()
        check(focus is not None and focus.getRoleName() == "combo box", "the focus left the lists after a move")

    # Tabbing into the log: the caret at the start of the newest entry.
    is_list = lambda node: node.getRoleName() == "combo box"
    s.tab_to("the log", lambda node: node.name == "сообщения")
    text = log.queryText()
    check(text.caretOffset == 0, "the caret is at %d, not on the newest entry" % text.caretOffset)
    line, start, end = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)  # a line as wrapped
    # The first line read is the first paragraph written of the last reply.
    check(line.strip() and replies[-1].startswith(line.strip()), "the log starts %r, the last reply is %r" % (line, replies[-1]))
    whole = text.getText(0, -1)
    check(whole.count("\n") > 4 and "-----" not in whole, "the log reads its separators out")
    # The prologue, at the bottom, reads from its first sentence on.
    story = [whole.find(p) for p in ("Истребитель пришельца сбила", "Эй, существо!", "С этими словами охранник")]
    check(-1 not in story and story == sorted(story), "the prologue reads out of order: %r" % story)
    # Down goes on to the line read next.
    s.drain()
    s.keys("Down")
    s.wait_for("the caret to move", lambda: any(e["type"] == "object:text-caret-moved" for e in s.new_events()))
    check(text.caretOffset == end, "Down put the caret at %d, the next line starts at %d" % (text.caretOffset, end))
    s.tab_to("the object list", lambda node: is_list(node) and labels(node) == ["объект"], "shift+Tab")
    # Back in the log after reading down and leaving, the caret waits at the
    # newest entry again, and does not move as the focus arrives: a screen
    # reader takes a caret moved then as an arrival with nothing to say.
    s.drain()
    s.keys("shift+Tab")
    s.wait_for("the log's focus", lambda: s.focused() is not None and s.focused().name == "сообщения")
    s.game_app()  # a round trip: the arrival's events have all been sent
    arrival = s.new_events()
    check(text.caretOffset == 0, "back in the log, the caret is at %d" % text.caretOffset)
    moved = [e for e in arrival if e["type"] == "object:text-caret-moved"]
    check(not moved, "the caret moved as the focus arrived in the log: %r" % moved)
    s.tab_to("the object list", lambda node: is_list(node) and labels(node) == ["объект"])

    # On to the mutant, then one exchange of the fight.
    for obj, act in (("охранник", "убить"), ("труп", "осмотреть"), ("портал", "зайти"), ("камера", "обмануть"), ("охранник", "убить"),
                     ("труп", "осмотреть"), ("комната", "зайти"), ("видео-наблюдение", "изменить"),
                     ("главный монитор", "осмотреть"), ("работники", "обмануть"), ("портал", "зайти"),
                     ("коридор", "идти")):
        s.drain()
        choose(s, obj, act)
        s.announced("the reply to %s/%s" % (obj, act))
    s.wait_for("the object list again", lambda: s.focused() is not None and s.focused().getRoleName() == "combo box")
    # On the way the electrician hurt the left arm and a crystal was found.
    said = "\n".join(s.heard)
    # The fight starts with the enemy's health, told once.
    for news in ("Гракс на втором этаже.", "Ранено левое плечо.", "Ранений нет.", "Голубой кристалл здоровья найден.",
                 "Здоровье противника 100."):
        check(news in said, "never told %r" % news)
    crystal = next((n for n in _all(game, None) if n.name.startswith("голубой кристалл здоровья")), None)
    check(crystal is not None and crystal.name.startswith("голубой кристалл здоровья найден."), "the crystal found says %r"
          % (crystal and crystal.name))
    picture = next((n for n in _all(game, None) if n.name.startswith("мутант")), None)
    check(picture is not None and picture.description, "the mutant's picture says nothing")
    check_review(game, [picture.description, "Здоровье противника 100.", "голубой кристалл здоровья найден",
                        "ранений нет"])
    check(next((n for n in _all(game, None) if n.name.startswith("картинка")), None) is None
          or picture.description != cell_picture, "the picture still describes the cell")
    obj_box, act_box = [n for n in _all(game, "combo box")]
    check(labels(obj_box) == ["куда бить"], "in a fight the object list is labelled %r" % labels(obj_box))
    check(labels(act_box) == ["чем бить"], "in a fight the action list is labelled %r" % labels(act_box))
    # Its one name: showing no item, its own name is its label's, and its
    # description says no other.
    for box, name in ((obj_box, "куда бить"), (act_box, "чем бить")):
        check(box.name in [name] + [c.name for c in box[0]] and box.description in ("", name),
              "the fight's list %r is named %r and described %r" % (name, box.name, box.description))
    enemy_before, hero_before = gauge(game, "здоровье противника"), gauge(game, "здоровье")
    s.drain()
    mark = len(s.seen)
    choose(s, "горло", "когти")
    exchange = s.announced("the fight exchange")
    values = [e for e in s.seen[mark:] if e["type"] == "object:property-change:accessible-value"]
    # The log reads the exchange as it happened: the blow, then the answer
    # written above it.
    lines = [p.strip() for p in log.queryText().getText(0, -1).split("\n")]
    first = lines[:lines.index("")] if "" in lines else lines  # up to the blank line between replies
    # Told, a misspelt word of the story («свими») is said right; the log
    # keeps the screen's letters, so the words are compared, not the letters.
    words = lambda text: re.findall(r"\w+", text)[:5]
    check(first and all(words(line) and " ".join(words(line)) in " ".join(re.findall(r"\w+", exchange)) for line in first),
          "the log reads the exchange as %r, it was told as %r" % (first, exchange))
    enemy_after = gauge(game, "здоровье противника")
    hero = gauge(game, "здоровье")
    if enemy_after != enemy_before:
        check("Здоровье противника %d." % enemy_after in exchange, "the enemy's health is not told: %r" % exchange)
    if hero != hero_before:
        check("Здоровье %d." % hero in exchange, "the hero's health is not told: %r" % exchange)
    # Numbers are heard only in the game's own lines.
    check(not values, "a gauge announced its value besides the game's line: %r" % values)

    # Help: a dialog whose text is read, closed by «закрыть».
    s.tab_to("the menu button", lambda node: node.name == "меню")
    s.keys("space")
    menu = s.window("Главное меню Гракса")
    s.wait_for("the focus in the menu", lambda: s.focused() is not None and s.focused().name == "новая игра")
    # Over a running game the menu tells its hint, seen under the buttons.
    s.announced("the menu's hint", lambda t: t == "Вернуться к игре можно клавишей Escape.")
    s.tab_to("the help button", lambda node: node.name == "помощь")
    s.keys("space")
    help_window = s.window("помощь")
    check(help_window.getRoleName() == "dialog", "help is a %s, not a dialog" % help_window.getRoleName())
    check("Сохранение возможно только в трёх местах" in help_window.description, "help's text is not its description")
    check(help_window.description.startswith("форма"), "help's text leaves out its first heading: %r" % help_window.description[:40])
    close = by_name(help_window, "push button", "закрыть")
    check(close is not None, "help has no «закрыть» button")
    # Its name alone: no description, which a screen reader would say after it.
    check(close is None or close.description == "", "help's button is described %r" % (close and close.description))
    # Its text is read once, as its description: no label of it is read besides.
    loose = [n.name for n in _all(help_window, "label") if n.name]
    check(not loose, "help's labels are read besides its description: %r" % loose)


def russian_in(strings):
    return [t for t in strings if t and CYRILLIC.search(t)]


def play_english(s):
    """The start of the game in English: the windows' names, the switch, the
    prologue and a move, all heard and reviewed without a word of Russian."""
    s.start()
    menu = s.window("Grax main menu")
    s.wait_for("the focus on «new game»", lambda: (s.focused() or menu).name == "new game")
    s.screen_reader_on()
    s.drain()
    s.tab_to("the language switch", lambda node: node.name == "English")
    switch = s.focused()
    check(switch.getRoleName() == "push button", "the language switch is a %s" % switch.getRoleName())
    check(switch.description == "switch the game to Russian", "the switch says %r" % switch.description)
    check(not russian_in(reviewed(menu)), "the menu shows Russian: %r" % russian_in(reviewed(menu)))
    s.tab_to("«new game»", lambda node: node.name == "new game")
    s.keys("space")

    game = s.window("Grax game")
    prologue = s.announced("the prologue", lambda t: "Grax is in the cell." in t)
    check("For now, Grax is only a prisoner." in prologue, "the rank is not told at the start: %r" % prologue)
    s.wait_for("the focus on the object list", lambda: (s.focused() or game).getRoleName() == "combo box")
    obj_box, act_box = [n for n in _all(game, "combo box")]
    check(labels(obj_box) == ["object"], "the object list is labelled %r" % labels(obj_box))
    check(labels(act_box) == ["action"], "the action list is labelled %r" % labels(act_box))
    check(gauge(game, "health") == 100, "health reads %r" % (gauge(game, "health"),))
    log = by_name(game, "text")
    check(log is not None and log.name == "message log", "no log")

    s.drain()
    choose(s, "potato", "throw")
    reply = s.announced("the potato's reply", lambda t: "potato" in t)
    check(not russian_in([reply]), "the reply is heard in Russian: %r" % reply)
    check(not russian_in(reviewed(game)), "review finds Russian: %r" % russian_in(reviewed(game)))
    everything = [n.name for n in _all(game, None)] + [n.description for n in _all(game, None)]
    check(not russian_in(everything), "the game's objects say Russian: %r" % russian_in(everything))
    s.drain()
    heard = [e.get("name", "") for e in s.seen]
    check(not russian_in(heard), "a screen reader heard Russian: %r" % russian_in(heard)[:5])


def hear_the_lists(s, box):
    """A closed list tells each item moved to, with its place; an open one
    tells its current item after itself; neither says it takes typing."""
    import pyatspi
    check(not box.getState().contains(pyatspi.STATE_EDITABLE), "the object list says it is editable")
    check("Text" not in pyatspi.listInterfaces(box), "the object list has a text to type in")
    s.tab_to("the object list", lambda node: node.getRoleName() == "combo box" and labels(node) == ["объект"], "shift+Tab")
    items = [c.name for c in box[0]]

    focus = lambda e: e["type"] == "object:state-changed:focused" and e["detail1"]

    def item_told(name, index, after=None):
        """Waits for the focus to reach an item (after the focus of an object
        of the role after, if given) and checks that it is this one, in its
        place."""
        seen = []

        def find():
            seen.extend(e for e in s.new_events() if focus(e))
            start = next((i for i, e in enumerate(seen) if e["role"] == after), None) if after else -1
            if start is None:
                return None
            return next((e for e in seen[start + 1:] if e["role"] == "list item"), None)
        told = s.wait_for("focus on the item %s" % name, find)
        check(told["name"] == name, "moving to %r told %r" % (name, told["name"]))
        check((told.get("index"), told.get("count")) == (index, len(items)),
              "%r told its place as %r of %r" % (name, told.get("index"), told.get("count")))

    s.drain()
    for key, index in (("Down", 0), ("Down", 1), ("Up", 0)):
        s.keys(key)
        item_told(items[index], index)
    # Opened: the list takes the focus, then its current item is told.
    s.drain()
    s.keys("alt+Down")
    item_told(items[0], 0, after="list")
    s.keys("Down")
    item_told(items[1], 1)
    s.keys("Escape")
    s.wait_for("the list to close", lambda: (s.focused() or box).getRoleName() == "combo box")
    # Landing in the list from another control, its item is told after it.
    s.keys("Tab")
    s.wait_for("the action list's focus", lambda: s.focused() is not None and labels(s.focused()) == ["действие"])
    s.drain()
    s.keys("shift+Tab")
    item_told(items[0], 0, after="combo box")


def reviewed(window):
    """What a screen reader's flat review finds in a window, as its review
    walks it: objects showing and visible, with a size, inside the window;
    a text object gives its text, a progress bar its role and value (a
    percentage), anything else its name. The strings, in tree order."""
    import pyatspi
    box = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(box.width > 0 and box.height > 0 and not (box.x < 0 and box.y < 0),
          "the window's extents %r hide it from review" % (tuple(box),))
    found = []

    def on_screen(node):
        states = node.getState()
        if not (states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)):
            return False
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if not (e.width or e.height):
            return node.childCount > 0
        return (e.x >= box.x and e.y >= box.y and e.x + e.width <= box.x + box.width
                and e.y + e.height <= box.y + box.height)

    def text_of(node):
        try:
            text = node.queryText().getText(0, -1)
        except NotImplementedError:
            return ""
        return text if any(c.isalnum() for c in text) else ""

    def walk(node):
        if node is None or not on_screen(node):
            return []
        role = node.getRoleName()
        if role in ("combo box", "push button"):
            return [node]
        objects = []
        if (role == "image" and (node.name or node.description)) or text_of(node):
            objects.append(node)
        for child in node:
            objects.extend(walk(child))
        if objects:
            return objects
        if role == "label" and not node.name:
            return []
        if role in ("filler", "panel", "image", "canvas", "section", "scroll pane", "viewport", "list box") \
                and not (node.name or node.description):
            return []
        return [node]

    check(on_screen(window), "the window is not showing and visible for review")
    for node in walk(window):
        if text_of(node):
            found.append(text_of(node))
        elif node.getRoleName() == "progress bar":
            found.append("progress bar %s" % node.queryValue().currentValue)
        elif node.name:
            found.append(node.name)
    return found


def check_review(game, expected):
    """Every string of expected is found by review, and no gauge is read on
    a scale of its own."""
    found = reviewed(game)
    for words in expected:
        check(any(words in f for f in found), "review does not find %r in %r" % (words, found))
    bars = [f for f in found if f.startswith("progress bar")]
    check(not bars, "review reads gauges as percentages: %r" % bars)


def _all(root, role):
    import pyatspi
    stack, out = [root], []
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        if (role is None or node.getRoleName() == role) and node.getState().contains(pyatspi.STATE_SHOWING):
            out.append(node)
        stack.extend(node)
    return out


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--listen":
        listen(sys.argv[2])
        return 0
    args = sys.argv[1:]
    language = "ru"
    if len(args) == 4 and args[0] == "--lang" and args[1] in ("ru", "en"):
        language, args = args[1], args[2:]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    grax, artifacts = os.path.abspath(args[0]), args[1]
    missing = [t for t in ("Xvfb", "xdotool", "dbus-run-session", "dbus-send") if not shutil.which(t)]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        missing.append("pyatspi for " + sys.executable)
    if missing:
        # CTest's skip code: make test installs them, a bare ctest may not have them.
        print("skipped: %s missing (scripts/install-deps.sh installs them)" % ", ".join(missing))
        return 77
    if not os.environ.get("GRAX_A11Y_BUS"):
        # A session bus of our own, so nothing of the machine's is heard or touched.
        env = dict(os.environ, GRAX_A11Y_BUS="1")
        return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                               "--lang", language, grax, artifacts], env=env).returncode
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    s = Session(grax, artifacts, language)
    try:
        play(s) if language == "ru" else play_english(s)
        print("heard: ok; what was said is in " + os.path.join(artifacts, "heard.txt"))
        return 0
    except (Failure, subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print("FAIL: %s (see %s)" % (error, artifacts), file=sys.stderr)
        return 1
    finally:
        with open(os.path.join(artifacts, "heard.txt"), "w", encoding="utf-8") as f:
            for text in s.heard:
                f.write(text + "\n" + "=" * 20 + "\n")
        s.stop()


if __name__ == "__main__":
    sys.exit(main())
