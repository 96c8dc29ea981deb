/*
 * Implements run-time class information: checked property access, class tests, instance creation,
 * lookup by name, and the list handling behind the class builder. A new class starts with copies
 * of its parent's lists, and the builder then replaces entries in place or appends new ones.
 * Lookups therefore search one flat list and never walk up the parents. Property reads and writes
 * go through the accessor functions that the builder stored for the property's kind.
 */
#include "vcl/classes/ClassInfo.h"

#include <stdexcept>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/Component.h"

namespace vcl {

// ---- TPropInfo

bool TPropInfo::Writable() const {
    switch (Kind()) {
        case TTypeKind::Integer:
        case TTypeKind::Enumeration:
        case TTypeKind::Set: return static_cast<bool>(FSetOrd);
        case TTypeKind::String: return static_cast<bool>(FSetStr);
        case TTypeKind::Float: return static_cast<bool>(FSetFloat);
        case TTypeKind::Class: return static_cast<bool>(FSetObj);
        case TTypeKind::Method: return static_cast<bool>(FSetMethod);
    }
    return false;
}

// Only ordinals, sets and floats consult FHasDefault, and without a default they return false
// before the getter runs. A string is compared with FDefaultStr, which is empty unless a default
// was given.
bool TPropInfo::IsDefaultValue(const TPersistent* instance) const {
    switch (Kind()) {
        case TTypeKind::Integer:
        case TTypeKind::Enumeration:
        case TTypeKind::Set: return FHasDefault && GetOrd(instance) == FDefaultOrd;
        case TTypeKind::String: return GetStr(instance) == FDefaultStr;
        // The comparison is exact: with a default of 50, a value of 50.0001 is not the default.
        case TTypeKind::Float: return FHasDefault && GetFloat(instance) == FDefaultFloat;
        case TTypeKind::Class: return GetObject(instance) == nullptr;
        case TTypeKind::Method: return !GetMethod(instance).Assigned();
    }
    return false;
}

namespace {
// An accessor is empty either because the property's kind uses a different one or because the
// property was declared without a setter. Testing first gives an error that names the property,
// where calling an empty std::function would throw std::bad_function_call.
[[noreturn]] void WrongKind(const TPropInfo& p, const char* access) {
    throw EInvalidOperation("property " + p.Name() + " of type " + p.PropType()->Name() +
                            " has no " + access);
}
}  // namespace

std::int64_t TPropInfo::GetOrd(const TPersistent* instance) const {
    if (!FGetOrd) WrongKind(*this, "ordinal value");
    return FGetOrd(instance);
}
void TPropInfo::SetOrd(TPersistent* instance, std::int64_t value) const {
    if (!FSetOrd) WrongKind(*this, "ordinal writer");
    FSetOrd(instance, value);
}
std::string TPropInfo::GetStr(const TPersistent* instance) const {
    if (!FGetStr) WrongKind(*this, "string value");
    return FGetStr(instance);
}
void TPropInfo::SetStr(TPersistent* instance, const std::string& value) const {
    if (!FSetStr) WrongKind(*this, "string writer");
    FSetStr(instance, value);
}
double TPropInfo::GetFloat(const TPersistent* instance) const {
    if (!FGetFloat) WrongKind(*this, "floating-point value");
    return FGetFloat(instance);
}
void TPropInfo::SetFloat(TPersistent* instance, double value) const {
    if (!FSetFloat) WrongKind(*this, "floating-point writer");
    FSetFloat(instance, value);
}
TPersistent* TPropInfo::GetObject(const TPersistent* instance) const {
    if (!FGetObj) WrongKind(*this, "object value");
    return FGetObj(instance);
}
// A nil value skips the class check and reaches the setter as nil; an object of the wrong class
// leaves the setter uncalled.
bool TPropInfo::SetObject(TPersistent* instance, TPersistent* value) const {
    if (!FSetObj) WrongKind(*this, "object writer");
    return FSetObj(instance, value);
}
TMethod TPropInfo::GetMethod(const TPersistent* instance) const {
    if (!FGetMethod) WrongKind(*this, "method value");
    return FGetMethod(instance);
}
bool TPropInfo::SetMethod(TPersistent* instance, const TMethod& value) const {
    if (!FSetMethod) WrongKind(*this, "method writer");
    return FSetMethod(instance, value);
}

// ---- TClassInfo

bool TClassInfo::InheritsFrom(TClass other) const {
    // The walk starts at this class, so a class inherits from itself. Classes are compared by
    // address, which relies on there being one TClassInfo per class. A null `other` gives false.
    for (TClass c = this; c; c = c->FParent)
        if (c == other) return true;
    return false;
}

// FCreate is set for each class by TClassBuilder::Build and is not copied from the parent, so an
// abstract descendant of a creatable class throws here instead of creating its parent.
TComponent* TClassInfo::Create(TComponent* AOwner) const {
    if (!FCreate) throw EInvalidOperation("cannot create an instance of " + FName);
    return FCreate(AOwner);
}

TCollectionItem* TClassInfo::CreateItem(TCollection* ACollection) const {
    if (!FCreateItem) throw EInvalidOperation("cannot create a collection item of class " + FName);
    return FCreateItem(ACollection);
}

namespace {
template <class T>
const T* FindByName(const std::vector<std::shared_ptr<const T>>& list, std::string_view name) {
    for (const auto& e : list)
        if (SameText(e->Name(), name)) return e.get();
    return nullptr;
}
}  // namespace

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const { return FindByName(FPublished, name); }
const TPropInfo* TClassInfo::FindDeclaredProperty(std::string_view name) const {
    return FindByName(FDeclared, name);
}
const TFieldInfo* TClassInfo::FindField(std::string_view name) const { return FindByName(FFields, name); }
const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const { return FindByName(FMethods, name); }

// Only the code is compared, not Data, so a method bound to any instance finds its entry. An
// unassigned method has no code and gives nullptr.
const TMethodInfo* TClassInfo::FindMethodByCode(const TMethod& m) const {
    if (!m.Code.has_value()) return nullptr;
    for (const auto& e : FMethods)
        if (e->SameCode(m)) return e.get();
    return nullptr;
}

// The root has no parent and publishes nothing, so it bypasses VCL_PUBLISH. The local struct
// derives from TClassBuilderBase only to reach the protected NewInfo.
TClass TObjectClass() {
    static const TClass info = [] {
        struct TObjectInfo : TClassBuilderBase {
            static TClass Make() { return NewInfo("TObject", nullptr); }
        };
        return TObjectInfo::Make();
    }();
    return info;
}

// ---- TClassBuilderBase

TClassInfo* TClassBuilderBase::NewInfo(const char* name, TClass parent) {
    // Class information lives as long as the program; it is never freed.
    auto* info = new TClassInfo();
    info->FName = name;
    info->FParent = parent;
    // This copies the pointers, not the entries, so parent and child share them. An inherited
    // entry must be replaced, never modified, or the ancestor would change too.
    if (parent) {
        info->FPublished = parent->FPublished;
        info->FDeclared = parent->FDeclared;
        info->FFields = parent->FFields;
        info->FMethods = parent->FMethods;
    }
    return info;
}

void TClassBuilderBase::Fail(const std::string& what) {
    throw std::logic_error(what);
}

namespace {
template <class T>
bool ReplaceByName(std::vector<std::shared_ptr<const T>>& list, const std::shared_ptr<const T>& item) {
    for (auto& e : list)
        if (SameText(e->Name(), item->Name())) {
            // Only this class's list gets the new pointer; the parent's list still holds the old
            // entry.
            e = item;
            return true;
        }
    return false;
}
}  // namespace

std::shared_ptr<TPropInfo> TClassBuilderBase::Add(std::shared_ptr<TPropInfo> p, bool publish) {
    // If an ancestor publishes the name, even a plain Declare must replace the published entry, or
    // the list would keep the ancestor's accessors. With BackColor and Percent published,
    // redeclaring BackColor leaves it first.
    const bool wasPublished = FindByName(FInfo->FPublished, p->Name()) != nullptr;
    // Every property enters FDeclared, published or not, which lets PublishInherited search that
    // list alone.
    if (!ReplaceByName<TPropInfo>(FInfo->FDeclared, p)) FInfo->FDeclared.push_back(p);
    if (publish || wasPublished) {
        // A redeclared property keeps its place in the list.
        if (!ReplaceByName<TPropInfo>(FInfo->FPublished, p)) FInfo->FPublished.push_back(p);
    }
    // The caller gets the same object the lists hold, so a Default or Stored call chained
    // afterwards takes effect in them.
    return p;
}

std::shared_ptr<TPropInfo> TClassBuilderBase::PublishInherited(std::string_view name) {
    const TPropInfo* old = FindByName(FInfo->FDeclared, name);
    if (!old) Fail(FInfo->FName + " publishes " + std::string(name) + ", which no ancestor declares");
    // Working on a copy keeps a new default, as in Publish("BackColor").Default(clBtnFace), out of
    // the ancestor's property. The copy is made before Add replaces the entry `old` points to.
    return Add(std::make_shared<TPropInfo>(*old), true);
}

void TClassBuilderBase::AddField(std::shared_ptr<TFieldInfo> f) {
    if (!ReplaceByName<TFieldInfo>(FInfo->FFields, f)) FInfo->FFields.push_back(std::move(f));
}

// Reusing an inherited handler's name replaces its entry, so FindMethodByCode on this class no
// longer finds the ancestor's code under that name.
void TClassBuilderBase::AddMethod(std::shared_ptr<TMethodInfo> m) {
    if (!ReplaceByName<TMethodInfo>(FInfo->FMethods, m)) FInfo->FMethods.push_back(std::move(m));
}

}  // namespace vcl
