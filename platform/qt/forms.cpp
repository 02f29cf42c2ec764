/*
 * Builds forms and their controls on Qt widgets. A control's constructor creates its widget from a
 * props record and registers with the form: in the tab order, or in the private lists of buttons,
 * naming labels and menu entries. Nothing is ordered or cross-linked until the first showing, when
 * PrepareShow sorts the tab order, resolves the labels' focus controls and places the window. Show
 * and ShowModal both go through PrepareShow; Close saves the place, hides the window and ends a
 * running modal loop. User actions arrive as Qt signals or key events and reach the stored
 * handlers through the Click methods.
 */
#include "platform/qt/forms.h"

#include "platform/qt/application.h"
#include "platform/qt/widgets_p.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

namespace platform {

namespace detail {

// System colours are looked up in the application palette at the time of the call. Other values
// hold red in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) {
        const QPalette palette = QApplication::palette();
        switch (color) {
        case clWindow:
            return palette.color(QPalette::Base);
        case clWindowText:
            return palette.color(QPalette::WindowText);
        // A system colour without a case of its own also gets the button colour.
        case clBtnFace:
        default:
            return palette.color(QPalette::Button);
        }
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Two font names are mapped to families listed in order of preference; other names pass through
// unchanged. The size is set in pixels: a Height of -11 gives 11 pixels, while 12 gives 12 * 96 /
// 72 = 16. The division truncates, so 10 gives 13.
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

// The length is passed along, so the view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

namespace {

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The default text colour leaves the palette alone, so the widget keeps what it inherits. Other
// colours are set for the active and inactive groups only; the disabled group is left out so that
// a disabled widget still looks disabled.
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

} // namespace

// Lines ended by '\n', as the descriptions store them, joined into one text.
QString JoinLines(const char* lines) {
    // Only one final line end is dropped: "a\nb\n" becomes "a\nb", which later splits into two
    // lines rather than three. A description ending in two line ends therefore keeps its last
    // empty line.
    QString text = QString::fromUtf8(lines);
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

// The result is a null image when the file is missing or is not a PNG.
QImage ReadPicture(const QString& name) {
    // Told the format and not to guess, the reader uses the built-in PNG decoder; left to guess,
    // it first loads every image format plugin to ask whether it knows the file.
    QImageReader reader(name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A picture that cannot be read adds nothing, so the icon stays null if no drawing loads. Callers
// test for that instead of getting an error.
QIcon LoadPicture(const QString& name) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ReadPicture(name)));
    // The drawing for scale 2 stands beside it as name@2x.png, whatever the scale at start.
    QString large = name;
    large.insert(large.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    if (QFile::exists(large)) {
        icon.addPixmap(QPixmap::fromImage(ReadPicture(large)));
    }
    return icon;
}

namespace {

// The glyphs, decoded once per application object and shared by every button of their kind.
class GlyphCache : public QObject {
public:
    using QObject::QObject;
    QIcon ok;
    QIcon close;
    QIcon help;
};

// The cache is a child of the application object, so its pixmaps are released with it. The
// QPointer then turns null by itself, and a later application object gets a fresh cache instead of
// a dangling one.
QIcon GlyphFor(TBitBtnKind kind) {
    static QPointer<GlyphCache> cache;
    if (cache == nullptr) {
        cache = new GlyphCache(QCoreApplication::instance());
    }
    const auto load = [](QIcon& icon, const char* name) {
        // An icon that failed to load is still null, so the next button of that kind tries again.
        if (icon.isNull()) {
            icon = LoadPicture(QString::fromLatin1(name));
        }
        return icon;
    };
    switch (kind) {
    case TBitBtnKind::bkOK:
        return load(cache->ok, ":/glyphs/ok.png");
    case TBitBtnKind::bkClose:
        return load(cache->close, ":/glyphs/close.png");
    case TBitBtnKind::bkHelp:
        return load(cache->help, ":/glyphs/help.png");
    case TBitBtnKind::bkCustom:
        break;
    }
    return {};
}

// These captions serve buttons whose description has a null caption. The & marks the Alt letter,
// and a custom button gets an empty caption.
const char* CaptionFor(TBitBtnKind kind) {
    switch (kind) {
    case TBitBtnKind::bkOK:
        return "OK";
    case TBitBtnKind::bkClose:
        return "&Close";
    case TBitBtnKind::bkHelp:
        return "&Help";
    case TBitBtnKind::bkCustom:
        break;
    }
    return "";
}

// In device-independent pixels. Layout and painting both use it, so the room reserved and the
// glyph drawn stay equal.
constexpr int GlyphSize = 18;

} // namespace

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

// Close decides what the request means: terminate for the main form, otherwise hide the window and
// end its modal loop.
void FormWindow::closeEvent(QCloseEvent* event) {
    // The window stays (hidden) so that its native window, place and contents are kept.
    event->ignore();
    form_.Close();
}

// Receives the keys that the focused child ignored, such as Enter from a memo that does not want
// returns. Enter is consumed even when the default button is absent, hidden or disabled, so it
// goes no further.
void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        TBitBtn* button = form_.DefaultButton();
        if (button != nullptr && button->Visible() && button->Enabled()) {
            button->Click();
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // no cancel button
        return;
    }
    QWidget::keyPressEvent(event);
}

// No Qt layout manages the menu bar and client area, so they are fitted again after each change of
// size.
void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutClientArea(form_.Internals(), size());
}

// The menu bar takes its preferred height from the top and the client area gets the rest. In a 400
// x 300 window with a bar 22 high, the client area is 400 x 278 at y = 22. The window does not
// grow to make up for the bar.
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

// Setting the colour already in use causes no repaint.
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

// Enter has three outcomes. Without wantReturns_ it is ignored and travels up to
// FormWindow::keyPressEvent; in a read-only memo it is swallowed, so the default button is not
// pressed either; otherwise the base class inserts the line break.
void MemoWidget::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        if (!wantReturns_) {
            event->ignore(); // on to the form's default button
            return;
        }
        if (isReadOnly()) {
            event->accept(); // a line break that cannot be made
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Two one-pixel rectangles, offset by one pixel, make an etched line. A drawn rectangle covers one
// pixel more than its given size, hence the - 2: at a width of 100 the first covers columns 0 to
// 98 and the second 1 to 99, which stays inside the widget. The second is painted over the first
// where they cross.
void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const bool lowered = style_ == TBevelStyle::bsLowered;
    painter.setPen(lowered ? shadow : light);
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.setPen(lowered ? light : shadow);
    painter.drawRect(1, 1, width() - 2, height() - 2);
}

// A system colour is resolved here, at construction, not at each painting.
PanelWidget::PanelWidget(QWidget* parent, const TPanelProps& props)
    : QWidget(parent), inner_(props.BevelInner), outer_(props.BevelOuter), bevelWidth_(props.BevelWidth),
      color_(ToQColor(props.Color)) {}

// The bevels are nested rings. drawBevel shrinks the shared frame by one pixel after each ring, so
// the inner bevel starts where the outer one ended: with a width of 2, the outer takes rings 0 and
// 1 and the inner rings 2 and 3. The outer must be drawn first. A bevel of bvNone takes no room.
void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    QRect frame = rect();
    const auto drawBevel = [&](TPanelBevel bevel) {
        if (bevel == TPanelBevel::bvNone) {
            return;
        }
        const QColor topLeft = bevel == TPanelBevel::bvRaised ? light : shadow;
        const QColor bottomRight = bevel == TPanelBevel::bvRaised ? shadow : light;
        for (int i = 0; i < bevelWidth_; ++i) {
            painter.setPen(topLeft);
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
            // Drawn after the top and left lines, so the bottom-left and top-right corner pixels
            // take this colour.
            painter.setPen(bottomRight);
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topRight(), frame.bottomRight());
            frame.adjust(1, 1, -1, -1);
        }
    };
    drawBevel(outer_);
    drawBevel(inner_);
}

