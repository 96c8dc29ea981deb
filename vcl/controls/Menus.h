// TPopupMenu: the menu a control shows on a right click (its PopupMenu).
// This is the part the controls rely on: the component a form can name,
// and the Popup call a right click makes; the items and their window build
// on it.
#pragma once

#include "vcl/classes/Component.h"

namespace vcl {

class TPopupMenu : public TComponent {
    VCL_CLASS(TPopupMenu, TComponent)
public:
    explicit TPopupMenu(TComponent* AOwner);

    // Shows the menu with its top-left corner at the screen point.
    virtual void Popup(int X, int Y);
    // The control that was right-clicked, while its menu is up.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent Value) { FOnPopup = Value; }

private:
    TComponent* FPopupComponent = nullptr;
    bool FAutoPopup = true;
    TNotifyEvent FOnPopup;
};

}  // namespace vcl
