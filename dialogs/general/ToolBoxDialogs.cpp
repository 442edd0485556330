#include "dialogs/general/ToolBoxDialogs.h"

#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TabCtrl.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <utility>

namespace {

enum : UINT {
    kStrToolBoxCaption = 278,  // "Boîte à outils"
    kStrDefinitionCaption = 280, // "Définition des outils"
    kStrProgramFilter = 309,
    kStrAddToolTitle = 2023,   // "Ajouter Outil"
    kStrConfirmDelete = 2024,
    kStrBadToolField = 2031,
    kStrEditsLost = kIdpChangesLost,
};

// Gives a page's tab its title once the sheet has its window (the page's own
// caption serves before).
void SetTabTitle(CPropertySheet& sheet, int index, const CString& title)
{
    CTabCtrl* tab = sheet.GetSafeHwnd() ? sheet.GetTabControl() : nullptr;
    if (!tab)
        return;
    CString text = title;
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text.GetBuffer(text.GetLength());
    tab->SetItem(index, &item);
    text.ReleaseBuffer();
}

} // namespace

// --- Argument dialog

CDialogSaisieArguments::CDialogSaisieArguments(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogSaisieArguments::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_ARGUMENTS)))
        edit->LimitText(COutil::kMaxArguments);
    return TRUE;
}

void CDialogSaisieArguments::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ARGUMENTS, m_strArguments);
}

// --- Categories dialog

CDialogCategoriesOutils::CDialogCategoriesOutils(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogCategoriesOutils::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_FIRST_CATEGORY + i)))
            edit->LimitText(kMaxName);
    const int focus = std::clamp(m_nFocus, 0, COutil::kCategoryCount - 1);
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_FIRST_CATEGORY + focus))) {
        GotoDlgCtrl(edit);
        edit->SetSel(0, -1);
    }
    return FALSE;
}

void CDialogCategoriesOutils::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        DDX_Text(dx, IDC_FIRST_CATEGORY + i, m_categories[i]);
}

void CDialogCategoriesOutils::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CToolBox::SaveCategories(m_categories);
    EndDialog(IDOK);
}

// --- Tool box

BEGIN_MESSAGE_MAP(COngletBoiteOutils, CPropertyPage)
    ON_LBN_DBLCLK(COngletBoiteOutils::IDC_TOOLS, OnToolChosen)
END_MESSAGE_MAP()

COngletBoiteOutils::COngletBoiteOutils() : CPropertyPage(IDD) {}

void COngletBoiteOutils::Attach(CToolBox* toolBox, int category)
{
    m_pToolBox = toolBox;
    m_nCategory = category;
}

BOOL COngletBoiteOutils::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TOOLS, this);
    Fill();
    return TRUE;
}

BOOL COngletBoiteOutils::OnSetActive()
{
    Fill();
    return CPropertyPage::OnSetActive();
}

void COngletBoiteOutils::Fill()
{
    if (!m_list.GetSafeHwnd() || !m_pToolBox)
        return;
    m_list.ResetContent();
    for (int i = 0; i < m_pToolBox->GetCount(); ++i) {
        COutil* tool = m_pToolBox->GetAt(i);
        if (tool->GetCategory() != m_nCategory)
            continue;
        const int line = m_list.AddString(tool->GetLabel());
        m_list.SetItemDataPtr(line, tool);
    }
}

void COngletBoiteOutils::OnToolChosen()
{
    const int line = m_list.GetCurSel();
    if (line < 0)
        return;
    auto* tool = static_cast<COutil*>(m_list.GetItemDataPtr(line));
    CPropertySheet* sheet = GetSheet();
    tool->Launch(sheet);
    if (sheet && sheet->GetSafeHwnd())
        sheet->ShowWindow(SW_HIDE);
}

CDialogBoiteOutils::CDialogBoiteOutils(CToolBox& toolBox, CWnd* parent)
    : CPropertySheet(kStrToolBoxCaption, parent), m_toolBox(toolBox)
{
    for (int i = 0; i < COutil::kCategoryCount; ++i) {
        m_pages[i].Attach(&m_toolBox, i);
        AddPage(&m_pages[i]);
    }
}

