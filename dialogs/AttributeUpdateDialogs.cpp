#include "dialogs/AttributeUpdateDialogs.h"

// PENDING: outline — the dialogs' templates and handlers.
CDialogFusionAttributs::CDialogFusionAttributs(CAttribut* deleted, CObList* candidates, CWnd* parent)
    : CDialog(IDD, parent), m_pDeleted(deleted), m_pCandidates(candidates)
{
}

CDialogModificationAttribut::CDialogModificationAttribut(CWnd* parent) : CDialog(IDD, parent) {}
