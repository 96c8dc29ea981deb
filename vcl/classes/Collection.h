// TCollection and TCollectionItem: an ordered list of items of one class
// that an object publishes as a single property, such as the columns of a
// list. Form text stores it as `Columns = < item Width = 64 end item end >`,
// each item with the published properties of its class; the reader
// replaces the whole list with the stored items, the writer stores a list
// that has items.
//
// A collection owns its items: an item created with a collection joins it,
// an item freed leaves it, and freeing the collection frees them all.
// Update runs after every change (an item's own, or one of the list), and
// once for a BeginUpdate ... EndUpdate bracket; an owner that redraws on
// changes overrides it.
#pragma once

#include <string>
#include <vector>

#include "vcl/classes/Persistent.h"

namespace vcl {

class TCollection;

class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem, TPersistent)
public:
    // Joins ACollection (at its end) when one is given.
    explicit TCollectionItem(TCollection* ACollection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection, or out of any (nullptr).
    void SetCollection(TCollection* Value);
    // The item's position in its collection, -1 outside one.
    int Index() const;
    // Moves the item inside its collection; EInvalidOperation outside 0..Count-1.
    void SetIndex(int Value);

protected:
    // Tells the collection: this item changed (or, AllItems, the list did).
    void Changed(bool AllItems = false);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
    VCL_CLASS(TCollection, TPersistent)
public:
    // Add creates items of ItemClass, which must be TCollectionItem or a
    // descendant constructible from the collection (EInvalidOperation
    // otherwise). AOwner is the object that publishes the collection.
    explicit TCollection(TClass ItemClass, TPersistent* AOwner = nullptr);
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    TPersistent* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at Index; EInvalidOperation outside 0..Count-1.
    TCollectionItem* Items(int Index) const;

    TCollectionItem* Add();
    // Frees the item at Index.
    void Delete(int Index);
    void Clear();

    void BeginUpdate();
    void EndUpdate();

    // Makes the items copies of Source's: as many items, each assigned
    // from the one at its position.
    void Assign(const TPersistent* Source) override;

protected:
    // After a change of Item, or of the list when Item is nullptr; not
    // called inside an update bracket, which ends with one call.
    virtual void Update(TCollectionItem* Item);
    int UpdateCount() const { return FUpdateCount; }

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    void Changed(TCollectionItem* Item);
    void CheckIndex(int Index) const;

    TClass FItemClass;
    TPersistent* FOwner;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    bool FUpdatePending = false;
};

}  // namespace vcl
