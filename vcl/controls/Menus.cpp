/*
 * Ties a popup menu's item tree to the window that shows it. The menu owns a root item that holds
 * the entries, and Popup makes the window when there is none and reuses it afterwards.
 * Notification clears the window pointer when the window is freed, so the next Popup makes a new
 * one.
 */
#include "vcl/controls/Menus.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/PopupMenuWindow.h"

namespace vcl {

VCL_PUBLISH(TPopupMenu) {
    P.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    P.Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu() {
    CloseMenu();
    // The root item is destroyed after this body and must not point to a menu already being torn
    // down.
    FItems->FMenu = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
    // Raised before the window is shown, so the handler can still adjust the items.
    if (FOnPopup) FOnPopup(this);
    if (!FWindow) {
        FWindow = new TPopupMenuWindow(this);
        FWindow->FreeNotification(this);
    }
    FWindow->ShowAt(X, Y);
}

void TPopupMenu::CloseMenu() {
    if (FWindow) FWindow->CloseUp();
}

bool TPopupMenu::Showing() const { return FWindow && FWindow->IsOpen(); }

void TPopupMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    FItems->GetChildren(Proc, Root);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == static_cast<TComponent*>(FWindow)) FWindow = nullptr;
}

}  // namespace vcl
