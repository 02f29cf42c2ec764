#include "platform/qt/form.h"

#include "platform/qt/accessibility.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_host.h"
#include "platform/qt/form_p.h"
#include "platform/qt/label.h"
#include "platform/qt/modal_owner.h"
#include "platform/qt/placement.h"
#include "platform/qt/window_system.h"
#include "platform/qt/widgets/form_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

QWidget* MakeFormWindow(TForm& form, const TFormProps& props) {
    // Before the title: Qt 6.8's setWindowTitle already creates the window's accessible interface
    // and keeps it, so a factory installed later would never be asked for this window.
    detail::InstallAccessibleInterfaces();
    auto* window = new detail::FormWindow(form);
    window->setWindowTitle(QString::fromUtf8(props.Caption));
    window->setFont(detail::ToQFont(props.Font));
    detail::ApplyFontColor(window, props.Font.Color);
    if (props.BorderStyle == TFormBorderStyle::bsDialog) {
        window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    } else {
        window->setWindowFlags(Qt::Window);
    }
    window->setAttribute(Qt::WA_QuitOnClose, false);
    return window;
}

// The window manager's frame around a shown window as Qt reads it now: null where there is none,
// and before the window manager has framed the window.
QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

TForm::TForm(const TFormProps& props)
    : TWinControl(*this, MakeFormWindow(*this, props)), props_(props), impl_(std::make_unique<Impl>()),
      color_(props.Color) {
    impl_->window = static_cast<detail::FormWindow*>(Handle());
    impl_->client = new detail::ClientArea(impl_->window);
    impl_->client->SetColor(detail::ToQColor(color_));
    const int clientWidth = props.ClientWidth > 0 ? props.ClientWidth : props.Width - 2 * TFrameMetrics::Border;
    const int clientHeight = props.ClientHeight > 0
                                 ? props.ClientHeight
                                 : props.Height - 2 * TFrameMetrics::Border - TFrameMetrics::Caption;
    impl_->window->resize(clientWidth, clientHeight);
    impl_->client->setGeometry(0, 0, clientWidth, clientHeight);
    if (props.BorderStyle == TFormBorderStyle::bsDialog) {
        impl_->window->setFixedSize(clientWidth, clientHeight);
    }
    // A shown window whose screen changes size is fitted to it again; the place it is meant for
    // stays as it was, so that it comes back there when the screen grows.
    const auto refit = [this] {
        if (impl_->window->isVisible()) {
            SavePlace();
            PlaceForShowing();
        }
    };
    const auto watch = [this, refit](const QScreen* screen) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, impl_->window, refit);
    };
    for (const QScreen* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, impl_->window, watch);
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, impl_->window, refit);
}

TForm::~TForm() {
    delete impl_->window;
}

QWidget* TForm::ClientHandle() const {
    return impl_->client;
}

void TForm::AddControl(TWinControl* control) {
    if (control != this && control->TabOrder() >= 0) {
        tabOrder_.push_back(control);
    }
}

std::string TForm::Caption() const {
    return detail::ToUtf8(impl_->window->windowTitle());
}

void TForm::SetColor(TColor color) {
    color_ = color;
    impl_->client->SetColor(detail::ToQColor(color));
}

bool TForm::Visible() const {
    return impl_->window->isVisible();
}

int TForm::Width() const {
    return impl_->window->width() + 2 * TFrameMetrics::Border;
}

int TForm::Height() const {
    return impl_->window->height() + 2 * TFrameMetrics::Border + TFrameMetrics::Caption;
}

int TForm::ClientWidth() const {
    return impl_->client->width();
}

int TForm::ClientHeight() const {
    return impl_->client->height();
}

void TForm::SetClientHeight(int height) {
    const int width = impl_->client->width();
    if (props_.BorderStyle == TFormBorderStyle::bsDialog) {
        impl_->window->setFixedSize(width, height);
    } else {
        impl_->window->resize(width, height);
    }
    impl_->client->resize(width, height);
}

int TForm::ScreenWorkAreaHeight() const {
    return detail::AvailableAreaFor(impl_->window->frameGeometry()).logical.height();
}

TWinControl* TForm::ActiveControl() const {
    QWidget* focus = impl_->window->focusWidget();
    for (TWinControl* control : tabOrder_) {
        if (control->Handle() == focus) {
            return control;
        }
    }
    return nullptr;
}

