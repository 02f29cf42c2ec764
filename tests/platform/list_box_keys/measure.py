#!/usr/bin/env python3
"""Measures Windows' own list box under Wine and prints the rows it gives as the list box test's
expectations (tests/platform/platform_list_box_test.cpp, keysAsTheWindowsListBox_data).

It builds list_box_keys.c with MinGW-w64, starts Xvfb with no window manager, a Wine prefix of its
own and the program in it, and plays each sequence below with real input (xdotool): before each,
F5 makes both lists anew with the focus in the edit after them. After each step it reads the
program's line for that step: the month list's selected, caret and top rows. It prints one row of
the test's table a sequence, each step as "step: caret/selected/top" (-1 for none).

Steps: "focus" (Tab from the edit, which wraps to the month list), "away" (the focus to the edit),
"set:-1" (LB_SETCURSEL -1, as the program clears a list), "click:N" (the N-th row shown), and the
keys Up, Down, Home, End, PgUp, PgDown, Space, Left, Right.

Usage: measure.py [--keep-prefix DIR] [--compare]
  --keep-prefix DIR  a Wine prefix kept in DIR, made once and used again
  --compare          also compares the rows with the test's table and says where they differ
                     (exit code 1 where they do)
Needs x86_64-w64-mingw32-gcc, wine64, Xvfb and xdotool (scripts/install-deps windows, and the
real-window tests' tools).
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TEST_FILE = os.path.join(HERE, "..", "platform_list_box_test.cpp")
sys.path.insert(0, os.path.join(HERE, "..", "..", "realwindow"))
import real_window_test as rw  # noqa: E402  (the real-window tests' X session)
from real_window_test import Failure, wait_until  # noqa: E402

rw.log = lambda text: print(text, file=sys.stderr, flush=True)  # stdout holds the table alone

WINE = next((p for p in ("/usr/lib/wine/wine64", "/usr/bin/wine64", "/usr/bin/wine") if os.path.exists(p)),
            "wine64")
WINESERVER = next((p for p in ("/usr/lib/wine/wineserver", "/usr/bin/wineserver") if os.path.exists(p)),
                  "wineserver")
ITEM_HEIGHT = 16

# Each sequence: its name in the test's table, and its steps.
SEQUENCES = [
    # From nothing selected, the focus come by Tab.
    ("Tab in, Down", ["focus", "Down", "Down"]),
    ("Tab in, Up", ["focus", "Up", "Up"]),
    ("Tab in, Home", ["focus", "Home", "Down"]),
    ("Tab in, End", ["focus", "End", "End", "Home"]),
    ("Tab in, Page Down", ["focus", "PgDown", "PgDown", "PgDown", "PgDown"]),
    ("Tab in, Page Up", ["focus", "PgUp", "Down"]),
    ("Tab in, Space", ["focus", "Space", "Space", "Down"]),
    ("Tab in, Left and Right", ["focus", "Left", "Right", "Down"]),
    ("Tab in, Down, pages down and up", ["focus", "Down", "PgDown", "PgDown", "PgDown", "PgUp", "PgUp", "PgUp"]),
    ("Tab in, End, pages up", ["focus", "Down", "End", "PgUp", "PgUp", "PgUp", "Up"]),
    ("Tab in twice, nothing chosen", ["focus", "away", "focus", "Down"]),
    # After a click.
    ("a click, Down and Up", ["click:2", "Down", "Up", "Up", "Up"]),
    ("a click, Space", ["click:2", "Space", "Down"]),
    ("a click, Home and End", ["click:3", "End", "Home"]),
    ("a click, pages", ["click:3", "PgDown", "PgDown", "PgUp"]),
    ("a click on the row cut off", ["click:5", "Down"]),
    ("a click, away and back by Tab", ["click:2", "away", "focus", "Down"]),
    # After the selection was cleared by the program.
    ("a click, cleared, Down", ["click:3", "set:-1", "Down"]),
    ("a click, cleared, Up", ["click:3", "set:-1", "Up"]),
    ("a click, cleared, Home", ["click:3", "set:-1", "Home"]),
    ("a click, cleared, End", ["click:3", "set:-1", "End"]),
    ("a click, cleared, Page Down", ["click:3", "set:-1", "PgDown"]),
    ("a click, cleared, Page Up", ["click:3", "set:-1", "PgUp"]),
    ("a click, cleared, Space", ["click:3", "set:-1", "Space", "Down"]),
    ("a click, away, cleared, back by Tab", ["click:3", "away", "set:-1", "focus", "Down"]),
    ("keys, away, cleared, back by Tab", ["focus", "Down", "Down", "End", "away", "set:-1", "focus", "Home"]),
    ("Tab in, cleared before any key", ["focus", "set:-1", "Down"]),
]

KEYS = {"focus": "Tab", "away": "F3", "set:-1": "F2", "Up": "Up", "Down": "Down", "Home": "Home",
        "End": "End", "PgUp": "Prior", "PgDown": "Next", "Space": "space", "Left": "Left",
        "Right": "Right"}


class Log:
    """The program's log file, read line by line as it grows."""

    def __init__(self, path):
        self.path = path
        self.read = 0

    def lines(self):
        try:
            with open(self.path, encoding="latin-1") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def next(self, name, alive):
        """Waits for the next line that begins with name; returns its numbers."""
        def found():
            lines = self.lines()
            for i in range(self.read, len(lines)):
                words = lines[i].split()
                if words and words[0] == name:
                    self.read = i + 1
                    return [int(w) for w in words[1:]]
            return None
        return wait_until(f'the line "{name}"', found, alive=alive)


