// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/TFormKS.h"
#include "plot/TFormUeben.h"

#include "engine/TTBaum.h"
#include "fields/TFloatEdit.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/ChangePreview.h"
#include "model/LogEntry.h"
#include "model/PictureDescription.h"
#include "model/PictureExport.h"
#include "model/ScreenPicture.h"
#include "model/WindowPlaces.h"
#include "model/Worksheet.h"
#include "plot/PointsView.h"
#include "plot/ValueTableDialog.h"
#include "toolkit/Accessible.h"
#include "toolkit/Ansi.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Keys.h"
#include "toolkit/Locale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <utility>

TFormKS* FormKS = nullptr;

namespace {

// The pens of a task's graphs: f as "Originalfunktion zeichnen" draws it, h as "h zeichnen",
// g as the first new function.
constexpr TColor kPracticeColorF = clBlue;
constexpr TColor kPracticeColorH = clGray;
constexpr int kPracticeWidthG = 3;

constexpr int kLeft = 291, kTop = 186;
// Outer size 499 x 459 less the frame of a sizeable window (4 pixels on each side and a
// title bar of 19).
constexpr int kClientWidth = 499 - 2 * 4, kClientHeight = 459 - 2 * 4 - 19;
constexpr int kPanelWidth = 89;

// The zoom's range message: two lines joined by a single carriage return.
QString RangeTooSmallMessage() {
    return QCoreApplication::translate("TFormKS", "Der Koordinatenbereich wird zu klein ! ") +
           QChar(13) +
           QCoreApplication::translate("TFormKS", "Ich stelle wieder Standardwerte ein !");
}

// Ranges that no frame can be built on (an end not above its start, an end that is no
// number or beyond the float range, a width too small for any scale).
QString RangeUnusableMessage() {
    return QCoreApplication::translate("TFormKS",
                                       "Dieser Koordinatenbereich ist nicht möglich ! ") +
           QChar(13) +
           QCoreApplication::translate("TFormKS", "Ich behalte den bisherigen Bereich bei !");
}

// Where the remembered choice of "Graphen beim Zoomen behalten" lies.
const QString kKeepGraphsKey = QStringLiteral("Ansicht/GraphenBeimZoomenBehalten");
const QString kSpecialPointsKey = QStringLiteral("Ansicht/BesonderePunkte");
const QString kTrackPointsKey = QStringLiteral("Ansicht/PunkteVerfolgen");

QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

bool Usable(const TRanges& r) {
    return UsableRanges(r.XAnf, r.XEnd, r.YAnf, r.YEnd);
}

// A drop is taken from the log list only (the drag object may also be its viewport).
// The log list a drag came from (the list itself or its viewport); null for any other source.
TLogListBox* LogListOf(QObject* source) {
    for (QObject* o = source; o; o = o->parent())
        if (auto* list = qobject_cast<TLogListBox*>(o)) return list;
    return nullptr;
}

} // namespace

QString DropText(const QStringList& entries, const QList<int>& selectedIndices, bool labelOnly) {
    int index = 0;
    if (!selectedIndices.isEmpty())
        index = *std::max_element(selectedIndices.begin(), selectedIndices.end());
    // An empty list has no entry to write.
    if (index < 0 || index >= entries.size()) return {};
    const QString& entry = entries.at(index);
    return labelOnly ? LogEntryLabel(entry) : entry;
}

