// A libFuzzer target for the integer conversion and the date rules.
//
// Every input runs through the production code (StrToInt, NarrowToSmallint, ClassifyDate,
// CheckDate, LookupMonthStart, StoreDayValue, ResultFor) and through a reference model written
// here from the rules alone, without calling any production code. Any disagreement, and any
// exception of an unexpected kind, prints what differed and aborts, which libFuzzer records as a
// crash with the input that caused it.
//
// Input format:
//   byte 0   the month index: values 0..251 give (byte % 18) - 3, so -3..14, a range wider than
//            the list's 0..11 and its -1 for no selection; 252..255 give -32768, 32767, -129, 256.
//   byte 1   the day index: values 0..251 give (byte % 37) - 3, so -3..33, wider than the list's
//            0..30 and -1; 252..255 as above.
//   rest     the year text, any length and any bytes (NUL, control characters, bytes above 127).
// An input shorter than two bytes is skipped.

#include "platform/core/sysutils.h"
#include "rules/date_check.h"
#include "rules/month_start.h"
#include "rules/weekday_result.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using platform::Longint;
using platform::Smallint;
using rules::CheckOutcome;
using rules::NoticeKind;

// ---------------------------------------------------------------------------------------------
// Reporting

// The text with every byte outside printable ASCII, and the quote and backslash, as \xNN.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

struct Input {
    Smallint MonthIndex;
    Smallint DayIndex;
    std::string_view YearText;
};

// Prints the input and what went wrong, then aborts. Never returns.
[[noreturn]] void Fail(const Input& input, const char* what, const std::string& detail) {
    std::fprintf(stderr, "\nMISMATCH in %s\n  month index %d, day index %d, year text \"%s\" (%zu bytes)\n  %s\n",
                 what, input.MonthIndex, input.DayIndex, Printable(input.YearText).c_str(),
                 input.YearText.size(), detail.c_str());
    std::abort();
}

// The name of a notice, for the mismatch report.
const char* KindName(NoticeKind kind) {
    switch (kind) {
    case NoticeKind::Letters: return "letters";
    case NoticeKind::MissingInput: return "missing input";
    case NoticeKind::YearRange: return "year range";
    case NoticeKind::ThirtyDays: return "thirty days";
    case NoticeKind::February: return "February";
    }
    return "(not a NoticeKind)";
}

// A check outcome in words, for the mismatch report.
std::string Describe(const CheckOutcome& outcome) {
    if (!outcome.IsAccepted()) {
        return std::string("notice ") + KindName(outcome.Kind());
    }
    const auto date = outcome.Date();
    return "accepted " + std::to_string(date.Year) + "/month " + std::to_string(date.MonthIndex) +
           "/day " + std::to_string(date.DayIndex);
}

// ---------------------------------------------------------------------------------------------
// Reference model: the integer conversion

// The value of one digit in the given base, or -1 when the character is not such a digit.
// Only ASCII digits and the letters a..f / A..F count; no locale is consulted.
int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of the text under the accepted syntax
//   spaces*  [+|-]  ( digit+ | "$" hexdigit+ )
// where spaces are the space character only, or nothing when the text does not have that syntax
// or its value lies outside the signed 32-bit range.
std::optional<Longint> ModelStrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt; // no digit at all
    }
    // The magnitude saturates just above 2^31, which is enough to tell fit from overflow.
    constexpr std::int64_t Saturated = (std::int64_t{1} << 31) + 1;
    std::int64_t magnitude = 0; // 0..Saturated
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) {
            return std::nullopt; // anything after the digits, a blank included
        }
        magnitude = magnitude * base + digit;
        if (magnitude > Saturated) {
            magnitude = Saturated;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < -(std::int64_t{1} << 31) || value > (std::int64_t{1} << 31) - 1) {
        return std::nullopt;
    }
    return static_cast<Longint>(value);
}

// How a conversion of the year text to a 16-bit year ends.
enum class YearConversion : std::uint8_t {
    Converted,    // a value in -32768..32767
    ConvertError, // not an integer, or outside the 32-bit range
    RangeError,   // an integer that does not fit 16 bits
};

struct ModelYear {
    YearConversion Result;
    Smallint Year; // only when Converted
};

// The year text converted to 32 bits and then narrowed to 16 bits under a range check.
ModelYear ModelConvertYear(std::string_view text) {
    const auto value = ModelStrToInt(text);
    if (!value) {
        return {YearConversion::ConvertError, 0};
    }
    if (*value < -32768 || *value > 32767) {
        return {YearConversion::RangeError, 0};
    }
    return {YearConversion::Converted, static_cast<Smallint>(*value)};
}

// ---------------------------------------------------------------------------------------------
// Reference model: the date check

bool IsListMonth(Smallint monthIndex) { return monthIndex >= 0 && monthIndex <= 11; }
bool IsListDay(Smallint dayIndex) { return dayIndex >= 0 && dayIndex <= 30; }

