// The text floor of the start-up benchmark: the empty window of ref_empty that also paints the 20
// texts the main window shows at start (menu titles, labels, button captions, the visible rows of
// both lists), with QPainter, in the program's fonts and under the program's own font
// configuration, compiled in unchanged from the forms layer. Any window that shows these texts pays
// at least this; what the real program costs beyond it is its controls.
#include "bench/startup/first_frame_exit.h"
#include "platform/qt/conversions.h"
#include "platform/qt/font_config.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

struct PlacedText {
    int x;
    int y;
    const char* text;
};

// Each text at the top-left corner of its control in the window (the form area starts below the
// 21 px menu bar), as the main window shows it before any input.
constexpr PlacedText texts[] = {
    {6, 2, "File"}, {40, 2, "Help"},
    {8, 61, "Einen Monat erwählen:"}, {288, 61, "Ein Datum erwählen:"},
    {8, 181, "Ein Jahr zwischen 1901 und 2099 eintippen:"},
    {98, 237, "OK"}, {234, 237, "Close"}, {382, 237, "Help"},
    {163, 63, "Januar"}, {163, 79, "Februar"}, {163, 95, "März"}, {163, 111, "April"},
    {163, 127, "Mai"}, {163, 143, "Juni"},
    {427, 63, "1"}, {427, 79, "2"}, {427, 95, "3"}, {427, 111, "4"}, {427, 127, "5"}, {427, 143, "6"},
};

class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const PlacedText& placed : texts) {
            painter.drawText(placed.x, placed.y + painter.fontMetrics().ascent(), QString::fromUtf8(placed.text));
        }
    }
};

} // namespace

// Shows one 522x338 window titled "Tagwender" with the texts and runs the event loop until it is
// closed.
int main(int argc, char* argv[]) {
    platform::detail::FontConfiguration fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    QApplication::setFont(platform::detail::ToQFont(platform::SystemFont));
    TextWindow window;
    window.setWindowTitle(QStringLiteral("Tagwender"));
    window.resize(522, 338);
    FirstFrameExit::Watch(&window);
    window.show();
    return QApplication::exec();
}
