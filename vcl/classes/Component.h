// TComponent: a named object owned by another component, the unit a form is
// made of. An owner frees the components it owns, last created first; a
// component freed on its own leaves its owner, and its owner's components
// and every component that asked for free notification hear of it through
// Notification(AComponent, opRemove), so they can drop their references.
//
// A class derived from TComponent whose owned components call back into it
// while they are destroyed (a form whose controls are also its children)
// calls DestroyComponents() at the start of its own destructor, while it
// is still whole.
//
// Notification(AComponent, opRemove) may come from AComponent's own
// destructor, when only its TComponent part is left: a receiver compares
// the pointer with the references it holds and does not call or cast it.
//
// The cost of the bookkeeping does not grow with the number of components
// an owner holds: names are indexed, free-notification links are indexed,
// and the news of a component going reaches every owned component only
// when it goes on its own; an owner freeing all it owns hears of each one
// itself, and those that asked for free notification hear as always.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vcl/classes/FreeNotifyList.h"
#include "vcl/classes/NameIndex.h"
#include "vcl/classes/Persistent.h"
#include "vcl/classes/Set.h"
#include "vcl/system/Types.h"

namespace vcl {

enum TComponentStateElem {
    csLoading,     // created by the form reader; cleared by Loaded
    csReading,     // the form reader is applying its stored values
    csWriting,     // the form writer is storing it
    csDestroying,  // in its destructor
    csDesigning,   // placed in a form designer, not running
    csFixups,      // has component references still to resolve
};
using TComponentState = TSet<TComponentStateElem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // The owned component at Index (0-based, in creation order);
    // EInvalidOperation when Index is out of range.
    TComponent* Components(int Index) const;
    // This component's position in its owner's list, -1 without owner.
    int ComponentIndex() const;

    const std::string& Name() const { return FName; }
    // A name is empty or an identifier (IsValidIdent), unique among the
    // owner's components regardless of (ASCII) case; otherwise
    // EComponentError naming it.
    virtual void SetName(const std::string& NewName);
    Longint Tag() const { return FTag; }
    void SetTag(Longint Value) { FTag = Value; }

    // The owned component called `AName` (case-insensitive), or nullptr.
    TComponent* FindComponent(std::string_view AName) const;

    // AComponent hears (Notification opRemove) when this component is freed,
    // also when it belongs to another owner. Removing undoes it.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TComponentState ComponentState() const { return FComponentState; }
    // Marks the component (and what it owns) as being designed or not.
    void SetDesigning(bool Value, bool SetChildren = true);

    // Ownership changes: InsertComponent makes this the owner of AComponent
    // (taken from its old owner); RemoveComponent gives it up without
    // freeing it. Both tell this component's components.
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, last created first. This component
    // hears of each (Notification opRemove) but does not pass the news on
    // to the others, which are going too.
    void DestroyComponents();

    // The form reader calls it once the whole form is read and references
    // are resolved; clears csLoading. Overrides call the inherited one.
    virtual void Loaded();

    // opInsert: AComponent was just inserted into this component. opRemove:
    // AComponent was removed from this component or from its owner chain,
    // or a component linked with this one by free notification is being
    // freed. The default drops the free-notification link and forwards
    // opRemove to every owned component, so that whatever refers to
    // AComponent can let go of it; opInsert is not forwarded. Overrides
    // call it.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    // Parent links for form text: an object nested inside another in form
    // text is made a child of it with SetParentComponent; the writer nests
    // the children GetChildren lists. Controls override these; a plain
    // component has no parent.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* Value);
    using TGetChildProc = std::function<void(TComponent* Child)>;
    // Lists the components the writer stores nested in this one, each a
    // component of Root. The default lists, in creation order, Root's
    // components whose parent is this one, and for Root itself also those
    // that have no parent at all (non-visual ones). A component that has
    // a parent but is not in one is not stored. While the form writer
    // writes Root, the default answers from lists of Root's components by
    // parent that the writer made once (the parents as they were when the
    // write began), not by a walk through all of them per component.
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
    // Puts Child, one of the components GetChildren lists, at Order among
    // them (0 the first): the form reader calls it for an object stored with
    // an index, as a derived form stores a child it moved or slid in among
    // its ancestor's. The default keeps no order to change.
    virtual void SetChildOrder(TComponent* Child, int Order);
    // Root's components by the component the default GetChildren lists
    // them under, in creation order.
    using TChildLists = std::unordered_map<const TComponent*, std::vector<TComponent*>>;

    // The designer position of a non-visual component: left in the low 16
    // bits, top in the high 16 bits. Stored as Left and Top in form text.
    Longint DesignInfo() const { return FDesignInfo; }
    void SetDesignInfo(Longint Value) { FDesignInfo = Value; }
    void DefineProperties(TFiler& Filer) override;

protected:
    // Checks a new name of one of this component's components; the default
    // rejects a name another component here already has.
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName);

private:
    friend class TFormReader;
    friend class TFormWriter;
    void Include(TComponentStateElem e) { FComponentState.Include(e); }
    void Exclude(TComponentStateElem e) { FComponentState.Exclude(e); }
    void SetReference(bool Enable);
    void InsertInto(TComponent* AOwner);

    // While one is alive, the owner hears of each of its components that
    // goes but does not pass the news on to the others: they are going
    // too (DestroyComponents, or a failed form read taking back what it
    // made), and telling each of n components about the other n would
    // cost n * n.
    class TFreeingOwned {
    public:
        explicit TFreeingOwned(TComponent* AOwner) : FOwner(AOwner), FOuter(!AOwner->FFreeingOwned) {
            AOwner->FFreeingOwned = true;
        }
        ~TFreeingOwned() {
            if (FOuter) FOwner->FFreeingOwned = false;
        }
        TFreeingOwned(const TFreeingOwned&) = delete;
        TFreeingOwned& operator=(const TFreeingOwned&) = delete;

    private:
        TComponent* FOwner;
        bool FOuter;
    };

    TComponent* FOwner = nullptr;
    std::string FName;
    Longint FTag = 0;
    std::vector<TComponent*> FComponents;
    TNameIndex FNames;  // the named ones of FComponents
    TFreeNotifyList FFreeNotifies;
    bool FFreeingOwned = false;  // see TFreeingOwned
    const TChildLists* FWrittenChildren = nullptr;  // while the form writer writes this root
    TComponentState FComponentState;
    Longint FDesignInfo = 0;
};

// True for "" (when allowed) and for identifiers: a letter or underscore,
// then letters, digits and underscores, where a letter may also be any
// well-formed UTF-8 character beyond ASCII.
bool IsValidIdent(std::string_view Name, bool AllowEmpty = false);

}  // namespace vcl
