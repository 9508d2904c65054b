// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Usage.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// A line break in a text is where the help text breaks it; the manual page fills its lines
// itself.
struct TUsageCall {
    const char* Call;
    const char* What; // nullptr: the call stands alone
};

// One row of the option list. UsageText and ManualPage both read it, so a new option is entered
// once for both.
struct TUsageOption {
    const char* Names;    // not translated
    const char* Argument; // nullptr: the option takes none
    const char* What;
};

// The macro only marks a text for translation and leaves the literal as it is, which lets the
// table be constexpr; Tr looks the text up when it is printed. The rows appear in this order.
constexpr TUsageCall kCalls[] = {
    {QT_TRANSLATE_NOOP("Usage", "kurvilo [DATEI.kurvilo]"),
     QT_TRANSLATE_NOOP("Usage", "öffnet die Sitzung")},
    {QT_TRANSLATE_NOOP("Usage", "kurvilo --export AUSGABE DATEI.kurvilo [--size BREITExHÖHE]"),
     QT_TRANSLATE_NOOP("Usage", "schreibt AUSGABE, ohne ein Fenster zu zeigen\n"
                                "(.png, .svg: das Bild; .pdf: das Arbeitsblatt)")},
    {QT_TRANSLATE_NOOP("Usage", "kurvilo --punkte TERM [--x VON BIS]"),
     QT_TRANSLATE_NOOP("Usage", "schreibt die besonderen Punkte von TERM")},
    {QT_TRANSLATE_NOOP("Usage", "kurvilo --runde NUMMER [--niveau GRUPPE,...] [--pdf DATEI.pdf]"),
     QT_TRANSLATE_NOOP("Usage", "schreibt die zehn Aufgaben der Übungsrunde\n"
                                "(mit --pdf als Arbeitsblatt: Aufgaben und Lösungen)")},
    {QT_TRANSLATE_NOOP("Usage", "kurvilo --weg TERM ÄNDERUNG[:BETRAG] ..."),
     QT_TRANSLATE_NOOP("Usage", "schreibt den Weg der Änderungen von TERM aus")},
    {"kurvilo --help | --version", nullptr},
};

constexpr TUsageOption kOptions[] = {
    {"--export", QT_TRANSLATE_NOOP("Usage", "AUSGABE"),
     QT_TRANSLATE_NOOP("Usage", "schreibt das Bild (.png, .svg) oder das Arbeitsblatt (.pdf)\n"
                                "der Sitzung DATEI.kurvilo in die Datei AUSGABE")},
    {"--size", QT_TRANSLATE_NOOP("Usage", "BREITExHÖHE"),
     QT_TRANSLATE_NOOP("Usage", "die Größe des Bildes in Pixeln, zum Beispiel 800x600\n"
                                "(ohne Angabe 402x432, wie im Fenster \"Koordinatensystem\")")},
    {"--punkte", "TERM",
     QT_TRANSLATE_NOOP("Usage", "die besonderen Punkte des Terms (Nullstellen, Hoch- und\n"
                                "Tiefpunkte, der y-Achsenabschnitt, Polstellen, Lücken),\n"
                                "einer je Zeile: Art, x und y durch Tabulatoren getrennt,\n"
                                "nach x geordnet")},
    {"--x", QT_TRANSLATE_NOOP("Usage", "VON BIS"),
     QT_TRANSLATE_NOOP("Usage", "der x-Bereich zu --punkte (ohne Angabe -5 bis 5)")},
    {"--runde", QT_TRANSLATE_NOOP("Usage", "NUMMER"),
     QT_TRANSLATE_NOOP("Usage", "die zehn Aufgaben der Übungsrunde \"Welche Änderung war es?\"\n"
                                "mit dieser Nummer, eine je Zeile, als Lösungsblatt")},
    {"--niveau", QT_TRANSLATE_NOOP("Usage", "GRUPPE,..."),
     QT_TRANSLATE_NOOP("Usage", "die Gruppen der Änderungen zu --runde, durch Kommas getrennt:\n"
                                "einfache-aenderung, x-ersetzen, betrag, zwei-funktionen\n"
                                "(ohne Angabe alle vier)")},
    {"--pdf", QT_TRANSLATE_NOOP("Usage", "DATEI.pdf"),
     QT_TRANSLATE_NOOP("Usage", "schreibt die Übungsrunde zu --runde als Arbeitsblatt in die\n"
                                "PDF-Datei: Seite 1 die Aufgaben mit ihren Bildern, Seite 2\n"
                                "die Lösungen, beide mit Rundennummer und Gruppen")},
    {"--weg", QT_TRANSLATE_NOOP("Usage", "TERM ÄNDERUNG[:BETRAG] ..."),
     QT_TRANSLATE_NOOP("Usage", "die Änderungen nacheinander auf TERM (f₀) angewandt, ein Schritt\n"
                                "je Zeile: Nummer, Änderung, Betrag, f_k durch f₀ und als Term,\n"
                                "durch Tabulatoren getrennt; zuletzt der ganze Weg in einer\n"
                                "Formel. Die Änderungen heißen wie in Sitzungen, zum Beispiel\n"
                                "nach-rechts:2 y-strecken:3 nach-oben:1 spiegeln-x-achse\n"
                                "summe:sin(x)")},
    {"--lang", "de|en",
     QT_TRANSLATE_NOOP("Usage", "die Sprache: Deutsch oder Englisch (ohne Angabe die des\n"
                                "Systems, Englisch nur, wenn es Englisch verlangt)")},
    {"-h, --help", nullptr, QT_TRANSLATE_NOOP("Usage", "zeigt diese Hilfe")},
    {"-v, --version", nullptr, QT_TRANSLATE_NOOP("Usage", "zeigt die Version")},
};

