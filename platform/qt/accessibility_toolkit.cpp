#include "platform/qt/accessibility_toolkit.h"

namespace platform::detail {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void SendAnnouncement(QAccessibleInterface* source, const QString& message) {
    QAccessibleAnnouncementEvent announcement(source, message);
    QAccessible::updateAccessibility(&announcement);
}

void* ItemCountAttribute::CastTo(QAccessible::InterfaceType type) {
    return type == QAccessible::AttributesInterface ? static_cast<QAccessibleAttributesInterface*>(this) : nullptr;
}

#else

void SendAnnouncement(QAccessibleInterface* /*source*/, const QString& /*message*/) {}

void* ItemCountAttribute::CastTo(QAccessible::InterfaceType /*type*/) {
    return nullptr;
}

#endif

} // namespace platform::detail
