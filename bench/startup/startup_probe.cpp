// startup_probe: measures one run of a GUI program on an X display from the outside.
//
// It starts the command, waits (event-driven, on the X connection) for the window with the given
// title to be mapped and for the first burst of drawing on it to end, and samples the process's
// memory then. Optionally it drives the window with XTEST input and times the repaint after each
// Return key press, and counts wake-ups while the window sits idle. It prints one JSON object on
// stdout. It does not aggregate runs, start an X server or know anything about the program beyond
// the main window's layout below its menu bar; it finds the menu bar's height in the drawn window
// unless told. bench/startup/run does the rest.
//
// Exit codes: 0 measured; 2 usage or X error; 3 the program exited cleanly without showing the
// window; 4 time-out; 5 the program crashed or failed.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from `from` to `to`, fractional.
double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Options {
    std::vector<std::string> command;
    std::string title = "Tagwender";
    double timeoutSeconds = 10.0;
    int burstGapMs = 100;
    int presses = 0;
    double idleSeconds = 0.0;
    int menuHeight = -1;  // rows above the form area; -1: found from the drawn window
    bool debug = false;  // print every damage event on the target to stderr
};

// A rectangle in window coordinates.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

struct DamageEvent {
    Clock::time_point time;
    Rect area;
};

// Returns the fraction (0..1) of a width x height window that the union of the rectangles covers.
double coverage(const std::vector<DamageEvent>& events, int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0.0;
    }
    std::vector<unsigned char> covered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const DamageEvent& event : events) {
        const int x0 = std::max(0, event.area.x);
        const int y0 = std::max(0, event.area.y);
        const int x1 = std::min(width, event.area.x + event.area.width);
        const int y1 = std::min(height, event.area.y + event.area.height);
        for (int y = y0; y < y1; ++y) {
            std::fill_n(covered.begin() + y * width + x0, std::max(0, x1 - x0), 1);
        }
    }
    const auto count = std::count(covered.begin(), covered.end(), 1);
    return static_cast<double>(count) / static_cast<double>(covered.size());
}

// Memory of a process from /proc/PID/smaps_rollup, in KiB; zero where unreadable.
struct Memory {
    long rssKib = 0;
    long pssKib = 0;
};

Memory readMemory(pid_t pid) {
    Memory memory;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    std::string unit;
    while (in >> key) {
        if (key == "Rss:" && in >> value >> unit) {
            memory.rssKib = value;
        } else if (key == "Pss:" && in >> value >> unit) {
            memory.pssKib = value;
        } else {
            in.ignore(1 << 20, '\n');
        }
    }
    return memory;
}

// Voluntary context switches and CPU time summed over all threads of a process.
struct Activity {
    long voluntarySwitches = 0;
    double cpuMs = 0.0;
};

Activity readActivity(pid_t pid) {
    Activity activity;
    const std::string base = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(base.c_str());
    if (dir == nullptr) {
        return activity;
    }
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string task = base + "/" + entry->d_name;
        std::ifstream status(task + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                activity.voluntarySwitches += std::atol(line.c_str() + std::strlen("voluntary_ctxt_switches:"));
            }
        }
        std::ifstream schedstat(task + "/schedstat");
        long long runNs = 0;
        if (schedstat >> runNs) {
            activity.cpuMs += static_cast<double>(runNs) / 1e6;
        }
    }
    closedir(dir);
    return activity;
}

// Escapes a string for a JSON string literal.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Builds one flat JSON object field by field.
class Json {
public:
    void add(const std::string& key, const std::string& rawValue) {
        if (!fields_.empty()) {
            fields_ += ',';
        }
        fields_ += jsonString(key);
        fields_ += ':';
        fields_ += rawValue;
    }
    void add(const std::string& key, double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", value);
        add(key, std::string(buffer));
    }
    void add(const std::string& key, long value) { add(key, std::to_string(value)); }
    void addString(const std::string& key, const std::string& value) { add(key, jsonString(value)); }
    std::string str() const { return "{" + fields_ + "}"; }

private:
    std::string fields_;
};

