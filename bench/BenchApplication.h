// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object of the benchmarks that run the program's windows.

#include "Offscreen.h"
#include "toolkit/Errors.h"

// The application of a benchmark that runs the program's windows: the quiet offscreen
// platform (chosen before the application exists) and no end when a window closes. The
// program's application object installs the font substitutions itself.
class TBenchApplication : public TApplication {
public:
    TBenchApplication(int& argc, char** argv)
        : TApplication((UseQuietOffscreenPlatform(), argc), argv) {
        setQuitOnLastWindowClosed(false);
    }
};
