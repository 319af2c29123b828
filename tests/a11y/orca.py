#!/usr/bin/python3
"""Plays the game with the keyboard alone while the real screen reader
(Orca) listens, and checks what it says, in order.

Everything runs privately: a home and settings folders of its own, a
session bus (dbus-run-session), the accessibility bus, an X server (Xvfb),
a speech server (speech-dispatcher) whose only voice is a small program
that writes each utterance to a file, word by word, taking about as long as
a fast voice would. Speech that Orca cuts off is therefore cut off in the
file too, marked «[прервано]», as a listener would lose it. The player
presses a key (xdotool) and waits until the voice has been quiet for a
while before the next one, as a blind player does.

What was said is kept in ARTIFACTS_DIR/spoken.txt, with Orca's own log and
the game's output beside it.

usage: orca.py GRAX ARTIFACTS_DIR
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xserver  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hear  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
LOCALE = "ru_RU.UTF-8"
CHAR_SECONDS = 0.025  # a fast voice: forty characters a second
WAIT = 60.0  # seconds for something to be said; a loaded machine is slow
QUIET = 1.5  # seconds of silence that mean Orca has said all it will
CUT = " [прервано]"


class Failure(Exception):
    pass


# What was said wrong, all of it: a run takes minutes, so one run shows every
# fault. A wait that runs out still ends the run.
faults = []


def check(condition, message):
    if not condition:
        print("FAULT: " + message, file=sys.stderr, flush=True)
        faults.append(message)


# --- the voice: run by speech-dispatcher for each utterance ----------------

def speak(path):
    """Writes the utterance on stdin to path a word at a time, sleeping as
    long as saying it takes. An utterance cut off before its end leaves its
    line open; the next one closes it with the mark."""
    text = " ".join(sys.stdin.read().split())
    if not text:
        return
    with open(path, "ab+") as out:
        out.seek(0, os.SEEK_END)
        if out.tell():
            out.seek(-1, os.SEEK_END)
            if out.read(1) != b"\n":
                out.write((CUT + "\n").encode())
        out.flush()
        for i, word in enumerate(text.split(" ")):
            out.write(((" " if i else "") + word).encode())
            out.flush()
            time.sleep(CHAR_SECONDS * (len(word) + 1))
        out.write(b"\n")


# The desktop's own symbol tables: at Orca's punctuation level they name a
# colon, a dash or a hyphen aloud, as a player hears them.
SPEECHD_CONF = """\
LogLevel 3
LogDir "{log}"
DefaultModule capture
AddModule "capture" "sd_generic" "capture.conf"
DefaultLanguage "ru"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
# The module writes rather than plays; this only has to start without a
# sound server.
AudioOutputMethod "libao"
"""

# The command takes no punctuation setting: Orca and the speech server do
# the punctuation, as on a desktop.
MODULE_CONF = """\
Debug 0
GenericExecuteSynth "printf %s \\'$DATA\\' | {python} {script} --speak {capture}"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ru" "MALE1" "capture"
AddVoice "en" "MALE1" "capture"
DefaultVoice "capture"
"""


# --- the session ---------------------------------------------------------------

class Session:
    def __init__(self, grax, artifacts):
        self.grax, self.artifacts = grax, artifacts
        self.tmp = tempfile.mkdtemp(prefix="grax-orca-")
        self.capture = os.path.join(artifacts, "spoken.txt")
        self.procs = []
        self.game = None
        self.orca = None
        self.env = None
        self.display_pipe = None
        self.said = 0  # how much of the capture has been read

    def start(self):
        self.start_reader()
        self.start_game([self.grax])

    def start_reader(self):
        """The display, the buses, the speech server and Orca, greeting."""
        xvfb, self.display_pipe, display = xserver.start_xvfb(["-screen", "0", "1024x768x24"], subprocess.DEVNULL, WAIT)
        self.procs.append(xvfb)
        if display is None:
            raise Failure("Xvfb did not start")
        self.env = xserver.game_env(display, self.tmp)
        self.env["XDG_RUNTIME_DIR"] = os.environ["XDG_RUNTIME_DIR"]
        self.env["XDG_CONFIG_HOME"] = os.environ["XDG_CONFIG_HOME"]
        os.environ.update({"DISPLAY": self.env["DISPLAY"]})
        self.procs.append(subprocess.Popen([LAUNCHER, "--launch-immediately"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.wait_for("the accessibility bus", self.bus_answers)
        subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true"],
                       env=self.env, check=True, timeout=WAIT)
        self.wait_for("the screen reader to be on the bus", self.screen_reader_enabled)

        conf = os.path.join(self.tmp, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        log = os.path.join(self.artifacts, "speech-dispatcher")
        os.makedirs(log)
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(log=log))
        with open(os.path.join(conf, "modules", "capture.conf"), "w") as f:
            f.write(MODULE_CONF.format(python=sys.executable, script=os.path.abspath(__file__), capture=self.capture))
        open(self.capture, "w").close()
        self.procs.append(subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", log],
                                           env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.wait_for("speech-dispatcher", lambda: os.path.exists(socket))

        # The one setting changed from Orca's defaults: a list item's place
        # in its list is spoken ("Speak position in list").
        prefs = os.path.join(os.environ["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": {"enablePositionSpeaking": True},
                       "profiles": {"default": {"profile": ["Default", "default"], "enablePositionSpeaking": True}},
                       "pronunciations": {}, "keybindings": {}}, f)
        # Orca refuses to start while any other Orca of this user runs on the
        # machine, though each has its own bus and display. This one is
        # private: its look (pgrep) is shown no others, and it runs under
        # python's name, so that no other Orca sees it either.
        shim = os.path.join(self.tmp, "bin")
        os.makedirs(shim)
        with open(os.path.join(shim, "pgrep"), "w") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(shim, "pgrep"), 0o755)
        orca_env = dict(self.env, PATH=shim + os.pathsep + self.env.get("PATH", "/usr/bin:/bin"))
        self.orca = subprocess.Popen([sys.executable, shutil.which("orca"),
                                      "--debug-file=" + os.path.join(self.artifacts, "orca-debug.txt")],
                                     env=orca_env, stdout=open(os.path.join(self.artifacts, "orca.log"), "w"),
                                     stderr=subprocess.STDOUT)
        self.procs.append(self.orca)
        # Orca greets when it is ready.
        self.heard("Orca's greeting", lambda t: t.strip())

    def start_game(self, command, env=None):
        """Starts the program under test on the session's display and buses,
        its output kept beside what was said."""
        self.game = subprocess.Popen(command, env=dict(self.env, **(env or {})), stdin=subprocess.DEVNULL,
                                     stdout=open(os.path.join(self.artifacts, "grax.log"), "w"),
                                     stderr=subprocess.STDOUT)
        self.procs.append(self.game)

    def bus_answers(self):
        return xserver.a11y_bus_answers(self.env)

    def screen_reader_enabled(self):
        out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                              "string:ScreenReaderEnabled"], capture_output=True, text=True, env=self.env)
        return out.returncode == 0 and "boolean true" in out.stdout

    def stop(self):
        xserver.stop(reversed(self.procs))
        if self.display_pipe is not None:
            os.close(self.display_pipe)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def wait_for(self, what, test, wait=WAIT):
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            result = test()
            if result:
                return result
            for proc, name in ((self.game, "the game"), (self.orca, "Orca")):
                if proc is not None and proc.poll() is not None:
                    raise Failure("%s ended while waiting for %s" % (name, what))
            time.sleep(0.05)
        raise Failure("no %s within %d s" % (what, wait))

    # what was said

    def spoken(self):
        with open(self.capture, encoding="utf-8") as f:
            return f.read()

    def quiet(self):
        """Waits until nothing has been said for QUIET seconds and no
        utterance is under way."""
        last, since = None, time.monotonic()
        deadline = time.monotonic() + 10 * WAIT
        while time.monotonic() < deadline:
            now = self.spoken()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET and (not now or now.endswith("\n")):
                return
            time.sleep(0.1)
        raise Failure("Orca never fell quiet")

    def heard(self, what, test=None):
        """What was said since the last call, once test passes on it (and
        the voice has fallen quiet); with no test, only waits for quiet."""
        if test is not None:
            self.wait_for(what, lambda: test(self.spoken()[self.said:]))
        self.quiet()
        text = self.spoken()
        new, self.said = text[self.said:], len(text)
        return new

    def press(self, key, expect=None, what=None):
        """Presses key and returns what Orca said for it. expect: a string
        (or a list of strings) that must be said, in order; None when the
        key may be answered by silence."""
        self.heard("quiet before " + key)
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env, timeout=WAIT, check=True)
        if expect is None:
            return self.heard(key)
        wanted = [expect] if isinstance(expect, str) else list(expect)
        what = what or "%r after %s" % (wanted, key)
        try:
            return self.heard(what, lambda t: in_order(t, wanted))
        except Failure:
            # Not said: a fault, and the play goes on from what was said.
            text = self.heard(key)
            check(False, "%s: never said %r; said %r" % (what, wanted, text))
            return text


def in_order(text, wanted):
    """True when each string of wanted occurs in text, each after the last."""
    at = 0
    for w in wanted:
        at = text.find(w, at)
        if at < 0:
            return False
        at += len(w)
    return True


def game_app():
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and any(w is not None and w.name.startswith("Гракс") for w in app):
            return app
    return None


def focused():
    """The object with the focus in the game, or None."""
    import pyatspi
    for node in hear._all(game_app(), None) if game_app() else []:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def focused_box():
    """The list that has the focus, and its items, as the accessibility
    tree gives them to a screen reader."""
    node = focused()
    if node is None or node.getRoleName() != "combo box":
        return None, []
    return node, [c.name for c in node[0]] if node.childCount else []


def place_in_list(index, count):
    """A list item's place as Orca says it, in Orca's own words."""
    import gettext
    words = gettext.translation("orca", languages=["ru"], fallback=True).gettext("%(index)d of %(total)d")
    return words % {"index": index, "total": count}


def as_spoken(words):
    """words as Orca says them at its usual punctuation level, which names
    a hyphen within a word («видео дефис наблюдение»)."""
    return " ".join(words.replace("-", " дефис ").split())


def item_said(text, item, index, count):
    """True when text says item, then its place in the list, and nothing
    between them."""
    return re.search(re.escape(as_spoken(item)) + r"\.?\s+" + re.escape(place_in_list(index, count)), text) is not None


def tab_to(s, name, key="Tab"):
    """Presses key until the object called name has the focus."""
    for _ in range(10):
        node = focused()
        if node is not None and node.name == name:
            return
        s.press(key)
    raise Failure("%s never reached %r" % (key, name))


def to_objects(s):
    for _ in range(8):
        box, _items = focused_box()
        if box is not None and hear.labels(box) in (["объект"], ["куда бить"], ["куда стрелять"]):
            return
        s.press("shift+Tab")
    raise Failure("shift+Tab never reached the object list")


def command(s, obj, act, expect=()):
    """Picks obj and act by the arrow keys from the object list, each move
    said with its place, executes, and returns what was said for Return,
    once it includes expect. A reply is said whole, with numbers only in
    the game's own lines."""
    to_objects(s)
    for item, then in ((obj, "Tab"), (act, "Return")):
        box, items = s.wait_for("a list with the focus", lambda: focused_box()[0] and focused_box())
        if item not in items:
            raise Failure("%r not in the list %r" % (item, items))
        index = items.index(item)
        at = items.index(box.name) if box.name in items else -1
        for _ in range(abs(index - at)):
            said = s.press("Down" if index > at else "Up")
        if index != at:
            check(item_said(said, item, index + 1, len(items)),
                  "moving to %r said %r, not the item and %r" % (item, said, place_in_list(index + 1, len(items))))
        said = s.press(then, list(expect) if then == "Return" else None, "the reply to %s %s" % (obj, act))
    check(said.strip(), "%s %s: nothing said" % (obj, act))
    whole(said, "the reply to %s %s" % (obj, act))
    named(said)
    return said


