// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluator of the term engine: TTBaum::Evaluate runs the program that TermCompiler made
// of the tree (TermProgram.h). The run is Evaluate itself rather than a function it calls: the
// threaded dispatch below cannot be inlined, and the call would cost about a fifth of a short
// term's time.
#include "engine/PowerRule.h"
#include "engine/TTBaum.h"
#include "engine/TermMessages.h"
#include "engine/TermProgram.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double NormalFactor = 0.3989422804014327; // 1 / sqrt(2 pi)

} // namespace
} // namespace engine

double TTBaum::Evaluate(double xValue) noexcept {
    using namespace engine;
    // Status Ok always goes with the empty message, so an evaluation without an error writes
    // neither unless the call before it failed. The start of a call holds no more than it must:
    // with few steps it is a good part of the time.
    if (status_ == TTermStatus::Empty || status_ == TTermStatus::SyntaxError) return 0;
    if (!root_) return 0; // Ok, and that is already the status

    TEvalMessage error = NoMessage; // the message of the last failing check
    const TStep* pc = program_.data();
    // x is read from the stack's first cell at every use: a compiler that sees x as one value
    // for the whole run computes x*x, x*x*x, ... in advance for every term and keeps them in
    // memory, which costs more than the load.
    double* sp = stack_.data();
    *sp++ = xValue;
    const double& x = stack_.front();
    double acc = 0; // top of the value stack

    // One handler per step, side by side. Each ends by going to the next step's handler
    // (NEXT) or to the fault below. Where the compiler offers label addresses, every handler
    // jumps straight to the next one's code (threaded dispatch), so that every kind of step has
    // its own, well-predicted jump; elsewhere the handlers are the cases of a switch.
#if defined(__GNUC__)
#define OP(name) L_##name:
#define NEXT goto* dispatch[(++pc)->Op]
    static const void* const dispatch[] = {
        &&L_OpEnd,    &&L_OpConst,   &&L_OpX,        &&L_OpParam,  &&L_OpAdd,     &&L_OpSub,
        &&L_OpMul,    &&L_OpAddC,    &&L_OpSubC,     &&L_OpMulC,   &&L_OpDivC,    &&L_OpAddX,
        &&L_OpSubX,   &&L_OpMulX,    &&L_OpDivCheck, &&L_OpDivRev, &&L_OpDivZero, &&L_OpPow,
        &&L_OpPowInt, &&L_OpPowReal, &&L_OpSquare,   &&L_OpCube,   &&L_OpXAddC,   &&L_OpXSubC,
        &&L_OpXMulC,  &&L_OpXDivC,   &&L_OpXSquare,  &&L_OpXCube,  &&L_OpXPowInt, &&L_OpFault,
        &&L_OpNeg,    &&L_OpSin,     &&L_OpCos,      &&L_OpTan,    &&L_OpSqrt,    &&L_OpLn,
        &&L_OpExp,    &&L_OpLog,     &&L_OpArctan,   &&L_OpAbs,    &&L_OpInt,     &&L_OpFrac,
        &&L_OpNormal, &&L_OpSgn,     &&L_OpUnknown};
    static_assert(sizeof dispatch / sizeof dispatch[0] == OpUnknown + 1);
    goto* dispatch[pc->Op];
    {
#else
#define OP(name) case name:
#define NEXT break
    for (;; ++pc)
        switch (pc->Op) {
#endif
        OP(OpEnd) {
            if (error != NoMessage) {
                errorText_ = EvalMessageText(error);
                status_ = TTermStatus::EvalError;
            } else if (status_ != TTermStatus::Ok) {
                errorText_ = EvalMessageText(NoMessage);
                status_ = TTermStatus::Ok;
            }
            return acc;
        }
        OP(OpConst) {
            *++sp = acc;
            acc = pc->Value;
            NEXT;
        }
        OP(OpX) {
            if (!IsFinite(x)) goto fault;
            *++sp = acc;
            acc = x;
            NEXT;
        }
        OP(OpParam) {
            *++sp = acc;
            acc = paramValues_[pc->Arg];
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpAdd) {
            acc = *sp-- + acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpSub) {
            acc = *sp-- - acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpMul) {
            acc = *sp-- * acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpAddC) {
            acc += pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpSubC) {
            acc -= pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpMulC) {
            acc *= pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpDivC) {
            acc /= pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        // With a non-finite x the result is not finite either, so the check covers x too.
        OP(OpAddX) {
            acc += x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpSubX) {
            acc -= x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpMulX) {
            acc *= x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpDivCheck) {
            if (std::fabs(acc) < TTBaum::Epsilon) {
                error = MsgDivisionByZero;
                acc = 0;
                pc = program_.data() + pc->Arg - 1;
            }
            NEXT;
        }
        OP(OpDivRev) {
            acc = acc / *sp--;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpDivZero) {
            error = MsgDivisionByZero;
            *++sp = acc;
            acc = 0;
            NEXT;
        }
        // The power steps store into a local first: taking acc's address would keep acc out of
        // a register.
        OP(OpPow) {
            const double base = *sp--;
            double value;
            if (!PowerRule(base, acc, value)) goto fault;
            acc = value;
            NEXT;
        }
        OP(OpPowInt) {
            double value;
            if (!IntPower(acc, static_cast<std::int32_t>(pc->Arg), value)) goto fault;
            acc = value;
            NEXT;
        }
        OP(OpPowReal) {
            double value;
            if (!RealPower(acc, pc->Value, value)) goto fault;
            acc = value;
            NEXT;
        }
        OP(OpSquare) {
            acc = acc * acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpCube) {
            acc = acc * acc * acc;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        // The check of the result covers x as well: with a non-finite x no result is finite
        // (the power rule checks x itself, since x^0 is 1 for any x).
        OP(OpXAddC) {
            *++sp = acc;
            acc = x + pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXSubC) {
            *++sp = acc;
            acc = x - pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXMulC) {
            *++sp = acc;
            acc = x * pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXDivC) {
            *++sp = acc;
            acc = x / pc->Value;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXSquare) {
            *++sp = acc;
            acc = x * x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXCube) {
            *++sp = acc;
            acc = x * x * x;
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpXPowInt) {
            if (!IsFinite(x)) goto fault;
            *++sp = acc;
            double value;
            if (!IntPower(x, static_cast<std::int32_t>(pc->Arg), value)) goto fault;
            acc = value;
            NEXT;
        }
        OP(OpFault) {
            goto fault;
        }
        OP(OpNeg) {
            acc = -acc;
            NEXT;
        }
        OP(OpSin) {
            acc = std::sin(angleMode_ == TAngleMode::Deg ? acc * TTBaum::DegToRad : acc);
            NEXT;
        }
        OP(OpCos) {
            acc = std::cos(angleMode_ == TAngleMode::Deg ? acc * TTBaum::DegToRad : acc);
            NEXT;
        }
        OP(OpTan) {
            const double a = angleMode_ == TAngleMode::Deg ? acc * TTBaum::DegToRad : acc;
            const double c = std::cos(a);
            if (std::fabs(c) < TTBaum::Epsilon) {
                error = MsgBadTan;
                acc = 0;
            } else {
                acc = std::sin(a) / c;
            }
            NEXT;
        }
        OP(OpSqrt) {
            if (acc < 0) {
                error = MsgNegativeRadicand;
                acc = 0;
            } else {
                acc = std::sqrt(acc);
            }
            NEXT;
        }
        OP(OpLn) {
            if (acc < 0) {
                error = MsgNegativeLn;
                acc = 0;
            } else {
                acc = std::log(acc);
                if (!IsFinite(acc)) goto fault; // ln 0
            }
            NEXT;
        }
        OP(OpExp) {
            acc = std::exp(acc);
            if (!IsFinite(acc)) goto fault;
            NEXT;
        }
        OP(OpLog) {
            if (acc <= 0) {
                error = MsgNegativeLog;
                acc = 0;
            } else {
                acc = std::log10(acc);
            }
            NEXT;
        }
        OP(OpArctan) {
            acc = std::atan(acc);
            NEXT;
        }
        OP(OpAbs) {
            acc = std::fabs(acc);
            NEXT;
        }
        OP(OpInt) {
            acc = std::trunc(acc);
            NEXT;
        }
        OP(OpFrac) {
            acc = acc - std::trunc(acc);
            NEXT;
        }
        OP(OpNormal) {
            // v * v may exceed the double range; the node's value is then 0, not a fault.
            acc = NormalFactor * std::exp(-(acc * acc));
            NEXT;
        }
        OP(OpSgn) {
            acc = std::fabs(acc) < TTBaum::Epsilon ? 0.0 : (acc > 0 ? 1.0 : -1.0);
            NEXT;
        }
        OP(OpUnknown) {
            error = MsgUnknownOperator;
            *++sp = acc;
            acc = 0;
            NEXT;
        }
    }
#undef OP
#undef NEXT

    // An arithmetic fault ends the run; the message of a check before it stays.
fault:
    errorText_ = EvalMessageText(error);
    status_ = TTermStatus::EvalError;
    return 0;
}
