// TPersistent: an object that can copy another's state (Assign) and that
// carries published properties, so it can be stored in a form.
#pragma once

#include <string>

#include "vcl/system/Exceptions.h"
#include "vcl/system/TObject.h"

namespace vcl {

class TPersistent : public TObject {
public:
    // Copies Source's state into this object. The default asks Source to
    // copy itself here (AssignTo); a pair that knows no way raises
    // EConvertError naming both classes.
    virtual void Assign(const TPersistent* Source);

protected:
    virtual void AssignTo(TPersistent* Dest) const;
};

}  // namespace vcl
