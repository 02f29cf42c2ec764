// The date check: decides whether a year text, a month index and a day index name a date that
// the program answers (1 January 1901 to 31 December 2099), and if not, which notice is due.
// It changes no state and shows nothing; the main window acts on its outcome.
//
// Three models of this check, each written apart from it and from one another, test it; a change
// of the rule changes them too: ExpectedOutcome with ReferenceStrToInt in
// tests/rules/str_to_int_test.cpp, ModelClassify in fuzz/fuzz_date_check.cpp and PressOk in
// tests/ui/ui_stress_test.cpp.
#pragma once

#include "rules/month_start.h"
#include "platform/core/sysutils.h"

#include <cstdint>
#include <string_view>

namespace rules {

using platform::Smallint;

// Month index 0..11 (January..December), -1 when no month is selected.
// Day index 0..30 (day numbers 1..31), -1 when no day is selected.
constexpr Smallint NoSelection = -1;

// The notice a rejected input asks for.
enum class NoticeKind : std::uint8_t {
    Letters,      // the year text is not an integer
    MissingInput, // no year text, no month or no day
    YearRange,    // a year outside 1901..2099
    ThirtyDays,   // day 31 of April, June, September or November
    February,     // day 30 or 31 of February, or day 29 in a year not divisible by 4
};

struct AcceptedDate {
    Smallint Year;       // 1901..2099
    Smallint MonthIndex; // 0..11
    Smallint DayIndex;   // 0..30, a day the month has in that year
    friend bool operator==(const AcceptedDate&, const AcceptedDate&) = default;
};

// Either a notice or an accepted date.
class CheckOutcome {
public:
    static constexpr CheckOutcome Notice(NoticeKind kind) { return CheckOutcome(kind); }
    static constexpr CheckOutcome Accepted(AcceptedDate date) { return CheckOutcome(date); }

    constexpr bool IsAccepted() const { return accepted_; }
    constexpr NoticeKind Kind() const { return kind_; } // only when !IsAccepted()
    constexpr AcceptedDate Date() const { return date_; } // only when IsAccepted()

    friend constexpr bool operator==(const CheckOutcome& a, const CheckOutcome& b) {
        return a.accepted_ == b.accepted_ && (a.accepted_ ? a.date_ == b.date_ : a.kind_ == b.kind_);
    }

private:
    explicit constexpr CheckOutcome(NoticeKind kind) : accepted_(false), kind_(kind), date_{} {}
    explicit constexpr CheckOutcome(AcceptedDate date)
        : accepted_(true), kind_(NoticeKind::Letters), date_(date) {}

    bool accepted_;
    NoticeKind kind_;
    AcceptedDate date_;
};

namespace detail {

constexpr Smallint LastMonthIndex = 11;
constexpr Smallint FebruaryIndex = 1;

// True for an index the list can hold: 0..last. NoSelection and anything else that no list
// yields are not selections.
constexpr bool IsSelected(Smallint index, Smallint last) noexcept {
    return index >= 0 && index <= last;
}

} // namespace detail

// Runs the tests in their fixed order: presence, conversion, year range, thirty days, February.
// A year text that is not an integer raises platform::EConvertError (or platform::ERangeError),
// as the main window's OK handling expects; every other rejection is a NoticeKind outcome.
// Presence: an empty year text, or a month index outside 0..11 or a day index outside 0..30
// (NoSelection, or any value no list can yield), gives MissingInput and the text is not
// converted. Takes a year text of any length; only 4 characters come from the window.
// It stands in the header so that the OK handling and its callers need no call for it.
inline CheckOutcome CheckDate(std::string_view yearText, Smallint monthIndex, Smallint dayIndex) {
    if (yearText.empty() || !detail::IsSelected(monthIndex, detail::LastMonthIndex) ||
        !detail::IsSelected(dayIndex, detail::LastDayIndex)) {
        return CheckOutcome::Notice(NoticeKind::MissingInput);
    }
    const Smallint year = platform::NarrowToSmallint(platform::StrToInt(yearText));
    if (year < FirstYear || year > LastYear) {
        return CheckOutcome::Notice(NoticeKind::YearRange);
    }
    // A day the month lacks: day 31 of April, June, September or November, or day 30, 31 or (in a
    // common year) 29 of February. Within 1901..2099 the remainder by 4 alone tells the leap years.
    if (dayIndex >= detail::DaysInMonth(year, monthIndex)) {
        return CheckOutcome::Notice(monthIndex == detail::FebruaryIndex ? NoticeKind::February
                                                                        : NoticeKind::ThirtyDays);
    }
    return CheckOutcome::Accepted(AcceptedDate{year, monthIndex, dayIndex});
}

// The same check with the letters case as an outcome instead of an exception.
CheckOutcome ClassifyDate(std::string_view yearText, Smallint monthIndex, Smallint dayIndex) noexcept;

} // namespace rules