def build(folder):
    exe = os.path.join(folder, "list_box_keys.exe")
    subprocess.run(["x86_64-w64-mingw32-gcc", "-std=c11", "-Wall", "-Wextra", "-Werror", "-O2", "-o", exe,
                    os.path.join(HERE, "list_box_keys.c"), "-mwindows"], check=True)
    return exe


def play(session, log, rows, steps, app):
    session.xdotool("key", "F5")
    log.next("new", app)
    states = []
    for step in steps:
        if step.startswith("click:"):
            slot = int(step.partition(":")[2])
            session.xdotool("mousemove", rows[0] + 20, rows[1] + slot * ITEM_HEIGHT + ITEM_HEIGHT // 2,
                            "click", "1")
            selected, caret, top = log.next("click", app)
            time.sleep(0.6)  # past the double-click time, so that the next click is a click of its own
        else:
            session.xdotool("key", KEYS[step])
            selected, caret, top = log.next(step, app)
        states.append(f"{step}: {caret}/{selected}/{top}")
    return states


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep-prefix", help="a folder for the Wine prefix, made once and used again")
    parser.add_argument("--compare", action="store_true", help="compare the rows with the test's table")
    args = parser.parse_args()
    started = time.monotonic()
    work = tempfile.TemporaryDirectory(prefix="list-box-keys-")
    prefix = os.path.abspath(args.keep_prefix) if args.keep_prefix else os.path.join(work.name, "prefix")
    exe = build(work.name)
    logfile = os.path.join(work.name, "keys.log")
    session = rw.Session(exe, window_manager=False)
    try:
        session.start_x_server()
        env = session.env | {"WINEPREFIX": prefix, "WINEDEBUG": "-all", "WINEARCH": "win64",
                             "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d"}
        session.env = env
        if not os.path.isdir(os.path.join(prefix, "drive_c")):
            subprocess.run([WINE, "wineboot", "--init"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
        app = session._spawn([WINE, exe, "Z:" + logfile.replace("/", "\\")], env=env)
        log = Log(logfile)
        rows = log.next("rows", app)
        window = session.wait_for_window("List box keys")
        session.take_focus(window)
        wine = subprocess.run([WINE, "--version"], env=env, capture_output=True, text=True).stdout.strip()
        table = [f"        // Measured under {wine} by tests/platform/list_box_keys/measure.py."]
        for name, steps in SEQUENCES:
            states = play(session, log, rows, steps, app)
            quoted = ", ".join(f'"{s}"' for s in steps)
            expected = ", ".join(f'"{s}"' for s in states)
            table += [f'        QTest::newRow("{name}")', f"            << QStringList{{{quoted}}}",
                      f"            << QStringList{{{expected}}};"]
        print("\n".join(table))
        print(f"// {len(SEQUENCES)} sequences in {time.monotonic() - started:.1f} s", file=sys.stderr)
    finally:
        session.close()
        # Wine's server of the prefix stays after the program; it ends with the prefix's last user.
        subprocess.run([WINESERVER, "-k"], env=os.environ | {"WINEPREFIX": prefix},
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return compare(table[1:]) if args.compare else 0


def compare(measured):
    """Compares the measured rows with those of the test's table; returns 1 where they differ."""
    with open(TEST_FILE, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next(i for i, line in enumerate(lines) if "by tests/platform/list_box_keys/measure.py" in line)
    recorded = lines[start + 1:start + 1 + len(measured)]
    differing = [(m, r) for m, r in zip(measured, recorded) if m != r]
    for m, r in differing:
        print(f"measured: {m.strip()}\nin test:  {r.strip()}", file=sys.stderr)
    print(f"{'the same rows as' if not differing else f'{len(differing)} lines differ from'} "
          f"the test's table", file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"measure.py: {failure}", file=sys.stderr)
        sys.exit(1)
