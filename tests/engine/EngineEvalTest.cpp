// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluation: node rules, checks and their messages, arithmetic faults, the power rule, status
// handling, angle mode and independence of the C locale.
#include "engine/TTBaum.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the value, status and message that a TTBaum gives when it evaluates a term. The table
// tests hand their rows to Check, which parses a term, evaluates it once and compares the whole
// result. The power tests take their reference from products multiplied out on the spot or from
// std::pow. Later tests evaluate one tree several times, to see what a new term, parameter or
// angle mode changes, and the last compares whole outcomes before and after a locale switch. A
// returned 0 can be a result or a failure, so values are checked together with the status.
constexpr TTermStatus Ok = TTermStatus::Ok;
constexpr TTermStatus Bad = TTermStatus::EvalError;
constexpr TAngleMode Rad = TAngleMode::Rad;
constexpr TAngleMode Deg = TAngleMode::Deg;

// ErrorText must match these texts exactly. A failed row with an empty message is a fault without
// a text, such as an overflow.
const char* const DivZero = "Division durch Null !";
const char* const NegRad = "Negativer Radikand !";
const char* const NegLn = "Negatives LN-Argument !";
const char* const NegLog = "Negatives LOG-Argument !";

// One row of a table. Value is checked for Bad rows too: a failed check counts as 0 and the rest
// of the term is still computed, so "SQRT(X)+3" at -4 gives 3 with the status Bad. Tolerance
// stands last so that exact rows can leave it out.
struct EvalCase {
    const char* Term;
    double X;
    TAngleMode Mode;
    double Value;
    TTermStatus Status;
    const char* Message;
    double Tolerance = 0; // 0: the value must be exact
};

// A term that does not parse ends this call through ASSERT_TRUE, but the caller's loop goes on
// with the next row. IsOk is asked twice on purpose: before Evaluate it speaks of the parsing,
// afterwards of the evaluation.
void Check(const EvalCase& c) {
    TTBaum tree(c.Term);
    ASSERT_TRUE(tree.IsOk()) << c.Term << ": " << tree.ErrorText();
    tree.SetAngleMode(c.Mode);
    const double v = tree.Evaluate(c.X);
    // std::to_string writes six decimals, so 1e-41 and 1e-39 both read 0.000000 in a failure text;
    // the expected value or message then tells such rows apart.
    const std::string where = std::string(c.Term) + " at " + std::to_string(c.X);
    if (c.Tolerance == 0)
        EXPECT_EQ(v, c.Value) << where;
    else
        EXPECT_NEAR(v, c.Value, c.Tolerance) << where;
    EXPECT_EQ(tree.Status(), c.Status) << where;
    EXPECT_EQ(tree.IsOk(), c.Status == Ok) << where;
    EXPECT_EQ(tree.ErrorText(), c.Message) << where;
    // An evaluation error has no place in the text, so the position stays 0; a syntax error does
    // set one (see StatusTable).
    EXPECT_EQ(tree.ErrorPos(), 0) << where;
}

