// The widget behind TMemo.
#pragma once

#include <QPlainTextEdit>

namespace platform::detail {

// A plain text whose keys follow the forms' keyboard rules for memos. The rules live above the
// widgets (keyboard.h) and hand themselves to the widget class once at start (SetKeyRule), so that
// the widget needs nothing of them.
class MemoWidget : public QPlainTextEdit {
public:
    // Takes a key before the text does; true where the memo must not act on it.
    using KeyRule = bool (*)(const MemoWidget& memo, QKeyEvent* event);
    static void SetKeyRule(KeyRule rule) { keyRule_ = rule; }

    MemoWidget(QWidget* parent, bool wantReturns) : QPlainTextEdit(parent), wantReturns_(wantReturns) {}
    bool WantReturns() const { return wantReturns_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static inline KeyRule keyRule_ = nullptr;
    bool wantReturns_;
};

} // namespace platform::detail
