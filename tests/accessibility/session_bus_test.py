#!/usr/bin/python3
"""The real program under session and accessibility buses that fail it in every way we know.

Usage: session_bus_test.py PROGRAM [ROW...]

Each row of the table gives the program a session bus (DBUS_SESSION_BUS_ADDRESS) and, in some
rows, an accessibility bus (AT_SPI_BUS_ADDRESS) or an accessibility launcher on the session bus:
a real bus daemon, one frozen by SIGSTOP with its listen queue filled, a proxy that holds the
first reply of each connection back, or small servers of the test's own that accept and never
answer, answer the authentication and then nothing, never accept, or a launcher (with a screen
reader said to run) that is frozen or names a silent bus; over unix sockets, TCP and unixexec. For each row the program runs
in an X server of its own (Xvfb), all rows at once, and the test checks that the main window is
mapped within 2.5 s of the start, that the program works (1 January 1901 given by clicks and the
year typed turns the window teal), that it ends with exit code 0 at a click on its Close button,
and that its output is exactly one line saying it gave up on a bus where it had to, and nothing
where the buses answered. Every process it starts is ended on every way out, and every wait has
a time limit. With ROW arguments, only the rows whose names contain one of them run.

Run with --launcher ADDRESS REPLY (by the test itself, with a Python that has GLib's bindings), it
owns org.a11y.Bus on the bus at ADDRESS, says a screen reader runs and answers GetAddress with
REPLY; with --fill PATH, it fills the listen queue of the unix socket at PATH and holds it.
"""

import os
import resource
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "realwindow"))
import real_window_test as rw  # noqa: E402

WINDOW_LIMIT = 2.5  # seconds from the start to the main window mapped
GUID = b"0123456789abcdef0123456789abcdef"
GIVE_UP_LINE = "tagwender: the %s bus did not answer in time (1.5 s); starting without accessibility support"


class Server:
    """A listening socket (unix path or TCP on the loopback) served on a thread: kind 'silent'
    accepts and never writes, 'authenticates' answers the authentication and then nothing,
    'full' never accepts and has its listen queue filled; or each client is handed to serve."""

    def __init__(self, kind, path=None, serve=None):
        self.clients = []
        family = socket.AF_UNIX if path else socket.AF_INET
        self.listener = socket.socket(family, socket.SOCK_STREAM)
        self.listener.bind(path or ("127.0.0.1", 0))
        self.listener.listen(0 if kind == "full" else 16)
        if path:
            self.address = "unix:path=" + path
        else:
            self.address = "tcp:host=127.0.0.1,port=%d" % self.listener.getsockname()[1]
        self.serve = serve or (lambda client: threading.Thread(
            target=authenticate, args=(client,), daemon=True).start() if kind == "authenticates" else None)
        self.filler = QueueFiller(path) if kind == "full" else None
        if not self.filler:
            threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            self.clients.append(client)
            self.serve(client)

    def close(self):
        if self.filler:
            self.filler.close()
        self.listener.close()
        for client in self.clients:
            client.close()


def authenticate(client):
    """Answers each line of a client's authentication, then stays silent after BEGIN."""
    heard = b""
    try:
        while True:
            chunk = client.recv(4096)
            if not chunk:
                return
            heard += chunk
            while b"\r\n" in heard:
                line, heard = heard.split(b"\r\n", 1)
                line = line.lstrip(b"\0")
                if line.startswith(b"AUTH"):
                    client.sendall(b"OK " + GUID + b"\r\n")
                elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                    client.sendall(b"AGREE_UNIX_FD\r\n")
    except OSError:
        return


class QueueFiller:
    """A process that connects to the unix socket at path until its listen queue takes no more,
    and holds the connections (some thousand: a process of their own keeps them out of the
    test's file descriptors)."""

    def __init__(self, path):
        self.process = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--fill", path],
                                        stdout=subprocess.PIPE, text=True, preexec_fn=rw._die_with_parent)
        if self.process.stdout.readline().strip() != "full":
            raise rw.Failure("the listen queue of %s could not be filled" % path)

    def close(self):
        self.process.kill()
        self.process.wait()