// The X side of the probe: one connection with DAMAGE and XTEST, the windows it has seen, and an
// event loop that also watches the launched program through a SIGCHLD signalfd. It tracks only
// top-level windows (children of the root) and reads pixels only from the target window.
class Probe {
public:
    explicit Probe(Options options) : options_(std::move(options)) {}

    // Runs the whole measurement and prints the JSON result; returns the exit code.
    int run();

private:
    struct Toplevel {
        bool mapped = false;
        std::vector<DamageEvent> damage;  // since the last map, until the window becomes the target
    };

    enum class Wait { Done, Timeout, ChildExited };

    bool connect();
    xcb_atom_t atom(const char* name);
    std::string windowTitle(xcb_window_t window);
    std::optional<pid_t> windowPid(xcb_window_t window);
    bool spawnChild();
    void handleEvent(xcb_generic_event_t* event, Clock::time_point now);
    Wait waitUntil(Clock::time_point deadline, const std::function<bool()>& done,
                   const std::function<std::optional<Clock::time_point>()>& nextWake = {});
    void settle(int quietMs, int maxMs);
    void fakeKey(xcb_keycode_t code, bool press);
    void tapKey(xcb_keycode_t code);
    void click(int clientX, int clientY);
    std::optional<std::uint32_t> pixel(int x, int y);
    std::uint32_t colourOf(std::uint32_t raw) const;
    std::optional<int> findFormTop();
    bool loadKeycodes();
    void measurePresses(Json& json);
    void measureIdle(Json& json);
    std::string closeWindow();
    void reapChild(int status);

    Options options_;
    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    std::uint8_t damageEventBase_ = 0;
    int signalFd_ = -1;
    pid_t child_ = -1;
    pid_t pid_ = -1;  // the process that owns the window (its _NET_WM_PID), else the child
    bool childExited_ = false;
    int childStatus_ = 0;
    bool weKilled_ = false;

    std::map<xcb_window_t, Toplevel> toplevels_;
    xcb_window_t target_ = XCB_NONE;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    int originX_ = 0;  // target's top-left on the root window
    int originY_ = 0;
    Clock::time_point launch_;
    Clock::time_point mapped_;
    std::vector<DamageEvent> damage_;  // on the target since it was mapped
    xcb_atom_t netWmName_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
    xcb_atom_t netWmPid_ = XCB_NONE;
    xcb_atom_t wmProtocols_ = XCB_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_NONE;
    std::uint32_t redMask_ = 0xff0000;
    std::uint32_t greenMask_ = 0x00ff00;
    std::uint32_t blueMask_ = 0x0000ff;
    std::map<xcb_keysym_t, xcb_keycode_t> keycodes_;
};

// Opens the display and checks for DAMAGE and XTEST; false (with a message) when unusable.
bool Probe::connect() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return false;
    }
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (damage == nullptr || damage->present == 0 || xtest == nullptr || xtest->present == 0) {
        std::fprintf(stderr, "startup_probe: the X server lacks DAMAGE or XTEST\n");
        return false;
    }
    damageEventBase_ = damage->first_event;
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    free(xcb_test_get_version_reply(connection_, xcb_test_get_version(connection_, 2, 2), nullptr));

    netWmName_ = atom("_NET_WM_NAME");
    utf8String_ = atom("UTF8_STRING");
    netWmPid_ = atom("_NET_WM_PID");
    wmProtocols_ = atom("WM_PROTOCOLS");
    wmDeleteWindow_ = atom("WM_DELETE_WINDOW");

    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &mask);
    // Park the pointer in the bottom-right corner so that no hover effect joins the first paint.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen_->root,
                        static_cast<std::int16_t>(screen_->width_in_pixels - 1),
                        static_cast<std::int16_t>(screen_->height_in_pixels - 1), 0);
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return loadKeycodes();
}

