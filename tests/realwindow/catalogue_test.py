#!/usr/bin/env python3
"""The toolkit's German catalogue, missing and present.

The program is copied into a folder of its own beside a qt.conf that keeps the toolkit's plugins
where they are and points its translations at an empty folder, as on a system where the catalogue
was never installed. Started in Xvfb, it shows its window and says once on standard error that the
catalogue is missing; the program as built, with the catalogue there, says nothing of it.

    catalogue_test.py PROGRAM PLUGINS_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def stderr_of(program):
    """Starts program in a private Xvfb and D-Bus session, waits for its window, ends it and
    returns the lines it wrote on standard error."""
    script = (
        f'"{program}" 2>"$ERR" & pid=$!; '
        'xdotool search --sync --name "^Tagwender" >/dev/null; '
        'kill "$pid"; wait "$pid" 2>/dev/null; true')
    with tempfile.NamedTemporaryFile("r", suffix=".err") as err:
        env = dict(os.environ, ERR=err.name)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"):
            env.pop(name, None)
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "dbus-run-session", "--",
                        "sh", "-c", script], env=env, check=True, timeout=TIMEOUT,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        return err.read().splitlines()


def main():
    program, plugins = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "tagwender")
        shutil.copy2(program, copy)
        os.mkdir(os.path.join(folder, "no-translations"))
        with open(os.path.join(folder, "qt.conf"), "w", encoding="utf-8") as conf:
            conf.write(f"[Paths]\nPlugins = {plugins}\nTranslations = {folder}/no-translations\n")
        started = time.monotonic()
        lines = stderr_of(copy)
        said = [line for line in lines if "qtbase_de.qm" in line]
        if len(said) != 1 or not said[0].startswith("tagwender: ") or "missing" not in said[0]:
            fail(f"without the catalogue: expected one line that says it is missing, got {lines!r}")
        print(f"without the catalogue ({time.monotonic() - started:.1f} s): {said[0]}")

    lines = stderr_of(program)
    if any("qtbase_de.qm" in line for line in lines):
        fail(f"with the catalogue: it is named on standard error: {lines!r}")
    print("with the catalogue: nothing said of it")


if __name__ == "__main__":
    main()
