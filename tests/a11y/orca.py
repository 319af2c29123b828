#!/usr/bin/python3
"""Plays the game with the keyboard alone while the real screen reader
(Orca) listens, and checks what it says, in order.

Everything runs privately: a home and settings folders of its own, a
session bus (dbus-run-session), the accessibility bus, an X server (Xvfb),
a speech server (speech-dispatcher) whose only voice is a small program
that writes each utterance to a file, word by word, taking about as long as
a very fast voice would. Speech that Orca cuts off is therefore cut off in
the file too, marked «[прервано]», as a listener would lose it. Where what
is said is checked, the player presses a key (xdotool) and waits until the
voice has been quiet for a while before the next one, as a blind player
does; on the way between the places checked, keys go at a player's full
speed and only the reply is waited for.

The game starts from saves planted in its settings file, as an earlier
session would have left them. The fights' endings are played in a second
game, DICE_GAME, the same windows with dice the run sets.

What was said is kept in ARTIFACTS_DIR/spoken.txt, with Orca's own log and
the game's output beside it.

usage: orca.py GRAX DICE_GAME ARTIFACTS_DIR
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
from voice import CUT, speak  # noqa: E402,F401  (speak: for the page's run)

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
LOCALE = "ru_RU.UTF-8"
WAIT = 60.0  # seconds for something to be said; a loaded machine is slow
QUIET = 0.8  # seconds of silence that mean Orca has said all it will
REVIEW_QUIET = 0.4  # the same after a review key, which Orca answers at once
CUT_OFF = 3.0  # seconds a voice that says nothing more has been stopped


class Failure(Exception):
    pass


class Stopped(BaseException):
    """A stop from outside, which no wait may take for a missed line."""


# What was said wrong, all of it: a run takes minutes, so one run shows every
# fault. A wait that runs out still ends the run.
faults = []


def check(condition, message):
    if not condition:
        print("FAULT: " + message, file=sys.stderr, flush=True)
        faults.append(message)


# --- the voice: voice.py, run by speech-dispatcher for each utterance -------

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
# the punctuation, as on a desktop. The module would cut a long utterance
# into pieces of 300 bytes, in the middle of a letter where it falls, and at
# every full stop: each utterance goes whole, to one voice run.
MODULE_CONF = """\
Debug 0
GenericMaxChunkLength 1000000
GenericDelimiters "~"
GenericExecuteSynth "printf %s \\'$DATA\\' | {python} -S {voice} {capture}"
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
            f.write(MODULE_CONF.format(python=sys.executable, capture=self.capture,
                                       voice=os.path.join(os.path.dirname(os.path.abspath(__file__)), "voice.py")))
        open(self.capture, "w").close()
        self.procs.append(subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", log],
                                           env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.wait_for("speech-dispatcher", lambda: os.path.exists(socket))

        # The one setting of speech changed from Orca's defaults: a list
        # item's place in its list is spoken ("Speak position in list").
        # Braille is off: there is no display, and Orca, looking for one
        # the first time it has a caret to show, can hang for good.
        prefs = os.path.join(os.environ["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs, exist_ok=True)
        settings = {"enablePositionSpeaking": True, "enableBraille": False, "enableBrailleMonitor": False}
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": settings, "profiles": {"default": dict(settings, profile=["Default", "default"])},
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
        # Its debug log, which slows it down by half, on request.
        debug = ["--debug-file=" + os.path.join(self.artifacts, "orca-debug.txt")] \
            if os.environ.get("GRAX_ORCA_DEBUG") else []
        self.orca = subprocess.Popen([sys.executable, shutil.which("orca")] + debug,
                                     env=orca_env, stdout=open(os.path.join(self.artifacts, "orca.log"), "w"),
                                     stderr=subprocess.STDOUT)
        self.procs.append(self.orca)
        # Orca greets when it is ready.
        self.heard("Orca's greeting", lambda t: t.strip())

    def start_game(self, command, env=None):
        """Starts the program under test on the session's display and buses,
        its output kept beside what was said."""
        self.game = subprocess.Popen(command, env=dict(self.env, **(env or {})), stdin=subprocess.DEVNULL,
                                     stdout=open(os.path.join(self.artifacts, "grax.log"), "a"),
                                     stderr=subprocess.STDOUT)
        self.procs.append(self.game)

    def end_game(self):
        """Ends the program under test, as its window manager would."""
        if self.game is not None:
            xserver.stop([self.game])
            self.game = None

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

    def quiet(self, quiet=QUIET):
        """Waits until nothing has been said for quiet seconds and no
        utterance is under way."""
        deadline = time.monotonic() + 10 * WAIT
        while time.monotonic() < deadline:
            now = self.spoken()
            idle = time.time() - os.path.getmtime(self.capture)
            # A line left open so long was cut off with nothing said after.
            if idle >= quiet and (not now or now.endswith("\n") or idle >= CUT_OFF):
                return
            time.sleep(0.05)
        raise Failure("Orca never fell quiet")

    def heard(self, what, test=None, quiet=QUIET):
        """What was said since the last call, once test passes on it (and
        the voice has fallen quiet); with no test, only waits for quiet."""
        if test is not None:
            self.wait_for(what, lambda: test(self.spoken()[self.said:]))
        self.quiet(quiet)
        text = self.spoken()
        new, self.said = text[self.said:], len(text)
        return new

    def mark(self):
        """Forgets what was said so far, without waiting for the rest."""
        self.said = len(self.spoken())

    def until(self, what, test):
        """What was said since the last call, as soon as test passes on it,
        without waiting for the rest."""
        text = self.wait_for(what, lambda: (lambda t: t if test(t) else None)(self.spoken()[self.said:]))
        self.said += len(text)
        return text

    def keys(self, *names):
        """Presses names one after another, each once Orca has begun to
        answer the last (or after a while, for a key it leaves unanswered),
        hearing nothing out. Faster, Orca falls behind, and the game, which
        lets a screen reader see each key before it takes it, with it."""
        for name in names:
            self.mark()
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, timeout=WAIT, check=True)
            try:
                self.wait_for("an answer to " + name, lambda: self.spoken()[self.said:].strip(), wait=3)
            except Failure:
                pass

    def press(self, key, expect=None, what=None, quiet=QUIET):
        """Presses key and returns what Orca said for it. expect: a string
        (or a list of strings) that must be said, in order; True for
        anything at all; None when the key may be answered by silence."""
        self.heard("quiet before " + key, quiet=quiet)
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env, timeout=WAIT, check=True)
        if expect is None:
            return self.heard(key, quiet=quiet)
        wanted = [] if expect is True else [expect] if isinstance(expect, str) else list(expect)
        what = what or "%r after %s" % (wanted or "something", key)
        try:
            return self.heard(what, lambda t: t.strip() and in_order(t, wanted), quiet)
        except Failure:
            # Not said: a fault, and the play goes on from what was said.
            text = self.heard(key, quiet=quiet)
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


def plant(slot):
    """The save slot as an earlier session left it in the settings file."""
    store = os.path.join(os.environ["XDG_CONFIG_HOME"], "Quarmix")
    os.makedirs(store, exist_ok=True)
    with open(os.path.join(store, "Quarmix.conf"), "w") as f:
        f.write("[Torvin]\nSave=%s\n" % slot)


# The checkpoints' codes in the slot (world/checkpoints.h).
SURVEILLANCE, THIRD_FLOOR, OFFICE = "vigilarium", "ascendonis", "praetorium"


def game_app():
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name in ("Гракс", "Grax") and app.childCount:
            return app
    return None


def game_window():
    """The game's window (not the menu's), as the tree has it."""
    app = game_app()
    return next((w for w in app or [] if w is not None and w.getRoleName() == "frame" and
                 any(n.getRoleName() == "text" for n in hear._all(w, None))), None)


def focused():
    """The object with the focus in the game, or None."""
    import pyatspi
    app = game_app()
    for node in hear._all(app, None) if app else []:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def focused_box():
    """The list that has the focus, and its items, as the accessibility
    tree gives them to a screen reader."""
    node = focused()
    if node is None or node.getRoleName() != "combo box":
        return None, []
    return node, items_of(node)


def items_of(box):
    return [c.name for c in box[0]] if box.childCount else []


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


def where(node):
    """What tells one control from another: role, name and label."""
    return (node.getRoleName(), node.name, tuple(hear.labels(node))) if node is not None else None


def tab_to(s, test, key="Tab", hear=True):
    """Presses key at full speed until the focus passes test; the focus,
    once there, is heard out before the next key (if hear)."""
    for _ in range(12):
        node = focused()
        if node is not None and test(node):
            if hear:
                s.heard("the focus")
            return node
        before = where(node)
        s.keys(key)
        s.wait_for("the focus to move on", lambda: focused() is not None and where(focused()) != before)
    raise Failure("%s never reached the control wanted" % key)


def named_as(name):
    return lambda node: node.name == name


def object_list(node):
    return node is not None and node.getRoleName() == "combo box" and \
        hear.labels(node) in (["объект"], ["куда бить"], ["куда стрелять"])


def command(s, obj, act, expect=()):
    """Picks obj and act by the arrow keys from the object list, each move
    said with its place, executes, and returns what was said for Return,
    once it includes expect. A reply is said whole, with numbers only in
    the game's own lines."""
    tab_to(s, object_list, "shift+Tab")
    for item, then in ((obj, "Tab"), (act, "Return")):
        box, items = s.wait_for("a list with the focus", lambda: focused_box()[0] and focused_box())
        if item not in items:
            raise Failure("%r not in the list %r" % (item, items))
        index = items.index(item)
        at = items.index(box.name) if box.name in items else -1
        # From the placeholder Down goes to the first item.
        for passed in (range(at + 1, index + 1) if index > at else range(at - 1, index - 1, -1)):
            said = s.press("Down" if index > at else "Up", [as_spoken(items[passed]),
                                                              place_in_list(passed + 1, len(items))])
        if index != at:
            check(item_said(said, item, index + 1, len(items)),
                  "moving to %r said %r, not the item and %r" % (item, said, place_in_list(index + 1, len(items))))
        said = s.press(then, list(expect) if then == "Return" else None, "the reply to %s %s" % (obj, act))
    check(said.strip(), "%s %s: nothing said" % (obj, act))
    whole(said, "the reply to %s %s" % (obj, act))
    named(said)
    return said


def quick(s, obj, act, expect, quiet=False):
    """Picks obj and act and executes at a player's full speed, from
    wherever the focus is in the game, and returns what was said once the
    reply has said each of expect, in order, without hearing the rest
    (unless quiet). Each list keeps an item it holds already."""
    boxes = [n for n in hear._all(game_window(), "combo box")]
    node = focused()
    if node is None or node.getRoleName() != "combo box":
        tab_to(s, object_list, "shift+Tab", hear=False)
    keys = []
    for box, item, then in ((boxes[0], obj, "Tab"), (boxes[1], act, "Return")):
        items = items_of(box)
        if item not in items:
            raise Failure("%r not in the list %r" % (item, items))
        # From the placeholder Down goes to the first item.
        at, to = items.index(box.name) if box.name in items else -1, items.index(item)
        down = ["Down"] * (to - at) if to >= at else ["Up"] * (at - to)
        end = ["End"] + ["Up"] * (len(items) - 1 - to)
        keys += min(down, end, key=len)
        keys.append(then)
    if keys == ["Tab", "Return"]:
        keys = ["Return"]  # both hold theirs: Enter in either executes
    elif not object_list(focused()):
        keys.insert(0, "shift+Tab")
    if quiet:
        s.heard("quiet before %s %s" % (obj, act))
    s.keys(*keys[:-1])
    s.mark()
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys[-1]], env=s.env, timeout=WAIT, check=True)
    wanted = list(expect)
    said = s.until("%r for %s %s" % (wanted, obj, act), lambda t: in_order(t[t.rfind("уведомление"):], wanted)
                   if "уведомление" in t else False)
    return said + s.heard("the rest of the reply") if quiet else said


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


