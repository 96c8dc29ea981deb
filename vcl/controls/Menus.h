// TPopupMenu: the menu a control shows on a right click (its PopupMenu): a
// list of menu items shown in a pop-up window at the cursor. Choosing an
// item closes the menu and raises the item's OnClick; a press anywhere
// else, or Escape, closes it without choosing.
#pragma once

#include <memory>

#include "vcl/classes/Component.h"
#include "vcl/controls/MenuItem.h"

namespace vcl {

class TPopupMenuWindow;

class TPopupMenu : public TComponent {
    VCL_CLASS(TPopupMenu, TComponent)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // The menu's items (the root item's submenu).
    TMenuItem* Items() const { return FItems.get(); }

    // Shows the menu with its top-left corner at the screen point (moved
    // in to stay on the screen), after raising OnPopup.
    virtual void Popup(int X, int Y);
    // Closes the menu if it is showing.
    void CloseMenu();
    bool Showing() const;
    // The control that was right-clicked, while its menu is up.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent Value) { FOnPopup = Value; }

    // The menu window while it exists (for tests and painting).
    TPopupMenuWindow* Window() const { return FWindow; }

    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TMenuItem> FItems;
    TPopupMenuWindow* FWindow = nullptr;  // owned by this menu as a component
    TComponent* FPopupComponent = nullptr;
    bool FAutoPopup = true;
    TNotifyEvent FOnPopup;
};

}  // namespace vcl
