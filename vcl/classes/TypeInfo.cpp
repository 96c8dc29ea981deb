/*
 * Builds the descriptions against which property values are checked and spelled. Each factory
 * allocates a TTypeInfo through the private constructor and fills in the fields its kind uses,
 * leaving the rest at their defaults. The built-in types are function-local statics made on the
 * first call, so callers receive pointers they do not own.
 */
#include "vcl/classes/TypeInfo.h"

#include <stdexcept>

#include "vcl/classes/ClassInfo.h"

namespace vcl {

std::unique_ptr<TTypeInfo> TTypeInfo::Integer(std::string name, std::int64_t min, std::int64_t max,
                                              const TIdentMap* idents) {
    if (min > max) throw std::logic_error("integer type " + name + " has an empty range");
    std::unique_ptr<TTypeInfo> t(new TTypeInfo(std::move(name), TTypeKind::Integer));
    t->FMin = min;
    t->FMax = max;
    // The table is not copied; it must outlive this description.
    t->FIdents = idents;
    return t;
}

std::unique_ptr<TTypeInfo> TTypeInfo::Enumeration(std::string name, std::vector<std::string> names) {
    // The upper limit matches TSet, which has one bit per value in 64 bits, so 63 is the highest
    // value it can hold.
    if (names.empty() || names.size() > 64)
        throw std::logic_error("enumeration " + name + " needs 1 to 64 values");
    std::unique_ptr<TTypeInfo> t(new TTypeInfo(std::move(name), TTypeKind::Enumeration));
    t->FMin = 0;
    // Three names give FMax 2. The size has to be read before names is moved from.
    t->FMax = static_cast<std::int64_t>(names.size()) - 1;
    t->FNames = std::move(names);
    return t;
}

std::unique_ptr<TTypeInfo> TTypeInfo::EnumerationFromList(std::string name, std::string_view list) {
    std::vector<std::string> names;
    std::string cur;
    // Ends the current name. An empty one is dropped, so a doubled or trailing comma uses up no
    // value.
    auto flush = [&] {
        if (!cur.empty()) names.push_back(cur);
        cur.clear();
    };
    for (char c : list) {
        // Blanks and line breaks are skipped, because the list VCL_ENUM passes is source text with
        // spaces after its commas.
        if (c == ',') flush();
        else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') cur += c;
    }
    // The last name has no comma after it to end it.
    flush();
    return Enumeration(std::move(name), std::move(names));
}

std::unique_ptr<TTypeInfo> TTypeInfo::SetOf(const TTypeInfo* element) {
    if (!element || element->Kind() != TTypeKind::Enumeration)
        throw std::logic_error("a set needs an enumeration as its element type");
    std::unique_ptr<TTypeInfo> t(new TTypeInfo("set of " + element->Name(), TTypeKind::Set));
    t->FElement = element;
    return t;
}

std::unique_ptr<TTypeInfo> TTypeInfo::String(std::string name, std::size_t maxLength) {
    std::unique_ptr<TTypeInfo> t(new TTypeInfo(std::move(name), TTypeKind::String));
    t->FMaxLength = maxLength;
    return t;
}

std::unique_ptr<TTypeInfo> TTypeInfo::Float(std::string name) {
    return std::unique_ptr<TTypeInfo>(new TTypeInfo(std::move(name), TTypeKind::Float));
}

std::unique_ptr<TTypeInfo> TTypeInfo::ClassRef(TClass (*classOf)()) {
    std::unique_ptr<TTypeInfo> t(new TTypeInfo("class", TTypeKind::Class));
    // Stored without being called, so a class with a property of its own type can be described
    // while its StaticClass is still running.
    t->FClassOf = classOf;
    return t;
}

std::unique_ptr<TTypeInfo> TTypeInfo::Method(std::string name, std::type_index signature) {
    std::unique_ptr<TTypeInfo> t(new TTypeInfo(std::move(name), TTypeKind::Method));
    t->FSignature = signature;
    return t;
}

const std::string& TTypeInfo::Name() const {
    if (FKind == TTypeKind::Class && FClassOf) return FClassOf()->ClassName();
    return FName;
}

std::int64_t TTypeInfo::EnumValue(std::string_view name) const {
    for (std::size_t i = 0; i < FNames.size(); ++i)
        if (SameText(FNames[i], name)) return static_cast<std::int64_t>(i);
    // No enumeration value is negative, so -1 cannot be mistaken for one.
    return -1;
}

namespace {
template <class T>
const TTypeInfo* IntegerOf(const char* name) {
    // There is one static per T, so each C++ type keeps the name given in its first call.
    static const auto info = TTypeInfo::Integer(name, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    return info.get();
}
}  // namespace

const TTypeInfo* TypeInfoInteger() { return IntegerOf<std::int16_t>("Integer"); }
const TTypeInfo* TypeInfoWord() { return IntegerOf<std::uint16_t>("Word"); }
const TTypeInfo* TypeInfoLongint() { return IntegerOf<std::int32_t>("Longint"); }
const TTypeInfo* TypeInfoByte() { return IntegerOf<std::uint8_t>("Byte"); }
const TTypeInfo* TypeInfoShortInt() { return IntegerOf<std::int8_t>("ShortInt"); }
const TTypeInfo* TypeInfoCardinal() { return IntegerOf<std::uint32_t>("Cardinal"); }

const TTypeInfo* TypeInfoBoolean() {
    static const auto info = TTypeInfo::Enumeration("Boolean", {"False", "True"});
    return info.get();
}

const TTypeInfo* TypeInfoDouble() {
    static const auto info = TTypeInfo::Float("Double");
    return info.get();
}

const TTypeInfo* TypeInfoString() {
    static const auto info = TTypeInfo::String("String");
    return info.get();
}

}  // namespace vcl
