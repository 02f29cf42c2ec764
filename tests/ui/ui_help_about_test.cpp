// The help window and the About box on the real forms: the help window modal with Enter on OK
// and a read-only memo that swallows Enter; the About box modeless beside a working main window,
// blocked by a modal window, closed by OK, Enter or the system close and back where it was. Keys
// and clicks go through the window system's path (the QWindow overloads).
#include "platform/qt/list_box_widget.h"
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

using namespace testing_support;

namespace {

void ClickOn(QWidget* widget, QPoint at = {-1, -1}) {
    QWidget* window = widget->window();
    const QPoint local = at.x() < 0 ? widget->rect().center() : at;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, local));
}

void Key(const platform::TForm& form, Qt::Key key) {
    QTest::keyClick(form.Window()->windowHandle(), key);
}

// Shows the help window with the main window's Help button. While it is up, inspect runs on it;
// whatever is then still modal is closed. Returns whether the help window came up.
bool HelpAndInspect(const std::function<void()>& inspect) {
    bool cameUp = false;
    WhenModal([&](QWidget* modal) {
        cameUp = modal == ui::WhatDoForm->Window();
        if (cameUp) {
            inspect();
        }
        if (QApplication::activeModalWidget() != nullptr) {
            QApplication::activeModalWidget()->close();
        }
    });
    QTest::mouseClick(ui::WeekdayForm->HelpButt.Handle(), Qt::LeftButton);
    return cameUp;
}

// Opens the About box as its menu entry does.
void ChooseAbout() {
    platform::ActionOf(ui::WeekdayForm->About)->trigger();
}