ImageWidget::ImageWidget(QWidget* parent, const char* picture) : QWidget(parent) {
    const QString name = QString::fromUtf8(picture);
    // Without a picture name the icon stays null and paintEvent draws nothing.
    if (!name.isEmpty()) {
        icon_ = LoadPicture(name);
        // Its own size is that of its drawing for scale 1, the smallest.
        const QList<QSize> sizes = icon_.availableSizes();
        if (!sizes.isEmpty()) {
            size_ = *std::min_element(sizes.begin(), sizes.end(),
                                      [](QSize a, QSize b) { return a.width() < b.width(); });
        }
    }
}

// The picture is drawn at its own size in the top-left corner, not stretched to the widget.
// Passing the device pixel ratio lets the icon choose the larger drawing on a scaled screen.
void ImageWidget::paintEvent(QPaintEvent*) {
    if (icon_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, icon_.pixmap(size_, devicePixelRatioF()));
}

// The TBitBtn is still being constructed when this runs, so only the reference may be stored; its
// methods must not be called here.
BitBtnWidget::BitBtnWidget(QWidget* parent, TBitBtn& button, const QIcon& glyph, int margin, int spacing)
    : QPushButton(parent), button_(button), margin_(margin), spacing_(spacing) {
    setIcon(glyph);
    setIconSize(QSize(GlyphSize, GlyphSize));
}

