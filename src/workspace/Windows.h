#pragma once
// The five windows of the program, created once at start in a fixed order: the main window,
// the change palette, the coordinate-system window, the help window and the log window.

// Creates a fresh set of the five windows (destroying an earlier set first) and puts the
// shared state back to its start values: ChangeKind, InputPanelKind, GraphColorIndex,
// DragLabelOnly and the plot's LastPointVisible. The palette shows itself; the main window
// is shown by the caller, which runs its start-up (FormShow).
void CreateAllWindows();

// Destroys the windows in the reverse order and sets their globals to null.
void DestroyAllWindows();
