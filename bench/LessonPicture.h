// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of a long lesson for the benchmarks of the picture.

#include "model/Session.h"

#include <QString>

// `count` graphs as a lesson draws them: shifted cubics, sines, roots and hyperbolas, width 3
// in the colour cycle, every tenth the thin blue f.
inline TDisplayList LessonPicture(int count) {
    const char* const shapes[] = {"(x-%1)^3-(x-%1)", "2*SIN(x+%1)",          "1/(x-%1)",
                                  "SQRT(x+%1)",      "(x+1)*(x-%1)*(x-3)/4", "ABS(x-%1)-2"};
    const TColor cycle[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack};
    TDisplayList list;
    for (int i = 0; i < count; ++i) {
        const QString amount = QString::number((i % 41) / 10.0 - 2);
        const bool thin = i % 10 == 0;
        list.Graphs.push_back({QString::fromLatin1(shapes[i % 6]).arg(amount),
                               thin ? clBlue : cycle[i % 5], TPenMode::pmCopy, thin ? 1 : 3});
    }
    return list;
}
