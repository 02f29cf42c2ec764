// Forms and controls: the small forms library the windows are written against, one header a
// class or a closely tied group, all of them included here.
//
// A window class derives from TForm (form.h) and declares its controls as members, each built
// from its record in the window's stored description (description.h). The layer creates the
// widgets, applies the tab order and the keyboard rules (keyboard.h), and places, shows and hides
// the windows. No toolkit header is included here, and the toolkit's types are only declared:
// QWidget is what a control's Handle and ClientHandle (control.h) and a form's Window return, for
// the layer's own code and for the tests, which include the toolkit's headers and
// platform/qt/qt_access.h to use the widgets; the windows in ui/ never call them. The
// application object (application.h) runs the forms; they reach it only through the seam in
// form_host.h.
#pragma once

#include "platform/qt/beep.h"
#include "platform/qt/bit_btn.h"
#include "platform/qt/control.h"
#include "platform/qt/decorations.h"
#include "platform/qt/description.h"
#include "platform/qt/edit.h"
#include "platform/qt/form.h"
#include "platform/qt/label.h"
#include "platform/qt/list_box.h"
#include "platform/qt/memo.h"
#include "platform/qt/menus.h"
