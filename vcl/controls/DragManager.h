// Manual drag and drop: a control started with BeginDrag follows the mouse
// while the left button is held; the control under the pointer is asked
// (DragOver) whether it accepts the drop, the drop goes to the last one
// that did (DragDrop), and the source hears how it ended (DoEndDrag).
#pragma once

#include "vcl/controls/ControlDestroyed.h"
#include "vcl/windows/Messages.h"

namespace vcl {

class TControl;

class TDragManager final : private TControlDestroyed::TListener {
public:
    static TDragManager& Instance();

    // A drag that is not immediate starts once the mouse moved this far.
    static constexpr int kThreshold = 5;

    void Begin(TControl* Source, bool Immediate);
    void End(TControl* Source, bool Drop);
    TControl* Source() const { return FSource; }
    bool Active() const { return FSource && FStarted; }
    // Takes the mouse messages of the dragged control; true when used.
    bool HandleMouse(TControl* Control, TMessage& Message);

private:
    TDragManager() { TControlDestroyed::Subscribe(*this); }
    void ControlDestroyed(TControl* Control) override;
    void MoveTo(TPoint Screen);
    void Finish(bool Drop, TPoint Screen);
    TControl* TargetAt(TPoint Screen) const;

    TControl* FSource = nullptr;
    bool FStarted = false;
    TPoint FStart;
    TControl* FTarget = nullptr;
    bool FAccepted = false;
};

}  // namespace vcl
