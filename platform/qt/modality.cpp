#include "platform/qt/modality.h"

#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace platform::detail {

namespace {

// The dynamic property that marks a change of the text made by the layer itself (TEdit::SetText),
// which goes through while the window is blocked.
constexpr char WritingProperty[] = "tagwenderWriting";

// Watches one text widget: the text it had when last accepted, and the change signal that says a
// new one is there. Write sets the text back.
template <class Widget, class Signal, class Read, class Write>
void KeepText(Widget* widget, Signal changed, Read read, Write write) {
    auto accepted = std::make_shared<QString>(read(*widget));
    QObject::connect(widget, changed, widget, [widget, accepted, read, write] {
        QString text = read(*widget);
        if (text == *accepted) {
            return;
        }
        if (BlockedByModal(*widget) && !widget->property(WritingProperty).toBool()) {
            write(*widget, *accepted);
            return;
        }
        *accepted = std::move(text);
    });
}

} // namespace

bool BlockedByModal(const QWidget& widget) {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (modal == nullptr) {
        return false;
    }
    // The same rule as the toolkit's for the mouse: a modal window blocks every window but itself
    // and those it holds (the program's modal windows are all application modal).
    const QWindow* own = widget.window()->windowHandle();
    return own != modal && (own == nullptr || !modal->isAncestorOf(own, QWindow::IncludeTransients));
}

QStringList OfferedActions(const QWidget& widget, QStringList names) {
    if (BlockedByModal(widget)) {
        names.removeAll(QAccessibleActionInterface::setFocusAction());
    }
    return names;
}

bool FocusRefused(const QWidget& widget, const QString& action) {
    return action == QAccessibleActionInterface::setFocusAction() && BlockedByModal(widget);
}

void RefuseTextChangesWhileBlocked(QWidget* edit) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        KeepText(
            line, &QLineEdit::textChanged, [](const QLineEdit& w) { return w.text(); },
            [](QLineEdit& w, const QString& text) { w.setText(text); });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(edit)) {
        KeepText(
            memo, &QPlainTextEdit::textChanged, [](const QPlainTextEdit& w) { return w.toPlainText(); },
            [](QPlainTextEdit& w, const QString& text) { w.setPlainText(text); });
    }
}

void SetProgramText(QLineEdit* edit, const QString& text) {
    edit->setProperty(WritingProperty, true);
    edit->setText(text);
    edit->setProperty(WritingProperty, false);
}

} // namespace platform::detail
