#include "vcl/classes/Persistent.h"

#include <typeinfo>

namespace vcl {

void TPersistent::Assign(const TPersistent* Source) {
    if (!Source) throw EConvertError(std::string("cannot assign nil to a ") + typeid(*this).name());
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
    throw EConvertError(std::string("cannot assign a ") + typeid(*this).name() + " to a " +
                        typeid(*Dest).name());
}

}  // namespace vcl
