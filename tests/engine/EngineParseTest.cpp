// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing: messages and positions, tree shapes, number reading, overflow, parameters, Clear.
#include "engine/TTBaum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table is indexed by the enum's numeric value, so its order must match TNodeKind exactly:
// Constant is 0, Group 7, CS 16 and Sgn 22. There is no bounds check, so a kind added to the enum
// without a name here would read past the array.
const char* KindName(TNodeKind kind) {
    static const char* const names[] = {
        "Constant", "Variable", "Add", "Subtract", "Multiply", "Divide", "Power", "Group",
        "Sin",      "Cos",      "Tan", "Sqrt",     "Ln",       "Exp",    "Log",   "Arctan",
        "CS",       "Abs",      "Sqr", "Int",      "Frac",     "Normal", "Sgn"};
    return names[static_cast<int>(kind)];
}

// Prefix form of a (small) tree: leaves as X, A..E (parameter index) or the constant.
std::string Shape(const TKnoten* node) {
    // "-" makes a missing tree visible in a failed comparison instead of dereferencing null.
    if (!node) return "-";
    switch (node->Kind) {
    case TNodeKind::Constant:
        // Exact comparison is intended: only the double written here prints as PI. Any other
        // constant goes through the integer cast below, which drops the fraction, so 2.5 would
        // print as 2 and shape cases should use whole numbers.
        if (node->Number == 3.141592653589793) return "PI";
        return std::to_string(static_cast<long long>(node->Number));
    // A Variable node's Number is an index, not a value: 0 stands for x, and 1 to 13 for the
    // parameters in the order A B C D P Q R S T U V W E, so the term P prints as P5.
    case TNodeKind::Variable:
        return node->Number == 0 ? "X" : "P" + std::to_string(static_cast<int>(node->Number));
    default: {
        std::string s = KindName(node->Kind);
        s += "(";
        // Functions, signs and brackets keep their operand in Right and leave Left null, so they
        // print one argument, as in Sin(X), while operators print two, as in Add(X,1).
        if (node->Left) s += Shape(node->Left.get()) + ",";
        s += Shape(node->Right.get());
        return s + ")";
    }
    }
}

TEST(EngineTree, FreshTreeIsEmpty) {
    TTBaum tree;
    EXPECT_EQ(tree.Status(), TTermStatus::Empty);
    EXPECT_FALSE(tree.IsOk());
    EXPECT_EQ(tree.ErrorText(), "");
    EXPECT_EQ(tree.ErrorPos(), 0);
    EXPECT_EQ(tree.GetTerm(), "");
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.AngleMode(), TAngleMode::Rad);
    EXPECT_EQ(tree.Evaluate(1), 0);
    // Evaluating an empty tree gives 0 and must not turn the status into Ok or EvalError.
    EXPECT_EQ(tree.Status(), TTermStatus::Empty);
}

// Pins the numeric values, so reordering or inserting enumerators shows up here. Ok is 4, not 3,
// and TNodeKind has to stay one byte wide.
TEST(EngineTree, StatusCodes) {
    EXPECT_EQ(static_cast<int>(TTermStatus::Empty), 0);
    EXPECT_EQ(static_cast<int>(TTermStatus::SyntaxError), 1);
    EXPECT_EQ(static_cast<int>(TTermStatus::EvalError), 2);
    EXPECT_EQ(static_cast<int>(TTermStatus::Ok), 4);
    EXPECT_EQ(sizeof(TNodeKind), 1u);
    // 22 is also the last index of the name table in KindName; the two have to change together.
    EXPECT_EQ(static_cast<int>(TNodeKind::Sgn), 22);
}

TEST(EngineTree, ConstructorParsesItsText) {
    TTBaum tree("sin(x)");
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.ErrorPos(), 0);
    EXPECT_EQ(tree.GetTerm(), "sin(x)");
    EXPECT_EQ(Shape(tree.Root()), "Sin(X)");
}

TEST(EngineTree, EmptyTextAfterGoodTermClears) {
    TTBaum tree("x^2");
    tree.SetTerm("");
    EXPECT_EQ(tree.Status(), TTermStatus::Empty);
    EXPECT_EQ(tree.GetTerm(), "");
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.Evaluate(2), 0);
}

