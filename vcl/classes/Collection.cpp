/*
 * Keeps the item list and each item's back pointer in step, and turns changes into Update calls.
 * Items join through InsertItem and leave through RemoveItem, so deleting an item also unlists it.
 * Both report through Changed, which calls Update at once or, inside an update bracket, sets
 * FUpdatePending for the outermost EndUpdate to act on.
 */
#include "vcl/classes/Collection.h"

#include <algorithm>
#include <memory>

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TCollectionItem) {}
VCL_PUBLISH(TCollection) {}

// ---------------------------------------------------------------- TCollectionItem

TCollectionItem::TCollectionItem(TCollection* ACollection) { SetCollection(ACollection); }

TCollectionItem::~TCollectionItem() {
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (Value == FCollection) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
    const int current = Index();
    if (current < 0 || Value == current) return;
    // Checked before the erase, so a bad index leaves the list untouched.
    FCollection->CheckIndex(Value);
    auto& items = FCollection->FItems;
    // Value is the final position: moving A from 0 to 2 in A B C leaves B C after the erase, then
    // gives B C A.
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

void TCollectionItem::Changed(bool AllItems) {
    if (FCollection) FCollection->Changed(AllItems ? nullptr : this);
}

// ---------------------------------------------------------------- TCollection

TCollection::TCollection(TClass ItemClass, TPersistent* AOwner) : FItemClass(ItemClass), FOwner(AOwner) {
    if (!ItemClass || !ItemClass->InheritsFrom(TCollectionItem::StaticClass()) || !ItemClass->CanCreateItem())
        throw EInvalidOperation("a collection needs an item class that can be created from a collection");
}

// Each deleted item removes itself from FItems through RemoveItem, which is what ends the loop.
TCollection::~TCollection() {
    // No update for a collection that goes.
    ++FUpdateCount;
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EInvalidOperation("collection index " + std::to_string(Index) + " out of bounds (" +
                                std::to_string(Count()) + " items)");
}

TCollectionItem* TCollection::Add() {
    // The item joins the collection in its constructor.
    return FItemClass->CreateItem(this);
}

void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing, as does one closing a bracket
    // without changes.
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FUpdatePending) return;
    // Reset before the call, so an empty bracket inside an Update override does not trigger Update
    // again.
    FUpdatePending = false;
    Update(nullptr);
}

void TCollection::Assign(const TPersistent* Source) {
    if (auto* src = dynamic_cast<const TCollection*>(Source)) {
        // Clear would otherwise free the very items to be copied.
        if (src == this) return;
        BeginUpdate();
        // The bracket closes however the copy ends.
        struct TEnd {
            TCollection* C;
            ~TEnd() { C->EndUpdate(); }
        } end{this};
        Clear();
        // New items are of this collection's item class, whatever the source's is.
        for (TCollectionItem* item : src->FItems) Add()->Assign(item);
        return;
    }
    inherited::Assign(Source);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* Item) {
    FItems.push_back(Item);
    Item->FCollection = this;
    Changed(nullptr);
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    // Item must be in the list, since erasing end() is undefined; callers get here through the
    // item's own FCollection.
    FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
    // Cleared before Changed, so an Update override already sees the item outside the collection.
    Item->FCollection = nullptr;
    Changed(nullptr);
}

void TCollection::Changed(TCollectionItem* Item) {
    if (FUpdateCount > 0) {
        FUpdatePending = true;
        return;
    }
    Update(Item);
}

}  // namespace vcl
