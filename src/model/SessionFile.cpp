// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SessionFile.h"
#include "model/TermReading.h"

#include "engine/TTBaum.h"
#include "model/LogEntry.h"
#include "toolkit/Ansi.h"
#include "toolkit/Files.h"
#include "toolkit/Language.h"
#include "toolkit/Quote.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// The pen widths the program draws graphs with lie in this range.
constexpr int kMinGraphWidth = 1, kMaxGraphWidth = 3;

// The colour cycle's positions (NextGraphColorIndex): 0 before the first new function.
constexpr int kMaxColorCycle = 5;

// The writer and the reader share these words; another spelling here would make the reader refuse
// files that hold the present one.
constexpr char kNotXorMode[] = "not-xor";
constexpr char kCopyMode[] = "copy";

// The key in quotation marks, as it appears in the reasons; most `where` texts below are built
// from it.
QString Key(const char* key) {
    return QLatin1Char('"') + QLatin1String(key) + QLatin1Char('"');
}

// A number in a reason: up to nine digits, a decimal comma in German, a point in English.
QString NumberText(double v) {
    // Nine significant digits tell any two floats apart: 0.1 held as a float shows as 0.100000001,
    // so a reason that compares two close values does not print the same number twice.
    const QString text = QString::number(v, 'g', 9);
    if (CurrentLanguage() == TLanguage::English) return text;
    return QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Only the ASCII digits and letters count, in either case. Graph checks each character with this
// before toUInt, which by itself would also accept surrounding white space.
bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The text is converted to the code page and back; a character lost or replaced on the way makes
// the two differ. Terms and log entries are held to this.
bool IsAnsiText(const QString& text) {
    return FromAnsi(ToAnsi(text)) == text;
}

// ---- Writing ----------------------------------------------------------------------------

void AppendString(QByteArray& out, const QString& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Going byte by byte through UTF-8 is enough: the bytes of a multi-byte character all lie at
    // 0x80 or above, so none of them can be taken for a quotation mark, a backslash or a control
    // character. They are copied as they are.
    for (const char c : text.toUtf8()) {
        // char may be signed; without the cast the bytes from 0x80 up would be negative, pass the
        // test for control characters and be escaped one by one.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            // JSON forbids raw control characters in strings. Two hex digits after the zeros
            // suffice below 0x20: a line feed (0x0A) ends in 000a.
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The shortest text that reads back as the same float. The reader takes the text as a double
// and then rounds it to float; where that double rounding would land on a neighbour, the
// float's exact value as a double is written instead.
void AppendFloat(QByteArray& out, float v) {
    // to_chars would write inf or nan here, which is no JSON. The reader refuses null as a number,
    // so such a file parses but does not load.
    if (!std::isfinite(v)) {
        out += "null"; // no session holds such a value; the file stays JSON
        return;
    }
    // The shortest form of a double has at most 24 characters, so neither to_chars call can run
    // out of room.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    double back = 0;
    // Repeats what the reader will do. 0.1f is written as 0.1 and comes back equal, so it stays.
    // The largest float is written as 3.4028235e+38, which as a double lies just above that float,
    // so the longer 3.4028234663852886e+38 replaces it.
    std::from_chars(buf, r.ptr, back);
    // The reader takes no text beyond the float range, not even one that rounds to its end.
    if (!(std::fabs(back) <= std::numeric_limits<float>::max()) || static_cast<float>(back) != v)
        r = std::to_chars(buf, buf + sizeof buf, double(v));
    out.append(buf, r.ptr - buf);
}

// TColor holds red in the lowest byte and blue in the third, while the text names red first:
// 0x0000FF becomes "#ff0000". Graph turns the bytes round again when reading.
void AppendColor(QByteArray& out, TColor color) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\"#%02x%02x%02x\"", unsigned(color & 0xFF),
                  unsigned((color >> 8) & 0xFF), unsigned((color >> 16) & 0xFF));
    out += buf;
}

// ---- Reading ----------------------------------------------------------------------------

// Reads one JSON document into a fresh session; every check gives its own German reason.
class TSessionReader {
public:
    // Set by Fail, and of use only after Read has returned false. Reading stops at the first
    // failed check, so this is the reason for that one.
    QString Reason;

    // `s` must be a fresh session: log entries are appended to it, and an absent colour cycle
    // leaves the value it has. After a failure it is partly filled, which is why ParseSession
    // reads into a session of its own.
    bool Read(const QJsonObject& root, TSession& s);

private:
    // Returns false so that a check can record its reason and leave in one statement.
    bool Fail(const QString& reason) {
        Reason = reason;
        return false;
    }

    // Only tells whether the key is there; the type is left to As, so that a missing value and one
    // of the wrong type get different reasons.
    bool Require(const QJsonObject& o, const char* key, const QString& where, QJsonValue& v) {
        const auto it = o.constFind(QLatin1String(key));
        if (it == o.constEnd())
            return Fail(where + QCoreApplication::translate("SessionFile", " fehlt"));
        v = *it;
        return true;
    }
    // The value as the type of `out`; a value of another JSON type is refused.
    bool As(const QJsonValue& v, const QString& where, QString& out) {
        if (!v.isString())
            return Fail(where + QCoreApplication::translate("SessionFile", " ist kein Text"));
        out = v.toString();
        return true;
    }
    bool As(const QJsonValue& v, const QString& where, double& out) {
        if (!v.isDouble())
            return Fail(where + QCoreApplication::translate("SessionFile", " ist keine Zahl"));
        out = v.toDouble();
        return true;
    }
    bool As(const QJsonValue& v, const QString& where, QJsonArray& out) {
        if (!v.isArray())
            return Fail(where + QCoreApplication::translate("SessionFile", " ist keine Liste"));
        out = v.toArray();
        return true;
    }
    bool As(const QJsonValue& v, const QString& where, QJsonObject& out) {
        if (!v.isObject())
            return Fail(where + QCoreApplication::translate("SessionFile", " ist kein Objekt"));
        out = v.toObject();
        return true;
    }
    // The type of `out` picks the As overload and with it the JSON type demanded. For a QJsonValue
    // the overload above is chosen, since a plain function goes before a template that fits
    // equally well; so the inner call does not recurse.
    template <class T>
    bool Require(const QJsonObject& o, const char* key, const QString& where, T& out) {
        QJsonValue v;
        return Require(o, key, where, v) && As(v, where, out);
    }
    // A whole number lo..hi.
    bool Integer(double v, const QString& where, int lo, int hi, int& out) {
        // Tested before the limits, so 2.5 is reported as not whole even where it also lies
        // outside them.
        if (v != std::floor(v))
            return Fail(where +
                        QCoreApplication::translate("SessionFile", " ist keine ganze Zahl"));
        // Compared while the value is still a double: converting one that does not fit an int is
        // undefined, so the cast below relies on this check.
        if (!(v >= lo && v <= hi))
            return Fail(where + QCoreApplication::translate("SessionFile",
                                                            " ist %1; erlaubt sind %2 bis %3")
                                    .arg(NumberText(v))
                                    .arg(lo)
                                    .arg(hi));
        out = static_cast<int>(v);
        return true;
    }
    // A coordinate: a finite value within the float range.
    bool Coordinate(double v, const QString& where, float& out) {
        // The negated comparison also catches infinity and NaN. It has to come before the cast,
        // since a double such as 1e39 has no float to become. AppendFloat keeps its output within
        // the same limit.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
            return Fail(where + QCoreApplication::translate("SessionFile",
                                                            " liegt außerhalb des Zahlenbereichs"));
        out = static_cast<float>(v);
        return true;
    }

    bool Term(const QString& term, const QString& where, bool emptyAllowed);
    bool Range(const QJsonObject& ranges, const char* axis, float& from, float& to);
    bool LogEntries(const QJsonArray& log, TSession& s);
    bool Graph(const QJsonValue& v, int number, TPictureGraph& g);
    bool Text(const QJsonValue& v, int number, TPictureText& t);
};

// Checks run from cheap to costly, and parsing comes last. `where` names the place for the reason;
// `emptyAllowed` is true for f and h, whose fields may be empty, and false for a graph, which
// needs something to draw.
bool TSessionReader::Term(const QString& term, const QString& where, bool emptyAllowed) {
    if (term.isEmpty()) {
        if (emptyAllowed) return true;
        return Fail(QCoreApplication::translate("SessionFile", "der Term in ") + where +
                    QCoreApplication::translate("SessionFile", " ist leer"));
    }
    const QString head = QCoreApplication::translate("SessionFile", "der Term ") +
                         QuoteInput(term) + QCoreApplication::translate("SessionFile", " in ") +
                         where;
    // No term field holds a longer text, and parsing one would take long.
    if (term.size() > kMaxTermLength)
        return Fail(head + QCoreApplication::translate("SessionFile",
                                                       " ist mit %1 Zeichen zu lang: höchstens %2")
                               .arg(NumberText(double(term.size())), NumberText(kMaxTermLength)));
    if (!IsAnsiText(term))
        return Fail(head + QCoreApplication::translate(
                               "SessionFile", " enthält Zeichen außerhalb von Windows-1252"));
    // The tree serves only to find out whether the term can be read and is dropped afterwards; the
    // session keeps the term as text.
    TTBaum tree;
    const TTermReading reading = ReadTerm(tree, term);
    if (!reading.Parsed())
        return Fail(
            head +
            QCoreApplication::translate("SessionFile", " ist kein gültiger mathematischer Term: ") +
            reading.Reason);
    return true;
}

bool TSessionReader::Range(const QJsonObject& ranges, const char* axis, float& from, float& to) {
    const QString where =
        Key(axis) + QCoreApplication::translate("SessionFile", " in ") + Key("ranges");
    QJsonArray a;
    if (!Require(ranges, axis, where, a)) return false;
    if (a.size() != 2)
        return Fail(where +
                    QCoreApplication::translate("SessionFile", " hat nicht genau zwei Werte"));
    // Both ends are read as doubles before either is narrowed to float, so a wrong type in the
    // second is reported before a first one that is out of range.
    double d[2];
    if (!As(a.at(0), QCoreApplication::translate("SessionFile", "der Anfang von ") + where, d[0]) ||
        !As(a.at(1), QCoreApplication::translate("SessionFile", "das Ende von ") + where, d[1]) ||
        !Coordinate(d[0], QCoreApplication::translate("SessionFile", "der Anfang von ") + where,
                    from) ||
        !Coordinate(d[1], QCoreApplication::translate("SessionFile", "das Ende von ") + where, to))
        return false;
    // Compares the floats, not the doubles from the file: 1 and 1.00000001 differ in the text but
    // become the same float, which leaves no width and is refused.
    if (!(to > from))
        return Fail(QCoreApplication::translate("SessionFile", "das Ende von ") + where +
                    QStringLiteral(" (") + NumberText(to) +
                    QCoreApplication::translate("SessionFile", ") liegt nicht über dem Anfang (") +
                    NumberText(from) + QStringLiteral(")"));
    // UsableRanges judges two axes at once; 0 to 1 fills in for the other one, so that the answer
    // concerns this axis alone.
    if (!UsableRanges(from, to, 0, 1))
        return Fail(where + QCoreApplication::translate("SessionFile", " ist zu schmal"));
    return true;
}

// Takes each entry apart into letter and term, builds it again and demands the same text. The
// entries' letters need not follow one another, because RemoveLogEntries leaves gaps.
bool TSessionReader::LogEntries(const QJsonArray& log, TSession& s) {
    // Declared outside the loop because the last entry's letter is needed after it.
    unsigned char letter = 0;
    for (qsizetype i = 0; i < log.size(); ++i) {
        const QString where =
            QCoreApplication::translate("SessionFile", "Protokolleintrag %1").arg(i + 1);
        QString entry;
        if (!As(log.at(i), where, entry)) return false;
        const QString quoted = where + QStringLiteral(" ") + QuoteInput(entry);
        // The label is the letter and ')'; the term follows ") f(x) = ".
        const QString label = LogEntryLabel(entry);
        const QString rest = LogEntryTerm(entry);
        const std::string code = ToAnsi(label.left(1));
        // A label whose first character gives no byte yields 0.
        letter = code.empty() ? 0 : static_cast<unsigned char>(code[0]);
        const QString term = rest.mid(1);
        // Rebuilding the entry catches every deviation that taking it apart lets pass, such as a
        // second blank before f(x). "b) f(x) = x^2" gives the letter b and the term x^2, from
        // which MakeLogEntry makes the same text.
        if (label.size() != 2 || !rest.startsWith(QLatin1Char(' ')) ||
            MakeLogEntry(letter, term) != entry)
            return Fail(quoted + QCoreApplication::translate(
                                     "SessionFile", " hat nicht die Form \"a) f(x) = Term\""));
        // The letters the log gives run through the codes 'A'..255 (NextLogLetter).
        if (letter != NextLogLetter(PrevLogLetter(letter)))
            return Fail(quoted +
                        QCoreApplication::translate(
                            "SessionFile", " beginnt nicht mit einem Buchstaben des Protokolls"));
        // Unlike a graph's term, the term of an entry is not parsed; only its characters are
        // checked.
        if (!IsAnsiText(term))
            return Fail(quoted + QCoreApplication::translate(
                                     "SessionFile", " enthält Zeichen außerhalb von Windows-1252"));
        for (const QChar c : term)
            if (c.unicode() < 0x20)
                return Fail(quoted + QCoreApplication::translate(
                                         "SessionFile",
                                         " enthält einen Zeilenumbruch oder ein Steuerzeichen"));
        s.Log.append(entry);
    }
    // The file has no key for the next letter, so it follows from the last entry: after c comes d.
    // An empty log starts at the first letter, and `letter` is then not used.
    s.LogLetter = s.Log.isEmpty() ? kFirstLogLetter : NextLogLetter(letter);
    return true;
}

// Fills `g` from one element of the list. `number` counts from 1 and is used only in the reasons.
// Term, colour and width are required; mode, dash and letter may be absent and then take the
// values that SessionToJson leaves out.
bool TSessionReader::Graph(const QJsonValue& v, int number, TPictureGraph& g) {
    const QString name = QCoreApplication::translate("SessionFile", "Graph %1").arg(number);
    const auto in = [&](const char* key) {
        return Key(key) + QCoreApplication::translate("SessionFile", " von ") + name;
    };
    QJsonObject o;
    if (!As(v, name, o)) return false;
    if (!Require(o, "term", in("term"), g.Term) || !Term(g.Term, name, false)) return false;
    QString color;
    if (!Require(o, "color", in("color"), color)) return false;
    // The length is tested first and the loop stops once `ok` is false, so at(i) stays within the
    // text.
    bool ok = color.size() == 7 && color.at(0) == QLatin1Char('#');
    for (int i = 1; ok && i < 7; ++i)
        ok = IsHexDigit(color.at(i));
    if (!ok)
        return Fail(
            in("color") + QStringLiteral(" ") + QuoteInput(color) +
            QCoreApplication::translate("SessionFile", " ist keine Farbe der Form \"#rrggbb\""));
    const unsigned rgb = color.mid(1).toUInt(nullptr, 16);
    // The reverse of AppendColor: red moves to the lowest byte, green stays, blue moves up.
    // "#ff8000" is read as 0xFF8000 and becomes 0x0080FF.
    g.Color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    double width = 0;
    if (!Require(o, "width", in("width"), width) ||
        !Integer(width, in("width"), kMinGraphWidth, kMaxGraphWidth, g.Width))
        return false;
    // A graph without a mode is drawn in copy mode; the writer names the mode only for not-xor,
    // but "copy" is accepted as well.
    g.Mode = TPenMode::pmCopy;
    const auto mode = o.constFind(QLatin1String("mode"));
    if (mode != o.constEnd()) {
        QString text;
        if (!As(*mode, in("mode"), text)) return false;
        if (text == QLatin1String(kNotXorMode))
            g.Mode = TPenMode::pmNotXor;
        else if (text != QLatin1String(kCopyMode))
            return Fail(
                in("mode") + QStringLiteral(" ") + QuoteInput(text) +
                QCoreApplication::translate("SessionFile", " ist weder \"copy\" noch \"not-xor\""));
    }
    // The dash pattern: on and off lengths, two to six of them; files from before it draw
    // every graph solid.
    g.Dash = {};
    const auto dash = o.constFind(QLatin1String("dash"));
    if (dash != o.constEnd()) {
        QJsonArray lengths;
        if (!As(*dash, in("dash"), lengths)) return false;
        const int count = static_cast<int>(lengths.size());
        // The lengths come in pairs of on and off, so their count must be even. The upper limit is
        // the size of the array, which keeps the writes in the loop inside it.
        if (count < 2 || count > static_cast<int>(g.Dash.Lengths.size()) || count % 2 != 0)
            return Fail(in("dash") +
                        QCoreApplication::translate(
                            "SessionFile", " hat %1 Längen; erlaubt sind 2, 4 oder 6")
                            .arg(count));
        for (int i = 0; i < count; ++i) {
            double v = 0;
            int length = 0;
            // 1 to 255 is what the uint8_t of the pattern can hold without a zero length.
            if (!As(lengths.at(i), in("dash"), v) ||
                !Integer(v, in("dash"), 1, 255, length))
                return false;
            g.Dash.Lengths[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length);
        }
        g.Dash.Count = count;
    }
    // The letter at the edge; files from before it have none.
    g.Letter.clear();
    const auto letter = o.constFind(QLatin1String("letter"));
    return letter == o.constEnd() || As(*letter, in("letter"), g.Letter);
}

bool TSessionReader::Text(const QJsonValue& v, int number, TPictureText& t) {
    const QString name = QCoreApplication::translate("SessionFile", "Text %1").arg(number);
    const auto in = [&](const char* key) {
        return Key(key) + QCoreApplication::translate("SessionFile", " von ") + name;
    };
    QJsonObject o;
    double x = 0, y = 0;
    // The && chain runs from left to right and ends at the first failure: x and y are set before
    // Coordinate looks at them, and Reason keeps the first cause.
    return As(v, name, o) && Require(o, "text", in("text"), t.Text) &&
           Require(o, "x", in("x"), x) && Coordinate(x, in("x"), t.X) &&
           Require(o, "y", in("y"), y) && Coordinate(y, in("y"), t.Y);
}

// The order matters in places: format and version come first, so that a foreign or newer file is
// named as such rather than blamed for a missing key; the change and the position must be known
// before the amount, and f before the way.
bool TSessionReader::Read(const QJsonObject& root, TSession& s) {
    QString format;
    if (!Require(root, "format", Key("format"), format)) return false;
    if (format != QLatin1String(kSessionFormat))
        return Fail(QCoreApplication::translate("SessionFile", "sie hat das Format ") +
                    QuoteInput(format) + QCoreApplication::translate("SessionFile", " statt \"") +
                    QLatin1String(kSessionFormat) + QStringLiteral("\""));
    double version = 0;
    if (!Require(root, "version", Key("version"), version)) return false;
    // A higher version gets its own reason, since a newer program may have written it. What is
    // left below and is not the current version, 0 for instance, does not exist. The value stays a
    // double, so a fraction is not rounded to a valid version.
    if (version > kSessionVersion)
        return Fail(QCoreApplication::translate(
                        "SessionFile",
                        "sie hat die Version %1; dieses Programm liest Sitzungen bis "
                        "Version %2")
                        .arg(NumberText(version))
                        .arg(kSessionVersion));
    if (version != kSessionVersion)
        return Fail(QCoreApplication::translate("SessionFile", "die Version %1 gibt es nicht")
                        .arg(NumberText(version)));

    if (!Require(root, "f", Key("f"), s.F) || !Term(s.F, Key("f"), true)) return false;
    if (!Require(root, "h", Key("h"), s.H) || !Term(s.H, Key("h"), true)) return false;

    QString id;
    if (!Require(root, "change", Key("change"), id)) return false;
    const std::optional<TChangeKind> kind = ChangeKindOfId(id);
    if (!kind)
        return Fail(QCoreApplication::translate("SessionFile", "die Änderung ") + QuoteInput(id) +
                    QCoreApplication::translate("SessionFile", " gibt es nicht"));
    s.Change = *kind;

    double position = 0;
    if (!Require(root, "position", Key("position"), position) ||
        !Integer(position, QCoreApplication::translate("SessionFile", "die Position"), 0, 100,
                 s.Position))
        return false;
    s.Amount = AmountStep(s.Change, s.Position, 0);
    // The amount is optional: the one the position gives has just been set and is replaced only
    // when the file names another. SessionToJson writes it only where the two differ.
    const auto amount = root.constFind(QLatin1String("amount"));
    if (amount != root.constEnd()) {
        double a = 0;
        if (!As(*amount, Key("amount"), a)) return false;
        // A change without an amount may not be given one, not even a fitting number; the writer
        // leaves the key out for it.
        const TAmountRule rule = ChangeRow(s.Change)->Amount;
        if (rule == TAmountRule::None)
            return Fail(
                QCoreApplication::translate(
                    "SessionFile", "die Änderung %1 hat keinen Wert, die Datei gibt aber %2 an")
                    .arg(Key(ChangeRow(s.Change)->Id), Key("amount")));
        // The limits are the amounts at the two ends of the scroll bar, positions 0 and 100. A
        // value between two positions is accepted, as it can be typed.
        const double lo = AmountStep(s.Change, 0, 0), hi = AmountStep(s.Change, 100, 0);
        if (!(a >= lo && a <= hi))
            return Fail(QCoreApplication::translate(
                            "SessionFile", "der Wert %1 der Änderung %2 liegt nicht zwischen %3 "
                                           "und %4")
                            .arg(NumberText(a), Key(ChangeRow(s.Change)->Id), NumberText(lo),
                                 NumberText(hi)));
        s.Amount = static_cast<float>(a);
    }

    QJsonArray levels;
    if (!Require(root, "levels", Key("levels"), levels)) return false;
    // At least one group has to be named; SessionToJson names the first group when none is shown.
    if (levels.isEmpty())
        return Fail(Key("levels") +
                    QCoreApplication::translate("SessionFile", " nennt keine Gruppe"));
    s.ShownGroups = 0;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        QString level;
        if (!As(levels.at(i),
                QCoreApplication::translate("SessionFile", "Eintrag %1 von ").arg(i + 1) +
                    Key("levels"),
                level))
            return false;
        const int group = ChangeGroupOfId(level);
        if (group < 0)
            return Fail(QCoreApplication::translate("SessionFile", "die Gruppe ") +
                        QuoteInput(level) +
                        QCoreApplication::translate("SessionFile", " gibt es nicht"));
        // Each name adds its bit, so the order does not matter and a group named twice changes
        // nothing.
        s.ShownGroups = static_cast<std::uint8_t>(s.ShownGroups | ChangeGroupBit(group));
    }

    QJsonObject ranges;
    // A reference, so the ends that Range reads go straight into the session's picture.
    TRanges& r = s.Picture.Ranges;
    if (!Require(root, "ranges", Key("ranges"), ranges) || !Range(ranges, "x", r.XAnf, r.XEnd) ||
        !Range(ranges, "y", r.YAnf, r.YEnd))
        return false;

    QJsonArray log;
    if (!Require(root, "log", Key("log"), log) || !LogEntries(log, s)) return false;

    QJsonObject picture;
    QJsonArray graphs, texts;
    if (!Require(root, "picture", Key("picture"), picture) ||
        !Require(picture, "graphs",
                 Key("graphs") + QCoreApplication::translate("SessionFile", " in ") +
                     Key("picture"),
                 graphs) ||
        !Require(picture, "texts",
                 Key("texts") + QCoreApplication::translate("SessionFile", " in ") + Key("picture"),
                 texts))
        return false;
    // The lists get their full length first and each element is filled in place; the reasons count
    // graphs and texts from 1.
    s.Picture.Graphs.resize(std::size_t(graphs.size()));
    for (qsizetype i = 0; i < graphs.size(); ++i)
        if (!Graph(graphs.at(i), int(i + 1), s.Picture.Graphs[std::size_t(i)])) return false;
    s.Picture.Texts.resize(std::size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!Text(texts.at(i), int(i + 1), s.Picture.Texts[std::size_t(i)])) return false;

    // Without this key the index stays 0, and the next new function gets position 1.
    const auto cycle = root.constFind(QLatin1String("color-cycle"));
    if (cycle != root.constEnd()) {
        double c = 0;
        if (!As(*cycle, Key("color-cycle"), c) ||
            !Integer(c, Key("color-cycle"), 0, kMaxColorCycle, s.GraphColorIndex))
            return false;
    }

    // The way of the changes; without it, a way from f with no step.
    s.Way = TChangeWay(s.F);
    const auto way = root.constFind(QLatin1String("way"));
    if (way != root.constEnd()) {
        QString why;
        // TChangeWay reads and checks its own part; only the key is put before its reason.
        std::optional<TChangeWay> read = TChangeWay::FromJson(*way, &why);
        if (!read) return Fail(Key("way") + QStringLiteral(": ") + why);
        s.Way = std::move(*read);
    }
    return true;
}

