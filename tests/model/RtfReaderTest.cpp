// SPDX-License-Identifier: GPL-3.0-or-later
// The rich-text reader of the help window: structure, formatting, characters, refused input,
// hostile input and the program's own help text.

#include "model/RtfReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#ifndef KURVILO_DATA_DIR
#error "KURVILO_DATA_DIR must name the sources' data folder"
#endif
#ifndef KURVILO_RTF_CORPUS_DIR
#error "KURVILO_RTF_CORPUS_DIR must name the fuzzer's seed inputs"
#endif

namespace {

// The bytes of a literal, embedded NULs included.
template <std::size_t N> QByteArray Bytes(const char (&s)[N]) {
    return QByteArray(s, static_cast<qsizetype>(N - 1));
}

QString Plain(const QByteArray& rtf) {
    QTextDocument doc;
    QString error;
    EXPECT_TRUE(ReadRtf(rtf, doc, &error)) << error.toStdString();
    // The paragraphs' raw texts (toPlainText would turn line breaks and fixed blanks into
    // plain ones).
    QString text;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        text += (b == doc.begin() ? QString() : QStringLiteral("\n")) + b.text();
    return text;
}

// The character format of the first fragment that contains `text`.
QTextCharFormat FormatOf(const QTextDocument& doc, const QString& text) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text)) return it.fragment().charFormat();
    ADD_FAILURE() << "no fragment with " << text.toStdString();
    return {};
}

QTextBlock BlockWith(const QTextDocument& doc, const QString& text) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(text)) return b;
    ADD_FAILURE() << "no paragraph with " << text.toStdString();
    return {};
}

// ---- Structure ----------------------------------------------------------------------------

TEST(RtfReader, ParagraphsLinesAndTabs) {
    const struct {
        const char* Rtf;
        const char16_t* Text;
    } cases[] = {
        {R"({\rtf1\ansi Hallo\par Welt})", u"Hallo\nWelt"},
        {"{\\rtf1 a\\\nb\\\r\nc}", u"a\nb\nc"}, // a backslash before a line end is \par
        {"{\\rtf1 eins\r\nzwei}", u"einszwei"}, // line ends of the file are no text
        {R"({\rtf1 a\line b\tab c})", u"a\nb\tc"}, // a line break: a block of its own
        {R"({\rtf1 a\page b\sect c\row d\cell e})", u"a\nb\nc\nd\te"},
        {R"({\rtf1 \par\par x})", u"\n\nx"},
        {"  \r\n{\\rtf1 leading blanks}", u"leading blanks"},
        {"\xEF\xBB\xBF{\\rtf1 bom}", u"bom"},
        {R"({\rtf1 drin} draussen)", u"drin"}, // nothing after the outermost group
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plain(c.Rtf), QString::fromUtf16(c.Text)) << c.Rtf;
}

TEST(RtfReader, SkipsTablesPicturesAndOptionalDestinations) {
    const QByteArray rtf =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1 Times;}})"
        R"({\stylesheet{\s1 Heading 1;}}{\info{\title Titel}{\author Jemand}})"
        R"({\*\generator Writer 1.0;}{\*\unknownthing {nested} text})"
        R"({\pict\pngblip 89504e470d0a}{\header Kopf}{\footer Fuss})"
        R"(\f0\fs20 Sichtbar{\*\bkmkstart m}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})";
    EXPECT_EQ(Plain(rtf), QStringLiteral("SichtbarLink"));
}

// ---- Formatting ---------------------------------------------------------------------------

