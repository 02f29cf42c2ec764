// The application object on the program's real forms: which form is the main form, what Run shows,
// what ends Run, what closing the other forms does, that no form is destroyed before the end, and
// the windows' captions. The first test sees the program's very first showing, so it stays first.
#include "tests/support/ui_fixture.h"
#include "ui/about_box_dfm.h"
#include "ui/february_form_dfm.h"
#include "ui/help_forms.h"
#include "ui/missing_input_form_dfm.h"
#include "ui/no_letters_form_dfm.h"
#include "ui/notice_forms.h"
#include "ui/start_up.h"
#include "ui/thirty_days_form_dfm.h"
#include "ui/weekday_form.h"
#include "ui/year_range_form_dfm.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <vector>

using namespace testing_support;
using platform::TForm;

namespace {


testing_support::ShowRecorder* recorder = nullptr;

std::vector<QWidget*> VisibleWindows() {
    std::vector<QWidget*> visible;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            visible.push_back(widget);
        }
    }
    return visible;
}

// Runs the application, with step queued to run inside its event loop. Returns Run's result, or
// -1 if Run had not returned after five seconds (the guard ends the loop then).
int RunWith(const std::function<void()>& step) {
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&guardFired] {
        guardFired = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    QTimer::singleShot(0, step);
    const int result = platform::Application->Run();
    return guardFired ? -1 : result;
}

enum class OtherWindow { None, AboutBoxOpen, NoticeModal, HelpModal };

} // namespace

Q_DECLARE_METATYPE(OtherWindow)

class ApplicationTest : public QObject {
    Q_OBJECT

    std::vector<QPointer<QWidget>> windows_;

private slots:
    void initTestCase() {
        for (const auto& form : platform::Application->Forms()) {
            windows_.emplace_back(form->Window());
        }
    }

    void runShowsTheMainFormAndNoOther() {
        std::vector<QWidget*> visibleInRun;
        const int result = RunWith([&] {
            visibleInRun = VisibleWindows();
            ui::WeekdayForm->Close();
        });
        QCOMPARE(result, 0);
        QCOMPARE(visibleInRun, std::vector<QWidget*>{ui::WeekdayForm->Window()});
        QCOMPARE(recorder->shown, std::vector<QWidget*>{ui::WeekdayForm->Window()});
    }

    void firstFormCreatedIsTheMainForm() {
        QCOMPARE(platform::Application->MainForm(), static_cast<TForm*>(ui::WeekdayForm));
        const std::vector<TForm*> order{ui::WeekdayForm,      ui::AboutBox,       ui::WhatDoForm,
                                        ui::MissingInputForm, ui::YearRangeForm,  ui::ThirtyDaysForm,
                                        ui::FebruaryForm,     ui::NoLettersForm};
        std::vector<TForm*> forms;
        for (const auto& form : platform::Application->Forms()) {
            forms.push_back(form.get());
        }
        QCOMPARE(forms, order);
    }

    void closingTheMainFormEndsRunWithZero_data() {
        QTest::addColumn<OtherWindow>("other");
        QTest::addColumn<bool>("byCloseCommand");
        QTest::newRow("Close, nothing else open") << OtherWindow::None << false;
        QTest::newRow("Close with the About box open") << OtherWindow::AboutBoxOpen << false;
        QTest::newRow("close command with the About box open") << OtherWindow::AboutBoxOpen << true;
        QTest::newRow("Terminate inside a notice's modal loop") << OtherWindow::NoticeModal << false;
        QTest::newRow("Terminate inside the help window's modal loop") << OtherWindow::HelpModal << false;
    }

    void closingTheMainFormEndsRunWithZero() {
        QFETCH(OtherWindow, other);
        QFETCH(bool, byCloseCommand);
        bool modalReturned = false;
        const int result = RunWith([&] {
            switch (other) {
            case OtherWindow::None:
                break;
            case OtherWindow::AboutBoxOpen:
                ui::AboutBox->Show();
                break;
            case OtherWindow::NoticeModal:
            case OtherWindow::HelpModal:
                WhenModal([](QWidget*) { platform::Application->Terminate(); });
                if (other == OtherWindow::NoticeModal) {
                    ui::MissingInputForm->ShowModal();
                } else {
                    ui::WhatDoForm->ShowModal();
                }
                modalReturned = true;
                return;
            }
            if (byCloseCommand) {
                ui::WeekdayForm->Window()->close();
            } else {
                ui::WeekdayForm->Close();
            }
        });
        QCOMPARE(result, 0);
        QCOMPARE(VisibleWindows(), std::vector<QWidget*>{});
        QCOMPARE(modalReturned, other == OtherWindow::NoticeModal || other == OtherWindow::HelpModal);
    }

