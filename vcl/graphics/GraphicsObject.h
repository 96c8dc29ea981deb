// TGraphicsObject: the common base of pens, brushes and fonts. Whoever uses
// one (a canvas, a control) listens to OnChange to pick up every write.
#pragma once

#include "vcl/classes/Events.h"
#include "vcl/classes/Persistent.h"

namespace vcl {

class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = value; }

protected:
    // Called by every writer after the stored state changed.
    void Changed() {
        if (FOnChange) FOnChange(this);
    }

private:
    TNotifyEvent FOnChange;
};

}  // namespace vcl
