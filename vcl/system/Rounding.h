// Real results become pixels by rounding to the nearest integer, halves to
// the even neighbour: the floating-point unit's default rounding mode.
#pragma once

#include <cmath>
#include <cstdint>

namespace vcl {

// Round to nearest, ties to even, saturating at the 32-bit range so that
// an absurd input yields an extreme value instead of undefined behaviour.
template <typename Real>
inline std::int32_t RoundHalfEven(Real value) {
    Real r = std::nearbyint(value);
    if (!(r >= Real(-2147483648.0))) return r != r ? 0 : INT32_MIN;  // NaN -> 0
    if (r > Real(2147483647.0)) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

inline std::int32_t Round(float value) { return RoundHalfEven(value); }
inline std::int32_t Round(double value) { return RoundHalfEven(value); }
inline std::int32_t Round(long double value) { return RoundHalfEven(value); }

}  // namespace vcl
