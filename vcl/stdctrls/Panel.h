// TPanel: a container with a raised or lowered bevel, optionally a second
// bevel inside a border of its own colour, and a caption in its middle.
// Its aligned children are laid out inside the bevels, and its children are
// clipped to it.
#pragma once

#include "vcl/stdctrls/Container.h"

namespace vcl {

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };
VCL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised)

class TPanel : public TContainer {
    VCL_CLASS(TPanel, TContainer)
public:
    explicit TPanel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    // Each bevel's width, 1 to 255 pixels.
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer Value);
    // The band of the panel's colour between the bevels, 0 to 255 pixels.
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer Value);
    // bsSingle adds a one-pixel black line round the panel, inside it.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    // How far the bevels, the border and the line reach in from each edge.
    int FrameWidth() const;

protected:
    void Paint() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;

private:
    void FrameChanged();

    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    Integer FBevelWidth = 1;
    Integer FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
};

}  // namespace vcl
