// The weekday result: turns DayValue into the main window's result line and colour.
#pragma once

#include "month_start.h"
#include "platform/core/graphics.h"

#include <optional>
#include <string_view>

namespace rules {

struct WeekdayResult {
    std::string_view Line; // UTF-8, for the result label
    platform::TColor Color; // for the main window
    friend bool operator==(const WeekdayResult&, const WeekdayResult&) = default;
};

// The line and colour for a DayValue of 1..37, or nothing for any other value.
std::optional<WeekdayResult> ResultFor(DayValueType dayValue) noexcept;

} // namespace rules
