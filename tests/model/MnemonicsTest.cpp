// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Mnemonics.h"

#include <gtest/gtest.h>

TEST(Mnemonics, ReadsTheLetterAndTheShownText) {
    struct {
        const char* caption;
        QChar letter;
        const char* shown;
    } const cases[] = {
        {"&Datei", u'd', "Datei"},
        {"Sitzung ö&ffnen…", u'f', "Sitzung öffnen…"},
        {"Ü&ben", u'b', "Üben"},
        {"&Änderung", QChar(u'ä'), "Änderung"},
        {"Ohne", QChar(), "Ohne"},
        {"f && g", QChar(), "f & g"},
        {"f && &g", u'g', "f & g"},
        {"&&&Rot", u'r', "&Rot"},
        {"am Ende &", QChar(), "am Ende &"},
        {"", QChar(), ""},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(MnemonicOf(caption), c.letter) << c.caption;
        EXPECT_EQ(WithoutMnemonic(caption), QString::fromUtf8(c.shown)) << c.caption;
    }
}

TEST(Mnemonics, AssignsLettersThatDoNotClash) {
    struct {
        QStringList texts;
        QString preferred;
        QString taken;
        QStringList want;
    } const cases[] = {
        // The wished letter at a word start, not inside an earlier word.
        {{"Verschieben nach rechts"}, "r", "", {"Verschieben nach &rechts"}},
        // Not at a word start: the first occurrence.
        {{"Strecken in x-Richtung"}, "e", "", {"Str&ecken in x-Richtung"}},
        // Taken: the first free word start, then any free letter.
        {{"Summe f + h", "Summe f - h"}, "ss", "", {"&Summe f + h", "Summe &f - h"}},
        {{"ab", "ab", "ab"}, "", "", {"&ab", "a&b", "ab"}},
        // A letter the window uses already (its menus) is not given again.
        {{"Bild"}, "b", "b", {"B&ild"}},
        // A real "&" is doubled and never marked.
        {{"f & g"}, "", "f", {"f && &g"}},
        // No wish, or a space: the first free word start.
        {{"Neu zeichnen", "Kopieren"}, " ", "n", {"Neu &zeichnen", "&Kopieren"}},
        {{"x - Ersetzen"}, "", "x", {"x - &Ersetzen"}},
    };
    for (const auto& c : cases) {
        const QStringList got = WithMnemonics(c.texts, c.preferred, c.taken);
        EXPECT_EQ(got, c.want) << c.texts.join(u'|').toStdString();
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_EQ(WithoutMnemonic(got.at(i)), c.texts.at(i)) << got.at(i).toStdString();
    }
}
