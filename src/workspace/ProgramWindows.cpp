#include "workspace/ProgramWindows.h"

#include "log/TFormProtokoll.h"
#include "model/Session.h"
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

void OpenProgramWindows(TSession& session) {
    CloseProgramWindows();
    session.Reset();
    // The first window is the main window; the palette shows itself while it is created.
    FormMain = new TFormMain(session);
    FormAend = new TFormAend(session);
    FormKS = new TFormKS(session);
    FormHilfe = new TFormHilfe;
    FormProtokoll = new TFormProtokoll(session);
    // The plot window's menu "Datei" runs the session in the main window.
    FormKS->OnOpenSession = [] { FormMain->SitzungOeffnenClick(); };
    FormKS->OnOpenRecent = [](const QString& path) { FormMain->OpenSession(path); };
    FormKS->OnSaveSession = [] { FormMain->SitzungSpeichernClick(); };
    FormKS->OnSaveSessionAs = [] { FormMain->SitzungSpeichernUnterClick(); };
    FormKS->SetRecentFiles(TFormMain::RecentFiles());
    // "Punkte verfolgen" shows the rule in words in the main window.
    FormKS->OnTrackPointsChanged = [] { FormMain->ShowRuleSentence(); };
    // Its menu "Ansicht" shows the main window's change over the picture.
    FormKS->OnLivePreviewChanged = [] { FormMain->RefreshChangePreview(); };
    FormKS->OnPlayChange = [] { FormMain->PlayChange(); };
}

void CloseProgramWindows() {
    Destroy(FormProtokoll);
    Destroy(FormHilfe);
    Destroy(FormKS);
    Destroy(FormAend);
    Destroy(FormMain);
}
