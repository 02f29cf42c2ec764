/*
 * Sets no owner: the widget passed in stays as it was.
 */
#include "platform/qt/modal_owner.h"

namespace platform::detail {

void OwnByActiveWindow(QWidget&) {}

} // namespace platform::detail
