// Makes the image control known to the form reader.
#pragma once

namespace vcl {

void RegisterImageControls();

}  // namespace vcl
