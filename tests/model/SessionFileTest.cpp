// SPDX-License-Identifier: GPL-3.0-or-later
// Session files: what is written reads back as the same session, every kind of bad file is
// refused with a reason and leaves the session alone, and a failed save leaves the old file
// whole.

#include "FileFaults.h"
#include "model/SessionFile.h"
#include "model/LogEntry.h"
#include "toolkit/Language.h"
#include "toolkit/Quote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <unistd.h>

namespace {

// The example of the format's description, with a typed amount and a not-xor graph added.
constexpr char kExample[] = R"json({
  "format": "kurvilo-sitzung",
  "version": 1,
  "f": "x^3-x",
  "h": "",
  "change": "nach-rechts",
  "position": 40,
  "levels": ["einfache-aenderung", "x-ersetzen"],
  "ranges": { "x": [-5, 5], "y": [-5, 5] },
  "log": ["a) f(x) = x^3-x", "b) f(x) = (x-2)^3-(x-2)"],
  "picture": {
    "graphs": [ { "term": "x^3-x", "color": "#0000ff", "width": 2 },
                { "term": "(x-2)^3-(x-2)", "color": "#ff0000", "width": 2 } ],
    "texts":  [ { "text": "a)", "x": 1.5, "y": 2.0 } ]
  }
})json";

// The search piece must occur in the example; otherwise the expectation fails and prints it, so a
// case whose piece no longer matches the example cannot quietly test the unaltered text.
// QByteArray::replace changes each occurrence, so the piece has to be long enough to name one
// spot: "\"width\": 2" alone would hit both graphs, which is why the cases for Graph 2 put its
// colour in front. The result is returned by value, so a case may chain further replacements onto
// it.
QByteArray Replaced(const char* from, const char* to) {
    QByteArray text(kExample);
    EXPECT_TRUE(text.contains(from)) << from;
    return text.replace(from, to);
}

// A session that differs from a fresh one in every field.
TSession RichSession() {
    TSession s;
    s.F = QStringLiteral("2*sin(x)+x^2/3");
    s.H = QString();
    s.Change = TChangeKind::YStrecken;
    s.Position = 47;
    s.Amount = 3.37f; // typed between the positions 47 (3.35) and 48 (3.4)
    // Bits 0, 1 and 3 are set and bit 2 is left out. The gap shows that groups are written by
    // their own names and not as a count: the file must list three levels, the last of them
    // "zwei-funktionen".
    s.ShownGroups = 0x0B;
    s.LogLetter = 'y'; // the letters run on past 'z'
    // Four entries from 'y' on take the letter beyond 'z'. The terms are one that parses, an empty
    // one, one that does not parse and one of characters that JSON must escape or encode. Log
    // terms are kept as text: "x^" is taken here, while the same "x^" in "f" refuses the file.
    for (const char* t : {"x^3-x", "", "x^", "\"\\€"})
        s.AppendLogEntry(QString::fromUtf8(t));
    s.GraphColorIndex = 3;
    // Bounds such as 3.1f and -0.001f have no exact binary value, so they come back equal only if
    // the file gives enough digits. The two axes also differ in size by far, which would show a
    // mix-up of x and y.
    s.Picture.Ranges = {-7.25f, 3.1f, -0.001f, 1.0e6f};
    // The three graphs differ in width, mode, letter and dash, and only the second has a letter
    // and a dash pattern. This shows that optional values stay with their own graph and do not
    // spill over to the next one. The comma in "3,37" must come back as typed.
    s.Picture.Graphs = {{QStringLiteral("x^3-x"), clBlue, TPenMode::pmCopy, 1},
                        {QStringLiteral("2*(x/3,37)"), clFuchsia, TPenMode::pmCopy, 3,
                         QStringLiteral("b)"), TDashPattern{{12, 4, 2, 4}, 4}},
                        {QStringLiteral("abs(x)"), 0x123456, TPenMode::pmNotXor, 2}};
    s.Picture.Texts = {{QStringLiteral("a)"), 1.5f, 0.1f},
                       {QStringLiteral("b) f(x) = \"quote\" \\ € ä"), -7.0f, 1e-30f}};
    return s;
}

// A session that must stay as it is when a file is refused.
TSession Sentinel() {
    TSession s = RichSession();
    // Only F differs from RichSession. Without that difference, a file holding RichSession could
    // be read into the sentinel unnoticed, as both would compare equal.
    s.F = QStringLiteral("sentinel");
    return s;
}

// The folder and what is in it go when the object is destroyed, so each test starts with an empty
// folder and leaves nothing behind. File() only joins the path; it creates nothing, which is why
// tests can also use it for files that are to be missing.
struct TempDir {
    QTemporaryDir dir;
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// Opening with WriteOnly empties an existing file first, so a loop can use one path again without
// leftovers of a longer case before it. The file is closed when f goes out of scope, so the bytes
// are on disk before the caller reads them. A failed ASSERT leaves only this function and the
// caller goes on, but the test is marked as failed.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(SessionFile, WrittenSessionReadsBackTheSame) {
    TempDir tmp;
    const TSession original = RichSession();
    const QString path = tmp.File("arbeit.kurvilo");
    QString error;
    ASSERT_TRUE(WriteSessionFile(path, original, &error)) << error.toStdString();
    TSession read = Sentinel();
    ASSERT_TRUE(ReadSessionFile(path, read, &error)) << error.toStdString();
    // Fields are compared one by one before the whole session, so that a failure names the field
    // and prints its value. The comparison of the whole session at the end covers the fields not
    // listed here.
    EXPECT_EQ(read.F, original.F);
    EXPECT_EQ(read.Amount, original.Amount);
    EXPECT_EQ(read.Log, original.Log);
    EXPECT_EQ(read.LogLetter, original.LogLetter);
    EXPECT_EQ(read.Picture, original.Picture);
    EXPECT_EQ(read.GraphColorIndex, 3);
    EXPECT_TRUE(read == original);
    // Written as UTF-8 JSON that any reader takes.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Here the file is read with Qt's own parser and not with ParseSession. A round trip alone
    // would still pass if writer and reader renamed a key together, and sessions saved earlier
    // would then no longer open. These checks pin the names that stand in the file.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_EQ(o.value(QStringLiteral("format")).toString(), QStringLiteral("kurvilo-sitzung"));
    EXPECT_EQ(o.value(QStringLiteral("f")).toString(), original.F);
    EXPECT_EQ(o.value(QStringLiteral("change")).toString(), QStringLiteral("y-strecken"));
    // Only a dashed graph has the key.
    const QJsonArray graphs = o.value(QStringLiteral("picture")).toObject().value(QStringLiteral("graphs")).toArray();
    ASSERT_EQ(graphs.size(), 3);
    EXPECT_FALSE(graphs.at(0).toObject().contains(QStringLiteral("dash")));
    EXPECT_EQ(graphs.at(1).toObject().value(QStringLiteral("dash")).toVariant().toList(),
              QVariantList({12, 4, 2, 4}));
    // ShownGroups is 0x0B, binary 1011: bits 0, 1 and 3 give the first, second and fourth group,
    // in this order.
    EXPECT_EQ(o.value(QStringLiteral("levels")).toVariant().toStringList(),
              QStringList({QStringLiteral("einfache-aenderung"), QStringLiteral("x-ersetzen"),
                           QStringLiteral("zwei-funktionen")}));
}

