// What assistive technology reads of the forms beyond the toolkit's own accessible widgets.
#pragma once

#include <QAccessible>

class QLabel;
class QObject;

namespace platform {
class TForm;
}

namespace platform::detail {

// Installs the layer's accessible interfaces for the forms' windows and labels: assistive
// technology then sees a sizeable form's window as a frame and a dialog form's as a dialog,
// described by the text it shows (its memos', or on a dialog without memos its labels'), a label
// marked announcing as a status bar holding a notification of its caption, and every other label
// as static text named by its caption (one that describes its form related to the window).
// Installing them again does nothing and costs a look-up in the toolkit's short list of
// factories, so every form installs them as it is built; needs the application object.
void InstallAccessibleInterfaces();
// Receives each event the layer reports to assistive technology of its own (an announcement, a
// changed description), whether or not any listens: tests have no screen reader offscreen.
using AccessibleEventListener = void (*)(QObject* source, QAccessible::Event event);
void SetAccessibleEventListener(AccessibleEventListener listener);
// Marks a label, before its first caption, as one that announces answers (TLabel::Announce).
void MarkAnnouncing(QLabel* label);
// Has a screen reader speak the caption of an announcing label once, wherever the focus is; the
// listener hears of it as AnnouncingEvent (accessibility_toolkit.h).
void Announce(QLabel* label);
// Called after each new caption of a label: an announcing label tells assistive technology that
// the text it holds changed (a reader that keeps it otherwise reads the caption before).
void ReportCaptionChange(QLabel* label);
// Called at a form's first showing: from then on, each edit of a memo is reported as a change of the
// window's description.
void ReportMemoEditsAsDescriptionChanges(const TForm& form);

} // namespace platform::detail
