// Every month and day of every year 1900..2100 through the date check, the store of DayValue and
// the weekday result, against the civil calendar of <chrono>, which shares no code with the rules.
#include "rules/date_check.h"
#include "rules/month_start.h"
#include "rules/weekday_result.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

namespace {

namespace chrono = std::chrono;
using rules::AcceptedDate;
using rules::CheckOutcome;
using rules::NoticeKind;
using rules::Smallint;

// Three nested loops walk year, month and day, and set each answer of the rules against one worked
// out from <chrono>. The month start is checked once per month. Each day then goes through the
// date check, and only an accepted date goes on to the DayValue store and from there to the
// result, so a day's path ends at the first stage that disagrees. The fixture counts mismatches,
// and the closing totals prove that the accepting and refusing branches ran as often as the
// calendar demands.
struct ExpectedResult {
    const char* Line;
    platform::TColor Color;
};

// Indexed by chrono's weekday encoding, 0 Sunday .. 6 Saturday.
constexpr std::array<ExpectedResult, 7> ResultOfWeekday{{
    {"War/ist/wird ein Sunday.", 0x0000FFFF},
    {"War/ist/wird ein Monday.", 0x00FF0000},
    {"War/ist/wird ein Tuesday.", 0x00808000},
    {"War/ist/wird ein Wednesday.", 0x00008000},
    {"War/ist/wird ein Thursday.", 0x00FFFF00},
    {"War/ist/wird ein Friday.", 0x000000FF},
    {"War/ist/wird ein Saturday.", 0x00FF00FF},
}};

class CalendarSweep : public testing::Test {
protected:
    // Reports the first few mismatches in full and counts the rest.
    testing::AssertionResult Mismatch(const chrono::year_month_day& date) {
        // Counted before the caller's Report reads the count, so the twentieth mismatch is still
        // printed and the twenty-first is the first silent one.
        ++mismatches_;
        // The parts are streamed as plain numbers because the date may not exist: 31 April 1950
        // prints as 1950-4-31.
        return testing::AssertionFailure() << static_cast<int>(date.year()) << "-"
                                           << static_cast<unsigned>(date.month()) << "-"
                                           << static_cast<unsigned>(date.day());
    }
    void Report(const testing::AssertionResult& failure) {
        if (mismatches_ <= 20) {
            ADD_FAILURE() << failure.message();
        }
    }
    int mismatches_ = 0;
};

TEST_F(CalendarSweep, EveryDateOfTheSpanAndEveryDayTheMonthLacks) {
    int accepted = 0;
    int thirtyDays = 0;
    int february = 0;
    // Goes one year past the accepted span at each end, so that 1900 and 2100 exercise the
    // refusals.
    for (int y = 1900; y <= 2100; ++y) {
        const std::string yearText = std::to_string(y);
        const bool inSpan = y >= 1901 && y <= 2099;
        for (unsigned m = 1; m <= 12; ++m) {
            const auto monthIndex = static_cast<Smallint>(m - 1);
            const chrono::year_month_day first{chrono::year{y}, chrono::month{m}, chrono::day{1}};
            const auto monthStart = rules::LookupMonthStart(static_cast<Smallint>(y), monthIndex);
            // Inside the span an empty lookup differs from every weekday and so counts as a
            // mismatch; outside it, having a value at all is the mismatch.
            if (inSpan ? monthStart != chrono::weekday{chrono::sys_days{first}}.c_encoding() : monthStart.has_value()) {
                Report(Mismatch(first) << ": month start " << monthStart.value_or(-1));
            }
            for (unsigned d = 1; d <= 31; ++d) {
                const auto dayIndex = static_cast<Smallint>(d - 1);
                const chrono::year_month_day date{chrono::year{y}, chrono::month{m}, chrono::day{d}};
                const CheckOutcome outcome = rules::CheckDate(yearText, monthIndex, dayIndex);
                // The year is refused before the day is looked at, so even 30 February 1900 must
                // give the year-range notice. These days enter none of the totals.
                if (!inSpan) {
                    if (outcome != CheckOutcome::Notice(NoticeKind::YearRange)) {
                        Report(Mismatch(date) << ": not a year-range notice");
                    }
                    continue;
                }
                // With d at most 31, the only missing days are 29 to 31 February and the 31st of a
                // thirty-day month, so the month alone picks the notice.
                if (!date.ok()) {
                    const NoticeKind kind = m == 2 ? NoticeKind::February : NoticeKind::ThirtyDays;
                    if (outcome != CheckOutcome::Notice(kind)) {
                        Report(Mismatch(date) << ": a day the month lacks, but not its notice");
                    }
                    (kind == NoticeKind::February ? february : thirtyDays) += 1;
                    continue;
                }
                ++accepted;
                const AcceptedDate expectedDate{static_cast<Smallint>(y), monthIndex, dayIndex};
                if (outcome != CheckOutcome::Accepted(expectedDate)) {
                    Report(Mismatch(date) << ": not accepted");
                    continue;
                }
                rules::DayValueType dayValue = 0;
                if (!rules::StoreDayValue(expectedDate.Year, monthIndex, dayIndex, dayValue)) {
                    Report(Mismatch(date) << ": store failed");
                    continue;
                }
                // For 29 February 2000 the month starts on 2 and DayValue is 2 + 29 = 31, which
                // must give entry 2, Tuesday.
                const ExpectedResult& expected = ResultOfWeekday[chrono::weekday{chrono::sys_days{date}}.c_encoding()];
                const auto result = rules::ResultFor(dayValue);
                if (!result || result->Line != expected.Line || result->Color != expected.Color) {
                    Report(Mismatch(date) << ": DayValue " << dayValue << " gives "
                                          << (result ? result->Line : "nothing") << ", expected " << expected.Line);
                }
            }
        }
    }
    EXPECT_EQ(mismatches_, 0);
    // 199 years of 365 days plus the 49 leap days of 1904 to 2096: 72635 + 49.
    EXPECT_EQ(accepted, 72684);
    EXPECT_EQ(thirtyDays, 4 * 199);
    EXPECT_EQ(february, 2 * 199 + 150); // day 30 and 31 every year, day 29 in the 150 common years
}

} // namespace
