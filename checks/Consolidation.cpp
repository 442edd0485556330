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

void CConsolidation::Run() {}

CMessageDoc* CConsolidation::GetExtractDocument() const { return nullptr; }

CMessageDoc* CConsolidation::GetSourceDocument() const { return nullptr; }

CVuePartielle* CConsolidation::GetSourceSubModel() const { return nullptr; }

CVuePartielle* CConsolidation::GetExtractSubModel() const { return nullptr; }

BOOL CConsolidation::TakesPartInExtractRun(CMessageObject*) const { return TRUE; }

void CConsolidation::CopyExtractOnlyObjects(const CObList&, CMessageObject*) {}

BOOL CConsolidation::FoldExtractBack() { return FALSE; }
