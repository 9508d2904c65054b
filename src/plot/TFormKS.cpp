// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/TFormKS.h"

#include "model/StepCaptions.h"
#include "engine/TTBaum.h"
#include "fields/TFloatEdit.h"
#include "fields/TTermEdit.h"
#include "model/ChangePreview.h"
#include "model/PictureDescription.h"
#include "model/ScreenPicture.h"
#include "model/TermReading.h"
#include "model/Worksheet.h"
#include "model/Zoom.h"
#include "toolkit/Accessible.h"
#include "toolkit/Ansi.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Keys.h"
#include "toolkit/Locale.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <utility>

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
// Taken off the left of the body. At the starting size the body is 491 x 432, which leaves the
// picture 402 x 432.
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

// Returned by value although QSettings can be neither copied nor moved: the object is built
// directly in the caller's place. Each use opens its own short-lived instance, whose destruction
// hands on unsaved changes.
QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

bool Usable(const TRanges& r) {
    return UsableRanges(r.XAnf, r.XEnd, r.YAnf, r.YEnd);
}

// A graph of a display list that can be drawn: its term can be read.
bool Readable(const TPictureGraph& graph) {
    TTBaum tree;
    return ReadTerm(tree, graph.Term).Ok();
}

// After a drawing the states of the graphs are taken once the program has been idle this long.
constexpr int kCheckpointDelayMs = 100;

} // namespace

TFormKS::TFormKS(TSessionModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), session_(model.Session()) {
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
    checkpointTimer_ = new QTimer(this);
    checkpointTimer_->setSingleShot(true);
    checkpointTimer_->setInterval(kCheckpointDelayMs);
    connect(checkpointTimer_, &QTimer::timeout, this,
            [this] { Guarded([&] { KeepCheckpoints(); }); });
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
        {menuAnsicht_, "MenuAnsicht"},
        {graphenBehalten_, "GraphenBeimZoomenBehalten"},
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
        if (OnPictureMouse) OnPictureMouse(QPoint(x, y));
    };
    image1_->OnMouseLeave = [this] {
        if (OnPictureMouse) OnPictureMouse(std::nullopt);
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
    // The picture's description names the graphs by their log entries' letters.
    connect(&model_, &TSessionModel::LogChanged, this,
            [this] { Guarded([&] { UpdatePictureDescription(); }); });
}

void TFormKS::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { UpdateMaximumSize(); });
}

// Turns the largest bitmap into a window size by adding what lies around the picture. With a limit
// of 1920 x 1080 the window may be 1920 + 89 = 2009 wide, and 1080 plus the menu bar high.
void TFormKS::UpdateMaximumSize() {
    const QSize bitmap = MaxBitmapSize();
    setMaximumSize(kPanelWidth + bitmap.width(), bitmap.height() + MenuBarHeight());
}

TFormKS::~TFormKS() {
    // The dialogs draw on this window: they go while the picture still exists.
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
}

// Uses the size hint and not the actual height, because the constructor asks before the bar has
// been laid out.
int TFormKS::MenuBarHeight() const {
    return menuBar_->sizeHint().height();
}

void TFormKS::CreateMenuBar() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    menuDatei_ = menuBar_->addMenu(QCoreApplication::translate("TFormKS", "&Datei"));
    menuAnsicht_ = menuBar_->addMenu(QCoreApplication::translate("TFormKS", "&Ansicht"));
    graphenBehalten_ = menuAnsicht_->addAction(
        QCoreApplication::translate("TFormKS", "Graphen beim &Zoomen behalten"));
    graphenBehalten_->setCheckable(true);
    keepGraphsOnZoom_ = Settings().value(kKeepGraphsKey, false).toBool();
    graphenBehalten_->setChecked(keepGraphsOnZoom_);

    connect(graphenBehalten_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetKeepGraphsOnZoom(on); }); });
}


// Works for calls from code and from the menu item alike. A call from code changes the check mark,
// which emits toggled and comes back here once; that second call finds the mark already right and
// ends the round. The setters for points, trace, live preview and edge labels follow the same
// pattern.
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
    if (shownOwn_ && !practiceTask_ && shown_.Ranges == shown.Ranges &&
        shownSize_ == PictureSize()) {
        ShowChanges(shown);
        return;
    }
    DrawAxes();
    DrawContents(shown);
}

