// A control that notes the part of itself each repaint at once was asked
// for (the whole client area for Repaint), then repaints as it would: for
// tests of controls that repaint only what changed.
#pragma once

#include <vector>

#include "vcl/system/Rect.h"

namespace gadget::test {

template <typename TBase>
class TRepaintRecorder : public TBase {
public:
    using TBase::TBase;
    std::vector<vcl::TRect> RepaintedAreas;

    void Repaint() override {
        RepaintedAreas.push_back(this->ClientRect());
        TBase::Repaint();
    }
    void RepaintRect(const vcl::TRect& Rect) override {
        RepaintedAreas.push_back(Rect);
        TBase::RepaintRect(Rect);
    }
};

}  // namespace gadget::test