// Interns an atom; XCB_NONE on failure.
xcb_atom_t Probe::atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : XCB_NONE;
    free(reply);
    return result;
}

// The window's _NET_WM_NAME, or its WM_NAME when that is unset; empty when it has neither.
std::string Probe::windowTitle(xcb_window_t window) {
    for (const auto& [property, type] : {std::pair{netWmName_, utf8String_}, std::pair{xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_ANY}}}) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 256), nullptr);
        if (reply == nullptr) {
            continue;
        }
        const int length = xcb_get_property_value_length(reply);
        std::string title(static_cast<const char*>(xcb_get_property_value(reply)), static_cast<std::size_t>(std::max(0, length)));
        free(reply);
        if (!title.empty()) {
            return title;
        }
    }
    return {};
}

// The window's _NET_WM_PID, when it has one.
std::optional<pid_t> Probe::windowPid(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<pid_t> pid;
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
        pid = static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply)));
    }
    free(reply);
    return pid;
}

// Starts the command in its own process group, its stdout sent to our stderr so that stdout
// carries only the result. Sets launch_ to the moment just before the spawn.
bool Probe::spawnChild() {
    sigset_t childMask;
    sigemptyset(&childMask);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setsigmask(&attributes, &childMask);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);

    std::vector<char*> argv;
    for (std::string& argument : options_.command) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    launch_ = Clock::now();
    const int error = posix_spawnp(&child_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[0], std::strerror(error));
        return false;
    }
    return true;
}

// Updates the window bookkeeping for one X event received at `now`.
void Probe::handleEvent(xcb_generic_event_t* event, Clock::time_point now) {
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == 0) {
        return;  // An error, e.g. for a window that was destroyed before we reached it.
    }
    if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        const DamageEvent damage{now, {notify->area.x, notify->area.y, notify->area.width, notify->area.height}};
        if (notify->drawable != target_) {
            const auto known = toplevels_.find(notify->drawable);
            if (known != toplevels_.end() && known->second.mapped) {
                known->second.damage.push_back(damage);  // kept in case its title comes later
            }
        } else {
            damage_.push_back(damage);
            if (options_.debug) {
                std::fprintf(stderr, "startup_probe: damage at %.3f ms: %dx%d+%d+%d\n", msBetween(launch_, now),
                             notify->area.width, notify->area.height, notify->area.x, notify->area.y);
            }
        }
        return;
    }
    switch (type) {
    case XCB_CREATE_NOTIFY: {
        const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event);
        if (create->parent != screen_->root) {
            break;
        }
        toplevels_[create->window] = {};
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, create->window, XCB_CW_EVENT_MASK, &mask);
        xcb_damage_create(connection_, xcb_generate_id(connection_), create->window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
        break;
    }
    case XCB_MAP_NOTIFY:
    case XCB_PROPERTY_NOTIFY: {
        xcb_window_t window = XCB_NONE;
        if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->event != screen_->root) {
                break;
            }
            window = map->window;
            toplevels_[window].mapped = true;
            toplevels_[window].damage.clear();
        } else {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->atom != netWmName_ && property->atom != XCB_ATOM_WM_NAME) {
                break;
            }
            window = property->window;
            const auto known = toplevels_.find(window);
            if (known == toplevels_.end() || !known->second.mapped) {
                break;
            }
        }
        if (target_ == XCB_NONE && windowTitle(window) == options_.title) {
            target_ = window;
            mapped_ = now;
            damage_ = std::move(toplevels_[window].damage);  // drawn before its title was right
        }
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        if (unmap->event == screen_->root) {
            toplevels_[unmap->window].mapped = false;
        }
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (destroy->event == screen_->root) {
            toplevels_.erase(destroy->window);
        }
        break;
    }
    default:
        break;
    }
}

// Records the launched program's end from a wait status.
void Probe::reapChild(int status) {
    childExited_ = true;
    childStatus_ = status;
}

