// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five windows of the program, created once at start in a fixed order: the main window,
// the change palette, the coordinate-system window, the help window and the log window.

class TFormKS;
class TFormProtokoll;
class TSessionModel;

// Puts `session` back to its start values and creates a fresh set of the five windows on it
// (destroying an earlier set first). The session must outlive the windows. The palette
// shows itself; the main window is shown by the caller, which runs its start-up (FormShow).
// F6 and Shift+F6 then go from the active window to the next or previous one shown (main
// window, palette, picture, log, then the practice or value table when open).
void OpenProgramWindows(TSessionModel& session);

// The log's requests to the picture: its redraw and the graphs of its entries.
void LinkLogAndPlot(TFormProtokoll& log, TFormKS& plot);

// Destroys the windows in the reverse order and sets their globals to null.
void CloseProgramWindows();
