// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scanner and parser of the term engine (internal): term text -> tree of TKnoten.

#include "engine/TTBaum.h"

#include <memory>
#include <string>

namespace engine {

struct TParseResult {
    std::unique_ptr<TKnoten> Root; // null for an empty text, a blank text or a failure
    const std::string* Error;      // the syntax error's message, or null
    int ErrorPos;                  // position of the syntax error, counted from 1
    bool Overflow;                 // a number literal beyond the range of a double
};

// Parses the whole text: text left over after a term is a syntax error. The nodes of a failed
// parse are already released.
TParseResult ParseTerm(const std::string& text);

// The index 1..13 of the parameter letter (A B C D P Q R S T U V W E, either case), else 0.
int ParameterIndex(char letter);

} // namespace engine
