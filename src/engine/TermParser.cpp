// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TermParser.h"

#include "engine/Functions.h"
#include "engine/PowerRule.h"
#include "engine/TermMessages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The engine reads numbers only through its own code: no strtod or streams, whose results
// depend on the C locale (a German locale reads "2.5" as 2).

namespace engine {
namespace {

constexpr double Pi = 3.141592653589793;
constexpr const char ParameterLetters[] = "ABCDPQRSTUVWE";
constexpr const char Brackets[] = "()[]{}";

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

// Recursive descent over term, product, power, signed factor and primary. The parser reads the
// text upper-cased on the fly, so the position in the text is the position in the working copy.
// Every rule yields a node or nothing; nothing together with a message (or the overflow flag)
// is a failure that ends the parse, nothing without one means the text ended early.

class TTermParser {
public:
    explicit TTermParser(const std::string& text) : text_(text.data()), length_(text.size()) {}

    TNode ParseTerm();

    std::size_t Pos() const { return pos_; }
    const std::string* Message() const { return message_; }
    bool Overflow() const { return overflow_; }

private:
    bool AtEnd() const { return pos_ >= length_; }
    char Current() const { return Upper(text_[pos_]); }
    bool Failed() const { return message_ != nullptr || overflow_; }
    void SkipBlanks() {
        while (pos_ < length_ && text_[pos_] == ' ')
            ++pos_;
    }
    // Consumes count characters and the blanks behind them.
    void Consume(std::size_t count = 1) {
        pos_ += count;
        SkipBlanks();
    }
    bool StartsWith(std::string_view name) const {
        if (length_ - pos_ < name.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (Upper(text_[pos_ + i]) != name[i]) return false;
        return true;
    }
    TNode Fail(const std::string& message) {
        message_ = &message;
        return nullptr;
    }

    KURVILO_INLINE TNode ParseProduct();
    KURVILO_INLINE TNode ParsePower();
    KURVILO_INLINE TNode ParseSigned();
    KURVILO_INLINE TNode ParsePrimary();
    KURVILO_NOINLINE TNode ParseNumber();
    double ReadDigits(std::size_t* count);

    const char* text_;
    std::size_t length_;
    std::size_t pos_ = 0;
    const std::string* message_ = nullptr;
    bool overflow_ = false;
    int nesting_ = 0;
};

// Product, power, signed factor and primary are inlined into the frame of the term (each is
// called from exactly one place), so that one bracket level of nesting costs one small frame.
TNode TTermParser::ParseTerm() {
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

TNode TTermParser::ParseProduct() {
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

TNode TTermParser::ParsePower() {
    TNode tree;
    for (bool first = true;; first = false) {
        TNode operand = ParseSigned();
        if (!operand) {
            if (first) return nullptr;
            // Whatever the exponent reported is replaced, except an overflow and the nesting
            // limit, which must reach the user as they are.
            if (overflow_ || message_ == &Messages().TooDeep) return nullptr;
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

TNode TTermParser::ParseSigned() {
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

TNode TTermParser::ParsePrimary() {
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
        if (nesting_ >= TTBaum::MaxNesting) return Fail(Messages().TooDeep);
        Consume();
        ++nesting_;
        TNode inner = ParseTerm();
        --nesting_;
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
    if (const int k = ParameterIndex(first)) {
        if (first == 'P' && pos_ + 1 < length_ && Upper(text_[pos_ + 1]) == 'I') {
            Consume(2);
            return MakeNode(TNodeKind::Constant, Pi);
        }
        Consume();
        return MakeNode(TNodeKind::Variable, k);
    }
    return Fail(Messages().UnknownIdentifier);
}

// Reads a run of digits (each with the blanks behind it) as value * 10 + digit in doubles.
double TTermParser::ReadDigits(std::size_t* count) {
    double value = 0;
    while (!AtEnd() && IsDigit(text_[pos_])) {
        value = value * 10 + (text_[pos_] - '0');
        if (count) ++*count;
        Consume();
    }
    return value;
}

TNode TTermParser::ParseNumber() {
    double value = ReadDigits(nullptr);
    if (!IsFinite(value)) {
        overflow_ = true;
        return nullptr;
    }
    if (!AtEnd() && (text_[pos_] == '.' || text_[pos_] == ',')) {
        Consume();
        if (AtEnd() || !IsDigit(text_[pos_])) return Fail(Messages().DigitExpected);
        std::size_t digits = 0;
        double fraction = ReadDigits(&digits);
        if (!IsFinite(fraction)) {
            overflow_ = true;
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
        if (!AtEnd() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            negative = text_[pos_] == '-';
            Consume();
        }
        if (AtEnd() || !IsDigit(text_[pos_])) return Fail(Messages().ExponentExpected);
        // The count saturates: a nonzero double overflows or reaches 0 after fewer than 700
        // steps of ten, so every larger count gives the same value.
        std::uint32_t count = 0;
        while (!AtEnd() && IsDigit(text_[pos_])) {
            count = std::min<std::uint32_t>(count * 10 + (text_[pos_] - '0'), 100000000);
            Consume();
        }
        for (; count > 0 && value != 0 && IsFinite(value); --count)
            value = negative ? value / 10 : value * 10;
        if (!IsFinite(value)) {
            overflow_ = true;
            return nullptr;
        }
    }
    return MakeNode(TNodeKind::Constant, value);
}

} // namespace

TParseResult ParseTerm(const std::string& text) {
    TTermParser parser(text);
    TNode root = parser.ParseTerm();
    if (parser.Overflow()) return {nullptr, nullptr, 0, true};
    if (parser.Message() || parser.Pos() < text.size()) {
        const std::size_t pos = parser.Pos() + 1;
        return {nullptr, parser.Message() ? parser.Message() : &Messages().SyntaxError,
                pos > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(pos), false};
    }
    return {std::move(root), nullptr, 0, false};
}

int ParameterIndex(char letter) {
    const char upper = Upper(letter);
    for (int k = 1; k <= 13; ++k)
        if (ParameterLetters[k - 1] == upper) return k;
    return 0;
}

} // namespace engine
