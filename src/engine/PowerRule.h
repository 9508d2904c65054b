// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The power rule of the term engine, b ^ e for finite b and e. This is the one place that
// states it: the evaluator, the compiler's treatment of constant exponents and the tests'
// node-rule walk all take it from here.
//
//   |e| >= 2^63                   an arithmetic fault
//   e within Epsilon of integer n the n-fold product of doubles (1 for n = 0), for n < 0 its
//                                 reciprocal; a product that overflows, or is 0 for n < 0, is
//                                 a fault. Beyond 64 factors the product is formed by squaring
//                                 (LargeIntPower).
//   otherwise                     exp(e * ln b) for b > 0; b <= 0 or an overflow is a fault

#include "engine/TTBaum.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine {

// False for NaN too.
inline bool IsFinite(double v) {
    return std::fabs(v) <= DBL_MAX;
}

inline constexpr double TwoPow63 = 9223372036854775808.0;

// How the rule treats an exponent.
struct TExponent {
    enum class TKind : std::uint8_t { Fault, Integral, Real } Kind;
    std::int64_t Integral; // n, for Kind == Integral
};

inline TExponent ClassifyExponent(double e) {
    if (!(std::fabs(e) < TwoPow63)) return {TExponent::TKind::Fault, 0};
    const double n = std::nearbyint(e);
    if (std::fabs(e - n) >= TTBaum::Epsilon) return {TExponent::TKind::Real, 0};
    return {TExponent::TKind::Integral, static_cast<std::int64_t>(n)};
}

// b to the integral power m (m > 64) with the outcome of the m-fold product of doubles: +-1 for
// |b| = 1, 0 for b = 0, else computed by squaring in extended precision, whose error stays far
// below a double's rounding. Beyond the double range it gives an infinity (the product's
// overflow); below it 0 or a subnormal number.
double LargeIntPower(double b, std::uint64_t m);

// The rule for an integral exponent n. Returns false on an arithmetic fault.
inline bool IntPower(double b, std::int64_t n, double& value) {
    const std::uint64_t m =
        n < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    double p = 1;
    if (m <= 64) {
        for (std::uint64_t i = 0; i < m; ++i)
            p *= b;
    } else {
        p = LargeIntPower(b, m);
    }
    if (!IsFinite(p)) return false;
    if (n < 0) {
        if (p == 0) return false;
        p = 1 / p;
        if (!IsFinite(p)) return false;
    }
    value = p;
    return true;
}

// The rule for an exponent that is not integral. Returns false on an arithmetic fault.
inline bool RealPower(double b, double e, double& value) {
    if (b <= 0) return false;
    value = std::exp(e * std::log(b));
    return IsFinite(value);
}

// b to the power e. Returns false on an arithmetic fault.
inline bool PowerRule(double b, double e, double& value) {
    const TExponent exponent = ClassifyExponent(e);
    switch (exponent.Kind) {
    case TExponent::TKind::Integral:
        return IntPower(b, exponent.Integral, value);
    case TExponent::TKind::Real:
        return RealPower(b, e, value);
    case TExponent::TKind::Fault:
        break;
    }
    return false;
}

} // namespace engine