TEST(RtfReader, CharacterFormatsFollowTheGroups) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1 normal {\b fett {\i kursiv}} {\ul unter\ulnone weg} )"
                        R"(\b an\b0 aus x{\super hoch}y{\sub tief}z \i\ul beides\plain schlicht})",
                        doc));
    EXPECT_FALSE(FormatOf(doc, "normal").font().bold());
    EXPECT_TRUE(FormatOf(doc, "fett").font().bold());
    EXPECT_TRUE(FormatOf(doc, "kursiv").font().bold());
    EXPECT_TRUE(FormatOf(doc, "kursiv").font().italic());
    EXPECT_TRUE(FormatOf(doc, "unter").font().underline());
    EXPECT_FALSE(FormatOf(doc, "weg").font().underline());
    EXPECT_TRUE(FormatOf(doc, "an").font().bold());
    EXPECT_FALSE(FormatOf(doc, "aus").font().bold());
    EXPECT_EQ(FormatOf(doc, "hoch").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatOf(doc, "tief").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatOf(doc, "z").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_TRUE(FormatOf(doc, "beides").font().italic());
    EXPECT_TRUE(FormatOf(doc, "beides").font().underline());
    EXPECT_FALSE(FormatOf(doc, "schlicht").font().italic());
    EXPECT_FALSE(FormatOf(doc, "schlicht").font().underline());
}

TEST(RtfReader, FontSizesAndColours) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                        R"(ohne {\fs28 gross} {\cf1 rot} {\cf2 blau} {\cf0 auto} {\cf9 fehlt}})",
                        doc));
    EXPECT_FALSE(FormatOf(doc, "ohne").hasProperty(QTextFormat::FontPointSize));
    EXPECT_DOUBLE_EQ(FormatOf(doc, "gross").fontPointSize(), 14.0);
    EXPECT_EQ(FormatOf(doc, "rot").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOf(doc, "blau").foreground().color(), QColor(0, 0, 255));
    EXPECT_FALSE(FormatOf(doc, "auto").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(FormatOf(doc, "fehlt").hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfReader, FontsFromTheFontTable) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;})"
                        R"(\f2 Times;{\f3{\*\panose 0}Sym;}}\f1 fest \f0 normal \f2 serif )"
                        R"(\f3 sym \f7 fehlt \f1\plain schlicht})",
                        doc));
    EXPECT_EQ(FormatOf(doc, "fest").fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(FormatOf(doc, "serif").fontFamilies().toStringList(), QStringList{"Times"});
    EXPECT_EQ(FormatOf(doc, "sym").fontFamilies().toStringList(), QStringList{"Sym"});
    // The default font, an unknown one and \plain leave the document's font.
    for (const char* text : {"normal", "fehlt", "schlicht"})
        EXPECT_FALSE(FormatOf(doc, text).hasProperty(QTextFormat::FontFamilies)) << text;
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("fest normal serif sym fehlt schlicht"));
}

TEST(RtfReader, TabStopsAndTabDistance) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1\deftab360\tx300\tx150 a\tab b\par\pard c})", doc));
    const QList<QTextOption::Tab> tabs = BlockWith(doc, "a").blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 10.0);
    EXPECT_DOUBLE_EQ(tabs[1].position, 20.0);
    EXPECT_TRUE(BlockWith(doc, "c").blockFormat().tabPositions().isEmpty());
    EXPECT_DOUBLE_EQ(doc.defaultTextOption().tabStopDistance(), 24.0);
    // Without "\deftab" the distance is half an inch.
    ASSERT_TRUE(ReadRtf(R"({\rtf1 x})", doc));
    EXPECT_DOUBLE_EQ(doc.defaultTextOption().tabStopDistance(), 48.0);
}

// Where the text after the paragraph's last tab begins, in pixels from the left edge of the
// text, as the document lays it out.
struct TTabLanding {
    qreal AfterTab = -1;  // the character after the tab
    qreal LineStart = -1; // the beginning of the tab's line
};

TTabLanding LandingAfterLastTab(const char* rtf) {
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setTextWidth(500);
    EXPECT_TRUE(ReadRtf(rtf, doc)) << rtf;
    doc.size(); // lays the document out
    QTextBlock block = doc.lastBlock();
    while (block.isValid() && !block.text().contains(u'\t'))
        block = block.previous();
    const qsizetype tab = block.text().lastIndexOf(u'\t');
    if (tab < 0) {
        ADD_FAILURE() << "no tab in " << rtf;
        return {};
    }
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(static_cast<int>(tab + 1));
    return {layout->position().x() + line.cursorToX(static_cast<int>(tab + 1)),
            layout->position().x() + line.x()};
}