// A file does not depend on the language it was saved in: written in either language, it
// reads the same in both (terms keep the separator typed, "2*(x/3,37)" among them). A refusal
// speaks the language of the reader, with its separator.
TEST(SessionFile, FilesReadTheSameInEitherLanguage) {
    TempDir tmp;
    const TSession original = RichSession();
    const QString german = tmp.File("deutsch.kurvilo"), english = tmp.File("englisch.kurvilo");
    QString error;
    InstallLanguage(TLanguage::German);
    ASSERT_TRUE(WriteSessionFile(german, original, &error)) << error.toStdString();
    InstallLanguage(TLanguage::English);
    ASSERT_TRUE(WriteSessionFile(english, original, &error)) << error.toStdString();
    QFile a(german), b(english);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Byte equality is stricter than reading back the same: a decimal comma or a translated name
    // in one of the files would show here even if the reader put up with it.
    EXPECT_EQ(a.readAll(), b.readAll());
    // Only the file written under German is read, in both languages. As the bytes of the two files
    // were just found equal, this stands for the other file too.
    for (const TLanguage reader : {TLanguage::English, TLanguage::German}) {
        InstallLanguage(reader);
        TSession read = Sentinel();
        ASSERT_TRUE(ReadSessionFile(german, read, &error)) << error.toStdString();
        EXPECT_TRUE(read == original);
    }
    const QString bad = tmp.File("schlecht.kurvilo");
    // 0.5 is refused as a version and also has a decimal separator, so one message shows both the
    // language of the sentence and its way of writing numbers: 0.5 in English, 0,5 in German.
    WriteBytes(bad, Replaced("\"version\": 1", "\"version\": 0.5"));
    // The language is a setting of the whole process. The loop ends with German, so tests that run
    // after this one in the same process and compare German messages find that language installed.
    // Keep German last when adding a language.
    for (const auto& [reader, want] :
         {std::pair{TLanguage::English, "The file \"schlecht.kurvilo\" is not a Kurvilo session: "
                                        "there is no version 0.5"},
          std::pair{TLanguage::German, "Die Datei \"schlecht.kurvilo\" ist keine Kurvilo-Sitzung: "
                                       "die Version 0,5 gibt es nicht"}}) {
        InstallLanguage(reader);
        TSession s = Sentinel();
        EXPECT_FALSE(ReadSessionFile(bad, s, &error));
        EXPECT_EQ(error, QString::fromUtf8(want));
        EXPECT_TRUE(s == Sentinel());
    }
}

TEST(SessionFile, ExampleOfTheFormatReads) {
    // Starting from the sentinel means that the values expected below must come from the file or
    // from the reader's defaults. The colour cycle, for instance, is 3 in the sentinel and not
    // given in the example, yet has to be 0 afterwards.
    TSession s = Sentinel();
    QString reason;
    ASSERT_TRUE(ParseSession(kExample, s, &reason)) << reason.toStdString();
    EXPECT_EQ(s.F, QStringLiteral("x^3-x"));
    EXPECT_EQ(s.H, QString());
    EXPECT_EQ(s.Change, TChangeKind::NachRechts);
    EXPECT_EQ(s.Position, 40);
    // The amount of "nach-rechts" runs from 0 to 5 over the positions 0 to 100, which is 0.05 a
    // position: 40 * 0.05 = 2.
    EXPECT_EQ(s.Amount, 2.0f); // follows from the position
    // The two levels named in the example set bits 0 and 1, hence 0x03.
    EXPECT_EQ(s.ShownGroups, 0x03);
    EXPECT_EQ(s.Log.size(), 2);
    // The next letter is not stored on its own in the example; it follows from the log, whose last
    // entry is "b)".
    EXPECT_EQ(s.LogLetter, 'c');
    EXPECT_EQ(s.GraphColorIndex, 0);
    ASSERT_EQ(s.Picture.Graphs.size(), 2u);
    // The example has one pure blue and one pure red graph, so a reader that took the colour bytes
    // in the wrong order would swap the two and fail both checks.
    EXPECT_EQ(s.Picture.Graphs[0].Color, clBlue); // "#0000ff" is blue
    EXPECT_EQ(s.Picture.Graphs[1].Color, clRed);
    EXPECT_EQ(s.Picture.Graphs[1].Width, 2);
    EXPECT_EQ(s.Picture.Graphs[1].Mode, TPenMode::pmCopy);
    EXPECT_EQ(s.Picture.Graphs[1].Letter, QString()) << "no letter in a file from before them";
    EXPECT_TRUE(s.Picture.Graphs[1].Dash.Solid()) << "solid in a file from before dashes";
    ASSERT_EQ(s.Picture.Texts.size(), 1u);
    EXPECT_EQ(s.Picture.Texts[0], (TPictureText{QStringLiteral("a)"), 1.5f, 2.0f}));
}

