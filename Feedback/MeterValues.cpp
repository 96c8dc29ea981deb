/*
 * Keeps the three amounts in step. Writes of Completed or Total pass through AdjustCompleted and
 * UpdatePercent, which derive Percent from the amounts; WritePercent runs the other way and
 * derives Completed from the percentage.
 */
#include "Feedback/MeterValues.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "vcl/system/SysUtils.h"

namespace gadgets {

namespace {

template <typename Narrow>
Narrow Saturate(std::int64_t value) {
    using Limits = std::numeric_limits<Narrow>;
    // Clamping happens in 64 bits, before the cast, so the narrowing cannot change the value.
    return Narrow(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace

vcl::Integer PercentOf(vcl::Longint completed, vcl::Longint total) {
    // Both operands fit in 39 bits, so neither the product nor the
    // quotient can overflow 64 bits (not even INT32_MIN * 100 / -1).
    return Saturate<vcl::Integer>(std::int64_t(completed) * 100 / (total == 0 ? 1 : total));
}

vcl::Longint CompletedOf(vcl::Integer percent, vcl::Longint total) {
    return Saturate<vcl::Longint>(std::int64_t(percent) * total / 100);
}

std::string DisplayText(const std::string& caption, bool showPercent, vcl::Integer percent) {
    if (!caption.empty()) return caption;
    if (showPercent) return vcl::IntToStr(percent) + "%";
    return std::string();
}

bool TMeterValues::WriteCompleted(vcl::Longint value) {
    if (value == FCompleted) return false;
    return AdjustCompleted(value);
}

bool TMeterValues::WriteTotal(vcl::Longint value) {
    if (value == FTotal) return false;
    FTotal = value == 0 ? 1 : value;
    // Clamps the old Completed to the new total: 50 done with Total lowered to 40 becomes 40, and
    // Percent 100.
    return AdjustCompleted(FCompleted);
}

bool TMeterValues::WritePercent(vcl::Integer value) {
    if (value == FPercent) return false;
    if (value > 100) value = 100;
    FPercent = value;
    // Truncation loses detail here: 50 percent of a Total of 3 stores 1, which would read back as
    // 33.
    FCompleted = CompletedOf(value, FTotal);
    return true;
}

bool TMeterValues::AdjustCompleted(vcl::Longint value) {
    FCompleted = value < FTotal ? value : FTotal;
    return UpdatePercent();
}

bool TMeterValues::UpdatePercent() {
    const vcl::Integer before = FPercent;
    FPercent = PercentOf(FCompleted, FTotal);
    return FPercent != before;
}

}  // namespace gadgets
