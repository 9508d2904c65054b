// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Fonts.h"

#include <cstdlib>

namespace {

struct TSubstitution {
    const char* family;
    const char* installed;
};

// Liberation Sans and Liberation Sans Narrow (Debian's fonts-liberation) have the metrics
// of the fonts the layouts were made with.
constexpr TSubstitution kSubstitutions[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
};

QString InstalledFamily(const QString& family) {
    for (const auto& s : kSubstitutions)
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.installed);
    return family;
}

} // namespace

void InstallFontSubstitutions() {
    for (const auto& s : kSubstitutions)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.installed));
}

QFont VclFont(const QString& family, int height, bool bold) {
    QFont font(InstalledFamily(family));
    if (height != 0) font.setPixelSize(std::abs(height));
    font.setBold(bold);
    return font;
}
