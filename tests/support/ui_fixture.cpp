/*
 * Starts the real forms once per test process and puts them back to a known state between tests.
 * RunWithForms must come first, since ResetProgram uses the application object and the main form
 * it creates.
 */
#include "tests/support/ui_fixture.h"

#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/start_up.h"
#include "ui/weekday_form.h"

namespace testing_support {

int RunWithForms(int argc, char** argv, QObject& tests, HiddenForms hidden) {
    UseOffscreenPlatform();
    // Static and writable because Qt keeps referring to the argument strings.
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    platform::TApplication application(1, programArgv);
    CountBeeps();
    ui::CreateForms(application);
    if (hidden == HiddenForms::AtOnce) {
        application.CreateDeferredForms();
    }
    ui::WeekdayForm->Show();
    // NoLettersForm is created last, so once it is set the others exist too.
    if (!QTest::qWaitFor([] { return ui::NoLettersForm != nullptr; }, 3000)) {
        return 1;
    }
    return RunTests(argc, argv, tests);
}

void ResetProgram() {
    // A drop-down left open would take the next input.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        // Repeats because closing a submenu can leave its parent menu open.
        popup->close();
    }
    for (const auto& form : platform::Application->Forms()) {
        if (form.get() != ui::WeekdayForm && form->Visible()) {
            form->Close();
        }
    }
    ui::WeekdayForm->MonthListBox.SetItemIndex(-1);
    ui::WeekdayForm->DateListBox.SetItemIndex(-1);
    ui::WeekdayForm->YearEdit.SetText("");
    ui::WeekdayForm->MessageLabel.SetCaption("");
    ui::WeekdayForm->SetColor(platform::clSilver);
    ui::DayValue = 0;
    if (!ui::WeekdayForm->Visible()) {
        ui::WeekdayForm->Show();
    }
    Activate(ui::WeekdayForm->Window());
    ResetBeeps();
}

} // namespace testing_support
