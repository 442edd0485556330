/*
 * Lets the user pick a sub-model from an expandable list, or type a name for one. The candidates
 * come in four parallel arrays supplied by pointer, where one index describes one sub-model;
 * FillList adds a line per model, and deeper lines come from expanding it. OK gives back the typed
 * name, plus a path and a code only if the selected line still matches that name. Other buttons
 * can open models in the meantime, so OK, Cancel and the detach button first go back to the
 * owner's frame.
 */
#include "workspace/views/DialogSelectionSousModele.h"

#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/Project.h"

namespace {

constexpr UINT kDllLineWithoutSubModel = 12020; // "Cette ligne ne désigne aucun sous-modèle."
constexpr int kProcessingNameKind = 4;

} // namespace

BEGIN_MESSAGE_MAP(CDialogSelectionSousModele, CDialog)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelectionChange)
    ON_BN_CLICKED(IDC_NEW, OnNewSubModel)
    ON_BN_CLICKED(IDC_SHOW, OnShowSubModel)
    ON_BN_CLICKED(IDC_DETACH, OnDetach)
END_MESSAGE_MAP()

CDialogSelectionSousModele::CDialogSelectionSousModele(CView* owner, CStringArray* paths, CWordArray* codes,
                                                       CStringArray* names, CStringArray* titles, CWnd* parent)
    : CDialog(IDD, parent), m_pOwner(owner), m_pPaths(paths), m_pCodes(codes), m_pNames(names), m_pTitles(titles)
{
}

CDialogSelectionSousModele::~CDialogSelectionSousModele() = default;

void CDialogSelectionSousModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strTypedName);
}

BOOL CDialogSelectionSousModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_list.SetCandidates(m_pPaths, m_pCodes, m_pNames, m_pTitles);
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    if (!m_strPrompt.IsEmpty())
        SetDlgItemText(IDC_PROMPT, m_strPrompt);
    // With the name entry visible this caption waits until a sub-model is selected;
    // OnSelectionChange sets it then.
    if (!m_strOkText.IsEmpty() && m_bHideDataViewEntry)
        SetDlgItemText(IDOK, m_strOkText);
    if (m_bCloseMode) {
        // Only a way out: Cancel reads "Fermer" and takes OK's place.
        CWnd* ok = GetDlgItem(IDOK);
        CWnd* cancel = GetDlgItem(IDCANCEL);
        CRect place;
        ok->GetWindowRect(&place);
        ScreenToClient(&place);
        cancel->MoveWindow(place);
        cancel->SetWindowText(AfxLoadString(kIdsClose));
        ok->ShowWindow(SW_HIDE);
    }
    if (m_bHideDataViewEntry) {
        CWnd* label = GetDlgItem(IDC_NAME_LABEL);
        CRect above;
        label->GetWindowRect(&above);
        label->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_NAME)->ShowWindow(SW_HIDE);
        // The dialog ends above the entry.
        CRect window;
        GetWindowRect(&window);
        // Both tops are screen coordinates, so their difference is the new height: a window at 100
        // with the label at 340 shrinks to 240.
        SetWindowPos(nullptr, 0, 0, window.Width(), above.top - window.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    GetDlgItem(IDC_DETACH)->ShowWindow(m_bShowDetach ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_NEW)->ShowWindow(m_bShowNew ? SW_SHOW : SW_HIDE);
    FillList();
    // Followed by UpdateButtons and not by OnSelectionChange, so preselecting a line does not
    // overwrite the typed name.
    SelectByName(m_strPreselected);
    UpdateButtons();
    return TRUE;
}

// --- The list ------------------------------------------------------------------------------------

CSubModelLine* CDialogSelectionSousModele::SelectedLine() const
{
    const int index = m_list.GetCurSel();
    return index >= 0 ? static_cast<CSubModelLine*>(TreeRecordAt(m_list, index)) : nullptr;
}

