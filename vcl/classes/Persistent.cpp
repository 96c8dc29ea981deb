/*
 * Supplies the fallback ends of copying by double dispatch: Assign on the destination hands over
 * to AssignTo on the source, and if neither class overrides its side, the conversion error is
 * raised.
 */
#include "vcl/classes/Persistent.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

TClass TPersistent::StaticClass() {
    static const TClass info =
        TClassBuilder<TPersistent>::Build("TPersistent", TObjectClass(), [](TClassBuilder<TPersistent>&) {});
    return info;
}

void TPersistent::Assign(const TPersistent* Source) {
    if (!Source) throw EConvertError("cannot assign nil to a " + ClassName());
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
    throw EConvertError("cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

}  // namespace vcl