TEST(SessionFile, AmountIsWrittenOnlyWhenThePositionDoesNotGiveIt) {
    // Each row gives a change, its position and amount, whether "amount" has to be in the file,
    // and what is read back. At position 40 "nach-rechts" means 2.0, so 2.0 is left out and 2.01
    // is written. At position 0 "y-stauchen" does not give 0.004, so that value has to be written
    // or it would be lost.
    struct TCase {
        TChangeKind Kind;
        int Position;
        float Amount;
        bool Written;
        float ReadBack;
    } cases[] = {
        {TChangeKind::NachRechts, 40, 2.0f, false, 2.0f},
        {TChangeKind::NachRechts, 40, 2.01f, true, 2.01f},
        {TChangeKind::YStauchen, 100, 1.0f, false, 1.0f},
        {TChangeKind::YStauchen, 0, 0.004f, true, 0.004f},
        // A change without an amount keeps an old one that nothing shows; it is not kept.
        {TChangeKind::Betrag, 40, 2.0f, false, 0.0f},
    };
    for (const TCase& c : cases) {
        TSession s;
        s.ShownGroups = 0x0F;
        s.Change = c.Kind, s.Position = c.Position, s.Amount = c.Amount;
        const QByteArray json = SessionToJson(s);
        // The search covers the whole text, so it relies on the session having no steps in its
        // way: those have keys called "amount" too, and would make the check true for another
        // reason.
        EXPECT_EQ(json.contains("\"amount\""), c.Written) << json.toStdString();
        TSession read;
        ASSERT_TRUE(ParseSession(json, read, nullptr));
        EXPECT_EQ(read.Amount, c.ReadBack) << ChangeId(c.Kind).toStdString();
    }
}

TEST(SessionFile, EveryFloatReadsBackExactly) {
    // Coordinates are floats; the file's decimal texts must give each one back bit for bit.
    TSession s;
    s.ShownGroups = 1;
    // The seed is fixed and the standard lays down the sequence of mt19937, so a failure at some
    // index comes back at the same index on every run.
    std::mt19937 random(4711);
    // The edges of the float range: fractions without a finite binary form, the largest value, the
    // smallest normal and the smallest subnormal one, and negative zero. 16777217 is 2^24 + 1,
    // which a float cannot hold; it is already rounded to 16777216 before it gets into the
    // session.
    const float special[] = {0.1f,
                             1.0f / 3,
                             -2.5e-38f,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             16777217.0f,
                             -0.0f};
    for (const float v : special)
        s.Picture.Texts.push_back({QStringLiteral("a)"), v, -v});
    while (s.Picture.Texts.size() < 20000) {
        // Random bits, not random numbers from an interval, reach all magnitudes alike: an even
        // draw between two bounds would hardly ever give a tiny value. Copying with memcpy is the
        // defined way to see the bits as a float. Infinities and NaNs, about one pattern in 256,
        // are dropped because JSON has no number for them, and the loop draws again until the list
        // is full.
        const std::uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) s.Picture.Texts.push_back({QStringLiteral("a)"), v, v / 7});
    }
    TSession read;
    QString reason;
    ASSERT_TRUE(ParseSession(SessionToJson(s), read, &reason)) << reason.toStdString();
    // The loop below indexes both lists by the same i, so a different length must end the test
    // here and not lead to a read past the end.
    ASSERT_EQ(read.Picture.Texts.size(), s.Picture.Texts.size());
    for (std::size_t i = 0; i < s.Picture.Texts.size(); ++i) {
        ASSERT_EQ(read.Picture.Texts[i].X, s.Picture.Texts[i].X) << i;
        ASSERT_EQ(read.Picture.Texts[i].Y, s.Picture.Texts[i].Y) << i;
    }
}

TEST(SessionFile, UnknownKeysAreIgnored) {
    // Unknown keys are put in at three depths: in the session itself, in both graphs (the
    // replacement hits each of them) and in the text. The first has an object with a list inside,
    // so a whole nested value has to be skipped and not just a plain one.
    QByteArray text(kExample);
    text.replace("\"version\": 1,", "\"version\": 1, \"lehrer\": {\"name\": [1, 2]},");
    text.replace("\"width\": 2 }", "\"width\": 2, \"gestrichelt\": true }");
    text.replace("\"x\": 1.5,", "\"x\": 1.5, \"size\": \"gross\",");
    TSession s;
    QString reason;
    EXPECT_TRUE(ParseSession(text, s, &reason)) << reason.toStdString();
}

// One bad file: Name appears in the trace of a failure, Bytes is the complete content of the file,
// and Reason is UTF-8 text that the German message must contain.
struct TBadFile {
    const char* Name;
    QByteArray Bytes;
    const char* Reason; // a piece of the reason
};

