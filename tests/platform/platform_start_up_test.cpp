// What the program does early or late at start-up for the sake of a fast first frame, and that it
// still delivers the same: the style's overflow arrows, shared button glyphs, the window icon
// after the first frame, the toolkit's German texts, and a colour change drawn as one area.
#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/weekday_form.h"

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
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 2000);
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (const int side : {32, 48, 64, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QStringLiteral("size %1").arg(side)));
        }
        QCOMPARE(ui::AboutBox->Window()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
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

    void styleKeepsFusionsPalette() {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(QApplication::style()->standardPalette(), fusion->standardPalette());
        QCOMPARE(QApplication::palette().color(QPalette::Window), fusion->standardPalette().color(QPalette::Window));
    }

    void everyOkButtonSharesOneGlyphWithItsDrawingForScaleTwo() {
        const QIcon main = static_cast<QPushButton*>(ui::WeekdayForm->OKbutt.Handle())->icon();
        for (const platform::TBitBtn* other : {&ui::AboutBox->OKButton, &ui::WhatDoForm->OKBtn,
                                               &ui::MissingInputForm->OKBtn, &ui::NoLettersForm->BitBtn1}) {
            QCOMPARE(static_cast<QPushButton*>(other->Handle())->icon().cacheKey(), main.cacheKey());
        }
        QCOMPARE(main.availableSizes(), (QList<QSize>{QSize(18, 18), QSize(36, 36)}));
        const QIcon close = static_cast<QPushButton*>(ui::WeekdayForm->CloseButt.Handle())->icon();
        QVERIFY(close.cacheKey() != main.cacheKey());
    }

    void toolkitTextsAreGerman() {
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    }

    // The lists are opaque: unless they are repainted too, the area around them reaches the
    // screen as several rectangles.
    void colourChangeRepaintsTheWholeClientAreaWithTheLists() {
        ResetProgram();
        QWidget* client = platform::ClientAreaOf(*ui::WeekdayForm);
        QTRY_VERIFY(client->isVisible());
        QTest::qWait(50);
        QWidget* months = ui::WeekdayForm->MonthListBox.Handle();
        auto* clientPaints = new PaintCounter(client);
        auto* listPaints = new PaintCounter(months);
        ui::WeekdayForm->SetColor(platform::clTeal);
        QTRY_VERIFY(clientPaints->count > 0);
        QCOMPARE(clientPaints->lastArea, client->rect());
        QVERIFY(listPaints->count > 0);
        delete clientPaints;
        delete listPaints;
        ResetProgram();
    }
};

int main(int argc, char** argv) {
    StartUpTest tests;
    return RunWithForms(argc, argv, tests);
}

#include "platform_start_up_test.moc"
