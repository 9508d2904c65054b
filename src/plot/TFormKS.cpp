#include "plot/TFormKS.h"

#include "fields/TFloatEdit.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/LogEntry.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Locale.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

TFormKS* FormKS = nullptr;

namespace {

constexpr int kLeft = 291, kTop = 186;
// Outer size 499 x 459 less the frame of a sizeable window (4 pixels on each side and a
// title bar of 19).
constexpr int kClientWidth = 499 - 2 * 4, kClientHeight = 459 - 2 * 4 - 19;
constexpr int kPanelWidth = 89;

// The zoom's range message: two lines joined by a single carriage return.
QString RangeTooSmallMessage() {
    return QStringLiteral("Der Koordinatenbereich wird zu klein ! ") + QChar(13) +
           QStringLiteral("Ich stelle wieder Standardwerte ein !");
}

// Ranges that no frame can be built on (an end not above its start, an end that is no
// number or beyond the float range, a width too small for any scale).
QString RangeUnusableMessage() {
    return QStringLiteral("Dieser Koordinatenbereich ist nicht möglich ! ") + QChar(13) +
           QStringLiteral("Ich behalte den bisherigen Bereich bei !");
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
    setWindowTitle(QStringLiteral("Koordinatensystem"));
    setFont(VclFont(QStringLiteral("MS Sans Serif"), -11));
    move(kLeft, kTop);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelBegrenzungen = new QFrame(Panel1);
    PanelBegrenzungen->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto label = [this](int x, int y, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), PanelBegrenzungen);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    auto field = [this](int x, int y, const char* text) {
        auto* f = new TFloatEdit(PanelBegrenzungen);
        f->setGeometry(x, y, 41, 21);
        f->SetText(QString::fromLatin1(text));
        return f;
    };
    Label1 = label(8, 8, "x-Bereich");
    Label3 = label(8, 32, "von");
    FlEdXAnf = field(32, 24, "-5");
    Label4 = label(8, 58, "bis");
    FlEdXEnd = field(32, 50, "5");
    Label5 = label(8, 80, "y-Bereich");
    Label2 = label(8, 104, "von");
    FlEdyAnf = field(32, 96, "-5");
    Label6 = label(8, 131, "bis");
    FlEdyEnd = field(32, 123, "5");
    BuKSAktualisieren = new QPushButton(QStringLiteral("Neu zeichnen"), PanelBegrenzungen);
    BuKSAktualisieren->setGeometry(3, 152, 80, 25);
    ButtonKopieren = new QPushButton(QStringLiteral("Kopieren"), PanelBegrenzungen);
    ButtonKopieren->setGeometry(3, 184, 80, 25);
    setTabOrder(FlEdXAnf, FlEdXEnd);
    setTabOrder(FlEdXEnd, FlEdyAnf);
    setTabOrder(FlEdyAnf, FlEdyEnd);
    setTabOrder(FlEdyEnd, BuKSAktualisieren);
    setTabOrder(BuKSAktualisieren, ButtonKopieren);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture's own font: the old toolkit's default font of a bitmap canvas.
    Image1->Canvas().Font = VclFont(QStringLiteral("MS Sans Serif"), -11);
    PopupMenu1 = new QMenu(this);
    Standardwerte1 = PopupMenu1->addAction(QStringLiteral("Standardwerte"));
    BereichVerdoppeln = PopupMenu1->addAction(QStringLiteral("Bereich verdoppeln"));
    Image1->PopupMenu = PopupMenu1;

