// Where the seven secondary windows appear: the dialogs centred on the screen at their first
// showing (by their nominal outer size), the letters notice at its designed place, and each of
// them, moved and closed, back at the moved place next time. A window's first showing happens
// once a process, so this runs in its own executable and shows each window first here. The windows
// are built as in the program, after the main window's first frame.
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QScreen>
#include <QTest>

using namespace testing_support;

namespace {

platform::TForm* FormNamed(const QString& name) {
    if (name == "missing input") {
        return ui::MissingInputForm;
    }
    if (name == "year range") {
        return ui::YearRangeForm;
    }
    if (name == "thirty days") {
        return ui::ThirtyDaysForm;
    }
    if (name == "February") {
        return ui::FebruaryForm;
    }
    if (name == "letters") {
        return ui::NoLettersForm;
    }
    if (name == "help") {
        return ui::WhatDoForm;
    }
    return ui::AboutBox;
}

// Shows the form as the program does (the About box modelessly, the others modally) and returns
// its frame's place while it is up; closes it afterwards.
QPoint PlaceWhenShown(platform::TForm* form) {
    QPoint place(-1, -1);
    if (form == ui::AboutBox) {
        form->Show();
        place = form->Window()->pos();
        form->Close();
        return place;
    }
    WhenModal([&](QWidget* modal) {
        place = modal->pos();
        form->Close();
    });
    form->ShowModal();
    return place;
}

} // namespace

class FirstShowingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgram(); }

    void placedAtFirstShowingThenWhereLeft_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QPoint>("first");
        // The offscreen screen is 800 x 800. Centred: ((800 - outer width) / 2, (800 - outer
        // height) / 2), the outer size being the client size plus 2 x 4 and 2 x 4 + 19.
        const QPoint bevelNotice((800 - (317 + 8)) / 2, (800 - (214 + 27)) / 2);
        QTest::newRow("missing input, centred") << "missing input" << bevelNotice;
        QTest::newRow("year range, centred") << "year range" << bevelNotice;
        QTest::newRow("thirty days, centred") << "thirty days" << bevelNotice;
        QTest::newRow("February, centred") << "February" << bevelNotice;
        QTest::newRow("letters, at its designed place") << "letters" << QPoint(273, 104);
        QTest::newRow("help, centred") << "help" << QPoint((800 - (361 + 8)) / 2, (800 - (289 + 27)) / 2);
        QTest::newRow("About, centred") << "About" << QPoint((800 - (298 + 8)) / 2, (800 - (213 + 27)) / 2);
    }

    void placedAtFirstShowingThenWhereLeft() {
        QFETCH(QString, window);
        QFETCH(QPoint, first);
        QCOMPARE(QApplication::primaryScreen()->geometry().size(), QSize(800, 800));
        platform::TForm* form = FormNamed(window);

        QCOMPARE(PlaceWhenShown(form), first);
        // Shown again without being moved: not centred anew, simply where it was.
        QCOMPARE(PlaceWhenShown(form), first);

        // Moved by the user while up, then closed: it comes back at the moved place.
        const QPoint moved = first + QPoint(-61, 47);
        if (form == ui::AboutBox) {
            form->Show();
            form->Window()->move(moved);
            form->Close();
        } else {
            WhenModal([&](QWidget* modal) {
                modal->move(moved);
                form->Close();
            });
            form->ShowModal();
        }
        QCOMPARE(PlaceWhenShown(form), moved);
    }
};

int main(int argc, char** argv) {
    FirstShowingTest tests;
    return RunWithForms(argc, argv, tests, HiddenForms::AfterFirstFrame);
}

#include "ui_first_showing_test.moc"
