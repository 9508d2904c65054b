// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluate against the recursive walk of the node rules (NodeRules.h, the engine fuzz target's
// oracle). Evaluate runs a compiled program whose steps fold constants and x into their
// neighbours; whatever the folding does, value, status and message must be those of the walk,
// bit for bit, for the terms the plot meets and for random terms at awkward x, in every build
// and not only in the fuzzer's.
#include "NodeRules.h"
#include "engine/TTBaum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct TExpected {
    double Value;
    TTermStatus Status;
    std::string Message;
};

TExpected Walk(const TTBaum& tree, const double* params, double x) {
    if (!tree.Root()) return {0, TTermStatus::Ok, ""};
    node_rules::TReference walk{params, tree.AngleMode() == TAngleMode::Deg, x};
    const double v = walk.Value(tree.Root());
    if (walk.Fault) return {0, TTermStatus::EvalError, walk.Message};
    return {v, *walk.Message ? TTermStatus::EvalError : TTermStatus::Ok, walk.Message};
}

// Random terms of the whole language: every function and operator, brackets, signs, x, the
// parameters and constants near the limits (below Epsilon, near the overflow), and exponents
// that are constants of every kind or computed from x.
class TTermMaker {
public:
    explicit TTermMaker(std::uint64_t seed) : FRandom(seed) {}

    // The parts are drawn one after the other, so that a seed gives the same terms with every
    // compiler.
    std::string Term(int depth) {
        if (depth == 0 || Pick(4) == 0) return Leaf();
        const int shape = Pick(10);
        if (shape <= 3) {
            const std::string left = shape == 2 ? "(" + Term(depth - 1) + ")" : Term(depth - 1);
            const std::string op = Of({"+", "-", "*", "/"});
            const std::string right = Term(depth - 1);
            return left + op + (shape == 3 ? "(" + right + ")" : right);
        }
        if (shape == 4) {
            const std::string base = Operand(depth - 1);
            return base + "^" + Exponent();
        }
        if (shape == 5) {
            const std::string sign = Of({"-", "+", "CS"});
            return sign + "(" + Term(depth - 1) + ")";
        }
        if (shape == 6) {
            const bool square = Pick(2) == 0;
            const std::string inner = Term(depth - 1);
            return square ? "[" + inner + "]" : "{" + inner + "}";
        }
        const std::string function = Of({"SIN", "COS", "TAN", "SQRT", "LN", "EXP", "LOG", "ARCTAN",
                                         "ABS", "SQR", "INT", "FRAC", "NORMAL", "SGN"});
        return function + "(" + Term(depth - 1) + ")";
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }
    std::string Of(std::initializer_list<const char*> choices) {
        return choices.begin()[Pick(static_cast<int>(choices.size()))];
    }
    std::string Leaf() {
        return Of({"X", "X", "X", "x", "2", "0", "1", "0.5", "3", "1E-41", "1E300", "A", "B", "C",
                   "E", "PI", "-X", "(X)", "-2"});
    }
    std::string Operand(int depth) { return Pick(2) ? Leaf() : "(" + Term(depth) + ")"; }
    std::string Exponent() {
        return Of({"2", "3", "1", "0", "-1", "-2", "5", "0.5", "-0.5", "1.5", "X", "(X-1)", "A",
                   "(-3)", "1E-41", "1E19"});
    }

    std::mt19937_64 FRandom;
};

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

const std::vector<double>& AwkwardXs() {
    static const std::vector<double> xs = {
        -5,    -2.5,  -1,    -0.5,   -1e-41,
        0,     1e-41, 1e-39, 0.5,    1,
        1.5,   2,     3,     90,     -90,
        1e100, 1e154, 1e200, -1e200, 1e-200,
        1e308, Inf,   -Inf,  NaN,    -0.5000000000000036 /* the plot's x next to -0.5 */};
    return xs;
}

