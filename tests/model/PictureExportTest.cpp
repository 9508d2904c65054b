// SPDX-License-Identifier: GPL-3.0-or-later
// The picture and the worksheet written to files and read back: PNG pixels at any size, SVG
// as XML with the graphs as paths and the texts as texts, the worksheet's PDF through
// poppler's pdftotext, pdftoppm and pdfimages; failed writes leave no file behind.

#include "engine/TTBaum.h"
#include "model/PictureExport.h"
#include "model/ChangePreview.h"
#include "model/LogEntry.h"
#include "model/PictureRenderer.h"
#include "model/TermReading.h"
#include "model/Worksheet.h"
#include "toolkit/Canvas.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// The state after moving x^3-x right by 2: f in a thin blue pen, g(x) = f(x-2) in a red pen of
// width 3, both in the log, and the entry of g dropped into the picture at (2.5, 3). The next free
// letter is 'c'. The tests below count on these terms, colours and widths.
TSession ExampleSession() {
    TSession s;
    s.F = QStringLiteral("x^3-x");
    s.Change = TChangeKind::NachRechts;
    s.Position = 40;
    s.Amount = 2;
    s.Log = {QStringLiteral("a) f(x) = x^3-x"), QStringLiteral("b) f(x) = (x-2)^3-(x-2)")};
    s.LogLetter = 'c';
    s.Picture.Graphs = {{QStringLiteral("x^3-x"), clBlue, TPenMode::pmCopy, 1},
                        {QStringLiteral("(x-2)^3-(x-2)"), clRed, TPenMode::pmCopy, 3}};
    s.Picture.Texts = {{QStringLiteral("b) f(x) = (x-2)^3-(x-2)"), 2.5f, 3.0f}};
    return s;
}

