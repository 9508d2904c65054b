#include "engine/TTBaum.h"

namespace {
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
} // namespace

EOverflow::EOverflow()
    : std::overflow_error("Gleitkomma\xFC"
                          "berlauf") {}

TKnoten::TKnoten(TNodeKind kind, double number, std::unique_ptr<TKnoten> left,
                 std::unique_ptr<TKnoten> right) noexcept
    : Kind(kind), Number(number), Left(std::move(left)), Right(std::move(right)) {}

TKnoten::~TKnoten() = default;

TTBaum::TTBaum(const std::string& text) : FErrorText(&EmptyText()) {
    FParamValues[13] = 2.718281828459045;
    if (!text.empty()) SetTerm(text);
}

TTBaum::~TTBaum() = default;

void TTBaum::SetTerm(const std::string& text) {
    Clear();
    FTermText = text;
}

void TTBaum::SetParameter(char, double) {}

void TTBaum::Clear() {
    FRoot.reset();
    FProgram.clear();
    FErrorPos = 0;
    FErrorText = &EmptyText();
    FTermText.clear();
    FStatus = TTermStatus::Empty;
}

double TTBaum::Evaluate(double) noexcept {
    return 0;
}

void TTBaum::Compile() {}