TFormKS::TFormKS(TSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
    // No buttons in the title bar: the window cannot be closed by the pupil.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QCoreApplication::translate("TFormKS", "Koordinatensystem"));
    setFont(VclFont(QStringLiteral("MS Sans Serif"), -11));
    move(kLeft, kTop);

    CreateMenuBar();
    body_ = new QWidget(this);
    panel1_ = new QFrame(body_);
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panelBegrenzungen_ = new QFrame(panel1_);
    panelBegrenzungen_->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto label = [this](int x, int y, const char* text) {
        auto* l = new QLabel(QCoreApplication::translate("TFormKS", text), panelBegrenzungen_);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    auto field = [this](int x, int y, const char* text) {
        auto* f = new TFloatEdit(panelBegrenzungen_);
        f->setGeometry(x, y, 41, 21);
        f->SetText(QString::fromLatin1(text));
        return f;
    };
    label1_ = label(8, 8, QT_TRANSLATE_NOOP("TFormKS", "x-Bereich"));
    label3_ = label(8, 32, QT_TRANSLATE_NOOP("TFormKS", "&von"));
    flEdXAnf_ = field(32, 24, "-5");
    label4_ = label(8, 58, QT_TRANSLATE_NOOP("TFormKS", "b&is"));
    flEdXEnd_ = field(32, 50, "5");
    label5_ = label(8, 80, QT_TRANSLATE_NOOP("TFormKS", "y-Bereich"));
    label2_ = label(8, 104, QT_TRANSLATE_NOOP("TFormKS", "v&on"));
    flEdyAnf_ = field(32, 96, "-5");
    label6_ = label(8, 131, QT_TRANSLATE_NOOP("TFormKS", "bi&s"));
    flEdyEnd_ = field(32, 123, "5");
    buKSAktualisieren_ = new QPushButton(QCoreApplication::translate("TFormKS", "&Neu zeichnen"),
                                         panelBegrenzungen_);
    buKSAktualisieren_->setGeometry(3, 152, 80, 25);
    buttonKopieren_ =
        new QPushButton(QCoreApplication::translate("TFormKS", "&Kopieren"), panelBegrenzungen_);
    buttonKopieren_->setGeometry(3, 184, 80, 25);
    // The four letters of the range fields differ, as the window has no other v, i, o, s.
    label3_->setBuddy(flEdXAnf_);
    label4_->setBuddy(flEdXEnd_);
    label2_->setBuddy(flEdyAnf_);
    label6_->setBuddy(flEdyEnd_);
    setTabOrder(flEdXAnf_, flEdXEnd_);
    setTabOrder(flEdXEnd_, flEdyAnf_);
    setTabOrder(flEdyAnf_, flEdyEnd_);
    setTabOrder(flEdyEnd_, buKSAktualisieren_);
    setTabOrder(buKSAktualisieren_, buttonKopieren_);

    image1_ = new TImage(body_);
    image1_->Canvas().Font = PictureFont();
    surface_ = std::make_unique<TCanvasSurface>(image1_->Canvas(), frame_);
    renderer_ = std::make_unique<TPictureRenderer>(*surface_, frame_);
    popupMenu1_ = new QMenu(this);
    standardwerte1_ =
        popupMenu1_->addAction(QCoreApplication::translate("TFormKS", "&Standardwerte"));
    bereichVerdoppeln_ =
        popupMenu1_->addAction(QCoreApplication::translate("TFormKS", "Bereich &verdoppeln"));
    image1_->PopupMenu = popupMenu1_;
    CreateScreenCopyItems();
    // At a device pixel ratio above 1 the picture is shown from what it shows as a list.
    screenPicture_ = std::make_unique<TScreenPicture>();
    image1_->SetSceneImage([this](qreal ratio) { return ShownImage(ratio); });
    // The controls keep their names as object names: that is how tests find them.
    const std::pair<QObject*, const char*> names[] = {
        {panel1_, "Panel1"},
        {panelBegrenzungen_, "PanelBegrenzungen"},
        {label1_, "Label1"},
        {label2_, "Label2"},
        {label3_, "Label3"},
        {label4_, "Label4"},
        {label5_, "Label5"},
        {label6_, "Label6"},
        {flEdXAnf_, "FlEdXAnf"},
        {flEdXEnd_, "FlEdXEnd"},
        {flEdyAnf_, "FlEdyAnf"},
        {flEdyEnd_, "FlEdyEnd"},
        {buKSAktualisieren_, "BuKSAktualisieren"},
        {buttonKopieren_, "ButtonKopieren"},
        {image1_, "Image1"},
        {popupMenu1_, "PopupMenu1"},
        {standardwerte1_, "Standardwerte1"},
        {bereichVerdoppeln_, "BereichVerdoppeln"},
        {menuBar_, "MainMenuKS"},
        {menuDatei_, "MenuDatei"},
        {sitzungOeffnen_, "SitzungOeffnen"},
        {menuZuletzt_, "ZuletztGeoeffnet"},
        {sitzungSpeichern_, "SitzungSpeichern"},
        {sitzungSpeichernUnter_, "SitzungSpeichernUnter"},
        {menuAnsicht_, "MenuAnsicht"},
        {graphenBehalten_, "GraphenBeimZoomenBehalten"},
        {menuUeben_, "MenuUeben"},
        {welcheAenderung_, "WelcheAenderung"},
        {livePreviewItem_, "LiveVorschau"},
        {playChangeItem_, "AenderungAbspielen"},
        {edgeLabelsItem_, "GraphenAmRandBeschriften"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QString::fromLatin1(name));
    // The range fields' labels say only "von" and "bis"; the picture has no caption.
    const std::pair<QWidget*, QString> spoken[] = {{flEdXAnf_, tr("x-Bereich von")},
                                                   {flEdXEnd_, tr("x-Bereich bis")},
                                                   {flEdyAnf_, tr("y-Bereich von")},
                                                   {flEdyEnd_, tr("y-Bereich bis")},
                                                   {image1_, tr("Koordinatensystem")}};
    for (const auto& [control, name] : spoken)
        control->setAccessibleName(name);

    connect(buKSAktualisieren_, &QPushButton::clicked, this,
            [this] { Guarded([&] { BuKSAktualisierenClick(buKSAktualisieren_); }); });
    connect(buttonKopieren_, &QPushButton::clicked, this,
            [this] { Guarded([&] { ButtonKopierenClick(); }); });
    // The button's context menu offers both copies; a click keeps copying the bitmap.
    kopierenMenu_ = new QMenu(this);
    kopierenMenu_->setObjectName(QStringLiteral("KopierenMenu"));
    connect(kopierenMenu_->addAction(tr("&Kopieren")), &QAction::triggered, this,
            [this] { Guarded([&] { ButtonKopierenClick(); }); });
    kopierenMenu_->addAction(kopierenBildschirm_);
    buttonKopieren_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(buttonKopieren_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        Guarded([&] { kopierenMenu_->popup(buttonKopieren_->mapToGlobal(at)); });
    });
    connect(standardwerte1_, &QAction::triggered, this,
            [this] { Guarded([&] { Standardwerte1Click(); }); });
    connect(bereichVerdoppeln_, &QAction::triggered, this,
            [this] { Guarded([&] { BereichVerdoppelnClick(); }); });
    // The picture runs its callbacks inside Guarded.
    image1_->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image1MouseDown(b, s, x, y);
    };
    image1_->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        Image1MouseMove(s, x, y);
        if (trackPoints_) TraceMouse(QPoint(x, y));
    };
    image1_->OnMouseLeave = [this] {
        if (trackPoints_) TraceMouse(std::nullopt);
    };
    image1_->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image1MouseUp(b, s, x, y);
    };
    image1_->OnDragOver = [this](QDragMoveEvent* e) {
        const QPoint p = e->position().toPoint();
        return Image1DragOver(e->source(), p.x(), p.y());
    };
    image1_->OnDragDrop = [this](QDropEvent* e) {
        const QPoint p = e->position().toPoint();
        Image1DragDrop(e->source(), p.x(), p.y());
    };
    image1_->OnPaintOverlay = [this](QPainter& p) {
        for (int layer = 0; layer < static_cast<int>(std::size(overlays_)); ++layer) {
            const auto& paint = overlays_[layer];
            // The live preview and the playing show the session's change, not the task's.
            if (practiceTask_ && layer == static_cast<int>(TOverlayLayer::Preview)) continue;
            if (paint) {
                p.save();
                paint(p);
                p.restore();
            }
        }
    };

    // A window larger than every screen shows no more of the picture, but its bitmap and
    // the window system's copy of the window would take memory without bound.
    for (QScreen* s : QGuiApplication::screens())
        WatchScreen(s);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        WatchScreen(s);
        UpdateMaximumSize();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { UpdateMaximumSize(); });
    UpdateMaximumSize();

    // The window grows by the menu bar: the picture keeps its size.
    resize(kClientWidth, kClientHeight + MenuBarHeight());
    LayOut();
    // The bitmap exists from the start, so that the scale of FormCreate is the picture's.
    image1_->SetBitmapSize(image1_->width(), image1_->height());
    FormCreate();
    UpdatePointOverlays();
}

