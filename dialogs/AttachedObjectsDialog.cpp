#include "dialogs/AttachedObjectsDialog.h"

// PENDING: outline — the dialog's template and handlers.
CDialogSuppressionRattaches::CDialogSuppressionRattaches(CMessageObject* deleted, CWnd* parent)
    : CDialog(IDD, parent), m_pDeleted(deleted)
{
}