def whole(text, what, start="уведомление"):
    """What was said from start on was said to its end; Orca's echo of the
    key pressed, before it, may be cut off, as it is on a desktop."""
    said = text[text.find(start):] if start in text else text
    check(CUT not in said and said.endswith("\n"), "%s was cut off: %r" % (what, said))
    # No colon, dash or slash named aloud in the game's own words.
    for named_aloud in ("двоеточие", "длинное тире", "короткое тире", "косая черта"):
        check(named_aloud not in said, "%s: Orca said %r: %r" % (what, named_aloud, said))


def named(text):
    """Numbers are said only with their names, each once: no progress bar
    of Qt's own, no bare percentages."""
    for unnamed in ("процент", "Индикатор выполнения"):
        check(unnamed not in text, "an unnamed number was said: %r" % text)
    for number in re.findall(r"^(?:[^\n]* )?((?:Здоровье|Сила|Здоровье противника) \d+\.)", text, re.M):
        check(text.count(number) == 1, "%r said more than once: %r" % (number, text))


def play(s):
    # A checkpoint saved in an earlier session (the surveillance room), so
    # that a load, a defeat and a fight come within a few minutes of play.
    store = os.path.join(os.environ["XDG_CONFIG_HOME"], "Quarmix")
    os.makedirs(store, exist_ok=True)
    with open(os.path.join(store, "Quarmix.conf"), "w") as f:
        f.write("[Torvin]\nSave=vigilarium\n")
    s.start()
    t0 = time.monotonic()

    def step(what, text):
        print("=== %s [%.0f s]\n%s" % (what, time.monotonic() - t0, text), flush=True)
        return text

    said = step("menu", s.heard("the menu", lambda t: "новая игра" in t))
    check(in_order(said, ["меню", "новая игра"]), "the menu opens saying %r" % said)

    # The prologue, whole and in order, then where the hero is.
    said = step("new game", s.press("space", ["Истребитель пришельца", "Место", "камера", "Звание", "заключённый"],
                                     "the prologue"))
    whole(said, "the prologue")
    check(in_order(said, ["Истребитель пришельца сбила", "Эй, существо", "С этими словами охранник",
                          "Место", "камера", "Звание"]), "the prologue is said out of order: %r" % said)
    named(said)
    check(said.count("Истребитель пришельца сбила") == 1, "the prologue is said twice")

    # A closed list says each item moved to, with its place.
    box, items = s.wait_for("the object list's focus", lambda: focused_box()[0] and focused_box())
    check(hear.labels(box) == ["объект"], "the focus is on %r" % hear.labels(box))
    for key, index in (("Down", 0), ("Down", 1), ("Up", 0)):
        said = step(key, s.press(key, [as_spoken(items[index]), place_in_list(index + 1, len(items))]))
        check(item_said(said, items[index], index + 1, len(items)), "%s said %r" % (key, said))
    # Opened, it says where it stands; moving on, the next item and place.
    said = step("alt+Down", s.press("alt+Down", [as_spoken(items[0]), place_in_list(1, len(items))], "the open list's item"))
    check(item_said(said, items[0], 1, len(items)), "the open list said %r" % said)
    said = step("Down (open)", s.press("Down", [as_spoken(items[1])]))
    check(item_said(said, items[1], 2, len(items)), "Down in the open list said %r" % said)
    step("Escape", s.press("Escape", ["объект"]))


    # The slot's checkpoint: loaded, said with the place and what came back.
    tab_to(s, "загрузить")
    said = step("load", s.press("space", ["Игра загружена.", "Место", "наблюдение"], "the load"))
    whole(said, "the load")
    named(said)
    check("Голубой кристалл здоровья найден." in said, "the load did not say the crystal it gave back: %r" % said)
    check("Сохранить сейчас нельзя." in said, "the load did not say «сохранить» is off: %r" % said)

    # A defeat: the ending whole, before anything else is said; the next
    # Return, pressed in the rhythm of play, loads nothing.
    step("to the niche", command(s, "главный монитор", "осмотреть", ["Место", "ниша"]))
    said = step("a defeat", command(s, "работники", "убить", ["Поражение."]))
    ending = said[said.find("уведомление"):]
    check(said.find("уведомление") >= 0 and not re.search(r"кнопка|список|загрузить", said[:said.find("уведомление")]),
          "something came before the ending: %r" % said)
    check(ending.rstrip().endswith("Поражение."), "the ending is not said whole: %r" % ending)
    said = step("Return after the defeat", s.press("Return"))
    check("загружена" not in said and "уведомление" not in said, "Return after the defeat did %r" % said)

    tab_to(s, "загрузить", "shift+Tab")
    said = step("load again", s.press("space", ["Игра загружена.", "Место", "наблюдение"], "the load"))
    whole(said, "the load")
    step("the cameras", command(s, "видео-наблюдение", "изменить", ["уведомление"]))
    step("the monitor", command(s, "главный монитор", "осмотреть", ["ниша"]))
    step("the workers", command(s, "работники", "обмануть", ["второй этаж"]))
    step("the portal", command(s, "портал", "зайти", ["третий этаж"]))
    tab_to(s, "сохранить")
    said = step("save", s.press("space", ["Игра сохранена."], "the save"))

    # A fight starts with the enemy's health.
    said = step("the fight", command(s, "коридор", "идти", ["Здоровье противника 100."]))
    fight = said

    # The log, re-read line by line, goes in the order things happened.
    tab_to(s, "сообщения", "shift+Tab")
    lines = []
    for _ in range(3):
        said = step("Down in the log", s.press("Down", [], "the next line"))
        lines.append(" ".join(said.split()))
    at = 0
    flat = " ".join(fight.split())
    for line in lines:
        found = flat.find(line[:40], at)
        check(found >= 0, "the log read %r, not the next line of %r" % (line, flat))
        at = found

    # Orca's flat review (the keypad, desktop layout) reads the window line
    # by line, from its top (Orca+KP_Home) down to its bottom, where the line
    # no longer moves: the picture's words, the gauges, crystals, wounds,
    # place and rank are there at any time, the log's lines beside them.
    review = [step("Insert+KP_Home", s.press("Insert+KP_Home", [], "the top line"))]
    for _ in range(80):
        said = step("KP_Page_Up", s.press("KP_Page_Up"))
        if not said.strip() or said == review[-1]:
            break
        review.append(said)
    review = " ".join(" ".join(review).split())
    picture = next((n for n in hear._all(game_app(), None) if n.name.startswith("мутант")), None)
    check(picture is not None and picture.description, "the mutant's picture has no words")
    # Its first words, which carry no punctuation for Orca to name.
    words = " ".join(re.findall(r"\w+", picture.description)[:3]) if picture is not None else "?"
    # The fight's picture and gauge and a crystal found on the way were
    # hidden when Orca first met the window.
    for seen in (re.escape(words), r"Здоровье противника 100\.", "битва", "серийный убийца", r"Здоровье \d+\.",
                 r"Сила \d+\.", "зелёный кристалл жизни найден", "голубой кристалл здоровья найден", "ранений нет",
                 "бомбы нет"):
        check(re.search(seen, review), "flat review does not reach %r: %r" % (seen, review))
    # A scroll bar's place is named by its role; the gauges' numbers by theirs.
    named(re.sub(r"полоса прокрутки \d+ процентов", "", review))

    # The menu over a running game says its hint; help is said once, whole,
    # from its first heading.
    tab_to(s, "меню", "shift+Tab")
    said = step("menu", s.press("space", ["вернуться к игре"], "the menu's hint"))
    tab_to(s, "помощь")
    said = step("help", s.press("space", ["форма", "Сохранение возможно только в трёх местах"], "help"))
    whole(said, "help", "помощь")
    check(said.count("Сохранение возможно только в трёх местах") == 1, "help is said twice: %r" % said)


