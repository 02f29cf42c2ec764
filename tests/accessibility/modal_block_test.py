#!/usr/bin/python3
"""While a notice is shown modally, acts on the main window from outside through AT-SPI, as any
screen-reader tool can, and checks that the main window takes none of it.

Usage: modal_block_test.py [--window-manager] [--only ACTION] PROGRAM

Runs PROGRAM in a private X server and D-Bus session (as main_window_tree_test.py does; with
--window-manager under openbox). With the year field empty, OK brings up the missing-input notice,
modally. Then each action of the table below is aimed at the main window: the buttons' Press, the
menu bar's drop-downs opened and their entries chosen, list rows toggled and selected through the
list's selection interface, the year's text written, the focus asked for by the buttons, the year
field and every other object of the main window (each must refuse it). After each one the
program must still run, no window must have come up or gone, the main window must show what it
showed before (result line, year text, selected rows), and the notice must still be up and modal.
The notice then closes by its own OK, the focus is back where it was before the notice, and the
main window answers a date as usual and ends by its Close button with exit code 0.
--only ACTION runs one action of the table, to see which one a program fails on.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_window_tree_test as tree  # noqa: E402  (the session, waits and AT-SPI helpers)
from main_window_tree_test import Failure, check, describe, wait_for  # noqa: E402

HEADING = "refused while the notice was up:"
SESSION_TIMEOUT = 90
# The toolkit's Press clicks 100 ms after it is asked; anything an action set off has happened
# well within this.
SETTLE = 0.6
MAIN_TITLE = "Tagwender"
BLOCKED_YEAR = "1999"


def do(node, name):
    """Asks node's action of that name, which it must offer."""
    action = node.queryAction()
    names = {action.getName(i): i for i in range(action.nActions)}
    check(name in names, "%s offers no %s action, only %s" % (describe(node), name, sorted(names)))
    action.doAction(names[name])


def select_child(box, row):
    """Selects a row through the list's selection interface, where the list offers one."""
    try:
        selection = box.querySelection()
    except NotImplementedError:
        return "no selection interface"
    selection.selectChild(row)
    return "selected"


def select_table_row(box, row):
    """Selects a row through the list's table interface."""
    box.queryTable().addRowSelection(row)
    return "asked"


def grab_focus(node):
    """Asks that node take the focus, which it must refuse."""
    check(not node.queryComponent().grabFocus(), "%s took the focus" % describe(node))
    return "refused"


def grab_focus_everywhere(window):
    """Asks every object of the main window, list rows and menu entries included, to take the focus."""
    nodes = [window.frame] + list(tree.descendants(window.frame))
    for box in (window.months, window.days):
        nodes += [box.getChildAtIndex(i) for i in range(box.childCount)]
    for menu in window.menus.values():
        nodes += list(tree.descendants(menu))
    for node in nodes:
        grab_focus(node)
    return "%d objects refused" % len(nodes)


def focused(window):
    """The object of the main window that has the focus, or None."""
    import pyatspi
    return next((n for n in tree.descendants(window.frame) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)


def visible_windows(pid):
    """The program's windows that are mapped now, popups included, by X window id."""
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ""],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           timeout=tree.STEP_TIMEOUT)
    return sorted(found.stdout.split())


def picture(window_id):
    """The window's contents as the X server holds them."""
    return subprocess.run(["xwd", "-silent", "-id", window_id], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          check=True, timeout=tree.STEP_TIMEOUT).stdout


def settled_picture(window_id):
    """The window's contents once they have stayed the same for a while (a window that has just
    lost the focus may still be repainting)."""
    pictures = [picture(window_id)]

    def settled():
        time.sleep(0.3)
        pictures.append(picture(window_id))
        return pictures[-1] == pictures[-2]
    wait_for("the window's contents settled", settled)
    return pictures[-1]


def window_states(window_id):
    found = subprocess.run(["xprop", "-id", window_id, "_NET_WM_STATE"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True, timeout=tree.STEP_TIMEOUT)
    return found.stdout


def start_window_manager(env):
    openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, preexec_fn=tree.die_with_parent)

    def managed():
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, timeout=tree.STEP_TIMEOUT).stdout
        return "window id" in out
    wait_for("openbox", managed)
    return openbox


