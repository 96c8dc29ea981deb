// Values as form text holds them (TFormValue), and TFiler, through which an
// object declares properties it stores itself, beside its published ones:
// a picture's Data as binary, a string list's Strings as a list, a
// non-visual component's designer position as Left and Top.
//
//     void TStrings::DefineProperties(TFiler& Filer) {
//         Filer.DefineProperty("Strings",
//             [this](const TFormValue& v) { ReadStrings(v); },
//             [this] { return WriteStrings(); },
//             Count() > 0);
//     }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/system/Exceptions.h"

namespace vcl {

using TBytes = std::vector<std::uint8_t>;

struct TFormProperty;
struct TFormCollectionItem;

struct TFormValue {
    enum TKind { vkInteger, vkFloat, vkString, vkIdent, vkSet, vkBinary, vkList, vkCollection };

    TKind Kind = vkInteger;
    std::int64_t Int = 0;                // vkInteger
    double Real = 0;                     // vkFloat
    char FloatType = 0;                  // vkFloat: the letter after the number ('s', 'c', 'd', 'f'), or 0
    std::string Str;                     // vkString (UTF-8), vkIdent
    std::vector<std::string> Names;      // vkSet: element identifiers
    std::vector<std::pair<int, int>> NamePlaces;  // vkSet from text: line and column of each element
    TBytes Bytes;                        // vkBinary
    std::vector<TFormValue> Items;       // vkList
    std::vector<TFormCollectionItem> CollectionItems;  // vkCollection
    int Line = 0, Column = 0;            // where it starts in the text (0: not from text)

    static TFormValue Integer(std::int64_t v);
    static TFormValue Float(double v);
    static TFormValue String(std::string s);
    static TFormValue Ident(std::string s);
    static TFormValue Set(std::vector<std::string> names);
    static TFormValue Binary(TBytes b);
    static TFormValue List(std::vector<TFormValue> items);
    static TFormValue Collection(std::vector<TFormCollectionItem> items);

    // "an integer", "a string", "the identifier 'x'", ...: for messages.
    std::string Describe() const;
    // EReadError("expected <what> but found <Describe()>") unless Kind is k.
    void Expect(TKind k, std::string_view what) const;
};

// One stored value of an object or a collection item.
struct TFormProperty {
    std::string Name;  // possibly dotted: "Font.Style"
    TFormValue Value;
    int Line = 0, Column = 0;
};

// One `item ... end` of a collection: its stored values.
struct TFormCollectionItem {
    std::vector<TFormProperty> Properties;
    int Line = 0, Column = 0;  // the "item" keyword
};

inline TFormValue TFormValue::Integer(std::int64_t v) { TFormValue f; f.Kind = vkInteger; f.Int = v; return f; }
inline TFormValue TFormValue::Float(double v) { TFormValue f; f.Kind = vkFloat; f.Real = v; return f; }
inline TFormValue TFormValue::String(std::string s) { TFormValue f; f.Kind = vkString; f.Str = std::move(s); return f; }
inline TFormValue TFormValue::Ident(std::string s) { TFormValue f; f.Kind = vkIdent; f.Str = std::move(s); return f; }
inline TFormValue TFormValue::Set(std::vector<std::string> names) { TFormValue f; f.Kind = vkSet; f.Names = std::move(names); return f; }
inline TFormValue TFormValue::Binary(TBytes b) { TFormValue f; f.Kind = vkBinary; f.Bytes = std::move(b); return f; }
inline TFormValue TFormValue::List(std::vector<TFormValue> items) { TFormValue f; f.Kind = vkList; f.Items = std::move(items); return f; }
inline TFormValue TFormValue::Collection(std::vector<TFormCollectionItem> items) {
    TFormValue f;
    f.Kind = vkCollection;
    f.CollectionItems = std::move(items);
    return f;
}

class TFiler {
public:
    using TReadProc = std::function<void(const TFormValue&)>;
    using TWriteProc = std::function<TFormValue()>;
    using TReadBinaryProc = std::function<void(const TBytes&)>;
    using TWriteBinaryProc = std::function<TBytes()>;

    struct TDefinition {
        std::string Name;
        TReadProc Read;
        TWriteProc Write;
        bool HasData = false;
    };

    // A property read with ReadData and written with WriteData, stored only
    // when HasData is true.
    void DefineProperty(std::string Name, TReadProc ReadData, TWriteProc WriteData, bool HasData);
    // The same for binary data ({hex} in form text).
    void DefineBinaryProperty(std::string Name, TReadBinaryProc ReadData, TWriteBinaryProc WriteData,
                              bool HasData);

    const std::vector<TDefinition>& Definitions() const { return FDefs; }
    // The definition named `name` (case-insensitive), or nullptr.
    const TDefinition* Find(std::string_view name) const;

private:
    std::vector<TDefinition> FDefs;
};

}  // namespace vcl