TEST(EngineEval, FunctionsAndTheirChecks) {
    // Deg converts the argument of SIN, COS and TAN, while ARCTAN(1) stays at pi/4 in both modes.
    // INT cuts towards zero and FRAC keeps the sign: -2.5 gives -2 and -0.5. NORMAL(1) is
    // NORMAL(0) times e^-1, so the exponent is -v^2 and not half of it. The wide tolerance for TAN
    // at 90 degrees is small for its size: doubles near 1.6e16 lie 2 apart.
    const EvalCase cases[] = {
        {"SIN(X)", 90, Deg, 1, Ok, ""},
        {"SIN(X)", 90, Rad, 0.8939966636005579, Ok, ""},
        {"COS(X)", 0, Rad, 1, Ok, ""},
        {"COS(X)", 60, Deg, 0.5, Ok, "", 1e-15},
        {"TAN(X)", 45, Deg, 1, Ok, "", 1e-15},
        {"TAN(X)", 90, Deg, 1.633123935319537e16, Ok, "", 1e2},
        {"TAN(X)", 1, Rad, std::sin(1.0) / std::cos(1.0), Ok, ""},
        {"SQRT(X)", 9, Rad, 3, Ok, ""},
        {"SQRT(X)", 0, Rad, 0, Ok, ""},
        {"SQRT(X)", -1, Rad, 0, Bad, NegRad},
        {"SQRT(X)+3", -4, Rad, 3, Bad, NegRad},
        {"LN(E)", 0, Rad, 1, Ok, ""},
        {"LN(X)", -1, Rad, 0, Bad, NegLn},
        {"LN(X)", 0, Rad, 0, Bad, ""}, // ln 0 is a fault, not a message
        {"EXP(1)", 0, Rad, 2.718281828459045, Ok, ""},
        {"EXP(X)", 1000, Rad, 0, Bad, ""},
        {"EXP(X)", -1000, Rad, 0, Ok, ""},
        {"LOG(1000)", 0, Rad, 3, Ok, ""},
        {"LOG(X)", 0, Rad, 0, Bad, NegLog},
        {"LOG(X)*2+1", -5, Rad, 1, Bad, NegLog},
        {"ARCTAN(1)", 0, Rad, 0.7853981633974483, Ok, ""},
        {"ARCTAN(1)", 0, Deg, 0.7853981633974483, Ok, ""},
        {"CS(X)", 2, Rad, -2, Ok, ""},
        {"-X", -2, Rad, 2, Ok, ""},
        {"ABS(X)", -3, Rad, 3, Ok, ""},
        {"SQR(3)", 0, Rad, 9, Ok, ""},
        {"SQR(X)", 1e200, Rad, 0, Bad, ""},
        {"SQRT(9)", 0, Rad, 3, Ok, ""},
        {"INT(X)", 2.7, Rad, 2, Ok, ""},
        {"INT(X)", -2.5, Rad, -2, Ok, ""},
        {"FRAC(X)", -2.5, Rad, -0.5, Ok, ""},
        {"FRAC(X)", 2.75, Rad, 0.75, Ok, ""},
        {"NORMAL(0)", 0, Rad, 0.3989422804014327, Ok, ""},
        {"NORMAL(1)", 0, Rad, 0.146763, Ok, "", 1e-6},
        {"NORMAL(X)", 1e200, Rad, 0, Ok, ""}, // -v^2 beyond the range: the value is 0
        {"SGN(X)", -3, Rad, -1, Ok, ""},
        {"SGN(X)", 5, Rad, 1, Ok, ""},
        {"SGN(X)", 1e-41, Rad, 0, Ok, ""},
        {"SGN(X)", -1e-39, Rad, -1, Ok, ""},
        {"PI", 0, Rad, 3.141592653589793, Ok, ""},
        {"(X)", 4, Rad, 4, Ok, ""},
    };
    for (const EvalCase& c : cases)
        Check(c);
}