    void closingAnotherFormOnlyHidesIt_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("byCloseCommand");
        const char* names[] = {"About box", "help window", "missing input", "year range",
                               "thirty days", "February",  "letters"};
        for (int i = 1; i < 8; ++i) {
            QTest::addRow("%s, Close", names[i - 1]) << i << false;
            QTest::addRow("%s, close command", names[i - 1]) << i << true;
        }
    }

    void closingAnotherFormOnlyHidesIt() {
        QFETCH(int, index);
        QFETCH(bool, byCloseCommand);
        TForm* form = platform::Application->Forms()[static_cast<std::size_t>(index)].get();
        bool runGoesOn = false;
        bool hidden = false;
        const int result = RunWith([&] {
            form->Show();
            if (byCloseCommand) {
                form->Window()->close();
            } else {
                form->Close();
            }
            hidden = !form->Visible();
            QTimer::singleShot(50, [&] {
                runGoesOn = ui::WeekdayForm->Visible();
                ui::WeekdayForm->Close();
            });
        });
        QCOMPARE(result, 0);
        QVERIFY(hidden);
        QVERIFY(runGoesOn);
    }

    void captionsAreTheDesignTexts_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        const auto add = [](const char* name, int index, const char* caption) {
            QTest::newRow(name) << index << QString::fromUtf8(caption);
        };
        add("main window", 0, ui::dfm::TWeekdayFormDfm<ui::TWeekdayForm>::Form.Caption);
        add("About box", 1, ui::dfm::TAboutBoxDfm<ui::TAboutBox>::Form.Caption);
        add("help window", 2, ui::dfm::TWhatDoFormDfm<ui::TWhatDoForm>::Form.Caption);
        add("missing input", 3, ui::dfm::TMissingInputFormDfm<ui::TMissingInputForm>::Form.Caption);
        add("year range", 4, ui::dfm::TYearRangeFormDfm<ui::TYearRangeForm>::Form.Caption);
        add("thirty days", 5, ui::dfm::TThirtyDaysFormDfm<ui::TThirtyDaysForm>::Form.Caption);
        add("February", 6, ui::dfm::TFebruaryFormDfm<ui::TFebruaryForm>::Form.Caption);
        add("letters", 7, ui::dfm::TNoLettersFormDfm<ui::TNoLettersForm>::Form.Caption);
    }

    void captionsAreTheDesignTexts() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        const TForm& form = *platform::Application->Forms()[static_cast<std::size_t>(index)];
        QVERIFY(!caption.isEmpty());
        QCOMPARE(form.Window()->windowTitle(), caption);
        QCOMPARE(QString::fromStdString(form.Caption()), caption);
        // The window system's title is the window's title alone: no program name after it.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
        QCOMPARE(form.Window()->windowHandle() != nullptr ? form.Window()->windowHandle()->title() : caption,
                 caption);
    }

    void mainAndAboutCaptionsAsWritten() {
        QCOMPARE(ui::WeekdayForm->Window()->windowTitle(), QStringLiteral("Tagwender"));
        QCOMPARE(ui::AboutBox->Window()->windowTitle(), QStringLiteral("Über Tagwender"));
        QCOMPARE(QString::fromStdString(platform::Application->Title()), QStringLiteral("Tagwender"));
    }

    void formsLiveUntilTheEnd() {
        QCOMPARE(windows_.size(), std::size_t{8});
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            QVERIFY2(!windows_[i].isNull(), qPrintable(QStringLiteral("form %1 destroyed").arg(i)));
            QCOMPARE(windows_[i].data(), platform::Application->Forms()[i]->Window());
        }
    }
};

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    platform::TApplication application(1, programArgv);
    testing_support::ShowRecorder showRecorder;
    recorder = &showRecorder;
    ui::CreateForms(application);
    application.CreateDeferredForms();
    ApplicationTest tests;
    return RunTests(argc, argv, tests);
}

#include "platform_application_test.moc"
