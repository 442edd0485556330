// The script view: creation, layout, view modes, commands and hooks.

#include "scripthost/view/ScriptViewBase.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/Formater.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Printing.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CHHScriptViewBase, CView)

BEGIN_MESSAGE_MAP(CHHScriptViewBase, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_COMPAREITEM, OnCompareItemMessage)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
    ON_MESSAGE(WM_DELETEITEM, OnDeleteItemMessage)
    ON_MESSAGE(kMsgScriptCaretMoved, OnCaretMoved)
    ON_CBN_SETFOCUS(kScriptViewObjectList, OnObjectListFocus)
    ON_CBN_SETFOCUS(kScriptViewProcedureList, OnProcedureListFocus)
    ON_CBN_SELENDOK(kScriptViewObjectList, OnObjectListSelEndOk)
    ON_CBN_SELENDOK(kScriptViewProcedureList, OnProcedureListSelEndOk)
    ON_COMMAND(kScriptViewScriptButton, OnScriptButton)
    ON_COMMAND(kScriptViewProcedureButton, OnProcedureViewButton)
    ON_COMMAND(kScriptViewObjectButton, OnObjectViewButton)
    ON_COMMAND(kScriptViewFullButton, OnFullViewButton)
    ON_COMMAND(kCmdRevertToBackup, OnRevertToBackup)
    ON_UPDATE_COMMAND_UI(kCmdRevertToBackup, OnUpdateRevertToBackup)
    ON_COMMAND(kCmdCheckSyntax, OnCheckSyntax)
    ON_UPDATE_COMMAND_UI(kCmdCheckSyntax, OnUpdateCheckSyntax)
    // The script view never gets a second window.
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateNewWindow)
END_MESSAGE_MAP()

CHHScriptViewBase::CHHScriptViewBase() = default;

CHHScriptViewBase::~CHHScriptViewBase()
{
    // The view owns the edit control object; the pointer is still null if nothing ever asked for
    // the control.
    delete m_pEditCtrl;
}

// --- Virtual operations ---------------------------------------------------------

void CHHScriptViewBase::InitEditorControls()
{
    // A further initial update must not run the setup again, as it ends in ResetScript.
    if (m_bControlsInitialised)
        return;
    m_bControlsInitialised = TRUE;
    ModifyStyle(0, WS_CLIPCHILDREN);
    GetEditControl()->Initialize(TRUE);
    const struct {
        CPressButton* button;
        CBitmap* bitmap;
        UINT picture;
    } pictures[] = {{&m_scriptButton, &m_pictures[0], kScriptButtonPicture},
                    {&m_procedureButton, &m_pictures[1], kProcedureButtonPicture},
                    {&m_objectButton, &m_pictures[2], kObjectButtonPicture},
                    {&m_fullButton, &m_pictures[3], kFullButtonPicture}};
    // A button without a window, or a picture that does not load, is passed over and the setup
    // goes on.
    for (const auto& p : pictures)
        if (p.button->GetSafeHwnd() && p.bitmap->LoadBitmap(p.picture))
            p.button->SetBitmap(*p.bitmap);
    // The view alone sets the buttons' check states.
    m_scriptButton.SetCheck(BST_CHECKED);
    // Both checks match the members' starting values: m_bScriptButtonState is TRUE and m_nViewMode
    // is the procedure view.
    m_procedureButton.SetCheck(BST_CHECKED);
    ResetScript();
}

// An override has to set m_pEditCtrl itself: GetEditControl ignores the returned pointer and hands
// out the member.
CScriptViewEditCtrl* CHHScriptViewBase::CreateEditControl()
{
    m_pEditCtrl = new CScriptViewEditCtrl(this);
    return m_pEditCtrl;
}

