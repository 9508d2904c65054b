// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PowerRule.h"

namespace engine {

// Raises |b| by repeated squaring, multiplying in the squares that match set bits of m (65 takes b
// and b^64), and restores a minus sign for odd m.
double LargeIntPower(double b, std::uint64_t m) {
    const bool negative = std::signbit(b) && (m & 1);
    const double a = std::fabs(b);
    if (a == 0) return negative ? -0.0 : 0.0;
    if (a == 1) return negative ? -1.0 : 1.0;
    long double base = a;
    long double result = 1;
    for (;;) {
        if (m & 1) result *= base;
        m >>= 1;
        if (m == 0) break;
        base *= base;
    }
    const double p = static_cast<double>(result);
    return negative ? -p : p;
}

} // namespace engine
