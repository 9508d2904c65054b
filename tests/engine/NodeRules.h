// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The node rules of Evaluate, walked recursively over a parsed tree: the oracle against which
// the compiled evaluation program is checked. Shared by the engine fuzz target and the engine
// tests. Recursive, so only for trees of moderate depth.

#include "engine/PowerRule.h"
#include "engine/TTBaum.h"

#include <cmath>

namespace node_rules {

inline bool Finite(double v) {
    return std::fabs(v) <= 1.7976931348623157e308;
}

// The node rules, walked recursively. `Fault` ends the walk; `Message` keeps the last failing
// check.
struct TReference {
    const double* Params;
    bool Degrees;
    double X;
    bool Fault = false;
    const char* Message = "";

    double Check(double v) {
        if (!Finite(v)) Fault = true;
        return v;
    }
    double Checked(const char* message) {
        Message = message;
        return 0;
    }

    // The engine's one power rule: the walk differs from Evaluate in how it goes over the
    // tree, not in the rule itself.
    double Power(double b, double e) {
        double value = 0;
        if (!engine::PowerRule(b, e, value)) Fault = true;
        return value;
    }

    double Value(const TKnoten* node) {
        if (Fault) return 0;
        const double v =
            node->Right && node->Kind >= TNodeKind::Group ? Value(node->Right.get()) : 0;
        if (Fault) return 0;
        const double a = Degrees ? v * TTBaum::DegToRad : v;
        switch (node->Kind) {
        case TNodeKind::Constant:
            return node->Number;
        case TNodeKind::Variable:
            return Check(node->Number == 0 ? X : Params[static_cast<int>(node->Number)]);
        case TNodeKind::Add:
        case TNodeKind::Subtract:
        case TNodeKind::Multiply:
        case TNodeKind::Power: {
            const double l = Value(node->Left.get());
            if (Fault) return 0;
            const double r = Value(node->Right.get());
            if (Fault) return 0;
            if (node->Kind == TNodeKind::Add) return Check(l + r);
            if (node->Kind == TNodeKind::Subtract) return Check(l - r);
            if (node->Kind == TNodeKind::Multiply) return Check(l * r);
            return Power(l, r);
        }
        case TNodeKind::Divide: {
            const double r = Value(node->Right.get());
            if (Fault) return 0;
            if (std::fabs(r) < TTBaum::Epsilon) return Checked("Division durch Null !");
            const double l = Value(node->Left.get());
            if (Fault) return 0;
            return Check(l / r);
        }
        case TNodeKind::Group:
            return v;
        case TNodeKind::Sin:
            return std::sin(a);
        case TNodeKind::Cos:
            return std::cos(a);
        case TNodeKind::Tan: {
            const double c = std::cos(a);
            if (std::fabs(c) < TTBaum::Epsilon) return Checked("Unzul\xE4ssiges TAN-Argument !");
            return std::sin(a) / c;
        }
        case TNodeKind::Sqrt:
            return v < 0 ? Checked("Negativer Radikand !") : std::sqrt(v);
        case TNodeKind::Ln:
            return v < 0 ? Checked("Negatives LN-Argument !") : Check(std::log(v));
        case TNodeKind::Exp:
            return Check(std::exp(v));
        case TNodeKind::Log:
            return v <= 0 ? Checked("Negatives LOG-Argument !") : std::log10(v);
        case TNodeKind::Arctan:
            return std::atan(v);
        case TNodeKind::ChangeSign:
            return -v;
        case TNodeKind::Abs:
            return std::fabs(v);
        case TNodeKind::Sqr:
            return Check(v * v);
        case TNodeKind::Int:
            return std::trunc(v);
        case TNodeKind::Frac:
            return v - std::trunc(v);
        case TNodeKind::Normal:
            return 0.3989422804014327 * std::exp(-(v * v));
        case TNodeKind::Sgn:
            return std::fabs(v) < TTBaum::Epsilon ? 0.0 : (v > 0 ? 1.0 : -1.0);
        }
        return Checked("Unbekannter Operator !");
    }
};

} // namespace node_rules
