#include "weekday_result.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace rules {

namespace {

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

constexpr std::uint8_t NoWeekday = 0xFF;
using WeekdayIndex = std::array<std::uint8_t, HighestDayValue + 1>;

// For each DayValue 0..37, the place of its set in WeekdaySets, or NoWeekday. Built at compile
// time from the sets, so a lookup is one index; the build fails if the sets overlap or leave a
// value of 1..37 out.
constexpr WeekdayIndex BuildWeekdayIndex() {
    WeekdayIndex index{};
    index.fill(NoWeekday);
    for (std::size_t set = 0; set < WeekdaySets.size(); ++set) {
        for (const DayValueType value : WeekdaySets[set].Values) {
            if (value == 0) {
                continue;
            }
            if (index[static_cast<std::size_t>(value)] != NoWeekday) {
                throw "a DayValue stands in two weekday sets";
            }
            index[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(set);
        }
    }
    for (std::size_t value = 1; value <= HighestDayValue; ++value) {
        if (index[value] == NoWeekday) {
            throw "a DayValue of 1..37 stands in no weekday set";
        }
    }
    return index;
}

constexpr WeekdayIndex WeekdayOf = BuildWeekdayIndex();

} // namespace

std::optional<WeekdayResult> ResultFor(DayValueType dayValue) noexcept {
    if (dayValue < 1 || dayValue > HighestDayValue) {
        return std::nullopt;
    }
    return WeekdaySets[WeekdayOf[static_cast<std::size_t>(dayValue)]].Result;
}

} // namespace rules