// The outcome of the check. Presence comes first: without a year text, a month or a day the
// text is not even converted. A month or day index that no list produces (neither -1 nor a list
// entry) counts as no selection, as the check's contract states.
// One of three models of the date check (rules/date_check.h), kept apart on purpose: the others
// are ExpectedOutcome in tests/rules/str_to_int_test.cpp and PressOk in
// tests/ui/ui_stress_test.cpp, and a change of the rule changes all three.
CheckOutcome ModelClassify(std::string_view yearText, Smallint monthIndex, Smallint dayIndex) {
    if (yearText.empty() || !IsListMonth(monthIndex) || !IsListDay(dayIndex)) {
        return CheckOutcome::Notice(NoticeKind::MissingInput);
    }
    const ModelYear year = ModelConvertYear(yearText);
    if (year.Result != YearConversion::Converted) {
        return CheckOutcome::Notice(NoticeKind::Letters);
    }
    if (year.Year < 1901 || year.Year > 2099) {
        return CheckOutcome::Notice(NoticeKind::YearRange);
    }
    const int dayNumber = dayIndex + 1;
    const bool thirtyDayMonth = monthIndex == 3 || monthIndex == 5 || monthIndex == 8 || monthIndex == 10;
    if (thirtyDayMonth && dayNumber == 31) {
        return CheckOutcome::Notice(NoticeKind::ThirtyDays);
    }
    if (monthIndex == 1 && (dayNumber >= 30 || (dayNumber == 29 && year.Year % 4 != 0))) {
        return CheckOutcome::Notice(NoticeKind::February);
    }
    return CheckOutcome::Accepted({year.Year, monthIndex, dayIndex});
}

// ---------------------------------------------------------------------------------------------
// Reference model: the calendar and the result table

// The weekday of a Gregorian date by Zeller's congruence, as 0 Sunday .. 6 Saturday.
// month is 1..12; any year from 1 on.
int ZellerWeekday(int year, int month, int day) {
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const int k = year % 100;
    const int j = year / 100;
    const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7; // 0 Saturday
    return (h + 6) % 7;
}

// The weekday of a date by counting days from Tuesday, 1 January 1901, with the full
// Gregorian leap rule. A second, unrelated computation that the model checks Zeller against.
int CountedWeekday(int year, int month, int day) {
    static constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    auto isLeap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    long days = 0;
    for (int y = 1901; y < year; ++y) {
        days += isLeap(y) ? 366 : 365;
    }
    for (int m = 1; m < month; ++m) {
        days += MonthDays[m - 1] + (m == 2 && isLeap(year) ? 1 : 0);
    }
    days += day - 1;
    return static_cast<int>((2 + days) % 7);
}

struct ModelResult {
    const char* Line;
    std::uint32_t Color; // red in the lowest byte, then green, then blue
};

// The line and colour for a DayValue, or nothing outside 1..37. The weekday is the remainder
// by 7: 1 Sunday, 2 Monday, ... 0 Saturday.
std::optional<ModelResult> ModelResultFor(int dayValue) {
    if (dayValue < 1 || dayValue > 37) {
        return std::nullopt;
    }
    static constexpr ModelResult ByRemainder[7] = {
        {"War/ist/wird ein Saturday.", 0x00FF00FF},  // fuchsia
        {"War/ist/wird ein Sunday.", 0x0000FFFF},    // yellow
        {"War/ist/wird ein Monday.", 0x00FF0000},    // blue
        {"War/ist/wird ein Tuesday.", 0x00808000},   // teal
        {"War/ist/wird ein Wednesday.", 0x00008000}, // green
        {"War/ist/wird ein Thursday.", 0x00FFFF00},  // aqua
        {"War/ist/wird ein Friday.", 0x000000FF},    // red
    };
    return ByRemainder[dayValue % 7];
}

// ---------------------------------------------------------------------------------------------
// Comparisons with the production code

enum class Thrown : std::uint8_t { Nothing, ConvertError, RangeError };

// The name of an exception kind, for the mismatch report.
const char* ThrownName(Thrown thrown) {
    switch (thrown) {
    case Thrown::Nothing: return "no exception";
    case Thrown::ConvertError: return "EConvertError";
    case Thrown::RangeError: return "ERangeError";
    }
    return "?";
}

// Checks that an exception of the layer carries a message.
void CheckMessage(const Input& input, const char* where, const platform::Exception& e) {
    const char* message = e.what();
    if (message == nullptr || *message == '\0') {
        Fail(input, where, "exception without a message");
    }
}

