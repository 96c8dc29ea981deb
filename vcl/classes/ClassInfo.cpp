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
        case TTypeKind::Set: return static_cast<bool>(setOrd_);
        case TTypeKind::String: return static_cast<bool>(setStr_);
        case TTypeKind::Float: return static_cast<bool>(setFloat_);
        case TTypeKind::Class: return static_cast<bool>(setObj_);
        case TTypeKind::Method: return static_cast<bool>(setMethod_);
    }
    return false;
}

bool TPropInfo::IsDefaultValue(const TPersistent* instance) const {
    switch (Kind()) {
        case TTypeKind::Integer:
        case TTypeKind::Enumeration:
        case TTypeKind::Set: return hasDefault_ && GetOrd(instance) == defaultOrd_;
        case TTypeKind::String: return GetStr(instance) == defaultStr_;
        case TTypeKind::Float: return hasDefault_ && GetFloat(instance) == defaultFloat_;
        case TTypeKind::Class: return GetObject(instance) == nullptr;
        case TTypeKind::Method: return !GetMethod(instance).Assigned();
    }
    return false;
}

namespace {
[[noreturn]] void WrongKind(const TPropInfo& p, const char* access) {
    throw EInvalidOperation("property " + p.Name() + " of type " + p.PropType()->Name() +
                            " has no " + access);
}
}  // namespace

std::int64_t TPropInfo::GetOrd(const TPersistent* instance) const {
    if (!getOrd_) WrongKind(*this, "ordinal value");
    return getOrd_(instance);
}
void TPropInfo::SetOrd(TPersistent* instance, std::int64_t value) const {
    if (!setOrd_) WrongKind(*this, "ordinal writer");
    setOrd_(instance, value);
}
std::string TPropInfo::GetStr(const TPersistent* instance) const {
    if (!getStr_) WrongKind(*this, "string value");
    return getStr_(instance);
}
void TPropInfo::SetStr(TPersistent* instance, const std::string& value) const {
    if (!setStr_) WrongKind(*this, "string writer");
    setStr_(instance, value);
}
double TPropInfo::GetFloat(const TPersistent* instance) const {
    if (!getFloat_) WrongKind(*this, "floating-point value");
    return getFloat_(instance);
}
void TPropInfo::SetFloat(TPersistent* instance, double value) const {
    if (!setFloat_) WrongKind(*this, "floating-point writer");
    setFloat_(instance, value);
}
TPersistent* TPropInfo::GetObject(const TPersistent* instance) const {
    if (!getObj_) WrongKind(*this, "object value");
    return getObj_(instance);
}
bool TPropInfo::SetObject(TPersistent* instance, TPersistent* value) const {
    if (!setObj_) WrongKind(*this, "object writer");
    return setObj_(instance, value);
}
TMethod TPropInfo::GetMethod(const TPersistent* instance) const {
    if (!getMethod_) WrongKind(*this, "method value");
    return getMethod_(instance);
}
bool TPropInfo::SetMethod(TPersistent* instance, const TMethod& value) const {
    if (!setMethod_) WrongKind(*this, "method writer");
    return setMethod_(instance, value);
}

// ---- TClassInfo

bool TClassInfo::InheritsFrom(TClass other) const {
    for (TClass c = this; c; c = c->parent_)
        if (c == other) return true;
    return false;
}

TComponent* TClassInfo::Create(TComponent* AOwner) const {
    if (!create_) throw EInvalidOperation("cannot create an instance of " + name_);
    return create_(AOwner);
}

TCollectionItem* TClassInfo::CreateItem(TCollection* ACollection) const {
    if (!createItem_) throw EInvalidOperation("cannot create a collection item of class " + name_);
    return createItem_(ACollection);
}

namespace {
template <class T>
const T* FindByName(const std::vector<std::shared_ptr<const T>>& list, std::string_view name) {
    for (const auto& e : list)
        if (SameText(e->Name(), name)) return e.get();
    return nullptr;
}
}  // namespace

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const { return FindByName(published_, name); }
const TPropInfo* TClassInfo::FindDeclaredProperty(std::string_view name) const {
    return FindByName(declared_, name);
}
const TFieldInfo* TClassInfo::FindField(std::string_view name) const { return FindByName(fields_, name); }
const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const { return FindByName(methods_, name); }

const TMethodInfo* TClassInfo::FindMethodByCode(const TMethod& m) const {
    if (!m.Code.has_value()) return nullptr;
    for (const auto& e : methods_)
        if (e->SameCode(m)) return e.get();
    return nullptr;
}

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
    info->name_ = name;
    info->parent_ = parent;
    if (parent) {
        info->published_ = parent->published_;
        info->declared_ = parent->declared_;
        info->fields_ = parent->fields_;
        info->methods_ = parent->methods_;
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
            e = item;
            return true;
        }
    return false;
}
}  // namespace

std::shared_ptr<TPropInfo> TClassBuilderBase::Add(std::shared_ptr<TPropInfo> p, bool publish) {
    const bool wasPublished = FindByName(info_->published_, p->Name()) != nullptr;
    if (!ReplaceByName<TPropInfo>(info_->declared_, p)) info_->declared_.push_back(p);
    if (publish || wasPublished) {
        // A redeclared property keeps its place in the list.
        if (!ReplaceByName<TPropInfo>(info_->published_, p)) info_->published_.push_back(p);
    }
    return p;
}

std::shared_ptr<TPropInfo> TClassBuilderBase::PublishInherited(std::string_view name) {
    const TPropInfo* old = FindByName(info_->declared_, name);
    if (!old) Fail(info_->name_ + " publishes " + std::string(name) + ", which no ancestor declares");
    return Add(std::make_shared<TPropInfo>(*old), true);
}

void TClassBuilderBase::AddField(std::shared_ptr<TFieldInfo> f) {
    if (!ReplaceByName<TFieldInfo>(info_->fields_, f)) info_->fields_.push_back(std::move(f));
}

void TClassBuilderBase::AddMethod(std::shared_ptr<TMethodInfo> m) {
    if (!ReplaceByName<TMethodInfo>(info_->methods_, m)) info_->methods_.push_back(std::move(m));
}

}  // namespace vcl
