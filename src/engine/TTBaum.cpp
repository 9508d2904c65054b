#include "engine/TTBaum.h"
#include "engine/Functions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

// The engine reads and writes numbers only through its own code: no strtod, printf or streams,
// whose results depend on the C locale (a German locale reads "2.5" as 2).

namespace {

// ---------------------------------------------------------------------------------------------
// Messages (Windows-1252)

struct TMessages {
    const std::string Empty;
    const std::string DigitExpected{"Ziffer erwartet !"};
    const std::string ExponentExpected{"Exponent erwartet !"};
    const std::string FactorExpected{"Faktor erwartet !"};
    const std::string SummandExpected{"Summand erwartet !"};
    const std::string OpenExpected{"'(' erwartet !"};
    const std::string CloseExpected[3]{"')' erwartet !", "']' erwartet !", "'}' erwartet !"};
    const std::string SyntaxError{"Syntaxfehler !"};
    const std::string UnknownIdentifier{"Unbekannter Bezeichner !"};
    const std::string TooDeep{"Term zu tief verschachtelt !"};
    const std::string DivisionByZero{"Division durch Null !"};
    const std::string BadTan{"Unzul\xE4ssiges TAN-Argument !"};
    const std::string NegativeRadicand{"Negativer Radikand !"};
    const std::string NegativeLn{"Negatives LN-Argument !"};
    const std::string NegativeLog{"Negatives LOG-Argument !"};
    const std::string UnknownOperator{"Unbekannter Operator !"};
};

const TMessages& Messages() {
    static const TMessages messages;
    return messages;
}

constexpr double Pi = 3.141592653589793;
constexpr double E = 2.718281828459045;
constexpr double NormalFactor = 0.3989422804014327; // 1 / sqrt(2 pi)
constexpr double TwoPow63 = 9223372036854775808.0;
constexpr const char ParamLetters[] = "ABCDPQRSTUVWE";
constexpr const char Brackets[] = "()[]{}";

inline bool IsFinite(double v) {
    return std::fabs(v) <= DBL_MAX;
} // false for NaN too

inline char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

#if defined(__GNUC__)
#define KURVILO_INLINE [[gnu::always_inline]] inline
#define KURVILO_NOINLINE [[gnu::noinline]]
#else
#define KURVILO_INLINE inline
#define KURVILO_NOINLINE
#endif

using TNode = std::unique_ptr<TKnoten>;

inline TNode MakeNode(TNodeKind kind, double number = 0, TNode left = nullptr,
                      TNode right = nullptr) {
    return std::make_unique<TKnoten>(kind, number, std::move(left), std::move(right));
}

// ---------------------------------------------------------------------------------------------
// Parser: recursive descent over term, product, power, signed factor and primary. It reads the
// text upper-cased on the fly, so the position in the text is the position in the working copy.
// Every rule yields a node or nothing; nothing together with a message (or the overflow flag)
// is a failure that ends the parse, nothing without one means the text ended early.

class TParser {
public:
    explicit TParser(const std::string& text) : FText(text.data()), FLength(text.size()) {}

    TNode ParseTerm();

