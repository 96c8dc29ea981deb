/*
 * Exposes balloon hint settings as component properties, with the setters writing to
 * BalloonSettings() instead of to fields of the component. Width and shadow depth are limited
 * before they are stored.
 */
#include "Balloon/BalloonHint.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/forms/Screen.h"

using namespace vcl;

namespace gadgets {

namespace {
const TTypeInfo* TypeInfoShadowDepth() {
    static const auto info = TTypeInfo::Integer("TShadowDepth", MinShadowDepth, MaxShadowDepth);
    return info.get();
}
}  // namespace

// None of the five declares a default, so a form always stores all five.
VCL_PUBLISH(TBalloonHint) {
    P.Property("Active", &TBalloonHint::Active, &TBalloonHint::SetActive);
    P.Property("MaxWidth", &TBalloonHint::MaxWidth, &TBalloonHint::SetMaxWidth);
    P.Property("Position", &TBalloonHint::Position, &TBalloonHint::SetPosition);
    P.Property("ShadowDepth", TypeInfoShadowDepth(), &TBalloonHint::ShadowDepth,
               &TBalloonHint::SetShadowDepth);
    P.Property("Shape", &TBalloonHint::Shape, &TBalloonHint::SetShape);
}

// Creating a component puts Shape back to bsRoundRect in BalloonSettings(), whatever was chosen
// before.
TBalloonHint::TBalloonHint(TComponent* AOwner) : TComponent(AOwner) { BalloonSettings().Shape = bsRoundRect; }

void TBalloonHint::SetActive(bool Value) {
    if (Value != Active()) SetBalloonActive(Value);
}

void TBalloonHint::SetMaxWidth(Integer Value) {
    const int screenWidth = Screen->Width();
    // A width of 2000 on a 1024-pixel screen is stored as 1024, and the pixel limit is updated
    // after that.
    BalloonSettings().MaxWidth = Value < screenWidth ? Value : Integer(screenWidth);
    UpdateMaxWidthPixels();
}

void TBalloonHint::SetShadowDepth(TShadowDepth Value) {
    // Direct calls are held to the range too: 20 becomes 16 and -3 becomes 0.
    BalloonSettings().ShadowDepth = std::clamp(Value, MinShadowDepth, MaxShadowDepth);
}

}  // namespace gadgets
