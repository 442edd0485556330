/*
 * Runs the window around one form: a form view and a script view are created as panes of the same
 * frame, the script pane hidden at first, beside two rulers and a frame object that the window
 * owns. The frame object and the main view hold pointers to each other, so creation, loading and
 * teardown must set or clear both ends. Questions about the mode go to the main view and are
 * answered FALSE without one. Resizing copies the view area into the frame object, activation
 * switches the mode and shows or hides the design bars, and the last window message deletes what
 * the frame owns.
 */
#include "forms/views/HyperFrame.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/views/FrameWindow.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperScriptView.h"
#include "forms/views/HyperView.h"
#include "forms/views/PaletteBar.h"
#include "forms/views/RulerBar.h"
#include "forms/script/HyperSettings.h"
#include "scripthost/engine/ScriptContext.h"
#include "scripthost/view/ScriptViewBase.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/Profile.h"
#include "platform/interpreter/VBScriptFormater.h"
#include "platform/ui/Frame.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

// Both panes are children of the frame at the same time, so the script pane needs an id other than
// the form's AFX_IDW_PANE_FIRST.
constexpr UINT kHiddenPaneId = AFX_IDW_PANE_FIRST + 1;
// What the rulers take from the view area.
constexpr int kRulerAreaRight = 16;
constexpr int kRulerAreaBottom = 19;
constexpr DWORD kHorzRulerStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD kVertRulerStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
// The default procedure the script editor shows for an object.
constexpr const char* kDefaultScriptProcedure = "EventClick";

} // namespace

IMPLEMENT_DYNCREATE(CHyperFrame, CHyperRunFrame)

// One message map for the frame; each theme's file owns its entries.
BEGIN_MESSAGE_MAP(CHyperFrame, CHyperRunFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
    ON_MESSAGE(WM_NCDESTROY, OnNcDestroyFrame)
    ON_COMMAND(kCmdToolSelect, OnPaletteSelect)
    ON_CBN_SELCHANGE(kPaletteComboId, OnPaletteSelChange)
    ON_UPDATE_COMMAND_UI(kCmdToolSelect, OnUpdatePaletteCommand)
    ON_COMMAND(kCmdToggleObjectBar, OnToggleObjectBar)
    ON_UPDATE_COMMAND_UI(kCmdToggleObjectBar, OnUpdateObjectBar)
    ON_COMMAND(kCmdToggleLayoutBar, OnToggleLayoutBar)
    ON_UPDATE_COMMAND_UI(kCmdToggleLayoutBar, OnUpdateLayoutBar)
    ON_COMMAND(kCmdToggleScriptBar, OnToggleScriptBar)
    ON_UPDATE_COMMAND_UI(kCmdToggleScriptBar, OnUpdateScriptBar)
    ON_COMMAND_RANGE(kCmdFirstFormatBar, kCmdLastFormatBar, OnToggleFormatBar)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdFirstFormatBar, kCmdLastFormatBar, OnUpdateFormatBar)
    ON_COMMAND(kCmdToggleRuler, OnToggleRulers)
    ON_UPDATE_COMMAND_UI(kCmdToggleRuler, OnUpdateRulers)
    ON_COMMAND_RANGE(kCmdFirstPalettePage, kCmdLastPalettePage, OnPalettePage)
    ON_MESSAGE(WM_RULER_UNITS, OnRulerUnits)
    ON_COMMAND(kCmdEditView, OnEditView)
    ON_UPDATE_COMMAND_UI(kCmdEditView, OnUpdateEditView)
    ON_COMMAND(kCmdRunPreview, OnRunPreview)
    ON_UPDATE_COMMAND_UI(kCmdRunPreview, OnUpdateRunPreview)
    ON_COMMAND(kCmdEditScript, OnEditScript)
    ON_UPDATE_COMMAND_UI(kCmdEditScript, OnUpdateEditScript)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(kMsgFormDocumentSaved, OnDocumentSaved)
END_MESSAGE_MAP()

