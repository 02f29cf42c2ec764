#!/usr/bin/env python3
"""Reads the Windows program's windows as a Windows screen reader does, through UI Automation, under Wine.

uia_tree.exe (cross-built beside the Windows tests) lists a window's elements with their control
types, names and full descriptions. This driver starts the program from the unpacked zip in Xvfb with
openbox, brings up each of its windows with real input as tests/windows/real_window_test.py does, and
holds each listing against what Orca must hear on Linux (tests/screenreader/screen_reader_test.py)
and the names the AT-SPI tests expect (tests/accessibility/main_window_tree_test.py): the main
window's labels, the year field and both lists named by their labels, the three buttons, the answer
bar and its line, the six rows each list shows and the menu bar; each notice with its whole message
as its description and its OK button; the help window and the About box with their texts.

Wine 10's UI Automation lists elements and reads properties; its tree walkers and every pattern are
not implemented, so nothing is pressed or read through a pattern.

Usage: uia_test.py WINEPREFIX FOLDER_WITH_TAGWENDER_EXE UIA_TREE_EXE
The prefix must exist (wineboot). Wine's server of that prefix is left running for the caller.
"""

import importlib.util
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
# The Windows program's session under Wine, from the real-window test beside this one (loaded under
# a name of its own: it imports the Linux test of the same file name for its session tools).
_spec = importlib.util.spec_from_file_location("windows_real_window_test", os.path.join(HERE, "real_window_test.py"))
wrt = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(wrt)
rw, Failure, check, log, wait_until = wrt.rw, wrt.Failure, wrt.check, wrt.log, wrt.wait_until
sys.path.insert(0, os.path.join(HERE, "..", "screenreader"))
import screen_reader_test as heard  # noqa: E402  (what Orca must hear, and the AT-SPI names)
from main_window_tree_test import DATE_CAPTION, MONTH_CAPTION, MONTHS, YEAR_CAPTION  # noqa: E402

LINE = re.compile(r'^( *)(\w+) "(.*?)"(?: description "(.*?)")?(?: value "(.*?)")?$')

# The main window as a reader lists it, depth first: control type and name of every element that
# has a name or a role of its own (the toolkit's unnamed groups around them are passed over).
MAIN_WINDOW = ([("Window", "Tagwender"), ("Text", MONTH_CAPTION), ("Text", DATE_CAPTION),
                ("Text", YEAR_CAPTION), ("Edit", YEAR_CAPTION), ("Button", "OK"), ("Button", "Help"),
                ("Button", "Close"), ("StatusBar", ""), ("Text", "ANSWER"), ("List", MONTH_CAPTION)]
               + [("ListItem", month) for month in MONTHS[:6]] + [("List", DATE_CAPTION)]
               + [("ListItem", str(day)) for day in range(1, 7)]
               + [("MenuBar", ""), ("MenuItem", "File"), ("MenuItem", "Help")])
NOTICES = {title: text for title, text in (heard.LETTERS, heard.MISSING, heard.YEAR_RANGE, heard.THIRTY_DAYS,
                                           heard.FEBRUARY)}


class Element:
    def __init__(self, depth, kind, name, description, value):
        self.depth, self.kind, self.name = depth, kind, name
        self.description, self.value = description or "", value or ""

    def __repr__(self):
        return f'{self.kind} "{self.name}"'


