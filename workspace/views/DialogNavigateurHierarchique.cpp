/*
 * Keeps a tree of activities and domains in a modeless window that is hidden, not destroyed, when
 * closed. Each line names the sub-model that details its unit (modelPath and subModelCode), and
 * the lines one level below stand for the units of that sub-model. Refresh rebuilds the top level
 * from the project, while the OnObject and OnDetail methods patch the lines in place. They do
 * nothing until Create has given the list its window. Selecting a line moves the current diagram
 * to the unit's figure, and OnShow asks the project to show it.
 */
#include "workspace/views/DialogNavigateurHierarchique.h"

#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/core/MessageBox.h"
#include "platform/core/EventPump.h"
#include "platform/ui/WinApp.h"
#include "workspace/Project.h"

#include <algorithm>

namespace {

constexpr UINT kIdsObjectShownNowhere = 1172; // "Cet objet n'est visible dans aucun sous-modèle."

BOOL SameText(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// Only activities and domains have lines.
BOOL IsUnit(WORD typeCode)
{
    return typeCode == CHierarchyListBox::kActivity || typeCode == CHierarchyListBox::kDomain;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogNavigateurHierarchique, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_SIZE()
    ON_LBN_DBLCLK(IDC_LIST, OnListDoubleClick)
    ON_LBN_SELCHANGE(IDC_LIST, OnListSelectionChange)
    ON_BN_CLICKED(IDC_CLOSE, OnClose)
    ON_BN_CLICKED(IDC_EXPAND_ALL, OnExpandAll)
    ON_BN_CLICKED(IDC_COLLAPSE_ALL, OnCollapseAll)
    ON_BN_CLICKED(IDC_SHOW, OnShow)
    ON_BN_CLICKED(IDC_PIN, OnPin)
END_MESSAGE_MAP()

CDialogNavigateurHierarchique::CDialogNavigateurHierarchique() : CDialog(IDD, nullptr)
{
    // The images are loaded before the buttons have windows; OnInitDialog attaches the buttons and
    // then sizes them to their content.
    m_close.LoadBitmapsOrThrow("EXITU", "EXITD", "EXITU", nullptr);
    m_help.LoadBitmapsOrThrow("AIDEU", "AIDED", "AIDEU", nullptr);
    m_expandAll.LoadBitmapsOrThrow("DEVELOPPERU", "DEVELOPPERD", "DEVELOPPERU", nullptr);
    m_collapseAll.LoadBitmapsOrThrow("REDUIREU", "REDUIRED", "REDUIREU", nullptr);
    m_show.LoadBitmapsOrThrow("SHOWU", "SHOWD", "SHOWU", nullptr);
    m_pin.m_bTwoState = TRUE;
    m_pin.LoadBitmapsOrThrow("BMP_CLOUUP", "BMP_CLOUDOWN", nullptr, nullptr);
}

CDialogNavigateurHierarchique::~CDialogNavigateurHierarchique()
{
    // Destroys the window while the list and the buttons still exist; by the time the base
    // destructor runs, these members are gone.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDialogNavigateurHierarchique::Create(CWnd* parent)
{
    if (!CDialog::Create(IDD, parent))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CDialogNavigateurHierarchique::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LIST, this);
    const std::pair<CVRBitmapButton*, UINT> buttons[] = {{&m_close, IDC_CLOSE},
                                                          {&m_help, IDC_HELP_BUTTON},
                                                          {&m_expandAll, IDC_EXPAND_ALL},
                                                          {&m_collapseAll, IDC_COLLAPSE_ALL},
                                                          {&m_show, IDC_SHOW},
                                                          {&m_pin, IDC_PIN}};
    for (const auto& [button, id] : buttons) {
        button->SubclassDlgItem(id, this);
        button->SizeToContent();
    }
    CRect client, list;
    GetClientRect(&client);
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    // Distances from the list to the left, top, right and bottom edges, which OnSize keeps. A list
    // from (10, 40) to (290, 360) in a client area of 300 by 400 gives 10, 40, 10, 40.
    m_margins[0] = list.left;
    m_margins[1] = list.top;
    m_margins[2] = client.right - list.right;
    m_margins[3] = client.bottom - list.bottom;
    UpdateShowButton();
    return TRUE;
}

// --- The list ------------------------------------------------------------------------------------

CHierarchyLine* CDialogNavigateurHierarchique::LineAt(int index) const
{
    // The range check lets callers pass the -1 of an empty selection or the index after the last
    // line.
    if (index < 0 || index >= m_list.GetCount())
        return nullptr;
    return static_cast<CHierarchyLine*>(TreeRecordAt(m_list, index));
}

int CDialogNavigateurHierarchique::IndexOf(const CHierarchyLine* line) const
{
    // Compares the records and not the names, since one unit can stand on several lines.
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (LineAt(i) == line)
            return i;
    return -1;
}

void CDialogNavigateurHierarchique::Refresh()
{
    if (!m_list.GetSafeHwnd())
        return;
    CWaitCursor wait;
    // Drawing is off while the lines are replaced. It must be turned on again below, and the list
    // invalidated, for the new lines to appear.
    m_list.SendMessage(WM_SETREDRAW, 0, 0);
    m_list.DeleteLines();
    CStringArray names, paths;
    CWordArray types, codes;
    // The four arrays run in parallel: entry i of each describes the same unit. Only top-level
    // units are put back, so branches that were open are not restored.
    GetWorkspaceProject().CollectTopLevelDetailedUnits(names, types, paths, codes);
    for (int i = 0; i < names.GetSize(); ++i)
        m_list.AddFirstLevel(new CHierarchyLine(names[i], types[i], paths[i], codes[i]));
    m_list.SendMessage(WM_SETREDRAW, 1, 0);
    m_list.InvalidateRect(nullptr, TRUE);
    m_list.UpdateWindow();
    UpdateShowButton();
}

void CDialogNavigateurHierarchique::DeleteLine(int index)
{
    CHierarchyLine* line = LineAt(index);
    if (!line)
        return;
    const int level = line->level;
    // The lines below hold a pointer to this record as their parent, so they must go first. A
    // deeper level on the next line reveals children even when the expanded flag is not set.
    // Collapsing changes only what follows, so index stays right.
    if (line->expanded || (LineAt(index + 1) && LineAt(index + 1)->level > level))
        m_list.CollapseNode(line, index + 1);
    m_list.UnlinkLine(line);
    m_list.DeleteString(index);
    // Freed last: until DeleteString the list box item still refers to the record.
    delete line;
}

void CDialogNavigateurHierarchique::OnObjectAdded(const CString& path, WORD code, WORD typeCode, const CString& name)
{
    // Code 0 adds nothing here, whereas in OnObjectRemoved it stands for every line of the unit.
    if (!m_list.GetSafeHwnd() || code == 0 || !IsUnit(typeCode))
        return;
    // Below every expanded line whose detail is that sub-model, at its place by name.
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CHierarchyLine* parent = LineAt(i);
        if (!parent || !parent->expanded || parent->subModelCode != code || !SameText(parent->modelPath, path))
            continue;
        int at = i + 1;
        BOOL known = FALSE;
        // Looks at direct children only and ends at the first line that is no deeper than the
        // parent. Under a parent of level 1 with Buy (2), Check (3) and Sell (2), adding "Pay"
        // passes over Check and stops at Sell, whose index becomes the place. This relies on the
        // children being in name order without case, as does finding a duplicate before the scan
        // stops.
        for (; at < m_list.GetCount(); ++at) {
            const CHierarchyLine* child = LineAt(at);
            if (!child || child->level <= parent->level)
                break;
            if (child->level != parent->level + 1)
                continue;
            if (child->typeCode == typeCode && SameText(child->name, name)) {
                known = TRUE;
                break;
            }
            if (child->name.CompareNoCase(name) > 0)
                break;
        }
        if (known)
            continue;
        CString detailPath;
        WORD detailCode = 0;
        CStringArray names, paths;
        CWordArray types, codes;
        // Finds the sub-model that details the new unit itself. If there is none, the path stays
        // empty and the code 0, and a double click then shows the unit instead of expanding it.
        GetWorkspaceProject().CollectDetailUnits(parent->typeCode, parent->name, names, types, paths, codes);
        for (int u = 0; u < names.GetSize(); ++u)
            if (types[u] == typeCode && SameText(names[u], name)) {
                detailPath = paths[u];
                detailCode = codes[u];
            }
        auto* child = new CHierarchyLine(name, typeCode, detailPath, detailCode);
        child->level = parent->level + 1;
        child->parent = parent;
        // The list box item carries the record's pointer in place of a text.
        const int inserted = m_list.InsertString(at, reinterpret_cast<LPCTSTR>(child));
        // The list did not take the record, so it is freed here.
        if (inserted < 0) {
            delete child;
            continue;
        }
        m_list.LinkLine(child, inserted);
    }
}

void CDialogNavigateurHierarchique::OnObjectRemoved(const CString& path, WORD code, WORD typeCode,
                                                    const CString& name)
{
    if (!m_list.GetSafeHwnd() || !IsUnit(typeCode))
        return;
    // Goes backwards because DeleteLine also removes the lines below the one it deletes; the
    // indexes still to visit do not move.
    for (int i = m_list.GetCount() - 1; i >= 0; --i) {
        const CHierarchyLine* line = LineAt(i);
        if (!line || line->typeCode != typeCode || !SameText(line->name, name))
            continue;
        // A top-level line has no parent, so a removal from one sub-model (code not 0) leaves it
        // in the list.
        const CHierarchyLine* parent = static_cast<const CHierarchyLine*>(line->parent);
        // Taken out of one sub-model: only the lines that sub-model gave.
        if (code != 0 && (!parent || parent->subModelCode != code || !SameText(parent->modelPath, path)))
            continue;
        DeleteLine(i);
    }
    UpdateShowButton();
}

void CDialogNavigateurHierarchique::OnDetailChanged(WORD typeCode, const CString& name, const CString& path,
                                                    WORD code)
{
    if (!m_list.GetSafeHwnd() || !IsUnit(typeCode))
        return;
    BOOL listed = FALSE;
    // Backwards, since deleting or collapsing a line shifts only those after it.
    for (int i = m_list.GetCount() - 1; i >= 0; --i) {
        CHierarchyLine* line = LineAt(i);
        if (!line || line->typeCode != typeCode || !SameText(line->name, name))
            continue;
        if (path.IsEmpty()) {
            DeleteLine(i);
            continue;
        }
        // The children shown belong to the old sub-model and must go before the line refers to the
        // new one.
        if (line->expanded)
            m_list.CollapseNode(line, i + 1);
        line->modelPath = path;
        line->subModelCode = code;
        // Only a top-level line counts: a unit found deeper may still need a line at the first
        // level.
        listed = listed || line->level == 1;
    }
    // A unit shown in no detailing sub-model becomes a new top-level unit.
    if (!path.IsEmpty() && !listed) {
        CStringArray names, paths;
        CWordArray types, codes;
        // The project decides whether the unit is top-level; if its list does not hold the unit,
        // no line is added.
        GetWorkspaceProject().CollectTopLevelDetailedUnits(names, types, paths, codes);
        for (int u = 0; u < names.GetSize(); ++u)
            if (types[u] == typeCode && SameText(names[u], name)) {
                m_list.AddFirstLevel(new CHierarchyLine(name, typeCode, path, code));
                break;
            }
    }
    // Changing a record's fields does not redraw its line.
    m_list.Invalidate();
    UpdateShowButton();
}

// --- Commands ------------------------------------------------------------------------------------

void CDialogNavigateurHierarchique::UpdateShowButton()
{
    // The button is of use only with a selected line; GetCurSel is negative without one.
    if (m_show.GetSafeHwnd())
        m_show.ShowWindow(m_list.GetCurSel() >= 0 ? SW_SHOW : SW_HIDE);
}

void CDialogNavigateurHierarchique::OnListDoubleClick()
{
    const int index = m_list.GetCurSel();
    CHierarchyLine* line = LineAt(index);
    if (!line)
        return;
    // A unit without a detailing sub-model has nothing to unfold. For the others the double click
    // toggles the branch, whose lines start at index + 1.
    if (line->modelPath.IsEmpty())
        OnShow();
    else if (line->expanded)
        m_list.CollapseNode(line, index + 1);
    else
        m_list.ExpandNode(line, index + 1);
}

void CDialogNavigateurHierarchique::OnListSelectionChange()
{
    UpdateShowButton();
    const CHierarchyLine* line = LineAt(m_list.GetCurSel());
    CCurrentModelHost* frame = GetCurrentModelHost();
    // Each step gives null when the one before it did, so the single test on the figure covers
    // them all and also proves that state is not null. A unit without a figure in the active
    // sub-model leaves the diagram as it is.
    CDiagramState* state = frame ? DiagramStateOfView(frame->GetCurrentModelView()) : nullptr;
    CMessageDoc* model = state ? state->GetDiagramDocument() : nullptr;
    CMessageObject* object = line && model ? model->FindObject(line->typeCode, line->name) : nullptr;
    CVuePartielle* shown = object ? state->GetActiveSubModel() : nullptr;
    CFigure* figure = shown ? shown->FindFigureOf(object, nullptr, nullptr) : nullptr;
    if (!figure)
        return;
    state->Notifier().CenterOnFigure(figure, 0);
    state->Notifier().SelectFigure(figure, FALSE);
}

void CDialogNavigateurHierarchique::OnShow()
{
    const CHierarchyLine* line = LineAt(m_list.GetCurSel());
    if (!line)
        return;
    CProject& project = GetWorkspaceProject();
    CString path;
    WORD code = 0;
    // A child is shown in the sub-model that details its parent. A top-level unit has no such
    // place, so the first sub-model found to show it is taken.
    if (const auto* parent = static_cast<const CHierarchyLine*>(line->parent)) {
        path = parent->modelPath;
        code = parent->subModelCode;
    } else {
        CStringArray paths, titles, names;
        CWordArray codes;
        if (project.CollectSubModelsShowing(line->typeCode, line->name, paths, titles, names, codes, 0) == 0) {
            AfxMessageBox(AfxLoadString(kIdsObjectShownNowhere), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        path = paths[0];
        code = codes[0];
    }
    project.ShowObject(line->typeCode, line->name, path, CString(), code);
}

void CDialogNavigateurHierarchique::OnExpandAll() { m_list.ExpandAll(); }

void CDialogNavigateurHierarchique::OnCollapseAll() { m_list.CollapseAll(TRUE); }

// Toggled at each click, in step with the two-state button; OnActivate reads it.
void CDialogNavigateurHierarchique::OnPin() { m_bPinned = !m_bPinned; }

void CDialogNavigateurHierarchique::OnClose() { ShowWindow(SW_HIDE); }

void CDialogNavigateurHierarchique::OnCancel()
{
    // Escape or the close box hide the window; it lives as long as the frame.
    ShowWindow(SW_HIDE);
}

void CDialogNavigateurHierarchique::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CDialog::OnActivate(state, other, minimized);
    // Losing the activation hides the window unless it is pinned. One already hidden needs nothing
    // more.
    if (state != WA_INACTIVE || m_bPinned || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    if (m_pin.GetSafeHwnd())
        m_pin.RestoreBitmaps();
}

void CDialogNavigateurHierarchique::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // A size message can arrive before OnInitDialog has attached the list and measured the
    // margins.
    if (!m_list.GetSafeHwnd())
        return;
    // With the margins 10, 40, 10, 40, a client area of 500 by 600 gives a list of 480 by 520. An
    // area smaller than the margins gives 0 instead of a negative size.
    m_list.MoveWindow(m_margins[0], m_margins[1], std::max(0, cx - m_margins[0] - m_margins[2]),
                      std::max(0, cy - m_margins[1] - m_margins[3]));
}