CHyperFrame::CHyperFrame()
    : m_strScriptObject(AfxLoadString(kIdsGeneralObject)), m_strScriptProcedure(AfxLoadString(kIdsDeclarations))
{
}

// After a normal window end OnNcDestroyFrame has set these pointers to null, so the deletes here
// do nothing the second time.
CHyperFrame::~CHyperFrame()
{
    // The window normally took them at its end; a frame that never had one keeps them.
    delete m_pHorzRuler;
    delete m_pVertRuler;
    DestroyFrameObject();
}

// --- creation and panes ---

int CHyperFrame::OnCreate(CREATESTRUCT* cs)
{
    if (CHyperRunFrame::OnCreate(cs) == -1)
        return -1;
    // Both rulers start in the same stored units, inches when the profile has no entry.
    const int units = static_cast<int>(CProfile::GetProfileInt(kFrameSettingsSection, kRulerUnitsKey, kRulerInches));
    CRulerBar* horz = CreateHorzRulerBar();
    // Allocation, window creation and Init must succeed in this order. On failure the bar stays in
    // its member, which still owns it, and -1 stops the window's creation.
    if (!horz || !horz->Create(this, kRulerBarTemplate, kHorzRulerStyle, kHorzRulerBarId) || !horz->Init(this, units, TRUE))
        return -1;
    CRulerBar* vert = CreateVertRulerBar();
    if (!vert || !vert->Create(this, kRulerBarTemplate, kVertRulerStyle, kVertRulerBarId) || !vert->Init(this, units, FALSE))
        return -1;
    // Both ruler styles contain WS_VISIBLE, so the bars have to be hidden explicitly once they
    // exist.
    ShowRulerBars(FALSE);
    // Links to the main view if there is one by now; otherwise AddFrameChild makes the link when
    // the first form view arrives.
    CreateFrameObject();
    // The setting is in seconds and the timer takes milliseconds, so 300 becomes 300000. Zero, the
    // default, or a negative value starts no timer.
    const int seconds = static_cast<int>(CProfile::GetProfileInt(kFrameSettingsSection, kAutoSaveKey, 0));
    if (seconds > 0)
        SetTimer(kAutoSaveTimer, static_cast<UINT>(seconds) * 1000u);
    return 0;
}

BOOL CHyperFrame::OnCreateClient(CREATESTRUCT* cs, CCreateContext* context)
{
    (void)cs;
    if (!context || !context->m_pNewViewClass)
        return FALSE;
    // The cast yields null both for a failed creation and for an object that is no view, so one
    // test covers both. Either pane missing makes the whole client creation fail.
    m_pFormView = dynamic_cast<CView*>(CreateView(context, AFX_IDW_PANE_FIRST));
    if (!m_pFormView)
        return FALSE;
    CView* script = CreateScriptPane(context);
    m_pScriptView = dynamic_cast<CHHScriptViewBase*>(script);
    if (!m_pScriptView)
        return FALSE;
    m_pScriptView->SetDefaultProcedure(kDefaultScriptProcedure);
    m_pScriptView->InitEditorControls();
    if (CHHVBScriptFormater* formatter = nullptr; GetSharedScriptFormatter(&formatter) && formatter)
        m_pScriptView->SetFormatter(formatter);
    // The form is the pane in use from the start. The script pane is disabled as well as hidden,
    // so it can't take input while the form is shown.
    m_pCurrentView = m_pFormView;
    m_pScriptView->ShowWindow(SW_HIDE);
    m_pScriptView->EnableWindow(FALSE);
    if (auto* script = dynamic_cast<CHyperScriptView*>(m_pScriptView))
        script->SetDesignView(dynamic_cast<CHyperView*>(m_pFormView));
    GetWindowPlacement(&m_scriptPlacement);
    CRect client;
    GetClientRect(&client);
    // Gives the hidden script pane the whole client area, so that it already has a usable size
    // before it is first shown.
    m_pScriptView->MoveWindow(0, 0, client.Width(), client.Height());
    return TRUE;
}