BitBtnWidget::Layout BitBtnWidget::ComputeLayout() const {
    // The glyph left of the caption, placed by Margin and Spacing; both centred vertically.
    const QString caption = text();
    // The & marks are not drawn, so they are left out of the measured width.
    const int textWidth = QFontMetrics(font()).horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
    const int glyphWidth = icon().isNull() ? 0 : GlyphSize;
    int glyphLeft = 0;
    int textLeft = 0;
    // A negative margin means the glyph and caption are centred; otherwise the glyph starts at the
    // margin. A negative spacing asks for the free room to be shared out instead of using a fixed
    // gap.
    if (margin_ < 0) {
        if (spacing_ < 0) {
            // Equal room before, between and after. With a width of 100, a glyph of 18 and a text
            // of 40, space is 42 / 3 = 14: the glyph starts at 14 and the text at 46, ending at
            // 86.
            const int space = (width() - glyphWidth - textWidth) / 3;
            glyphLeft = space;
            textLeft = glyphLeft + glyphWidth + space;
        } else {
            // Without a glyph there is nothing to keep apart, and a gap would push the caption off
            // centre. With a glyph of 18, a spacing of 4 and a text of 40 in a width of 100, the
            // glyph starts at 19 and the text at 41.
            const int gap = glyphWidth == 0 ? 0 : spacing_;
            glyphLeft = (width() - (glyphWidth + gap + textWidth)) / 2;
            textLeft = glyphLeft + glyphWidth + gap;
        }
    } else {
        glyphLeft = margin_;
        if (spacing_ < 0) {
            // The caption is centred in what is left beside the glyph. With a width of 100, a
            // margin of 6, a glyph of 18 and a text of 40, room is 76 and the text starts at 24 +
            // 18 = 42.
            const int room = width() - (margin_ + glyphWidth);
            textLeft = margin_ + glyphWidth + (room - textWidth) / 2;
        } else {
            textLeft = margin_ + glyphWidth + spacing_;
        }
    }
    Layout layout;
    // Without a glyph its rectangle stays null, which paintEvent takes as the sign to draw none.
    if (glyphWidth > 0) {
        layout.glyph = QRect(glyphLeft, (height() - GlyphSize) / 2, GlyphSize, GlyphSize);
    }
    layout.caption = QRect(textLeft, 0, textWidth, height());
    return layout;
}

// The style draws only the button's bevel; glyph, caption and focus frame are painted here at the
// places ComputeLayout gives. The caption must be copied before the option's text is cleared.
void BitBtnWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const Layout layout = ComputeLayout();
    // While the button is held down, glyph and caption move together one pixel right and down.
    const int shift = isDown() ? 1 : 0;
    if (!layout.glyph.isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = icon().pixmap(QSize(GlyphSize, GlyphSize), devicePixelRatioF(), mode);
        painter.drawPixmap(layout.glyph.topLeft() + QPoint(shift, shift), pixmap);
    }
    const QRect textRect = layout.caption.translated(shift, shift).adjusted(0, 0, 1, 0);
    // The caption still holds its & here; the mnemonic flag makes the style interpret it instead
    // of printing it.
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace detail

using detail::FromUtf8;
using detail::JoinLines;
using detail::ToUtf8;