void TFormKS::ShowChanges(const TDisplayList& wanted) {
    const auto same = std::mismatch(shown_.Graphs.begin(), shown_.Graphs.end(),
                                    wanted.Graphs.begin(), wanted.Graphs.end(), SameLine);
    const auto common = static_cast<std::size_t>(same.first - shown_.Graphs.begin());
    // Beyond the graphs shown, a term that cannot be read is left out.
    TDisplayList list;
    list.Ranges = shown_.Ranges;
    list.Graphs.assign(wanted.Graphs.begin(), same.second);
    std::copy_if(same.second, wanted.Graphs.end(), std::back_inserter(list.Graphs), Readable);
    list.Texts = wanted.Texts;
    const std::size_t count = list.Graphs.size(), before = shown_.Graphs.size();
    checkpoints_.Follow(list, PictureSize(), 1);

    // Grown at its end: what is new drawn on gives the whole list's picture, unless a new graph
    // would lie over a text or a letter would leave its place (letters placed before stay,
    // drawn again over the new graphs).
    const bool grown = common == before && shown_.Texts.size() <= list.Texts.size() &&
                       std::equal(shown_.Texts.begin(), shown_.Texts.end(), list.Texts.begin());
    if (grown && (count == before || shown_.Texts.empty()) &&
        checkpoints_.Nearest(count) < before + TPictureCheckpoints::kSkip) {
        std::vector<TPictureText> letters =
            EdgeLetters(list, frame_, PictureSize(), PictureFont(renderer_->Style()));
        if (letters.size() >= lettersShown_.size() &&
            std::equal(lettersShown_.begin(), lettersShown_.end(), letters.begin())) {
            // Many graphs drawn on at once keep states along the way, where the bitmap shows
            // the graphs alone.
            const bool many = count >= before + TPictureCheckpoints::kSpacing &&
                              shown_.Texts.empty() && lettersShown_.empty() && !mouseIsDown_;
            for (std::size_t i = before; i < count; ++i) {
                renderer_->DrawGraph(list.Graphs[i]);
                ++graphsDrawn_;
                if (many && checkpoints_.Due(i + 1, count))
                    checkpoints_.Keep(i + 1, image1_->Bitmap());
            }
            for (std::size_t i = shown_.Texts.size(); i < list.Texts.size(); ++i)
                renderer_->DrawText(list.Texts[i]);
            shown_ = list;
            DrawLetters(std::move(letters));
            model_.SetPicture(list);
            UpdatePictureDescription();
            ScheduleCheckpoints();
            return;
        }
    }
    // Else from the nearest kept state of the graphs, or the frame alone.
    const std::size_t from = RestoreNearest(list);
    if (from == 0) renderer_->DrawFrame(image1_->BitmapWidth(), image1_->BitmapHeight());
    DrawFrom(list, from);
}

std::size_t TFormKS::RestoreNearest(const TDisplayList& list) {
    checkpoints_.Follow(list, PictureSize(), 1);
    const std::size_t count = list.Graphs.size(), from = checkpoints_.Nearest(count);
    if (from > 0)
        image1_->ChangeBitmap([&](QImage& bitmap) { checkpoints_.Restore(count, bitmap); });
    return from;
}

void TFormKS::DrawFrom(const TDisplayList& list, std::size_t from) {
    checkpoints_.Follow(list, PictureSize(), 1);
    for (std::size_t i = from; i < list.Graphs.size(); ++i) {
        renderer_->DrawGraph(list.Graphs[i]);
        ++graphsDrawn_;
        // States along the way, for a list of fewer graphs later.
        if (checkpoints_.Due(i + 1, list.Graphs.size()))
            checkpoints_.Keep(i + 1, image1_->Bitmap());
    }
    for (const TPictureText& t : list.Texts)
        renderer_->DrawText(t);
    shown_ = list;
    DrawLetters();
    model_.SetPicture(list);
    UpdatePictureDescription();
    ScheduleCheckpoints();
}

void TFormKS::ScheduleCheckpoints() {
    if (!checkpointTimer_->isActive()) checkpointTimer_->start();
}

