// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

TLanguage& Current() {
    static TLanguage language = TLanguage::German;
    return language;
}

// The translators installed last; they belong to the application object, so they end with it.
QPointer<QTranslator>& OwnTranslator() {
    static QPointer<QTranslator> translator;
    return translator;
}
QPointer<QTranslator>& QtTranslator() {
    static QPointer<QTranslator> translator;
    return translator;
}

void Replace(QPointer<QTranslator>& slot, QTranslator* next) {
    delete slot.data(); // removes itself from the application
    slot = next;
    if (next) QCoreApplication::installTranslator(next);
}

// A translator loaded from `file` in `folder`, or null when there is none.
QTranslator* Loaded(const QString& file, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder)) return translator;
    delete translator;
    return nullptr;
}

} // namespace

TLanguage LanguageOfUiLanguages(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) return TLanguage::German;
    const QString first = uiLanguages.first();
    return first == QLatin1String("en") || first.startsWith(QLatin1String("en-")) ||
                   first.startsWith(QLatin1String("en_"))
               ? TLanguage::English
               : TLanguage::German;
}

TLanguage SystemLanguage() {
    const QLocale system = QLocale::system();
    // The C locale names "en-US" among its languages; it is no choice of the user's.
    if (system.language() == QLocale::C) return TLanguage::German;
    return LanguageOfUiLanguages(system.uiLanguages());
}

std::optional<TLanguage> LanguageOfCode(const QString& code) {
    if (code == QLatin1String("de")) return TLanguage::German;
    if (code == QLatin1String("en")) return TLanguage::English;
    return std::nullopt;
}

QString LanguageCode(TLanguage language) {
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("de");
}

void InstallLanguage(TLanguage language) {
    Current() = language;
    if (!QCoreApplication::instance()) return;
    const QString code = LanguageCode(language);
    Replace(OwnTranslator(),
            language == TLanguage::German
                ? nullptr
                : Loaded(QStringLiteral("kurvilo_") + code, QStringLiteral(":/i18n")));
    // Qt's texts are English in themselves; its German ones come from qttranslations.
    Replace(QtTranslator(), Loaded(QStringLiteral("qtbase_") + code,
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

TLanguage CurrentLanguage() {
    return Current();
}