// ---- TControl -------------------------------------------------------------------------------

TControl::TControl(TForm& form, QWidget* widget) : form_(&form), widget_(widget) {}

// The position is relative to the parent widget, as the descriptions give it.
int TControl::Left() const {
    return widget_->x();
}
int TControl::Top() const {
    return widget_->y();
}
int TControl::Width() const {
    return widget_->width();
}
int TControl::Height() const {
    return widget_->height();
}
// Qt counts a widget as visible only while its ancestors are shown too, so a control on a hidden
// form reports false. Enabled likewise depends on the ancestors.
bool TControl::Visible() const {
    return widget_->isVisible();
}
bool TControl::Enabled() const {
    return widget_->isEnabled();
}
void TControl::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

// TForm uses this constructor for itself and is not registered as a control; the next one
// registers the new control with its form.
TWinControl::TWinControl(TForm& form, QWidget* widget, int tabOrder)
    : TControl(form, widget), tabOrder_(tabOrder) {}

TWinControl::TWinControl(TWinControl* parent, QWidget* widget, int tabOrder)
    : TControl(parent->Form(), widget), tabOrder_(tabOrder) {
    // The derived part of the control is not built yet, so AddControl may only read the tab order
    // and keep the pointer.
    Form().AddControl(this);
}

// Also works while the window is hidden: Qt remembers the widget and gives it the focus once the
// window is activated. PrepareShow relies on this.
void TWinControl::SetFocus() {
    Handle()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return Handle()->hasFocus();
}

// ---- controls -------------------------------------------------------------------------------

namespace {

template <class Props>
void Place(QWidget* widget, const Props& props) {
    widget->setGeometry(props.Left, props.Top, props.Width, props.Height);
}

// Plain text keeps Qt from reading a caption that looks like markup as rich text. With ParentFont
// the label is left to inherit the window's font and colour.
QLabel* MakeLabel(TWinControl* parent, const TLabelProps& props) {
    auto* label = new QLabel(parent->ClientHandle());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(props.WordWrap);
    if (!props.ParentFont) {
        label->setFont(detail::ToQFont(props.Font));
        detail::ApplyFontColor(label, props.Font.Color);
    }
    return label;
}

} // namespace

TLabel::TLabel(TWinControl* parent, const TLabelProps& props)
    : TControl(parent->Form(), MakeLabel(parent, props)), autoSize_(props.AutoSize),
      focusControlRef_(props.FocusControl) {
    // The geometry must be set before the caption: SetCaption resizes an auto-sized label, and a
    // wrapping one computes its height from the width set here.
    Place(Handle(), props);
    SetCaption(props.Caption);
    // The named control may not exist yet, so the label is only noted here and PrepareShow
    // resolves it.
    if (focusControlRef_ != nullptr) {
        Form().Internals().namingLabels.push_back(this);
    }
}

void TLabel::NameFocusControl() {
    // The controls a description names are all built by the first showing, whatever their order.
    focusControl_ = &focusControlRef_(Form());
    focusControl_->Handle()->setAccessibleName(static_cast<QLabel*>(Handle())->text());
}

std::string TLabel::Caption() const {
    return ToUtf8(static_cast<QLabel*>(Handle())->text());
}

void TLabel::SetCaption(std::string_view caption) {
    auto* label = static_cast<QLabel*>(Handle());
    const QString text = FromUtf8(caption);
    label->setText(text);
    // Null until NameFocusControl has run; that call picks up whatever caption is current by then.
    if (focusControl_ != nullptr) {
        focusControl_->Handle()->setAccessibleName(text);
    }
    // An empty caption leaves the size as it was instead of collapsing the label.
    if (!autoSize_ || text.isEmpty()) {
        return;
    }
    // The label keeps its top-left corner; a wrapping label keeps its width too.
    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
        label->resize(label->width(), label->heightForWidth(label->width()));
    } else {
        label->resize(metrics.horizontalAdvance(text), metrics.height());
    }
}

