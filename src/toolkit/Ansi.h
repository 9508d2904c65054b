// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the term engine are Windows-1252 bytes; Qt's are UTF-16.

#include <QString>
#include <string>

// Every character outside Windows-1252 becomes '?' (one per code point). The five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to and from the
// control characters of the same code, so all 256 bytes survive a round trip.
std::string ToAnsi(const QString& text);
QString FromAnsi(const std::string& text);
