#!/usr/bin/python3
"""With the desktop's accessibility registry frozen, the game still answers.

Qt's accessibility calls the registry and waits for it, 25 s a call, with
every window frozen; the game switches accessibility on only when the
registry answers. In a private session bus and X server, a first run of the
game starts the registry, which is then stopped (SIGSTOP); a second run must
show its menu and open a game on «новая игра» while the registry stays
stopped, well before Qt's first wait would have run out.

usage: frozen.py GRAX ARTIFACTS_DIR
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xserver  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Shorter than Qt's wait for a registry that does not answer (25 s a call),
# long beside the game's start on a loaded machine.
WAIT = 20.0


class Failure(Exception):
    pass


def windows(env):
    """The ids of the game's windows on screen."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Гракс"], env=env,
                         capture_output=True, text=True, timeout=WAIT)
    return set(out.stdout.split())


def wait_for(what, test, procs=()):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        result = test()
        if result:
            return result
        for proc in procs:
            if proc.poll() is not None:
                raise Failure("the game ended while waiting for " + what)
        time.sleep(0.05)
    raise Failure("no %s within %d s" % (what, WAIT))


def registry_of(display):
    """The registry started on our accessibility bus: the one whose
    environment names our X display."""
    mark = ("DISPLAY=:%s\0" % display).encode()
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % pid) as f:
                if not f.read().startswith("at-spi2-registr"):
                    continue
            with open("/proc/%s/environ" % pid, "rb") as f:
                if mark in f.read():
                    return int(pid)
        except OSError:
            continue
    return None


def run(grax, artifacts):
    tmp = tempfile.mkdtemp(prefix="grax-frozen-")
    procs, registry, pipe = [], None, None
    try:
        xvfb, pipe, display = xserver.start_xvfb(["-screen", "0", "1024x768x24"], subprocess.DEVNULL, WAIT)
        procs.append(xvfb)
        if display is None:
            raise Failure("Xvfb did not start")
        env = xserver.game_env(display, tmp)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        procs.append(subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        log = open(os.path.join(artifacts, "grax.log"), "w")

        # A first run talks to the registry, which starts for it.
        first = subprocess.Popen([grax], env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        procs.append(first)
        wait_for("menu of the first run", lambda: windows(env), [first])
        registry = wait_for("registry", lambda: registry_of(display))
        first.terminate()
        first.wait(WAIT)
        wait_for("first run's windows to go", lambda: not windows(env))

        os.kill(registry, signal.SIGSTOP)
        game = subprocess.Popen([grax], env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        procs.append(game)
        menu = wait_for("menu with the registry frozen", lambda: windows(env), [game])
        # The key goes to the window with the keyboard: the menu's, on «новая игра».
        wait_for("keyboard on the menu", lambda: subprocess.run(
            ["xdotool", "getwindowfocus"], env=env, capture_output=True, text=True, timeout=WAIT).stdout.strip() in menu,
            [game])
        subprocess.run(["xdotool", "key", "space"], env=env, timeout=WAIT, check=True)
        wait_for("game window on «новая игра» with the registry frozen",
                 lambda: windows(env) - menu, [game])
    finally:
        if registry is not None:
            os.kill(registry, signal.SIGCONT)
        xserver.stop(reversed(procs))
        if pipe is not None:
            os.close(pipe)
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    grax, artifacts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [t for t in ("Xvfb", "xdotool", "dbus-run-session") if not shutil.which(t)]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    if missing:
        print("skipped: %s missing (scripts/install-deps.sh installs them)" % ", ".join(missing))
        return 77
    if not os.environ.get("GRAX_FROZEN_BUS"):
        # A session bus of our own: the registry stopped is ours alone.
        shutil.rmtree(artifacts, ignore_errors=True)
        os.makedirs(artifacts)
        env = dict(os.environ, GRAX_FROZEN_BUS="1")
        env.pop("AT_SPI_BUS_ADDRESS", None)
        return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), grax, artifacts],
                              env=env).returncode
    try:
        run(grax, artifacts)
        print("the game answers with the registry frozen")
        return 0
    except (Failure, subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print("FAIL: %s (see %s)" % (error, artifacts), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
