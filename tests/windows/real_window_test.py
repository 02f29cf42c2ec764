#!/usr/bin/env python3
"""Drives the Windows program from the unpacked zip under Wine, in Xvfb with openbox, with real input.

Like tests/realwindow/real_window_test.py for Linux (whose session tools it uses), it acts from
outside only: xdotool moves the pointer, clicks and types, xwininfo reads places and sizes, xwd
reads the screen's colours. It checks the main window at its described place and size; a whole job
by the mouse (1 January 1901) and one by keys (9 September 2025, a Tuesday: teal); each of the five
notices modal, centred where its description centres it, with one MessageBeep each, and still above the
main window after a click on the main window; a drop-down of the menu bar drawn and working; the
help window and the About box; and every way out ending with exit code 0.

Wine makes no X bell of MessageBeep: its relay log, limited to that one function, counts the calls.
The screen is read from Xvfb's own framebuffer (-fbdir), not with XGetImage on the root window:
that returns Wine's popup windows (every drop-down and context menu) black, though the screen shows
them drawn.

Usage: real_window_test.py WINEPREFIX FOLDER_WITH_TAGWENDER_EXE
The prefix must exist (wineboot); the test sets the relay key in it. Wine's server of that prefix is
left running for the caller's next test; the caller ends it.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "realwindow"))
import real_window_test as rw  # noqa: E402  (the Linux test's session tools)
from real_window_test import Failure, check, log, wait_until  # noqa: E402

WINE = next((p for p in ("/usr/lib/wine/wine64", "/usr/bin/wine64", "/usr/bin/wine") if os.path.exists(p)),
            "wine64")
WINESERVER = next((p for p in ("/usr/lib/wine/wineserver", "/usr/bin/wineserver") if os.path.exists(p)),
                  "wineserver")

BLACK = (0, 0, 0)


def client_below(frame):
    """Where Wine 10 puts a window's client for its frame placed at frame: Qt places a window so
    that its visible frame begins there (on Windows 10 the side and bottom borders of a frame are
    invisible, and Qt leaves them out), so the client begins at the frame's left, below the caption
    and the top border, 26 + 4 pixels in Wine 10's metrics. openbox's own frame then lies around
    that client by its own metrics."""
    return frame[0], frame[1] + 26 + 4


MAIN_CLIENT = client_below((rw.MAIN_LEFT, rw.MAIN_TOP))
NOTICE_OUTER = (325, 241)  # the four screen-centred notices: client 317 x 214 and the nominal frame
SCREEN = (1024, 768)
NOTICES = (  # title, how to ask for it (month index, day index, year text), centred
    ("Sie haben was vergessen", (0, None, ""), True),
    ("Sie fallen aus dem Rahmen", (0, 0, "1800"), True),
    ("Einige Monaten haben nur 30 Tage", (3, 30, "2000"), True),
    ("Februar ist von kurzer Dauer", (1, 29, "2001"), True),
    ("Den Fingern eine Pause gönnen", (0, 0, "19a5"), False),
)
HELP_TITLE = "Wie sollte ich es machen, denn?"
ABOUT_TITLE = "Über Tagwender"


class WineSession(rw.Session):
    """The Linux test's session with the program run by Wine from the unpacked zip, its relay log
    kept apart from its output."""

    def __init__(self, prefix, folder):
        super().__init__(os.path.join(folder, "tagwender.exe"), window_manager=True)
        self.prefix = prefix
        self.folder = folder
        self.relay = None

    def start_x_server(self, size="1024x768", extra_env=None):
        self.fb_dir = tempfile.TemporaryDirectory(prefix="tagwender-fb-")
        self._start_server(["Xvfb", "-screen", "0", f"{size}x24", "-fbdir", self.fb_dir.name],
                           os.environ.copy())
        self._session_env(extra_env)
        log(f"Xvfb {size} on {self.display}, its framebuffer in {self.fb_dir.name}")

    def screen_xwd(self):
        """The whole screen as Xvfb holds it in its framebuffer file (an XWD picture)."""
        with open(os.path.join(self.fb_dir.name, "Xvfb_screen0"), "rb") as fb:
            return fb.read()

    def start_program(self):
        self.env = self.env | {"WINEPREFIX": self.prefix, "WINEDEBUG": "-all,+relay",
                               "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d"}
        self.relay = tempfile.NamedTemporaryFile(prefix="tagwender-relay-")
        self.app_output = tempfile.TemporaryFile()
        self.app = self._spawn([WINE, self.program], env=self.env, stdout=self.app_output,
                               stderr=self.relay, cwd=self.folder)

    def beeps(self):
        """The calls of MessageBeep(0) so far."""
        with open(self.relay.name, "rb") as log_file:
            return log_file.read().count(b"Call user32.MessageBeep(00000000)")

    def frame_place(self, window):
        """The top-left of the window manager's frame around window."""
        left, top, _, _ = self.geometry(window)
        out = self.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], check=False).stdout
        numbers = [int(n) for n in re.findall(r"\d+", out.partition("=")[2])]
        if len(numbers) != 4:
            return None
        return left - numbers[0], top - numbers[2]

    def stacking(self):
        """The ids of the mapped top-level windows under the root, bottom first."""
        out = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
        return [int(n, 16) for n in re.findall(r"0x[0-9a-f]+", out)]