void TFormKS::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { UpdateMaximumSize(); });
}

void TFormKS::UpdateMaximumSize() {
    const QSize bitmap = MaxBitmapSize();
    setMaximumSize(kPanelWidth + bitmap.width(), bitmap.height() + MenuBarHeight());
}

TFormKS::~TFormKS() {
    // The dialog draws on this window: it goes while the picture still exists.
    delete formUeben_;
    formUeben_ = nullptr;
}

int TFormKS::MenuBarHeight() const {
    return menuBar_->sizeHint().height();
}

void TFormKS::CreateMenuBar() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    menuDatei_ = menuBar_->addMenu(QCoreApplication::translate("TFormKS", "&Datei"));
    sitzungOeffnen_ =
        menuDatei_->addAction(QCoreApplication::translate("TFormKS", "Sitzung ö&ffnen…"));
    sitzungOeffnen_->setShortcuts(StandardKeys(QKeySequence::Open));
    menuZuletzt_ = menuDatei_->addMenu(QCoreApplication::translate("TFormKS", "&Zuletzt geöffnet"));
    menuZuletzt_->setEnabled(false);
    sitzungSpeichern_ =
        menuDatei_->addAction(QCoreApplication::translate("TFormKS", "Sitzung &speichern"));
    sitzungSpeichern_->setShortcuts(StandardKeys(QKeySequence::Save));
    sitzungSpeichernUnter_ =
        menuDatei_->addAction(QCoreApplication::translate("TFormKS", "Sitzung speichern &unter…"));
    sitzungSpeichernUnter_->setShortcuts(StandardKeys(QKeySequence::SaveAs));
    CreateExportItems();
    // The usual keys work from every window of the program, not only from this one.
    for (QAction* item :
         {sitzungOeffnen_, sitzungSpeichern_, sitzungSpeichernUnter_, arbeitsblattDrucken_})
        item->setShortcutContext(Qt::ApplicationShortcut);
    menuAnsicht_ = menuBar_->addMenu(QCoreApplication::translate("TFormKS", "&Ansicht"));
    graphenBehalten_ = menuAnsicht_->addAction(
        QCoreApplication::translate("TFormKS", "Graphen beim &Zoomen behalten"));
    graphenBehalten_->setCheckable(true);
    keepGraphsOnZoom_ = Settings().value(kKeepGraphsKey, false).toBool();
    graphenBehalten_->setChecked(keepGraphsOnZoom_);

    auto call = [](const std::function<void()>& f) {
        if (f) f();
    };
    connect(sitzungOeffnen_, &QAction::triggered, this,
            [this, call] { Guarded([&] { call(OnOpenSession); }); });
    connect(sitzungSpeichern_, &QAction::triggered, this,
            [this, call] { Guarded([&] { call(OnSaveSession); }); });
    connect(sitzungSpeichernUnter_, &QAction::triggered, this,
            [this, call] { Guarded([&] { call(OnSaveSessionAs); }); });
    connect(graphenBehalten_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetKeepGraphsOnZoom(on); }); });
    CreatePointsMenu();
    CreatePracticeMenu();
    CreateChangeViewItems();
}

// ---- "Datei": the picture and the worksheet ----

namespace {

const QString kExportFolderKey = QStringLiteral("Export/Ordner");
QString PngFilter() {
    return QCoreApplication::translate("TFormKS", "PNG-Bild (*.png)");
}
QString SvgFilter() {
    return QCoreApplication::translate("TFormKS", "SVG-Grafik (*.svg)");
}
QString AsTaskText() {
    return QCoreApplication::translate("TFormKS", "als &Aufgabe (ohne Terme)");
}

} // namespace

void TFormKS::CreateExportItems() {
    menuDatei_->addSeparator();
    bildSpeichern_ =
        menuDatei_->addAction(QCoreApplication::translate("TFormKS", "&Bild speichern…"));
    arbeitsblattDrucken_ =
        menuDatei_->addAction(QCoreApplication::translate("TFormKS", "Arbeitsblatt &drucken…"));
    arbeitsblattDrucken_->setShortcuts(StandardKeys(QKeySequence::Print));
    arbeitsblattPdf_ =
        menuDatei_->addAction(QCoreApplication::translate("TFormKS", "Arbeitsblatt als &PDF…"));
    bildSpeichern_->setObjectName(QStringLiteral("BildSpeichern"));
    arbeitsblattDrucken_->setObjectName(QStringLiteral("ArbeitsblattDrucken"));
    arbeitsblattPdf_->setObjectName(QStringLiteral("ArbeitsblattPdf"));
    connect(bildSpeichern_, &QAction::triggered, this,
            [this] { Guarded([&] { BildSpeichernClick(); }); });
    connect(arbeitsblattDrucken_, &QAction::triggered, this,
            [this] { Guarded([&] { ArbeitsblattDruckenClick(); }); });
    connect(arbeitsblattPdf_, &QAction::triggered, this,
            [this] { Guarded([&] { ArbeitsblattPdfClick(); }); });
}

QString TFormKS::ExportFolder() {
    return Settings().value(kExportFolderKey, QDir::homePath()).toString();
}

void TFormKS::SetExportFolder(const QString& path) {
    Settings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
}

