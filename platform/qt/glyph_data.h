// The button glyphs as the build decoded them (tools/glyphs_to_cpp.py): premultiplied 32-bit ARGB
// words, one a pixel, row after row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::detail {

struct GlyphData {
    const char* name;  // "ok", "ok@2x", ...: the PNG file's name without ".png"
    int width;
    int height;
    const std::uint32_t* pixels;
};

extern const GlyphData glyphData[];
extern const std::size_t glyphCount;

} // namespace platform::detail
