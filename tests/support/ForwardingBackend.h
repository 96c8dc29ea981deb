// A backend that hands every call to a virtual screen of its own, for tests
// that watch or change a few of the calls the window tree and the loop make
// (what is presented, how often input is asked for): they override those
// and leave the rest to the screen.
#pragma once

#include <string>
#include <vector>

#include "vcl/backend/headless/HeadlessBackend.h"

namespace gadget::test {

class TForwardingBackend : public vcl::TBackend {
public:
    vcl::THeadlessBackend Screen;

    const char* Name() const override { return "forwarding"; }
    int ScreenWidth() override { return Screen.ScreenWidth(); }
    int ScreenHeight() override { return Screen.ScreenHeight(); }
    vcl::TWindowId CreateWindow(const vcl::TWindowParams& p) override { return Screen.CreateWindow(p); }
    void DestroyWindow(vcl::TWindowId w) override { Screen.DestroyWindow(w); }
    void ShowWindow(vcl::TWindowId w, bool show) override { Screen.ShowWindow(w, show); }
    void SetWindowBounds(vcl::TWindowId w, const vcl::TRect& r) override { Screen.SetWindowBounds(w, r); }
    void SetWindowTitle(vcl::TWindowId w, const std::string& t) override { Screen.SetWindowTitle(w, t); }
    void SetWindowIcon(vcl::TWindowId w, const vcl::TPixelBuffer& icon, const std::vector<bool>& mask) override {
        Screen.SetWindowIcon(w, icon, mask);
    }
    void MinimizeWindow(vcl::TWindowId w) override { Screen.MinimizeWindow(w); }
    void RestoreWindow(vcl::TWindowId w) override { Screen.RestoreWindow(w); }
    vcl::TRect FrameMargins(const vcl::TWindowParams& p) override { return Screen.FrameMargins(p); }
    vcl::TRect WorkArea() override { return Screen.WorkArea(); }
    void SetWindowTopmost(vcl::TWindowId w, bool topmost) override { Screen.SetWindowTopmost(w, topmost); }
    void Present(vcl::TWindowId w, const vcl::TPixelBuffer& picture,
                 const std::vector<vcl::TRect>& dirty) override {
        Screen.Present(w, picture, dirty);
    }
    void SetWindowShape(vcl::TWindowId w, const std::vector<bool>& shape) override {
        Screen.SetWindowShape(w, shape);
    }
    bool ReadBeneath(vcl::TWindowId w, const vcl::TRect& r, vcl::TPixelBuffer& out) override {
        return Screen.ReadBeneath(w, r, out);
    }
    bool WaitEvent(vcl::TBackendEvent& e, int timeoutMs) override { return Screen.WaitEvent(e, timeoutMs); }
    bool TakeEvent(vcl::TBackendEvent& e) override { return Screen.TakeEvent(e); }
    void Wake() override { Screen.Wake(); }
    vcl::TPoint CursorPos() override { return Screen.CursorPos(); }
    void CaptureMouse(bool on) override { Screen.CaptureMouse(on); }
    vcl::TClock& Clock() override { return Screen.Clock(); }
};

}  // namespace gadget::test
