// The design frame's modes: the switch between design and run mode, the
// restoring of the design after a run, Run Preview, the script pane, forms
// loaded in place at run time and auto-save.

#include "forms/views/FrameWindow.h"
#include "forms/views/HyperFrame.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperView.h"
#include "forms/script/HyperSettings.h"
#include "scripthost/view/ScriptViewBase.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <filesystem>
#include <system_error>

namespace {

// "The form %s is read-only: the values of its persistent variables were not saved."
constexpr UINT kIdsPersistentNotSaved = 26712;
// The Edit View button's images: in design mode from the form pane, from
// the script pane, and at run time.
constexpr int kEditViewImageForm = 11;
constexpr int kEditViewImageScript = 14;
constexpr int kEditViewImageRun = 0;
// The form view and the script view share the pane ids: the one shown is the first.
constexpr UINT kHiddenPaneId = AFX_IDW_PANE_FIRST + 1;

BOOL IsExistingFile(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.ToUtf8()), error);
}

void RemoveFileIfThere(const CString& path)
{
    if (!IsExistingFile(path))
        return;
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(path.ToUtf8()), error);
}

// The views of the frame, the main view first.
template <typename F>
void ForEachView(CHyperRunFrame* frame, F&& f)
{
    if (CHyperRunView* main = frame->GetMainView())
        f(main);
    for (int i = 0; i < frame->GetOtherViewCount(); ++i)
        f(frame->GetOtherView(i));
}

} // namespace

// --- modes ---

