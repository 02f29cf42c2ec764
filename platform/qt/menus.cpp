#include "platform/qt/menus.h"

#include "platform/qt/conversions.h"
#include "platform/qt/form.h"
#include "platform/qt/form_host.h"
#include "platform/qt/form_p.h"
#include "platform/qt/menus_p.h"
#include "platform/qt/modality.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace platform {

TMainMenu::TMainMenu(TForm* form, const TMainMenuProps&) : form_(form) {
    TForm::Impl& impl = form->Internals();
    impl.menuBar = new QMenuBar(form->Window());
    impl.menuBar->setAutoFillBackground(true);
}

namespace {

// Inserts item among its siblings at the place its menu index gives; insert puts its action
// before the given one (nullptr: at the end).
template <class Insert>
void InsertByIndex(std::vector<TMenuItem*>& siblings, TMenuItem* item, Insert insert) {
    const int index = item->Internals().menuIndex;
    auto place = std::find_if(siblings.begin(), siblings.end(),
                              [index](TMenuItem* other) { return other->Internals().menuIndex > index; });
    insert(place == siblings.end() ? nullptr : (*place)->Internals().action);
    siblings.insert(place, item);
}

} // namespace

TMenuItem::TMenuItem(TMainMenu& menu, const TMenuItemProps& props)
    : form_(&menu.Form()), onClick_(props.OnClick), impl_(std::make_unique<Impl>()) {
    impl_->menuIndex = props.MenuIndex;
    QMenuBar* bar = form_->Internals().menuBar;
    impl_->menu = new QMenu(QString::fromUtf8(props.Caption), bar);
    impl_->action = impl_->menu->menuAction();
    InsertByIndex(form_->Internals().menuItems, this, [&](QAction* before) { bar->insertMenu(before, impl_->menu); });
    QObject::connect(impl_->menu, &QMenu::aboutToShow, impl_->menu, [this] {
        if (detail::BlockedByModal(*form_->Window())) {
            // Assistive technology can open the drop-down of a blocked form, which the toolkit
            // cannot stop once asked: it closes again at once, and its entries refuse to be
            // chosen meanwhile.
            QMetaObject::invokeMethod(impl_->menu, &QMenu::close, Qt::QueuedConnection);
        }
        Click();
    });
}

TMenuItem::TMenuItem(TMenuItem& parent, const TMenuItemProps& props)
    : form_(parent.form_), onClick_(props.OnClick), impl_(std::make_unique<Impl>()) {
    impl_->menuIndex = props.MenuIndex;
    QMenu* menu = parent.impl_->menu;
    impl_->action = new QAction(QString::fromUtf8(props.Caption), menu);
    InsertByIndex(parent.impl_->children, this, [&](QAction* before) { menu->insertAction(before, impl_->action); });
    QObject::connect(impl_->action, &QAction::triggered, impl_->action, [this] { Click(); });
}

TMenuItem::~TMenuItem() = default;

std::string TMenuItem::Caption() const {
    return detail::ToUtf8(impl_->action->text());
}

void TMenuItem::Click() {
    if (detail::BlockedByModal(*form_->Window())) {
        return;
    }
    detail::FormHost().BeforeHandler();
    if (onClick_ != nullptr) {
        onClick_(*form_, this);
    }
}

} // namespace platform