// Creates the children in turn and stops at the first failure, which OnCreate turns into -1. The
// rectangles are more than placeholders: LayoutEditorControls reads the left and top of the object
// list and the editor back from their windows and keeps them.
BOOL CHHScriptViewBase::CreateEditorControls()
{
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | ES_WANTRETURN;
    if (!GetEditControl()->CreateEx(WS_EX_STATICEDGE, "RICHEDIT", "", editStyle, CRect(11, 39, 247, 55), this,
                                    kScriptViewEditor))
        return FALSE;
    const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT;
    if (!m_objectList.Create(listStyle, CRect(101, 11, 169, 181), this, kScriptViewObjectList))
        return FALSE;
    if (!m_procedureList.Create(listStyle, CRect(176, 11, 247, 181), this, kScriptViewProcedureList))
        return FALSE;
    const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_BITMAP;
    struct Button {
        CPressButton* button;
        CRect rect;
        UINT id;
    };
    const Button buttons[] = {
        {&m_scriptButton, CRect(11, 11, 31, 31), kScriptViewScriptButton},
        {&m_procedureButton, CRect(33, 11, 53, 31), kScriptViewProcedureButton},
        {&m_objectButton, CRect(53, 11, 73, 31), kScriptViewObjectButton},
        {&m_fullButton, CRect(73, 11, 93, 31), kScriptViewFullButton},
    };
    for (const Button& b : buttons)
        if (!b.button->Create("", buttonStyle, b.rect, this, b.id))
            return FALSE;
    return TRUE;
}