    std::size_t Pos() const { return FPos; }
    const std::string* Message() const { return FMessage; }
    bool Overflow() const { return FOverflow; }

private:
    bool AtEnd() const { return FPos >= FLength; }
    char Current() const { return Upper(FText[FPos]); }
    bool Failed() const { return FMessage != nullptr || FOverflow; }
    void SkipBlanks() {
        while (FPos < FLength && FText[FPos] == ' ')
            ++FPos;
    }
    // Consumes count characters and the blanks behind them.
    void Consume(std::size_t count = 1) {
        FPos += count;
        SkipBlanks();
    }
    bool StartsWith(std::string_view name) const {
        if (FLength - FPos < name.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (Upper(FText[FPos + i]) != name[i]) return false;
        return true;
    }
    TNode Fail(const std::string& message) {
        FMessage = &message;
        return nullptr;
    }

    KURVILO_INLINE TNode ParseProduct();
    KURVILO_INLINE TNode ParsePower();
    KURVILO_INLINE TNode ParseSigned();
    KURVILO_INLINE TNode ParsePrimary();
    KURVILO_NOINLINE TNode ParseNumber();
    double ReadDigits(std::size_t* count);

    const char* FText;
    std::size_t FLength;
    std::size_t FPos = 0;
    const std::string* FMessage = nullptr;
    bool FOverflow = false;
    int FNesting = 0;
};

// Product, power, signed factor and primary are inlined into the frame of the term (each is
// called from exactly one place), so that one bracket level of nesting costs one small frame.
TNode TParser::ParseTerm() {
    if (AtEnd()) return nullptr;
    SkipBlanks();
    TNode tree;
    TNodeKind kind = TNodeKind::Add;
    for (bool first = true;; first = false) {
        TNode operand = ParseProduct();
        if (!operand) {
            if (first || Failed()) return nullptr;
            return Fail(Messages().SummandExpected);
        }
        tree = first ? std::move(operand) : MakeNode(kind, 0, std::move(tree), std::move(operand));
        if (AtEnd() || (Current() != '+' && Current() != '-')) return tree;
        kind = Current() == '+' ? TNodeKind::Add : TNodeKind::Subtract;
        Consume();
    }
}

TNode TParser::ParseProduct() {
    TNode tree;
    TNodeKind kind = TNodeKind::Multiply;
    for (bool first = true;; first = false) {
        TNode operand = ParsePower();
        if (!operand) {
            if (first || Failed()) return nullptr;
            return Fail(Messages().FactorExpected);
        }
        tree = first ? std::move(operand) : MakeNode(kind, 0, std::move(tree), std::move(operand));
        if (AtEnd() || (Current() != '*' && Current() != '/')) return tree;
        kind = Current() == '*' ? TNodeKind::Multiply : TNodeKind::Divide;
        Consume();
    }
}

TNode TParser::ParsePower() {
    TNode tree;
    for (bool first = true;; first = false) {
        TNode operand = ParseSigned();
        if (!operand) {
            if (first) return nullptr;
            // Whatever the exponent reported is replaced, except an overflow and the nesting
            // limit, which must reach the user as they are.
            if (FOverflow || FMessage == &Messages().TooDeep) return nullptr;
            return Fail(Messages().ExponentExpected);
        }
        if (first)
            tree = std::move(operand);
        else if (tree->Kind == TNodeKind::ChangeSign) // a leading sign stays outermost
            tree->Right = MakeNode(TNodeKind::Power, 0, std::move(tree->Right), std::move(operand));
        else
            tree = MakeNode(TNodeKind::Power, 0, std::move(tree), std::move(operand));
        if (AtEnd() || Current() != '^') return tree;
        Consume();
    }
}

TNode TParser::ParseSigned() {
    if (AtEnd()) return nullptr;
    bool negative = false;
    if (Current() == '+' || Current() == '-') {
        negative = Current() == '-';
        Consume();
    }
    if (AtEnd()) return nullptr;
    TNode primary = ParsePrimary();
    if (primary && negative) return MakeNode(TNodeKind::ChangeSign, 0, nullptr, std::move(primary));
    return primary;
}

TNode TParser::ParsePrimary() {
    const char first = Current();
    if (IsDigit(first)) return ParseNumber();

    const TEngineFunction* function = nullptr;
    for (const TEngineFunction& f : EngineFunctions) {
        if (StartsWith(f.Name)) {
            function = &f;
            Consume(f.Name.size());
            break;
        }
    }
    const char* bracket = nullptr;
    if (!AtEnd()) {
        const char c = Current();
        for (int i = 0; i < 6; i += 2)
            if (Brackets[i] == c) bracket = &Brackets[i];
    }
    if (bracket) {
        if (FNesting >= TTBaum::MaxNesting) return Fail(Messages().TooDeep);
        Consume();
        ++FNesting;
        TNode inner = ParseTerm();
        --FNesting;
        if (!inner) return Failed() ? nullptr : Fail(Messages().SyntaxError);
        const char partner = bracket[1];
        if (AtEnd() || Current() != partner)
            return Fail(Messages().CloseExpected[(bracket - Brackets) / 2]);
        Consume();
        const TNodeKind kind = function ? function->Kind : TNodeKind::Group;
        return MakeNode(kind, 0, nullptr, std::move(inner));
    }
    if (function) return Fail(Messages().OpenExpected);

    if (first == 'X') {
        Consume();
        return MakeNode(TNodeKind::Variable, 0);
    }
    for (int k = 1; k <= 13; ++k) {
        if (ParamLetters[k - 1] != first) continue;
        if (first == 'P' && FPos + 1 < FLength && Upper(FText[FPos + 1]) == 'I') {
            Consume(2);
            return MakeNode(TNodeKind::Constant, Pi);
        }
        Consume();
        return MakeNode(TNodeKind::Variable, k);
    }
    return Fail(Messages().UnknownIdentifier);
}

// Reads a run of digits (each with the blanks behind it) as value * 10 + digit in doubles.
double TParser::ReadDigits(std::size_t* count) {
    double value = 0;
    while (!AtEnd() && IsDigit(FText[FPos])) {
        value = value * 10 + (FText[FPos] - '0');
        if (count) ++*count;
        Consume();
    }
    return value;
}

TNode TParser::ParseNumber() {
    double value = ReadDigits(nullptr);
    if (!IsFinite(value)) {
        FOverflow = true;
        return nullptr;
    }
    if (!AtEnd() && (FText[FPos] == '.' || FText[FPos] == ',')) {
        Consume();
        if (AtEnd() || !IsDigit(FText[FPos])) return Fail(Messages().DigitExpected);
        std::size_t digits = 0;
        double fraction = ReadDigits(&digits);
        if (!IsFinite(fraction)) {
            FOverflow = true;
            return nullptr;
        }
        // Once the fraction has become 0 further divisions cannot change it.
        for (; digits > 0 && fraction != 0; --digits)
            fraction /= 10;
        value += fraction;
    }
    if (!AtEnd() && Current() == 'E') {
        Consume();
        bool negative = false;
        if (!AtEnd() && (FText[FPos] == '+' || FText[FPos] == '-')) {
            negative = FText[FPos] == '-';
            Consume();
        }
        if (AtEnd() || !IsDigit(FText[FPos])) return Fail(Messages().ExponentExpected);
        // The count saturates: a nonzero double overflows or reaches 0 after fewer than 700
        // steps of ten, so every larger count gives the same value.
        std::uint32_t count = 0;
        while (!AtEnd() && IsDigit(FText[FPos])) {
            count = std::min<std::uint32_t>(count * 10 + (FText[FPos] - '0'), 100000000);
            Consume();
        }
        for (; count > 0 && value != 0 && IsFinite(value); --count)
            value = negative ? value / 10 : value * 10;
        if (!IsFinite(value)) {
            FOverflow = true;
            return nullptr;
        }
    }
    return MakeNode(TNodeKind::Constant, value);
}

// ---------------------------------------------------------------------------------------------
// Power rule

// b to the integral power m (m > 64) with the outcome of the m-fold product of doubles: ±1 for
// |b| = 1, 0 for b = 0, else computed by squaring in extended precision, whose error stays far
// below a double's rounding. Beyond the double range it gives an infinity (the product's
// overflow); below it 0 or a subnormal number.
KURVILO_NOINLINE double LargeIntPower(double b, std::uint64_t m) {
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

// The power rule for an integral exponent n. Returns false on an arithmetic fault.
bool IntPower(double b, std::int64_t n, double& value) {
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

// b to the power e (both finite). Returns false on an arithmetic fault.
bool PowerRule(double b, double e, double& value) {
    if (!(std::fabs(e) < TwoPow63)) return false;
    const double n = std::nearbyint(e);
    if (std::fabs(e - n) >= TTBaum::Epsilon) {
        if (b <= 0) return false;
        value = std::exp(e * std::log(b));
        return IsFinite(value);
    }
    return IntPower(b, static_cast<std::int64_t>(n), value);
}

// ---------------------------------------------------------------------------------------------
// The flat program. SetTerm compiles the tree into steps in evaluation order (post-order, the
// divisor before the dividend); Evaluate runs them over a value stack whose top lives in a
// register. Operands that are constants or x are folded into the step that uses them.

enum TOp : std::uint8_t {
    OpEnd,
    OpConst,    // push Value
    OpX,        // push x
    OpParam,    // push ParamValues[Arg]
    OpAdd,      // L + R
    OpSub,      // L - R
    OpMul,      // L * R
    OpAddC,     // top + Value
    OpSubC,     // top - Value
    OpMulC,     // top * Value
    OpDivC,     // top / Value (Value is at least Epsilon in magnitude)
    OpAddX,     // top + x
    OpSubX,     // top - x
    OpMulX,     // top * x
    OpDivCheck, // top is a divisor: if below Epsilon, message, 0 and jump to Arg
    OpDivRev,   // dividend on top, divisor below
    OpDivZero,  // a constant divisor below Epsilon: message and push 0
    OpPow,      // power rule, base below, exponent on top
    OpPowInt,   // top ^ (int32) Arg
    OpPowReal,  // top ^ Value, Value not integral
    OpSquare,   // top * top (also SQR)
    OpCube,     // top * top * top
    // x followed by a step on the top, as one step: push x + Value, x - Value, ...
    OpXAddC,
    OpXSubC,
    OpXMulC,
    OpXDivC,
    OpXSquare,
    OpXCube,
    OpXPowInt,
    OpFault, // arithmetic fault (an exponent of magnitude 2^63 or more)
    OpNeg,
    OpSin,
    OpCos,
    OpTan,
    OpSqrt,
    OpLn,
    OpExp,
    OpLog,
    OpArctan,
    OpAbs,
    OpInt,
    OpFrac,
    OpNormal,
    OpSgn,
    OpUnknown // message "Unbekannter Operator !", push 0
};

// The value of a subtree made only of a constant under groups and sign changes (negation is
// exact), so that "2^-1" or "X*(3)" use the constant directly.
bool ConstantValue(const TKnoten* node, double& value) {
    bool negative = false;
    while (node && (node->Kind == TNodeKind::Group || node->Kind == TNodeKind::ChangeSign)) {
        if (node->Kind == TNodeKind::ChangeSign) negative = !negative;
        node = node->Right.get();
    }
    if (!node || node->Kind != TNodeKind::Constant) return false;
    value = negative ? -node->Number : node->Number;
    return true;
}

bool IsX(const TKnoten* node) {
    while (node && node->Kind == TNodeKind::Group)
        node = node->Right.get();
    return node && node->Kind == TNodeKind::Variable && node->Number == 0;
}

TOp UnaryOp(TNodeKind kind) {
    switch (kind) {
    case TNodeKind::Sin:
        return OpSin;
    case TNodeKind::Cos:
        return OpCos;
    case TNodeKind::Tan:
        return OpTan;
    case TNodeKind::Sqrt:
        return OpSqrt;
    case TNodeKind::Ln:
        return OpLn;
    case TNodeKind::Exp:
        return OpExp;
    case TNodeKind::Log:
        return OpLog;
    case TNodeKind::Arctan:
        return OpArctan;
    case TNodeKind::ChangeSign:
        return OpNeg;
    case TNodeKind::Abs:
        return OpAbs;
    case TNodeKind::Sqr:
        return OpSquare;
    case TNodeKind::Int:
        return OpInt;
    case TNodeKind::Frac:
        return OpFrac;
    case TNodeKind::Normal:
        return OpNormal;
    case TNodeKind::Sgn:
        return OpSgn;
    default:
        return OpUnknown;
    }
}

// The messages of Evaluate's checks, as small numbers while a term is evaluated: the evaluation
// itself then never touches the messages' storage.
enum TEvalMessage : std::uint8_t {
    NoMessage,
    MsgDivisionByZero,
    MsgBadTan,
    MsgNegativeRadicand,
    MsgNegativeLn,
    MsgNegativeLog,
    MsgUnknownOperator
};

KURVILO_NOINLINE const std::string* EvalMessageText(TEvalMessage message) {
    static constexpr const std::string TMessages::*Texts[] = {
        &TMessages::Empty,          &TMessages::DivisionByZero,
        &TMessages::BadTan,         &TMessages::NegativeRadicand,
        &TMessages::NegativeLn,     &TMessages::NegativeLog,
        &TMessages::UnknownOperator};
    return &(Messages().*Texts[message]);
}

// The step that does "push x" and then op in one, or OpEnd where there is none.
TOp FusedWithX(TOp op) {
    switch (op) {
    case OpAddC:
        return OpXAddC;
    case OpSubC:
        return OpXSubC;
    case OpMulC:
        return OpXMulC;
    case OpDivC:
        return OpXDivC;
    case OpSquare:
        return OpXSquare;
    case OpCube:
        return OpXCube;
    case OpPowInt:
        return OpXPowInt;
    default:
        return OpEnd;
    }
}

// Destroys a subtree without recursion: a left child is rotated up until the node has none,
// then the node is deleted and its right child continues.
void DestroySubtree(TKnoten* node) noexcept {
    while (node) {
        if (node->Left) {
            TKnoten* left = node->Left.release();
            node->Left.reset(left->Right.release());
            left->Right.reset(node);
            node = left;
        } else {
            TKnoten* next = node->Right.release();
            delete node; // has no children left
            node = next;
        }
    }
}

} // namespace

// -------------------------------------------------------------------------------------------------

EOverflow::EOverflow()
    : std::overflow_error("Gleitkomma\xFC"
                          "berlauf") {}

TKnoten::TKnoten(TNodeKind kind, double number, std::unique_ptr<TKnoten> left,
                 std::unique_ptr<TKnoten> right) noexcept
    : Kind(kind), Number(number), Left(std::move(left)), Right(std::move(right)) {}

TKnoten::~TKnoten() {
    if (Left) DestroySubtree(Left.release());
    if (Right) DestroySubtree(Right.release());
}

TTBaum::TTBaum(const std::string& text) : FErrorText(&Messages().Empty) {
    SetParameter('e', E);
    if (!text.empty()) SetTerm(text);
}

TTBaum::~TTBaum() {
    Clear();
}

void TTBaum::Clear() {
    FRoot.reset();
    FProgram.clear();
    FErrorPos = 0;
    FErrorText = &Messages().Empty;
    FTermText.clear();
    FStatus = TTermStatus::Empty;
}

void TTBaum::SetTerm(const std::string& text) {
    std::string copy = text; // text may be GetTerm() itself, which Clear empties
    Clear();
    FTermText = std::move(copy);
    if (FTermText.empty()) return;

    TParser parser(FTermText);
    TNode root = parser.ParseTerm();
    if (parser.Overflow()) throw EOverflow(); // partial trees are already released
    if (parser.Message() || parser.Pos() < FTermText.size()) {
        FErrorText = parser.Message() ? parser.Message() : &Messages().SyntaxError;
        const std::size_t pos = parser.Pos() + 1;
        FErrorPos = pos > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(pos);
        FStatus = TTermStatus::SyntaxError;
        return; // the nodes of the failed parse are released at once
    }
    FRoot = std::move(root);
    if (FRoot) Compile();
    FStatus = TTermStatus::Ok;
}

void TTBaum::SetParameter(char letter, double value) {
    const char upper = Upper(letter);
    for (int k = 1; k <= 13; ++k) {
        if (ParamLetters[k - 1] == upper) {
            FParamValues[k] = value;
            return;
        }
    }
}

void TTBaum::Compile() {
    // Iterative post-order walk: trees of any depth compile without recursion.
    struct TFrame {
        const TKnoten* Node;
        int Stage;
        std::size_t Patch;
    };
    std::vector<TFrame> work;
    work.push_back({FRoot.get(), 0, 0});
    std::size_t height = 0, maxHeight = 0;
    // A step on the top right after "push x" becomes one step with it. No jump lands between
    // the two: a jump target always follows a division's last step.
    auto emit = [this](TOp op, double value = 0, std::uint32_t arg = 0) {
        if (!FProgram.empty() && FProgram.back().Op == OpX) {
            const TOp fused = FusedWithX(op);
            if (fused != OpEnd) {
                FProgram.back() = {fused, arg, value};
                return;
            }
        }
        FProgram.push_back({op, arg, value});
    };
    auto pushed = [&] { maxHeight = std::max(maxHeight, ++height); };

    while (!work.empty()) {
        const std::size_t top = work.size() - 1;
        const TKnoten* node = work[top].Node;
        const int stage = work[top].Stage;
        double c = 0;
        if (stage == 0 && ConstantValue(node, c)) {
            emit(OpConst, c);
            pushed();
            work.pop_back();
            continue;
        }
        const TKnoten* left = node->Left.get();
        const TKnoten* right = node->Right.get();
        switch (node->Kind) {
        case TNodeKind::Variable:
            if (node->Number == 0)
                emit(OpX);
            else
                emit(OpParam, 0, static_cast<std::uint32_t>(node->Number));
            pushed();
            work.pop_back();
            break;
        case TNodeKind::Add:
        case TNodeKind::Subtract:
        case TNodeKind::Multiply: {
            if (!left || !right) goto unknown;
            const int k = node->Kind == TNodeKind::Add        ? 0
                          : node->Kind == TNodeKind::Subtract ? 1
                                                              : 2;
            if (stage == 0) {
                work[top].Stage = 1;
                work.push_back({left, 0, 0});
            } else if (stage == 1) {
                if (ConstantValue(right, c)) {
                    emit(static_cast<TOp>(OpAddC + k), c);
                    work.pop_back();
                } else if (IsX(right)) {
                    emit(static_cast<TOp>(OpAddX + k));
                    work.pop_back();
                } else {
                    work[top].Stage = 2;
                    work.push_back({right, 0, 0});
                }
            } else {
                emit(static_cast<TOp>(OpAdd + k));
                --height;
                work.pop_back();
            }
            break;
        }
        case TNodeKind::Divide:
            if (!left || !right) goto unknown;
            if (stage == 0) {
                if (ConstantValue(right, c)) {
                    if (std::fabs(c) < Epsilon) {
                        emit(OpDivZero); // the dividend is never computed
                        pushed();
                        work.pop_back();
                    } else {
                        work[top].Stage = 3;
                        work.push_back({left, 0, 0});
                    }
                } else {
                    work[top].Stage = 1;
                    work.push_back({right, 0, 0});
                }
            } else if (stage == 1) {
                work[top].Stage = 2;
                work[top].Patch = FProgram.size();
                emit(OpDivCheck);
                work.push_back({left, 0, 0});
            } else if (stage == 2) {
                emit(OpDivRev);
                --height;
                FProgram[work[top].Patch].Arg = static_cast<std::uint32_t>(FProgram.size());
                work.pop_back();
            } else {
                ConstantValue(right, c);
                emit(OpDivC, c);
                work.pop_back();
            }
            break;
        case TNodeKind::Power:
            if (!left || !right) goto unknown;
            if (stage == 0) {
                work[top].Stage = 1;
                work.push_back({left, 0, 0});
            } else if (stage == 1) {
                if (ConstantValue(right, c)) {
                    const double n = std::nearbyint(c);
                    if (!(std::fabs(c) < TwoPow63))
                        emit(OpFault);
                    else if (std::fabs(c - n) >= Epsilon)
                        emit(OpPowReal, c);
                    else if (n == 2)
                        emit(OpSquare);
                    else if (n == 3)
                        emit(OpCube);
                    else if (n == 1)
                        ; // 1 * b is b
                    else if (std::fabs(n) <= 2147483647.0)
                        emit(OpPowInt, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)));
                    else {
                        emit(OpConst, c);
                        pushed();
                        emit(OpPow);
                        --height;
                    }
                    work.pop_back();
                } else {
                    work[top].Stage = 2;
                    work.push_back({right, 0, 0});
                }
            } else {
                emit(OpPow);
                --height;
                work.pop_back();
            }
            break;
        case TNodeKind::Group:
            if (!right) goto unknown;
            work[top].Node = right; // a group is its inside
            break;
        default: {
            const TOp op = UnaryOp(node->Kind);
            if (op == OpUnknown || !right) goto unknown;
            if (stage == 0) {
                work[top].Stage = 1;
                work.push_back({right, 0, 0});
            } else {
                emit(op);
                work.pop_back();
            }
            break;
        }
        }
        continue;
    unknown:
        emit(OpUnknown); // operands of an unknown node are not computed
        pushed();
        work.pop_back();
    }
    emit(OpEnd);
    FStack.assign(maxHeight + 3, 0.0);
}

double TTBaum::Evaluate(double xValue) noexcept {
    // Status Ok always goes with the empty message, so an evaluation without an error writes
    // neither unless the call before it failed. The start of a call holds no more than it must:
    // with few steps it is a good part of the time.
    if (FStatus == TTermStatus::Empty || FStatus == TTermStatus::SyntaxError) return 0;
    if (!FRoot) return 0; // Ok, and that is already the status

    TEvalMessage error = NoMessage; // the message of the last failing check
    const TStep* pc = FProgram.data();
    // x is read from the stack's first cell at every use: a compiler that sees x as one value
    // for the whole run computes x*x, x*x*x, ... in advance for every term and keeps them in
    // memory, which costs more than the load.
    double* sp = FStack.data();
    *sp++ = xValue;
    const double& x = FStack.front();
    double acc = 0; // top of the value stack

    // Each step jumps straight to the next one's code (threaded dispatch, where the compiler
    // offers label addresses), so that every kind of step has its own, well-predicted jump.
#if defined(__GNUC__)
#define OP(name) L_##name:
#define NEXT goto* dispatch[(++pc)->Op]
    static const void* const dispatch[] = {
        &&L_OpEnd,    &&L_OpConst,   &&L_OpX,        &&L_OpParam,  &&L_OpAdd,     &&L_OpSub,
        &&L_OpMul,    &&L_OpAddC,    &&L_OpSubC,     &&L_OpMulC,   &&L_OpDivC,    &&L_OpAddX,
        &&L_OpSubX,   &&L_OpMulX,    &&L_OpDivCheck, &&L_OpDivRev, &&L_OpDivZero, &&L_OpPow,
        &&L_OpPowInt, &&L_OpPowReal, &&L_OpSquare,   &&L_OpCube,   &&L_OpXAddC,   &&L_OpXSubC,
        &&L_OpXMulC,  &&L_OpXDivC,   &&L_OpXSquare,  &&L_OpXCube,  &&L_OpXPowInt, &&L_OpFault,
        &&L_OpNeg,    &&L_OpSin,     &&L_OpCos,      &&L_OpTan,    &&L_OpSqrt,    &&L_OpLn,
        &&L_OpExp,    &&L_OpLog,     &&L_OpArctan,   &&L_OpAbs,    &&L_OpInt,     &&L_OpFrac,
        &&L_OpNormal, &&L_OpSgn,     &&L_OpUnknown};
    static_assert(sizeof dispatch / sizeof dispatch[0] == OpUnknown + 1);
    goto* dispatch[pc->Op];
    {
#else
#define OP(name) case name:
#define NEXT break
    for (;; ++pc)
        switch (pc->Op) {
#endif
        OP(OpEnd) {
            if (error != NoMessage) {
                FErrorText = EvalMessageText(error);
                FStatus = TTermStatus::EvalError;
            } else if (FStatus != TTermStatus::Ok) {
                FErrorText = EvalMessageText(NoMessage);
                FStatus = TTermStatus::Ok;
            }
            return acc;
        }
        OP(OpConst) {
            *++sp = acc;
            acc = pc->Value;
            NEXT;
        }
        OP(OpX) {
            if (!IsFinite(x)) goto fault;
            *++sp = acc;
            acc = x;
            NEXT;
        }
        OP(OpParam) {
            *++sp = acc;
            acc = FParamValues[pc->Arg];
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpAdd) {
            acc = *sp-- + acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpSub) {
            acc = *sp-- - acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpMul) {
            acc = *sp-- * acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpAddC) {
            acc += pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpSubC) {
            acc -= pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpMulC) {
            acc *= pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpDivC) {
            acc /= pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        // With a non-finite x the result is not finite either, so the check covers x too.
        OP(OpAddX) {
            acc += x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpSubX) {
            acc -= x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpMulX) {
            acc *= x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpDivCheck) {
            if (std::fabs(acc) < Epsilon) {
                error = MsgDivisionByZero;
                acc = 0;
                pc = FProgram.data() + pc->Arg - 1;
            }
            NEXT;
        }
        OP(OpDivRev) {
            acc = acc / *sp--;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpDivZero) {
            error = MsgDivisionByZero;
            *++sp = acc;
            acc = 0;
            NEXT;
            OP(OpPow) {
                const double base = *sp--;
                double value; // not acc itself: its address would keep acc out of a register
                if (!PowerRule(base, acc, value)) goto fault;
                acc = value;
                NEXT;
            }
        }
        OP(OpPowInt) {
            double value;
            if (!IntPower(acc, static_cast<std::int32_t>(pc->Arg), value)) goto fault;
            acc = value;
            NEXT;
        }
        OP(OpPowReal) {
            if (acc <= 0) goto fault;
            acc = std::exp(pc->Value * std::log(acc));
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpSquare) {
            acc = acc * acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpCube) {
            acc = acc * acc * acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        // The check of the result covers x as well: with a non-finite x no result is finite
        // (the power rule checks x itself, since x^0 is 1 for any x).
        OP(OpXAddC) {
            *++sp = acc;
            acc = x + pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXSubC) {
            *++sp = acc;
            acc = x - pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXMulC) {
            *++sp = acc;
            acc = x * pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXDivC) {
            *++sp = acc;
            acc = x / pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXSquare) {
            *++sp = acc;
            acc = x * x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXCube) {
            *++sp = acc;
            acc = x * x * x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXPowInt) {
            if (!IsFinite(x)) goto fault;
            *++sp = acc;
            double value;
            if (!IntPower(x, static_cast<std::int32_t>(pc->Arg), value)) goto fault;
            acc = value;
            NEXT;
        }
        OP(OpFault) {
            goto fault;
        }
        OP(OpNeg) {
            acc = -acc;
            NEXT;
        }
        OP(OpSin) {
            acc = std::sin(FAngleMode == TAngleMode::Deg ? acc * DegToRad : acc);
            NEXT;
        }
        OP(OpCos) {
            acc = std::cos(FAngleMode == TAngleMode::Deg ? acc * DegToRad : acc);
            NEXT;
            OP(OpTan) {
                const double a = FAngleMode == TAngleMode::Deg ? acc * DegToRad : acc;
                const double c = std::cos(a);
                if (std::fabs(c) < Epsilon) {
                    error = MsgBadTan;
                    acc = 0;
                } else {
                    acc = std::sin(a) / c;
                }
                NEXT;
            }
        }
        OP(OpSqrt) {
            if (acc < 0) {
                error = MsgNegativeRadicand;
                acc = 0;
            } else {
                acc = std::sqrt(acc);
            }
            NEXT;
        }
        OP(OpLn) {
            if (acc < 0) {
                error = MsgNegativeLn;
                acc = 0;
            } else {
                acc = std::log(acc);
                if (!IsFinite(acc)) goto fault; // ln 0
            }
            NEXT;
        }
        OP(OpExp) {
            acc = std::exp(acc);
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpLog) {
            if (acc <= 0) {
                error = MsgNegativeLog;
                acc = 0;
            } else {
                acc = std::log10(acc);
            }
            NEXT;
        }
        OP(OpArctan) {
            acc = std::atan(acc);
            NEXT;
        }
        OP(OpAbs) {
            acc = std::fabs(acc);
            NEXT;
        }
        OP(OpInt) {
            acc = std::trunc(acc);
            NEXT;
        }
        OP(OpFrac) {
            acc = acc - std::trunc(acc);
            NEXT;
        }
        OP(OpNormal) {
            // v * v may exceed the double range; the node's value is then 0, not a fault.
            acc = NormalFactor * std::exp(-(acc * acc));
            NEXT;
        }
        OP(OpSgn) {
            acc = std::fabs(acc) < Epsilon ? 0.0 : (acc > 0 ? 1.0 : -1.0);
            NEXT;
        }
        OP(OpUnknown) {
            error = MsgUnknownOperator;
            *++sp = acc;
            acc = 0;
            NEXT;
        }
    }
#undef OP
#undef NEXT

fault:
    FErrorText = EvalMessageText(error);
    FStatus = TTermStatus::EvalError;
    return 0;
}
