// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Quote.h"

#include "toolkit/Ansi.h"
#include "toolkit/Locale.h"

#include <QCoreApplication>

// Builds the box texts for a term that is refused: the input is cut and flattened to one line,
// then joined with a translated sentence and the engine's error text. Lengths go through the
// general number format, and engine messages are decoded to Unicode before their translation is
// looked up.
QString QuoteInput(const QString& text) {
    QString out;
    out.reserve(2 * kQuotedInputLength + 3);
    out.append(QLatin1Char('"'));
    qsizetype i = 0;
    // `count` counts characters and `i` UTF-16 units: 80 characters outside the BMP move `i` to
    // 160.
    for (int count = 0; i < text.size() && count < kQuotedInputLength; ++count) {
        const QChar c = text.at(i++);
        if (c.isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(i++));
        } else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator) {
            out.append(QLatin1Char(' '));
        } else {
            out.append(c);
        }
    }
    // A text of exactly 80 characters leaves `i` at its end and gets no ellipsis.
    if (i < text.size()) out.append(QChar(char16_t(0x2026)));
    out.append(QLatin1Char('"'));
    return out;
}

QString TermErrorMessage(const QString& input, const QString& engineError) {
    return QuoteInput(input) + QStringLiteral("\r\n") +
           QCoreApplication::translate("Quote", "ist kein gültiger mathematischer Term:") +
           QStringLiteral("\r\n\n") + engineError;
}

QString TermTooLongMessage(qsizetype length) {
    // Whole numbers of up to 15 digits come out of the number format as they are.
    return QCoreApplication::translate("Quote",
                                       "Der Text ist mit %1 Zeichen zu lang: höchstens %2.")
        .arg(FormatGeneral(double(length), 15, 1), FormatGeneral(kMaxTermLength, 15, 1));
}

QString EngineMessage(const std::string& ansi) {
    // Without a matching translation, translate() returns the source text, so the message still
    // appears.
    return QCoreApplication::translate("engine", FromAnsi(ansi).toUtf8().constData());
}
