// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RoundCommand.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Turns the arguments of the round command into tab-separated task lines or a refusal, and prints
// nothing itself. RoundCommand has ParseRoundArguments check the arguments and, if they hold,
// passes the resulting round to RoundCommandLines. Refusals are built by Failed, which ends them
// with this usage text. The functions share no state, so a caller can also use the parsing alone.
QString Usage() {
    return QCoreApplication::translate(
        "RoundCommand",
        "Aufruf: kurvilo --runde NUMMER [--niveau einfache-aenderung,x-ersetzen,betrag,"
        "zwei-funktionen] [--pdf DATEI.pdf]");
}

// An empty message leaves just the usage text; otherwise the message gets a line of its own above
// it.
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
        // Setting a bit twice changes nothing, which is how repeated names count once. The cast is
        // needed because | yields an int.
        groups = static_cast<std::uint8_t>(groups | ChangeGroupBit(group));
    }
    return groups;
}

QStringList RoundCommandLines(const TRoundId& id) {
    QStringList lines;
    const std::vector<TPracticeTask> tasks = MakeRoundTasks({id, QString(), TRanges{}});
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const TPracticeTask& t = tasks[i];
        // The first match wins: a term in H, then the amount text, and a dash when both are empty,
        // so the column is never blank.
        const QString amount = !t.H.isEmpty()           ? QStringLiteral("h(x) = ") + t.H
                               : t.AmountText.isEmpty() ? QStringLiteral("–")
                                                        : t.AmountText;
        lines << QString::number(i + 1) + u'\t' + ChangeId(t.Change) + u'\t' + amount + u'\t' +
                     t.Abstract + u'\t' + t.G + u'\t' + t.F;
    }
    return lines;
}

TRoundArguments ParseRoundArguments(const QStringList& arguments) {
    TRoundArguments a;
    // Returns a copy of `a` with Ok still false. Id or PdfPath may already be filled by then, so
    // callers must look at Ok first.
    const auto refuse = [&a](const QString& message) {
        a.Refusal = Failed(message);
        return a;
    };
    if (arguments.isEmpty()) return refuse(QString());
    const std::optional<std::uint32_t> number = ParseRoundNumber(arguments.at(0));
    if (!number) return refuse(RoundNumberMessage());
    a.Id = TRoundId{*number, kAllChangeGroups};
    bool groupsGiven = false, pdfGiven = false;
    // Options come in pairs of name and value. For "7 --pdf a.pdf" the name is at 1 and the value
    // at 2, and i = 3 ends the loop.
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        const bool isGroups = option == QStringLiteral("--niveau");
        const bool isPdf = option == QStringLiteral("--pdf");
        if (!isGroups && !isPdf) return refuse(QString());
        // Checked before the missing value, so "7 --pdf a.pdf --pdf" is refused as given twice.
        if (isGroups ? groupsGiven : pdfGiven)
            return refuse(QCoreApplication::translate("RoundCommand", "%1 steht zweimal.").arg(option));
        if (i + 1 >= arguments.size()) {
            return refuse(isPdf ? QCoreApplication::translate(
                                      "RoundCommand", "Nach --pdf fehlt der Name der PDF-Datei.")
                                : QString());
        }
        const QString& value = arguments.at(i + 1);
        if (isPdf) {
            pdfGiven = true;
            // Only the part after the last dot counts, in either case: "blatt.PDF" passes,
            // "blatt.pdf.txt" does not. The file itself is not touched.
            if (QFileInfo(value).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
                return refuse(QCoreApplication::translate(
                                  "RoundCommand",
                                  "Nach --pdf steht der Name einer PDF-Datei (Endung .pdf), nicht "
                                  "\"%1\".")
                                  .arg(value));
            a.PdfPath = value;
            continue;
        }
        groupsGiven = true;
        const std::optional<std::uint8_t> groups = ParseRoundGroups(value);
        if (!groups) {
            QStringList ids;
            for (int g = 0; g < ChangeGroupCount; ++g)
                ids << ChangeGroupId(g);
            return refuse(
                QCoreApplication::translate(
                    "RoundCommand", "Nach --niveau stehen Gruppen, durch Kommas getrennt: ") +
                ids.join(QStringLiteral(", ")) + u'.');
        }
        a.Id.Groups = *groups;
    }
    // Reached only when every argument was accepted.
    a.Ok = true;
    return a;
}

TRoundCommandResult RoundCommand(const QStringList& arguments) {
    const TRoundArguments a = ParseRoundArguments(arguments);
    if (!a.Ok) return a.Refusal;
    TRoundCommandResult r;
    r.Lines = RoundCommandLines(a.Id);
    return r;
}