def set_relay_filter(prefix):
    """Limits Wine's relay log to MessageBeep, so that it costs next to nothing."""
    subprocess.run([WINE, "reg", "add", r"HKCU\Software\Wine\Debug", "/v", "RelayInclude", "/t", "REG_SZ",
                    "/d", "user32.MessageBeep", "/f"],
                   env=os.environ | {"WINEPREFIX": prefix, "WINEDEBUG": "-all"}, check=True,
                   capture_output=True, timeout=120)


def near(place, expected):
    """Whether openbox's frame is where the program put the Windows frame, within the few pixels by
    which openbox's frame metrics differ from those Wine gives the program."""
    return place is not None and all(abs(a - b) <= 4 for a, b in zip(place, expected))


def start(prefix, folder):
    session = WineSession(prefix, folder)
    session.start_x_server()
    session.start_window_manager()
    session.start_program()
    # Wine's first start in a prefix brings up its services too: a longer wait than for Linux.
    main_id = wait_until("the main window", lambda: session.visible_windows(rw.MAIN_TITLE), timeout=60,
                         alive=session.app)[0]
    seen = []
    try:
        wait_until("the main window's client below its frame at its place",
                   lambda: seen.append(session.geometry(main_id)[:2]) or near(seen[-1], MAIN_CLIENT),
                   alive=session.app)
    except Failure as failure:
        session.close()
        raise Failure(f"{failure}: the client is at {seen[-1] if seen else None}") from None
    return session, rw.MainWindow(session, main_id)


def choose(w, box, index):
    """Selects the item index of a list: a click on it, Home, then Down as often as index says."""
    w.click_item(box, 0)
    w.key("Home", *(["Down"] * index))


def ask(w, month, day, year):
    """Enters the inputs of one case and presses OK with the mouse."""
    w.focus()
    choose(w, rw.MONTH_LIST, month)
    if day is not None:
        choose(w, rw.DAY_LIST, day)
    w.click_centre(rw.YEAR_EDIT)
    w.key("ctrl+a", "BackSpace")
    if year:
        w.type(year)
    w.click_centre(rw.OK_BUTTON)


