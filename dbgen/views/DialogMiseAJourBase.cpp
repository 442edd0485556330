/*
 * Lets the user match one archived name with a candidate object, or mark it for deletion.
 * OnInitDialog stores each object's pointer in its list line, and OnOK copies the selected line's
 * pointer to m_pChosen. Null stands for the deletion but is also what Cancel leaves, so the caller
 * must check the result of DoModal before reading it.
 */
#include "dbgen/views/DialogMiseAJourBase.h"

#include "controls/general/DialogItems.h"
#include "foundation/MessageObject.h"
#include "platform/core/Collections.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/VRDLL.h"

namespace {

constexpr UINT kDllDeleteChoice = 38099;

} // namespace

BEGIN_MESSAGE_MAP(CDialogMiseAJourBase, CDialog)
    ON_LBN_SELCHANGE(CDialogMiseAJourBase::IDC_CANDIDATES, OnSelectionChanged)
    ON_LBN_DBLCLK(CDialogMiseAJourBase::IDC_CANDIDATES, OnDoubleClick)
END_MESSAGE_MAP()

CDialogMiseAJourBase::CDialogMiseAJourBase(CMapStringToOb* candidates, CWnd* parent)
    : CDialog(IDD, parent), m_pCandidates(candidates)
{
}

void CDialogMiseAJourBase::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TABLE, m_strTable);
    DDX_Text(dx, IDC_ATTRIBUTE_LABEL, m_strAttributeLabel);
    DDX_Text(dx, IDC_ATTRIBUTE, m_strAttribute);
}

BOOL CDialogMiseAJourBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pChosen = nullptr;
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    if (list) {
        if (m_pCandidates)
            for (POSITION pos = m_pCandidates->GetStartPosition(); pos;) {
                CString key;
                CObject* object = nullptr;
                m_pCandidates->GetNextAssoc(pos, key, object);
                auto* candidate = dynamic_cast<CMessageObject*>(object);
                // Entries that are not message objects have no generated name to show and are
                // skipped.
                if (!candidate)
                    continue;
                // The pointer is attached at once, while the line returned is still right: a later
                // addition to the sorted list can shift it.
                const int line = list->AddString(candidate->GetGeneratedName());
                list->SetItemDataPtr(line, candidate);
            }
        // The list sorts what it is given: the deletion is put after the candidates, not sorted among them.
        const int deletion = list->InsertString(-1, GetDLLText(kDllDeleteChoice));
        list->SetItemDataPtr(deletion, nullptr);
        list->SetCurSel(deletion);
    }
    // With the deletion preselected, OK starts enabled even when there are no candidates.
    EnableDlgItem(this, IDOK, list && list->GetCurSel() >= 0);
    return TRUE;
}

void CDialogMiseAJourBase::OnSelectionChanged()
{
    const auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    EnableDlgItem(this, IDOK, list && list->GetCurSel() >= 0);
}

void CDialogMiseAJourBase::OnDoubleClick() { OnOK(); }

void CDialogMiseAJourBase::OnOK()
{
    const auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    const int line = list ? list->GetCurSel() : -1;
    // Without a selection the dialog stays open, even when a double click leads here.
    if (line < 0)
        return;
    m_pChosen = static_cast<CObject*>(list->GetItemDataPtr(line));
    EndDialog(IDOK);
}

void CDialogMiseAJourBase::OnCancel()
{
    // Drops any earlier choice, so that a cancelled dialog hands back no object.
    m_pChosen = nullptr;
    CDialog::OnCancel();
}
