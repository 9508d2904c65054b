// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line:
//
//   kurvilo [DATEI.kurvilo]                    opens the session
//   kurvilo --export AUSGABE DATEI.kurvilo     writes AUSGABE without showing a window
//           [--size BREITExHÖHE]               (.png, .svg: the picture; .pdf: the worksheet)
//   kurvilo --punkte TERM [--x VON BIS]        the special points of TERM, one a line
//   kurvilo --runde NUMMER [--niveau ...]      the ten tasks of a practice round, one a line
//   kurvilo --weg TERM ÄNDERUNG[:BETRAG] ...   a way of changes from TERM, one step a line
//   kurvilo --help | --version
//   --lang de|en (anywhere before "--punkte", "--runde", "--weg"): the language, else the
//   system's
//
// "--punkte", "--runde" and "--weg" come first and take every argument after them as theirs (so that
// "--x -3 3" is no option of the program); they need neither a window nor a display.
// An export runs on a QGuiApplication alone (the offscreen platform unless another is set),
// so it works without a display. Failures print the reason to stderr and end with 1.

#include "model/Session.h"
#include "toolkit/Language.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// The program's version, from the project's version in CMake.
QString ProgramVersion();

enum class TCommandLineMode { Run, Export, Points, Round, Way, Help, Version, Error };

struct TCommandLine {
    TCommandLineMode Mode = TCommandLineMode::Run;
    QString SessionPath; // Run: the session to open (may be empty); Export: the session read
    QString OutputPath;  // Export
    QSize Size;          // Export: the picture's size
    QString Error;       // Error: the German reason
    QStringList CommandArguments; // Points, Round, Way: the arguments after "--punkte", ...
    std::optional<TLanguage> Language; // --lang, when given
};

// The help text (--help), in the language installed.
QString CommandLineHelp();

// Reads the arguments (the first one is the program).
TCommandLine ParseCommandLine(const QStringList& arguments);

// The export of a parsed command line, on a running QGuiApplication: reads the session and
// writes the output. False with the reason in `error`.
bool RunExport(const TCommandLine& line, QString* error);

// Everything of the command line that is no normal run: help, version, errors and the
// export (with its own QGuiApplication). True when the program ends here with `status`;
// false for a normal run, with the session to open at start in `sessionPath`. `language` is
// the language asked for (--lang) or the system's (SystemLanguage), for the run's windows.
bool HandleCommandLine(int argc, char** argv, QString* sessionPath, TLanguage* language,
                       int* status);