    connect(BuKSAktualisieren, &QPushButton::clicked, this,
            [this] { Guarded([&] { BuKSAktualisierenClick(BuKSAktualisieren); }); });
    connect(ButtonKopieren, &QPushButton::clicked, this,
            [this] { Guarded([&] { ButtonKopierenClick(); }); });
    connect(Standardwerte1, &QAction::triggered, this,
            [this] { Guarded([&] { Standardwerte1Click(); }); });
    connect(BereichVerdoppeln, &QAction::triggered, this,
            [this] { Guarded([&] { BereichVerdoppelnClick(); }); });
    // The picture runs its callbacks inside Guarded.
    Image1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image1MouseDown(b, s, x, y);
    };
    Image1->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        Image1MouseMove(s, x, y);
    };
    Image1->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image1MouseUp(b, s, x, y);
    };
    Image1->OnDragOver = [this](QDragMoveEvent* e) {
        const QPoint p = e->position().toPoint();
        return Image1DragOver(e->source(), p.x(), p.y());
    };
    Image1->OnDragDrop = [this](QDropEvent* e) {
        const QPoint p = e->position().toPoint();
        Image1DragDrop(e->source(), p.x(), p.y());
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

    resize(kClientWidth, kClientHeight);
    LayOut();
    // The bitmap exists from the start, so that the scale of FormCreate is the picture's.
    Image1->SetBitmapSize(Image1->width(), Image1->height());
    FormCreate();
}

void TFormKS::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { UpdateMaximumSize(); });
}

void TFormKS::UpdateMaximumSize() {
    const QSize bitmap = MaxBitmapSize();
    setMaximumSize(kPanelWidth + bitmap.width(), bitmap.height());
}

TFormKS::~TFormKS() = default;

void TFormKS::LayOut() {
    const int w = std::max(width(), 0), h = std::max(height(), 0);
    const int panel = std::min(kPanelWidth, w);
    Panel1->setGeometry(0, 0, panel, h);
    PanelBegrenzungen->setGeometry(0, 0, panel, h);
    Image1->setGeometry(panel, 0, w - panel, h);
}

bool TFormKS::ApplyRanges(const TRanges& r, bool report) {
    if (!Usable(r)) {
        if (report) MessageDlg(RangeUnusableMessage(), TMsgDlgType::mtInformation, mbOK);
        if (!Usable(Frame.Ranges())) Frame.SetRanges(TRanges{});
        WriteRangeFields();
        return false;
    }
    Frame.SetRanges(r);
    return true;
}

void TFormKS::FormCreate() {
    TRanges r;
    r.XAnf = ToFloat(FlEdXAnf->Value());
    r.YAnf = ToFloat(FlEdyAnf->Value());
    r.XEnd = ToFloat(FlEdXEnd->Value());
    r.YEnd = ToFloat(FlEdyEnd->Value());
    // At creation no box: unusable field texts leave the frame's default ranges.
    ApplyRanges(r, false);
    UpdateScale();
}

void TFormKS::FormResize() {
    Image1->SetBitmapSize(Image1->width(), Image1->height());
    DrawAxes();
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
    r.XAnf = ToFloat(FlEdXAnf->Value());
    r.XEnd = ToFloat(FlEdXEnd->Value());
    r.YAnf = ToFloat(FlEdyAnf->Value());
    r.YEnd = ToFloat(FlEdyEnd->Value());
    ApplyRanges(r, true);
    DrawAxes();
}

void TFormKS::UpdateScale() {
    // The bitmap, not the control: where the control is larger than any screen, the
    // picture ends with the bitmap, and the border and the graphs end there too.
    Frame.UpdateScale(Image1->BitmapWidth(), Image1->BitmapHeight());
}

bool TFormKS::PointVisible(float x, float y) {
    if (Frame.InsideMargin(x, y)) {
        // The first visible point after invisible ones starts a new piece here.
        if (!lastPointVisible_) Image1->Canvas().MoveTo(Frame.PixelX(x), Frame.PixelY(y));
        lastPointVisible_ = true;
        return true;
    }
    lastPointVisible_ = false;
    return false;
}

void TFormKS::MoveToWorld(float x, float y) {
    if (PointVisible(x, y)) Image1->Canvas().MoveTo(Frame.PixelX(x), Frame.PixelY(y));
}

void TFormKS::LineToWorld(float x, float y) {
    if (PointVisible(x, y)) Image1->Canvas().LineTo(Frame.PixelX(x), Frame.PixelY(y));
}

