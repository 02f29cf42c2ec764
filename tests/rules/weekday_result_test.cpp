// The weekday result: the line and colour of each DayValue, and nothing outside 1..37.
#include "rules/weekday_result.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

using rules::DayValueType;
using rules::ResultFor;
using rules::WeekdayResult;

// The colours are written out in the platform's encoding (red in the lowest byte), not taken from
// graphics.h, so that a wrong constant there shows here.
constexpr platform::TColor Blue = 0x00FF0000;
// Reading from the lowest byte up gives red 0, green 0x80 and blue 0x80.
constexpr platform::TColor Teal = 0x00808000;
constexpr platform::TColor Green = 0x00008000;
constexpr platform::TColor Aqua = 0x00FFFF00;
constexpr platform::TColor Red = 0x000000FF;
constexpr platform::TColor Fuchsia = 0x00FF00FF;
// Red and green at full strength. With the byte order reversed this would be Aqua, so the pair
// exposes a swap of red and blue.
constexpr platform::TColor Yellow = 0x0000FFFF;

struct ResultCase {
    const char* Name;
    DayValueType DayValue;
    const char* Line;
    platform::TColor Color;
};

// Makes a failure show the case by name instead of a dump of its fields.
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.Name; }

class Result : public testing::TestWithParam<ResultCase> {};

TEST_P(Result, GivesTheLineAndColour) {
    const ResultCase& c = GetParam();
    // Compares the optional itself with a full result, so an empty one fails here without being
    // dereferenced, and line and colour are checked together.
    EXPECT_EQ(ResultFor(c.DayValue), (WeekdayResult{c.Line, c.Color}));
}

// The days repeat every seven values: 31 is 4 * 7 + 3 and gives the Tuesday of 3, 37 is 5 * 7 + 2
// and gives the Monday of 2. 35 leaves no remainder and is a Saturday like 7.
const ResultCase ResultCases[] = {
    {"lowest_value_1_is_sunday", 1, "War/ist/wird ein Sunday.", Yellow},
    {"value_2_is_monday", 2, "War/ist/wird ein Monday.", Blue},
    {"value_3_is_tuesday", 3, "War/ist/wird ein Tuesday.", Teal},
    {"value_4_is_wednesday", 4, "War/ist/wird ein Wednesday.", Green},
    {"value_5_is_thursday", 5, "War/ist/wird ein Thursday.", Aqua},
    {"value_6_is_friday", 6, "War/ist/wird ein Friday.", Red},
    {"value_7_is_saturday", 7, "War/ist/wird ein Saturday.", Fuchsia},
    {"value_31_is_tuesday_as_on_leap_day_2000", 31, "War/ist/wird ein Tuesday.", Teal},
    {"value_33_is_thursday_as_on_the_last_day_of_2099", 33, "War/ist/wird ein Thursday.", Aqua},
    {"value_35_is_the_last_saturday", 35, "War/ist/wird ein Saturday.", Fuchsia},
    {"value_36_is_sunday", 36, "War/ist/wird ein Sunday.", Yellow},
    {"highest_value_37_is_monday", 37, "War/ist/wird ein Monday.", Blue},
};

INSTANTIATE_TEST_SUITE_P(DayValues, Result, testing::ValuesIn(ResultCases), CaseName{});

// Tries the nearest values on both sides, then the ends of the type, where careless arithmetic on
// the value could overflow.
TEST(WeekdayResult, YieldsNothingOutside1To37) {
    EXPECT_EQ(ResultFor(0), std::nullopt) << "the value at start, before any lookup";
    EXPECT_EQ(ResultFor(-1), std::nullopt);
    EXPECT_EQ(ResultFor(38), std::nullopt);
    EXPECT_EQ(ResultFor(std::numeric_limits<DayValueType>::min()), std::nullopt);
    EXPECT_EQ(ResultFor(std::numeric_limits<DayValueType>::max()), std::nullopt);
}

} // namespace
