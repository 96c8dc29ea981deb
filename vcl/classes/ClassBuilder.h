// Builds a class's information: its published properties, in publication
// order, one declaration each, and for a form class its component fields
// and published handler methods. Written in the class's .cpp:
//
//     VCL_PUBLISH(TMeterBase) {
//         P.Property("BackColor", TypeInfoColor(), &TMeterBase::BackColor, &TMeterBase::SetBackColor)
//             .Default(clWhite);
//         P.Property("BorderStyle", &TMeterBase::BorderStyle, &TMeterBase::SetBorderStyle)
//             .Default(bsNone);
//         P.Publish("Caption");              // declared by an ancestor, published here
//         P.Property("Completed", &TMeterBase::Completed, &TMeterBase::SetCompleted).Default(50);
//         P.Property("Font", &TMeterBase::Font, &TMeterBase::SetFont)
//             .Stored(&TMeterBase::IsFontStored);
//         P.Property("Percent", &TMeterBase::Percent, &TMeterBase::SetPercent);  // no default: always stored
//     }
//     VCL_PUBLISH(TPieMeter) {
//         P.Publish("BackColor").Default(clBtnFace);   // inherited, keeps its place, new default
//         P.Property("Direction", &TPieMeter::Direction, &TPieMeter::SetDirection).Default(pdClockwise);
//     }
//     VCL_PUBLISH(TForm1) {
//         P.Field("LEDLabel1", &TForm1::LEDLabel1);
//         P.Method("RotaryKnob1Change", &TForm1::RotaryKnob1Change);
//     }
//
// The property type comes from the getter's C++ type (TypeInfo.h) or is
// given explicitly before the getter (TColor, subranges, strings with a
// maximum length). P.Declare(...) declares a property without publishing
// it, for descendants to publish where they choose with P.Publish(name).
// Declaring a property under a name the parent already publishes replaces
// the parent's declaration in its place.
// A property without a setter is allowed for sub-objects (Font, Items).
// Mistakes in a declaration (a default of the wrong type or out of range,
// publishing a name no ancestor declares) throw std::logic_error the
// first time the class information is built.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "vcl/classes/ClassInfo.h"
#include "vcl/classes/Collection.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/Persistent.h"

namespace vcl {

namespace detail {
template <class T> struct IsSet : std::false_type {};
template <class E> struct IsSet<TSet<E>> : std::true_type {};
template <class T> struct IsEvent : std::false_type {};
template <class Sig> struct IsEvent<TEvent<Sig>> : std::true_type {};
template <class T> struct IsString : std::is_same<T, std::string> {};
}  // namespace detail

// The handle of the property just declared: sets its default and its
// "stored" predicate.
template <class C>
class TPropDecl {
public:
    explicit TPropDecl(std::shared_ptr<TPropInfo> p) : FProperty(std::move(p)) {}

    template <class V>
    TPropDecl& Default(const V& value) {
        const TTypeInfo* t = FProperty->FType;
        if constexpr (detail::IsSet<V>::value) {
            Require(t->Kind() == TTypeKind::Set, "a set default");
            FProperty->FDefaultOrd = static_cast<std::int64_t>(value.Bits());
        } else if constexpr (std::is_convertible_v<V, std::string> && !std::is_arithmetic_v<V>) {
            Require(t->Kind() == TTypeKind::String, "a string default");
            FProperty->FDefaultStr = std::string(value);
        } else if constexpr (std::is_floating_point_v<V>) {
            Require(t->Kind() == TTypeKind::Float, "a floating-point default");
            FProperty->FDefaultFloat = static_cast<double>(value);
        } else if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
            if (t->Kind() == TTypeKind::Float) {
                FProperty->FDefaultFloat = static_cast<double>(value);
                FProperty->FHasDefault = true;
                return *this;
            }
            Require(t->Kind() == TTypeKind::Integer || t->Kind() == TTypeKind::Enumeration,
                    "an ordinal default");
            const auto v = static_cast<std::int64_t>(value);
            Require(t->InRange(v), "a default within its type's range");
            FProperty->FDefaultOrd = v;
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            Require(t->Kind() == TTypeKind::Integer || t->Kind() == TTypeKind::Enumeration,
                    "an ordinal default");
            const auto v = static_cast<std::int64_t>(value);
            Require(t->InRange(v), "a default within its type's range");
            FProperty->FDefaultOrd = v;
        } else {
            static_assert(sizeof(V) == 0, "unsupported default value type");
        }
        FProperty->FHasDefault = true;
        return *this;
    }
    // Removes an inherited default, so the value is always stored.
    TPropDecl& NoDefault() {
        FProperty->FHasDefault = false;
        FProperty->FDefaultOrd = 0;
        FProperty->FDefaultStr.clear();
        FProperty->FDefaultFloat = 0;
        return *this;
    }
    // Stored only when `pred` (a const member function or a callable taking
    // the object) says so.
    template <class Pred>
    TPropDecl& Stored(Pred pred) {
        FProperty->FStored = [pred](const TPersistent* inst) {
            return static_cast<bool>(std::invoke(pred, const_cast<C&>(static_cast<const C&>(*inst))));
        };
        return *this;
    }
    TPropDecl& Stored(bool stored) {
        FProperty->FStored = [stored](const TPersistent*) { return stored; };
        return *this;
    }

private:
    void Require(bool ok, const char* what) {
        if (!ok) throw std::logic_error("property " + FProperty->FName + " needs " + what);
    }
    std::shared_ptr<TPropInfo> FProperty;
};

