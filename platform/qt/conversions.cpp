#include "platform/qt/conversions.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform::detail {

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) {
        const QPalette palette = QApplication::palette();
        switch (color) {
        case clWindow:
            return palette.color(QPalette::Base);
        case clWindowText:
            return palette.color(QPalette::WindowText);
        case clBtnFace:
        default:
            return palette.color(QPalette::Button);
        }
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QFont ToQFont(const TFontProps& props) {
    const std::string_view name = props.Name;
    QFont font;
    if (name == "MS Sans Serif") {
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    } else if (name == "System") {
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")});
        // DejaVu Sans runs a little wider than the font the layouts were drawn for: at 99 % its
        // captions take the designed widths within a pixel, and none reaches the next control.
        font.setLetterSpacing(QFont::PercentageSpacing, 99);
    } else {
        font.setFamily(QString::fromUtf8(props.Name));
    }
    // A negative height is the character height in pixels; a positive one is in points at 96 dpi.
    font.setPixelSize(props.Height < 0 ? -props.Height : props.Height * 96 / 72);
    font.setBold(props.Style == TFontStyle::Bold);
    return font;
}

void ApplyFontColor(QWidget* widget, TColor color) {
    if (color == clWindowText) {
        return;
    }
    QPalette palette = widget->palette();
    const QColor text = ToQColor(color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }
    widget->setPalette(palette);
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

QString StoredLines(const char* lines) {
    QString text = QString::fromUtf8(lines);
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

} // namespace platform::detail
