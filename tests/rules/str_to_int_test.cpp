// The integer conversion of the year text: its accepted syntax, its failures on every other text,
// and the range-checked narrowing to 16 bits.
#include "platform/core/sysutils.h"
#include "rules/date_check.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using platform::EConvertError;
using platform::ERangeError;
using platform::StrToInt;

// The conversion as the rule states it, written independently of the one under test:
// spaces, an optional sign, decimal digits or "$" and hexadecimal digits, nothing after, and a
// value that fits a signed 32-bit integer (the digits being the magnitude). std::from_chars on an
// unsigned type reads digits only: no blank, no sign, no "0x".
std::optional<std::int64_t> ReferenceStrToInt(std::string_view text) {
    // Drops only the space character, so a tab, a carriage return or a NUL stays in front and
    // makes the digit reading below fail. A text of blanks alone ends up empty here.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    bool negative = false;
    // Takes at most one sign. In "+-1" the minus is left over, and the unsigned from_chars refuses
    // it.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The dollar is looked for after the sign, so "-$10" gives base 16, magnitude 16 and the value
    // -16, while "$-1" leaves a minus among the digits and fails.
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    // Blanks, a lone sign, a lone "$" and "-$" have all been used up by now and meet here.
    if (text.empty()) {
        return std::nullopt;
    }
    // 64 bits are wide enough to hold 4294969197 as it stands, where 32 bits would wrap it to
    // 1901. A number too large even for 64 bits comes back as an error.
    std::uint64_t magnitude = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
    // An error means no digit at the start or an overflow. The comparison with end is what rejects
    // "19a5", where from_chars succeeds with 19 and stops at the letter. The bound of 2^31 lets
    // the lowest value through for either sign.
    if (error != std::errc{} || stop != end || magnitude > (std::uint64_t{1} << 31)) {
        return std::nullopt;
    }
    // The sign is applied in 64 bits because the magnitude 2^31 has no positive 32-bit form.
    const auto value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // Only 2^31 without a minus can get this far and still be too large: "$80000000" fails here,
    // "-$80000000" passes.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return value;
}

// Turns the exception into an empty optional so that a result can be compared with the reference
// in one step. An exception of another type is not caught and fails the test that called.
std::optional<std::int64_t> Converted(std::string_view text) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

struct ConversionCase {
    const char* Name;
    std::string Text;
    std::optional<std::int32_t> Expected; // nothing: EConvertError
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the fields,
// whose text can be thousands of characters long or hold unprintable bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.Name; }

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesTheValueOrRaisesEConvertError) {
    const ConversionCase& c = GetParam();
    // Asks whether a value is present, not whether it is nonzero: the cases that expect 0 take
    // this branch.
    if (c.Expected) {
        EXPECT_EQ(StrToInt(c.Text), *c.Expected);
    } else {
        EXPECT_THROW(StrToInt(c.Text), EConvertError);
    }
}

using namespace std::string_literals;