void TFormKS::BildSpeichernClick() {
    QString filter = PngFilter();
    QString path =
        FileDialog(true, QCoreApplication::translate("TFormKS", "Bild speichern"), ExportFolder(),
                   PngFilter() + QStringLiteral(";;") + SvgFilter(), &filter);
    if (path.isEmpty()) return;
    // A name typed without an ending takes the chosen kind's.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == SvgFilter() ? QStringLiteral(".svg") : QStringLiteral(".png");
    const std::optional<TExportKind> kind = ExportKindOf(path);
    QString error;
    bool written = false;
    if (kind == TExportKind::Png)
        written = WritePicturePng(path, session_.Picture, image1_->Bitmap().size(), &error);
    else if (kind == TExportKind::Svg)
        written = WritePictureSvg(path, session_.Picture, image1_->Bitmap().size(), &error);
    else
        error = QCoreApplication::translate(
                    "TFormKS", "Das Bild \"%1\" hat keine bekannte Endung: möglich sind .png "
                               "und .svg.")
                    .arg(QDir::toNativeSeparators(path));
    if (!written) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return;
    }
    SetExportFolder(path);
}

void TFormKS::ArbeitsblattDruckenClick() {
    // The printer (and with it the print system) only comes when a worksheet is printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::translate("TFormKS", "Kurvilo – Arbeitsblatt"));
    bool asTask = worksheetAsTask_;
    // The tab of our own is named for what it sets: Qt's tab "Optionen" stands beside it.
    if (!PrintDialog(printer, QCoreApplication::translate("TFormKS", "Arbeitsblatt drucken"),
                     QCoreApplication::translate("TFormKS", "Arbeitsblatt"), AsTaskText(), &asTask))
        return;
    worksheetAsTask_ = asTask;
    // Printed into a file, the page goes through the checked writer as "Arbeitsblatt als PDF…"
    // writes it: the printer would write the file directly and take a full disk for success.
    if (!printer.outputFileName().isEmpty()) {
        QString error;
        if (!WriteWorksheetPdf(printer.outputFileName(), session_, asTask, &error))
            MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (WriteWorksheet(printer, session_, asTask)) return;
    // The printer gives no reason; its name tells which one.
    const QString name = printer.printerName();
    MessageDlg(QCoreApplication::translate(
                   "TFormKS", "Das Arbeitsblatt kann nicht gedruckt werden: der Drucker%1 "
                              "nimmt es nicht an.")
                   .arg(name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name)),
               TMsgDlgType::mtError, mbOK);
}

void TFormKS::ArbeitsblattPdfClick() {
    bool asTask = worksheetAsTask_;
    if (!CheckBoxDialog(
            QCoreApplication::translate("TFormKS", "Arbeitsblatt als PDF"),
            QCoreApplication::translate("TFormKS", "Das Arbeitsblatt als PDF-Datei speichern."),
            AsTaskText(), QCoreApplication::translate("TFormKS", "&Weiter"), &asTask))
        return;
    worksheetAsTask_ = asTask;
    const QString name = asTask ? QCoreApplication::translate("TFormKS", "Aufgabe.pdf")
                                : QCoreApplication::translate("TFormKS", "Arbeitsblatt.pdf");
    QString path = FileDialog(true, QCoreApplication::translate("TFormKS", "Arbeitsblatt als PDF"),
                              QDir(ExportFolder()).filePath(name),
                              QCoreApplication::translate("TFormKS", "PDF-Dokument (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString error;
    if (!WriteWorksheetPdf(path, session_, asTask, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return;
    }
    SetExportFolder(path);
}

// ---- end of the picture and the worksheet ----

void TFormKS::SetRecentFiles(const QStringList& paths) {
    menuZuletzt_->clear();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        // A long name keeps its start and its end; the whole path is the item's tip.
        QString name = menuZuletzt_->fontMetrics().elidedText(
            QFileInfo(path).fileName(), Qt::ElideMiddle,
            menuZuletzt_->fontMetrics().averageCharWidth() * 48);
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* item = menuZuletzt_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        item->setObjectName(QStringLiteral("ZuletztGeoeffnet%1").arg(i + 1));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] {
            Guarded([&] {
                if (OnOpenRecent) OnOpenRecent(path);
            });
        });
    }
    menuZuletzt_->setEnabled(!paths.isEmpty());
}

void TFormKS::SetKeepGraphsOnZoom(bool keep) {
    keepGraphsOnZoom_ = keep;
    if (graphenBehalten_->isChecked() != keep) graphenBehalten_->setChecked(keep);
    Settings().setValue(kKeepGraphsKey, keep);
}

void TFormKS::SetRanges(const TRanges& r) {
    frame_.SetRanges(r);
    WriteRangeFields();
}

void TFormKS::ShowDisplayList(const TDisplayList& list) {
    const TDisplayList shown = list; // `list` may be the picture that DrawAxes clears
    SetRanges(shown.Ranges);
    DrawAxes();
    DrawContents(shown);
}

void TFormKS::RedrawFrame() {
    if (practiceTask_) {
        DrawPracticePicture();
        return;
    }
    if (!keepGraphsOnZoom_) {
        DrawAxes();
        return;
    }
    const TDisplayList kept = session_.Picture;
    DrawAxes();
    DrawContents(kept);
}

void TFormKS::DrawContents(const TDisplayList& list) {
    for (const TPictureGraph& g : list.Graphs) {
        // A term that cannot be read draws nothing and is not kept; no box is shown.
        TTBaum tree;
        try {
            tree.SetTerm(ToAnsi(g.Term));
        } catch (const EOverflow&) {
            continue;
        }
        if (tree.Status() == TTermStatus::Empty || tree.Status() == TTermStatus::SyntaxError)
            continue;
        renderer_->DrawGraph(g);
        Keep(g);
    }
    for (const TPictureText& t : list.Texts) {
        renderer_->DrawText(t);
        Keep(t);
    }
    DrawLetters();
    UpdatePictureDescription();
}

void TFormKS::DrawLetters() {
    renderer_->DrawLetters(shown_, image1_->BitmapWidth(), image1_->BitmapHeight());
}

