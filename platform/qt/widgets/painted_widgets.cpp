/*
 * Paints three display widgets with QPainter from values stored at construction. Bevel and panel
 * read their light and shadow from the palette at each paint. The image loads and measures its
 * picture once, in the constructor, and its paint step only draws it.
 */
#include "platform/qt/widgets/painted_widgets.h"

#include "platform/qt/conversions.h"
#include "platform/qt/pictures.h"

#include <QPainter>

#include <algorithm>

namespace platform::detail {

void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const bool lowered = style_ == TBevelStyle::bsLowered;
    painter.setPen(lowered ? shadow : light);
    // With a one-pixel pen drawRect covers one pixel more than the width and height given: in a
    // widget 10 pixels wide this frame spans columns 0 to 8 and the next one 1 to 9, so both fit.
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.setPen(lowered ? light : shadow);
    painter.drawRect(1, 1, width() - 2, height() - 2);
}

PanelWidget::PanelWidget(QWidget* parent, const TPanelProps& props)
    : QWidget(parent), inner_(props.BevelInner), outer_(props.BevelOuter), bevelWidth_(props.BevelWidth),
      color_(ToQColor(props.Color)) {}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    QRect frame = rect();
    const auto drawBevel = [&](TPanelBevel bevel) {
        if (bevel == TPanelBevel::bvNone) {
            return;
        }
        const QColor topLeft = bevel == TPanelBevel::bvRaised ? light : shadow;
        const QColor bottomRight = bevel == TPanelBevel::bvRaised ? shadow : light;
        for (int i = 0; i < bevelWidth_; ++i) {
            painter.setPen(topLeft);
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topRight(), frame.bottomRight());
            // Both calls share frame, so the inner bevel starts where the outer one ended: an
            // outer bevel of width 2 on a panel 100 pixels wide leaves columns 2 to 97.
            frame.adjust(1, 1, -1, -1);
        }
    };
    drawBevel(outer_);
    drawBevel(inner_);
}

ImageWidget::ImageWidget(QWidget* parent, const char* picture) : QWidget(parent) {
    const QString name = QString::fromUtf8(picture);
    if (!name.isEmpty()) {
        icon_ = LoadPicture(name);
        // Its own size is that of its drawing for scale 1, the smallest.
        const QList<QSize> sizes = icon_.availableSizes();
        if (!sizes.isEmpty()) {
            size_ = *std::min_element(sizes.begin(), sizes.end(),
                                      [](QSize a, QSize b) { return a.width() < b.width(); });
        }
    }
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (icon_.isNull()) {
        return;
    }
    QPainter painter(this);
    // size_ is in logical pixels: 16 at ratio 2 asks the icon for 32 device pixels, still drawn
    // over 16.
    painter.drawPixmap(0, 0, icon_.pixmap(size_, devicePixelRatioF()));
}

} // namespace platform::detail
