// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Koordinatensystem": the range fields, the picture with grid, axes and labels,
// the graphs drawn onto it, the zoom band, the popup menu, dropped log entries and copying
// the picture.

#include "model/Frame.h"
#include "model/PictureCheckpoints.h"
#include "model/PictureRenderer.h"
#include "model/Practice.h"
#include "model/SessionModel.h"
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
class QTimer;
class TFloatEdit;
class TImage;
class TScreenPicture;
class TTermEdit;

// The layers painted over the picture, never into its bitmap, in this order.
enum class TOverlayLayer { Preview, Way, Points, Arrows, Trace };

class TFormKS : public QWidget {
    Q_OBJECT
public:
    // Builds controls and runs FormCreate; everything drawn goes into the session's picture.
    explicit TFormKS(TSessionModel& model, QWidget* parent = nullptr);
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
    // The graph of Edit's term over the x range as a polyline of about 200 samples; a term
    // that does not parse brings the field's box and draws nothing.
    void DrawGraph(TTermEdit* Edit, TColor Color, TPenMode Mode, int Width);
    // The graph of `graph`'s term, kept in the picture; one that does not parse draws nothing.
    void DrawGraph(const TPictureGraph& graph);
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
    // The look of the picture on the screen: another than the ordinary one shows the picture
    // drawn from its display list in that look at every ratio (1 included); "Kopieren" keeps
    // the bitmap.
    void SetPictureStyle(const TRenderStyle& style);
    const TRenderStyle& PictureStyle() const;
    // The window fills the screen, the picture as large as it allows (and back).
    void SetFullScreen(bool on);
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
    // "Graphen beim Zoomen behalten": remembered in the settings, off by default.
    bool KeepGraphsOnZoom() const { return keepGraphsOnZoom_; }
    void SetKeepGraphsOnZoom(bool keep);
    // The height of the menu bar above the panel and the picture.
    int MenuBarHeight() const;
    // The menu bar, "Datei" and "Ansicht", for the items of the features.
    QMenuBar* MenuBar() const { return menuBar_; }
    QMenu* FileMenu() const { return menuDatei_; }
    QMenu* ViewMenu() const { return menuAnsicht_; }
    // "Graphen beim Zoomen behalten", the item the points' items stand before.
    QAction* KeepGraphsItem() const { return graphenBehalten_; }
    // The graph drawn last carries `label` as its letter in the display list: drawn where the
    // graph leaves the picture, clear of the texts and the letters before it, over everything;
    // every new drawing of the picture places it anew. Nothing shows when the graph shows
    // nowhere.
    void LabelLastGraph(const QString& label);
    // The picture's size in pixels (the bitmap's).
    QSize PictureSize() const;
    // The overlays are painted anew.
    void RepaintOverlay();
    // Moves without a pressed button reach OnPictureMouse.
    void SetPictureMouseTracking(bool on);
    // The mouse over the picture (bitmap pixels); none when it has left.
    std::function<void(std::optional<QPoint> at)> OnPictureMouse;
    // The text a drop from `source` writes on the picture (empty: the drop is not taken).
    std::function<QString(QObject* source)> DroppedText;

    // ---- Showing a session ----
    // The frame takes the ranges and the fields show them (nothing is drawn).
    void SetRanges(const TRanges& r);
    // The frame of `list`, then its graphs and texts as they were drawn; the picture records
    // them again (the session's picture becomes the list as shown, announced once). No box
    // opens: a term that cannot be read is left out. On the frame shown (the same ranges and
    // size) only the difference is drawn: graphs and texts added at the end are drawn on (with
    // the letters placed anew), and a list of fewer graphs or otherwise changed starts from
    // the nearest kept state of the graphs at or below its graphs. Either way the picture is
    // the list's drawn in whole, pixel for pixel.
    void ShowDisplayList(const TDisplayList& list);
    // The states of the graphs that undoing a drawing restores are taken when the program is
    // idle after a drawing; this takes them at once (for tests and figures).
    void KeepCheckpoints();
    // How many graphs were drawn onto the bitmap and at the screen's resolution since the
    // window was made, and the bytes the kept states of both take (for tests and figures).
    int GraphsDrawn() const { return graphsDrawn_; }
    int ScreenGraphsDrawn() const;
    qint64 CheckpointBytes() const;