void TFormKS::LayOut() {
    const int menu = std::min(MenuBarHeight(), std::max(height(), 0));
    menuBar_->setGeometry(0, 0, std::max(width(), 0), menu);
    body_->setGeometry(0, menu, std::max(width(), 0), std::max(height() - menu, 0));
    const int w = std::max(width(), 0), h = std::max(height() - menu, 0);
    const int panel = std::min(kPanelWidth, w);
    panel1_->setGeometry(0, 0, panel, h);
    panelBegrenzungen_->setGeometry(0, 0, panel, h);
    image1_->setGeometry(panel, 0, w - panel, h);
}

bool TFormKS::ApplyRanges(const TRanges& r, bool report) {
    if (!Usable(r)) {
        if (report) MessageDlg(RangeUnusableMessage(), TMsgDlgType::mtInformation, mbOK);
        if (!Usable(frame_.Ranges())) frame_.SetRanges(TRanges{});
        WriteRangeFields();
        return false;
    }
    frame_.SetRanges(r);
    return true;
}

void TFormKS::FormCreate() {
    TRanges r;
    r.XAnf = ToFloat(flEdXAnf_->Value());
    r.YAnf = ToFloat(flEdyAnf_->Value());
    r.XEnd = ToFloat(flEdXEnd_->Value());
    r.YEnd = ToFloat(flEdyEnd_->Value());
    // At creation no box: unusable field texts leave the frame's default ranges.
    ApplyRanges(r, false);
    UpdateScale();
}

void TFormKS::FormResize() {
    image1_->SetBitmapSize(image1_->width(), image1_->height());
    RedrawFrame();
}

void TFormKS::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void TFormKS::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Guarded([&] {
        LayOut();
        FormResize();
    });
}

void TFormKS::BuKSAktualisierenClick(QObject* Sender) {
    Q_UNUSED(Sender);
    TRanges r;
    r.XAnf = ToFloat(flEdXAnf_->Value());
    r.XEnd = ToFloat(flEdXEnd_->Value());
    r.YAnf = ToFloat(flEdyAnf_->Value());
    r.YEnd = ToFloat(flEdyEnd_->Value());
    ApplyRanges(r, true);
    RedrawFrame();
}

void TFormKS::UpdateScale() {
    // The bitmap, not the control: where the control is larger than any screen, the
    // picture ends with the bitmap, and the border and the graphs end there too.
    frame_.UpdateScale(image1_->BitmapWidth(), image1_->BitmapHeight());
}

void TFormKS::DrawAxes() {
    session_.Picture.Clear(frame_.Ranges());
    shown_.Clear(frame_.Ranges());
    shownFramed_ = true;
    // Graphs as densely sampled as a picture of this size is anywhere ("Bild speichern").
    renderer_->SetGraphDetail(GraphDetail(image1_->BitmapWidth()));
    renderer_->DrawFrame(image1_->BitmapWidth(), image1_->BitmapHeight());
    UpdatePictureDescription();
}

void TFormKS::UpdatePictureDescription() {
    SetAccessibleDescription(
        image1_, practiceTask_
                     ? TaskPictureDescription(practiceTask_->F, practiceTask_->H, frame_.Ranges())
                     : PictureDescription(session_.Picture, session_.Log));
}

void TFormKS::DrawGraph(TTermEdit* Edit, TColor Color, TPenMode Mode, int Width) {
    if (!Edit) return;
    renderer_->DrawGraph(Color, Mode, Width, [&](float x, float& y) {
        const double v = Edit->ValueAt(x);
        // A text that does not parse has been reported by the field at the first sample;
        // no later sample could give a value.
        const TTermStatus status = Edit->Tree().Status();
        if (status == TTermStatus::Empty || status == TTermStatus::SyntaxError)
            return TSampleResult::Stop;
        if (!Edit->TermOk()) return TSampleResult::Invalid;
        // A value beyond the float range becomes an infinity: an invisible point.
        y = ToFloat(v);
        return TSampleResult::Valid;
    });
    const TTermStatus status = Edit->Tree().Status();
    if (status != TTermStatus::Empty && status != TTermStatus::SyntaxError)
        Keep({Edit->Text(), Color, Mode, Width});
    // The letters stay on top of the new graph.
    DrawLetters();
    UpdatePictureDescription();
}

void TFormKS::WriteRangeFields() {
    flEdXAnf_->SetText(FormatGeneral(frame_.XAnf, 3, 1));
    flEdyAnf_->SetText(FormatGeneral(frame_.YAnf, 3, 1));
    flEdXEnd_->SetText(FormatGeneral(frame_.XEnd, 3, 1));
    flEdyEnd_->SetText(FormatGeneral(frame_.YEnd, 3, 1));
}

void TFormKS::DrawBand(bool show) {
    // The band is not part of the picture: at the screen's resolution its outline is shown
    // from the bitmap while it is drawn.
    const QRect band(QPoint(bandX1_, bandY1_), QPoint(bandX2_ - 1, bandY2_ - 1));
    QRegion outline;
    if (show && band.width() > 0 && band.height() > 0)
        outline = QRegion(band).subtracted(QRegion(band.adjusted(1, 1, -1, -1)));
    image1_->DrawBitmapOnly(
        [&] { image1_->Canvas().Rectangle(bandX1_, bandY1_, bandX2_, bandY2_); }, outline);
}

void TFormKS::Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    mouseIsDown_ = true;
    bandDrawn_ = false;
    bandX1_ = X;
    bandY1_ = Y;
    bandX2_ = X + 1;
    bandY2_ = Y + 1;
    TPen& pen = image1_->Canvas().Pen;
    savedPenSettings_ = pen;
    pen.Style = TPenStyle::psDash;
    pen.Color = clBlack;
    pen.Mode = TPenMode::pmNotXor;
}

void TFormKS::Image1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    Q_UNUSED(Shift);
    if (!mouseIsDown_) return;
    // The not-xor band drawn a second time erases itself.
    if (bandDrawn_) DrawBand(false);
    bandX2_ = X;
    bandY2_ = Y;
    DrawBand(true);
    bandDrawn_ = true;
}