// Works on a copy of the context, because the view class is replaced and the caller's context must
// keep the form's class. A null context is accepted and leaves the other fields at their defaults.
CView* CHyperFrame::CreateScriptPane(CCreateContext* context)
{
    CCreateContext scriptContext;
    if (context)
        scriptContext = *context;
    scriptContext.m_pNewViewClass = RUNTIME_CLASS(CHyperScriptView);
    return dynamic_cast<CView*>(CreateView(&scriptContext, kHiddenPaneId));
}

// --- the frame object ---

CHyperFrameOb* CHyperFrame::GetFrameObject() { return m_pFrameOb; }

// Replaces any earlier frame object. The new one always learns its window, but gets a site only
// when a main view exists.
void CHyperFrame::CreateFrameObject()
{
    delete m_pFrameOb;
    m_pFrameOb = new CHyperFrameOb;
    m_pFrameOb->SetFrameWnd(this);
    if (CHyperRunView* main = GetMainView()) {
        m_pFrameOb->SetSite(main);
        main->SetFrameOb(m_pFrameOb);
    }
}

// Can be called repeatedly, since both pointers are null afterwards. The order matters: locals are
// released while the object is still whole, the view drops its pointer, and only then is the
// object deleted.
void CHyperFrame::DestroyFrameObject()
{
    if (m_pFrameOb) {
        m_pFrameOb->ReleaseLocals();
        // A view that still shows the form forgets the object it is about to lose.
        if (CHyperRunView* main = GetMainView(); main && main->GetSafeHwnd() && main->GetFrameOb() == m_pFrameOb)
            main->SetFrameOb(nullptr);
        delete m_pFrameOb;
        m_pFrameOb = nullptr;
    }
    // The snapshot goes even when there was no frame object.
    delete m_pRunSnapshot;
    m_pRunSnapshot = nullptr;
}

// --- views ---

void CHyperFrame::AddFrameChild(CObject* view)
{
    // Once the first activation is over, a further view is not passed to the base class; a form
    // view only loses its selection.
    if (!IsFirstActivationPending()) {
        if (auto* formView = dynamic_cast<CHyperRunView*>(view))
            formView->ClearSelection(FALSE);
        return;
    }
    auto* formView = dynamic_cast<CHyperRunView*>(view);
    // Only a form view that arrives while there is no main view is tied to the frame object, and
    // this is tested before the base class takes the view in.
    if (formView && !GetMainView() && m_pFrameOb) {
        m_pFrameOb->SetSite(formView);
        formView->SetFrameOb(m_pFrameOb);
    }
    CHyperRunFrame::AddFrameChild(view);
}

BOOL CHyperFrame::IsDesignMode()
{
    CHyperRunView* main = GetMainView();
    return main ? main->IsDesignMode() : FALSE;
}

BOOL CHyperFrame::IsRunOnly()
{
    CHyperRunView* main = GetMainView();
    return main ? main->IsRunOnly() : FALSE;
}

// The other views are looked at only when there is a main view. OnClose uses this answer to decide
// whether to offer saving.
BOOL CHyperFrame::IsAnyViewFlagSet()
{
    CHyperRunView* main = GetMainView();
    if (!main)
        return FALSE;
    if (main->GetStateFlag())
        return TRUE;
    for (int i = 0; i < GetOtherViewCount(); ++i)
        if (GetOtherView(i)->GetStateFlag())
            return TRUE;
    return FALSE;
}

// Unlike the query above, this reaches the other views even without a main view.
void CHyperFrame::SetViewsFlag(BOOL set)
{
    if (CHyperRunView* main = GetMainView())
        main->SetStateFlag(set);
    for (int i = 0; i < GetOtherViewCount(); ++i)
        GetOtherView(i)->SetStateFlag(set);
}

