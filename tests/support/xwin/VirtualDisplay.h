// A private X server for real-window tests: starts its own Xvfb on a free
// display, runs programs on it, finds their windows by title, drives them
// with real X input (xdotool) and grabs pictures (ImageMagick's import).
// Everything it starts ends with it, on every path out of a test.
#pragma once

#include <string>
#include <vector>

#include "tests/support/xwin/ChildProcess.h"
#include "tests/support/xwin/Grab.h"

namespace xwin {

using TXWindow = unsigned long;  // an X window id; 0 is none

struct TWindowGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;  // Width 0: unknown window
};

class TVirtualDisplay {
public:
    // Starts Xvfb with one screen of the given size and 24-bit colour and
    // waits until it accepts clients. Check Ok(); Error() says why not.
    explicit TVirtualDisplay(int width = 1024, int height = 768);
    ~TVirtualDisplay() = default;
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    bool Ok() const { return !FName.empty(); }
    const std::string& Error() const { return FError; }
    const std::string& Name() const { return FName; }  // ":N", for DISPLAY
    pid_t ServerPid() const { return FServer.Pid(); }
    TEnvironment Environment() const { return {{"DISPLAY", FName}}; }

    // Runs a program with DISPLAY set to this server.
    TChildProcess Launch(const std::vector<std::string>& argv, TEnvironment env = {}) const;

    // The first visible window whose title is exactly `title`, waiting up to
    // timeoutMs for it to appear; 0 when none did.
    TXWindow FindWindow(const std::string& title, int timeoutMs = 5000) const;
    TWindowGeometry Geometry(TXWindow window) const;

    // Real input through the XTEST extension. Coordinates are relative to
    // the window's top-left pixel; buttons are 1 left, 2 middle, 3 right.
    bool MouseMove(TXWindow window, int x, int y) const;
    bool MouseMoveScreen(int x, int y) const;
    bool MouseDown(int button = 1) const;
    bool MouseUp(int button = 1) const;
    bool Click(int button = 1, int count = 1) const;
    // Lets go of every mouse button, whatever a test left held.
    void ReleaseButtons() const;
    // What the close box in a window manager's frame sends: a request to
    // close, which the program may refuse.
    bool RequestClose(TXWindow window) const;
    // Presses and releases keys named by their X key symbols ("Tab", "a", "F1").
    bool Key(const std::string& keysym) const;

    // Pictures of a window's area or of the whole screen; empty on failure,
    // with the reason in Error().
    TGrab Grab(TXWindow window) const;
    TGrab GrabScreen() const;

    // Runs one of the X tools against this server, bounded in time.
    TCommandResult Run(const std::vector<std::string>& argv, int timeoutMs = 5000) const;

private:
    TGrab GrabArea(const std::string& what) const;

    std::string FName;
    mutable std::string FError;
    TChildProcess FServer;
};

}  // namespace xwin
