#include "platform/qt/session_bus.h"

namespace platform::detail {

// Windows has no session bus: nothing is asked, and nothing is waited for.

void LeaveOutDesktopPortal() {}

BusCheck::~BusCheck() = default;

SessionBus::SessionBus() = default;

SessionBus::~SessionBus() = default;

void SessionBus::SettleSession(const char*, const std::function<void()>&) {}

void SessionBus::Settle(const char*) {}

void SessionBus::GiveUp(const char*, Bus) {}

} // namespace platform::detail
