// The month-start lookup and the store of DayValue: known rows and dates, and the inputs that
// must yield nothing and leave DayValue alone.
#include "rules/month_start.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>
#include <string>

namespace {

using rules::DayValueType;
using rules::LookupMonthStart;
using rules::Smallint;
using rules::StoreDayValue;

// Three tables drive the tests: whole years of month starts, single dates with their DayValue, and
// inputs that must be refused. Weekdays count from 0 for Sunday to 6 for Saturday, and months and
// days are zero-based indexes. The first two tables hold expected numbers written out by hand
// rather than computed, so they do not depend on the rules they check. A last test asks the lookup
// alone about the edges of its year and month ranges.
struct MonthStartRow {
    const char* Name;
    Smallint Year;
    std::array<int, 12> Values; // January first
};

void PrintTo(const MonthStartRow& r, std::ostream* out) { *out << r.Name; }

class MonthStartRows : public testing::TestWithParam<MonthStartRow> {};

TEST_P(MonthStartRows, EveryMonthOfTheYearStartsOnTheKnownWeekday) {
    const MonthStartRow& row = GetParam();
    for (Smallint month = 0; month < 12; ++month) {
        // The lookup gives an optional, so a missing value fails the comparison instead of being
        // read.
        EXPECT_EQ(LookupMonthStart(row.Year, month), row.Values[static_cast<std::size_t>(month)])
            << "month index " << month;
    }
}

// Each value follows from the one before plus that month's length, modulo 7. In 2000 January
// starts on 6, February on (6 + 31) % 7 = 2 and March, after 29 days, on (2 + 29) % 7 = 3.
const MonthStartRow MonthStartRowCases[] = {
    {"first_year_1901", 1901, {2, 5, 5, 1, 3, 6, 1, 4, 0, 2, 5, 0}},
    {"first_leap_year_1904", 1904, {5, 1, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4}},
    {"common_year_1950", 1950, {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5}},
    {"century_leap_year_2000", 2000, {6, 2, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5}},
    {"leap_year_2024", 2024, {1, 4, 5, 1, 3, 6, 1, 4, 0, 2, 5, 0}},
    {"last_year_2099", 2099, {4, 0, 0, 3, 5, 1, 3, 6, 2, 4, 0, 2}},
};

INSTANTIATE_TEST_SUITE_P(Years, MonthStartRows, testing::ValuesIn(MonthStartRowCases), CaseName{});

struct StoreCase {
    const char* Name;
    Smallint Year;
    Smallint MonthIndex;
    Smallint DayIndex;
    int MonthStart;
    int DayValue;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.Name; }

class Store : public testing::TestWithParam<StoreCase> {};

TEST_P(Store, SetsDayValueToMonthStartPlusDayNumber) {
    const StoreCase& c = GetParam();
    // Checked apart from the store, so that a failure shows whether the lookup or the addition is
    // wrong.
    EXPECT_EQ(LookupMonthStart(c.Year, c.MonthIndex), c.MonthStart);
    // No stored value can be 0, as the lowest is 0 + 1, so a store that writes nothing is noticed.
    DayValueType dayValue = 0;
    EXPECT_TRUE(StoreDayValue(c.Year, c.MonthIndex, c.DayIndex, dayValue));
    EXPECT_EQ(dayValue, c.DayValue);
}

// DayValue is MonthStart + DayIndex + 1, which runs from 1 to 37: 31 March 1902 gives 6 + 30 + 1 =
// 37.
const StoreCase StoreCases[] = {
    {"first_day_of_the_span_is_a_tuesday", 1901, 0, 0, 2, 3},
    {"march_2000_starts_a_day_later_after_the_leap_day", 2000, 2, 0, 3, 4},
    {"leap_day_2000", 2000, 1, 28, 2, 31},
    {"last_day_of_the_span", 2099, 11, 30, 2, 33},
    {"highest_day_value_is_day_31_of_a_month_starting_saturday", 1902, 2, 30, 6, 37},
    {"lowest_day_value_is_day_1_of_a_month_starting_sunday", 1901, 8, 0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Dates, Store, testing::ValuesIn(StoreCases), CaseName{});

struct OutsideCase {
    const char* Name;
    Smallint Year;
    Smallint MonthIndex;
    Smallint DayIndex;
};

void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.Name; }

class Outside : public testing::TestWithParam<OutsideCase> {};

TEST_P(Outside, YieldsNothingAndLeavesDayValueAsItWas) {
    const OutsideCase& c = GetParam();
    // A nonzero start value shows both a stray result and a reset to zero.
    DayValueType dayValue = 17;
    EXPECT_FALSE(StoreDayValue(c.Year, c.MonthIndex, c.DayIndex, dayValue));
    EXPECT_EQ(dayValue, 17);
}

constexpr Smallint SmallintMax = std::numeric_limits<Smallint>::max();
constexpr Smallint SmallintMin = std::numeric_limits<Smallint>::min();

// Each row has just one field out of range, so no other field can be the cause of the refusal.
const OutsideCase OutsideCases[] = {
    {"year_before_the_span", 1900, 11, 30},
    {"year_after_the_span", 2100, 0, 0},
    {"year_zero", 0, 0, 0},
    {"lowest_smallint_year", SmallintMin, 0, 0},
    {"highest_smallint_year", SmallintMax, 0, 0},
    {"no_month_selected", 2000, -1, 0},
    {"month_index_12", 2000, 12, 0},
    {"highest_smallint_month_index", 2000, SmallintMax, 0},
    {"no_day_selected", 2000, 0, -1},
    {"day_index_31", 2000, 0, 31},
    {"lowest_smallint_day_index", 2000, 0, SmallintMin},
};

INSTANTIATE_TEST_SUITE_P(Inputs, Outside, testing::ValuesIn(OutsideCases), CaseName{});

TEST(MonthStartLookup, YieldsNothingJustOutsideTheSpan) {
    // December 1900 and January 2100 are the months directly next to the span.
    EXPECT_EQ(LookupMonthStart(1900, 11), std::nullopt);
    EXPECT_EQ(LookupMonthStart(2100, 0), std::nullopt);
    EXPECT_EQ(LookupMonthStart(2000, -1), std::nullopt);
    EXPECT_EQ(LookupMonthStart(2000, 12), std::nullopt);
}

} // namespace
