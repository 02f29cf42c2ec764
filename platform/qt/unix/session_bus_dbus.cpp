#include "platform/qt/session_bus.h"

#include "platform/qt/startup_trace.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include <QDBusConnection>
#include <QtGlobal>
#include <QThread>

#include <dbus/dbus.h>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

namespace {

using Clock = std::chrono::steady_clock;

// Leaves the toolkit time to show the main window within 2.5 s of the start, on a loaded machine
// too.
constexpr std::chrono::milliseconds answerLimit{1500};

// The name under which the toolkit's accessibility bridge opens the accessibility bus; it takes
// a connection that is already open under that name.
constexpr const char* accessibilityConnectionName = "a11y";

// The accessibility bus's launcher on the session bus.
constexpr const char* launcherName = "org.a11y.Bus";

// An address the bus library refuses at once.
constexpr const char* refusedAddress = "disabled:";

} // namespace

// What the check's thread and the waiting thread share; the thread keeps it alive for as long
// as it runs, however long the program has stopped waiting.
struct BusCheckState {
    // Where the check has got to.
    enum class Stage { Session, Accessibility, Toolkit, Done };

    std::mutex mutex;
    std::condition_variable changed;
    Clock::time_point start;
    Clock::time_point deadline;
    Stage stage = Stage::Session;
    Bus waitingFor = Bus::Session;
    // A bus answered, but so late that the toolkit's own connection could not be open in time;
    // waitingFor is then the slower of the two.
    bool tooLate = false;
    // The program stopped waiting: the toolkit must not connect any more.
    bool abandoned = false;

    // When the session bus had answered, or been refused.
    Clock::time_point sessionAnswered;

    void Reach(Stage next, Bus bus) {
        const std::lock_guard lock(mutex);
        if (stage == Stage::Session) {
            sessionAnswered = Clock::now();
        }
        stage = next;
        waitingFor = bus;
        changed.notify_all();
    }

    // Waits until the check has passed stage, has found a bus too late, or the deadline; the
    // verdict then. A check that did not get past stage is abandoned.
    BusVerdict WaitBeyond(Stage target) {
        std::unique_lock lock(mutex);
        changed.wait_until(lock, deadline, [&] { return stage > target || tooLate; });
        const bool usable = stage > target && !tooLate;
        if (!usable) {
            abandoned = true;
        }
        return {usable, waitingFor};
    }
};

namespace {

// How a bus took one request.
enum class Answer { Answered, Refused, Silent };

// A private connection of the bus library's, closed and released on every way out.
class PrivateConnection {
public:
    PrivateConnection() = default;
    PrivateConnection(const PrivateConnection&) = delete;
    PrivateConnection& operator=(const PrivateConnection&) = delete;
    ~PrivateConnection() {
        if (connection_ != nullptr) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }

    // Opens the connection (the library parses the address and tries its alternatives in turn).
    // This may wait without limit: a unix socket whose listen queue is full.
    bool Open(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        dbus_error_free(&error);
        return connection_ != nullptr;
    }

    // Sends a call and waits for its reply until the deadline; a reply that is no error is
    // handed to read, which says whether it holds what was asked. The library authenticates
    // before the first call goes out. Its own blocking call is not used: it waits without limit
    // until the authentication is done.
    template <class Read>
    Answer Call(DBusMessage* message, Clock::time_point deadline, Read read) {
        if (message == nullptr) {
            return Answer::Refused;
        }
        dbus_uint32_t serial = 0;
        const bool sent = dbus_connection_send(connection_, message, &serial);
        dbus_message_unref(message);
        if (!sent) {
            return Answer::Refused;
        }
        for (;;) {
            while (DBusMessage* incoming = dbus_connection_pop_message(connection_)) {
                const bool reply = dbus_message_get_reply_serial(incoming) == serial;
                const bool answered =
                    reply && dbus_message_get_type(incoming) == DBUS_MESSAGE_TYPE_METHOD_RETURN && read(incoming);
                dbus_message_unref(incoming);
                if (reply) {
                    return answered ? Answer::Answered : Answer::Refused;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                return Answer::Silent;
            }
            if (!dbus_connection_read_write(connection_, static_cast<int>(left))) {
                return Answer::Refused; // the bus hung up
            }
        }
    }

    // Says Hello, as every client of a bus begins; the toolkit's connection does the same. The
    // library's own registration is not used: it holds a lock of the whole library for as long
    // as the bus keeps it waiting, which would hold the toolkit's connections as well.
    Answer Register(Clock::time_point deadline) {
        return Call(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"),
                    deadline, [](DBusMessage*) { return true; });
    }

    // Asks the bus whether the accessibility bus's launcher is on it, as the toolkit's bridge
    // does first.
    Answer HasLauncher(Clock::time_point deadline, bool& present) {
        const char* launcher = launcherName;
        DBusMessage* question =
            dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameHasOwner");
        if (question != nullptr &&
            !dbus_message_append_args(question, DBUS_TYPE_STRING, &launcher, DBUS_TYPE_INVALID)) {
            dbus_message_unref(question);
            question = nullptr;
        }
        return Call(question, deadline, [&](DBusMessage* reply) {
            dbus_bool_t has = FALSE;
            const bool read = dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &has, DBUS_TYPE_INVALID);
            present = read && has;
            return read;
        });
    }

