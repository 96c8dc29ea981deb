// The root of every class-library object: a polymorphic base, so that any
// object can be a sender, an event target or the subject of a class test.
#pragma once

namespace vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

}  // namespace vcl