// Gives an empty string when the program is not on the search path; RunTool tests for that.
QString Tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The tool's standard output; the test fails when it does not run.
QByteArray RunTool(const char* tool, const QStringList& args) {
    const QString program = Tool(tool);
    EXPECT_FALSE(program.isEmpty()) << tool << " is missing (poppler-utils, scripts/setup.sh)";
    // EXPECT and a plain return, because the ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    if (program.isEmpty()) return {};
    QProcess p;
    p.start(program, args);
    // Exit code and output are read only after the wait; it gives false both when the tool cannot
    // start and when it takes longer than 30 seconds.
    EXPECT_TRUE(p.waitForFinished(30000)) << tool;
    EXPECT_EQ(p.exitCode(), 0) << tool << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// GoogleTest builds a new fixture for each test, so every test writes into its own temporary
// folder, which is removed with its contents at the end.
class PictureExport : public ::testing::Test {
protected:
    // Only joins the path; the file need not exist, which the tests of failed writes make use of.
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
    QString error;
};

// ---- PNG ---------------------------------------------------------------------------------

TEST_F(PictureExport, PngAtAnySizeHasTheFrameOfThatSize) {
    const TSession s = ExampleSession();
    for (const QSize size : {kPictureDesignSize, QSize(1920, 1080), QSize(150, 900), QSize(1, 1)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QString path = File("bild.png");
        ASSERT_TRUE(WritePicturePng(path, s.Picture, size, &error)) << error.toStdString();
        const QImage png = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(png.size(), size);
        EXPECT_EQ(png, RenderPictureImage(s.Picture, size));
        if (size.width() < 100) continue;
        // The border runs round the whole picture.
        EXPECT_EQ(ToTColor(png.pixel(0, 0)), clBlack);
        EXPECT_EQ(ToTColor(png.pixel(size.width() - 1, size.height() - 1)), clBlack);
        // The frame was computed for this size: the y axis at x = 0, the red graph through
        // its zero at x = 1 (and x = 2, 3), both where this size's scale puts them.
        TFrame frame;
        frame.UpdateScale(size.width(), size.height());
        const int column = frame.PixelX(0);
        EXPECT_EQ(ToTColor(png.pixel(column, size.height() / 4)), clBlack);
        bool redAtZero = false;
        for (int dx = -2; dx <= 2 && !redAtZero; ++dx)
            for (int dy = -3; dy <= 3 && !redAtZero; ++dy)
                redAtZero =
                    ToTColor(png.pixel(frame.PixelX(3) + dx, frame.PixelY(0) + dy)) == clRed;
        EXPECT_TRUE(redAtZero);
    }
}

// A large picture samples its graphs as densely as the window does: a curve keeps to the
// true graph within a pixel, without the corners of a polyline of 200 samples (which lies
// 4 pixels off at the peaks of 3*sin(6*x) at 1600 pixels).
TEST_F(PictureExport, LargePicturesSampleTheGraphsAtTheirResolution) {
    TDisplayList list;
    list.Graphs = {{QStringLiteral("3*sin(6*x)"), clBlue, TPenMode::pmCopy, 1}};
    EXPECT_EQ(GraphDetail(402), 1);
    EXPECT_EQ(GraphDetail(1600), 4);
    for (const QSize size : {QSize(1600, 1200), QSize(402, 432)}) {
        const QImage image = RenderPictureImage(list, size);
        TFrame frame;
        frame.SetRanges(list.Ranges);
        frame.UpdateScale(size.width(), size.height());
        double worst = 0;
        auto exact = [&](double c) {
            const double x = (c - static_cast<double>(frame.OffsetX)) / frame.ScaleX;
            return frame.OffsetY - 3 * std::sin(6 * x) * frame.ScaleY;
        };
        for (int c = 2; c < size.width() - 2; ++c) {
            // Around the peaks, where the line runs flat and a corner shows (a column's
            // truncation moves a steep line by its slope).
            if (std::fabs(exact(c + 1) - exact(c - 1)) > 2) continue;
            double nearest = 1e9;
            for (int r = 0; r < size.height(); ++r) {
                const QRgb p = image.pixel(c, r);
                if (qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60)
                    nearest = std::min(nearest, std::fabs(r - exact(c)));
            }
            if (nearest < 1e9) worst = std::max(worst, nearest);
        }
        EXPECT_LT(worst, 2.5) << size.width();
    }
}

TEST_F(PictureExport, DroppedTextsMoveWithTheWorldAndGraphsWithoutTermDrawNothing) {
    TDisplayList list;
    list.Graphs = {{QStringLiteral("x^"), clRed, TPenMode::pmCopy, 3},
                   {QStringLiteral("1E400*x"), clRed, TPenMode::pmCopy, 3}};
    const QImage empty = RenderPictureImage(TDisplayList{}, kPictureDesignSize);
    EXPECT_EQ(RenderPictureImage(list, kPictureDesignSize), empty);
    list.Texts = {{QStringLiteral("a)"), 2.0f, 2.0f}};
    const QImage small = RenderPictureImage(list, kPictureDesignSize);
    const QImage large = RenderPictureImage(list, kPictureDesignSize * 2);
    EXPECT_NE(small, empty);
    // The text stands at the nearest pixel of (2, 2) at either size.
    TCanvas measure;
    measure.Font = PictureFont();
    const QSize box(measure.TextWidth(QStringLiteral("a)")),
                    measure.TextHeight(QStringLiteral("a)")));
    auto textCorner = [&](const QImage& image) {
        TFrame f;
        f.UpdateScale(image.width(), image.height());
        const QPoint corner(static_cast<int>(std::lround(2.0 * f.ScaleX + f.OffsetX)),
                            static_cast<int>(std::lround(f.OffsetY - 2.0 * f.ScaleY)));
        return image.copy(QRect(corner, box));
    };
    EXPECT_EQ(textCorner(small), textCorner(large));
}

// ---- SVG ---------------------------------------------------------------------------------

struct TSvg {
    QString width, height, viewBox;
    std::map<QString, int> pathsByStroke; // stroke colour of the enclosing group -> paths
    QStringList texts;
};

// Walks through the XML with a stack of stroke colours: a start tag pushes its own stroke or
// repeats the one around it, an end tag pops. A path inside a group with stroke "#ff0000" is thus
// counted as red without having the attribute itself. The bottom entry "none" keeps last() valid
// for the root element.
TSvg ReadSvg(const QString& path) {
    TSvg svg;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList strokes{QStringLiteral("none")};
    // atEnd() is also true after a parse error, so broken XML ends the loop and is reported by the
    // check of hasError() below.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const auto a = xml.attributes();
            const QString name = xml.name().toString();
            strokes.append(a.hasAttribute(QStringLiteral("stroke"))
                               ? a.value(QStringLiteral("stroke")).toString()
                               : strokes.last());
            if (name == QLatin1String("svg")) {
                svg.width = a.value(QStringLiteral("width")).toString();
                svg.height = a.value(QStringLiteral("height")).toString();
                svg.viewBox = a.value(QStringLiteral("viewBox")).toString();
            } else if (name == QLatin1String("path")) {
                ++svg.pathsByStroke[strokes.last()];
            } else if (name == QLatin1String("text")) {
                // readElementText() reads on through the closing tag, so the loop never sees that
                // end element and its stroke has to be popped here. Without this, later paths
                // would be counted under the wrong colour.
                svg.texts.append(xml.readElementText());
                strokes.removeLast();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            strokes.removeLast();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

TEST_F(PictureExport, SvgHoldsTheGraphsAsPathsAndTheTextsAsText) {
    const TSession s = ExampleSession();
    const QString path = File("bild.svg");
    ASSERT_TRUE(WritePictureSvg(path, s.Picture, QSize(800, 600), &error)) << error.toStdString();
    // Not const, since operator[] of the map inserts a missing colour with count 0; the comparison
    // then fails with a readable number.
    TSvg svg = ReadSvg(path);
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 800 600"));
    EXPECT_FALSE(svg.width.isEmpty());
    // One path per graph in its colour (each graph is one line through its samples).
    EXPECT_EQ(svg.pathsByStroke[QStringLiteral("#0000ff")], 1);
    EXPECT_EQ(svg.pathsByStroke[QStringLiteral("#ff0000")], 1);
    // The grid lines are paths too.
    EXPECT_GT(svg.pathsByStroke[QStringLiteral("#808080")], 10);
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("b) f(x) = (x-2)^3-(x-2)")));
    // The list is searched for whole texts, so "1" is not satisfied by the label "-1" or by a
    // digit within a term.
    for (const char* label : {"-4", "-1", "1", "4"})
        EXPECT_TRUE(svg.texts.contains(QString::fromLatin1(label))) << label;
}

// ---- The worksheet -----------------------------------------------------------------------

TEST(Worksheet, RuleAndColoursOfTheLog) {
    TSession s = ExampleSession();
    // The rule has two lines, the formula with the amount filled in and the sentence about the
    // points. Amount 2 to the right gives f(x-2).
    EXPECT_EQ(WorksheetRule(s),
              (QStringList{QStringLiteral("Verschieben nach rechts: g(x) = f(x-2)"),
                           RuleSentence(TChangeKind::NachRechts, 2)}));
    EXPECT_TRUE(WorksheetRule(s).last().startsWith(QStringLiteral("Aus jedem Punkt")));
    EXPECT_EQ(LogEntryColor(s.Picture, s.Log.at(0)), clBlue);
    EXPECT_EQ(LogEntryColor(s.Picture, s.Log.at(1)), clRed);
    // No graph has the term 7, so the entry falls back to black.
    EXPECT_EQ(LogEntryColor(s.Picture, QStringLiteral("c) f(x) = 7")), clBlack);
    // The last graph of a term gives the colour (the one on top).
    s.Picture.Graphs.push_back({QStringLiteral("x^3-x"), clGreen, TPenMode::pmCopy, 3});
    EXPECT_EQ(LogEntryColor(s.Picture, s.Log.at(0)), clGreen);
}

// The way of the changes stands under the log on the worksheet, never on the task's.
TEST(Worksheet, WayOfTheChangesUnderTheLogButNotOnTheTask) {
    TSession s = ExampleSession();
    EXPECT_TRUE(WorksheetWay(s, false).isEmpty());
    s.Way.Start(QStringLiteral("x^2"));
    s.Way.Append({TChangeKind::NachRechts, 2, {}});
    s.Way.Append({TChangeKind::YStrecken, 3, {}});
    const QStringList lines = WorksheetWay(s, false);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(0), QStringLiteral("Weg der Änderungen"));
    EXPECT_EQ(lines.at(1), s.Way.F0Line());
    EXPECT_EQ(lines.at(3), s.Way.StepViews().at(1).Line);
    EXPECT_EQ(lines.at(4), s.Way.Formula().Text);
    EXPECT_TRUE(WorksheetWay(s, true).isEmpty());
}

TEST(Worksheet, TaskPictureShowsLettersInsteadOfTerms) {
    const TSession s = ExampleSession();
    EXPECT_EQ(WorksheetPicture(s, false), s.Picture);
    const TDisplayList task = WorksheetPicture(s, true);
    EXPECT_EQ(task.Graphs, s.Picture.Graphs);
    // The dropped entry keeps only its label; the graph of a) gets its letter beside it,
    // inside the frame.
    ASSERT_EQ(task.Texts.size(), 2u);
    EXPECT_EQ(task.Texts[0].Text, QStringLiteral("b)"));
    EXPECT_EQ(task.Texts[0].X, 2.5f);
    EXPECT_EQ(task.Texts[1].Text, QStringLiteral("a)"));
    EXPECT_GT(task.Texts[1].X, -5.f);
    EXPECT_LT(task.Texts[1].X, 5.f);
    // Beside its graph, clear of the line: TaskLettersOverlapNeitherEachOtherNorTheLines.
    EXPECT_NEAR(task.Texts[1].Y,
                task.Texts[1].X * task.Texts[1].X * task.Texts[1].X - task.Texts[1].X, 1.0);
    // A graph that carries its letter at the edge needs no second one.
    TSession lettered = s;
    lettered.Picture.Graphs[0].Letter = QStringLiteral("a)");
    EXPECT_EQ(WorksheetPicture(lettered, true).Texts, std::vector<TPictureText>{task.Texts[0]});
}

// As a task every graph of the log gets its letter where it overlaps no other letter and no
// graph's line, near its own graph: graphs close together, crossing, steep and flat.
TEST(Worksheet, TaskLettersOverlapNeitherEachOtherNorTheLines) {
    const std::vector<QStringList> cases = {
        {u"x^3-x"_qs, u"x^3-x + 0,5"_qs},
        {u"x^2"_qs, u"(x-2,37)^2"_qs},
        {u"sin(x)"_qs, u"2 * (sin(x))"_qs, u"sin((x-1))"_qs},
        {u"x^2-2"_qs, u"(x-2)^2-2"_qs, u"-(x^2-2)"_qs, u"abs(x^2-2)"_qs},
    };
    for (const QStringList& terms : cases) {
        TSession s;
        for (int i = 0; i < terms.size(); ++i) {
            s.AppendLogEntry(terms[i]);
            s.Picture.Graphs.push_back(
                {terms[i], i ? GraphColorAt(i) : clBlue, TPenMode::pmCopy, i ? 3 : 1});
        }
        const TDisplayList task = WorksheetPicture(s, true);
        const std::vector<QRectF> rects = WorksheetTextRects(task);
        const std::vector<QPolygon> lines = WorksheetGraphLines(task);
        ASSERT_EQ(rects.size(), std::size_t(terms.size())) << terms.join(u", ").toStdString();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const std::string what = (task.Texts[i].Text + u' ' + terms.join(u", ")).toStdString();
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(kPictureDesignSize)).contains(rects[i]))
                << what;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(rects[i].intersects(rects[j])) << what;
            for (const QPolygon& line : lines)
                for (int k = 1; k < line.size(); ++k) {
                    const QLineF segment(line[k - 1], line[k]);
                    const QLineF edges[] = {{rects[i].topLeft(), rects[i].topRight()},
                                            {rects[i].topLeft(), rects[i].bottomLeft()},
                                            {rects[i].bottomRight(), rects[i].topRight()},
                                            {rects[i].bottomRight(), rects[i].bottomLeft()}};
                    EXPECT_FALSE(rects[i].contains(line[k])) << what;
                    for (const QLineF& edge : edges)
                        EXPECT_NE(segment.intersects(edge, nullptr), QLineF::BoundedIntersection)
                            << what;
                }
            // Beside its own graph: within a few pixels of one of its points.
            const TDisplayList own{task.Ranges, {task.Graphs[i]}, {}};
            double nearest = 1e9;
            for (const QPolygon& line : WorksheetGraphLines(own))
                for (const QPoint& point : line) {
                    const QPointF c(
                        std::clamp<qreal>(point.x(), rects[i].left(), rects[i].right()),
                        std::clamp<qreal>(point.y(), rects[i].top(), rects[i].bottom()));
                    nearest = std::min(nearest, QLineF(c, point).length());
                }
            EXPECT_LT(nearest, 8.0) << what;
        }
    }
}

