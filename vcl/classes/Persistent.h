// TPersistent: an object that can copy another's state (Assign) and that
// carries class information with published properties, so it can be
// stored in a form, on its own or as a sub-object (a control's Font).
#pragma once

#include <string>

#include "vcl/classes/ClassInfo.h"
#include "vcl/classes/Filer.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/TObject.h"

namespace vcl {

class TPersistent : public TObject {
public:
    using inherited = TObject;
    static TClass StaticClass();
    // The class of this object; every class with VCL_CLASS overrides it.
    virtual TClass ClassType() const { return StaticClass(); }
    const std::string& ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }

    // Copies Source's state into this object. The default asks Source to
    // copy itself here (AssignTo); a pair that knows no way raises
    // EConvertError naming both classes.
    virtual void Assign(const TPersistent* Source);

    // Declares the properties the object stores itself (see TFiler); the
    // form reader and writer call it. Overrides call the inherited one.
    virtual void DefineProperties(TFiler& Filer);

protected:
    virtual void AssignTo(TPersistent* Dest) const;
};

}  // namespace vcl
