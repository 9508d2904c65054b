// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Ansi.h"

#include <gtest/gtest.h>

// Checks the conversion between QString and single-byte text in both directions: the full byte
// range there and back, chosen pairs of byte and character, and the replacement of characters the
// code page lacks by question marks.
TEST(Ansi, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // Byte 0 is part of the input, so the conversion has to go by the string's length and not stop
    // at a terminator.
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToAnsi(text), all);
}

TEST(Ansi, MapsTheCodePage) {
    struct {
        unsigned char byte;
        char16_t unicode;
    } const cases[] = {
        {'A', u'A'},  {0x80, u'€'},   {0x8A, u'Š'},   {0x93, u'“'}, {0x96, u'–'},
        {0x9F, u'Ÿ'}, {0xA0, 0x00A0}, {0xC4, u'Ä'},   {0xDF, u'ß'}, {0xE4, u'ä'},
        {0xFC, u'ü'}, {0xFF, u'ÿ'},   {0x81, 0x0081}, // undefined in the code page: stands for
                                                      // itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(FromAnsi(std::string(1, char(c.byte))), QString(QChar(c.unicode)));
        EXPECT_EQ(ToAnsi(QString(QChar(c.unicode))), std::string(1, char(c.byte)));
    }
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(ToAnsi(QStringLiteral("x·π+√2")), "x\xB7?+?2");
    // The four bytes are one character beyond U+FFFF, held in a QString as two surrogates, yet a
    // single '?' is expected. The literal is split because 'b' would otherwise be read as a
    // further hex digit of \x8B.
    EXPECT_EQ(ToAnsi(QString::fromUtf8("a\xF0\x9D\x9C\x8B"
                                       "b")),
              "a?b"); // one per code point
    EXPECT_EQ(ToAnsi(QString(QChar(0x0100))), "?");
    EXPECT_EQ(ToAnsi(QString()), "");
}

TEST(Ansi, GermanMessagesArrive) {
    EXPECT_EQ(FromAnsi("Gleitkomma\xFC"
                       "berlauf"),
              QStringLiteral("Gleitkommaüberlauf"));
    EXPECT_EQ(ToAnsi(QStringLiteral("Änderung")), "\xC4nderung");
}