TEST(RtfReader, TabsLandOnTheStopsMeasuredFromTheLeftEdge) {
    const struct {
        const char* Rtf;
        qreal X; // pixels: twips / 15
    } cases[] = {
        // A hanging paragraph: the text after the number begins at the left indent, with
        // and without a tab stop there.
        {R"({\rtf1\pard\li240\fi-240\tx240 1.\tab Text})", 16},
        {R"({\rtf1\pard\li240\fi-240 1.\tab Text})", 16},
        {R"({\rtf1\pard\li1200\fi-1000\tx1200 abs\tab Betrag})", 80},
        {R"({\rtf1\pard\li2600\fi-2400\tx2600 i\tab Text})", 2600 / 15.0},
        // A stop before the hanging indent comes first, the indent next.
        {R"({\rtf1\pard\li600\fi-600\tx150 i\tab i\tab Text})", 40},
        // An indented paragraph: the stop counts from the edge, not from the indent.
        {R"({\rtf1\pard\li240\tx900 +\tab Plus})", 60},
        // Past the last stop the default stops, every \deftab from the edge.
        {R"({\rtf1\deftab720\pard\li300 a\tab b})", 48},
        {R"({\rtf1\deftab720\pard\li240\fi-240\tx240 1.\tab i\tab b})", 48},
        // A tab only after a line break: that line begins at the left indent.
        {R"({\rtf1\pard\li240\fi-240\tx600 1.\line i\tab b})", 40},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LandingAfterLastTab(c.Rtf).AfterTab, c.X, 0.05) << c.Rtf;

    // Where the tab of a hanging paragraph lands, its wrapped lines begin too.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setTextWidth(300);
    ASSERT_TRUE(ReadRtf(R"({\rtf1\pard\li1200\fi-1000\tx1200 abs\tab Ein Text, der lang genug )"
                        R"(ist, um in dieser Breite auf mehrere Zeilen umbrochen zu werden.})",
                        doc));
    doc.size();
    const QTextLayout* layout = doc.begin().layout();
    ASSERT_GE(layout->lineCount(), 2);
    const int afterTab = static_cast<int>(doc.begin().text().indexOf(u'\t')) + 1;
    EXPECT_NEAR(layout->lineAt(0).cursorToX(afterTab), layout->lineAt(1).x(), 0.05);
    EXPECT_NEAR(layout->lineAt(0).x(), 200 / 15.0, 0.05);

    // A first line that would begin left of the edge begins at the edge.
    EXPECT_NEAR(LandingAfterLastTab(R"({\rtf1\pard\li150\fi-600\tx300 a\tab b})").LineStart, 0,
                0.05);
}

TEST(RtfReader, ParagraphAlignmentAndIndents) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1\pard\qc Mitte\par\qr Rechts\par\pard Links\par)"
                        R"(\li300\fi-150\sa60 Einzug\par\pard\qj Block})",
                        doc));
    EXPECT_EQ(BlockWith(doc, "Mitte").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(BlockWith(doc, "Rechts").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(BlockWith(doc, "Links").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    const QTextBlockFormat indented = BlockWith(doc, "Einzug").blockFormat();
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 20.0);
    EXPECT_DOUBLE_EQ(indented.textIndent(), -10.0);
    EXPECT_DOUBLE_EQ(indented.bottomMargin(), 4.0);
    // The last paragraph needs no \par to get its format.
    EXPECT_EQ(BlockWith(doc, "Block").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
    EXPECT_DOUBLE_EQ(BlockWith(doc, "Block").blockFormat().leftMargin(), 0.0);
}

// A line break continues the paragraph in a block of its own: no space between, no
// first-line indent, the paragraph's spacing before its first and after its last line.
TEST(RtfReader, LineBreaksContinueTheParagraph) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1\pard\li300\fi-150\sb60\sa120 eins\line zwei\u8232?drei\par )"
                        R"(vier})",
                        doc));
    const struct {
        const char* Text;
        qreal Before, After, First;
    } blocks[] = {{"eins", 4, 0, -10}, {"zwei", 0, 0, 0}, {"drei", 0, 8, 0}, {"vier", 4, 8, -10}};
    ASSERT_EQ(doc.blockCount(), 4);
    for (const auto& b : blocks) {
        const QTextBlock block = BlockWith(doc, b.Text);
        EXPECT_EQ(block.text(), QString::fromLatin1(b.Text));
        const QTextBlockFormat f = block.blockFormat();
        EXPECT_DOUBLE_EQ(f.leftMargin(), 20.0) << b.Text;
        EXPECT_DOUBLE_EQ(f.topMargin(), b.Before) << b.Text;
        EXPECT_DOUBLE_EQ(f.bottomMargin(), b.After) << b.Text;
        EXPECT_DOUBLE_EQ(f.textIndent(), b.First) << b.Text;
        EXPECT_FALSE(block.text().contains(QChar::LineSeparator)) << b.Text;
    }
}