    // ---- Practice ----
    // The picture of a practice task: the empty frame, f in blue, h in grey and g in red and
    // wide, drawn by the renderer without entering the session's picture, and drawn again for
    // every new frame (zoom, resize, "Neu zeichnen") while it is shown. The pupil's picture
    // stays in the session as it was, together with what the pupil draws meanwhile. While the
    // task is shown the picture's description is the task's, without g's term, and the live
    // preview is not painted; with SetTaskLetters the names f, h and g stand at the edge.
    void ShowPracticeTask(const TPracticeTask& task);
    void SetTaskLetters(bool on);
    // The pupil's picture (the session's display list with its ranges) and the session's
    // overlays come back; nothing when no practice picture is shown.
    void EndPracticePicture();
    bool PracticePictureShown() const { return practiceTask_.has_value(); }

protected:
    // Panel on the left, picture in the rest; then FormResize.
    void resizeEvent(QResizeEvent* event) override;
    // The window has no close box and nothing in the program shows it again, so a close
    // request of the window manager (Alt+F4, the taskbar) is refused: the plot stays.
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(QPainter&)> overlays_[5];
    TSessionModel& model_;
    const TSession& session_;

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
    // The graphs and texts of `list` onto the current frame (shown alone), then the graphs'
    // letters; the graphs start from a kept state where one of this frame fits.
    void DrawContents(const TDisplayList& list);
    // ShowDisplayList on the frame shown: only the difference drawn.
    void ShowChanges(const TDisplayList& list);
    // The bitmap shows the nearest kept state at or below the graphs of `list` on this frame:
    // gives its graphs, 0 (and the bitmap as it was) when there is none.
    std::size_t RestoreNearest(const TDisplayList& list);
    // The bitmap shows the frame with the first `from` graphs of `list` alone: the graphs from
    // there on, the texts and the letters; `list` becomes the shown and the session's picture.
    void DrawFrom(const TDisplayList& list, std::size_t from);
    // The letters of the shown graphs again, over whatever was drawn since (`letters`: where
    // they are now).
    void DrawLetters();
    void DrawLetters(std::vector<TPictureText> letters);
    // A state of the graphs is taken when the program is idle next.
    void ScheduleCheckpoints();
    void CreateMenuBar();
    void DrawPracticePicture();
    bool keepGraphsOnZoom_ = false;
    bool taskLetters_ = false;
    QMenuBar* menuBar_ = nullptr;
    QWidget* body_ = nullptr; // panel and picture, below the menu bar
    QMenu *menuDatei_ = nullptr, *menuAnsicht_ = nullptr;
    QAction* graphenBehalten_ = nullptr;
    // The practice task while its picture is shown.
    std::optional<TPracticeTask> practiceTask_;

    // What the bitmap shows, as a list; the picture's rendering at the screen's resolution
    // draws it. Keep() records a graph or text in it and in the session's picture.
    TDisplayList shown_;
    bool shownFramed_ = false; // a frame has been drawn since the window was made
    // The bitmap shows shown_ as its own list drawn on the frame of shownSize_ (not a practice
    // picture), with the letters lettersShown_.
    bool shownOwn_ = false;
    QSize shownSize_;
    std::vector<TPictureText> lettersShown_;
    // States of the bitmap's graphs (the budget: about 8 MiB; the picture at the screen's
    // resolution keeps its own).
    TPictureCheckpoints checkpoints_{qint64{8} << 20};
    QTimer* checkpointTimer_ = nullptr;
    int graphsDrawn_ = 0;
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
