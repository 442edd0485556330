#include "dialogs/general/DialogListeObjets.h"

#include "foundation/MessageObject.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

namespace {


} // namespace

BEGIN_MESSAGE_MAP(CDialogListeObjets, CDialog)
    ON_LBN_SELCHANGE(IDC_SINGLE, OnSelectionChange)
    ON_LBN_SELCHANGE(IDC_MULTIPLE, OnSelectionChange)
END_MESSAGE_MAP()

CDialogListeObjets::CDialogListeObjets(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogListeObjets::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_TITLE, m_strTitle);
    m_single.SubclassDlgItem(IDC_SINGLE, this);
    m_multiple.SubclassDlgItem(IDC_MULTIPLE, this);
    // The template stacks both lists; only the one of the selection mode shows.
    (m_bSingleSelection ? m_multiple : m_single).ShowWindow(SW_HIDE);
    if (m_bQuestion) {
        SetDlgItemText(IDOK, "&" + AfxLoadString(kIdsYes));
        SetDlgItemText(IDCANCEL, "&" + AfxLoadString(kIdsNo));
    }

    CListBox& list = ActiveList();
    const CString separator = AfxLoadString(kIdsSeparator);
    CClientDC dc(&list);
    CFont* former = dc.SelectObject(list.GetFont());
    int widest = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CMessageObject*>(m_objects.GetNext(pos));
        const CString text = object->GetDisplayName(separator, m_bWithKind);
        const int line = list.AddString(text);
        list.SetItemDataPtr(line, object);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    }
    dc.SelectObject(former);
    list.SetHorizontalExtent(widest);

    for (int line = 0; line < list.GetCount(); ++line) {
        auto* object = static_cast<CMessageObject*>(list.GetItemDataPtr(line));
        if (m_bSingleSelection) {
            if (object == m_pChosen && m_pChosen)
                list.SetCurSel(line);
        } else if (m_pChosenList && m_pChosenList->Find(object)) {
            list.SetSel(line, TRUE);
        }
    }
    OnSelectionChange();
    return TRUE;
}

void CDialogListeObjets::OnSelectionChange()
{
    BOOL enable = TRUE;
    if (!m_bQuestion)
        enable = m_bSingleSelection ? m_single.GetCurSel() >= 0 : m_multiple.GetSelCount() > 0;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(enable);
}

void CDialogListeObjets::OnOK()
{
    if (!m_bQuestion) {
        if (m_bSingleSelection) {
            const int line = m_single.GetCurSel();
            if (line < 0)
                return;
            m_pChosen = static_cast<CMessageObject*>(m_single.GetItemDataPtr(line));
        } else if (m_pChosenList) {
            m_pChosenList->RemoveAll();
            for (int line = 0; line < m_multiple.GetCount(); ++line)
                if (m_multiple.GetSel(line) > 0)
                    m_pChosenList->AddTail(static_cast<CObject*>(m_multiple.GetItemDataPtr(line)));
        }
    }
    EndDialog(IDOK);
}
