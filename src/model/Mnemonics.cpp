// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Mnemonics.h"

namespace {

bool StartsWord(const QString& text, qsizetype i) {
    return i == 0 || !text.at(i - 1).isLetterOrNumber();
}

// The index of the letter to mark in `text`, or -1: `wanted` (when given) at a word start,
// else anywhere; it must be a letter or digit that is not taken.
qsizetype Pick(const QString& text, QChar wanted, const QString& taken) {
    auto usable = [&](qsizetype i) {
        const QChar c = text.at(i);
        return c.isLetterOrNumber() && !taken.contains(c.toLower());
    };
    if (!wanted.isNull() && !wanted.isSpace() && !taken.contains(wanted.toLower())) {
        // The word-start pass covers the whole text before the second pass begins: 'a' in "Datei
        // Ansicht" gives 6, not 1.
        for (bool wordStart : {true, false})
            for (qsizetype i = 0; i < text.size(); ++i)
                if (text.at(i).toLower() == wanted.toLower() && (!wordStart || StartsWord(text, i)))
                    return i;
    }
    for (bool wordStart : {true, false})
        for (qsizetype i = 0; i < text.size(); ++i)
            if (usable(i) && (!wordStart || StartsWord(text, i))) return i;
    return -1;
}

} // namespace

QChar MnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&') continue;
        if (caption.at(i + 1) == u'&') {
            // Steps over the second "&" too; otherwise "&&x" would yield x.
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

QString WithoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&x" shows x, "&&" shows "&"; a lone "&" at the end stays as it is.
        if (caption.at(i) == u'&' && i + 1 < caption.size()) ++i;
        shown += caption.at(i);
    }
    return shown;
}

QString WithMnemonic(const QString& text, QChar preferred, QString& taken) {
    const qsizetype at = Pick(text, preferred, taken);
    QString caption;
    caption.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The mark goes in before the letter is copied: "A&B" with `at` 0 becomes "&A&&B".
        if (i == at) caption += u'&';
        caption += text.at(i);
        if (text.at(i) == u'&') caption += u'&';
    }
    // Stored lower-cased because Pick looks letters up in that form.
    if (at >= 0) taken += text.at(at).toLower();
    return caption;
}

QStringList WithMnemonics(const QStringList& texts, const QString& preferred, QString taken) {
    QStringList captions;
    captions.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        captions.append(
            WithMnemonic(texts.at(i), i < preferred.size() ? preferred.at(i) : QChar(), taken));
    return captions;
}