TEST(EngineEval, OperatorsSignsAndDivision) {
    // Powers group from the left: 2^3^2 is (2^3)^2 = 64, and 2^-X^2 at 1 is (2^-1)^2 = 0.25. A
    // leading minus, also written as CS, binds weaker than the power, so -2^2 is -4. A divisor of
    // 1e-41 counts as zero and gives the message, 1e-39 divides normally. A quotient beyond the
    // double range is a fault without a message.
    const EvalCase cases[] = {
        {"x^3-2*x+1", 2, Rad, 5, Ok, ""},
        {"2^3^2", 0, Rad, 64, Ok, ""},
        {"-2^2", 0, Rad, -4, Ok, ""},
        {"(-2)^2", 0, Rad, 4, Ok, ""},
        {"-(2)^2", 0, Rad, -4, Ok, ""},
        {"CS(2)^2", 0, Rad, -4, Ok, ""},
        {"2^-1", 0, Rad, 0.5, Ok, ""},
        {"2^-X^2", 1, Rad, 0.25, Ok, ""},
        {"2*-3", 0, Rad, -6, Ok, ""},
        {"2--3", 0, Rad, 5, Ok, ""},
        {"2+-3", 0, Rad, -1, Ok, ""},
        {"2-3-4", 0, Rad, -5, Ok, ""},
        {"2/4/2", 0, Rad, 0.25, Ok, ""},
        {"(-X)^2", 3, Rad, 9, Ok, ""},
        {"-X^2", 3, Rad, -9, Ok, ""},
        {"1/X", 0, Rad, 0, Bad, DivZero},
        {"1/X", 1e-41, Rad, 0, Bad, DivZero},
        {"1/X", 1e-39, Rad, 1e39, Ok, "", 1e24},
        {"1/X+5", 0, Rad, 5, Bad, DivZero},
        {"X/0", 3, Rad, 0, Bad, DivZero},
        {"X/(1/X)", 0, Rad, 0, Bad, DivZero},
        {"1E300/X", 1e-20, Rad, 0, Bad, ""},
        {"1E300/X", 1e-300, Rad, 0, Bad, DivZero}, // below Epsilon: the check, not a fault
        {"1E308+X", 1e308, Rad, 0, Bad, ""},
        {"-1E308-X", 1e308, Rad, 0, Bad, ""},
        {"1E308*10", 0, Rad, 0, Bad, ""},
        {"1E-300*X", 1e-300, Rad, 0, Ok, ""}, // too small becomes 0 without a fault
    };
    for (const EvalCase& c : cases)
        Check(c);
}

TEST(EngineEval, MessagesAndFaultsFollowTheEvaluationOrder) {
    // Operands of a sum run from left to right, and a later message replaces an earlier one. A
    // fault stops the computation and keeps the message set so far. A division evaluates its
    // divisor first and skips the dividend when that is zero: in LN(0)/SQRT(-1) the root fails and
    // counts as 0, the division reports it, and LN(0) is not reached.
    const EvalCase cases[] = {
        {"SQRT(X)+LN(X)", -1, Rad, 0, Bad, NegLn},   // the later message wins
        {"SQRT(X)+LN(-X)", -1, Rad, 0, Bad, NegRad}, // ln 1 = 0, message of SQRT stays
        {"SQRT(-1)+LN(0)", 0, Rad, 0, Bad, NegRad},  // message before the fault stays
        {"LN(0)+SQRT(-1)", 0, Rad, 0, Bad, ""},      // the fault ends the computation
        {"1/0+SQRT(-4)", 0, Rad, 0, Bad, NegRad},    {"SQRT(-4)+1/X", 0, Rad, 0, Bad, DivZero},
        {"LN(0)/SQRT(-1)", 0, Rad, 0, Bad, DivZero}, // divisor first, dividend skipped
        {"SQRT(-1)/LN(0)", 0, Rad, 0, Bad, ""},      // divisor faults first
        {"LN(X)/(X-X)", 0, Rad, 0, Bad, DivZero},    // the faulting dividend is skipped
        {"SQRT(-1)/X", 2, Rad, 0, Bad, NegRad},      {"LOG(-1)/SQRT(X)", -1, Rad, 0, Bad, DivZero},
        {"(1/X)*(1/X)+7", 0, Rad, 7, Bad, DivZero},
    };
    for (const EvalCase& c : cases)
        Check(c);
}

