// SPDX-License-Identifier: GPL-3.0-or-later
// Checked loading of Windows bitmaps, the data-file lookup, and the program's sixteen pictures.

#include "model/BitmapFile.h"
#include "model/Catalogue.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

// The header fields of a hand-made bitmap; the defaults make a valid 4 x 3 picture of 24 bits.
struct TBmpFields {
    std::int32_t Width = 4;
    std::int32_t Height = 3; // negative: rows top-down
    std::uint16_t Bits = 24;
    std::uint32_t Compression = 0;
    // Written into the header unchanged, but the bytes actually laid out stop at 124. 99 gives 99
    // real header bytes, while 0xFFFFFFF0 gives 124 bytes under a false claim.
    std::uint32_t InfoSize = 40;
    std::uint16_t Planes = 1;
    // 0 stands for the full palette of the bit depth when Bits is 8 or less. At 24 bits no palette
    // is written, whatever the value.
    std::uint32_t ColorsUsed = 0;
    std::int64_t OffsetShift = 0; // added to the pixel offset in the header only
    qsizetype Cut = 0;            // bytes cut from the end of the file
    const char* Signature = "BM";
};

// Low byte first, as the bitmap format stores its numbers. Only the lower 16 bits of v are kept.
void Put16(QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
// Low half first, so 0x12345678 becomes the bytes 78 56 34 12. Negative sizes reach this as two's
// complement: -3 is written as 0xFFFFFFFD.
void Put32(QByteArray& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Pixels: column x, row y (from the top) get red = 40 * x, green = 60 * y, blue = 200.
QByteArray MakeBmp(const TBmpFields& s) {
    // The sign is dropped in 64 bits, because INT32_MIN has no positive counterpart in 32 bits.
    // The products below also need the wider type for the huge sizes.
    const std::int64_t w = s.Width, h = s.Height < 0 ? -std::int64_t(s.Height) : s.Height;
    // Number of palette entries: 8 bits without ColorsUsed give 256, 1 bit gives 2, and 24 bits
    // give 0.
    const std::int64_t colors = s.Bits <= 8 ? (s.ColorsUsed ? s.ColorsUsed : 1 << s.Bits) : 0;
    // Rows are padded to whole groups of 4 bytes. For 4 pixels of 24 bits: (96 + 31) / 32 * 4 = 12
    // bytes.
    const std::int64_t stride = (w * s.Bits + 31) / 32 * 4;
    // A header size beyond the known ones is written as the biggest known one.
    const std::int64_t offset = 14 + std::min<std::uint32_t>(s.InfoSize, 124) + colors * 4;
    QByteArray b(s.Signature, 2);
    // The size field counts all pixel bytes, even when Cut shortens the file afterwards. The
    // default picture gives 54 + 36 = 90.
    Put32(b, std::uint32_t(offset + stride * h));
    Put32(b, 0);
    // Only the stored offset moves; the pixels stay where they are. With a shift of 4 the header
    // says 58, so the 36 pixel bytes would end at 94 in a file of 90 bytes.
    Put32(b, std::uint32_t(offset + s.OffsetShift));
    Put32(b, s.InfoSize);
    Put32(b, std::uint32_t(s.Width));
    Put32(b, std::uint32_t(s.Height));
    Put16(b, s.Planes);
    Put16(b, s.Bits);
    Put32(b, s.Compression);
    Put32(b, std::uint32_t(stride * h));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, s.ColorsUsed);
    Put32(b, 0);
    // The fields above fill 14 + 40 bytes. Longer headers are filled up with zeros, so that the
    // palette starts where the header size says.
    while (b.size() < 14 + qsizetype(std::min<std::uint32_t>(s.InfoSize, 124)))
        b.append('\0');
    // A grey palette: entry i has the value i in blue, green and red, and 0 in its fourth byte,
    // for i up to 255.
    for (std::int64_t i = 0; i < colors; ++i)
        Put32(b, std::uint32_t(i * 0x010101));
    while (b.size() < offset)
        b.append('\0');
    // From 64 MiB on the pixels are left out, so the huge cases cost no memory. 9,000 x 9,000
    // pixels would need 27,000 * 9,000 = 243,000,000 bytes.
    if (stride * h < 64 * 1024 * 1024 && s.Bits == 24) {
        for (std::int64_t row = 0; row < h; ++row) {
            // With a height of 3, the first row in the file is y = 2; with -3 it is y = 0.
            const std::int64_t y = s.Height < 0 ? row : h - 1 - row; // file rows bottom-up
            QByteArray line;
            for (std::int64_t x = 0; x < w; ++x) {
                // The byte order within a pixel is blue, green, red. The values fit into a byte
                // for the default size, where x goes to 3 and y to 2.
                line.append(char(200));
                line.append(char(60 * y));
                line.append(char(40 * x));
            }
            line.resize(stride, '\0');
            b += line;
        }
    } else if (stride * h < 64 * 1024 * 1024) {
        // For the other depths the pixels are all zero, so in a paletted picture each one refers
        // to entry 0.
        b += QByteArray(stride * h, '\0');
    }
    // Cutting comes last, after the header has been filled in, so a cut file still announces its
    // full size.
    b.chop(s.Cut);
    return b;
}

// Both row orders have to give the same picture. A reader that ignored the sign of the height
// would swap y = 0 and y = 2, which differ in green (0 and 120).
TEST(BitmapFile, ReadsAValidBitmapWithItsPixels) {
    for (const std::int32_t height : {3, -3}) {
        TBmpFields fields;
        fields.Height = height;
        QString error;
        const QImage image = ReadBitmap(MakeBmp(fields), &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        ASSERT_EQ(image.size(), QSize(4, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(image.pixelColor(x, y), QColor(40 * x, 60 * y, 200))
                    << x << "," << y << " height " << height;
    }
}

TEST(BitmapFile, ReadsWhatQtWrites) {
    // A width of 33 fills no whole group of 4 bytes in the formats below that use 1, 8 or 24 bits,
    // so the row padding matters: 99 bytes of colour become 100.
    QImage source(33, 17, QImage::Format_RGB32);
    source.fill(Qt::white);
    // A red line falls from (0, 0) to (32, 16), two columns per row.
    for (int x = 0; x < 33; ++x)
        source.setPixelColor(x, x / 2, Qt::red);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888,
                                        QImage::Format_Indexed8, QImage::Format_Mono}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(source.convertToFormat(format).save(&buffer, "BMP")) << format;
        QString error;
        const QImage image = ReadBitmap(bytes, &error);
        ASSERT_FALSE(image.isNull()) << format << ": " << error.toStdString();
        EXPECT_EQ(image.size(), source.size());
        // Were the rows upside down, the red start of the line at (0, 0) would show up here.
        EXPECT_EQ(image.pixelColor(0, 16), QColor(Qt::white)) << format;
        // The one-bit format has only two colours, so red is not expected to survive the
        // conversion.
        if (format != QImage::Format_Mono) {
            EXPECT_EQ(image.pixelColor(32, 16), QColor(Qt::red)) << format;
        }
    }
}

TEST(BitmapFile, BrokenOrHugeHeadersAreRefused) {
    // Starts from the valid default and applies one change, so a refusal can only come from the
    // fields named in that case.
    const auto broken = [](auto change) {
        TBmpFields s;
        change(s);
        return s;
    };
    // The cuts count back from the end of the default file of 90 bytes, 36 of them pixels. Cutting
    // 36 + 20 leaves 34 bytes, which end within the info header; cutting 36 + 40 leaves just the
    // 14 bytes of the file header.
    const struct {
        const char* Name;
        TBmpFields Fields;
    } cases[] = {
        {"pixels cut by one byte", broken([](TBmpFields& s) { s.Cut = 1; })},
        {"pixels missing", broken([](TBmpFields& s) { s.Cut = 3 * 12; })},
        {"header cut", broken([](TBmpFields& s) { s.Cut = 3 * 12 + 20; })},
        {"only the file header", broken([](TBmpFields& s) { s.Cut = 3 * 12 + 40; })},
        {"no signature", broken([](TBmpFields& s) { s.Signature = "MB"; })},
        {"width 0", broken([](TBmpFields& s) { s.Width = 0; })},
        {"width negative", broken([](TBmpFields& s) { s.Width = -4; })},
        {"height 0", broken([](TBmpFields& s) { s.Height = 0; })},
        {"height beyond every size", broken([](TBmpFields& s) { s.Height = INT32_MIN; })},
        {"huge width", broken([](TBmpFields& s) { s.Width = 2'000'000'000; })},
        {"huge area", broken([](TBmpFields& s) { s.Width = s.Height = 9'000; })},
        {"unknown bit depth", broken([](TBmpFields& s) { s.Bits = 7; })},
        {"zero bit depth", broken([](TBmpFields& s) { s.Bits = 0; })},
        {"two planes", broken([](TBmpFields& s) { s.Planes = 2; })},
        {"run-length coded", broken([](TBmpFields& s) {
             s.Bits = 8;
             s.Compression = 1;
         })},
        {"png inside", broken([](TBmpFields& s) { s.Compression = 5; })},
        {"unknown header size", broken([](TBmpFields& s) { s.InfoSize = 99; })},
        {"header size beyond the file", broken([](TBmpFields& s) { s.InfoSize = 0xFFFFFFF0u; })},
        {"pixels beyond the file", broken([](TBmpFields& s) { s.OffsetShift = 4; })},
        {"pixels inside the header", broken([](TBmpFields& s) { s.OffsetShift = -20; })},
        {"palette too long", broken([](TBmpFields& s) {
             s.Bits = 8;
             // More entries than 8 bits can number. MakeBmp really writes all 300, so the file is
             // long enough and the count itself is what is wrong.
             s.ColorsUsed = 300;
         })},
    };
    for (const auto& c : cases) {
        QString error;
        // A refusal has two parts: a null image and a text that says why.
        EXPECT_TRUE(ReadBitmap(MakeBmp(c.Fields), &error).isNull()) << c.Name;
        EXPECT_FALSE(error.isEmpty()) << c.Name;
    }
    // Input too short for a header, or with other leading bytes, must be refused before header
    // fields are read from it.
    QString error;
    EXPECT_TRUE(ReadBitmap(QByteArray(), &error).isNull());
    EXPECT_TRUE(ReadBitmap(QByteArray("BM"), &error).isNull());
    EXPECT_TRUE(ReadBitmap(QByteArray("GIF89a........................."), &error).isNull());
}

TEST(BitmapFile, PalettedBitmapsWithTheirColourCount) {
    TBmpFields s;
    s.Bits = 8;
    s.ColorsUsed = 16; // a shorter palette than 256 is fine
    EXPECT_FALSE(ReadBitmap(MakeBmp(s)).isNull());
    // One bit per pixel: 2 palette entries and 3 rows of 4 bytes. The whole file has 14 + 40 + 8 +
    // 12 = 74 bytes, and the cut below takes the last one.
    s.Bits = 1;
    s.ColorsUsed = 0;
    EXPECT_FALSE(ReadBitmap(MakeBmp(s)).isNull());
    s.Cut = 1;
    EXPECT_TRUE(ReadBitmap(MakeBmp(s)).isNull());
}

// ---- Files and the lookup -----------------------------------------------------------------

void WriteFile(const QString& path, const QByteArray& bytes) {
    // The file is closed when f goes out of scope, so the bytes are on disk for the caller. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

TEST(BitmapFile, LoadingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("gut.bmp"));
    WriteFile(good, MakeBmp({}));
    TBmpFields cut;
    cut.Cut = 5;
    const QString truncated = dir.filePath(QStringLiteral("kurz.bmp"));
    WriteFile(truncated, MakeBmp(cut));
    const QString text = dir.filePath(QStringLiteral("text.bmp"));
    WriteFile(text, "kein Bild");
    // A folder with a bitmap's name: the path exists, but there is nothing to read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.bmp")));

    QString error;
    EXPECT_EQ(LoadBitmapFile(good, &error).size(), QSize(4, 3)) << error.toStdString();
    for (const QString& path : {truncated, text, dir.filePath(QStringLiteral("ordner.bmp")),
                                dir.filePath(QStringLiteral("fehlt.bmp"))}) {
        // Emptied first, so that a call which sets no text is noticed.
        error.clear();
        EXPECT_TRUE(LoadBitmapFile(path, &error).isNull()) << path.toStdString();
        // The message has to name the path, for broken content as well as for a folder or a
        // missing file.
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

TEST(BitmapFile, LookupTakesTheFirstFolderThatHoldsTheFile) {
    QTemporaryDir a, b, c;
    // The lookup goes by name only, so the contents need not be bitmaps.
    WriteFile(b.filePath(QStringLiteral("x.bmp")), "b");
    WriteFile(c.filePath(QStringLiteral("x.bmp")), "c");
    ASSERT_TRUE(QDir(a.path()).mkdir(QStringLiteral("y.bmp"))); // a folder is no file
    WriteFile(c.filePath(QStringLiteral("y.bmp")), "c");
    const QStringList folders{a.path(), b.path(), c.path()};
    EXPECT_EQ(FindDataFileIn(QStringLiteral("x.bmp"), folders),
              b.filePath(QStringLiteral("x.bmp")));
    EXPECT_EQ(FindDataFileIn(QStringLiteral("y.bmp"), folders),
              c.filePath(QStringLiteral("y.bmp")));
    // The same question now gets another answer: a new file in an earlier folder takes precedence
    // at once, so results must not be remembered between calls.
    WriteFile(a.filePath(QStringLiteral("x.bmp")), "a");
    EXPECT_EQ(FindDataFileIn(QStringLiteral("x.bmp"), folders),
              a.filePath(QStringLiteral("x.bmp")));
    // Nowhere: the path in the first folder, so that the error names it.
    EXPECT_EQ(FindDataFileIn(QStringLiteral("z.bmp"), folders),
              a.filePath(QStringLiteral("z.bmp")));
    // Without folders there is nothing to put before the name, and it comes back as it is.
    EXPECT_EQ(FindDataFileIn(QStringLiteral("z.bmp"), {}), QStringLiteral("z.bmp"));
}

TEST(BitmapFile, DataFoldersAreTheCurrentOneThenBesideTheProgram) {
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList folders = DataFolders();
    // An ASSERT, because the entries are indexed below.
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0], QDir::currentPath());
    EXPECT_EQ(QDir(folders[1]), QDir(program + QStringLiteral("/data")));
    // The "/../" is resolved in the text of both paths, so the folder need not exist for the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(folders[2]),
              QDir::cleanPath(program + QStringLiteral("/../share/kurvilo")));
}

// Runs the test body with a fresh, empty current directory.
class InEmptyFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Must be read before the switch, since TearDown returns to it.
        saved_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    // Runs before the members are destroyed, so the temporary folder is no longer the current one
    // when dir_ removes it.
    void TearDown() override { QDir::setCurrent(saved_); }
    QTemporaryDir dir_;
    QString saved_;
};

TEST_F(InEmptyFolder, TheCurrentFolderComesFirst) {
    WriteFile(QStringLiteral("Hilfe.rtf"), "{\\rtf1 eigene}");
    // Canonical paths on both sides, because the result may be relative or lead through a symbolic
    // link while naming the same file.
    EXPECT_EQ(QFileInfo(FindDataFile(QStringLiteral("Hilfe.rtf"))).canonicalFilePath(),
              QFileInfo(dir_.filePath(QStringLiteral("Hilfe.rtf"))).canonicalFilePath());
}

TEST_F(InEmptyFolder, TheProgramsDataAreFoundFromAnyFolder) {
    // The build links the sources' data/ beside this test as beside the program.
    const QString path = FindDataFile(QStringLiteral("Hilfe.rtf"));
    // The current folder is empty, so the file has to come from one of the later folders.
    // Resolving the links leads back to the sources' data.
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(QStringLiteral(KURVILO_DATA_DIR "/Hilfe.rtf")).canonicalFilePath());
}

TEST_F(InEmptyFolder, TheSixteenPicturesLoadAndShowTwoGraphs) {
    QSize size;
    for (int kind = 0; kind < ChangeKindCount; ++kind) {
        // The value may be taken unchecked, because ChangeKindAt has a kind for each index below
        // ChangeKindCount.
        const QString name = ChangePictureFile(*ChangeKindAt(kind));
        QString error;
        const QImage image = LoadBitmapFile(FindDataFile(name), &error);
        ASSERT_FALSE(image.isNull()) << name.toStdString() << ": " << error.toStdString();
        // The first picture sets the size that the others must share.
        if (kind == 0) size = image.size();
        EXPECT_EQ(image.size(), size) << name.toStdString();
        // f and g in their two colours.
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        // Only pure blue and pure red count, compared without the alpha byte; blended shades at
        // the edge of a line do not.
        EXPECT_TRUE(colours.count(0x0000FF)) << name.toStdString() << ": no blue f";
        EXPECT_TRUE(colours.count(0xFF0000)) << name.toStdString() << ": no red g";
    }
}

} // namespace
