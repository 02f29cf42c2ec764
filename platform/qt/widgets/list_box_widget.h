// The widget behind TListBox.
#pragma once

#include <QListWidget>

namespace platform::detail {

// A list that, taking the focus with nothing selected, shows no current item either, so that the
// first Down selects the first item (the toolkit's own list would make the first item current and
// select the second).
class ListBoxWidget : public QListWidget {
public:
    explicit ListBoxWidget(QWidget* parent) : QListWidget(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace platform::detail