TEST(EngineEval, PowerRule) {
    // An integral exponent works for negative bases too; any other goes through the logarithm and
    // needs a positive base, so (-8)^(1/3) is a fault. A negative exponent takes the reciprocal of
    // the finished product: 1E-200^-2 first underflows to 0 and then fails. Power faults carry no
    // message, not even 0^-1. The limit on the exponent holds for base 1 as well: 9E18 lies below
    // 2^63, about 9.22E18, and passes, 1E19 does not.
    const EvalCase cases[] = {
        {"(-2)^3", 0, Rad, -8, Ok, ""},
        {"X^2", -3, Rad, 9, Ok, ""},
        {"0^0", 0, Rad, 1, Ok, ""},
        {"X^0", -7, Rad, 1, Ok, ""},
        {"2^-2", 0, Rad, 0.25, Ok, ""},
        {"X^-1", 4, Rad, 0.25, Ok, ""},
        {"X^1", -2.5, Rad, -2.5, Ok, ""},
        {"4^0.5", 0, Rad, 2, Ok, "", 1e-15},
        {"X^X", 2, Rad, 4, Ok, ""},
        {"X^X", -2, Rad, 0.25, Ok, ""},
        {"X^X", 0.5, Rad, std::exp(0.5 * std::log(0.5)), Ok, ""},
        {"0^-1", 0, Rad, 0, Bad, ""},
        {"X^-2", 0, Rad, 0, Bad, ""},
        {"(-8)^(1/3)", 0, Rad, 0, Bad, ""},
        {"0^0.5", 0, Rad, 0, Bad, ""},
        {"X^0.5", -4, Rad, 0, Bad, ""},
        {"10^400", 0, Rad, 0, Bad, ""},
        {"10^X", 400, Rad, 0, Bad, ""},
        {"X^1E-41", -2, Rad, 1, Ok, ""},  // within Epsilon of 0: integral
        {"X^1E-39", -2, Rad, 0, Bad, ""}, // not integral: logarithm of a negative base
        {"X^1E-39", 2, Rad, 1, Ok, ""},
        {"1E-300^2", 0, Rad, 0, Ok, ""},
        {"1E-200^-2", 0, Rad, 0, Bad, ""}, // the product became 0
        {"X^-1", 1e-310, Rad, 0, Bad, ""}, // 1 / subnormal is beyond the range
        {"X^-2", 1e-160, Rad, 0, Bad, ""},
        {"2^X", 1023, Rad, 8.98846567431158e307, Ok, "", 1e293},
        {"2^X", 1024, Rad, 0, Bad, ""},
        {"X^1E19", 1, Rad, 0, Bad, ""}, // |e| beyond 2^63
        {"X^A", -1, Rad, 1, Ok, ""},    // A = 0
        {"X^9E18", -1, Rad, 1, Ok, ""},
        {"X^9E18", 0.5, Rad, 0, Ok, ""},
        {"X^-9E18", 0.5, Rad, 0, Bad, ""},
        {"X^-9E18", 1, Rad, 1, Ok, ""},
        {"X^2000000001", -1, Rad, -1, Ok, ""},
        {"X^2000000000", 2, Rad, 0, Bad, ""},
        {"X^2000000000", 0.5, Rad, 0, Ok, ""},
        {"X^2000000000", 0, Rad, 0, Ok, ""},
        {"X^-2000000000", 0, Rad, 0, Bad, ""},
        {"X^X", -9.2233720368547758e18, Rad, 0, Bad, ""},
    };
    for (const EvalCase& c : cases)
        Check(c);
}