void CDialogBoiteOutils::ShowToolBox(CWnd* parent)
{
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        m_pages[i].SetTitle(m_toolBox.m_categories[i]);
    if (!GetSafeHwnd() && !Create(parent))
        return;
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        SetTabTitle(*this, i, m_toolBox.m_categories[i]);
    if (auto* page = dynamic_cast<COngletBoiteOutils*>(GetActivePage()))
        page->Fill();
    ShowWindow(SW_SHOW);
}

// --- Definition sheet

BEGIN_MESSAGE_MAP(COngletDefinitionOutils, CPropertyPage)
    ON_LBN_SELCHANGE(COngletDefinitionOutils::IDC_TOOL_LIST, OnSelectionChanged)
    ON_BN_CLICKED(COngletDefinitionOutils::IDC_ADD, OnAdd)
    ON_BN_CLICKED(COngletDefinitionOutils::IDC_MODIFY, OnModify)
    ON_BN_CLICKED(COngletDefinitionOutils::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(COngletDefinitionOutils::IDC_UP, OnUp)
    ON_BN_CLICKED(COngletDefinitionOutils::IDC_DOWN, OnDown)
END_MESSAGE_MAP()

COngletDefinitionOutils::COngletDefinitionOutils() : CPropertyPage(IDD) {}

void COngletDefinitionOutils::Attach(CDialogDefinitionOutils* sheet, int category)
{
    m_pSheet = sheet;
    m_nCategory = category;
}

std::vector<COutil*>& COngletDefinitionOutils::Tools() { return m_pSheet->m_working[m_nCategory]; }

BOOL COngletDefinitionOutils::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TOOL_LIST, this);
    m_up.SubclassDlgItem(IDC_UP, this);
    m_down.SubclassDlgItem(IDC_DOWN, this);
    if (!m_up.LoadBitmaps("UPARROWU", "UPARROWD") || !m_down.LoadBitmaps("DWARROWU", "DWARROWD"))
        AfxThrowResourceException();
    const std::pair<UINT, int> limits[] = {
        {IDC_COMMAND_LINE, COutil::kMaxCommandLine}, {IDC_LABEL, COutil::kMaxLabel}, {IDC_ARGUMENTS, COutil::kMaxArguments}};
    for (const auto& [id, limit] : limits)
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(id)))
            edit->LimitText(limit);
    Fill();
    return TRUE;
}

BOOL COngletDefinitionOutils::OnSetActive()
{
    Fill();
    return CPropertyPage::OnSetActive();
}

