#!/usr/bin/python3
"""Reads the main window of the real program from outside, as a screen reader does, through AT-SPI.

Usage: main_window_tree_test.py [--reader-first] PROGRAM

Starts a private X server (Xvfb) and a private D-Bus session (dbus-run-session, which starts the
accessibility bus and its registry on demand) and runs PROGRAM in them. By default the reader comes
after the program: the program starts with Qt's accessibility bridge on, and once its window is up
the reader connects. With --reader-first the reader comes first, as a screen reader that runs before
a program starts: it connects to the registry and announces itself on the session bus
(org.a11y.Status ScreenReaderEnabled), and the program, started without anything forcing its bridge
on, must find that out by itself. Either way it checks the main window's tree: the two lists (tables
of one column that manage their rows) and the year field named by the labels beside them, the three
buttons, the labels, the result line as a line of text in a notification in a status bar, and that
every control that takes the focus has a name. It then answers a date through the accessibility
interfaces alone (list cells toggled, the chosen month toggled once more and still chosen, the
year's text set, OK pressed), reads the result line from the tree, has a notice come up and reads
its message once (as the notice's description, or as a line of text inside it), and closes the
program by its Close button. Every process it starts is ended on every way out, and every wait has
a time limit.

The script runs twice: the outer run owns the X server and the session; the inner run, started
inside the session with --inner, talks to the program.
"""

import ctypes
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

SESSION_TIMEOUT = 40  # seconds for everything inside the D-Bus session
STEP_TIMEOUT = 10     # seconds for any one thing to appear

MONTH_CAPTION = "Einen Monat erwählen:"
DATE_CAPTION = "Ein Datum erwählen:"
YEAR_CAPTION = "Ein Jahr zwischen 1901 und 2099 eintippen:"
MONTHS = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
          "Oktober", "November", "Dezember"]
# 9 September 2025 was a Tuesday; September also takes the path for the months after July.
ANSWER_MONTH, ANSWER_DAY, ANSWER_YEAR = 8, 9, "2025"
ANSWER_LINE = "War/ist/wird ein Tuesday."
TREE_HEADING = "tree of the main window:"
MISSING_TITLE = "Sie haben was vergessen"
MISSING_TEXT = ("Sie müssen zunächst einen Monat sowie ein Datum auswählen, und ein Jahr eintippen, bevor "
                "Sie den OKbefehlsschaltfläche auswählen.")


class Failure(Exception):
    pass


def die_with_parent():
    """Makes the calling child process get SIGKILL when the process that started it dies."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def new_group_dying_with_parent():
    os.setsid()
    die_with_parent()


def end_group(process):
    """Ends process and everything in its process group (it leads one), first gently."""
    if process is None:
        return
    for sig, wait in ((signal.SIGTERM, 2), (signal.SIGKILL, 2)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        try:
            process.wait(timeout=wait)
            # The leader is gone; what it started may still be in the group.
        except subprocess.TimeoutExpired:
            continue
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    try:
        process.wait(timeout=2)
    except subprocess.TimeoutExpired:
        pass


def start_x_server():
    """Starts Xvfb on a display it chooses itself; returns (process, display name)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        preexec_fn=new_group_dying_with_parent)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + STEP_TIMEOUT
    while not number.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
            end_group(xvfb)
            raise Failure("Xvfb did not report a display within %d s" % STEP_TIMEOUT)
        chunk = os.read(read_end, 16)
        if not chunk:
            end_group(xvfb)
            raise Failure("Xvfb ended before it reported a display")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def output_within(process, timeout):
    """The whole output of process, which must end within timeout seconds; past that, its group is
    ended and the output so far is reported."""
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        end_group(process)
        output, _ = process.communicate()
        raise Failure("no result within %d s; output:\n%s" % (timeout, output))
    return output


def outer(program, order, script=__file__, heading=TREE_HEADING, extra_args=(), timeout=SESSION_TIMEOUT):
    """Runs script with --inner ORDER PROGRAM (and extra_args) in a private X server and D-Bus
    session, all within timeout seconds; prints its output from the line heading on."""
    if not os.access(program, os.X_OK):
        raise Failure("no program at %s" % program)
    xvfb = session = None
    runtime_dir = tempfile.TemporaryDirectory(prefix="tagwender-a11y-")
    previous_term = signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    try:
        xvfb, display = start_x_server()
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime_dir.name)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        session = subprocess.Popen(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(script), "--inner", order, program,
             *extra_args],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            preexec_fn=new_group_dying_with_parent)
        output = output_within(session, timeout)
        if session.returncode != 0:
            raise Failure("the check inside the session failed (exit %d):\n%s" % (session.returncode, output))
        # The bus daemons' start-up messages are left out when all went well.
        marker = output.find(heading)
        sys.stdout.write(output[marker:] if marker >= 0 else output)
        print("PASS")
    finally:
        # The session's bus daemons and the program all lead or share the session's group.
        end_group(session)
        end_group(xvfb)
        runtime_dir.cleanup()
        signal.signal(signal.SIGTERM, previous_term)


