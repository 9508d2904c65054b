// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Koordinatensystem": the range fields, the picture with grid, axes and labels,
// the graphs drawn onto it, the zoom band, the popup menu, dropped log entries and copying
// the picture.

#include "model/Frame.h"
#include "model/PictureRenderer.h"
#include "model/Practice.h"
#include "model/Session.h"
#include "toolkit/Canvas.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QPainter;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScreen;
class TFloatEdit;
class TFormUeben;
class TImage;
class TPointsView;
class TScreenPicture;
class TTermEdit;
class TValueTableDialog;

// The text that a dropped log entry writes on the picture: the selected entry with the
// highest index (the first entry when none is selected), or only its label when
// `labelOnly`. An empty list or an index beyond it gives the empty text.
QString DropText(const QStringList& entries, const QList<int>& selectedIndices, bool labelOnly);

// The layers painted over the picture, never into its bitmap, in this order.
enum class TOverlayLayer { Preview, Points, Arrows, Trace };

class TFormKS : public QWidget {
    Q_OBJECT
public:
    // Builds controls and runs FormCreate; everything drawn goes into the session's picture.
    explicit TFormKS(TSession& session, QWidget* parent = nullptr);
    ~TFormKS() override;

    // Creation: ranges from the four fields, then the scale (nothing is drawn).
    void FormCreate();

    // Sets the painter of one overlay layer (an empty function removes it) and repaints the
    // picture; "Kopieren", the log and the display list never see overlays. The painter's
    // origin is the bitmap's top-left pixel; Frame() maps world to pixels.
    void SetOverlay(TOverlayLayer layer, std::function<void(QPainter&)> paint);
    // The bitmap takes the picture's size (as far as a screen can show it); then DrawAxes.
    void FormResize();
    // "Neu zeichnen": ranges from the four fields, then DrawAxes. The sender is not used.
    void BuKSAktualisierenClick(QObject* Sender = nullptr);

    // The frame's scale for the bitmap: the picture as far as it is drawn.
    void UpdateScale();
    float PixelToWorldX(int px) const { return frame_.PixelToWorldX(px); }
    float PixelToWorldY(int py) const { return frame_.PixelToWorldY(py); }
    // Clears the picture and draws the empty frame for the current ranges.
    void DrawAxes();
    // The graph of Edit's term over the x range as a polyline of about 200 samples.
    void DrawGraph(TTermEdit* Edit, TColor Color, TPenMode Mode, int Width);
    // The picture's accessible description (model/PictureDescription) anew from the display
    // list and the log; called wherever either changes.
    void UpdatePictureDescription();
    // The four ranges into the four fields, three significant digits.
    void WriteRangeFields();

    // Zoom band (X, Y are picture pixels).
    void Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Popup menu.
    void Standardwerte1Click();
    void BereichVerdoppelnClick();
    // Drag and drop of a log entry.
    bool Image1DragOver(QObject* Source, int X, int Y);
    void Image1DragDrop(QObject* Source, int X, int Y);
    // "Kopieren": the bitmap alone on the clipboard.
    void ButtonKopierenClick();
    // "In Bildschirmauflösung kopieren" (in the picture's popup menu and the button's context
    // menu): the
    // picture as the screen shows it, at the screen's device pixel ratio (the bitmap at a
    // ratio of 1), without the overlays.
    void KopierenBildschirmClick();
    // The picture as shown at `ratio` (see KopierenBildschirmClick).
    QImage ScreenPicture(qreal ratio) const;
    // What the bitmap shows, as a display list: the session's picture, or the practice
    // picture with what was drawn over it while it is shown.
    const TDisplayList& ShownPicture() const { return shown_; }

