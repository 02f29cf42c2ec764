#!/usr/bin/env python3
"""What a blind user hears: the real program used with Debian's screen reader Orca.

Usage: screen_reader_test.py [--transcript FILE] [--orca-log FILE] [--keep-going] PROGRAM

The test runs in a PID namespace of its own (unshare), so that Orca, which refuses to start while
another Orca of the same user runs, neither sees nor disturbs a screen reader the user may run.
There it starts a private X server (Xvfb) with a window manager (openbox), a private D-Bus
session, and Orca with a private home, no speech synthesiser (SPEECHD_CMD=false: Orca still logs
every utterance) and its debug log on a pseudo-terminal, so that the log comes line by line. Once
Orca's log says it is ready, the test starts PROGRAM and uses it by real key presses (xdotool):
it answers dates from a list, from the year field and from the OK button, makes each of the five
mistakes, has Orca read the status bar (the last answer) again, opens the help window and the
About box, and hears each list announced with all its rows. It holds for Orca 43 (Debian 12,
Qt 6.4) and Orca 48 (Debian 13, Qt 6.8) alike. After each step it waits, with a time limit, until Orca has said what a blind user must
hear (the "SPEECH OUTPUT" lines of its log) and, for an answer, shown the line on a braille
display (its "BRAILLE LINE" lines: Orca logs them with no display attached), and checks what must
not be said: a role word before an answer, an answer that merely stays after a notice. Every wait
has a time limit, and every process the test starts ends with it.

Exit codes: 0 passed, 1 failed, 77 skipped (no PID namespace can be made here; the reason is
printed).
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "accessibility"))
from main_window_tree_test import (  # noqa: E402 - the helpers live beside the tree test
    Failure, die_with_parent, end_group, new_group_dying_with_parent, output_within, start_x_server)

SKIP = 77
SESSION_TIMEOUT = 150  # seconds for everything inside the namespace
READY_TIMEOUT = 40     # seconds for Orca to start, and for the program to be spoken
STEP_TIMEOUT = 15      # seconds for Orca to say what one key press makes it say
# The line of Orca's log that says it listens for events: Orca 43's, then Orca 48's.
ORCA_READY = ("ORCA: Starting registry", "Starting Atspi main event loop")
SETTLE = 0.4           # seconds without new speech after a step before the next key press

WEEKDAY_TUESDAY = "War/ist/wird ein Tuesday."
WEEKDAY_MONDAY = "War/ist/wird ein Monday."
WEEKDAY_WEDNESDAY = "War/ist/wird ein Wednesday."
ANSWERS = [WEEKDAY_TUESDAY, WEEKDAY_MONDAY, WEEKDAY_WEDNESDAY]
MAIN_TITLE = "Tagwender"
YEAR_CAPTION = "Ein Jahr zwischen 1901 und 2099 eintippen:"

# The notices, as a blind user must hear them: the caption, then the whole message, then OK.
LETTERS = ("Den Fingern eine Pause gönnen",
           "Sie müssen ein Jahr in Zahlenformat eintippen, nicht anhand Buchstaben. Tippen Sie, zB, "
           "das Jahr, das dem Wendepunkt des Jahrhunderts entspricht, so: 2000 statt so: Zweitausend.")
MISSING = ("Sie haben was vergessen",
           "Sie müssen zunächst einen Monat sowie ein Datum auswählen, und ein Jahr eintippen, bevor "
           "Sie den OKbefehlsschaltfläche auswählen.")
YEAR_RANGE = ("Sie fallen aus dem Rahmen",
              "Sie müssen ein Jahr zwischen 1901 und 2099 (all beide mit angeschlossen) eintippen.")
THIRTY_DAYS = ("Einige Monaten haben nur 30 Tage",
               "April, Juni, September und November haben je nur 30 Tage. Wählen Sie eine Nummer "
               "zwischen 1 und 30 (alle beide auch gültig) wenn es um diese Monate geht.")
FEBRUARY = ("Februar ist von kurzer Dauer",
            "Februar hat nur 28 Tage pro Monat, außer in Schaltjahren, wann es 29 hat. Schaltjahre "
            "sind diejenigen, die man in vier teilen kann ohne einen übrigbleibenden Rest. Am "
            "Wendepunkt eines Jahrhunderts, aber, ist es nur dann ein Schaltjahr, wenn das Jahr in "
            "vierhundert teilen läßt, ohne daß es einen Rest gibt.")
HELP = ("Wie sollte ich es machen, denn?",
        "Um den Wochentag eines bestimmten Datum aus der Vergangenheit oder in der Zukunft ausfindig "
        "zu machen: 1) Wählen Sie einen Monat von der Liste oben links aus.")
ABOUT = ("Über Tagwender", "Tagwender Version 1.0 © 2026 Tagwender-Entwickler Freie Software unter "
         "der MIT-Lizenz.")
NOTICE_TEXTS = [LETTERS[1], MISSING[1], YEAR_RANGE[1], THIRTY_DAYS[1], FEBRUARY[1]]
# What a step that says it must say once only, not twice.
SAID_ONCE = ANSWERS + NOTICE_TEXTS + [HELP[1], ABOUT[1]]


def normalise(text):
    """One blank between words, as a listener hears them."""
    return " ".join(text.split())


# ---- isolation -------------------------------------------------------------------------------

def namespace_command():
    """The unshare command that gives this test a PID namespace of its own, or (None, reasons)."""
    tries = [["unshare", "--pid", "--fork", "--mount-proc"]]
    if os.geteuid() != 0:
        tries.append(["unshare", "--user", "--map-root-user", "--pid", "--fork", "--mount-proc"])
    reasons = []
    for command in tries:
        try:
            probe = subprocess.run(command + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   text=True, timeout=10)
        except (OSError, subprocess.TimeoutExpired) as error:
            reasons.append("%s: %s" % (" ".join(command), error))
            continue
        if probe.returncode == 0:
            return command, None
        reasons.append("%s: %s" % (" ".join(command), probe.stderr.strip() or "exit %d" % probe.returncode))
    return None, reasons


def outer(program, options):
    if not os.access(program, os.X_OK):
        raise Failure("no program at %s" % program)
    missing = [tool for tool in ("orca", "Xvfb", "openbox", "xdotool", "dbus-run-session", "unshare")
               if shutil.which(tool) is None]
    if missing:
        raise Failure("not installed: %s (scripts/install-deps installs them)" % ", ".join(missing))
    command, reasons = namespace_command()
    if command is None:
        print("SKIP: Orca must run in a PID namespace of its own, so that it neither sees nor "
              "disturbs the user's own screen reader, and none can be made here:")
        for reason in reasons:
            print("  " + reason)
        return SKIP
    # The namespace ends with its first process, and everything in it with the namespace.
    inner_command = command + [sys.executable, os.path.abspath(__file__), "--isolated"] + options + [program]
    isolated = subprocess.Popen(inner_command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                preexec_fn=new_group_dying_with_parent)
    try:
        output, _ = isolated.communicate(timeout=SESSION_TIMEOUT + 20)
    except subprocess.TimeoutExpired:
        end_group(isolated)
        output, _ = isolated.communicate()
        raise Failure("no result within %d s; output:\n%s" % (SESSION_TIMEOUT + 20, output))
    finally:
        end_group(isolated)
    sys.stdout.write(output)
    if isolated.returncode != 0:
        raise Failure("the check in its namespace failed (exit %d)" % isolated.returncode)
    return 0


def isolated(program, options):
    """Runs as the first process of the namespace: X server, window manager, D-Bus session."""
    xvfb = openbox = session = None
    home = tempfile.TemporaryDirectory(prefix="tagwender-orca-")
    try:
        xvfb, display = start_x_server()
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display, "LANG": "C.UTF-8",
               "HOME": home.name}
        for name in ("CONFIG", "DATA", "CACHE", "STATE"):
            env["XDG_%s_HOME" % name] = os.path.join(home.name, name.lower())
        env["XDG_RUNTIME_DIR"] = os.path.join(home.name, "runtime")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        openbox = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=new_group_dying_with_parent)
        command = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--session"] + options
        command.append(program)
        session = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                   preexec_fn=new_group_dying_with_parent)
        output = output_within(session, SESSION_TIMEOUT)
        sys.stdout.write(output)
        if session.returncode != 0:
            raise Failure("the check inside the session failed (exit %d)" % session.returncode)
        print("PASS")
    finally:
        end_group(session)
        end_group(openbox)
        end_group(xvfb)
        home.cleanup()
    return 0


# ---- inside the session ----------------------------------------------------------------------

class OrcaLog:
    """Orca's debug log, read from the master side of a pseudo-terminal: Python opens a terminal
    line-buffered, so each line arrives as Orca writes it."""

    SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{.*)?$")
    BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'$")

    def __init__(self):
        self.master, slave = os.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        self._slave = slave
        self._lock = threading.Condition()
        self.lines = []
        self.speech = []
        self.braille = []  # the lines Orca would show on a braille display
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self._lock:
                for raw in complete:
                    line = raw.decode("utf-8", "replace").rstrip("\r")
                    self.lines.append(line)
                    match = self.SPEECH.search(line)
                    if match:
                        self.speech.append(normalise(match.group(1)))
                    match = self.BRAILLE.search(line)
                    if match:
                        self.braille.append(match.group(1))
                self._lock.notify_all()

    def wait_line(self, what, predicate, timeout):
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for line in self.lines:
                    if predicate(line):
                        return line
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise Failure("%s: not in Orca's log after %d s" % (what, timeout))
                self._lock.wait(remaining)

    def heard(self, start):
        with self._lock:
            return list(self.speech[start:])

    def brailled(self, start):
        with self._lock:
            return list(self.braille[start:])

    def wait_brailled(self, start, line, timeout=STEP_TIMEOUT):
        """Waits until Orca has shown the line, whole, on the braille display since line start."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while line not in self.braille[start:]:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    shown = "\n  ".join(map(repr, self.braille[start:])) or "(nothing)"
                    raise Failure("Orca did not show %r on the braille display within %d s; it showed:\n  %s"
                                  % (line, timeout, shown))
                self._lock.wait(remaining)

    def wait_spoken(self, start, phrases, timeout=STEP_TIMEOUT):
        """Waits until the phrases were spoken, in this order, since utterance start, and then until
        Orca has been quiet for a moment; returns the utterances since start."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                missing = first_missing(self.speech[start:], phrases)
                if missing is None:
                    break
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise Failure("Orca did not say %r within %d s; it said:\n  %s" % (
                        missing, timeout, "\n  ".join(self.speech[start:]) or "(nothing)"))
                self._lock.wait(remaining)
            count = len(self.speech)
            quiet_from = time.monotonic()
            while time.monotonic() - quiet_from < SETTLE and time.monotonic() < deadline:
                self._lock.wait(SETTLE)
                if len(self.speech) != count:
                    count = len(self.speech)
                    quiet_from = time.monotonic()
            return list(self.speech[start:])


def shown_again(heard, phrase):
    """Whether Orca spoke the main window between two readings of phrase: the window that says it
    was shown, left for the main window and shown again, and each showing is read once. (As a menu
    closes, the toolkit gives the main window the focus back, and a window the menu's entry opened
    becomes active after that; Orca 48, behind the events, presents all three.)"""
    at = [i for i, utterance in enumerate(heard) if normalise(phrase) in utterance]
    between = heard[at[0] + 1:at[-1]] if len(at) == 2 else []
    return any(utterance.strip(" .") == MAIN_TITLE for utterance in between)


class AnyOf(tuple):
    """A phrase that may be said in any of these words: the screen readers of the two Debian
    releases name some roles differently."""

    def __new__(cls, *phrases):
        return super().__new__(cls, phrases)


def first_missing(utterances, phrases):
    """The first of phrases not found in the utterances after the one before it, or None."""
    text = " | ".join(utterances)
    at = 0
    for phrase in phrases:
        alternatives = phrase if isinstance(phrase, AnyOf) else (phrase,)
        found = [(text.find(normalise(p), at), p) for p in alternatives]
        found = [(where, p) for where, p in found if where >= 0]
        if not found:
            return phrase
        where, said = min(found)
        at = where + len(normalise(said))
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True, timeout=STEP_TIMEOUT)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True, timeout=STEP_TIMEOUT)


# One step: what the user does, what Orca must then say (in this order) and what it must not say;
# for an answer also the line the braille display must show.
# The months and days are chosen by typing their first letters, as a list lets one.
# An answer is spoken as the line alone, with no role word before it, and shown so in braille.
# The year field, when the focus comes back to it, is read with its whole year, selected or not.
ANSWER_FORBIDS = NOTICE_TEXTS + ["notification"]
# A list is announced with all its rows, not only those on screen.
DAYS_LIST = "List with 31 items"
MONTHS_LIST = "List with 12 items"
# Orca's command that reads the window's status bar (Orca+Enter on the keypad, pressed twice);
# pressed once, the same keys read the window's title.
READ_STATUS_BAR = ("Insert+KP_Enter", "Insert+KP_Enter")
# Orca counts two presses as one double press only when it handles them within half a second of
# each other, which a loaded machine can miss; such a step is tried again, a second apart.
TRIES = {"read the status bar: the last answer again": 3}


def steps():
    notice_forbids = ANSWERS
    return [
        ("Home in the month list with nothing selected: the first month", lambda: key("Home"), ["Januar"], []),
        ("a month from the list", lambda: type_text("s"), ["September"], []),
        ("a day from the list", lambda: (key("Tab"), type_text("9")), ["Ein Datum erwählen:", DAYS_LIST, "9"], []),
        ("a year, and Return in the year field", lambda: (key("Tab"), type_text("2025"), key("Return")),
         [WEEKDAY_TUESDAY], ANSWER_FORBIDS, WEEKDAY_TUESDAY),
        ("Return again: the same answer again", lambda: key("Return"), [WEEKDAY_TUESDAY], ANSWER_FORBIDS,
         WEEKDAY_TUESDAY),
        ("OK pressed with the space bar", lambda: (key("Tab"), key("space")), ["OK", WEEKDAY_TUESDAY],
         ANSWER_FORBIDS, WEEKDAY_TUESDAY),
        ("another day in the list, Return there", lambda: (key("shift+Tab", "shift+Tab"), key("Down"),
                                                           key("Return")),
         ["10", WEEKDAY_WEDNESDAY], ANSWER_FORBIDS, WEEKDAY_WEDNESDAY),
        ("letters for the year", lambda: (key("Tab"), key("ctrl+a"), type_text("abcd"), key("Return")),
         LETTERS + ("OK",), notice_forbids),
        ("the letters notice closed", lambda: key("Return"), [YEAR_CAPTION], notice_forbids),
        ("nothing chosen", lambda: key("Return"), MISSING + ("OK",), notice_forbids),
        ("the missing-input notice closed", lambda: key("Return"), [YEAR_CAPTION], notice_forbids),
        ("a year out of range", lambda: (key("shift+Tab", "shift+Tab"), type_text("m"), key("Tab"),
                                         type_text("1"), key("Tab"), type_text("1900"), key("Return")),
         ("Ein Datum erwählen:", DAYS_LIST, "Einen Monat erwählen:", MONTHS_LIST) + YEAR_RANGE + ("OK",),
         notice_forbids),
        ("the year-range notice closed", lambda: key("Return"), [YEAR_CAPTION, "1900"], notice_forbids),
        ("31 April", lambda: (key("shift+Tab", "shift+Tab"), type_text("a"), key("Tab"), type_text("31"),
                              key("Tab"), key("ctrl+a"), type_text("2000"), key("Return")),
         THIRTY_DAYS + ("OK",), notice_forbids),
        ("the thirty-days notice closed", lambda: key("Return"), [YEAR_CAPTION, "2000"], notice_forbids),
        ("back into the year field by Tab", lambda: key("shift+Tab", "Tab"), [YEAR_CAPTION, "2000 selected"],
         notice_forbids),
        # Orca 48 is slower than the keys: Return waits until it has spoken the day, as a user would,
        # or it speaks the day list's focus after the notice has come up, and the notice again.
        ("February, 30", lambda: (key("shift+Tab", "shift+Tab"), type_text("f"), key("Tab"), type_text("30")),
         ["Februar", DAYS_LIST], notice_forbids),
        ("30 February", lambda: key("Return"), FEBRUARY + ("OK",), notice_forbids),
        # The focus back in the day list: Orca 43 names the list, Orca 48 the row that has the focus.
        ("the February notice closed", lambda: key("Return"), [AnyOf("Ein Datum erwählen:", "30.")],
         notice_forbids),
        ("read the status bar: the last answer again", lambda: key(*READ_STATUS_BAR),
         [AnyOf("statusbar", "status bar"), WEEKDAY_WEDNESDAY], NOTICE_TEXTS + [WEEKDAY_TUESDAY]),
        ("the help window", lambda: key("alt+h"), HELP + ("OK",), notice_forbids),
        ("the help window closed", lambda: key("Return"), [], notice_forbids),
        # Return waits until Orca has spoken the entry: a reader behind the keys speaks the list,
        # which has the focus again as the menu closes, after the About box has come up.
        ("the About entry of the Help menu", lambda: (key("alt"), key("Right"), key("Return"), key("Down")),
         ["Help", ABOUT[0]], notice_forbids),
        ("the About box from the menu", lambda: key("Return"), ABOUT + ("OK",), notice_forbids),
        ("the About box closed", lambda: key("Return"), [MAIN_TITLE], notice_forbids),
    ]


def session(program, transcript, orca_log, keep_going):
    log = OrcaLog()
    env = dict(os.environ, SPEECHD_CMD="false", GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
    orca = subprocess.Popen(["orca", "--debug-file", log.path], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
    tagwender = None
    try:
        log.wait_line("Orca's start", lambda line: any(ready in line for ready in ORCA_READY), READY_TIMEOUT)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
            env.pop(name, None)
        start = len(log.heard(0))
        tagwender = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=die_with_parent)
        log.wait_spoken(start, [MAIN_TITLE, "Einen Monat erwählen:"], READY_TIMEOUT)
        failures = []
        for what, act, expected, forbidden, *braille in steps():
            start, braille_start = len(log.heard(0)), len(log.brailled(0))
            tries = TRIES.get(what, 1)
            for attempt in range(1, tries + 1):
                if attempt > 1:
                    time.sleep(1.0)
                act()
                timeout = 4 if keep_going or attempt < tries else STEP_TIMEOUT
                try:
                    heard = log.wait_spoken(start, expected, timeout)
                    for line in braille:
                        log.wait_brailled(braille_start, line, timeout)
                    break
                except Failure as failure:
                    if attempt < tries:
                        continue
                    if not keep_going:
                        raise
                    failures.append("%s: %s" % (what, failure))
                    heard = log.heard(start)
            print("%s:" % what, flush=True)
            for utterance in heard:
                print("    %s" % utterance, flush=True)
            for phrase in forbidden:
                if any(normalise(phrase) in utterance for utterance in heard):
                    failures.append("%s: Orca said %r" % (what, phrase))
            for phrase in SAID_ONCE:
                times = sum(utterance.count(normalise(phrase)) for utterance in heard)
                if phrase in expected and times != 1 and not (times == 2 and shown_again(heard, phrase)):
                    failures.append("%s: Orca said %r %d times" % (what, phrase, times))
            if tagwender.poll() is not None:
                raise Failure("the program ended (exit %d) at: %s" % (tagwender.returncode, what))
        if failures:
            raise Failure("\n".join(failures))
    finally:
        if transcript:
            with open(transcript, "w", encoding="utf-8") as out:
                out.write("\n".join(line for line in log.lines if "SPEECH OUTPUT" in line) + "\n")
        if orca_log:
            with open(orca_log, "w", encoding="utf-8") as out:
                out.write("\n".join(log.lines) + "\n")
        for process in (tagwender, orca):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--isolated", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--session", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--transcript", help="write Orca's SPEECH OUTPUT lines to this file")
    parser.add_argument("--orca-log", help="write Orca's whole debug log to this file")
    parser.add_argument("--keep-going", action="store_true",
                        help="after a step that fails, go on with the next (to see all that is said)")
    parser.add_argument("program")
    args = parser.parse_args(argv[1:])
    # What the inner runs are told of the outer run's own options.
    options = (["--transcript", os.path.abspath(args.transcript)] if args.transcript else []) + \
        (["--orca-log", os.path.abspath(args.orca_log)] if args.orca_log else []) + \
        (["--keep-going"] if args.keep_going else [])
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    try:
        if args.session:
            return session(args.program, args.transcript, args.orca_log, args.keep_going)
        if args.isolated:
            return isolated(args.program, options)
        return outer(args.program, options)
    except Failure as failure:
        print("FAIL:", failure)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
