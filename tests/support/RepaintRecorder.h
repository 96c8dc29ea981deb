// A control that notes the part of itself each repaint at once was asked
// for (the whole client area for Repaint), then repaints as it would: for
// tests of controls that repaint only what changed.
#pragma once

#include <gtest/gtest.h>

#include <string>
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

    // What one change was expected to repaint at once: a part of the
    // control, the whole of it, or nothing (it invalidates, painted later).
    enum class TRepainted { Part, Whole, Later };
    // Checks what the last change repainted (RepaintedAreas, cleared before
    // it) against what it should have.
    void ExpectRepainted(TRepainted Expected, const std::string& Name) const {
        if (Expected == TRepainted::Later) {
            EXPECT_TRUE(RepaintedAreas.empty()) << Name;
            return;
        }
        ASSERT_EQ(RepaintedAreas.size(), 1u) << Name;
        const vcl::TRect area = RepaintedAreas[0];
        if (Expected == TRepainted::Whole)
            EXPECT_EQ(area, this->ClientRect()) << Name;
        else
            EXPECT_TRUE(!area.IsEmpty() && area.Width() * area.Height() < this->Width() * this->Height()) << Name;
    }
};

}  // namespace gadget::test