void TFormKS::KeepCheckpoints() {
    checkpointTimer_->stop();
    // Not of a practice picture, nor of a zoom band on the bitmap.
    if (!shownOwn_) return;
    screenPicture_->KeepCheckpoint();
    if (mouseIsDown_) return;
    const std::size_t count = shown_.Graphs.size();
    checkpoints_.Follow(shown_, PictureSize(), 1);
    if (count <= checkpoints_.Newest()) return;
    if (shown_.Texts.empty() && lettersShown_.empty()) {
        // The bitmap shows the graphs alone.
        checkpoints_.Keep(count, image1_->Bitmap());
        return;
    }
    QImage layer;
    const std::size_t from = checkpoints_.Restore(count, layer) ? checkpoints_.Nearest(count) : 0;
    DrawGraphLayer(layer, shown_, PictureSize(), from);
    checkpoints_.Keep(count, layer);
}

int TFormKS::ScreenGraphsDrawn() const {
    return screenPicture_->GraphDraws();
}

qint64 TFormKS::CheckpointBytes() const {
    return checkpoints_.Bytes() + screenPicture_->CheckpointBytes();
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
    // The frame is shown alone. A term that cannot be read draws nothing and is not kept; no
    // box is shown.
    TDisplayList drawn;
    drawn.Ranges = shown_.Ranges;
    std::copy_if(list.Graphs.begin(), list.Graphs.end(), std::back_inserter(drawn.Graphs),
                 Readable);
    drawn.Texts = list.Texts;
    DrawFrom(drawn, RestoreNearest(drawn));
}

void TFormKS::DrawLetters() {
    DrawLetters(EdgeLetters(shown_, frame_, PictureSize(), PictureFont(renderer_->Style())));
}

void TFormKS::DrawLetters(std::vector<TPictureText> letters) {
    for (const TPictureText& letter : letters)
        renderer_->DrawText(letter);
    lettersShown_ = std::move(letters);
}

// Places the menu bar, the panel and the picture by hand. The limits keep every size at zero or
// above: in a window 60 wide the panel gets all 60 and the picture 0, while at 491 the panel takes
// 89 and the picture 402.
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

// Puts new ranges into the frame if a picture can be built on them. If not, the frame keeps what
// it had, the fields are set back to it, and a message appears when `report` is set. On success
// the fields are left as they are, so a caller whose ranges did not come from the fields has to
// write them itself.
bool TFormKS::ApplyRanges(const TRanges& r, bool report) {
    if (!Usable(r)) {
        if (report) MessageDlg(RangeUnusableMessage(), TMsgDlgType::mtInformation, mbOK);
        // Keeping the former ranges helps only if those are usable; if not, the default ranges
        // take their place.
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
    const TSessionModel::TStep step(model_, PictureCaption());
    image1_->SetBitmapSize(image1_->width(), image1_->height());
    RedrawFrame();
}

// Leaving out the title bar's buttons does not stop other ways of closing, such as a key of the
// window system, so every close request is refused here.
void TFormKS::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void TFormKS::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Guarded([&] {
        // First the layout, because FormResize sizes the bitmap by the picture control's new
        // geometry.
        LayOut();
        FormResize();
    });
}

void TFormKS::BuKSAktualisierenClick(QObject* Sender) {
    Q_UNUSED(Sender);
    const TSessionModel::TStep step(model_, RangesCaption());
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
    model_.ClearPicture(frame_.Ranges());
    shown_.Clear(frame_.Ranges());
    shownFramed_ = true;
    shownOwn_ = true;
    shownSize_ = PictureSize();
    lettersShown_.clear();
    // Graphs as densely sampled as a picture of this size is anywhere ("Bild speichern").
    renderer_->SetGraphDetail(GraphDetail(image1_->BitmapWidth()));
    renderer_->DrawFrame(image1_->BitmapWidth(), image1_->BitmapHeight());
    UpdatePictureDescription();
}

void TFormKS::UpdatePictureDescription() {
    SetAccessibleDescription(
        image1_, practiceTask_ ? TaskPictureDescription(practiceTask_->F, practiceTask_->H,
                                                        frame_.Ranges())
                               : PictureDescription(session_.Picture, session_.Log));
}

void TFormKS::DrawGraph(TTermEdit* Edit, TColor Color, TPenMode Mode, int Width) {
    if (!Edit) return;
    const auto parsed = [Edit] {
        const TTermStatus status = Edit->Tree().Status();
        return status != TTermStatus::Empty && status != TTermStatus::SyntaxError;
    };
    // A text that does not parse is reported by the field (its box); nothing is drawn.
    if (!parsed()) Edit->CheckTerm();
    DrawGraph(parsed() ? TPictureGraph{Edit->Text(), Color, Mode, Width} : TPictureGraph{});
}