// Where the help text's second column begins, for the calls and for the options.
constexpr int kCallColumn = 41;
// In German, --size BREITExHÖHE takes 20 of the 24 characters with its indent; the tag of --weg is
// too wide and gets a line of its own.
constexpr int kOptionColumn = 24;

// The context must be the one given to QT_TRANSLATE_NOOP, or the marked texts are not found.
QString Tr(const char* text) {
    return QCoreApplication::translate("Usage", text);
}

QString OptionTag(const TUsageOption& option) {
    QString tag = QString::fromUtf8(option.Names);
    if (option.Argument) tag += u' ' + Tr(option.Argument);
    return tag;
}

// "  left   first line of what\n" and the further lines of what under its first.
void AddColumns(QString& text, const QString& left, const QString& what, int column) {
    QString line = QStringLiteral("  ") + left;
    const QStringList lines = what.split(u'\n');
    // Splitting an empty text yields one empty part, so the loop below would pad the line with
    // blanks for nothing.
    if (what.isEmpty()) {
        text += line + u'\n';
        return;
    }
    // Keeps at least two blanks between the columns. With column 41 the indented German --punkte
    // call is 37 long and stays beside its text; the --weg call is 42 long and goes on a line of
    // its own. Measured on each call, since a translation can change the width.
    if (line.size() + 2 > column) {
        text += line + u'\n';
        line.clear();
    }
    for (const QString& part : lines) {
        // The first round carries the left text unless it was already written; after the clear an
        // empty string is padded, which indents the further parts.
        text += line.leftJustified(column) + part + u'\n';
        line.clear();
    }
}

// ---- roff ----

// Text as roff prints it: a backslash is written \e, every dash \- (a minus, so that what is
// copied from the page can be typed as it stands), and a line does not begin with a control
// character.
QString Roff(const QString& text) {
    // One pass over the characters, so the backslashes an escape adds are not escaped again. The
    // input must be plain text: font escapes in it would be printed.
    QString out;
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\e");
        else if (c == u'-')
            out += QStringLiteral("\\-");
        else if (c == u'\n')
            out += u' ';
        else
            out += c;
    }
    // Roff would read a leading dot or apostrophe as the start of a request. The zero-width \& in
    // front prevents it, so "..." becomes \&... and prints as three dots.
    if (out.startsWith(u'.') || out.startsWith(u'\'')) out.prepend(QStringLiteral("\\&"));
    return out;
}

