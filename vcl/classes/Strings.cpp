#include "vcl/classes/Strings.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

namespace {
// Brackets a change of many lines in BeginUpdate and EndUpdate. The change
// ends with Done, whose EndUpdate tells of it and may fail as any change
// handler may; a change that fails half-way still ends the update on its
// way out, and then its own failure is the one that goes on.
class TUpdating {
public:
    explicit TUpdating(TStrings& Strings) : FStrings(Strings) { Strings.BeginUpdate(); }
    ~TUpdating() {
        if (!FOpen) return;
        try {
            FStrings.EndUpdate();
        } catch (...) {
            // The failure already on its way out is the one that counts.
        }
    }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;
    void Done() {
        FOpen = false;
        FStrings.EndUpdate();
    }

private:
    TStrings& FStrings;
    bool FOpen = true;
};
}  // namespace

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
    TUpdating updating(*this);
    Clear();
    std::size_t start = 0;
    while (start < Value.size()) {
        std::size_t end = Value.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = Value.size();
        Add(std::string(Value.substr(start, end - start)));
        if (end < Value.size() && Value[end] == '\r' && end + 1 < Value.size() && Value[end + 1] == '\n') ++end;
        start = end + 1;
    }
    updating.Done();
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
        TUpdating updating(*this);
        Clear();
        for (int i = 0; i < src->Count(); ++i) Add(src->Get(i));
        updating.Done();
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
            TUpdating updating(*this);
            Clear();
            for (const TFormValue& item : v.Items) Add(item.Str);
            updating.Done();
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
