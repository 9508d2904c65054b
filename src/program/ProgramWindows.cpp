// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramWindows.h"

#include "features/ColorBlindView.h"
#include "features/Export.h"
#include "features/Family.h"
#include "features/ProjectorView.h"
#include "features/LiveChange.h"
#include "features/Points.h"
#include "features/Practice.h"
#include "features/SessionFiles.h"
#include "features/Undo.h"
#include "features/Way.h"
#include "log/TFormProtokoll.h"
#include "model/SessionModel.h"
#include "model/WindowPlaces.h"
#include "plot/TFormKS.h"
#include "toolkit/Errors.h"
#include "toolkit/Keys.h"
#include "workspace/TFormAend.h"
#include "workspace/TFormHilfe.h"
#include "workspace/TFormMain.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <array>

TFormMain* FormMain = nullptr;
TFormAend* FormAend = nullptr;
TFormKS* FormKS = nullptr;
TFormHilfe* FormHilfe = nullptr;
TFormProtokoll* FormProtokoll = nullptr;

namespace {

QPointer<TSessionFilesFeature> sessionFiles;
QPointer<TPointsFeature> points;
QPointer<TLiveChangeFeature> liveChange;
QPointer<TPracticeFeature> practice;
QPointer<TWayFeature> way;
QPointer<TFamilyFeature> family;
QPointer<TUndoFeature> undo;

template <class T> void Destroy(T*& window) {
    T* w = window;
    if (!w) return;
    // Hidden first, so that no focus or activation moves into a window that is half gone.
    w->hide();
    delete w;
    window = nullptr;
}

// ---- Places on the screen ------------------------------------------------------------------

// The smallest outer frames of the picture (its panel and 200 x 200 pixels of picture) and of
// the log, before they cover other windows instead.
constexpr int kPlotPanelWidth = 89;

struct TPlacedWindow {
    QWidget* window;
    const char* key;
};

std::array<TPlacedWindow, 4> PlacedWindows() {
    return {{{FormMain, "Fenster/Hauptfenster"},
             {FormAend, "Fenster/Aenderungen"},
             {FormKS, "Fenster/Koordinatensystem"},
             {FormProtokoll, "Fenster/Protokoll"}}};
}

QRect OuterFrame(const QWidget* w) {
    return QRect(w->pos(), w->size() + kWindowFrameAllowance);
}

void SetOuterFrame(QWidget* w, const QRect& frame) {
    if (frame.size() != OuterFrame(w).size()) w->resize(frame.size() - kWindowFrameAllowance);
    w->move(frame.topLeft());
}

// Remembers where the pupil moves a window, for the next start.
class TPlaceKeeper : public QObject {
public:
    explicit TPlaceKeeper(QObject* parent) : QObject(parent) {
        for (const TPlacedWindow& p : PlacedWindows()) {
            last_[p.window] = p.window->pos();
            p.window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Move) return false;
        for (const TPlacedWindow& p : PlacedWindows()) {
            if (p.window != watched || p.window->pos() == last_[p.window]) continue;
            last_[p.window] = p.window->pos();
            QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"))
                .setValue(QLatin1String(p.key), p.window->pos());
        }
        return false;
    }

private:
    QHash<QObject*, QPoint> last_;
};

// The designed places where the primary screen holds them, fitted places where not, and the
// places the pupil moved the windows to where those still lie on a screen.
void PlaceProgramWindows() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    // The palette counts as wide as it is at start, with the first group alone; shown with
    // more groups later it moves back into the screen by itself.
    QRect palette = OuterFrame(FormAend);
    palette.setWidth(palette.width() - PaletteOuterWidth(0x0F) +
                     PaletteOuterWidth(ChangeGroupBit(0)));
    TWindowPlaces designed{OuterFrame(FormMain), palette, OuterFrame(FormKS),
                           OuterFrame(FormProtokoll)};
    const TWindowMinimums minimums{QSize(kPlotPanelWidth + 200, FormKS->MenuBarHeight() + 200) +
                                       kWindowFrameAllowance,
                                   // The log's buttons stand side by side: it keeps its width.
                                   QSize(OuterFrame(FormProtokoll).width(), 200)};
    const QRect area = primary->availableGeometry();
    TWindowPlaces fitted = FitWindowPlaces(area, designed, minimums);
    // A main window lower than designed lets its contents scroll and grows by the scroll bar;
    // the places are fitted again for that width.
    if (fitted.Main.height() < designed.Main.height()) {
        FormMain->LetContentsScroll();
        designed.Main.setWidth(OuterFrame(FormMain).width());
        fitted = FitWindowPlaces(area, designed, minimums);
    }
    SetOuterFrame(FormMain, fitted.Main);
    SetOuterFrame(FormAend, fitted.Palette);
    SetOuterFrame(FormKS, fitted.Plot);
    SetOuterFrame(FormProtokoll, fitted.Log);

    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens())
        areas.append(s->availableGeometry());
    const QSettings settings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
    for (const TPlacedWindow& p : PlacedWindows()) {
        const QVariant saved = settings.value(QLatin1String(p.key));
        if (!saved.canConvert<QPoint>()) continue;
        const QRect frame(saved.toPoint(), OuterFrame(p.window).size());
        if (ReachableOnScreens(frame, areas)) p.window->move(frame.topLeft());
    }
    new TPlaceKeeper(FormMain);
}

