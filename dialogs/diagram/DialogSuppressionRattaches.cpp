/*
 * Asks what to do with the objects attached to a deleted one. The caller fills m_attached, runs
 * the dialog and reads m_nAnswer; each way out goes through Answer, so the result code tells
 * nothing.
 */
#include "dialogs/diagram/DialogSuppressionRattaches.h"

#include "foundation/MessageObject.h"
#include "platform/ui/ListBox.h"

BEGIN_MESSAGE_MAP(CDialogSuppressionRattaches, CDialog)
    ON_BN_CLICKED(IDC_YES, OnYes)
    ON_BN_CLICKED(IDC_NO, OnNo)
    ON_BN_CLICKED(IDC_ALL, OnAll)
END_MESSAGE_MAP()

CDialogSuppressionRattaches::CDialogSuppressionRattaches(CMessageObject* deleted, CWnd* parent)
    : CDialog(IDD, parent), m_pDeleted(deleted)
{
}

BOOL CDialogSuppressionRattaches::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // The name is put in place of the "%s" as it is, never used as a format:
    // a "%" in it stays a "%".
    CString line = GetDlgItemText(IDC_DELETED);
    const int at = line.Find("%s");
    // With "Delete %s?" and the name "A%d", the line becomes "Delete A%d?"; at + 2 skips the
    // marker. Without a marker the text stays unchanged.
    if (at >= 0 && m_pDeleted)
        line = line.Left(at) + m_pDeleted->GetDisplayName(CString(), TRUE) + line.Mid(at + 2);
    SetDlgItemText(IDC_DELETED, line);

    if (auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_ATTACHED))) {
        // GetNext moves pos on before the type is tested, so entries that are not figures are
        // skipped.
        for (POSITION pos = m_attached.GetHeadPosition(); pos;)
            if (auto* object = DYNAMIC_DOWNCAST(CFigure, m_attached.GetNext(pos)))
                list->AddString(object->GetDisplayName(CString(), TRUE));
    }
    return TRUE;
}

void CDialogSuppressionRattaches::Answer(LONG answer)
{
    m_nAnswer = answer;
    EndDialog(IDOK);
}

void CDialogSuppressionRattaches::OnYes() { Answer(kYes); }
void CDialogSuppressionRattaches::OnNo() { Answer(kNo); }
void CDialogSuppressionRattaches::OnAll() { Answer(kAll); }
void CDialogSuppressionRattaches::OnCancel() { Answer(kNo); }
