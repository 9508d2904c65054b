// SPDX-License-Identifier: GPL-3.0-or-later
// "Datei" of the coordinate-system window: "Bild speichern…", "Arbeitsblatt drucken…" and
// "Arbeitsblatt als PDF…" with their dialogs answered, each file read back (PNG pixels against
// the bitmap, SVG as XML, PDF through pdftotext), and failed writes: one box, no file.

#include "FileFaults.h"
#include "WindowsFixture.h"
#include "toolkit/Canvas.h"

#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTimer>
#include <QProcess>
#include <QXmlStreamReader>
#include <map>
#include <unistd.h>

namespace {

class WorksheetMenu : public WindowsTest {
protected:
    // No help window; the worksheet holds the log.
    TOtherWindows OtherWindows() const override { return {false, false, true}; }
    void SetUp() override {
        WindowsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        SetPrintDialogHook({});
        SetCheckBoxDialogHook({});
        InstallTestDialogHook();
        WindowsTest::TearDown();
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static QAction* Item(const char* name) { return Control<QAction>(FormKS, name); }
    static const QImage& Bitmap() { return Control<TImage>(FormKS, "Image1")->Bitmap(); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // f = x^2-2 and g = f(x) + 2 (nach oben by 2) drawn; two log lines.
    static void DrawWork() {
        MainField("TermEditOriginal")->SetText(QStringLiteral("x^2-2"));
        MainBar("SbParameter")->setValue(40);
        MainButton("ButtonOriginalfunktionZeichnen")->click();
        MainButton("ButtonNeueFunktionZeichnen")->click();
        QApplication::processEvents();
        ASSERT_EQ(LogEntries().size(), 2);
        ASSERT_TRUE(ShownDialogs().empty());
    }

    // The check box of "Arbeitsblatt als PDF…" answered with `asTask` (or cancelled).
    void AnswerAsTask(bool accept, bool asTask) {
        SetCheckBoxDialogHook([this, accept, asTask](const QString& caption, const QString&,
                                                     const QString& checkText, bool* checked) {
            ++checkBoxDialogs;
            EXPECT_EQ(caption, QStringLiteral("Arbeitsblatt als PDF"));
            EXPECT_EQ(checkText, QStringLiteral("als &Aufgabe (ohne Terme)"));
            if (accept) *checked = asTask;
            return accept;
        });
    }
    // The print dialog answered: the printer writes a PDF to `output`.
    void AnswerPrint(const QString& output, bool asTask) {
        SetPrintDialogHook([this, output, asTask](QPrinter& printer, bool* checked) {
            ++printDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output);
            *checked = asTask;
            return true;
        });
    }

    static QString PdfText(const QString& path) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The worksheet shows the log lines, or (as a task) the labels without the terms.
    static void ExpectWorksheet(const QString& text, bool asTask) {
        EXPECT_TRUE(text.contains(QStringLiteral("Kurvilo – Arbeitsblatt"))) << text.toStdString();
        for (const QString& line : LogEntries())
            EXPECT_EQ(text.contains(line), !asTask) << line.toStdString() << "\n"
                                                    << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("x^2-2")), !asTask) << text.toStdString();
        // As a task neither the change, its amount nor the rule of g.
        for (const char* rule : {"Verschieben nach oben", "g(x) = f(x) + 2", "Aus jedem Punkt"})
            EXPECT_EQ(text.contains(QString::fromUtf8(rule)), !asTask) << rule << "\n"
                                                                      << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("a)"))) << text.toStdString();
    }

    QTemporaryDir dir;
    int checkBoxDialogs = 0, printDialogs = 0;
};

TEST_F(WorksheetMenu, ItemsFollowTheSessionItemsWithMnemonicsAndPrintShortcut) {
    auto* menu = Control<QMenu>(FormKS, "MenuDatei");
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(texts, QStringList({u"Sitzung ö&ffnen…"_qs, u"&Zuletzt geöffnet"_qs,
                                  u"Sitzung &speichern"_qs, u"Sitzung speichern &unter…"_qs,
                                  u"—"_qs, u"&Bild speichern…"_qs, u"Arbeitsblatt &drucken…"_qs,
                                  u"Arbeitsblatt als &PDF…"_qs}));
    // Every mnemonic once within the menu.
    QSet<QChar> mnemonics;
    for (const QString& t : texts) {
        const int at = t.indexOf(u'&');
        if (at < 0) continue;
        EXPECT_FALSE(mnemonics.contains(t.at(at + 1).toLower())) << t.toStdString();
        mnemonics.insert(t.at(at + 1).toLower());
    }
    EXPECT_EQ(Item("ArbeitsblattDrucken")->shortcut(), QKeySequence(QKeySequence::Print));
    // Cancelled dialogs write nothing and show no box.
    Item("BildSpeichern")->trigger();
    Item("ArbeitsblattDrucken")->trigger();
    Item("ArbeitsblattPdf")->trigger();
    EXPECT_EQ(FileDialogCount(), 1); // the PDF's question was cancelled before its file dialog
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_TRUE(Files().isEmpty());
}

