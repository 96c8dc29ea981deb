// Makes the standard controls known to the form reader.
#pragma once

namespace vcl {

void RegisterStdControls();

}  // namespace vcl
