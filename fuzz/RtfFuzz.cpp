// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the help-text reader: any bytes must be read or refused quickly,
// without a crash, within the reader's limits, and with a well-formed text as result.

#include "model/RtfReader.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The width of the help window's text.
constexpr qreal HelpWidth = 530;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // fonts and formats need it; lives to the end
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Most inputs get the opening of an RTF text so that the fuzzer reaches the reader at once;
    // a first byte 0xFF hands the rest over as it is, to the header check as well.
    QByteArray bytes;
    if (size > 0 && data[0] == 0xFF)
        bytes = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    else
        bytes = QByteArray("{\\rtf1 ") +
                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    // A document of its own for every input, as wide as the help window's.
    QTextDocument doc;
    doc.setTextWidth(HelpWidth);
    doc.setPlainText(QStringLiteral("RichEdit1"));
    QString error;
    const bool read = ReadRtf(bytes, doc, &error);
    if (!read) {
        Check(!error.isEmpty());
        Check(doc.toPlainText() == QStringLiteral("RichEdit1")); // refused: untouched
        return 0;
    }
    Check(doc.blockCount() <= MaxRtfParagraphs + 1);
    Check(doc.characterCount() <= MaxRtfTextChars + MaxRtfParagraphs + 1);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // No control characters but the tab, no half of a surrogate pair, no line
            // separator (a line break is a block of its own).
            Check((c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() >= 0xA0)) ||
                  c == u'\t');
            Check(c != QChar::LineSeparator);
            if (c.isHighSurrogate()) {
                Check(i + 1 < text.size() && text.at(i + 1).isLowSurrogate());
                ++i;
            } else {
                Check(!c.isLowSurrogate());
            }
        }
    }
    // The result must also lay out, as the help window lays it out. The font cache that
    // the inputs leave behind stays full: in that state Qt throws fonts away during a layout.
    Check(doc.size().height() >= 0);
    Check(doc.textWidth() == HelpWidth);
    return 0;
}