void TFormKS::Image1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    if (mouseIsDown_) {
        // The band leaves no trace, also when no zoom follows.
        if (bandDrawn_) DrawBand(false);
        bandDrawn_ = false;
        image1_->Canvas().Pen = savedPenSettings_;
        mouseIsDown_ = false;
    }
    if (X == bandX1_ || Y == bandY1_) return;
    bandX2_ = X;
    bandY2_ = Y;
    if (bandX2_ < bandX1_) std::swap(bandX1_, bandX2_);
    if (bandY2_ < bandY1_) std::swap(bandY1_, bandY2_);
    const TRanges before = frame_.Ranges();
    if (static_cast<long long>(bandX2_) - bandX1_ >= 10 &&
        static_cast<long long>(bandY2_) - bandY1_ >= 10) {
        frame_.XAnf = PixelToWorldX(bandX1_);
        frame_.XEnd = PixelToWorldX(bandX2_);
        frame_.YEnd = PixelToWorldY(bandY1_);
        frame_.YAnf = PixelToWorldY(bandY2_);
    }
    if (static_cast<double>(frame_.XEnd) - frame_.XAnf < 0.1 ||
        static_cast<double>(frame_.YEnd) - frame_.YAnf < 0.1) {
        MessageDlg(RangeTooSmallMessage(), TMsgDlgType::mtInformation, mbOK);
        frame_.SetRanges(TRanges{});
    } else if (!Usable(frame_.Ranges())) {
        // A band reaching beyond the float range (from a frame that is already huge).
        MessageDlg(RangeUnusableMessage(), TMsgDlgType::mtInformation, mbOK);
        frame_.SetRanges(before);
    }
    WriteRangeFields();
    RedrawFrame();
}

void TFormKS::Standardwerte1Click() {
    frame_.SetRanges(TRanges{});
    WriteRangeFields();
    RedrawFrame();
}

void TFormKS::BereichVerdoppelnClick() {
    TRanges r;
    r.XAnf = ToFloat(2.0 * frame_.XAnf);
    r.XEnd = ToFloat(2.0 * frame_.XEnd);
    r.YAnf = ToFloat(2.0 * frame_.YAnf);
    r.YEnd = ToFloat(2.0 * frame_.YEnd);
    ApplyRanges(r, true);
    WriteRangeFields();
    RedrawFrame();
}

bool TFormKS::Image1DragOver(QObject* Source, int X, int Y) {
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    return true;
}

void TFormKS::Image1DragDrop(QObject* Source, int X, int Y) {
    TLogListBox* list = LogListOf(Source);
    if (!list) return;
    QList<int> selected;
    for (QListWidgetItem* item : list->selectedItems())
        selected.append(list->row(item));
    const QString text = DropText(list->Entries(), selected, list->DragLabelOnly());
    if (text.isEmpty()) return;
    const auto letters = EdgeLetters(shown_, frame_, PictureSize(), PictureFont());
    surface_->TextAtPixel(text, X, Y);
    Keep({text, PixelToWorldX(X), PixelToWorldY(Y)});
    // The letters keep clear of the texts: where one has to move, the whole picture is drawn
    // again, so that it leaves its old place.
    if (EdgeLetters(shown_, frame_, PictureSize(), PictureFont()) == letters)
        DrawLetters();
    else
        ShowDisplayList(session_.Picture);
}

void TFormKS::ButtonKopierenClick() {
    // setImage replaces everything the clipboard held.
    QGuiApplication::clipboard()->setImage(image1_->Bitmap());
}

// ---- The picture at the screen's resolution -------------------------------------------------

void TFormKS::Keep(const TPictureGraph& graph) {
    session_.Picture.Graphs.push_back(graph);
    shown_.Graphs.push_back(graph);
}

void TFormKS::Keep(const TPictureText& text) {
    session_.Picture.Texts.push_back(text);
    shown_.Texts.push_back(text);
}

QImage TFormKS::ShownImage(qreal ratio) {
    if (!shownFramed_) return {}; // nothing drawn yet: white
    return screenPicture_->Image(shown_, PictureSize(), ratio);
}

QImage TFormKS::ScreenPicture(qreal ratio) const {
    QImage image = image1_->ScreenImage(ratio);
    // Pixels for the clipboard, whatever the screen's ratio.
    image.setDevicePixelRatio(1);
    return image;
}

void TFormKS::KopierenBildschirmClick() {
    QGuiApplication::clipboard()->setImage(ScreenPicture(image1_->ScreenRatio()));
}

void TFormKS::CreateScreenCopyItems() {
    // In the picture's popup menu, after its own items.
    popupMenu1_->addSeparator();
    kopierenBildschirm_ = popupMenu1_->addAction(tr("In Bildschirm&auflösung kopieren"));
    kopierenBildschirm_->setObjectName(QStringLiteral("KopierenBildschirm"));
    connect(kopierenBildschirm_, &QAction::triggered, this,
            [this] { Guarded([&] { KopierenBildschirmClick(); }); });
}

void TFormKS::SetOverlay(TOverlayLayer layer, std::function<void(QPainter&)> paint) {
    overlays_[static_cast<int>(layer)] = std::move(paint);
    image1_->RepaintOverlay();
}

// ---- Practice ("Üben") ----------------------------------------------------------------------

void TFormKS::CreatePracticeMenu() {
    menuUeben_ = menuBar_->addMenu(QCoreApplication::translate("TFormKS", "Ü&ben"));
    welcheAenderung_ =
        menuUeben_->addAction(QCoreApplication::translate("TFormKS", "&Welche Änderung war es?…"));
    connect(welcheAenderung_, &QAction::triggered, this,
            [this] { Guarded([&] { WelcheAenderungClick(); }); });
}

QRect TFormKS::PracticeDialogPlace() const {
    if (!formUeben_) return {};
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    QList<QRect> others;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w != formUeben_ && w->isVisible())
            others << QRect(w->pos(), w->size() + kWindowFrameAllowance);
    const QSize dialog = formUeben_->size().expandedTo(formUeben_->sizeHint());
    return PlaceBeside(area, QRect(pos(), size() + kWindowFrameAllowance),
                       dialog + kWindowFrameAllowance, others);
}