    // The world frame of the picture: ranges, scale, offsets and steps.
    const TFrame& Frame() const { return frame_; }
    // The frame takes the ranges as they are, without the checks of the fields (which stay
    // as they are); nothing is drawn. DrawAxes shows them.
    void SetFrameRanges(const TRanges& r) { frame_.SetRanges(r); }
    // A zoom band is being drawn (the button pressed on the picture is still down).
    bool MouseIsDown() const { return mouseIsDown_; }

    // ---- The menu bar ----
    // "Datei": what the items ask of the program (the main window runs the session).
    std::function<void()> OnOpenSession, OnSaveSession, OnSaveSessionAs;
    std::function<void(const QString& path)> OnOpenRecent;
    // "Zuletzt geöffnet" lists `paths`, the newest first (disabled while there is none).
    void SetRecentFiles(const QStringList& paths);
    // "Graphen beim Zoomen behalten": remembered in the settings, off by default.
    bool KeepGraphsOnZoom() const { return keepGraphsOnZoom_; }
    void SetKeepGraphsOnZoom(bool keep);
    // The height of the menu bar above the panel and the picture.
    int MenuBarHeight() const;

    // ---- "Datei": the picture and the worksheet ----
    // "Bild speichern…": the picture as PNG (at the bitmap's size, pixel for pixel the
    // bitmap) or SVG, by the chosen name's ending; a name without one takes the chosen
    // filter's. A failure is a box with the reason and leaves no file.
    void BildSpeichernClick();
    // "Arbeitsblatt drucken…": the print dialog with "als Aufgabe (ohne Terme)" among its
    // options, then the worksheet on the printer.
    void ArbeitsblattDruckenClick();
    // "Arbeitsblatt als PDF…": asks "als Aufgabe (ohne Terme)", then for the file, then
    // writes the worksheet.
    void ArbeitsblattPdfClick();
    // ---- Seeing the change happen (menu "Ansicht") ----
    // "Live-Vorschau": remembered in the settings, off by default; OnLivePreviewChanged runs
    // after every switch.
    bool LivePreview() const { return livePreview_; }
    void SetLivePreview(bool on);
    std::function<void()> OnLivePreviewChanged;
    // "Änderung abspielen" (also its shortcut, from every window of the program).
    std::function<void()> OnPlayChange;
    // "Graphen am Rand beschriften": remembered in the settings, off by default.
    bool EdgeLabels() const { return edgeLabels_; }
    void SetEdgeLabels(bool on);
    // The graph drawn last carries `label` as its letter in the display list: drawn where the
    // graph leaves the picture, clear of the texts and the letters before it, over everything;
    // every new drawing of the picture places it anew. Nothing shows when the graph shows
    // nowhere.
    void LabelLastGraph(const QString& label);
    // The picture's size in pixels (the bitmap's).
    QSize PictureSize() const;

    // ---- Showing a session ----
    // The frame takes the ranges and the fields show them (nothing is drawn).
    void SetRanges(const TRanges& r);
    // The frame of `list`, then its graphs and texts as they were drawn; the picture records
    // them again. No box opens: a term that cannot be read is left out.
    void ShowDisplayList(const TDisplayList& list);