// Records the main view first and stops at the first failure, so the views after a failed one are
// not recorded. FALSE when there is no main view.
BOOL CHyperFrame::RecordAllViews()
{
    CHyperRunView* main = GetMainView();
    if (!main)
        return FALSE;
    BOOL result = main->Record(FALSE);
    for (int i = 0; i < GetOtherViewCount() && result; ++i)
        result = GetOtherView(i)->Record(FALSE);
    return result;
}

// The null test keeps two unset pointers, as before OnCreateClient has run, from counting as a
// match.
BOOL CHyperFrame::IsFormViewActive() { return m_pCurrentView && m_pCurrentView == m_pFormView; }

// --- rulers and sizes ---

CRulerBar* CHyperFrame::GetHorzRulerBar() { return m_pHorzRuler; }

// Only allocates the object and drops the previous one; OnCreate gives it a window. The frame
// keeps ownership of the returned pointer.
CRulerBar* CHyperFrame::CreateHorzRulerBar()
{
    delete m_pHorzRuler;
    m_pHorzRuler = new CRulerBar;
    return m_pHorzRuler;
}

CRulerBar* CHyperFrame::GetVertRulerBar() { return m_pVertRuler; }

CRulerBar* CHyperFrame::CreateVertRulerBar()
{
    delete m_pVertRuler;
    m_pVertRuler = new CRulerBar;
    return m_pVertRuler;
}

void CHyperFrame::ShowRulerBars(BOOL show)
{
    // Bars without a window are skipped. The last argument FALSE asks for the change at once
    // instead of at a later layout.
    for (CRulerBar* bar : {m_pHorzRuler, m_pVertRuler})
        if (bar && bar->GetSafeHwnd())
            ShowControlBar(bar, show, FALSE);
}

void CHyperFrame::ShowMainWindowBar(CWnd* bar, BOOL show)
{
    if (!bar || !bar->GetSafeHwnd())
        return;
    if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        main->ShowControlBar(bar, show, FALSE);
}

// Without a rectangle both rulers are just repainted. With one, each shows a marker as start and
// length: left 40 and right 100 give the horizontal ruler 40 and 60, top 10 and bottom 30 give the
// vertical one 10 and 20.
void CHyperFrame::UpdateRulers(const RECT* rect)
{
    for (CRulerBar* bar : {m_pHorzRuler, m_pVertRuler}) {
        if (!bar || !bar->GetSafeHwnd())
            continue;
        CRulerCtrl* ruler = bar->GetRuler();
        if (!rect) {
            bar->Invalidate(TRUE);
            if (ruler && ruler->GetSafeHwnd())
                ruler->Invalidate(TRUE);
            continue;
        }
        if (!ruler || !ruler->GetSafeHwnd())
            continue;
        if (ruler->IsHorizontal())
            ruler->ShowMarker(rect->left, rect->right - rect->left);
        else
            ruler->ShowMarker(rect->top, rect->bottom - rect->top);
    }
}

void CHyperFrame::GetViewArea(RECT* out)
{
    CHyperRunFrame::GetViewArea(out);
    // The strips are taken off only in design mode with the rulers on: an area of 400 by 300 from
    // the origin becomes 384 by 281.
    if (GetMainView() && IsDesignMode() && m_bRulersShown) {
        out->right -= kRulerAreaRight;
        out->bottom -= kRulerAreaBottom;
    }
}

void CHyperFrame::UpdateStatusSize()
{
    CRect rect;
    CHyperRunView* main = GetMainView();
    // The form's own size is reported only for a single view with scroll bars, where the form and
    // the visible area can differ. Otherwise the view area counts.
    if (main && GetOtherViewCount() == 0 && main->HasScrollBars() && main->GetFormOb()) {
        const CSize size = main->GetFormOb()->GetFormSize();
        rect = CRect(0, 0, size.cx, size.cy);
    } else {
        GetViewArea(&rect);
    }
    // In grid units the rectangle starts at 1,1 and its far corner is divided by the grid,
    // dropping the remainder: 400 by 300 on a grid of 8 gives 50 and 37. The lower limit of 1
    // prevents a division by zero.
    if (main && main->UsesGridUnits()) {
        const int gx = std::max(main->GetGridX(), 1);
        const int gy = std::max(main->GetGridY(), 1);
        rect.left = 1;
        rect.top = 1;
        rect.right /= gx;
        rect.bottom /= gy;
    }
    // SendMessage returns only after the bar has handled the message, so the address of the local
    // rectangle stays valid. A posted message would outlive it.
    if (IsFormViewActive())
        if (CWnd* bar = GetStatusBar())
            bar->SendMessage(CHyperOb::kMsgShowFrameRect, 1, reinterpret_cast<LPARAM>(&rect));
}