class MainWindow:
    """The main window's objects on the accessibility bus, found once."""

    def __init__(self, app):
        import pyatspi
        self.frame = wait_for("the frame %r" % MAIN_TITLE, lambda: next(
            (c for c in tree.descendants(app) if c.getRole() == pyatspi.ROLE_FRAME and c.name == MAIN_TITLE), None))
        nodes = wait_for("the main window's controls", lambda: [
            n for n in tree.descendants(self.frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            and list(tree.descendants(self.frame)))
        self.buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        lists = {n.name: n for n in nodes if n.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX)}
        self.months, self.days = lists[tree.MONTH_CAPTION], lists[tree.DATE_CAPTION]
        self.year = next(n for n in nodes if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))
        bar = next(n for n in nodes if n.getRole() == pyatspi.ROLE_STATUS_BAR)
        self.result_line = list(tree.descendants(bar))[-1]
        menu_bar = next(n for n in nodes if n.getRole() == pyatspi.ROLE_MENU_BAR)
        self.menus = {menu_bar.getChildAtIndex(i).name: menu_bar.getChildAtIndex(i)
                      for i in range(menu_bar.childCount)}
        check(sorted(self.menus) == ["File", "Help"], "the menu bar holds %s" % sorted(self.menus))

    def close_by_its_button(self, program):
        """Presses the Close button and checks that program (the process) ends with exit code 0."""
        try:
            tree.press(self.buttons["Close"])
        except Exception:  # noqa: BLE001 - the program may leave before it answers
            pass
        code = program.wait(timeout=tree.STEP_TIMEOUT)
        check(code == 0, "the program ended with exit code %d" % code)

    def entry(self, menu, name):
        """An entry of a drop-down, read without opening it."""
        drop_down = self.menus[menu].getChildAtIndex(0)
        entries = {drop_down.getChildAtIndex(i).name: drop_down.getChildAtIndex(i)
                   for i in range(drop_down.childCount)}
        check(name in entries, "the %s menu holds %s" % (menu, sorted(entries)))
        return entries[name]

    def selected(self, box):
        import pyatspi
        return [i for i in range(box.childCount) if box.getChildAtIndex(i).getState().contains(pyatspi.STATE_SELECTED)]

    def shown(self):
        """What the main window shows of the user's input and its answer."""
        return {"result line": self.result_line.name, "year": self.year.queryText().getText(0, -1),
                "month rows": self.selected(self.months), "day rows": self.selected(self.days)}


# Each action aimed at the main window while the notice is up: its name and what it does.
BLOCKED_ACTIONS = [
    ("OK pressed", lambda w: do(w.buttons["OK"], "Press")),
    ("Help pressed", lambda w: do(w.buttons["Help"], "Press")),
    ("Close pressed", lambda w: do(w.buttons["Close"], "Press")),
    ("File drop-down opened", lambda w: do(w.menus["File"], "ShowMenu")),
    ("Help drop-down opened", lambda w: do(w.menus["Help"], "ShowMenu")),
    ("Ausgehen chosen", lambda w: do(w.entry("File", "Ausgehen"), "Press")),
    ("Was sollte ich machen? chosen", lambda w: do(w.entry("Help", "Was sollte ich machen?"), "Press")),
    ("Über Tagwender chosen", lambda w: do(w.entry("Help", "Über Tagwender"), "Press")),
    ("month row toggled", lambda w: do(w.months.getChildAtIndex(3), "Toggle")),
    ("day row toggled", lambda w: do(w.days.getChildAtIndex(5), "Toggle")),
    ("month row selected", lambda w: select_child(w.months, 4)),
    ("day row selected", lambda w: select_child(w.days, 6)),
    ("month row selected through the table", lambda w: select_table_row(w.months, 5)),
    ("year text set", lambda w: w.year.queryEditableText().setTextContents(BLOCKED_YEAR)),
    ("year text inserted", lambda w: w.year.queryEditableText().insertText(0, BLOCKED_YEAR, len(BLOCKED_YEAR))),
    ("Close focused", lambda w: grab_focus(w.buttons["Close"])),
    ("Help focused", lambda w: grab_focus(w.buttons["Help"])),
    ("OK focused", lambda w: grab_focus(w.buttons["OK"])),
    ("year field focused", lambda w: grab_focus(w.year)),
    ("every object focused", grab_focus_everywhere),
]


