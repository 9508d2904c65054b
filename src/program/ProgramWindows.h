// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five windows of the program, created once at start in a fixed order: the main window,
// the change palette, the coordinate-system window, the help window and the log window.

class TFormAend;
class TFormHilfe;
class TFormKS;
class TFormMain;
class TFormProtokoll;
class TLiveChangeFeature;
class TPointsFeature;
class TPracticeFeature;
class TSessionFilesFeature;
class TSessionModel;
class TWayFeature;
class TFamilyFeature;
class TUndoFeature;

// The windows while they exist (null before OpenProgramWindows and after CloseProgramWindows).
extern TFormMain* FormMain;
extern TFormAend* FormAend;
extern TFormKS* FormKS;
extern TFormHilfe* FormHilfe;
extern TFormProtokoll* FormProtokoll;

// The features of the open windows (null while there are none).
TSessionFilesFeature* SessionFiles();
TPointsFeature* Points();
TLiveChangeFeature* LiveChange();
TPracticeFeature* Practice();
TWayFeature* WayFeature();
TFamilyFeature* Family();
TUndoFeature* UndoFeature();

// Puts `session` back to its start values and creates a fresh set of the five windows on it
// (destroying an earlier set first). The session must outlive the windows. The palette
// shows itself; the main window is shown by the caller, which runs its start-up (FormShow).
// F6 and Shift+F6 then go from the active window to the next or previous one shown (main
// window, palette, picture, log, then the practice or value table when open).
// `others` chooses the windows besides the main window and the plot, which are always made
// (the features live on them); the program makes them all, a test of one feature only those
// it needs. The places on the screen are fitted only for the whole set.
struct TOtherWindows {
    bool Palette = true, Help = true, Log = true;
};
void OpenProgramWindows(TSessionModel& session, TOtherWindows others = {});

// The log's requests to the picture (its redraw and the graphs of its entries) and the
// picture's to the log (the text of an entry dropped on it).
void LinkLogAndPlot(TFormProtokoll& log, TFormKS& plot);

// Destroys the windows in the reverse order and sets their globals to null.
void CloseProgramWindows();
