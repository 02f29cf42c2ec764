// The seven hidden forms are built after the main window's first frame, in their creation order,
// and stay hidden. Runs in its own process: the forms must not exist yet when it starts. When the
// layer builds queued forms (after the first paint, before a handler, an input event or a close
// request) is tested on its probe forms.
#include "tests/support/try_verify.h"
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/start_up.h"
#include "ui/weekday_form.h"

#include <QTest>

#include <vector>

namespace {

// The instance variables of the seven forms after the main one, in their creation order.
std::vector<platform::TForm*> HiddenInstances() {
    return {ui::AboutBox,         ui::WhatDoForm,     ui::MissingInputForm, ui::YearRangeForm,
            ui::ThirtyDaysForm,   ui::FebruaryForm,   ui::NoLettersForm};
}

bool AllHiddenFormsBuilt() {
    for (const platform::TForm* form : HiddenInstances()) {
        if (form == nullptr) {
            return false;
        }
    }
    return true;
}

bool NoHiddenFormBuilt() {
    for (const platform::TForm* form : HiddenInstances()) {
        if (form != nullptr) {
            return false;
        }
    }
    return platform::Application->Forms().size() == 1;
}

// The application's forms in their order, main form first, and whether each instance variable
// names the form at its place.
bool FormsInCreationOrder() {
    const auto& forms = platform::Application->Forms();
    std::vector<platform::TForm*> expected{ui::WeekdayForm};
    for (platform::TForm* form : HiddenInstances()) {
        expected.push_back(form);
    }
    if (forms.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (forms[i].get() != expected[i]) {
            return false;
        }
    }
    return true;
}

// Creates the application object on the offscreen platform and runs CreateForms as the program
// does, then the QtTest object.
int RunFromCreateForms(int argc, char** argv, QObject& tests) {
    testing_support::UseOffscreenPlatform();
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    platform::TApplication application(1, programArgv);
    ui::CreateForms(application);
    return testing_support::RunTests(argc, argv, tests);
}

// Notes whether the hidden forms existed when the main window was first painted.
class FirstPaintProbe : public QObject {
public:
    bool painted = false;
    bool formsAtFirstPaint = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            formsAtFirstPaint = !NoHiddenFormBuilt();
        }
        return false;
    }
};

} // namespace

class DeferredFormsFrameTest : public QObject {
    Q_OBJECT

private slots:
    void hiddenFormsAreBuiltAfterTheMainWindowsFirstFrame() {
        QVERIFY(ui::WeekdayForm != nullptr);
        QVERIFY(NoHiddenFormBuilt());
        FirstPaintProbe probe;
        ui::WeekdayForm->Window()->installEventFilter(&probe);
        ui::WeekdayForm->Show();
        TRY_VERIFY_WITH_TIMEOUT(AllHiddenFormsBuilt(), 2000);
        ui::WeekdayForm->Window()->removeEventFilter(&probe);
        QVERIFY(probe.painted);
        QVERIFY(!probe.formsAtFirstPaint);
        QVERIFY(FormsInCreationOrder());
        for (const platform::TForm* form : HiddenInstances()) {
            QVERIFY(!form->Visible());
        }
    }

    void aFormCreatedAfterwardsIsBuiltAtOnce() {
        ui::TAboutBox* extra = nullptr;
        platform::Application->CreateForm(extra);
        QVERIFY(extra != nullptr);
        QCOMPARE(platform::Application->Forms().back().get(), static_cast<platform::TForm*>(extra));
    }
};

int main(int argc, char** argv) {
    DeferredFormsFrameTest tests;
    return RunFromCreateForms(argc, argv, tests);
}

#include "ui_deferred_forms_frame_test.moc"