void TForm::PrepareShow() {
    if (!impl_->tabOrderApplied) {
        impl_->tabOrderApplied = true;
        std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                         [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
        for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
            QWidget::setTabOrder(tabOrder_[i - 1]->Handle(), tabOrder_[i]->Handle());
        }
    }
    QWidget* window = impl_->window;
    if (!shownBefore_) {
        shownBefore_ = true;
        for (TLabel* label : impl_->namingLabels) {
            label->NameFocusControl();
        }
        detail::ReportMemoEditsAsDescriptionChanges(*this);
        detail::LayOutClientArea(*impl_, window->size());
    }
    PlaceForShowing();
    // The focus goes to the stored active control, or else to the first control in tab order.
    if (props_.ActiveControl != nullptr) {
        props_.ActiveControl(*this).SetFocus();
        return;
    }
    for (TWinControl* control : tabOrder_) {
        QWidget* widget = control->Handle();
        if (widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TForm::PlaceForShowing() {
    QWidget* window = impl_->window;
    const QSize nominal(Width(), Height());
    if (!impl_->placed) {
        impl_->placed = true;
        if (props_.Position == TPosition::poScreenCenter) {
            const QScreen* screen = window->screen() != nullptr ? window->screen() : QApplication::primaryScreen();
            const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
            impl_->savedPlace = detail::CentreInArea(nominal, area);
        } else {
            impl_->savedPlace = QPoint(props_.Left, props_.Top);
        }
    }
    // Where a window manager frames the window, the place is the frame's, whose size is counted by
    // the nominal metrics; without one the window is all there is.
    const bool framed = detail::WindowManagerFrames();
    const QSize outer = framed ? nominal : window->size();
    const detail::ScreenArea area = detail::AvailableAreaFor(QRect(impl_->savedPlace, outer));
    impl_->shownPlace =
        area.logical.isEmpty() ? impl_->savedPlace : detail::FitIntoArea(impl_->savedPlace, outer, area);
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        // Before there is a native window, move() asks the window manager to put the corner of
        // whatever frame it draws at the place.
        impl_->shownClient = impl_->shownPlace;
        window->move(impl_->shownPlace);
        return;
    }
    if (window->isVisible()) {
        const QMargins frame = FrameOf(*window);
        if (!frame.isNull()) {
            impl_->frame = frame;
        }
        if (window->pos() == impl_->shownPlace) {
            impl_->shownClient = window->geometry().topLeft();
            return;
        }
    }
    // Afterwards Qt puts the client area inside the frame it knows; but after a window manager
    // has let go of the hidden window, Qt knows none (openbox moves the client area to where the
    // frame's corner was), and the window would show that frame's height too high. So the client
    // area goes inside the frame seen last, or else the nominal one, and the window manager draws
    // its frame around it.
    QMargins frame = impl_->frame;
    if (frame.isNull() && framed) {
        frame = QMargins(TFrameMetrics::Border, TFrameMetrics::Border + TFrameMetrics::Caption, TFrameMetrics::Border,
                         TFrameMetrics::Border);
    }
    // A window manager that maps a window again with its frame's corner where the client area was
    // asked to be gets the place itself; whether it does shows once the window is framed.
    const bool mapping = !window->isVisible() && framed;
    if (mapping && detail::FrameGoesWhereClientAsked()) {
        frame = QMargins();
    }
    impl_->frameToCheck = mapping;
    impl_->shownClient = impl_->shownPlace + QPoint(frame.left(), frame.top());
    window->setGeometry(QRect(impl_->shownClient, window->size()));
    detail::FitIntoWorkArea(*window);
}

void detail::CheckFramePlace(TForm::Impl& impl) {
    if (!impl.checkFrame || FrameOf(*impl.window).isNull()) {
        return;
    }
    impl.checkFrame = false;
    const QPoint corner = impl.window->pos();
    if (corner != impl.shownPlace && corner == impl.shownClient) {
        NoteFrameGoesWhereClientAsked();
        impl.window->move(impl.shownPlace);
    }
}

void TForm::MapWindow() {
    QWidget* window = impl_->window;
    window->show();
    detail::FitIntoWorkArea(*window);
    // The frame is checked from the window manager's answers to the mapping on, not from what the
    // toolkit still knows of an earlier frame.
    impl_->checkFrame = std::exchange(impl_->frameToCheck, false);
    window->raise();
    window->activateWindow();
}

void TForm::SavePlace() {
    // While the window is where it was shown, the place it was meant for stays remembered: fitting
    // it to a smaller screen did not move it for good. It is there while its frame is at the place
    // shown, or while its client area is where it was put (before the window manager has framed
    // it, and where the window manager's frame differs from the one expected).
    const QWidget& window = *impl_->window;
    const QMargins frame = FrameOf(window);
    if (!frame.isNull()) {
        impl_->frame = frame;
    }
    const QPoint place = window.pos();
    if (place != impl_->shownPlace && window.geometry().topLeft() != impl_->shownClient) {
        impl_->savedPlace = place;
    }
}

void TForm::Show() {
    QWidget* window = impl_->window;
    if (!window->isVisible()) {
        PrepareShow();
        MapWindow();
        return;
    }
    window->raise();
    window->activateWindow();
}

int TForm::ShowModal() {
    // A form shows modally once at a time: a second display from inside the first returns at once
    // rather than nest a loop that no Close would end.
    if (modalLoop_ != nullptr || detail::FormHost().Ending()) {
        return mrNone;
    }
    QWidget* window = impl_->window;
    if (window->isVisible()) {
        SavePlace();
        window->hide();
    }
    modalResult_ = mrNone;
    window->setWindowModality(Qt::ApplicationModal);
    PrepareShow();
    detail::OwnByActiveWindow(*window);
    MapWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    if (window->isVisible()) {
        SavePlace();
        window->hide();
    }
    window->setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::Close() {
    if (detail::FormHost().IsMainForm(*this)) {
        detail::FormHost().MainFormClosed();
        return;
    }
    QWidget* window = impl_->window;
    if (window->isVisible()) {
        SavePlace();
        window->hide();
    }
    if (modalLoop_ != nullptr) {
        modalLoop_->exit(0);
    }
}

} // namespace platform
