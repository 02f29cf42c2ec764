// On a desktop that offers a global menu bar, a main window keeps its menu bar inside the window,
// at the top, where its fixed layout counts it. The test starts an X server and a session bus of
// its own (only the X platform asks the desktop for a global menu) and claims the global menu's
// registrar name on the bus before the application builds its forms.
#include "tests/platform/test_forms.h"
#include "tests/support/try_verify.h"

#include <QDBusConnection>
#include <QMenuBar>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

bool registrarClaimed = false;
test_forms::TMenuForm* menuForm = nullptr;

// Starts a session bus of this test's own; returns its process id, or 0 if none could be started.
pid_t StartSessionBus() {
    FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (out == nullptr) {
        return 0;
    }
    char address[512] = {};
    char pid[32] = {};
    const bool read = std::fgets(address, sizeof address, out) != nullptr && std::fgets(pid, sizeof pid, out) != nullptr;
    ::pclose(out);
    if (!read) {
        return 0;
    }
    std::string bus(address);
    while (!bus.empty() && (bus.back() == '\n' || bus.back() == '\r')) {
        bus.pop_back();
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    return static_cast<pid_t>(std::atoi(pid));
}

// Starts Xvfb on a free display and points DISPLAY at it; returns its process id, or 0.
pid_t StartXServer() {
    int ready[2];
    if (::pipe(ready) != 0) {
        return 0;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    // The server writes the number and the line's end in two writes, and ends itself if the pipe
    // is closed between them: read up to the end of the line.
    char number[16] = {};
    std::size_t got = 0;
    while (pid > 0 && got < sizeof number - 1) {
        const ssize_t n = ::read(ready[0], number + got, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0 || number[got] == '\n') {
            break;
        }
        ++got;
    }
    ::close(ready[0]);
    if (got == 0) {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        return 0;
    }
    // Built by appending: GCC 12 at -O3 takes ":" + std::string for overlapping copies (-Wrestrict).
    std::string display = ":";
    display += std::to_string(std::atoi(number));
    ::setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

} // namespace

class GlobalMenuTest : public QObject {
    Q_OBJECT

private slots:
    void menuBarStaysAtTheTopOfTheMainWindow() {
        QVERIFY2(registrarClaimed, "no session bus, or the registrar name was taken");
        QMenuBar* bar = platform::MenuBarOf(*menuForm);
        QVERIFY(!bar->isNativeMenuBar());
        TRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->geometry(), QRect(0, 0, 392, 21));
        QCOMPARE(platform::ClientAreaOf(*menuForm)->geometry(), QRect(0, 21, 392, 273 - 21));
    }
};

int main(int argc, char** argv) {
    const pid_t xserver = StartXServer();
    if (xserver == 0) {
        std::fprintf(stderr, "platform_global_menu_test: could not start Xvfb\n");
        return 1;
    }
    const pid_t bus = StartSessionBus();
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    int result = 1;
    {
        platform::TApplication application(1, programArgv);
        registrarClaimed = bus != 0 && QDBusConnection::sessionBus().registerService(
                                           QStringLiteral("com.canonical.AppMenu.Registrar"));
        application.CreateForm(menuForm);
        menuForm->Show();
        GlobalMenuTest tests;
        result = RunTests(argc, argv, tests);
    }
    if (bus != 0) {
        ::kill(bus, SIGTERM);
    }
    ::kill(xserver, SIGTERM);
    ::waitpid(xserver, nullptr, 0);
    return result;
}

#include "platform_global_menu_test.moc"
