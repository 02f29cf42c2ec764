// Forms on real widgets: frames and sizes, where a form shows the first and the later times, its
// colour behind the labels, its fonts, the focus at showing, modal and modeless showing, and the
// window system's close command.
#include "tests/platform/test_forms.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

#ifdef __linux__
#include <sys/prctl.h>
#endif

using namespace testing_support;
using namespace test_forms;

namespace {

// This is the full geometry of the primary screen, not the area left over by panels. The centring
// rows divide this same size. It needs a running application object.
QRect ScreenRect() {
    return QApplication::primaryScreen()->geometry();
}

// Counts the Show events a window receives.
class ShowCounter : public QObject {
public:
    // It is raised by the filter below, so it covers the time from installEventFilter to
    // removeEventFilter on the watched window.
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shows;
        }
        // The base class returns false, so the event still goes on to the window. The counter
        // observes showings without swallowing them.
        return QObject::eventFilter(watched, event);
    }
};

// How far apart two colours are, in the largest channel difference.
int Distance(QColor a, QColor b) {
    // Alpha is left out. Teal (0, 128, 128) against a grey of (192, 192, 192) gives differences of
    // 192, 64 and 64, so the result is 192.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Gives the centre of a control in the window's own coordinates, as a click on the window's handle
// needs them. The window must be an ancestor of the control's widget, which mapTo requires.
QPoint CentreIn(const TControl& control, QWidget* window) {
    return control.Handle()->mapTo(window, control.Handle()->rect().center());
}

// The routes by which a test can end a form's display. They differ in how much Qt does itself:
// QWidget::close() sends a close event and hides the widget if it is accepted, while a bare
// QCloseEvent hides nothing unless the receiver does so.
enum class CloseBy { OKButton, Close, CloseCommand, CloseEvent };

// The button is read for CloseBy::OKButton alone, so callers using another route may pass null for
// it.
void CloseWindow(TForm& form, CloseBy how, TBitBtn* okButton) {
    switch (how) {
    case CloseBy::OKButton:
        QTest::mouseClick(okButton->Handle(), Qt::LeftButton);
        break;
    case CloseBy::Close:
        form.Close();
        break;
    case CloseBy::CloseCommand:
        form.Window()->close();
        break;
    case CloseBy::CloseEvent: {
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack.
        QCloseEvent event;
        QApplication::sendEvent(form.Window(), &event);
        break;
    }
    }
}

// The argument with which this test runs itself to show one form modally from inside its own
// modal display.
constexpr const char* ShowModalTwiceArgument = "--show-modal-twice";

// The child's part: an application object and a probe form whose modal display asks for a second
// one. Returns 0 if the second call came back and the first display ended by its Close.
int ShowModalTwice() {
#ifdef __linux__
    ::prctl(PR_SET_DUMPABLE, 0); // an abort, should one come, leaves no core file
#endif
    // The platform plugin is chosen when the application object is constructed, so this has to
    // come before it.
    UseOffscreenPlatform();
    // Qt keeps a reference to the argument array instead of copying it, so the array has to
    // outlive the application object. It is an array rather than a literal because argv is not
    // const.
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    TApplication application(1, programArgv);
    TProbeForm form;
    // Starts at a value other than mrNone, so that an inner call which did not come back is told
    // apart from one that returned mrNone.
    int second = -1;
    // A timer of 0 ms fires as soon as an event loop runs, which here is the one inside the
    // ShowModal call below. That is what places the second call within the first display. Both
    // timers must be set beforehand, since that call blocks.
    QTimer::singleShot(0, [&] {
        second = form.ShowModal();
        form.Close();
    });
    // Should neither call end the display, this does, so that the child ends either way.
    QTimer::singleShot(3000, [&] { form.Close(); });
    const int first = form.ShowModal();
    return first == mrNone && second == mrNone ? 0 : 3;
}

// Builds the form a row is about.
using MakeForm = std::function<std::unique_ptr<TForm>()>;

// The widget of a font form that a row is about.
using FontFormWidget = std::function<QWidget*(TFontForm&)>;

// The menu bar's height, as its font needs: the toolkit's own menu bar's with the same entries in
// the System font of 13 pixels, which the menu form's bar has.
int MenuBarHeight() {
    // The form is built just to read its bar's font and is not shown. Building it needs the
    // application object, so this can be called from tests and their data functions but not during
    // static initialisation.
    const TMenuForm form;
    const QFont font = MenuBarOf(form)->font();
    const QFontInfo info(font);
    // QFontInfo tells which font was really matched, not which was asked for. With a substitute
    // font the computed height would be for the wrong font, so the run is aborted here instead of
    // giving misleading size failures later.
    if (info.family() != QLatin1String("DejaVu Sans") || info.pixelSize() != 13) {
        qFatal("the menu bar's font is %s, %d px, not the System font", qPrintable(info.family()), info.pixelSize());
    }
    return testing_support::ToolkitMenuBarHeight(font, {QStringLiteral("&File"), QStringLiteral("&Help")});
}

} // namespace

