// Makes the standard controls, and the pop-up menu with its items, known
// to the form reader.
#pragma once

namespace vcl {

void RegisterStdControls();

}  // namespace vcl
