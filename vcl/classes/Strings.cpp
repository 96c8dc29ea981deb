#include "vcl/classes/Strings.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TStrings) {}

int TStrings::Add(const std::string& S) {
    const int index = Count();
    Insert(index, S);
    return index;
}

int TStrings::IndexOf(std::string_view S) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), S)) return i;
    return -1;
}

std::string TStrings::Text() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        out += Get(i);
        out += '\n';
    }
    return out;
}

void TStrings::SetText(std::string_view Value) {
    BeginUpdate();
    try {
        Clear();
        std::size_t start = 0;
        while (start < Value.size()) {
            std::size_t end = Value.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = Value.size();
            Add(std::string(Value.substr(start, end - start)));
            if (end < Value.size() && Value[end] == '\r' && end + 1 < Value.size() && Value[end + 1] == '\n') ++end;
            start = end + 1;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    if (FUpdateCount == 0) Changing();
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TStrings::Assign(const TPersistent* Source) {
    if (auto* src = dynamic_cast<const TStrings*>(Source)) {
        if (src == this) return;
        BeginUpdate();
        try {
            Clear();
            for (int i = 0; i < src->Count(); ++i) Add(src->Get(i));
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    inherited::Assign(Source);
}

bool TStrings::Equals(const TStrings& Other) const {
    if (Count() != Other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Other.Get(i)) return false;
    return true;
}

void TStrings::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "Strings",
        [this](const TFormValue& v) {
            v.Expect(TFormValue::vkList, "a list of strings");
            for (const TFormValue& item : v.Items) item.Expect(TFormValue::vkString, "a string");
            BeginUpdate();
            try {
                Clear();
                for (const TFormValue& item : v.Items) Add(item.Str);
            } catch (...) {
                EndUpdate();
                throw;
            }
            EndUpdate();
        },
        [this] {
            std::vector<TFormValue> items;
            for (int i = 0; i < Count(); ++i) items.push_back(TFormValue::String(Get(i)));
            return TFormValue::List(std::move(items));
        },
        Count() > 0);
}

void TStrings::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index > Limit)
        throw EInvalidOperation("list index " + std::to_string(Index) + " out of bounds (0.." +
                                std::to_string(Limit) + ")");
}

}  // namespace vcl
