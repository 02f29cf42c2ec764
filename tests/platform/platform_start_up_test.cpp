// What the program does early or late at start-up for the sake of a fast first frame, and that it
// still delivers the same: the style's overflow arrows, shared button glyphs, the window icon
// after the first frame, the toolkit's German texts, and a colour change drawn as one area.
#include "tests/platform/test_forms.h"
#include "tests/support/try_verify.h"

#include <QIcon>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

using namespace testing_support;
using namespace test_forms;

namespace {

// Counts the paint events a widget receives and keeps the area of the last one.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;
    QRect lastArea;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
            lastArea = static_cast<QPaintEvent*>(event)->rect();
        }
        return false;
    }
};

QImage ImageOf(const QIcon& icon, QSize size) {
    return icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first: the icon is set only once the main window has been drawn.
    void windowIconArrivesWithEverySizeAfterTheFirstFrame() {
        TRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 2000);
        // Every picture of the application's icon resource is one size of the icon.
        QCOMPARE(QApplication::windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(24, 24)}));
        TProbeForm other;
        QCOMPARE(other.Window()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void overflowArrowsLookAsFusionDrawsThem_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QSize>("size");
        const int horizontal = QStyle::SP_ToolBarHorizontalExtensionButton;
        const int vertical = QStyle::SP_ToolBarVerticalExtensionButton;
        QTest::newRow("horizontal, small") << horizontal << Qt::LeftToRight << QSize(8, 5);
        QTest::newRow("horizontal, large") << horizontal << Qt::LeftToRight << QSize(32, 20);
        QTest::newRow("horizontal, right to left") << horizontal << Qt::RightToLeft << QSize(16, 10);
        QTest::newRow("vertical") << vertical << Qt::LeftToRight << QSize(10, 16);
    }

    void overflowArrowsLookAsFusionDrawsThem() {
        QFETCH(int, icon);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QSize, size);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QStyleOption option;
        option.direction = direction;
        const auto which = static_cast<QStyle::StandardPixmap>(icon);
        const QIcon ours = QApplication::style()->standardIcon(which, &option);
        const QIcon stock = fusion->standardIcon(which, &option);
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.availableSizes(), stock.availableSizes());
        QCOMPARE(ImageOf(ours, size), ImageOf(stock, size));
    }

    // The program's palette is Fusion's light one, every colour of it, as Fusion gives it where no
    // desktop theme asks for a dark look (here, offscreen); and it sets every role of every
    // group, so that no colour of a theme's own palette can fill a gap (the real-window test
    // tries a dark desktop theme).
    void styleKeepsFusionsLightPalette() {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QPalette light = fusion->standardPalette();
        const QPalette ours = QApplication::palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = static_cast<QPalette::ColorRole>(role);
                const QString which = QStringLiteral("group %1 role %2").arg(group).arg(role);
                // No role is no colour that anything is drawn with.
                QVERIFY2(ours.isBrushSet(group, r) || r == QPalette::NoRole, qPrintable(which));
                QVERIFY2(ours.color(group, r) == light.color(group, r), qPrintable(which));
            }
        }
        QCOMPARE(QApplication::style()->standardPalette(), ours);
    }

    void everyOkButtonSharesOneGlyphWithItsDrawingForScaleTwo() {
        TProbeForm probe;
        TMemoForm memos;
        TFontForm fonts;
        const QIcon first = static_cast<QPushButton*>(probe.OKBtn.Handle())->icon();
        for (const platform::TBitBtn* other : {&memos.OKBtn, &fonts.OKBtn}) {
            QCOMPARE(static_cast<QPushButton*>(other->Handle())->icon().cacheKey(), first.cacheKey());
        }
        QCOMPARE(first.availableSizes(), (QList<QSize>{QSize(18, 18), QSize(36, 36)}));
        const QIcon close = static_cast<QPushButton*>(probe.CloseBtn.Handle())->icon();
        QVERIFY(close.cacheKey() != first.cacheKey());
    }

    void toolkitTextsAreGerman() {
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    }

    // The lists are opaque: unless they are repainted too, the area around them reaches the
    // screen as several rectangles.
    void colourChangeRepaintsTheWholeClientAreaWithTheLists() {
        TProbeForm form;
        ShowActive(form);
        QWidget* client = platform::ClientAreaOf(form);
        TRY_VERIFY(client->isVisible());
        QTest::qWait(50);
        QWidget* list = form.List.Handle();
        auto* clientPaints = new PaintCounter(client);
        auto* listPaints = new PaintCounter(list);
        form.SetColor(platform::clTeal);
        TRY_VERIFY(clientPaints->count > 0);
        QCOMPARE(clientPaints->lastArea, client->rect());
        QVERIFY(listPaints->count > 0);
        delete clientPaints;
        delete listPaints;
        form.Close();
    }
};

int main(int argc, char** argv) {
    StartUpTest tests;
    return RunWithProbeForms(argc, argv, tests);
}

#include "platform_start_up_test.moc"
