#!/usr/bin/env python3
"""Drives the built Tagwender program in an X server of its own with real input events.

The test starts Xvfb (and, with --window-manager, openbox or i3 on it), starts the program, and acts on
it from outside only: xdotool moves the pointer, clicks and types, xwininfo reads the window's
place and size, and xwd with ImageMagick reads the colours on the screen. It checks what a user
sees: the main window at its place and size, the weekday colour after a date, the notices and the
help window with their titles, and the exit through the Close button. The no-display case runs
the program without any X server. It does not look inside the program; the QtTest suites do that.

Usage: real_window_test.py [--window-manager openbox | i3] [--no-display-only |
                           --small-screens | --screen-change | --places] PATH_TO_TAGWENDER
"""

import argparse
import ctypes
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time

# The main window as it is designed: the frame's top-left on the screen, and the Qt window's
# (client) size, the outer 530 x 365 less a 4 px border each side and a 19 px caption.
MAIN_TITLE = "Tagwender"
MAIN_LEFT, MAIN_TOP = 207, 119
CLIENT_WIDTH, CLIENT_HEIGHT = 522, 338
MENU_BAR_HEIGHT = 21  # the menu bar lies at the top of the Qt window; the controls below it

# Controls, in the coordinates of the client area below the menu bar.
MONTH_LIST = (160, 40, 121, 97)
DAY_LIST = (424, 40, 57, 97)
YEAR_EDIT = (304, 160, 121, 24)
OK_BUTTON = (64, 208, 89, 33)
CLOSE_BUTTON = (208, 208, 89, 33)
HELP_BUTTON = (352, 208, 89, 33)
CONTROLS = (MONTH_LIST, DAY_LIST, YEAR_EDIT, OK_BUTTON, CLOSE_BUTTON, HELP_BUTTON)
ITEM_HEIGHT = 16
LIST_BORDER = 2  # the list box's frame around its items
BACKGROUND_POINT = (10, 280)  # a place that shows the window's own colour

SILVER = (192, 192, 192)
TEAL = (0, 128, 128)  # Tuesday, 1 January 1901
GREEN = (0, 128, 0)  # Wednesday, 1 January 1902
AQUA = (0, 255, 255)  # Thursday, 31 December 2099

LETTERS_TITLE = "Den Fingern eine Pause gönnen"
MISSING_TITLE = "Sie haben was vergessen"
HELP_TITLE = "Wie sollte ich es machen, denn?"
YEAR_RANGE_TITLE = "Sie fallen aus dem Rahmen"
NOTICE_OK_BUTTON = (112, 180, 77, 27)  # in the year-range notice, which has no menu bar
HELP_OK_BUTTON = (136, 244, 77, 27)

ABOUT_TITLE = "Über Tagwender"
I3_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "i3.conf")

TIMEOUT = 10.0  # seconds for anything the test waits for; a pass takes a fraction of it
POLL = 0.02

PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


class Failure(Exception):
    """A check that did not hold; the message says what was expected and what was seen."""


def _die_with_parent():
    """Runs in each child before exec: the child gets SIGTERM when this script ends in any way,
    a CTest time-out's SIGKILL included."""
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _on_signal(signum, _frame):
    """Turns SIGTERM and SIGINT into an exception so that the clean-up runs."""
    raise SystemExit(128 + signum)


def log(text):
    """Prints one progress line with the time since the start of the test."""
    print(f"[{time.monotonic() - START:6.2f}s] {text}", flush=True)


def wait_until(what, probe, timeout=TIMEOUT, alive=None):
    """Calls probe until it returns a true value, which is returned; fails after timeout, or at
    once when the process alive has ended."""
    deadline = time.monotonic() + timeout
    while True:
        if alive is not None and alive.poll() is not None:
            raise Failure(f"the program ended with code {alive.returncode} while the test "
                          f"waited for {what}")
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


