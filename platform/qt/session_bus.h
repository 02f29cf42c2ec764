// The session bus, connected early.
//
// The toolkit's accessibility bridge connects to the desktop's session bus the first time any
// control is asked whether assistive technology listens, and waits for the bus there. SessionBus
// opens that connection on a thread of its own while the toolkit connects to the window system,
// so the bridge finds it open. It first asks the bus, with a time limit, whether it answers at
// all: a bus that accepts the connection but never answers would otherwise hold the program at
// its first control for good. Where the bus stays silent past the limit, the program starts
// without the accessibility bridge and says so in one line on standard error.
//
// It does nothing where the user gave the bridge a bus of its own (AT_SPI_BUS_ADDRESS), where the
// session bus is not reached through a local socket, or outside the X11 desktops.
#pragma once

#include <chrono>
#include <string>
#include <thread>

namespace platform::detail {

// How the session bus answered the early connection.
enum class BusAnswer { NotAsked, Answered, Absent, Silent };

// Asks the bus at address (a D-Bus address, alternatives separated by ';') to authenticate us,
// and waits at most limit for any answer. Absent where no alternative names a local socket that
// accepts a connection; NotAsked where none names a local socket at all.
BusAnswer AskBus(const std::string& address, std::chrono::milliseconds limit);

class SessionBus {
public:
    // Starts connecting. Call it on the main thread, before the toolkit's application object is
    // created: it makes the toolkit take this thread as its main thread before the helper thread
    // touches the toolkit.
    SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    ~SessionBus();

    // Waits until the connection is open or the bus has failed to answer within the limit; in the
    // second case turns the accessibility bridge off, printing one line that names program. Call
    // it before the first control is created.
    BusAnswer Settle(const char* program);

private:
    std::thread thread_;
    BusAnswer answer_ = BusAnswer::NotAsked;
    bool settled_ = false;
};

} // namespace platform::detail
