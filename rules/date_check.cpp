#include "date_check.h"

namespace rules {

namespace {

constexpr Smallint FirstYear = 1901;
constexpr Smallint LastYear = 2099;
constexpr Smallint LastMonthIndex = 11;
constexpr Smallint LastDayIndex = 30;
constexpr Smallint FebruaryIndex = 1;
constexpr Smallint Day29Index = 28;
constexpr Smallint Day31Index = 30;

// True for an index the list can hold: 0..last. NoSelection and anything else that no list
// yields are not selections.
constexpr bool IsSelected(Smallint index, Smallint last) noexcept { return index >= 0 && index <= last; }

// April, June, September and November.
constexpr bool IsThirtyDayMonth(Smallint monthIndex) noexcept {
    return monthIndex == 3 || monthIndex == 5 || monthIndex == 8 || monthIndex == 10;
}

} // namespace

CheckOutcome CheckDate(std::string_view yearText, Smallint monthIndex, Smallint dayIndex) {
    if (yearText.empty() || !IsSelected(monthIndex, LastMonthIndex) || !IsSelected(dayIndex, LastDayIndex)) {
        return CheckOutcome::Notice(NoticeKind::MissingInput);
    }
    const Smallint year = platform::NarrowToSmallint(platform::StrToInt(yearText));
    if (year < FirstYear || year > LastYear) {
        return CheckOutcome::Notice(NoticeKind::YearRange);
    }
    if (IsThirtyDayMonth(monthIndex) && dayIndex == Day31Index) {
        return CheckOutcome::Notice(NoticeKind::ThirtyDays);
    }
    // Within 1901..2099 the remainder by 4 alone tells the leap years.
    if (monthIndex == FebruaryIndex && (dayIndex > Day29Index || (dayIndex == Day29Index && year % 4 != 0))) {
        return CheckOutcome::Notice(NoticeKind::February);
    }
    return CheckOutcome::Accepted(AcceptedDate{year, monthIndex, dayIndex});
}

CheckOutcome ClassifyDate(std::string_view yearText, Smallint monthIndex, Smallint dayIndex) noexcept {
    try {
        return CheckDate(yearText, monthIndex, dayIndex);
    } catch (const platform::Exception&) {
        return CheckOutcome::Notice(NoticeKind::Letters);
    }
}

} // namespace rules
