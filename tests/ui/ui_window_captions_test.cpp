// The eight windows' captions, written out here as the program's texts: each window shows its
// caption alone, without the program's name after it, and the application's title is the program's
// name.
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QTest>
#include <QWindow>

#include <functional>

using namespace testing_support;
using platform::TForm;

// The form a row is about, read when the row runs: the forms exist only once the test runs.
using FormRef = std::function<TForm*()>;

Q_DECLARE_METATYPE(FormRef)

class WindowCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void eachWindowShowsItsCaptionAlone_data() {
        QTest::addColumn<FormRef>("form");
        QTest::addColumn<QString>("caption");
        const auto add = [](const char* name, auto** instance, const char* caption) {
            QTest::newRow(name) << FormRef([instance]() -> TForm* { return *instance; }) << QString::fromUtf8(caption);
        };
        add("main window", &ui::WeekdayForm, "Tagwender");
        add("About box", &ui::AboutBox, "Über Tagwender");
        add("help window", &ui::WhatDoForm, "Wie sollte ich es machen, denn?");
        add("missing input", &ui::MissingInputForm, "Sie haben was vergessen");
        add("year range", &ui::YearRangeForm, "Sie fallen aus dem Rahmen");
        add("thirty days", &ui::ThirtyDaysForm, "Einige Monaten haben nur 30 Tage");
        add("February", &ui::FebruaryForm, "Februar ist von kurzer Dauer");
        add("letters", &ui::NoLettersForm, "Den Fingern eine Pause gönnen");
    }

    void eachWindowShowsItsCaptionAlone() {
        QFETCH(FormRef, form);
        QFETCH(QString, caption);
        const TForm& shown = *form();
        QVERIFY(!caption.isEmpty());
        QCOMPARE(shown.Window()->windowTitle(), caption);
        QCOMPARE(QString::fromStdString(shown.Caption()), caption);
        // The window system's title is the window's title alone: no program name after it.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
        QCOMPARE(shown.Window()->windowHandle() != nullptr ? shown.Window()->windowHandle()->title() : caption,
                 caption);
    }

    void applicationTitleIsTheProgramName() {
        QCOMPARE(QString::fromStdString(platform::Application->Title()), QStringLiteral("Tagwender"));
    }
};

int main(int argc, char** argv) {
    WindowCaptionsTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_window_captions_test.moc"
