#include "workspace/Windows.h"

#include "log/TFormProtokoll.h"
#include "plot/TFormKS.h"
#include "workspace/TFormAend.h"
#include "workspace/TFormHilfe.h"
#include "workspace/TFormMain.h"

namespace {

template <class T> void Destroy(T*& window) {
    T* w = window;
    if (!w) return;
    // Hidden first, so that no focus or activation moves into a window that is half gone.
    w->hide();
    delete w;
    window = nullptr;
}

} // namespace

void CreateAllWindows() {
    DestroyAllWindows();
    ChangeKind = 0;
    InputPanelKind = 0;
    GraphColorIndex = 0;
    DragLabelOnly = false;
    LastPointVisible = false;
    // The first window is the main window; the palette shows itself while it is created.
    FormMain = new TFormMain;
    FormAend = new TFormAend;
    FormKS = new TFormKS;
    FormHilfe = new TFormHilfe;
    FormProtokoll = new TFormProtokoll;
}

void DestroyAllWindows() {
    Destroy(FormProtokoll);
    Destroy(FormHilfe);
    Destroy(FormKS);
    Destroy(FormAend);
    Destroy(FormMain);
}
