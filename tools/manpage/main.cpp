// SPDX-License-Identifier: GPL-3.0-or-later
// Writes Kurvilo's manual page in German and in English:
//
//     kurvilo_manpage VERSION DATE HOMEPAGE GERMAN.1 ENGLISH.1
//
// DATE is the release day (YYYY-MM-DD). Exit code 1, with the reason on stderr, when a page
// cannot be written.

#include "model/Usage.h"
#include "toolkit/Language.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    std::fprintf(stderr, "kurvilo_manpage: %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: kurvilo_manpage VERSION DATE HOMEPAGE GERMAN.1 ENGLISH.1\n");
        return 2;
    }
    const std::pair<TLanguage, QString> pages[] = {{TLanguage::German, args.at(4)},
                                                   {TLanguage::English, args.at(5)}};
    for (const auto& [language, path] : pages) {
        InstallLanguage(language);
        if (!Write(path, ManualPage(args.at(1), args.at(2), args.at(3)).toUtf8())) return 1;
    }
    return 0;
}
