// The five notices on the real forms, brought up by the main window's OK: one beep, the focus on
// OK, what Enter, Escape, Tab and the system close do, what the memos take and how they are named,
// that the notice blocks the other windows, and that its texts fit their memos. Keys and clicks go
// through the window system's path (the QWindow overloads), so a blocked window really drops them.
#include "platform/qt/widgets/list_box_widget.h"
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include <functional>

using namespace testing_support;

namespace {

// One notice with the input that brings it up.
struct Notice {
    platform::TForm* form;
    platform::TBitBtn* ok;
    platform::TMemo* memo;
    int month;
    int day;
    const char* year;
};

Notice NoticeNamed(const QString& name) {
    if (name == "missing input") {
        return {ui::MissingInputForm, &ui::MissingInputForm->OKBtn, &ui::MissingInputForm->Memo1, -1, -1, ""};
    }
    if (name == "year range") {
        return {ui::YearRangeForm, &ui::YearRangeForm->OKBtn, &ui::YearRangeForm->Memo1, 0, 0, "1800"};
    }
    if (name == "thirty days") {
        return {ui::ThirtyDaysForm, &ui::ThirtyDaysForm->OKBtn, &ui::ThirtyDaysForm->Memo1, 3, 30, "1950"};
    }
    if (name == "February") {
        return {ui::FebruaryForm, &ui::FebruaryForm->OKBtn, &ui::FebruaryForm->Memo1, 1, 29, "1999"};
    }
    return {ui::NoLettersForm, &ui::NoLettersForm->BitBtn1, &ui::NoLettersForm->NoLettersMemo, 0, 0, "19a5"};
}

void AddNoticeRows(std::initializer_list<const char*> names) {
    QTest::addColumn<QString>("notice");
    for (const char* name : names) {
        QTest::newRow(name) << QString::fromUtf8(name);
    }
}

void AddAllNotices() {
    AddNoticeRows({"missing input", "year range", "thirty days", "February", "letters"});
}

QWindow* WindowOf(const platform::TForm& form) {
    return form.Window()->windowHandle();
}

QPlainTextEdit* EditOf(const platform::TMemo& memo) {
    return static_cast<QPlainTextEdit*>(memo.Handle());
}

// A click on the middle of a control, delivered to its window as the window system would.
void ClickOn(QWidget* widget, QPoint at = {-1, -1}) {
    QWidget* window = widget->window();
    const QPoint local = at.x() < 0 ? widget->rect().center() : at;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, local));
}

void Key(const platform::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(WindowOf(form), key, modifiers);
}

// Enters the notice's input in the main window and presses its OK with the mouse. While the
// notice is up, inspect runs on it; whatever inspect left open is then closed with its OK button.
// Returns whether the notice came up.
bool PressOkAndInspect(const Notice& notice, const std::function<void()>& inspect) {
    ui::WeekdayForm->MonthListBox.SetItemIndex(notice.month);
    ui::WeekdayForm->DateListBox.SetItemIndex(notice.day);
    ui::WeekdayForm->YearEdit.SetText(notice.year);
    bool cameUp = false;
    WhenModal([&](QWidget* modal) {
        cameUp = modal == notice.form->Window();
        if (cameUp) {
            inspect();
        }
        if (notice.form->Visible()) {
            notice.ok->Click();
        }
        if (QApplication::activeModalWidget() != nullptr) {
            QApplication::activeModalWidget()->close();
        }
    });
    QTest::mouseClick(ui::WeekdayForm->OKbutt.Handle(), Qt::LeftButton);
    return cameUp;
}

// A memo of one of the forms, read when the row runs: the forms exist only once the test runs.
using MemoRef = std::function<const platform::TMemo*()>;

} // namespace

Q_DECLARE_METATYPE(MemoRef)

class NoticesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgram(); }

    // Each memo holds its lines, the empty ones and the trailing blanks included. Runs before any
    // test edits a memo.
    void memosHoldTheirLines_data() {
        QTest::addColumn<MemoRef>("memo");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const MemoRef letters = [] { return &ui::NoLettersForm->NoLettersMemo; };
        const MemoRef missingInput = [] { return &ui::MissingInputForm->Memo1; };
        const MemoRef yearRange = [] { return &ui::YearRangeForm->Memo1; };
        const MemoRef thirtyDays = [] { return &ui::ThirtyDaysForm->Memo1; };
        const MemoRef february = [] { return &ui::FebruaryForm->Memo1; };
        const MemoRef help = [] { return &ui::WhatDoForm->Memo1; };
        QTest::newRow("letters: 9 lines, the fourth empty") << letters << 9 << 3 << "";
        QTest::newRow("missing input: 6 lines") << missingInput << 6 << 5 << "auswählen.";
        QTest::newRow("year range: 5 lines") << yearRange << 5 << 2 << "2099 (all beide mit";
        QTest::newRow("thirty days: first line ends in a blank") << thirtyDays << 7 << 0 << "April, Juni, September und ";
        QTest::newRow("thirty days: fourth line ends in a blank") << thirtyDays << 7 << 3 << "Wählen Sie eine Nummer ";
        QTest::newRow("February: 11 lines") << february << 11 << 9 << "in vierhundert teilen läßt, ohne";
        QTest::newRow("help: three blanks before and one after")
            << help << 17 << 10 << "   Der entsprechende Wochentag zeigt sich dann unten ";
        QTest::newRow("help: the last of 17 lines is empty") << help << 17 << 16 << "";
    }
    void memosHoldTheirLines() {
        QFETCH(MemoRef, memo);
        QFETCH(int, count);
        QFETCH(int, line);
        QFETCH(QString, text);
        const std::vector<std::string> lines = memo()->Lines();
        QCOMPARE(static_cast<int>(lines.size()), count);
        QCOMPARE(QString::fromStdString(lines[static_cast<std::size_t>(line)]), text);
    }

    // No label stands beside the text of a notice or of the help window: assistive technology
    // reads each memo's name as its window's caption, which its description gives.
    void memosAreNamedByTheirWindowsCaption_data() {
        QTest::addColumn<MemoRef>("memo");
        QTest::addColumn<QString>("name");
        QTest::newRow("letters") << MemoRef([] { return &ui::NoLettersForm->NoLettersMemo; })
                                 << "Den Fingern eine Pause gönnen";
        QTest::newRow("missing input") << MemoRef([] { return &ui::MissingInputForm->Memo1; })
                                       << "Sie haben was vergessen";
        QTest::newRow("year range") << MemoRef([] { return &ui::YearRangeForm->Memo1; })
                                    << "Sie fallen aus dem Rahmen";
        QTest::newRow("thirty days") << MemoRef([] { return &ui::ThirtyDaysForm->Memo1; })
                                     << "Einige Monaten haben nur 30 Tage";
        QTest::newRow("February") << MemoRef([] { return &ui::FebruaryForm->Memo1; })
                                  << "Februar ist von kurzer Dauer";
        QTest::newRow("help") << MemoRef([] { return &ui::WhatDoForm->Memo1; })
                              << "Wie sollte ich es machen, denn?";
    }
    void memosAreNamedByTheirWindowsCaption() {
        QFETCH(MemoRef, memo);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo()->Handle());
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(QString::fromStdString(memo()->Form().Caption()), name);
    }

    // Every line of every notice fits its memo's width, and all of them its height below the
    // memo's top margin. Runs before any test edits a memo.
    void textsFitTheirMemos_data() { AddAllNotices(); }
    void textsFitTheirMemos() {
        QFETCH(QString, notice);
        const Notice n = NoticeNamed(notice);
        QStringList wrapped;
        qreal textBottom = 0;
        int room = 0;
        QVERIFY(PressOkAndInspect(n, [&] {
            QPlainTextEdit* edit = EditOf(*n.memo);
            QTextDocument* document = edit->document();
            textBottom = document->documentMargin();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                QTextLayout* layout = block.layout();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    textBottom += layout->lineAt(i).height();
                }
                if (layout->lineCount() != 1) {
                    wrapped << block.text();
                }
            }
            room = edit->viewport()->height();
        }));
        QCOMPARE(wrapped, QStringList());
        QVERIFY2(textBottom <= room, qPrintable(QStringLiteral("%1 > %2").arg(textBottom).arg(room)));
    }

    void comesAfterOneBeepWithFocusOnOkAndEnterClosesIt_data() { AddAllNotices(); }
    void comesAfterOneBeepWithFocusOnOkAndEnterClosesIt() {
        QFETCH(QString, notice);
        const Notice n = NoticeNamed(notice);
        int beepsWhenUp = -1;
        bool focusOnOk = false;
        bool closedByEnter = false;
        QVERIFY(PressOkAndInspect(n, [&] {
            beepsWhenUp = Beeps();
            focusOnOk = QApplication::focusWidget() == n.ok->Handle() && n.form->ActiveControl() == n.ok;
            Key(*n.form, Qt::Key_Return);
            closedByEnter = !n.form->Visible();
        }));
        QCOMPARE(beepsWhenUp, 1);
        QVERIFY(focusOnOk);
        QVERIFY(closedByEnter);
        QCOMPARE(Beeps(), 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void keypadEnterClosesIt() {
        const Notice n = NoticeNamed("missing input");
        bool closed = false;
        QVERIFY(PressOkAndInspect(n, [&] {
            Key(*n.form, Qt::Key_Enter, Qt::KeypadModifier);
            closed = !n.form->Visible();
        }));
        QVERIFY(closed);
    }

    void escapeLeavesItOpen_data() { AddAllNotices(); }
    void escapeLeavesItOpen() {
        QFETCH(QString, notice);
        const Notice n = NoticeNamed(notice);
        bool open = false;
        QVERIFY(PressOkAndInspect(n, [&] {
            Key(*n.form, Qt::Key_Escape);
            QTest::qWait(20);
            open = n.form->Visible() && QApplication::activeModalWidget() == n.form->Window();
        }));
        QVERIFY(open);
    }

    void systemCloseActsLikeOk_data() { AddAllNotices(); }
    void systemCloseActsLikeOk() {
        QFETCH(QString, notice);
        const Notice n = NoticeNamed(notice);
        bool closed = false;
        QVERIFY(PressOkAndInspect(n, [&] {
            n.form->Window()->close();
            closed = !n.form->Visible();
        }));
        QVERIFY(closed);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // The OK handling went on as after OK: the letters notice's inputs are cleared.
        if (notice == "letters") {
            QCOMPARE(ui::WeekdayForm->YearEdit.Text(), std::string());
            QCOMPARE(ui::WeekdayForm->MonthListBox.ItemIndex(), -1);
        }
    }

    // Enter in the memos that take line breaks and edits starts a new line and leaves the notice
    // open; the edited text is what the notice shows next time.
    void editableMemoTakesEnterAndKeepsItsEdit_data() { AddNoticeRows({"year range", "thirty days", "February"}); }
    void editableMemoTakesEnterAndKeepsItsEdit() {
        QFETCH(QString, notice);
        const Notice n = NoticeNamed(notice);
        const std::size_t linesBefore = n.memo->Lines().size();
        bool focusInMemo = false;
        bool openAfterEnter = false;
        std::string edited;
        QVERIFY(PressOkAndInspect(n, [&] {
            ClickOn(n.memo->Handle());
            focusInMemo = QApplication::focusWidget() == n.memo->Handle();
            Key(*n.form, Qt::Key_End, Qt::ControlModifier);
            Key(*n.form, Qt::Key_Return);
            Key(*n.form, Qt::Key_X);
            openAfterEnter = n.form->Visible();
            edited = n.memo->Text();
        }));
        QVERIFY(focusInMemo);
        QVERIFY(openAfterEnter);
        QCOMPARE(n.memo->Lines().size(), linesBefore + 1);
        QCOMPARE(n.memo->Lines().back(), std::string("x"));

        ResetProgram();
        std::string shownAgain;
        QVERIFY(PressOkAndInspect(n, [&] { shownAgain = n.memo->Text(); }));
        QCOMPARE(shownAgain, edited);
    }

    void tabMovesIntoTheEditableMemoAndBack() {
        const Notice n = NoticeNamed("thirty days");
        QWidget* afterTab = nullptr;
        QWidget* afterSecondTab = nullptr;
        QVERIFY(PressOkAndInspect(n, [&] {
            Key(*n.form, Qt::Key_Tab);
            afterTab = QApplication::focusWidget();
            Key(*n.form, Qt::Key_Tab);
            afterSecondTab = QApplication::focusWidget();
        }));
        QCOMPARE(afterTab, n.memo->Handle());
        QCOMPARE(afterSecondTab, n.ok->Handle());
    }

    void missingInputMemoTakesFocusButNoChange() {
        const Notice n = NoticeNamed("missing input");
        const std::string text = n.memo->Text();
        bool focusInMemo = false;
        bool openAfterEnter = false;
        QVERIFY(PressOkAndInspect(n, [&] {
            ClickOn(n.memo->Handle());
            focusInMemo = QApplication::focusWidget() == n.memo->Handle();
            Key(*n.form, Qt::Key_X);
            Key(*n.form, Qt::Key_Return);
            Key(*n.form, Qt::Key_Delete);
            openAfterEnter = n.form->Visible();
        }));
        QVERIFY(focusInMemo);
        QVERIFY(openAfterEnter);
        QCOMPARE(n.memo->Text(), text);
    }

    void lettersMemoTakesNoFocus() {
        const Notice n = NoticeNamed("letters");
        QWidget* afterTab = nullptr;
        QWidget* afterClick = nullptr;
        QVERIFY(PressOkAndInspect(n, [&] {
            Key(*n.form, Qt::Key_Tab);
            afterTab = QApplication::focusWidget();
            ClickOn(n.memo->Handle());
            afterClick = QApplication::focusWidget();
        }));
        QCOMPARE(afterTab, n.ok->Handle());
        QCOMPARE(afterClick, n.ok->Handle());
    }

    // The letters memo is disabled but its text stays in the font's colour, black on lime: the
    // pixels of its first line hold black, not a washed-out grey.
    void lettersMemoTextStaysReadable() {
        const Notice n = NoticeNamed("letters");
        QImage image;
        QVERIFY(PressOkAndInspect(n, [&] { image = n.memo->Handle()->grab().toImage(); }));
        bool black = false;
        for (int y = 0; y < 24 && !black; ++y) {
            for (int x = 0; x < image.width() && !black; ++x) {
                black = image.pixelColor(x, y).lightness() < 40;
            }
        }
        QVERIFY2(black, "no dark text pixels in the letters memo's first line");
    }

    // Resizing the letters notice leaves its controls where they are, and the size lasts.
    void lettersNoticeResizesWithItsControlsInPlace() {
        const Notice n = NoticeNamed("letters");
        QWidget* window = n.form->Window();
        const QRect memo = n.memo->Handle()->geometry();
        const QRect ok = n.ok->Handle()->geometry();
        QSize grown;
        QRect memoAfter;
        QRect okAfter;
        QVERIFY(PressOkAndInspect(n, [&] {
            QVERIFY(window->minimumSize() != window->maximumSize());
            window->resize(window->size() + QSize(120, 90));
            grown = window->size();
            memoAfter = n.memo->Handle()->geometry();
            okAfter = n.ok->Handle()->geometry();
        }));
        QCOMPARE(memoAfter, memo);
        QCOMPARE(okAfter, ok);
        QSize shownAgain;
        QVERIFY(PressOkAndInspect(n, [&] { shownAgain = window->size(); }));
        QCOMPARE(shownAgain, grown);
        window->resize(grown - QSize(120, 90));
    }

    // Neither the main window nor an open About box takes a click while a notice is up; once it
    // is closed, the same click reaches the About box.
    void blocksTheMainWindowAndTheAboutBox_data() { AddAllNotices(); }
    void blocksTheMainWindowAndTheAboutBox() {
        QFETCH(QString, notice);
        const Notice n = NoticeNamed(notice);
        ui::AboutBox->Show();
        Activate(ui::WeekdayForm->Window());
        auto* months = static_cast<platform::detail::ListBoxWidget*>(ui::WeekdayForm->MonthListBox.Handle());
        const int monthBefore = n.month;
        bool aboutStayed = false;
        QVERIFY(PressOkAndInspect(n, [&] {
            ClickOn(months, months->itemRect(5).center());
            QTest::keyClick(WindowOf(*ui::WeekdayForm), Qt::Key_Down);
            ClickOn(ui::AboutBox->OKButton.Handle());
            aboutStayed = ui::AboutBox->Visible();
            QCOMPARE(ui::WeekdayForm->MonthListBox.ItemIndex(), monthBefore);
            QCOMPARE(QApplication::activeModalWidget(), n.form->Window());
        }));
        QVERIFY(aboutStayed);
        QCOMPARE(Beeps(), 1);
        ClickOn(ui::AboutBox->OKButton.Handle());
        QVERIFY(!ui::AboutBox->Visible());
    }

};

int main(int argc, char** argv) {
    NoticesTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_notices_test.moc"
