// Run-time type descriptions of published properties: what kind of value a
// property holds (integer of a given range, enumeration with value names,
// set, string, floating-point number, object, event), so that the form reader can check a stored
// value and the form writer can spell one.
//
// The C++ type of a getter picks its description (TypeInfoFor<T>): the
// integer widths of vcl/system/Types.h, bool, std::string, double, enumerations
// described with VCL_ENUM, TSet<E> of such an enumeration, pointers to
// classes with class information, and TEvent<...>. Types that share a C++
// type with another (TColor is a Longint, a 1..16 segment size a ShortInt)
// have descriptions of their own, made with the factories below and given
// to the property declaration explicitly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "vcl/classes/Events.h"
#include "vcl/classes/IdentMap.h"
#include "vcl/classes/Set.h"
#include "vcl/system/Types.h"

namespace vcl {

class TClassInfo;
using TClass = const TClassInfo*;

enum class TTypeKind {
    Integer,      // an integer range, optionally with names for some values
    Enumeration,  // named values 0..n-1; Boolean is the enumeration False, True
    Set,          // a set of an enumeration's values
    String,       // text, optionally with a maximum length
    Float,        // a floating-point number (Double)
    Class,        // an object: a sub-object with properties of its own, or a component reference
    Method,       // an event: a method reference of one signature
};

class TTypeInfo {
public:
    // An integer type (or subrange) called `name` holding min..max.
    static std::unique_ptr<TTypeInfo> Integer(std::string name, std::int64_t min, std::int64_t max,
                                              const TIdentMap* idents = nullptr);
    // An enumeration whose values 0, 1, ... are called `names`.
    static std::unique_ptr<TTypeInfo> Enumeration(std::string name, std::vector<std::string> names);
    // The same from one comma-separated list ("alNone, alTop, alBottom").
    static std::unique_ptr<TTypeInfo> EnumerationFromList(std::string name, std::string_view list);
    static std::unique_ptr<TTypeInfo> SetOf(const TTypeInfo* element);
    // A string type; maxLength 0 means unlimited.
    static std::unique_ptr<TTypeInfo> String(std::string name, std::size_t maxLength = 0);
    static std::unique_ptr<TTypeInfo> Float(std::string name);
    static std::unique_ptr<TTypeInfo> ClassRef(TClass (*classOf)());
    static std::unique_ptr<TTypeInfo> Method(std::string name, std::type_index signature);

    // The type's name; for a class type, the class's name.
    const std::string& Name() const;
    TTypeKind Kind() const { return FKind; }

    // Integer and Enumeration: the range of values (an enumeration: 0..n-1).
    std::int64_t MinValue() const { return FMin; }
    std::int64_t MaxValue() const { return FMax; }
    // Integer: names for some values, or nullptr.
    const TIdentMap* Idents() const { return FIdents; }
    // Enumeration: the value names, in value order.
    const std::vector<std::string>& EnumNames() const { return FNames; }
    // The value named `name` (case-insensitive), or -1.
    std::int64_t EnumValue(std::string_view name) const;
    // Set: the element enumeration.
    const TTypeInfo* ElementType() const { return FElement; }
    // String: the maximum length in characters (UTF-8 code points), 0 if none.
    std::size_t MaxLength() const { return FMaxLength; }
    // Class: the class of the object the property holds.
    TClass ClassType() const { return FClassOf ? FClassOf() : nullptr; }
    // Method: the erased signature (the type of the member pointer).
    std::type_index Signature() const { return FSignature; }

    bool InRange(std::int64_t v) const { return v >= FMin && v <= FMax; }

private:
    TTypeInfo(std::string name, TTypeKind kind) : FName(std::move(name)), FKind(kind) {}