// Comparing bit patterns is stricter than ==, which takes 0.0 and -0.0 for equal.
std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// For |n| <= 64 the power is exactly the repeated product of doubles, whether the exponent is
// a constant of the term or a value computed at evaluation time.
TEST(EngineEval, SmallIntegralPowersAreRepeatedProducts) {
    // The fixed seed makes the generator deliver the same sequence in every run, so a failure can
    // be repeated.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-3, 3);
    // The fixed bases reach the edges of the range: 1e5^62 overflows, and 1e-5^-62 has the
    // subnormal product 1e-310, whose reciprocal overflows. Both zeros are here because odd powers
    // of -0.0 keep the sign.
    std::vector<double> bases = {0.0, -0.0, 1, -1, 0.5, -2, 3, 10, 1e-5, 1e5, 1.0000001, -0.999};
    for (int i = 0; i < 40; ++i)
        bases.push_back(mantissa(random));

    // One tree serves all exponents through its parameter A, while `constant` is parsed anew with
    // the exponent written into the term.
    TTBaum variable("X^A");
    for (int n = -64; n <= 64; ++n) {
        TTBaum constant("X^" + std::string(n < 0 ? "-" : "") + std::to_string(std::abs(n)));
        ASSERT_TRUE(constant.IsOk());
        variable.SetParameter('A', n);
        for (double b : bases) {
            // volatile forces each partial product to be stored as a double, so that no extra
            // precision or reordering can change the last bit of the reference.
            volatile double p = 1;
            for (int k = 0; k < std::abs(n); ++k)
                p = p * b;
            double expected = p;
            bool fault = !std::isfinite(expected);
            // The reference for a negative exponent divides once, after the product: 10^-2 is
            // 1/(10*10). Multiplying reciprocals would round differently and break the comparison
            // of bits. A product of 0 is a fault, as is a reciprocal beyond the range.
            if (n < 0 && !fault) {
                fault = expected == 0;
                expected = 1 / expected;
                fault = fault || !std::isfinite(expected);
            }
            for (TTBaum* tree : {&constant, &variable}) {
                const double v = tree->Evaluate(b);
                if (fault) {
                    EXPECT_EQ(tree->Status(), TTermStatus::EvalError) << b << "^" << n;
                    EXPECT_EQ(v, 0);
                } else {
                    EXPECT_EQ(tree->Status(), TTermStatus::Ok) << b << "^" << n;
                    EXPECT_EQ(Bits(v), Bits(expected)) << b << "^" << n;
                }
            }
        }
    }
}

TEST(EngineEval, LargeIntegralPowersStayCloseToTheProduct) {
    std::mt19937_64 random(7);
    // So near to 1, even the 20000th power stays finite and above zero: 1.01^20000 is about e^199
    // and 0.99^20000 about e^-201.
    std::uniform_real_distribution<double> base(0.99, 1.01);
    TTBaum tree("X^A");
    // 65 is the first exponent past the range for which the test above demands equal bits.
    for (int n : {65, 100, 1000, 20000}) {
        tree.SetParameter('A', n);
        for (int i = 0; i < 20; ++i) {
            const double b = base(random);
            double p = 1;
            for (int k = 0; k < n; ++k)
                p *= b;
            // The allowed error grows with n, at a little over 2^-52 relative for each factor: for
            // n = 65 that is about 1.5e-14 of the value.
            const double v = tree.Evaluate(b);
            ASSERT_TRUE(tree.IsOk());
            // The product itself carries up to n rounding errors.
            EXPECT_NEAR(v, p, std::fabs(p) * n * 2.3e-16) << b << "^" << n;
        }
    }
}

TEST(EngineEval, HugeExponentNearOne) {
    TTBaum tree("x^2000000000");
    TTBaum inverse("x^-2000000000");
    // x runs from 1 - 1e-9 to just under 1 + 1e-9, so the results lie between about e^-2 and e^2.
    // Both sides use the same rounded x, so its rounding does not count as an error.
    for (int k = -100; k < 100; ++k) {
        const double x = 1 + k * 1e-11;
        const double expected = std::pow(x, 2e9);
        EXPECT_NEAR(tree.Evaluate(x), expected, expected * 1e-6) << x;
        EXPECT_TRUE(tree.IsOk());
        EXPECT_NEAR(inverse.Evaluate(x), 1 / expected, 1e-6 / expected) << x;
        EXPECT_TRUE(inverse.IsOk());
    }
    EXPECT_EQ(tree.Evaluate(1), 1);
    EXPECT_EQ(tree.Evaluate(-1), 1);
    EXPECT_EQ(tree.Evaluate(1.000001), 0); // e^2000: overflow
    EXPECT_EQ(tree.Status(), TTermStatus::EvalError);
    const double near = std::pow(1.0000001, 2e9); // about e^200
    EXPECT_NEAR(tree.Evaluate(1.0000001), near, near * 1e-6);
    EXPECT_TRUE(tree.IsOk());
    // About e^-2000: underflow gives 0 with the status Ok, whereas the overflow above gives 0 with
    // an error.
    EXPECT_EQ(tree.Evaluate(0.999999), 0);
    EXPECT_TRUE(tree.IsOk());
}

