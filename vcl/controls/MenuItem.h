// TMenuItem: one entry of a menu — a caption ("-" for a separator line),
// enabled and checked states and an OnClick — holding the items of its own
// submenu. Items belong to the form like any component; a menu only lists
// them, and an item freed on its own leaves its menu.
#pragma once

#include <string>
#include <vector>

#include "vcl/classes/Component.h"

namespace vcl {

class TPopupMenu;

class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = Value; }
    bool IsLine() const { return FCaption == "-"; }

    // The items of this item's submenu, in order.
    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems.at(std::size_t(Index)); }
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Remove(TMenuItem* Item);
    TMenuItem* ParentItem() const { return FParentItem; }
    // The popup menu whose item list holds this item (directly or through
    // submenus), or nullptr.
    TPopupMenu* Menu() const;

    // What choosing the item does: raises OnClick.
    virtual void Click();

    // Nesting in form text: an item inside a menu or an item is added to it.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    friend class TPopupMenu;
    std::string FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    bool FVisible = true;
    TNotifyEvent FOnClick;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParentItem = nullptr;
    TPopupMenu* FMenu = nullptr;  // set on a menu's root item only
};

}  // namespace vcl