// Texts with a NUL need the s suffix, since a plain literal would be cut at the NUL when it
// becomes a string. Literals such as "\xA0" "1901" are split because a hexadecimal escape would
// otherwise swallow the digits after it, and an octal one up to two more.
const ConversionCase ConversionCases[] = {
    {"plain_decimal", "1901", 1901},
    {"zero", "0", 0},
    {"minus_zero_is_zero", "-0", 0},
    {"leading_spaces_are_skipped", "   199", 199},
    {"plus_sign", "+999", 999},
    {"minus_sign", "-5", -5},
    {"sign_after_spaces", "  -7", -7},
    {"hex_upper_case", "$76D", 1901},
    {"hex_lower_case", "$7d0", 2000},
    {"hex_mixed_case", "$aBc", 0xABC},
    {"hex_with_minus", "-$10", -16},
    {"hex_with_plus", "+$833", 2099},
    {"leading_zeros_of_any_length", std::string(500, '0') + "1901", 1901},
    {"thousands_of_leading_spaces", std::string(5000, ' ') + "42", 42},
    {"highest_decimal", "2147483647", 2147483647},
    {"lowest_decimal", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"highest_hex", "$7FFFFFFF", 2147483647},
    {"lowest_hex_is_minus_2_to_31", "-$80000000", std::numeric_limits<std::int32_t>::min()},
    {"zero_padded_highest_hex", "$00000000007fffffff", 2147483647},

    {"empty_text", "", std::nullopt},
    {"blank_only", " ", std::nullopt},
    {"many_blanks_only", std::string(300, ' '), std::nullopt},
    {"plus_only", "+", std::nullopt},
    {"minus_only", "-", std::nullopt},
    {"dollar_only", "$", std::nullopt},
    {"sign_and_dollar_only", "-$", std::nullopt},
    {"sign_after_dollar", "$-1", std::nullopt},
    {"two_signs", "+-1", std::nullopt},
    {"blank_after_sign", "- 1", std::nullopt},
    {"blank_after_dollar", "$ 1", std::nullopt},
    {"trailing_blank", "199 ", std::nullopt},
    {"blank_inside", "19 5", std::nullopt},
    {"letter_inside", "19a5", std::nullopt},
    {"hex_letters_without_dollar", "7D0", std::nullopt},
    {"letter_beyond_f_after_dollar", "$7g0", std::nullopt},
    {"c_style_hex_prefix", "0x7D0", std::nullopt},
    {"decimal_point", "19.5", std::nullopt},
    {"exponent", "2e3", std::nullopt},
    {"tab_is_not_a_blank", "\t1901", std::nullopt},
    {"newline_after_digits", "1901\n", std::nullopt},
    {"carriage_return_before_digits", "\r1901", std::nullopt},
    {"nul_after_digits", "1901\0"s, std::nullopt},
    {"nul_before_digits", "\0" "1901"s, std::nullopt},
    {"nul_only", "\0"s, std::nullopt},
    {"delete_character", "19\x7F", std::nullopt},
    {"latin1_no_break_space_before_digits", "\xA0" "1901", std::nullopt},
    {"utf8_no_break_space_before_digits", "\xC2\xA0" "1901", std::nullopt},
    {"utf8_fullwidth_digit_one", "\xEF\xBC\x91", std::nullopt},
    {"utf8_superscript_two", "\xC2\xB2", std::nullopt},
    {"byte_0xFF", "\xFF", std::nullopt},
    {"byte_0xC6_folds_to_no_hex_letter", "$\xC6", std::nullopt}, // 0xC6 | 0x20 is 0xE6, not 'f'
    {"just_above_highest_decimal", "2147483648", std::nullopt},
    {"just_below_lowest_decimal", "-2147483649", std::nullopt},
    {"hex_2_to_31_without_minus", "$80000000", std::nullopt},
    {"hex_all_ones_is_not_minus_one", "$FFFFFFFF", std::nullopt},
    {"hex_just_below_lowest", "-$80000001", std::nullopt},
    {"wraps_exactly_to_a_small_value_in_32_bits", "4294969197", std::nullopt}, // 2^32 + 1901
    {"wraps_exactly_to_a_small_value_in_64_bits", "18446744073709553517", std::nullopt}, // 2^64 + 1901
    {"thousands_of_nines", std::string(10000, '9'), std::nullopt},
    {"overflow_then_a_letter", std::string(40, '9') + "x", std::nullopt},
};

// The names become part of the test names, so they must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, Conversion, testing::ValuesIn(ConversionCases), CaseName{});

TEST(Conversion, FailureIsAPlatformExceptionWithAMessage) {
    try {
        StrToInt("19a5");
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        // The handler takes the base class, so the exact kind of error has to be checked by a
        // cast.
        EXPECT_NE(dynamic_cast<const EConvertError*>(&e), nullptr);
        EXPECT_STRNE(e.what(), "");
    }
}

// The outcome the date check owes a year text for 1 January, given the reference conversion.
// One of three models of the date check (rules/date_check.h), kept apart on purpose: the others
// are ModelClassify in fuzz/fuzz_date_check.cpp and PressOk in tests/ui/ui_stress_test.cpp, and a
// change of the rule changes all three.
rules::CheckOutcome ExpectedOutcome(std::string_view text) {
    using rules::CheckOutcome;
    using rules::NoticeKind;
    // Must come before the conversion, which also refuses an empty text and would turn the outcome
    // into Letters. A single blank is not empty and does give Letters.
    if (text.empty()) {
        return CheckOutcome::Notice(NoticeKind::MissingInput);
    }
    const std::optional<std::int64_t> year = ReferenceStrToInt(text);
    if (!year) {
        return CheckOutcome::Notice(NoticeKind::Letters);
    }
    // Compared in 64 bits before the cast below, so the narrowing sees only 1901 to 2099. "-5" and
    // "1900" are valid numbers and give YearRange; "$76D" is 1901 and is accepted.
    if (*year < 1901 || *year > 2099) {
        return CheckOutcome::Notice(NoticeKind::YearRange);
    }
    return CheckOutcome::Accepted(rules::AcceptedDate{static_cast<rules::Smallint>(*year), 0, 0});
}

