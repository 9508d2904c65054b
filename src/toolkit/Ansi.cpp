// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Ansi.h"

#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined ones stand for themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Codes below 0x80 and from 0xA0 to 0xFF equal their byte; others are searched in kHigh, where
// index plus 0x80 is the byte: U+20AC at index 0 gives 0x80.
char ToAnsiChar(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // An unpaired surrogate fails this test and reaches ToAnsiChar, which finds no match and
        // also gives one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back('?'); // one character outside the code page
            // Skips the low half, which would otherwise add a second '?'.
            ++i;
        } else {
            out.push_back(ToAnsiChar(c.unicode()));
        }
    }
    return out;
}

QString FromAnsi(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the range test
        // below.
        const auto b = static_cast<unsigned char>(ch);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return out;
}
