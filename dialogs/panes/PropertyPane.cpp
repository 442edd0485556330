/*
 * Creates a pane inside the properties window, binds it to an object and runs its commit, its
 * modal dialogs and its Enter and Escape keys. PreTranslateMessage turns those keys into OnOK and
 * OnCancel, and OnOK marks the pane as committing around the virtual Commit. The base Commit
 * writes no control: a derived pane calls it first to open the undo block, then writes its
 * controls and closes the block. BeginModal and EndModal work as a pair around a dialog or message
 * and share m_bParentDisabled.
 */
#include "dialogs/panes/PropertyPane.h"

#include "dialogs/panes/PropertiesWindow.h"
#include "document/ModelAccess.h"
#include "foundation/MessageObject.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/vrdll/StringTable.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_DYNAMIC(PropertyPane, CPropertyPage)
IMPLEMENT_DYNAMIC(CStatusPane, PropertyPane)
IMPLEMENT_DYNAMIC(CPaneAucunObjet, CStatusPane)
IMPLEMENT_DYNAMIC(CPanePlusieursObjets, CStatusPane)
IMPLEMENT_DYNAMIC(CPaneSymbole, CStatusPane)

namespace {
// Where every pane sits in the window's client area.
constexpr int kPaneLeft = 2;
constexpr int kPaneTop = 31;
} // namespace

PropertyPane::PropertyPane(UINT templateId) : CPropertyPage(templateId) {}

PropertyPane::~PropertyPane() = default;

BOOL PropertyPane::CreatePane(CWnd* window)
{
    if (!Create(m_nIDTemplate, window))
        return FALSE;
    ShowWindow(SW_HIDE);
    SetWindowPos(nullptr, kPaneLeft, kPaneTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void PropertyPane::SetObject(CMessageObject* object, CViewerMessageObject* figure)
{
    m_pObject = object;
    m_pFigure = figure;
    Refresh();
}

void PropertyPane::Refresh() { SetLimits(); }
void PropertyPane::SetLimits() {}
void PropertyPane::AfterShow() {}

// Only the success path opens the block. After a 0 the override has nothing to close; after a 1 it
// has to end the block on each of its own returns, refusals included.
int PropertyPane::Commit(int interactive)
{
    if (!m_pObject)
        return 0;
    if (!ValidateName(interactive))
        return 0;
    // Joins a block already open; the concrete pane closes it.
    if (CMessageDoc* document = m_pObject->GetDocument())
        modeldoc::BeginUndo(document, kCommitUndoLabel);
    return 1;
}

void PropertyPane::OnSelected() {}
void PropertyPane::OnActivated() {}
void PropertyPane::GetTitlePrefix(CString& prefix) { prefix.Empty(); }

INT_PTR PropertyPane::RunModal(CDialog& dialog)
{
    BeginModal();
    const INT_PTR result = dialog.DoModal();
    EndModal();
    return result;
}

// Takes the modal lock only when the window is neither locked nor pinned, and records that in
// m_bParentDisabled so that EndModal gives back only what was taken here. The main frame is
// disabled either way.
void PropertyPane::BeginModal()
{
    CPropertiesWindow* window = GetPropertiesWindow();
    if (window && !window->IsLocked() && !window->IsPinned()) {
        EnableWindow(FALSE);
        window->SetModalLock(TRUE);
        m_bParentDisabled = TRUE;
    }
    if (CWnd* main = AfxGetMainWnd())
        main->EnableWindow(FALSE);
}

void PropertyPane::EndModal()
{
    if (CWnd* main = AfxGetMainWnd())
        main->EnableWindow(TRUE);
    if (!m_bParentDisabled)
        return;
    EnableWindow(TRUE);
    if (CPropertiesWindow* window = GetPropertiesWindow())
        window->SetModalLock(FALSE);
    // Comes after EnableWindow(TRUE), since a disabled window cannot take the focus.
    SetFocus();
    m_bParentDisabled = FALSE;
}

int PropertyPane::ValidateName(int) { return 1; }
int PropertyPane::IsNameValid() { return 1; }

void PropertyPane::ShowMessage(const CString& text)
{
    BeginModal();
    MessageBoxWithCaption(text, CString(), MB_OK);
    EndModal();
}

void PropertyPane::ShowMessage(UINT stringId) { ShowMessage(AfxLoadString(stringId)); }
void PropertyPane::ShowDllMessage(int textId) { ShowMessage(CString(GetDLLString(textId, 1))); }

void PropertyPane::OnOK()
{
    CPropertiesWindow* window = GetPropertiesWindow();
    PropertyPane* const before = window ? window->SetCommittingPane(this) : nullptr;
    if (Commit(1)) {
        if (window)
            window->OnPaneCommitted(this);
    }
    if (window) {
        // Runs after a refused commit too, and reads m_pObject while the committing mark still
        // keeps this pane alive.
        window->RunRenameFollowUp(m_pObject);
        // Has to stay last: once the mark is given back, the window may delete a pane that was
        // replaced during its own commit.
        window->SetCommittingPane(before);
    }
}

void PropertyPane::OnCancel()
{
    Refresh();
    if (CPropertiesWindow* window = GetPropertiesWindow())
        window->HideUnlessHeld();
}

CPropertiesWindow* PropertyPane::GetPropertiesWindow() const { return DYNAMIC_DOWNCAST(CPropertiesWindow, GetParent()); }

BOOL PropertyPane::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // No control takes the focus when a pane appears.
    return FALSE;
}

BOOL PropertyPane::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        // A multi-line edit that takes Enter keeps it.
        CWnd* focus = CWnd::GetFocus();
        const DWORD style = focus ? focus->GetStyle() : 0;
        // Both styles are needed: Enter in a multi-line edit without ES_WANTRETURN still commits.
        const bool editTakesEnter = (style & ES_MULTILINE) && (style & ES_WANTRETURN);
        if (wParam == VK_ESCAPE || !editTakesEnter) {
            if (wParam == VK_RETURN)
                OnOK();
            else
                OnCancel();
            return TRUE;
        }
    }
    return CPropertyPage::PreTranslateMessage(message, wParam, lParam);
}

// Skips the base, which answers 0 when no object is bound; callers would take that for a refusal.
// No undo block is opened either.
int CStatusPane::Commit(int) { return 1; }

void CStatusPane::OnOK()
{
    if (CPropertiesWindow* window = GetPropertiesWindow())
        window->HideUnlessHeld();
}

void CStatusPane::OnCancel() { OnOK(); }
