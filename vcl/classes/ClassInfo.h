// Class information: one TClassInfo per class, reached through the class
// (TRotaryKnob::StaticClass()) or an instance (obj->ClassType()). It is
// the class reference of the class library: it names the class and its
// parent, answers InheritsFrom, creates instances of component classes
// (Create(AOwner), the virtual constructor), and lists the class's
// published properties in publication order. A form class also lists its
// component fields and its published handler methods by name.
//
// Class information is built by VCL_PUBLISH (ClassBuilder.h); a class
// declares it with VCL_CLASS in its body:
//     class TRotaryKnob : public TRangeControl {
//         VCL_CLASS(TRotaryKnob, TRangeControl)
//     public:
//         ...
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes/Events.h"
#include "vcl/classes/TypeInfo.h"

namespace vcl {

class TPersistent;
class TComponent;
class TCollection;
class TCollectionItem;

// One published (or declared, not yet published) property: its name, type,
// accessors, declared default and "stored" predicate. Values pass as
// int64 for integers, enumerations, booleans and sets (the set's bits), as
// double for floating-point numbers, as text for strings, as an object pointer for class types, as a TMethod for
// events.
class TPropInfo {
public:
    const std::string& Name() const { return name_; }
    const TTypeInfo* PropType() const { return type_; }
    TTypeKind Kind() const { return type_->Kind(); }

    // The declared default. Strings without one default to the empty
    // string; component references and events to nil. Other properties
    // without one are always stored.
    bool HasDefault() const { return hasDefault_; }
    std::int64_t DefaultOrd() const { return defaultOrd_; }
    const std::string& DefaultStr() const { return defaultStr_; }
    double DefaultFloat() const { return defaultFloat_; }

    // Whether the form writer stores this property of `instance` at all
    // (before the comparison with the default).
    bool IsStored(const TPersistent* instance) const { return stored_ ? stored_(instance) : true; }
    // A property whose value equals its default is not stored either.
    bool IsDefaultValue(const TPersistent* instance) const;

    bool Writable() const;

    std::int64_t GetOrd(const TPersistent* instance) const;
    void SetOrd(TPersistent* instance, std::int64_t value) const;
    std::string GetStr(const TPersistent* instance) const;
    void SetStr(TPersistent* instance, const std::string& value) const;
    double GetFloat(const TPersistent* instance) const;
    void SetFloat(TPersistent* instance, double value) const;
    TPersistent* GetObject(const TPersistent* instance) const;
    // False when the object is not of the property's class.
    bool SetObject(TPersistent* instance, TPersistent* value) const;
    TMethod GetMethod(const TPersistent* instance) const;
    // False when the method's signature is not the event's.
    bool SetMethod(TPersistent* instance, const TMethod& value) const;

private:
    friend class TClassBuilderBase;
    template <class C> friend class TClassBuilder;
    template <class C> friend class TPropDecl;

    std::string name_;
    const TTypeInfo* type_ = nullptr;
    bool hasDefault_ = false;
    std::int64_t defaultOrd_ = 0;
    std::string defaultStr_;
    double defaultFloat_ = 0;
    std::function<bool(const TPersistent*)> stored_;

    std::function<std::int64_t(const TPersistent*)> getOrd_;
    std::function<void(TPersistent*, std::int64_t)> setOrd_;
    std::function<std::string(const TPersistent*)> getStr_;
    std::function<void(TPersistent*, const std::string&)> setStr_;
    std::function<double(const TPersistent*)> getFloat_;
    std::function<void(TPersistent*, double)> setFloat_;
    std::function<TPersistent*(const TPersistent*)> getObj_;
    std::function<bool(TPersistent*, TPersistent*)> setObj_;
    std::function<TMethod(const TPersistent*)> getMethod_;
    std::function<bool(TPersistent*, const TMethod&)> setMethod_;
};

// A form class's component field: reading `object LEDLabel1: TLEDLabel`
// into a TForm1 sets its field LEDLabel1.
class TFieldInfo {
public:
    const std::string& Name() const { return name_; }
    TClass FieldClass() const { return classOf_(); }
    // Sets the field of `root` to `component`, or to nil; false (and the
    // field unchanged) when the component is not of the field's class.
    bool Set(TComponent* root, TComponent* component) const { return set_(root, component); }

private:
    friend class TClassBuilderBase;
    template <class C> friend class TClassBuilder;
    std::string name_;
    TClass (*classOf_)() = nullptr;
    std::function<bool(TComponent*, TComponent*)> set_;
};

// A published handler method of a form class: its name and erased code.
class TMethodInfo {
public:
    const std::string& Name() const { return name_; }
    // The method bound to `instance`, as an event property takes it.
    TMethod Bind(TObject* instance) const {
        TMethod m = code_;
        m.Data = instance;
        return m;
    }
    bool SameCode(const TMethod& m) const {
        return m.Code.type() == code_.Code.type() && code_.SameCode(code_.Code, m.Code);
    }

private:
    friend class TClassBuilderBase;
    template <class C> friend class TClassBuilder;
    std::string name_;
    TMethod code_;  // Data unused
};

class TClassInfo {
public:
    const std::string& ClassName() const { return name_; }
    TClass ClassParent() const { return parent_; }
    // True for this class and every class derived from `other`.
    bool InheritsFrom(TClass other) const;

