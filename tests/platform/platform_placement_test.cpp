// Where a window shows: the placement rules on rectangles, as a table. A window that fits keeps its
// place; one that does not is shifted just enough, top-left corner first; a centred one is centred
// on its screen's area.
#include "platform/qt/placement.h"

#include <QTest>

// Feeds fixed rectangles to FitIntoArea and CentreInArea and compares the returned top-left point
// exactly, so no real window or screen is involved. Each slot ending in _data fills a table, and
// Qt Test runs the slot of the same name once per row, fetching the columns by name. FitIntoArea
// is tested in two forms: with a plain QRect, and with a ScreenArea that adds a scale and
// device-pixel corners. Registering ScreenArea as a metatype here lets it be a table column.
Q_DECLARE_METATYPE(platform::detail::ScreenArea)

class PlacementRulesTest : public QObject {
    Q_OBJECT

private slots:
    void fitIntoArea_data() {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("shown");
        const QSize main(530, 365);
        QTest::newRow("fits: kept") << QPoint(207, 119) << main << QRect(0, 0, 1024, 768) << QPoint(207, 119);
        // The last place that still fits: 1024 - 530 = 494 and 768 - 365 = 403, so touching the
        // far edges causes no shift.
        QTest::newRow("fits exactly in the corner") << QPoint(494, 403) << main << QRect(0, 0, 1024, 768)
                                                    << QPoint(494, 403);
        QTest::newRow("main window on 640x480: shifted left and up") << QPoint(207, 119) << main
                                                                     << QRect(0, 0, 640, 480) << QPoint(110, 115);
        // The axes are judged separately: 853 - 530 = 323 leaves x at 207, while 480 - 365 = 115
        // pulls y up from 119.
        QTest::newRow("main window on 853x480 (150 % of 1280x720): up only")
            << QPoint(207, 119) << main << QRect(0, 0, 853, 480) << QPoint(207, 115);
        QTest::newRow("main window on 512x384 (200 % of 1024x768): wider, at the left edge")
            << QPoint(207, 119) << main << QRect(0, 0, 512, 384) << QPoint(0, 19);
        QTest::newRow("bigger both ways: top-left corner at the area's") << QPoint(50, 60) << QSize(700, 500)
                                                                        << QRect(0, 0, 640, 480) << QPoint(0, 0);
        QTest::newRow("left of and above the area: moved in") << QPoint(-300, -20) << QSize(325, 241)
                                                              << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("far off (3000,3000): into the bottom-right corner")
            << QPoint(3000, 3000) << QSize(325, 241) << QRect(0, 0, 800, 600) << QPoint(475, 359);
        QTest::newRow("a panel at the top: below it") << QPoint(100, 0) << QSize(325, 241) << QRect(0, 30, 800, 570)
                                                      << QPoint(100, 30);
        // The limits count from the area's own origin: 640 + 1024 - 325 = 1339 across, 768 - 241 =
        // 527 down.
        QTest::newRow("a second screen: within its own area") << QPoint(1600, 700) << QSize(325, 241)
                                                              << QRect(640, 0, 1024, 768) << QPoint(1339, 527);
        QTest::newRow("wider than a second screen: at its left edge, not the desktop's")
            << QPoint(700, 10) << QSize(1100, 241) << QRect(640, 0, 1024, 768) << QPoint(640, 10);
    }

    void fitIntoArea() {
        QFETCH(QPoint, place);
        QFETCH(QSize, outer);
        QFETCH(QRect, area);
        QFETCH(QPoint, shown);
        // The QRect argument picks the overload that knows no scale.
        QCOMPARE(platform::detail::FitIntoArea(place, outer, area), shown);
    }

    // On a scaled screen the window's device pixels, where the toolkit rounds its logical place,
    // fit into the screen's.
    void fitIntoScaledArea_data() {
        using platform::detail::ScreenArea;
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<ScreenArea>("area");
        QTest::addColumn<QPoint>("shown");
        const QSize client(522, 338); // the main window without a window manager
        // In logical pixels 683 - 522 = 161 would fit, but 161 * 1.5 = 241.5 rounds up to 242, and
        // 242 + 783 = 1025 passes the screen's 1024. At 160 the window ends at 240 + 783 = 1023.
        QTest::newRow("1024x768 at 150 % (683x512): one logical pixel back, to end at device pixel 1023")
            << QPoint(207, 119) << client << ScreenArea{QRect(0, 0, 683, 512), 1.5, {0, 0}, {1024, 768}}
            << QPoint(160, 119);
        // The last pair is the far corner in device pixels, not a size: the screen spans 1024 to
        // 2048. The result is the row above moved by 1024.
        QTest::newRow("a second screen at 150 %, right of the first") << QPoint(1300, 119) << client
                                                                       << ScreenArea{QRect(1024, 0, 683, 512), 1.5,
                                                                                     {1024, 0}, {2048, 768}}
                                                                       << QPoint(1184, 119);
        // 500 + 319 = 819 meets the logical edge, and 625 + 398.75 stays within 1024 device
        // pixels, so no pixel is taken back.
        QTest::newRow("1024x768 at 125 % (819x614): at the edge already, kept")
            << QPoint(500, 0) << QSize(319, 100) << ScreenArea{QRect(0, 0, 819, 614), 1.25, {0, 0}, {1024, 768}}
            << QPoint(500, 0);
        QTest::newRow("1024x768 at 200 %: as in logical pixels, wider at the left edge")
            << QPoint(207, 119) << client << ScreenArea{QRect(0, 0, 512, 384), 2, {0, 0}, {1024, 768}}
            << QPoint(0, 46);
        // The step back for rounding must not push an oversized window to a negative place.
        QTest::newRow("bigger than a scaled screen: at its top-left corner, not before it")
            << QPoint(50, 60) << QSize(700, 600) << ScreenArea{QRect(0, 0, 683, 512), 1.5, {0, 0}, {1024, 768}}
            << QPoint(0, 0);
    }

    void fitIntoScaledArea() {
        QFETCH(QPoint, place);
        QFETCH(QSize, outer);
        QFETCH(platform::detail::ScreenArea, area);
        QFETCH(QPoint, shown);
        QCOMPARE(platform::detail::FitIntoArea(place, outer, area), shown);
    }

    void centreInArea_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("shown");
        // Odd remainders round down: (1024 - 325) / 2 = 349.5 gives 349, and (768 - 241) / 2 =
        // 263.5 gives 263.
        QTest::newRow("smaller: centred") << QSize(325, 241) << QRect(0, 0, 1024, 768) << QPoint(349, 263);
        QTest::newRow("a second screen: centred on it") << QSize(325, 241) << QRect(640, 0, 1024, 768)
                                                        << QPoint(989, 263);
        QTest::newRow("wider: at the left edge, centred up and down") << QSize(600, 241) << QRect(0, 0, 512, 384)
                                                                      << QPoint(0, 71);
        // Centring alone would give x = 10 + (512 - 600) / 2 = -34, so the area's corner is the
        // lower bound.
        QTest::newRow("bigger both ways: top-left corner at the area's") << QSize(600, 400) << QRect(10, 20, 512, 384)
                                                                         << QPoint(10, 20);
    }

    void centreInArea() {
        QFETCH(QSize, outer);
        QFETCH(QRect, area);
        QFETCH(QPoint, shown);
        QCOMPARE(platform::detail::CentreInArea(outer, area), shown);
    }
};

// Runs without a GUI application object, which suffices because only points, sizes and rectangles
// are used.
QTEST_GUILESS_MAIN(PlacementRulesTest)

#include "platform_placement_test.moc"