def landing(s, said, name, item, index, count, what):
    """Landing in a list says its name, and then the item it holds with its
    place, and no other name of the list."""
    check(in_order(said, [name, as_spoken(item)]) and item_said(said, item, index, count),
          "%s said %r, not %r with %r and its place" % (what, said, name, item))
    for other in ("объект", "действие"):
        check(other == name or other not in said, "%s said the list's old name %r: %r" % (what, other, said))


# --- the flat review of the screen -----------------------------------------------

# Orca's names for what it reads out as words.
SYMBOLS = {"дефис", "троеточие", "точка", "запятая"}


def words(text):
    return tuple(w for w in re.findall(r"\w+", text.lower()) if w not in SYMBOLS)


def log_lines_on_screen(log, window):
    """The log's lines that show in the window, top to bottom, as the
    accessibility tree gives their text and place."""
    import pyatspi
    text = log.queryText()
    box = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    view = log.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    lines, offset = [], 0
    while offset < text.characterCount:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        offset = max(end, offset + 1)
        # Its second character: its first is told as a point.
        x, y, width, height = text.getCharacterExtents(min(start + 1, end - 1), pyatspi.DESKTOP_COORDS)
        if words(line) and box.y <= y < min(box.y + box.height, view.y + view.height):
            lines.append((y, words(line)))
    return [w for _, w in sorted(lines)]


