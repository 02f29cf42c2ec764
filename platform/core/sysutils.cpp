#include "sysutils.h"

#include <cstddef>

namespace platform {

namespace {

constexpr const char* NotAnIntegerMessage = "the text is not an integer";
constexpr const char* OutOfRangeMessage = "the integer does not fit 32 bits";

// The value of one digit in the given base (10 or 16), or NoDigit when c is not such a digit.
// Any byte is accepted, those above 127 included: the comparisons are made on unsigned values.
constexpr unsigned NoDigit = 16;
constexpr unsigned DigitValue(char c, unsigned base) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= '0' && byte <= '9') {
        return byte - unsigned{'0'};
    }
    if (base == 16) {
        const unsigned lower = byte | 0x20u; // folds 'A'..'F' onto 'a'..'f' and nothing else onto them
        if (lower >= 'a' && lower <= 'f') {
            return lower - unsigned{'a'} + 10u;
        }
    }
    return NoDigit;
}

} // namespace

// The digits, decimal or hexadecimal, give the magnitude; the sign is applied afterwards. So the
// magnitude must be at most 2^31 - 1, or 2^31 after a minus sign, whatever the base: "$7FFFFFFF"
// is 2147483647, "-$80000000" is -2147483648, and "$80000000" or "$FFFFFFFF" are out of range
// (they are not read as the bit pattern of a negative number). Leading zeros count for nothing,
// so a text of any length converts when its value fits.
Longint detail::StrToIntAnyText(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    if (pos < size && text[pos] == '$') {
        base = 16;
        ++pos;
    }
    if (pos == size) {
        throw EConvertError(NotAnIntegerMessage); // no digit at all
    }

    // Once the magnitude has passed the limit it stays at limit + 1, and the rest of the text is
    // still read, so that a text with a stray character is reported as not an integer.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0; // 0..limit + 1 before each step, so below 2^36 after it
    for (; pos < size; ++pos) {
        const unsigned digit = DigitValue(text[pos], base);
        if (digit >= base) {
            throw EConvertError(NotAnIntegerMessage);
        }
        magnitude = magnitude * base + digit;
        if (magnitude > limit) {
            magnitude = limit + 1;
        }
    }
    if (magnitude > limit) {
        throw EConvertError(OutOfRangeMessage);
    }
    const auto value = static_cast<std::int64_t>(magnitude); // 0..2^31
    return static_cast<Longint>(negative ? -value : value);
}

} // namespace platform
