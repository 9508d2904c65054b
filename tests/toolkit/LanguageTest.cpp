// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the language: the system's preferred languages and the codes of --lang.

#include "toolkit/Language.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(Language, EnglishOnlyWhenTheSystemsFirstLanguageIsEnglish) {
    struct Case {
        QStringList uiLanguages;
        TLanguage want;
    };
    const Case cases[] = {
        {{QStringLiteral("en-US"), QStringLiteral("de-DE")}, TLanguage::English},
        {{QStringLiteral("en")}, TLanguage::English},
        {{QStringLiteral("en-GB")}, TLanguage::English},
        {{QStringLiteral("en_AU")}, TLanguage::English},
        {{QStringLiteral("de-DE"), QStringLiteral("en-US")}, TLanguage::German},
        {{QStringLiteral("fr-FR"), QStringLiteral("en")}, TLanguage::German},
        {{QStringLiteral("eo")}, TLanguage::German}, // not "en"
        {{QStringLiteral("C")}, TLanguage::German},
        {{}, TLanguage::German},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfUiLanguages(c.uiLanguages), c.want)
            << c.uiLanguages.join(u',').toStdString();
}

TEST(Language, CodesOfTheCommandLine) {
    EXPECT_EQ(LanguageOfCode(QStringLiteral("de")), TLanguage::German);
    EXPECT_EQ(LanguageOfCode(QStringLiteral("en")), TLanguage::English);
    for (const char* bad : {"", "EN", "english", "en-US", "fr", " de"})
        EXPECT_FALSE(LanguageOfCode(QString::fromLatin1(bad))) << bad;
    for (const TLanguage language : {TLanguage::German, TLanguage::English})
        EXPECT_EQ(LanguageOfCode(LanguageCode(language)), language);
}

// Our own texts and Qt's come in the language installed; German is the texts' own.
TEST(Language, InstallingSwitchesOurTextsAndQtsBothWays) {
    // A text of the engine, translated where the toolkit shows it, and one of Qt's own
    // (the line edit's context menu).
    const auto ours = [] { return QCoreApplication::translate("engine", "Syntaxfehler !"); };
    const auto qts = [] { return QCoreApplication::translate("QLineEdit", "&Undo"); };
    InstallLanguage(TLanguage::English);
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(ours(), QStringLiteral("Syntax error!"));
    EXPECT_EQ(qts(), QStringLiteral("&Undo"));
    InstallLanguage(TLanguage::German);
    EXPECT_EQ(CurrentLanguage(), TLanguage::German);
    EXPECT_EQ(ours(), QStringLiteral("Syntaxfehler !"));
    EXPECT_EQ(qts(), QStringLiteral("&Rückgängig"));
}

} // namespace