def fill_main(path):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    clients = []
    while True:
        client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        client.setblocking(False)
        try:
            client.connect(path)
        except BlockingIOError:
            client.close()
            break
        clients.append(client)
    print("full", flush=True)
    signal.pause()


# The accessibility bus's configuration, as its launcher starts it: its services, the registry
# among them, start on demand.
ACCESSIBILITY_CONFIG = "/usr/share/defaults/at-spi2/accessibility.conf"


class Daemon:
    """A session bus daemon of the system's own on a unix socket path; with session (the session
    bus's address), an accessibility bus as its launcher starts it for that session, whose registry
    the toolkit's bridge contacts."""

    def __init__(self, path, session=None):
        kind = ["--config-file=" + ACCESSIBILITY_CONFIG] if session else ["--session"]
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=session) if session else None
        self.process = subprocess.Popen(
            ["dbus-daemon", *kind, "--nofork", "--print-address=1", "--address=unix:path=" + path],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env, preexec_fn=rw._die_with_parent)
        self.address = self.process.stdout.readline().strip()
        self.path = path
        self.filler = None
        if not self.address:
            raise rw.Failure("dbus-daemon did not start")

    def freeze(self):
        """Stops the daemon and fills its listen queue."""
        self.process.send_signal(signal.SIGSTOP)
        self.filler = QueueFiller(self.path)

    def close(self):
        if self.filler:
            self.filler.close()
        self.process.send_signal(signal.SIGCONT)
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def slow_proxy(path, upstream, delay):
    """A unix socket in front of a daemon that holds back the first reply on each connection."""
    def serve(client):
        bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        bus.connect(upstream)
        proxy.clients.append(bus)
        threading.Thread(target=relay, args=(client, bus, 0), daemon=True).start()
        threading.Thread(target=relay, args=(bus, client, delay), daemon=True).start()
    proxy = Server("slow", path, serve)
    return proxy


def relay(source, target, hold_first):
    """Copies source to target; the first chunk after hold_first seconds."""
    try:
        while True:
            chunk = source.recv(65536)
            if not chunk:
                break
            if hold_first:
                time.sleep(hold_first)
                hold_first = 0
            target.sendall(chunk)
    except OSError:
        pass
    for s in (source, target):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class Launcher:
    """A process that owns org.a11y.Bus on a bus, says a screen reader runs, and answers
    GetAddress with reply; frozen (SIGSTOP), it answers nothing."""

    def __init__(self, bus_address, reply, frozen=False):
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "--launcher", bus_address, reply],
            stdout=subprocess.PIPE, text=True, preexec_fn=rw._die_with_parent)
        if self.process.stdout.readline().strip() != "ready":
            raise rw.Failure("the launcher did not start")
        if frozen:
            self.process.send_signal(signal.SIGSTOP)

    def close(self):
        self.process.send_signal(signal.SIGCONT)
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def launcher_main(address, reply):
    from gi.repository import Gio, GLib
    connection = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    node = Gio.DBusNodeInfo.new_for_xml(
        "<node><interface name='org.a11y.Bus'><method name='GetAddress'>"
        "<arg type='s' direction='out'/></method></interface>"
        "<interface name='org.a11y.Status'><property name='IsEnabled' type='b' access='read'/>"
        "<property name='ScreenReaderEnabled' type='b' access='read'/></interface></node>")

    def call(_connection, _sender, _path, _interface, _method, _parameters, invocation):
        invocation.return_value(GLib.Variant("(s)", (reply,)))
    connection.register_object("/org/a11y/bus", node.interfaces[0], call, None, None)
    connection.register_object("/org/a11y/bus", node.interfaces[1], None,
                               lambda *_: GLib.Variant("b", True), None)
    connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                         GLib.Variant("(su)", ("org.a11y.Bus", 4)), None, Gio.DBusCallFlags.NONE, 5000, None)
    print("ready", flush=True)
    GLib.MainLoop().run()


# Each row: (name, the buses it sets up, whether the program must give up and on which bus).
# make(folder, fixtures) returns the environment for the program; fixtures collects what to close.

