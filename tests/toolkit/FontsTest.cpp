// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

TEST(Fonts, LayoutFamiliesMapToLiberation) {
    struct {
        const char* layout;
        const char* installed;
    } const cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const QFont font = VclFont(QString::fromLatin1(c.layout), -11, true);
        EXPECT_EQ(font.family(), QString::fromLatin1(c.installed));
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_TRUE(font.bold());
        // Qt keeps substitutions in lower case; families match regardless of case.
        EXPECT_EQ(QFont::substitute(QString::fromLatin1(c.layout))
                      .compare(QString::fromLatin1(c.installed), Qt::CaseInsensitive),
                  0);
        // fonts-liberation is part of the set-up: the layouts' metrics depend on it.
        ASSERT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(c.installed)));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.installed));
        // A font made by the layout's name alone resolves through the substitution.
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.layout))).family(),
                  QString::fromLatin1(c.installed));
    }
    EXPECT_EQ(VclFont(QStringLiteral("Liberation Serif"), 12).family(),
              QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(VclFont(QStringLiteral("Arial"), 12).bold());
}
