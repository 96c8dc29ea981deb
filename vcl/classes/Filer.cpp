/*
 * Collects the properties an object stores itself as read and write callbacks, wrapping binary
 * ones as plain ones so that a lookup treats both alike.
 */
#include "vcl/classes/Filer.h"

#include "vcl/classes/IdentMap.h"

namespace vcl {

std::string TFormValue::Describe() const {
    switch (Kind) {
        case vkInteger: return "the integer " + std::to_string(Int);
        case vkFloat: return "a floating-point number";
        case vkString: return "a string";
        case vkIdent: return "'" + Str + "'";
        case vkSet: return "a set";
        case vkBinary: return "binary data";
        case vkList: return "a list";
        case vkCollection: return "a collection";
    }
    return "a value";
}

void TFormValue::Expect(TKind k, std::string_view what) const {
    // An identifier clRed where binary data is due gives "expected binary data but found 'clRed'".
    if (Kind != k) throw EReadError("expected " + std::string(what) + " but found " + Describe());
}

void TFiler::DefineProperty(std::string Name, TReadProc ReadData, TWriteProc WriteData, bool HasData) {
    FDefs.push_back({std::move(Name), std::move(ReadData), std::move(WriteData), HasData});
}

void TFiler::DefineBinaryProperty(std::string Name, TReadBinaryProc ReadData, TWriteBinaryProc WriteData,
                                  bool HasData) {
    // Stays empty without ReadData, because the form reader tests Read to tell whether the
    // property can be read.
    TReadProc read;
    if (ReadData)
        read = [ReadData](const TFormValue& v) {
            v.Expect(TFormValue::vkBinary, "binary data");
            ReadData(v.Bytes);
        };
    TWriteProc write;
    if (WriteData) write = [WriteData] { return TFormValue::Binary(WriteData()); };
    DefineProperty(std::move(Name), std::move(read), std::move(write), HasData);
}

const TFiler::TDefinition* TFiler::Find(std::string_view name) const {
    // Of two definitions with one name the first wins. The pointer goes into FDefs, so a later
    // DefineProperty may invalidate it.
    for (const auto& d : FDefs)
        if (SameText(d.Name, name)) return &d;
    return nullptr;
}

}  // namespace vcl
