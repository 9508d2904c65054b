// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pupil's work is: the terms f and h, the chosen change with its amount, the shown
// groups of the palette, the log with its next letter, the colour cycle of new functions, the
// picture as a display list and the way of the changes taken over since f was typed. The windows show it and write every change into it; code
// outside the windows (tests, saving and restoring a session) reads it here. A fresh session,
// or Reset(), is the state of a program that has just started.

#include "model/Catalogue.h"
#include "model/ChangeWay.h"
#include "model/Frame.h"
#include "model/GraphPalette.h"
#include "toolkit/PaintTypes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The colour cycle of drawn new functions without a window: the position after `index`
// (1..5; after 5 comes 1 again; any other position starts the cycle) and the colour of a
// position in the palette's view (GraphPalette: normally 1 red, 2 green, 3 fuchsia, 4 maroon,
// 5 black).
int NextGraphColorIndex(int index);
TColor GraphColorAt(int index, TGraphPalette palette = TGraphPalette::Normal);

// One graph on the picture: the term as it was drawn, with the pen it was drawn with, and the
// letter it carries where it leaves the picture (none when empty): the letter has no place of
// its own, every drawing of the picture puts it at the edge of its frame. The dash pattern is
// solid but in the view for the colour-blind.
struct TPictureGraph {
    QString Term;
    TColor Color = clBlack;
    TPenMode Mode = TPenMode::pmCopy;
    int Width = 1;
    QString Letter = {};
    TDashPattern Dash = {};

    bool operator==(const TPictureGraph&) const = default;
};

// One text on the picture (a dropped log entry or its label) at a point of the world.
struct TPictureText {
    QString Text;
    float X = 0, Y = 0;

    bool operator==(const TPictureText&) const = default;
};

// What was drawn on the picture since it was last cleared: the frame's ranges and the graphs
// and texts in drawing order, in world coordinates. The graphs' letters are drawn after both.
struct TDisplayList {
    TRanges Ranges;
    std::vector<TPictureGraph> Graphs;
    std::vector<TPictureText> Texts;

    // An empty picture of the frame `ranges`.
    void Clear(const TRanges& ranges);

    bool operator==(const TDisplayList&) const = default;
};

class TSession {
public:
    // The texts the term fields start with.
    static constexpr char16_t StartF[] = u"x^3-x";
    static constexpr char16_t StartH[] = u"x-1";

    QString F = QString::fromUtf16(StartF);
    QString H = QString::fromUtf16(StartH);
    TChangeKind Change = TChangeKind::NachOben;
    int Position = 0;             // the amount scroll bar, 0..100
    float Amount = 0;             // the amount the change uses (ChangeAmount)
    std::uint8_t ShownGroups = 0; // bit 0..3: the four groups of the palette
    QStringList Log;              // the log's entries, in order
    unsigned char LogLetter = 'a';
    int GraphColorIndex = 0; // 0 at start: the first new function is red
    TDisplayList Picture;
    // The changes taken over one after the other since f was last typed or opened.
    TChangeWay Way{QString::fromUtf16(StartF)};

    // Everything back to the start values.
    void Reset();

    // The input panel the selected change needs.
    TInputPanel InputPanel() const { return ChangeInputPanel(Change); }

    // The next colour of the cycle (the cycle moves on).
    TColor NextGraphColor();

    // ---- The log ----
    // Appends LogLetter ") f(x) = " term and advances the letter; gives the new entry.
    QString AppendLogEntry(const QString& term);
    // Removes the last entry and steps the letter back; false when the log is empty.
    bool UndoLastLogEntry();
    // Removes every entry; the letter starts again at 'a'.
    void ClearLog();
    // Removes the entries at the given indexes (any order, out-of-range ones ignored); the
    // letter stays.
    void RemoveLogEntries(const std::vector<int>& indexes);

    bool operator==(const TSession&) const = default;
};
