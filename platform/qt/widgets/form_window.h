// The widgets of a form's window: the top-level window itself and its client area.
//
// This header includes form.h, a floor above it: the window is the form's own, the other half of
// one thing, that closes through TForm::Close and lays out the form's private state (form_p.h);
// the form makes it and no other code does.
#pragma once

#include "platform/qt/form.h"

#include <QColor>
#include <QWidget>

namespace platform::detail {

// The top-level window of a form. Its close command goes through TForm::Close, and the keys that
// reach it follow the forms' keyboard rules, which live above the widgets (keyboard.h) and hand
// themselves to the window class once at start (SetKeyRule).
class FormWindow : public QWidget {
public:
    // Takes a key that reached the form's window; true where it was taken.
    using KeyRule = bool (*)(TForm& form, QKeyEvent* event);
    static void SetKeyRule(KeyRule rule) { keyRule_ = rule; }

    explicit FormWindow(TForm& form);
    TForm& Form() const { return form_; }
    // Forgets the native window, which another client has destroyed: the next showing creates
    // a new one. The window must be hidden.
    void ForgetNativeWindow() { destroy(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static inline KeyRule keyRule_ = nullptr;
    TForm& form_;
};

// The client area of a form, below its menu bar: it paints the form's colour.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {}
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// Places the menu bar, if any, at the top of the window and the client area below it.
void LayOutClientArea(const TForm::Impl& impl, QSize window);

} // namespace platform::detail
