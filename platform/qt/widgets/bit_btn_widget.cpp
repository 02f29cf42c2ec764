#include "platform/qt/widgets/bit_btn_widget.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace platform::detail {

namespace {

constexpr int GlyphSize = 18;

} // namespace

BitBtnWidget::BitBtnWidget(QWidget* parent, TBitBtn& button, const QIcon& glyph, int margin, int spacing)
    : QPushButton(parent), button_(button), margin_(margin), spacing_(spacing) {
    setIcon(glyph);
    setIconSize(QSize(GlyphSize, GlyphSize));
}

BitBtnWidget::Layout BitBtnWidget::ComputeLayout() const {
    // The glyph left of the caption, placed by Margin and Spacing; both centred vertically.
    const QString caption = text();
    const int textWidth = QFontMetrics(font()).horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
    const int glyphWidth = icon().isNull() ? 0 : GlyphSize;
    int glyphLeft = 0;
    int textLeft = 0;
    if (margin_ < 0) {
        const int gap = glyphWidth == 0 ? 0 : std::max(0, spacing_);
        glyphLeft = (width() - (glyphWidth + gap + textWidth)) / 2;
        textLeft = glyphLeft + glyphWidth + gap;
    } else {
        glyphLeft = margin_;
        const int room = width() - (margin_ + glyphWidth);
        textLeft = margin_ + glyphWidth + (room - textWidth) / 2;
    }
    Layout layout;
    if (glyphWidth > 0) {
        layout.glyph = QRect(glyphLeft, (height() - GlyphSize) / 2, GlyphSize, GlyphSize);
    }
    layout.caption = QRect(textLeft, 0, textWidth, height());
    return layout;
}

void BitBtnWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const Layout layout = ComputeLayout();
    const int shift = isDown() ? 1 : 0;
    if (!layout.glyph.isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = icon().pixmap(QSize(GlyphSize, GlyphSize), devicePixelRatioF(), mode);
        painter.drawPixmap(layout.glyph.topLeft() + QPoint(shift, shift), pixmap);
    }
    const QRect textRect = layout.caption.translated(shift, shift).adjusted(0, 0, 1, 0);
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace platform::detail
