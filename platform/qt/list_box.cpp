/*
 * Builds the list widget with its items already split, hands it to the TWinControl base, and
 * answers each later call by asking that widget, so selection and items are held there and no
 * second copy can fall out of step.
 */
#include "platform/qt/list_box.h"

#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/widgets/list_box_accessible.h"
#include "platform/qt/widgets/list_box_widget.h"

namespace platform {

namespace {

// The list of a list box, read by assistive technology through the layer's own interfaces.
detail::ListBoxWidget* NewListBoxWidget(QWidget* parent, const TListBoxProps& props) {
    detail::InstallListBoxAccessibility();
    // Empty parts are kept: "a\n\nb" gives three entries, the middle one blank.
    return new detail::ListBoxWidget(parent, detail::StoredLines(props.Items).split(QLatin1Char('\n')),
                                     props.ItemHeight);
}

} // namespace

TListBox::TListBox(TWinControl* parent, const TListBoxProps& props)
    : TWinControl(parent, NewListBoxWidget(parent->ClientHandle(), props), props.TabOrder) {
    detail::Place(Handle(), props);
}

// The cast holds because the constructor gives the base nothing but a ListBoxWidget.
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
