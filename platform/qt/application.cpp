#include "platform/qt/application.h"

#include "platform/qt/conversions.h"
#include "platform/qt/destroyed_windows.h"
#include "platform/qt/display.h"
#include "platform/qt/first_frame.h"
#include "platform/qt/font_config.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/pictures.h"
#include "platform/qt/session_bus.h"
#include "platform/qt/startup_trace.h"
#include "platform/qt/style.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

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

// A translator that reads its catalogue at the first lookup of a text. The toolkit asks for its
// layout direction as soon as a translator is installed: the answer for a German catalogue, left
// to right, is given without reading it.
class CatalogueOnDemand : public QTranslator {
public:
    CatalogueOnDemand(QObject* parent, QString path) : QTranslator(parent), path_(std::move(path)) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override {
        if (std::strcmp(context, "QGuiApplication") == 0 && std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0) {
            return {};
        }
        // A catalogue that cannot be read leaves the toolkit's texts in English, as before.
        std::call_once(loaded_, [this] { static_cast<void>(catalogue_.load(path_)); });
        return catalogue_.translate(context, sourceText, disambiguation, n);
    }
    bool isEmpty() const override { return false; }

private:
    QString path_;
    mutable std::once_flag loaded_;
    mutable QTranslator catalogue_;
};

} // namespace

TApplication::TApplication(int argc, char** argv)
    : title_(TitleFrom(argc > 0 ? argv[0] : nullptr)) {
    trace::Mark("application");
    detail::PrepareDisplay(programName);
    detail::LeaveOutDesktopPortal();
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
    detail::DisplayConnected();
    Application = this;
    detail::SetFormHost(this);
    QApplication::setApplicationName(QString::fromStdString(title_));
    QApplication::setQuitOnLastWindowClosed(false);

    // One look on every desktop and theme: the fixed layouts are drawn for it.
    QApplication::setStyle(detail::CreateStyle());
    QApplication::setPalette(detail::StandardPalette());
    QApplication::setFont(detail::ToQFont(SystemFont));
    fonts.Wait();
    trace::Mark("style");

    detail::InstallMnemonicRule(*app_);
    detail::WatchDestroyedWindows(*app_);

    // The toolkit's own texts (an edit's context menu) in German. Installed before any widget
    // exists, so that no widget has to be told of the change and drawn again; read when first
    // needed.
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (QFile::exists(catalogue)) {
        QApplication::installTranslator(new CatalogueOnDemand(app_.get(), catalogue));
    } else {
        // The package depends on the catalogue's; a build run elsewhere may lack it.
        std::fprintf(stderr, "%s: %s is missing, so the text field's menu is in English\n", programName,
                     qPrintable(catalogue));
        std::fflush(stderr);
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
