// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Quote.h"

#include <gtest/gtest.h>

namespace {

// Checks how QuoteInput puts a user's text into quotation marks for a message. Each case is built
// from repeated pieces so that its length in characters is known, and the result is compared as a
// whole. The limit counts characters and not UTF-16 units.
QString Repeat(const QString& piece, int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

const QString kSmile = QString::fromUcs4(U"\U0001F600", 1); // two UTF-16 units

} // namespace

TEST(QuoteInput, QuotesAtMostEightyCharactersThenAnEllipsis) {
    // The ellipsis comes on top of the 80 characters, inside the closing mark. In the mixed case
    // 79 letters and one smiley make 80 characters but 81 units; the second smiley is dropped. A
    // control character becomes one blank, so "\r\n" gives two.
    struct {
        const char* name;
        QString text;
        QString quoted;
    } const cases[] = {
        {"empty", QString(), QStringLiteral("\"\"")},
        {"short", QStringLiteral("x)"), QStringLiteral("\"x)\"")},
        {"umlauts", QStringLiteral("2*ä+€"), QStringLiteral("\"2*ä+€\"")},
        {"eighty", Repeat(QStringLiteral("a"), 80), '"' + Repeat(QStringLiteral("a"), 80) + '"'},
        {"eighty-one", Repeat(QStringLiteral("a"), 81),
         '"' + Repeat(QStringLiteral("a"), 80) + QStringLiteral("…\"")},
        {"a megabyte", Repeat(QStringLiteral("x+"), 1 << 19),
         '"' + Repeat(QStringLiteral("x+"), 40) + QStringLiteral("…\"")},
        // A character outside the BMP counts once and is never cut in half.
        {"eighty wide characters", Repeat(kSmile, 80), '"' + Repeat(kSmile, 80) + '"'},
        {"wide character at the cut", Repeat(QStringLiteral("a"), 79) + kSmile + kSmile,
         '"' + Repeat(QStringLiteral("a"), 79) + kSmile + QStringLiteral("…\"")},
        // Line breaks and tabs would break the quote over lines.
        {"control characters", QStringLiteral("a\r\nb\tc\u2028d"), QStringLiteral("\"a  b c d\"")},
        {"line breaks", Repeat(QStringLiteral("\n"), 200),
         '"' + Repeat(QStringLiteral(" "), 80) + QStringLiteral("…\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuoteInput(c.text), c.quoted);
    }
}

TEST(QuoteInput, ALoneHalfOfASurrogatePairIsOneCharacter) {
    // 0xD83D opens a surrogate pair, but no second half ever follows: 81 of them count as 81
    // characters, and 80 are kept.
    const QString high(QChar(char16_t(0xD83D)));
    const QString text = Repeat(high, 81);
    const QString quoted = QuoteInput(text);
    EXPECT_EQ(quoted, '"' + Repeat(high, 80) + QStringLiteral("…\""));
}
