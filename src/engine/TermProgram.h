// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flat program of the term engine (internal). The compiler (TermCompiler) turns the tree
// into steps in evaluation order (post-order, the divisor before the dividend); the evaluator
// (TermEvaluator) runs them over a value stack whose top lives in a register. Operands that
// are constants or x are folded into the step that uses them.

#include <cstdint>

namespace engine {

enum TOp : std::uint8_t {
    OpEnd,
    OpConst,    // push Value
    OpX,        // push x
    OpParam,    // push ParamValues[Arg]
    OpAdd,      // L + R
    OpSub,      // L - R
    OpMul,      // L * R
    OpAddC,     // top + Value
    OpSubC,     // top - Value
    OpMulC,     // top * Value
    OpDivC,     // top / Value (Value is at least Epsilon in magnitude)
    OpAddX,     // top + x
    OpSubX,     // top - x
    OpMulX,     // top * x
    OpDivCheck, // top is a divisor: if below Epsilon, message, 0 and jump to Arg
    OpDivRev,   // dividend on top, divisor below
    OpDivZero,  // a constant divisor below Epsilon: message and push 0
    OpPow,      // the power rule, base below, exponent on top
    OpPowInt,   // top ^ (int32) Arg by the power rule
    OpPowReal,  // top ^ Value by the power rule, Value not integral
    OpSquare,   // top * top: the power rule for 2 (1 * b * b is b * b), and SQR
    OpCube,     // top * top * top: the power rule for 3
    // x followed by a step on the top, as one step: push x + Value, x - Value, ...
    OpXAddC,
    OpXSubC,
    OpXMulC,
    OpXDivC,
    OpXSquare,
    OpXCube,
    OpXPowInt,
    OpFault, // arithmetic fault (an exponent of magnitude 2^63 or more)
    OpNeg,
    OpSin,
    OpCos,
    OpTan,
    OpSqrt,
    OpLn,
    OpExp,
    OpLog,
    OpArctan,
    OpAbs,
    OpInt,
    OpFrac,
    OpNormal,
    OpSgn,
    OpUnknown // message "Unbekannter Operator !", push 0
};

// One step of the program.
struct TStep {
    std::uint8_t Op;
    std::uint32_t Arg; // parameter index, integral exponent or jump target
    double Value;      // immediate operand
};

} // namespace engine