class Session:
    """The X server, the window manager and the program of one test run, and the tools that act
    on them. close() ends whatever is still running; it is safe to call more than once."""

    def __init__(self, program, window_manager):
        self.program = program
        self.window_manager = window_manager
        self.processes = []
        self.runtime_dir = tempfile.TemporaryDirectory(prefix="tagwender-realwindow-")
        self.display = None
        self.env = None
        self.app = None
        self.app_output = None

    # --- processes -------------------------------------------------------------------------

    def start_x_server(self, size="1024x768", extra_env=None):
        """Starts Xvfb of the given size on a free display and waits until it answers."""
        self._start_server(["Xvfb", "-screen", "0", f"{size}x24"], os.environ.copy())
        self._session_env(extra_env)
        log(f"Xvfb {size} on {self.display}")

    def start_resizable_x_server(self, size):
        """Starts an X server whose screen RandR can resize (xrandr -s) to the usual sizes up to
        size: Xephyr, in a window of an Xvfb of its own. Xvfb's RandR offers its start size only."""
        width, height = (int(n) for n in size.split("x"))
        self._start_server(["Xvfb", "-screen", "0", f"{width + 16}x{height + 16}x24"],
                           os.environ.copy())
        self._start_server(["Xephyr", "-screen", size, "-resizeable"],
                           os.environ | {"DISPLAY": self.display})
        self._session_env()
        log(f"Xephyr {size} on {self.display}")

    def _start_server(self, argv, env):
        """Starts an X server that picks its own display number and waits until it reports it."""
        read_end, write_end = os.pipe()
        server = self._spawn([argv[0], "-displayfd", str(write_end), *argv[1:],
                              "-nolisten", "tcp", "-noreset"],
                             env=env, pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or server.poll() is not None:
                raise Failure(f"{argv[0]} did not report a display")
            ready, _, _ = select.select([read_end], [], [], 0.1)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise Failure(f"{argv[0]} closed its display pipe without a number")
                number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        probe_env = env | {"DISPLAY": self.display}
        wait_until(f"the X server {argv[0]}",
                   lambda: subprocess.run(["xdpyinfo"], env=probe_env, capture_output=True,
                                          stdin=subprocess.DEVNULL).returncode == 0)

    def _session_env(self, extra_env=None):
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS")}
        env["DISPLAY"] = self.display
        env["XDG_RUNTIME_DIR"] = self.runtime_dir.name
        # No session bus: libdbus fails at once on this address, where an unset one makes it
        # start a bus through X that outlives the test.
        env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        self.env = env | (extra_env or {})

    def start_window_manager(self):
        """Starts the window manager (openbox or i3) and waits until it has taken over the
        screen."""
        if self.window_manager == "i3":
            # The test's own configuration: no bar, no first-start dialog, Mod4 as modifier.
            argv = ["i3", "-c", I3_CONFIG]
        else:
            argv = ["openbox", "--sm-disable"]
        self._spawn(argv, env=self.env)

        def managed():
            out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout
            return "window id" in out
        wait_until(self.window_manager, managed)
        log(f"{self.window_manager} runs")

    def start_program(self):
        """Starts the program under test with its output kept for the report."""
        self.app_output = tempfile.TemporaryFile()
        self.app = self._spawn([self.program], env=self.env, stdout=self.app_output,
                               stderr=subprocess.STDOUT)

    def _spawn(self, argv, env, **kwargs):
        process = subprocess.Popen(argv, env=env, preexec_fn=_die_with_parent,
                                   stdin=subprocess.DEVNULL,
                                   **({"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
                                      | kwargs))
        self.processes.append(process)
        return process

    def program_output(self):
        """Everything the program has written so far."""
        self.app_output.seek(0)
        return self.app_output.read().decode(errors="replace")

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        self.runtime_dir.cleanup()

    # --- tools ------------------------------------------------------------------------------

    def run(self, argv, check=True):
        """Runs one X tool on the test's display; fails on an error exit when check is set."""
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True,
                                timeout=TIMEOUT, stdin=subprocess.DEVNULL)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.strip()}")
        return result

    def xdotool(self, *args):
        self.run(["xdotool", *[str(a) for a in args]])
        time.sleep(0.1)  # Qt handles the event on its next turn

    def visible_windows(self, title):
        """Ids of the mapped windows whose title is exactly title."""
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                       check=False).stdout
        return out.split()

    def wait_for_window(self, title):
        """Waits until a window with exactly this title is mapped; returns its id."""
        windows = wait_until(f'the window "{title}"', lambda: self.visible_windows(title),
                             alive=self.app)
        return windows[0]

    def take_focus(self, window):
        """Makes window the one that gets the keys. A window manager must give it the focus by
        itself; without one nobody does, so the test sets it."""
        if self.window_manager:
            wait_until(f"the focus on window {window}",
                       lambda: self.run(["xdotool", "getactivewindow"],
                                        check=False).stdout.strip() == window)
        else:
            self.xdotool("windowfocus", "--sync", window)

    def wait_window_gone(self, title):
        wait_until(f'the window "{title}" to close', lambda: not self.visible_windows(title))

    def geometry(self, window):
        """The window's (left, top, width, height) on the screen, as xwininfo reads them."""
        out = self.run(["xwininfo", "-id", window]).stdout

        def field(name):
            return int(re.search(rf"{name}:\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def frame_extents(self, window):
        """The window manager's frame around window as _NET_FRAME_EXTENTS gives it, [left, right,
        top, bottom] in device pixels, or None where it gives none."""
        out = self.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], check=False).stdout
        numbers = re.findall(r"\d+", out.partition("=")[2])
        return [int(n) for n in numbers] if len(numbers) == 4 else None

    def screen_size(self):
        """The screen's (width, height) in device pixels, as the X server reports it now."""
        out = self.run(["xdpyinfo"]).stdout
        match = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", out)
        return int(match.group(1)), int(match.group(2))

    def resize_screen(self, size):
        """Changes the screen's size through RandR and waits until the server reports it."""
        self.run(["xrandr", "-s", size])
        wanted = tuple(int(n) for n in size.split("x"))
        wait_until(f"the screen at {size}", lambda: self.screen_size() == wanted)
        time.sleep(0.3)  # the program learns of it from the server's notification
        log(f"screen resized to {size}")

    def click_in(self, window, box):
        """A left click at the centre of box, given in the window's device pixels."""
        left, top, width, height = box
        self.xdotool("mousemove", "--window", window, left + width // 2, top + height // 2,
                     "click", "1")

    def screen_xwd(self):
        """The whole screen as an XWD picture, read from the X server."""
        return subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True,
                              timeout=TIMEOUT, check=True).stdout

    def screen(self):
        """A picture of the whole screen: a function from screen (x, y) to (red, green, blue)."""
        xwd = self.screen_xwd()
        ppm = subprocess.run(["convert", "xwd:-", "-depth", "8", "ppm:-"], input=xwd,
                             capture_output=True, timeout=TIMEOUT, check=True).stdout
        fields = []
        pos = 0
        while len(fields) < 4:  # magic, width, height, maximum, with comments between them
            match = re.compile(rb"\s*(#[^\n]*\n|\S+)").match(ppm, pos)
            pos = match.end()
            if not match.group(1).startswith(b"#"):
                fields.append(match.group(1))
        width = int(fields[1])
        pixels = ppm[pos + 1:]

        def pixel(x, y):
            offset = 3 * (y * width + x)
            return tuple(pixels[offset:offset + 3])
        return pixel