// x^2 shifted up again and again, the letters at the edge turned on from the sixth graph on:
// the task sheet shows all nine letters, the edge letters and the ones beside their graphs,
// none covering or touching another.
TEST(Worksheet, TaskLettersAndEdgeLettersAreAllShownApart) {
    TSession s;
    const double shifts[] = {0, 0.5, 1.5, 2, 2.5, 3, 3.5, 4, 4.5};
    for (int i = 0; i < 9; ++i) {
        const QString term =
            i ? u"x^2 + "_qs + QString::number(shifts[i]).replace(u'.', u',') : u"x^2"_qs;
        s.AppendLogEntry(term);
        TPictureGraph g{term, GraphColorAt(i), TPenMode::pmCopy, i ? 3 : 1};
        if (i >= 5) g.Letter = LogEntryLabel(s.Log.back());
        s.Picture.Graphs.push_back(g);
    }
    for (const bool asTask : {true, false}) {
        SCOPED_TRACE(asTask ? "task" : "worksheet");
        const TDisplayList picture = WorksheetPicture(s, asTask);
        TFrame frame;
        frame.SetRanges(picture.Ranges);
        frame.UpdateScale(kPictureDesignSize.width(), kPictureDesignSize.height());
        TDisplayList letters = picture;
        for (const TPictureText& t : EdgeLetters(picture, frame, kPictureDesignSize, PictureFont()))
            letters.Texts.push_back(t);
        const std::vector<QRectF> rects = WorksheetTextRects(letters);
        QStringList shown;
        for (const TPictureText& t : letters.Texts)
            shown << t.Text;
        shown.sort();
        EXPECT_EQ(shown.join(u' '), asTask ? u"a) b) c) d) e) f) g) h) i)"_qs : u"f) g) h) i)"_qs);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const std::string what = letters.Texts[i].Text.toStdString();
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(kPictureDesignSize)).contains(rects[i]))
                << what;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(rects[i].adjusted(-1, -1, 1, 1).intersects(rects[j]))
                    << what << " touches " << letters.Texts[j].Text.toStdString();
        }
    }
}

