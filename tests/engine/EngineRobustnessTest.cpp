// SPDX-License-Identifier: GPL-3.0-or-later
// Deep, long and huge inputs: accepted or refused with a message, never a crash, and the worst
// accepted term fits a small stack.
#include "StackProbe.h"
#include "engine/TTBaum.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KURVILO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KURVILO_ASAN 1
#endif
#endif

namespace {

std::string Repeat(const std::string& s, std::size_t n) {
    std::string result;
    result.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        result += s;
    return result;
}

// "open" n times, then the core, then "close" n times.
std::string Nested(const std::string& open, const std::string& core, const std::string& close,
                   std::size_t n) {
    return Repeat(open, n) + core + Repeat(close, n);
}

constexpr int N = TTBaum::MaxNesting;

struct DeepCase {
    std::string Text;
    double X;
    double Value;
};

// The deepest terms that are still accepted, one per way of nesting.
std::vector<DeepCase> DeepestAccepted() {
    return {
        {Nested("(", "X", ")", N), 2, 2},
        {Nested("[", "X", "]", N), 2, 2},
        {Nested("SIN(", "X", ")", N), 0, 0},
        {Nested("-(", "X", ")", N), 2, 2},
        {Nested("X-(", "X", ")", N), 2, N % 2 ? 0 : 2},
        {Nested("1*(", "X", ")", N), 2, 2},
        {Nested("1^(", "X", ")", N), 2, 1},
        {Nested("1^-(", "X", ")", N), 2, 1},
        {Nested("ABS(-", "X", ")", N), 2, 2},
    };
}

TEST(EngineRobustness, DeepestAcceptedTermsEvaluate) {
    for (const DeepCase& c : DeepestAccepted()) {
        TTBaum tree(c.Text);
        ASSERT_TRUE(tree.IsOk()) << c.Text.substr(0, 8) << ": " << tree.ErrorText();
        EXPECT_EQ(tree.Evaluate(c.X), c.Value) << c.Text.substr(0, 8);
        EXPECT_TRUE(tree.IsOk());
    }
}

// The main thread of a Windows build has 1 MiB of stack, part of which the window system
// already uses: the deepest accepted terms must parse, evaluate and fail at their very end on
// a thread of that size (a guard page turns an overflow into a crash). The bytes used are
// printed here and by the engine benchmark.
TEST(EngineRobustness, DeepestAcceptedTermsRunOnAOneMegabyteStack) {
#if defined(KURVILO_ASAN)
    const std::size_t stackSize = 16u << 20; // sanitizer frames are several times larger
#else
    const std::size_t stackSize = 1u << 20;
#endif
    std::size_t worst = 0;
    for (const DeepCase& c : DeepestAccepted()) {
        bool ok = false;
        const std::size_t used = StackUsedBy(stackSize, [&] {
            TTBaum tree(c.Text);
            ok = tree.IsOk() && tree.Evaluate(c.X) == c.Value;
            tree.SetTerm(c.Text + "+"); // a failure at the very end unwinds the whole depth
            ok = ok && tree.ErrorText() == "Summand erwartet !";
        });
        EXPECT_TRUE(ok) << c.Text.substr(0, 8);
        worst = std::max(worst, used);
    }
    std::printf("worst stack use of a term nested %d deep: %zu bytes\n", N, worst);
}

TEST(EngineRobustness, TooDeepIsRefusedWithAPosition) {
    struct TooDeep {
        std::string Open;
        std::size_t Depth;
    };
    const TooDeep cases[] = {{"(", N + 1},   {"SIN(", N + 1},  {"2^(", N + 1},
                             {"(", 100000},  {"SIN(", 100000}, {"-(", 1000000},
                             {"(", 1000000}, {"x^(", 1000000}, {"[", 1000000}};
    for (const TooDeep& c : cases) {
        const std::string text = Nested(c.Open, "X", ")", c.Depth);
        TTBaum tree(text);
        EXPECT_EQ(tree.Status(), TTermStatus::SyntaxError) << c.Open << c.Depth;
        EXPECT_EQ(tree.ErrorText(), "Term zu tief verschachtelt !") << c.Open << c.Depth;
        // The position is that of the first bracket beyond the limit.
        EXPECT_EQ(tree.ErrorPos(), static_cast<int>(c.Open.size() * (N + 1))) << c.Open;
        EXPECT_EQ(tree.Evaluate(1), 0);
    }
    // Closed brackets do not count: many groups side by side are fine.
    TTBaum wide(Repeat("(X)+", 100000) + "0");
    ASSERT_TRUE(wide.IsOk());
    EXPECT_EQ(wide.Evaluate(1), 100000);
}

// Chains of a million operands build trees a million levels deep without any bracket.
constexpr std::size_t ChainLength = 1000000;

struct Probe {
    double X;
    double Value;
    TTermStatus Status;
    const char* Message = "";
};

struct ChainCase {
    const char* Name;
    std::string Text;
    std::vector<Probe> Probes;
};

std::string Chain(const std::string& unit, const std::string& last) {
    return Repeat(unit, ChainLength - 1) + last;
}

std::vector<ChainCase> ChainCases() {
    constexpr TTermStatus Ok = TTermStatus::Ok, Bad = TTermStatus::EvalError;
    const double n = ChainLength, sqrts = ChainLength / 8;
    return {
        {"Plus", Chain("x+", "x"), {{1, n, Ok}, {0.5, n * 0.5, Ok}}},
        {"Times", Chain("x*", "x"), {{1, 1, Ok}, {-1, 1, Ok}, {2, 0, Bad}}}, // 2^n overflows
        {"Power", Chain("x^", "x"), {{1, 1, Ok}, {2, 0, Bad}}},
        {"SignedPower", "-" + Chain("x^", "x"), {{1, -1, Ok}}},
        {"Divide", Chain("x/", "x"), {{1, 1, Ok}, {0, 0, Bad, "Division durch Null !"}}},
        // 2 - 2 - ... - 2 - 1
        {"Functions",
         Repeat("sqrt(x)-", ChainLength / 8) + "1",
         {{4, 2 - 2 * (sqrts - 1) - 1, Ok}, {-1, -1, Bad, "Negativer Radikand !"}}},
        // A fault at the start of a long evaluation ends it at once.
        {"FaultFirst", "ln(x)+" + Chain("x+", "x"), {{0, 0, Bad}, {1, n, Ok}}},
    };
}

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.Name;
}

