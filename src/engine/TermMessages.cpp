// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TermMessages.h"

namespace engine {

const TMessages& Messages() {
    static const TMessages messages;
    return messages;
}

const std::string* EvalMessageText(TEvalMessage message) {
    // The order follows TEvalMessage, whose value is the index: MsgBadTan is 2 and picks BadTan.
    // NoMessage yields the address of the Empty text, not null.
    static constexpr const std::string TMessages::*Texts[] = {
        &TMessages::Empty,          &TMessages::DivisionByZero,
        &TMessages::BadTan,         &TMessages::NegativeRadicand,
        &TMessages::NegativeLn,     &TMessages::NegativeLog,
        &TMessages::UnknownOperator};
    return &(Messages().*Texts[message]);
}

} // namespace engine