// Handles X events and the child's exit until done() holds, the deadline passes or the child
// exits. nextWake, when given, may bring the wake-up forward (e.g. to the end of a quiet gap) so
// that done() is checked then without any event arriving. Blocks in poll(); never sleeps.
Probe::Wait Probe::waitUntil(Clock::time_point deadline, const std::function<bool()>& done,
                             const std::function<std::optional<Clock::time_point>()>& nextWake) {
    const int xFd = xcb_get_file_descriptor(connection_);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const Clock::time_point now = Clock::now();
            handleEvent(event, now);
            free(event);
        }
        if (xcb_connection_has_error(connection_) != 0) {
            std::fprintf(stderr, "startup_probe: lost the X connection\n");
            std::exit(2);
        }
        if (done()) {
            return Wait::Done;
        }
        if (childExited_) {
            return Wait::ChildExited;
        }
        Clock::time_point wake = deadline;
        if (nextWake) {
            if (const auto early = nextWake()) {
                wake = std::min(wake, *early);
            }
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return Wait::Timeout;
        }
        xcb_flush(connection_);
        pollfd fds[2] = {{xFd, POLLIN, 0}, {signalFd_, POLLIN, 0}};
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        poll(fds, 2, static_cast<int>(std::max<long long>(0, timeout)));
        if ((fds[1].revents & POLLIN) != 0) {
            signalfd_siginfo info;
            if (read(signalFd_, &info, sizeof info) < 0) {
                continue;
            }
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                reapChild(status);
            }
        }
    }
}

// Waits until the target has had no damage for quietMs, or at most maxMs. Not a timed path.
void Probe::settle(int quietMs, int maxMs) {
    const Clock::time_point start = Clock::now();
    const auto quietEnd = [&] {
        const Clock::time_point last = damage_.empty() ? start : std::max(start, damage_.back().time);
        return last + std::chrono::milliseconds(quietMs);
    };
    waitUntil(start + std::chrono::milliseconds(maxMs), [&] { return Clock::now() >= quietEnd(); },
              [&] { return std::optional(quietEnd()); });
}

// Reads the keyboard map and remembers the keycodes of the keys the probe types.
bool Probe::loadKeycodes() {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const std::uint8_t first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr);
    if (reply == nullptr) {
        return false;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < std::min(perCode, 2); ++column) {
            const xcb_keysym_t sym = syms[code * perCode + column];
            if (sym != 0 && !keycodes_.contains(sym)) {
                keycodes_[sym] = static_cast<xcb_keycode_t>(first + code);
            }
        }
    }
    free(reply);
    return true;
}

// Sends one XTEST key event.
void Probe::fakeKey(xcb_keycode_t code, bool press) {
    xcb_test_fake_input(connection_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
}

// Presses and releases one key.
void Probe::tapKey(xcb_keycode_t code) {
    fakeKey(code, true);
    fakeKey(code, false);
}

// Moves the pointer to a point of the form area (the client area below the menu bar) and clicks button 1.
void Probe::click(int clientX, int clientY) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen_->root,
                        static_cast<std::int16_t>(originX_ + clientX),
                        static_cast<std::int16_t>(originY_ + options_.menuHeight + clientY), 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

// The colour (0xRRGGBB) of one pixel of the target window, in window coordinates.
std::optional<std::uint32_t> Probe::pixel(int x, int y) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, target_, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 1, 1, ~0U),
        nullptr);
    if (reply == nullptr || xcb_get_image_data_length(reply) < 4) {
        free(reply);
        return std::nullopt;
    }
    std::uint32_t raw = 0;
    std::memcpy(&raw, xcb_get_image_data(reply), 4);
    free(reply);
    return colourOf(raw);
}

// The colour (0xRRGGBB) of a raw 32-bit pixel value of the root visual.
std::uint32_t Probe::colourOf(std::uint32_t raw) const {
    const auto channel = [raw](std::uint32_t mask) {
        if (mask == 0) {
            return 0U;
        }
        const int shift = __builtin_ctz(mask);
        const std::uint32_t value = (raw & mask) >> shift;
        const std::uint32_t max = mask >> shift;
        return max == 0xff ? value : value * 255U / max;
    };
    return (channel(redMask_) << 16) | (channel(greenMask_) << 8) | channel(blueMask_);
}

