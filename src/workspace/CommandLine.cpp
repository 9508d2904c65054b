// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/CommandLine.h"

#include "model/PictureExport.h"
#include "model/PictureRenderer.h"
#include "model/PointsCommand.h"
#include "model/RoundCommand.h"
#include "model/SessionFile.h"
#include "model/Usage.h"
#include "model/WayCommand.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Files.h"
#include "toolkit/Language.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#ifndef KURVILO_VERSION
#error "KURVILO_VERSION comes from the project's version in CMake"
#endif

namespace {

// Gives the free functions here a tr() with the translation context "CommandLine", as they belong
// to no QObject.
struct TCommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// These two are bare names because QCommandLineOption wants them without dashes; the four below
// are compared with whole arguments and so carry theirs.
const QString kExport = QStringLiteral("export");
const QString kSize = QStringLiteral("size");
const QString kPoints = QStringLiteral("--punkte");
const QString kRound = QStringLiteral("--runde");
const QString kWay = QStringLiteral("--weg");
const QString kLang = QStringLiteral("--lang");

// Written by byte count and flushed at once, so that output to stdout and stderr appears in the
// order of the calls.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Leaves Language unset; ParseCommandLine's `fail` adds it once the language is known.
TCommandLine Failure(const QString& reason) {
    TCommandLine line;
    line.Mode = TCommandLineMode::Error;
    line.Error = reason;
    return line;
}

// Qt's own options of every GUI program ("-platform offscreen", "-style=fusion", "-reverse"):
// left to the application object, which reads them from argv.
QStringList WithoutQtOptions(const QStringList& arguments) {
    // Options that take a value, either after '=' or as the next argument.
    static const QStringList withValue = {
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("display"),       QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("session"),       QStringLiteral("style"),
        QStringLiteral("stylesheet"),    QStringLiteral("geometry")};
    static const QStringList alone = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb")};
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // Qt takes them with one dash only; "--" ends the options.
        if (i > 0 && a.startsWith(QLatin1Char('-')) && !a.startsWith(QStringLiteral("--"))) {
            // "-style=fusion" gives "style", and "-reverse" gives "reverse".
            const QString name = a.mid(1).section(QLatin1Char('='), 0, 0);
            if (alone.contains(name)) continue;
            if (withValue.contains(name)) {
                // "-style fusion" drops two arguments, "-style=fusion" one. When the value is
                // missing at the end, `i` runs past the list and the loop stops.
                if (!a.contains(QLatin1Char('='))) ++i;
                continue;
            }
        }
        kept.append(a);
    }
    return kept;
}

} // namespace

QString ProgramVersion() {
    // KURVILO_VERSION has to be a quoted string, because QStringLiteral takes only a literal.
    return QStringLiteral(KURVILO_VERSION);
}

QString CommandLineHelp() {
    return UsageText();
}