TEdit::TEdit(TWinControl* parent, const TEditProps& props)
    : TWinControl(parent, new QLineEdit(parent->ClientHandle()), props.TabOrder) {
    auto* edit = static_cast<QLineEdit*>(Handle());
    Place(edit, props);
    // Set before the text, so the initial text is held to the limit too. Zero or less keeps the
    // line edit's own limit.
    if (props.MaxLength > 0) {
        edit->setMaxLength(props.MaxLength);
    }
    edit->setText(QString::fromUtf8(props.Text));
}

std::string TEdit::Text() const {
    return ToUtf8(static_cast<QLineEdit*>(Handle())->text());
}

void TEdit::SetText(std::string_view text) {
    static_cast<QLineEdit*>(Handle())->setText(FromUtf8(text));
}

int TEdit::MaxLength() const {
    return static_cast<QLineEdit*>(Handle())->maxLength();
}

// The items are stored as lines: "a\nb\n" gives the two items "a" and "b". Without JoinLines the
// final line end would add an empty third one.
TListBox::TListBox(TWinControl* parent, const TListBoxProps& props)
    : TWinControl(parent,
                  new detail::ListBoxWidget(parent->ClientHandle(), JoinLines(props.Items).split(QLatin1Char('\n')),
                                            props.ItemHeight),
                  props.TabOrder) {
    Place(Handle(), props);
}

int TListBox::ItemIndex() const {
    return static_cast<const detail::ListBoxWidget*>(Handle())->selectedRow();
}

void TListBox::SetItemIndex(int index) {
    static_cast<detail::ListBoxWidget*>(Handle())->selectRow(index);
}

int TListBox::Count() const {
    return static_cast<const detail::ListBoxWidget*>(Handle())->count();
}

std::string TListBox::Item(int index) const {
    return ToUtf8(static_cast<const detail::ListBoxWidget*>(Handle())->item(index));
}

TMemo::TMemo(TWinControl* parent, const TMemoProps& props)
    : TWinControl(parent, new detail::MemoWidget(parent->ClientHandle(), props.WantReturns), props.TabOrder) {
    auto* memo = static_cast<QPlainTextEdit*>(Handle());
    Place(memo, props);
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWidth(1);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(props.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Tab moves to the next control instead of entering a tab character, so the keyboard can leave
    // the memo.
    memo->setTabChangesFocus(true);
    memo->setReadOnly(props.ReadOnly);
    QPalette palette = memo->palette();
    const QColor base = detail::ToQColor(props.Color);
    // The disabled group is included, so a disabled memo keeps its described background.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, base);
    }
    // A memo is disabled to keep the focus and input out of it, not to hide its text: it keeps
    // its text colour, which grey on a bright memo colour would not leave readable.
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    memo->setPalette(palette);
    memo->setPlainText(JoinLines(props.Lines));
    memo->setEnabled(props.Enabled);
}

// An empty memo gives one empty line, not an empty list, because splitting an empty text yields
// one part.
std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    const QStringList parts = static_cast<QPlainTextEdit*>(Handle())->toPlainText().split(QLatin1Char('\n'));
    lines.reserve(static_cast<std::size_t>(parts.size()));
    for (const QString& line : parts) {
        lines.push_back(ToUtf8(line));
    }
    return lines;
}

std::string TMemo::Text() const {
    return ToUtf8(static_cast<QPlainTextEdit*>(Handle())->toPlainText());
}

bool TMemo::ReadOnly() const {
    return static_cast<QPlainTextEdit*>(Handle())->isReadOnly();
}