TEST(EngineEval, NonFiniteInputsAreFaults) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A non-finite x is a fault even where floating-point arithmetic would give a finite result,
    // such as 1/X at infinity or 2^X at minus infinity.
    for (const char* term : {"X", "ABS(X)", "1/X", "0*X", "X-1", "SIN(X)", "2^X"}) {
        TTBaum tree(term);
        for (double x : {inf, -inf, nan}) {
            EXPECT_EQ(tree.Evaluate(x), 0) << term;
            EXPECT_EQ(tree.Status(), TTermStatus::EvalError) << term;
            EXPECT_EQ(tree.ErrorText(), "") << term;
        }
    }
    // The term does not read X, so the NaN has no effect.
    TTBaum constant("5");
    EXPECT_EQ(constant.Evaluate(nan), 5);
    EXPECT_TRUE(constant.IsOk());

    // The infinite parameter shows up as a fault in Evaluate, in the same way as a non-finite x.
    TTBaum param("A+1");
    param.SetParameter('A', inf);
    EXPECT_EQ(param.Evaluate(0), 0);
    EXPECT_EQ(param.Status(), TTermStatus::EvalError);
}

TEST(EngineEval, StatusTable) {
    TTBaum tree("1/X+5");
    EXPECT_EQ(tree.Evaluate(0), 5);
    EXPECT_EQ(tree.Status(), TTermStatus::EvalError);
    EXPECT_EQ(tree.ErrorText(), DivZero);
    // An evaluation error does not carry over to the next call.
    EXPECT_EQ(tree.Evaluate(1), 6);
    EXPECT_EQ(tree.Status(), TTermStatus::Ok);
    EXPECT_EQ(tree.ErrorText(), "");
    EXPECT_TRUE(tree.IsOk());

    // Both calls return 0, first for the fault at ln 0, then as the true value of ln 1; the status
    // alone tells them apart.
    tree.SetTerm("LN(X)");
    EXPECT_EQ(tree.Evaluate(0), 0);
    EXPECT_EQ(tree.Status(), TTermStatus::EvalError);
    EXPECT_EQ(tree.Evaluate(1), 0);
    EXPECT_EQ(tree.Status(), TTermStatus::Ok);

    // SetTerm does not throw on a syntax error. Evaluate then returns 0 and leaves the error
    // standing. Position 3 is counted from 1 and lies just behind the two characters of "X+",
    // where the operand is missing.
    tree.SetTerm("X+");
    EXPECT_EQ(tree.Evaluate(1), 0);
    EXPECT_EQ(tree.Status(), TTermStatus::SyntaxError);
    EXPECT_EQ(tree.ErrorText(), "Summand erwartet !");
    EXPECT_EQ(tree.ErrorPos(), 3);

    tree.SetTerm("");
    EXPECT_EQ(tree.Evaluate(1), 0);
    EXPECT_EQ(tree.Status(), TTermStatus::Empty);
}

TEST(EngineEval, AngleModeCountsFromTheNextCall) {
    TTBaum tree("SIN(X)+COS(X)+ARCTAN(X)");
    const double rad = tree.Evaluate(1);
    // Equality without a tolerance works because the expected sum adds the same three values in
    // the same order as the term.
    EXPECT_EQ(rad, std::sin(1.0) + std::cos(1.0) + std::atan(1.0));
    tree.SetAngleMode(TAngleMode::Deg);
    EXPECT_EQ(tree.AngleMode(), TAngleMode::Deg);
    // The argument of SIN and COS is converted, but ARCTAN takes 1 as it is and its result stays
    // in radians.
    const double a = 1 * TTBaum::DegToRad;
    EXPECT_EQ(tree.Evaluate(1), std::sin(a) + std::cos(a) + std::atan(1.0));
    EXPECT_TRUE(tree.IsOk());
    tree.SetAngleMode(TAngleMode::Rad);
    EXPECT_EQ(tree.Evaluate(1), rad);

    // None of these functions takes an angle, so the mode must leave the value unchanged.
    TTBaum other("SQRT(X)+LN(X)+EXP(X)+LOG(X)");
    const double before = other.Evaluate(2);
    other.SetAngleMode(TAngleMode::Deg);
    EXPECT_EQ(other.Evaluate(2), before);
}

