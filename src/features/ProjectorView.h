// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Beamer-Darstellung" in the plot's menu "Ansicht" (Ctrl+Shift+B): the picture on the screen
// in the projector's look (ProjectorStyle: broad lines, large numbers and letters) and the
// terms of the main window and the log's entries larger, so that the back row reads them.
// "Kopieren" and the session files stay as they are. F11 shows the coordinate system on the
// whole screen and back. Off by default and remembered in the settings.

#include "model/PictureRenderer.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;

// What the view asks of the windows.
struct TProjectorWindows {
    // The picture on the screen in this look.
    std::function<void(const TRenderStyle& style)> SetPictureStyle;
    // The terms of the main window and the log's entries at this scale of their size.
    std::function<void(double scale)> ScaleTerms;
    // The coordinate system's window on the whole screen (true) or back; whether it is.
    std::function<void(bool on)> SetFullScreen;
    std::function<bool()> FullScreen;
};

// The terms' scale in the projector view.
inline constexpr double kProjectorTermScale = 1.5;

class TProjectorFeature : public QObject {
    Q_OBJECT
public:
    // Adds the item and "Vollbild" (F11) to `viewMenu`, which owns the feature.
    TProjectorFeature(QMenu* viewMenu, TProjectorWindows windows);

    bool Projector() const { return on_; }
    void SetProjector(bool on);
    // F11: the coordinate system on the whole screen, or back.
    void ToggleFullScreen();

private:
    TProjectorWindows windows_;
    QAction* item_ = nullptr;
    bool on_ = false;
};