class EngineLongChain : public testing::TestWithParam<ChainCase> {};

TEST_P(EngineLongChain, ParsesAndEvaluates) {
    const ChainCase& c = GetParam();
    TTBaum tree(c.Text);
    ASSERT_TRUE(tree.IsOk()) << tree.ErrorText();
    for (const Probe& p : c.Probes) {
        EXPECT_EQ(tree.Evaluate(p.X), p.Value) << p.X;
        EXPECT_EQ(tree.Status(), p.Status) << p.X;
        EXPECT_EQ(tree.ErrorText(), p.Message) << p.X;
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, EngineLongChain, testing::ValuesIn(ChainCases()),
                         [](const testing::TestParamInfo<ChainCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(EngineRobustness, LongChainFailingAtItsEnd) {
    const std::string plus = Chain("x+", "x");
    TTBaum tree(plus + "+");
    EXPECT_EQ(tree.ErrorText(), "Summand erwartet !");
    EXPECT_EQ(tree.ErrorPos(), static_cast<int>(plus.size() + 2));
    EXPECT_EQ(tree.Root(), nullptr);
}

TEST(EngineRobustness, HugeTexts) {
    const std::size_t mb = 1 << 20;
    TTBaum tree(std::string(mb, ' '));
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.Root(), nullptr);

    tree.SetTerm(std::string(mb, '0'));
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.Evaluate(1), 0);

    tree.SetTerm("0," + std::string(mb, '0') + "1");
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.Evaluate(1), 0);

    tree.SetTerm("1E-" + std::string(mb, '9'));
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.Evaluate(1), 0);

    EXPECT_THROW(tree.SetTerm(std::string(mb, '7')), EOverflow);
    EXPECT_THROW(tree.SetTerm("1E" + std::string(mb, '9')), EOverflow);
    EXPECT_EQ(tree.Status(), TTermStatus::Empty);

    tree.SetTerm("x" + std::string(mb, ' ') + ")");
    EXPECT_EQ(tree.ErrorText(), "Syntaxfehler !");
    EXPECT_EQ(tree.ErrorPos(), static_cast<int>(mb + 2));

    tree.SetTerm(std::string(mb, 'x'));
    EXPECT_EQ(tree.ErrorText(), "Syntaxfehler !");
    EXPECT_EQ(tree.ErrorPos(), 2);

    tree.SetTerm(Repeat("sin(x)*", mb / 7) + "1");
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.Evaluate(0), 0);

    tree.SetTerm(std::string(mb, ')'));
    EXPECT_EQ(tree.ErrorText(), "Unbekannter Bezeichner !");
    EXPECT_EQ(tree.ErrorPos(), 1);
}

TEST(EngineRobustness, DeepHandBuiltTreesAreDestroyed) {
    // Both a left and a right chain of a million nodes; destroying them must not recurse.
    std::unique_ptr<TKnoten> left = std::make_unique<TKnoten>(TNodeKind::Variable, 0);
    std::unique_ptr<TKnoten> right = std::make_unique<TKnoten>(TNodeKind::Variable, 0);
    for (int i = 0; i < 1000000; ++i) {
        left = std::make_unique<TKnoten>(TNodeKind::Add, 0, std::move(left),
                                         std::make_unique<TKnoten>(TNodeKind::Constant, i));
        right = std::make_unique<TKnoten>(TNodeKind::ChangeSign, 0, nullptr, std::move(right));
    }
    bool done = false;
    StackUsedBy(256u << 10, [&] {
        left.reset();
        right.reset();
        done = true;
    });
    EXPECT_TRUE(done);
}

} // namespace
