#include "objects/relational/TableItem.h"

#include "diagram/ViewerFigures.h"
#include "foundation/ImpexpTarget.h"
#include "objects/relational/Table.h"

IMPLEMENT_DYNAMIC(CTableItem, CDataItem)

CTableItem::~CTableItem() { relational::ClearExtendedAttributes(m_extended, 0); }

void CTableItem::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CDataItem::InitPlacedFigure(source, figure, placementEntry);
    if (auto* block = DYNAMIC_DOWNCAST(CViewerMessageObject, figure)) {
        block->PrepareModify();
        block->SetAlwaysShown(m_wLegacyDisplay);
    }
}

CMessageObject* CTableItem::GetOwner() const { return GetTable(); }

void CTableItem::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    ExportNamedRecord(receiver, progress, GetName());
}

CTable* CTableItem::GetTable() const { return ObjectById<CTable>(m_lTable); }

void CTableItem::SetExtendedAttribute(WORD set, WORD key, CExtendedAttributeItem* value)
{
    relational::SetExtendedAttribute(m_extended, set, key, value);
}

void CTableItem::ClearExtendedAttributes(WORD set) { relational::ClearExtendedAttributes(m_extended, set); }

void CTableItem::GetExtendedAttributes(WORD set, CObArray* out) const
{
    relational::GetExtendedAttributes(m_extended, set, out);
}