def contains(outer, inner):
    return any(outer[i:i + len(inner)] == inner for i in range(len(outer) - len(inner) + 1))


def check_review(lines, log_lines):
    """Review reads the log's lines top to bottom as painted, each alone:
    no other control's name in the line with one, no separator read as
    blanks and no scroll bar."""
    review = [words(line) for line in lines]
    met = []
    for line, heard in zip(review, lines):
        for log_line in log_lines:
            if len(log_line) >= 3 and contains(line, log_line):
                check(line == log_line, "review read a log line with something beside it: %r" % heard)
                met.append(log_line)
    check(met == [line for line in log_lines if line in met],
          "review read the log's lines out of their order on screen: %r" % met)
    missing = [line for line in log_lines if len(line) >= 3 and line not in met]
    check(not missing, "review passed over lines of the log: %r" % missing)
    said = " ".join(lines)
    for noise in ("пробел", "полоса прокрутки", "процент"):
        check(noise not in said, "review said %r: %r" % (noise, said))


def review_key(s, key):
    """Presses a review key and returns the line Orca says for it, or an
    empty one where it says nothing."""
    s.heard("quiet before " + key, quiet=REVIEW_QUIET)
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=s.env, timeout=WAIT, check=True)
    try:
        s.wait_for("a line", lambda: s.spoken()[s.said:].strip() and s.spoken().endswith("\n"), wait=5)
    except Failure:
        pass
    return s.heard(key, quiet=REVIEW_QUIET)


