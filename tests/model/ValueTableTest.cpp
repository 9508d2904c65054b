// SPDX-License-Identifier: GPL-3.0-or-later
// The value table: rows at multiples of the step, undefined cells, the copied text and the
// limits of step and size.

#include "model/ValueTable.h"
#include "engine/TTBaum.h"
#include "model/SpecialPoints.h"
#include "toolkit/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Checks a value table from its terms to the copied text. The fixture sets a decimal comma before
// each test, so a test that switches to a point does not affect the next. Columns built from term
// strings go into BuildValueTable, and the tests compare the resulting x values, message and text.
class ValueTableTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(u','); }
    TValueColumn Column(const char* title, const char* term) {
        auto tree = std::make_shared<TTBaum>(term);
        // The lambda shares ownership of the tree, so the term lives as long as the column's
        // function does.
        return {QString::fromLatin1(title), [tree](double x) { return TermValue(*tree, x); }};
    }
};

TEST_F(ValueTableTest, RowsAtMultiplesOfTheStepWithUndefinedCells) {
    const TValueTable t =
        BuildValueTable(-1.2, 1, 0.5, {Column("f(x)", "1/x"), Column("g(x)", "x^2")});
    EXPECT_TRUE(t.Message.isEmpty());
    // The rows start at the first multiple of 0.5 inside the range, -1, and not at the start -1.2.
    EXPECT_EQ(t.X, (std::vector<double>{-1, -0.5, 0, 0.5, 1}));
    EXPECT_EQ(ValueTableText(t), u"x\tf(x)\tg(x)\n"
                                 "-1\t-1\t1\n"
                                 "-0,5\t-2\t0,25\n"
                                 "0\t–\t0\n"
                                 "0,5\t2\t0,25\n"
                                 "1\t1\t1\n"_qs);
}

TEST_F(ValueTableTest, NineDigitsAndTheLocalesSeparator) {
    SetDecimalSeparator(u'.');
    const TValueTable t = BuildValueTable(0.1, 0.35, 0.1, {Column("h(x)", "x/3")});
    // Nine significant digits, leading zeros not counted; 0.4 would lie beyond 0.35.
    EXPECT_EQ(ValueTableText(t), u"x\th(x)\n0.1\t0.0333333333\n0.2\t0.0666666667\n0.3\t0.1\n"_qs);
    EXPECT_EQ(ValueCellText(std::nullopt), u"–"_qs);
    EXPECT_EQ(ValueCellText(1e-20), u"1E-20"_qs);
}

TEST_F(ValueTableTest, TenThousandRowsAtMostAndAClearMessage) {
    EXPECT_EQ(BuildValueTable(0, 9999, 1, {}).X.size(), 10000u);
    // 0 to 10000 counts both ends, so 10001 rows; 10 / 1e-300 is about 1e301, more than an integer
    // type holds.
    for (auto [from, to, step] : {std::tuple{0.0, 10000.0, 1.0}, {-5.0, 5.0, 1e-300}}) {
        const TValueTable t = BuildValueTable(from, to, step, {Column("f(x)", "x")});
        EXPECT_TRUE(t.X.empty());
        EXPECT_EQ(t.Message, u"Die Wertetabelle hätte mehr als 10 000 Zeilen. Bitte eine "
                             "größere Schrittweite wählen."_qs);
        EXPECT_EQ(ValueTableText(t), t.Message + u'\n');
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with everything, so a plain step <= 0 test would let it through.
    for (double step : {0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
        const TValueTable t = BuildValueTable(-5, 5, step, {});
        EXPECT_TRUE(t.X.empty());
        EXPECT_EQ(t.Message, u"Die Schrittweite muss eine Zahl größer als 0 sein."_qs);
    }
    EXPECT_FALSE(BuildValueTable(5, -5, 1, {}).Message.isEmpty());
    EXPECT_FALSE(BuildValueTable(nan, 5, 1, {}).Message.isEmpty());
}

} // namespace
