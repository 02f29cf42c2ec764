/*
 * Builds push buttons whose kind picks the glyph, the caption and what a click does, and enters
 * each in its form's list of buttons. The widget's clicked signal leads to Click, which asks
 * CanClick before it runs a handler or closes the form.
 */
#include "platform/qt/bit_btn.h"

#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form.h"
#include "platform/qt/form_host.h"
#include "platform/qt/form_p.h"
#include "platform/qt/modality.h"
#include "platform/qt/pictures.h"
#include "platform/qt/widgets/bit_btn_widget.h"

#include <QCoreApplication>
#include <QPointer>

namespace platform {

namespace {

// The glyphs, decoded once per application object and shared by every button of their kind.
class GlyphCache : public QObject {
public:
    using QObject::QObject;
    QIcon ok;
    QIcon close;
    QIcon help;
};

// The cache is a child of the application object and is deleted with it; the QPointer then reads
// null, and the next application object gets a new cache. Each glyph is decoded when a button
// first asks for it.
QIcon GlyphFor(TBitBtnKind kind) {
    static QPointer<GlyphCache> cache;
    if (cache == nullptr) {
        cache = new GlyphCache(QCoreApplication::instance());
    }
    const auto load = [](QIcon& icon, const char* name) {
        if (icon.isNull()) {
            icon = detail::LoadGlyph(name);
        }
        return icon;
    };
    switch (kind) {
    case TBitBtnKind::bkOK:
        return load(cache->ok, "ok");
    case TBitBtnKind::bkClose:
        return load(cache->close, "close");
    case TBitBtnKind::bkHelp:
        break;
    }
    return load(cache->help, "help");
}

const char* CaptionFor(TBitBtnKind kind) {
    switch (kind) {
    case TBitBtnKind::bkOK:
        return "OK";
    case TBitBtnKind::bkClose:
        return "&Close";
    case TBitBtnKind::bkHelp:
        break;
    }
    return "&Help";
}

} // namespace

TBitBtn::TBitBtn(TWinControl* parent, const TBitBtnProps& props)
    : TWinControl(parent,
                  new detail::BitBtnWidget(parent->ClientHandle(), *this, GlyphFor(props.Kind), props.Margin,
                                           props.Spacing),
                  props.TabOrder),
      kind_(props.Kind), onClick_(props.OnClick) {
    auto* button = static_cast<QPushButton*>(Handle());
    detail::Place(button, props);
    button->setText(QString::fromUtf8(CaptionFor(kind_)));
    // With ParentFont set, the widget keeps the font it has and props.Font is ignored, its colour
    // included.
    if (!props.ParentFont) {
        button->setFont(detail::ToQFont(props.Font));
        detail::ApplyFontColor(button, props.Font.Color);
    }
    // Enter on a focused button presses that button, not the default one.
    button->setAutoDefault(true);
    button->setDefault(Default());
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
    Form().Internals().buttons.push_back(this);
    if (Default()) {
        Form().SetDefaultButton(this);
    }
}

std::string TBitBtn::Caption() const {
    return detail::ToUtf8(static_cast<QPushButton*>(Handle())->text());
}

bool TBitBtn::CanClick() const {
    const QWidget* button = Handle();
    // Visibility is asked relative to the window, so a button not hidden itself counts as visible
    // even while its form is not shown.
    return button->isEnabled() && button->isVisibleTo(button->window()) && !detail::BlockedByModal(*button);
}

void TBitBtn::Click() {
    if (!CanClick()) {
        return;
    }
    // Builds the forms still queued, so that a handler does not find their instance pointers null.
    detail::FormHost().BeforeHandler();
    TForm& form = Form();
    switch (kind_) {
    // The button's own handler is not called for this kind; closing the form is all it does.
    case TBitBtnKind::bkClose:
        form.Close();
        return;
    case TBitBtnKind::bkOK:
        if (onClick_ != nullptr) {
            onClick_(form, this);
        }
        // Asked after the handler has returned: only a form that is modal at that point is closed
        // here, with mrOk set before Close. On any other form OK just runs the handler.
        if (form.Modal()) {
            form.SetModalResult(mrOk);
            form.Close();
        }
        return;
    case TBitBtnKind::bkHelp:
        if (onClick_ != nullptr) {
            onClick_(form, this);
        }
        return;
    }
}

} // namespace platform
