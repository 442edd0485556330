#include "docgen/views/DialogDossier.h"

#include "workspace/VrItem.h"

BEGIN_MESSAGE_MAP(CDialogDossier, CDialog)
END_MESSAGE_MAP()

CDialogDossier::CDialogDossier(CListDossiers* dossiers, CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDossiers(dossiers), m_pDocument(document)
{
}

CDialogDossier::~CDialogDossier() { DeleteItems(); }

BOOL CDialogDossier::OnInitDialog() { return CDialog::OnInitDialog(); }

void CDialogDossier::OnCancel() { CDialog::OnCancel(); }

void CDialogDossier::UpdateButtons() {}

void CDialogDossier::OnRemove() {}

CVrItem* CDialogDossier::FindItemByData(const CObject* data, int kind) const
{
    for (CVrItem* item : m_items)
        if (item->m_pData == data && item->m_nKind == kind)
            return item;
    return nullptr;
}

void CDialogDossier::DeleteItems()
{
    for (CVrItem* item : m_items)
        delete item;
    m_items.clear();
}
