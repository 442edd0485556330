/*
 * Shows the attributes a table or view offers and hands back those the user selects, with the grid
 * flag. On opening, CollectItems fills the list box's item vector and Refresh displays it;
 * OnSorted displays it again in the other order. OnOK copies the selected rows to m_chosen as
 * pointers to the same attribute objects, not copies.
 */
#include "mockup/options/DialogSelectionAttributs.h"

#include "controls/general/ListBoxSelection.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <set>

BEGIN_MESSAGE_MAP(CDialogSelectionAttributs, CDialog)
    ON_BN_CLICKED(IDC_SORTED, OnSorted)
END_MESSAGE_MAP()

CDialogSelectionAttributs::CDialogSelectionAttributs(CTable* dropped, CWnd* parent)
    : CDialog(IDD, parent), m_pDropped(dropped)
{
}

void CDialogSelectionAttributs::CollectItems(CTable* dropped, std::vector<CDataItem*>& items)
{
    items.clear();
    if (!dropped)
        return;
    std::set<const CDataItem*> collected;
    std::vector<CTable*> sources;
    std::set<const CTable*> noted;
    const auto walk = [&](CTable* owner, bool noteSources) {
        for (int position = owner->GetFirstAttributePos(); position >= 0;) {
            CAttribut* attribute = owner->GetNextAttribute(position);
            if (!attribute)
                continue;
            // A column selecting an attribute (or a plain attribute) stands
            // for itself; a "*" column for the attributes of its table.
            CTable* source = attribute->GetSourceTable();
            // The second pass has noteSources FALSE, so a "*" column met inside a source table is
            // listed as itself and not followed: expansion stops after one level and cannot loop.
            // A view holding B.*, A, where B has X and Y, gives A, X, Y; a second "*" on B adds
            // nothing.
            if (!source || attribute->GetOriginAttribute() || !noteSources) {
                if (collected.insert(attribute).second)
                    items.push_back(attribute);
            } else if (noted.insert(source).second) {
                sources.push_back(source);
            }
        }
    };
    walk(dropped, true);
    for (CTable* source : sources)
        walk(source, false);
}

void CDialogSelectionAttributs::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_GRID, m_bGrid);
}

BOOL CDialogSelectionAttributs::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_list.PlaceColumnsUnderHeadings(*this);
    m_list.m_pOwner = m_pDropped;
    if (dynamic_cast<CVueSQL*>(m_pDropped))
        SetDlgItemText(IDC_ALIAS_HEADING, AfxLoadString(kIdsAttribute));
    CollectItems(m_pDropped, m_list.m_items);
    m_list.Refresh();
    // Dropped on a grid: the attributes go to that grid.
    if (m_bGrid)
        if (CWnd* grid = GetDlgItem(IDC_GRID))
            grid->EnableWindow(FALSE);
    GotoDlgCtrl(&m_list);
    return FALSE;
}

void CDialogSelectionAttributs::OnSorted()
{
    CObList selection;
    int top = 0;
    // The selection is kept by item, since row numbers change with the order.
    SaveListBoxSelection(&m_list, selection, top);
    m_list.m_bSorted = IsDlgButtonChecked(IDC_SORTED) == BST_CHECKED;
    m_list.Refresh();
    RestoreListBoxSelection(&m_list, selection, top);
}

void CDialogSelectionAttributs::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_chosen.RemoveAll();
    // GetSel is -1 on error, so the test is for a positive value.
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetSel(i) > 0)
            m_chosen.AddTail(static_cast<CObject*>(static_cast<CDataItem*>(m_list.GetItemDataPtr(i))));
    EndDialog(IDOK);
}