def run(play, subject, artifacts, tools=()):
    """Runs play(session) with Orca listening, in a home, settings and
    session bus of its own; 77 when something it needs (or one of tools) is
    missing. subject: what Session starts in its start()."""
    missing = [t for t in ("orca", "speech-dispatcher", "Xvfb", "xdotool", "dbus-run-session", "dbus-send", "gsettings")
               + tuple(tools) if not shutil.which(t)]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        missing.append("pyatspi for " + sys.executable)
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if LOCALE.lower().replace("-", "") not in locales:
        missing.append("the locale " + LOCALE)
    if missing:
        # CTest's skip code: make test installs them, a bare ctest may not have them.
        print("skipped: %s missing (scripts/install-deps.sh installs them)" % ", ".join(missing))
        return 77
    if not os.environ.get("GRAX_ORCA_BUS"):
        # A home, settings and session bus of our own, made before the bus
        # starts so that everything on it uses them: nothing of the
        # machine's is heard or touched. The script runs itself again inside.
        shutil.rmtree(artifacts, ignore_errors=True)
        os.makedirs(artifacts)
        home = tempfile.mkdtemp(prefix="grax-orca-home-")
        try:
            env = dict(os.environ, GRAX_ORCA_BUS="1", HOME=home, LANG=LOCALE, LANGUAGE="ru", LC_ALL=LOCALE)
            for name, sub in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                              ("XDG_RUNTIME_DIR", "runtime")):
                env[name] = os.path.join(home, sub)
                os.makedirs(env[name], 0o700)
            for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "GSETTINGS_BACKEND", "SPEECHD_ADDRESS"):
                env.pop(name, None)
            return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(sys.argv[0]),
                                   subject, artifacts], env=env).returncode
        finally:
            shutil.rmtree(home, ignore_errors=True)
    s = Session(subject, artifacts)

    def stopped(signum, frame):
        raise Failure("stopped by signal %d" % signum)
    # A run stopped from outside still ends what it started.
    signal.signal(signal.SIGTERM, stopped)
    try:
        play(s)
        if faults:
            print("FAIL: %d faults (see %s)" % (len(faults), artifacts), file=sys.stderr)
            return 1
        print("Orca: ok; what it said is in " + s.capture)
        return 0
    except (Failure, subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print("FAIL: %s (see %s)" % (error, artifacts), file=sys.stderr)
        return 1
    finally:
        s.stop()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--speak":
        speak(sys.argv[2])
        return 0
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    return run(play, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