void CDialogSelectionSousModele::FillList()
{
    // Painting stays off while the lines are replaced. SharedResumeRedraw at the end balances
    // this, so an early return must not skip it.
    m_list.SendMessage(WM_SETREDRAW, 0, 0);
    m_list.DeleteLines();
    CRect box;
    m_list.GetClientRect(&box);
    CClientDC dc(&m_list);
    // Selected so that the path is measured in the font the list uses.
    CFont* font = m_list.GetFont();
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    CStringList added;
    for (int i = 0; m_pPaths && i < m_pPaths->GetSize(); ++i) {
        const CString& path = m_pPaths->GetAt(i);
        // A model with several sub-models has its path in the array once for each of them, but
        // gets a single line.
        if (added.Find(path))
            continue;
        added.AddTail(path);
        auto* line = new CSubModelLine(path, CString(), CString());
        line->file = path;
        // Only the displayed file text is shortened; path stays whole because SelectByName
        // compares it and the buttons open models with it.
        CompactPathForWidth(&dc, box.Width() - 2 * kTreeIndent - 3, line->file);
        m_list.AddLine(line);
    }
    if (previous)
        dc.SelectObject(previous);
    SharedResumeRedraw(m_list);
}

void CDialogSelectionSousModele::SelectByName(const CString& name)
{
    if (name.IsEmpty() || !m_pNames)
        return;
    int candidate = -1;
    for (int i = 0; i < m_pNames->GetSize() && candidate < 0; ++i)
        if (m_pNames->GetAt(i) == name)
            candidate = i;
    if (candidate < 0)
        return;
    const CString& path = m_pPaths->GetAt(candidate);
    const CString& group = m_pTitles->GetAt(candidate);
    // Open the model, then its group, onto the sub-model.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < m_list.GetCount(); ++i) {
            // A pass expands at most one line and then starts over, since expanding changes the
            // lines being walked. From a collapsed list the first pass opens the model, the second
            // the group, and the third finds the sub-model.
            auto* line = static_cast<CSubModelLine*>(TreeRecordAt(m_list, i));
            if (line->path != path)
                continue;
            if (line->IsSubModel() && line->code == name) {
                m_list.SetCurSel(i);
                return;
            }
            if (!line->expanded && (line->IsModel() || (line->IsGroup() && line->group == group))) {
                m_list.ExpandNode(line);
                break;
            }
        }
}

void CDialogSelectionSousModele::UpdateButtons()
{
    const CSubModelLine* line = SelectedLine();
    const BOOL hasCode = line && line->value != 0;
    GetDlgItem(IDC_NEW)->EnableWindow(line != nullptr);
    GetDlgItem(IDC_SHOW)->EnableWindow(hasCode);
    GetDlgItem(IDC_DETACH)->EnableWindow(!m_strPreselected.IsEmpty() && !m_strChosenPath.IsEmpty());
    // Where a name can be typed, OK needs no selected line; without the entry it needs a
    // sub-model. In close mode the button is hidden anyway.
    GetDlgItem(IDOK)->EnableWindow(!m_bHideDataViewEntry || m_bCloseMode || hasCode);
}

void CDialogSelectionSousModele::OnSelectionChange()
{
    const CSubModelLine* line = SelectedLine();
    if (line && line->value != 0) {
        UpdateData(TRUE);
        m_strTypedName = line->code;
        UpdateData(FALSE);
        if (!m_bHideDataViewEntry && !m_strOkText.IsEmpty())
            SetDlgItemText(IDOK, m_strOkText);
    }
    UpdateButtons();
}

// --- Buttons -------------------------------------------------------------------------------------

void CDialogSelectionSousModele::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_bHideDataViewEntry && !m_strTypedName.IsEmpty()) {
        auto* model = dynamic_cast<CMessageDoc*>(m_pOwnerDocument);
        if (model && !model->CheckObjectName(kProcessingNameKind, this, &m_strTypedName, TRUE)) {
            // Refused: the corrected name goes back for another try.
            UpdateData(FALSE);
            GetDlgItem(IDC_NAME)->SetFocus();
            return;
        }
    }
    m_strChosenPath.Empty();
    m_wChosenCode = 0;
    // The line counts only while the name agrees with it: select "Stock", edit it to "Stock 2",
    // and the path stays empty and the code 0, so the caller gets a name alone.
    if (const CSubModelLine* line = SelectedLine(); line && line->IsSubModel() && m_strTypedName == line->code) {
        m_strChosenPath = line->path;
        m_wChosenCode = line->value;
    }
    ReactivateOwner();
    EndDialog(IDOK);
}