// Blanks or a lone sign count as a good term that has no tree, unlike "", which gives Empty.
// IsOk() therefore does not promise a non-null Root(), and code that walks the tree has to check
// both.
TEST(EngineTree, TermWithoutTree) {
    for (const char* text : {"   ", "-", " + ", "+"}) {
        TTBaum tree(text);
        EXPECT_EQ(tree.Status(), TTermStatus::Ok) << text;
        EXPECT_EQ(tree.Root(), nullptr) << text;
        EXPECT_EQ(tree.ErrorText(), "") << text;
        EXPECT_EQ(tree.ErrorPos(), 0) << text;
        EXPECT_EQ(tree.Evaluate(7), 0) << text;
        EXPECT_TRUE(tree.IsOk()) << text;
    }
}

// Pos counts characters from 1, blanks included, and may lie one past the end of the text: "X*"
// has two characters and fails at 3, while in "  x)" the bracket left over is character 4.
struct ParseFailure {
    const char* Text;
    const char* Message;
    int Pos;
};

const std::string SyntaxMsg = "Syntaxfehler !";

// A failure inside an exponent is reported as a missing exponent, but keeps the place where the
// inner parse stopped: "2^(SIN(X]" names position 9, the wrong bracket, with the exponent message
// instead of the one for ')'. Outside an exponent, "SIN(X]" does give the ')' message.
TEST(EngineParse, FailuresGiveMessageAndPosition) {
    const ParseFailure cases[] = {
        {"1.", "Ziffer erwartet !", 3},
        {"1.X", "Ziffer erwartet !", 3},
        {"1,", "Ziffer erwartet !", 3},
        {"2E", "Exponent erwartet !", 3},
        {"2E+", "Exponent erwartet !", 4},
        {"2e-x", "Exponent erwartet !", 4},
        {"X^", "Exponent erwartet !", 3},
        {"X^(1", "Exponent erwartet !", 5},
        {"2*X^*3", "Exponent erwartet !", 5},
        {"X^(", "Exponent erwartet !", 4},
        {"2^-", "Exponent erwartet !", 4},
        {"2^1.", "Exponent erwartet !", 5},
        {"X*", "Faktor erwartet !", 3},
        {"X*-", "Faktor erwartet !", 4},
        {"X / ", "Faktor erwartet !", 5},
        {"X+", "Summand erwartet !", 3},
        {"X+-", "Summand erwartet !", 4},
        {"X - + ", "Summand erwartet !", 7},
        {"SIN X", "'(' erwartet !", 5},
        {"SINX", "'(' erwartet !", 4},
        {"sin x", "'(' erwartet !", 5},
        {"CS", "'(' erwartet !", 3},
        {"EXP", "'(' erwartet !", 4},
        {"SIN)", "'(' erwartet !", 4},
        {"(X+1", "')' erwartet !", 5},
        {"SIN(X]", "')' erwartet !", 6},
        {"[X+1)", "']' erwartet !", 5},
        {"{X", "'}' erwartet !", 3},
        {"((X)", "')' erwartet !", 5},
        {"(", "Syntaxfehler !", 2},
        {"SIN(-", "Syntaxfehler !", 6},
        {"( + ", "Syntaxfehler !", 5},
        {"X)", "Syntaxfehler !", 2},
        {"2X", "Syntaxfehler !", 2},
        {"2(x)", "Syntaxfehler !", 2},
        {"x y", "Syntaxfehler !", 3},
        {"P I", "Syntaxfehler !", 3},
        {"  x)", "Syntaxfehler !", 4},
        {"X\t", "Syntaxfehler !", 2},
        {"2E3E4", "Syntaxfehler !", 4},
        {"Z", "Unbekannter Bezeichner !", 1},
        {".5", "Unbekannter Bezeichner !", 1},
        {"--3", "Unbekannter Bezeichner !", 2},
        {"()", "Unbekannter Bezeichner !", 2},
        {"X*)", "Unbekannter Bezeichner !", 3},
        {"\tX", "Unbekannter Bezeichner !", 1},
        {"X+\t", "Unbekannter Bezeichner !", 3},
        {"\xE4", "Unbekannter Bezeichner !", 1},
        {"SI N(X)", "Syntaxfehler !", 2}, // the parameter S, then text is left
        {"(X+Y)", "Unbekannter Bezeichner !", 4},
        {"2^(SIN(X]", "Exponent erwartet !", 9},
    };
    for (const ParseFailure& c : cases) {
        TTBaum tree(c.Text);
        EXPECT_EQ(tree.Status(), TTermStatus::SyntaxError) << c.Text;
        EXPECT_FALSE(tree.IsOk()) << c.Text;
        EXPECT_EQ(tree.ErrorText(), c.Message) << c.Text;
        EXPECT_EQ(tree.ErrorPos(), c.Pos) << c.Text;
        EXPECT_EQ(tree.Root(), nullptr) << c.Text;
        // The text comes back exactly as given, with its blanks and letter case, even when it
        // could not be parsed.
        EXPECT_EQ(tree.GetTerm(), c.Text);
        // A failed parse is never evaluated; its message stays.
        EXPECT_EQ(tree.Evaluate(1), 0) << c.Text;
        EXPECT_EQ(tree.Status(), TTermStatus::SyntaxError) << c.Text;
        EXPECT_EQ(tree.ErrorText(), c.Message) << c.Text;
    }
}