void CHyperFrame::SwitchMode(BOOL keepMode)
{
    CHyperRunView* main = GetMainView();
    if (!main)
        return;
    CWaitCursor wait;
    const BOOL design = IsDesignMode();
    const BOOL start = keepMode ? !design : design;
    BOOL ok = TRUE;
    int tried = 0;
    if (start) {
        delete m_pRunSnapshot;
        m_pRunSnapshot = nullptr;
        if (dynamic_cast<CHyperView*>(main))
            m_pRunSnapshot = new CHyperUndoState(main, -1);
        ok = main->StartRun(FALSE);
        for (int i = 0; ok && i < GetOtherViewCount(); ++i) {
            ok = GetOtherView(i)->StartRun(TRUE);
            ++tried;
        }
    } else if (!design) {
        // Only a form that runs stops and is restored: a design entering its
        // own mode (its first activation) has nothing to restore, and its
        // file is not written.
        for (int i = 0; i < GetOtherViewCount(); ++i)
            GetOtherView(i)->StopRun(TRUE);
        main->StopRun(FALSE);
        if (!IsRunOnly())
            RestoreAfterRun(GetActiveDocument());
    }
    ShowRulerBars(!(start && ok) && m_bRulersShown);
    if (m_pFrameOb)
        m_pFrameOb->ApplyPlacement(SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
    if (!ok) {
        if (tried > 0)
            main->CancelRun(FALSE);
        if (IsRunOnly())
            PostMessage(WM_CLOSE);
    }
}

BOOL CHyperFrame::RestoreAfterRun(CDocument* doc)
{
    CHyperRunView* main = GetMainView();
    if (!main)
        return FALSE;
    main->SetPumpLock(TRUE);
    if (m_pRunSnapshot) {
        // The run's values go into the copy the design comes back from.
        if (m_pFrameOb && m_pRunSnapshot->GetFrameClone())
            m_pFrameOb->CompareRunData(const_cast<CHyperFrameOb*>(m_pRunSnapshot->GetFrameClone()));
        if (CHyperViewOb* form = main->GetFormOb(); form && m_pRunSnapshot->GetFormClone())
            form->CompareRunData(const_cast<CHyperViewOb*>(m_pRunSnapshot->GetFormClone()));
        const CObArray& copies = m_pRunSnapshot->GetObjectClones();
        for (INT_PTR i = 0; i < copies.GetSize(); ++i) {
            auto* copy = dynamic_cast<CHyperBaseOb*>(copies.GetAt(i));
            if (!copy)
                continue;
            CHyperBaseOb* live = main->FindObjectByCode(copy->GetObjectCode(), nullptr);
            if (live && live != copy)
                live->CompareRunData(copy);
        }
    }
    CHyperUndoState* snapshot = m_pRunSnapshot;
    m_pRunSnapshot = nullptr;
    main->RestoreUndoState(snapshot, 0);
    main->SetPumpLock(FALSE);
    if (!doc)
        return FALSE;
    if (doc->GetPathName().IsEmpty()) {
        doc->SetModifiedFlag(FALSE);
        return FALSE;
    }
    BOOL persistent = FALSE;
    if (m_pFrameOb && main->GetServer()) {
        const CLocalFmt& locals = m_pFrameOb->GetLocals();
        for (int i = 0; i < locals.GetCount() && !persistent; ++i)
            if (const CLocalVarRecord* record = locals.GetRecord(i); record && record->m_bPersistent)
                persistent = TRUE;
    }
    if (!persistent)
        return TRUE;
    // A read-only file stays as it is: its attribute is never lifted to save.
    auto* formDoc = dynamic_cast<CHyperOleDoc*>(doc);
    CFileStatus status;
    const BOOL readOnlyNow = CFile::GetStatus(doc->GetPathName(), status) && (status.m_attribute & CFile::readOnly);
    if (IsReadOnly() || readOnlyNow || (formDoc && formDoc->IsCutShortReadOnly())) {
        CString text;
        text.Format(AfxLoadString(kIdsPersistentNotSaved), doc->GetPathName().GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return TRUE;
    }
    doc->OnSaveDocument(doc->GetPathName());
    return TRUE;
}

// --- Edit View ---

void CHyperFrame::OnEditView()
{
    CWaitCursor wait;
    CDocument* doc = GetActiveDocument();
    auto* view = dynamic_cast<CHyperView*>(GetMainView());
    if (IsDesignMode()) {
        if (!IsFormViewActive())
            OnEditScript();
        if (doc && doc->IsModified()) {
            if (!doc->SaveModified())
                return;
            if (doc->IsModified()) {
                // Not saved: the run starts from the design as it was first.
                if (view)
                    if (CHyperUndoState* oldest = view->TakeOldestUndoState())
                        view->RestoreUndoState(oldest, 0);
                doc->SetModifiedFlag(FALSE);
            }
        }
    } else if (doc) {
        if (!doc->SaveModified())
            return;
        doc->SaveModified();
    }
    if (view) {
        view->PushUndo(nullptr, FALSE);
        view->PushRedo(nullptr);
    }
    SetRefreshEditButton(TRUE);
    SwitchMode(FALSE);
    if (!GetSafeHwnd())
        return;
    if (doc) {
        if (m_pFrameOb)
            doc->SetTitle(m_pFrameOb->m_strTitle);
        ShowDesignBars(TRUE);
        doc->UpdateAllViews(nullptr);
    } else {
        ShowDesignBars(TRUE);
    }
}

void CHyperFrame::OnUpdateEditView(CCmdUI* cmdUI)
{
    const BOOL design = IsDesignMode();
    // A bar's button shows what the command does now: run (the form pane or
    // the script pane of a design) or edit.
    if (GetRefreshEditButton())
        if (auto* item = dynamic_cast<CWindowCmdUI*>(cmdUI))
            if (auto* bar = dynamic_cast<CToolBar*>(item->m_pOther)) {
                SetRefreshEditButton(FALSE);
                const int image = !design ? kEditViewImageRun : IsFormViewActive() ? kEditViewImageForm : kEditViewImageScript;
                bar->SetButtonInfo(static_cast<int>(cmdUI->m_nIndex), cmdUI->m_nID, TBBS_BUTTON, image);
            }
    cmdUI->Enable(IsFormViewActive() && (design ? !IsRunOnly() : !IsReadOnly()));
}

// --- Run Preview ---

void CHyperFrame::OnRunPreview()
{
    CWaitCursor wait;
    CDocument* doc = GetActiveDocument();
    CHyperRunView* main = GetMainView();
    if (!doc || !main)
        return;
    const CString name = MakeTempFormFileName(doc->GetDocTemplate(), nullptr);
    if (name.IsEmpty())
        return;
    {
        CFile file;
        if (!file.Open(name, CFile::modeCreate | CFile::modeWrite)) {
            RemoveFileIfThere(name);
            return;
        }
        const CString caption = m_pFrameOb ? m_pFrameOb->m_strTitle : CString();
        if (m_pFrameOb)
            m_pFrameOb->m_strTitle += AfxLoadString(kIdsRunPreviewSuffix);
        try {
            CArchive ar(&file, CArchive::store, 4096);
            ar.m_pDocument = doc;
            doc->Serialize(ar);
            ar.Close();
        } catch (...) {
            if (m_pFrameOb)
                m_pFrameOb->m_strTitle = caption;
            file.Close();
            RemoveFileIfThere(name);
            throw;
        }
        if (m_pFrameOb)
            m_pFrameOb->m_strTitle = caption;
        file.Close();
    }
    // The preview opens a little below and to the right of the main window's corner.
    if (CWnd* mainWnd = AfxGetMainWnd()) {
        CRect window;
        mainWnd->GetWindowRect(&window);
        CPoint corner(window.left + 40, window.top + 80);
        mainWnd->ScreenToClient(&corner);
        HyperSettings()->m_ptRunFramePosition = corner;
    }
    // A temporary form is run-only: the preview starts running, and its
    // document deletes the file when it closes.
    if (!main->OpenDoc(name))
        RemoveFileIfThere(name);
    HyperSettings()->m_ptRunFramePosition = CPoint(-1, -1);
}

void CHyperFrame::OnUpdateRunPreview(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode() && !IsRunOnly() && IsFormViewActive());
}

// --- Edit Script ---

void CHyperFrame::OnEditScript()
{
    if (!m_pScriptView || !m_pFormView)
        return;
    const BOOL leavingForm = IsFormViewActive();
    // A procedure that does not compile keeps the script pane.
    if (!leavingForm && !m_pScriptView->CheckCurrentProcedure())
        return;
    auto* formView = dynamic_cast<CHyperView*>(m_pFormView);
    const BOOL design = IsDesignMode();
    if (auto* view = dynamic_cast<CHyperView*>(GetMainView()))
        view->ShowPropertyBoxWindow(!leavingForm);
    if (design) {
        if (CControlBar* layout = GetLayoutBar(); layout && HyperSettings()->m_bLayoutBarShown)
            ShowMainWindowBar(layout, !leavingForm);
        if (CControlBar* script = GetScriptBar(); script && HyperSettings()->m_bScriptBarShown)
            ShowMainWindowBar(script, leavingForm);
    }
    SetRefreshEditButton(TRUE);
    CView* left = m_pCurrentView;
    if (leavingForm) {
        m_pCurrentView = m_pScriptView;
        if (formView)
            formView->LoadScriptIntoEditor(m_pScriptView);
        m_pScriptView->GoToProcedure(m_strScriptObject, m_strScriptProcedure, FALSE);
    } else {
        m_pCurrentView = m_pFormView;
        if (!m_pScriptView->GetCurrentObject().IsEmpty())
            m_strScriptObject = m_pScriptView->GetCurrentObject();
        if (!m_pScriptView->GetCurrentProcedure().IsEmpty())
            m_strScriptProcedure = m_pScriptView->GetCurrentProcedure();
        if (formView)
            formView->StoreScriptFromEditor(m_pScriptView);
        m_pScriptView->ResetScript();
    }
    if (left) {
        left->ShowWindow(SW_HIDE);
        left->EnableWindow(FALSE);
        left->SetDlgCtrlID(static_cast<int>(kHiddenPaneId));
    }
    m_pCurrentView->SetDlgCtrlID(static_cast<int>(AFX_IDW_PANE_FIRST));
    m_pCurrentView->ShowWindow(SW_SHOW);
    m_pCurrentView->EnableWindow(TRUE);
    SetActiveView(m_pCurrentView);
    if (design)
        ShowRulerBars(!leavingForm && m_bRulersShown);
    GetWindowPlacement(leavingForm ? &m_formPlacement : &m_scriptPlacement);
    // The form pane takes the frame object's caption buttons and border; the
    // script pane has all three.
    DWORD wanted = WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    if (leavingForm == FALSE && m_pFrameOb) {
        wanted = 0;
        if (m_pFrameOb->m_dwMinimizeBox & CHyperFrameOb::kMinimizeBox)
            wanted |= WS_MINIMIZEBOX;
        if (m_pFrameOb->m_dwMaximizeBox & CHyperFrameOb::kMaximizeBox)
            wanted |= WS_MAXIMIZEBOX;
        if (m_pFrameOb->m_dwBorderStyle & CHyperFrameOb::kThickFrame)
            wanted |= WS_THICKFRAME;
    }
    const DWORD mask = WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    const DWORD current = GetStyle() & mask;
    if (current != wanted)
        ModifyStyle(current & ~wanted, wanted & ~current, SWP_FRAMECHANGED);
    if (!leavingForm) {
        SetWindowPlacement(&m_formPlacement);
        if (CHyperRunView* main = GetMainView())
            main->RestoreSelection();
    } else {
        SetWindowPlacement(&m_scriptPlacement);
    }
    RecalcLayout();
    if (CWnd* status = GetStatusBar())
        status->SendMessage(CHyperOb::kMsgShowFrameRect, 2, !leavingForm);
}

void CHyperFrame::OnUpdateEditScript(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_pCurrentView && m_pCurrentView == m_pScriptView);
}

