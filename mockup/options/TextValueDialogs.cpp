/*
 * Edits a text value through a working copy. The constructor copies the target, Transfer moves
 * text between the copy and the controls, and OnOK writes the copy back.
 */
#include "mockup/options/TextValueDialogs.h"

#include "platform/vrdll/StringTable.h"

BEGIN_MESSAGE_MAP(CDialogTexteMAQ, CDialogAnnotation)
    ON_BN_CLICKED(IDC_LOAD, OnLoadText)
END_MESSAGE_MAP()

CDialogTexteMAQ::CDialogTexteMAQ(CValeurTexte* target, CWnd* parent, UINT captionId)
    : CDialogAnnotation(parent), m_pTarget(target), m_nCaption(captionId)
{
    if (m_pTarget)
        m_working = *m_pTarget;
}

void CDialogTexteMAQ::DoDataExchange(CDataExchange* dx)
{
    CDialogAnnotation::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strEditText);
}

BOOL CDialogTexteMAQ::Transfer(BOOL toValue)
{
    if (!toValue) {
        m_strEditText = m_working.GetText();
        return UpdateData(FALSE);
    }
    if (!UpdateData(TRUE))
        return FALSE;
    m_working.SetText(m_strEditText);
    return UpdateData(FALSE);
}

BOOL CDialogTexteMAQ::OnInitDialog()
{
    CDialogAnnotation::OnInitDialog();
    if (m_nCaption)
        SetWindowText(AfxLoadString(m_nCaption));
    return Transfer(FALSE);
}

void CDialogTexteMAQ::OnOK()
{
    // A failed read keeps the dialog open and the target unchanged.
    if (!Transfer(TRUE))
        return;
    if (m_pTarget)
        *m_pTarget = m_working;
    EndDialog(IDOK);
}

void CDialogTexteMAQ::OnLoadText()
{
    // The text typed so far first: a load given up (or refused) keeps it.
    if (!UpdateData(TRUE))
        return;
    CDialogAnnotation::OnLoad();
    // The edit control is bound here to m_strEditText, so the base dialog's m_strText has to be
    // copied across before the refresh.
    m_strEditText = m_strText;
    UpdateData(FALSE);
}
