/*
 * Each constructor creates its widget inside the parent's client area, hands it to the base class
 * and then places it from the record.
 */
#include "platform/qt/decorations.h"

#include "platform/qt/control_p.h"
#include "platform/qt/widgets/painted_widgets.h"

namespace platform {

TBevel::TBevel(TWinControl* parent, const TBevelProps& props)
    : TControl(parent->Form(), new detail::BevelWidget(parent->ClientHandle(), props.Style)) {
    detail::Place(Handle(), props);
    // Without this the bevel's whole rectangle, not just its lines, would take clicks meant for
    // what lies beneath.
    Handle()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TPanel::TPanel(TWinControl* parent, const TPanelProps& props)
    : TWinControl(parent, new detail::PanelWidget(parent->ClientHandle(), props), props.TabOrder) {
    detail::Place(Handle(), props);
    Handle()->setFocusPolicy(Qt::NoFocus);
}

TImage::TImage(TWinControl* parent, const TImageProps& props)
    : TControl(parent->Form(), new detail::ImageWidget(parent->ClientHandle(), props.Picture)) {
    detail::Place(Handle(), props);
}

} // namespace platform