// The PNG has the bitmap's size and pixels, also when the window is larger than at the start;
// a name without an ending becomes a PNG.
TEST_F(WorksheetMenu, PictureAsPngIsTheBitmap) {
    FormKS->resize(89 + 600, 380 + FormKS->MenuBarHeight());
    QApplication::processEvents();
    DrawWork();
    ASSERT_EQ(Bitmap().size(), QSize(600, 380));
    AnswerNextFileDialogs({Path("bild.png"), Path("ohne-endung")});
    Item("BildSpeichern")->trigger();
    Item("BildSpeichern")->trigger();
    EXPECT_TRUE(ShownDialogs().empty());
    for (const char* name : {"bild.png", "ohne-endung.png"}) {
        QImage saved(Path(name));
        ASSERT_FALSE(saved.isNull()) << name;
        const QImage shown = Bitmap().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(saved.size(), shown.size()) << name;
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown)
            << name << PictureDiff(saved, shown);
    }
    EXPECT_EQ(Files(), QStringList({u"bild.png"_qs, u"ohne-endung.png"_qs}));
}

// In "Beamer-Darstellung" the PNG is the picture as the window shows it, broad lines and all;
// "Kopieren" keeps the bitmap.
TEST_F(WorksheetMenu, PictureAsPngInTheProjectorViewIsWhatIsSeen) {
    FormKS->show();
    DrawWork();
    Item("BeamerDarstellung")->trigger();
    QApplication::processEvents();
    AnswerNextFileDialogs({Path("beamer.png")});
    Item("BildSpeichern")->trigger();
    EXPECT_TRUE(ShownDialogs().empty());
    const QImage saved = QImage(Path("beamer.png")).convertToFormat(QImage::Format_RGB32);
    auto* image = Control<TImage>(FormKS, "Image1");
    const QImage seen = image->grab()
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32)
                            .copy(QRect(QPoint(0, 0), Bitmap().size()));
    EXPECT_EQ(saved, seen) << PictureDiff(saved, seen);
    EXPECT_NE(saved, Bitmap().convertToFormat(QImage::Format_RGB32));
    Item("BeamerDarstellung")->trigger();
}

TEST_F(WorksheetMenu, PictureAsSvgHasTheGraphsAsPaths) {
    DrawWork();
    AnswerNextFileDialogs({Path("bild.SVG")});
    Item("BildSpeichern")->trigger();
    EXPECT_TRUE(ShownDialogs().empty());
    QFile file(Path("bild.SVG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString viewBox;
    std::map<QString, int> pathsByStroke;
    QString stroke;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
        if (xml.name() == QLatin1String("g"))
            stroke = xml.attributes().value(QLatin1String("stroke")).toString();
        if (xml.name() == QLatin1String("path")) ++pathsByStroke[stroke];
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, QStringLiteral("0 0 402 432"));
    // f and g in their colours as one path each.
    ASSERT_EQ(session.Picture.Graphs.size(), 2u);
    for (const TPictureGraph& graph : session.Picture.Graphs)
        EXPECT_EQ(pathsByStroke[ToQColor(graph.Color).name()], 1) << graph.Term.toStdString();
}

TEST_F(WorksheetMenu, WorksheetAsPdfWithAndWithoutTerms) {
    DrawWork();
    for (const bool asTask : {false, true}) {
        // A name without an ending becomes a PDF.
        const QString path = Path(asTask ? "aufgabe" : "loesung.pdf");
        AnswerAsTask(true, asTask);
        AnswerNextFileDialogs({path});
        Item("ArbeitsblattPdf")->trigger();
        EXPECT_TRUE(ShownDialogs().empty());
        ExpectWorksheet(PdfText(asTask ? path + QStringLiteral(".pdf") : path), asTask);
    }
    // The question was asked before each file dialog; cancelled, no file dialog comes.
    EXPECT_EQ(checkBoxDialogs, 2);
    AnswerAsTask(false, false);
    Item("ArbeitsblattPdf")->trigger();
    EXPECT_EQ(FileDialogCount(), 2);
    EXPECT_EQ(Files(), QStringList({u"aufgabe.pdf"_qs, u"loesung.pdf"_qs}));
}

TEST_F(WorksheetMenu, PrintedWorksheetThroughAPdfPrinter) {
    DrawWork();
    for (const bool asTask : {false, true}) {
        const QString path = Path(asTask ? "gedruckt-aufgabe.pdf" : "gedruckt.pdf");
        AnswerPrint(path, asTask);
        Item("ArbeitsblattDrucken")->trigger();
        EXPECT_TRUE(ShownDialogs().empty());
        ExpectWorksheet(PdfText(path), asTask);
    }
    EXPECT_EQ(printDialogs, 2);
    EXPECT_EQ(FileDialogCount(), 0);
}

// The real print dialog: our tab is "Arbeitsblatt" beside Qt's own, no name twice.
TEST_F(WorksheetMenu, PrintDialogNamesItsOwnTabArbeitsblatt) {
    SetPrintDialogHook({});
    QStringList tabs, checks;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++ticks > 300) timer.stop();
            return;
        }
        timer.stop();
        for (const QTabWidget* t : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                tabs << t->tabText(i);
        for (const QCheckBox* c : dialog->findChildren<QCheckBox*>())
            checks << c->text();
        dialog->reject();
    });
    timer.start();
    Item("ArbeitsblattDrucken")->trigger();
    EXPECT_EQ(tabs.count(QStringLiteral("Arbeitsblatt")), 1) << tabs.join(u", ").toStdString();
    EXPECT_EQ(tabs.removeDuplicates(), 0) << tabs.join(u", ").toStdString();
    EXPECT_TRUE(checks.contains(QStringLiteral("als &Aufgabe (ohne Terme)")));
    EXPECT_TRUE(ShownDialogs().empty());
}