void ExpectAgrees(TTBaum& tree, const double* params, double x, const std::string& term) {
    const TExpected expected = Walk(tree, params, x);
    const double v = tree.Evaluate(x);
    const std::string where = term + " at x = " + std::to_string(x) +
                              (tree.AngleMode() == TAngleMode::Deg ? " (deg)" : "");
    // 0 and -0 count as the same value.
    if (!(v == 0 && expected.Value == 0))
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(expected.Value))
            << where << ": " << v << " instead of " << expected.Value;
    EXPECT_EQ(tree.Status(), expected.Status) << where;
    EXPECT_EQ(tree.ErrorText(), expected.Message) << where;
}

void SetParameters(TTBaum& tree, double* params) {
    const char letters[] = "ABCDPQRSTUVWE";
    const double values[] = {2, 0, -1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.718281828459045};
    for (int k = 1; k <= 13; ++k) {
        params[k] = values[k - 1];
        tree.SetParameter(letters[k - 1], values[k - 1]);
    }
}

TEST(EngineReference, PlotTermsAgreeWithTheNodeRules) {
    const char* const terms[] = {
        "x^3-x",
        "sin(x)*exp(-x^2)+2",
        "(x-2)^3-(x-2)+abs(x)",
        "sqrt(x^2-1)/(x+0.5)",
        "x^2",
        "x^3",
        "x^4",
        "x^-1",
        "x^-2",
        "x^0",
        "x+1",
        "x-1",
        "x*2",
        "x/2",
        "x/1E-41",
        "x*0",
        "1/x",
        "2-x",
        "x*x",
        "(x+1)/(x-1)",
        "1/x+5",
        "x^2^2",
        "-x^2",
        "(-x)^3",
        "x/(x-x)",
        "sqrt(x)/(1/x)",
        "ln(x)/(x+1)",
        "x^2/(x^2-4)",
        "(x^2)/(x^-1)",
        "x^64",
        "x^0.5",
        "x^-0.5",
        "1E300*x^3",
        "x^2+x^2+x^2",
        "A*x^2+B*x+C",
        "x^A",
    };
    for (const char* term : terms) {
        TTBaum tree(term);
        ASSERT_TRUE(tree.IsOk()) << term;
        double params[14] = {};
        SetParameters(tree, params);
        for (TAngleMode mode : {TAngleMode::Rad, TAngleMode::Deg}) {
            tree.SetAngleMode(mode);
            for (double x : AwkwardXs())
                ExpectAgrees(tree, params, x, term);
            for (int i = 0; i <= 1000; ++i)
                ExpectAgrees(tree, params, -5 + i * 0.01, term);
        }
        if (HasFailure()) return; // one term's report is enough
    }
}

TEST(EngineReference, RandomTermsAgreeWithTheNodeRules) {
    TTermMaker maker(20240611);
    int checked = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string term = maker.Term(1 + i % 5);
        TTBaum tree;
        try {
            tree.SetTerm(term);
        } catch (const EOverflow&) {
            continue;
        }
        ASSERT_TRUE(tree.IsOk()) << term << ": " << tree.ErrorText();
        double params[14] = {};
        SetParameters(tree, params);
        for (TAngleMode mode : {TAngleMode::Rad, TAngleMode::Deg}) {
            tree.SetAngleMode(mode);
            for (double x : AwkwardXs())
                ExpectAgrees(tree, params, x, term);
        }
        ++checked;
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 3900);
}

TEST(EngineReference, NonFiniteParametersAgreeWithTheNodeRules) {
    for (const char* term : {"A", "x+A", "A*x^2", "x^2+A", "(A+x)^2", "1/A", "A/x", "sgn(A)"}) {
        TTBaum tree(term);
        for (double a : {Inf, -Inf, NaN, 1e308}) {
            double params[14] = {};
            SetParameters(tree, params);
            params[1] = a;
            tree.SetParameter('A', a);
            for (double x : AwkwardXs())
                ExpectAgrees(tree, params, x, term);
        }
    }
}

} // namespace