// StrToInt and NarrowToSmallint against the model. Returns the model's conversion of the year.
ModelYear CheckConversion(const Input& input) {
    const auto expected = ModelStrToInt(input.YearText);
    std::optional<Longint> actual;
    try {
        actual = platform::StrToInt(input.YearText);
    } catch (const platform::EConvertError& e) {
        CheckMessage(input, "StrToInt", e);
    } catch (const std::exception& e) {
        Fail(input, "StrToInt", std::string("unexpected exception: ") + e.what());
    } catch (...) {
        Fail(input, "StrToInt", "unexpected exception of an unknown type");
    }
    if (actual != expected) {
        Fail(input, "StrToInt",
             "expected " + (expected ? std::to_string(*expected) : std::string("EConvertError")) + ", got " +
                 (actual ? std::to_string(*actual) : std::string("EConvertError")));
    }

    const ModelYear year = ModelConvertYear(input.YearText);
    if (actual) {
        std::optional<Smallint> narrowed;
        try {
            narrowed = platform::NarrowToSmallint(*actual);
        } catch (const platform::ERangeError& e) {
            CheckMessage(input, "NarrowToSmallint", e);
        } catch (...) {
            Fail(input, "NarrowToSmallint", "unexpected exception");
        }
        const bool expectFit = year.Result == YearConversion::Converted;
        if (narrowed.has_value() != expectFit || (narrowed && *narrowed != year.Year)) {
            Fail(input, "NarrowToSmallint",
                 "value " + std::to_string(*actual) + ": expected " +
                     (expectFit ? std::to_string(year.Year) : std::string("ERangeError")) + ", got " +
                     (narrowed ? std::to_string(*narrowed) : std::string("ERangeError")));
        }
    }
    return year;
}

// ClassifyDate and CheckDate against the model and against each other.
void CheckDateRules(const Input& input, const ModelYear& year) {
    const CheckOutcome expected = ModelClassify(input.YearText, input.MonthIndex, input.DayIndex);
    const CheckOutcome classified = rules::ClassifyDate(input.YearText, input.MonthIndex, input.DayIndex);

    if (classified.IsAccepted() && (!IsListMonth(input.MonthIndex) || !IsListDay(input.DayIndex))) {
        Fail(input, "ClassifyDate", "an index outside the lists was accepted: " + Describe(classified));
    }
    if (!(classified == expected)) {
        Fail(input, "ClassifyDate", "expected " + Describe(expected) + ", got " + Describe(classified));
    }

    std::optional<CheckOutcome> checked;
    Thrown thrown = Thrown::Nothing;
    try {
        checked = rules::CheckDate(input.YearText, input.MonthIndex, input.DayIndex);
    } catch (const platform::EConvertError& e) {
        CheckMessage(input, "CheckDate", e);
        thrown = Thrown::ConvertError;
    } catch (const platform::ERangeError& e) {
        CheckMessage(input, "CheckDate", e);
        thrown = Thrown::RangeError;
    } catch (const std::exception& e) {
        Fail(input, "CheckDate", std::string("unexpected exception: ") + e.what());
    } catch (...) {
        Fail(input, "CheckDate", "unexpected exception of an unknown type");
    }

    // CheckDate raises exactly where ClassifyDate answers letters, and answers as it does elsewhere.
    const bool letters = !classified.IsAccepted() && classified.Kind() == NoticeKind::Letters;
    if (letters != (thrown != Thrown::Nothing)) {
        Fail(input, "CheckDate", std::string("ClassifyDate gave ") + Describe(classified) + ", CheckDate " +
                                     (checked ? Describe(*checked) : std::string(ThrownName(thrown))));
    }
    if (checked && !(*checked == classified)) {
        Fail(input, "CheckDate", "ClassifyDate gave " + Describe(classified) + ", CheckDate " + Describe(*checked));
    }
    // A text that is not an integer, or that overflows 32 bits, raises the conversion error of
    // StrToInt; a 32-bit value that does not fit 16 bits raises the range error of the narrowing.
    if (thrown != Thrown::Nothing) {
        const Thrown wanted =
            year.Result == YearConversion::RangeError ? Thrown::RangeError : Thrown::ConvertError;
        if (thrown != wanted) {
            Fail(input, "CheckDate", std::string("expected ") + ThrownName(wanted) + ", got " + ThrownName(thrown));
        }
    }
}

