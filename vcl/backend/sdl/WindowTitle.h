// Gives a window its title. Titles are UTF-8; the window system is handed
// well-formed UTF-8, each malformed byte as U+FFFD. On X11 SDL converts a
// title through the C library's character type, and in the C locale a
// program starts in it drops any title with a character beyond ASCII, so
// there the title properties are written directly as well.
#pragma once

#include <string_view>

struct SDL_Window;

namespace vcl {

void SetWindowTitle(SDL_Window* window, std::string_view title);

}  // namespace vcl
