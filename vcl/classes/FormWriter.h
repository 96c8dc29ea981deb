// Writes a component and the components nested in it (GetChildren) as form
// text: in publication order, every property whose value differs from its
// declared default (and every one that declares none), sub-objects as
// `Font.Style = [fsBold]`, collections with their items as
// `Columns = < item ... end >`, component references by name, events by the
// name of the root's published method. Reading the text back and writing
// again gives the same text.
#pragma once

#include <string>

#include "vcl/classes/Component.h"

namespace vcl {

std::string WriteComponentText(TComponent* Root);

}  // namespace vcl
