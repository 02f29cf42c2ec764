// The help window and the About box on the real forms: the help window modal with Enter on OK
// and a read-only memo that swallows Enter; the About box modeless beside a working main window,
// blocked by a modal window, closed by OK, Enter or the system close and back where it was. Keys
// and clicks go through the window system's path (the QWindow overloads).
#include "platform/qt/widgets/list_box_widget.h"
#include "tests/support/try_verify.h"
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/licence_file.h"
#include "ui/weekday_form.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <functional>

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

// A way to close the About box.
using Way = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Way)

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

    // The program's icon, on every window, has a drawing for each size a desktop asks for.
    void programIconHasEverySize() {
        TRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 2000);
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (const int side : {32, 48, 64, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QStringLiteral("size %1").arg(side)));
        }
        QCOMPARE(ui::AboutBox->Window()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    // The About box's product name and OK button have the bold sans of their own; the help
    // window's memo takes its form's.
    void aboutAndHelpTextsInTheBoldSans() {
        for (const platform::TControl* control :
             {static_cast<const platform::TControl*>(&ui::AboutBox->ProductName),
              static_cast<const platform::TControl*>(&ui::AboutBox->OKButton),
              static_cast<const platform::TControl*>(&ui::WhatDoForm->Memo1)}) {
            const QFontInfo info(control->Handle()->font());
            QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(info.pixelSize(), 11);
            QVERIFY(info.bold());
        }
    }

    // The labels of the About box show their whole captions inside the panel's bevels; the note
    // on the licence takes no more than its lines (three, where the path fits on one).
    void aboutLabelsFitThePanel() {
        const QRect inside = ui::AboutBox->Panel1.Handle()->rect().adjusted(2, 2, -2, -2);
        for (platform::TLabel* label : {&ui::AboutBox->ProductName, &ui::AboutBox->Version,
                                        &ui::AboutBox->Copyright, &ui::AboutBox->Comments}) {
            auto* widget = static_cast<QLabel*>(label->Handle());
            QVERIFY2(inside.contains(widget->geometry()), qPrintable(widget->text()));
            if (widget->wordWrap()) {
                const auto lines = static_cast<int>(widget->text().count(QLatin1Char('\n'))) + 1;
                QVERIFY2(widget->heightForWidth(widget->width()) <= 13 * lines, qPrintable(widget->text()));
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

    // The note names the licence file of this build's install prefix, each of its lines whole
    // within the note's width (the path is broken only after a slash), and stays inside the panel.
    void aboutNoteNamesTheLicenceFileOnWholeLines() {
        auto* note = static_cast<QLabel*>(ui::AboutBox->Comments.Handle());
        const QStringList lines = note->text().split(QLatin1Char('\n'));
        const QFontMetrics metrics(note->font());
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) <= note->width(), qPrintable(line));
        }
        const qsizetype first = lines.indexOf(QStringLiteral("Den Lizenztext finden Sie in der Datei")) + 1;
        QVERIFY(first > 0);
        QString path = lines.mid(first).join(QString());
        QVERIFY(path.endsWith(QLatin1Char('.')));
        path.chop(1);
        QCOMPARE(path, QString::fromStdString(ui::LicenceFile()));
        QVERIFY(note->geometry().bottom() < ui::AboutBox->Panel1.Height() - 2);
    }

    // Every character of the licence file's path shows in the About box, whatever the install
    // prefix: a part too wide for a line is broken after any character, and the note, the panel
    // and the box grow for lines that do not fit, as far as the screen allows, with the OK button
    // below the panel as designed. A path that fits keeps the designed layout.
    void aboutNoteShowsEveryCharacterOfTheLicencePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("designed");
        // A path of length characters, of the part over and over after a slash.
        const auto pathOf = [](qsizetype length, const QString& part) {
            QString path;
            while (path.size() < length) {
                path += QLatin1Char('/') + part;
            }
            return path.left(length - 10) + QStringLiteral("/copyright");
        };
        QTest::newRow("the package's path") << QStringLiteral("/usr/share/doc/tagwender/copyright") << true;
        QTest::newRow("two lines of path") << QStringLiteral("/home/anna/.local/share/doc/tagwender/copyright")
                                           << true;
        QTest::newRow("80 characters with umlauts")
            << QStringLiteral("/Größenverhältnisse-Übersicht/Änderungsübersicht-Jürgen-Ölmü/tagwender/copyright")
            << false;
        QTest::newRow("193 characters") << pathOf(193, QStringLiteral("programme")) << false;
        QTest::newRow("994 characters") << pathOf(994, QStringLiteral("verzeichnis")) << false;
        QTest::newRow("150 short parts") << pathOf(300, QStringLiteral("a")) << false;
        QTest::newRow("a 300-character part without a slash")
            << QStringLiteral("/opt/") + QString(300, QLatin1Char('x')) + QStringLiteral("/copyright") << false;
        QTest::newRow("blanks in the path, one part too wide")
            << QStringLiteral("/home/Anna Maria/Eigene Dateien/") + QString(80, QLatin1Char('m')) +
                   QStringLiteral("/copyright")
            << false;
    }

    void aboutNoteShowsEveryCharacterOfTheLicencePath() {
        QFETCH(QString, path);
        QFETCH(bool, designed);
        ui::TAboutBox box(path.toStdString());
        auto* note = static_cast<QLabel*>(box.Comments.Handle());
        QString caption = QString::fromUtf8(ui::dfm::TAboutBoxDfm<ui::TAboutBox>::Comments.Caption);
        caption.replace(QStringLiteral(TAGWENDER_LICENCE_FILE), path);

        // Every character, in order; the layer adds line breaks only.
        QCOMPARE(note->text().remove(QLatin1Char('\n')), caption.remove(QLatin1Char('\n')));
        // Laid out within the note's width and height.
        const QRect laid = QFontMetrics(note->font()).boundingRect(QRect(0, 0, note->width(), 1 << 20),
                                                                   Qt::TextWordWrap, note->text());
        QVERIFY2(laid.width() <= note->width(), qPrintable(note->text()));
        QVERIFY2(laid.height() <= note->height(), qPrintable(note->text()));
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        // The note within the panel's bevels, the panel and the OK button within the box, the
        // button below the panel as designed, the box within the screen.
        const QRect inside = box.Panel1.Handle()->rect().adjusted(2, 2, -2, -2);
        QVERIFY(inside.contains(note->geometry()));
        const QRect client(0, 0, box.ClientWidth(), box.ClientHeight());
        QVERIFY(client.contains(box.Panel1.Handle()->geometry()));
        QVERIFY(client.contains(box.OKButton.Handle()->geometry()));
        QCOMPARE(box.OKButton.Top() - (box.Panel1.Top() + box.Panel1.Height()), 9);
        QCOMPARE(box.ClientHeight() - box.OKButton.Top() - box.OKButton.Height(), 8);
        QVERIFY(box.Height() <= box.ScreenWorkAreaHeight());
        if (designed) {
            QCOMPARE(box.ClientHeight(), 213);
            QCOMPARE(box.Panel1.Height(), 161);
            QCOMPARE(box.OKButton.Top(), 178);
        } else {
            QVERIFY(box.ClientHeight() > 213);
        }
        // Shown, the grown box fits the screen it is centred on.
        box.Show();
        QVERIFY(QTest::qWaitForWindowExposed(box.Window()));
        QVERIFY(box.Window()->screen()->availableGeometry().contains(box.Window()->frameGeometry()));
        box.Close();
    }

    // A path longer than the screen has room for: the box grows to the screen's height and no
    // further, the note cut at the panel's bevel; nothing overlaps and nothing fails.
    void aboutBoxGrowsNoTallerThanTheScreen() {
        ui::TAboutBox box(QStringLiteral("/x").repeated(3000).toStdString());
        QCOMPARE(box.Height(), box.ScreenWorkAreaHeight());
        const QRect inside = box.Panel1.Handle()->rect().adjusted(2, 2, -2, -2);
        QVERIFY(inside.contains(box.Comments.Handle()->geometry()));
        QCOMPARE(box.OKButton.Top() - (box.Panel1.Top() + box.Panel1.Height()), 9);
        QCOMPARE(box.ClientHeight() - box.OKButton.Top() - box.OKButton.Height(), 8);
    }

    // The file the note names is where the build installs the licence text. The developer build's
    // install prefix lies in its build folder, so this runs against a prefix other than /usr.
    void aboutNoteNamesAnInstalledLicence() {
        if (QByteArray(TAGWENDER_INSTALLED_PREFIX).isEmpty()) {
            QSKIP("this build installs outside its build folder; the packaging check covers it");
        }
        QVERIFY(QStringLiteral(TAGWENDER_LICENCE_FILE).startsWith(QStringLiteral(TAGWENDER_INSTALLED_PREFIX "/")));
        QFile licence(QStringLiteral(TAGWENDER_LICENCE_FILE));
        QVERIFY2(licence.open(QIODevice::ReadOnly), qPrintable(licence.fileName()));
        QVERIFY(licence.readAll().contains("Permission is hereby granted"));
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
        QTest::addColumn<Way>("way");
        QTest::newRow("OK button") << Way([] { ClickOn(ui::AboutBox->OKButton.Handle()); });
        QTest::newRow("Enter") << Way([] { Key(*ui::AboutBox, Qt::Key_Return); });
        QTest::newRow("system close") << Way([] { ui::AboutBox->Window()->close(); });
    }
    void aboutClosesAndComesBackWhereItWas() {
        QFETCH(Way, way);
        ui::WeekdayForm->MonthListBox.SetItemIndex(0);
        ui::WeekdayForm->DateListBox.SetItemIndex(0);
        ui::WeekdayForm->YearEdit.SetText("1901");
        ui::WeekdayForm->OKbutt.Click();
        ChooseAbout();
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == ui::AboutBox->Window(); }, 1000));
        const QPoint moved = ui::AboutBox->Window()->pos() + QPoint(33, -21);
        ui::AboutBox->Window()->move(moved);

        way();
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
