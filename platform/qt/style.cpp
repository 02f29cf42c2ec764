#include "platform/qt/style.h"

#include "platform/qt/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace platform::detail {

namespace {

// Whether the toolkit's icons keep the square size that the common style names as it adds each
// picture file, and choose among the pictures by that size: Qt 6.8's do, and read a file only when
// it is drawn; Qt 6.4's read each file as it is added and go by the picture's own size.
constexpr bool iconsKeepNamedSizes = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// The toolkit's pictures <stem><size>.png, one a size, as its common style adds them; an empty
// icon if any is missing.
QIcon FromPictures(const QString& stem, const QList<int>& sizes) {
    QIcon icon;
    for (const int size : sizes) {
        if constexpr (iconsKeepNamedSizes) {
            icon.addFile(stem + QString::number(size) + QStringLiteral(".png"), QSize(size, size));
            continue;
        }
        const QImage image = ReadPicture(stem + QString::number(size) + QStringLiteral(".png"));
        if (image.isNull()) {
            return {};
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// An icon of those pictures, decoded the first time anything of it is asked for: the menu bar
// takes its overflow arrow at start, and only a window too narrow for its menu ever shows it.
class PicturesIconEngine : public QIconEngine {
public:
    PicturesIconEngine(QString stem, QList<int> sizes) : stem_(std::move(stem)), sizes_(std::move(sizes)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new PicturesIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!loaded_) {
            loaded_ = true;
            icon_ = FromPictures(stem_, sizes_);
        }
        return icon_;
    }

    QString stem_;
    QList<int> sizes_;
    bool loaded_ = false;
    QIcon icon_;
};

// Fusion with the menu bar's overflow arrows read from the toolkit's own pictures by the built-in
// PNG reader, when first drawn. Every other request goes to Fusion; so do these where the pictures
// are missing.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle(QStringLiteral("Fusion")) {}

    QPalette standardPalette() const override { return StandardPalette(); }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        QIcon own;
        if (icon == SP_ToolBarHorizontalExtensionButton) {
            // The direction as Fusion takes it: from the option, else the application's.
            const bool rtl = option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
            own = Pictures(rtl ? "toolbar-ext-h-rtl-" : "toolbar-ext-h-", {8, 16, 32}, 128);
        } else if (icon == SP_ToolBarVerticalExtensionButton) {
            own = Pictures("toolbar-ext-v-", {5, 10, 20}, 80);
        }
        return own.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : own;
    }

    // A list row of text alone, with its selection drawn across the whole row (as Fusion draws
    // it): its text and focus rectangles are the row itself, and it has no icon or check mark to
    // place. These are the rectangles the common style works out, there by laying out the text
    // once more for every row drawn, which the drawing then does again.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
        const auto* row = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (row == nullptr || row->features != QStyleOptionViewItem::HasDisplay || !row->showDecorationSelected ||
            !row->icon.isNull() || row->decorationPosition != QStyleOptionViewItem::Left) {
            return QProxyStyle::subElementRect(element, option, widget);
        }
        switch (element) {
        case SE_ItemViewItemText:
        case SE_ItemViewItemFocusRect:
            return row->rect;
        case SE_ItemViewItemDecoration:
        case SE_ItemViewItemCheckIndicator:
            return QRect(row->rect.topLeft(), QSize());
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }

private:
    // The icon of the toolkit's pictures <stem><size>.png, not yet decoded: one of each size, and
    // of the larger size where the toolkit has that picture too, as its common style takes them
    // (Qt 6.8 added it; Qt 6.4 has the three others only). An empty icon if any of sizes is missing.
    static QIcon Pictures(const char* stem, QList<int> sizes, int larger) {
        const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(stem);
        const auto exists = [&path](int size) {
            return QFile::exists(path + QString::number(size) + QStringLiteral(".png"));
        };
        if (!std::all_of(sizes.cbegin(), sizes.cend(), exists)) {
            return {};
        }
        if (exists(larger)) {
            sizes.append(larger);
        }
        return QIcon(new PicturesIconEngine(path, sizes));
    }
};

} // namespace

QStyle* CreateStyle() {
    return new Style;
}

QPalette StandardPalette() {
    // Fusion's light grey and the shades it derives from it, where the desktop asks for no dark
    // look.
    const QColor window(239, 239, 239);
    const QColor light = window.lighter(150);
    const QColor mid = window.darker(130);
    const QColor midlight = mid.lighter(110);
    const QColor dark = window.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabledDark = QColor(209, 209, 209).darker(110);
    const QColor disabledShadow = shadow.lighter(150);
    const QColor disabledText(190, 190, 190);
    const QColor highlight(48, 140, 198);
    const QColor disabledHighlight(145, 145, 145);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const auto set = [&](QPalette::ColorRole role, const QColor& color) { palette.setColor(group, role, color); };
        set(QPalette::WindowText, disabled ? disabledText : Qt::black);
        set(QPalette::Button, window);
        set(QPalette::Light, light);
        set(QPalette::Midlight, midlight);
        set(QPalette::Dark, disabled ? disabledDark : dark);
        set(QPalette::Mid, mid);
        set(QPalette::Text, disabled ? disabledText : Qt::black);
        set(QPalette::BrightText, Qt::white);
        set(QPalette::ButtonText, disabled ? disabledText : Qt::black);
        set(QPalette::Base, disabled ? window : Qt::white);
        set(QPalette::Window, window);
        set(QPalette::Shadow, disabled ? disabledShadow : shadow);
        set(QPalette::Highlight, disabled ? disabledHighlight : highlight);
        set(QPalette::HighlightedText, Qt::white);
        set(QPalette::Link, Qt::blue);
        set(QPalette::LinkVisited, Qt::magenta);
        set(QPalette::AlternateBase, QColor(247, 247, 247));
        set(QPalette::ToolTipBase, QColor(255, 255, 220));
        set(QPalette::ToolTipText, Qt::black);
        set(QPalette::PlaceholderText, placeholder);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // The accent role came with Qt 6.6, where it follows the highlight.
        set(QPalette::Accent, palette.color(group, QPalette::Highlight));
#endif
    }
    return palette;
}

} // namespace platform::detail
