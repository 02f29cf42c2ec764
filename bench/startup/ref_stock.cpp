// The stock-Qt reference of the start-up benchmark: the main window's controls built the way a Qt
// developer writes them without thinking about start-up cost (QMainWindow, QListWidget, style
// standard icons, every secondary window built at start). It shows what plain Qt costs for this
// window; the real program is compared against it.
//
// Benchmark test mode only: with --test-colours the window also recolours its background on
// Return in the year field, and pins the menu bar and list item heights to the real window's
// metrics, so that the measuring client's key-press path can be checked against a program that
// reacts. The start-up figures are always taken without it.
#include "bench/startup/first_frame_exit.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <array>
#include <cstring>
#include <vector>

namespace {

// A small secondary window: a text area and a button that closes it. Built hidden at start.
class SmallWindow : public QDialog {
public:
    SmallWindow(const QString& title, QWidget* parent) : QDialog(parent) {
        setWindowTitle(title);
        resize(240, 180);
        auto* text = new QPlainTextEdit(this);
        text->setGeometry(8, 8, 224, 120);
        text->setPlainText(title);
        auto* button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(80, 140, 80, 28);
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
    }
};

// The main window with the same controls as the real one, placed at its positions.
class StockWindow : public QMainWindow {
public:
    explicit StockWindow(bool testColours) {
        setWindowTitle(QStringLiteral("Tagwender"));

        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Ausgehen"), this, &QWidget::close);
        QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
        help->addAction(QStringLiteral("&Was sollte ich machen?"));
        help->addAction(QStringLiteral("&Über Tagwender"));

        auto* central = new QWidget(this);
        setCentralWidget(central);

        months_ = new QListWidget(central);
        months_->setGeometry(160, 40, 121, 97);
        for (const char* name : {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                 "August", "September", "Oktober", "November", "Dezember"}) {
            months_->addItem(QString::fromUtf8(name));
        }
        days_ = new QListWidget(central);
        days_->setGeometry(424, 40, 57, 97);
        for (int day = 1; day <= 31; ++day) {
            days_->addItem(QString::number(day));
        }
        year_ = new QLineEdit(central);
        year_->setGeometry(304, 160, 121, 24);
        year_->setMaxLength(4);

        auto* monthLabel = new QLabel(QStringLiteral("Einen Monat erwählen:"), central);
        monthLabel->setGeometry(160, 16, 160, 20);
        auto* dayLabel = new QLabel(QStringLiteral("Ein Datum erwählen:"), central);
        dayLabel->setGeometry(330, 16, 150, 20);
        auto* yearLabel = new QLabel(QStringLiteral("Ein Jahr zwischen 1901 und 2099 eintippen:"), central);
        yearLabel->setGeometry(8, 162, 292, 20);
        result_ = new QLabel(central);
        result_->setGeometry(8, 200, 400, 20);

        QStyle* style = this->style();
        auto* ok = new QPushButton(style->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), central);
        ok->setGeometry(120, 270, 89, 33);
        ok->setDefault(true);
        auto* close = new QPushButton(style->standardIcon(QStyle::SP_DialogCloseButton),
                                      QStringLiteral("&Close"), central);
        close->setGeometry(216, 270, 89, 33);
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        auto* helpButton = new QPushButton(style->standardIcon(QStyle::SP_DialogHelpButton),
                                           QStringLiteral("&Help"), central);
        helpButton->setGeometry(312, 270, 89, 33);

        for (int i = 1; i <= 7; ++i) {
            windows_.push_back(new SmallWindow(QStringLiteral("Fenster %1").arg(i), this));
        }

        if (testColours) {
            enableTestColours(ok);
        }
        resize(522, 338);
    }

private:
    // Test mode: a silver background below the menu bar, recoloured by the weekday of the chosen
    // date on Return or OK, and the list items pinned to the real window's 16 px.
    void enableTestColours(QPushButton* ok) {
        menuBar()->setFixedHeight(19);
        centralWidget()->setAutoFillBackground(true);
        setBackground(qRgb(192, 192, 192));
        for (QListWidget* list : {months_, days_}) {
            for (int row = 0; row < list->count(); ++row) {
                list->item(row)->setSizeHint(QSize(list->width() - 4, 16));
            }
        }
        connect(year_, &QLineEdit::returnPressed, this, &StockWindow::showWeekday);
        connect(ok, &QPushButton::clicked, this, &StockWindow::showWeekday);
    }

    // Sets the background to the colour of the chosen date's weekday; an invalid date leaves it.
    void showWeekday() {
        static constexpr std::array<QRgb, 7> colours = {
            qRgb(128, 0, 0),   qRgb(0, 128, 128), qRgb(0, 128, 0),  qRgb(128, 128, 0),
            qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(128, 128, 128)};  // Monday .. Sunday
        const int month = months_->selectedItems().isEmpty() ? 1 : months_->row(months_->selectedItems().first()) + 1;
        const int day = days_->selectedItems().isEmpty() ? 1 : days_->row(days_->selectedItems().first()) + 1;
        const QDate date(year_->text().toInt(), month, day);
        if (!date.isValid()) {
            return;
        }
        setBackground(colours.at(static_cast<std::size_t>(date.dayOfWeek() - 1)));
        result_->setText(date.toString(QStringLiteral("dddd")));
    }

    // Colours the area below the menu bar; the menu bar keeps its own colour, as in the real window.
    void setBackground(QRgb colour) {
        QPalette palette = centralWidget()->palette();
        palette.setColor(QPalette::Window, QColor(colour));
        centralWidget()->setPalette(palette);
    }

    QListWidget* months_ = nullptr;
    QListWidget* days_ = nullptr;
    QLineEdit* year_ = nullptr;
    QLabel* result_ = nullptr;
    std::vector<SmallWindow*> windows_;  // owned by this window as their Qt parent
};

}  // namespace

// Shows the stock window (with --test-colours: in benchmark test mode) and runs the event loop.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bool testColours = false;
    for (int i = 1; i < argc; ++i) {
        testColours = testColours || std::strcmp(argv[i], "--test-colours") == 0;
    }
    StockWindow window(testColours);
    FirstFrameExit::Watch(&window);
    window.show();
    return QApplication::exec();
}