void TFormKS::TextCentredAt(const QString& text, float x, float y) {
    TCanvas& c = Image1->Canvas();
    c.TextOut(Frame.PixelX(x) - c.TextWidth(text) / 2, Frame.PixelY(y), text);
}

void TFormKS::TextAt(const QString& text, float x, float y) {
    Image1->Canvas().TextOut(Frame.PixelX(x), Frame.PixelY(y), text);
}

void TFormKS::SetGridPen() {
    TPen& p = Image1->Canvas().Pen;
    p.Style = TPenStyle::psDot;
    p.Color = clGray;
    p.Width = 1;
}

void TFormKS::SetAxisPen() {
    TPen& p = Image1->Canvas().Pen;
    p.Style = TPenStyle::psSolid;
    p.Color = clBlack;
    p.Width = 1;
}

void TFormKS::DrawAxes() {
    UpdateScale();
    session_.Picture.Clear(Frame.Ranges());
    TCanvas& c = Image1->Canvas();
    c.Brush.Color = clWhite;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Mode = TPenMode::pmCopy;
    SetAxisPen();
    c.Rectangle(0, 0, Image1->BitmapWidth(), Image1->BitmapHeight());

    const TFrame& f = Frame;
    // Vertical grid with the x ticks and labels.
    WalkGridValues(f.XAnf, f.XEnd, f.StepX, [&](float g) {
        SetGridPen();
        MoveToWorld(g, f.YAnf);
        LineToWorld(g, f.YEnd);
        SetAxisPen();
        MoveToWorld(g, ToFloat(-f.StepY / 10.0));
        LineToWorld(g, ToFloat(f.StepY / 10.0));
        // A value that the running sum brings close to zero is the origin: no label.
        if (std::fabs(2.0 * g) > f.StepX)
            TextCentredAt(FormatGeneral(g, 2, 3), g, ToFloat(-f.StepY / 5.0));
    });
    // Horizontal grid with the y ticks and labels.
    WalkGridValues(f.YAnf, f.YEnd, f.StepY, [&](float g) {
        SetGridPen();
        MoveToWorld(f.XAnf, g);
        LineToWorld(f.XEnd, g);
        SetAxisPen();
        MoveToWorld(ToFloat(-f.StepX / 10.0), g);
        LineToWorld(ToFloat(f.StepX / 10.0), g);
        if (std::fabs(2.0 * g) > f.StepY)
            TextAt(FormatGeneral(g, 2, 3), ToFloat(f.StepX / 5.0), ToFloat(g + f.StepY / 10.0));
    });
    MoveToWorld(f.XAnf, 0);
    LineToWorld(f.XEnd, 0);
    MoveToWorld(0, f.YAnf);
    LineToWorld(0, f.YEnd);
}

void TFormKS::DrawGraph(TTermEdit* Edit, TColor Color, TPenMode Mode, int Width) {
    if (!Edit) return;
    TPen& pen = Image1->Canvas().Pen;
    pen.Color = Color;
    pen.Mode = Mode;
    pen.Width = Width;
    WalkGraphSamples(Frame.XAnf, Frame.XEnd, [&](float x, bool firstPhase) {
        const double v = Edit->ValueAt(x);
        // A text that does not parse has been reported by the field at the first sample;
        // no later sample could give a value.
        const TTermStatus status = Edit->Tree().Status();
        if (status == TTermStatus::Empty || status == TTermStatus::SyntaxError)
            return TSampleResult::Stop;
        if (!Edit->TermOk()) return TSampleResult::Invalid;
        // A value beyond the float range becomes an infinity: an invisible point.
        const float y = ToFloat(v);
        if (firstPhase)
            MoveToWorld(x, y);
        else
            LineToWorld(x, y);
        return TSampleResult::Valid;
    });
    const TTermStatus status = Edit->Tree().Status();
    if (status != TTermStatus::Empty && status != TTermStatus::SyntaxError)
        session_.Picture.Graphs.push_back({Edit->Text(), Color, Mode, Width});
}