class WorksheetPdf : public PictureExport {
protected:
    QString Text(const QString& pdf) {
        return QString::fromUtf8(
            RunTool("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    }
};

TEST_F(WorksheetPdf, OneA4PageWithSelectableLogAndRule) {
    const QString path = File("blatt.pdf");
    ASSERT_TRUE(WriteWorksheetPdf(path, ExampleSession(), false, &error)) << error.toStdString();
    const QString text = Text(path);
    for (const char* want : {"Kurvilo – Arbeitsblatt", "a) f(x) = x^3-x", "b) f(x) = (x-2)^3-(x-2)",
                             "Verschieben nach rechts: g(x) = f(x-2)",
                             "Aus jedem Punkt P(x | y) von f wird P'(x + 2 | y)."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    const QString info = QString::fromUtf8(RunTool("pdfinfo", {path}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // The picture is vectors: no image in the file.
    const QStringList images =
        QString::fromUtf8(RunTool("pdfimages", {QStringLiteral("-list"), path}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << images.join(QLatin1Char('\n')).toStdString(); // the header only
    // Rendered, the page shows the graphs in their colours.
    RunTool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), path, File("seite")});
    const QImage page(File("seite.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width() / double(page.height()), 210.0 / 297.0, 0.01);
    int red = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 20);
}

TEST_F(WorksheetPdf, AsTaskShowsNoTermNoAmountAndNoRule) {
    const QString path = File("aufgabe.pdf");
    // An old file of the name is replaced.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(WriteWorksheetPdf(path, ExampleSession(), true, &error)) << error.toStdString();
    const QString text = Text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("a) f(x) ="))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("b) f(x) ="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("x^3"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("(x-2)^3"))) << text.toStdString();
    // Nothing of the change: neither its name, its amount nor g.
    for (const char* hidden : {"g(x)", "f(x-2)", "Verschieben", "Aus jedem Punkt", "2"})
        EXPECT_FALSE(
            text.section(QStringLiteral("Änderung"), 1).contains(QString::fromUtf8(hidden)))
            << hidden << "\n"
            << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Änderung"))) << text.toStdString();
}

TEST_F(WorksheetPdf, ALongLogStaysOnOnePage) {
    TSession s = ExampleSession();
    s.Log.clear();
    for (int i = 0; i < 300; ++i)
        s.AppendLogEntry(QStringLiteral("x^2+%1").arg(i) + QString(500, QLatin1Char('0')));
    const QString path = File("lang.pdf");
    ASSERT_TRUE(WriteWorksheetPdf(path, s, false, &error)) << error.toStdString();
    const QString info = QString::fromUtf8(RunTool("pdfinfo", {path}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(Text(path).contains(QStringLiteral("weitere Einträge")));
}

// ---- Names, sizes and failures -----------------------------------------------------------

TEST(ExportNames, KindsBySuffixAndSizes) {
    // The last suffix decides, in upper or lower case: "a.png.txt" is no picture, and "png"
    // without a dot or "a." with nothing after it has no kind.
    EXPECT_EQ(ExportKindOf(QStringLiteral("a.png")), TExportKind::Png);
    EXPECT_EQ(ExportKindOf(QStringLiteral("ordner/B.SVG")), TExportKind::Svg);
    EXPECT_EQ(ExportKindOf(QStringLiteral("c.Pdf")), TExportKind::Pdf);
    for (const char* bad : {"a.jpg", "png", "a.png.txt", "", "a."})
        EXPECT_FALSE(ExportKindOf(QString::fromLatin1(bad))) << bad;

    // Both sides run from 1 to 8192 inclusive, joined by x or X. Blanks, signs, exponents and
    // numbers too large for an int give no size at all.
    EXPECT_EQ(ParseExportSize(QStringLiteral("800x600")), QSize(800, 600));
    EXPECT_EQ(ParseExportSize(QStringLiteral("1X1")), QSize(1, 1));
    EXPECT_EQ(ParseExportSize(QStringLiteral("8192x8192")), QSize(8192, 8192));
    for (const char* bad : {"0x10", "10x0", "8193x10", "x10", "10x", "10*10", " 10x10", "-1x5",
                            "1e3x10", "99999999999x1", ""})
        EXPECT_FALSE(ParseExportSize(QString::fromLatin1(bad))) << bad;
}

TEST_F(PictureExport, UnwritablePlacesLeaveNoFileAndSayWhy) {
    const TSession s = ExampleSession();
    // A folder that does not exist, and a "folder" that is a file.
    QFile plain(File("datei"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const char* name : {"fehlt/bild.png", "datei/bild.svg", "datei/blatt.pdf"}) {
        const QString path = File(name);
        error.clear();
        EXPECT_FALSE(ExportSession(path, s, kPictureDesignSize, &error)) << name;
        EXPECT_TRUE(
            error.startsWith(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: ")
                                 .arg(QDir::toNativeSeparators(path))))
            << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << name;
    }
    EXPECT_FALSE(ExportSession(File("bild.jpg"), s, kPictureDesignSize, &error));
    EXPECT_EQ(error, UnknownExportKindMessage(File("bild.jpg")));
    EXPECT_FALSE(QFileInfo::exists(File("bild.jpg")));
}

TEST_F(PictureExport, ReadOnlyFolderKeepsTheOldFile) {
    const QString folder = File("schreibgeschuetzt");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/bild.png");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root may write anyway: then the case cannot be made here.
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        GTEST_SKIP() << "the folder stays writable for this user";
    }
    EXPECT_FALSE(WritePicturePng(path, ExampleSession().Picture, kPictureDesignSize, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht geschrieben werden")))
        << error.toStdString();
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alt"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

// One reading of a term's value for every graph: the window's, the files' and the replay's.
TEST(TermValueAt, GivesTheValueTheGapOrTheEnd) {
    const struct {
        const char* term;
        float x;
        TSampleResult want;
        float y;
    } cases[] = {
        {"x^2", 3, TSampleResult::Valid, 9},
        {"ln(x)", -1, TSampleResult::Invalid, 0},
        {"1/x", 0, TSampleResult::Invalid, 0},
        {"10^x", 100, TSampleResult::Valid, INFINITY}, // beyond the float range: invisible
        {"x^", 1, TSampleResult::Stop, 0},
        {"", 1, TSampleResult::Stop, 0},
    };
    for (const auto& c : cases) {
        TTBaum tree;
        ReadTerm(tree, QString::fromUtf8(c.term));
        float y = 0;
        EXPECT_EQ(TermValueAt(tree, c.x, y), c.want) << c.term;
        if (c.want == TSampleResult::Valid) EXPECT_EQ(y, c.y) << c.term;
    }
}

} // namespace

namespace {

// The share of the row's pixels from x = -4 to 4 at y = 2 close to `color`, and whether the
// row has a gap between two of them.
struct TRowCover {
    double Share = 0;
    int Gaps = 0;
};
TRowCover CoverOfRow(const QImage& image, const TRanges& ranges, TColor color) {
    TFrame frame;
    frame.SetRanges(ranges);
    frame.UpdateScale(image.width(), image.height());
    const QColor want = ToQColor(color);
    const int row = frame.PixelY(2);
    int on = 0, all = 0, gaps = 0;
    bool last = true;
    for (int x = frame.PixelX(-4); x <= frame.PixelX(4); ++x) {
        const QColor c = image.pixelColor(x, row);
        const bool hit = std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                             std::abs(c.blue() - want.blue()) <
                         60;
        on += hit;
        ++all;
        gaps += last && !hit;
        last = hit;
    }
    return {static_cast<double>(on) / all, gaps};
}

} // namespace

// A dashed graph has gaps on the bitmap and on a vector device, for the thin and the wide pen
// and for every pattern of the view for the colour-blind; a solid one has none.
TEST(DashedGraphs, DashesLeaveGapsAlongTheGraph) {
    for (int index = 1; index <= 5; ++index) {
        const TGraphLook look = CycleLook(TGraphPalette::ColorBlind, index);
        double on = 0, period = 0;
        for (int k = 0; k < look.Dash.Count; ++k)
            (k % 2 ? period : on) += look.Dash.Lengths[static_cast<std::size_t>(k)];
        period += on;
        for (int width : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "cycle " << index << ", width " << width);
            TDisplayList list;
            list.Clear(TRanges{});
            list.Graphs.push_back({QStringLiteral("2"), look.Color, TPenMode::pmCopy, width, {},
                                   look.Dash});
            const QImage bitmap = RenderPictureImage(list, kPictureDesignSize);
            QImage vector(kPictureDesignSize, QImage::Format_RGB32);
            vector.fill(Qt::white);
            {
                QPainter painter(&vector);
                PaintPicture(painter, list, kPictureDesignSize);
            }
            // About 320 pixels: many periods, each with its gaps, on the bitmap in the
            // pattern's proportion.
            const TRowCover cover = CoverOfRow(bitmap, list.Ranges, look.Color);
            EXPECT_GE(cover.Gaps, 5);
            EXPECT_NEAR(cover.Share, on / period, 0.2);
            EXPECT_GE(CoverOfRow(vector, list.Ranges, look.Color).Gaps, 5);
            list.Graphs.back().Dash = {};
            const TRowCover solid =
                CoverOfRow(RenderPictureImage(list, kPictureDesignSize), list.Ranges, look.Color);
            EXPECT_EQ(solid.Gaps, 0);
            EXPECT_EQ(solid.Share, 1.0);
        }
    }
}
