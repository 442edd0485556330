/*
 * Runs two small modal questions about attributes. The first lists the candidates that may replace
 * a deleted attribute: the list is filled once, OK is enabled only while a line is selected, and
 * the choice is left in m_pChosen for the caller. The second shows two texts and tells its two
 * ways of agreeing apart by m_bAll, since both end the dialog through CDialog::OnOK.
 */
#include "dialogs/relational/AttributeUpdateDialogs.h"

#include "foundation/DataItem.h"
#include "platform/ui/ListBox.h"

namespace {

// The dialogs library sits below the relational objects: an attribute is
// seen as the data item it is built on, and recognised by its class name.
CDataItem* AsAttribute(CObject* object)
{
    // The class is looked up by name at run time, so no relational header is needed here. When no
    // class of that name is registered, cls is null and every object is refused.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CAttribut");
    auto* item = DYNAMIC_DOWNCAST(CDataItem, object);
    return item && cls && item->IsKindOf(cls) ? item : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogFusionAttributs, CDialog)
    ON_LBN_SELCHANGE(IDC_CANDIDATES, OnSelectionChange)
    ON_LBN_DBLCLK(IDC_CANDIDATES, OnDoubleClick)
END_MESSAGE_MAP()

CDialogFusionAttributs::CDialogFusionAttributs(CDataItem* deleted, CObList* candidates, CWnd* parent)
    : CDialog(IDD, parent), m_pDeleted(deleted), m_pCandidates(candidates)
{
    if (m_pDeleted)
        m_strDeleted = m_pDeleted->ShortName();
}

void CDialogFusionAttributs::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DELETED, m_strDeleted);
}

BOOL CDialogFusionAttributs::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES)); list && m_pCandidates) {
        for (POSITION pos = m_pCandidates->GetHeadPosition(); pos;) {
            CObject* object = m_pCandidates->GetNext(pos);
            if (CDataItem* attribute = AsAttribute(object)) {
                const int line = list->AddString(attribute->ShortName());
                // The item data goes on the line AddString returned, because a sorted list may
                // insert anywhere. It is stored as a CObject pointer, the type OnOK casts it back
                // to.
                if (line >= 0)
                    list->SetItemDataPtr(line, object);
            }
        }
    }
    // No line is selected yet, so this starts the dialog with OK disabled.
    OnSelectionChange();
    return TRUE;
}

void CDialogFusionAttributs::OnSelectionChange()
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(list && list->GetCurSel() >= 0);
}

void CDialogFusionAttributs::OnDoubleClick() { OnOK(); }

void CDialogFusionAttributs::OnOK()
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    const int line = list ? list->GetCurSel() : -1;
    if (line < 0)
        return;
    // A double click also arrives here, so the line is checked and read in one place before the
    // dialog ends.
    m_pChosen = AsAttribute(static_cast<CObject*>(list->GetItemDataPtr(line)));
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CDialogModificationAttribut, CDialog)
    ON_BN_CLICKED(IDC_ALL, OnAll)
END_MESSAGE_MAP()

CDialogModificationAttribut::CDialogModificationAttribut(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogModificationAttribut::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_FIRST, m_strFirst);
    SetDlgItemText(IDC_SECOND, m_strSecond);
    return TRUE;
}

void CDialogModificationAttribut::OnOK()
{
    // Written on both paths, so a value left from an earlier use of the object cannot survive.
    m_bAll = 0;
    CDialog::OnOK();
}

void CDialogModificationAttribut::OnAll()
{
    m_bAll = 1;
    CDialog::OnOK();
}
