// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WayCommand.h"

#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <QCoreApplication>

namespace {

// Turns a start term and a list of change arguments into a way of changes and its printable lines.
// WayCommand checks the term and the number of steps, then has ParseWayStep read one argument at a
// time and appends the step to the way. The first fault ends the command through Failed, with exit
// code 1, the reason and the usage line. Only when all steps are accepted does WayCommandLines
// write the steps and the formula. The struct gives these free functions their translation
// context.
struct TWayCommandText {
    Q_DECLARE_TR_FUNCTIONS(WayCommand)
};

QString Usage() {
    return TWayCommandText::tr("Aufruf: kurvilo --weg TERM ÄNDERUNG[:BETRAG] ...");
}

TWayCommandResult Failed(const QString& message) {
    TWayCommandResult r;
    r.ExitCode = 1;
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty message gives the usage line alone, without a blank line before it.
    r.Error = (text.isEmpty() ? QString() : text + u'\n') + Usage() + u'\n';
    return r;
}

QString KnownIds() {
    QStringList ids;
    // The dereference relies on ChangeKindAt giving a kind for each index below ChangeKindCount.
    for (int i = 0; i < ChangeKindCount; ++i)
        ids << ChangeId(*ChangeKindAt(i));
    return ids.join(QStringLiteral(", "));
}

} // namespace

std::optional<TWayStep> ParseWayStep(const QString& argument, QString* reason) {
    const auto fail = [reason](const QString& why) -> std::optional<TWayStep> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    // Only the first colon separates, so a later one stays in the amount or term. Without a colon
    // the whole argument is the id.
    const qsizetype colon = argument.indexOf(u':');
    const QString id = colon < 0 ? argument : argument.left(colon);
    const std::optional<TChangeKind> kind = ChangeKindOfId(id.trimmed());
    if (!kind)
        return fail(TWayCommandText::tr("Die Änderung %1 gibt es nicht; es gibt: %2.")
                        .arg(QuoteInput(id), KnownIds()));
    TWayStep step;
    step.Change = *kind;
    const QString rest = colon < 0 ? QString() : argument.mid(colon + 1);
    const QString name = ChangeId(*kind);
    if (const auto range = WayAmountRange(*kind)) {
        // The example in the message is the middle of the range: from -2 to 6 it is 3 + -1 = 2.
        if (colon < 0 || rest.trimmed().isEmpty())
            return fail(TWayCommandText::tr("Zu %1 gehört ein Betrag: %1:BETRAG, zum Beispiel %1:%2.")
                            .arg(name, AmountText(range->second / 2 + range->first / 2)));
        double value = 0;
        bool overflow = false;
        const QString rangeText = TWayCommandText::tr("von %1 bis %2").arg(AmountText(range->first), AmountText(range->second));
        if (ReadNumberText(rest.trimmed(), value, overflow) != 0 || overflow)
            return fail(TWayCommandText::tr("Der Betrag %1 von %2 ist keine Zahl; erlaubt ist %3.")
                            .arg(QuoteInput(rest), name, rangeText));
        // Written as a negation so that NaN is refused too; both ends of the range are allowed.
        if (!(value >= double(range->first) && value <= double(range->second)))
            return fail(TWayCommandText::tr("Der Betrag %1 von %2 liegt nicht im Bereich %3.")
                            .arg(QuoteInput(rest), name, rangeText));
        step.Amount = static_cast<float>(value);
        return step;
    }
    if (ChangeInputPanel(*kind) == TInputPanel::SecondFunction) {
        if (colon < 0 || rest.trimmed().isEmpty())
            return fail(TWayCommandText::tr("Zu %1 gehört eine zweite Funktion: %1:TERM, zum Beispiel %1:sin(x).")
                            .arg(name));
        // The term is checked and stored with its outer blanks; only the test for an empty one
        // trims.
        if (const std::optional<QString> fault = WayTermFault(rest)) return fail(*fault);
        step.H = rest;
        return step;
    }
    // Even a bare colon with nothing after it is refused here.
    if (colon >= 0) return fail(TWayCommandText::tr("Die Änderung %1 hat keinen Betrag: nur %1.").arg(name));
    return step;
}

QStringList WayCommandLines(const TChangeWay& way) {
    QStringList lines;
    const std::vector<TWayStepView> views = way.StepViews();
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The views and Steps() run in parallel: view i describes step i.
        const TWayStep& s = way.Steps()[i];
        const TWayStepView& v = views[i];
        const QString amount = ChangeInputPanel(s.Change) == TInputPanel::SecondFunction
                                   ? QStringLiteral("h(x) = ") + s.H
                               : WayAmountRange(s.Change) ? AmountText(s.Amount)
                                                          : QStringLiteral("–");
        lines << QString::number(v.Number) + u'\t' + ChangeId(s.Change) + u'\t' + amount + u'\t' +
                     v.Name + QStringLiteral("(x) = ") + v.AbstractInF0 + u'\t' + v.Term;
    }
    const TWayFormula f = way.Formula();
    lines << f.Text + u'\t' + f.Words;
    return lines;
}

TWayCommandResult WayCommand(const QStringList& arguments) {
    if (arguments.isEmpty()) return Failed(QString());
    const QString f0 = arguments.first();
    if (f0.trimmed().isEmpty()) return Failed(TWayCommandText::tr("Der Term f₀ ist leer."));
    if (const std::optional<QString> fault = WayTermFault(f0)) return Failed(*fault);
    if (arguments.size() - 1 > kMaxWaySteps)
        return Failed(TWayCommandText::tr("Ein Weg hat höchstens %1 Schritte.").arg(kMaxWaySteps));
    TChangeWay way(f0);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString reason;
        const std::optional<TWayStep> step = ParseWayStep(arguments.at(i), &reason);
        // Argument 0 is the term, so i is also the step's number counted from 1.
        if (!step) return Failed(TWayCommandText::tr("Schritt %1: ").arg(i) + reason);
        // Append returns the term after this step. Its length is checked each time, because a step
        // can lengthen it; one that is too long fails the whole command, and no lines of earlier
        // steps are returned.
        const QString term = way.Append(*step);
        if (term.size() > kMaxTermLength)
            return Failed(TWayCommandText::tr("Schritt %1: ").arg(i) + TermTooLongMessage(term.size()));
    }
    TWayCommandResult r;
    r.Lines = WayCommandLines(way);
    return r;
}
