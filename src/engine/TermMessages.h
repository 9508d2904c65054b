// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's messages (Windows-1252), internal to the engine. TTBaum::ErrorText points at
// one of them, so each lives as long as the program. The texts are German; the toolkit
// translates them where they are shown (engine/Texts.h).

#include "engine/Texts.h"

#include <cstdint>
#include <string>

namespace engine {

struct TMessages {
    const std::string Empty;
    const std::string DigitExpected{AnsiText(KURVILO_TEXT("engine", "Ziffer erwartet !"))};
    const std::string ExponentExpected{AnsiText(KURVILO_TEXT("engine", "Exponent erwartet !"))};
    const std::string FactorExpected{AnsiText(KURVILO_TEXT("engine", "Faktor erwartet !"))};
    const std::string SummandExpected{AnsiText(KURVILO_TEXT("engine", "Summand erwartet !"))};
    const std::string OpenExpected{AnsiText(KURVILO_TEXT("engine", "'(' erwartet !"))};
    const std::string CloseExpected[3]{AnsiText(KURVILO_TEXT("engine", "')' erwartet !")),
                                       AnsiText(KURVILO_TEXT("engine", "']' erwartet !")),
                                       AnsiText(KURVILO_TEXT("engine", "'}' erwartet !"))};
    const std::string SyntaxError{AnsiText(KURVILO_TEXT("engine", "Syntaxfehler !"))};
    const std::string UnknownIdentifier{
        AnsiText(KURVILO_TEXT("engine", "Unbekannter Bezeichner !"))};
    const std::string TooDeep{AnsiText(KURVILO_TEXT("engine", "Term zu tief verschachtelt !"))};
    const std::string DivisionByZero{AnsiText(KURVILO_TEXT("engine", "Division durch Null !"))};
    const std::string BadTan{AnsiText(KURVILO_TEXT("engine", "Unzulässiges TAN-Argument !"))};
    const std::string NegativeRadicand{AnsiText(KURVILO_TEXT("engine", "Negativer Radikand !"))};
    const std::string NegativeLn{AnsiText(KURVILO_TEXT("engine", "Negatives LN-Argument !"))};
    const std::string NegativeLog{AnsiText(KURVILO_TEXT("engine", "Negatives LOG-Argument !"))};
    const std::string UnknownOperator{AnsiText(KURVILO_TEXT("engine", "Unbekannter Operator !"))};
};

const TMessages& Messages();

// The messages of the evaluator's checks, as small numbers while a term is evaluated: the
// evaluation itself then never touches the messages' storage.
enum TEvalMessage : std::uint8_t {
    NoMessage,
    MsgDivisionByZero,
    MsgBadTan,
    MsgNegativeRadicand,
    MsgNegativeLn,
    MsgNegativeLog,
    MsgUnknownOperator
};

const std::string* EvalMessageText(TEvalMessage message);

} // namespace engine
