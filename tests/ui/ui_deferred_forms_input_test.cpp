// The first input event builds the hidden forms before it is delivered: a key press that reaches
// the main window before its first frame finds every form in place. Runs in its own process: the
// forms must not exist yet when it starts.
#include "tests/ui/ui_deferred_forms.h"

#include <QTest>

using namespace deferred_forms;

namespace {

// Notes whether the hidden forms existed when a key press reached the watched widget.
class KeyProbe : public QObject {
public:
    bool pressed = false;
    bool formsAtPress = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !pressed) {
            pressed = true;
            formsAtPress = AllHiddenFormsBuilt();
        }
        return false;
    }
};

} // namespace

class DeferredFormsInputTest : public QObject {
    Q_OBJECT

private slots:
    void aKeyPressFindsEveryFormBuilt() {
        QVERIFY(NoHiddenFormBuilt());
        QWidget* year = ui::WeekdayForm->YearEdit.Handle();
        KeyProbe probe;
        year->installEventFilter(&probe);
        QTest::keyClick(year, Qt::Key_1);
        year->removeEventFilter(&probe);
        QVERIFY(probe.pressed);
        QVERIFY(probe.formsAtPress);
        QVERIFY(FormsInCreationOrder());
    }
};

int main(int argc, char** argv) {
    DeferredFormsInputTest tests;
    return RunFromCreateForms(argc, argv, tests);
}

#include "ui_deferred_forms_input_test.moc"
