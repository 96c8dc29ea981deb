/*
 * Keeps a tree of menu items whose links run both ways. Insert and Remove change the item list and
 * the child's parent pointer together, and the other ways of adding an item go through Insert. The
 * root item alone carries the menu pointer, which Menu finds by climbing; the parent and children
 * overrides present the tree as component nesting.
 */
#include "vcl/controls/MenuItem.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/Menus.h"

namespace vcl {

VCL_PUBLISH(TMenuItem) {
    P.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
    P.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    P.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    P.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    P.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    if (FParentItem) FParentItem->Remove(this);
    // The submenu's items are listed, not owned: they live on without a parent, and their
    // destructors do not reach back here.
    for (TMenuItem* item : FItems) item->FParentItem = nullptr;
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    // Climbing to the root catches cycles: if A holds B, inserting A into B meets A on the way up
    // and throws before anything has changed.
    for (const TMenuItem* p = this; p; p = p->FParentItem)
        if (p == Item) throw EInvalidOperation("a menu item cannot hold itself");
    if (Item->FParentItem) Item->FParentItem->Remove(Item);
    // Clamped after the removal, which may have shortened this same list: adding an item again to
    // its own list of three asks for index 3 and gets 2, the new end.
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParentItem = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    Item->FParentItem = nullptr;
}

TPopupMenu* TMenuItem::Menu() const {
    const TMenuItem* root = this;
    while (root->FParentItem) root = root->FParentItem;
    return root->FMenu;
}

void TMenuItem::Click() {
    if (FOnClick) FOnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    if (!FParentItem) return nullptr;
    // The root item stays hidden: its menu is named as the parent instead.
    if (FParentItem->FMenu) return FParentItem->FMenu;
    return FParentItem;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* menu = dynamic_cast<TPopupMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
    else if (Value)
        throw EInvalidOperation("a menu item can only stand in a menu or a menu item");
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TMenuItem* item : FItems)
        if (item->Owner() == Root) Proc(item);
}

}  // namespace vcl
