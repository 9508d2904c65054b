// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compiler of the term engine (internal): tree of TKnoten -> flat program (TermProgram.h).

#include "engine/TTBaum.h"
#include "engine/TermProgram.h"

#include <cstddef>
#include <vector>

namespace engine {

// Fills program (empty on entry) with the program of the tree under root, ending in OpEnd,
// and returns the number of stack cells its run needs. Walks the tree without recursion, so
// trees of any depth compile.
std::size_t CompileTerm(const TKnoten& root, std::vector<TStep>& program);

} // namespace engine
