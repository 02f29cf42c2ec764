// The date check: the order of its tests and the outcome of each, through both of its forms
// (CheckDate raises on a year text that is not an integer; ClassifyDate reports letters).
#include "rules/date_check.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

using rules::AcceptedDate;
using rules::CheckOutcome;
using rules::NoticeKind;
using rules::Smallint;

// Feeds one table of inputs to both forms of the date check. Each row holds a year text, two list
// indexes and the expected outcome; one parameterised test compares ClassifyDate with that
// outcome, the other expects CheckDate to agree except where the outcome is Letters, when it must
// throw. The two tests at the end narrow that exception down to its type. The constants and small
// helpers let rows be written with month names and ordinary day numbers, although the rules take
// zero-based indexes.
constexpr Smallint None = rules::NoSelection;
// Zero-based positions in the month list, so April is 3 and the first index past the list is 12.
constexpr Smallint January = 0, February = 1, March = 2, April = 3, May = 4, June = 5, July = 6, August = 7,
                   September = 8, October = 9, November = 10, December = 11;

// A day number 1..31 as the day index the list gives for it.
constexpr Smallint Day(int number) { return static_cast<Smallint>(number - 1); }

CheckOutcome Notice(NoticeKind kind) { return CheckOutcome::Notice(kind); }
// Month and day stay indexes in the accepted date; only the year is a real number. Accepted(2000,
// February, Day(29)) holds 2000, 1 and 28.
CheckOutcome Accepted(int year, Smallint month, Smallint day) {
    return CheckOutcome::Accepted(AcceptedDate{static_cast<Smallint>(year), month, day});
}

struct CheckCase {
    // GoogleTest makes this part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* Name;
    // Kept as text because sign, blanks, leading zeros and a "$" prefix are part of what is
    // tested.
    std::string YearText;
    // This and DayIndex may lie outside their lists on purpose; such rows expect the missing-input
    // notice.
    Smallint MonthIndex;
    Smallint DayIndex;
    CheckOutcome Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// content.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.Name; }

class DateCheck : public testing::TestWithParam<CheckCase> {};

// Equality covers the details as well: the kind of a notice, or the year and indexes of an
// accepted date.
TEST_P(DateCheck, ClassifyDateGivesTheOutcome) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(rules::ClassifyDate(c.YearText, c.MonthIndex, c.DayIndex), c.Expected);
}

// Both directions matter: a Letters row that returns normally fails, and so does any other row
// that throws.
TEST_P(DateCheck, CheckDateRaisesExactlyForLetters) {
    const CheckCase& c = GetParam();
    // Kind() is asked only once the outcome is known not to be accepted, so the order of the two
    // conditions matters.
    if (!c.Expected.IsAccepted() && c.Expected.Kind() == NoticeKind::Letters) {
        // The base type is enough here, since a Letters row may stem from a malformed number or
        // from one that is too large.
        EXPECT_THROW(rules::CheckDate(c.YearText, c.MonthIndex, c.DayIndex), platform::Exception);
    } else {
        EXPECT_EQ(rules::CheckDate(c.YearText, c.MonthIndex, c.DayIndex), c.Expected);
    }
}

// The extreme indexes would show up a check that does arithmetic on an index before testing its
// range.
constexpr Smallint SmallintMax = std::numeric_limits<Smallint>::max();
constexpr Smallint SmallintMin = std::numeric_limits<Smallint>::min();