// Messages show just the last part of a path. A path that ends in a slash has no such part and is
// shown whole.
QString FileName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return QuoteInput(name.isEmpty() ? path : name);
}

QString NoSession(const QString& path, const QString& reason) {
    return QCoreApplication::translate("SessionFile", "Die Datei %1 ist keine Kurvilo-Sitzung: %2")
        .arg(FileName(path), reason);
}

QString TooLarge() {
    // Shifting by 20 bits turns bytes into MiB.
    return QCoreApplication::translate("SessionFile", "die Datei ist größer als %1 MiB")
        .arg(kMaxSessionFileSize >> 20);
}

} // namespace

// Written by hand, because a QJsonObject would sort the keys; this way they keep a fixed order,
// with each log entry, graph and text on a line of its own. The reader finds keys by name and does
// not depend on the order. Optional keys are left out where the reader's default gives the same
// value.
QByteArray SessionToJson(const TSession& s) {
    QByteArray out;
    out.reserve(1024 + 48 * (s.Log.size() + qsizetype(s.Picture.Graphs.size()) +
                             qsizetype(s.Picture.Texts.size())));
    // For the keys of the outermost object only: two blanks of indent and no comma. The comma
    // belongs to the end of the value before it.
    const auto key = [&](const char* name) {
        out += "  \"";
        out += name;
        out += "\": ";
    };
    out += "{\n";
    key("format");
    out += '"';
    out += kSessionFormat;
    out += "\",\n";
    key("version");
    out += QByteArray::number(kSessionVersion) + ",\n";
    key("f");
    AppendString(out, s.F);
    out += ",\n";
    key("h");
    AppendString(out, s.H);
    out += ",\n";
    key("change");
    AppendString(out, ChangeId(s.Change));
    out += ",\n";
    key("position");
    out += QByteArray::number(s.Position) + ",\n";
    // An amount that the position does not give (typed between two positions) is kept.
    const TChangeRow* row = ChangeRow(s.Change);
    // A change without an amount must not get the key, since the reader refuses it there.
    if (row && row->Amount != TAmountRule::None &&
        s.Amount != AmountStep(s.Change, s.Position, s.Amount)) {
        key("amount");
        AppendFloat(out, s.Amount);
        out += ",\n";
    }
    key("levels");
    out += '[';
    // No groups shown is no state of the program: it shows the first group then.
    const std::uint8_t groups = (s.ShownGroups & 0x0F) ? s.ShownGroups : ChangeGroupBit(0);
    bool first = true;
    for (int g = 0; g < ChangeGroupCount; ++g) {
        if (!(groups & ChangeGroupBit(g))) continue;
        if (!first) out += ", ";
        first = false;
        out += '"';
        out += ChangeGroupId(g).toLatin1();
        out += '"';
    }
    out += "],\n";
    const TRanges& r = s.Picture.Ranges;
    key("ranges");
    out += "{ \"x\": [";
    AppendFloat(out, r.XAnf);
    out += ", ";
    AppendFloat(out, r.XEnd);
    out += "], \"y\": [";
    AppendFloat(out, r.YAnf);
    out += ", ";
    AppendFloat(out, r.YEnd);
    out += "] },\n";
    key("log");
    if (s.Log.isEmpty())
        out += "[],\n";
    else {
        // JSON allows no comma after the last element, hence the look ahead to the next entry.
        out += "[\n";
        for (qsizetype i = 0; i < s.Log.size(); ++i) {
            out += "    ";
            AppendString(out, s.Log.at(i));
            out += i + 1 < s.Log.size() ? ",\n" : "\n";
        }
        out += "  ],\n";
    }
    key("picture");
    out += "{\n    \"graphs\": [";
    for (std::size_t i = 0; i < s.Picture.Graphs.size(); ++i) {
        const TPictureGraph& g = s.Picture.Graphs[i];
        // Here the comma stands before every element but the first, so that the optional keys can
        // end an element without knowing what follows.
        out += i ? ",\n      { \"term\": " : "\n      { \"term\": ";
        AppendString(out, g.Term);
        out += ", \"color\": ";
        AppendColor(out, g.Color);
        out += ", \"width\": " + QByteArray::number(g.Width);
        if (g.Mode == TPenMode::pmNotXor) {
            out += ", \"mode\": \"";
            out += kNotXorMode;
            out += '"';
        }
        if (!g.Letter.isEmpty()) {
            out += ", \"letter\": ";
            AppendString(out, g.Letter);
        }
        if (!g.Dash.Solid()) {
            out += ", \"dash\": [";
            for (int k = 0; k < g.Dash.Count; ++k) {
                if (k) out += ", ";
                out += QByteArray::number(g.Dash.Lengths[static_cast<std::size_t>(k)]);
            }
            out += ']';
        }
        out += " }";
    }
    out += s.Picture.Graphs.empty() ? "],\n" : "\n    ],\n";
    out += "    \"texts\": [";
    for (std::size_t i = 0; i < s.Picture.Texts.size(); ++i) {
        const TPictureText& t = s.Picture.Texts[i];
        out += i ? ",\n      { \"text\": " : "\n      { \"text\": ";
        AppendString(out, t.Text);
        out += ", \"x\": ";
        AppendFloat(out, t.X);
        out += ", \"y\": ";
        AppendFloat(out, t.Y);
        out += " }";
    }
    out += s.Picture.Texts.empty() ? "]\n" : "\n    ]\n";
    out += "  },\n";
    key("color-cycle");
    // No comma yet: this is the last key unless a way follows, which then brings its own.
    out += QByteArray::number(s.GraphColorIndex);
    // The way only where it holds more than a new way from f.
    if (!(s.Way == TChangeWay(s.F))) {
        out += ",\n";
        key("way");
        // Compact puts the way on a single line, and its keys are in the sorted order of
        // QJsonObject. TChangeWay::FromJson reads it back.
        out += QJsonDocument(s.Way.ToJson().toObject()).toJson(QJsonDocument::Compact);
    }
    out += "\n}\n";
    return out;
}