// Lets QTest store these types in its data tables and QFETCH read them back. The macro specialises
// a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CloseBy)
Q_DECLARE_METATYPE(MakeForm)
Q_DECLARE_METATYPE(FontFormWidget)

class FormTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function, and before each row of a data-driven one, so
    // click counts from one row do not carry over into the next.
    void init() { ResetProbes(); }

    void dialogFrameIsFixed() {
        TProbeForm form;
        QWidget* window = form.Window();
        // Equal minimum and maximum sizes are what fix the frame: Qt clamps any resize to that
        // range, so the request for 500x400 below leaves 300x200.
        QCOMPARE(window->minimumSize(), QSize(300, 200));
        QCOMPARE(window->maximumSize(), QSize(300, 200));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        form.Show();
        window->resize(500, 400);
        QCOMPARE(window->size(), QSize(300, 200));
        form.Close();
    }

    void sizeableFrameResizes() {
        TBareForm form({.Caption = "Groß", .Width = 400, .Height = 300});
        QWidget* window = form.Window();
        QVERIFY(window->minimumSize() != window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        // Without CustomizeWindowHint the window system supplies its default buttons, so nothing
        // need be set. With it, just the buttons named in the flags appear, so both must be there.
        QVERIFY(!flags.testFlag(Qt::CustomizeWindowHint) ||
                (flags.testFlag(Qt::WindowMinimizeButtonHint) && flags.testFlag(Qt::WindowMaximizeButtonHint)));
        form.Show();
        window->resize(500, 420);
        QCOMPARE(window->size(), QSize(500, 420));
        // This form has no menu bar, so the client area equals the whole Qt window. The size
        // excludes the frame, hence 500 and not 508.
        QCOMPARE(form.ClientWidth(), 500);
        QCOMPARE(form.ClientHeight(), 420);
        form.Close();
    }

    // The three sizes nest: outer includes the frame, window is the Qt widget inside it, and
    // client is what a menu bar leaves. The frame takes 8 pixels of width and 27 of height, so a
    // 300x200 client gives 308x227 outside, and 400x300 outside gives a 392x273 window.
    void outerAndClientSizes_data() {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("client");
        // The lambdas are wrapped in MakeForm because the row's << operator deduces the stored
        // type. A bare lambda would not match the column's type.
        QTest::newRow("dialog given by its client size")
            << MakeForm([] { return std::make_unique<TProbeForm>(); }) << QSize(308, 227) << QSize(300, 200)
            << QSize(300, 200);
        QTest::newRow("sizeable given by its outer size")
            << MakeForm([] { return std::make_unique<TBareForm>(TFormProps{.Width = 400, .Height = 300}); })
            << QSize(400, 300) << QSize(392, 273) << QSize(392, 273);
        // With a bar 21 pixels high the client height is 273 - 21 = 252, while the window keeps
        // its 273.
        QTest::newRow("sizeable with a menu bar: client below it")
            << MakeForm([] { return std::make_unique<TMenuForm>(); }) << QSize(400, 300) << QSize(392, 273)
            << QSize(392, 273 - MenuBarHeight());
    }

    void outerAndClientSizes() {
        QFETCH(MakeForm, make);
        QFETCH(QSize, outer);
        QFETCH(QSize, window);
        QFETCH(QSize, client);
        const std::unique_ptr<TForm> form = make();
        form->Show();
        QCOMPARE(QSize(form->Width(), form->Height()), outer);
        QCOMPARE(form->Window()->size(), window);
        QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), client);
        QCOMPARE(ClientAreaOf(*form)->size(), client);
        form->Close();
    }

    void menuBarHeightFollowsItsFont() {
        TMenuForm form;
        form.Show();
        // The bar starts at the window's top left and spans its width: 400 outside less 8 for the
        // frame gives 392.
        QCOMPARE(MenuBarOf(form)->geometry(), QRect(0, 0, 392, MenuBarHeight()));
#ifndef Q_OS_WIN
        QCOMPARE(MenuBarOf(form)->height(), 21);
#endif
        QCOMPARE(ClientAreaOf(form)->y(), MenuBarOf(form)->height());
        form.Close();
    }

    void firstShowingPlace_data() {
        QTest::addColumn<TPosition>("position");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("expected");
        const QRect screen = ScreenRect();
        // Works out the expected place from the frame metrics, independently of the form. The
        // outer size is what gets centred, so the borders and the caption count too. Integer
        // division drops a half pixel, and std::max keeps a form larger than the screen at 0
        // instead of a negative place.
        const auto centred = [&](QSize client) {
            const int outerWidth = client.width() + 2 * TFrameMetrics::Border;
            const int outerHeight = client.height() + 2 * TFrameMetrics::Border + TFrameMetrics::Caption;
            return QPoint(std::max(0, (screen.width() - outerWidth) / 2), std::max(0, (screen.height() - outerHeight) / 2));
        };
        QTest::newRow("centred dialog") << TPosition::poScreenCenter << QSize(300, 200) << centred({300, 200});
        QTest::newRow("centred, odd remainders dropped")
            << TPosition::poScreenCenter << QSize(301, 202) << centred({301, 202});
        // The outer width is 58 more than the screen's, so the formula gives -29, which is raised
        // to 0. The top is still centred.
        QTest::newRow("centred, wider than the screen: left 0")
            << TPosition::poScreenCenter << QSize(screen.width() + 50, 200) << centred({screen.width() + 50, 200});
        QTest::newRow("centred, higher than the screen: top 0")
            << TPosition::poScreenCenter << QSize(200, screen.height()) << centred({200, screen.height()});
        // The place is not among the properties the test changes, so 10, 20 is the one
        // TProbeForm::Props carries.
        QTest::newRow("designed place") << TPosition::poDesigned << QSize(300, 200) << QPoint(10, 20);
        // The numbers the formula gives on the test screen, written out once.
        if (screen.size() == QSize(800, 800)) {
            // The outer size is 308x227: (800 - 308) / 2 = 246, and (800 - 227) / 2 = 286.5, cut
            // to 286.
            QTest::newRow("centred on 800x800: 246, 286")
                << TPosition::poScreenCenter << QSize(300, 200) << QPoint(246, 286);
        }
    }

    void firstShowingPlace() {
        QFETCH(TPosition, position);
        QFETCH(QSize, client);
        QFETCH(QPoint, expected);
        // A copy of the shared properties is changed, so other tests still get the originals.
        TFormProps props = TProbeForm::Props;
        props.Position = position;
        props.ClientWidth = client.width();
        props.ClientHeight = client.height();
        TProbeForm form(props);
        form.Show();
        QCOMPARE(form.Window()->pos(), expected);
        form.Close();
    }

    void laterShowingsWhereTheUserLeftIt_data() {
        QTest::addColumn<bool>("modal");
        QTest::newRow("shown with Show") << false;
        QTest::newRow("shown with ShowModal") << true;
    }

    void laterShowingsWhereTheUserLeftIt() {
        QFETCH(bool, modal);
        TProbeForm form;
        QPoint place;
        // Shows the form once, notes its place while it is up, and closes it. In the modal case
        // the reading is handed to WhenModal before ShowModal, because ShowModal does not return
        // until the callback has closed the form.
        const auto showAndRead = [&] {
            if (modal) {
                WhenModal([&](QWidget* window) {
                    place = window->pos();
                    form.Close();
                });
                form.ShowModal();
            } else {
                form.Show();
                place = form.Window()->pos();
                form.Close();
            }
        };
        showAndRead();
        const QPoint centred = place;
        // The move is made in a modeless showing in both rows, so the modal row also checks that a
        // place left after Show is taken up by ShowModal.
        form.Show();
        form.Window()->move(123, 45);
        form.Close();
        showAndRead();
        QCOMPARE(place, QPoint(123, 45));
        // A further showing without a move in between checks that the kept place is not used up by
        // the first showing that reads it.
        showAndRead();
        QCOMPARE(place, QPoint(123, 45));
        // Had the first showing already been at 123, 45, the comparisons above would prove
        // nothing.
        QVERIFY(centred != QPoint(123, 45));
    }

    void colourShowsBehindLabelsOnly() {
        TProbeForm form;
        form.Show();
        // The colour is set after showing, so this also checks that a visible form takes on a new
        // colour.
        form.SetColor(clTeal);
        QWidget* client = ClientAreaOf(form);
        const QImage image = client->grab().toImage();
        const QColor teal(0, 128, 128);
        const QRect label = form.Label.Handle()->geometry();
        int tealInLabel = 0;
        // QRect::right() and bottom() are the last pixels inside the rectangle, so <= covers the
        // label exactly. The text's own pixels are not teal, which is why more than half is asked
        // for and not all.
        for (int x = label.left(); x <= label.right(); ++x) {
            for (int y = label.top(); y <= label.bottom(); ++y) {
                tealInLabel += image.pixelColor(x, y) == teal ? 1 : 0;
            }
        }
        QVERIFY2(tealInLabel > label.width() * label.height() / 2, "the label hides the form's colour");
        QCOMPARE(image.pixelColor(label.topLeft()), teal);
        QCOMPARE(image.pixelColor(290, 120), teal);

        const QColor base = QApplication::palette().color(QPalette::Base);
        const QRect list = form.List.Handle()->geometry();
        // The point lies near the lower right corner, inside the border and away from the start of
        // the rows, so that it shows the list's background.
        QCOMPARE(image.pixelColor(list.right() - 8, list.bottom() - 4), base);
        const QRect edit = form.Edit.Handle()->geometry();
        QCOMPARE(image.pixelColor(edit.center()), base);
        const QRect button = form.HelpBtn.Handle()->geometry();
        const QColor face = image.pixelColor(button.right() - 4, button.center().y());
        // A style may shade a button's face, so a small distance from the palette colour is
        // allowed instead of equality.
        QVERIFY2(Distance(face, QApplication::palette().color(QPalette::Button)) < 24,
                 qPrintable(face.name()));
        form.Close();
    }

    void menuBarKeepsItsColour() {
        TMenuForm form;
        form.Show();
        form.SetColor(clTeal);
        QMenuBar* bar = MenuBarOf(form);
        // The whole window is grabbed here, not the client area, because the menu bar lies outside
        // the client area.
        const QImage image = form.Window()->grab().toImage();
        // Sampled near the bar's right end, beyond its entries, so that no text is hit.
        const QColor barColour = image.pixelColor(bar->width() - 4, bar->height() / 2);
        QVERIFY2(Distance(barColour, QColor(0, 128, 128)) > 40, qPrintable(barColour.name()));
        // Shows that the form really did turn teal. Without this, the bar's differing colour could
        // just mean that SetColor had no effect.
        QCOMPARE(image.pixelColor(form.Window()->width() - 4, form.Window()->height() - 4), QColor(0, 128, 128));
        form.Close();
    }

    void fonts_data() {
        QTest::addColumn<FontFormWidget>("widget");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        // The string literals are stored as QString by QTest's overload for const char*, so they
        // match the family column.
        QTest::newRow("System label of its own")
            << FontFormWidget([](TFontForm& f) { return f.SystemLabel.Handle(); }) << "DejaVu Sans" << 13 << false;
        QTest::newRow("label with the form's MS Sans Serif bold")
            << FontFormWidget([](TFontForm& f) { return f.ParentLabel.Handle(); }) << "Liberation Sans" << 11
            << true;
        QTest::newRow("list with the form's MS Sans Serif bold")
            << FontFormWidget([](TFontForm& f) { return f.List.Handle(); }) << "Liberation Sans" << 11 << true;
        QTest::newRow("memo with the form's MS Sans Serif bold")
            << FontFormWidget([](TFontForm& f) { return f.Memo.Handle(); }) << "Liberation Sans" << 11 << true;
        QTest::newRow("MS Sans Serif bold button of its own")
            << FontFormWidget([](TFontForm& f) { return f.OKBtn.Handle(); }) << "Liberation Sans" << 11 << true;
    }

    void fonts() {
        QFETCH(FontFormWidget, widget);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        TFontForm form;
        // The form is not shown, so the fonts must already be set on the widgets once it is
        // constructed. QFontInfo reports the matched font, so these rows also need both families
        // to be available.
        const QFontInfo info(widget(form)->font());
        QCOMPARE(info.family(), family);
        QCOMPARE(info.pixelSize(), pixelSize);
        QCOMPARE(info.bold(), bold);
    }

    void activeControlHasTheFocusAtShowing() {
        TFormProps props = TProbeForm::Props;
        props.ActiveControl = Control<&TProbeForm::Edit>;
        TProbeForm form(props);
        form.Show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // window is activated before the focus is read.
        Activate(form.Window());
        QCOMPARE(QApplication::focusWidget(), form.Edit.Handle());
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(form.ActiveControl(), static_cast<TWinControl*>(&form.Edit));
        // Shown again after the focus moved, it starts again on its active control.
        form.OKBtn.SetFocus();
        form.Close();
        form.Show();
        Activate(form.Window());
        QCOMPARE(QApplication::focusWidget(), form.Edit.Handle());
        form.Close();
    }

    void showModalBlocksOtherWindowsUntilItCloses_data() {
        QTest::addColumn<CloseBy>("closeBy");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button: result OK") << CloseBy::OKButton << mrOk;
        QTest::newRow("Close") << CloseBy::Close << mrNone;
        QTest::newRow("close command") << CloseBy::CloseCommand << mrNone;
        QTest::newRow("close event") << CloseBy::CloseEvent << mrNone;
    }

    void showModalBlocksOtherWindowsUntilItCloses() {
        QFETCH(CloseBy, closeBy);
        QFETCH(int, result);
        TProbeForm other;
        other.Show();
        Activate(other.Window());
        const QPoint okPoint = CentreIn(other.OKBtn, other.Window());
        TMemoForm modal;
        // A QPointer turns null when its widget is deleted, so it can show afterwards that closing
        // merely hid the window.
        QPointer<QWidget> modalWindow = modal.Window();
        bool returned = false;
        bool visibleWhileUp = false;
        // The -1 here and the false above are values the final checks reject, so the test also
        // fails if the callback was not run.
        int clicksWhileUp = -1;
        WhenModal([&](QWidget* window) {
            visibleWhileUp = window == modal.Window() && modal.Visible() && modal.Modal();
            // The click goes to the QWindow, not to the widget, because that route passes through
            // Qt's check for modal blocking. A click sent straight to the button's widget would
            // skip that check.
            QTest::mouseClick(other.Window()->windowHandle(), Qt::LeftButton, {}, okPoint);
            QTest::mouseClick(MainProbe->Window()->windowHandle(), Qt::LeftButton, {},
                              CentreIn(MainProbe->HelpBtn, MainProbe->Window()));
            clicksWhileUp = other.okClicks;
            QVERIFY(!returned);
            // Closing comes last, since it ends the modal display during which the clicks have to
            // be made.
            CloseWindow(modal, closeBy, &modal.OKBtn);
        });
        const int modalResult = modal.ShowModal();
        returned = true;
        QVERIFY(visibleWhileUp);
        QCOMPARE(clicksWhileUp, 0);
        QCOMPARE(modalResult, result);
        QVERIFY(!modal.Visible());
        QVERIFY(!modal.Modal());
        // The window outlives its modal display whichever way it was closed, so the form can be
        // shown again.
        QVERIFY(!modalWindow.isNull());
        QCOMPARE(MainProbe->helpClicks, 0); // the main window's Help button was not pressed
        // With the modal window gone, the same click reaches the other window.
        Activate(other.Window());
        // This also proves that okPoint hits the button, so the count of 0 above meant a blocked
        // click and not a missed one.
        QTest::mouseClick(other.Window()->windowHandle(), Qt::LeftButton, {}, okPoint);
        QCOMPARE(other.okClicks, 1);
        other.Close();
    }

    // Showing a form modally from inside its own modal display returns at once, in every build:
    // outside input could once ask for it (a press from assistive technology on a blocked
    // window), so it is no assertion. Run in a child, which an abort would end.
    void showModalReenteredOnTheSameFormReturnsAtOnce() {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QString::fromLatin1(ShowModalTwiceArgument)});
        child.start();
        // The child closes its own form after 3 seconds at the latest, so 20 seconds leaves ample
        // time for starting and ending. The result is false on a timeout and also if the child
        // could not be started.
        QVERIFY(child.waitForFinished(20000));
        const QByteArray errors = child.readAllStandardError();
        // An abort in the child shows up as CrashExit. The child's error output then becomes the
        // failure message, as it would otherwise be lost.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, errors.constData());
        QCOMPARE(child.exitCode(), 0);
    }

    void showOnAVisibleFormRaisesAndActivatesIt() {
        TProbeForm form;
        TMemoForm second;
        ShowCounter counter;
        form.Window()->installEventFilter(&counter);
        form.Show();
        second.Show();
        Activate(second.Window());
        form.Show();
        // Activation arrives through the event loop, not within Show(), so the test waits up to a
        // second for it.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.Window(); }, 1000));
        // The second Show() must not hide and show the window again, which would raise this to 2.
        QCOMPARE(counter.shows, 1);
        int visibleProbes = 0;
        // topLevelWidgets() lists hidden windows and those of other forms too, so both the
        // visibility and the title are tested. A count of 2 would mean that showing again made a
        // second window.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            visibleProbes += window->isVisible() && window->windowTitle() == QStringLiteral("Probe") ? 1 : 0;
        }
        QCOMPARE(visibleProbes, 1);
        form.Window()->removeEventFilter(&counter);
        form.Close();
        second.Close();
    }

    void closeCommandOnAModelessFormHidesIt_data() {
        QTest::addColumn<CloseBy>("closeBy");
        QTest::newRow("close command") << CloseBy::CloseCommand;
        QTest::newRow("close event") << CloseBy::CloseEvent;
    }

    void closeCommandOnAModelessFormHidesIt() {
        QFETCH(CloseBy, closeBy);
        TProbeForm form;
        QPointer<QWidget> window = form.Window();
        form.Show();
        form.Window()->move(77, 88);
        // Both rows use a route that does not press a button, so null is accepted here.
        CloseWindow(form, closeBy, nullptr);
        QVERIFY(!window.isNull());
        QVERIFY(!form.Visible());
        // Closing this form must leave the main window up.
        QVERIFY(MainProbe->Visible());
        form.Show();
        QCOMPARE(form.Window()->pos(), QPoint(77, 88)); // the place was kept as Close keeps it
        form.Close();
    }
};

int main(int argc, char** argv) {
    // Checked before the test application is set up, because the child creates its own application
    // object in ShowModalTwice and a process can hold just one. Other arguments pass on to
    // RunWithProbeForms.
    if (argc == 2 && std::strcmp(argv[1], ShowModalTwiceArgument) == 0) {
        return ShowModalTwice();
    }
    FormTest tests;
    return RunWithProbeForms(argc, argv, tests);
}

#include "platform_form_test.moc"