// --- forms loaded at run time ---

BOOL CHyperFrame::OpenFormInPlace(const char* path)
{
    CHyperRunView* main = GetMainView();
    if (!main || IsDesignMode())
        return FALSE;
    if (IsSDIApplication())
        return main->OpenDoc(path);
    // The path as given (a relative one in the forms directory), else its
    // file name in the forms directory, found without regard to case; never
    // the working directory.
    CString name;
    if (!path || !FindFormFileToOpen(CString::FromAnsi(path), name))
        return FALSE;
    const BOOL rulers = m_bRulersShown;
    m_bRulersShown = FALSE;
    SwitchMode(FALSE);
    ForEachView(this, [](CHyperRunView* view) { view->GetObjects().DeleteAll(); });
    const BOOL loaded = main->LoadFormFile(name);
    CDocument* doc = main->GetDocument();
    if (doc)
        doc->SetPathName(name);
    // A form loaded in place at run time runs.
    if (loaded)
        if (auto* design = dynamic_cast<CHyperView*>(main))
            design->SetDesignMode(FALSE);
    SwitchMode(TRUE);
    if (doc) {
        if (IsDesignMode()) {
            doc->SetPathName(CString());
        } else {
            if (m_pFrameOb)
                doc->SetTitle(m_pFrameOb->m_strTitle);
            doc->UpdateAllViews(nullptr);
        }
    }
    m_bRulersShown = rulers;
    main->RememberFramePosition(FALSE);
    return TRUE;
}