void CHyperFrame::OnSize(UINT type, int cx, int cy)
{
    CHyperRunFrame::OnSize(type, cx, cy);
    if (!IsFormViewActive())
        return;
    CRect area;
    GetViewArea(&area);
    const int w = area.Width();
    const int h = area.Height();
    CHyperRunView* main = GetMainView();
    if (main && m_pFrameOb) {
        // With a main view only a restored window passes its size on, so minimizing or maximizing
        // leaves the stored width and height alone. OnUpdate is held back while the first
        // activation or a mode switch is still pending.
        if (type == SIZE_RESTORED && (m_pFrameOb->m_nWidth != w || m_pFrameOb->m_nHeight != h)) {
            m_pFrameOb->SetSize(w, h);
            if (!IsFirstActivationPending() && !m_nPendingSwitch)
                m_pFrameOb->OnUpdate(FALSE, 0);
        }
        // The active view may be the script pane or no view at all, in which case the cast gives
        // null and the main view stands in.
        CHyperRunView* design = dynamic_cast<CHyperView*>(GetActiveView());
        if (!design)
            design = main;
        design->UpdateGroups();
    } else if (!main && m_pFrameOb && (m_pFrameOb->m_nWidth != w || m_pFrameOb->m_nHeight != h)) {
        m_pFrameOb->SetSize(w, h);
    }
}

// --- the archive ---

