"""A private X server and the environment the game runs in there, for the
tests that drive the built program in real windows."""

import os
import select
import subprocess
import time


def start_xvfb(args, stderr, wait):
    """Starts Xvfb with `args` on a display it picks itself. Returns the
    process, the pipe it answered on and the display number; None for the
    number when it did not answer within `wait` seconds. Keep the pipe open
    while the server runs: it fails when the pipe is gone."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end)] + args + ["-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=stderr)
    os.close(write_end)
    # The number and the line end may come in two writes.
    answer = b""
    deadline = time.monotonic() + wait
    while not answer.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 64) if ready else b""
        if not chunk:
            return xvfb, read_end, None
        answer += chunk
    return xvfb, read_end, answer.decode().strip()


def game_env(display, folder, language="ru"):
    """The environment for the game on `display`: its own settings and
    runtime folders under `folder`, nothing of the caller's display or
    scaling, and the desktop's `language` whatever the caller's locale."""
    config = os.path.join(folder, "config")
    runtime = os.path.join(folder, "runtime")
    os.makedirs(config, exist_ok=True)
    os.makedirs(runtime, 0o700, exist_ok=True)
    env = dict(os.environ)
    for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "WAYLAND_DISPLAY", "XAUTHORITY"):
        env.pop(name, None)
    env.update({"LANGUAGE": language, "DISPLAY": ":" + display, "QT_QPA_PLATFORM": "xcb",
                "XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": runtime})
    return env


def stop(procs):
    """Ends each process in `procs`, in that order: asked first, killed if it
    has not gone within five seconds. None and ended ones are skipped."""
    for proc in procs:
        if proc is not None and proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


def a11y_bus_answers(env):
    """Whether the session bus in `env` hands out the accessibility bus."""
    out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                          "org.a11y.Bus.GetAddress"], capture_output=True, text=True, env=env)
    return out.returncode == 0