// ---- Characters ---------------------------------------------------------------------------

TEST(RtfReader, CharactersOfTheCodePageAndUnicode) {
    const struct {
        const char* Rtf;
        const char16_t* Text;
    } cases[] = {
        {R"({\rtf1 \'c4nderung f\'fcr Gr\'f6\'dfe})", u"Änderung für Größe"},
        {R"({\rtf1 \'80 \'84\'93})", u"€ „“"},
        {"{\\rtf1 roh \xe4\xf6\xfc}", u"roh äöü"},
        {R"({\rtf1 \u8364?uro})", u"€uro"},
        {R"({\rtf1 \uc2\u8364\'80\'80x})", u"€x"},
        {R"({\rtf1 \uc0\u8364 x})", u"€x"},
        {R"({\rtf1 {\uc3\u8364 abc}d\u8364?e})", u"€d€e"}, // \uc belongs to its group
        {R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"},   // a pair in signed form
        {R"({\rtf1 \u-10179?x})", u"\uFFFDx"},             // half a pair
        {R"({\rtf1 \u99999999999?x})", u"\uFFFDx"},
        {R"({\rtf1 \{ \} \\ a\~b\_c\-d})", u"{ } \\ a\u00A0b\u2011cd"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        {R"({\rtf1 \'4 \'zz ok})", u" zz ok"}, // a broken hex code shows nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plain(c.Rtf), QString::fromUtf16(c.Text)) << c.Rtf;
}

// ---- Refused input ------------------------------------------------------------------------

TEST(RtfReader, NoRtfIsRefusedAndLeavesTheDocument) {
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("Hallo"), QByteArray("{\\rt"), QByteArray("rtf1 {\\rtf1 x}"),
          QByteArray("<html>{\\rtf1</html>"), Bytes("\0{\\rtf1 x}")}) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("RichEdit1"));
        QString error;
        EXPECT_FALSE(ReadRtf(bytes, doc, &error)) << bytes.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("RichEdit1"));
    }
}

TEST(RtfReader, TooLargeIsRefusedUnread) {
    QByteArray bytes("{\\rtf1 ");
    bytes.resize(MaxRtfBytes + 1, 'x');
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("alt"));
    EXPECT_FALSE(ReadRtf(bytes, doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("alt"));
}

// ---- Hostile input ------------------------------------------------------------------------

