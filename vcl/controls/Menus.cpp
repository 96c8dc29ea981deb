#include "vcl/controls/Menus.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TPopupMenu) {
    P.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    P.Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

void TPopupMenu::Popup(int, int) {
    if (FOnPopup) FOnPopup(this);
}

}  // namespace vcl