void CHHScriptViewBase::LayoutEditorControls()
{
    // A size message can arrive while the view is still being created, before the children have
    // windows.
    if (!m_pEditCtrl || !m_pEditCtrl->GetSafeHwnd() || !m_objectList.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // In a client area smaller than m_minLayout the controls keep the minimum layout and run past
    // the window's edge instead of shrinking to nothing.
    client.right = std::max(client.right, m_minLayout.right);
    client.bottom = std::max(client.bottom, m_minLayout.bottom);
    CRect objectRect;
    m_objectList.GetWindowRect(&objectRect);
    ScreenToClient(&objectRect);
    // The object list's distance from the top serves as the margin for the whole layout.
    const int margin = objectRect.top;
    // The two lists share what is left beside the buttons. With a margin of 11, a left edge of 101
    // and the minimum right edge of 257, each gets (257 - 22 - 101) / 2 = 67: one spans 101 to
    // 168, the other 179 to 246, which leaves 11 at the right.
    const int width = (client.right - 2 * margin - objectRect.left) / 2;
    m_objectList.MoveWindow(objectRect.left, objectRect.top, width, objectRect.Height());
    m_procedureList.MoveWindow(objectRect.left + width + margin, objectRect.top, width, objectRect.Height());
    CRect editRect;
    m_pEditCtrl->GetWindowRect(&editRect);
    ScreenToClient(&editRect);
    m_pEditCtrl->MoveWindow(editRect.left, editRect.top, client.right - margin - editRect.left,
                            client.bottom - margin - editRect.top);
}

int CHHScriptViewBase::NotifyClient(DWORD_PTR a1, DWORD_PTR a2, DWORD_PTR a3, DWORD_PTR a4, DWORD_PTR a5,
                                    DWORD_PTR a6)
{
    // A result of 0 can mean that no hook is set as well as that the hook answered 0.
    if (!m_pNotifyHook)
        return 0;
    return m_pNotifyHook(m_dwNotifyHookUser, a1, a2, a3, a4, a5, a6);
}

// --- Public operations ------------------------------------------------------------

CScriptViewEditCtrl* CHHScriptViewBase::GetEditControl()
{
    // The object is made on first use and may exist before CreateEditorControls gives it a window,
    // which is why other methods test its GetSafeHwnd as well as the pointer.
    if (!m_pEditCtrl)
        CreateEditControl();
    return m_pEditCtrl;
}

void CHHScriptViewBase::SetReadOnly(BOOL readOnly)
{
    m_bReadOnly = readOnly;
    GetEditControl()->SetReadOnly(readOnly);
}

void CHHScriptViewBase::SetFormatter(CHHFormater* formatter)
{
    m_pFormatter = formatter;
    GetEditControl()->SetFormater(formatter);
}

void CHHScriptViewBase::SetViewMode(int mode)
{
    // The array order has to follow the view mode values 0, 1 and 2, as mode is used as its index.
    // The checks are set before the test for an unchanged mode, so clicking the current mode's
    // button leaves it checked.
    CPressButton* const buttons[] = {&m_procedureButton, &m_objectButton, &m_fullButton};
    for (CPressButton* button : buttons)
        if (button->GetSafeHwnd())
            button->SetCheck(BST_UNCHECKED);
    if (mode >= kScriptProcedureView && mode <= kScriptFullView && buttons[mode]->GetSafeHwnd())
        buttons[mode]->SetCheck(BST_CHECKED);
    if (mode == m_nViewMode)
        return;
    CScriptViewEditCtrl* edit = GetEditControl();
    // An early return added between here and the end would skip UnlockRedraw.
    edit->LockRedraw();
    // Has to run before m_nViewMode changes, because the editor's text is still laid out for the
    // old mode.
    SyncFromEditor(!m_bReadOnly);
    m_nViewMode = mode;
    const CString object = GetSelectedObject();
    const CString procedure = GetSelectedProcedure();
    if (!object.IsEmpty() && !procedure.IsEmpty()) {
        // The selection is the same as before but the layout is not, so the current names are made
        // to differ from it before ShowProcedure runs.
        m_strCurrentObject = "?";
        m_strCurrentProcedure = "?";
        ShowProcedure(object, procedure);
    } else {
        m_strCurrentObject.Empty();
        m_strCurrentProcedure.Empty();
        // Nothing is shown any more, so the next display builds its text afresh.
        ClearShownFlags();
        edit->SetScriptLayout(nullptr, CString(), CString(), 0);
        edit->SetText("");
    }
    edit->UnlockRedraw();
}

CString CHHScriptViewBase::GetSelectedObject()
{
    // An empty name covers both a list without a window and a list with no selection.
    return m_objectList.GetSafeHwnd() ? ItemText(m_objectList, m_objectList.GetCurSel()) : CString();
}

CString CHHScriptViewBase::GetSelectedProcedure()
{
    return m_procedureList.GetSafeHwnd() ? ItemText(m_procedureList, m_procedureList.GetCurSel()) : CString();
}

void CHHScriptViewBase::EnableBreakpoints(BOOL enable)
{
    GetEditControl()->EnableBreakpoints(enable);
}

COLORREF CHHScriptViewBase::GetKindColor(int index)
{
    // An index outside 0 to 2 gives 0, which as a colour is black, and never reaches the editor.
    return index >= 0 && index <= 2 ? GetEditControl()->GetGroupColor(index) : 0;
}

BOOL CHHScriptViewBase::IsSortedByKind()
{
    return GetEditControl()->IsSortedByGroup();
}

// --- Framework overrides ---------------------------------------------------------------

void CHHScriptViewBase::Serialize(CArchive& ar)
{
    // The records can lag behind what the user has typed, so they are brought up to date before
    // being stored. Loading fills the records only; it does not refresh the editor or the lists
    // here.
    if (ar.IsStoring())
        SyncFromEditor(!m_bReadOnly);
    m_records.Serialize(ar);
}

BOOL CHHScriptViewBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The editor's commands (clipboard, undo, find, marks) work while the view is active.
    if (m_pEditCtrl && m_pEditCtrl->GetSafeHwnd() && m_pEditCtrl->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Reached only for what the editor did not handle, so the editor wins for a command that both
    // know.
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CHHScriptViewBase::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    InitEditorControls();
    LayoutEditorControls();
}

void CHHScriptViewBase::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    // The framework may announce the same state twice; m_bActive lets the hook hear of each change
    // once.
    if (activate && !m_bActive) {
        m_bActive = TRUE;
        if (m_pEventHook)
            m_pEventHook(kScriptViewActivated, m_dwEventHookUser, this);
    } else if (!activate && m_bActive) {
        m_bActive = FALSE;
        if (m_pEventHook)
            m_pEventHook(kScriptViewDeactivated, m_dwEventHookUser, this);
    }
    CView::OnActivateView(activate, activateView, deactiveView);
}

