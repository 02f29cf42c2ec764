// The GUI-free part of the forms layer: its exception classes and its integer conversion.
// Nothing here knows about windows; the date rules use it without linking any toolkit.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace platform {

using Smallint = std::int16_t; // a signed 16-bit integer
using Longint = std::int32_t;  // a signed 32-bit integer

// The base of every exception the layer raises. It carries a fixed message and never allocates.
class Exception : public std::exception {
public:
    explicit Exception(const char* message) noexcept : message_(message) {}
    const char* what() const noexcept override { return message_; }

private:
    const char* message_;
};

// Raised by StrToInt for a text that is not an integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raised by a range-checked narrowing whose value does not fit the narrower type.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

namespace detail {

// StrToInt for every text: the general reading of the syntax below, sign, base and range included.
Longint StrToIntAnyText(std::string_view text);

} // namespace detail

// Converts a text to a signed 32-bit integer. Accepted, and nothing else:
//   spaces*  [+|-]  ( digit+ | "$" hexdigit+ )
// where spaces are the space character only, and hexadecimal letters may be in either case.
// Nothing may follow the digits. Raises EConvertError for every other text and for a value
// outside -2^31..2^31-1. Takes any text of any length, including NUL, control characters and
// bytes above 127.
// Four decimal digits and nothing else, the year field's usual text, are read here without a call
// (their value, 0..9999, always fits); every other text, accepted or not, goes to the general
// reading.
inline Longint StrToInt(std::string_view text) {
    if (text.size() == 4) {
        // Each digit as its value 0..9, or above 9 for any other byte (bytes below '0' wrap).
        const auto digit = [&](std::size_t i) { return static_cast<unsigned char>(text[i]) - unsigned{'0'}; };
        const unsigned d0 = digit(0), d1 = digit(1), d2 = digit(2), d3 = digit(3);
        if (d0 <= 9 && d1 <= 9 && d2 <= 9 && d3 <= 9) {
            return static_cast<Longint>(d0 * 1000 + d1 * 100 + d2 * 10 + d3);
        }
    }
    return detail::StrToIntAnyText(text);
}

// Narrows a 32-bit value to 16 bits. Raises ERangeError when it does not fit -32768..32767.
inline Smallint NarrowToSmallint(Longint value) {
    if (value < -32768 || value > 32767) {
        throw ERangeError("the integer does not fit 16 bits");
    }
    return static_cast<Smallint>(value);
}

} // namespace platform
