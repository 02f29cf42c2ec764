// Which windows a modal display blocks, for every way input can come.
//
// The toolkit drops the mouse and keyboard input aimed at a window that a modal window blocks,
// but assistive technology reaches the widgets directly: a button's Press action, a menu entry's
// action, a list row's Toggle, a text written into a field. The layer's entry points for those ask
// here, so that each refuses what the toolkit would refuse from the mouse. Nothing here changes
// what a sighted user sees.
#pragma once

#include <QStringList>

class QLineEdit;
class QWidget;

namespace platform::detail {

// True while a modal window is shown that blocks the window holding widget: any modal window but
// that window itself and the windows it holds. The window then takes no input from anywhere.
bool BlockedByModal(const QWidget& widget);

// The actions an accessible interface of widget offers, from names: the toolkit's SetFocus is left
// out while the widget is blocked, so that a reader's request for the focus there is answered as
// refused, as every other action is. Its interface's doAction refuses SetFocus there too
// (FocusRefused), for a reader that asks by a name it read before.
QStringList OfferedActions(const QWidget& widget, QStringList names);
// Whether action, asked of widget's interface, is the toolkit's SetFocus on a blocked window.
bool FocusRefused(const QWidget& widget, const QString& action);

// Keeps the text of a field or a memo on a blocked window as it was: a change made there (only
// assistive technology can make one) is taken back at once. Call once, when the widget is built.
void RefuseTextChangesWhileBlocked(QWidget* edit);
// Sets a field's text for the program itself, which may change it on a blocked window.
void SetProgramText(QLineEdit* edit, const QString& text);

} // namespace platform::detail
