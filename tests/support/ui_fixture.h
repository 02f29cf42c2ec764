// Test support for the windows: the program's real forms on the offscreen platform, and a way back
// to the program's state at start between tests. The layer's own support comes with it.
#pragma once

#include "tests/support/platform_fixture.h"

namespace testing_support {

// When the seven forms after the main one are built: at once, or as in the program, once the main
// window's first frame is out.
enum class HiddenForms { AtOnce, AfterFirstFrame };

// Creates the application object (offscreen unless QT_QPA_PLATFORM says otherwise) and the eight
// forms as the program does, shows the main form, waits until every form is built, then runs the
// QtTest object. Returns QTest's exit code.
int RunWithForms(int argc, char** argv, QObject& tests, HiddenForms hidden = HiddenForms::AtOnce);

// Brings the program back to its state at start, as far as a test can: no drop-down open, every
// window but the main one hidden, no selection, an empty year field, an empty result line, silver,
// DayValue 0, no beeps.
void ResetProgram();

} // namespace testing_support
