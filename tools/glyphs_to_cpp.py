#!/usr/bin/env python3
"""Writes the button glyphs, decoded, as C++ source: the build decodes them once, so that the
program draws them straight from its own read-only data instead of decoding PNG at every start.

Usage: glyphs_to_cpp.py OUTPUT.cpp NAME=FILE.png ...

Each PNG must be 8-bit RGBA or RGB, non-interlaced (as scripts/draw-pictures writes them). Each
picture becomes premultiplied 32-bit ARGB words (0xAARRGGBB), the toolkit's
Format_ARGB32_Premultiplied, rounded as the toolkit rounds (qPremultiply).
"""
import struct
import sys
import zlib


def read_png(path):
    """Returns (width, height, rows of (r, g, b, a) tuples) of an 8-bit RGBA/RGB PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        sys.exit(f"{path}: only 8-bit RGB or RGBA, non-interlaced PNG is read here")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
            elif kind != 0:
                sys.exit(f"{path}: unknown PNG filter {kind}")
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return width, height, rows


def premultiplied(r, g, b, a):
    """One pixel as the toolkit's qPremultiply makes it."""
    def times(c):
        t = c * a
        return (t + (t >> 8) + 0x80) >> 8
    return (a << 24) | (times(r) << 16) | (times(g) << 8) | times(b)


def main():
    output, pairs = sys.argv[1], sys.argv[2:]
    out = ["// Written by tools/glyphs_to_cpp.py from the button glyphs' PNG files; not edited by hand.",
           '#include "platform/qt/glyph_data.h"', "", "namespace platform::detail {", "", "namespace {", ""]
    table = []
    for pair in pairs:
        name, path = pair.split("=", 1)
        width, height, rows = read_png(path)
        words = [premultiplied(*pixel) for row in rows for pixel in row]
        symbol = "glyph_" + name.replace("@", "_").replace("-", "_")
        out.append(f"alignas(16) const std::uint32_t {symbol}[] = {{")
        for i in range(0, len(words), 8):
            out.append("    " + ", ".join(f"0x{w:08x}" for w in words[i:i + 8]) + ",")
        out.append("};")
        table.append(f'    {{"{name}", {width}, {height}, {symbol}}},')
    out += ["", "} // namespace", "", "const GlyphData glyphData[] = {", *table, "};",
            "const std::size_t glyphCount = sizeof glyphData / sizeof glyphData[0];", "",
            "} // namespace platform::detail", ""]
    with open(output, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
