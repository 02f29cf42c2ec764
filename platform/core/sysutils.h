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

// Converts a text to a signed 32-bit integer. Accepted, and nothing else:
//   spaces*  [+|-]  ( digit+ | "$" hexdigit+ )
// where spaces are the space character only, and hexadecimal letters may be in either case.
// Nothing may follow the digits. Raises EConvertError for every other text and for a value
// outside -2^31..2^31-1. Takes any text of any length, including NUL, control characters and
// bytes above 127.
Longint StrToInt(std::string_view text);

// Narrows a 32-bit value to 16 bits. Raises ERangeError when it does not fit -32768..32767.
Smallint NarrowToSmallint(Longint value);

} // namespace platform