// Works in stages, each on what the one before left: Qt's options go, then --lang, then a command
// that owns the rest is split off, and only what remains reaches the parser. The refusals are
// translated while parsing, so their language depends on the translator installed at the time of
// the call.
TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-export" is read like "--export" and not as the single letters e, x, p and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The value name is what makes the option take a value. The descriptions stay empty because
    // the help comes from UsageText, not from the parser.
    const QCommandLineOption exportOption(kExport, QString(), QStringLiteral("AUSGABE"));
    const QCommandLineOption sizeOption(kSize, QString(), QStringLiteral("BREITExHÖHE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({exportOption, sizeOption, helpOption, versionOption});
    parser.addPositionalArgument(QStringLiteral("DATEI"), QString());

    const QString hint =
        TCommandLineText::tr(" (kurvilo --help zeigt, wie Kurvilo aufgerufen wird)");
    QStringList own = WithoutQtOptions(arguments);
    // "--lang de|en" anywhere before "--punkte", "--runde" or "--weg", taken out before the rest
    // is read.
    const auto ownsTheRest = [](const QString& a) { return a == kPoints || a == kRound || a == kWay; };
    // Empty means that no language was asked for, and HandleCommandLine then takes the system's.
    // The refusals inside the loop also leave it unset in their result.
    std::optional<TLanguage> language;
    for (int i = 1; i < own.size() && own.at(i) != QLatin1String("--") && !ownsTheRest(own.at(i));
         ++i) {
        const QString& a = own.at(i);
        if (a != kLang && !a.startsWith(kLang + QLatin1Char('='))) continue;
        if (a == kLang && i + 1 >= own.size())
            return Failure(TCommandLineText::tr("Nach %1 fehlt die Angabe.").arg(kLang) + hint);
        // "--lang=en" is cut behind the '=': six characters and one more, which leaves "en".
        const QString code = a == kLang ? own.at(i + 1) : a.mid(kLang.size() + 1);
        // A second --lang is refused even when it names the same language.
        if (language)
            return Failure(TCommandLineText::tr("%1 steht zweimal.").arg(kLang) + hint);
        language = LanguageOfCode(code);
        if (!language)
            return Failure(TCommandLineText::tr("Die Sprache \"%1\" kennt Kurvilo nicht: "
                                                "--lang de (Deutsch) oder --lang en (Englisch).")
                               .arg(code) +
                           hint);
        // The next argument moves up to index `i`, so `i` steps back for the loop's ++i to land on
        // it: in "kurvilo --lang en --export", removing two at 1 puts --export at 1. The reference
        // `a` must not be used after the removal.
        own.remove(i, a == kLang ? 2 : 1);
        --i;
    }
    // The refusals below speak the language asked for.
    const auto fail = [&language](const QString& reason) {
        TCommandLine line = Failure(reason);
        line.Language = language;
        return line;
    };
    // "--punkte", "--runde" and "--weg" own everything after them: their values may start with
    // a dash.
    for (int i = 1; i < own.size() && own.at(i) != QLatin1String("--"); ++i) {
        const QString& a = own.at(i);
        if (!ownsTheRest(a)) continue;
        // --lang is already gone here, so "kurvilo --lang en --punkte ..." passes, while "kurvilo
        // DATEI --punkte" is refused.
        if (i != 1)
            return fail(TCommandLineText::tr("%1 steht als erste Angabe: kurvilo %1 ...").arg(a) +
                        hint);
        TCommandLine line;
        line.Language = language;
        line.Mode = a == kPoints ? TCommandLineMode::Points
                    : a == kRound ? TCommandLineMode::Round
                                  : TCommandLineMode::Way;
        // Drops the program name and the command itself; the values are left for the command's own
        // reader to check.
        line.CommandArguments = own.mid(2);
        return line;
    }
    // parse() only reports a failure, whereas process() would print a message and end the program
    // by itself.
    if (!parser.parse(own)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            // Only the first unknown option is named, with one dash for a single letter and two
            // for a word.
            const QString name = parser.unknownOptionNames().first();
            return fail(
                TCommandLineText::tr("Unbekannte Option \"%1%2\".")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name) +
                hint);
        }
        // The other refusal of the parser: an option at the end without its value.
        const QString last = own.isEmpty() ? QString() : own.last();
        // For "kurvilo --export" the last argument is the option itself, so the message names it
        // as typed.
        return fail(TCommandLineText::tr("Nach %1 fehlt die Angabe.").arg(last) + hint);
    }
    // An option given twice: which one was meant is not for the program to guess.
    for (const QCommandLineOption& option : {exportOption, sizeOption}) {
        // value() would quietly take the last of several, so the count is checked before any value
        // is used.
        if (parser.values(option).size() > 1)
            return fail(TCommandLineText::tr("%1 steht zweimal.")
                            .arg(QStringLiteral("--") + option.names().constFirst()) +
                        hint);
    }
    TCommandLine line;
    line.Language = language;
    // Help comes before version, and both before the checks on files and export, so "--help" works
    // beside an incomplete export. Unknown or doubled options have been refused by now.
    if (parser.isSet(helpOption)) {
        line.Mode = TCommandLineMode::Help;
        return line;
    }
    if (parser.isSet(versionOption)) {
        line.Mode = TCommandLineMode::Version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(TCommandLineText::tr("Kurvilo öffnet eine Sitzung, nicht %1 Dateien.")
                        .arg(files.size()) +
                    hint);
    // No file is no error here: the path stays empty, and only an export insists on one.
    line.SessionPath = files.isEmpty() ? QString() : files.first();
    if (!parser.isSet(exportOption)) {
        // Refused rather than ignored, since a size has no effect without an export.
        if (parser.isSet(sizeOption))
            return fail(TCommandLineText::tr("--size gilt nur zusammen mit --export.") + hint);
        return line;
    }

    line.Mode = TCommandLineMode::Export;
    line.OutputPath = parser.value(exportOption);
    // The parser accepts an empty value, as in "--export=", so it is caught here.
    if (line.OutputPath.isEmpty())
        return fail(TCommandLineText::tr("Nach --export fehlt der Name der Ausgabedatei.") + hint);
    if (line.SessionPath.isEmpty())
        return fail(TCommandLineText::tr("Zu --export gehört eine Sitzung: "
                                         "kurvilo --export AUSGABE DATEI.kurvilo"));
    // The ending of the output name decides the kind. This happens before the session is read, so
    // a wrong ending is reported without touching a file.
    const std::optional<TExportKind> kind = ExportKindOf(line.OutputPath);
    if (!kind) return fail(UnknownExportKindMessage(line.OutputPath));
    // The default for an export without --size. A PDF keeps this value too, as --size is refused
    // for it.
    line.Size = kPictureDesignSize;
    if (parser.isSet(sizeOption)) {
        const QString text = parser.value(sizeOption);
        if (*kind == TExportKind::Pdf)
            return fail(TCommandLineText::tr("--size gilt nur für Bilder (.png, .svg); das "
                                             "Arbeitsblatt (.pdf) hat die Größe A4."));
        const std::optional<QSize> size = ParseExportSize(text);
        if (!size)
            return fail(TCommandLineText::tr("Die Größe \"%1\" ist keine Angabe BREITExHÖHE mit "
                                             "Seiten von 1 bis %2 Pixeln, zum Beispiel 800x600.")
                            .arg(text)
                            .arg(kMaxExportSide));
        line.Size = *size;
    }
    return line;
}