// A call or an option as the page sets it: the program's name, the options and the values
// typed as they stand in bold, what the reader fills in (a word beginning with a capital,
// DATEI, TERM ...) in italics, brackets and bars upright.
QString RoffSyntax(const QString& syntax) {
    // "-h, --help" becomes \fB\-h\fR, \fB\-\-help\fR: the comma ends the first word and is copied
    // upright, then the blank, and the last word is written after the loop.
    QString out;
    QString word;
    const auto flush = [&] {
        // Two separators in a row, such as a bracket after a blank, leave no word between them,
        // and at(0) below needs a character.
        if (word.isEmpty()) return;
        // Decided by the first character alone, so DATEI.kurvilo is set in italics as a whole.
        const bool filledIn = word.at(0).isUpper();
        out += (filledIn ? QStringLiteral("\\fI") : QStringLiteral("\\fB")) + Roff(word) +
               QStringLiteral("\\fR");
        word.clear();
    };
    for (int i = 0; i < syntax.size(); ++i) {
        const QChar c = syntax.at(i);
        // A comma before a blank parts two options ("-h, --help"); "GRUPPE,..." is one word.
        const bool parts = c == u',' && i + 1 < syntax.size() && syntax.at(i + 1) == u' ';
        if (c == u' ' || c == u'[' || c == u']' || c == u'|' || parts) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    // The last word has no separator after it to write it out.
    flush();
    return out;
}

} // namespace

// Lays both tables out in columns, in the language in force at the time of the call.
QString UsageText() {
    QString text = QCoreApplication::translate("Usage", "Aufruf:") + u'\n';
    for (const TUsageCall& call : kCalls)
        AddColumns(text, Tr(call.Call), call.What ? Tr(call.What) : QString(), kCallColumn);
    text += u'\n' + QCoreApplication::translate("Usage", "Optionen:") + u'\n';
    for (const TUsageOption& option : kOptions)
        AddColumns(text, OptionTag(option), Tr(option.What), kOptionColumn);
    return text;
}