TEST(RtfReader, BrokenStructureIsToleratedAndCutShort) {
    const struct {
        QByteArray Rtf;
        const char16_t* Text;
    } cases[] = {
        {R"({\rtf1 a}}}}} b)", u"a"},
        {R"({\rtf1 {{{ offen)", u" offen"},
        {R"({\rtf1)", u""},
        {R"({\rtf1 \)", u""},
        {R"({\rtf1 a\u)", u"a"},
        {R"({\rtf1 a\'e)", u"a"},
        {R"({\rtf1 a\b-)", u"a-"},
        {Bytes("{\\rtf1 a\0b\0\x01\x1f"
               "c}"),
         u"abc"},
        {QByteArray("{\\rtf1 \\'00\\'09\\u0?x}"), u"\tx"},
        {QByteArray("{\\rtf1 \\'81\\'7f\x8d\\u144?x}"), u"x"}, // undefined in the code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plain(c.Rtf), QString::fromUtf16(c.Text)) << c.Rtf.toStdString();
}

TEST(RtfReader, OverlongParagraphsAreContinuedInNewOnes) {
    QByteArray rtf("{\\rtf1 ");
    rtf += QByteArray(12'000, 'w') + "\\par Ende}";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, doc));
    EXPECT_EQ(doc.blockCount(), 4);
    EXPECT_EQ(doc.toPlainText().count(u'w'), 12'000); // no character is lost
    EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("Ende"));
}

TEST(RtfReader, DeeplyNestedGroupsRestoreTheFormatOfTheOuterGroup) {
    const int depth = 100'000;
    QByteArray rtf("{\\rtf1 ");
    rtf += QByteArray(depth, '{') + "\\b tief" + QByteArray(depth, '}') + " flach}";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("tief flach"));
    EXPECT_TRUE(FormatOf(doc, "tief").font().bold());
    EXPECT_FALSE(FormatOf(doc, "flach").font().bold());
}

TEST(RtfReader, HugeAndNegativeParametersAreClamped) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1{\colortbl;\red99999999999\green-5\blue300;})"
                        R"(\fs99999999999999999999999 a\fs-7 b\li-99999999999 )"
                        R"(\fi99999999999\sb-1\uc-5\u65 c\cf99999999999 d\cf1 e\par})",
                        doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("abAcde\n"));
    EXPECT_DOUBLE_EQ(FormatOf(doc, "a").fontPointSize(), 72.0);
    EXPECT_DOUBLE_EQ(FormatOf(doc, "b").fontPointSize(), 6.0);
    EXPECT_EQ(FormatOf(doc, "e").foreground().color(), QColor(255, 0, 255));
    const QTextBlockFormat f = BlockWith(doc, "abAcde").blockFormat();
    EXPECT_GE(f.leftMargin(), 0.0);
    EXPECT_LE(f.textIndent(), 1000.0);
}

// Numbers no help text needs reach the document within what it can show: the text is
// there, and the document lays out in the help window's width.
TEST(RtfReader, HostileNumbersAreKeptWithinWhatAHelpTextNeeds) {
    const struct {
        const char* Rtf;
        qreal PointSize;   // of "Text"; 0: the document's own
        qreal Left, Right; // pixels
        qreal First, Before, After;
        qreal FirstTab; // pixels from the line's beginning; -1: none
        qreal DefaultTab;
    } cases[] = {
        // the program's own hanging paragraphs stay as they are
        {R"({\rtf1\pard\li2600\fi-2400\tx2600 i\tab Text})", 0, 2600 / 15.0, 0, -160, 0, 0,
         2400 / 15.0, 48},
        {R"({\rtf1\fs2 Text})", 6, 0, 0, 0, 0, 0, -1, 48},
        {R"({\rtf1\fs1000 Text})", 72, 0, 0, 0, 0, 0, -1, 48},
        {R"({\rtf1\fs-24 Text})", 6, 0, 0, 0, 0, 0, -1, 48},
        {R"({\rtf1\li99999\ri99999 Text})", 0, 288, 96, 0, 0, 0, -1, 48},
        {R"({\rtf1\li4320\ri2880\fi2880 Text})", 0, 288, 0, 96, 0, 0, -1, 48},
        {R"({\rtf1\li1000\fi-99999 Text})", 0, 1000 / 15.0, 0, -1000 / 15.0, 0, 0, -1, 48},
        {R"({\rtf1\sb99999\sa99999 Text})", 0, 0, 0, 0, 96, 96, -1, 48},
        {R"({\rtf1\tx99999 a\tab Text})", 0, 0, 0, 0, 0, 0, 576, 48},
        {R"({\rtf1\deftab1 a\tab Text})", 0, 0, 0, 0, 0, 0, -1, 4},
        {R"({\rtf1\deftab99999 a\tab Text})", 0, 0, 0, 0, 0, 0, -1, 192},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        doc.setTextWidth(530);
        ASSERT_TRUE(ReadRtf(c.Rtf, doc)) << c.Rtf;
        EXPECT_GT(doc.size().height(), 0) << c.Rtf;
        const QTextBlock block = BlockWith(doc, "Text");
        const QTextCharFormat chars = FormatOf(doc, "Text");
        if (c.PointSize > 0)
            EXPECT_DOUBLE_EQ(chars.fontPointSize(), c.PointSize) << c.Rtf;
        else
            EXPECT_FALSE(chars.hasProperty(QTextFormat::FontPointSize)) << c.Rtf;
        const QTextBlockFormat f = block.blockFormat();
        EXPECT_NEAR(f.leftMargin(), c.Left, 1e-9) << c.Rtf;
        EXPECT_NEAR(f.rightMargin(), c.Right, 1e-9) << c.Rtf;
        EXPECT_NEAR(f.textIndent(), c.First, 1e-9) << c.Rtf;
        EXPECT_NEAR(f.topMargin(), c.Before, 1e-9) << c.Rtf;
        EXPECT_NEAR(f.bottomMargin(), c.After, 1e-9) << c.Rtf;
        if (c.FirstTab >= 0) {
            ASSERT_FALSE(f.tabPositions().isEmpty()) << c.Rtf;
            EXPECT_NEAR(f.tabPositions().first().position, c.FirstTab, 1e-9) << c.Rtf;
        }
        EXPECT_NEAR(doc.defaultTextOption().tabStopDistance(), c.DefaultTab, 1e-9) << c.Rtf;
        // The text has room in the window: its first line is at least 100 pixels wide.
        const QTextLayout* layout = block.layout();
        ASSERT_GT(layout->lineCount(), 0) << c.Rtf;
        EXPECT_GE(layout->lineAt(0).width(), 100) << c.Rtf;
    }
}

