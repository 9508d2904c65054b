// SPDX-License-Identifier: GPL-3.0-or-later
// Kurvilo: one process, one user-interface thread, five windows. Closing the main window
// ends the program; the other windows only hide when they are closed.

#include "features/SessionFiles.h"
#include "model/Recovery.h"
#include "model/SessionModel.h"
#include "toolkit/Errors.h"
#include "toolkit/Files.h"
#include "toolkit/Language.h"
#include "program/ProgramWindows.h"
#include "workspace/CommandLine.h"
#include "workspace/TFormMain.h"

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    // Help, version, errors of the command line and the export end here, without a window.
    QString sessionPath;
    TLanguage language = TLanguage::German;
    int status = 0;
    if (HandleCommandLine(argc, argv, &sessionPath, &language, &status)) return status;

    TApplication app(argc, argv); // installs the font substitutions too
    InstallLanguage(language);
    TApplication::setApplicationName(QStringLiteral("Kurvilo"));
    // The palette, the plot and the log are windows of their own that only hide when they
    // are closed; the program ends with the main window alone.
    TApplication::setQuitOnLastWindowClosed(false);
    int result = 1;
    TSessionModel session;
    if (Guarded([&] { OpenProgramWindows(session); })) {
        // The main window has been closed (its question answered): the program ends.
        FormMain->OnClose = [] { EndApplication(); };
        FormMain->show(); // runs FormShow, which shows the plot and the log
        // The pupil starts in the main window, not in the window shown last.
        FormMain->raise();
        FormMain->activateWindow();
        // Unsaved work is kept for a crash; work an earlier run left behind is offered.
        SessionFiles()->StartRecovery(TRecovery::DefaultFolder());
        SessionFiles()->OfferLeftSessions();
        // A file named on the command line: shown, or refused with one box.
        if (!sessionPath.isEmpty()) SessionFiles()->OpenSession(sessionPath);
        result = TApplication::exec();
    }
    CloseProgramWindows();
    return result;
}
