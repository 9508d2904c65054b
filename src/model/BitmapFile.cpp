// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/BitmapFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace {

// The file header in front of the information header.
constexpr qint64 FileHeaderSize = 14;
// A valid bitmap of the largest admitted size, with its header and palette.
constexpr qint64 MaxBitmapFileBytes = MaxBitmapPixels * 4 + 4096;

// The cast to an unsigned byte matters because char may be signed: a byte of 0x80 or more would
// otherwise be sign-extended and set the high bits of the result. The low byte comes first, so 36
// 04 reads as 0x0436 = 1078. The caller must make sure that both bytes exist.
std::uint32_t U16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::uint32_t U32(const QByteArray& b, qsizetype at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// Takes the same 32 bits as a signed number, so FF FF FF FF gives -1; a negative height depends on
// this.
std::int32_t I32(const QByteArray& b, qsizetype at) {
    return static_cast<std::int32_t>(U32(b, at));
}

// Returns false in every case, so that a check can store its reason and leave in one statement; a
// null `error` drops the text.
bool Fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Checks everything the header says against the bytes at hand.
bool CheckHeader(const QByteArray& b, QString* error) {
    const qint64 size = b.size();
    // 26 bytes cover both fields read next and the whole 12-byte header. The size is tested first,
    // so b[0] and b[1] are not touched in an empty array.
    if (size < FileHeaderSize + 12 || b[0] != 'B' || b[1] != 'M')
        return Fail(error, QCoreApplication::translate("BitmapFile", "ist keine Bitmap-Datei"));
    const qint64 offBits = U32(b, 10);
    const qint64 infoSize = U32(b, 14);
    const bool core = infoSize == 12; // the old OS/2 header with 16-bit sizes
    if (!core && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
        infoSize != 124)
        return Fail(error,
                    QCoreApplication::translate("BitmapFile", "hat einen unbekannten Bitmap-Kopf"));
    // From here on a header of 40 bytes or more is known to be present, so the furthest read
    // below, four bytes at 46, stays inside the data.
    if (FileHeaderSize + infoSize > size)
        return Fail(error, QCoreApplication::translate("BitmapFile", "ist unvollständig"));

    qint64 width, height;
    std::uint32_t planes, bits, compression = 0, colorsUsed = 0;
    if (core) {
        width = U16(b, 18);
        height = U16(b, 20);
        planes = U16(b, 22);
        bits = U16(b, 24);
    } else {
        width = I32(b, 18);
        height = I32(b, 22);
        planes = U16(b, 26);
        bits = U16(b, 28);
        compression = U32(b, 30);
        colorsUsed = U32(b, 46);
    }
    // In 64 bits even the lowest 32-bit value can be negated without overflow. A negative width is
    // not turned round; the next check refuses it.
    if (height < 0) height = -height; // top-down rows
    if (width <= 0 || height <= 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
        width * height > MaxBitmapPixels)
        return Fail(error,
                    QCoreApplication::translate("BitmapFile", "hat eine unzulässige Bildgröße"));
    if (planes != 1)
        return Fail(
            error, QCoreApplication::translate("BitmapFile", "hat einen fehlerhaften Bitmap-Kopf"));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(error,
                    QCoreApplication::translate("BitmapFile", "hat eine unbekannte Farbtiefe"));
    // Uncompressed rows only; masks for 16 and 32 bits per pixel.
    const bool bitFields = compression == 3 && (bits == 16 || bits == 32);
    if (compression != 0 && !bitFields)
        return Fail(error, QCoreApplication::translate("BitmapFile",
                                                       "ist komprimiert (nicht unterstützt)"));

    qint64 tables = FileHeaderSize + infoSize;
    // Longer headers already count the masks in infoSize.
    if (bitFields && infoSize == 40) tables += 12; // the three masks follow the header
    if (bits <= 8) {
        const qint64 maxColors = qint64(1) << bits;
        // Zero stands for the full palette: 8 bits with a 40-byte header give 256 colours of 4
        // bytes, so the pixels may start at 14 + 40 + 1024 = 1078 at the earliest.
        const qint64 colors = colorsUsed == 0 ? maxColors : colorsUsed;
        if (colors > maxColors)
            return Fail(error, QCoreApplication::translate("BitmapFile",
                                                           "hat eine fehlerhafte Farbtabelle"));
        tables += colors * (core ? 3 : 4);
    }
    // A gap between palette and pixels is allowed, an overlap is not.
    if (offBits < tables || offBits > size)
        return Fail(
            error, QCoreApplication::translate("BitmapFile", "hat einen fehlerhaften Bitmap-Kopf"));
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, 12 bytes.
    const qint64 stride = (width * bits + 31) / 32 * 4;
    // Extra bytes after the last row are accepted.
    if (offBits + stride * height > size)
        return Fail(error, QCoreApplication::translate("BitmapFile", "ist unvollständig"));
    return true;
}

} // namespace

QStringList DataFolders() {
    QStringList folders{QDir::currentPath()};
    // applicationDirPath needs an application object; without one only the current folder is
    // searched.
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        folders << program.filePath(QStringLiteral("data"))
                << QDir::cleanPath(program.filePath(QStringLiteral("../share/kurvilo")));
    }
    return folders;
}

QString FindDataFileIn(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    // With no match the path in the first folder is returned although no such file is there, so a
    // later load can name it in its message.
    return folders.isEmpty() ? name : QDir(folders.first()).filePath(name);
}

QString FindDataFile(const QString& name) {
    return FindDataFileIn(name, DataFolders());
}

QImage ReadBitmap(const QByteArray& bytes, QString* error) {
    QString why;
    // The reasons from CheckHeader are sentence endings, completed here to, say, "Die Datei ist
    // unvollständig."
    if (!CheckHeader(bytes, &why)) {
        if (error)
            *error =
                QCoreApplication::translate("BitmapFile", "Die Datei ") + why + QStringLiteral(".");
        return {};
    }
    QImage image = QImage::fromData(bytes, "BMP");
    if (image.isNull() && error)
        *error = QCoreApplication::translate("BitmapFile", "Die Bitmap kann nicht gelesen werden.");
    return image;
}

QImage LoadBitmapFile(const QString& path, QString* error) {
    const QString name =
        QCoreApplication::translate("BitmapFile", "Die Datei \"") + path + QStringLiteral("\" ");
    QFile file(path);
    // A folder of that name counts as missing too.
    if (!QFileInfo(path).isFile()) {
        if (error) *error = name + QStringLiteral("fehlt.");
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = name + QCoreApplication::translate("BitmapFile", "kann nicht gelesen werden.");
        return {};
    }
    if (file.size() > MaxBitmapFileBytes) {
        if (error) *error = name + QCoreApplication::translate("BitmapFile", "ist zu groß.");
        return {};
    }
    // The limit is repeated so that a file growing after the size check cannot bring in more.
    const QByteArray bytes = file.read(MaxBitmapFileBytes);
    // A failed read may still hand back some bytes; only the file's error state tells it from a
    // short file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = name + QCoreApplication::translate("BitmapFile", "kann nicht gelesen werden.");
        return {};
    }
    QString why;
    if (!CheckHeader(bytes, &why)) {
        if (error) *error = name + why + QStringLiteral(".");
        return {};
    }
    QImage image = QImage::fromData(bytes, "BMP");
    if (image.isNull() && error)
        *error = name + QCoreApplication::translate("BitmapFile", "kann nicht gelesen werden.");
    return image;
}
