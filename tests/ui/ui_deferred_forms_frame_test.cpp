// The seven hidden forms are built after the main window's first frame, in their creation order,
// and look at their first showing as they always have. Runs in its own process: the forms must not
// exist yet when it starts.
#include "tests/ui/ui_deferred_forms.h"

#include <QTest>

using namespace deferred_forms;

namespace {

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
        QTRY_VERIFY_WITH_TIMEOUT(AllHiddenFormsBuilt(), 2000);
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