// The lookup, the store and the result step against the independent calendar. Runs on the
// converted year and the raw indexes for every input, so that inputs the check rejects still
// exercise the lookup's own guards.
void CheckCalendar(const Input& input, const ModelYear& year) {
    if (year.Result != YearConversion::Converted) {
        return;
    }
    const Smallint monthIndex = input.MonthIndex;
    const Smallint dayIndex = input.DayIndex;
    const bool coveredYear = year.Year >= 1901 && year.Year <= 2099;

    std::optional<int> expectedStart;
    if (coveredYear && IsListMonth(monthIndex)) {
        const int zeller = ZellerWeekday(year.Year, monthIndex + 1, 1);
        const int counted = CountedWeekday(year.Year, monthIndex + 1, 1);
        if (zeller != counted) {
            Fail(input, "the reference model", "Zeller and the day count disagree");
        }
        expectedStart = zeller;
    }
    const auto start = rules::LookupMonthStart(year.Year, monthIndex);
    const std::optional<int> actualStart = start ? std::optional<int>(*start) : std::nullopt;
    if (actualStart != expectedStart) {
        Fail(input, "LookupMonthStart",
             "expected " + (expectedStart ? std::to_string(*expectedStart) : std::string("nothing")) + ", got " +
                 (actualStart ? std::to_string(*actualStart) : std::string("nothing")));
    }

    // The store leaves a DayValue it does not set as it was; 0 is its value at start, and -7 is
    // one no store can produce.
    for (const rules::DayValueType before : {rules::DayValueType{0}, rules::DayValueType{-7}}) {
        rules::DayValueType dayValue = before;
        const bool stored = rules::StoreDayValue(year.Year, monthIndex, dayIndex, dayValue);
        const bool expectStore = expectedStart.has_value() && IsListDay(dayIndex);
        const int expectedValue = expectStore ? *expectedStart + dayIndex + 1 : before;
        if (stored != expectStore || dayValue != expectedValue) {
            Fail(input, "StoreDayValue",
                 std::string("expected ") + (expectStore ? "true" : "false") + " and " + std::to_string(expectedValue) +
                     ", got " + (stored ? "true" : "false") + " and " + std::to_string(dayValue));
        }
    }
}

// ResultFor against the model's table for one DayValue.
void CheckResult(const Input& input, rules::DayValueType dayValue) {
    const auto expected = ModelResultFor(dayValue);
    const auto actual = rules::ResultFor(dayValue);
    if (expected.has_value() != actual.has_value() ||
        (expected && (actual->Line != expected->Line || actual->Color != expected->Color))) {
        char expectedColor[16] = "";
        char actualColor[16] = "";
        if (expected) {
            std::snprintf(expectedColor, sizeof expectedColor, " 0x%08X", expected->Color);
        }
        if (actual) {
            std::snprintf(actualColor, sizeof actualColor, " 0x%08X", actual->Color);
        }
        Fail(input, "ResultFor",
             "DayValue " + std::to_string(dayValue) + ": expected " +
                 (expected ? std::string(expected->Line) + expectedColor : std::string("nothing")) + ", got " +
                 (actual ? std::string(actual->Line) + actualColor : std::string("nothing")));
    }
}

// For an accepted date, the whole road of one OK press: store, result, and the result's weekday
// against the weekday of the date itself.
void CheckAcceptedDate(const Input& input) {
    const CheckOutcome outcome = rules::ClassifyDate(input.YearText, input.MonthIndex, input.DayIndex);
    if (!outcome.IsAccepted()) {
        return;
    }
    const auto date = outcome.Date();
    rules::DayValueType dayValue = 0;
    if (!rules::StoreDayValue(date.Year, date.MonthIndex, date.DayIndex, dayValue)) {
        Fail(input, "StoreDayValue", "an accepted date stored nothing");
    }
    CheckResult(input, dayValue);
    const int weekday = ZellerWeekday(date.Year, date.MonthIndex + 1, date.DayIndex + 1);
    const auto model = ModelResultFor(weekday + 1); // 1 Sunday .. 7 Saturday
    const auto actual = rules::ResultFor(dayValue);
    if (!actual || !model || actual->Line != model->Line) {
        Fail(input, "ResultFor", std::string("the date falls on: ") + (model ? model->Line : "?"));
    }
}

// A month or day index from one input byte, as the input format at the top describes:
// byte % modulus - 3 for bytes below 252, one of four extreme values above.
Smallint IndexFromByte(std::uint8_t byte, int modulus) {
    static constexpr Smallint Extremes[4] = {-32768, 32767, -129, 256};
    if (byte >= 252) {
        return Extremes[byte - 252];
    }
    return static_cast<Smallint>(byte % modulus - 3);
}

} // namespace

// One input through every check above; returns 0, as libFuzzer expects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const Input input{IndexFromByte(data[0], 18), IndexFromByte(data[1], 37),
                      std::string_view(reinterpret_cast<const char*>(data + 2), size - 2)};

    const ModelYear year = CheckConversion(input);
    CheckDateRules(input, year);
    CheckCalendar(input, year);
    CheckAcceptedDate(input);
    // The result step for values around its table, taken from the input.
    CheckResult(input, input.MonthIndex);
    CheckResult(input, input.DayIndex);
    CheckResult(input, static_cast<Smallint>(input.DayIndex / 2 + 16));
    if (year.Result == YearConversion::Converted) {
        CheckResult(input, year.Year);
    }
    return 0;
}