TBevel::TBevel(TWinControl* parent, const TBevelProps& props)
    : TControl(parent->Form(), new detail::BevelWidget(parent->ClientHandle(), props.Style)) {
    Place(Handle(), props);
    // Mouse events pass through to whatever lies under the bevel, so a bevel drawn around or over
    // controls does not block them.
    Handle()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TPanel::TPanel(TWinControl* parent, const TPanelProps& props)
    : TWinControl(parent, new detail::PanelWidget(parent->ClientHandle(), props), props.TabOrder) {
    Place(Handle(), props);
    // A panel may have a place in the tab order but cannot take the focus; PrepareShow's search
    // for the first control passes over it.
    Handle()->setFocusPolicy(Qt::NoFocus);
}

TImage::TImage(TWinControl* parent, const TImageProps& props)
    : TControl(parent->Form(), new detail::ImageWidget(parent->ClientHandle(), props.Picture)) {
    Place(Handle(), props);
}

TBitBtn::TBitBtn(TWinControl* parent, const TBitBtnProps& props)
    : TWinControl(parent,
                  new detail::BitBtnWidget(parent->ClientHandle(), *this, detail::GlyphFor(props.Kind),
                                           props.Margin, props.Spacing),
                  props.TabOrder),
      kind_(props.Kind), margin_(props.Margin), spacing_(props.Spacing), onClick_(props.OnClick) {
    auto* button = static_cast<QPushButton*>(Handle());
    Place(button, props);
    // Only a null caption selects the kind's standard one; an empty string is kept as an empty
    // caption.
    button->setText(QString::fromUtf8(props.Caption != nullptr ? props.Caption : detail::CaptionFor(kind_)));
    if (!props.ParentFont) {
        button->setFont(detail::ToQFont(props.Font));
        detail::ApplyFontColor(button, props.Font.Color);
    }
    // Enter on a focused button presses that button, not the default one.
    button->setAutoDefault(true);
    button->setDefault(Default());
    // The widget is the connection's context, so the connection ends with it. Mouse and keyboard
    // presses thus take the same path as FormWindow's call of Click for Enter.
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
    Form().Internals().buttons.push_back(this);
    if (Default()) {
        Form().SetDefaultButton(this);
    }
}

std::string TBitBtn::Caption() const {
    return ToUtf8(static_cast<QPushButton*>(Handle())->text());
}

// The kind decides what follows. A close button closes the form without calling its handler; an OK
// button calls its handler and then ends a modal showing; help and custom buttons only call their
// handler.
void TBitBtn::Click() {
    // A handler may show any form: all of them exist before one runs.
    if (Application != nullptr) {
        Application->CreateDeferredForms();
    }
    TForm& form = Form();
    switch (kind_) {
    case TBitBtnKind::bkClose:
        form.Close();
        return;
    case TBitBtnKind::bkOK:
        if (onClick_ != nullptr) {
            onClick_(form, this);
        }
        if (form.Modal()) {
            // The result must be set before Close, because ShowModal returns modalResult_ once its
            // loop has ended.
            form.SetModalResult(mrOk);
            form.Close();
        }
        return;
    case TBitBtnKind::bkHelp:
    case TBitBtnKind::bkCustom:
        if (onClick_ != nullptr) {
            onClick_(form, this);
        }
        return;
    }
}

// ---- menus ----------------------------------------------------------------------------------

TMainMenu::TMainMenu(TForm* form, const TMainMenuProps&) : form_(form) {
    TForm::Impl& impl = form->Internals();
    // The bar is a child of the window, not of the client area, so controls keep their
    // coordinates. It must exist before the first top-level TMenuItem, whose constructor inserts
    // into it.
    impl.menuBar = new QMenuBar(form->Window());
    // The menu bar keeps the desktop's colours whatever colour the form takes.
    impl.menuBar->setAutoFillBackground(true);
}

namespace {

// Inserts action into the list at the place its menu index gives among the entries already there.
template <class Insert>
void InsertByIndex(std::vector<TMenuItem*>& siblings, TMenuItem* item, Insert insert) {
    // The siblings stay sorted by menu index, so entries may be created in any order. With 0 and 2
    // present, 1 goes before 2; an equal index goes after those already there. A null action tells
    // Qt to append.
    const int index = item->Internals().menuIndex;
    auto place = std::find_if(siblings.begin(), siblings.end(),
                              [index](TMenuItem* other) { return other->Internals().menuIndex > index; });
    // The Qt insertion comes first because inserting into the vector invalidates place.
    insert(place == siblings.end() ? nullptr : (*place)->Internals().action);
    siblings.insert(place, item);
}

} // namespace

// A top-level entry is a menu, and its action is the menu's own. The index and the action must be
// set before InsertByIndex, which reads them from this item and, later, from its siblings.
TMenuItem::TMenuItem(TMainMenu& menu, const TMenuItemProps& props)
    : form_(&menu.Form()), onClick_(props.OnClick), impl_(std::make_unique<Impl>()) {
    impl_->menuIndex = props.MenuIndex;
    QMenuBar* bar = form_->Internals().menuBar;
    impl_->menu = new QMenu(QString::fromUtf8(props.Caption), bar);
    impl_->action = impl_->menu->menuAction();
    InsertByIndex(form_->Internals().menuItems, this, [&](QAction* before) { bar->insertMenu(before, impl_->menu); });
    // Click runs just before the menu opens, so a handler can still change its entries.
    QObject::connect(impl_->menu, &QMenu::aboutToShow, impl_->menu, [this] { Click(); });
}

// An entry inside a menu is a plain action. The parent must be a top-level entry, since that
// constructor is the one that creates the menu used here.
TMenuItem::TMenuItem(TMenuItem& parent, const TMenuItemProps& props)
    : form_(parent.form_), onClick_(props.OnClick), impl_(std::make_unique<Impl>()) {
    impl_->menuIndex = props.MenuIndex;
    QMenu* menu = parent.impl_->menu;
    impl_->action = new QAction(QString::fromUtf8(props.Caption), menu);
    InsertByIndex(parent.impl_->children, this, [&](QAction* before) { menu->insertAction(before, impl_->action); });
    QObject::connect(impl_->action, &QAction::triggered, impl_->action, [this] { Click(); });
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
TMenuItem::~TMenuItem() = default;

std::string TMenuItem::Caption() const {
    return ToUtf8(impl_->action->text());
}

// As with buttons, the deferred forms are created first, since the handler may show one of them.
void TMenuItem::Click() {
    if (Application != nullptr) {
        Application->CreateDeferredForms();
    }
    if (onClick_ != nullptr) {
        onClick_(*form_, this);
    }
}

// ---- TForm ----------------------------------------------------------------------------------

namespace {

// The form is still under construction when this is called, so the window may only keep the
// reference to it.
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
    // Hiding the last window must not end the application; that is left to Close on the main form.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    return window;
}

} // namespace

// The form is its own first control: the base gets the form itself and its window as widget. The
// tab order of -1 keeps it out of the tab sequence.
TForm::TForm(const TFormProps& props)
    : TWinControl(*this, MakeFormWindow(*this, props), -1), props_(props), impl_(std::make_unique<Impl>()),
      color_(props.Color) {
    impl_->window = static_cast<detail::FormWindow*>(Handle());
    impl_->client = new detail::ClientArea(impl_->window);
    impl_->client->SetColor(detail::ToQColor(color_));
    detail::InstallAccessibleRoles();
    // A given client size wins. Otherwise it is the described outer size less the nominal frame: a
    // border on both sides, and in height the caption too. Width() and Height() add the same
    // amounts back.
    const int clientWidth = props.ClientWidth > 0 ? props.ClientWidth : props.Width - 2 * TFrameMetrics::Border;
    const int clientHeight = props.ClientHeight > 0
                                 ? props.ClientHeight
                                 : props.Height - 2 * TFrameMetrics::Border - TFrameMetrics::Caption;
    impl_->window->resize(clientWidth, clientHeight);
    impl_->client->setGeometry(0, 0, clientWidth, clientHeight);
    if (props.BorderStyle == TFormBorderStyle::bsDialog) {
        // A dialog cannot be resized by the user.
        impl_->window->setFixedSize(clientWidth, clientHeight);
    }
}

TForm::~TForm() {
    // The window has no Qt parent, so it is deleted here, and Qt deletes its child widgets with
    // it: the client area, the controls' widgets and the menu bar.
    delete impl_->window;
}

QWidget* TForm::ClientHandle() const {
    return impl_->client;
}

// A negative tab order means the control takes no part. The list is in order of creation until
// PrepareShow sorts it.
void TForm::AddControl(TWinControl* control) {
    if (control != this && control->TabOrder() >= 0) {
        tabOrder_.push_back(control);
    }
}

std::string TForm::Caption() const {
    return ToUtf8(impl_->window->windowTitle());
}

void TForm::SetColor(TColor color) {
    color_ = color;
    impl_->client->SetColor(detail::ToQColor(color));
}

bool TForm::Visible() const {
    return impl_->window->isVisible();
}

// Computed from the nominal frame, not from the one the window manager draws, so it agrees with
// the size in the description on any desktop.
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
    // This is the widget the window remembers, so the answer holds even while another window is
    // active. Only controls with a tab order are searched; focus anywhere else gives null.
    QWidget* focus = impl_->window->focusWidget();
    for (TWinControl* control : tabOrder_) {
        if (control->Handle() == focus) {
            return control;
        }
    }
    return nullptr;
}

