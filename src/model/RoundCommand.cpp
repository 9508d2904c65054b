// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RoundCommand.h"

#include <QCoreApplication>

namespace {

QString Usage() {
    return QCoreApplication::translate(
        "RoundCommand",
        "Aufruf: kurvilo --runde NUMMER [--niveau einfache-aenderung,x-ersetzen,betrag,"
        "zwei-funktionen]");
}

TRoundCommandResult Failed(const QString& message) {
    TRoundCommandResult r;
    r.ExitCode = 1;
    r.Error = (message.isEmpty() ? QString() : message + u'\n') + Usage() + u'\n';
    return r;
}

} // namespace

std::optional<std::uint8_t> ParseRoundGroups(const QString& list) {
    std::uint8_t groups = 0;
    for (const QString& name : list.split(u',')) {
        const int group = ChangeGroupOfId(name.trimmed());
        if (group < 0) return std::nullopt;
        groups = static_cast<std::uint8_t>(groups | ChangeGroupBit(group));
    }
    return groups;
}

QStringList RoundCommandLines(const TRoundId& id) {
    QStringList lines;
    const std::vector<TPracticeTask> tasks = MakeRoundTasks({id, QString(), TRanges{}});
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const TPracticeTask& t = tasks[i];
        const QString amount = !t.H.isEmpty()           ? QStringLiteral("h(x) = ") + t.H
                               : t.AmountText.isEmpty() ? QStringLiteral("–")
                                                        : t.AmountText;
        lines << QString::number(i + 1) + u'\t' + ChangeId(t.Change) + u'\t' + amount + u'\t' +
                     t.Abstract + u'\t' + t.G + u'\t' + t.F;
    }
    return lines;
}

TRoundCommandResult RoundCommand(const QStringList& arguments) {
    if (arguments.size() != 1 && arguments.size() != 3) return Failed(QString());
    const std::optional<std::uint32_t> number = ParseRoundNumber(arguments.at(0));
    if (!number) return Failed(RoundNumberMessage());
    TRoundId id{*number, kAllChangeGroups};
    if (arguments.size() == 3) {
        if (arguments.at(1) != QStringLiteral("--niveau")) return Failed(QString());
        const std::optional<std::uint8_t> groups = ParseRoundGroups(arguments.at(2));
        if (!groups) {
            QStringList ids;
            for (int g = 0; g < ChangeGroupCount; ++g)
                ids << ChangeGroupId(g);
            return Failed(
                QCoreApplication::translate(
                    "RoundCommand", "Nach --niveau stehen Gruppen, durch Kommas getrennt: ") +
                ids.join(QStringLiteral(", ")) + u'.');
        }
        id.Groups = *groups;
    }
    TRoundCommandResult r;
    r.Lines = RoundCommandLines(id);
    return r;
}
