#!/usr/bin/python3
"""Calls that any client on the accessibility bus may send, at and past the ends of what they ask
about: the program answers each within a time limit, with an answer that says what is there, and
goes on working.

Usage: edge_calls_test.py lists|year PROGRAM

Runs PROGRAM in a private X server and D-Bus session (as main_window_tree_test.py does).

lists: asks each list's table for places outside it (rows before the first and after the last, a
second column, child indexes outside, the largest and smallest row numbers): extents, selection,
the cell's index and the rows' and columns' descriptions. A place outside has no cell: empty
extents, not selected, no description; a place inside is answered as before.

year: types texts into the year field (a year, letters, empty, one character, two words, two
sentences) and asks the field's text for the character, word, sentence and line before, at and
after every offset from before the start to past the end, with every boundary and granularity,
and for the attribute run at each character. Each answer must be the text between the offsets it
gives, hold the offset it was asked at, and the line and the attribute run are the whole text: a
screen reader speaks the run it is given.

Either way the window then still reads, and a date still gets its answer.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_window_tree_test as tree  # noqa: E402  (the session, waits and AT-SPI helpers)
from main_window_tree_test import Failure, check  # noqa: E402
from modal_block_test import MainWindow  # noqa: E402

HEADING = "answered:"
SESSION_TIMEOUT = 90
# A call the program answers at all it answers within milliseconds; the client library waits this
# long (in ms) before it gives up on an answer.
ANSWER_LIMIT_MS = 3000
INT_MAX, INT_MIN = 2**31 - 1, -2**31


class Refused:
    """An error the program sent back in place of an answer: an answer all the same."""

    def __init__(self, message):
        self.message = message

    def __repr__(self):
        return "refused (%s)" % self.message


class Caller:
    """Sends one call at a time and fails where the program ends or gives no answer."""

    def __init__(self, program):
        self.program = program
        self.count = 0

    def ask(self, what, call):
        from gi.repository import GLib
        self.count += 1
        try:
            answer = call()
        except GLib.Error as error:
            answer = Refused(error.message)
        code = self.program.poll()
        if code is not None:
            raise Failure("%s: the program ended (%s)" % (what, "signal %d" % -code if code < 0 else "exit %d" % code))
        if isinstance(answer, Refused) and any(
                sign in answer.message for sign in ("Timeout", "NoReply", "Did not receive a reply")):
            raise Failure("%s: no answer within %d ms" % (what, ANSWER_LIMIT_MS))
        return answer


def no_cell(answer):
    """A child index outside the table: no cell (or, where the bridge reports one, one at row and
    column -1 with empty extents), not selected."""
    if isinstance(answer, Refused):
        return True
    found, row, column, row_extent, column_extent, selected = answer
    return not selected and (not found or (row, column, row_extent, column_extent) == (-1, -1, 0, 0))


def table_cases(rows):
    """What a list of that many rows answers at each place: (call, ask, expected answer or test)."""
    return [
        # Outside the table.
        ("GetRowExtentAt(-1, 0)", lambda t: t.getRowExtentAt(-1, 0), 0),
        ("GetRowExtentAt(%d, 0)" % rows, lambda t: t.getRowExtentAt(rows, 0), 0),
        ("GetRowExtentAt(0, 1)", lambda t: t.getRowExtentAt(0, 1), 0),
        ("GetColumnExtentAt(0, 1)", lambda t: t.getColumnExtentAt(0, 1), 0),
        ("GetColumnExtentAt(-1, 0)", lambda t: t.getColumnExtentAt(-1, 0), 0),
        ("GetColumnExtentAt(%d, -1)" % INT_MAX, lambda t: t.getColumnExtentAt(INT_MAX, -1), 0),
        ("IsSelected(-1, 0)", lambda t: t.isSelected(-1, 0), False),
        ("IsSelected(%d, 0)" % rows, lambda t: t.isSelected(rows, 0), False),
        ("IsSelected(0, 1)", lambda t: t.isSelected(0, 1), False),
        ("GetRowColumnExtentsAtIndex(-1)", lambda t: t.getRowColumnExtentsAtIndex(-1), no_cell),
        ("GetRowColumnExtentsAtIndex(%d)" % rows, lambda t: t.getRowColumnExtentsAtIndex(rows), no_cell),
        ("GetRowColumnExtentsAtIndex(%d)" % INT_MIN, lambda t: t.getRowColumnExtentsAtIndex(INT_MIN), no_cell),
        ("GetIndexAt(-1, 0)", lambda t: t.getIndexAt(-1, 0), lambda a: isinstance(a, Refused) or a == -1),
        ("GetIndexAt(0, 1)", lambda t: t.getIndexAt(0, 1), lambda a: isinstance(a, Refused) or a == -1),
        ("GetRowDescription(%d)" % INT_MAX, lambda t: t.getRowDescription(INT_MAX), ""),
        ("GetRowDescription(%d)" % INT_MIN, lambda t: t.getRowDescription(INT_MIN), ""),
        ("GetRowDescription(-1)", lambda t: t.getRowDescription(-1), ""),
        ("GetRowDescription(%d)" % rows, lambda t: t.getRowDescription(rows), ""),
        ("GetColumnDescription(%d)" % INT_MAX, lambda t: t.getColumnDescription(INT_MAX), ""),
        ("GetColumnDescription(1)", lambda t: t.getColumnDescription(1), ""),
        # Inside it, as before.
        ("GetRowExtentAt(2, 0)", lambda t: t.getRowExtentAt(2, 0), 1),
        ("GetColumnExtentAt(%d, 0)" % (rows - 1), lambda t: t.getColumnExtentAt(rows - 1, 0), 1),
        ("IsSelected(2, 0)", lambda t: t.isSelected(2, 0), False),
        ("GetRowColumnExtentsAtIndex(2)", lambda t: t.getRowColumnExtentsAtIndex(2), (True, 2, 0, 1, 1, False)),
        ("GetIndexAt(2, 0)", lambda t: t.getIndexAt(2, 0), 2),
        ("GetRowDescription(2)", lambda t: t.getRowDescription(2), "3"),
        ("GetColumnDescription(0)", lambda t: t.getColumnDescription(0), "1"),
    ]


def ask_lists(caller, main):
    for box in (main.months, main.days):
        table = box.queryTable()
        for what, call, expected in table_cases(box.childCount):
            what = "%s: %s" % (box.name, what)
            answer = caller.ask(what, lambda: call(table))
            if isinstance(answer, tuple) or hasattr(answer, "__iter__") and not isinstance(answer, str):
                answer = tuple(answer)
            fits = expected(answer) if callable(expected) else answer == expected
            check(fits, "%s answered %r, not %r" % (what, answer, expected if not callable(expected) else "no cell"))
            print("  %s: %r" % (what, answer))


# The texts typed into the year field: a year, letters, nothing, one character, two words, two
# sentences.
TEXTS = ["1999", "19a1", "2099", "", "7", "19 9", "1.9."]


def boundaries():
    import pyatspi
    return [("CHAR", pyatspi.TEXT_BOUNDARY_CHAR), ("WORD_START", pyatspi.TEXT_BOUNDARY_WORD_START),
            ("WORD_END", pyatspi.TEXT_BOUNDARY_WORD_END), ("SENTENCE_START", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
            ("SENTENCE_END", pyatspi.TEXT_BOUNDARY_SENTENCE_END), ("LINE_START", pyatspi.TEXT_BOUNDARY_LINE_START),
            ("LINE_END", pyatspi.TEXT_BOUNDARY_LINE_END)]


def granularities():
    from gi.repository import Atspi
    return [("CHAR", Atspi.TextGranularity.CHAR), ("WORD", Atspi.TextGranularity.WORD),
            ("SENTENCE", Atspi.TextGranularity.SENTENCE), ("LINE", Atspi.TextGranularity.LINE),
            ("PARAGRAPH", Atspi.TextGranularity.PARAGRAPH)]


def check_piece(what, piece, text, offset, where):
    """A piece of text with its offsets, asked before, at or after offset, as it must be."""
    check(not isinstance(piece, Refused), "%s was refused: %s" % (what, piece))
    string, start, end = piece
    if start < 0 or end < 0:
        check(string == "" and (start, end) == (-1, -1), "%s answered %r at %d-%d" % (what, string, start, end))
        return
    check(0 <= start <= end <= len(text) and string == text[start:end],
          "%s answered %r at %d-%d, where the text is %r" % (what, string, start, end, text))
    if where == "at" and 0 <= offset < len(text):
        check(start <= offset < end, "%s answered %r at %d-%d, which does not hold %d" % (what, string, start, end, offset))
    elif where == "before" and 0 <= offset <= len(text):
        check(end <= offset, "%s answered %r at %d-%d, which is not before %d" % (what, string, start, end, offset))
    elif where == "after" and 0 <= offset <= len(text):
        check(start > offset, "%s answered %r at %d-%d, which is not after %d" % (what, string, start, end, offset))


def ask_year(caller, main):
    year = main.year
    for text in TEXTS:
        year.queryEditableText().setTextContents(text)
        tree.wait_for("the year text %r" % text, lambda: year.queryText().getText(0, -1) == text)
        field = year.queryText()
        check(field.caretOffset == len(text), "after %r the caret is at %d" % (text, field.caretOffset))
        n = len(text)
        for name, boundary in boundaries():
            for offset in range(-1, n + 2):
                for where, call in (("before", field.getTextBeforeOffset), ("at", field.getTextAtOffset),
                                    ("after", field.getTextAfterOffset)):
                    what = "%r: GetText%sOffset(%d, %s)" % (text, where.capitalize(), offset, name)
                    piece = caller.ask(what, lambda: tuple(call(offset, boundary)))
                    check_piece(what, piece, text, offset, where)
                    # A line of the field is the whole text, wherever it is asked.
                    if where == "at" and name.startswith("LINE") and 0 <= offset <= n and n > 0:
                        check(piece[0] == text, "%s answered %r, not the whole line %r" % (what, piece[0], text))
                    # At the end, the word or sentence at it is the last one, which ends there.
                    if where == "at" and offset == n and n > 0 and not name.startswith("CHAR"):
                        check(piece[2] == n and piece[0], "%s answered %r" % (what, piece))
        for name, granularity in granularities():
            for offset in range(-1, n + 2):
                what = "%r: GetStringAtOffset(%d, %s)" % (text, offset, name)
                answer = caller.ask(what, lambda: field.getStringAtOffset(offset, granularity))
                if not isinstance(answer, Refused):
                    # A range (Debian 12's pyatspi) or the three values (Debian 13's).
                    if hasattr(answer, "content"):
                        answer = (answer.content, answer.start_offset, answer.end_offset)
                    check_piece(what, tuple(answer), text, offset, "at")
        # The text has no attributes of its own: one run, from its start to its end.
        for offset in range(n):
            what = "%r: GetAttributeRun(%d)" % (text, offset)
            answer = caller.ask(what, lambda: field.getAttributeRun(offset))
            check(not isinstance(answer, Refused) and tuple(answer[1:]) == (0, n),
                  "%s answered %r, not the run 0-%d" % (what, answer, n))
        print("  %r: every offset and boundary" % text)
    year.queryEditableText().setTextContents("")


def inner(which, program):
    import pyatspi
    from gi.repository import Atspi
    Atspi.set_timeout(ANSWER_LIMIT_MS, 15000)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    tagwender = subprocess.Popen([program], env=env, preexec_fn=tree.die_with_parent)
    try:
        tree.wait_for_window("Tagwender")
        desktop = pyatspi.Registry.getDesktop(0)
        app = tree.wait_for("the program on the accessibility bus", lambda: next(
            (a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
             if a is not None and a.get_process_id() == tagwender.pid), None))
        main = MainWindow(app)
        caller = Caller(tagwender)
        print(HEADING)
        started = time.monotonic()
        (ask_lists if which == "lists" else ask_year)(caller, main)
        print("  %d calls in %.1f s" % (caller.count, time.monotonic() - started))

        # The window still reads, and a date still gets its answer.
        check(main.frame.name == "Tagwender" and main.months.childCount == 12 and main.days.childCount == 31,
              "the main window reads %r with lists of %d and %d rows" % (
                  main.frame.name, main.months.childCount, main.days.childCount))
        tree.toggle(main.months.getChildAtIndex(tree.ANSWER_MONTH))
        tree.toggle(main.days.getChildAtIndex(tree.ANSWER_DAY - 1))
        main.year.queryEditableText().setTextContents(tree.ANSWER_YEAR)
        tree.wait_for("the year text", lambda: main.year.queryText().getText(0, -1) == tree.ANSWER_YEAR)
        tree.press(main.buttons["OK"])
        tree.wait_for("the result line %r" % tree.ANSWER_LINE, lambda: main.result_line.name == tree.ANSWER_LINE)
        main.close_by_its_button(tagwender)
    finally:
        if tagwender.poll() is None:
            tagwender.kill()
            tagwender.wait(timeout=tree.STEP_TIMEOUT)


def run(argv):
    args = argv[1:]
    if len(args) == 4 and args[0] == "--inner":
        inner(args[3], args[2])
        return 0
    if len(args) != 2 or args[0] not in ("lists", "year"):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    tree.outer(args[1], "program-first", script=__file__, heading=HEADING, extra_args=(args[0],), timeout=SESSION_TIMEOUT)
    return 0


def main(argv):
    return tree.exit_code(run, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
