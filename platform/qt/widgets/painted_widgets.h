// The widgets behind the controls that only draw: TBevel, TPanel and TImage.
#pragma once

#include "platform/qt/description.h"

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QWidget>

namespace platform::detail {

// A frame of two lines, shadow and light, lowered or raised.
class BevelWidget : public QWidget {
public:
    BevelWidget(QWidget* parent, TBevelStyle style) : QWidget(parent), style_(style) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelStyle style_;
};

// An area of its colour inside its outer and inner bevels.
class PanelWidget : public QWidget {
public:
    PanelWidget(QWidget* parent, const TPanelProps& props);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPanelBevel inner_;
    TPanelBevel outer_;
    int bevelWidth_;
    QColor color_;
};

// A picture at the size of its drawing for scale 1, from the top-left corner.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, const char* picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    QSize size_;
};

} // namespace platform::detail
