#include "platform/qt/session_bus.h"

#include "platform/qt/startup_trace.h"

#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#ifdef TAGWENDER_SESSION_BUS
#include <QDBusConnection>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#define TAGWENDER_LOCAL_BUS 1
#endif

namespace platform::detail {

namespace {

constexpr std::chrono::milliseconds answerLimit{2000};

#ifdef TAGWENDER_LOCAL_BUS

using Clock = std::chrono::steady_clock;

// A D-Bus address value with its %xx escapes resolved.
std::string Unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::strtol(std::string(value.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// The socket address of one "unix:" alternative with a path or an abstract name; nothing for any
// other transport.
std::optional<std::pair<sockaddr_un, socklen_t>> LocalSocket(std::string_view alternative) {
    if (!alternative.starts_with("unix:")) {
        return std::nullopt;
    }
    alternative.remove_prefix(5);
    while (!alternative.empty()) {
        const std::string_view pair = alternative.substr(0, alternative.find(','));
        alternative.remove_prefix(std::min(alternative.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = pair.substr(0, equals);
        const bool abstract = key == "abstract";
        if (key != "path" && !abstract) {
            continue;
        }
        const std::string name = Unescaped(pair.substr(equals + 1));
        sockaddr_un socket{};
        socket.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        if (name.empty() || name.size() + offset >= sizeof socket.sun_path) {
            return std::nullopt;
        }
        std::memcpy(socket.sun_path + offset, name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() +
                                                   (abstract ? 0 : 1));
        return std::pair{socket, length};
    }
    return std::nullopt;
}

// Waits until fd is ready for events or the deadline has passed; false at the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd watch{fd, events, 0};
        const int ready = poll(&watch, 1, static_cast<int>(left));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return true;  // The call that follows meets the error.
        }
    }
}

// Connects to one socket and asks it to authenticate us as the server's clients begin; waits for
// any answer until the deadline.
BusAnswer AskSocket(const sockaddr_un& address, socklen_t length, Clock::time_point deadline) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return BusAnswer::Absent;
    }
    BusAnswer answer = BusAnswer::Absent;
    int connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    if (connected != 0 && (errno == EINPROGRESS || errno == EAGAIN)) {
        int error = 0;
        socklen_t size = sizeof error;
        if (!WaitFor(fd, POLLOUT, deadline)) {
            answer = BusAnswer::Silent;
        } else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
            connected = 0;
        }
    }
    if (connected == 0) {
        std::string request(1, '\0');
        request += "AUTH EXTERNAL ";
        for (const char digit : std::to_string(geteuid())) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(digit));
            request += hex;
        }
        request += "\r\n";
        std::size_t sent = 0;
        answer = BusAnswer::Silent;
        while (sent < request.size() && WaitFor(fd, POLLOUT, deadline)) {
            const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                answer = BusAnswer::Absent;
                break;
            }
            sent += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        if (sent == request.size() && WaitFor(fd, POLLIN, deadline)) {
            char reply[64];
            answer = recv(fd, reply, sizeof reply, 0) > 0 ? BusAnswer::Answered : BusAnswer::Absent;
        }
    }
    close(fd);
    return answer;
}

// The session bus's address as the bus library finds it: the variable, else the user's runtime
// folder's bus socket where there is one; empty where the library would try to start a bus.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
        return address;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const std::string socket = std::string(runtime) + "/bus";
        if (access(socket.c_str(), F_OK) == 0) {
            return "unix:path=" + socket;
        }
    }
    return {};
}

#endif

} // namespace

BusAnswer AskBus(const std::string& address, std::chrono::milliseconds limit) {
#ifdef TAGWENDER_LOCAL_BUS
    const auto deadline = Clock::now() + limit;
    bool local = false;
    std::string_view alternatives = address;
    while (!alternatives.empty()) {
        const std::string_view alternative = alternatives.substr(0, alternatives.find(';'));
        alternatives.remove_prefix(std::min(alternatives.size(), alternative.size() + 1));
        if (const auto socket = LocalSocket(alternative)) {
            local = true;
            const BusAnswer answer = AskSocket(socket->first, socket->second, deadline);
            if (answer != BusAnswer::Absent) {
                return answer;
            }
        }
    }
    return local ? BusAnswer::Absent : BusAnswer::NotAsked;
#else
    (void)address;
    (void)limit;
    return BusAnswer::NotAsked;
#endif
}

SessionBus::SessionBus() {
#ifdef TAGWENDER_LOCAL_BUS
    if (const char* own = std::getenv("AT_SPI_BUS_ADDRESS"); own != nullptr && *own != '\0') {
        return;
    }
    std::string address = SessionBusAddress();
    if (address.empty()) {
        return;
    }
    // The toolkit takes the first thread that touches it as its main thread.
    QThread::currentThread();
    thread_ = std::thread([this, address = std::move(address)] {
        answer_ = AskBus(address, answerLimit);
        if (answer_ == BusAnswer::Answered) {
            // The toolkit keeps the connection; the accessibility bridge takes it from there.
            QDBusConnection::sessionBus();
        }
        trace::Mark("session bus");
    });
#endif
}

SessionBus::~SessionBus() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

BusAnswer SessionBus::Settle(const char* program) {
    if (thread_.joinable()) {
        thread_.join();
    }
    if (answer_ == BusAnswer::Silent && !settled_) {
        std::fprintf(stderr,
                     "%s: the session bus did not answer within %lld s; starting without accessibility "
                     "support, so screen readers cannot read the program\n",
                     program, static_cast<long long>(answerLimit.count() / 1000));
        std::fflush(stderr);
#ifdef TAGWENDER_LOCAL_BUS
        // An address that the bus library refuses at once: the bridge, and anything else that
        // would ask the bus, gives up without waiting.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
#endif
    }
    settled_ = true;
    return answer_;
}

} // namespace platform::detail
