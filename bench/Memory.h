// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's own memory figures for the benchmarks.

#include <cstring>
#include <fstream>
#include <string>

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
inline double StatusMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::stod(line.substr(n + 1)) / 1024;
    return -1;
}