// Status is an int so that -1 can mark a literal overflow, where no evaluation took place. Value
// holds the bits of the result, so the defaulted comparison demands identical doubles.
struct Outcome {
    int Status;
    std::string Text;
    int Pos;
    std::uint64_t Value;
    bool operator==(const Outcome&) const = default;
};

// Parses and evaluates every term; "overflow" stands for the literal overflow.
std::vector<Outcome> Outcomes(const std::vector<std::string>& terms) {
    std::vector<Outcome> result;
    for (const std::string& term : terms) {
        // A fresh tree for each term keeps one outcome from depending on the term before it. It is
        // created empty so that the overflow thrown by SetTerm is caught here.
        TTBaum tree;
        try {
            tree.SetTerm(term);
        } catch (const EOverflow&) {
            result.push_back({-1, "overflow", 0, 0});
            continue;
        }
        const double v = tree.Evaluate(1.75);
        result.push_back(
            {static_cast<int>(tree.Status()), tree.ErrorText(), tree.ErrorPos(), Bits(v)});
    }
    return result;
}

// The Qt program runs under the user's locale (setlocale(LC_ALL, "")), where a German one
// reads "2.5" as 2 with strtod: the engine's numbers must not depend on it.
TEST(EngineEval, ResultsAreUnchangedByAGermanLocale) {
    // Besides both decimal separators, the list holds malformed numbers and literals beyond the
    // range, so that error texts and positions are compared as well as values.
    const std::vector<std::string> terms = {"2.5*X",
                                            "2,5*X",
                                            "1.5E-3+X",
                                            "1 . 5",
                                            "SIN(X)/3",
                                            "0,1+0.2",
                                            "X^0.5",
                                            "LOG(X)",
                                            "123,456e2",
                                            "NORMAL(X)",
                                            "1,",
                                            "2,5E",
                                            "1.5.5",
                                            "X+1,5,",
                                            "1E400",
                                            "1E-400",
                                            "0,000000000000000000000000000001",
                                            "1.7976931348623157E308",
                                            "3,14159*X^-2,5"};
    const std::vector<Outcome> before = Outcomes(terms);
    // 2.5 * 1.75 is exactly 4.375 as a double. Without this anchor, two runs that misread the
    // separator in the same way would still agree.
    EXPECT_EQ(before[0].Value, Bits(4.375));
    EXPECT_EQ(before[1].Value, Bits(4.375));

    // Copied into a string because later setlocale calls may overwrite the text behind the
    // returned pointer.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    const char* german = nullptr;
    // The name of the locale differs between systems; the first one that setlocale accepts stays
    // in force.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"})
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    // A setlocale call that fails leaves the locale as it was, so skipping here needs no
    // restoring.
    if (!german) GTEST_SKIP() << "no German locale installed";
    // Read and copied while the German locale is active, since the restoring below changes it.
    const std::string decimalPoint = std::localeconv()->decimal_point;
    const std::vector<Outcome> after = Outcomes(terms);
    // Restored ahead of the checks, so that neither they nor later tests in this process run under
    // the German locale.
    std::setlocale(LC_ALL, old.c_str());

    // Shows that the locale really used a comma; with a point the comparison below would prove
    // nothing.
    EXPECT_EQ(decimalPoint, ",") << german;
    for (std::size_t i = 0; i < terms.size(); ++i)
        EXPECT_TRUE(before[i] == after[i]) << terms[i];
}

} // namespace
