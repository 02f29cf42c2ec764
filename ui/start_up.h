// Start-up: creates the eight windows in their fixed order, the main window first.
#pragma once

namespace platform {
class TApplication;
}

namespace ui {

// Creates the eight forms with CreateForm and stores each in its instance variable.
void CreateForms(platform::TApplication& application);

} // namespace ui
