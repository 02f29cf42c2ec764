#!/usr/bin/python3
"""The real program under a session bus that accepts connections and never answers.

Usage: silent_bus_test.py PROGRAM

Starts a private X server (Xvfb) and, in a temporary folder, a unix socket that accepts every
connection and never writes a byte, gives it to PROGRAM as its session bus, and checks that the
main window is mapped within the limit (where a stock Qt program waits for the bus for good), that
the program said so in exactly one line on standard error, and that it still ends at a click on
its Close button. Every process it starts is ended on every way out, and every wait has a time
limit.
"""

import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

WINDOW_TIMEOUT = 15  # seconds: the program's own limit for the bus is 2 s
STEP_TIMEOUT = 10
# The Close button's centre in the main window: below the 21 px menu bar, at (208,208) 89x33.
CLOSE_BUTTON_CENTRE = (208 + 44, 21 + 208 + 16)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from main_window_tree_test import Failure, die_with_parent, end_group, start_x_server  # noqa: E402


class SilentBus:
    """A unix socket that accepts connections, keeps them open and never answers."""

    def __init__(self, path):
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(16)
        self.connections = []
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            self.connections.append(connection)

    def close(self):
        self.server.close()
        for connection in self.connections:
            connection.close()


def main(argv):
    if len(argv) != 2:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    program = argv[1]
    xvfb = tagwender = bus = None
    folder = tempfile.TemporaryDirectory(prefix="tagwender-silent-bus-")
    try:
        xvfb, display = start_x_server()
        path = os.path.join(folder.name, "bus")
        bus = SilentBus(path)
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=folder.name, QT_QPA_PLATFORM="xcb",
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + path)
        for name in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            env.pop(name, None)
        started = time.monotonic()
        tagwender = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, text=True,
                                     preexec_fn=lambda: (os.setsid(), die_with_parent()))
        try:
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tagwender$"],
                           env=env, check=True, stdout=subprocess.DEVNULL, timeout=WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("no main window within %d s: the program waits for the silent bus" % WINDOW_TIMEOUT)
        if not bus.connections:
            raise Failure("the program never connected to the session bus")
        print("main window after %.1f s" % (time.monotonic() - started))
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tagwender$"], env=env,
                                check=True, stdout=subprocess.PIPE, text=True, timeout=STEP_TIMEOUT).stdout.split()[0]
        subprocess.run(["xdotool", "mousemove", "--window", window, *map(str, CLOSE_BUTTON_CENTRE), "click", "1"],
                       env=env, check=True, timeout=STEP_TIMEOUT)
        try:
            _, errors = tagwender.communicate(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end at a click on its Close button")
        lines = [line for line in errors.splitlines() if line.strip()]
        print("standard error: %r" % lines)
        if len(lines) != 1 or "session bus" not in lines[0] or "2 s" not in lines[0]:
            raise Failure("expected one line about the session bus on standard error, got %r" % lines)
        if tagwender.returncode != 0:
            raise Failure("the program ended with exit code %d" % tagwender.returncode)
        print("PASS")
        return 0
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    finally:
        end_group(tagwender)
        end_group(xvfb)
        if bus is not None:
            bus.close()
        folder.cleanup()


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    sys.exit(main(sys.argv))
