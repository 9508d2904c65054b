// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the term engine: arbitrary bytes go to SetTerm, the result is evaluated
// at a few x values in both angle modes. Only the literal overflow may leave SetTerm. Every
// evaluation is compared with a plain recursive walk of the parsed tree that follows the node
// rules directly, so that the compiled evaluation program cannot drift from them.
#include "NodeRules.h"
#include "engine/TTBaum.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using node_rules::Finite;
using node_rules::TReference;

[[noreturn]] void Fail(const char* what, const std::string& text, double x) {
    std::fprintf(stderr, "engine fuzz: %s (x = %.17g, term of %zu bytes)\n", what, x, text.size());
    std::abort();
}

bool EndsWithBang(const std::string& s) {
    return s.size() >= 2 && s.compare(s.size() - 2, 2, " !") == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TTBaum tree;
    tree.SetParameter('a', 2.5);
    tree.SetParameter('B', -1);
    tree.SetParameter('c', 1e300);
    tree.SetParameter('D', 1e-300);
    double params[14] = {0, 2.5, -1, 1e300, 1e-300, 0, 0, 0, 0, 0, 0, 0, 0, 2.718281828459045};

    try {
        tree.SetTerm(text);
    } catch (const EOverflow&) {
        if (tree.Status() != TTermStatus::Empty || !tree.ErrorText().empty() ||
            tree.ErrorPos() != 0 || tree.GetTerm() != text || tree.Root())
            Fail("state after overflow", text, 0);
        return 0;
    }
    if (tree.GetTerm() != text) Fail("GetTerm", text, 0);

    switch (tree.Status()) {
    case TTermStatus::Empty:
        if (!text.empty()) Fail("Empty for a text", text, 0);
        return 0;
    case TTermStatus::SyntaxError:
        if (!EndsWithBang(tree.ErrorText())) Fail("parse message", text, 0);
        if (tree.ErrorPos() < 1 || static_cast<std::size_t>(tree.ErrorPos()) > size + 1)
            Fail("ErrorPos out of range", text, 0);
        if (tree.Evaluate(1) != 0 || tree.Status() != TTermStatus::SyntaxError)
            Fail("evaluation of a failed parse", text, 1);
        return 0;
    case TTermStatus::Ok:
        break;
    default:
        Fail("status after SetTerm", text, 0);
    }
    if (tree.ErrorPos() != 0 || !tree.ErrorText().empty()) Fail("Ok with a message", text, 0);

    const double xs[] = {0, 1e-300, -1e-300, 1e300, -1e300, 1, -1, 0.5, 90, -2.75, 1e-41};
    // The recursive walk is only safe for trees of moderate depth; libFuzzer's inputs are far
    // shorter than this unless asked otherwise.
    const bool compare = size <= 8192;
    for (TAngleMode mode : {TAngleMode::Rad, TAngleMode::Deg}) {
        tree.SetAngleMode(mode);
        for (double x : xs) {
            const double v = tree.Evaluate(x);
            const TTermStatus status = tree.Status();
            if (status != TTermStatus::Ok && status != TTermStatus::EvalError)
                Fail("status after Evaluate", text, x);
            if (!Finite(v)) Fail("non-finite value", text, x);
            if (status == TTermStatus::Ok && !tree.ErrorText().empty())
                Fail("Ok with a message", text, x);
            if (!tree.ErrorText().empty() && !EndsWithBang(tree.ErrorText()))
                Fail("evaluation message", text, x);
            if (!tree.Root()) {
                if (v != 0 || status != TTermStatus::Ok) Fail("term without a tree", text, x);
                continue;
            }
            if (!compare) continue;
            TReference ref{params, mode == TAngleMode::Deg, x};
            double expected = ref.Value(tree.Root());
            const char* message = ref.Message;
            TTermStatus expectedStatus = *message ? TTermStatus::EvalError : TTermStatus::Ok;
            if (ref.Fault) {
                expected = 0;
                expectedStatus = TTermStatus::EvalError;
            }
            if (status != expectedStatus) Fail("status differs from the node rules", text, x);
            if (tree.ErrorText() != message) Fail("message differs from the node rules", text, x);
            if (std::memcmp(&v, &expected, sizeof v) != 0 && !(v == 0 && expected == 0))
                Fail("value differs from the node rules", text, x);
        }
    }
    return 0;
}