    // Asks the launcher where the accessibility bus is, as the bridge then does.
    Answer AccessibilityAddress(Clock::time_point deadline, std::string& address) {
        return Call(dbus_message_new_method_call(launcherName, "/org/a11y/bus", launcherName, "GetAddress"), deadline,
                    [&](DBusMessage* reply) {
                        const char* text = nullptr;
                        if (!dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID)) {
                            return false;
                        }
                        address = text;
                        return true;
                    });
    }

private:
    DBusConnection* connection_ = nullptr;
};

// Connects to the bus at address and says Hello before the deadline. Refused where the library
// gave up on every alternative of the address.
Answer Ask(PrivateConnection& connection, const std::string& address, Clock::time_point deadline) {
    if (!connection.Open(address)) {
        return Answer::Refused;
    }
    return connection.Register(deadline);
}

// Lets the check's thread go on to the toolkit's own connections, unless the program has stopped
// waiting, or they could not be open by the deadline: they repeat the check's connections, and
// take about as long again.
bool EnterToolkit(BusCheckState& state) {
    const std::lock_guard lock(state.mutex);
    if (state.abandoned) {
        return false;
    }
    const auto now = Clock::now();
    if (now - state.start >= state.deadline - now) {
        state.tooLate = true;
        state.waitingFor = state.sessionAnswered - state.start >= now - state.sessionAnswered ? Bus::Session
                                                                                               : Bus::Accessibility;
        state.changed.notify_all();
        return false;
    }
    state.stage = BusCheckState::Stage::Toolkit;
    return true;
}

// The check itself, on its own thread. A call that ran out of time ends it: the waiting thread
// meets the deadline.
void RunCheck(const std::shared_ptr<BusCheckState>& state, const std::string& sessionAddress,
              std::string accessibilityAddress, bool connectToolkit) {
    const bool ownAccessibilityBus = !accessibilityAddress.empty();
    PrivateConnection session;
    const Answer sessionAnswer = Ask(session, sessionAddress, state->deadline);
    bool launcher = false;
    if (sessionAnswer == Answer::Silent ||
        (sessionAnswer == Answer::Answered && !ownAccessibilityBus &&
         session.HasLauncher(state->deadline, launcher) == Answer::Silent)) {
        return;
    }
    state->Reach(BusCheckState::Stage::Accessibility, Bus::Accessibility);
    if (launcher && session.AccessibilityAddress(state->deadline, accessibilityAddress) == Answer::Silent) {
        return;
    }
    PrivateConnection accessibility;
    const Answer accessibilityAnswer =
        accessibilityAddress.empty() ? Answer::Refused : Ask(accessibility, accessibilityAddress, state->deadline);
    if (accessibilityAnswer == Answer::Silent || !EnterToolkit(*state)) {
        return;
    }
    if (connectToolkit) {
        // The toolkit keeps these connections; its bridge takes them from there.
        if (sessionAnswer == Answer::Answered && !ownAccessibilityBus) {
            QDBusConnection::sessionBus();
        }
        if (accessibilityAnswer == Answer::Answered) {
            QDBusConnection::connectToBus(QString::fromStdString(accessibilityAddress),
                                          QLatin1String(accessibilityConnectionName));
        }
    }
    state->Reach(BusCheckState::Stage::Done, Bus::Accessibility);
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether the toolkit gives a desktop of that name a theme of its own that asks no bus while it
// starts: the desktops built on GTK get the GTK or the GNOME theme.
bool ThemeAsksNoBus(std::string_view desktop) {
    std::string name(desktop);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const char* gtk : {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"}) {
        if (name == gtk) {
            return true;
        }
    }
    return false;
}

// Qt 6.8's X11 and Wayland platforms ask the desktop portal over the session bus in every session
// while the application object is created (which Screenshot portal version it has, for picking a
// colour on Wayland), unless this variable is a number above 0; Qt 6.4 asks nothing and reads no
// such variable.
constexpr const char* noPortalVariable = "QT_NO_XDG_DESKTOP_PORTAL";

} // namespace

