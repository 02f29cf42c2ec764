// The main window as built: every control at its designed place and size with its text, the menu
// bar's entries, the fonts and the colours; and resizing or maximising the window moves nothing.
#include "tests/ui/ui_main_window_driving.h"

#include <QAction>
#include <QImage>
#include <QPushButton>

using namespace main_window;
using namespace testing_support;

namespace {

// The control pointer refers to a member of the live form, so an entry can be built only once the
// forms exist and is valid no longer than they are.
struct Designed {
    const char* name;
    const platform::TControl* control;
    QRect bounds; // in the client area, below the menu bar
};

// The designed bounds of the controls that do not size themselves.
QList<Designed> FixedControls() {
    // The list is rebuilt on each call because it takes addresses inside the form. The four labels
    // are left out: they size themselves and are checked in their own tests.
    ui::TWeekdayForm& form = Form();
    return {
        {"MonthListBox", &form.MonthListBox, {160, 40, 121, 97}},
        {"DateListBox", &form.DateListBox, {424, 40, 57, 97}},
        {"YearEdit", &form.YearEdit, {304, 160, 121, 24}},
        {"OKbutt", &form.OKbutt, {64, 208, 89, 33}},
        {"CloseButt", &form.CloseButt, {208, 208, 89, 33}},
        {"HelpButt", &form.HelpButt, {352, 208, 89, 33}},
    };
}

// The geometry of every control of the window, labels included, in the window's coordinates.
QList<QRect> AllControlBounds() {
    QList<QRect> bounds;
    QWidget* window = Form().Window();
    // Only direct children are wanted; the inner widgets of a list or field follow their parent
    // and would add nothing.
    for (QWidget* child : platform::ClientAreaOf(Form())->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Mapping to the window instead of taking the geometry relative to the parent also reveals
        // a shift of the client area itself. With a menu bar 21 high, the month list at (160, 40)
        // is recorded at (160, 61).
        bounds.append(QRect(child->mapTo(window, QPoint(0, 0)), child->size()));
    }
    return bounds;
}

// The text of an action keeps its ampersand, so comparing captions also checks the mnemonic
// letters.
QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        captions.append(action->text());
    }
    return captions;
}

// The image must be a grab of the whole window, since the point is converted to window coordinates
// before the lookup. The widget has to be the client area or another descendant of the window, or
// the mapping has no meaning.
QRgb PixelAt(const QImage& image, const QWidget* widget, QPoint inWidget) {
    return image.pixel(widget->mapTo(Form().Window(), inWidget));
}

using LabelOnForm = platform::TLabel ui::TWeekdayForm::*;

} // namespace

// Test data travels through QVariant, which needs the pointer to member registered as a metatype.
// The macro has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(LabelOnForm)

class MainWindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no test
    // depends on the date or result left by another.
    void init() { ResetProgram(); }

    void controlsStandWhereDesigned() {
        for (const Designed& designed : FixedControls()) {
            // The parent is checked first because a widget's geometry is relative to it; the
            // designed bounds mean something only inside the client area.
            QCOMPARE(designed.control->Handle()->parentWidget(), platform::ClientAreaOf(Form()));
            QCOMPARE(designed.control->Handle()->geometry(), designed.bounds);
        }
        QCOMPARE(Form().ClientWidth(), 522);
        // The client height leaves out the menu bar, so the two are added: with a bar of 21 the
        // client area has 317 of the 338 pixels.
        QCOMPARE(Form().ClientHeight() + platform::MenuBarOf(Form())->height(), 338);
        // As high as its font needs: 21 pixels on Linux, 20 with Qt 6.8 on Windows.
        const int barHeight = testing_support::ToolkitMenuBarHeight(
            platform::MenuBarOf(Form())->font(), {QStringLiteral("&File"), QStringLiteral("&Help")});
#ifndef Q_OS_WIN
        // Pins the computed height itself, so that the comparisons below do not merely follow
        // whatever the helper returns.
        QCOMPARE(barHeight, 21);
#endif
        QCOMPARE(platform::MenuBarOf(Form())->geometry(), QRect(0, 0, 522, barHeight));
        QCOMPARE(platform::ClientAreaOf(Form())->y(), barHeight);
    }

    // Each row stores a pointer to member rather than a label, which the test applies to the form
    // when it runs. The values must follow the order of the columns, and their types must match
    // those fetched.
    void labelsFitTheirCaptionsAtTheirDesignedPlace_data() {
        QTest::addColumn<LabelOnForm>("label");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<int>("designedWidth");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("nextControlLeft");

        QTest::newRow("month label, before the month list")
            << &ui::TWeekdayForm::MonthLabel << QPoint(8, 40) << 148 << "Einen Monat erwählen:" << 160;
        QTest::newRow("day label, before the day list") << &ui::TWeekdayForm::DateLabel << QPoint(288, 40) << 134 << "Ein Datum erwählen:" << 424;
        QTest::newRow("year label, before the year field")
            << &ui::TWeekdayForm::YearLabel << QPoint(8, 160) << 286 << "Ein Jahr zwischen 1901 und 2099 eintippen:" << 304;
    }

    // The stand-in font sets each caption within a few pixels of its designed width, on one line
    // of the designed 16 pixels or one less (its own line height is 15).
    void labelsFitTheirCaptionsAtTheirDesignedPlace() {
        QFETCH(LabelOnForm, label);
        QFETCH(QPoint, topLeft);
        QFETCH(int, designedWidth);
        QFETCH(QString, caption);
        QFETCH(int, nextControlLeft);

        const platform::TLabel& shown = Form().*label;
        QCOMPARE(QString::fromStdString(shown.Caption()), caption);
        QCOMPARE(shown.Handle()->pos(), topLeft);
        QVERIFY2(shown.Height() == 15 || shown.Height() == 16, qPrintable(QString::number(shown.Height())));
        QVERIFY(shown.Height() >= QFontMetrics(shown.Handle()->font()).height());
        // The tolerance alone would not keep the captions clear of their neighbours. The day label
        // starts at 288 and is designed 134 wide, ending at 422; three pixels more would reach
        // 425, past the list at 424, so the check below is the stricter one there.
        QVERIFY2(std::abs(shown.Width() - designedWidth) <= 3, qPrintable(QString::number(shown.Width())));
        // No caption runs into the control to its right.
        QVERIFY2(shown.Left() + shown.Width() <= nextControlLeft, qPrintable(QString::number(shown.Width())));
        QCOMPARE(shown.Handle()->focusPolicy(), Qt::NoFocus);
    }

    void resultLineGrowsToTheRightFrom125() {
        QCOMPARE(Line(), QString());
        QCOMPARE(Form().MessageLabel.Handle()->geometry(), QRect(125, 255, 4, 16));
        // The first two arguments are list positions counted from zero: 2 and 30 select März and
        // 31, and 31 March 1902 was a Monday.
        EnterDate(2, 30, "1902");
        QTest::keyClick(FocusWidget(), Qt::Key_Return);
        QCOMPARE(Line(), QStringLiteral("War/ist/wird ein Monday."));
        // The width depends on the font, so after the text appears only the position is exact and
        // the width gets a lower bound.
        QCOMPARE(Form().MessageLabel.Handle()->pos(), QPoint(125, 255));
        QVERIFY(Form().MessageLabel.Width() > 100);
    }

    void textsOfListsAndButtons() {
        const QStringList months{"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                 "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        QStringList shownMonths;
        for (int i = 0; i < Form().MonthListBox.Count(); ++i) {
            shownMonths.append(QString::fromStdString(Form().MonthListBox.Item(i)));
        }
        QCOMPARE(shownMonths, months);
        QCOMPARE(Form().DateListBox.Count(), 31);
        for (int i = 0; i < 31; ++i) {
            QCOMPARE(QString::fromStdString(Form().DateListBox.Item(i)), QString::number(i + 1));
        }
        QCOMPARE(ListOf(Form().MonthListBox)->itemRect(0).height(), 16);
        QCOMPARE(ListOf(Form().DateListBox)->itemRect(0).height(), 16);
        QCOMPARE(QString::fromStdString(Form().OKbutt.Caption()), QStringLiteral("OK"));
        QCOMPARE(QString::fromStdString(Form().CloseButt.Caption()), QStringLiteral("&Close"));
        QCOMPARE(QString::fromStdString(Form().HelpButt.Caption()), QStringLiteral("&Help"));
        // The casts are unchecked and rely on these handles being push buttons.
        QVERIFY(static_cast<QPushButton*>(Form().OKbutt.Handle())->isDefault());
        QVERIFY(!static_cast<QPushButton*>(Form().CloseButt.Handle())->isDefault());
        QVERIFY(!static_cast<QPushButton*>(Form().HelpButt.Handle())->isDefault());
        QCOMPARE(Form().Window()->windowTitle(), QStringLiteral("Tagwender"));
    }

    void menuBarHoldsFileThenHelp() {
        QCOMPARE(Captions(platform::MenuBarOf(Form())->actions()), (QStringList{"&File", "&Help"}));
        QCOMPARE(Captions(platform::MenuOf(Form().FileMenuItem)->actions()), QStringList{"&Ausgehen"});
        QCOMPARE(Captions(platform::MenuOf(Form().Help1)->actions()),
                 (QStringList{"&Was sollte ich machen?", "&Über Tagwender"}));
        for (const platform::TMenuItem* entry :
             {&Form().FileMenuItem, &Form().Exit2, &Form().Help1, &Form().Whatdo, &Form().About}) {
            const QAction* action = platform::ActionOf(*entry);
            QVERIFY(action->isEnabled());
            QVERIFY(!action->isCheckable());
            // A mnemonic from an ampersand does not count as a shortcut, so this holds although
            // the captions have them.
            QVERIFY(action->shortcut().isEmpty());
        }
    }

    void everyControlUsesTheWindowsFont() {
        const QFont font = Form().Window()->font();
        // QFontInfo reports the font really used after matching, so a silent fallback to another
        // family fails here, which the requested name in QFont would not show.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(font).pixelSize(), 13);
        QVERIFY(!font.bold());
        for (QWidget* child : platform::ClientAreaOf(Form())->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QCOMPARE(child->font(), font);
        }
    }

    // The weekday colour fills the whole client area, behind the labels too; the lists and the
    // year field keep the window colour of the desktop and the buttons their face.
    void weekdayColourFillsTheBackgroundOnly() {
        EnterDate(2, 30, "1902");
        QTest::keyClick(FocusWidget(), Qt::Key_Return);
        QCOMPARE(Form().Color(), platform::clBlue);
        // The grab must follow the calculation, as it is a snapshot that later colour changes do
        // not reach.
        const QImage image = Form().Window()->grab().toImage();
        const QRgb blue = qRgb(0, 0, 255);
        const QRgb base = QApplication::palette().color(QPalette::Base).rgb();

        QCOMPARE(PixelAt(image, platform::ClientAreaOf(Form()), {2, 2}), blue);
        // Close to the far corner: the client area is 522 wide and, under a bar of 21, 317 high.
        QCOMPARE(PixelAt(image, platform::ClientAreaOf(Form()), {515, 310}), blue);
        const QWidget* yearLabel = Form().YearLabel.Handle();
        QCOMPARE(PixelAt(image, yearLabel, {yearLabel->width() - 1, yearLabel->height() - 1}), blue);
        QCOMPARE(PixelAt(image, Form().MonthListBox.Handle(), {100, 90}), base);
        QCOMPARE(PixelAt(image, YearField(), {110, 12}), base);
        const QRgb face = PixelAt(image, Form().OKbutt.Handle(), {6, 16});
        // The face colour varies with the style, so only a neutral tone is required. A grey of
        // (240, 240, 240) passes, while the weekday blue (0, 0, 255) fails both conditions.
        QVERIFY(qBlue(face) < 255 && std::abs(qRed(face) - qBlue(face)) < 16);
        QVERIFY(platform::MenuBarOf(Form())->grab().toImage().pixel(200, 5) != blue);
    }

    void resizingOrMaximisingMovesNoControl() {
        QWidget* window = Form().Window();
        const QList<QRect> before = AllControlBounds();
        // Six fixed controls, three captions and the result line. The count also keeps the later
        // comparisons from passing on two empty lists.
        QCOMPARE(before.size(), 10);

        window->resize(900, 650);
        // The window system may apply a new size later, so the test waits for it before comparing;
        // otherwise it could compare the old layout with itself.
        QVERIFY(QTest::qWaitFor([window] { return window->size() == QSize(900, 650); }, 1000));
        QCOMPARE(AllControlBounds(), before);
        // QRect counts its last pixel as inside, so an area reaching the corner of a 900 by 650
        // window ends at (899, 649).
        QCOMPARE(platform::ClientAreaOf(Form())->geometry().bottomRight(), QPoint(899, 649));

        // Smaller than the design: the day list at x 424 now lies outside the window and must stay
        // there rather than be squeezed in.
        window->resize(300, 200);
        QVERIFY(QTest::qWaitFor([window] { return window->size() == QSize(300, 200); }, 1000));
        QCOMPARE(AllControlBounds(), before);

        window->showMaximized();
        // The width is awaited along with the state, because the maximised flag can be set before
        // the new size arrives.
        QVERIFY(QTest::qWaitFor([window] { return window->isMaximized() && window->width() > 522; }, 1000));
        QCOMPARE(AllControlBounds(), before);
        QCOMPARE(platform::ClientAreaOf(Form())->width(), window->width());

        // The maximised state is left first, so that the size set next applies to the normal
        // window.
        window->showNormal();
        window->resize(522, 338);
        QVERIFY(QTest::qWaitFor([window] { return !window->isMaximized() && window->size() == QSize(522, 338); },
                                1000));
        QCOMPARE(AllControlBounds(), before);
    }
};

int main(int argc, char** argv) {
    // Constructing the tests touches no form; they reach it through Form() as they run.
    MainWindowLayoutTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "ui_main_window_layout_test.moc"
