// The keyboard rules of the forms, all in one place:
//
// - Enter (Return, or Enter on the keypad) presses the form's default button, its OK button;
//   but Enter on a focused button presses that button (the toolkit's own rule for buttons), and
//   Enter in a memo follows the memo rule below.
// - Escape does nothing: no form has a cancel button.
// - Enter in a memo: a memo that takes line breaks keeps it, and makes a new line where it may be
//   edited or nothing where it is read-only; any other memo passes it on to the default button.
// - Alt+letter presses the button of the active form whose caption marks that letter, before a
//   menu-bar entry with the same letter, and at once rather than after the toolkit's animation.
//
// A button that is disabled or hidden is never pressed (TBitBtn::Click checks it); its Alt+letter
// goes on to the menu bar as if the button were not there. Tab and the arrows are the toolkit's.
#pragma once

class QCoreApplication;
class QKeyEvent;

namespace platform {
class TForm;
}

namespace platform::detail {

class MemoWidget;

// Applies the form rules to a key that reached the form's window. Returns true when the key was
// taken; the window passes any other key on.
bool TakeFormKey(TForm& form, QKeyEvent* event);

// Applies the memo rule to a key that reached the memo. Returns true when the memo must not act
// on the key (the event is then accepted, or ignored to travel on to the form).
bool TakeMemoKey(const MemoWidget& memo, QKeyEvent* event);

// Installs the Alt+letter rule for every form of the application, and hands the form and memo
// rules to the widgets that take the keys (FormWindow, MemoWidget).
void InstallKeyboardRules(QCoreApplication& application);

} // namespace platform::detail
