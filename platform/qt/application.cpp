#include "platform/qt/application.h"

#include "platform/qt/conversions.h"
#include "platform/qt/destroyed_windows.h"
#include "platform/qt/first_frame.h"
#include "platform/qt/font_config.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/pictures.h"
#include "platform/qt/session_bus.h"
#include "platform/qt/startup_trace.h"
#include "platform/qt/style.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#if defined(__unix__) && !defined(__APPLE__)
#include <unistd.h>
#define TAGWENDER_X11_DESKTOP 1
#endif

namespace platform {

TApplication* Application = nullptr;

namespace {

// The name in the program's own messages, whatever the command line calls it.
constexpr const char* programName = "tagwender";

std::string TitleFrom(const char* argv0) {
    std::string_view path = argv0 != nullptr ? argv0 : "";
    if (const auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) {
        path.remove_suffix(path.size() - dot);
    }
    std::string title(path);
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto c = static_cast<unsigned char>(title[i]);
        title[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return title;
}

[[noreturn]] void NoDisplay() {
    std::fprintf(stderr,
                 "%s: cannot connect to a display. Start it in a desktop session, or under a virtual "
                 "X server: xvfb-run %s\n",
                 programName, programName);
    std::fflush(stderr);
    std::_Exit(1);
}

#ifdef TAGWENDER_X11_DESKTOP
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

// The windows' places are part of the design and a Wayland client cannot place its windows, so the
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
#endif

// The windows' icon, every size decoded for the window manager: the main window's first frame
// does not wait for it.
void SetWindowIcon() {
    QIcon icon;
    const QDir icons(QStringLiteral(":/MAINICON"));
    for (const QString& name : icons.entryList(QDir::Files)) {
        icon.addPixmap(QPixmap::fromImage(detail::ReadPicture(icons.filePath(name))));
    }
    QApplication::setWindowIcon(icon);
    trace::Mark("window icon");
}

// Builds the application's queued forms before the first event by which the user could act on the
// program is delivered. It watches every object through the application object.
class InputWatch : public QObject {
public:
    InputWatch(QObject* parent, TApplication& application) : QObject(parent), application_(application) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::Close:
            application_.CreateDeferredForms();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TApplication& application_;
};

} // namespace

TApplication::TApplication(int argc, char** argv)
    : title_(TitleFrom(argc > 0 ? argv[0] : nullptr)) {
    trace::Mark("application");
#ifdef TAGWENDER_X11_DESKTOP
    ChoosePlatform();
    heldMessages = new std::vector<HeldMessage>();
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
#endif
    detail::FontConfiguration fonts;
    bus_ = std::make_unique<detail::SessionBus>();
    // The menu bar stays in the main window, where the fixed layout counts it, even on a desktop
    // that offers a global menu bar; nor does the program ask that desktop over D-Bus whether it
    // offers one when the menu bar is built.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The command line is not read: the toolkit sees the program name only. The toolkit keeps
    // pointers to both for as long as it runs, so they belong to this object.
    programPath_ = argc > 0 && argv[0] != nullptr ? argv[0] : programName;
    qtArgv_[0] = programPath_.data();
    qtArgv_[1] = nullptr;
    // The toolkit's application object may connect to the session bus itself (an input method, a
    // platform theme); it then comes after the session bus has answered, or has been given up.
    bus_->SettleSession(programName, [&fonts] { fonts.Wait(); });
    app_ = std::make_unique<QApplication>(qtArgc_, qtArgv_.data());
    trace::Mark("toolkit connected");
#ifdef TAGWENDER_X11_DESKTOP
    ReleaseHeldMessages();
#endif
    Application = this;
    detail::SetFormHost(this);
    QApplication::setApplicationName(QString::fromStdString(title_));
    QApplication::setQuitOnLastWindowClosed(false);

    // One look on every desktop: the fixed layouts are drawn for it.
    QApplication::setStyle(detail::CreateStyle());
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(detail::ToQFont(SystemFont));
    fonts.Wait();
    trace::Mark("style");

    detail::InstallMnemonicRule(*app_);
    detail::WatchDestroyedWindows(*app_);

    // The toolkit's own texts (an edit's context menu) in German. Installed before any widget
    // exists, so that no widget has to be told of the change and drawn again.
    auto* translator = new QTranslator(app_.get());
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    trace::Mark("translations");
    // The first control asks the accessibility bridge, which opens the buses.
    bus_->Settle(programName);
}

TApplication::~TApplication() {
    deferred_.clear();
    delete inputWatch_;
    inputWatch_ = nullptr;
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    app_.reset();
    detail::SetFormHost(nullptr);
    Application = nullptr;
    bus_.reset();
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    trace::MarkWindow(form->Window());
    if (forms_.empty()) {
        detail::AfterFirstFrame(form->Window(), [this] {
            SetWindowIcon();
            CreateDeferredForms();
        });
    }
    forms_.push_back(std::move(form));
}

void TApplication::WatchForInput() {
    if (inputWatch_ == nullptr) {
        inputWatch_ = new InputWatch(app_.get(), *this);
        app_->installEventFilter(inputWatch_);
    }
}

void TApplication::CreateDeferredForms() {
    defer_ = false;
    if (inputWatch_ != nullptr) {
        // This may run inside the watch's own filter: it goes once the event has been delivered.
        app_->removeEventFilter(inputWatch_);
        inputWatch_->deleteLater();
        inputWatch_ = nullptr;
    }
    if (deferred_.empty()) {
        return;
    }
    std::vector<std::function<void(TApplication&)>> queued;
    std::swap(queued, deferred_);
    for (const auto& build : queued) {
        build(*this);
    }
    trace::Mark("deferred forms");
}

int TApplication::Run() {
    if (forms_.empty()) {
        return 0;
    }
    terminated_ = false;
    trace::WatchFirstFrame(MainForm()->Window());
    MainForm()->Show();
    trace::Mark("shown");
    QApplication::exec();
    // A drop-down whose opening ended the program shows itself after its handler has returned;
    // it goes with the rest.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    return 0;
}

void TApplication::Terminate() {
    terminated_ = true;
    for (const auto& form : forms_) {
        form->Window()->hide();
    }
    QCoreApplication::exit(0);
}

void TApplication::SetDesktopId(const char* id) {
    QGuiApplication::setDesktopFileName(QString::fromUtf8(id));
}

} // namespace platform
