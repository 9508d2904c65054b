// libFuzzer target for the term engine: arbitrary bytes go to SetTerm, the result is evaluated
// at a few x values in both angle modes. Only the literal overflow may leave SetTerm. Every
// evaluation is compared with a plain recursive walk of the parsed tree that follows the node
// rules directly, so that the compiled evaluation program cannot drift from them.
#include "engine/TTBaum.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text, double x) {
    std::fprintf(stderr, "engine fuzz: %s (x = %.17g, term of %zu bytes)\n", what, x, text.size());
    std::abort();
}

bool Finite(double v) {
    return std::fabs(v) <= 1.7976931348623157e308;
}

// The node rules, walked recursively. `Fault` ends the walk; `Message` keeps the last failing
// check; `Inexact` marks a power with an integral exponent beyond 64 in magnitude, which the
// engine forms by squaring rather than by the repeated product.
struct TReference {
    const double* Params;
    bool Degrees;
    double X;
    bool Fault = false;
    bool Inexact = false;
    const char* Message = "";

    double Check(double v) {
        if (!Finite(v)) Fault = true;
        return v;
    }
    double Checked(const char* message) {
        Message = message;
        return 0;
    }

    double Power(double b, double e) {
        if (!(std::fabs(e) < 9223372036854775808.0)) return Check(INFINITY);
        const double n = std::nearbyint(e);
        if (std::fabs(e - n) >= TTBaum::Epsilon) {
            if (b <= 0) return Check(INFINITY);
            return Check(std::exp(e * std::log(b)));
        }
        const double m = std::fabs(n);
        if (m > 64) Inexact = true;
        double p = 1;
        for (double i = 0; i < m && i < 64; ++i) {
            p = p * b;
            if (!Finite(p)) return Check(p);
        }
        if (m > 64) p = std::pow(b, m); // not compared
        if (n < 0) {
            if (p == 0) return Check(INFINITY);
            p = 1 / p;
        }
        return Check(p);
    }

    double Value(const TKnoten* node) {
        if (Fault) return 0;
        const double v =
            node->Right && node->Kind >= TNodeKind::Group ? Value(node->Right.get()) : 0;
        if (Fault) return 0;
        const double a = Degrees ? v * TTBaum::DegToRad : v;
        switch (node->Kind) {
        case TNodeKind::Constant:
            return node->Number;
        case TNodeKind::Variable:
            return Check(node->Number == 0 ? X : Params[static_cast<int>(node->Number)]);
        case TNodeKind::Add:
        case TNodeKind::Subtract:
        case TNodeKind::Multiply:
        case TNodeKind::Power: {
            const double l = Value(node->Left.get());
            if (Fault) return 0;
            const double r = Value(node->Right.get());
            if (Fault) return 0;
            if (node->Kind == TNodeKind::Add) return Check(l + r);
            if (node->Kind == TNodeKind::Subtract) return Check(l - r);
            if (node->Kind == TNodeKind::Multiply) return Check(l * r);
            return Power(l, r);
        }
        case TNodeKind::Divide: {
            const double r = Value(node->Right.get());
            if (Fault) return 0;
            if (std::fabs(r) < TTBaum::Epsilon) return Checked("Division durch Null !");
            const double l = Value(node->Left.get());
            if (Fault) return 0;
            return Check(l / r);
        }
        case TNodeKind::Group:
            return v;
        case TNodeKind::Sin:
            return std::sin(a);
        case TNodeKind::Cos:
            return std::cos(a);
        case TNodeKind::Tan: {
            const double c = std::cos(a);
            if (std::fabs(c) < TTBaum::Epsilon) return Checked("Unzul\xE4ssiges TAN-Argument !");
            return std::sin(a) / c;
        }
        case TNodeKind::Sqrt:
            return v < 0 ? Checked("Negativer Radikand !") : std::sqrt(v);
        case TNodeKind::Ln:
            return v < 0 ? Checked("Negatives LN-Argument !") : Check(std::log(v));
        case TNodeKind::Exp:
            return Check(std::exp(v));
        case TNodeKind::Log:
            return v <= 0 ? Checked("Negatives LOG-Argument !") : std::log10(v);
        case TNodeKind::Arctan:
            return std::atan(v);
        case TNodeKind::ChangeSign:
            return -v;
        case TNodeKind::Abs:
            return std::fabs(v);
        case TNodeKind::Sqr:
            return Check(v * v);
        case TNodeKind::Int:
            return std::trunc(v);
        case TNodeKind::Frac:
            return v - std::trunc(v);
        case TNodeKind::Normal:
            return 0.3989422804014327 * std::exp(-(v * v));
        case TNodeKind::Sgn:
            return std::fabs(v) < TTBaum::Epsilon ? 0.0 : (v > 0 ? 1.0 : -1.0);
        }
        return Checked("Unbekannter Operator !");
    }
};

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
            if (ref.Inexact) continue;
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
