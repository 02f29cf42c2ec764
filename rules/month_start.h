// The month-start lookup: the program's calendar for the years 1901 to 2099.
// The table and the lookups stand here, in the header, so that a caller's compiler sees the whole
// lookup and needs no call for it.
#pragma once

#include "platform/core/sysutils.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace rules {

using platform::Smallint;

// The years the calendar covers, and so the years the date check accepts.
constexpr Smallint FirstYear = 1901;
constexpr Smallint LastYear = 2099;

// The weekday of the first day of a month: 0 Sunday, 1 Monday, ... 6 Saturday.
using MonthStartValue = Smallint;

// DayValue: month-start value plus day number, 1..37 after a successful lookup, 0 before any.
using DayValueType = Smallint;

namespace detail {

constexpr std::size_t YearCount = LastYear - FirstYear + 1; // 199
constexpr int MonthCount = 12;
constexpr Smallint LastDayIndex = 30;

using MonthRow = std::array<std::uint8_t, MonthCount>;
using MonthStartTable = std::array<MonthRow, YearCount>;

// The month lengths of a common year.
inline constexpr std::array<int, MonthCount> CommonYearMonthLengths{31, 28, 31, 30, 31, 30,
                                                                    31, 31, 30, 31, 30, 31};

// The length of a month (index 0..11) of a year in 1901..2099, where every year divisible by 4 is
// a leap year.
constexpr int DaysInMonth(int year, int monthIndex) {
    return CommonYearMonthLengths[static_cast<std::size_t>(monthIndex)] +
           (monthIndex == 1 && year % 4 == 0 ? 1 : 0);
}

// The month-start value of every month of 1901..2099, computed at compile time by counting days
// from 1 January 1901, a Tuesday. The program once held this calendar as 84 hand-written year
// lists (for each month, one list per weekday); such lists can only be checked by computing them,
// so the table is computed from the month lengths instead, pinned below by known rows and
// checked in the tests against an independent calendar. A lookup is then one index.
constexpr MonthStartTable BuildMonthStartTable() {
    MonthStartTable table{};
    int weekday = 2; // 0..6, the weekday of the first of the current month
    for (std::size_t y = 0; y < YearCount; ++y) {
        const int year = FirstYear + static_cast<int>(y);
        for (int m = 0; m < MonthCount; ++m) {
            table[y][static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(weekday);
            weekday = (weekday + DaysInMonth(year, m)) % 7;
        }
    }
    return table;
}

inline constexpr MonthStartTable MonthStarts = BuildMonthStartTable();

// The row of a year of 1901..2099.
constexpr const MonthRow& RowOf(int year) {
    return MonthStarts[static_cast<std::size_t>(year - FirstYear)];
}

static_assert(RowOf(1901) == MonthRow{2, 5, 5, 1, 3, 6, 1, 4, 0, 2, 5, 0});
static_assert(RowOf(1904) == MonthRow{5, 1, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4});
static_assert(RowOf(1950) == MonthRow{0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5});
static_assert(RowOf(2000) == MonthRow{6, 2, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5});
static_assert(RowOf(2024) == MonthRow{1, 4, 5, 1, 3, 6, 1, 4, 0, 2, 5, 0});
static_assert(RowOf(2099) == MonthRow{4, 0, 0, 3, 5, 1, 3, 6, 2, 4, 0, 2});

} // namespace detail

// The weekday of the first of the month, or nothing when the year lies outside 1901..2099 or
// the month index outside 0..11.
constexpr std::optional<MonthStartValue> LookupMonthStart(Smallint year, Smallint monthIndex) noexcept {
    if (year < FirstYear || year > LastYear || monthIndex < 0 || monthIndex >= detail::MonthCount) {
        return std::nullopt;
    }
    return MonthStartValue{detail::RowOf(year)[static_cast<std::size_t>(monthIndex)]};
}

// Sets dayValue to the month-start value plus dayIndex + 1 and returns true; leaves dayValue as it
// was and returns false when the lookup yields nothing or dayIndex lies outside 0..30.
constexpr bool StoreDayValue(Smallint year, Smallint monthIndex, Smallint dayIndex,
                             DayValueType& dayValue) noexcept {
    if (year < FirstYear || year > LastYear || monthIndex < 0 || monthIndex >= detail::MonthCount ||
        dayIndex < 0 || dayIndex > detail::LastDayIndex) {
        return false;
    }
    const int monthStart = detail::RowOf(year)[static_cast<std::size_t>(monthIndex)]; // 0..6
    dayValue = static_cast<DayValueType>(monthStart + dayIndex + 1);                  // 1..37
    return true;
}

} // namespace rules