    // ---- Practice ("Üben") ----
    // "Welche Änderung war es?…": shows the practice dialog (created when first used), not
    // modal, so that the palette and the amount panel answer its tasks.
    void WelcheAenderungClick();
    // The practice dialog; null until it was first opened.
    TFormUeben* PracticeDialog() const { return formUeben_; }
    // Where the practice dialog goes when it is first opened: beside the picture, on the side
    // the screen has room on (PlaceBeside), clear of the other windows where it can be.
    QRect PracticeDialogPlace() const;
    // The picture of a practice task: the empty frame, f in blue, h in grey and g in red and
    // wide, drawn by the renderer without entering the session's picture, and drawn again for
    // every new frame (zoom, resize, "Neu zeichnen") while it is shown. The pupil's picture
    // stays in the session as it was, together with what the pupil draws meanwhile. While the
    // task is shown the overlays and the picture's description are the task's: the special
    // points and the trace of its f and graphs, with "Graphen am Rand beschriften" the names
    // f, h and g at the edge, the description without g's term; the live preview, the playing,
    // the arrows and the rule in words of "Punkte verfolgen" (which name the change) are off.
    void ShowPracticeTask(const TPracticeTask& task);
    // The pupil's picture (the session's display list with its ranges) and the session's
    // overlays come back; nothing when no practice picture is shown.
    void EndPracticePicture();
    bool PracticePictureShown() const { return practiceTask_.has_value(); }
    // The arrows of "Punkte verfolgen" for a practice task (its f, change, amount and h),
    // whether or not the item is on; they go with the task's picture.
    void ShowTaskArrows(const QString& f, TChangeKind change, float amount, const QString& h);
    // ---- Points and where they go (menu "Ansicht") ----
    // "Besondere Punkte": the special points of f with their coordinates over the picture.
    // Remembered in the settings, off by default.
    bool ShowSpecialPoints() const { return showSpecialPoints_; }
    void SetShowSpecialPoints(bool show);
    // "Punkte verfolgen": the arrows from f's special points to their images on g, the trace
    // cross under the mouse and (in the main window) the rule in words. Remembered, off by
    // default.
    bool TrackPoints() const { return trackPoints_; }
    void SetTrackPoints(bool track);
    // Run after "Punkte verfolgen" was switched and when a task's picture comes or goes (the
    // main window shows or hides the rule).
    std::function<void()> OnTrackPointsChanged;
    // The main window shows the rule in words: "Punkte verfolgen" is on and no task is shown.
    bool RuleInWords() const;
    // f, h, the change or its amount changed in the main window: the point overlays and an
    // open value table follow.
    void PointsChanged();
    // "Wertetabelle…": the dialog (created at its first use) at the frame's grid step.
    void WertetabelleClick();
    // The dialog, null before its first use.
    TValueTableDialog* ValueTableDialog() const { return valueTable_; }
    // The mouse over the picture for the trace (bitmap pixels); none when it has left.
    void TraceMouse(std::optional<QPoint> at);

protected:
    // Panel on the left, picture in the rest; then FormResize.
    void resizeEvent(QResizeEvent* event) override;
    // The window has no close box and nothing in the program shows it again, so a close
    // request of the window manager (Alt+F4, the taskbar) is refused: the plot stays.
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(QPainter&)> overlays_[4];
    TSession& session_;

    void LayOut();
    // The window grows no wider than the panel and the largest bitmap, and no higher than
    // that bitmap; followed when screens come, go or change their size.
    void UpdateMaximumSize();
    void WatchScreen(QScreen* screen);
    // Takes the ranges when a frame can be built on them; else, after the information box
    // when `report`, keeps the last usable ones and shows them in the fields. Gives whether
    // the ranges were taken.
    bool ApplyRanges(const TRanges& r, bool report);
    // The band's rectangle with the current (not-xor) pen: `show` draws it, else the
    // same call erases it.
    void DrawBand(bool show);
    // DrawAxes for a new frame; with "Graphen beim Zoomen behalten" on, the graphs and texts
    // drawn before come back in the new frame.
    void RedrawFrame();
    // The graphs and texts of `list` onto the current frame, then the graphs' letters.
    void DrawContents(const TDisplayList& list);
    // The letters of the shown graphs again, over whatever was drawn since.
    void DrawLetters();
    void CreateMenuBar();
    void CreatePracticeMenu();
    void DrawPracticePicture();
    // The items of "Besondere Punkte", "Punkte verfolgen" and "Wertetabelle…".
    void CreatePointsMenu();
    // The overlays Points, Arrows and Trace as the two items ask.
    void UpdatePointOverlays();
    // The view the points and the trace show: the task's while one is shown.
    TPointsView& ActivePoints() const;

