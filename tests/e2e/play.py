#!/usr/bin/env python3
"""Plays the built game in a real X server, as a player would.

Starts Xvfb and the game binary, then drives it only with real input events
(xdotool, through the XTEST extension) and reads the screen from the server's
own frame buffer file. There are no hooks inside the program: every check is
made on what the X server shows. A screenshot of each step is kept in the
artifacts folder.

usage: play.py GRAX ARTIFACTS_DIR
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xserver  # noqa: E402

SCREEN_W, SCREEN_H = 1280, 1024
MENU_SIZE = (324, 275)
GAME_SIZE = (772, 456)
HELP_SIZE = (324, 275)
ABOUT_SIZE = (324, 178)
WAIT = 30.0  # seconds for anything to show; CI machines and sanitizers are slow

# Places on the windows, from their top left corners.
MENU_NEW = (248 + 36, 24 + 16)
MENU_HELP = (248 + 36, 56 + 16)
MENU_ABOUT = (248 + 36, 88 + 16)
MENU_EXIT = (248 + 36, 120 + 16)
MENU_LANGUAGE = (248 + 36, 190 + 10)
GAME_MENU = (176 + 36, 240 + 16)
GAME_TITLE = (400, 8)
HELP_TITLE = (120, 8)
LOG_AREA = (262, 19, 496, 434)  # inside the log's frame and left of its scroll bar
PLACE_AREA = (56, 410, 105, 17)


class Failure(Exception):
    pass


# --- the screen --------------------------------------------------------------

class Shot:
    """An RGB picture of the whole screen or a part of it."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def crop(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        return Shot(x1 - x0, y1 - y0, [r[x0 * 3:x1 * 3] for r in self.rows[y0:y1]])

    def difference(self, other):
        """Share of pixels that differ, 0 to 1."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        differ = 0
        for a, b in zip(self.rows, other.rows):
            if a != b:
                differ += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        return differ / max(1, self.width * self.height)

    def save_png(self, path):
        raw = b"".join(b"\x00" + bytes(r) for r in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def read_screen(fb_file):
    """Reads Xvfb's frame buffer, which it keeps as an XWD file."""
    with open(fb_file, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if bits_per_pixel != 32 or depth != 24:
        raise Failure("unexpected frame buffer format: %d bpp, depth %d" % (bits_per_pixel, depth))
    start = header_size + 12 * ncolors
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        if byte_order == 0:  # least significant byte first: B G R X
            b, g, r = line[0::4], line[1::4], line[2::4]
        else:  # X R G B
            r, g, b = line[1::4], line[2::4], line[3::4]
        row = bytearray(width * 3)
        row[0::3], row[1::3], row[2::3] = r, g, b
        rows.append(row)
    return Shot(width, height, rows)


# --- the session -------------------------------------------------------------

class Session:
    def __init__(self, grax, artifacts):
        self.grax = grax
        self.artifacts = artifacts
        self.tmp = tempfile.mkdtemp(prefix="grax-e2e-")
        self.xvfb = None
        self.game = None
        self.env = None
        self.step_no = 0
        self.display_pipe = None

    # processes

    def start_x(self):
        fbdir = os.path.join(self.tmp, "fb")
        os.mkdir(fbdir)
        self.xvfb, self.display_pipe, display = xserver.start_xvfb(
            ["-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H), "-fbdir", fbdir],
            open(os.path.join(self.tmp, "xvfb.log"), "w"), WAIT)
        if display is None:
            raise Failure("Xvfb did not start")
        self.fb_file = os.path.join(fbdir, "Xvfb_screen0")
        self.env = xserver.game_env(display, self.tmp)

    def start_game(self):
        self.game = subprocess.Popen([self.grax], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=open(os.path.join(self.artifacts, "grax.log"), "w"),
                                     stderr=subprocess.STDOUT)

    def stop(self):
        xserver.stop((self.game, self.xvfb))
        if self.display_pipe is not None:
            os.close(self.display_pipe)
            self.display_pipe = None
        shutil.rmtree(self.tmp, ignore_errors=True)

    # X

    def xdotool(self, *args):
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                                capture_output=True, text=True, timeout=WAIT)
        return result.stdout

    def windows(self):
        """Mapped top-level windows of the game: {id: (name, x, y, w, h)}."""
        found = {}
        for wid in self.xdotool("search", "--onlyvisible", "--name", "").split():
            info = self.xdotool("getwindowgeometry", "--shell", wid)
            geometry = dict(line.split("=", 1) for line in info.split() if "=" in line)
            try:
                x, y = int(geometry["X"]), int(geometry["Y"])
                w, h = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            except (KeyError, ValueError):
                continue  # gone while we looked
            if (w, h) == (SCREEN_W, SCREEN_H):
                continue  # the root window
            found[wid] = (self.xdotool("getwindowname", wid).strip(), x, y, w, h)
        return found

    def wait_for(self, what, test):
        deadline = time.monotonic() + WAIT
        while True:
            value = test()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for " + what)
            time.sleep(0.1)

    def window(self, name, size):
        """The one mapped window with this name and size, or None."""
        matches = [(wid, w) for wid, w in self.windows().items() if w[0] == name and (w[3], w[4]) == size]
        if len(matches) > 1:
            raise Failure("%d windows named %r" % (len(matches), name))
        return matches[0] if matches else None

    def focused(self):
        """The window that has the keyboard, or None."""
        return self.windows().get(self.xdotool("getwindowfocus").strip())

    def count(self, name):
        return sum(1 for w in self.windows().values() if w[0] == name)

    def screen(self):
        return read_screen(self.fb_file)

    def settled(self, x, y, w, h):
        """The area once two looks in a row agree (the program has drawn)."""
        last = None
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            shot = self.screen().crop(x, y, w, h)
            if last is not None and shot.difference(last) == 0:
                return shot
            last = shot
            time.sleep(0.2)
        return last

    def step(self, name):
        """Keeps a screenshot of this step."""
        self.step_no += 1
        self.screen().save_png(os.path.join(self.artifacts, "%02d-%s.png" % (self.step_no, name)))
        print("ok %2d %s" % (self.step_no, name), flush=True)

    def click(self, window, at, button=1):
        _, x, y, _, _ = window
        self.xdotool("mousemove", "--sync", x + at[0], y + at[1])
        self.xdotool("click", button)

    def drag(self, window, at, by, button):
        _, x, y, _, _ = window
        self.xdotool("mousemove", "--sync", x + at[0], y + at[1])
        self.xdotool("mousedown", button)
        steps = 6
        for i in range(1, steps + 1):
            self.xdotool("mousemove", "--sync", x + at[0] + by[0] * i // steps, y + at[1] + by[1] * i // steps)
            time.sleep(0.03)
        self.xdotool("mouseup", button)

    def keys(self, *names):
        for name in names:
            self.xdotool("key", "--clearmodifiers", name)
            time.sleep(0.15)


def check(condition, message):
    if not condition:
        raise Failure(message)


def centred(window):
    _, x, y, w, h = window
    return abs(2 * x + w - SCREEN_W) <= 2 and abs(2 * y + h - SCREEN_H) <= 2


def play(s):
    s.start_x()
    s.start_game()

    # The menu alone, centred.
    _, menu = s.wait_for("the menu", lambda: s.window("Гракс", MENU_SIZE))
    check(centred(menu), "menu not centred: %r" % (menu,))
    check(len(s.windows()) == 1, "more than the menu at start: %r" % s.windows())
    menu_look = s.settled(menu[1], menu[2], *MENU_SIZE)
    s.step("menu")

    # "новая игра": the game window, centred, and the menu gone.
    s.click(menu, MENU_NEW)
    _, game = s.wait_for("the game window", lambda: s.window("Гракс", GAME_SIZE))
    s.wait_for("the menu to close", lambda: s.window("Гракс", MENU_SIZE) is None)
    check(centred(game), "game window not centred: %r" % (game,))
    s.wait_for("the game window to take the keyboard", lambda: s.focused() == game)
    gx, gy = game[1], game[2]
    log_area = (gx + LOG_AREA[0], gy + LOG_AREA[1], LOG_AREA[2], LOG_AREA[3])
    place_area = (gx + PLACE_AREA[0], gy + PLACE_AREA[1], PLACE_AREA[2], PLACE_AREA[3])
    log_before = s.settled(*log_area)
    place_before = s.screen().crop(*place_area)
    s.step("game")

    # A command by the keyboard alone: "картофелина" by an arrow key in the
    # object list, Tab to the actions, "бросить" from the opened list, then
    # Enter to execute. The potato hits the switch and the hero is out.
    s.keys("Down", "Tab", "alt+Down", "Home", "Return")
    log_chosen = s.settled(*log_area)
    check(log_chosen.difference(log_before) == 0, "choosing from a list changed the log")
    s.step("chosen")
    s.keys("Return")
    s.wait_for("the reply in the log", lambda: s.screen().crop(*log_area).difference(log_before) > 0.01)
    s.settled(*log_area)
    check(s.screen().crop(*place_area).difference(place_before) > 0, "the place caption did not change")
    s.step("played")

    # The title strip: the left button drags, the right one does not.
    s.drag(game, GAME_TITLE, (40, 30), 1)
    moved = s.wait_for("the window to follow the drag",
                       lambda: (lambda g: g if g and (g[1][1], g[1][2]) == (gx + 40, gy + 30) else None)(
                           s.window("Гракс", GAME_SIZE)))[1]
    s.step("dragged-left")
    s.drag(moved, GAME_TITLE, (60, 50), 3)
    time.sleep(0.5)
    still = s.window("Гракс", GAME_SIZE)
    check(still and (still[1][1], still[1][2]) == (moved[1], moved[2]),
          "a right-button drag moved the window: %r" % (still,))
    s.step("dragged-right")

    # "меню": the menu in front, the game stays.
    s.click(moved, GAME_MENU)
    _, menu = s.wait_for("the menu again", lambda: s.window("Гракс", MENU_SIZE))
    check(s.window("Гракс", GAME_SIZE) is not None, "the game window went away")
    check(centred(menu), "menu not centred: %r" % (menu,))
    # Above the hint line that a running game adds under the buttons.
    top = (MENU_SIZE[0], 150)
    s.wait_for("the menu drawn in front of the game",
               lambda: s.screen().crop(menu[1], menu[2], *top).difference(menu_look.crop(0, 0, *top)) < 0.02)
    s.step("menu-in-front")

    # Help: opened, dragged aside, asked for again: still one, in front.
    s.click(menu, MENU_HELP)
    _, help_window = s.wait_for("help", lambda: s.window("помощь", HELP_SIZE))
    check(centred(help_window), "help not centred: %r" % (help_window,))
    help_look = s.settled(help_window[1], help_window[2], *HELP_SIZE)
    s.step("help")
    s.drag(help_window, HELP_TITLE, (-250, -200), 1)
    _, help_moved = s.wait_for("help to follow the drag",
                               lambda: (lambda h: h if h and h[1][1:3] != help_window[1:3] else None)(
                                   s.window("помощь", HELP_SIZE)))
    s.click(menu, MENU_HELP)
    time.sleep(0.5)
    check(s.count("помощь") == 1, "help opened twice")
    s.wait_for("help in front",
               lambda: s.screen().crop(help_moved[1], help_moved[2], *HELP_SIZE).difference(help_look) < 0.02)
    s.step("help-again")
    s.keys("Escape")
    s.wait_for("Escape to close help", lambda: s.count("помощь") == 0)
    s.wait_for("the keyboard back on the menu", lambda: s.focused() == menu)
    s.step("help-closed")

    # About, closed by Escape too.
    s.click(menu, MENU_ABOUT)
    _, about = s.wait_for("about", lambda: s.window("об игре", ABOUT_SIZE))
    check(centred(about), "about not centred: %r" % (about,))
    s.settled(about[1], about[2], *ABOUT_SIZE)
    s.step("about")
    s.keys("Escape")
    s.wait_for("Escape to close about", lambda: s.count("об игре") == 0)
    s.wait_for("the keyboard back on the menu", lambda: s.focused() == menu)
    check(s.window("Гракс", GAME_SIZE) is not None, "the game window went away")
    s.step("about-closed")

    # Escape in the menu: back to the running game, which takes the keyboard,
    # and "меню" brings the menu again.
    s.keys("Escape")
    s.wait_for("Escape to close the menu", lambda: s.window("Гракс", MENU_SIZE) is None)
    _, back = s.window("Гракс", GAME_SIZE)
    s.wait_for("the keyboard back on the game", lambda: s.focused() == back)
    # A fresh game would show the cell's caption again.
    back_place = (back[1] + PLACE_AREA[0], back[2] + PLACE_AREA[1], PLACE_AREA[2], PLACE_AREA[3])
    check(s.settled(*back_place).difference(place_before) > 0, "the game was not the one played")
    s.step("back-to-game")
    s.click(back, GAME_MENU)
    _, menu = s.wait_for("the menu once more", lambda: s.window("Гракс", MENU_SIZE))

    # «RU / EN»: every window in English at once, the log already written
    # redrawn in its new words, and the choice kept beside the save slot.
    log_russian = s.settled(back[1] + LOG_AREA[0], back[2] + LOG_AREA[1], LOG_AREA[2], LOG_AREA[3])
    s.click(menu, MENU_LANGUAGE)
    _, menu = s.wait_for("the menu in English", lambda: s.window("Grax", MENU_SIZE))
    s.wait_for("the game in English", lambda: s.window("Grax", GAME_SIZE))
    check(s.count("Гракс") == 0, "a window kept its Russian title: %r" % s.windows())
    log_english = s.settled(back[1] + LOG_AREA[0], back[2] + LOG_AREA[1], LOG_AREA[2], LOG_AREA[3])
    check(log_english.difference(log_russian) > 0.01, "the log was not written anew in English")
    with open(os.path.join(s.tmp, "config", "Quarmix", "Quarmix.conf"), encoding="utf-8") as f:
        check("\nLanguage=en\n" in "\n" + f.read(), "the choice of English was not kept")
    s.step("english")

    # "выход": every window closes and the program ends well.
    s.click(menu, MENU_EXIT)
    try:
        status = s.game.wait(WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end after exit")
    check(status == 0, "the program ended with status %d" % status)
    check(not s.windows(), "windows left after exit: %r" % s.windows())
    s.step("after-exit")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    grax, artifacts = sys.argv[1], sys.argv[2]
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        # CTest's skip code: make test installs them, a bare ctest may not have them.
        print("skipped: %s missing (scripts/install-deps.sh installs them)" % " and ".join(missing))
        return 77
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    s = Session(os.path.abspath(grax), artifacts)
    try:
        play(s)
        print("played through; screenshots in " + artifacts)
        return 0
    except (Failure, subprocess.TimeoutExpired) as error:
        try:
            s.screen().save_png(os.path.join(artifacts, "failure.png"))
        except Exception:
            pass
        try:
            shutil.copy(os.path.join(s.tmp, "xvfb.log"), artifacts)
        except OSError:
            pass
        print("FAIL: %s (screenshots in %s)" % (error, artifacts), file=sys.stderr)
        return 1
    finally:
        s.stop()


if __name__ == "__main__":
    sys.exit(main())