// All or nothing: the session is read into a local one and moved to `into` only when every check
// has passed, so a failure leaves `into` as it was. `reason` may be null and is written only on
// failure.
bool ParseSession(const QByteArray& bytes, TSession& into, QString* reason) {
    const auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    // Checked here too, because ReadSessionFile can pass on one byte more than the limit.
    if (bytes.size() > kMaxSessionFileSize) return fail(TooLarge());
    if (bytes.isEmpty())
        return fail(QCoreApplication::translate("SessionFile", "die Datei ist leer"));
    // A byte order mark that some editors put in front of UTF-8 is no part of the JSON.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QJsonParseError error;
    // fromRawData does not copy; it refers to the memory of `bytes`, which outlives this call.
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(bytes.constData() + start, bytes.size() - start), &error);
    // The parser counts from behind the byte order mark and from 0. Adding `start` and 1 gives the
    // place in the file: offset 0 is reported as byte 1, or as byte 4 behind a mark.
    if (error.error != QJsonParseError::NoError)
        return fail(QCoreApplication::translate("SessionFile",
                                                "sie ist kein gültiges JSON (Fehler bei Byte %1)")
                        .arg(error.offset + start + 1));
    if (!doc.isObject())
        return fail(QCoreApplication::translate("SessionFile", "sie enthält kein JSON-Objekt"));
    TSessionReader reader;
    TSession s;
    if (!reader.Read(doc.object(), s)) return fail(reader.Reason);
    into = std::move(s);
    return true;
}

