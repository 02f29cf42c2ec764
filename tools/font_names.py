#!/usr/bin/env python3
"""Prints the family, style and version that a TrueType font's naming table gives, one a line.

    tools/font_names.py FONT.ttf

The names are the Windows platform's US English entries (IDs 1, 2 and 5), which Windows itself
shows; a file that is no TrueType font or lacks them ends with status 1 and a message."""

import struct
import sys


def names(data):
    if len(data) < 12 or data[:4] not in (b"\x00\x01\x00\x00", b"true"):
        raise ValueError("not a TrueType font")
    (tables,) = struct.unpack_from(">H", data, 4)
    for i in range(tables):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        if tag == b"name":
            break
    else:
        raise ValueError("no naming table")
    table = data[offset:offset + length]
    _, count, strings = struct.unpack_from(">HHH", table, 0)
    found = {}
    for i in range(count):
        platform, encoding, language, name, size, start = struct.unpack_from(">6H", table, 6 + 12 * i)
        if (platform, encoding, language) == (3, 1, 0x409) and name in (1, 2, 5):
            raw = table[strings + start:strings + start + size]
            if len(raw) != size:
                raise ValueError("naming table cut short")
            found[name] = raw.decode("utf-16-be")
    missing = [n for n in (1, 2, 5) if n not in found]
    if missing:
        raise ValueError("naming table lacks the names %s" % missing)
    return found[1], found[2], found[5]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: font_names.py FONT.ttf")
    try:
        with open(sys.argv[1], "rb") as f:
            family, style, version = names(f.read())
    except (OSError, ValueError, struct.error, UnicodeDecodeError) as e:
        sys.exit("%s: %s" % (sys.argv[1], e))
    print(family)
    print(style)
    print(version)


if __name__ == "__main__":
    main()
