#include "checks/Consolidation.h"

#include "document/DocumentHeader.h"

IMPLEMENT_DYNCREATE(CConsolidation, CObject)

CConsolidation::CConsolidation() : m_models(10) {}

BOOL CConsolidation::AddModel(CDocumentHeader* header)
{
    if (!header || m_models.Find(header))
        return FALSE;
    m_models.AddTail(header);
    return TRUE;
}
