#include "platform/qt/form.h"

#include "platform/qt/accessibility.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_host.h"
#include "platform/qt/form_p.h"
#include "platform/qt/label.h"
#include "platform/qt/placement.h"
#include "platform/qt/widgets/form_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

QWidget* MakeFormWindow(TForm& form, const TFormProps& props) {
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

} // namespace

TForm::TForm(const TFormProps& props)
    : TWinControl(*this, MakeFormWindow(*this, props)), props_(props), impl_(std::make_unique<Impl>()),
      color_(props.Color) {
    impl_->window = static_cast<detail::FormWindow*>(Handle());
    impl_->client = new detail::ClientArea(impl_->window);
    impl_->client->SetColor(detail::ToQColor(color_));
    detail::InstallAccessibleRoles();
    const int clientWidth = props.ClientWidth > 0 ? props.ClientWidth : props.Width - 2 * TFrameMetrics::Border;
    const int clientHeight = props.ClientHeight > 0
                                 ? props.ClientHeight
                                 : props.Height - 2 * TFrameMetrics::Border - TFrameMetrics::Caption;
    impl_->window->resize(clientWidth, clientHeight);
    impl_->client->setGeometry(0, 0, clientWidth, clientHeight);
    if (props.BorderStyle == TFormBorderStyle::bsDialog) {
        impl_->window->setFixedSize(clientWidth, clientHeight);
    }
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
        // The lists lay out their items now rather than from a timer after the first frame, which
        // would draw them a second time.
        for (TWinControl* control : tabOrder_) {
            if (auto* list = dynamic_cast<QAbstractItemView*>(control->Handle())) {
                list->doItemsLayout();
            }
        }
        for (TLabel* label : impl_->namingLabels) {
            label->NameFocusControl();
        }
        detail::PrepareAccessibleForm(*this);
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
    // Where a window manager frames the window, move() places the frame, counted by the nominal
    // metrics; without one the window is all there is.
    const QSize outer = detail::WindowManagerFrames() ? nominal : window->size();
    const QRect area = detail::AvailableAreaFor(QRect(impl_->savedPlace, outer));
    impl_->shownPlace = area.isEmpty() ? impl_->savedPlace : detail::FitIntoArea(impl_->savedPlace, outer, area);
    window->move(impl_->shownPlace);
}

void TForm::SavePlace() {
    // Where the window still is where it was shown, the place it was meant for stays remembered:
    // fitting it to a smaller screen did not move it for good.
    const QPoint place = impl_->window->pos();
    if (place != impl_->shownPlace) {
        impl_->savedPlace = place;
    }
}

void TForm::Show() {
    QWidget* window = impl_->window;
    if (!window->isVisible()) {
        PrepareShow();
        window->show();
    }
    window->raise();
    window->activateWindow();
}

int TForm::ShowModal() {
    // A form shows modally once at a time: a second display from inside the first is a fault of
    // the caller. A build without assertions returns at once rather than nest a loop that no
    // Close would end.
    Q_ASSERT_X(modalLoop_ == nullptr, "TForm::ShowModal", "the form is already shown modally");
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
    window->show();
    window->raise();
    window->activateWindow();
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