// Finds where the form area begins: the first row from the top that is one colour across the
// whole window and has the colour of the window's bottom-left pixel, which lies on the form's
// background. The menu bar above it has text in its rows and its own background and bottom line.
// Reads the top rows once, after the first burst of drawing; nothing when the window is not in a
// 32-bit pixel format or no such row lies in the top quarter.
std::optional<int> Probe::findFormTop() {
    const std::optional<std::uint32_t> background = pixel(0, targetHeight_ - 1);
    const int rows = std::min(targetHeight_ / 4, 128);
    if (!background || targetWidth_ <= 0 || rows <= 0) {
        return std::nullopt;
    }
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, target_, 0, 0, static_cast<std::uint16_t>(targetWidth_),
                      static_cast<std::uint16_t>(rows), ~0U),
        nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    const int length = xcb_get_image_data_length(reply);
    const std::size_t stride = static_cast<std::size_t>(length / rows);
    std::optional<int> top;
    if (stride >= static_cast<std::size_t>(targetWidth_) * 4) {
        const std::uint8_t* data = xcb_get_image_data(reply);
        for (int y = 0; y < rows && !top; ++y) {
            bool uniform = true;
            for (int x = 0; x < targetWidth_ && uniform; ++x) {
                std::uint32_t raw = 0;
                std::memcpy(&raw, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
                uniform = colourOf(raw) == *background;
            }
            if (uniform) {
                top = y;
            }
        }
    }
    free(reply);
    return top;
}

// Formats a colour as "r,g,b".
std::string colourText(std::uint32_t colour) {
    return std::to_string(colour >> 16) + "," + std::to_string((colour >> 8) & 0xff) + "," +
           std::to_string(colour & 0xff);
}

