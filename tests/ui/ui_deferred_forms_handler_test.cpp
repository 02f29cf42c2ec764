// A handler that runs before the first frame and before any input, as a button pressed through
// assistive technology does, finds the form it shows built. Runs in its own process: the forms
// must not exist yet when it starts.
#include "tests/ui/ui_deferred_forms.h"

#include <QTest>

using namespace deferred_forms;

class DeferredFormsHandlerTest : public QObject {
    Q_OBJECT

private slots:
    void theHelpButtonShowsTheBuiltHelpWindow() {
        QVERIFY(NoHiddenFormBuilt());
        QWidget* modal = testing_support::RunAndCloseModal([] { ui::WeekdayForm->HelpButt.Click(); });
        QVERIFY(AllHiddenFormsBuilt());
        QVERIFY(FormsInCreationOrder());
        QCOMPARE(modal, ui::WhatDoForm->Window());
    }
};

int main(int argc, char** argv) {
    DeferredFormsHandlerTest tests;
    return RunFromCreateForms(argc, argv, tests);
}

#include "ui_deferred_forms_handler_test.moc"