void CHyperFrame::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // With the script pane current, the script as edited goes into the form first.
        if (m_pScriptView && m_pCurrentView == m_pScriptView)
            if (auto* view = dynamic_cast<CHyperView*>(m_pFormView))
                view->StoreScriptFromEditor(m_pScriptView);
        // The title precedes the object in the archive. Loading reads it only to move past it, so
        // both branches must keep this order.
        CString caption = m_pFrameOb ? m_pFrameOb->m_strTitle : CString();
        ar << caption;
        ar.WriteObject(m_pFrameOb);
        return;
    }
    CString ignored;
    ar >> ignored;
    CObject* read = ar.ReadObject(RUNTIME_CLASS(CHyperFrameOb));
    auto* frame = dynamic_cast<CHyperFrameOb*>(read);
    // A null object or one of another class ends the load here, before the current frame object is
    // touched.
    if (!frame) {
        delete read;
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    if (m_pFrameOb) {
        m_pFrameOb->ReleaseLocals();
        delete m_pFrameOb;
    }
    m_pFrameOb = frame;
    m_pFrameOb->SetFrameWnd(this);
    // The main view still points at the object just deleted, so it has to be given the new one.
    if (CHyperRunView* main = GetMainView()) {
        m_pFrameOb->SetSite(main);
        main->SetFrameOb(m_pFrameOb);
    }
    // The flags let the placement change the size but not the position, the stacking order or the
    // activation.
    m_pFrameOb->ApplyPlacement(SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

// --- activation ---

void CHyperFrame::ActivateFrame(int cmdShow)
{
    if (IsFirstActivationPending()) {
        SwitchMode(TRUE);
        // A single-document application sends no MDI activation message, so the design bars are
        // brought up directly.
        if (IsSDIApplication())
            OnDesignActivate(TRUE);
        // The run frame registers the frame in the open-frame list.
        CHyperRunFrame::ActivateFrame(cmdShow);
    } else {
        if (m_nPendingSwitch)
            SwitchMode(m_nPendingSwitch);
        CHyperRunFrame::ActivateFrame(cmdShow);
    }
    // Cleared last, because OnSize reads it and must not call OnUpdate while the frame is being
    // switched and shown.
    m_nPendingSwitch = 0;
}

void CHyperFrame::OnDesignActivate(BOOL activate)
{
    if (!GetMainView())
        return;
    if (!activate) {
        ShowDesignBars(FALSE);
        return;
    }
    if (CDocument* doc = GetActiveDocument(); doc && doc->GetTitle().IsEmpty())
        doc->SetTitle(CString());
    // A running form (Run Preview's above all) has no use of the design tools.
    if (!IsIconic() && IsDesignMode())
        ShowDesignBars(TRUE);
}

void CHyperFrame::OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd)
{
    CHyperRunFrame::OnMDIActivate(activate, activateWnd, deactivateWnd);
    OnDesignActivate(activate);
}

LRESULT CHyperFrame::OnSysCommand(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // The default handling comes first, so the window already has its new state when the bars
    // follow.
    const LRESULT result = Default();
    // The system uses the low four bits itself: a double click on the caption can send 0xF032,
    // which the mask turns into SC_MAXIMIZE, 0xF030.
    const UINT command = static_cast<UINT>(wParam & 0xFFF0);
    // Closing may already have destroyed the frame inside Default, so the command is tested first
    // and no member is touched after it.
    if (command == SC_CLOSE || !GetMainView())
        return result;
    if (command == SC_MINIMIZE)
        ShowDesignBars(FALSE);
    else if ((command == SC_MAXIMIZE || command == SC_RESTORE) && IsDesignMode())
        ShowDesignBars(TRUE);
    return result;
}

// --- closing ---

BOOL CHyperFrame::DestroyWindow()
{
    // The views go before the frame hears WM_DESTROY: its auto-save copy is
    // found from the path noted here.
    if (CDocument* doc = GetActiveDocument())
        m_strClosingDocPath = doc->GetPathName();
    // The script is reset while its window still exists; the base call below takes the panes down.
    if (m_pScriptView && m_pScriptView->GetSafeHwnd())
        m_pScriptView->ResetScript();
    return CHyperRunFrame::DestroyWindow();
}

void CHyperFrame::OnClose()
{
    CHyperRunView* main = GetMainView();
    if (!main || IsDesignMode()) {
        CHyperRunFrame::OnClose();
        return;
    }
    // The flags decide, not what SaveModified returns: if one is still set after it, the window
    // stays open.
    if (IsAnyViewFlagSet()) {
        if (CDocument* doc = GetActiveDocument())
            doc->SaveModified();
        if (IsAnyViewFlagSet())
            return;
    }
    // Cleared before the switch so that GetViewArea no longer subtracts the ruler strips.
    m_bRulersShown = FALSE;
    SwitchMode(FALSE);
    auto release = [](CHyperRunView* view) {
        // The grid goes before the form does.
        if (dynamic_cast<CHyperView*>(view))
            view->SetGridFlags(view->GetGridFlags() & ~kGridShown);
        view->ReleaseForm();
    };
    // Each view gives up its form before the base class closes the window, the main view first.
    release(main);
    for (int i = 0; i < GetOtherViewCount(); ++i)
        release(GetOtherView(i));
    CHyperRunFrame::OnClose();
}

LRESULT CHyperFrame::OnNcDestroyFrame(WPARAM wParam, LPARAM lParam)
{
    DeletePaletteBar();
    delete m_pHorzRuler;
    m_pHorzRuler = nullptr;
    delete m_pVertRuler;
    m_pVertRuler = nullptr;
    DestroyFrameObject();
    // The base handler comes last, because a frame window normally deletes itself at this message
    // and its members are gone afterwards.
    return CHyperRunFrame::OnNcDestroyMessage(wParam, lParam);
}
