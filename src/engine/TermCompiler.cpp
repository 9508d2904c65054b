// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TermCompiler.h"

#include "engine/PowerRule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// The value of a subtree made only of a constant under groups and sign changes (negation is
// exact), so that "2^-1" or "X*(3)" use the constant directly.
bool ConstantValue(const TKnoten* node, double& value) {
    // Each sign change flips the flag, so pairs cancel: -(-(3)) gives 3 and -(3) gives -3.
    bool negative = false;
    while (node && (node->Kind == TNodeKind::Group || node->Kind == TNodeKind::ChangeSign)) {
        if (node->Kind == TNodeKind::ChangeSign) negative = !negative;
        node = node->Right.get();
    }
    // A chain that ends in a missing child or another kind of node returns false and leaves value
    // unset.
    if (!node || node->Kind != TNodeKind::Constant) return false;
    value = negative ? -node->Number : node->Number;
    return true;
}

// Skips groups but not sign changes, since -x is a different value. Number tells x (0) from the
// parameters (1..13).
bool IsX(const TKnoten* node) {
    while (node && node->Kind == TNodeKind::Group)
        node = node->Right.get();
    return node && node->Kind == TNodeKind::Variable && node->Number == 0;
}

// Maps a one-operand node to its step. Kinds not listed give OpUnknown, which CompileTerm turns
// into a step that reports the error.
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

// The step that does "push x" and then op in one, or OpEnd where there is none.
TOp FusedWithX(TOp op) {
    // Only steps that work on the top value with at most a constant have a fused form. OpEnd can
    // mean "none" because it is never itself a fused step.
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

} // namespace