void TFormKS::WelcheAenderungClick() {
    if (!formUeben_) {
        formUeben_ = new TFormUeben(session_, *this);
        // Beside the picture, so that the task's graphs stay in sight; later where the pupil
        // moved it.
        formUeben_->adjustSize();
        formUeben_->move(PracticeDialogPlace().topLeft());
    }
    formUeben_->show();
    formUeben_->raise();
    formUeben_->activateWindow();
}

void TFormKS::ShowPracticeTask(const TPracticeTask& task) {
    const bool started = !practiceTask_;
    practiceTask_ = task;
    taskArrows_.reset();
    // The task's f for the points and the trace; no g, so that nothing shows the change.
    taskPoints_ = std::make_unique<TPointsView>();
    taskPoints_->TakeFunction(task.F);
    taskPoints_->SetMouse(pointsView_->Mouse());
    UpdatePointOverlays();
    DrawPracticePicture();
    if (started && OnTrackPointsChanged) OnTrackPointsChanged();
}

void TFormKS::ShowTaskArrows(const QString& f, TChangeKind change, float amount, const QString& h) {
    TSession task;
    task.F = f;
    task.H = h;
    task.Change = change;
    task.Amount = amount;
    taskArrows_ = std::make_unique<TPointsView>();
    taskArrows_->Take(task);
    UpdatePointOverlays();
}

namespace {

// The task's graphs in their pens, each with the name it carries at the edge.
std::vector<std::pair<TPictureGraph, QString>> PracticeGraphs(const TPracticeTask& task) {
    std::vector<std::pair<TPictureGraph, QString>> graphs{
        {{task.F, kPracticeColorF, TPenMode::pmCopy, 1}, QStringLiteral("f")}};
    if (!task.H.isEmpty())
        graphs.push_back({{task.H, kPracticeColorH, TPenMode::pmCopy, 1}, QStringLiteral("h")});
    graphs.push_back(
        {{task.G, GraphColorAt(1), TPenMode::pmCopy, kPracticeWidthG}, QStringLiteral("g")});
    return graphs;
}

} // namespace

void TFormKS::DrawPracticePicture() {
    shown_.Clear(frame_.Ranges());
    shownFramed_ = true;
    // Graphs as densely sampled as a picture of this size is anywhere ("Bild speichern").
    renderer_->SetGraphDetail(GraphDetail(image1_->BitmapWidth()));
    renderer_->DrawFrame(image1_->BitmapWidth(), image1_->BitmapHeight());
    const auto graphs = PracticeGraphs(*practiceTask_);
    for (const auto& [g, letter] : graphs) {
        renderer_->DrawGraph(g);
        shown_.Graphs.push_back(g);
    }
    // "Graphen am Rand beschriften": the task's graphs carry their names, f, h and g.
    if (edgeLabels_)
        for (const auto& [g, letter] : graphs)
            if (const auto text =
                    EdgeLabel(g, letter, shown_, frame_, PictureSize(), image1_->Canvas().Font)) {
                renderer_->DrawText(*text);
                shown_.Texts.push_back(*text);
            }
    UpdatePictureDescription();
}

void TFormKS::EndPracticePicture() {
    if (!practiceTask_) return;
    practiceTask_.reset();
    taskArrows_.reset();
    taskPoints_.reset();
    UpdatePointOverlays();
    ShowDisplayList(session_.Picture);
    if (OnTrackPointsChanged) OnTrackPointsChanged();
}

// ---- Points and where they go ---------------------------------------------------------------

void TFormKS::CreatePointsMenu() {
    pointsView_ = std::make_unique<TPointsView>();
    pointsView_->Take(session_);
    // Before "Graphen beim Zoomen behalten", in the order of the menu's design.
    auto item = [this](const char* text, const char* name) {
        auto* action = new QAction(QCoreApplication::translate("TFormKS", text), menuAnsicht_);
        action->setObjectName(QString::fromLatin1(name));
        menuAnsicht_->insertAction(graphenBehalten_, action);
        return action;
    };
    besonderePunkte_ = item(QT_TRANSLATE_NOOP("TFormKS", "&Besondere Punkte"), "BesonderePunkte");
    punkteVerfolgen_ = item(QT_TRANSLATE_NOOP("TFormKS", "&Punkte verfolgen"), "PunkteVerfolgen");
    wertetabelle_ = item(QT_TRANSLATE_NOOP("TFormKS", "&Wertetabelle…"), "Wertetabelle");
    besonderePunkte_->setCheckable(true);
    punkteVerfolgen_->setCheckable(true);
    showSpecialPoints_ = Settings().value(kSpecialPointsKey, false).toBool();
    trackPoints_ = Settings().value(kTrackPointsKey, false).toBool();
    besonderePunkte_->setChecked(showSpecialPoints_);
    punkteVerfolgen_->setChecked(trackPoints_);
    connect(besonderePunkte_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetShowSpecialPoints(on); }); });
    connect(punkteVerfolgen_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetTrackPoints(on); }); });
    connect(wertetabelle_, &QAction::triggered, this,
            [this] { Guarded([&] { WertetabelleClick(); }); });
}

void TFormKS::SetShowSpecialPoints(bool show) {
    showSpecialPoints_ = show;
    if (besonderePunkte_->isChecked() != show) besonderePunkte_->setChecked(show);
    Settings().setValue(kSpecialPointsKey, show);
    UpdatePointOverlays();
}

void TFormKS::SetTrackPoints(bool track) {
    const bool changed = trackPoints_ != track;
    trackPoints_ = track;
    if (punkteVerfolgen_->isChecked() != track) punkteVerfolgen_->setChecked(track);
    Settings().setValue(kTrackPointsKey, track);
    if (!track) pointsView_->SetMouse(std::nullopt);
    if (!track && taskPoints_) taskPoints_->SetMouse(std::nullopt);
    UpdatePointOverlays();
    if (changed && OnTrackPointsChanged) OnTrackPointsChanged();
}