TEST(SessionFile, BadFilesAreRefusedWithTheirReasonAndChangeNothing) {
    // Most rows change a single spot of the example and leave the rest valid, so the refusal can
    // come only from that spot. The table is built before the loop starts: when Replaced does not
    // find its piece, the failure appears without the name of the row, but with the piece itself.
    // Numbers in the reasons have a decimal comma, as the messages are expected in German.
    const TBadFile cases[] = {
        {"empty", "", "die Datei ist leer"},
        {"not JSON", "Hallo", "sie ist kein gültiges JSON (Fehler bei Byte "},
        {"cut off", QByteArray(kExample).left(200), "kein gültiges JSON"},
        {"blanks only", "  \n", "kein gültiges JSON"},
        {"array", "[1, 2]", "kein JSON-Objekt"},
        {"other format", Replaced("kurvilo-sitzung", "tabelle"),
         "sie hat das Format \"tabelle\" statt \"kurvilo-sitzung\""},
        {"no format", Replaced("\"format\": \"kurvilo-sitzung\",", ""), "\"format\" fehlt"},
        {"format a number", Replaced("\"kurvilo-sitzung\"", "1"), "\"format\" ist kein Text"},
        {"version 2", Replaced("\"version\": 1", "\"version\": 2"),
         "sie hat die Version 2; dieses Programm liest Sitzungen bis Version 1"},
        {"version 0", Replaced("\"version\": 1", "\"version\": 0"), "die Version 0 gibt es nicht"},
        {"version 0.5", Replaced("\"version\": 1", "\"version\": 0.5"),
         "die Version 0,5 gibt es nicht"},
        {"version text", Replaced("\"version\": 1", "\"version\": \"1\""),
         "\"version\" ist keine Zahl"},
        {"no version", Replaced("\"version\": 1,", ""), "\"version\" fehlt"},
        // Terms
        {"f does not parse", Replaced("\"f\": \"x^3-x\"", "\"f\": \"x^\""),
         "der Term \"x^\" in \"f\" ist kein gültiger mathematischer Term: "},
        {"f overflows", Replaced("\"f\": \"x^3-x\"", "\"f\": \"1E400*x\""),
         "der Term \"1E400*x\" in \"f\" ist kein gültiger mathematischer Term: Gleitkommaüberlauf"},
        {"f outside Windows-1252", Replaced("\"f\": \"x^3-x\"", "\"f\": \"x·√2\""),
         "in \"f\" enthält Zeichen außerhalb von Windows-1252"},
        {"f a number", Replaced("\"f\": \"x^3-x\"", "\"f\": 3"), "\"f\" ist kein Text"},
        {"h does not parse", Replaced("\"h\": \"\"", "\"h\": \"sin(\""),
         "der Term \"sin(\" in \"h\" ist kein gültiger"},
        {"h null", Replaced("\"h\": \"\"", "\"h\": null"), "\"h\" ist kein Text"},
        {"no h", Replaced("\"h\": \"\",", ""), "\"h\" fehlt"},
        // Change and amount
        {"unknown change", Replaced("nach-rechts", "nach-hinten"),
         "die Änderung \"nach-hinten\" gibt es nicht"},
        {"change in capitals", Replaced("nach-rechts", "Nach-Rechts"), "gibt es nicht"},
        {"change a list", Replaced("\"nach-rechts\"", "[\"nach-rechts\"]"),
         "\"change\" ist kein Text"},
        {"position 101", Replaced("\"position\": 40", "\"position\": 101"),
         "die Position ist 101; erlaubt sind 0 bis 100"},
        {"position -1", Replaced("\"position\": 40", "\"position\": -1"),
         "die Position ist -1; erlaubt sind 0 bis 100"},
        {"position 40.5", Replaced("\"position\": 40", "\"position\": 40.5"),
         "die Position ist keine ganze Zahl"},
        {"position text", Replaced("\"position\": 40", "\"position\": \"40\""),
         "\"position\" ist keine Zahl"},
        {"shift above 5", Replaced("\"position\": 40", "\"position\": 40, \"amount\": 5.01"),
         "der Wert 5,01 der Änderung \"nach-rechts\" liegt nicht zwischen 0 und 5"},
        {"shift below 0", Replaced("\"position\": 40", "\"position\": 0, \"amount\": -0.5"),
         "der Wert -0,5 der Änderung \"nach-rechts\" liegt nicht zwischen 0 und 5"},
        {"factor above one below 1",
         Replaced("nach-rechts", "y-strecken")
             .replace("\"position\": 40", "\"position\": 40, \"amount\": 0.9"),
         "der Wert 0,9 der Änderung \"y-strecken\" liegt nicht zwischen 1 und 6"},
        {"factor below one above 1",
         Replaced("nach-rechts", "y-stauchen")
             .replace("\"position\": 40", "\"position\": 40, \"amount\": 1.5"),
         "der Wert 1,5 der Änderung \"y-stauchen\" liegt nicht zwischen 0 und 1"},
        {"amount for betrag",
         Replaced("nach-rechts", "betrag")
             .replace("\"position\": 40", "\"position\": 40, \"amount\": 1"),
         "die Änderung \"betrag\" hat keinen Wert, die Datei gibt aber \"amount\" an"},
        {"amount text", Replaced("\"position\": 40", "\"position\": 40, \"amount\": \"2\""),
         "\"amount\" ist keine Zahl"},
        // Levels
        {"no level", Replaced("[\"einfache-aenderung\", \"x-ersetzen\"]", "[]"),
         "\"levels\" nennt keine Gruppe"},
        {"unknown level", Replaced("\"x-ersetzen\"]", "\"alles\"]"),
         "die Gruppe \"alles\" gibt es nicht"},
        {"level a number", Replaced("\"x-ersetzen\"]", "2]"),
         "Eintrag 2 von \"levels\" ist kein Text"},
        {"levels a text", Replaced("[\"einfache-aenderung\", \"x-ersetzen\"]", "\"betrag\""),
         "\"levels\" ist keine Liste"},
        // Ranges
        {"x end below start", Replaced("\"x\": [-5, 5]", "\"x\": [5, -5]"),
         "das Ende von \"x\" in \"ranges\" (-5) liegt nicht über dem Anfang (5)"},
        {"y end at start", Replaced("\"y\": [-5, 5]", "\"y\": [2.5, 2.5]"),
         "das Ende von \"y\" in \"ranges\" (2,5) liegt nicht über dem Anfang (2,5)"},
        {"x beyond float", Replaced("\"x\": [-5, 5]", "\"x\": [-5, 1e39]"),
         "das Ende von \"x\" in \"ranges\" liegt außerhalb des Zahlenbereichs"},
        // JSON has no infinities; a literal beyond the double range is no JSON to the reader.
        {"x infinite", Replaced("\"x\": [-5, 5]", "\"x\": [-1e400, 5]"), "kein gültiges JSON"},
        {"x too narrow", Replaced("\"x\": [-5, 5]", "\"x\": [0, 1e-40]"),
         "\"x\" in \"ranges\" ist zu schmal"},
        {"x three values", Replaced("\"x\": [-5, 5]", "\"x\": [-5, 0, 5]"),
         "\"x\" in \"ranges\" hat nicht genau zwei Werte"},
        {"x a text value", Replaced("\"x\": [-5, 5]", "\"x\": [\"-5\", 5]"),
         "der Anfang von \"x\" in \"ranges\" ist keine Zahl"},
        {"x an object", Replaced("\"x\": [-5, 5]", "\"x\": {}"),
         "\"x\" in \"ranges\" ist keine Liste"},
        {"no y", Replaced(", \"y\": [-5, 5]", ""), "\"y\" in \"ranges\" fehlt"},
        {"ranges a list", Replaced("{ \"x\": [-5, 5], \"y\": [-5, 5] }", "[-5, 5, -5, 5]"),
         "\"ranges\" ist kein Objekt"},
        // Log
        {"log line of another form", Replaced("\"a) f(x) = x^3-x\"", "\"a) g(x) = x^3-x\""),
         "Protokolleintrag 1 \"a) g(x) = x^3-x\" hat nicht die Form \"a) f(x) = Term\""},
        {"log line without blank", Replaced("b) f(x) = (x", "b) f(x) =(x"),
         "Protokolleintrag 2 \"b) f(x) =(x-2)^3-(x-2)\" hat nicht die Form"},
        {"log line without label", Replaced("\"a) f(x) = x^3-x\"", "\"x^3-x\""),
         "Protokolleintrag 1 \"x^3-x\" hat nicht die Form"},
        {"log letter a digit", Replaced("\"a) f(x)", "\"1) f(x)"),
         "Protokolleintrag 1 \"1) f(x) = x^3-x\" beginnt nicht mit einem Buchstaben des "
         "Protokolls"},
        {"log letter outside Windows-1252", Replaced("\"a) f(x)", "\"√) f(x)"),
         "Protokolleintrag 1 \"√) f(x) = x^3-x\" hat nicht die Form"},
        {"log term outside Windows-1252", Replaced("= x^3-x\"", "= x√\""),
         "Protokolleintrag 1 \"a) f(x) = x√\" enthält Zeichen außerhalb von Windows-1252"},
        {"log line with a line break", Replaced("= x^3-x\"", "= x\\nx\""),
         "enthält einen Zeilenumbruch oder ein Steuerzeichen"},
        {"log line a number", Replaced("\"a) f(x) = x^3-x\"", "7"),
         "Protokolleintrag 1 ist kein Text"},
        {"log an object", Replaced("[\"a) f(x) = x^3-x\", \"b) f(x) = (x-2)^3-(x-2)\"]", "{}"),
         "\"log\" ist keine Liste"},
        // Picture
        {"graph term does not parse", Replaced("\"term\": \"x^3-x\"", "\"term\": \"x^^3\""),
         "der Term \"x^^3\" in Graph 1 ist kein gültiger mathematischer Term"},
        {"graph term empty", Replaced("\"term\": \"x^3-x\"", "\"term\": \"\""),
         "der Term in Graph 1 ist leer"},
        {"graph without term", Replaced("\"term\": \"x^3-x\",", ""), "\"term\" von Graph 1 fehlt"},
        {"colour without hash", Replaced("\"#ff0000\"", "\"ff0000\""),
         "\"color\" von Graph 2 \"ff0000\" ist keine Farbe der Form \"#rrggbb\""},
        {"colour short", Replaced("\"#ff0000\"", "\"#f00\""), "ist keine Farbe der Form"},
        {"colour not hex", Replaced("\"#ff0000\"", "\"#ff00gg\""), "ist keine Farbe der Form"},
        {"colour with sign", Replaced("\"#ff0000\"", "\"#+ff000\""), "ist keine Farbe der Form"},
        {"colour a number", Replaced("\"#ff0000\"", "16711680"),
         "\"color\" von Graph 2 ist kein Text"},
        {"width 0", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 0"),
         "\"width\" von Graph 2 ist 0; erlaubt sind 1 bis 3"},
        {"width 4", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 4"),
         "\"width\" von Graph 2 ist 4; erlaubt sind 1 bis 3"},
        {"dash not a list", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"dash\": 4"),
         "\"dash\" von Graph 2 ist keine Liste"},
        {"dash odd", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"dash\": [4, 2, 1]"),
         "\"dash\" von Graph 2 hat 3 Längen; erlaubt sind 2, 4 oder 6"},
        {"dash too long", Replaced("\"#ff0000\", \"width\": 2",
                                   "\"#ff0000\", \"width\": 2, \"dash\": [1, 1, 1, 1, 1, 1, 1, 1]"),
         "\"dash\" von Graph 2 hat 8 Längen"},
        {"dash empty", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"dash\": []"),
         "\"dash\" von Graph 2 hat 0 Längen"},
        {"dash length 0", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"dash\": [4, 0]"),
         "\"dash\" von Graph 2 ist 0; erlaubt sind 1 bis 255"},
        {"dash length 1.5", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"dash\": [4, 1.5]"),
         "\"dash\" von Graph 2 ist keine ganze Zahl"},
        {"dash length text", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"dash\": [\"4\", 2]"),
         "\"dash\" von Graph 2 ist keine Zahl"},
        {"width 1.5", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 1.5"),
         "\"width\" von Graph 2 ist keine ganze Zahl"},
        {"width text", Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": \"2\""),
         "\"width\" von Graph 2 ist keine Zahl"},
        {"unknown mode",
         Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"mode\": \"xor\""),
         "\"mode\" von Graph 2 \"xor\" ist weder \"copy\" noch \"not-xor\""},
        {"mode a number",
         Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"mode\": 1"),
         "\"mode\" von Graph 2 ist kein Text"},
        {"letter a number",
         Replaced("\"#ff0000\", \"width\": 2", "\"#ff0000\", \"width\": 2, \"letter\": 2"),
         "\"letter\" von Graph 2 ist kein Text"},
        {"graph a text",
         Replaced("{ \"term\": \"x^3-x\", \"color\": \"#0000ff\", \"width\": 2 }", "\"x\""),
         "Graph 1 ist kein Objekt"},
        {"text beyond float", Replaced("\"x\": 1.5", "\"x\": 3.5e38"),
         "\"x\" von Text 1 liegt außerhalb des Zahlenbereichs"},
        {"text infinite", Replaced("\"y\": 2.0", "\"y\": -1e999"), "kein gültiges JSON"},
        {"text position a text", Replaced("\"y\": 2.0", "\"y\": \"2\""),
         "\"y\" von Text 1 ist keine Zahl"},
        {"text a number", Replaced("\"text\": \"a)\"", "\"text\": 1"),
         "\"text\" von Text 1 ist kein Text"},
        {"texts an object",
         Replaced("\"texts\":  [ { \"text\": \"a)\", \"x\": 1.5, \"y\": 2.0 } ]",
                  "\"texts\": { \"text\": \"a)\" }"),
         "\"texts\" in \"picture\" ist keine Liste"},
        {"graphs missing", Replaced("\"graphs\":", "\"graphen\":"),
         "\"graphs\" in \"picture\" fehlt"},
        {"graphs an object",
         Replaced("\"graphs\": [", "\"graphs\": {\"a\": [").replace("2 } ],", "2 } ] },"),
         "\"graphs\" in \"picture\" ist keine Liste"},
        {"picture a list",
         Replaced("\"picture\": {", "\"picture\": [{").replace("  }\n}", "  }]\n}"),
         "\"picture\" ist kein Objekt"},
        {"colour cycle 6", Replaced("\"version\": 1", "\"version\": 1, \"color-cycle\": 6"),
         "\"color-cycle\" ist 6; erlaubt sind 0 bis 5"},
        {"colour cycle text", Replaced("\"version\": 1", "\"version\": 1, \"color-cycle\": \"1\""),
         "\"color-cycle\" ist keine Zahl"},
    };
    TempDir tmp;
    const QString path = tmp.File("schlecht.kurvilo");
    for (const TBadFile& c : cases) {
        // The trace comes before the file is written, so failures inside WriteBytes are reported
        // with the name of the row as well.
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Bytes);
        // A fresh sentinel for each row: a session damaged by one bad file would otherwise make
        // the rows after it fail too.
        TSession s = Sentinel();
        QString error;
        EXPECT_FALSE(ReadSessionFile(path, s, &error));
        EXPECT_TRUE(error.startsWith(
            QStringLiteral("Die Datei \"schlecht.kurvilo\" ist keine Kurvilo-Sitzung: ")))
            << error.toStdString();
        // Only a piece is compared, because some messages go on with details such as the byte
        // where the JSON parser gave up.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.Reason))) << error.toStdString();
        EXPECT_TRUE(s == Sentinel());
    }
}

