// SPDX-License-Identifier: GPL-3.0-or-later
// The term engine: turns a term text such as "x^3-2*x+1" into a tree of TKnoten once and
// then gives the tree's value for any x. Standard C++ only; every text is a std::string of
// Windows-1252 bytes, positions count bytes from 1.
//
// The work is done in three stages, internal to the engine: TermParser (text -> tree),
// TermCompiler (tree -> flat program of steps) and TermEvaluator (runs the program). Callers
// need only this header, Functions.h (the function names) and PowerRule.h (the power rule).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct TStep; // one step of the compiled program (internal)
}

enum class TNodeKind : std::uint8_t {
    Constant = 0,
    Variable = 1,
    Add = 2,
    Subtract = 3,
    Multiply = 4,
    Divide = 5,
    Power = 6,
    Group = 7,
    Sin = 8,
    Cos = 9,
    Tan = 10,
    Sqrt = 11,
    Ln = 12,
    Exp = 13,
    Log = 14,
    Arctan = 15,
    ChangeSign = 16,
    Abs = 17,
    Sqr = 18,
    Int = 19,
    Frac = 20,
    Normal = 21,
    Sgn = 22
};

enum class TTermStatus : std::uint8_t { Empty = 0, SyntaxError = 1, EvalError = 2, Ok = 4 };

enum class TAngleMode : std::uint8_t { Deg, Rad };

// Floating-point overflow while a number literal is read (for example "1E400"). The message is
// the platform's text "Gleitkommaüberlauf" in Windows-1252.
class EOverflow : public std::overflow_error {
public:
    EOverflow();
};

// One node of a term tree. Destroying a node destroys its whole subtree without recursion, so
// trees of any depth (a chain "x+x+...+x" is as deep as it is long) can be released safely.
// Code that walks a tree must not recurse over it for the same reason.
class TKnoten final {
public:
    TKnoten(TNodeKind kind, double number, std::unique_ptr<TKnoten> left = nullptr,
            std::unique_ptr<TKnoten> right = nullptr) noexcept
        : Kind(kind), Number(number), Left(std::move(left)), Right(std::move(right)) {}
    ~TKnoten();
    TKnoten(const TKnoten&) = delete;
    TKnoten& operator=(const TKnoten&) = delete;

    TNodeKind Kind;
    double Number; // Constant: the value; Variable: 0 for x, else the parameter index 1..13
    std::unique_ptr<TKnoten> Left;
    std::unique_ptr<TKnoten> Right;
};

class TTBaum {
public:
    static constexpr double Epsilon = 1e-40;
    static constexpr double DegToRad = 0.017453292519943295;
    // Brackets and function calls may be nested this deep; a deeper term is refused with
    // "Term zu tief verschachtelt !" so that parsing never exhausts the stack.
    static constexpr int MaxNesting = 1000;

    explicit TTBaum(const std::string& text = {});
    ~TTBaum();
    TTBaum(const TTBaum&) = delete;
    TTBaum& operator=(const TTBaum&) = delete;

    // Parses a new term. Parse errors end in Status() == SyntaxError with ErrorText() and
    // ErrorPos(); a literal beyond the range of a double throws EOverflow and leaves the tree
    // Empty (GetTerm() already gives the new text).
    void SetTerm(const std::string& text);
    const std::string& GetTerm() const { return termText_; }
    bool IsOk() const { return status_ == TTermStatus::Ok; }
    // Sets the parameter named by letter (A B C D P Q R S T U V W E, either case); any other
    // letter is ignored.
    void SetParameter(char letter, double value);
    void Clear();
    // Value of the term at x. Never throws: errors are reported through Status() and
    // ErrorText().
    double Evaluate(double x) noexcept;

    TTermStatus Status() const { return status_; }
    const std::string& ErrorText() const { return *errorText_; }
    int ErrorPos() const { return errorPos_; }
    TAngleMode AngleMode() const { return angleMode_; }
    void SetAngleMode(TAngleMode mode) { angleMode_ = mode; }
    const TKnoten* Root() const { return root_.get(); }

private:
    double paramValues_[14] = {}; // index 1..13 as the letters "ABCDPQRSTUVWE"
    TAngleMode angleMode_ = TAngleMode::Rad;
    std::unique_ptr<TKnoten> root_;
    TTermStatus status_ = TTermStatus::Empty;
    std::string termText_;
    const std::string* errorText_;
    int errorPos_ = 0;

    std::vector<engine::TStep> program_; // compiled from root_ by SetTerm
    std::vector<double> stack_;          // the cells program_ needs
};