void TFormKS::WriteRangeFields() {
    FlEdXAnf->SetText(FormatGeneral(Frame.XAnf, 3, 1));
    FlEdyAnf->SetText(FormatGeneral(Frame.YAnf, 3, 1));
    FlEdXEnd->SetText(FormatGeneral(Frame.XEnd, 3, 1));
    FlEdyEnd->SetText(FormatGeneral(Frame.YEnd, 3, 1));
}

void TFormKS::DrawBand() {
    Image1->Canvas().Rectangle(BandX1, BandY1, BandX2, BandY2);
}

void TFormKS::Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    MouseIsDown = true;
    bandDrawn_ = false;
    BandX1 = X;
    BandY1 = Y;
    BandX2 = X + 1;
    BandY2 = Y + 1;
    TPen& pen = Image1->Canvas().Pen;
    SavedPenSettings = pen;
    pen.Style = TPenStyle::psDash;
    pen.Color = clBlack;
    pen.Mode = TPenMode::pmNotXor;
}

void TFormKS::Image1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    Q_UNUSED(Shift);
    if (!MouseIsDown) return;
    // The not-xor band drawn a second time erases itself.
    if (bandDrawn_) DrawBand();
    BandX2 = X;
    BandY2 = Y;
    DrawBand();
    bandDrawn_ = true;
}

void TFormKS::Image1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    if (MouseIsDown) {
        // The band leaves no trace, also when no zoom follows.
        if (bandDrawn_) DrawBand();
        bandDrawn_ = false;
        Image1->Canvas().Pen = SavedPenSettings;
        MouseIsDown = false;
    }
    if (X == BandX1 || Y == BandY1) return;
    BandX2 = X;
    BandY2 = Y;
    if (BandX2 < BandX1) std::swap(BandX1, BandX2);
    if (BandY2 < BandY1) std::swap(BandY1, BandY2);
    const TRanges before = Frame.Ranges();
    if (static_cast<long long>(BandX2) - BandX1 >= 10 &&
        static_cast<long long>(BandY2) - BandY1 >= 10) {
        Frame.XAnf = PixelToWorldX(BandX1);
        Frame.XEnd = PixelToWorldX(BandX2);
        Frame.YEnd = PixelToWorldY(BandY1);
        Frame.YAnf = PixelToWorldY(BandY2);
    }
    if (static_cast<double>(Frame.XEnd) - Frame.XAnf < 0.1 ||
        static_cast<double>(Frame.YEnd) - Frame.YAnf < 0.1) {
        MessageDlg(RangeTooSmallMessage(), TMsgDlgType::mtInformation, mbOK);
        Frame.SetRanges(TRanges{});
    } else if (!Usable(Frame.Ranges())) {
        // A band reaching beyond the float range (from a frame that is already huge).
        MessageDlg(RangeUnusableMessage(), TMsgDlgType::mtInformation, mbOK);
        Frame.SetRanges(before);
    }
    WriteRangeFields();
    DrawAxes();
}

void TFormKS::Standardwerte1Click() {
    Frame.SetRanges(TRanges{});
    WriteRangeFields();
    DrawAxes();
}

void TFormKS::BereichVerdoppelnClick() {
    TRanges r;
    r.XAnf = ToFloat(2.0 * Frame.XAnf);
    r.XEnd = ToFloat(2.0 * Frame.XEnd);
    r.YAnf = ToFloat(2.0 * Frame.YAnf);
    r.YEnd = ToFloat(2.0 * Frame.YEnd);
    ApplyRanges(r, true);
    WriteRangeFields();
    DrawAxes();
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
    Image1->Canvas().TextOut(X, Y, text);
    session_.Picture.Texts.push_back({text, PixelToWorldX(X), PixelToWorldY(Y)});
}

void TFormKS::ButtonKopierenClick() {
    // setImage replaces everything the clipboard held.
    QGuiApplication::clipboard()->setImage(Image1->Bitmap());
}
