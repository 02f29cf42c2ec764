// The month-start lookup: the program's calendar for the years 1901 to 2099.
#pragma once

#include "platform/core/sysutils.h"

#include <optional>

namespace rules {

using platform::Smallint;

// The weekday of the first day of a month: 0 Sunday, 1 Monday, ... 6 Saturday.
using MonthStartValue = Smallint;

// DayValue: month-start value plus day number, 1..37 after a successful lookup, 0 before any.
using DayValueType = Smallint;

// The weekday of the first of the month, or nothing when the year lies outside 1901..2099 or
// the month index outside 0..11.
std::optional<MonthStartValue> LookupMonthStart(Smallint year, Smallint monthIndex) noexcept;

// Sets dayValue to the month-start value plus dayIndex + 1 and returns true; leaves dayValue as it
// was and returns false when the lookup yields nothing or dayIndex lies outside 0..30.
bool StoreDayValue(Smallint year, Smallint monthIndex, Smallint dayIndex, DayValueType& dayValue) noexcept;

} // namespace rules
