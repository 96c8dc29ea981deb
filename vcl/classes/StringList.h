// TStringList: a TStrings that keeps its strings itself and tells its
// owner about changes through OnChanging and OnChange.
#pragma once

#include <string>
#include <vector>

#include "vcl/classes/Strings.h"

namespace vcl {

class TStringList : public TStrings {
    VCL_CLASS(TStringList, TStrings)
public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(FList.size()); }
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }
    TNotifyEvent OnChanging() const { return FOnChanging; }
    void SetOnChanging(TNotifyEvent Value) { FOnChanging = Value; }

protected:
    void Changing() override;
    void Changed() override;

private:
    std::vector<std::string> FList;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

}  // namespace vcl
