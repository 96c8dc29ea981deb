// The value model that both progress meters share: how much of a task is
// done (Completed) out of how much there is (Total), and the whole-number
// percentage (Percent) kept consistent with them on every write. It knows
// nothing of windows: each write reports whether the picture can have
// changed, and the meter control repaints on that answer.
#pragma once

#include <string>

#include "vcl/system/Types.h"

namespace gadgets {

// Completed * 100 div Total, truncating toward zero. The product is formed
// in 64 bits, so amounts up to the whole 32-bit range (a byte count of a
// large copy, say) give the true percentage instead of a wrapped one. A
// quotient beyond the 16-bit range (reachable only with a large negative
// Completed or a negative Total) saturates at that range's end rather than
// wrapping to a value of the other sign. A Total of 0 counts as 1, as the
// model stores it.
vcl::Integer PercentOf(vcl::Longint completed, vcl::Longint total);

// Percent * Total div 100, truncating toward zero, formed in 64 bits and
// saturated to the 32-bit range.
vcl::Longint CompletedOf(vcl::Integer percent, vcl::Longint total);

// The text a meter draws: a non-empty caption as it stands; otherwise the
// percentage followed by "%" when it is shown; otherwise nothing. The
// caption and the percentage are never combined.
std::string DisplayText(const std::string& caption, bool showPercent, vcl::Integer percent);

// The three amounts and their write rules. Every write returns true when
// the meter must repaint: an unchanged value returns false before any work,
// a new Completed or Total only when the whole-number percentage moved, and
// a new Percent always.
class TMeterValues {
public:
    vcl::Longint Completed() const { return FCompleted; }
    vcl::Integer Percent() const { return FPercent; }
    vcl::Longint Total() const { return FTotal; }

    // Clamped from above to Total; there is no lower bound.
    bool WriteCompleted(vcl::Longint value);
    // 0 is stored as 1, so the percentage is always defined; Completed is
    // then clamped to the new total.
    bool WriteTotal(vcl::Longint value);
    // Compared with the stored value before it is capped at 100, so
    // writing 150 over a stored 100 still repaints. Completed follows from
    // the written percentage; Percent is not recomputed from it.
    bool WritePercent(vcl::Integer value);

private:
    bool AdjustCompleted(vcl::Longint value);
    bool UpdatePercent();

    vcl::Longint FCompleted = 50;
    vcl::Integer FPercent = 50;
    vcl::Longint FTotal = 100;
};

}  // namespace gadgets
