// The eight windows' captions are their descriptions' texts, shown by the window system alone,
// without the program's name after them; the main window's and the About box's as written.
#include "tests/support/ui_fixture.h"
#include "ui/about_box_dfm.h"
#include "ui/february_form_dfm.h"
#include "ui/help_forms.h"
#include "ui/missing_input_form_dfm.h"
#include "ui/no_letters_form_dfm.h"
#include "ui/notice_forms.h"
#include "ui/thirty_days_form_dfm.h"
#include "ui/weekday_form.h"
#include "ui/year_range_form_dfm.h"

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
    void captionsAreTheDesignTexts_data() {
        QTest::addColumn<FormRef>("form");
        QTest::addColumn<QString>("caption");
        const auto add = [](const char* name, auto** instance, const char* caption) {
            QTest::newRow(name) << FormRef([instance]() -> TForm* { return *instance; }) << QString::fromUtf8(caption);
        };
        add("main window", &ui::WeekdayForm, ui::dfm::TWeekdayFormDfm<ui::TWeekdayForm>::Form.Caption);
        add("About box", &ui::AboutBox, ui::dfm::TAboutBoxDfm<ui::TAboutBox>::Form.Caption);
        add("help window", &ui::WhatDoForm, ui::dfm::TWhatDoFormDfm<ui::TWhatDoForm>::Form.Caption);
        add("missing input", &ui::MissingInputForm, ui::dfm::TMissingInputFormDfm<ui::TMissingInputForm>::Form.Caption);
        add("year range", &ui::YearRangeForm, ui::dfm::TYearRangeFormDfm<ui::TYearRangeForm>::Form.Caption);
        add("thirty days", &ui::ThirtyDaysForm, ui::dfm::TThirtyDaysFormDfm<ui::TThirtyDaysForm>::Form.Caption);
        add("February", &ui::FebruaryForm, ui::dfm::TFebruaryFormDfm<ui::TFebruaryForm>::Form.Caption);
        add("letters", &ui::NoLettersForm, ui::dfm::TNoLettersFormDfm<ui::TNoLettersForm>::Form.Caption);
    }

    void captionsAreTheDesignTexts() {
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

    void mainAndAboutCaptionsAsWritten() {
        QCOMPARE(ui::WeekdayForm->Window()->windowTitle(), QStringLiteral("Tagwender"));
        QCOMPARE(ui::AboutBox->Window()->windowTitle(), QStringLiteral("Über Tagwender"));
        QCOMPARE(QString::fromStdString(platform::Application->Title()), QStringLiteral("Tagwender"));
    }
};

int main(int argc, char** argv) {
    WindowCaptionsTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_window_captions_test.moc"