// Chooses a date by clicks (first month, first day), then presses Return in the year field with
// alternating years and times each repaint in the new colour. Gives up (reported, not failed) when
// the window is too small for the layout or the first press changes nothing.
void Probe::measurePresses(Json& json) {
    constexpr int monthX = 160, listY = 40, dayX = 424, yearX = 304, yearY = 160;
    constexpr int sampleX = 10, sampleY = 281;  // form-area coordinates of the background probe
    const int windowSampleY = sampleY + options_.menuHeight;
    if (targetWidth_ < yearX + 121 || targetHeight_ < windowSampleY + 1) {
        json.addString("press_status", "skipped: window too small for the main window layout");
        return;
    }
    const std::string digits = "0123456789";
    constexpr xcb_keysym_t returnKey = 0xff0d, endKey = 0xff57, backSpaceKey = 0xff08;
    for (const xcb_keysym_t sym : {returnKey, endKey, backSpaceKey}) {
        if (!keycodes_.contains(sym)) {
            json.addString("press_status", "skipped: keyboard map lacks Return, End or BackSpace");
            return;
        }
    }
    click(monthX + 30, listY + 10);  // Januar
    settle(60, 1000);
    click(dayX + 20, listY + 10);  // 1
    settle(60, 1000);
    click(yearX + 60, yearY + 12);
    settle(1000, 5000);  // a list item is repainted about 0.5 s after a click: let that pass

    std::optional<std::uint32_t> previous = pixel(sampleX, windowSampleY);
    std::vector<std::string> rows;
    long failures = 0;
    for (int press = 0; press <= options_.presses; ++press) {
        const std::string year = press % 2 == 0 ? "1901" : "1902";
        tapKey(keycodes_[endKey]);
        for (int i = 0; i < 4; ++i) {  // the field holds at most four characters
            tapKey(keycodes_[backSpaceKey]);
        }
        for (const char digit : year) {
            tapKey(keycodes_[static_cast<xcb_keysym_t>(digit)]);
        }
        xcb_flush(connection_);
        settle(60, 1000);

        const std::size_t before = damage_.size();
        const Clock::time_point pressed = Clock::now();
        fakeKey(keycodes_[returnKey], true);
        fakeKey(keycodes_[returnKey], false);
        xcb_flush(connection_);
        const auto coveringSample = [&]() -> std::optional<Clock::time_point> {
            for (std::size_t i = before; i < damage_.size(); ++i) {
                if (damage_[i].area.contains(sampleX, windowSampleY)) {
                    return damage_[i].time;
                }
            }
            return std::nullopt;
        };
        const auto burstEnd = [&] {
            const Clock::time_point last = damage_.size() > before ? damage_.back().time : pressed;
            return last + std::chrono::milliseconds(options_.burstGapMs);
        };
        // A burst that does not touch the background may be the line edit only: wait up to 2 s
        // for the background, then for the burst to end.
        waitUntil(pressed + std::chrono::seconds(2),
                  [&] { return coveringSample() && Clock::now() >= burstEnd(); },
                  [&] { return std::optional(coveringSample() ? burstEnd() : pressed + std::chrono::seconds(2)); });
        const std::optional<std::uint32_t> now = pixel(sampleX, windowSampleY);
        const std::optional<Clock::time_point> covered = coveringSample();
        const bool changed = now && previous && *now != *previous;
        const long repaints = static_cast<long>(damage_.size() - before);
        if (press == 0 && (!covered || !changed)) {
            json.addString("press_status", "skipped: Return in the year field did not recolour the background");
            return;
        }
        Json row;
        row.add("ms", covered ? msBetween(pressed, *covered) : -1.0);
        row.add("settled_ms", damage_.size() > before ? msBetween(pressed, damage_.back().time) : -1.0);
        row.add("repaints", repaints);
        row.add("changed", std::string(changed ? "true" : "false"));
        row.addString("colour", now ? colourText(*now) : "");
        row.addString("year", year);
        if (press == 0) {
            json.add("first_press", row.str());  // includes first-use costs; kept apart
        } else {
            rows.push_back(row.str());
            failures += changed && covered ? 0 : 1;
        }
        previous = now;
    }
    std::string list;
    for (const std::string& row : rows) {
        list += list.empty() ? "[" : ",";
        list += row;
    }
    json.add("presses", list.empty() ? std::string("[]") : list + "]");
    json.add("press_failures", failures);
    json.addString("press_status", "ok");
}

// Clicks the first month item so that the focus sits in a list, lets the window settle, then
// counts the program's voluntary context switches, CPU time and repaints over the idle time. Then
// the same with the focus in the year field, where a blinking text cursor is expected to wake it.
void Probe::measureIdle(Json& json) {
    const bool fits = targetWidth_ >= 425 && targetHeight_ >= options_.menuHeight + 185;
    if (fits) {
        click(160 + 30, 40 + 10);
        json.addString("idle_focus", "month list");
    } else {
        json.addString("idle_focus", "none (window too small for the layout)");
    }
    const std::size_t clicked = damage_.size();
    settle(1000, 5000);  // lets the click's own deferred effects (e.g. a delayed item repaint) pass
    json.add("idle_click_repaints", static_cast<long>(damage_.size() - clicked));
    const auto watch = [&](const std::string& prefix) {
        const std::size_t before = damage_.size();
        const Activity start = readActivity(pid_);
        const Clock::time_point begin = Clock::now();
        waitUntil(begin + std::chrono::milliseconds(static_cast<long>(options_.idleSeconds * 1000)), [] { return false; });
        const Activity end = readActivity(pid_);
        json.add(prefix + "seconds", msBetween(begin, Clock::now()) / 1000.0);
        json.add(prefix + "wakeups", end.voluntarySwitches - start.voluntarySwitches);
        json.add(prefix + "cpu_ms", end.cpuMs - start.cpuMs);
        json.add(prefix + "repaints", static_cast<long>(damage_.size() - before));
    };
    watch("idle_");
    if (!fits || childExited_) {
        return;
    }
    click(304 + 60, 160 + 12);
    // A text cursor blinks for as long as the field has the focus: no quiet gap to wait for.
    waitUntil(Clock::now() + std::chrono::seconds(1), [] { return false; });
    watch("idle_year_");
}

