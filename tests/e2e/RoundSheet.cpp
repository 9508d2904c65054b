// SPDX-License-Identifier: GPL-3.0-or-later
// The e2e tests' answer sheet: the ten tasks of a practice round, one a line, as the model
// makes them for the built-in functions on the default frame, in the decimal separator of the
// environment's locale (the program's own under the same environment).
//
//     kurvilo_e2e_round NUMMER GRUPPE[,GRUPPE...]

#include "model/RoundCommand.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const std::optional<std::uint32_t> number =
        args.size() == 3 ? ParseRoundNumber(args[1]) : std::nullopt;
    const std::optional<std::uint8_t> groups =
        args.size() == 3 ? ParseRoundGroups(args[2]) : std::nullopt;
    if (!number || !groups) {
        std::fputs("usage: kurvilo_e2e_round NUMMER GRUPPE[,GRUPPE...]\n", stderr);
        return 2;
    }
    for (const QString& line : RoundCommandLines(TRoundId{*number, *groups}))
        std::printf("%s\n", line.toUtf8().constData());
    return 0;
}