def flat_review(s, step):
    """Orca's flat review (the keypad, desktop layout) from the window's top
    line (Orca+KP_Home) down to its bottom, where the line no longer moves;
    each line as said."""
    lines = [step("Insert+KP_Home", review_key(s, "Insert+KP_Home"))]
    for _ in range(80):
        said = step("KP_Page_Up", review_key(s, "KP_Page_Up"))
        # At the bottom it stays, or wraps round to the top.
        if not said.strip() or said in (lines[-1], lines[0]):
            break
        lines.append(said)
    return [" ".join(line.split()) for line in lines]


# --- the play --------------------------------------------------------------------

def play(s, dice_game):
    plant(SURVEILLANCE)
    s.start()
    t0 = time.monotonic()

    def step(what, text):
        print("=== %s [%.0f s]\n%s" % (what, time.monotonic() - t0, text), flush=True)
        return text

    said = step("menu", s.heard("the menu", lambda t: "новая игра" in t))
    check(in_order(said, ["Главное меню Гракса", "новая игра"]), "the menu opens saying %r" % said)
    whole(said, "the menu", "Главное")

    # The language switch says the language it switched to, in it, and is
    # named by the language in use.
    said = step("the switch", s.press("shift+Tab", ["русский язык", "нажимаемая кнопка"], "the switch"))
    check("язык," not in said, "the switch is named %r" % said)
    step("English", s.press("space", ["English"], "the switch to English"))
    step("Russian", s.press("space", ["русский язык"], "the switch back to Russian"))
    tab_to(s, named_as("новая игра"))

    # The prologue, whole and in order, then where the hero is.
    said = step("new game", s.press("space", ["Истребитель пришельца", "камер", "заключённый"], "the prologue"))
    whole(said, "the prologue")
    check(in_order(said, ["Истребитель пришельца сбила", "Эй, существо", "С этими словами охранник",
                          "камер", "заключённый"]), "the prologue is said out of order: %r" % said)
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
    said = step("Down (open)", s.press("Down", [as_spoken(items[1]), place_in_list(2, len(items))]))
    check(item_said(said, items[1], 2, len(items)), "Down in the open list said %r" % said)
    step("Escape", s.press("Escape", ["объект"]))
    # Opened after a Down that found the end of the list, it is heard too.
    s.keys(*["Down"] * len(items))
    s.heard("the last item")
    said = step("Down at the end", s.press("Down"))
    last = len(items)
    said = step("alt+Down at the end", s.press("alt+Down", [as_spoken(items[-1]), place_in_list(last, last)],
                                               "the open list's last item"))
    check(item_said(said, items[-1], last, last), "the list opened at its end said %r" % said)
    step("Escape", s.press("Escape", ["объект"]))
    # Landing in a list says what it holds.
    step("to the actions", s.press("Tab", ["действие"]))
    said = step("back to the objects", s.press("shift+Tab", ["объект", place_in_list(last, last)], "the landing"))
    landing(s, said, "объект", items[-1], last, last, "landing in the object list")

    # Tabbing into the log says it and its line, the first time and again
    # after reading down and leaving.
    for what in ("into the log", "into the log again"):
        said = step(what, s.press("shift+Tab", ["сообщения", "текст", "Истребитель пришельца"], what))
        step("Down in the log", s.press("Down", True, "the next line"))
        step("out of the log", s.press("Tab", ["объект"], "the object list"))

    # The slot's checkpoint: loaded, said with the place and what came back.
    tab_to(s, named_as("загрузить"))
    said = step("load", s.press("space", ["Игра загружена.", "наблюдени"], "the load"))
    whole(said, "the load")
    named(said)
    check("Голубой кристалл здоровья найден." in said, "the load did not say the crystal it gave back: %r" % said)
    check("Сохранить сейчас нельзя." in said, "the load did not say «сохранить» is off: %r" % said)

    # A defeat: the ending whole, before anything else is said; the next
    # Return, pressed in the rhythm of play, loads nothing.
    step("to the niche", quick(s, "главный монитор", "осмотреть", ["повернулся к главному монитору"]))
    said = step("a defeat", command(s, "работники", "убить", ["Поражение."]))
    ending(s, said, "the defeat in the niche")
    said = step("Return after the defeat", s.press("Return"))
    check("загружена" not in said and "уведомление" not in said, "Return after the defeat did %r" % said)

    # On to the third floor, saved there, and into the fight.
    tab_to(s, named_as("загрузить"), "shift+Tab")
    said = step("load again", s.press("space", ["Игра загружена.", "наблюдени"], "the load"))
    whole(said, "the load")
    step("the cameras", quick(s, "видео-наблюдение", "изменить", ["приподнял все камеры"]))
    step("the monitor", quick(s, "главный монитор", "осмотреть", ["повернулся к главному монитору"]))
    step("the workers", quick(s, "работники", "обмануть", ["решил подслушать"]))
    step("the portal", quick(s, "портал", "зайти", ["третий уровень базы"]))
    tab_to(s, named_as("сохранить"))
    step("save", s.press("space", ["Игра сохранена."], "the save"))
    # A fight starts with the enemy's health.
    fight = step("the fight", quick(s, "коридор", "идти", ["Здоровье противника 100."], quiet=True))
    whole(fight, "the fight's start")
    named(fight)

    # A fight's lists have the fight's names alone, and landing in one says
    # what it holds.
    box = tab_to(s, object_list, "shift+Tab")
    items = items_of(box)
    for node, name in zip(hear._all(game_window(), "combo box"), ("куда бить", "чем бить")):
        check(node.name in items_of(node) + [name] and hear.labels(node) == [name] and node.description in ("", name),
              "a fight's list is called %r, labelled %r, described %r" % (node.name, hear.labels(node),
                                                                          node.description))
    s.keys("Home", "Down")
    s.heard("the fight's target")
    step("to the blows", s.press("Tab", ["чем бить"]))
    said = step("back to the targets", s.press("shift+Tab", ["куда бить", place_in_list(2, len(items))], "the landing"))
    landing(s, said, "куда бить", items[1], 2, len(items), "landing in the fight's list")

    # The log, re-read line by line, goes in the order things happened.
    tab_to(s, named_as("сообщения"), "shift+Tab")
    lines = []
    for _ in range(3):
        said = step("Down in the log", s.press("Down", True, "the next line"))
        lines.append(" ".join(said.split()))
    at = 0
    flat = " ".join(fight.split())
    for line in lines:
        found = flat.find(line[:40], at)
        check(found >= 0, "the log read %r, not the next line of %r" % (line, flat))
        at = found

    # Orca's flat review reads the window line by line: the picture's words,
    # the gauges, crystals, wounds, place and rank are there at any time,
    # the log's lines among them, each alone, top to bottom.
    window = game_window()
    log = next(n for n in hear._all(window, "text") if n.name == "сообщения")
    on_screen = log_lines_on_screen(log, window)
    review = flat_review(s, step)
    check_review(review, on_screen)
    review = " ".join(review)
    picture = next((n for n in hear._all(window, None) if n.name.startswith("мутант")), None)
    check(picture is not None and picture.description, "the mutant's picture has no words")
    # Its first words, which carry no punctuation for Orca to name.
    first = r"\W+".join(re.findall(r"\w+", picture.description)[:3]) if picture is not None else "?"
    # The fight's picture and gauge and a crystal found on the way were
    # hidden when Orca first met the window.
    for seen in (first, r"Здоровье противника 100\.", "битва", "серийный убийца", r"Здоровье \d+\.",
                 r"Сила \d+\.", "зелёный кристалл жизни найден", "голубой кристалл здоровья найден", "ранений нет",
                 "бомбы нет"):
        check(re.search(seen, review), "flat review does not reach %r: %r" % (seen, review))
    named(review)

    # The menu over a running game says its hint as a whole sentence; help
    # is said once, whole, from its first heading; its button says its name
    # alone.
    tab_to(s, named_as("меню"), "shift+Tab")
    said = step("menu", s.press("space", ["Главное меню Гракса", "Вернуться к игре можно клавишей Escape."],
                                "the menu's hint"))
    whole(said, "the menu", "Главное")
    tab_to(s, named_as("помощь"))
    said = step("help", s.press("space", ["форма", "Сохранение возможно только в трёх местах",
                                          "закрыть нажимаемая кнопка"], "help"))
    whole(said, "help", "помощь")
    check(said.count("Сохранение возможно только в трёх местах") == 1, "help is said twice: %r" % said)
    button = said[said.rfind("закрыть нажимаемая кнопка"):]
    check(not words(button)[3:], "help's button says more than its name: %r" % button)
    s.end_game()
    s.heard("the game's end")

    # The endings of the fights, with the dice on their side: the general
    # shoots the hero down, then the pirate is shot down. Each ending is
    # heard once, whole, with nothing before it.
    dice = os.path.join(s.tmp, "dice")

    def roll(*rolls):
        with open(dice, "w") as f:
            f.write(" ".join(map(str, rolls)))
    roll(0.999999)  # every blow lands and every one of the enemy's misses
    plant(THIRD_FLOOR)
    s.start_game([dice_game], {"GRAX_DICE": dice})
    s.heard("the menu", lambda t: "новая игра" in t)
    s.keys("space")
    s.wait_for("the game", game_window)
    tab_to(s, named_as("загрузить"), hear=False)
    s.mark()
    s.keys("space")
    s.until("the load", lambda t: "Игра загружена." in t)
    step("the mutant", quick(s, "коридор", "идти", ["противника 100"]))
    for blow in range(9):
        quick(s, "горло", "когти", ["уведомление"])
    step("the mutant down", quick(s, "горло", "когти", ["посмотрел вперёд"]))
    for obj, act, heard in (("пистолет", "поднять", "поднял оружие"), ("лаборатория", "зайти", "Учёный попытался"),
                            ("труп профессора", "осмотреть", "обыскал карманы"), ("кристалл", "взять", "вынул кристалл"),
                            ("дверной проём", "выйти", "вышел в коридор"),
                            ("портал", "спрятаться", "сразу заметил")):
        step(obj, quick(s, obj, act, [heard]))
    roll(0, 0.1)  # every shot misses and every one of the general's hits the head
    for shot in range(5):
        quick(s, "левая нога", "пистолет", ["уведомление"])
    said = step("the general's shot", quick(s, "левая нога", "пистолет", ["Поражение."], quiet=True))
    ending(s, said, "the defeat by the general")

    plant(OFFICE)
    tab_to(s, named_as("загрузить"), "shift+Tab", hear=False)
    s.mark()
    s.keys("space")
    s.until("the load", lambda t: "Игра загружена." in t)
    for obj, act, heard in (("труп", "осмотреть", "белый кристалл"), ("сейф", "открыть", "ввёл цифры кода"),
                            ("дверь", "зайти", "свой истребитель"), ("ангар", "улететь", "прятал хвост")):
        step(obj, quick(s, obj, act, [heard]))
    roll(0, 0.999999)  # every charge hits and every one of the pirate's misses
    for charge in range(7):
        quick(s, "кабина", "импульсный заряд", ["уведомление"])
    said = step("the victory", quick(s, "кабина", "импульсный заряд", ["Победа."], quiet=True))
    ending(s, said, "the victory")