void CHHScriptViewBase::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // Drawing on the screen passes no print info; only printing and preview let the editor set up
    // the device context.
    if (info && m_pEditCtrl)
        m_pEditCtrl->PreparePrinterDC(dc, info);
    else
        CView::OnPrepareDC(dc, info);
}

void CHHScriptViewBase::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    (void)dc;
    (void)info;
    GetEditControl()->BeginPrinting();
}

void CHHScriptViewBase::OnPrint(CDC* dc, CPrintInfo* info)
{
    GetEditControl()->PrintPage(dc, info);
}

void CHHScriptViewBase::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    (void)dc;
    (void)info;
    GetEditControl()->EndPrinting();
}

void CHHScriptViewBase::PostNcDestroy()
{
    // The hook is called first because in MFC the base call deletes the view; nothing may touch a
    // member after it.
    if (m_pEventHook)
        m_pEventHook(kScriptViewFinalDestroy, m_dwEventHookUser, this);
    CView::PostNcDestroy();
}

// --- Messages -------------------------------------------------------------------------

int CHHScriptViewBase::OnCreate(CREATESTRUCT* cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    // The lists' face at 8 points, as the palette's combo box has it: a cell
    // height of 8 only ever named the smallest size of a bitmap face, and a
    // scalable face drawn 8 pixels tall cannot be read.
    LOGFONT font{};
    // A negative height asks for the character height without internal leading: 8 points at 96
    // dots per inch is 8 * 96 / 72 = 10.67, rounded to 11.
    font.lfHeight = -11;
    font.lfWeight = 400;
    // The structure starts zeroed, so copying at most one character less than the field holds
    // leaves the name terminated.
    std::strncpy(font.lfFaceName, "MS Sans Serif", sizeof(font.lfFaceName) - 1);
    m_normalFont.CreateFontIndirect(&font);
    // The same description is used again, so the bold font differs from the normal one in weight
    // alone.
    font.lfWeight = 700;
    m_boldFont.CreateFontIndirect(&font);
    return CreateEditorControls() ? 0 : -1;
}

void CHHScriptViewBase::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    LayoutEditorControls();
}

BOOL CHHScriptViewBase::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The view paints its own background, and TRUE tells Windows that no further erasing is
    // needed. The WS_CLIPCHILDREN style set in InitEditorControls keeps the fill off the child
    // controls.
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CHHScriptViewBase::OnSetFocus(CWnd* oldWnd)
{
    (void)oldWnd;
    // The view does not keep the focus for itself: typing goes to the editor as soon as the view
    // is given the focus.
    if (m_pEditCtrl && m_pEditCtrl->GetSafeHwnd())
        m_pEditCtrl->SetFocus();
}

void CHHScriptViewBase::OnDestroy()
{
    // The window and its children still exist at this point, so the hook can use them; the final
    // notice from PostNcDestroy comes when they are gone.
    if (m_pEventHook)
        m_pEventHook(kScriptViewDestroying, m_dwEventHookUser, this);
    CView::OnDestroy();
}

LRESULT CHHScriptViewBase::OnCaretMoved(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    TrackCaret();
    return 0;
}

void CHHScriptViewBase::OnScriptButton()
{
    const BOOL newState = !m_bScriptButtonState;
    // OnEditScript may refuse the change, as the base version does by answering FALSE. The check
    // is set again in either case, so the button shows the state that was kept and not merely the
    // click.
    if (OnEditScript(newState))
        m_bScriptButtonState = newState;
    m_scriptButton.SetCheck(m_bScriptButtonState ? BST_CHECKED : BST_UNCHECKED);
}

void CHHScriptViewBase::OnUpdateRevertToBackup(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasBackup());
}

void CHHScriptViewBase::OnUpdateCheckSyntax(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

void CHHScriptViewBase::OnUpdateNewWindow(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
}
