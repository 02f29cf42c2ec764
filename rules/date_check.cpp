/*
 * CheckDate's outcomes pass through unchanged; a platform::Exception becomes Letters, and any
 * other exception would terminate, by noexcept.
 */
#include "date_check.h"

namespace rules {

CheckOutcome ClassifyDate(std::string_view yearText, Smallint monthIndex, Smallint dayIndex) noexcept {
    try {
        return CheckDate(yearText, monthIndex, dayIndex);
    } catch (const platform::Exception&) {
        return CheckOutcome::Notice(NoticeKind::Letters);
    }
}

} // namespace rules