    // A component class with a public constructor taking the owner.
    bool CanCreate() const { return static_cast<bool>(create_); }
    bool IsComponentClass() const { return isComponent_; }
    // The virtual constructor; EInvalidOperation if the class cannot be
    // created (abstract, or not a component class).
    TComponent* Create(TComponent* AOwner) const;
    // A collection item class with a public constructor taking the
    // collection, and that constructor; EInvalidOperation if there is none.
    bool CanCreateItem() const { return static_cast<bool>(createItem_); }
    TCollectionItem* CreateItem(TCollection* ACollection) const;

    // Published properties, the parent's first, in publication order.
    const std::vector<std::shared_ptr<const TPropInfo>>& Properties() const { return published_; }
    // A published property by name (case-insensitive), or nullptr.
    const TPropInfo* FindProperty(std::string_view name) const;
    // Also properties declared by this class or an ancestor but not published.
    const TPropInfo* FindDeclaredProperty(std::string_view name) const;

    // Component fields and published methods, the parent's first.
    const std::vector<std::shared_ptr<const TFieldInfo>>& Fields() const { return fields_; }
    const TFieldInfo* FindField(std::string_view name) const;
    const std::vector<std::shared_ptr<const TMethodInfo>>& Methods() const { return methods_; }
    const TMethodInfo* FindMethod(std::string_view name) const;
    // The published method whose code is `m`'s, or nullptr.
    const TMethodInfo* FindMethodByCode(const TMethod& m) const;

private:
    friend class TClassBuilderBase;
    template <class C> friend class TClassBuilder;
    TClassInfo() = default;

    std::string name_;
    TClass parent_ = nullptr;
    bool isComponent_ = false;
    std::function<TComponent*(TComponent*)> create_;
    std::function<TCollectionItem*(TCollection*)> createItem_;
    std::vector<std::shared_ptr<const TPropInfo>> published_;
    std::vector<std::shared_ptr<const TPropInfo>> declared_;
    std::vector<std::shared_ptr<const TFieldInfo>> fields_;
    std::vector<std::shared_ptr<const TMethodInfo>> methods_;
};

// The class information of TObject, the root of every class reference.
TClass TObjectClass();

// A class reference restricted to T and its descendants, as a variable
// such as the application's hint window class holds it: storable,
// comparable, and instantiable as a T.
template <class T>
class TClassOf {
public:
    TClassOf() = default;
    TClassOf(std::nullptr_t) {}
    // EInvalidOperation if `cls` is not T or derived from it.
    TClassOf(TClass cls) : cls_(cls) {
        if (cls && !cls->InheritsFrom(T::StaticClass()))
            throw EInvalidOperation(cls->ClassName() + " is not a " + T::StaticClass()->ClassName());
    }
    TClass Class() const { return cls_; }
    explicit operator bool() const { return cls_ != nullptr; }
    const TClassInfo* operator->() const { return cls_; }
    bool operator==(const TClassOf&) const = default;
    bool operator==(TClass other) const { return cls_ == other; }

    T* Create(TComponent* AOwner) const {
        if (!cls_) throw EInvalidOperation("cannot create an instance of a nil class");
        return static_cast<T*>(cls_->Create(AOwner));
    }

private:
    TClass cls_ = nullptr;
};

}  // namespace vcl

// Declares the class information of a class; put it first in the class
// body. Leaves the access at public and defines `inherited` as the parent.
#define VCL_CLASS(T, Parent)                                                \
public:                                                                     \
    using inherited = Parent;                                               \
    static ::vcl::TClass StaticClass();                                     \
    ::vcl::TClass ClassType() const override { return StaticClass(); }
