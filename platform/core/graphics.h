// Colours in the layer's encoding: a 32-bit value with red in the lowest byte, then green, then
// blue. Values with the top bit set name a system colour, which the toolkit side resolves.
#pragma once

#include <cstdint>

namespace platform {

using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor{red} | (TColor{green} << 8) | (TColor{blue} << 16);
}

// Fixed colours.
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clWhite = RGB(255, 255, 255);

// System colours, resolved from the toolkit's palette when drawn.
constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;

constexpr bool IsSystemColor(TColor color) { return (color & clSystemColor) != 0; }

} // namespace platform
