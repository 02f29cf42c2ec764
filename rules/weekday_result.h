// The weekday result: turns DayValue into the main window's result line and colour.
// The table and the lookup stand here, in the header, so that a caller's compiler sees the whole
// lookup and needs no call for it.
#pragma once

#include "month_start.h"
#include "platform/core/graphics.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace rules {

struct WeekdayResult {
    std::string_view Line;  // UTF-8, for the result label
    platform::TColor Color; // for the main window
    friend bool operator==(const WeekdayResult&, const WeekdayResult&) = default;
};

namespace detail {

constexpr int HighestDayValue = 37;

struct WeekdaySet {
    WeekdayResult Result;
    std::array<DayValueType, 6> Values; // the DayValues of this weekday; 0 fills the unused place
};

// The seven weekdays in the order they are tested, each with every DayValue that names it.
constexpr std::array<WeekdaySet, 7> WeekdaySets{{
    {{"War/ist/wird ein Monday.", platform::clBlue}, {2, 9, 16, 23, 30, 37}},
    {{"War/ist/wird ein Tuesday.", platform::clTeal}, {3, 10, 17, 24, 31, 0}},
    {{"War/ist/wird ein Wednesday.", platform::clGreen}, {4, 11, 18, 25, 32, 0}},
    {{"War/ist/wird ein Thursday.", platform::clAqua}, {5, 12, 19, 26, 33, 0}},
    {{"War/ist/wird ein Friday.", platform::clRed}, {6, 13, 20, 27, 34, 0}},
    {{"War/ist/wird ein Saturday.", platform::clFuchsia}, {7, 14, 21, 28, 35, 0}},
    {{"War/ist/wird ein Sunday.", platform::clYellow}, {1, 8, 15, 22, 29, 36}},
}};

using ResultTable = std::array<std::optional<WeekdayResult>, HighestDayValue + 1>;

// For each DayValue 0..37, its line and colour, or nothing for 0. Built at compile time from the
// sets, so a lookup is one index; the build fails if the sets overlap or leave a value of 1..37
// out.
constexpr ResultTable BuildResultTable() {
    ResultTable table{};
    for (const WeekdaySet& set : WeekdaySets) {
        for (const DayValueType value : set.Values) {
            if (value == 0) {
                continue;
            }
            if (table[static_cast<std::size_t>(value)]) {
                throw "a DayValue stands in two weekday sets";
            }
            table[static_cast<std::size_t>(value)] = set.Result;
        }
    }
    for (std::size_t value = 1; value <= HighestDayValue; ++value) {
        if (!table[value]) {
            throw "a DayValue of 1..37 stands in no weekday set";
        }
    }
    return table;
}

inline constexpr ResultTable Results = BuildResultTable();

} // namespace detail

// The line and colour for a DayValue of 1..37, or nothing for any other value.
constexpr std::optional<WeekdayResult> ResultFor(DayValueType dayValue) noexcept {
    if (dayValue < 1 || dayValue > detail::HighestDayValue) {
        return std::nullopt;
    }
    return detail::Results[static_cast<std::size_t>(dayValue)];
}

} // namespace rules