// A write that fails brings one box with the reason and leaves no file; the picture, the log
// and the session stay.
TEST_F(WorksheetMenu, FailedWritesBringOneBoxAndLeaveNoFile) {
    DrawWork();
    const QImage before = Bitmap().copy();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("gesperrt")));
    const QString locked = Path("gesperrt");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool lockHolds = access(QFile::encodeName(locked).constData(), W_OK) != 0; // not root
    struct Case {
        const char* item;
        QString path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"BildSpeichern", Path("fehlt/bild.png"), "kann nicht geschrieben werden"},
        {"BildSpeichern", Path("fehlt/bild.svg"), "kann nicht geschrieben werden"},
        {"BildSpeichern", Path("bild.jpg"), "hat keine bekannte Endung"},
        {"ArbeitsblattPdf", Path("fehlt/blatt.pdf"), "kann nicht geschrieben werden"},
    };
    if (lockHolds) {
        cases.push_back({"BildSpeichern", locked + QStringLiteral("/bild.png"),
                         "kann nicht geschrieben werden"});
        cases.push_back({"ArbeitsblattPdf", locked + QStringLiteral("/blatt.pdf"),
                         "kann nicht geschrieben werden"});
    }
    AnswerAsTask(true, false);
    for (const Case& c : cases) {
        ShownDialogs().clear();
        AnswerNextFileDialogs({c.path});
        Item(c.item)->trigger();
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.path.toStdString();
        EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtError);
        EXPECT_TRUE(ShownDialogs()[0].text.contains(QString::fromUtf8(c.reason)))
            << ShownDialogs()[0].text.toStdString();
        EXPECT_TRUE(Files().isEmpty()) << Files().join(u' ').toStdString();
        EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // The printer's file cannot be written: one box with the file and the reason, no file.
    ShownDialogs().clear();
    AnswerPrint(Path("fehlt/gedruckt.pdf"), false);
    Item("ArbeitsblattDrucken")->trigger();
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text,
              QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Die Datei oder der "
                             "Ordner existiert nicht.")
                  .arg(Path("fehlt/gedruckt.pdf")))
        << ShownDialogs()[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("fehlt")));
    EXPECT_EQ(Bitmap(), before);
    EXPECT_EQ(LogEntries().size(), 2);
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Over an old file that the new one cannot replace whole (the file system's size limit, as a
// full disk): one box with the file and the reason, the old file byte for byte, nothing beside.
// The print dialog's file goes the same way.
TEST_F(WorksheetMenu, WritesThatDoNotFitKeepTheOldFile) {
    DrawWork();
    const QByteArray old(200, 'o');
    const struct {
        const char* item;
        const char* name;
    } cases[] = {{"BildSpeichern", "bild.png"},
                 {"BildSpeichern", "bild.svg"},
                 {"ArbeitsblattPdf", "blatt.pdf"},
                 {"ArbeitsblattDrucken", "gedruckt.pdf"}};
    AnswerAsTask(true, false);
    QStringList made;
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        ShownDialogs().clear();
        AnswerNextFileDialogs({path});
        AnswerPrint(path, false);
        const std::string boxes = RunInChild(
            [&] {
                Item(c.item)->trigger();
                std::string out;
                for (const DlgRecord& box : ShownDialogs())
                    out += box.text.toStdString() + "\n";
                return out;
            },
            2000);
        EXPECT_EQ(QString::fromStdString(boxes),
                  QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Die Datei ist zu "
                                 "groß.\n")
                      .arg(path))
            << c.item;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old) << c.name;
        made.append(QString::fromUtf8(c.name));
        made.sort();
        EXPECT_EQ(Files(), made) << c.name;
    }
}

} // namespace
