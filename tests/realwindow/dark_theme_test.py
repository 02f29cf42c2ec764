#!/usr/bin/env python3
"""The eight windows look the same under a dark desktop theme as under none, pixel for pixel.

The test starts Xvfb and renders the eight windows twice with scripts/render-windows, which drives
the real program with real input under openbox and cuts each window out of the screen: once with
no desktop theme, once on a GNOME desktop with a dark GTK theme (XDG_CURRENT_DESKTOP=GNOME,
GTK_THEME=Adwaita:dark), where the toolkit loads its GTK platform theme, whose dark look the
toolkit's style follows. It checks first that the program really runs under that platform theme
(the theme's plugin mapped into the program), so that a machine without it fails here instead of
comparing two plain renderings. Then every pair of pictures must be identical
(ImageMagick's compare, AE 0).

The desktop's cursor blink rate is the user's, and the program keeps it: GTK's is 1.2 s where the
toolkit's own is 1 s, so the main window's picture, taken while the year field blinks, would catch
the caret in another phase. Both renderings share one configuration folder, in which GTK is given
the toolkit's rate.

Usage: dark_theme_test.py PATH_TO_TAGWENDER PATH_TO_RENDER_WINDOWS OUTPUT_FOLDER
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WINDOWS = ("main", "missing-input", "year-range", "thirty-days", "february", "no-letters",
           "help", "about")
DARK = {"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita:dark"}
THEME_PLUGIN = "libqgtk3.so"
# What could choose another theme or style than the test means.
DESKTOP_VARIABLES = ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GTK_THEME", "QT_QPA_PLATFORMTHEME",
                     "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY",
                     "DBUS_SESSION_BUS_ADDRESS", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID")
TIMEOUT = 10.0


class Failure(Exception):
    """A check that did not hold; the message says what was expected and what was seen."""


def log(text):
    print(f"[{time.monotonic() - START:6.2f}s] {text}", flush=True)


def start_x_server(processes):
    """Starts Xvfb on a display it picks itself and returns that display once it answers."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"],
                              pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    processes.append(server)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + TIMEOUT
    while not number.endswith(b"\n"):
        if time.monotonic() > deadline or server.poll() is not None:
            raise Failure("Xvfb did not report a display")
        ready, _, _ = select.select([read_end], [], [], 0.1)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb closed its display pipe without a number")
            number += chunk
    os.close(read_end)
    return ":" + number.decode().strip()


def render(render_windows, env, folder):
    """Renders the eight windows into folder, in a session bus of its own."""
    os.makedirs(folder)
    result = subprocess.run(["dbus-run-session", "--", render_windows, folder], env=env,
                            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise Failure(f"render-windows into {folder} failed ({result.returncode}):\n"
                      f"{result.stdout}{result.stderr}")


def check_theme_loads(program, env, runtime_dir):
    """Starts the program under the dark desktop and fails unless the GTK platform theme is in
    it once its main window shows."""
    app = subprocess.Popen([program], env=env | {"XDG_RUNTIME_DIR": runtime_dir},
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        shown = subprocess.run(["timeout", str(TIMEOUT), "xdotool", "search", "--sync",
                                "--onlyvisible", "--pid", str(app.pid), "--name", "^Tagwender$"],
                               env=env, capture_output=True, stdin=subprocess.DEVNULL)
        if shown.returncode != 0:
            raise Failure("the main window did not show under the dark desktop")
        with open(f"/proc/{app.pid}/maps", encoding="utf-8") as maps:
            if THEME_PLUGIN not in maps.read():
                raise Failure(f"the toolkit's GTK platform theme ({THEME_PLUGIN}) did not load "
                              "under XDG_CURRENT_DESKTOP=GNOME; scripts/install-deps installs "
                              "qt6-gtk-platformtheme")
    finally:
        app.terminate()
        app.wait(timeout=TIMEOUT)


def differences(plain, dark):
    """The windows whose two pictures differ, each with the count of differing pixels."""
    found = []
    for name in WINDOWS:
        a, b = os.path.join(plain, f"{name}.png"), os.path.join(dark, f"{name}.png")
        result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"],
                                capture_output=True, text=True, stdin=subprocess.DEVNULL)
        if result.returncode == 2:
            raise Failure(f"compare {a} {b}: {result.stderr.strip()}")
        if result.returncode != 0:
            found.append(f"{name}: {result.stderr.strip()} pixels differ ({a}, {b})")
    return found


def main():
    program, render_windows, out = (os.path.abspath(arg) for arg in sys.argv[1:4])
    shutil.rmtree(out, ignore_errors=True)
    processes = []
    signal.signal(signal.SIGTERM, lambda signum, _frame: sys.exit(128 + signum))
    try:
        display = start_x_server(processes)
        log(f"Xvfb on {display}")
        base = {k: v for k, v in os.environ.items() if k not in DESKTOP_VARIABLES}
        base |= {"DISPLAY": display, "RENDER_WINDOWS_INSIDE": "1", "RENDER_WINDOWS_PROGRAM": program}
        with tempfile.TemporaryDirectory(prefix="tagwender-dark-") as work:
            runtime_dir, config = os.path.join(work, "runtime"), os.path.join(work, "config")
            os.mkdir(runtime_dir, 0o700)
            os.makedirs(os.path.join(config, "gtk-3.0"))
            with open(os.path.join(config, "gtk-3.0", "settings.ini"), "w", encoding="utf-8") as ini:
                ini.write("[Settings]\ngtk-cursor-blink-time=1000\n")
            base["XDG_CONFIG_HOME"] = config
            check_theme_loads(program, base | DARK | {"DBUS_SESSION_BUS_ADDRESS": "disabled:"},
                              runtime_dir)
            log(f"the GTK platform theme loads under {DARK}")
            render(render_windows, base, os.path.join(out, "plain"))
            log("rendered without a desktop theme")
            render(render_windows, base | DARK, os.path.join(out, "dark"))
            log("rendered under the dark GTK theme")
        found = differences(os.path.join(out, "plain"), os.path.join(out, "dark"))
        if found:
            raise Failure("under the dark theme the windows look otherwise:\n  " + "\n  ".join(found))
        log(f"all {len(WINDOWS)} windows identical")
    except Failure as failure:
        print(f"FAIL: {failure}", flush=True)
        return 1
    finally:
        for process in processes:
            process.terminate()
            process.wait(timeout=TIMEOUT)
    print("PASS", flush=True)
    return 0


START = time.monotonic()

if __name__ == "__main__":
    sys.exit(main())
