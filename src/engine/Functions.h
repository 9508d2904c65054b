// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The functions the term engine knows, in its lookup order: at a letter the scanner takes the
// first name of this list the text begins with, so "SQRT" comes before "SQR". Names are
// upper case; the engine reads terms case-blind. This is the one list of them: everything
// that needs the engine's function names takes them from here.

#include "engine/TTBaum.h"

#include <array>
#include <string_view>

struct TEngineFunction {
    std::string_view Name;
    TNodeKind Kind;
};

inline constexpr std::array<TEngineFunction, 15> EngineFunctions{{
    {"SIN", TNodeKind::Sin},
    {"COS", TNodeKind::Cos},
    {"TAN", TNodeKind::Tan},
    {"SQRT", TNodeKind::Sqrt},
    {"LN", TNodeKind::Ln},
    {"EXP", TNodeKind::Exp},
    {"LOG", TNodeKind::Log},
    {"ARCTAN", TNodeKind::Arctan},
    {"CS", TNodeKind::ChangeSign},
    {"ABS", TNodeKind::Abs},
    {"SQR", TNodeKind::Sqr},
    {"INT", TNodeKind::Int},
    {"FRAC", TNodeKind::Frac},
    {"NORMAL", TNodeKind::Normal},
    {"SGN", TNodeKind::Sgn},
}};
