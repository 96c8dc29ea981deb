// TStrings: a list of strings, the type of properties such as a radio
// group's Items. Stored in form text as `Items.Strings = ('a' 'b')`.
// Descendants supply the storage; TStringList is the usual one.
#pragma once

#include <string>
#include <string_view>

#include "vcl/classes/Events.h"
#include "vcl/classes/Persistent.h"

namespace vcl {

class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    // EInvalidOperation ("list index 5 out of bounds (0..2)") outside 0..Count-1.
    virtual std::string Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S) = 0;
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    std::string Strings(int Index) const { return Get(Index); }
    int Add(const std::string& S);
    void Append(const std::string& S) { Add(S); }
    // The first index of S (case-insensitive), or -1.
    int IndexOf(std::string_view S) const;
    // All strings, each followed by a line break; setting splits at CR, LF or CR LF.
    std::string Text() const;
    void SetText(std::string_view Value);

    // Suspends change notification until the matching EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    bool Equals(const TStrings& Other) const;

protected:
    void CheckIndex(int Index, int Limit) const;
    // Descendants call Changing before and Changed after every change.
    virtual void Changing() {}
    virtual void Changed() {}
    int UpdateCount() const { return FUpdateCount; }

private:
    int FUpdateCount = 0;
};

}  // namespace vcl
