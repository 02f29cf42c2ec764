// Conversions between the layer's own types and the toolkit's: colours, fonts, texts.
#pragma once

#include "platform/core/graphics.h"
#include "platform/qt/description.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

class QWidget;

namespace platform::detail {

// The colour a TColor names, system colours resolved from the application's palette.
QColor ToQColor(TColor color);
// The stand-in font for a design font.
QFont ToQFont(const TFontProps& font);
// Gives the widget's texts the colour, unless it is the system's window-text colour.
void ApplyFontColor(QWidget* widget, TColor color);
// A UTF-8 text as a QString, and back.
QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);
// The text of lines each ended by '\n', as the descriptions store them, without the last line's
// line break; the breaks between the lines stay.
QString StoredLines(const char* lines);

} // namespace platform::detail