void TFormKS::DrawGraph(const TPictureGraph& graph) {
    TPictureGraph drawn = graph;
    // In the view for the colour-blind a graph in one of its colours takes that colour's dash.
    if (drawn.Dash.Solid()) drawn.Dash = DashOfColor(model_.Palette(), drawn.Color);
    if (!drawn.Term.isEmpty() && renderer_->DrawGraph(drawn)) {
        ++graphsDrawn_;
        Keep(drawn);
        // The texts stay on top of the new graph, as when the whole list is drawn again.
        for (const TPictureText& t : shown_.Texts)
            renderer_->DrawText(t);
        ScheduleCheckpoints();
    }
    // The letters stay on top of the new graph.
    DrawLetters();
    UpdatePictureDescription();
}

// The fields show the frame's bounds as formatted text. The floats in the frame remain the ranges
// in force until "Neu zeichnen" reads the fields back.
void TFormKS::WriteRangeFields() {
    flEdXAnf_->SetText(FormatGeneral(frame_.XAnf, 3, 1));
    flEdyAnf_->SetText(FormatGeneral(frame_.YAnf, 3, 1));
    flEdXEnd_->SetText(FormatGeneral(frame_.XEnd, 3, 1));
    flEdyEnd_->SetText(FormatGeneral(frame_.YEnd, 3, 1));
}

// Draws the rectangle between the two band corners with the canvas pen, which Image1MouseDown has
// set to not-xor, so the same call shows the band and erases it. The second corner is exclusive:
// from 10 to 30 the QRect runs from 10 to 29 and is 20 wide, as QRect includes its last pixel.
void TFormKS::DrawBand(bool show) {
    // The band is not part of the picture: at the screen's resolution its outline is shown
    // from the bitmap while it is drawn.
    const QRect band(QPoint(bandX1_, bandY1_), QPoint(bandX2_ - 1, bandY2_ - 1));
    // The outline is the band less its inside, a border one pixel wide. When erasing it stays
    // empty, so no part of the picture is shown from the bitmap any more.
    QRegion outline;
    if (show && band.width() > 0 && band.height() > 0)
        outline = QRegion(band).subtracted(QRegion(band.adjusted(1, 1, -1, -1)));
    image1_->DrawBitmapOnly(
        [&] { image1_->Canvas().Rectangle(bandX1_, bandY1_, bandX2_, bandY2_); }, outline);
}

// Begins a zoom band with any mouse button. Nothing is drawn yet, and bandDrawn_ says so, because
// erasing a band that was never drawn would leave one behind.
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
    // The canvas pen is changed for as long as the button is held; Image1MouseUp gives this copy
    // back.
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
    // Only now may the corner move: the band above had to be erased with the same corners it was
    // drawn with.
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
    const TSessionModel::TStep step(model_, ZoomCaption());
    bandX2_ = X;
    bandY2_ = Y;
    const TZoom zoom = ZoomToBand(frame_, bandX1_, bandY1_, bandX2_, bandY2_);
    frame_.SetRanges(zoom.Ranges);
    if (zoom.Outcome == TZoomOutcome::TooSmall)
        MessageDlg(RangeTooSmallMessage(), TMsgDlgType::mtInformation, mbOK);
    else if (zoom.Outcome == TZoomOutcome::Unusable)
        MessageDlg(RangeUnusableMessage(), TMsgDlgType::mtInformation, mbOK);
    WriteRangeFields();
    RedrawFrame();
}

void TFormKS::Standardwerte1Click() {
    const TSessionModel::TStep step(model_, DefaultRangesCaption());
    frame_.SetRanges(TRanges{});
    WriteRangeFields();
    RedrawFrame();
}

void TFormKS::BereichVerdoppelnClick() {
    const TSessionModel::TStep step(model_, DoubleRangeCaption());
    ApplyRanges(DoubledRanges(frame_.Ranges()), true);
    WriteRangeFields();
    RedrawFrame();
}

// Accepts every drag over the picture; the source is looked at when it is dropped, in
// Image1DragDrop.
bool TFormKS::Image1DragOver(QObject* Source, int X, int Y) {
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    return true;
}