void CDialogSelectionSousModele::OnCancel()
{
    ReactivateOwner();
    CDialog::OnCancel();
}

void CDialogSelectionSousModele::ReactivateOwner()
{
    CFrameWnd* frame = m_pOwner ? m_pOwner->GetParentFrame() : nullptr;
    if (!frame)
        return;
    CCurrentModelHost* host = GetCurrentModelHost();
    // Nothing to do while the owner's view is still the current one. Otherwise its frame is
    // activated: a minimised one is restored, and -1 leaves any other in its present state.
    if (host && host->GetCurrentModelView() == m_pOwner)
        return;
    frame->ActivateFrame(frame->IsIconic() ? SW_RESTORE : -1);
}

void CDialogSelectionSousModele::OnNewSubModel()
{
    const CSubModelLine* line = SelectedLine();
    if (!line)
        return;
    CProject& project = GetWorkspaceProject();
    auto* model = dynamic_cast<CMessageDoc*>(project.OpenModel(line->path, 0, CString(), TRUE));
    if (!model)
        return;
    CString name;
    // The number is the count plus one, so a model with 4 sub-models proposes 5. The code goes on
    // with the name that CreateNamedSubModel returns, and takes an empty one as a failure.
    name.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsDefaultSubModelName)),
                static_cast<int>(model->GetSubModels().GetCount() + 1));
    const CString made = model->CreateNamedSubModel(name, line->group);
    if (made.IsEmpty())
        return;
    // The arrays are refilled in place because the dialog shares them by pointer with its caller.
    // FillList then deletes the old lines, so line must not be used after it.
    m_pPaths->RemoveAll();
    m_pCodes->RemoveAll();
    m_pNames->RemoveAll();
    m_pTitles->RemoveAll();
    project.CollectSubModels(*m_pPaths, *m_pCodes, *m_pNames, *m_pTitles, CProject::kCollectProcessing, FALSE);
    FillList();
    SelectByName(made);
    // SetCurSel sends no LBN_SELCHANGE, so the name entry and the buttons are brought up to date
    // by hand.
    OnSelectionChange();
}

void CDialogSelectionSousModele::OnShowSubModel()
{
    const CSubModelLine* line = SelectedLine();
    if (!line || line->code.IsEmpty()) {
        AfxMessageBox(GetDLLText(kDllLineWithoutSubModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    auto* model =
        dynamic_cast<CMessageDoc*>(GetWorkspaceProject().OpenModel(line->path, line->value, CString(), TRUE));
    CDiagramState* state = model ? GetFirstDiagramState(model) : nullptr;
    CVuePartielle* shown = state ? state->GetActiveSubModel() : nullptr;
    // m_pObject may come from another model, so its counterpart in this one is looked up by type
    // and name.
    CMessageObject* object = m_pObject && model ? model->FindObject(m_pObject->GetTypeCode(), m_pObject->GetName())
                                                : nullptr;
    CFigure* figure = shown && object ? shown->FindFigureOf(object, nullptr, nullptr) : nullptr;
    // A figure implies that state and shown are set, so the calls below need no further test.
    if (!figure)
        return;
    CPropertiesHost* properties = GetPropertiesHost();
    if (auto* viewer = dynamic_cast<CViewerMessageObject*>(figure); viewer && properties
        && properties->IsPropertiesWindowVisible())
        properties->ShowFigureProperties(viewer);
    state->Notifier().CenterOnFigure(figure, 0);
    state->Notifier().SelectFigure(figure, FALSE);
}

void CDialogSelectionSousModele::OnDetach()
{
    // Ends with IDOK like a choice, but with name, path and code all empty, which sets it apart
    // from both a choice and Cancel.
    m_strPreselected.Empty();
    m_strChosenPath.Empty();
    m_wChosenCode = 0;
    m_strTypedName.Empty();
    ReactivateOwner();
    EndDialog(IDOK);
}