class TClassBuilderBase {
protected:
    explicit TClassBuilderBase(TClassInfo* info) : FInfo(info) {}
    static TClassInfo* NewInfo(const char* name, TClass parent);
    // Adds (or, for a name already there, replaces in place) a property.
    std::shared_ptr<TPropInfo> Add(std::shared_ptr<TPropInfo> p, bool publish);
    std::shared_ptr<TPropInfo> PublishInherited(std::string_view name);
    void AddField(std::shared_ptr<TFieldInfo> f);
    void AddMethod(std::shared_ptr<TMethodInfo> m);
    [[noreturn]] static void Fail(const std::string& what);

    TClassInfo* FInfo;
};

template <class C>
class TClassBuilder : public TClassBuilderBase {
public:
    using TPublishProc = void (*)(TClassBuilder&);

    // Builds C's class information, C::inherited's properties first.
    static TClass Build(const char* name, TPublishProc publish) {
        return Build(name, C::inherited::StaticClass(), publish);
    }
    static TClass Build(const char* name, TClass parent, TPublishProc publish) {
        // Held until complete, so a declaration mistake leaks nothing.
        std::unique_ptr<TClassInfo> info(NewInfo(name, parent));
        info->FIsComponent = std::is_base_of_v<TComponent, C>;
        if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> &&
                      std::is_constructible_v<C, TComponent*>)
            info->FCreate = [](TComponent* owner) -> TComponent* { return new C(owner); };
        if constexpr (std::is_base_of_v<TCollectionItem, C> && !std::is_abstract_v<C> &&
                      std::is_constructible_v<C, TCollection*>)
            info->FCreateItem = [](TCollection* collection) -> TCollectionItem* { return new C(collection); };
        TClassBuilder b(info.get());
        publish(b);
        return info.release();
    }

    template <class G, class S>
    TPropDecl<C> Property(std::string name, G getter, S setter) {
        return Make(std::move(name), nullptr, getter, setter, true);
    }
    template <class G, class S>
    TPropDecl<C> Property(std::string name, const TTypeInfo* type, G getter, S setter) {
        return Make(std::move(name), type, getter, setter, true);
    }
    // A sub-object the form reads into through its getter.
    template <class G>
    TPropDecl<C> Property(std::string name, G getter) {
        return Make(std::move(name), nullptr, getter, nullptr, true);
    }
    // Declared for descendants to publish; not stored for this class.
    template <class G, class S>
    TPropDecl<C> Declare(std::string name, G getter, S setter) {
        return Make(std::move(name), nullptr, getter, setter, false);
    }
    template <class G, class S>
    TPropDecl<C> Declare(std::string name, const TTypeInfo* type, G getter, S setter) {
        return Make(std::move(name), type, getter, setter, false);
    }
    // Publishes, at this point of the list, a property an ancestor declared
    // (or redeclares, in its place, one an ancestor published); the
    // returned handle can give it a new default.
    TPropDecl<C> Publish(std::string_view name) { return TPropDecl<C>(PublishInherited(name)); }

    // A component field of a form class.
    template <class F>
    void Field(std::string name, F* C::*member) {
        static_assert(std::is_base_of_v<TComponent, F>, "a field holds a component");
        auto f = std::make_shared<TFieldInfo>();
        f->FName = std::move(name);
        f->FClassOf = &F::StaticClass;
        f->FSet = [member](TComponent* root, TComponent* comp) {
            F* typed = comp ? dynamic_cast<F*>(comp) : nullptr;
            if (comp && !typed) return false;
            static_cast<C&>(*root).*member = typed;
            return true;
        };
        AddField(std::move(f));
    }

    // A published handler method of a form class, in declaration order.
    template <class M, class R, class... Args>
    void Method(std::string name, R (M::*method)(Args...)) {
        static_assert(std::is_base_of_v<M, C>, "a method of this class or an ancestor");
        auto m = std::make_shared<TMethodInfo>();
        m->FName = std::move(name);
        m->FCode = MakeMethod<M>(nullptr, method);
        AddMethod(std::move(m));
    }

