// The desktop's buses, asked early and with a time limit.
//
// The toolkit connects to the session bus, and its accessibility bridge to the accessibility
// bus, with calls that wait: the bus library's connect() waits for good on a unix socket whose
// listen queue is full, and the authentication and the bus's answer to Hello wait 25 s. The
// toolkit makes every connection on one thread of its own, so one connection that waits holds
// every later one, the bridge's first among them, and once the bridge has begun there is no call
// that switches it off. SessionBus therefore asks each bus the toolkit would use first, with the
// bus library on a thread of its own and one deadline for all: the session bus (connection,
// authentication, Hello), whether its accessibility launcher is there and where it keeps the
// accessibility bus, and that bus itself (AT_SPI_BUS_ADDRESS, or the launcher's answer). Only
// when every bus has answered in time does the toolkit connect to them, still on that thread, so
// that the bridge finds its connections open; where the toolkit's application object would
// connect to the session bus itself while it starts, it waits for the session bus's answer. Where
// a bus has not answered by the deadline, or answered so late that the toolkit's own connections
// could not be open by then, the toolkit is kept off both buses (both addresses are set to one
// that the library refuses at once, so the bridge finds no bus and the program starts without
// it), and one line on standard error says so. A bus that the library refuses at once (no
// socket, a malformed address, a bus that hangs up) is left to the toolkit, which then gives up at
// once too. A thread left inside the library holds nothing the program needs to end.
//
// That is the desktop's with D-Bus (unix/session_bus_dbus.cpp). A system without it (Windows) has
// no session bus, and there SessionBus asks nothing (stubs/session_bus_none.cpp).
//
// It does not guard what the toolkit connects to later on its own: the accessibility bus of a
// launcher that starts after the program, or an input method's own bus. Nor can it help where a
// bus answers the check and then stalls on the toolkit's own connection: the bridge then waits
// for that connection.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform::detail {

// The session bus's address as the bus library finds it: DBUS_SESSION_BUS_ADDRESS, else the
// user's runtime folder's bus socket where it is the user's own socket, else the library's own
// way of starting a bus.
std::string SessionBusAddress();

// Keeps the toolkit from asking the desktop portal while it starts, unless the user has said
// whether it may (QT_NO_XDG_DESKTOP_PORTAL): the program uses nothing the portal offers. Call
// before any other thread runs, since it changes the environment.
void LeaveOutDesktopPortal();

// Whether the toolkit's application object connects to the session bus while it starts: for an
// input method other than its built-in one (IBus through its portal, Fcitx), for a platform theme
// the user named, for the desktop portal's theme in a Flatpak or Snap sandbox, for the KDE theme
// or one that a desktop it does not know may bring, and for the desktop portal where the user has
// let the toolkit ask it.
bool ToolkitUsesBusWhileStarting();

// The bus a check waits for, or waited for when the deadline passed.
enum class Bus { Session, Accessibility };

// What a check came to.
struct BusVerdict {
    bool usable = true; // every bus answered in time, or was refused at once
    Bus waitingFor = Bus::Session;
};

struct BusCheckState;

// Asks the buses at two addresses, the session bus's and the accessibility bus's (empty where
// the launcher on the session bus names it), on a thread of its own, and lets the toolkit connect
// to them once both have answered. It never waits past its deadline; a thread still inside the
// bus library then is left to finish or to stay there, and takes nothing down with it.
class BusCheck {
public:
    // Starts the check; the deadline is limit from now. With connectToolkit, the toolkit's own
    // connections are opened once every bus has answered.
    BusCheck(std::string sessionAddress, std::string accessibilityAddress, std::chrono::milliseconds limit,
             bool connectToolkit);
    BusCheck(const BusCheck&) = delete;
    BusCheck& operator=(const BusCheck&) = delete;
    ~BusCheck();

    // Waits until the session bus has answered or been refused, or until the deadline.
    BusVerdict WaitForSession();
    // Waits until the whole check is done, the toolkit's connections included, or until the
    // deadline.
    BusVerdict WaitForAll();
    // Whether the toolkit is still opening its connections on the check's thread.
    bool InsideToolkit() const;

private:
    std::shared_ptr<BusCheckState> state_;
};

// The program's check of the buses its toolkit will use.
class SessionBus {
public:
    // Starts the check. Call it on the main thread, before the toolkit's application object is
    // created: it makes the toolkit take this thread as its main thread before the check's
    // thread touches the toolkit. Does nothing outside the X11 desktops.
    SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    // Where the toolkit is still opening a connection on the check's thread, the program ends
    // here with exit code 0: the toolkit's teardown would wait for that thread for good.
    ~SessionBus();

    // Call before the toolkit's application object is created. Where it will itself connect to the
    // session bus (ToolkitUsesBusWhileStarting), waits for the session bus until the deadline, and
    // gives up on the buses where it has not answered. Giving up changes the environment: quiet
    // is called first, to wait for every other thread that may read it.
    void SettleSession(const char* program, const std::function<void()>& quiet);
    // Call before the first control is created: waits for the whole check until the deadline, and
    // gives up on the buses where one has not answered.
    void Settle(const char* program);

private:
    void GiveUp(const char* program, Bus bus);

    std::unique_ptr<BusCheck> check_;
    bool gaveUp_ = false;
};

} // namespace platform::detail
