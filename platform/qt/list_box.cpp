/*
 * Builds the list widget from its description record and sends every query or selection change
 * straight to it; the widget alone holds the items and the selection, so there is no second copy
 * to keep in step.
 */
#include "platform/qt/list_box.h"

#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/widgets/list_box_widget.h"

namespace platform {

// An item must not contain a line break: the joined text is split at each one, which would turn
// that item into two rows.
TListBox::TListBox(TWinControl* parent, const TListBoxProps& props)
    : TWinControl(parent,
                  new detail::ListBoxWidget(parent->ClientHandle(),
                                            detail::JoinLines(props.Items).split(QLatin1Char('\n')),
                                            props.ItemHeight),
                  props.TabOrder) {
    detail::Place(Handle(), props);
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
    return detail::ToUtf8(static_cast<const detail::ListBoxWidget*>(Handle())->item(index));
}

} // namespace platform
