#include "platform/qt/display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform::detail {

namespace {

// The name in the program's own messages.
const char* programName = "tagwender";

[[noreturn]] void NoDisplay() {
    std::fprintf(stderr,
                 "%s: cannot connect to a display. Start it in a desktop session, or under a virtual "
                 "X server: xvfb-run %s\n",
                 programName, programName);
    std::fflush(stderr);
    std::_Exit(1);
}

QtMessageHandler previousHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;

// Passes one message on to the handler that stood before the start-up one. A fatal message goes
// on as a critical one, so that printing it does not abort the program.
void PassOn(QtMsgType type, const QByteArray& category, const QString& text) {
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    const QtMsgType shown = type == QtFatalMsg ? QtCriticalMsg : type;
    if (previousHandler != nullptr) {
        previousHandler(shown, context, text);
    } else {
        qt_message_output(shown, context, text);
    }
}

// The platform plugin a toolkit message says it could not find or load, and which of the two.
struct PluginFault {
    QString plugin;
    bool found = false; // found, but it could not be loaded
};

std::optional<PluginFault> PluginFaultIn(const QString& message) {
    for (const bool found : {false, true}) {
        const QLatin1String lead = found ? QLatin1String("Could not load the Qt platform plugin \"")
                                         : QLatin1String("Could not find the Qt platform plugin \"");
        const qsizetype start = message.indexOf(lead);
        if (start < 0) {
            continue;
        }
        const qsizetype nameStart = start + lead.size();
        const qsizetype nameEnd = message.indexOf(QLatin1Char('"'), nameStart);
        if (nameEnd >= 0) {
            return PluginFault{message.mid(nameStart, nameEnd - nameStart), found};
        }
    }
    return std::nullopt;
}

// Ends a start that failed with the toolkit's fatal message. Where the window system could not be
// reached, one line says so; otherwise the toolkit's own lines come first, then one line of ours
// that names what failed. Exit code 1, never an abort.
[[noreturn]] void FailedStart(const QMessageLogContext& context, const QString& message) {
    std::vector<HeldMessage> held;
    if (heldMessages != nullptr) {
        std::swap(held, *heldMessages);
    }
    std::optional<PluginFault> fault;
    for (const HeldMessage& line : held) {
        if (line.text.contains(QLatin1String("could not connect to display"))) {
            NoDisplay();
        }
        if (!fault) {
            fault = PluginFaultIn(line.text);
        }
    }
    for (const HeldMessage& line : held) {
        PassOn(line.type, line.category, line.text);
    }
    PassOn(QtFatalMsg, QByteArray(context.category != nullptr ? context.category : ""), message);
    if (fault) {
        const QByteArray plugin = fault->plugin.toLocal8Bit();
        std::fprintf(stderr,
                     fault->found ? "%s: the window system plugin \"%s\" was found but cannot be loaded.\n"
                                  : "%s: there is no window system plugin \"%s\" (QT_QPA_PLATFORM names "
                                    "it); the lines above list those there are.\n",
                     programName, plugin.constData());
    } else {
        std::fprintf(stderr, "%s: the window system could not be started.\n", programName);
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// While the toolkit connects to the window system, its messages are held back: a start that fails
// ends in FailedStart, which decides what to show of them.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && heldMessages != nullptr) {
        FailedStart(context, message);
    }
    if (heldMessages == nullptr) {
        if (previousHandler != nullptr) {
            previousHandler(type, context, message);
        }
        return;
    }
    heldMessages->push_back({type, QByteArray(context.category != nullptr ? context.category : ""), message});
}

// Passes the held messages on, now that the connection stands.
void ReleaseHeldMessages() {
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> held;
    std::swap(held, *heldMessages);
    delete heldMessages;
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        PassOn(message.type, message.category, message.text);
    }
}

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The windows' places are part of their fixed layout and a Wayland client cannot place its windows, so the
// program runs through XWayland unless the user has chosen a platform.
void ChoosePlatform() {
    if (HasEnv("QT_QPA_PLATFORM")) {
        return;
    }
    if (HasEnv("DISPLAY")) {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        return;
    }
    if (!HasEnv("WAYLAND_DISPLAY")) {
        NoDisplay();
    }
}

} // namespace

void PrepareDisplay(const char* program) {
    programName = program;
    ChoosePlatform();
    heldMessages = new std::vector<HeldMessage>();
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
}

void DisplayConnected() {
    ReleaseHeldMessages();
}

} // namespace platform::detail
