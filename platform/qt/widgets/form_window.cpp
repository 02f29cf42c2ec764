#include "platform/qt/widgets/form_window.h"

#include "platform/qt/form_p.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

namespace platform::detail {

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The window stays (hidden) so that its native window, place and contents are kept.
    event->ignore();
    form_.Close();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (keyRule_ == nullptr || !keyRule_(form_, event)) {
        QWidget::keyPressEvent(event);
    }
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    CheckFramePlace(form_.Internals());
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutClientArea(form_.Internals(), size());
}

void LayOutClientArea(const TForm::Impl& impl, QSize window) {
    int top = 0;
    if (impl.menuBar != nullptr) {
        top = impl.menuBar->sizeHint().height();
        impl.menuBar->setGeometry(0, 0, window.width(), top);
    }
    if (impl.client != nullptr) {
        impl.client->setGeometry(0, top, window.width(), window.height() - top);
    }
}

void ClientArea::SetColor(const QColor& color) {
    if (color != color_) {
        color_ = color;
        update();
        // Opaque children (the lists) would otherwise be cut out of the repainted area, and the
        // rest would reach the screen as several rectangles: repaint the whole area as one.
        for (QWidget* child : findChildren<QWidget*>()) {
            if (child->autoFillBackground() || child->testAttribute(Qt::WA_OpaquePaintEvent)) {
                child->update();
            }
        }
    }
}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
}

} // namespace platform::detail
