// The widget behind TBitBtn.
#pragma once

#include <QIcon>
#include <QPushButton>
#include <QRect>

namespace platform {
class TBitBtn;
}

namespace platform::detail {

// A push button that lays out its glyph and caption by Margin and Spacing (see TBitBtnProps) and
// draws them itself on the style's bevel and focus frame. Assistive technology reads it as the
// toolkit's push button; its Press is refused while a modal display blocks the button's window.
class BitBtnWidget : public QPushButton {
public:
    BitBtnWidget(QWidget* parent, TBitBtn& button, const QIcon& glyph, int margin, int spacing);
    TBitBtn& Button() const { return button_; }
    struct Layout {
        QRect glyph;   // empty without a glyph
        QRect caption; // the caption's text, centred vertically in it
    };
    Layout ComputeLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitBtn& button_;
    int margin_;
    int spacing_;
};

} // namespace platform::detail
