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
    const std::string& Name() const { return FName; }
    const TTypeInfo* PropType() const { return FType; }
    TTypeKind Kind() const { return FType->Kind(); }

    // The declared default. Strings without one default to the empty
    // string; component references and events to nil. Other properties
    // without one are always stored.
    bool HasDefault() const { return FHasDefault; }
    std::int64_t DefaultOrd() const { return FDefaultOrd; }
    const std::string& DefaultStr() const { return FDefaultStr; }
    double DefaultFloat() const { return FDefaultFloat; }

    // Whether the form writer stores this property of `instance` at all
    // (before the comparison with the default).
    bool IsStored(const TPersistent* instance) const { return FStored ? FStored(instance) : true; }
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

    std::string FName;
    const TTypeInfo* FType = nullptr;
    bool FHasDefault = false;
    std::int64_t FDefaultOrd = 0;
    std::string FDefaultStr;
    double FDefaultFloat = 0;
    std::function<bool(const TPersistent*)> FStored;

    std::function<std::int64_t(const TPersistent*)> FGetOrd;
    std::function<void(TPersistent*, std::int64_t)> FSetOrd;
    std::function<std::string(const TPersistent*)> FGetStr;
    std::function<void(TPersistent*, const std::string&)> FSetStr;
    std::function<double(const TPersistent*)> FGetFloat;
    std::function<void(TPersistent*, double)> FSetFloat;
    std::function<TPersistent*(const TPersistent*)> FGetObj;
    std::function<bool(TPersistent*, TPersistent*)> FSetObj;
    std::function<TMethod(const TPersistent*)> FGetMethod;
    std::function<bool(TPersistent*, const TMethod&)> FSetMethod;
};

// A form class's component field: reading `object LEDLabel1: TLEDLabel`
// into a TForm1 sets its field LEDLabel1.
class TFieldInfo {
public:
    const std::string& Name() const { return FName; }
    TClass FieldClass() const { return FClassOf(); }
    // Sets the field of `root` to `component`, or to nil; false (and the
    // field unchanged) when the component is not of the field's class.
    bool Set(TComponent* root, TComponent* component) const { return FSet(root, component); }

private:
    friend class TClassBuilderBase;
    template <class C> friend class TClassBuilder;
    std::string FName;
    TClass (*FClassOf)() = nullptr;
    std::function<bool(TComponent*, TComponent*)> FSet;
};

// A published handler method of a form class: its name and erased code.
class TMethodInfo {
public:
    const std::string& Name() const { return FName; }
    // The method bound to `instance`, as an event property takes it.
    TMethod Bind(TObject* instance) const {
        TMethod m = FCode;
        m.Data = instance;
        return m;
    }
    bool SameCode(const TMethod& m) const {
        return m.Code.type() == FCode.Code.type() && FCode.SameCode(FCode.Code, m.Code);
    }

private:
    friend class TClassBuilderBase;
    template <class C> friend class TClassBuilder;
    std::string FName;
    TMethod FCode;  // Data unused
};

class TClassInfo {
public:
    const std::string& ClassName() const { return FName; }
    TClass ClassParent() const { return FParent; }
    // True for this class and every class derived from `other`.
    bool InheritsFrom(TClass other) const;

    // A component class with a public constructor taking the owner.
    bool CanCreate() const { return static_cast<bool>(FCreate); }
    bool IsComponentClass() const { return FIsComponent; }
    // The virtual constructor; EInvalidOperation if the class cannot be
    // created (abstract, or not a component class).
    TComponent* Create(TComponent* AOwner) const;
    // A collection item class with a public constructor taking the
    // collection, and that constructor; EInvalidOperation if there is none.
    bool CanCreateItem() const { return static_cast<bool>(FCreateItem); }
    TCollectionItem* CreateItem(TCollection* ACollection) const;

    // Published properties, the parent's first, in publication order.
    const std::vector<std::shared_ptr<const TPropInfo>>& Properties() const { return FPublished; }
    // A published property by name (case-insensitive), or nullptr.
    const TPropInfo* FindProperty(std::string_view name) const;
    // Also properties declared by this class or an ancestor but not published.
    const TPropInfo* FindDeclaredProperty(std::string_view name) const;

    // Component fields and published methods, the parent's first.
    const std::vector<std::shared_ptr<const TFieldInfo>>& Fields() const { return FFields; }
    const TFieldInfo* FindField(std::string_view name) const;
    const std::vector<std::shared_ptr<const TMethodInfo>>& Methods() const { return FMethods; }
    const TMethodInfo* FindMethod(std::string_view name) const;
    // The published method whose code is `m`'s, or nullptr.
    const TMethodInfo* FindMethodByCode(const TMethod& m) const;

private:
    friend class TClassBuilderBase;
    template <class C> friend class TClassBuilder;
    TClassInfo() = default;

    std::string FName;
    TClass FParent = nullptr;
    bool FIsComponent = false;
    std::function<TComponent*(TComponent*)> FCreate;
    std::function<TCollectionItem*(TCollection*)> FCreateItem;
    std::vector<std::shared_ptr<const TPropInfo>> FPublished;
    std::vector<std::shared_ptr<const TPropInfo>> FDeclared;
    std::vector<std::shared_ptr<const TFieldInfo>> FFields;
    std::vector<std::shared_ptr<const TMethodInfo>> FMethods;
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
    TClassOf(TClass cls) : FClass(cls) {
        if (cls && !cls->InheritsFrom(T::StaticClass()))
            throw EInvalidOperation(cls->ClassName() + " is not a " + T::StaticClass()->ClassName());
    }
    TClass Class() const { return FClass; }
    explicit operator bool() const { return FClass != nullptr; }
    const TClassInfo* operator->() const { return FClass; }
    bool operator==(const TClassOf&) const = default;
    bool operator==(TClass other) const { return FClass == other; }

    T* Create(TComponent* AOwner) const {
        if (!FClass) throw EInvalidOperation("cannot create an instance of a nil class");
        return static_cast<T*>(FClass->Create(AOwner));
    }

private:
    TClass FClass = nullptr;
};

}  // namespace vcl

// Declares the class information of a class; put it first in the class
// body. Leaves the access at public and defines `inherited` as the parent.
#define VCL_CLASS(T, Parent)                                                \
public:                                                                     \
    using inherited = Parent;                                               \
    static ::vcl::TClass StaticClass();                                     \
    ::vcl::TClass ClassType() const override { return StaticClass(); }