TEST(SessionFile, TermsLongerThanATermFieldTakesAreRefusedNamingTheKey) {
    // f, h and the picture's graphs hold what the term fields held: 32767 characters at
    // most. One more is refused quickly with the length, however long the file's term is.
    const auto term = [](qsizetype length) {
        // Builds a valid term of exactly the wanted length. "x" followed by "+x" again and again
        // has an odd length, so an even one is filled up with a blank: for 32766 the sum reaches
        // 32765 characters and the blank makes the last. For 32767 no blank is needed, as 1 + 2 *
        // 16383 fits exactly.
        QByteArray t("x");
        while (t.size() + 2 <= length)
            t += "+x";
        if (t.size() < length) t += ' ';
        return t;
    };
    // "@" in the replacement marks where the long term goes; it occurs neither in the terms nor in
    // the rest of the replacement. "%1" in the reason is filled with the length of the term.
    struct {
        const char* name;
        const char* from;
        const char* to;
        const char* reason;
    } const cases[] = {
        {"f", "\"f\": \"x^3-x\"", "\"f\": \"@\"", "in \"f\" ist mit %1 Zeichen zu lang"},
        {"h", "\"h\": \"\"", "\"h\": \"@\"", "in \"h\" ist mit %1 Zeichen zu lang"},
        {"graph", "{ \"term\": \"(x-2)^3-(x-2)\"", "{ \"term\": \"@\"",
         "in Graph 2 ist mit %1 Zeichen zu lang"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit itself and one below it, once with and once without the blank at the end, must
        // still be read.
        for (const qsizetype length : {qsizetype(32766), qsizetype(32767)}) {
            TSession s;
            QString reason;
            // Replaced takes plain pointers, and the replacement is a temporary byte array. It
            // lives until the end of this whole expression, and Replaced returns its own copy, so
            // the file keeps nothing of it.
            const QByteArray file = Replaced(c.from, QByteArray(c.to).replace("@", term(length)));
            EXPECT_TRUE(ParseSession(file, s, &reason)) << reason.toStdString();
        }
        // One character above the limit, which is the blank at the end and so shows that blanks
        // count, and then 1048576 characters, far above it.
        for (const qsizetype length : {qsizetype(32768), qsizetype(1) << 20}) {
            TSession s = Sentinel();
            QString reason;
            const QByteArray file = Replaced(c.from, QByteArray(c.to).replace("@", term(length)));
            EXPECT_FALSE(ParseSession(file, s, &reason));
            // The length in the message is that of the whole term, not of the shortened quote. It
            // stands without separators between the thousands, as arg() fills "%1" with plain
            // digits.
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason).arg(length)))
                << reason.toStdString();
            EXPECT_TRUE(reason.endsWith(QStringLiteral(": höchstens 32767")))
                << reason.toStdString();
            EXPECT_LT(reason.size(), 200) << "the term is quoted short";
            EXPECT_TRUE(s == Sentinel());
        }
    }
}