class MainWindow:
    """The program's main window as the test sees it from outside: clicks and keys at the places
    of its controls, and the colours it shows."""

    def __init__(self, session, window, scale=1.0):
        self.s = session
        self.id = window
        self.scale = scale  # the desktop's scale factor: device pixels per logical pixel
        self.left, self.top, _, _ = session.geometry(window)

    def device(self, x, y):
        """The window's device pixel of a logical point in the client area below the menu bar."""
        return round(x * self.scale), round((MENU_BAR_HEIGHT + y) * self.scale)

    def client_point(self, x, y):
        """The screen point of a point in the client area below the menu bar."""
        dx, dy = self.device(x, y)
        return self.left + dx, self.top + dy

    def colour_at(self, x, y):
        return self.s.screen()(*self.client_point(x, y))

    def background(self):
        return self.colour_at(*BACKGROUND_POINT)

    def wait_background(self, colour, what):
        seen = []

        def probe():
            seen.append(self.background())
            return seen[-1] == colour
        try:
            wait_until(f"{what}: background {colour}", probe, timeout=5, alive=self.s.app)
        except Failure as failure:
            raise Failure(f"{failure}; the window shows {seen[-1] if seen else 'nothing'}") from None

    def focus(self):
        self.s.take_focus(self.id)

    def click(self, x, y):
        """A left click at a point of the client area."""
        self.s.xdotool("mousemove", "--window", self.id, *self.device(x, y), "click", "1")

    def click_item(self, box, index):
        """A click on the index-th visible item of a list box."""
        left, top, width, _ = box
        self.click(left + width // 2, top + LIST_BORDER + index * ITEM_HEIGHT + ITEM_HEIGHT // 2)

    def click_centre(self, box):
        left, top, width, height = box
        self.click(left + width // 2, top + height // 2)

    def key(self, *keys):
        self.s.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.s.xdotool("type", "--delay", "20", text)

    def enter_year(self, text):
        """Clicks into the year field, replaces its text with text and presses Return."""
        self.click_centre(YEAR_EDIT)
        self.key("ctrl+a", "BackSpace")
        self.type(text)
        self.key("Return")

    def enter_first_of_january(self, year):
        """Clicks January and 1 in the lists, then enters year as enter_year does."""
        self.click_item(MONTH_LIST, 0)
        self.click_item(DAY_LIST, 0)
        self.enter_year(year)


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_no_display(program):
    """Without any display the program prints one line on stderr and exits with 1, whatever its
    command line calls it. A platform plugin that does not exist gets the toolkit's own lines and
    one of the program's that names the plugin, exit code 1 too."""
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for name, extra, argv0 in (("no DISPLAY", {}, program),
                               ("an unreachable DISPLAY", {"DISPLAY": ":99999"}, program),
                               ("a command name ending in a slash", {}, "/usr/bin/")):
        result = subprocess.run([argv0], executable=program, env=base | extra, capture_output=True,
                                text=True, timeout=TIMEOUT, stdin=subprocess.DEVNULL)
        lines = result.stderr.splitlines()
        check(result.returncode == 1,
              f"with {name}: exit code {result.returncode} (a negative one is a signal), expected 1")
        check(len(lines) == 1 and "display" in lines[0] and lines[0].startswith("tagwender: "),
              f"with {name}: expected one line about the display from tagwender, got {lines!r}")
        check(result.stdout == "", f"with {name}: unexpected output {result.stdout!r}")
        log(f"with {name}: exit 1, stderr: {lines[0]}")

    result = subprocess.run([program], env=base | {"DISPLAY": ":99999", "QT_QPA_PLATFORM": "bogus"},
                            capture_output=True, text=True, timeout=TIMEOUT,
                            stdin=subprocess.DEVNULL)
    lines = result.stderr.splitlines()
    check(result.returncode == 1, f"with a missing platform plugin: exit code {result.returncode}, "
                                  "expected 1")
    check(any('Could not find the Qt platform plugin "bogus"' in line for line in lines),
          f"with a missing platform plugin: the toolkit's line is missing from {lines!r}")
    check(lines and lines[-1].startswith("tagwender: ") and '"bogus"' in lines[-1]
          and "display" not in lines[-1],
          f"with a missing platform plugin: expected a last line that names it, got {lines!r}")
    log(f"with a missing platform plugin: exit 1, last line: {lines[-1]}")


def run_in_session(program, window_manager, start_server, drive, *args):
    """Starts an X server by start_server(session), the window manager where asked and the program,
    drives it with drive(session, *args) as run_showing_output does, and ends the session."""
    session = Session(program, window_manager)
    try:
        start_server(session)
        if window_manager:
            session.start_window_manager()
        session.start_program()
        run_showing_output(session, drive, *args)
    finally:
        session.close()


def check_real_window(program, window_manager):
    def drive_mapped(s):
        main_id = s.wait_for_window(MAIN_TITLE)
        log("main window mapped")
        drive(s, main_id, window_manager)

    run_in_session(program, window_manager, Session.start_x_server, drive_mapped)




def answer_1_january_1901(w, what):
    """Gives the main window 1 January 1901 by clicks on the first items and the year typed, and
    waits for its teal."""
    w.focus()
    w.enter_first_of_january("1901")
    w.wait_background(TEAL, what)


def check_ended_with_0(s, after):
    """Waits up to 5 s for the program to end after what happened, and checks its exit code 0."""
    try:
        code = s.app.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program still runs 5 s after {after}") from None
    check(code == 0, f"exit code {code} after {after}, expected 0")

def run_showing_output(session, drive, *args):
    """Runs drive(session, *args); where it fails, prints what the program wrote before the failure."""
    try:
        drive(session, *args)
    except Failure:
        output = session.program_output().strip()
        if output:
            print("program output:\n" + output)
        raise


def drive(s, main_id, window_manager):
    # Place and size. Qt places the frame's top-left; with no window manager there is no frame.
    left, top, width, height = s.geometry(main_id)
    check((width, height) == (CLIENT_WIDTH, CLIENT_HEIGHT),
          f"client size {width}x{height}, expected {CLIENT_WIDTH}x{CLIENT_HEIGHT}")
    if window_manager:
        frame_left, _, frame_top, _ = wait_until("the frame extents", lambda: s.frame_extents(main_id))
        # The window manager may still be moving the window into its frame.
        wait_until(f"the frame at {MAIN_LEFT},{MAIN_TOP} (client at {s.geometry(main_id)[:2]}, "
                   f"frame {frame_left},{frame_top})",
                   lambda: s.geometry(main_id)[:2] == (MAIN_LEFT + frame_left, MAIN_TOP + frame_top))
        log(f"frame at {MAIN_LEFT},{MAIN_TOP} (left {frame_left}, top {frame_top}), "
            f"client {width}x{height}")
    else:
        check((left, top) == (MAIN_LEFT, MAIN_TOP),
              f"window at {left},{top}, expected {MAIN_LEFT},{MAIN_TOP}")
        log(f"window at {left},{top}, {width}x{height}")

    w = MainWindow(s, main_id)
    others = [t for t in (LETTERS_TITLE, MISSING_TITLE, HELP_TITLE) if s.visible_windows(t)]
    check(not others, f"windows shown at start besides the main window: {others}")
    w.wait_background(SILVER, "at start")
    # The menu bar takes the top rows of the Qt window, the window's own colour starts below it.
    pixel = s.screen()
    menu_colour = pixel(w.left + BACKGROUND_POINT[0], w.top + MENU_BAR_HEIGHT - 1)
    check(menu_colour != SILVER, f"the menu bar's last row shows silver {menu_colour}")
    first_row = pixel(w.left + BACKGROUND_POINT[0], w.top + MENU_BAR_HEIGHT)
    check(first_row == SILVER, f"the client area's first row shows {first_row}, not silver")
    log(f"silver at start, menu bar {menu_colour} above the client area")

    # By keys alone from the start, where the focus is in the month list with nothing selected:
    # Home selects the first month there and the first day in the day list, as in Windows' list
    # box, so that 1 January 1902 is answered (not the missing-input notice).
    w.focus()
    w.key("Home", "Tab", "Home", "Tab")
    w.type("1902")
    w.key("Return")
    try:
        w.wait_background(GREEN, "Home, Tab, Home, Tab, 1902, Return from the start")
    finally:
        check(not s.visible_windows(MISSING_TITLE),
              "Home, Tab, Home, Tab, 1902, Return gave the missing-input notice: Home selected nothing")
    log("Home, Tab, Home, Tab, 1902, Return from the start: green")

    # 1 January 1901 by clicks on the first items and the year typed.
    answer_1_january_1901(w, "1 January 1901")
    log("1 January 1901: teal")

    # 31 December 2099: the last items, reached from a clicked item with End.
    w.click_item(MONTH_LIST, 0)
    w.key("End")
    w.click_item(DAY_LIST, 0)
    w.key("End")
    w.enter_year("2099")
    w.wait_background(AQUA, "31 December 2099")
    log("31 December 2099: aqua")

    # A year with a letter: the letters notice; afterwards the colour stays.
    w.enter_first_of_january("19a5")
    notice = s.wait_for_window(LETTERS_TITLE)
    log(f'"{LETTERS_TITLE}" shown')
    s.take_focus(notice)
    s.xdotool("key", "Return")
    s.wait_window_gone(LETTERS_TITLE)
    check(w.background() == AQUA, f"after the letters notice: background {w.background()}")
    log("closed by Return; still aqua")

    # The failure path cleared both lists: a month alone is missing input.
    w.focus()
    w.click_item(MONTH_LIST, 0)
    w.key("Return")
    notice = s.wait_for_window(MISSING_TITLE)
    log(f'"{MISSING_TITLE}" shown for a month without a day')
    s.take_focus(notice)
    s.xdotool("key", "Return")
    s.wait_window_gone(MISSING_TITLE)
    check(w.background() == AQUA, f"after the missing-input notice: background {w.background()}")

    # The year field was emptied: four digits typed into it make 1901 again, and no notice.
    w.focus()
    w.click_item(DAY_LIST, 0)
    w.click_centre(YEAR_EDIT)
    w.type("1901")
    w.key("Return")
    w.wait_background(TEAL, "1 January 1901 typed into the emptied year field")
    check(not s.visible_windows(LETTERS_TITLE), "the letters notice came again: the field kept text")
    log("the year field had been emptied: 1901 typed gives teal")

    # Alt+H presses the Help button: the help window, closed by Return.
    w.focus()
    w.key("alt+h")
    help_window = s.wait_for_window(HELP_TITLE)
    log(f'Alt+H: "{HELP_TITLE}" shown')
    s.take_focus(help_window)
    s.xdotool("key", "Return")
    s.wait_window_gone(HELP_TITLE)
    check(w.background() == TEAL, f"after the help window: background {w.background()}")

    # The Close button ends the program with exit code 0.
    w.focus()
    w.click_centre(CLOSE_BUTTON)
    check_ended_with_0(s, "the Close button was clicked")
    log("Close button: the program ended with exit code 0")


def check_within_screen(s, window, what):
    """The whole window, and under a window manager its frame's top-left corner, lie within the
    screen. Returns the window's geometry."""
    left, top, width, height = s.geometry(window)
    screen_width, screen_height = s.screen_size()
    check(left >= 0 and top >= 0 and left + width <= screen_width and top + height <= screen_height,
          f"{what} at {left},{top} {width}x{height} runs off the {screen_width}x{screen_height} screen")
    return left, top, width, height


def wait_settled(s, window):
    """Waits until the window's place has stopped changing (a window manager may still be moving
    it into its frame); returns its geometry."""
    seen = [None]

    def steady():
        now = s.geometry(window)
        same = now == seen[0]
        seen[0] = now
        if not same:
            time.sleep(0.15)
        return same
    wait_until(f"window {window} to settle", steady)
    return seen[0]


def check_small_screens(program, window_manager):
    """On small screens, and with the desktop scaled, every control of the main window and of the
    help window lies within the screen and answers the mouse."""
    cases = (("640x480", None), ("1280x720", "1.5"), ("1024x768", "1.5"), ("1024x768", "2"))
    for size, scale in cases:
        what = f"{size}" + (f" at scale {scale}" if scale else "")
        env = {"QT_SCALE_FACTOR": scale} if scale else None
        run_in_session(program, window_manager, lambda session: session.start_x_server(size, env),
                       drive_small_screen, float(scale or 1), what)


def drive_small_screen(s, scale, what):
    main_id = s.wait_for_window(MAIN_TITLE)
    left, top, width, height = wait_settled(s, main_id)
    screen_width, screen_height = s.screen_size()
    # Along each axis where the whole window, its frame included, is not bigger than the screen,
    # it ends within the screen's device pixels.
    frame_left, frame_right, frame_top, frame_bottom = s.frame_extents(main_id) or (0, 0, 0, 0)
    for start, length, before, after, screen_length, axis in (
            (left, width, frame_left, frame_right, screen_width, "right"),
            (top, height, frame_top, frame_bottom, screen_height, "bottom")):
        if before + length + after <= screen_length:
            check(start + length + after <= screen_length,
                  f"{what}: the main window at {left},{top} {width}x{height} (frame {frame_left}, "
                  f"{frame_right}, {frame_top}, {frame_bottom}) ends past the screen's {axis} edge, "
                  f"{screen_width}x{screen_height}")
    w = MainWindow(s, main_id, scale)
    for box in CONTROLS:
        x, y = w.client_point(box[0], box[1])
        right, bottom = w.client_point(box[0] + box[2], box[1] + box[3])
        check(x >= 0 and y >= 0 and right <= screen_width and bottom <= screen_height,
              f"{what}: the control at {box} lies at {x},{y}-{right},{bottom}, off the screen")
    log(f"{what}: main window at {left},{top} {width}x{height}, every control on the screen")

    w.focus()
    w.click_item(MONTH_LIST, 0)
    w.click_item(DAY_LIST, 0)
    w.click_centre(YEAR_EDIT)
    w.type("1901")
    w.click_centre(OK_BUTTON)
    w.wait_background(TEAL, f"{what}: 1 January 1901 by the mouse")
    w.click_centre(HELP_BUTTON)
    help_window = s.wait_for_window(HELP_TITLE)
    wait_settled(s, help_window)
    check_within_screen(s, help_window, f"{what}: the help window")
    ok = tuple(round(n * scale) for n in HELP_OK_BUTTON)
    s.click_in(help_window, ok)
    s.wait_window_gone(HELP_TITLE)
    w.click_centre(CLOSE_BUTTON)
    try:
        code = s.app.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what}: the program still runs after the Close button") from None
    check(code == 0, f"{what}: exit code {code} after the Close button")
    log(f"{what}: lists, year, OK, Help, the help window's OK and Close answered the mouse")


def check_screen_change(program, window_manager):
    """A notice shown again after the screen shrank lies within the screen and its OK button
    answers the mouse; back on the big screen it shows at its old place. The shown main window
    follows a shrinking screen and comes back. A notice, and then the main window, destroyed by
    another client end as if closed."""
    run_in_session(program, window_manager, lambda session: session.start_resizable_x_server("1600x1200"),
                   drive_screen_change)


def drive_screen_change(s):
    main_id = s.wait_for_window(MAIN_TITLE)
    wait_settled(s, main_id)
    w = MainWindow(s, main_id)

    def show_notice():
        w.focus()
        w.enter_first_of_january("1800")
        notice = s.wait_for_window(YEAR_RANGE_TITLE)
        return notice, wait_settled(s, notice)

    def close_by_mouse(notice, what):
        s.click_in(notice, NOTICE_OK_BUTTON)
        s.wait_window_gone(YEAR_RANGE_TITLE)
        log(f"{what}: closed by a click on its OK button")

    notice, first = show_notice()
    check_within_screen(s, notice, "the notice on 1600x1200")
    log(f"notice at {first[:2]} on 1600x1200")
    close_by_mouse(notice, "1600x1200")

    s.resize_screen("800x600")
    notice, shown = show_notice()
    check_within_screen(s, notice, "the notice shown again on 800x600")
    log(f"notice at {shown[:2]} on 800x600")
    close_by_mouse(notice, "800x600")

    s.resize_screen("1600x1200")
    notice, shown = show_notice()
    check_within_screen(s, notice, "the notice back on 1600x1200")
    check(shown[:2] == first[:2], f"back on 1600x1200 the notice shows at {shown[:2]}, "
                                  f"not at its place {first[:2]}")
    log(f"back on 1600x1200: at {shown[:2]}")
    s.xdotool("windowmove", notice, 3000, 3000)
    s.take_focus(notice)
    s.xdotool("key", "Return")
    s.wait_window_gone(YEAR_RANGE_TITLE)
    notice, shown = show_notice()
    check_within_screen(s, notice, "the notice left at 3000,3000")
    close_by_mouse(notice, f"left at 3000,3000, shown at {shown[:2]}")

    w = check_main_window_refitted(s, main_id)

    # Another client destroys the shown notice: its modal display ends, the main window takes
    # input again, and the notice shows again in a new window.
    notice, _ = show_notice()
    s.xdotool("windowclose", notice)
    s.wait_window_gone(YEAR_RANGE_TITLE)
    check(s.app.poll() is None, f"the program ended ({s.app.returncode}) with the notice destroyed")
    answer_1_january_1901(w, "1 January 1901 after the notice was destroyed")
    log("notice destroyed by another client: the main window answers again")
    again, _ = show_notice()
    check(again != notice, "the notice came back in the destroyed window")
    close_by_mouse(again, "the notice shown again in a new window")

    s.xdotool("windowclose", main_id)
    check_ended_with_0(s, "its main window was destroyed")
    log("main window destroyed by another client: the program ended with exit code 0")


def check_main_window_refitted(s, main_id):
    """The shown main window, left by the user at a place where it fits, follows the screen when
    it shrinks below it: every control stays on the screen and answers the mouse. When the screen
    grows again, the window is back where the user left it. Returns the main window."""
    s.xdotool("windowmove", main_id, 300, 200)
    left = wait_settled(s, main_id)
    log(f"main window moved by another client to {left[:2]}")

    s.resize_screen("640x480")
    screen_width, screen_height = s.screen_size()

    def on_screen():
        x, y, width, height = s.geometry(main_id)
        return x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height
    wait_until("the main window within the 640x480 screen", on_screen)
    fitted = wait_settled(s, main_id)
    w = MainWindow(s, main_id)
    for box in CONTROLS:
        x, y = w.client_point(box[0], box[1])
        right, bottom = w.client_point(box[0] + box[2], box[1] + box[3])
        check(x >= 0 and y >= 0 and right <= screen_width and bottom <= screen_height,
              f"640x480: the control at {box} lies at {x},{y}-{right},{bottom}, off the screen")
    w.focus()
    w.click_item(MONTH_LIST, 0)
    w.key("End")
    w.click_item(DAY_LIST, 0)
    w.key("End")
    w.click_centre(YEAR_EDIT)
    w.key("ctrl+a", "BackSpace")
    w.type("2099")
    w.click_centre(OK_BUTTON)
    w.wait_background(AQUA, "640x480: 31 December 2099 by the OK button")
    log(f"640x480: main window fitted to {fitted[:2]}, its controls answer the mouse")

    s.resize_screen("1600x1200")
    wait_until(f"the main window back at {left[:2]}", lambda: s.geometry(main_id) == left)
    back = wait_settled(s, main_id)
    check(back == left, f"back on 1600x1200 the main window is at {back[:2]}, not at {left[:2]}")
    log(f"back on 1600x1200: main window at {back[:2]}")
    return MainWindow(s, main_id)


def check_places_kept(program, window_manager):
    """A notice, the help window and the About box, each moved by the user, show again where they
    were left, five times running."""
    run_in_session(program, window_manager, Session.start_x_server, drive_places_kept)


def drive_places_kept(s):
    main_id = s.wait_for_window(MAIN_TITLE)
    wait_settled(s, main_id)
    w = MainWindow(s, main_id)

    def show_notice():
        w.focus()
        w.enter_first_of_january("1800")

    def show_help():
        w.focus()
        w.key("alt+h")

    def show_about():
        w.focus()
        w.key("alt")
        w.key("Right", "Return", "Down", "Return")

    for title, show in ((YEAR_RANGE_TITLE, show_notice), (HELP_TITLE, show_help),
                        (ABOUT_TITLE, show_about)):
        show()
        window = s.wait_for_window(title)
        first = wait_settled(s, window)
        move_by_user(s, window, (-150, -90))
        left = wait_settled(s, window)
        check(left[:2] != first[:2], f'"{title}" did not move from {first[:2]}')
        close_by_return(s, window, title)
        log(f'"{title}" shown at {first[:2]}, left at {left[:2]}')
        for showing in range(1, 6):
            show()
            window = s.wait_for_window(title)
            shown = wait_settled(s, window)
            check(shown == left, f'"{title}" shown again ({showing}. time) at {shown[:2]}, '
                                 f"not where it was left, {left[:2]}")
            close_by_return(s, window, title)
        log(f'"{title}": five showings at {left[:2]}')

    w.focus()
    w.click_centre(CLOSE_BUTTON)
    check_ended_with_0(s, "the Close button was clicked")


def move_by_user(s, window, by):
    """Moves the window by (dx, dy) as its user would: under a window manager by dragging its
    caption, without one (nobody draws a caption) through the window system."""
    left, top, _, _ = s.geometry(window)
    if not s.window_manager:
        s.xdotool("windowmove", window, left + by[0], top + by[1])
        return
    x, y = left + 60, top - 8  # within the caption, above the client area
    s.xdotool("mousemove", x, y)
    s.xdotool("mousedown", "1")
    for step in range(1, 6):  # the window manager follows the pointer's motion
        s.xdotool("mousemove", x + by[0] * step // 5, y + by[1] * step // 5)
    s.xdotool("mouseup", "1")


def close_by_return(s, window, title):
    s.take_focus(window)
    s.xdotool("key", "Return")
    s.wait_window_gone(title)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--window-manager", choices=("openbox", "i3"),
                        help="run the program under this window manager")
    parser.add_argument("--no-display-only", action="store_true",
                        help="check only the start without a display")
    parser.add_argument("--small-screens", action="store_true",
                        help="check the main window on small and scaled screens")
    parser.add_argument("--places", action="store_true",
                        help="check that a notice, the help window and the About box, moved by the "
                             "user, show again where they were left")
    parser.add_argument("--screen-change", action="store_true",
                        help="check a notice shown again after RandR changed the screen's size, "
                             "and windows destroyed by another client")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, _on_signal)
    signal.signal(signal.SIGINT, _on_signal)
    try:
        if args.no_display_only:
            check_no_display(args.program)
        elif args.small_screens:
            check_small_screens(os.path.abspath(args.program), args.window_manager)
        elif args.places:
            check_places_kept(os.path.abspath(args.program), args.window_manager)
        elif args.screen_change:
            check_screen_change(os.path.abspath(args.program), args.window_manager)
        else:
            check_real_window(os.path.abspath(args.program), args.window_manager)
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    log("passed")
    return 0


START = time.monotonic()

if __name__ == "__main__":
    sys.exit(main())
