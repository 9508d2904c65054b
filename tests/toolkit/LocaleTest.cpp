// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Locale.h"
#include "toolkit/Language.h"

#include <QDateTime>
#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Checks how numbers and dates become text and how typed numbers are read back. The decimal
// separator and the language are settings that outlast a call, so the tests set what they need
// before comparing strings. Tables pair a value with the exact text expected; the one for
// FormatGeneral is written with commas and used again for the point. The tests for German regional
// settings skip themselves where the system's separator is no comma.
TEST(Locale, SeparatorIsTheSystemsUnlessOverridden) {
    EXPECT_EQ(DecimalSeparator(), QLocale::system().decimalPoint().at(0));
    SetDecimalSeparator(u',');
    EXPECT_EQ(DecimalSeparator(), QChar(u','));
    // A null character is not a separator but takes the override away, so the system's own counts
    // again.
    SetDecimalSeparator(QChar());
    EXPECT_EQ(DecimalSeparator(), QLocale::system().decimalPoint().at(0));
}

TEST(Locale, FormatFixed) {
    SetDecimalSeparator(u',');
    // Halves round away from zero: 0.125 gives 0,13, -0.125 gives -0,13 and 2.5 without decimals
    // gives 3. The stored double decides, so 1.005, which lies just below, gives 1,00. A result
    // that rounds to zero loses its sign: -0.001 becomes 0,00.
    struct {
        double v;
        int decimals;
        const char* text;
    } const cases[] = {
        {2.5, 2, "2,50"},
        {0, 2, "0,00"},
        {6, 2, "6,00"},
        {0.125, 2, "0,13"},
        {0.375, 2, "0,38"},
        {1.005, 2, "1,00"}, // 1.005 is below
        {-3.14159, 3, "-3,142"},
        {1234567.891, 2, "1234567,89"}, // no thousands
        {-0.001, 2, "0,00"},
        {2.5, 0, "3"},
        {1e20, 1, "100000000000000000000,0"},
        {9.5, 0, "10"},
        {-99.5, 0, "-100"},
        {-0.125, 2, "-0,13"},
        {0.05f, 2, "0,05"},
        {0.95f, 2, "0,95"},
        {5.55f, 2, "5,55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.v, c.decimals), QString::fromLatin1(c.text));
    }
    // No reformatting state is kept: the separator in force at the call is the one written.
    SetDecimalSeparator(u'.');
    EXPECT_EQ(FormatFixed(2.5, 2), QStringLiteral("2.50"));
}

TEST(Locale, FormatGeneral15) {
    SetDecimalSeparator(u',');
    // Up to 15 digits before the separator stay in fixed notation: 123456789012345 is written out,
    // while 1234567890123456 has 16 and becomes 1,23456789012346E15. Trailing zeros go, so 0.1 +
    // 0.2, slightly above 0.3 as a double, gives 0,3.
    struct {
        double v;
        const char* text;
    } const cases[] = {
        {0, "0"},
        {2.5, "2,5"},
        {-5, "-5"},
        {100000, "100000"},
        {0.1, "0,1"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345, "123456789012345"},
        {1234567890123456, "1,23456789012346E15"},
        {1e15, "1E15"},
        {0.00001, "0,00001"},
        {0.000015, "0,000015"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1,5E-7"},
        {1e300, "1E300"},
        {0.1 + 0.2, "0,3"},
        {999999999999999.9, "1E15"}, // rounding carries into a new digit
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // With 4 as the last argument 0.00001 stays fixed and 0.000001 turns into 1E-6. The calls
        // without it, in the table tests below, already write 0.00005 with an exponent.
        EXPECT_EQ(FormatGeneral(c.v, 15, 1, 4), QString::fromLatin1(c.text));
    }
}

// Labels (2 digits, 3 exponent digits) and range fields (3 digits, 1 exponent digit).
struct FormatCase {
    double value;
    // Text of FormatGeneral(value, 2, 3). The exponent is padded with zeros to three digits: 1234
    // gives 1,2E003.
    const char* p2d3;
    // Text of FormatGeneral(value, 3, 1). One exponent digit is a minimum, not a limit: 1e20 gives
    // 1E20.
    const char* p3d1;
};

// The number of significant digits also decides the notation. 100 needs three digits before the
// separator, so two digits force 1E002 while three allow 100. The choice follows the rounded
// value: 99.96 becomes 100 with two digits and is therefore written 1E002, but 9.96 becomes 10 and
// stays fixed.
const FormatCase kFormatCases[] = {
    {4, "4", "4"},
    {-7.5, "-7,5", "-7,5"},
    {12.5, "13", "12,5"},
    {0.05, "0,05", "0,05"},
    {100, "1E002", "100"},
    {-400, "-4E002", "-400"},
    {1234, "1,2E003", "1,23E3"},
    {0.00005, "5E-005", "5E-5"},
    {2.98507, "3", "2,99"},
    {0, "0", "0"},
    {99.96, "1E002", "100"}, // carry out of the first digit
    {9.96, "10", "9,96"},    // carry within fixed notation
    {0.0001, "0,0001", "0,0001"},
    {0.995024, "1", "0,995"},
    {2.5, "2,5", "2,5"},
    {1e20, "1E020", "1E20"},
    {-0.25, "-0,25", "-0,25"},
    {3.0e38, "3E038", "3E38"},
};

TEST(FormatGeneral, TableWithComma) {
    SetDecimalSeparator(QLatin1Char(','));
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(FormatGeneral(c.value, 2, 3), QString::fromLatin1(c.p2d3)) << c.value;
        EXPECT_EQ(FormatGeneral(c.value, 3, 1), QString::fromLatin1(c.p3d1)) << c.value;
    }
}

TEST(FormatGeneral, TableWithPoint) {
    SetDecimalSeparator(QLatin1Char('.'));
    for (const FormatCase& c : kFormatCases) {
        // The table is written with commas; swapping them for points gives the texts expected
        // here, since a comma has no other use in them.
        EXPECT_EQ(FormatGeneral(c.value, 2, 3), QString::fromLatin1(c.p2d3).replace(',', '.'))
            << c.value;
        EXPECT_EQ(FormatGeneral(c.value, 3, 1), QString::fromLatin1(c.p3d1).replace(',', '.'))
            << c.value;
    }
}

// Runs under LC_ALL=de_DE.UTF-8 as its own ctest entry; skipped elsewhere.
TEST(GermanLocale, SeparatorIsCommaAndCLocaleDoesNotLeak) {
    if (QLocale::system().decimalPoint() != QStringLiteral(","))
        GTEST_SKIP() << "no German locale in this environment";
    // Qt has set the C locale from the environment.
    const char* cLocale = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(cLocale, nullptr);
    // Holds as long as no override is in force, so the comma here comes from the system.
    EXPECT_EQ(DecimalSeparator(), QChar(u','));
    EXPECT_EQ(FormatFixed(2.5, 2), QStringLiteral("2,50"));
    EXPECT_EQ(FormatGeneral(1234.5, 15, 1, 4), QStringLiteral("1234,5"));
    // An override wins over the German system in both formatters.
    SetDecimalSeparator(u'.');
    EXPECT_EQ(FormatFixed(2.5, 2), QStringLiteral("2.50"));
    EXPECT_EQ(FormatGeneral(-1.5e-7, 15, 1, 4), QStringLiteral("-1.5E-7"));
}

// English writes a decimal point even where the regional settings write a comma; German keeps
// the system's comma. Numbers typed with either separator read the same in both languages.
TEST(GermanLocale, EnglishWritesAPointGermanTheSystemsComma) {
    if (QLocale::system().decimalPoint() != QStringLiteral(","))
        GTEST_SKIP() << "no German locale in this environment";
    struct Case {
        TLanguage language;
        const char* fixed;   // FormatFixed(2.5, 2)
        const char* general; // FormatGeneral(-1.5e-7, 15, 1, 4)
        const char* label;   // FormatGeneral(1234.5, 2, 3)
    };
    // English comes first, so the German round also shows that the point does not stick once the
    // language changes back.
    for (const Case& c : {Case{TLanguage::English, "2.50", "-1.5E-7", "1.2E003"},
                          Case{TLanguage::German, "2,50", "-1,5E-7", "1,2E003"}}) {
        InstallLanguage(c.language);
        EXPECT_EQ(FormatFixed(2.5, 2), QString::fromLatin1(c.fixed));
        EXPECT_EQ(FormatGeneral(-1.5e-7, 15, 1, 4), QString::fromLatin1(c.general));
        EXPECT_EQ(FormatGeneral(1234.5, 2, 3), QString::fromLatin1(c.label));
        for (const char* typed : {"0.25", "0,25", " -2.5E-1"}) {
            double value = 0;
            bool overflow = false;
            // 0 is the result for a text that was accepted; the number itself comes back through
            // value.
            EXPECT_EQ(ReadNumberText(QString::fromLatin1(typed), value, overflow), 0) << typed;
            // The sign is dropped because the third text, with a leading blank and an exponent,
            // reads as -0.25.
            EXPECT_EQ(std::fabs(value), 0.25) << typed;
        }
    }
}

// Dates in the boxes and on the worksheet speak the interface's language with a four-digit
// year, whatever the system's locale (under C it would give "2 Jan 2027"; German's short form
// "02.01.27").
TEST(Locale, DatesInTheInterfacesLanguage) {
    // The 31 seconds show that the time is cut to minutes: 15:25.
    const QDateTime time(QDate(2027, 1, 2), QTime(15, 25, 31));
    InstallLanguage(TLanguage::German);
    EXPECT_EQ(LongDateText(time.date()), QStringLiteral("2. Januar 2027"));
    EXPECT_EQ(DateTimeText(time), QStringLiteral("2. Januar 2027, 15:25"));
    InstallLanguage(TLanguage::English);
    EXPECT_EQ(DateTimeText(time), QStringLiteral("2 January 2027, 15:25"));
    // The language stays installed after the test, so German is put back for those that follow.
    InstallLanguage(TLanguage::German);
}