// ---- Going from window to window by keys ---------------------------------------------------

// The windows that F6 goes round, in this order: the main window, the palette, the picture and
// the log as far as they are shown, then any other window open beside them (the practice, the
// value table), by title.
QList<QWidget*> WindowRound() {
    QList<QWidget*> round;
    for (QWidget* w : std::initializer_list<QWidget*>{FormMain, FormAend, FormKS, FormProtokoll})
        if (w && w->isVisible()) round.append(w);
    QList<QWidget*> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && !round.contains(w) &&
            (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            others.append(w);
    }
    std::stable_sort(others.begin(), others.end(), [](const QWidget* a, const QWidget* b) {
        return a->windowTitle() < b->windowTitle();
    });
    return round + others;
}

// Makes the window `step` places after the active one in the round the active window; its
// focus returns to the control that had it there.
void GoRound(int step) {
    const QList<QWidget*> round = WindowRound();
    if (round.isEmpty()) return;
    const qsizetype at = round.indexOf(QApplication::activeWindow());
    const qsizetype n = round.size();
    QWidget* next = round.at(at < 0 ? 0 : ((at + step) % n + n) % n);
    if (next->isMinimized()) next->showNormal();
    next->raise();
    next->activateWindow();
}

// F6 and Shift+F6 from any of the program's windows; a modal box or dialog keeps them.
void CreateWindowKeys() {
    const struct {
        const char* name;
        const char* text;
        QKeySequence key;
        int step;
    } keys[] = {
        {"NaechstesFenster", QT_TRANSLATE_NOOP("ProgramWindows", "Nächstes Fenster"),
         QKeySequence(Qt::Key_F6), 1},
        {"VorigesFenster", QT_TRANSLATE_NOOP("ProgramWindows", "Voriges Fenster"),
         QKeySequence(Qt::SHIFT | Qt::Key_F6), -1},
    };
    for (const auto& k : keys) {
        auto* action = new QAction(QCoreApplication::translate("ProgramWindows", k.text), FormMain);
        action->setObjectName(QLatin1String(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(Qt::ApplicationShortcut);
        const int step = k.step;
        QObject::connect(action, &QAction::triggered, FormMain,
                         [step] { Guarded([&] { GoRound(step); }); });
        FormMain->addAction(action);
    }
}

} // namespace

TSessionFilesFeature* SessionFiles() {
    return sessionFiles;
}
TPointsFeature* Points() {
    return points;
}
TLiveChangeFeature* LiveChange() {
    return liveChange;
}
TPracticeFeature* Practice() {
    return practice;
}
TWayFeature* WayFeature() {
    return way;
}
TFamilyFeature* Family() {
    return family;
}
TUndoFeature* UndoFeature() {
    return undo;
}

void LinkLogAndPlot(TFormProtokoll& log, TFormKS& plot) {
    log.OnRedrawFrame = [&plot] { plot.BuKSAktualisierenClick(); };
    log.OnDrawGraph = [&plot](const QString& term, TColor color) {
        plot.DrawGraph(TPictureGraph{term, color, TPenMode::pmCopy, 3});
    };
    plot.DroppedText = [](QObject* source) { return DraggedLogText(source); };
}

namespace {

// Shows `w` in front, with the keys.
void Bring(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

// The features on the plot's menus, each on the session and the windows' operations it needs.
void CreateFeatures(TSessionModel& session) {
    TFormKS* plot = FormKS;
    sessionFiles = new TSessionFilesFeature(
        session, plot->FileMenu(),
        {[](const TSession& s) { FormMain->LoadSession(s); },
         [] { return FormMain->TermsReadable(); },
         [](const QString& path, bool modified) { FormMain->ShowTitle(path, modified); }},
        FormMain);
    // Taking back and doing again: the menu "Bearbeiten" after "Datei".
    undo = new TUndoFeature(session, plot->MenuBar(), plot->ViewMenu(),
                     {[](const TSession& s) { FormMain->ShowSteppedSession(s); },
                      [plot] { return plot->PracticePictureShown(); },
                      [] { return FormMain->NewFunctionShown(); },
                      [](const QStringList& view) { FormMain->ShowNewFunction(view); }},
                     plot);
    new TExportFeature(session, plot->FileMenu(), [plot] { return plot->PictureSize(); },
                       [plot] { return plot->PictureStyle(); });
    auto overlay = [plot](TOverlayLayer layer) {
        return [plot, layer](std::function<void(QPainter&)> paint) {
            plot->SetOverlay(layer, std::move(paint));
        };
    };
    auto frame = [plot] { return plot->Frame(); };
    TPointsWindows pointWindows{overlay(TOverlayLayer::Points),
                                overlay(TOverlayLayer::Arrows),
                                overlay(TOverlayLayer::Trace),
                                frame,
                                [plot] { return plot->PictureSize(); },
                                [plot] { plot->RepaintOverlay(); },
                                [plot](bool on) { plot->SetPictureMouseTracking(on); },
                                [plot] { return plot->MouseIsDown(); },
                                [plot]() -> const TDisplayList& { return plot->ShownPicture(); },
                                // "Punkte verfolgen" shows the rule in words in the main window.
                                [] {
                                    if (FormMain) FormMain->ShowRuleSentence();
                                },
                                [plot] { return plot->PictureStyle(); },
                                plot};
    points = new TPointsFeature(session, plot->ViewMenu(), plot->KeepGraphsItem(),
                                std::move(pointWindows));
    plot->OnPictureMouse = [](std::optional<QPoint> at) {
        if (points && points->TrackPoints()) points->TraceMouse(at);
    };
    liveChange = new TLiveChangeFeature(
        session, plot->ViewMenu(),
        {{overlay(TOverlayLayer::Preview), frame, {}},
         [plot](const QString& label) { plot->LabelLastGraph(label); },
         [plot](bool on) { plot->SetTaskLetters(on); }});
    new TColorBlindFeature(session, plot->ViewMenu());
    family = new TFamilyFeature(session, plot->ViewMenu(),
                       {[plot](const TPictureGraph& graph) { plot->DrawGraph(graph); },
                        [](const QString& term) {
                            if (FormProtokoll) FormProtokoll->AppendLogEntry(term);
                        }});
    new TProjectorFeature(plot->ViewMenu(),
                          {[plot](const TRenderStyle& style) {
                               plot->SetPictureStyle(style);
                               plot->RepaintOverlay();
                           },
                           [](double scale) {
                               if (FormMain) FormMain->ScaleTerms(scale);
                               if (FormProtokoll) FormProtokoll->ScaleEntries(scale);
                           },
                           [plot](bool on) { plot->SetFullScreen(on); },
                           [plot] { return plot->isFullScreen(); }});
    way = new TWayFeature(session, plot->ViewMenu(),
                          {overlay(TOverlayLayer::Way), frame,
                           [](const QString& term) { FormMain->SetOriginalTerm(term); },
                           [] { FormMain->ButtonOriginalfunktionZeichnenClick(); }, plot});
    practice = new TPracticeFeature(
        session, plot->MenuBar(), plot,
        {[plot] { return plot->Frame().Ranges(); },
         [plot](const TPracticeTask& task) {
             plot->ShowPracticeTask(task);
             if (points) points->ShowTask(task.F);
         },
         [plot] {
             plot->EndPracticePicture();
             if (points) points->EndTask();
         },
         [](const QString& f, TChangeKind change, float amount, const QString& h) {
             if (points) points->ShowTaskArrows(f, change, amount, h);
         }});
}

// What the main window asks of the other windows and the features.
void LinkMainWindow() {
    TFormMain::TLinks& links = FormMain->Links;
    links.ShowWindows = [] {
        if (FormKS) FormKS->show();
        if (FormProtokoll) FormProtokoll->show();
    };
    links.StartShown = [] {
        if (sessionFiles) sessionFiles->Started();
    };
    links.HideWindows = [] {
        for (QWidget* w :
             std::initializer_list<QWidget*>{FormProtokoll, FormHilfe, FormKS, FormAend})
            if (w) w->hide();
    };
    links.MayClose = [] { return !sessionFiles || sessionFiles->MayEnd(); };
    if (FormAend) {
        links.ArrangeGroups = [] { FormAend->ArrangeGroups(); };
        links.SelectFirstChange = [] { FormAend->SelectFirstChange(); };
        links.ShowPalette = [] { Bring(FormAend); };
        links.SelectChange = [](TChangeKind change) { FormAend->SelectChange(change); };
    }
    if (FormProtokoll) {
        links.ShowLog = [] { Bring(FormProtokoll); };
        links.AppendLogEntry = [](const QString& text) { FormProtokoll->AppendLogEntry(text); };
        links.SetLogEntries = [](const QStringList& e) { FormProtokoll->SetEntries(e); };
    }
    links.DrawGraph = [](TTermEdit* field, TColor color, int width) {
        FormKS->DrawGraph(field, color, TPenMode::pmCopy, width);
    };
    links.ShowDisplayList = [](const TDisplayList& list) { FormKS->ShowDisplayList(list); };
    links.GraphDrawn = [](std::size_t before) {
        if (liveChange) liveChange->GraphDrawn(before);
    };
    links.TermsEdited = [] {
        if (liveChange) liveChange->RefreshChangePreview();
    };
    links.FunctionsChanged = [] {
        if (points) points->PointsChanged();
    };
    links.RuleInWords = [] { return points && points->RuleInWords(); };
    if (FormHilfe) links.ShowHelp = [] { FormHilfe->exec(); };
}

} // namespace

void OpenProgramWindows(TSessionModel& session, TOtherWindows others) {
    CloseProgramWindows();
    session.Reset();
    // The first window is the main window; the palette shows itself while it is created.
    FormMain = new TFormMain(session);
    if (others.Palette) {
        FormAend = new TFormAend(session);
        FormAend->OnChangeChosen = [] { FormMain->SbParameterChange(); };
        FormAend->OnChangePicture = [](const QImage& picture, std::optional<TChangeKind> change) {
            FormMain->SetChangePicture(picture, change);
        };
        FormAend->OnInputPanel = [](TInputPanel panel) { FormMain->ShowInputPanel(panel); };
    }
    FormKS = new TFormKS(session);
    if (others.Help) FormHilfe = new TFormHilfe;
    if (others.Log) {
        FormProtokoll = new TFormProtokoll(session);
        LinkLogAndPlot(*FormProtokoll, *FormKS);
        FormProtokoll->OnClosed = [] { FormMain->EnableLogMenu(); };
    }
    CreateFeatures(session);
    LinkMainWindow();
    CreateWindowKeys();
    ButtonsTakeFocusOnMnemonic();
    if (FormAend && FormProtokoll) PlaceProgramWindows();
}

void CloseProgramWindows() {
    Destroy(FormProtokoll);
    Destroy(FormHilfe);
    Destroy(FormKS);
    Destroy(FormAend);
    Destroy(FormMain);
}
