#include "platform/qt/keyboard.h"

#include "platform/qt/bit_btn.h"
#include "platform/qt/form.h"
#include "platform/qt/form_p.h"
#include "platform/qt/widgets/form_window.h"
#include "platform/qt/widgets/memo_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcutEvent>

namespace platform::detail {

namespace {

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Takes the toolkit's mnemonic shortcuts before they reach a menu bar or start a button's
// animation: the first button of the active form that marks the letter and can be clicked is
// pressed, and the shortcut goes no further. Without such a button the toolkit goes on as usual.
class MnemonicRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return QObject::eventFilter(watched, event);
        }
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        auto* window = dynamic_cast<FormWindow*>(QApplication::activeWindow());
        if (window == nullptr) {
            return false;
        }
        for (TBitBtn* button : window->Form().Internals().buttons) {
            if (button->CanClick() &&
                QKeySequence::mnemonic(static_cast<QPushButton*>(button->Handle())->text()) == shortcut->key()) {
                button->Click();
                return true;
            }
        }
        return false;
    }
};

} // namespace

bool TakeFormKey(TForm& form, QKeyEvent* event) {
    if (IsEnter(event)) {
        if (TBitBtn* button = form.DefaultButton()) {
            button->Click();
        }
        event->accept();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return false;
}

bool TakeMemoKey(const MemoWidget& memo, QKeyEvent* event) {
    if (!IsEnter(event)) {
        return false;
    }
    if (!memo.WantReturns()) {
        event->ignore(); // on to the form's default button
        return true;
    }
    if (memo.isReadOnly()) {
        event->accept(); // a line break that cannot be made
        return true;
    }
    return false;
}

void InstallKeyboardRules(QCoreApplication& application) {
    FormWindow::SetKeyRule(&TakeFormKey);
    MemoWidget::SetKeyRule(&TakeMemoKey);
    application.installEventFilter(new MnemonicRule(&application));
}

} // namespace platform::detail