// Guards against SetTerm dropping its stored text before it has read the argument, which would
// lose the term if the two share storage. In "  X^2 )" the unmatched bracket is character 7, so
// the position also shows that the leading blanks survived.
TEST(EngineTree, SetTermWithItsOwnText) {
    TTBaum tree("  X^2 )");
    tree.SetTerm(tree.GetTerm()); // the argument is the tree's own text
    EXPECT_EQ(tree.GetTerm(), "  X^2 )");
    EXPECT_EQ(tree.ErrorText(), "Syntaxfehler !");
    EXPECT_EQ(tree.ErrorPos(), 7);
    tree.SetTerm("x^2");
    tree.SetTerm(tree.GetTerm());
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.Evaluate(3), 9);
}

// Reuses a tree that has already failed, because message and position from the earlier parse must
// not leak into the next one.
TEST(EngineParse, GoodTermAfterFailureStartsAfresh) {
    TTBaum tree("X*)");
    tree.SetTerm("x");
    EXPECT_TRUE(tree.IsOk());
    EXPECT_EQ(tree.ErrorText(), "");
    EXPECT_EQ(tree.ErrorPos(), 0);
}

struct ShapeCase {
    const char* Text;
    const char* Shape;
};

// Operators of equal rank group to the left, powers too: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. A
// leading minus binds more loosely than ^, so -X^2 negates the square, but inside an exponent it
// takes just the next operand: 2^-X^2 is (2^-X)^2. A leading plus leaves no node, and plain
// brackets leave a Group, whereas a function's own brackets do not.
TEST(EngineParse, TreeShapes) {
    const ShapeCase cases[] = {
        {"x^3-2*x+1", "Add(Subtract(Power(X,3),Multiply(2,X)),1)"},
        {"2-3-4", "Subtract(Subtract(2,3),4)"},
        {"2/4/2", "Divide(Divide(2,4),2)"},
        {"2^3^2", "Power(Power(2,3),2)"},
        {"-X^2", "CS(Power(X,2))"},
        {"-X^2^3", "CS(Power(Power(X,2),3))"},
        {"(-X)^2", "Power(Group(CS(X)),2)"},
        {"-(X)^2", "CS(Power(Group(X),2))"},
        {"CS(X)^2", "CS(Power(X,2))"},
        {"SIN(X)^2", "Power(Sin(X),2)"},
        {"2^-X^2", "Power(Power(2,CS(X)),2)"},
        {"2*-3", "Multiply(2,CS(3))"},
        {"2--3", "Subtract(2,CS(3))"},
        {"+x", "X"},
        {"sin[x]", "Sin(X)"},
        {"SIN{X}", "Sin(X)"},
        {"SIN (X)", "Sin(X)"},
        {"Sin(x)", "Sin(X)"},
        {" ( x ) ", "Group(X)"},
        {"SQRT(X)", "Sqrt(X)"},
        {"SQR(X)", "Sqr(X)"},
        {"cos(x)+tan(x)", "Add(Cos(X),Tan(X))"},
        {"ln(x)*exp(x)/log(x)", "Divide(Multiply(Ln(X),Exp(X)),Log(X))"},
        {"arctan(abs(int(frac(normal(sgn(x))))))", "Arctan(Abs(Int(Frac(Normal(Sgn(X))))))"},
        {"PI", "PI"},
        {"pi", "PI"},
        {"P", "P5"},
        {"A+B+C+D+P+Q+R+S+T+U+V+W+E",
         "Add(Add(Add(Add(Add(Add(Add(Add(Add(Add(Add(Add(P1,P2),P3),P4),P5),P6),P7),P8),P9),"
         "P10),P11),P12),P13)"},
        {"E^X", "Power(P13,X)"},
    };
    for (const ShapeCase& c : cases) {
        TTBaum tree(c.Text);
        ASSERT_TRUE(tree.IsOk()) << c.Text << ": " << tree.ErrorText();
        EXPECT_EQ(Shape(tree.Root()), c.Shape) << c.Text;
    }
}