// Ends the program: WM_DELETE_WINDOW when the window takes it, else SIGTERM, then SIGKILL, to its
// process group. Returns how it ended ("delete", "term", "kill" or "exited").
std::string Probe::closeWindow() {
    if (childExited_) {
        return "exited";
    }
    bool deleteWindow = false;
    if (target_ != XCB_NONE) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, target_, wmProtocols_, XCB_ATOM_ATOM, 0, 32), nullptr);
        if (reply != nullptr) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int n = xcb_get_property_value_length(reply) / 4;
            deleteWindow = std::find(atoms, atoms + n, wmDeleteWindow_) != atoms + n;
        }
        free(reply);
    }
    const auto exitedWithin = [this](int ms) {
        return waitUntil(Clock::now() + std::chrono::milliseconds(ms), [] { return false; }) == Wait::ChildExited;
    };
    if (deleteWindow) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target_;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, target_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        if (exitedWithin(3000)) {
            return "delete";
        }
    }
    weKilled_ = true;
    kill(-child_, SIGTERM);
    if (exitedWithin(2000)) {
        return "term";
    }
    kill(-child_, SIGKILL);
    exitedWithin(2000);
    return "kill";
}

// Describes a wait status ("exit 0", "signal 11").
std::string statusText(int status) {
    if (WIFEXITED(status)) {
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return "unknown";
}

int Probe::run() {
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGCHLD);
    sigprocmask(SIG_BLOCK, &mask, nullptr);
    signalFd_ = signalfd(-1, &mask, SFD_CLOEXEC);
    if (signalFd_ < 0 || !connect()) {
        return 2;
    }
    const xcb_visualtype_t* visual = nullptr;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen_); depth.rem != 0 && visual == nullptr; xcb_depth_next(&depth)) {
        for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem != 0; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen_->root_visual) {
                visual = v.data;
                break;
            }
        }
    }
    if (visual != nullptr) {
        redMask_ = visual->red_mask;
        greenMask_ = visual->green_mask;
        blueMask_ = visual->blue_mask;
    }

    Json json;
    if (!spawnChild()) {
        return 2;
    }
    const auto finish = [&](const std::string& status, int code) {
        json.addString("status", status);
        if (childExited_) {
            json.addString("exit", statusText(childStatus_));
        }
        std::printf("%s\n", json.str().c_str());
        std::fflush(stdout);
        return code;
    };
    const Clock::time_point timeout = launch_ + std::chrono::milliseconds(static_cast<long>(options_.timeoutSeconds * 1000));

    // 1. The window with the title is mapped.
    const Wait mapWait = waitUntil(timeout, [this] { return target_ != XCB_NONE; });
    if (mapWait != Wait::Done) {
        if (mapWait == Wait::Timeout) {
            closeWindow();
            return finish("timeout: no window titled \"" + options_.title + "\" was mapped", 4);
        }
        const bool clean = WIFEXITED(childStatus_) && WEXITSTATUS(childStatus_) == 0;
        return finish(clean ? "no window: the program exited before showing one" : "failed: the program ended before showing a window",
                      clean ? 3 : 5);
    }
    json.add("map_ms", msBetween(launch_, mapped_));
    pid_ = windowPid(target_).value_or(child_);
    if (xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, target_), nullptr)) {
        targetWidth_ = geometry->width;
        targetHeight_ = geometry->height;
        free(geometry);
    }
    if (xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, target_, screen_->root, 0, 0), nullptr)) {
        originX_ = origin->dst_x;
        originY_ = origin->dst_y;
        free(origin);
    }
    json.add("width", static_cast<long>(targetWidth_));
    json.add("height", static_cast<long>(targetHeight_));

    // 2. The first burst of drawing on it ends: no damage for the burst gap.
    const auto burstEnd = [this] {
        return damage_.empty() ? std::optional<Clock::time_point>{}
                               : std::optional(damage_.back().time + std::chrono::milliseconds(options_.burstGapMs));
    };
    const Wait drawWait = waitUntil(timeout, [&] { return burstEnd() && Clock::now() >= *burstEnd(); }, burstEnd);
    if (drawWait != Wait::Done) {
        if (drawWait == Wait::Timeout) {
            closeWindow();
            return finish("timeout: the window was mapped but never drawn", 4);
        }
        return finish("crash: the program ended while drawing its window", 5);
    }
    const Memory memory = readMemory(pid_);
    json.add("first_damage_ms", msBetween(launch_, damage_.front().time));
    json.add("drawn_ms", msBetween(launch_, damage_.back().time));
    json.add("startup_repaints", static_cast<long>(damage_.size()));
    json.add("coverage", coverage(damage_, targetWidth_, targetHeight_));
    json.add("rss_kib", memory.rssKib);
    json.add("pss_kib", memory.pssKib);
    json.add("threads_cpu_ms", readActivity(pid_).cpuMs);

    // 3. and 4. Key presses and idle wake-ups, when asked for, below the menu bar.
    if (options_.menuHeight < 0 && (options_.presses > 0 || options_.idleSeconds > 0)) {
        const std::optional<int> top = findFormTop();
        options_.menuHeight = top.value_or(0);
        json.addString("form_top_source", top ? "found" : "not found, 0 taken");
    } else if (options_.menuHeight >= 0) {
        json.addString("form_top_source", "given");
    }
    if (options_.menuHeight >= 0) {
        json.add("form_top", static_cast<long>(options_.menuHeight));
    }
    if (options_.presses > 0) {
        measurePresses(json);
    }
    if (options_.idleSeconds > 0 && !childExited_) {
        measureIdle(json);
    }
    if (childExited_) {
        return finish("crash: the program ended while being driven", 5);
    }
    json.addString("close", closeWindow());
    if (!childExited_) {
        return finish("timeout: the program did not end after SIGKILL", 4);
    }
    const bool crashed = WIFSIGNALED(childStatus_) && !weKilled_;
    return finish(crashed ? "crash: the program died on closing" : "ok", crashed ? 5 : 0);
}