    bool showSpecialPoints_ = false, trackPoints_ = false;
    QAction *besonderePunkte_ = nullptr, *punkteVerfolgen_ = nullptr, *wertetabelle_ = nullptr;
    std::unique_ptr<TPointsView> pointsView_;
    std::unique_ptr<TPointsView> taskArrows_; // a practice task's arrows while they are shown
    std::unique_ptr<TPointsView> taskPoints_; // a practice task's f while it is shown
    TValueTableDialog* valueTable_ = nullptr;
    // The picture and worksheet items of "Datei" (after the session items).
    void CreateExportItems();
    // The folder the picture and worksheet dialogs start in; remembered.
    static QString ExportFolder();
    static void SetExportFolder(const QString& path);
    void CreateChangeViewItems();

    bool keepGraphsOnZoom_ = false;
    bool livePreview_ = false, edgeLabels_ = false;
    QAction *livePreviewItem_ = nullptr, *playChangeItem_ = nullptr, *edgeLabelsItem_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QWidget* body_ = nullptr; // panel and picture, below the menu bar
    QMenu *menuDatei_ = nullptr, *menuZuletzt_ = nullptr, *menuAnsicht_ = nullptr;
    QAction *sitzungOeffnen_ = nullptr, *sitzungSpeichern_ = nullptr,
            *sitzungSpeichernUnter_ = nullptr, *graphenBehalten_ = nullptr;
    QAction *bildSpeichern_ = nullptr, *arbeitsblattDrucken_ = nullptr, *arbeitsblattPdf_ = nullptr;
    // The last answer to "als Aufgabe (ohne Terme)" while the program runs.
    bool worksheetAsTask_ = false;

    QMenu* menuUeben_ = nullptr;
    QAction* welcheAenderung_ = nullptr;
    TFormUeben* formUeben_ = nullptr;
    // The practice task while its picture is shown.
    std::optional<TPracticeTask> practiceTask_;

    // What the bitmap shows, as a list; the picture's rendering at the screen's resolution
    // draws it. Keep() records a graph or text in it and in the session's picture.
    TDisplayList shown_;
    bool shownFramed_ = false; // a frame has been drawn since the window was made
    void Keep(const TPictureGraph& graph);
    void Keep(const TPictureText& text);
    // What the bitmap shows at the screen's resolution `ratio`, drawn from shown_ (only what
    // was added since the last paint).
    QImage ShownImage(qreal ratio);
    std::unique_ptr<TScreenPicture> screenPicture_;
    QAction* kopierenBildschirm_ = nullptr;
    void CreateScreenCopyItems();
    QMenu* kopierenMenu_ = nullptr; // the button's context menu

    TFrame frame_; // XAnf..StepY as 32-bit floats
    // The picture's drawing on the bitmap, shared with every other rendering of the
    // session's display list.
    std::unique_ptr<TCanvasSurface> surface_;
    std::unique_ptr<TPictureRenderer> renderer_;

    // Zoom band state.
    bool mouseIsDown_ = false;
    bool bandDrawn_ = false; // the band is on the picture and must be erased before changing
    int bandX1_ = 0, bandY1_ = 0, bandX2_ = 0, bandY2_ = 0;
    TPen savedPenSettings_;

    QFrame* panel1_ = nullptr;
    QFrame* panelBegrenzungen_ = nullptr;
    QLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr, *label4_ = nullptr,
           *label5_ = nullptr, *label6_ = nullptr;
    TImage* image1_ = nullptr;
    TFloatEdit *flEdXAnf_ = nullptr, *flEdXEnd_ = nullptr, *flEdyAnf_ = nullptr,
               *flEdyEnd_ = nullptr;
    QPushButton *buKSAktualisieren_ = nullptr, *buttonKopieren_ = nullptr;
    QMenu* popupMenu1_ = nullptr;
    QAction *standardwerte1_ = nullptr, *bereichVerdoppeln_ = nullptr;
};

extern TFormKS* FormKS;