// Builds the page line by line from the same two tables as UsageText. Prose passes through Roff
// and syntax through RoffSyntax; lines that already hold requests or font escapes are written
// directly, because Roff would escape their backslashes.
QString ManualPage(const QString& version, const QString& date, const QString& homepage) {
    QString page;
    const auto line = [&page](const QString& text) { page += text + u'\n'; };
    // The title arrives marked but untranslated. The quotes keep a title with a blank, such as
    // SIEHE AUCH, a single argument.
    const auto section = [&line](const char* title) {
        line(QStringLiteral(".SH \"") + Tr(title) + u'"');
    };
    // Stays at the top, where groff looks for a coding tag; the umlauts below are UTF-8.
    line(QStringLiteral("'\\\" -*- coding: UTF-8 -*-"));
    line(QStringLiteral(".\\\" Written by the build from the table of calls and options that "
                        "also gives \"kurvilo \\-\\-help\"."));
    // The three values go in with one call, so a percent sign in one of them is not taken for a
    // placeholder.
    line(QStringLiteral(".TH KURVILO 1 %1 \"Kurvilo %2\" \"%3\"")
             .arg(date, version, QCoreApplication::translate("Usage", "Kurvilo-Handbuch")));
    // Lines set flush left and no word broken, so that options stay whole.
    line(QStringLiteral(".ad l"));
    line(QStringLiteral(".nh"));
    section(QT_TRANSLATE_NOOP("Usage", "BEZEICHNUNG"));
    // The \- between name and purpose is the form that man tools expect in this section. It stays
    // outside Roff, which would make its backslash a printed one.
    line(QStringLiteral("kurvilo \\- ") +
         Roff(QCoreApplication::translate(
             "Usage", "einen Funktionsterm ändern und sehen, wie sich sein Graph ändert")));

    section(QT_TRANSLATE_NOOP("Usage", "ÜBERSICHT"));
    for (const TUsageCall& call : kCalls) {
        line(RoffSyntax(Tr(call.Call)));
        // Without a break roff would fill the calls into one paragraph.
        line(QStringLiteral(".br"));
    }

    section(QT_TRANSLATE_NOOP("Usage", "BESCHREIBUNG"));
    line(Roff(QCoreApplication::translate(
        "Usage", "Kurvilo ist ein Lernprogramm für Funktionsgraphen im Unterricht. Ein Schüler "
                 "gibt einen Term f(x) ein und zeichnet seinen Graphen, wählt eine von sechzehn "
                 "Änderungen (Verschieben, Strecken, Stauchen, Spiegeln, |f|, f(|x|), f+h, f−h, "
                 "f·h, f/h) und stellt ihren Betrag mit einer Bildlaufleiste ein. Kurvilo "
                 "zeigt die neue Funktion g abstrakt und als konkreten Term, zeichnet sie in "
                 "dasselbe Koordinatensystem und führt ein Protokoll aller gezeichneten Terme.")));
    line(QStringLiteral(".PP"));
    line(Roff(QCoreApplication::translate(
        "Usage", "Ohne Angaben öffnet Kurvilo seine Fenster. Die Sprache ist Deutsch oder "
                 "Englisch, nach der Sprache des Systems oder nach --lang. Wie Kurvilo bedient "
                 "wird, sagt die Hilfe im Programm (Menü \"Info\", \"Hilfe\").")));
    for (const TUsageCall& call : kCalls) {
        // A call without a description already stands in the synopsis and needs no entry here.
        if (!call.What) continue;
        // After .TP the next line is the tag and what follows is its indented text, so these three
        // lines must keep their order.
        line(QStringLiteral(".TP"));
        line(RoffSyntax(Tr(call.Call)));
        line(Roff(Tr(call.What)));
    }

    section(QT_TRANSLATE_NOOP("Usage", "OPTIONEN"));
    for (const TUsageOption& option : kOptions) {
        line(QStringLiteral(".TP"));
        line(RoffSyntax(OptionTag(option)));
        line(Roff(Tr(option.What)));
    }
    // Ends the indent of the last option, so the paragraph starts at the margin again.
    line(QStringLiteral(".PP"));
    line(Roff(QCoreApplication::translate(
        "Usage", "Die Optionen, die jedes Qt-Programm kennt (-platform offscreen, -style fusion "
                 "...), gelten auch hier.")));

    section(QT_TRANSLATE_NOOP("Usage", "EXIT-STATUS"));
    line(Roff(QCoreApplication::translate(
        "Usage", "0, wenn alles gelang; 1, wenn eine Angabe falsch ist oder eine Datei nicht "
                 "gelesen oder geschrieben werden kann. Der Grund steht dann auf der "
                 "Standardfehlerausgabe.")));

    section(QT_TRANSLATE_NOOP("Usage", "DATEIEN"));
    line(QStringLiteral(".TP"));
    line(QStringLiteral("\\fI*.kurvilo\\fR"));
    line(Roff(QCoreApplication::translate(
        "Usage", "eine Sitzung: die Terme, die Änderung, der Bereich, das Protokoll und das "
                 "Bild (UTF-8-JSON)")));
    line(QStringLiteral(".TP"));
    line(QStringLiteral("\\fI~/.config/Kurvilo/Kurvilo.conf\\fR"));
    line(Roff(QCoreApplication::translate(
        "Usage", "die Einstellungen: die Lage der Fenster, die zuletzt geöffneten Sitzungen und "
                 "die Schalter der Menüs")));

    section(QT_TRANSLATE_NOOP("Usage", "SIEHE AUCH"));
    // The address is filled in before Roff runs, so dashes in it are escaped as well.
    line(Roff(
        QCoreApplication::translate("Usage", "Die Hilfe im Programm; die Seite des Projekts: %1")
            .arg(homepage)));
    return page;
}