// Prints the usage and returns the usage exit code.
int usage() {
    std::fprintf(stderr,
                 "usage: startup_probe [--title T] [--timeout S] [--burst-gap MS] [--presses N]\n"
                 "                     [--idle S] [--menu-height PX] [--debug] -- COMMAND [ARGS...]\n"
                 "--menu-height: rows above the form area (default: the first row from the top\n"
                 "               that is all of the form background's colour)\n");
    return 2;
}

}  // namespace

// Parses the options (see usage()) and runs one measurement.
int main(int argc, char* argv[]) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (argument == "--debug") {
            options.debug = true;
            continue;
        }
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[++i];
        if (argument == "--title") {
            options.title = value;
        } else if (argument == "--timeout") {
            options.timeoutSeconds = std::atof(value.c_str());
        } else if (argument == "--burst-gap") {
            options.burstGapMs = std::atoi(value.c_str());
        } else if (argument == "--presses") {
            options.presses = std::atoi(value.c_str());
        } else if (argument == "--idle") {
            options.idleSeconds = std::atof(value.c_str());
        } else if (argument == "--menu-height") {
            options.menuHeight = std::atoi(value.c_str());
        } else {
            return usage();
        }
    }
    for (; i < argc; ++i) {
        options.command.emplace_back(argv[i]);
    }
    if (options.command.empty() || options.timeoutSeconds <= 0 || options.burstGapMs <= 0) {
        return usage();
    }
    return Probe(std::move(options)).run();
}
