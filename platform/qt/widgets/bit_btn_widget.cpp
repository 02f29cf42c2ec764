#include "platform/qt/widgets/bit_btn_widget.h"

#include "platform/qt/modality.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace platform::detail {

namespace {

constexpr int GlyphSize = 18;

// The position of the mnemonic's ampersand in a caption, or -1; "&&" stands for an ampersand.
qsizetype MnemonicIndex(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (caption.at(i + 1) != QLatin1Char('&')) {
                return i;
            }
            ++i;
        }
    }
    return -1;
}

// The button as assistive technology sees it, as the toolkit's own push button: named by its
// caption without the mnemonic's ampersand, with its shortcut, its pressed and default states,
// and a Press action. The one difference: a press asked while another window's modal display
// blocks the button's window is refused at once, as a mouse click is, instead of being carried
// out by the toolkit 100 ms later, whatever has happened by then.
class ButtonInterface : public QAccessibleWidget {
public:
    explicit ButtonInterface(BitBtnWidget* button) : QAccessibleWidget(button, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override {
        QString text;
        const QString caption = Button()->text();
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty()) {
                text = caption;
                if (const qsizetype index = MnemonicIndex(caption); index >= 0) {
                    text.remove(index, 1);
                }
                text.replace(QStringLiteral("&&"), QStringLiteral("&"));
            }
        } else if (t == QAccessible::Accelerator) {
            if (Button()->isDefault()) {
                text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            } else if (const qsizetype index = MnemonicIndex(caption); index >= 0) {
                text = QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption.at(index + 1);
            }
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        state.defaultButton = Button()->isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << pressAction();
        }
        return names + OfferedActions(*widget(), QAccessibleWidget::actionNames());
    }

    void doAction(const QString& action) override {
        if (FocusRefused(*widget(), action)) {
            return;
        }
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (widget()->isEnabled() && !BlockedByModal(*widget())) {
            Button()->animateClick();
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{Button()->shortcut().toString()} : QStringList{};
    }

private:
    BitBtnWidget* Button() const { return static_cast<BitBtnWidget*>(widget()); }
};

QAccessibleInterface* BitBtnInterface(const QString& /*className*/, QObject* object) {
    auto* button = dynamic_cast<BitBtnWidget*>(object);
    return button != nullptr ? new ButtonInterface(button) : nullptr;
}

} // namespace

BitBtnWidget::BitBtnWidget(QWidget* parent, TBitBtn& button, const QIcon& glyph, int margin, int spacing)
    : QPushButton(parent), button_(button), margin_(margin), spacing_(spacing) {
    // Installing the same factory again does nothing.
    QAccessible::installFactory(&BitBtnInterface);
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
    // The style keeps each bevel it draws under the palette's identity, and every widget holds a
    // copy of its own: buttons of the same size and state would each draw theirs. A button in the
    // application's colours draws with the application's palette, so that such buttons share one.
    if (const QPalette shared = QApplication::palette(this); option.palette == shared) {
        const QPalette::ColorGroup group = option.palette.currentColorGroup();
        option.palette = shared;
        option.palette.setCurrentColorGroup(group);
    }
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