void TFormKS::UpdatePointOverlays() {
    if (!image1_) return;
    // The painters read the frame and the bitmap's size when they paint: a new frame or f
    // needs no new painter.
    auto layer = [](bool on, auto paint) {
        return on ? std::function<void(QPainter&)>(paint) : std::function<void(QPainter&)>();
    };
    // While a task is shown the points and the trace are the task's f and graphs; the arrows of
    // "Punkte verfolgen" would name the change, so only the last hint shows them.
    SetOverlay(TOverlayLayer::Points, layer(showSpecialPoints_, [this](QPainter& p) {
                   ActivePoints().PaintPoints(p, frame_, image1_->BitmapWidth(),
                                              image1_->BitmapHeight());
               }));
    const bool arrows = taskArrows_ || (trackPoints_ && !practiceTask_);
    SetOverlay(TOverlayLayer::Arrows, layer(arrows, [this](QPainter& p) {
                   (taskArrows_ ? *taskArrows_ : *pointsView_).PaintArrows(p, frame_);
               }));
    SetOverlay(TOverlayLayer::Trace, layer(trackPoints_, [this](QPainter& p) {
                   ActivePoints().PaintTrace(p, frame_, image1_->BitmapWidth(),
                                             image1_->BitmapHeight(),
                                             practiceTask_ ? shown_ : session_.Picture);
               }));
    // Moves without a pressed button reach the picture only while the trace needs them.
    image1_->setMouseTracking(trackPoints_);
}

TPointsView& TFormKS::ActivePoints() const {
    return taskPoints_ ? *taskPoints_ : *pointsView_;
}

bool TFormKS::RuleInWords() const {
    return trackPoints_ && !practiceTask_;
}

void TFormKS::PointsChanged() {
    pointsView_->Take(session_);
    if (showSpecialPoints_ || trackPoints_) image1_->RepaintOverlay();
    if (valueTable_ && valueTable_->isVisible()) valueTable_->Refresh();
}

void TFormKS::TraceMouse(std::optional<QPoint> at) {
    // While a zoom band is drawn the band alone follows the mouse.
    if (mouseIsDown_) at.reset();
    if (at == pointsView_->Mouse()) return;
    pointsView_->SetMouse(at);
    if (taskPoints_) taskPoints_->SetMouse(at);
    image1_->RepaintOverlay();
}

void TFormKS::WertetabelleClick() {
    if (!valueTable_) {
        valueTable_ = new TValueTableDialog(
            [this] {
                return TValueTableSource{frame_.XAnf, frame_.XEnd, pointsView_->TableColumns()};
            },
            this);
    }
    pointsView_->Take(session_);
    valueTable_->ShowWithStep(frame_.StepX);
}

// ---- Seeing the change happen ---------------------------------------------------------------

namespace {

const QString kLivePreviewKey = QStringLiteral("Ansicht/LiveVorschau");
const QString kEdgeLabelsKey = QStringLiteral("Ansicht/GraphenAmRandBeschriften");

} // namespace

void TFormKS::CreateChangeViewItems() {
    // The preview and the playing head the menu; the letters at the edge end it.
    QAction* first = menuAnsicht_->actions().value(0);
    livePreviewItem_ =
        new QAction(QCoreApplication::translate("TFormKS", "&Live-Vorschau"), menuAnsicht_);
    livePreviewItem_->setCheckable(true);
    playChangeItem_ =
        new QAction(QCoreApplication::translate("TFormKS", "Änderung &abspielen"), menuAnsicht_);
    playChangeItem_->setShortcut(QKeySequence(Qt::Key_F5));
    // The pupil moves the amount in the main window: the key plays from there too.
    playChangeItem_->setShortcutContext(Qt::ApplicationShortcut);
    menuAnsicht_->insertAction(first, livePreviewItem_);
    menuAnsicht_->insertAction(first, playChangeItem_);
    edgeLabelsItem_ = menuAnsicht_->addAction(
        QCoreApplication::translate("TFormKS", "Graphen am &Rand beschriften"));
    edgeLabelsItem_->setCheckable(true);

    livePreview_ = Settings().value(kLivePreviewKey, false).toBool();
    livePreviewItem_->setChecked(livePreview_);
    edgeLabels_ = Settings().value(kEdgeLabelsKey, false).toBool();
    edgeLabelsItem_->setChecked(edgeLabels_);
    connect(livePreviewItem_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetLivePreview(on); }); });
    connect(edgeLabelsItem_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetEdgeLabels(on); }); });
    connect(playChangeItem_, &QAction::triggered, this, [this] {
        Guarded([&] {
            if (OnPlayChange) OnPlayChange();
        });
    });
}

void TFormKS::SetLivePreview(bool on) {
    const bool changed = livePreview_ != on;
    livePreview_ = on;
    if (livePreviewItem_->isChecked() != on) livePreviewItem_->setChecked(on);
    Settings().setValue(kLivePreviewKey, on);
    if (changed && OnLivePreviewChanged) OnLivePreviewChanged();
}

void TFormKS::SetEdgeLabels(bool on) {
    const bool changed = edgeLabels_ != on;
    edgeLabels_ = on;
    if (edgeLabelsItem_->isChecked() != on) edgeLabelsItem_->setChecked(on);
    Settings().setValue(kEdgeLabelsKey, on);
    // The task's names come and go with the item.
    if (changed && practiceTask_) DrawPracticePicture();
}

QSize TFormKS::PictureSize() const {
    return {image1_->BitmapWidth(), image1_->BitmapHeight()};
}

void TFormKS::LabelLastGraph(const QString& label) {
    if (session_.Picture.Graphs.empty() || label.isEmpty()) return;
    session_.Picture.Graphs.back().Letter = label;
    // The graph is the last of the shown list too, unless a task's picture is shown.
    if (!practiceTask_ && !shown_.Graphs.empty()) shown_.Graphs.back().Letter = label;
    DrawLetters();
    UpdatePictureDescription();
}