void TFormKS::Image1DragDrop(QObject* Source, int X, int Y) {
    const QString text = DroppedText ? DroppedText(Source) : QString();
    if (text.isEmpty()) return;
    const TSessionModel::TStep step(model_, LabelCaption(text));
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
    model_.AddGraph(graph);
    shown_.Graphs.push_back(graph);
}

void TFormKS::Keep(const TPictureText& text) {
    model_.AddText(text);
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

void TFormKS::SetPictureStyle(const TRenderStyle& style) {
    screenPicture_->SetStyle(style);
    image1_->SetSceneAtEveryRatio(!(style == TRenderStyle{}));
    image1_->update();
}

const TRenderStyle& TFormKS::PictureStyle() const {
    return screenPicture_->Style();
}

void TFormKS::SetFullScreen(bool on) {
    if (on == isFullScreen()) return;
    if (on)
        showFullScreen();
    else
        showNormal();
}

void TFormKS::KopierenBildschirmClick() {
    QGuiApplication::clipboard()->setImage(ScreenPicture(image1_->ScreenRatio()));
}

// Needs popupMenu1_ and creates the action that the copy button's menu takes over later.
void TFormKS::CreateScreenCopyItems() {
    // In the picture's popup menu, after its own items.
    popupMenu1_->addSeparator();
    kopierenBildschirm_ = popupMenu1_->addAction(tr("In Bildschirm&auflösung kopieren"));
    kopierenBildschirm_->setObjectName(QStringLiteral("KopierenBildschirm"));
    connect(kopierenBildschirm_, &QAction::triggered, this,
            [this] { Guarded([&] { KopierenBildschirmClick(); }); });
}

// Sets or, with an empty function, switches off one layer, and repaints at once. The layer's
// number is its index in overlays_ and with it its place in the painting order.
void TFormKS::SetOverlay(TOverlayLayer layer, std::function<void(QPainter&)> paint) {
    overlays_[static_cast<int>(layer)] = std::move(paint);
    image1_->RepaintOverlay();
}

// ---- Practice ("Üben") ----------------------------------------------------------------------

void TFormKS::ShowPracticeTask(const TPracticeTask& task) {
    practiceTask_ = task;
    DrawPracticePicture();
}

void TFormKS::SetTaskLetters(bool on) {
    const bool changed = taskLetters_ != on;
    taskLetters_ = on;
    if (changed && practiceTask_) DrawPracticePicture();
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
    shownOwn_ = false;
    lettersShown_.clear();
    // Graphs as densely sampled as a picture of this size is anywhere ("Bild speichern").
    renderer_->SetGraphDetail(GraphDetail(image1_->BitmapWidth()));
    renderer_->DrawFrame(image1_->BitmapWidth(), image1_->BitmapHeight());
    const auto graphs = PracticeGraphs(*practiceTask_);
    for (const auto& [g, letter] : graphs) {
        renderer_->DrawGraph(g);
        shown_.Graphs.push_back(g);
    }
    // "Graphen am Rand beschriften": the task's graphs carry their names, f, h and g.
    if (taskLetters_)
        for (const auto& [g, letter] : graphs)
            if (const auto text = EdgeLabel(g, letter, shown_, frame_, PictureSize(),
                                            image1_->Canvas().Font)) {
                renderer_->DrawText(*text);
                shown_.Texts.push_back(*text);
            }
    UpdatePictureDescription();
}

void TFormKS::EndPracticePicture() {
    if (!practiceTask_) return;
    practiceTask_.reset();
    ShowDisplayList(session_.Picture);
}

void TFormKS::RepaintOverlay() {
    image1_->RepaintOverlay();
}

void TFormKS::SetPictureMouseTracking(bool on) {
    image1_->setMouseTracking(on);
}

QSize TFormKS::PictureSize() const {
    return {image1_->BitmapWidth(), image1_->BitmapHeight()};
}

void TFormKS::LabelLastGraph(const QString& label) {
    if (session_.Picture.Graphs.empty() || label.isEmpty()) return;
    model_.SetLastGraphLetter(label);
    // The graph is the last of the shown list too, unless a task's picture is shown.
    if (!practiceTask_ && !shown_.Graphs.empty()) shown_.Graphs.back().Letter = label;
    DrawLetters();
    UpdatePictureDescription();
}
