#pragma once
// The engine's messages (Windows-1252), internal to the engine. TTBaum::ErrorText points at
// one of them, so each lives as long as the program.

#include <cstdint>
#include <string>

namespace engine {

struct TMessages {
    const std::string Empty;
    const std::string DigitExpected{"Ziffer erwartet !"};
    const std::string ExponentExpected{"Exponent erwartet !"};
    const std::string FactorExpected{"Faktor erwartet !"};
    const std::string SummandExpected{"Summand erwartet !"};
    const std::string OpenExpected{"'(' erwartet !"};
    const std::string CloseExpected[3]{"')' erwartet !", "']' erwartet !", "'}' erwartet !"};
    const std::string SyntaxError{"Syntaxfehler !"};
    const std::string UnknownIdentifier{"Unbekannter Bezeichner !"};
    const std::string TooDeep{"Term zu tief verschachtelt !"};
    const std::string DivisionByZero{"Division durch Null !"};
    const std::string BadTan{"Unzul\xE4ssiges TAN-Argument !"};
    const std::string NegativeRadicand{"Negativer Radikand !"};
    const std::string NegativeLn{"Negatives LN-Argument !"};
    const std::string NegativeLog{"Negatives LOG-Argument !"};
    const std::string UnknownOperator{"Unbekannter Operator !"};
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
