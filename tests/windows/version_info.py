#!/usr/bin/env python3
"""Prints the version resource of a Windows executable: the fixed file and product versions, then
each string of its string table, one "name=value" line each; ends with 1 where it has none.

It reads the VS_VERSIONINFO block itself, which Windows shows on the file's Details tab, without
parsing the rest of the file: each block is a length, a value length, a type, a UTF-16 key and a
value, its children following, each aligned to four bytes.

Usage: version_info.py FILE.exe
"""

import struct
import sys

KEY = "VS_VERSION_INFO".encode("utf-16-le") + b"\0\0"
FIXED_SIGNATURE = 0xFEEF04BD


def align(offset):
    return (offset + 3) & ~3


def block(data, start):
    """The block at start: (end, key, value bytes, value type, children's start)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, start)
    key_end = start + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[start + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_bytes = value_length * 2 if value_type == 1 else value_length
    return (start + length, key, data[value_start:value_start + value_bytes], value_type,
            align(value_start + value_bytes))


def children(data, start, end):
    while start < end:
        child = block(data, start)
        if child[0] <= start:
            break
        yield child
        start = align(child[0])


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    at = data.find(KEY)
    if at < 6:
        print(f"{sys.argv[1]}: no version resource", file=sys.stderr)
        return 1
    end, _, fixed, _, first = block(data, at - 6)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    if signature != FIXED_SIGNATURE:
        print(f"{sys.argv[1]}: a broken version resource", file=sys.stderr)
        return 1
    for name, ms, ls in (("FILEVERSION", file_ms, file_ls), ("PRODUCTVERSION", product_ms, product_ls)):
        print(f"{name}={ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    for child_end, key, _, _, table_start in children(data, first, end):
        if key != "StringFileInfo":
            continue
        for table_end, _, _, _, string_start in children(data, table_start, child_end):
            for _, name, value, _, _ in children(data, string_start, table_end):
                print(f"{name}={value.decode('utf-16-le').rstrip(chr(0))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