// Every text of up to four characters, the most the year field holds, over an alphabet that holds
// everything the syntax gives a meaning, both cases of the hexadecimal letters and a few letters
// outside them: the conversion against the reference, and the date check on 1 January of it.
TEST(Conversion, AgreesWithTheRuleOnEveryShortText) {
    // 29 characters: four signs and blanks, ten digits, twelve hexadecimal letters and three
    // others. The expected total below depends on this length.
    constexpr std::string_view alphabet = " +-$0123456789abcdefABCDEFgxZ";
    std::string text;
    long mismatches = 0;
    long converted = 0;
    long total = 0;
    const auto check = [&](const std::string& t) {
        ++total;
        const std::optional<std::int64_t> expected = ReferenceStrToInt(t);
        const std::optional<std::int64_t> actual = Converted(t);
        converted += expected.has_value() ? 1 : 0;
        // The increment runs on every mismatch, but only the first 20 are reported, which keeps a
        // broad failure readable. The date check below shares the counter, so one text can count
        // twice.
        if (expected != actual && ++mismatches <= 20) {
            ADD_FAILURE() << "text \"" << t << "\": expected "
                          << (expected ? std::to_string(*expected) : "EConvertError") << ", got "
                          << (actual ? std::to_string(*actual) : "EConvertError");
        }
        if (rules::ClassifyDate(t, 0, 0) != ExpectedOutcome(t) && ++mismatches <= 20) {
            ADD_FAILURE() << "text \"" << t << "\": the date check disagrees with the reference";
        }
    };
    // The loops start at one character, so the empty text is checked apart.
    check("");
    for (const char a : alphabet) {
        check(std::string{a});
        for (const char b : alphabet) {
            check(std::string{a, b});
            for (const char c : alphabet) {
                check(std::string{a, b, c});
                for (const char d : alphabet) {
                    check(std::string{a, b, c, d});
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // 732541 texts in all; a loop that skipped some would otherwise pass unnoticed.
    EXPECT_EQ(total, 1 + 29 + 29 * 29 + 29 * 29 * 29 + 29 * 29 * 29 * 29);
    // The four-digit decimal texts alone make exactly 10000, so the shorter, signed or hexadecimal
    // ones must convert too.
    EXPECT_GT(converted, 10000); // the alphabet really reaches the accepted syntax
}

// Four characters are read by their own short route; every byte, NUL and those above 127
// included, at each of the four places of a year text, against the reference.
TEST(Conversion, AgreesWithTheRuleForEveryByteAtEachPlaceOfAFourDigitText) {
    long mismatches = 0;
    for (std::size_t place = 0; place < 4; ++place) {
        // The counter is an int because an unsigned char could never exceed 255 and the loop would
        // not end.
        for (int byte = 0; byte <= 255; ++byte) {
            std::string text = "1901";
            text[place] = static_cast<char>(byte);
            if (Converted(text) != ReferenceStrToInt(text) && ++mismatches <= 20) {
                ADD_FAILURE() << "byte " << byte << " at place " << place;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Fixed values at both ends of the four-digit range, independent of the reference.
    EXPECT_EQ(StrToInt("0000"), 0);
    EXPECT_EQ(StrToInt("9999"), 9999);
}

// Value serves as input and, where Fits is true, as the expected result.
struct NarrowingCase {
    const char* Name;
    std::int32_t Value;
    bool Fits;
};

class Narrowing : public testing::TestWithParam<NarrowingCase> {};

TEST_P(Narrowing, KeepsTheValueOrRaisesERangeError) {
    const NarrowingCase& c = GetParam();
    if (c.Fits) {
        EXPECT_EQ(platform::NarrowToSmallint(c.Value), c.Value);
    } else {
        EXPECT_THROW(platform::NarrowToSmallint(c.Value), ERangeError);
    }
}

// Both limits and their nearest neighbours outside. Plain truncation would turn 32768 into -32768,
// 65535 into -1 and the lowest 32-bit value into 0, so these cases tell a range check from a cast.
const NarrowingCase NarrowingCases[] = {
    {"zero", 0, true},
    {"highest", 32767, true},
    {"lowest", -32768, true},
    {"one_above_highest", 32768, false},
    {"one_below_lowest", -32769, false},
    {"bit_pattern_of_minus_one_in_16_bits", 65535, false},
    {"highest_32_bit", std::numeric_limits<std::int32_t>::max(), false},
    {"lowest_32_bit", std::numeric_limits<std::int32_t>::min(), false},
};

INSTANTIATE_TEST_SUITE_P(Values, Narrowing, testing::ValuesIn(NarrowingCases), CaseName{});

} // namespace