BOOL COngletDefinitionOutils::OnKillActive()
{
    if (!m_pSheet->m_bConfirming && HasPendingEdits() &&
        AfxMessageBox(AfxLoadString(kStrEditsLost), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    return CPropertyPage::OnKillActive();
}

void COngletDefinitionOutils::Fill()
{
    if (!m_list.GetSafeHwnd())
        return;
    m_list.ResetContent();
    for (COutil* tool : Tools()) {
        const int line = m_list.AddString("");
        m_list.SetItemDataPtr(line, tool);
    }
    if (!Tools().empty())
        m_list.SetCurSel(0);
    ShowTool(Tools().empty() ? -1 : 0);
    EnableControls();
}

void COngletDefinitionOutils::EnableControls()
{
    const BOOL any = !Tools().empty();
    for (UINT id : {IDC_MODIFY, IDC_DELETE, IDC_UP, IDC_DOWN, IDC_COMMAND_LINE, IDC_LABEL, IDC_ARGUMENTS,
                    IDC_ASK_ARGUMENTS})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(any);
}

// The fields of the tool on that line; -1 clears them.
void COngletDefinitionOutils::ShowTool(int index)
{
    const COutil* tool = index >= 0 && index < static_cast<int>(Tools().size()) ? Tools()[index] : nullptr;
    SetDlgItemText(IDC_COMMAND_LINE, tool ? tool->GetCommandLine() : CString());
    SetDlgItemText(IDC_LABEL, tool ? tool->GetLabel() : CString());
    SetDlgItemText(IDC_ARGUMENTS, tool ? tool->GetArguments() : CString());
    CheckDlgButton(IDC_ASK_ARGUMENTS, tool && tool->AsksForArguments() ? BST_CHECKED : BST_UNCHECKED);
}

COutil* COngletDefinitionOutils::SelectedTool() const
{
    if (!m_list.GetSafeHwnd())
        return nullptr;
    const int line = m_list.GetCurSel();
    return line < 0 ? nullptr : static_cast<COutil*>(m_list.GetItemDataPtr(line));
}

BOOL COngletDefinitionOutils::HasPendingEdits() const
{
    const COutil* tool = SelectedTool();
    if (!tool)
        return FALSE;
    return GetDlgItemText(IDC_COMMAND_LINE) != tool->GetCommandLine() || GetDlgItemText(IDC_LABEL) != tool->GetLabel() ||
           GetDlgItemText(IDC_ARGUMENTS) != tool->GetArguments() ||
           (IsDlgButtonChecked(IDC_ASK_ARGUMENTS) == BST_CHECKED) != (tool->AsksForArguments() != FALSE);
}

void COngletDefinitionOutils::OnSelectionChanged() { ShowTool(m_list.GetCurSel()); }

void COngletDefinitionOutils::OnAdd()
{
    const CString filter = AfxLoadString(kStrProgramFilter);
    const CString title = AfxLoadString(kStrAddToolTitle);
    CFileDialog dialog(TRUE, "EXE", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    // The tool box's profile values part their fields at commas.
    if (!COutil::IsStorableField(dialog.GetFileName()) || !COutil::IsStorableField(dialog.GetPathName())) {
        AfxMessageBox(AfxLoadString(kStrBadToolField), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    auto* tool = new COutil;
    tool->SetLabel(dialog.GetFileName());
    tool->SetCommandLine(dialog.GetPathName());
    tool->SetCategory(m_nCategory);
    m_pSheet->m_added.push_back(tool);
    Tools().push_back(tool);
    const int line = m_list.AddString("");
    m_list.SetItemDataPtr(line, tool);
    m_list.SetCurSel(line);
    ShowTool(line);
    EnableControls();
}

void COngletDefinitionOutils::OnModify()
{
    COutil* tool = SelectedTool();
    if (!tool || !HasPendingEdits())
        return;
    const CString commandLine = GetDlgItemText(IDC_COMMAND_LINE);
    const CString label = GetDlgItemText(IDC_LABEL);
    if (!COutil::IsStorableField(commandLine) || !COutil::IsStorableField(label)) {
        AfxMessageBox(AfxLoadString(kStrBadToolField), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    tool->SetCommandLine(commandLine);
    tool->SetLabel(label);
    tool->SetArguments(GetDlgItemText(IDC_ARGUMENTS));
    tool->SetAskForArguments(IsDlgButtonChecked(IDC_ASK_ARGUMENTS) == BST_CHECKED);
    m_list.Invalidate();
}

void COngletDefinitionOutils::OnDelete()
{
    const int line = m_list.GetCurSel();
    if (Tools().empty() || line < 0)
        return;
    if (AfxMessageBox(AfxLoadString(kStrConfirmDelete), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Tools().erase(Tools().begin() + line);
    m_list.DeleteString(static_cast<UINT>(line));
    ShowTool(-1);
    const int count = static_cast<int>(Tools().size());
    if (count > 0) {
        const int next = std::min(line, count - 1);
        m_list.SetCurSel(next);
        ShowTool(next);
    }
    EnableControls();
}

void COngletDefinitionOutils::Swap(int index, int other)
{
    const int count = static_cast<int>(Tools().size());
    if (index < 0 || other < 0 || index >= count || other >= count)
        return;
    std::swap(Tools()[index], Tools()[other]);
    m_list.SetItemDataPtr(index, Tools()[index]);
    m_list.SetItemDataPtr(other, Tools()[other]);
    m_list.SetCurSel(other);
    m_list.Invalidate();
}

void COngletDefinitionOutils::OnUp()
{
    const int line = m_list.GetCurSel();
    Swap(line, line - 1);
}

void COngletDefinitionOutils::OnDown()
{
    const int line = m_list.GetCurSel();
    if (line >= 0)
        Swap(line, line + 1);
}

BEGIN_MESSAGE_MAP(CDialogDefinitionOutils, CPropertySheet)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CDialogDefinitionOutils::CDialogDefinitionOutils(CToolBox& toolBox, CWnd* parent)
    : CPropertySheet(kStrDefinitionCaption, parent), m_toolBox(toolBox)
{
    for (int i = 0; i < COutil::kCategoryCount; ++i) {
        m_pages[i].Attach(this, i);
        m_pages[i].SetTitle(m_toolBox.m_categories[i]);
        AddPage(&m_pages[i]);
    }
}

CDialogDefinitionOutils::~CDialogDefinitionOutils()
{
    // Added tools that OK did not hand over.
    for (COutil* tool : m_added)
        delete tool;
}

INT_PTR CDialogDefinitionOutils::DoModal()
{
    for (auto& working : m_working)
        working.clear();
    m_originals.clear();
    for (int i = 0; i < m_toolBox.GetCount(); ++i) {
        COutil* tool = m_toolBox.GetAt(i);
        m_working[std::clamp(tool->GetCategory(), 0, COutil::kCategoryCount - 1)].push_back(tool);
        auto before = std::make_unique<COutil>();
        before->CopyFrom(*tool);
        m_originals.emplace_back(tool, std::move(before));
    }
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == IDOK)
        Commit();
    else
        Revert();
    return result;
}

void CDialogDefinitionOutils::OnOK()
{
    // A page with edits not yet applied keeps the sheet open, on that page.
    for (COngletDefinitionOutils& page : m_pages) {
        if (!page.GetSafeHwnd() || !page.HasPendingEdits())
            continue;
        m_bConfirming = TRUE;
        SetActivePage(&page);
        m_bConfirming = FALSE;
        return;
    }
    m_bConfirming = TRUE;
    CPropertySheet::OnOK();
    m_bConfirming = FALSE;
}

void CDialogDefinitionOutils::Commit()
{
    std::vector<COutil*> kept;
    for (const auto& working : m_working)
        kept.insert(kept.end(), working.begin(), working.end());
    // Tools removed on the pages go now; the tool box owns the rest.
    for (int i = 0; i < m_toolBox.GetCount(); ++i) {
        COutil* tool = m_toolBox.GetAt(i);
        if (std::find(kept.begin(), kept.end(), tool) == kept.end())
            delete tool;
    }
    m_toolBox.m_tools = kept;
    m_added.clear();
    m_originals.clear();
    m_toolBox.Save();
}

void CDialogDefinitionOutils::Revert()
{
    for (auto& [tool, before] : m_originals)
        tool->CopyFrom(*before);
    m_originals.clear();
    for (auto& working : m_working)
        working.clear();
    for (COutil* tool : m_added)
        delete tool;
    m_added.clear();
}

void CDialogDefinitionOutils::OnLButtonDblClk(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    const int active = std::max(GetActiveIndex(), 0);
    CDialogCategoriesOutils dialog(this);
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        dialog.m_categories[i] = m_toolBox.m_categories[i];
    dialog.m_nFocus = active;
    if (dialog.DoModal() != IDOK)
        return;
    for (int i = 0; i < COutil::kCategoryCount; ++i) {
        if (dialog.m_categories[i] == m_toolBox.m_categories[i])
            continue;
        m_toolBox.m_categories[i] = dialog.m_categories[i];
        m_pages[i].SetTitle(dialog.m_categories[i]);
        SetTabTitle(*this, i, dialog.m_categories[i]);
    }
}
