// THintWindow: the small pop-up that shows a control's hint. It is a
// borderless-to-the-backend, always-on-top window that never takes the
// activation; ActivateHint places it and shows it. The application makes
// its one hint window from the class in HintWindowClass, so a program
// replaces the look of every hint by installing a class derived from this
// one.
//
// A hint window may leave part of its area unpainted (a class that does not
// erase its background and draws a shape over what lies beneath). After a
// full paint the window gives the backend the set of pixels its paint made
// on its own as the window's shape, so that everywhere else the screen
// beneath shows through on every backend: the class's own outline when it
// gives one (PaintedShape), else the pixels that come out the same when the
// paint runs over the inverted background.
#pragma once

#include <string>
#include <vector>

#include "vcl/classes/ClassInfo.h"
#include "vcl/controls/CustomControl.h"

namespace vcl {

// The colour a new hint window has: the pale yellow of tooltips.
inline constexpr TColor kDefaultHintColor = 0x80FFFF;

class THintWindow : public TCustomControl {
    VCL_CLASS(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* AOwner);

    // Shows AHint in Rect (screen coordinates; moved onto the screen when
    // it would leave it) above every other window, without activating it.
    virtual void ActivateHint(const TRect& Rect, const std::string& AHint);
    // The size the plain hint window takes for a text, at (0, 0).
    TRect CalcHintRect(const std::string& AHint);

    void Dispatch(TMessage& Message) override;

    // The shape last given to the backend (one entry per client pixel,
    // row-major; true where the window's own paint shows). Empty before the
    // first full paint.
    const std::vector<bool>& Shape() const { return FShape; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    // A class that knows the exact outline of what it paints gives it here
    // (one entry per client pixel, row-major, true where its paint shows)
    // and returns true. Without one the window finds it after a full paint
    // by painting a second time over the inverted background.
    virtual bool PaintedShape(std::vector<bool>& Shape);

private:
    void CMTextChanged(TMessage& Message);
    void WMPaint(TMessage& Message);
    bool WholeClientInvalid() const;

    std::vector<bool> FShape;
};

// The hint window class variable: the class of which the application makes
// its hint window. It holds THintWindow until a program installs another
// class; its storage is made on first use, so a unit's start-up may set it
// before or after this file's own start-up has run.
TClassOf<THintWindow>& HintWindowClassVariable();

struct THintWindowClassRef {
    const THintWindowClassRef& operator=(TClassOf<THintWindow> Value) const {
        HintWindowClassVariable() = Value;
        return *this;
    }
    operator TClassOf<THintWindow>() const { return HintWindowClassVariable(); }
    TClass Class() const { return HintWindowClassVariable().Class(); }
    bool operator==(TClass Other) const { return Class() == Other; }
    const TClassInfo* operator->() const { return Class(); }
    THintWindow* Create(TComponent* AOwner) const { return HintWindowClassVariable().Create(AOwner); }
};
inline constexpr THintWindowClassRef HintWindowClass{};

}  // namespace vcl