private:
    explicit TClassBuilder(TClassInfo* info) : TClassBuilderBase(info) {}

    static C& Self(const TPersistent* inst) { return const_cast<C&>(static_cast<const C&>(*inst)); }

    template <class G, class S>
    TPropDecl<C> Make(std::string name, const TTypeInfo* type, G getter, S setter, bool publish) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, C&>>;
        auto p = std::make_shared<TPropInfo>();
        p->FName = std::move(name);
        p->FType = type ? type : TypeInfoFor<V>();
        constexpr bool hasSetter = !std::is_same_v<S, std::nullptr_t>;
        const TTypeKind kind = p->FType->Kind();
        auto bad = [&] { Fail("property " + p->FName + ": its C++ type does not fit " + p->FType->Name()); };

        if constexpr (detail::IsSet<V>::value) {
            if (kind != TTypeKind::Set) bad();
            p->FGetOrd = [getter](const TPersistent* i) {
                return static_cast<std::int64_t>(std::invoke(getter, Self(i)).Bits());
            };
            if constexpr (hasSetter)
                p->FSetOrd = [setter](TPersistent* i, std::int64_t v) {
                    std::invoke(setter, Self(i), V::FromBits(static_cast<std::uint64_t>(v)));
                };
        } else if constexpr (detail::IsEvent<V>::value) {
            if (kind != TTypeKind::Method) bad();
            p->FGetMethod = [getter](const TPersistent* i) { return std::invoke(getter, Self(i)).ToMethod(); };
            if constexpr (hasSetter)
                p->FSetMethod = [setter](TPersistent* i, const TMethod& m) {
                    V e;
                    if (!V::FromMethod(m, e)) return false;
                    std::invoke(setter, Self(i), e);
                    return true;
                };
        } else if constexpr (std::is_pointer_v<V>) {
            using O = std::remove_cv_t<std::remove_pointer_t<V>>;
            static_assert(std::is_base_of_v<TPersistent, O>, "object properties hold TPersistent descendants");
            if (kind != TTypeKind::Class) bad();
            p->FGetObj = [getter](const TPersistent* i) -> TPersistent* {
                return const_cast<O*>(std::invoke(getter, Self(i)));
            };
            if constexpr (hasSetter)
                p->FSetObj = [setter](TPersistent* i, TPersistent* v) {
                    O* typed = v ? dynamic_cast<O*>(v) : nullptr;
                    if (v && !typed) return false;
                    std::invoke(setter, Self(i), typed);
                    return true;
                };
        } else if constexpr (detail::IsString<V>::value) {
            if (kind != TTypeKind::String) bad();
            p->FGetStr = [getter](const TPersistent* i) { return std::string(std::invoke(getter, Self(i))); };
            if constexpr (hasSetter)
                p->FSetStr = [setter](TPersistent* i, const std::string& v) { std::invoke(setter, Self(i), v); };
        } else if constexpr (std::is_floating_point_v<V>) {
            if (kind != TTypeKind::Float) bad();
            p->FGetFloat = [getter](const TPersistent* i) {
                return static_cast<double>(std::invoke(getter, Self(i)));
            };
            if constexpr (hasSetter)
                p->FSetFloat = [setter](TPersistent* i, double v) { std::invoke(setter, Self(i), static_cast<V>(v)); };
        } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
            if (kind != TTypeKind::Integer && kind != TTypeKind::Enumeration) bad();
            p->FGetOrd = [getter](const TPersistent* i) {
                return static_cast<std::int64_t>(std::invoke(getter, Self(i)));
            };
            if constexpr (hasSetter)
                p->FSetOrd = [setter](TPersistent* i, std::int64_t v) {
                    std::invoke(setter, Self(i), static_cast<V>(v));
                };
        } else {
            static_assert(sizeof(V) == 0, "unsupported property type");
        }
        if (!hasSetter && kind != TTypeKind::Class) Fail("property " + p->FName + " needs a setter");
        return TPropDecl<C>(Add(std::move(p), publish));
    }
};

}  // namespace vcl

// Defines T::StaticClass(); the block that follows receives the builder as
// P and declares T's published properties (see the top of this header).
#define VCL_PUBLISH(T)                                                                  \
    static void VclPublish_##T(::vcl::TClassBuilder<T>& P);                              \
    ::vcl::TClass T::StaticClass() {                                                    \
        static const ::vcl::TClass info = ::vcl::TClassBuilder<T>::Build(#T, &VclPublish_##T); \
        return info;                                                                    \
    }                                                                                   \
    static void VclPublish_##T([[maybe_unused]] ::vcl::TClassBuilder<T>& P)
