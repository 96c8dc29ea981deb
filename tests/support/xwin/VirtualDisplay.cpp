/*
 * Starts an Xvfb and works on it from outside, mostly through short-lived X tools and for close
 * requests through an X connection of its own. The constructor has to read a display number from
 * the server first; until then FName is empty, which is what Ok() tests. Tool calls go through
 * Run, which adds DISPLAY, bounds the time and puts the reason of a failure in FError. A later
 * success does not clear FError, so it is worth reading only right after a call that failed.
 */
#include "tests/support/xwin/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace xwin {

namespace {

// xdotool matches titles as regular expressions; the title is plain text.
std::string ExactTitlePattern(const std::string& title) {
    // The anchors make the match exact: "x11 cover" must not find a window titled "x11 covered". A
    // title such as "Save?" becomes "^Save\?$".
    std::string out = "^";
    for (char c : title) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out + "$";
}

}  // namespace

TVirtualDisplay::TVirtualDisplay(int width, int height) {
    // Xvfb picks a free display number itself and writes it to the pipe once
    // it accepts connections, so parallel tests never race for a number.
    int ready[2];
    // Close-on-exec keeps both ends out of the programs started; Xvfb gets the write end only as
    // descriptor 3, through passFd.
    if (pipe2(ready, O_CLOEXEC) != 0) {
        FError = "cannot make a pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    FServer = TChildProcess({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                            {}, ready[1]);
    // While this copy of the write end is open, an Xvfb that exits gives no end of file, and the
    // loop below would sit out its 15 seconds.
    close(ready[1]);
    if (!FServer.Started()) {
        close(ready[0]);
        FError = "Xvfb could not be started (is it installed?)";
        return;
    }
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) { FError = "Xvfb did not become ready within 15 s"; break; }
        pollfd p{ready[0], POLLIN, 0};
        // Nothing to read yet, or a signal broke the wait: the deadline check at the top decides
        // whether to go on.
        if (poll(&p, 1, int(left)) <= 0) continue;
        char c;
        const ssize_t n = read(ready[0], &c, 1);
        if (n <= 0) { FError = "Xvfb exited before it was ready"; break; }
        // The newline completes the number: "12" and a newline make the name ":12". Without
        // waiting for it, "1" could be taken for the whole.
        if (c == '\n') break;
        number += c;
    }
    close(ready[0]);
    if (!FError.empty() || number.empty()) {
        if (FError.empty()) FError = "Xvfb reported no display number";
        FServer.Stop();
        return;
    }
    FName = ":" + number;
}

TCommandResult TVirtualDisplay::Run(const std::vector<std::string>& argv, int timeoutMs) const {
    TCommandResult r = RunCommand(argv, Environment(), timeoutMs);
    if (!r.Ok()) {
        FError = argv.empty() ? "nothing to run" : argv[0];
        // The order matters: a program that never started has no other result to tell, and one
        // that was killed on time has no exit status of its own.
        FError += !r.Started ? ": could not be started" : r.TimedOut ? ": timed out" : ": failed: " + r.Err;
    }
    return r;
}

TChildProcess TVirtualDisplay::Launch(const std::vector<std::string>& argv, TEnvironment env) const {
    // Replaces a DISPLAY given by the caller; the other overrides stay.
    env["DISPLAY"] = FName;
    return TChildProcess(argv, env);
}

TXWindow TVirtualDisplay::FindWindow(const std::string& title, int timeoutMs) const {
    // --sync waits for the window; the time limit ends the wait.
    const TCommandResult r =
        Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", ExactTitlePattern(title)}, timeoutMs);
    if (!r.Ok()) return 0;
    // The search may print several ids, one to a line. The conversion stops at the first newline,
    // so the first one counts, and output without digits gives 0.
    return std::strtoul(r.Out.c_str(), nullptr, 10);
}

TWindowGeometry TVirtualDisplay::Geometry(TXWindow window) const {
    TWindowGeometry g;
    const TCommandResult r = Run({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)});
    if (!r.Ok()) return g;
    // NAME=value lines.
    std::map<std::string, int> values;
    std::size_t pos = 0;
    while (pos < r.Out.size()) {
        std::size_t end = r.Out.find('\n', pos);
        if (end == std::string::npos) end = r.Out.size();
        const std::string line = r.Out.substr(pos, end - pos);
        if (const std::size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        pos = end + 1;
    }
    // A key that was not printed reads as 0, so a missing WIDTH looks like an unknown window to
    // the callers.
    auto value = [&](const char* key) { return values.count(key) ? values[key] : 0; };
    g.X = value("X");
    g.Y = value("Y");
    g.Width = value("WIDTH");
    g.Height = value("HEIGHT");
    return g;
}

bool TVirtualDisplay::MouseMove(TXWindow window, int x, int y) const {
    const TWindowGeometry g = Geometry(window);
    // Without a position the point cannot be turned into a screen point. For a window at (100,
    // 80), the point (17, 23) is (117, 103) on the screen.
    if (g.Width == 0) return false;
    return MouseMoveScreen(g.X + x, g.Y + y);
}

bool TVirtualDisplay::MouseMoveScreen(int x, int y) const {
    // xdotool's own --sync can wait forever when another client is busy
    // with the pointer; the move is checked here instead, in bounded time.
    if (!Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}).Ok()) return false;
    // The closing newline is part of the comparison, or Y=20 would also accept a pointer at Y=202.
    const std::string want = "X=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const TCommandResult r = Run({"xdotool", "getmouselocation", "--shell"});
        if (r.Ok() && r.Out.rfind(want, 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FError = "the pointer did not reach " + std::to_string(x) + ", " + std::to_string(y);
    return false;
}

bool TVirtualDisplay::MouseDown(int button) const {
    return Run({"xdotool", "mousedown", std::to_string(button)}).Ok();
}

bool TVirtualDisplay::MouseUp(int button) const {
    return Run({"xdotool", "mouseup", std::to_string(button)}).Ok();
}

bool TVirtualDisplay::Click(int button, int count) const {
    return Run({"xdotool", "click", "--repeat", std::to_string(count), "--delay", "40", std::to_string(button)}).Ok();
}

bool TVirtualDisplay::RequestClose(TXWindow window) const {
    Display* display = XOpenDisplay(FName.c_str());
    if (display == nullptr) {
        FError = "cannot connect to " + FName;
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // With format 32 the data are passed as longs, whatever the size of a long.
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // which is the program under test.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (sent == 0) FError = "the close request could not be sent";
    return sent != 0;
}

void TVirtualDisplay::ReleaseButtons() const {
    Run({"xdotool", "mouseup", "1", "mouseup", "2", "mouseup", "3"});
}

bool TVirtualDisplay::Key(const std::string& keysym) const {
    return Run({"xdotool", "key", "--delay", "20", keysym}).Ok();
}

TGrab TVirtualDisplay::GrabArea(const std::string& what) const {
    // -depth 8 gives the maximum of 255 that ReadPpm insists on. A whole screen can take longer
    // than the usual 5 seconds, so the limit is 10.
    const TCommandResult r = Run({"import", "-silent", "-window", what, "-depth", "8", "ppm:-"}, 10000);
    if (!r.Ok()) return {};
    std::string why;
    TGrab grab = ReadPpm(r.Out, why);
    if (grab.Empty()) FError = "import: " + why;
    return grab;
}

TGrab TVirtualDisplay::Grab(TXWindow window) const { return GrabArea(std::to_string(window)); }

TGrab TVirtualDisplay::GrabScreen() const { return GrabArea("root"); }

}  // namespace xwin