def check_notice(s, w, title, centred):
    notice = s.wait_for_window(title)
    wait_until(f'the frame of "{title}"', lambda: s.frame_place(notice) is not None)
    place = s.geometry(notice)[:2]
    if centred:
        frame = ((SCREEN[0] - NOTICE_OUTER[0]) // 2, (SCREEN[1] - NOTICE_OUTER[1]) // 2)
        check(near(place, client_below(frame)),
              f'"{title}": client at {place}, expected below a frame centred at {frame}')
    # Modal: a click on the main window's year field leaves the notice in front and active.
    w.click_centre(rw.YEAR_EDIT)
    time.sleep(0.3)
    order = s.stacking()
    check(order.index(int(notice)) > order.index(int(w.id)),
          f'"{title}" went below the main window after a click on it')
    check(s.visible_windows(title), f'"{title}" closed after a click on the main window')
    s.take_focus(notice)
    if centred:
        s.click_in(notice, rw.NOTICE_OK_BUTTON)
        how = "its OK button"
    else:
        s.xdotool("key", "Return")
        how = "Return"
    s.wait_window_gone(title)
    log(f'"{title}": client at {place}, modal, above the main window after a click on it, closed by {how}')


def close_help_by_return(s):
    """Waits for the help window, then closes it by Return."""
    help_window = s.wait_for_window(HELP_TITLE)
    s.take_focus(help_window)
    s.xdotool("key", "Return")
    s.wait_window_gone(HELP_TITLE)


def drive_job(s, w):
    """The whole job by mouse and by keys, the five notices, the menu, help and About."""
    _, _, width, height = s.geometry(w.id)
    check((width, height) == (rw.CLIENT_WIDTH, rw.CLIENT_HEIGHT), f"client size {width}x{height}")
    w.wait_background(rw.SILVER, "at start")
    log(f"main window: client at {s.geometry(w.id)[:2]} below its frame at {rw.MAIN_LEFT},{rw.MAIN_TOP}, "
        f"openbox's frame at {s.frame_place(w.id)}, client {width}x{height}, silver")

    # By keys alone from the start: Home selects the first month and the first day in lists with
    # nothing selected, so that 1 January 1902 is answered.
    w.focus()
    w.key("Home", "Tab", "Home", "Tab")
    w.type("1902")
    w.key("Return")
    try:
        w.wait_background(rw.GREEN, "Home, Tab, Home, Tab, 1902, Return from the start")
    finally:
        check(not s.visible_windows(rw.MISSING_TITLE),
              "Home, Tab, Home, Tab, 1902, Return gave the missing-input notice: Home selected nothing")
    log("Home, Tab, Home, Tab, 1902, Return from the start: green (a Wednesday)")
    rw.answer_1_january_1901(w, "1 January 1901 by the mouse")
    log("1 January 1901 by the mouse: teal")
    w.click_item(rw.DAY_LIST, 0)
    w.wait_background(rw.TEAL, "a click on a day")  # nothing changes before OK
    # 9 September 2025 by keys alone: the month list, Tab, the day list, Tab, the year, Return.
    w.click_centre(rw.YEAR_EDIT)
    w.key("ctrl+a", "BackSpace", "shift+Tab", "shift+Tab", "Home", *(["Down"] * 8), "Tab", "Home",
          *(["Down"] * 8), "Tab")
    w.type("2025")
    w.key("Return")
    w.wait_background(rw.TEAL, "9 September 2025 by keys")
    log("9 September 2025 by keys: teal (a Tuesday)")

    for title, (month, day, year), centred in NOTICES:
        before = s.beeps()
        ask(w, month, day, year)
        check_notice(s, w, title, centred)
        beeps = s.beeps() - before
        check(beeps == 1, f'"{title}" came with {beeps} beeps, expected 1')
    log("five notices, one beep each")

    # The Help menu's drop-down: drawn (not black), and its first entry opens the help window.
    w.focus()
    w.click(50, -10)
    time.sleep(0.5)
    pixel = s.screen()
    drop = [pixel(w.left + 60 + x, w.top + rw.MENU_BAR_HEIGHT + 4 + y) for x in range(0, 120, 10)
            for y in range(0, 36, 6)]
    check(any(p != BLACK for p in drop), "the Help menu's drop-down is black on the screen")
    log(f"Help drop-down drawn on the screen: {len(set(drop))} colours")
    w.key("Down", "Return")
    close_help_by_return(s)
    log("the drop-down's first entry opened the help window, Return closed it")
    w.focus()
    w.key("alt+h")
    close_help_by_return(s)
    log("Alt+H: the help window, closed by Return")
    w.focus()
    w.click(50, -10)
    w.key("Down", "Down", "Return")
    about = s.wait_for_window(ABOUT_TITLE)
    log("the About box from the Help menu")
    s.take_focus(about)
    s.xdotool("key", "Return")
    s.wait_window_gone(ABOUT_TITLE)


def way_out(prefix, folder, name, act):
    s, w = start(prefix, folder)
    try:
        rw.run_showing_output(s, lambda *_: (act(s, w), rw.check_ended_with_0(s, name)))
        log(f"{name}: exit code 0")
    finally:
        s.close()


def main():
    prefix, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    set_relay_filter(prefix)
    s, w = start(prefix, folder)
    try:
        rw.run_showing_output(s, lambda *_: drive_job(s, w))
        w.focus()
        w.click_centre(rw.CLOSE_BUTTON)
        rw.check_ended_with_0(s, "the Close button")
        log("Close button: exit code 0")
    finally:
        s.close()
    way_out(prefix, folder, "Alt+C", lambda s, w: (w.focus(), w.key("alt+c")))
    way_out(prefix, folder, "the File menu", lambda s, w: (w.focus(), w.click(15, -10)))
    way_out(prefix, folder, "the window's close command",
            lambda s, w: (w.focus(), s.xdotool("key", "--clearmodifiers", "alt+F4")))
    print("windows real-window test: passed")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