def caret_line(s):
    """The log's line at its caret, as the accessibility tree gives it."""
    import pyatspi
    log = next(n for n in hear._all(game_window(), "text") if n.name == "сообщения")
    text = log.queryText()
    return text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]


def ending(s, said, what):
    """An ending is said whole, once, with nothing before it: no list,
    button or log taking the focus, and the log's line where the keyboard
    now is said once, in the ending."""
    at = said.find("уведомление")
    check(at >= 0 and not re.search(r"кнопка|список|загрузить|сообщения|текст", said[:at]),
          "%s: something came before the ending: %r" % (what, said))
    check(said.rstrip().endswith(("Поражение.", "Победа.")), "%s is not said whole: %r" % (what, said))
    whole(said, what)
    line = words(s.wait_for("the log's focus", lambda: focused() is not None and focused().name == "сообщения"
                            and caret_line(s)))
    heard = words(said)
    times = sum(heard[i:i + len(line)] == line for i in range(len(heard)))
    check(times == 1, "%s: the line %r is heard %d times: %r" % (what, " ".join(line), times, said))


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
        # machine's is heard or touched. The script runs itself again inside,
        # with the arguments it was given.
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
            return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(sys.argv[0])]
                                  + sys.argv[1:], env=env).returncode
        finally:
            shutil.rmtree(home, ignore_errors=True)
    s = Session(subject, artifacts)

    def stopped(signum, frame):
        raise Stopped("stopped by signal %d" % signum)
    # A run stopped from outside still ends what it started.
    signal.signal(signal.SIGTERM, stopped)
    try:
        play(s)
        if faults:
            print("FAIL: %d faults (see %s)" % (len(faults), artifacts), file=sys.stderr)
            return 1
        print("Orca: ok; what it said is in " + s.capture)
        return 0
    except (Failure, Stopped, subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print("FAIL: %s (see %s)" % (error, artifacts), file=sys.stderr)
        return 1
    finally:
        s.stop()


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    grax, dice_game, artifacts = (os.path.abspath(a) for a in sys.argv[1:])
    return run(lambda s: play(s, dice_game), grax, artifacts)


if __name__ == "__main__":
    sys.exit(main())
