// TMainMenu and TMenuItem: a form's menu bar and its entries.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

#include <memory>
#include <string>

namespace platform {

// The menu bar of a form. It lies inside the form's window, above the client area, as high as
// its font needs, and keeps the desktop's colours whatever colour the form takes.
class TMainMenu : public TObject {
public:
    TMainMenu(TForm* form, const TMainMenuProps& props);
    TForm& Form() const { return *form_; }

private:
    TForm* form_;
};

// A menu entry, placed among its siblings by its MenuIndex. An entry on the menu bar opens a
// drop-down and fires its click event when the drop-down opens; an entry in a drop-down fires it
// when chosen.
class TMenuItem : public TObject {
public:
    TMenuItem(TMainMenu& menu, const TMenuItemProps& props);
    TMenuItem(TMenuItem& parent, const TMenuItemProps& props);
    ~TMenuItem() override;
    std::string Caption() const;
    // Fires the click event, as choosing the entry does; nothing while another window's modal
    // display blocks the form.
    void Click();
    struct Impl; // menus_p.h
    Impl& Internals() const { return *impl_; }

private:
    TForm* form_;
    TNotifyEvent onClick_;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