# ---- inside the session ----------------------------------------------------------------------

def wait_for(what, find, timeout=STEP_TIMEOUT):
    """Calls find until it returns something true; returns that, or fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure("%s: not there after %d s" % (what, timeout))
        time.sleep(0.05)


def descendants(node, depth=0):
    """Every object below node, list items left out (the lists' own children are checked apart)."""
    import pyatspi
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_LIST_ITEM and depth < 20:
            yield from descendants(child, depth + 1)


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def check(condition, message):
    if not condition:
        raise Failure(message)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, "%s offers no Press action, only %s" % (describe(button), names))
    action.doAction(names.index("Press"))


def toggle(cell):
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Toggle" in names, "%s offers no Toggle action, only %s" % (describe(cell), names))
    action.doAction(names.index("Toggle"))


def announce_screen_reader():
    """Says on the session bus that a screen reader runs, as Orca does at its start."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                    "string:ScreenReaderEnabled", "variant:boolean:true"],
                   check=True, stdout=subprocess.DEVNULL, timeout=STEP_TIMEOUT)


def wait_for_window(name):
    """Waits until a window of that name is mapped on the X server."""
    try:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % name],
                       check=True, stdout=subprocess.DEVNULL, timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("the window %r: not mapped after %d s" % (name, STEP_TIMEOUT))


def inner(order, program):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    if order == "reader-first":
        import pyatspi
        announce_screen_reader()
        desktop = pyatspi.Registry.getDesktop(0)
        check(desktop.childCount >= 0, "the registry does not answer")
    else:
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    tagwender = subprocess.Popen([program], env=env, preexec_fn=die_with_parent)
    try:
        if order != "reader-first":
            wait_for_window("Tagwender")
            import pyatspi
            desktop = pyatspi.Registry.getDesktop(0)

        def find_app():
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == tagwender.pid:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", find_app)
        check(app.name == "Tagwender", "the application is named %r" % app.name)
        frame = wait_for("the frame 'Tagwender'", lambda: next(
            (c for c in descendants(app) if c.getRole() == pyatspi.ROLE_FRAME and c.name == "Tagwender"), None))
        nodes = wait_for("the main window's controls", lambda: [
            n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON] and list(descendants(frame)))

        def of_role(*roles):
            return [n for n in nodes if n.getRole() in roles]

        lists = {n.name: n for n in of_role(pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX)}
        check(sorted(lists) == sorted([MONTH_CAPTION, DATE_CAPTION]),
              "the lists are named %s" % sorted(lists))
        months, days = lists[MONTH_CAPTION], lists[DATE_CAPTION]
        check([months.getChildAtIndex(i).name for i in range(months.childCount)] == MONTHS,
              "the month list holds %d items" % months.childCount)
        check([days.getChildAtIndex(i).name for i in range(days.childCount)] == [str(d) for d in range(1, 32)],
              "the day list holds %d items" % days.childCount)

        # As the toolkit's list, each list is a table of one column that manages its rows, and
        # offers no action of its own.
        for box in (months, days):
            check(box.getState().contains(pyatspi.STATE_MANAGES_DESCENDANTS),
                  "%s does not manage its rows" % describe(box))
            table = box.queryTable()
            check((table.nRows, table.nColumns) == (box.childCount, 1),
                  "%s is a table of %d x %d" % (describe(box), table.nRows, table.nColumns))
            check(table.getAccessibleAt(2, 0).name == box.getChildAtIndex(2).name,
                  "%s: the table's third cell is %r" % (describe(box), table.getAccessibleAt(2, 0).name))
            check("Action" not in box.get_interfaces(), "%s offers %s" % (describe(box), box.get_interfaces()))

        fields = of_role(pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
        check([f.name for f in fields] == [YEAR_CAPTION], "the text fields are %s" % [describe(f) for f in fields])
        year = fields[0]

        buttons = {b.name: b for b in of_role(pyatspi.ROLE_PUSH_BUTTON)}
        check(sorted(buttons) == ["Close", "Help", "OK"], "the buttons are named %s" % sorted(buttons))

        # The result line is a line of text in a notification, which a screen reader speaks
        # wherever the focus is, held by a status bar, which lets it speak the line with no role
        # word before it and read it again at its command. Bar and notification have no name; the
        # line shows its text as its name, empty until a date is answered.
        bars = of_role(pyatspi.ROLE_STATUS_BAR)
        check([b.name for b in bars] == [""], "the status bars are %s" % [describe(b) for b in bars])
        check([describe(n) for n in descendants(bars[0])] == ["notification ''", "label ''"],
              "the status bar holds %s" % [describe(n) for n in descendants(bars[0])])
        notification, result_line = list(descendants(bars[0]))
        check(of_role(pyatspi.ROLE_NOTIFICATION) == [notification], "the notifications are %s" % [
            describe(n) for n in of_role(pyatspi.ROLE_NOTIFICATION)])
        check(notification.parent == bars[0] and result_line.parent == notification,
              "the result line's parents are %s and %s" % (describe(result_line.parent),
                                                            describe(notification.parent)))

        labels = [n for n in of_role(pyatspi.ROLE_LABEL) if n != result_line]
        check(sorted(l.name for l in labels) == sorted([MONTH_CAPTION, DATE_CAPTION, YEAR_CAPTION]),
              "the labels are %s" % [describe(l) for l in labels])
        # The main window shows no text of its own beyond its controls.
        check(frame.description == "", "the main window is described as %r" % frame.description)

        unnamed = [describe(n) for n in nodes
                   if n.getState().contains(pyatspi.STATE_FOCUSABLE) and not n.name
                   and n.getRole() != pyatspi.ROLE_LIST_ITEM]
        check(not unnamed, "controls without a name: %s" % unnamed)

        def selected_rows(box):
            return [i for i in range(box.childCount)
                    if box.getChildAtIndex(i).getState().contains(pyatspi.STATE_SELECTED)]

        toggle(months.getChildAtIndex(ANSWER_MONTH))
        toggle(days.getChildAtIndex(ANSWER_DAY - 1))
        for box, row in ((months, ANSWER_MONTH), (days, ANSWER_DAY - 1)):
            wait_for("%s: item %d selected" % (describe(box), row), lambda: selected_rows(box) == [row])
        # Toggling the chosen month again keeps it chosen, as in the toolkit's list of one
        # selected row; the table tells the same.
        toggle(months.getChildAtIndex(ANSWER_MONTH))
        check(selected_rows(months) == [ANSWER_MONTH],
              "after a second Toggle the month list has %s selected" % selected_rows(months))
        check(list(months.queryTable().getSelectedRows()) == [ANSWER_MONTH],
              "the month table has rows %s selected" % list(months.queryTable().getSelectedRows()))
        year.queryEditableText().setTextContents(ANSWER_YEAR)
        wait_for("the year text", lambda: year.queryText().getText(0, -1) == ANSWER_YEAR)
        press(buttons["OK"])
        wait_for("the result line %r" % ANSWER_LINE, lambda: result_line.name == ANSWER_LINE)

        # Without a year, OK brings up a notice, described by its message.
        year.queryEditableText().setTextContents("")
        wait_for("the empty year text", lambda: year.queryText().getText(0, -1) == "")
        press(buttons["OK"])
        notice = wait_for("the notice %r" % MISSING_TITLE, lambda: next(
            (c for c in descendants(app) if c.getRole() == pyatspi.ROLE_DIALOG and c.name == MISSING_TITLE
             and c.getState().contains(pyatspi.STATE_SHOWING)), None))
        # The message comes once: as the notice's description, or (where the toolkit has a dialog
        # tell its text so) as the one line of static text inside it that stands for no control.
        lines = [c.name for c in notice if c.getRole() == pyatspi.ROLE_LABEL and not c.getRelationSet()]
        told = [text for text in [notice.description] + lines if text]
        check(told == [MISSING_TEXT], "the notice tells its message as %r" % told)
        notice_buttons = [n for n in descendants(notice) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        check([b.name for b in notice_buttons] == ["OK"], "the notice's buttons are %s" % notice_buttons)
        press(notice_buttons[0])
        wait_for("the notice closed", lambda: not notice.getState().contains(pyatspi.STATE_SHOWING))
        check(result_line.name == ANSWER_LINE, "after the notice the result line reads %r" % result_line.name)

        print(TREE_HEADING)
        for n in nodes:
            if n.getRole() != pyatspi.ROLE_LIST_ITEM:
                extra = " (%d items)" % n.childCount if n in (months, days) else ""
                print("  %s%s" % (describe(n), extra))

        # The program ends as the Close button ends it; its reply may be lost with it.
        try:
            press(buttons["Close"])
        except Exception:  # noqa: BLE001 - the program may leave before it answers
            pass
        code = tagwender.wait(timeout=STEP_TIMEOUT)
        check(code == 0, "the program ended with exit code %d" % code)
    finally:
        if tagwender.poll() is None:
            tagwender.kill()
            tagwender.wait(timeout=STEP_TIMEOUT)


def exit_code(run, argv):
    """Runs run(argv) and returns its exit code; a failure gives 1 and one line that says why."""
    try:
        return run(argv)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    except ImportError as missing:
        print("FAIL: %s (scripts/install-deps installs python3-pyatspi)" % missing, file=sys.stderr)
        return 1


def run(argv):
    if len(argv) == 4 and argv[1] == "--inner":
        inner(argv[2], argv[3])
    elif len(argv) == 2:
        outer(argv[1], "program-first")
    elif len(argv) == 3 and argv[1] == "--reader-first":
        outer(argv[2], "reader-first")
    else:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    return 0


def main(argv):
    return exit_code(run, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
