#include "vcl/classes/Component.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/system/Utf8.h"

namespace vcl {

VCL_PUBLISH(TComponent) {
    // The name is stored in the object's heading, not as a property.
    P.Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
    P.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

bool IsValidIdent(std::string_view Name, bool AllowEmpty) {
    if (Name.empty()) return AllowEmpty;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    for (std::size_t i = 0; i < Name.size();) {
        const auto c = static_cast<unsigned char>(Name[i]);
        if (c >= 0x80) {
            // Names from later designers hold letters beyond ASCII; any
            // well-formed character there is taken as one.
            const TDecodedChar d = DecodeUtf8(Name, i);
            if (d.Length == 1) return false;
            i += d.Length;
        } else {
            if (!alpha(Name[i]) && (i == 0 || c < '0' || c > '9')) return false;
            ++i;
        }
    }
    return true;
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Include(csDestroying);
    while (TComponent* other = FFreeNotifies.TakeLast()) {
        other->FFreeNotifies.Remove(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EInvalidOperation("component index " + std::to_string(Index) + " out of bounds (" +
                                std::to_string(ComponentCount()) + " components)");
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetName(const std::string& NewName) {
    if (FName == NewName) return;
    if (!IsValidIdent(NewName, true))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner) FOwner->ValidateRename(this, FName, NewName);
    // What can fail comes first: the copy and the owner's filing of it.
    std::string name = NewName;
    if (FOwner) FOwner->FNames.Rename(this, FName, name);
    SetReference(false);
    FName.swap(name);
    SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName) {
    if (NewName.empty() || SameText(CurName, NewName)) return;
    TComponent* other = FindComponent(NewName);
    if (other && other != AComponent) throw EComponentError("duplicate component name '" + NewName + "'");
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    if (AName.empty()) return nullptr;
    const TNameIndex::TFound found = FNames.Find(AName);
    if (found.Count <= 1) return found.Any;
    // A name that repeats (a ValidateRename that allows it): the first
    // one created is the one found.
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // A link is held by both sides or by neither: if the second side
    // cannot take it, the first lets it go again.
    const bool added = FFreeNotifies.Add(AComponent);
    bool linked = false;
    TScopeExit undo([&] {
        if (added && !linked) FFreeNotifies.Remove(AComponent);
    });
    AComponent->FFreeNotifies.Add(this);
    linked = true;
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    FFreeNotifies.Remove(AComponent);
    AComponent->FFreeNotifies.Remove(this);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    if (Value) Include(csDesigning);
    else Exclude(csDesigning);
    if (SetChildren)
        for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner == this) return;
    for (TComponent* o = this; o; o = o->FOwner)
        if (o == AComponent) throw EComponentError("a component cannot own itself or its owner");
    ValidateRename(AComponent, "", AComponent->FName);
    // Room in the list and the name filed first, so that nothing fails
    // once the component has left its old owner; if the old owner's
    // news of it fails, the name is unfiled again.
    if (FComponents.size() == FComponents.capacity()) FComponents.reserve(FComponents.size() * 2 + 1);
    FNames.Add(AComponent->FName, AComponent);
    TScopeExit unfile([&] {
        if (AComponent->FOwner != this) FNames.Remove(AComponent->FName, AComponent);
    });
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    AComponent->SetReference(true);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    AComponent->SetReference(false);
    // Components mostly go last created first: look from the end.
    FComponents.erase(std::find(FComponents.rbegin(), FComponents.rend(), AComponent).base() - 1);
    FNames.Remove(AComponent->FName, AComponent);
    AComponent->FOwner = nullptr;
    Notification(AComponent, opRemove);
}

void TComponent::DestroyComponents() {
    const TFreeingOwned freeing(this);
    while (!FComponents.empty()) delete FComponents.back();  // removes itself from the list
}

void TComponent::Loaded() { Exclude(csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation != opRemove) return;
    if (AComponent) RemoveFreeNotification(AComponent);
    if (FFreeingOwned) return;
    // A component told may free others; re-check the bound every time.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        if (i >= ComponentCount()) continue;
        FComponents[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
    }
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::SetChildOrder(TComponent*, int) {}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    if (!Root) return;
    if (Root->FWrittenChildren) {
        auto it = Root->FWrittenChildren->find(this);
        if (it == Root->FWrittenChildren->end()) return;
        for (TComponent* c : it->second) Proc(c);
        return;
    }
    const std::vector<TComponent*> owned = Root->FComponents;  // Proc may not change it, but be safe
    for (TComponent* c : owned) {
        const bool listed = c->HasParent() ? c->GetParentComponent() == this : this == Root;
        if (listed) Proc(c);
    }
}

void TComponent::SetReference(bool Enable) {
    if (!FOwner || FName.empty()) return;
    if (const TFieldInfo* field = FOwner->ClassType()->FindField(FName))
        field->Set(FOwner, Enable ? this : nullptr);
}

namespace {
// Left and Top of a non-visual component's designer position, each a
// 16-bit half of DesignInfo.
std::int64_t ReadHalf(const TFormValue& v) {
    v.Expect(TFormValue::vkInteger, "an integer");
    if (v.Int < -32768 || v.Int > 32767)
        throw EReadError("value " + std::to_string(v.Int) + " out of range for Integer");
    return v.Int;
}
}  // namespace

void TComponent::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    const auto info = static_cast<std::uint32_t>(FDesignInfo);
    const auto left = static_cast<std::int16_t>(info & 0xFFFF);
    const auto top = static_cast<std::int16_t>(info >> 16);
    Filer.DefineProperty(
        "Left",
        [this](const TFormValue& v) {
            const auto lo = static_cast<std::uint32_t>(static_cast<std::uint16_t>(ReadHalf(v)));
            FDesignInfo = static_cast<Longint>((static_cast<std::uint32_t>(FDesignInfo) & 0xFFFF0000u) | lo);
        },
        [left] { return TFormValue::Integer(left); }, left != 0);
    Filer.DefineProperty(
        "Top",
        [this](const TFormValue& v) {
            const auto hi = static_cast<std::uint32_t>(static_cast<std::uint16_t>(ReadHalf(v))) << 16;
            FDesignInfo = static_cast<Longint>((static_cast<std::uint32_t>(FDesignInfo) & 0xFFFFu) | hi);
        },
        [top] { return TFormValue::Integer(top); }, top != 0);
}

}  // namespace vcl
