// The widget behind TMemo.
#pragma once

#include <QPlainTextEdit>

namespace platform::detail {

// A plain text whose keys follow the forms' keyboard rules for memos (keyboard.h).
class MemoWidget : public QPlainTextEdit {
public:
    MemoWidget(QWidget* parent, bool wantReturns) : QPlainTextEdit(parent), wantReturns_(wantReturns) {}
    bool WantReturns() const { return wantReturns_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool wantReturns_;
};

} // namespace platform::detail