TEST(RtfReader, HostileCountsAreKeptWithinWhatAHelpTextNeeds) {
    const struct {
        const char* Rtf;
        const char16_t* Text;
    } cases[] = {
        // "\ucN" beyond four fallback characters eats no more of the text
        {R"({\rtf1\uc200\u8364 abcdefgh})", u"€efgh"},
        {R"({\rtf1\uc99999999999\u8364 abcdefgh})", u"€efgh"},
        {R"({\rtf1\uc-3\u8364 abc})", u"€abc"},
        // "\bin" longer than the file skips the rest and no more
        {R"({\rtf1 a\bin99999999999999999999 b})", u"a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plain(c.Rtf), QString::fromUtf16(c.Text)) << c.Rtf;

    // A colour table longer than any help text needs: the first entries are used, "\cfN"
    // past them is the default colour.
    QByteArray colours(R"({\rtf1{\colortbl;\red0\green128\blue0;)");
    for (int i = 0; i < 100'000; ++i)
        colours += R"(\red255\green0\blue0;)";
    colours += R"(}{\cf1 gruen}{\cf255 rot}{\cf256 ohne}{\cf99999999 auch}})";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(colours, doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("gruenrotohneauch"));
    EXPECT_EQ(FormatOf(doc, "gruen").foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(FormatOf(doc, "rot").foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(FormatOf(doc, "ohne").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(FormatOf(doc, "auch").hasProperty(QTextFormat::ForegroundBrush));
}

// Qt's font cache, once it holds more than 256 fonts and 8 MB, throws every font that is
// out of use away at once whenever it gets a new one, also in the middle of laying out a
// line. A program that shows many texts comes there; a test gets there by holding fonts.
class FullFontCache : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static std::vector<QFont> held;
        if (!held.empty()) return;
        for (int family = 0; family < 8; ++family)
            for (int px = 4; px < 200; ++px) {
                QFont f(QStringLiteral("Kurvilo Halter %1").arg(family));
                f.setPixelSize(px);
                f.setBold(px % 2 == 0);
                QFontMetrics(f).horizontalAdvance(QStringLiteral("Wx\u00e4\u20ac\u0416"));
                held.push_back(f);
            }
    }

    // Lays `rtf` out as the help window does.
    static void Show(const QByteArray& rtf) {
        QTextDocument doc;
        doc.setTextWidth(530);
        ASSERT_TRUE(ReadRtf(rtf, doc));
        EXPECT_GT(doc.size().height(), 0);
    }
};

// Text, then blanks and a tab in other fonts, then a line break in a font new to the cache:
// Qt's line breaking lost the text's font on the way and crashed at the line break.
TEST_F(FullFontCache, LineBreakAfterBlanksInOtherFonts) {
    QByteArray rtf(R"({\rtf1{\fonttbl)");
    for (int i = 1; i < 256; ++i)
        rtf += QStringLiteral(R"({\f%1 Kurvilo Neu %1;})").arg(i).toLatin1();
    rtf += "}";
    for (int i = 1; i + 2 < 256; i += 3)
        rtf += QStringLiteral(R"(x{\super 2}{\f%1\b  }{\f%2 \tab}{\f%3 \line}y\par )")
                   .arg(i)
                   .arg(i + 1)
                   .arg(i + 2)
                   .toLatin1();
    rtf += "}";
    Show(rtf);
}

// The inputs the fuzzer keeps (the one that crashed Qt after 565,000 others among them),
// behind "{\rtf1 " as the fuzzer reads them.
TEST_F(FullFontCache, TheFuzzersInputs) {
    const QDir corpus(QStringLiteral(KURVILO_RTF_CORPUS_DIR));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_TRUE(names.contains(QStringLiteral("help-text-layout-crash.rtf")));
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        SCOPED_TRACE(name.toStdString());
        Show(QByteArray("{\\rtf1 ") + file.readAll());
    }
}

TEST(RtfReader, BinaryDataIsSkipped) {
    const struct {
        QByteArray Rtf;
        const char16_t* Text;
    } cases[] = {
        {R"({\rtf1 a\bin5 {}\}{ b})", u"a b"},        {Bytes("{\\rtf1 a\\bin3 \0\xff}c}"), u"ac"},
        {R"({\rtf1 a\bin999999999999 {{{{})", u"a"},  {R"({\rtf1 a\bin-5 b})", u"ab"},
        {R"({\rtf1 a{\*\blob\bin4 }}}}x}b})", u"ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plain(c.Rtf), QString::fromUtf16(c.Text)) << c.Rtf.toStdString();
}

// A file of about 10 MB made of `unit` repeated, behind "{\rtf1 ".
QByteArray TenMegabytesOf(const QByteArray& unit) {
    QByteArray rtf("{\\rtf1 ");
    rtf.reserve(10 * 1024 * 1024 + 64);
    while (rtf.size() < 10 * 1024 * 1024)
        rtf += unit;
    return rtf;
}

TEST(RtfReader, TenMegabyteFilesAreReadOrCutShort) {
    QByteArray endlessWord("{\\rtf1 \\");
    endlessWord += QByteArray(10 * 1024 * 1024, 'w') + " Text}";
    QByteArray randomBytes("{\\rtf1 ");
    randomBytes.resize(10 * 1024 * 1024);
    auto* rng = QRandomGenerator::global();
    for (qsizetype i = 7; i < randomBytes.size(); ++i)
        randomBytes[i] = static_cast<char>(rng->bounded(256));
    const struct {
        const char* Name;
        QByteArray Rtf;
    } cases[] = {
        {"plain text", TenMegabytesOf("Kurvilo ")},
        {"paragraphs", TenMegabytesOf("\\par ")},
        {"format changes", TenMegabytesOf("{\\b a}{\\i b}")},
        {"open groups", TenMegabytesOf("{")},
        {"closed groups", TenMegabytesOf("{}")},
        {"unicode", TenMegabytesOf("\\u8364?")},
        {"control words", TenMegabytesOf("\\qc\\fs20\\cf3\\li100 ")},
        {"skipped", QByteArray("{\\rtf1{\\*\\x ") + TenMegabytesOf("skip {\\b x} ") + "}}"},
        {"endless word", endlessWord},
        {"random bytes", randomBytes},
    };
    for (const auto& c : cases) {
        // Read into a shown text view, as the help window does: the figure includes the
        // layout and the first paint.
        QTextEdit view;
        view.resize(530, 532);
        view.show();
        QTextDocument& doc = *view.document();
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(ReadRtf(c.Rtf, doc)) << c.Name;
        doc.size();
        QCoreApplication::processEvents();
        const qint64 ms = timer.elapsed();
        EXPECT_LE(doc.characterCount(), MaxRtfTextChars + MaxRtfParagraphs + 1) << c.Name;
        EXPECT_LE(doc.blockCount(), MaxRtfParagraphs + 1) << c.Name;
        std::cout << "[ figure   ] " << c.Name << ": " << ms << " ms, " << doc.blockCount()
                  << " paragraphs, " << doc.characterCount() << " characters\n";
    }
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(endlessWord, doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Text"));
}

// ---- Files --------------------------------------------------------------------------------

TEST(RtfReader, LoadingAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Hilfe.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({\rtf1 Erste Fassung})");
    file.close();

    QTextDocument doc;
    doc.setPlainText(QStringLiteral("RichEdit1"));
    QString error;
    ASSERT_TRUE(LoadRtfFile(path, doc, &error)) << error.toStdString();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Erste Fassung"));

    // A changed file is read anew.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({\rtf1 Zweite Fassung})");
    file.close();
    ASSERT_TRUE(LoadRtfFile(path, doc, &error));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Zweite Fassung"));
}

TEST(RtfReader, MissingUnreadableOrForeignFilesLeaveTheDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("text.rtf"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Nur Text, kein RTF");
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.rtf")));
    for (const QString& path : {dir.filePath(QStringLiteral("fehlt.rtf")), text,
                                dir.filePath(QStringLiteral("ordner.rtf"))}) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("RichEdit1"));
        QString error;
        EXPECT_FALSE(LoadRtfFile(path, doc, &error)) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("RichEdit1"));
    }
}

// ---- The program's help text ----------------------------------------------------------------

TEST(RtfReader, TheHelpTextReadsWell) {
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(LoadRtfFile(QStringLiteral(KURVILO_DATA_DIR "/Hilfe.rtf"), doc, &error))
        << error.toStdString();
    const QString text = doc.toPlainText();
    // Nothing of the markup shows.
    for (const char16_t* markup : {u"\\", u"\uFFFD", u"Arial", u"Courier", u"rtf", u"Titel"})
        EXPECT_FALSE(text.contains(QString::fromUtf16(markup)))
            << QString::fromUtf16(markup).toStdString();
    for (const char16_t* word :
         {u"Hilfe für Kurvilo", u"2^3^2", u"Verschieben nach oben", u"Spiegeln an der y-Achse",
          u"untere hochspiegeln", u"rechte linksspiegeln", u"Quotient f / h", u"Protokoll",
          u"Änderung übernehmen", u"sqrt", u"normal", u"arctan", u"pi", u"( ), [ ] und { }"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(word)))
            << QString::fromUtf16(word).toStdString();
    EXPECT_TRUE(FormatOf(doc, "Hilfe für Kurvilo").font().bold());
    EXPECT_GT(doc.blockCount(), 10);
}

} // namespace

namespace {

// Each paragraph's look: alignment, indents, and the format its text starts with.
std::vector<std::string> ParagraphLooks(const QTextDocument& doc) {
    std::vector<std::string> looks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        const QTextCharFormat cf = b.begin().fragment().charFormat();
        looks.push_back(std::to_string(static_cast<int>(bf.alignment())) + " " +
                        std::to_string(bf.leftMargin()) + " " + std::to_string(bf.textIndent()) +
                        (cf.fontWeight() > QFont::Normal ? " bold " : " ") +
                        std::to_string(cf.fontPointSize()) + (cf.fontItalic() ? " italic" : ""));
    }
    return looks;
}

} // namespace

// The English help text is the German one translated: it reads without fault and has the same
// paragraphs, with the same looks, in the same order.
TEST(RtfReader, EnglishHelpHasTheGermanOnesStructure) {
    QTextDocument german, english;
    QString error;
    ASSERT_TRUE(LoadRtfFile(QStringLiteral(KURVILO_DATA_DIR "/Hilfe.rtf"), german, &error))
        << error.toStdString();
    ASSERT_TRUE(LoadRtfFile(QStringLiteral(KURVILO_DATA_DIR "/Hilfe.en.rtf"), english, &error))
        << error.toStdString();
    EXPECT_EQ(ParagraphLooks(english), ParagraphLooks(german));
    EXPECT_TRUE(english.toPlainText().startsWith(QStringLiteral("Help for Kurvilo\n")));
}