bool RunExport(const TCommandLine& line, QString* error) {
    // The output in place of its own session would take the pupil's work.
    if (IsSameFile(line.OutputPath, line.SessionPath)) {
        if (error)
            *error = TCommandLineText::tr("Die Ausgabe \"%1\" ist die Sitzung selbst: Kurvilo "
                                          "überschreibt die Sitzung nicht.")
                         .arg(QDir::toNativeSeparators(line.OutputPath));
        return false;
    }
    TSession session;
    // A session that cannot be read ends the export before anything is written to the output path;
    // `error` is filled by the step that failed.
    if (!ReadSessionFile(line.SessionPath, session, error)) return false;
    return ExportSession(line.OutputPath, session, line.Size, error);
}

// Returns false when the program is to start normally, with `language` and the session path set
// and `status` untouched. Returns true when the command is done and `status` holds the exit code.
// `sessionPath` may be null; `language` and `status` are written unchecked and may not.
bool HandleCommandLine(int argc, char** argv, QString* sessionPath, TLanguage* language,
                       int* status) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // This first reading settles the mode and the language. Its texts are not shown, because no
    // translator has been installed here yet.
    const TCommandLine first = ParseCommandLine(arguments);
    *language = first.Language.value_or(SystemLanguage());
    if (first.Mode == TCommandLineMode::Run) {
        if (sessionPath) *sessionPath = first.SessionPath;
        return false;
    }
    // Everything else speaks the chosen language too: an application object for the
    // translations (a GUI one for the export, which draws; no window and no display is
    // needed), then the arguments read again in that language.
    std::unique_ptr<QCoreApplication> app;
    // A round's worksheet is drawn like an export and so needs the GUI application; a round
    // printed as lines does not.
    const bool roundPdf = first.Mode == TCommandLineMode::Round &&
                          first.CommandArguments.contains(QStringLiteral("--pdf"));
    if (first.Mode == TCommandLineMode::Export || roundPdf) {
        // Has to be set before QGuiApplication is constructed, which chooses its platform then. A
        // platform the user has put in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        app = std::make_unique<QGuiApplication>(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Kurvilo"));
    } else {
        // Enough for translated text output. `app` lives until the function returns, so it
        // outlasts all the work below.
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Comes after the application object and before the second reading, whose tr() calls depend on
    // it.
    InstallLanguage(*language);
    const TCommandLine line = ParseCommandLine(arguments);
    switch (line.Mode) {
    case TCommandLineMode::Run:
        return false; // not reached: the same arguments gave another mode above
    case TCommandLineMode::Help:
        Print(stdout, CommandLineHelp());
        *status = 0;
        return true;
    case TCommandLineMode::Version:
        Print(stdout, QStringLiteral("Kurvilo %1\n").arg(ProgramVersion()));
        *status = 0;
        return true;
    case TCommandLineMode::Error:
        Print(stderr, line.Error + QLatin1Char('\n'));
        *status = 1;
        return true;
    case TCommandLineMode::Round: {
        // With --pdf the round becomes its worksheet instead of lines.
        const TRoundArguments round = ParseRoundArguments(line.CommandArguments);
        // Refused arguments and a round without a PDF both fall through to RoundCommand, which
        // gets the same arguments and supplies the output.
        if (round.Ok && !round.PdfPath.isEmpty()) {
            QString error;
            *status = WriteRoundWorksheetPdf(round.PdfPath, round.Id, &error) ? 0 : 1;
            if (*status) Print(stderr, error + QLatin1Char('\n'));
            return true;
        }
        [[fallthrough]];
    }
    case TCommandLineMode::Points:
    case TCommandLineMode::Way: {
        // Round arrives here through the fallthrough above, so three modes share this block.
        const TPointsCommandResult result = line.Mode == TCommandLineMode::Points
                                                ? PointsCommand(line.CommandArguments)
                                            : line.Mode == TCommandLineMode::Round
                                                ? RoundCommand(line.CommandArguments)
                                                : WayCommand(line.CommandArguments);
        // Lines go to stdout even when an error follows on stderr, so redirected output holds
        // results only.
        for (const QString& text : result.Lines)
            Print(stdout, text + QLatin1Char('\n'));
        if (!result.Error.isEmpty()) Print(stderr, result.Error);
        *status = result.ExitCode;
        return true;
    }
    case TCommandLineMode::Export:
        // The one mode that leaves the switch; the export runs below.
        break;
    }
    QString error;
    if (RunExport(line, &error)) {
        *status = 0;
    } else {
        // RunExport has filled `error` through the step that refused, and the exit code tells a
        // calling script of the failure.
        Print(stderr, error + QLatin1Char('\n'));
        *status = 1;
    }
    return true;
}