TEST(SessionFile, QuotedValuesStayShort) {
    // A huge value in the file must not make a huge box.
    const QByteArray huge(1 << 20, 'q');
    TSession s;
    QString reason;
    ASSERT_FALSE(ParseSession(Replaced("nach-rechts", huge.constData()), s, &reason));
    // The name put in has 1048576 characters. The message must stay below 200 and still begin with
    // the start of that name, so that the user can recognise the value.
    EXPECT_LT(reason.size(), 200);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("die Änderung \"qqq")));
}

TEST(SessionFile, FileAboveSixteenMiBIsRefusedUnread) {
    TempDir tmp;
    const QString path = tmp.File("gross.kurvilo");
    // The example padded with blanks to exactly 16 MiB is read.
    QByteArray bytes(kExample);
    // Blanks after the closing brace are allowed in JSON, so the padding changes only the size and
    // not the session.
    bytes.append(QByteArray(kMaxSessionFileSize - bytes.size(), ' '));
    WriteBytes(path, bytes);
    TSession s;
    QString error;
    EXPECT_TRUE(ReadSessionFile(path, s, &error)) << error.toStdString();
    // One byte more is refused.
    bytes.append(' ');
    WriteBytes(path, bytes);
    // The successful read above has replaced s, so the sentinel is put back before the refusal is
    // checked.
    s = Sentinel();
    EXPECT_FALSE(ReadSessionFile(path, s, &error));
    EXPECT_EQ(error, QStringLiteral("Die Datei \"gross.kurvilo\" ist keine Kurvilo-Sitzung: die "
                                    "Datei ist größer als 16 MiB"));
    EXPECT_TRUE(s == Sentinel());
    // The limit holds for bytes handed straight to ParseSession too, not only for the size of a
    // file on disk.
    EXPECT_FALSE(ParseSession(bytes, s, &error));
    // A sparse file of 4 GiB is refused just as quickly: its size is checked before reading.
    QFile sparse(tmp.File("riesig.kurvilo"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Growing the file by resize writes no data, so on a file system with sparse files this takes
    // neither time nor space. The cast comes before the shift because 4 << 30 does not fit into an
    // int. 4 GiB is also just where a size cut down to 32 bits would come out as 0 and pass the
    // limit.
    ASSERT_TRUE(sparse.resize(qint64(4) << 30));
    sparse.close();
    EXPECT_FALSE(ReadSessionFile(sparse.fileName(), s, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("größer als 16 MiB"))) << error.toStdString();
}

TEST(SessionFile, FileThatCannotBeOpenedLeavesTheSessionAlone) {
    TempDir tmp;
    TSession s = Sentinel();
    QString error;
    EXPECT_FALSE(ReadSessionFile(tmp.File("fehlt.kurvilo"), s, &error));
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Die Datei \"fehlt.kurvilo\" kann nicht geöffnet werden: ")))
        << error.toStdString();
    // The second path is the folder itself, which exists but is no file to read from. Only the
    // presence of a message is checked here.
    EXPECT_FALSE(ReadSessionFile(tmp.dir.path(), s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(s == Sentinel());
}

TEST(SessionFile, SaveThatFailsLeavesTheOldFileWhole) {
    TempDir tmp;
    // The target is a folder: nothing can replace it.
    const QString folder = tmp.File("ordner.kurvilo");
    ASSERT_TRUE(QDir().mkdir(folder));
    QString error;
    EXPECT_FALSE(WriteSessionFile(folder, RichSession(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral(
        "Die Sitzung kann nicht in der Datei \"ordner.kurvilo\" gespeichert werden: ")))
        << error.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A folder that does not exist.
    EXPECT_FALSE(WriteSessionFile(tmp.File("fehlt/neu.kurvilo"), RichSession(), &error));
    // The message must be longer than its fixed beginning, which means that a reason follows. Its
    // wording comes from further down and is not pinned here.
    EXPECT_GT(error.size(), QStringLiteral("Die Sitzung kann nicht in der Datei \"neu.kurvilo\" "
                                           "gespeichert werden: ")
                                .size());
}

TEST(SessionFile, SaveIntoReadOnlyFolderLeavesTheOldFileWhole) {
    // Root is not held back by permission bits, so the save below would succeed and the test would
    // fail for no fault of the program.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    TempDir tmp;
    const QString path = tmp.File("arbeit.kurvilo");
    TSession old;
    old.ShownGroups = 1;
    ASSERT_TRUE(WriteSessionFile(path, old, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const auto folderPermissions = QFile::permissions(tmp.dir.path());
    // The folder may still be read and entered, but no entry can be made or replaced in it. The
    // file keeps its own write permission, so a writer that overwrote it in place would succeed
    // here; the expected failure shows that saving goes through the folder.
    ASSERT_TRUE(QFile::setPermissions(tmp.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    const bool written = WriteSessionFile(path, RichSession(), &error);
    // The permissions are restored before anything is checked: a failing ASSERT would leave the
    // test early, and the temporary folder could then not be emptied and removed.
    QFile::setPermissions(tmp.dir.path(), folderPermissions);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith(QStringLiteral(
        "Die Sitzung kann nicht in der Datei \"arbeit.kurvilo\" gespeichert werden: ")))
        << error.toStdString();
    // The system's reason follows.
    EXPECT_TRUE(error.endsWith(QStringLiteral(": Keine Berechtigung."))) << error.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(tmp.dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("arbeit.kurvilo")});
}

// A file that cannot be opened gives a marker and not an empty array, so it cannot be mistaken for
// an empty file in a comparison.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// A save that hits the file system's size limit (as a full disk would) reports it and leaves
// the old file byte for byte, with no temporary file beside it.
TEST(SessionFile, SaveBeyondTheFileSizeLimitLeavesTheOldFileByteForByte) {
    TempDir tmp;
    const QString path = tmp.File("arbeit.kurvilo");
    TSession old;
    old.ShownGroups = 1;
    ASSERT_TRUE(WriteSessionFile(path, old, nullptr));
    const QByteArray before = FileBytes(path);
    TSession large = RichSession();
    for (int i = 0; i < 200; ++i)
        large.AppendLogEntry(QStringLiteral("x^%1-x").arg(i));
    // Makes sure that the new session is well above the limit set below, before.size() + 100. The
    // old content fits under it and the new one, at least 1000 bytes longer, does not, so the save
    // has to fail partway through writing.
    ASSERT_GT(SessionToJson(large).size(), before.size() + 1000);
    // RunInChild gets the limit as its second argument and hands back the text the function
    // returns. A save that goes through gives "saved", which then shows up plainly in the failed
    // comparison.
    const std::string error = RunInChild(
        [&] {
            QString text;
            return WriteSessionFile(path, large, &text) ? std::string("saved")
                                                        : text.toStdString();
        },
        before.size() + 100);
    EXPECT_EQ(error, "Die Sitzung kann nicht in der Datei \"arbeit.kurvilo\" gespeichert werden: "
                     "Die Datei ist zu groß.");
    EXPECT_EQ(FileBytes(path), before);
    // Hidden files are listed too, since a temporary file whose name begins with a dot would
    // otherwise be missed.
    EXPECT_EQ(QDir(tmp.dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("arbeit.kurvilo")});
}

// The longest name a file system takes leaves no room for the ending of a temporary name.
TEST(SessionFile, SessionUnderTheLongestNameIsSavedAgain) {
    TempDir tmp;
    // 247 letters and the 8 characters of ".kurvilo" make 255, the usual limit for a name on Linux
    // file systems. It counts bytes, and here each character is one byte.
    const QString name = QString(255 - 8, u'n') + QStringLiteral(".kurvilo");
    const QString path = tmp.File(name.toUtf8().constData());
    QString error;
    // The first save creates the file and the second replaces it; both ways must do without a
    // longer name beside it. That the rich session is read back afterwards shows that the second
    // save really took the place of the first.
    ASSERT_TRUE(WriteSessionFile(path, TSession(), &error)) << error.toStdString();
    ASSERT_TRUE(WriteSessionFile(path, RichSession(), &error)) << error.toStdString();
    TSession read;
    ASSERT_TRUE(ReadSessionFile(path, read, &error)) << error.toStdString();
    EXPECT_TRUE(read == RichSession());
    EXPECT_EQ(QDir(tmp.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// A FIFO (or a device) would wait for a writer for ever: refused at once like a missing file.
TEST(SessionFile, FifoOrDeviceIsRefusedAtOnce) {
    TempDir tmp;
    TFifo fifo(tmp.File("rohr.kurvilo"));
    ASSERT_TRUE(fifo.Made());
    TSession s = Sentinel();
    QString error;
    EXPECT_FALSE(ReadSessionFile(tmp.File("rohr.kurvilo"), s, &error));
    EXPECT_FALSE(fifo.Rescued()) << "the reader waited for a writer";
    EXPECT_EQ(error, QStringLiteral("Die Datei \"rohr.kurvilo\" kann nicht geöffnet werden: Das "
                                    "ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe "
                                    "oder ein Socket)."));
    // A device that never runs out of bytes: it reports a size of 0, so the check against 16 MiB
    // would not stop it, and reading to its end would never finish. It has to be refused by its
    // kind.
    EXPECT_FALSE(ReadSessionFile(QStringLiteral("/dev/zero"), s, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei \"zero\" kann nicht geöffnet werden: ")))
        << error.toStdString();
    EXPECT_TRUE(s == Sentinel());
}

TEST(SessionFile, NoShownGroupsIsWrittenAsTheFirstGroup) {
    // A session before the program showed its palette has no groups; the file never says so.
    TSession s;
    ASSERT_EQ(s.ShownGroups, 0);
    TSession read;
    ASSERT_TRUE(ParseSession(SessionToJson(s), read, nullptr));
    // The reader refuses an empty "levels" list, so the writer has to name at least one group.
    // Such a session therefore does not come back equal to itself: 0 becomes the bit of the first
    // group.
    EXPECT_EQ(read.ShownGroups, ChangeGroupBit(0));
}

} // namespace

// The way of the changes goes into the file and comes back; a file without it gives a way
// from f, and a way that cannot be read refuses the file with its reason, naming the file,
// the session kept as it was.
TEST(SessionFile, WayOfTheChangesReadsBackAndABadOneIsRefused) {
    using K = TChangeKind;
    TempDir tmp;
    TSession original = RichSession();
    // The way starts at x^2 and gets two steps with an amount and one with a term of its own, so
    // both kinds of step go through the file. F is then set to the last term, so that the session
    // shows the function its way ends in.
    original.Way.Start(QStringLiteral("x^2"));
    original.Way.Append({K::NachRechts, 2, {}});
    original.Way.Append({K::YStrecken, 3, {}});
    original.Way.Append({K::Summe, 0, QStringLiteral("sin(x)")});
    original.F = original.Way.LastTerm();
    const QString path = tmp.File("weg.kurvilo");
    QString error;
    ASSERT_TRUE(WriteSessionFile(path, original, &error)) << error.toStdString();
    TSession read = Sentinel();
    ASSERT_TRUE(ReadSessionFile(path, read, &error)) << error.toStdString();
    EXPECT_EQ(read.Way, original.Way);
    EXPECT_TRUE(read == original);

    // Without a step the file holds no way, and reads back a way from f.
    TSession plain = RichSession();
    plain.Way = TChangeWay(plain.F);
    EXPECT_FALSE(SessionToJson(plain).contains("\"way\""));
    // read still holds the way of three steps from above, so the equality below also shows that a
    // file without the key replaces an old way and does not leave it standing.
    ASSERT_TRUE(ParseSession(SessionToJson(plain), read, &error));
    EXPECT_EQ(read.Way, TChangeWay(plain.F));

    // The starting point is a session that reads well. Each round puts another value under "way"
    // over the last one and leaves the rest alone, so only the way can cause the refusal.
    QJsonObject o = QJsonDocument::fromJson(SessionToJson(original)).object();
    // Steps are counted from 1 in the messages: the unknown change is the second step, after a
    // good one, and gives "Schritt 2"; the amount 99, outside 0 to 5 for "nach-rechts", is in the
    // first and gives "Schritt 1".
    const struct {
        const char* why;
        QJsonValue way;
        const char* reason;
    } bad[] = {
        {"unknown change", QJsonDocument::fromJson(R"({"f0": "x^2", "steps": [{"change":
            "nach-rechts", "amount": 2}, {"change": "nach-hinten"}]})").object(),
         "Schritt 2"},
        {"not an object", QJsonValue(QStringLiteral("weg")), ""},
        {"amount out of range", QJsonDocument::fromJson(R"({"f0": "x^2", "steps": [{"change":
            "nach-rechts", "amount": 99}]})").object(), "Schritt 1"},
    };
    for (const auto& b : bad) {
        o.insert(QStringLiteral("way"), b.way);
        const QString badPath = tmp.File("kaputt.kurvilo");
        QFile f(badPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(o).toJson());
        // Closing writes out what QFile still holds in its buffer; without it the reader could
        // find an empty or partial file and refuse it for another reason.
        f.close();
        TSession kept = Sentinel();
        EXPECT_FALSE(ReadSessionFile(badPath, kept, &error)) << b.why;
        EXPECT_TRUE(kept == Sentinel()) << b.why;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei \"kaputt.kurvilo\" ist keine "
                                                    "Kurvilo-Sitzung: \"way\"")))
            << b.why << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(b.reason))) << error.toStdString();
    }
}