struct NumberCase {
    const char* Text;
    double Value;
};

// Blanks between digits are skipped, so "12 34" is 1234. Results too small for a double become 0
// without an error, and exponents with more digits than an integer type can hold must still work:
// "1E-99999999999999999999" is 0, and a zero mantissa stays 0 under a huge positive exponent.
TEST(EngineParse, NumberLiterals) {
    const NumberCase cases[] = {
        {"2,5", 2.5},
        {"2.5", 2.5},
        {"1 . 5", 1.5},
        {"12 34", 1234},
        {"1.2 3", 1.23},
        {"0.1", 0.1},
        {"007", 7},
        {"1.5E-3", 0.0015},
        {"2E3", 2000},
        {"2e3", 2000},
        {"2E+3", 2000},
        {"2 E 3", 2000},
        {"2E- 3", 0.002},
        {"1E-400", 0},
        {"1E-999999999", 0},
        {"1E-99999999999999999999", 0},
        {"0E999999999", 0},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0},
        {"1E308", 1e308},
    };
    for (const NumberCase& c : cases) {
        TTBaum tree(c.Text);
        ASSERT_TRUE(tree.IsOk()) << c.Text << ": " << tree.ErrorText();
        // Needed besides IsOk(), since a term without a tree is also Ok and the next line
        // dereferences the root.
        ASSERT_NE(tree.Root(), nullptr);
        EXPECT_EQ(tree.Root()->Kind, TNodeKind::Constant) << c.Text;
        // Scaling by ten step by step may differ from the nearest double in the last bits.
        EXPECT_DOUBLE_EQ(tree.Root()->Number, c.Value) << c.Text;
        EXPECT_EQ(tree.Evaluate(0), tree.Root()->Number) << c.Text;
    }
}

// A literal's exponent scales by ten one step at a time, so '1E25' is 25 products of doubles,
// which is not the double nearest to 10^25; and '0.3E1' is (3 / 10) * 10.
TEST(EngineParse, LiteralsAreScaledStepByStep) {
    // volatile makes each intermediate result a stored double, so the compiler can neither compute
    // the product ahead nor carry extra precision between steps. Otherwise the expected bits could
    // differ from those of the parser.
    volatile double tenfold = 1;
    for (int i = 0; i < 25; ++i)
        tenfold = tenfold * 10;
    volatile double tenth = 3;
    tenth = tenth / 10;
    tenth = tenth * 10;
    const struct {
        const char* Text;
        double Value;
    } cases[] = {{"1E25", tenfold}, {"0.3E1", tenth}};
    for (const auto& c : cases) {
        TTBaum tree(c.Text);
        ASSERT_NE(tree.Root(), nullptr) << c.Text;
        EXPECT_EQ(tree.Root()->Number, c.Value) << c.Text;
    }
    // Keeps the 1E25 case meaningful: if the stepwise product equalled the nearest double, the
    // test could not tell the two ways of scaling apart.
    EXPECT_NE(static_cast<double>(tenfold), 1e25);
}

TEST(EngineParse, CommaAndPointGiveTheSameTerm) {
    TTBaum comma("2,5*X"), point("2.5*X");
    // Compared without tolerance, because both spellings must yield the same constant and not just
    // a close one.
    for (double x : {-3.0, 0.1, 7.25})
        EXPECT_EQ(comma.Evaluate(x), point.Evaluate(x));
}

