// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Texts.h"

namespace engine {

std::string AnsiText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        // A two-byte sequence of U+0080..U+07FF; the longer ones lie outside Latin-1.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        // Stays 0 for a longer or cut-off sequence, which thus gives one '?'. For C3 A4 it becomes
        // 0xC0 | 0x24 = 0xE4.
        unsigned code = 0;
        if (length == 2 && i + 1 < utf8.size())
            code = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        // 0x80..0x9F are refused too, since Windows-1252 has other characters there than Unicode.
        out.push_back(code >= 0xA0 && code <= 0xFF ? static_cast<char>(code) : '?');
        i += length;
    }
    return out;
}

} // namespace engine