// Rows that break two rules at once pin the order of the checks. "abcd" with no day is missing
// input, "abcd" with 31 April is letters, and "1800" with 31 April is year range, so swapping two
// steps makes such a row fail even though each step still works alone. The rows with "$" are
// hexadecimal: $76D is 7 * 256 + 6 * 16 + 13 = 1901, the first year accepted, and $76C is one
// below it.
const CheckCase CheckCases[] = {
    // Presence comes first, and ends the check.
    {"empty_year_text_is_missing_input", "", May, Day(3), Notice(NoticeKind::MissingInput)},
    {"no_month_with_letters_is_missing_input", "abcd", None, Day(3), Notice(NoticeKind::MissingInput)},
    {"no_day_with_letters_is_missing_input", "abcd", May, None, Notice(NoticeKind::MissingInput)},
    {"no_day_with_year_below_range_is_missing_input_only", "1800", April, None, Notice(NoticeKind::MissingInput)},
    {"nothing_at_all_is_missing_input", "", None, None, Notice(NoticeKind::MissingInput)},
    // Indexes that no list yields count as no selection.
    {"month_index_12_is_no_selection", "2000", 12, Day(1), Notice(NoticeKind::MissingInput)},
    {"month_index_minus_2_is_no_selection", "2000", -2, Day(1), Notice(NoticeKind::MissingInput)},
    {"month_index_highest_smallint_is_no_selection", "2000", SmallintMax, Day(1), Notice(NoticeKind::MissingInput)},
    {"day_index_31_is_no_selection", "2000", January, 31, Notice(NoticeKind::MissingInput)},
    {"day_index_minus_2_is_no_selection", "2000", January, -2, Notice(NoticeKind::MissingInput)},
    {"day_index_lowest_smallint_is_no_selection", "2000", January, SmallintMin, Notice(NoticeKind::MissingInput)},
    {"month_index_out_of_list_with_letters_is_missing_input", "abcd", 12, Day(1), Notice(NoticeKind::MissingInput)},

    // Conversion.
    {"single_blank_is_letters", " ", May, Day(3), Notice(NoticeKind::Letters)},
    {"letter_inside_is_letters", "19a5", May, Day(3), Notice(NoticeKind::Letters)},
    {"blank_inside_is_letters", "19 5", May, Day(3), Notice(NoticeKind::Letters)},
    {"trailing_blank_is_letters", "199 ", May, Day(3), Notice(NoticeKind::Letters)},
    {"dollar_alone_is_letters", "$", May, Day(3), Notice(NoticeKind::Letters)},
    {"tab_before_year_is_letters", "\t199", May, Day(3), Notice(NoticeKind::Letters)},
    {"letters_win_over_thirty_days", "abcd", April, Day(31), Notice(NoticeKind::Letters)},
    {"text_beyond_16_bits_is_letters", "100000", May, Day(3), Notice(NoticeKind::Letters)},

    // Year range.
    {"first_year_passes", "1901", January, Day(1), Accepted(1901, January, Day(1))},
    {"last_year_passes", "2099", December, Day(31), Accepted(2099, December, Day(31))},
    {"year_before_first_is_year_range", "1900", December, Day(31), Notice(NoticeKind::YearRange)},
    {"year_after_last_is_year_range", "2100", January, Day(1), Notice(NoticeKind::YearRange)},
    {"zero_is_year_range", "0", May, Day(3), Notice(NoticeKind::YearRange)},
    {"negative_is_year_range", "-5", May, Day(3), Notice(NoticeKind::YearRange)},
    {"plus_999_is_year_range", "+999", May, Day(3), Notice(NoticeKind::YearRange)},
    {"leading_blank_is_skipped_so_199_is_year_range", " 199", May, Day(3), Notice(NoticeKind::YearRange)},
    {"highest_four_digits_is_year_range", "9999", May, Day(3), Notice(NoticeKind::YearRange)},
    {"negative_of_an_accepted_year_is_year_range", "-1950", May, Day(3), Notice(NoticeKind::YearRange)},
    {"year_is_tested_before_thirty_days", "1800", April, Day(31), Notice(NoticeKind::YearRange)},
    {"year_is_tested_before_february", "1800", February, Day(30), Notice(NoticeKind::YearRange)},
    {"hex_76D_is_1901", "$76D", January, Day(1), Accepted(1901, January, Day(1))},
    {"hex_833_is_2099", "$833", January, Day(1), Accepted(2099, January, Day(1))},
    {"hex_lower_case_7d0_is_2000", "$7d0", January, Day(1), Accepted(2000, January, Day(1))},
    {"hex_76C_is_1900_so_year_range", "$76C", January, Day(1), Notice(NoticeKind::YearRange)},
    {"hex_834_is_2100_so_year_range", "$834", January, Day(1), Notice(NoticeKind::YearRange)},
    {"leading_zero_year_of_five_characters_passes", "01950", May, Day(3), Accepted(1950, May, Day(3))},

    // Thirty days.
    {"april_31_is_thirty_days", "2024", April, Day(31), Notice(NoticeKind::ThirtyDays)},
    {"june_31_is_thirty_days", "2024", June, Day(31), Notice(NoticeKind::ThirtyDays)},
    {"september_31_is_thirty_days", "2024", September, Day(31), Notice(NoticeKind::ThirtyDays)},
    {"november_31_is_thirty_days", "2024", November, Day(31), Notice(NoticeKind::ThirtyDays)},
    {"april_30_passes", "2024", April, Day(30), Accepted(2024, April, Day(30))},
    {"january_31_passes", "2023", January, Day(31), Accepted(2023, January, Day(31))},
    {"march_31_passes", "2023", March, Day(31), Accepted(2023, March, Day(31))},
    {"may_31_passes", "2023", May, Day(31), Accepted(2023, May, Day(31))},
    {"july_31_passes", "2023", July, Day(31), Accepted(2023, July, Day(31))},
    {"august_31_passes", "2023", August, Day(31), Accepted(2023, August, Day(31))},
    {"october_31_passes", "2023", October, Day(31), Accepted(2023, October, Day(31))},
    {"december_31_passes", "2023", December, Day(31), Accepted(2023, December, Day(31))},

    // February.
    {"february_30_is_february", "2000", February, Day(30), Notice(NoticeKind::February)},
    {"february_31_is_february", "2000", February, Day(31), Notice(NoticeKind::February)},
    {"february_29_of_a_common_year_is_february", "1999", February, Day(29), Notice(NoticeKind::February)},
    {"february_29_of_last_year_is_february", "2099", February, Day(29), Notice(NoticeKind::February)},
    {"february_29_of_2000_passes", "2000", February, Day(29), Accepted(2000, February, Day(29))},
    {"february_29_of_1904_passes", "1904", February, Day(29), Accepted(1904, February, Day(29))},
    {"february_29_of_2096_passes", "2096", February, Day(29), Accepted(2096, February, Day(29))},
    {"february_28_of_a_common_year_passes", "1999", February, Day(28), Accepted(1999, February, Day(28))},
};

// Each row runs through both parameterised tests, so a new row needs no code of its own. A full
// name reads Inputs/DateCheck.ClassifyDateGivesTheOutcome/april_31_is_thirty_days.
INSTANTIATE_TEST_SUITE_P(Inputs, DateCheck, testing::ValuesIn(CheckCases), CaseName{});

// The same text stands in the table, where any platform::Exception satisfies the test; here the
// type must be the one for text that is no number.
TEST(DateCheckConversion, NonNumberRaisesTheConversionError) {
    EXPECT_THROW(rules::CheckDate("19a5", May, Day(3)), platform::EConvertError);
}

// 100000 is well-formed but exceeds 32767, the highest signed 16-bit value, so it must raise a
// different type from malformed text, although ClassifyDate reports both as letters.
TEST(DateCheckConversion, NumberBeyond16BitsRaisesTheRangeError) {
    EXPECT_THROW(rules::CheckDate("100000", May, Day(3)), platform::ERangeError);
}

} // namespace
