/*
 * Defines the same three functions twice, so callers need no version check: from Qt 6.8 a list's
 * count leaves through CastTo and SetSizeAttributeOf reads it back, before that they do nothing or
 * answer empty.
 */
#include "platform/qt/accessibility_toolkit.h"

namespace platform::detail {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void SendAnnouncement(QAccessibleInterface* source, const QString& message) {
    QAccessibleAnnouncementEvent announcement(source, message);
    QAccessible::updateAccessibility(&announcement);
}

QString SetSizeAttributeOf(QAccessibleInterface* object) {
    auto* attributes = static_cast<QAccessibleAttributesInterface*>(object->interface_cast(QAccessible::AttributesInterface));
    if (attributes == nullptr || !attributes->attributeKeys().contains(QAccessible::Attribute::Custom)) {
        return {};
    }
    // A list whose ItemCount() is 31 gives "31"; a value of another type or a missing key gives an
    // empty string.
    return attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>().value(
        QStringLiteral("setsize"));
}

// The cast comes before the conversion to void*, since the caller casts that address straight back
// to QAccessibleAttributesInterface.
void* ItemCountAttribute::CastTo(QAccessible::InterfaceType type) {
    return type == QAccessible::AttributesInterface ? static_cast<QAccessibleAttributesInterface*>(this) : nullptr;
}

#else

void SendAnnouncement(QAccessibleInterface* /*source*/, const QString& /*message*/) {}

QString SetSizeAttributeOf(QAccessibleInterface* /*object*/) {
    return {};
}

void* ItemCountAttribute::CastTo(QAccessible::InterfaceType /*type*/) {
    return nullptr;
}

#endif

} // namespace platform::detail
