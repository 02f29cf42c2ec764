// Where the program's windows show on small screens: the real forms on an offscreen desktop of two
// screens, a 640 x 480 one (the primary) and a 1024 x 768 one to its right, with no window frames,
// as on X without a window manager.
#include "platform/qt/placement.h"
#include "tests/support/try_verify.h"
#include "tests/support/ui_fixture.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace testing_support;

namespace {

const QRect Primary(0, 0, 640, 480);
const QRect Second(640, 0, 1024, 768);

// Shows form modally, lets act do its part on the shown window, then closes it by its OK button.
// Returns the place at which the window showed.
QPoint ShowAndClose(platform::TForm& form, const std::function<void(QWidget*)>& act = {}) {
    QPoint shownAt(-1, -1);
    const auto ran = WhenModal([&](QWidget* modal) {
        shownAt = modal->pos();
        if (act) {
            act(modal);
        }
        form.Close();
    });
    form.ShowModal();
    if (!*ran) {
        qWarning("the modal window never showed");
    }
    return shownAt;
}

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void desktopHasTheTwoScreens() {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), Primary);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->geometry(), Second);
        QVERIFY(!platform::detail::WindowManagerFrames());
    }

    // The designed place 207,119 does not fit 640 x 480: the window is shifted left, and every
    // control lies within the screen.
    void mainWindowAndEveryControlOnTheSmallScreen() {
        QWidget* window = ui::WeekdayForm->Window();
        TRY_VERIFY(window->isVisible());
        QCOMPARE(window->pos(), QPoint(640 - 522, 119));
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->isVisible()) {
                const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
                QVERIFY2(Primary.contains(onScreen), qPrintable(control->objectName() + QLatin1Char(' ') +
                                                                QLatin1String(control->metaObject()->className())));
            }
        }
    }

    // A notice comes back where it was left, shifted just enough that it lies within the screen
    // that holds the most of it, else within the primary.
    void noticeReturnsWithinTheScreen_data() {
        QTest::addColumn<QPoint>("leftAt");
        QTest::addColumn<QPoint>("shown"); // for the notice's 317 x 214 window
        QTest::newRow("fits: where it was left") << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("off the bottom of the primary") << QPoint(300, 400) << QPoint(300, 266);
        QTest::newRow("far off the desktop: on the primary") << QPoint(3000, 3000) << QPoint(323, 266);
        QTest::newRow("left of and above the desktop") << QPoint(-200, -100) << QPoint(0, 0);
        QTest::newRow("on the second screen: where it was left") << QPoint(1200, 300) << QPoint(1200, 300);
        QTest::newRow("off the second screen's bottom: up within it") << QPoint(1200, 700) << QPoint(1200, 554);
        QTest::newRow("across both, more on the second: into the second") << QPoint(500, 100) << QPoint(640, 100);
        QTest::newRow("across both, more on the primary: into the primary") << QPoint(400, 300)
                                                                              << QPoint(323, 266);
    }

    void noticeReturnsWithinTheScreen() {
        QFETCH(QPoint, leftAt);
        QFETCH(QPoint, shown);
        platform::TForm& notice = *ui::YearRangeForm;
        ShowAndClose(notice, [&](QWidget* modal) { modal->move(leftAt); });
        QCOMPARE(ShowAndClose(notice), shown);
        // Closed where it was shown, it keeps the place it was left at for the next showing.
        QCOMPARE(notice.Internals().savedPlace, leftAt);
        QCOMPARE(ShowAndClose(notice), shown);
    }

    // A window shown first on the small screen is centred on it by the nominal frame.
    void centredNoticeCentredOnTheSmallScreen() {
        QCOMPARE(ShowAndClose(*ui::MissingInputForm), QPoint((640 - (317 + 8)) / 2, (480 - (214 + 27)) / 2));
    }
};

int main(int argc, char** argv) {
    // Names sort the offscreen platform's screens; the first is the primary. The file is named
    // relative to the test's folder: the platform's arguments are split at colons, and a Windows
    // path has one after its drive.
    const std::filesystem::path config =
        "tagwender-placement-" + std::to_string(QCoreApplication::applicationPid()) + ".json";
    {
        std::ofstream out(config);
        out << R"({"windowFrameMargins": false, "screens": [)"
               R"({"name": "1 small", "x": 0, "y": 0, "width": 640, "height": 480},)"
               R"({"name": "2 second", "x": 640, "y": 0, "width": 1024, "height": 768}]})";
    }
    const std::string platform = "offscreen:configfile=" + config.string();
    qputenv("QT_QPA_PLATFORM", platform.c_str());
    PlacementTest tests;
    const int result = RunWithForms(argc, argv, tests);
    std::filesystem::remove(config);
    return result;
}

#include "ui_placement_test.moc"