// A node stays on visits while its operands are compiled above it, and its Stage tells where to
// resume. Entries are reached by index, since push_back may move the vector.
std::size_t CompileTerm(const TKnoten& root, std::vector<TStep>& program) {
    // Iterative post-order walk: trees of any depth compile without recursion.
    struct TVisit {
        const TKnoten* Node;
        // 0 on arrival, 1 once the first operand is compiled, 2 once the second is; 3 marks a
        // division by a usable constant whose dividend has been compiled.
        int Stage;
        std::size_t CheckStep; // a division's OpDivCheck, whose jump target comes last
    };
    std::vector<TVisit> visits;
    visits.push_back({&root, 0, 0});
    // height is the number of values on the run's stack after the steps emitted so far. Each
    // finished subtree must have raised it by exactly one.
    std::size_t height = 0, maxHeight = 0;
    // A step on the top right after "push x" becomes one step with it. No jump lands between
    // the two: a jump target always follows a division's last step.
    auto emit = [&program](TOp op, double value = 0, std::uint32_t arg = 0) {
        if (!program.empty() && program.back().Op == OpX) {
            const TOp fused = FusedWithX(op);
            if (fused != OpEnd) {
                // Overwrites OpX in place, so x^2 ends as the single step OpXSquare. The height
                // stays right, because the push was already counted for OpX.
                program.back() = {fused, arg, value};
                return;
            }
        }
        program.push_back({op, arg, value});
    };
    auto pushed = [&] { maxHeight = std::max(maxHeight, ++height); };

    while (!visits.empty()) {
        const std::size_t top = visits.size() - 1;
        const TKnoten* node = visits[top].Node;
        const int stage = visits[top].Stage;
        double constant = 0;
        // Tested on arrival only: a whole chain such as -(3) becomes one OpConst, and its inner
        // nodes are never visited.
        if (stage == 0 && ConstantValue(node, constant)) {
            emit(OpConst, constant);
            pushed();
            visits.pop_back();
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
            visits.pop_back();
            break;
        case TNodeKind::Add:
        case TNodeKind::Subtract:
        case TNodeKind::Multiply: {
            if (!left || !right) goto unknown;
            // The steps for +, - and * come in this order: OpAdd.., OpAddC.., OpAddX...
            const int position = node->Kind == TNodeKind::Add        ? 0
                                 : node->Kind == TNodeKind::Subtract ? 1
                                                                     : 2;
            if (stage == 0) {
                visits[top].Stage = 1;
                visits.push_back({left, 0, 0});
            } else if (stage == 1) {
                // A constant or x on the right is read by the step itself and needs no cell: x+2
                // gives OpX and OpAddC 2, fused to OpXAddC.
                if (ConstantValue(right, constant)) {
                    emit(static_cast<TOp>(OpAddC + position), constant);
                    visits.pop_back();
                } else if (IsX(right)) {
                    emit(static_cast<TOp>(OpAddX + position));
                    visits.pop_back();
                } else {
                    visits[top].Stage = 2;
                    visits.push_back({right, 0, 0});
                }
            } else {
                emit(static_cast<TOp>(OpAdd + position));
                // The step takes two values and leaves one.
                --height;
                visits.pop_back();
            }
            break;
        }
        case TNodeKind::Divide:
            if (!left || !right) goto unknown;
            if (stage == 0) {
                if (ConstantValue(right, constant)) {
                    if (std::fabs(constant) < TTBaum::Epsilon) {
                        emit(OpDivZero); // the dividend is never computed
                        pushed();
                        visits.pop_back();
                    } else {
                        visits[top].Stage = 3;
                        visits.push_back({left, 0, 0});
                    }
                } else {
                    // The divisor is compiled before the dividend, so that a run finding it near
                    // zero can jump over the dividend, including any fault or message it would
                    // cause.
                    visits[top].Stage = 1;
                    visits.push_back({right, 0, 0});
                }
            } else if (stage == 1) {
                visits[top].Stage = 2;
                // OpDivCheck has no fused form and is always appended, so the size before emit is
                // its index. An index also stays valid when program grows.
                visits[top].CheckStep = program.size();
                emit(OpDivCheck);
                visits.push_back({left, 0, 0});
            } else if (stage == 2) {
                emit(OpDivRev);
                --height;
                // The target is the step after OpDivRev. For 1/x the steps are OpX, OpDivCheck,
                // OpConst 1, OpDivRev, so Arg is 4. Both ways arrive with one value: the quotient,
                // or the 0 that replaced the divisor.
                program[visits[top].CheckStep].Arg = static_cast<std::uint32_t>(program.size());
                visits.pop_back();
            } else {
                // constant is reset on every turn of the loop, so the divisor is read again. This
                // cannot fail, as stage 3 is set only after it succeeded.
                ConstantValue(right, constant);
                emit(OpDivC, constant);
                visits.pop_back();
            }
            break;
        case TNodeKind::Power:
            if (!left || !right) goto unknown;
            if (stage == 0) {
                visits[top].Stage = 1;
                visits.push_back({left, 0, 0});
            } else if (stage == 1) {
                if (ConstantValue(right, constant)) {
                    // A constant exponent picks the power rule's case once, here.
                    const TExponent exponent = ClassifyExponent(constant);
                    const std::int64_t n = exponent.Integral;
                    // The base's steps come first, so a message from the base is set before
                    // OpFault ends the run. An exponent of 0 takes OpPowInt, which gives 1.
                    // Negative exponents survive the unsigned Arg because the evaluator casts it
                    // back to 32 bits signed: -1 is stored as 4294967295.
                    if (exponent.Kind == TExponent::TKind::Fault)
                        emit(OpFault);
                    else if (exponent.Kind == TExponent::TKind::Real)
                        emit(OpPowReal, constant);
                    else if (n == 2)
                        emit(OpSquare);
                    else if (n == 3)
                        emit(OpCube);
                    else if (n == 1)
                        ; // 1 * b is b
                    else if (n >= -2147483647 && n <= 2147483647)
                        emit(OpPowInt, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)));
                    else {
                        // An integer too large for Arg is pushed as a double and classified at run
                        // time by OpPow. The push and the decrement make maxHeight count its extra
                        // cell.
                        emit(OpConst, constant);
                        pushed();
                        emit(OpPow);
                        --height;
                    }
                    visits.pop_back();
                } else {
                    visits[top].Stage = 2;
                    visits.push_back({right, 0, 0});
                }
            } else {
                emit(OpPow);
                --height;
                visits.pop_back();
            }
            break;
        case TNodeKind::Group:
            if (!right) goto unknown;
            // The stage is still 0, so the next turn treats the inside as a fresh node, without a
            // step or a further visit.
            visits[top].Node = right; // a group is its inside
            break;
        default: {
            const TOp op = UnaryOp(node->Kind);
            if (op == OpUnknown || !right) goto unknown;
            if (stage == 0) {
                visits[top].Stage = 1;
                visits.push_back({right, 0, 0});
            } else {
                // Replaces the top value, so the height stays the same.
                emit(op);
                visits.pop_back();
            }
            break;
        }
        }
        continue;
    // Missing operands are noticed at stage 0, before anything of the node is emitted. OpUnknown
    // pushes a 0 in its place, so the surrounding steps still find their operand.
    unknown:
        emit(OpUnknown); // operands of an unknown node are not computed
        pushed();
        visits.pop_back();
    }
    emit(OpEnd);
    // In the run x fills cell 0, the stack pointer starts at cell 1 and the first push writes cell
    // 2. A height of 1 thus reaches index 2, within the 4 cells returned.
    return maxHeight + 3;
}

} // namespace engine