// Must run before the window is shown. The tab order, accessible names and first place are settled
// once; the saved place and the starting focus are applied again at each later showing.
void TForm::PrepareShow() {
    if (!impl_->tabOrderApplied) {
        impl_->tabOrderApplied = true;
        // A stable sort keeps controls with equal tab order in the order they were created.
        std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                         [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
        // Qt takes the order as pairs, which must be linked from first to last: tab orders 2, 0, 1
        // are sorted, then linked 0 to 1 and 1 to 2.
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
        detail::NameUnlabelledMemos(*this);
        // A hidden window has had no resize event yet, so the menu bar and client area are fitted
        // here before the first showing.
        detail::LayOutClientArea(*impl_, window->size());
        if (props_.Position == TPosition::poScreenCenter) {
            const QScreen* screen = window->screen() != nullptr ? window->screen() : QApplication::primaryScreen();
            const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
            // Centred by the outer size, as move places the frame's corner. A 400 x 300 form on a
            // 1024 x 768 screen at the origin goes to (312, 234). The max keeps the top-left
            // corner of a form larger than the screen on it.
            window->move(area.x() + std::max(0, (area.width() - Width()) / 2),
                         area.y() + std::max(0, (area.height() - Height()) / 2));
        } else {
            window->move(props_.Left, props_.Top);
        }
    } else {
        window->move(impl_->savedPlace);
    }
    // The focus goes to the stored active control, or else to the first control in tab order.
    if (props_.ActiveControl != nullptr) {
        props_.ActiveControl(*this).SetFocus();
        return;
    }
    for (TWinControl* control : tabOrder_) {
        QWidget* widget = control->Handle();
        // Disabled controls and those that refuse the focus, such as panels, are passed over.
        if (widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Called while the window is still visible, just before it is hidden. pos() and move() both refer
// to the frame's corner, so the window returns to the same place.
void TForm::SavePlace() {
    impl_->savedPlace = impl_->window->pos();
}

void TForm::Show() {
    QWidget* window = impl_->window;
    // A form already showing is only brought to the front; its place and focus stay as the user
    // left them.
    if (!window->isVisible()) {
        PrepareShow();
        window->show();
    }
    window->raise();
    window->activateWindow();
}

// Blocks in a local event loop until Close ends it, then returns the result. It returns mrNone at
// once when the form is already modal or the application has terminated.
int TForm::ShowModal() {
    if (modalLoop_ != nullptr || (Application != nullptr && Application->Terminated())) {
        return mrNone;
    }
    QWidget* window = impl_->window;
    // Qt applies a change of modality only when a window is shown anew, so a visible one is hidden
    // first, its place saved for PrepareShow.
    if (window->isVisible()) {
        SavePlace();
        window->hide();
    }
    // Cleared so that closing by the title bar does not return the result of an earlier showing.
    modalResult_ = mrNone;
    window->setWindowModality(Qt::ApplicationModal);
    PrepareShow();
    window->show();
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    // Points into this stack frame, so it is set only while the loop runs. Close uses it to end
    // the loop.
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    // The loop can also end without Close, for instance when the application quits, and the window
    // is then still visible.
    if (window->isVisible()) {
        SavePlace();
        window->hide();
    }
    // Restored while the window is hidden, so a later Show is not modal.
    window->setWindowModality(Qt::NonModal);
    return modalResult_;
}

// Closing the main form terminates the application and leaves the window alone here. Other forms
// are hidden and kept, so they can be shown again.
void TForm::Close() {
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    QWidget* window = impl_->window;
    if (window->isVisible()) {
        SavePlace();
        window->hide();
    }
    if (modalLoop_ != nullptr) {
        // This only asks the loop to stop. The caller, such as a button's Click, finishes first,
        // and then ShowModal continues after exec.
        modalLoop_->exit(0);
    }
}

} // namespace platform