bool ReadSessionFile(const QString& path, TSession& into, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile file(path);
    QString why;
    // Only a regular file: a FIFO or a device would block the program or never end.
    if (!OpenRegularFile(file, &why))
        return fail(QCoreApplication::translate("SessionFile",
                                                "Die Datei %1 kann nicht geöffnet werden: %2")
                        .arg(FileName(path), why));
    // A file that is too large is refused before it is read.
    if (!file.isSequential() && file.size() > kMaxSessionFileSize)
        return fail(NoSession(path, TooLarge()));
    // One byte beyond the limit is asked for, so that a sequential file, whose size is not known
    // beforehand, or one that has grown since the check is still recognised as too large, without
    // reading all of it.
    const QByteArray bytes = file.read(kMaxSessionFileSize + 1);
    // Asked before parsing: a failed read can give an empty array, which ParseSession would report
    // as an empty file.
    if (file.error() != QFileDevice::NoError)
        return fail(
            QCoreApplication::translate("SessionFile", "Die Datei %1 kann nicht gelesen werden: %2")
                .arg(FileName(path), file.errorString()));
    QString reason;
    if (!ParseSession(bytes, into, &reason)) return fail(NoSession(path, reason));
    return true;
}

// The JSON is complete in memory before the file is touched. `error` may be null and is left alone
// on success.
bool WriteSessionFile(const QString& path, const TSession& session, QString* error) {
    QString reason;
    if (WriteFileSafely(path, SessionToJson(session), &reason)) return true;
    if (error)
        *error = QCoreApplication::translate(
                     "SessionFile", "Die Sitzung kann nicht in der Datei %1 gespeichert werden: %2")
                     .arg(FileName(path), reason);
    return false;
}