// Overflow is reported by exception, not by status, and passes through enclosing brackets,
// functions and exponents without becoming a syntax error: "(1E400" throws before the missing ')'
// is noticed. "0." followed by 400 ones throws as well, although its value is only about 0.11.
TEST(EngineParse, OverflowingLiteralThrowsAndLeavesTreeEmpty) {
    const std::string many(400, '1');
    const std::string cases[] = {"1E400",
                                 "X+1E400",
                                 "(1E400",
                                 "2^1E400",
                                 "SIN(2^1E400",
                                 many,
                                 "0." + many,
                                 "1E308*1E309",
                                 "1E99999999999999999999",
                                 "1.7976931348623157E309"};
    for (const std::string& text : cases) {
        // Starts from a good term in degrees, so the checks below show that the old tree is gone
        // while the angle mode survives the exception.
        TTBaum tree("x");
        tree.SetAngleMode(TAngleMode::Deg);
        try {
            tree.SetTerm(text);
            ADD_FAILURE() << "no overflow for " << text;
        } catch (const EOverflow& e) {
            // The literal is split because a hex escape takes in every hex digit that follows;
            // unsplit, the b and e of the next word would become part of \xFC.
            EXPECT_STREQ(e.what(), "Gleitkomma\xFC"
                                   "berlauf");
        }
        EXPECT_EQ(tree.Status(), TTermStatus::Empty) << text;
        EXPECT_EQ(tree.ErrorText(), "") << text;
        EXPECT_EQ(tree.ErrorPos(), 0) << text;
        // The state differs from that after Clear(): the status is Empty, yet the rejected text is
        // still stored.
        EXPECT_EQ(tree.GetTerm(), text);
        EXPECT_EQ(tree.Root(), nullptr) << text;
        EXPECT_EQ(tree.Evaluate(1), 0);
        EXPECT_EQ(tree.AngleMode(), TAngleMode::Deg);
    }
}

TEST(EngineParse, OverflowIsAStdOverflowError) {
    TTBaum tree;
    // Callers can catch the standard type without knowing EOverflow.
    EXPECT_THROW(tree.SetTerm("1E400"), std::overflow_error);
    // A parse failure before the literal wins: the parse stops there.
    EXPECT_NO_THROW(tree.SetTerm("Z+1E400"));
    EXPECT_EQ(tree.ErrorText(), "Unbekannter Bezeichner !");
}

TEST(EngineParameters, LettersAndDefaults) {
    TTBaum tree("A");
    EXPECT_EQ(tree.Evaluate(0), 0);
    tree.SetTerm("E");
    EXPECT_EQ(tree.Evaluate(0), 2.718281828459045);

    tree.SetParameter('a', 2);
    tree.SetTerm("A*X");
    EXPECT_EQ(tree.Evaluate(3), 6);
    tree.SetParameter('A', 4); // counts from the next evaluation, without re-parsing
    EXPECT_EQ(tree.Evaluate(3), 12);

    // Letters outside the parameter set are ignored without an error. '\xE4' is negative where
    // char is signed, so a lookup must not use the character directly as an array index.
    tree.SetParameter('x', 5); // not a parameter letter
    tree.SetParameter('Z', 5);
    tree.SetParameter('\xE4', 5);
    tree.SetTerm("X");
    EXPECT_EQ(tree.Evaluate(3), 3);

    const char* letters = "ABCDPQRSTUVWE";
    // Each letter gets its own value, from 10 for A to 22 for E, so two letters sharing a slot
    // would show. Setting by lower case and reading by upper case checks that both reach the same
    // parameter, and E loses its default like any other.
    for (int i = 0; letters[i]; ++i) {
        tree.SetParameter(static_cast<char>(letters[i] + ('a' - 'A')), 10 + i);
        tree.SetTerm(std::string(1, letters[i]));
        EXPECT_EQ(tree.Evaluate(0), 10 + i) << letters[i];
    }
}

TEST(EngineParameters, ClearKeepsParametersAndAngleMode) {
    TTBaum tree("sin(x)+B");
    tree.SetParameter('B', 1.5);
    tree.SetAngleMode(TAngleMode::Deg);
    tree.Clear();
    EXPECT_EQ(tree.Status(), TTermStatus::Empty);
    EXPECT_EQ(tree.GetTerm(), "");
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.AngleMode(), TAngleMode::Deg);
    tree.SetTerm("sin(x)+B");
    // Exact only if both settings survived Clear(): sin of 90 degrees is 1, plus B = 1.5 gives
    // 2.5. In radians, or with B back at 0, the result would differ.
    EXPECT_EQ(tree.Evaluate(90), 2.5);

    // Clear() must also wipe a failed parse, where there is a message and a position to reset but
    // no tree.
    TTBaum failed("X*)");
    failed.Clear();
    EXPECT_EQ(failed.ErrorText(), "");
    EXPECT_EQ(failed.ErrorPos(), 0);
    EXPECT_EQ(failed.Status(), TTermStatus::Empty);
}

} // namespace