// --- auto-save ---

CString CHyperFrame::GetAutoSaveName(const char* path)
{
    CString full;
    if (path)
        full = CString::FromAnsi(path);
    else if (CDocument* doc = GetActiveDocument())
        full = doc->GetPathName();
    else
        return CString(); // no document, no file of its own
    // "~" before the file name, in its directory; the separators stay as stored.
    const int slash = std::max(full.ReverseFind('/'), full.ReverseFind('\\'));
    return full.Left(slash + 1) + "~" + full.Mid(slash + 1);
}

void CHyperFrame::OnTimer(UINT_PTR id)
{
    if (id == kAutoSaveTimer)
        if (CDocument* doc = GetActiveDocument(); doc && doc->IsModified() && !doc->GetPathName().IsEmpty()) {
            // A form without a file has no place for its copy: the working
            // directory is never written.
            doc->DoSave(GetAutoSaveName(nullptr), FALSE);
            doc->SetModifiedFlag(TRUE);
        }
    Default();
}

LRESULT CHyperFrame::OnDocumentSaved(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i)
        if (auto* view = dynamic_cast<CHyperRunView*>(views.GetAt(i)))
            view->OnDocumentSaved();
    const char* saved = reinterpret_cast<const char*>(lParam);
    // A save without a path names no file; one with "~" was an auto-save.
    if (!saved || !*saved)
        return 0;
    const CString path = CString::FromAnsi(saved);
    if (path.Find('~') >= 0)
        return 0;
    RemoveFileIfThere(GetAutoSaveName(saved));
    return 0;
}

void CHyperFrame::OnDestroy()
{
    KillTimer(kAutoSaveTimer);
    // The panes (and with them the active document) may be gone already:
    // DestroyWindow noted the document's path before they went.
    CString path = m_strClosingDocPath;
    if (CDocument* doc = GetActiveDocument())
        path = doc->GetPathName();
    Default();
    if (!path.IsEmpty() && static_cast<int>(CProfile::GetProfileInt(kFrameSettingsSection, kAutoSaveKey, 0)) > 0)
        RemoveFileIfThere(GetAutoSaveName(path));
    // The panes go with the window, before the frame object does.
    ForgetViews();
    m_pFormView = nullptr;
    m_pScriptView = nullptr;
    m_pCurrentView = nullptr;
}