def daemon(folder, fixtures, name="daemon", session=None):
    d = Daemon(os.path.join(folder, name), session)
    fixtures.append(d)
    return d


def server(folder, fixtures, kind, unix=True):
    s = Server(kind, os.path.join(folder, kind) if unix else None)
    fixtures.append(s)
    return s


def row_healthy(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": daemon(folder, fixtures).address}


def row_full_queue(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": server(folder, fixtures, "full").address}


def row_frozen_daemon(folder, fixtures):
    d = daemon(folder, fixtures)
    d.freeze()
    return {"DBUS_SESSION_BUS_ADDRESS": d.address}


def row_silent_after_authentication(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": server(folder, fixtures, "authenticates").address}


def row_slow(folder, fixtures, delay=1.9):
    d = daemon(folder, fixtures)
    proxy = slow_proxy(os.path.join(folder, "slow"), d.path, delay)
    fixtures.append(proxy)
    return {"DBUS_SESSION_BUS_ADDRESS": proxy.address}


def row_slower(folder, fixtures):
    return row_slow(folder, fixtures, 1.5)


def row_tcp_silent(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": server(folder, fixtures, "silent", unix=False).address}


def row_tcp_silent_after_authentication(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": server(folder, fixtures, "authenticates", unix=False).address}


def row_unixexec_silent(folder, fixtures):
    # A command that reads the program's words and never writes one, and ends when it hangs up.
    return {"DBUS_SESSION_BUS_ADDRESS": "unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=exec%20cat%20%3e/dev/null"}


def row_missing_then_tcp_silent(folder, fixtures):
    tcp = server(folder, fixtures, "silent", unix=False)
    return {"DBUS_SESSION_BUS_ADDRESS": "unix:path=%s;%s" % (os.path.join(folder, "none"), tcp.address)}


def row_silent_with_ibus(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": server(folder, fixtures, "silent").address,
            "QT_IM_MODULE": "ibus", "IBUS_USE_PORTAL": "1"}


def row_silent_with_portal(folder, fixtures):
    # The user lets the toolkit ask the desktop portal, which Qt 6.8 does while it starts.
    return {"DBUS_SESSION_BUS_ADDRESS": server(folder, fixtures, "silent").address, "QT_NO_XDG_DESKTOP_PORTAL": "0"}


def row_accessibility_bus_silent(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": daemon(folder, fixtures).address,
            "AT_SPI_BUS_ADDRESS": server(folder, fixtures, "silent").address}


def row_launcher_names_silent_bus(folder, fixtures):
    d = daemon(folder, fixtures)
    fixtures.append(Launcher(d.address, server(folder, fixtures, "silent").address))
    return {"DBUS_SESSION_BUS_ADDRESS": d.address}


def row_launcher_frozen(folder, fixtures):
    d = daemon(folder, fixtures)
    fixtures.append(Launcher(d.address, "unix:path=" + os.path.join(folder, "none"), frozen=True))
    return {"DBUS_SESSION_BUS_ADDRESS": d.address}


def row_launcher_names_healthy_bus(folder, fixtures):
    d = daemon(folder, fixtures)
    fixtures.append(Launcher(d.address, daemon(folder, fixtures, "a11y", session=d.address).address))
    return {"DBUS_SESSION_BUS_ADDRESS": d.address}


def row_missing(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(folder, "none")}


def row_garbage(folder, fixtures):
    return {"DBUS_SESSION_BUS_ADDRESS": "garbage;;,=%zz"}


ROWS = [
    ("a bus daemon", row_healthy, None),
    ("a bus daemon with its accessibility launcher", row_launcher_names_healthy_bus, None),
    ("no socket at the path", row_missing, None),
    ("a malformed address", row_garbage, None),
    ("a unix socket whose listen queue is full", row_full_queue, "session"),
    ("a bus daemon frozen, its listen queue filled", row_frozen_daemon, "session"),
    ("authenticates and never answers Hello", row_silent_after_authentication, "session"),
    ("each first reply 1.9 s late", row_slow, "session"),
    ("each first reply 1.5 s late", row_slower, "session"),
    ("tcp: accepts and never answers", row_tcp_silent, "session"),
    ("tcp: authenticates and goes silent", row_tcp_silent_after_authentication, "session"),
    ("unixexec: a command that never answers", row_unixexec_silent, "session"),
    ("no socket, then a silent tcp:", row_missing_then_tcp_silent, "session"),
    ("a silent bus with the IBus portal", row_silent_with_ibus, "session"),
    ("a silent bus with the desktop portal allowed", row_silent_with_portal, "session"),
    ("AT_SPI_BUS_ADDRESS silent, session bus healthy", row_accessibility_bus_silent, "accessibility"),
    ("the launcher frozen", row_launcher_frozen, "accessibility"),
    ("the launcher names a silent bus", row_launcher_names_silent_bus, "accessibility"),
]


def run_row(program, name, make, gives_up, results):
    """Runs one row; puts (passed, message) into results[name]."""
    folder = tempfile.TemporaryDirectory(prefix="tagwender-bus-")
    fixtures = []
    session = rw.Session(program, window_manager=False)
    try:
        extra = make(folder.name, fixtures)
        session.start_x_server()
        for variable in ("AT_SPI_BUS_ADDRESS", "QT_IM_MODULE", "IBUS_USE_PORTAL", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                         "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "QT_NO_XDG_DESKTOP_PORTAL"):
            session.env.pop(variable, None)
        session.env.update(extra, QT_QPA_PLATFORM="xcb")
        started = time.monotonic()
        session.start_program()
        main_id = session.wait_for_window(rw.MAIN_TITLE)
        mapped = time.monotonic() - started
        window = rw.MainWindow(session, main_id)
        rw.answer_1_january_1901(window, name)
        window.click_centre(rw.CLOSE_BUTTON)
        rw.check_ended_with_0(session, "a click on Close")
        lines = [line for line in session.program_output().splitlines() if line.strip()]
        expected = [GIVE_UP_LINE % gives_up] if gives_up else []
        said = "; ".join(lines) or "nothing"
        if len(lines) != len(expected) or any(not line.startswith(e) for line, e in zip(lines, expected)):
            raise rw.Failure("window after %.2f s, but said %r, expected %s" % (
                mapped, lines, "one line about the %s bus" % gives_up if gives_up else "nothing"))
        if mapped > WINDOW_LIMIT:
            raise rw.Failure("window only after %.2f s (limit %.1f s); said %s" % (mapped, WINDOW_LIMIT, said))
        results[name] = (True, "window after %.2f s, exit 0, said %s" % (mapped, said))
    except rw.Failure as failure:
        output = session.program_output().strip() if session.app_output else ""
        results[name] = (False, "%s%s" % (failure, "; output: %r" % output if output else ""))
    except Exception as error:  # noqa: BLE001 - a fixture that failed fails its row, not the table
        results[name] = (False, "%s: %s" % (type(error).__name__, error))
    finally:
        session.close()
        for fixture in reversed(fixtures):
            fixture.close()
        folder.cleanup()


def main(argv):
    if len(argv) == 4 and argv[1] == "--launcher":
        launcher_main(argv[2], argv[3])
        return 0
    if len(argv) < 2:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    if len(argv) == 3 and argv[1] == "--fill":
        fill_main(argv[2])
        return 0
    program = os.path.abspath(argv[1])
    rows = [row for row in ROWS if len(argv) == 2 or any(word in row[0] for word in argv[2:])]
    results = {}
    threads = [threading.Thread(target=run_row, args=(program, *row, results), daemon=True) for row in rows]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=90)
    failed = 0
    for name, _, _ in rows:
        passed, message = results.get(name, (False, "did not finish within 90 s"))
        failed += not passed
        print("%s  %-48s %s" % ("ok  " if passed else "FAIL", name, message))
    print("PASS" if not failed else "FAIL: %d of %d rows" % (failed, len(rows)))
    return 1 if failed else 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, rw._on_signal)
    sys.exit(main(sys.argv))
