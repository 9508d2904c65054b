// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a benchmark once at device pixel ratio 1 and once at 2, each in a child process of its
// own (a ratio is fixed for a process once its application object exists), so that both sets
// of figures come from one run. Gives 0 when both children ended with 0.
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

template <class Run> int RunAtEachRatio(Run run) {
    int status = 0;
    for (double ratio : {1.0, 2.0}) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            const int result = run(ratio);
            std::fflush(stdout);
            _exit(result);
        }
        int result = 1;
        if (child < 0 || waitpid(child, &result, 0) != child || result != 0) status = 1;
    }
    return status;
}