    std::string FName;
    TTypeKind FKind;
    std::int64_t FMin = 0, FMax = 0;
    const TIdentMap* FIdents = nullptr;
    std::vector<std::string> FNames;
    const TTypeInfo* FElement = nullptr;
    std::size_t FMaxLength = 0;
    TClass (*FClassOf)() = nullptr;
    std::type_index FSignature = typeid(void);
};

// The built-in types.
const TTypeInfo* TypeInfoInteger();    // signed 16-bit
const TTypeInfo* TypeInfoWord();       // unsigned 16-bit
const TTypeInfo* TypeInfoLongint();    // signed 32-bit
const TTypeInfo* TypeInfoByte();       // unsigned 8-bit
const TTypeInfo* TypeInfoShortInt();   // signed 8-bit
const TTypeInfo* TypeInfoCardinal();   // unsigned 32-bit
const TTypeInfo* TypeInfoBoolean();    // False, True
const TTypeInfo* TypeInfoString();     // unlimited text
const TTypeInfo* TypeInfoDouble();     // 64-bit floating point

template <class T>
struct TTypeInfoFor {
    static_assert(sizeof(T) == 0,
                  "no type information for this property type: describe an enumeration with VCL_ENUM, "
                  "or pass a TTypeInfo before the getter");
};

template <> struct TTypeInfoFor<std::int16_t> { static const TTypeInfo* Get() { return TypeInfoInteger(); } };
template <> struct TTypeInfoFor<std::uint16_t> { static const TTypeInfo* Get() { return TypeInfoWord(); } };
template <> struct TTypeInfoFor<std::int32_t> { static const TTypeInfo* Get() { return TypeInfoLongint(); } };
template <> struct TTypeInfoFor<std::uint8_t> { static const TTypeInfo* Get() { return TypeInfoByte(); } };
template <> struct TTypeInfoFor<std::int8_t> { static const TTypeInfo* Get() { return TypeInfoShortInt(); } };
template <> struct TTypeInfoFor<std::uint32_t> { static const TTypeInfo* Get() { return TypeInfoCardinal(); } };
template <> struct TTypeInfoFor<bool> { static const TTypeInfo* Get() { return TypeInfoBoolean(); } };
template <> struct TTypeInfoFor<std::string> { static const TTypeInfo* Get() { return TypeInfoString(); } };
template <> struct TTypeInfoFor<double> { static const TTypeInfo* Get() { return TypeInfoDouble(); } };

// Enumerations find their description through VclTypeInfo(E*), which
// VCL_ENUM defines next to the enumeration (found by argument lookup).
template <class T>
concept EnumWithTypeInfo = std::is_enum_v<T> && requires(T* p) {
    { VclTypeInfo(p) } -> std::convertible_to<const TTypeInfo*>;
};

template <EnumWithTypeInfo E>
struct TTypeInfoFor<E> {
    static const TTypeInfo* Get() { return VclTypeInfo(static_cast<E*>(nullptr)); }
};

template <EnumWithTypeInfo E>
struct TTypeInfoFor<TSet<E>> {
    static const TTypeInfo* Get() {
        static const std::unique_ptr<TTypeInfo> info = TTypeInfo::SetOf(TTypeInfoFor<E>::Get());
        return info.get();
    }
};

template <class C>
struct TTypeInfoFor<C*> {
    static const TTypeInfo* Get() {
        static const std::unique_ptr<TTypeInfo> info = TTypeInfo::ClassRef(&std::remove_cv_t<C>::StaticClass);
        return info.get();
    }
};

template <class R, class... Args>
struct TTypeInfoFor<TEvent<R(Args...)>> {
    static const TTypeInfo* Get() {
        using E = TEvent<R(Args...)>;
        static const std::unique_ptr<TTypeInfo> info =
            TTypeInfo::Method(EventTypeName<E>, typeid(typename E::Method));
        return info.get();
    }
};

template <class T>
const TTypeInfo* TypeInfoFor() {
    return TTypeInfoFor<std::remove_cvref_t<T>>::Get();
}

namespace detail {
// Checks at compile time that an enumeration's listed names are its values
// 0, 1, 2, ... in order, so a reordered or extended enumeration cannot
// silently store the wrong names.
template <class E, std::size_t N>
constexpr bool ValuesAreSequential(const E (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(values[i]) != i) return false;
    return true;
}
}  // namespace detail

}  // namespace vcl

// Describes an (unscoped) enumeration for published properties; put it
// right after the enumeration, in the same namespace:
//     enum TPieShape { psCircle, psEllipse };
//     VCL_ENUM(TPieShape, psCircle, psEllipse)
#define VCL_ENUM(E, ...)                                                                        \
    static_assert(::vcl::detail::ValuesAreSequential<E>({__VA_ARGS__}),                        \
                  "VCL_ENUM(" #E "): list every value, in order, starting at 0");               \
    inline const ::vcl::TTypeInfo* VclTypeInfo(E*) {                                            \
        static const auto info = ::vcl::TTypeInfo::EnumerationFromList(#E, #__VA_ARGS__);      \
        return info.get();                                                                      \
    }
