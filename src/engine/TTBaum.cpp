// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TTBaum.h"
#include "engine/Texts.h"

#include "engine/TermCompiler.h"
#include "engine/TermMessages.h"
#include "engine/TermParser.h"
#include "engine/TermProgram.h"

#include <utility>

namespace {

constexpr double E = 2.718281828459045;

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

EOverflow::EOverflow()
    : std::overflow_error(engine::AnsiText(KURVILO_TEXT("engine", "Gleitkommaüberlauf"))) {}

TKnoten::~TKnoten() {
    if (Left) DestroySubtree(Left.release());
    if (Right) DestroySubtree(Right.release());
}

TTBaum::TTBaum(const std::string& text) : errorText_(&engine::Messages().Empty) {
    SetParameter('e', E);
    if (!text.empty()) SetTerm(text);
}

TTBaum::~TTBaum() {
    Clear();
}

void TTBaum::Clear() {
    root_.reset();
    program_.clear();
    errorPos_ = 0;
    errorText_ = &engine::Messages().Empty;
    termText_.clear();
    status_ = TTermStatus::Empty;
}

void TTBaum::SetTerm(const std::string& text) {
    std::string copy = text; // text may be GetTerm() itself, which Clear empties
    Clear();
    termText_ = std::move(copy);
    if (termText_.empty()) return;

    engine::TParseResult parsed = engine::ParseTerm(termText_);
    if (parsed.Overflow) throw EOverflow();
    if (parsed.Error) {
        errorText_ = parsed.Error;
        errorPos_ = parsed.ErrorPos;
        status_ = TTermStatus::SyntaxError;
        return;
    }
    root_ = std::move(parsed.Root);
    if (root_) stack_.assign(engine::CompileTerm(*root_, program_), 0.0);
    status_ = TTermStatus::Ok;
}

void TTBaum::SetParameter(char letter, double value) {
    if (const int k = engine::ParameterIndex(letter)) paramValues_[k] = value;
}

// TTBaum::Evaluate is in TermEvaluator.cpp, with the run it is made of.
