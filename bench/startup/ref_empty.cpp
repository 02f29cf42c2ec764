// The floor of the start-up benchmark: the cheapest Qt 6 Widgets program that shows a window of
// the main window's size and title. Whatever the real program costs beyond this is its own.
#include "bench/startup/first_frame_exit.h"

#include <QApplication>
#include <QWidget>

// Shows one empty 522x338 window titled "Tagwender" and runs the event loop until it is closed.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tagwender"));
    window.resize(522, 338);
    FirstFrameExit::Watch(&window);
    window.show();
    return QApplication::exec();
}
