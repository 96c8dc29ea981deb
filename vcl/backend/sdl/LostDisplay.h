// What ends a program whose connection to the X server is lost (the server
// went away, or the client was killed off it): one line on stderr naming
// the display, exit status 1, at once. Nothing is torn down on the way out,
// because every window call on a dead connection waits for an answer that
// never comes; the exit procedures that would make such calls are skipped.
#pragma once

namespace vcl {

// Installed when the SDL backend opens an X11 display; does nothing where
// SDL runs on another window system.
void EndProgramOnLostDisplay(const char* displayName);

// The line said when the connection to `displayName` is lost.
const char* LostDisplayMessage(const char* displayName);

}  // namespace vcl
