/*
 * Both dialogs hand their values to and from public members through the data exchange, which runs
 * once when the dialog opens and again on OK; the name list is filled from the document just
 * before the first run.
 */
#include "dialogs/processing/ProcessingDialogs.h"

#include "document/ModelAccess.h"
#include "document/ProcessingTemplates.h"
#include "platform/ui/ListBox.h"

// --- CDialogTraceLien ------------------------------------------------------------------------

CDialogTraceLien::CDialogTraceLien(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogTraceLien::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_DONT_SHOW, m_bDontShowAgain);
    // The value is the button's position in its group: 0 is IDC_CHAINING and 1 is IDC_FLOW,
    // matching kChaining and kFlow.
    DDX_Radio(dx, IDC_CHAINING, m_nChoice);
}

// --- CDialogSelectionTypeActivite ------------------------------------------------------------

CDialogSelectionTypeActivite::CDialogSelectionTypeActivite(CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document)
{
}

BOOL CDialogSelectionTypeActivite::OnInitDialog()
{
    CenterWindow();
    // The lines are in place before the data exchange selects the current text.
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ACTIVITY_NAMES));
    const CListModelesTraitement* types = m_pDocument ? modeldoc::GetProcessingTemplates(m_pDocument) : nullptr;
    // Without a document or templates the list stays empty and the dialog still opens.
    if (list && types) {
        for (POSITION pos = types->GetList().GetHeadPosition(); pos;) {
            const auto* type = static_cast<const CModeleTraitement*>(types->GetList().GetNext(pos));
            // Unnamed types are skipped; equal names are not merged.
            if (!type->GetActivityName().IsEmpty())
                list->AddString(type->GetActivityName());
        }
    }
    return CDialog::OnInitDialog();
}

void CDialogSelectionTypeActivite::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_LBString(dx, IDC_ACTIVITY_NAMES, m_strChosen);
}