int VisibleWindowsTitled(const QString& title) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() && widget->windowTitle() == title ? 1 : 0;
    }
    return count;
}

} // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgram(); }

    void helpIsModalWithFocusOnOkAndEnterClosesIt() {
        bool focusOnOk = false;
        bool closedByEnter = false;
        QVERIFY(HelpAndInspect([&] {
            focusOnOk = QApplication::focusWidget() == ui::WhatDoForm->OKBtn.Handle();
            Key(*ui::WhatDoForm, Qt::Key_Return);
            closedByEnter = !ui::WhatDoForm->Visible();
        }));
        QVERIFY(focusOnOk);
        QVERIFY(closedByEnter);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Once the memo has the focus, Enter stays in it and changes nothing; Tab goes back to OK,
    // where Enter closes the window again.
    void helpMemoSwallowsEnterAndTabReturnsToOk() {
        const std::string text = ui::WhatDoForm->Memo1.Text();
        bool focusInMemo = false;
        bool openAfterEnter = false;
        QWidget* afterTab = nullptr;
        bool closedByEnterOnOk = false;
        QVERIFY(HelpAndInspect([&] {
            ClickOn(ui::WhatDoForm->Memo1.Handle());
            focusInMemo = QApplication::focusWidget() == ui::WhatDoForm->Memo1.Handle();
            Key(*ui::WhatDoForm, Qt::Key_Return);
            Key(*ui::WhatDoForm, Qt::Key_X);
            openAfterEnter = ui::WhatDoForm->Visible();
            Key(*ui::WhatDoForm, Qt::Key_Tab);
            afterTab = QApplication::focusWidget();
            Key(*ui::WhatDoForm, Qt::Key_Return);
            closedByEnterOnOk = !ui::WhatDoForm->Visible();
        }));
        QVERIFY(focusInMemo);
        QVERIFY(openAfterEnter);
        QCOMPARE(ui::WhatDoForm->Memo1.Text(), text);
        QCOMPARE(afterTab, ui::WhatDoForm->OKBtn.Handle());
        QVERIFY(closedByEnterOnOk);
    }

    void escapeClosesNeitherWindow() {
        bool helpOpen = false;
        QVERIFY(HelpAndInspect([&] {
            Key(*ui::WhatDoForm, Qt::Key_Escape);
            helpOpen = ui::WhatDoForm->Visible();
        }));
        QVERIFY(helpOpen);

        ChooseAbout();
        Key(*ui::AboutBox, Qt::Key_Escape);
        QVERIFY(ui::AboutBox->Visible());
    }

    void helpTextFitsItsMemo() {
        QStringList wrapped;
        int lastTextBottom = 0;
        int room = 0;
        QVERIFY(HelpAndInspect([&] {
            auto* edit = static_cast<QPlainTextEdit*>(ui::WhatDoForm->Memo1.Handle());
            QTextDocument* document = edit->document();
            qreal bottom = document->documentMargin();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                QTextLayout* layout = block.layout();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    bottom += layout->lineAt(i).height();
                }
                if (layout->lineCount() != 1) {
                    wrapped << block.text();
                }
                if (!block.text().isEmpty()) {
                    lastTextBottom = qCeil(bottom);
                }
            }
            room = edit->viewport()->height();
        }));
        QCOMPARE(wrapped, QStringList());
        QVERIFY2(lastTextBottom <= room, qPrintable(QStringLiteral("%1 > %2").arg(lastTextBottom).arg(room)));
    }

    // The labels of the About box show their whole captions inside the panel's bevels; the note
    // on the licence takes no more than its three lines.
    void aboutLabelsFitThePanel() {
        const QRect inside = ui::AboutBox->Panel1.Handle()->rect().adjusted(2, 2, -2, -2);
        for (platform::TLabel* label : {&ui::AboutBox->ProductName, &ui::AboutBox->Version,
                                        &ui::AboutBox->Copyright, &ui::AboutBox->Comments}) {
            auto* widget = static_cast<QLabel*>(label->Handle());
            QVERIFY2(inside.contains(widget->geometry()), qPrintable(widget->text()));
            if (widget->wordWrap()) {
                QVERIFY2(widget->heightForWidth(widget->width()) <= 39, qPrintable(widget->text()));
            } else {
                QVERIFY2(QFontMetrics(widget->font()).horizontalAdvance(widget->text()) <= widget->width(),
                         qPrintable(widget->text()));
            }
        }
        QVERIFY(inside.contains(ui::AboutBox->ProgramIcon.Handle()->geometry()));
    }

    // The program icon is drawn at its own 32 x 32 from the image's top-left corner, not stretched
    // to the image's 33 x 33: the last row and column show the panel behind it.
    void programIconAtItsOwnSize() {
        QWidget* image = ui::AboutBox->ProgramIcon.Handle();
        QCOMPARE(image->size(), QSize(33, 33));
        const QImage drawn = ui::AboutBox->Panel1.Handle()->grab(image->geometry()).toImage();
        const QColor panel = drawn.pixelColor(32, 32);
        bool iconInside = false;
        for (int i = 0; i < 33; ++i) {
            QCOMPARE(drawn.pixelColor(32, i), panel);
            QCOMPARE(drawn.pixelColor(i, 32), panel);
            iconInside = iconInside || drawn.pixelColor(i, i) != panel;
        }
        QVERIFY(iconInside);
    }

    // The licence file's path stands whole on one line of the note, as the user has to type it.
    void aboutNoteShowsThePathOnOneLine() {
        auto* note = static_cast<QLabel*>(ui::AboutBox->Comments.Handle());
        QString text = note->text();
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, note->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(note->width());
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        QVERIFY2(lines.size() <= 3, qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY2(lines.filter(QStringLiteral("/usr/share/doc/tagwender/copyright")).size() == 1,
                 qPrintable(lines.join(QLatin1Char('|'))));
    }

    void aboutChosenTwiceGivesOneBoxActiveWithFocusOnOk() {
        ChooseAbout();
        Activate(ui::WeekdayForm->Window());
        ChooseAbout();
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == ui::AboutBox->Window(); }, 1000));
        QCOMPARE(VisibleWindowsTitled(QStringLiteral("Über Tagwender")), 1);
        QCOMPARE(QApplication::focusWidget(), ui::AboutBox->OKButton.Handle());
    }

    // With the About box open, the main window takes a date by mouse and keyboard and answers it.
    void mainWindowTakesADateWhileAboutIsOpen() {
        ChooseAbout();
        Activate(ui::WeekdayForm->Window());
        auto* months = static_cast<platform::detail::ListBoxWidget*>(ui::WeekdayForm->MonthListBox.Handle());
        auto* days = static_cast<platform::detail::ListBoxWidget*>(ui::WeekdayForm->DateListBox.Handle());
        ClickOn(months, months->itemRect(0).center());
        ClickOn(days, days->itemRect(0).center());
        ClickOn(ui::WeekdayForm->YearEdit.Handle());
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_9, Qt::Key_0, Qt::Key_1}) {
            Key(*ui::WeekdayForm, key);
        }
        Key(*ui::WeekdayForm, Qt::Key_Return);
        QCOMPARE(ui::WeekdayForm->MessageLabel.Caption(), std::string("War/ist/wird ein Tuesday."));
        QCOMPARE(ui::WeekdayForm->Color(), platform::TColor{platform::clTeal});
        QVERIFY(ui::AboutBox->Visible());
        QCOMPARE(Beeps(), 0);
    }

    // A notice or the help window shown meanwhile blocks the About box until it is closed.
    void modalWindowBlocksTheAboutBox_data() {
        QTest::addColumn<bool>("help");
        QTest::newRow("missing-input notice") << false;
        QTest::newRow("help window") << true;
    }
    void modalWindowBlocksTheAboutBox() {
        QFETCH(bool, help);
        ChooseAbout();
        Activate(ui::WeekdayForm->Window());
        bool aboutStayed = false;
        bool ran = false;
        WhenModal([&](QWidget*) {
            ran = true;
            ClickOn(ui::AboutBox->OKButton.Handle());
            Key(*ui::AboutBox, Qt::Key_Return);
            aboutStayed = ui::AboutBox->Visible();
            QApplication::activeModalWidget()->close();
        });
        QTest::mouseClick((help ? ui::WeekdayForm->HelpButt : ui::WeekdayForm->OKbutt).Handle(), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(aboutStayed);
        ClickOn(ui::AboutBox->OKButton.Handle());
        QVERIFY(!ui::AboutBox->Visible());
    }

    // OK, Enter and the system close each hide the box; the main window keeps its inputs, its line
    // and its colour; the box comes back where the user left it.
    void aboutClosesAndComesBackWhereItWas_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("OK button") << "OK";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("system close") << "close";
    }
    void aboutClosesAndComesBackWhereItWas() {
        QFETCH(QString, way);
        ui::WeekdayForm->MonthListBox.SetItemIndex(0);
        ui::WeekdayForm->DateListBox.SetItemIndex(0);
        ui::WeekdayForm->YearEdit.SetText("1901");
        ui::WeekdayForm->OKbutt.Click();
        ChooseAbout();
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == ui::AboutBox->Window(); }, 1000));
        const QPoint moved = ui::AboutBox->Window()->pos() + QPoint(33, -21);
        ui::AboutBox->Window()->move(moved);

        if (way == "OK") {
            ClickOn(ui::AboutBox->OKButton.Handle());
        } else if (way == "Enter") {
            Key(*ui::AboutBox, Qt::Key_Return);
        } else {
            ui::AboutBox->Window()->close();
        }
        QVERIFY(!ui::AboutBox->Visible());
        QVERIFY(ui::WeekdayForm->Visible());
        QCOMPARE(ui::WeekdayForm->MonthListBox.ItemIndex(), 0);
        QCOMPARE(ui::WeekdayForm->DateListBox.ItemIndex(), 0);
        QCOMPARE(ui::WeekdayForm->YearEdit.Text(), std::string("1901"));
        QCOMPARE(ui::WeekdayForm->MessageLabel.Caption(), std::string("War/ist/wird ein Tuesday."));
        QCOMPARE(ui::WeekdayForm->Color(), platform::TColor{platform::clTeal});

        ChooseAbout();
        QCOMPARE(ui::AboutBox->Window()->pos(), moved);
    }
};

int main(int argc, char** argv) {
    HelpAboutTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_help_about_test.moc"
