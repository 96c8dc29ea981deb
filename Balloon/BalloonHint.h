// TBalloonHint: the non-visual component a form carries to switch balloon
// hints on or off and set their look. It keeps no state of its own: its
// properties read and write the unit-wide balloon settings, shared by
// every TBalloonHint and every balloon window, so the last write wins.
#pragma once

#include "Balloon/BalloonSettings.h"
#include "vcl/classes/Component.h"

namespace gadgets {

using vcl::TComponent;

class TBalloonHint : public TComponent {
    VCL_CLASS(TBalloonHint, TComponent)
public:
    // Turns the shared Shape back to bsRoundRect; the rest stays.
    explicit TBalloonHint(TComponent* AOwner);

    // Whether the application's hint window class is the balloon window.
    // Writing the value it reads remakes nothing.
    bool Active() const { return BalloonActive(); }
    void SetActive(bool Value);
    // Capped at the screen width; written in full also when unchanged.
    Integer MaxWidth() const { return BalloonSettings().MaxWidth; }
    void SetMaxWidth(Integer Value);
    TBalloonPosition Position() const { return BalloonSettings().Position; }
    void SetPosition(TBalloonPosition Value) { BalloonSettings().Position = Value; }
    TShadowDepth ShadowDepth() const { return BalloonSettings().ShadowDepth; }
    // Held to 0..16: a depth outside it would size the window negatively.
    void SetShadowDepth(TShadowDepth Value);
    TBalloonShape Shape() const { return BalloonSettings().Shape; }
    void SetShape(TBalloonShape Value) { BalloonSettings().Shape = Value; }
};

}  // namespace gadgets
