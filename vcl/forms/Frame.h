// TFrame: the base class of a program's frames, a windowed container
// without scroll bars whose components come from a stored form of its own
// class. Embedded in a form's text as `inline Frame1: TMyFrame`, the form
// reader reads the frame's own form first and the form's differences over
// it; made in code, or stored as a plain `object`, InitFrame reads it.
#pragma once

#include "vcl/controls/WinControl.h"

namespace vcl {

class TFrame : public TWinControl {
    VCL_CLASS(TFrame, TWinControl)
public:
    explicit TFrame(TComponent* AOwner);
    ~TFrame() override;

    // Reads the stored form registered for this frame's class into it
    // (EReadError when there is none or it is faulty): the frame then owns
    // the components that text makes and its handlers bind to its methods.
    void InitFrame();
};

// Makes TFrame known to the form reader.
void RegisterFrames();

}  // namespace vcl
