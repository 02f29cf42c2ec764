// What the toolkit's accessibility offers differently in the versions the program builds on: the
// one place that asks for the toolkit's version. Qt 6.8 brought announcements
// (QAccessibleAnnouncementEvent), which the screen readers of its systems (Orca 48) speak as they
// are, and free object attributes (QAccessibleAttributesInterface); Qt 6.4 has neither, and the
// screen readers of its systems (Orca 43) speak a notification reported as shown instead.
#pragma once

#include <QAccessible>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace platform::detail {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Whether a message reaches a screen reader as an announcement that it speaks as it is.
inline constexpr bool ToolkitAnnounces = true;
// The event by which the layer has a screen reader speak a message wherever the focus is.
inline constexpr QAccessible::Event AnnouncingEvent = QAccessible::Announcement;
// Whether a dialog tells its own text as a line of static text inside it, where otherwise it is
// the dialog's description: Orca 48 reads a dialog's description twice (as the dialog's text and
// again as its description) and the static text inside it once, after the dialog's name; Orca 43
// reads the description once.
inline constexpr bool DialogTextAsLine = true;
// Whether an object can give assistive technology attributes of its own.
inline constexpr bool ToolkitHasAttributes = true;
#else
inline constexpr bool ToolkitAnnounces = false;
inline constexpr QAccessible::Event AnnouncingEvent = QAccessible::ObjectShow;
inline constexpr bool DialogTextAsLine = false;
inline constexpr bool ToolkitHasAttributes = false;
#endif

// The "setsize" attribute that an object gives assistive technology; empty for one that gives
// none, and wherever the toolkit has no attributes.
QString SetSizeAttributeOf(QAccessibleInterface* object);

// Has a screen reader speak message, as it is, on behalf of source (where the toolkit announces;
// elsewhere it does nothing): source must be valid.
void SendAnnouncement(QAccessibleInterface* source, const QString& message);

// The number of items of a list as the "setsize" attribute of the list, where the toolkit gives
// objects free attributes: a screen reader that counts only the rows a list shows on screen
// otherwise says "List with 7 items" of the 31 days. Where the toolkit has no attributes,
// Interface() is nullptr and the reader counts the list's children.
class ItemCountAttribute
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    : public QAccessibleAttributesInterface
#endif
{
public:
    ItemCountAttribute() = default;
    virtual ~ItemCountAttribute() = default;
    ItemCountAttribute(const ItemCountAttribute&) = delete;
    ItemCountAttribute& operator=(const ItemCountAttribute&) = delete;

    // The number of items the list holds.
    virtual int ItemCount() const = 0;
    // What the list's interface_cast answers for type: the attributes where the toolkit has them
    // and asks for them, else nullptr.
    void* CastTo(QAccessible::InterfaceType type);

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom) {
            return {};
        }
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("setsize"), QString::number(ItemCount())}});
    }
#endif
};

} // namespace platform::detail
