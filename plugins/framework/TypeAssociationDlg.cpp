// The type-association dialog and its two-column list.

#include "plugins/framework/TypeAssociationDlg.h"

#include "plugins/framework/L4GTextIds.h"
#include "plugins/framework/PluginApp.h"
#include "plugins/framework/ScriptGenerator.h"

#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

// --- The list -------------------------------------------------------------------------------

CColorListBox::CColorListBox(int firstColumn, int secondColumn)
    : m_windowColour(GetSysColor(COLOR_WINDOW)), m_highlightColour(GetSysColor(COLOR_HIGHLIGHT)),
      m_textColour(GetSysColor(COLOR_WINDOWTEXT)), m_highlightTextColour(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_firstColumn(firstColumn), m_secondColumn(secondColumn)
{
}

void CColorListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (static_cast<int>(drawItem->itemID) < 0 || drawItem->itemData == 0)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const auto* row = reinterpret_cast<const TypeCorrespondence*>(drawItem->itemData);
    const RECT& item = drawItem->rcItem;
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const BOOL entire = (drawItem->itemAction & ODA_DRAWENTIRE) != 0;
    const BOOL selection = (drawItem->itemAction & ODA_SELECT) != 0;
    if (entire)
        dc->FillSolidRect(&item, m_windowColour);
    if (selected && (entire || selection))
        dc->FillSolidRect(&item, m_highlightColour);
    else if (!selected && selection)
        dc->FillSolidRect(&item, m_windowColour);

    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc->SetTextColor(selected ? m_highlightTextColour : m_textColour);
    // Each name cut at the end of its column.
    const RECT first = {item.left + m_firstColumn, item.top, item.left + m_secondColumn, item.bottom};
    const RECT second = {item.left + m_secondColumn, item.top, item.right, item.bottom};
    const CString& left = m_swap ? row->logicalName : row->targetName;
    const CString& right = m_swap ? row->targetName : row->logicalName;
    dc->ExtTextOut(first.left, first.top, ETO_CLIPPED, &first, left);
    dc->ExtTextOut(second.left, second.top, ETO_CLIPPED, &second, right);
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
}

// --- The dialog ------------------------------------------------------------------------------

CTypeAssociationDlg::CTypeAssociationDlg(std::unique_ptr<CVRTypeMap> typeMap, const TypeAssociationIds& ids,
                                         CWnd* parent)
    : CDialog(ids.templateId, parent), m_typeMap(std::move(typeMap)), m_ids(ids)
{
}

CTypeAssociationDlg::~CTypeAssociationDlg() = default;

INT_PTR CTypeAssociationDlg::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

BOOL CTypeAssociationDlg::OnInitDialog()
{
    if (m_ids.centreOnScreen)
        CenterOnScreen(*this);
    else
        CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    CDialog::OnInitDialog();

    CRect listRect, firstRect, secondRect;
    if (CWnd* list = GetDlgItem(static_cast<int>(m_ids.list)))
        list->GetWindowRect(&listRect);
    if (CWnd* label = GetDlgItem(static_cast<int>(m_ids.firstLabel)))
        label->GetWindowRect(&firstRect);
    if (CWnd* label = GetDlgItem(static_cast<int>(m_ids.secondLabel)))
        label->GetWindowRect(&secondRect);
    m_list = std::make_unique<CColorListBox>(firstRect.left - listRect.left, secondRect.left - listRect.left);
    m_list->SubclassDlgItem(m_ids.list, this);
    m_combo.SubclassDlgItem(m_ids.combo, this);

    CheckRadioButton(static_cast<int>(m_ids.targetToLogicalRadio), static_cast<int>(m_ids.logicalToTargetRadio),
                     static_cast<int>(m_ids.targetToLogicalRadio));
    m_direction = static_cast<int>(m_ids.targetToLogicalRadio);
    m_list->SetSwap(FALSE);
    Fill();
    return TRUE;
}