void LeaveOutDesktopPortal() {
    ::setenv(noPortalVariable, "1", 0);
}

bool ToolkitUsesBusWhileStarting() {
    if (qEnvironmentVariableIntValue(noPortalVariable) <= 0) {
        return true;
    }
    const std::string_view inputMethod = Env("QT_IM_MODULE");
    if (!inputMethod.empty() && inputMethod != "compose" && inputMethod != "none") {
        return true;
    }
    const std::string runtime(Env("XDG_RUNTIME_DIR"));
    if (!Env("QT_QPA_PLATFORMTHEME").empty() || !Env("SNAP").empty() ||
        (!runtime.empty() && access((runtime + "/flatpak-info").c_str(), F_OK) == 0)) {
        return true;
    }
    const std::string_view desktops = Env("XDG_CURRENT_DESKTOP");
    if (desktops.empty()) {
        return !Env("KDE_FULL_SESSION").empty() || Env("DESKTOP_SESSION").ends_with("kde");
    }
    for (std::size_t start = 0; start <= desktops.size();) {
        const std::size_t end = std::min(desktops.find(':', start), desktops.size());
        if (!ThemeAsksNoBus(desktops.substr(start, end - start))) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
        return address;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat status {};
        if (lstat(socket.c_str(), &status) == 0 && status.st_uid == getuid() && S_ISSOCK(status.st_mode)) {
            char* escaped = dbus_address_escape_value(socket.c_str());
            if (escaped != nullptr) {
                std::string address = std::string("unix:path=") + escaped;
                dbus_free(escaped);
                return address;
            }
        }
    }
    return "autolaunch:";
}

BusCheck::BusCheck(std::string sessionAddress, std::string accessibilityAddress, std::chrono::milliseconds limit,
                   bool connectToolkit)
    : state_(std::make_shared<BusCheckState>()) {
    state_->start = Clock::now();
    state_->deadline = state_->start + limit;
    std::thread([state = state_, session = std::move(sessionAddress), accessibility = std::move(accessibilityAddress),
                 connectToolkit]() mutable { RunCheck(state, session, std::move(accessibility), connectToolkit); })
        .detach();
}

BusCheck::~BusCheck() = default;

BusVerdict BusCheck::WaitForSession() {
    return state_->WaitBeyond(BusCheckState::Stage::Session);
}

BusVerdict BusCheck::WaitForAll() {
    return state_->WaitBeyond(BusCheckState::Stage::Toolkit);
}

bool BusCheck::InsideToolkit() const {
    const std::lock_guard lock(state_->mutex);
    return state_->stage == BusCheckState::Stage::Toolkit;
}

SessionBus::SessionBus() {
    // The toolkit takes the first thread that touches it as its main thread.
    QThread::currentThread();
    const char* own = std::getenv("AT_SPI_BUS_ADDRESS");
    check_ = std::make_unique<BusCheck>(SessionBusAddress(), own != nullptr ? own : "", answerLimit, true);
}

SessionBus::~SessionBus() {
    if (check_ != nullptr && check_->InsideToolkit()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

void SessionBus::SettleSession(const char* program, const std::function<void()>& quiet) {
    if (check_ == nullptr || gaveUp_ || !ToolkitUsesBusWhileStarting()) {
        return;
    }
    if (const BusVerdict verdict = check_->WaitForSession(); !verdict.usable) {
        quiet();
        GiveUp(program, verdict.waitingFor);
    }
    trace::Mark("session bus");
}

void SessionBus::Settle(const char* program) {
    if (check_ == nullptr || gaveUp_) {
        return;
    }
    if (const BusVerdict verdict = check_->WaitForAll(); !verdict.usable) {
        GiveUp(program, verdict.waitingFor);
    }
    trace::Mark("buses");
}

void SessionBus::GiveUp(const char* program, Bus bus) {
    gaveUp_ = true;
    std::fprintf(stderr,
                 "%s: the %s bus did not answer in time (%.1f s); starting without accessibility support, so "
                 "screen readers cannot read the program\n",
                 program, bus == Bus::Session ? "session" : "accessibility",
                 std::chrono::duration<double>(answerLimit).count());
    std::fflush(stderr);
    // Addresses that the bus library refuses at once: the bridge opens its own (which it does
    // instead of asking the session bus), and whatever else asks the session bus gives up at
    // once too.
    ::setenv("AT_SPI_BUS_ADDRESS", refusedAddress, 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", refusedAddress, 1);
}

} // namespace platform::detail