def listing(session, uia_tree, title):
    """The elements of the window of that title, as uia_tree.exe lists them."""
    result = subprocess.run([wrt.WINE, uia_tree, title, "20"], env=session.env, capture_output=True,
                            timeout=90, cwd=session.folder)
    out = result.stdout.decode("utf-8", "replace")
    check(result.returncode == 0, f'uia_tree "{title}": exit code {result.returncode}: '
                                  f'{result.stderr.decode("utf-8", "replace").strip()}')
    elements = []
    for line in out.splitlines():
        match = LINE.match(line)
        check(match is not None, f"uia_tree: a line it should not write: {line!r}")
        indent, kind, name, description, value = match.groups()
        elements.append(Element(len(indent) // 2, kind, name, description, value))
    check(elements and elements[0].kind == "Window" and elements[0].name == title,
          f'uia_tree "{title}": the listing does not start with the window: {elements[:1]}')
    return elements


def named(elements):
    """(control type, name) of each element but the unnamed groups and panes that hold others."""
    return [(e.kind, e.name) for e in elements if e.name or e.kind not in ("Group", "Custom", "Pane")]


def words(text):
    return " ".join(text.split())


def check_main_window(elements, answer, shown=None):
    """The main window's listing with the answer line answer; where shown names a month and a day,
    the lists' rows are only checked to hold those (the rows a scrolled list shows), else they are
    the first six of each."""
    expected = [(kind, answer if name == "ANSWER" else name) for kind, name in MAIN_WINDOW]
    got = named(elements)
    if shown is not None:
        rows = [name for kind, name in got if kind == "ListItem"]
        check(all(row in rows for row in shown), f"the lists show the rows {rows}, without {shown}")
        expected = [item for item in expected if item[0] != "ListItem"]
        got = [item for item in got if item[0] != "ListItem"]
    check(got == expected, "the main window as UI Automation lists it:\n  got      "
                           + "\n           ".join(map(str, got)) + "\n  expected "
                           + "\n           ".join(map(str, expected)))


def check_text_window(elements, title, text, kinds):
    """A notice, the help window or the About box: its description holds text (all of it, for a
    notice), and it holds an element of each of kinds, given as (control type, name)."""
    description = words(elements[0].description)
    check(description.startswith(words(text)),
          f'"{title}": its description is {description!r}, expected it to begin with {words(text)!r}')
    got = named(elements)
    for kind in kinds:
        check(kind in got, f'"{title}": no {kind} among {got}')
    log(f'"{title}": {len(elements)} elements, described as "{description[:60]}..."')


def run(prefix, folder, uia_tree):
    s = wrt.WineSession(prefix, folder)
    s.start_x_server()
    s.start_window_manager()
    s.start_program()
    try:
        main_id = wait_until("the main window", lambda: s.visible_windows(rw.MAIN_TITLE), timeout=60,
                             alive=s.app)[0]
        w = rw.MainWindow(s, main_id)
        w.wait_background(rw.SILVER, "at start")
        check_main_window(listing(s, uia_tree, rw.MAIN_TITLE), "")
        log("the main window: its labels, the year field and both lists named by their labels, three "
            "buttons, the answer bar, six rows each, the menu bar")

        # 9 September 2025 by keys: the answer bar's line is the answer.
        w.click_centre(rw.YEAR_EDIT)
        w.key("shift+Tab", "shift+Tab", "Home", *(["Down"] * 8), "Tab", "Home", *(["Down"] * 8), "Tab")
        w.type("2025")
        w.key("Return")
        w.wait_background(rw.TEAL, "9 September 2025 by keys")
        check_main_window(listing(s, uia_tree, rw.MAIN_TITLE), heard.WEEKDAY_TUESDAY, ("September", "9"))
        log(f"after 9 September 2025: the answer bar reads {heard.WEEKDAY_TUESDAY!r}")

        for title, (month, day, year), _ in wrt.NOTICES:
            wrt.ask(w, month, day, year)
            notice = s.wait_for_window(title)
            elements = listing(s, uia_tree, title)
            check(words(elements[0].description) == words(NOTICES[title]),
                  f'"{title}": its description is {elements[0].description!r}, not the whole message')
            check_text_window(elements, title, NOTICES[title], [("Button", "OK")])
            s.take_focus(notice)
            s.xdotool("key", "Return")
            s.wait_window_gone(title)

        w.focus()
        w.key("alt+h")
        help_window = s.wait_for_window(wrt.HELP_TITLE)
        check_text_window(listing(s, uia_tree, wrt.HELP_TITLE), wrt.HELP_TITLE, heard.HELP[1],
                          [("Button", "OK")])
        s.take_focus(help_window)
        s.xdotool("key", "Return")
        s.wait_window_gone(wrt.HELP_TITLE)

        w.focus()
        w.click(50, -10)
        w.key("Down", "Down", "Return")
        about = s.wait_for_window(wrt.ABOUT_TITLE)
        check_text_window(listing(s, uia_tree, wrt.ABOUT_TITLE), wrt.ABOUT_TITLE, heard.ABOUT[1],
                          [("Button", "OK"), ("Text", "Tagwender"), ("Text", "Version 1.0")])
        s.take_focus(about)
        s.xdotool("key", "Return")
        s.wait_window_gone(wrt.ABOUT_TITLE)
    finally:
        s.close()


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(*sys.argv[1:])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    log("UI Automation reads every window as Orca hears it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
