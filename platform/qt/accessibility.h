// What assistive technology reads of the forms beyond the toolkit's own accessible widgets.
#pragma once

namespace platform {
class TForm;
}

namespace platform::detail {

// Makes assistive technology see a sizeable form's window as a frame and a dialog form's as a
// dialog. Safe to call any number of times; needs the application object.
void InstallAccessibleRoles();
// Names each memo of the form that no label names by the form's caption: the notices have no label
// beside their text.
void NameUnlabelledMemos(const TForm& form);

} // namespace platform::detail