void CTypeAssociationDlg::Fill()
{
    const BOOL targetToLogical = m_direction == static_cast<int>(m_ids.targetToLogicalRadio);
    SetDlgItemText(static_cast<int>(m_ids.firstLabel),
                   AfxLoadString(targetToLogical ? m_ids.targetTypesText : m_ids.logicalTypesText));
    SetDlgItemText(static_cast<int>(m_ids.secondLabel),
                   AfxLoadString(targetToLogical ? m_ids.logicalTypesText : m_ids.targetTypesText));

    std::vector<TypeCorrespondence>& rows =
        targetToLogical ? m_typeMap->m_targetToLogical : m_typeMap->m_logicalToTarget;
    m_list->SetRedraw(FALSE);
    m_list->ResetContent();
    for (TypeCorrespondence& row : rows) {
        const int at = m_list->AddString("");
        m_list->SetItemDataPtr(at, &row);
    }
    m_list->SetRedraw(TRUE);
    m_list->Invalidate();

    // The choices: the names of the other side's types.
    std::vector<TypeCorrespondence>& choices =
        targetToLogical ? m_typeMap->m_logicalToTarget : m_typeMap->m_targetToLogical;
    m_combo.SetRedraw(FALSE);
    m_combo.ResetContent();
    for (TypeCorrespondence& row : choices) {
        const int at = m_combo.AddString(targetToLogical ? row.logicalName : row.targetName);
        m_combo.SetItemDataPtr(at, &row);
    }
    m_combo.SetRedraw(TRUE);
    m_combo.Invalidate();

    m_list->SetCurSel(0);
    SyncCombo();
}

void CTypeAssociationDlg::SyncCombo()
{
    const int selected = m_list->GetCurSel();
    if (selected < 0)
        return;
    const auto* row = static_cast<const TypeCorrespondence*>(m_list->GetItemDataPtr(selected));
    if (!row)
        return;
    const BOOL targetToLogical = m_direction == static_cast<int>(m_ids.targetToLogicalRadio);
    const CString& name = targetToLogical ? row->logicalName : row->targetName;
    // Exact comparison: a stored name differing in case selects nothing.
    int match = -1;
    for (int i = 0; i < m_combo.GetCount(); ++i) {
        const auto* choice = static_cast<const TypeCorrespondence*>(m_combo.GetItemDataPtr(i));
        if (choice && (targetToLogical ? choice->logicalName : choice->targetName) == name) {
            match = i;
            break;
        }
    }
    m_combo.SetCurSel(match);
}

void CTypeAssociationDlg::OnComboChanged()
{
    const int selected = m_list->GetCurSel();
    const int chosen = m_combo.GetCurSel();
    if (selected < 0 || chosen < 0)
        return;
    auto* row = static_cast<TypeCorrespondence*>(m_list->GetItemDataPtr(selected));
    const auto* choice = static_cast<const TypeCorrespondence*>(m_combo.GetItemDataPtr(chosen));
    if (!row || !choice)
        return;
    if (m_direction == static_cast<int>(m_ids.targetToLogicalRadio)) {
        row->logicalName = choice->logicalName;
        row->logicalCode = choice->logicalCode;
    } else {
        row->targetName = choice->targetName;
        row->targetCode = choice->targetCode;
    }
    CRect item;
    if (m_list->GetItemRect(selected, &item) != -1)
        m_list->InvalidateRect(&item);
}

void CTypeAssociationDlg::OnListChanged() { SyncCombo(); }

void CTypeAssociationDlg::SetDirection(int radioId)
{
    if (m_direction == -1 || m_direction == radioId)
        return;
    CheckRadioButton(static_cast<int>(m_ids.targetToLogicalRadio), static_cast<int>(m_ids.logicalToTargetRadio),
                     radioId);
    m_direction = radioId;
    m_list->SetSwap(radioId == static_cast<int>(m_ids.logicalToTargetRadio));
    Fill();
}

BOOL CTypeAssociationDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == static_cast<int>(m_ids.targetToLogicalRadio) || id == static_cast<int>(m_ids.logicalToTargetRadio)) &&
        code == BN_CLICKED) {
        SetDirection(id);
        return TRUE;
    }
    if (m_list && id == static_cast<int>(m_ids.combo) && code == CBN_SELCHANGE) {
        OnComboChanged();
        return TRUE;
    }
    if (m_list && id == static_cast<int>(m_ids.list) && code == LBN_SELCHANGE) {
        OnListChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTypeAssociationDlg::OnOK()
{
    if (!m_typeMap->SaveToProfile())
        L4GMessageBox(AfxLoadString(kIdsL4GProfileNotWritten), MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}