def inner(order, program, window_manager, only):
    import pyatspi
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    openbox = start_window_manager(env) if window_manager else None
    tagwender = subprocess.Popen([program], env=env, preexec_fn=tree.die_with_parent)
    try:
        tree.wait_for_window(MAIN_TITLE)
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the accessibility bus", lambda: next(
            (a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
             if a is not None and a.get_process_id() == tagwender.pid), None))
        main = MainWindow(app)
        main_windows = visible_windows(tagwender.pid)

        # The year field is empty: OK brings up the missing-input notice, modally.
        check(main.shown()["year"] == "", "the year field starts with %r" % main.shown()["year"])
        focus_before = wait_for("the focus in the main window", lambda: focused(main))
        tree.press(main.buttons["OK"])
        notice = wait_for("the notice %r" % tree.MISSING_TITLE, lambda: next(
            (c for c in tree.descendants(app) if c.getRole() == pyatspi.ROLE_DIALOG
             and c.name == tree.MISSING_TITLE and c.getState().contains(pyatspi.STATE_SHOWING)), None))
        windows = wait_for("the notice's window", lambda: (
            lambda now: (now if len(now) == len(main_windows) + 1 else None))(visible_windows(tagwender.pid)))
        notice_window = next(w for w in windows if w not in main_windows)
        check("_NET_WM_STATE_MODAL" in window_states(notice_window),
              "the notice is not modal: %s" % window_states(notice_window))
        before = main.shown()
        main_window = next(w for w in main_windows if w in windows)
        main_picture = settled_picture(main_window)

        print(HEADING)
        for name, act in BLOCKED_ACTIONS:
            if only and name != only:
                continue
            how = act(main)
            time.sleep(SETTLE)
            code = tagwender.poll()
            if code is not None:
                raise Failure("%s: the program ended with exit code %d" % (name, code))
            now = visible_windows(tagwender.pid)
            check(now == windows, "%s: the program's windows changed from %s to %s" % (name, windows, now))
            shown = main.shown()
            check(shown == before, "%s: the main window changed from %s to %s" % (name, before, shown))
            check(picture(main_window) == main_picture, "%s: the main window looks different" % name)
            check(notice.getState().contains(pyatspi.STATE_SHOWING), "%s: the notice is gone" % name)
            check("_NET_WM_STATE_MODAL" in window_states(notice_window), "%s: the notice is no longer modal" % name)
            print("  %s%s" % (name, " (%s)" % how if how else ""))

        notice_ok = next(n for n in tree.descendants(notice) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        tree.press(notice_ok)
        wait_for("the notice closed", lambda: not notice.getState().contains(pyatspi.STATE_SHOWING))
        wait_for("the notice's window unmapped", lambda: visible_windows(tagwender.pid) == main_windows)
        # The focus is back where it was before the notice, whatever was asked to take it meanwhile.
        if not window_manager:
            # No window manager gives the main window the focus again: the user does, by X.
            subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True, timeout=tree.STEP_TIMEOUT)
        wait_for("the focus back on %s" % describe(focus_before), lambda: (
            lambda now: now is not None and describe(now) == describe(focus_before))(focused(main)))

        # The main window works again, for the same kinds of action.
        tree.toggle(main.months.getChildAtIndex(tree.ANSWER_MONTH))
        tree.toggle(main.days.getChildAtIndex(tree.ANSWER_DAY - 1))
        main.year.queryEditableText().setTextContents(tree.ANSWER_YEAR)
        wait_for("the answered date", lambda: main.shown() == dict(
            before, **{"year": tree.ANSWER_YEAR, "month rows": [tree.ANSWER_MONTH], "day rows": [tree.ANSWER_DAY - 1]}))
        tree.press(main.buttons["OK"])
        wait_for("the result line %r" % tree.ANSWER_LINE, lambda: main.result_line.name == tree.ANSWER_LINE)
        main.close_by_its_button(tagwender)
    finally:
        if tagwender.poll() is None:
            tagwender.kill()
            tagwender.wait(timeout=tree.STEP_TIMEOUT)
        if openbox is not None:
            openbox.kill()
            openbox.wait(timeout=tree.STEP_TIMEOUT)


def run(argv):
    args = argv[1:]
    if len(args) >= 4 and args[0] == "--inner":
        inner(args[1], args[2], args[3] == "window-manager", args[4] if len(args) > 4 else "")
        return 0
    window_manager = "--window-manager" in args
    if window_manager:
        args.remove("--window-manager")
    only = ""
    if len(args) == 3 and args[0] == "--only":
        only = args[1]
        args = args[2:]
        if only not in [name for name, _ in BLOCKED_ACTIONS]:
            print("no action %r; the actions: %s" % (only, [name for name, _ in BLOCKED_ACTIONS]),
                  file=sys.stderr)
            return 2
    if len(args) != 1:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    tree.outer(args[0], "program-first", script=__file__, heading=HEADING,
               extra_args=("window-manager" if window_manager else "no-window-manager", only),
               timeout=SESSION_TIMEOUT)
    return 0


def main(argv):
    return tree.exit_code(run, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
