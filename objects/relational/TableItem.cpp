/*
 * Answers for an item that belongs to a table and lists some of its attributes: linked objects,
 * characteristics, property pages and checks. What differs between sorts of item comes from the
 * Kind record, which is kept by address and so must outlive the item. The members are reached
 * through two walkers that the derived class supplies, and the table is looked up from its id at
 * each call of GetTable.
 */
#include "objects/relational/TableItem.h"

#include "diagram/ViewerFigures.h"
#include "document/MetaModel.h"
#include "objects/relational/Attribut.h"
#include "document/ResultatRequete.h"
#include "foundation/ImpexpTarget.h"
#include "records/ResultatControle.h"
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

void CTableItem::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    if (link->m_wRole == m_kind->memberRole) {
        // GetNextMember moves the position on by itself, and a negative position ends the walk. A
        // null member is skipped without ending it.
        for (int position = GetFirstMemberPos(); position >= 0;)
            if (CAttribut* attribute = GetNextMember(position))
                results->InsertSorted(attribute);
    } else if (link->m_wRole == m_kind->tableRole) {
        results->InsertSortedIfAny(GetTable());
    } else {
        CDataItem::CollectLinkedObjects(results, link);
    }
}

int CTableItem::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // The table's kind is tested first, so such a question never reaches the data item.
    if (kind == CTable::kTypeCode)
        return CTable::AnswerForItemTable(GetTable(), code, text, index, formatted);
    if (kind != m_kind->type)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    return CDataItem::GetCharacteristic(context, kind, code, text, index, formatted);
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

int CTableItem::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                   CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1075};
    // Runs parallel to kTitles, one entry per page. It cannot be static because its first entry
    // depends on the item's kind.
    const UINT templates[] = {m_kind->pageTemplate, 115};
    return DescribePage(this, page, kTitles, templates, titleId, templateId, create ? created : nullptr);
}

int CTableItem::RunChecks(CResultatControle* run)
{
    const int result = CDataItem::RunChecks(run);
    // The message leaves the returned value alone: the result is still the one of the inherited
    // checks.
    if (run && GetFirstMemberPos() < 0 && run->IsCheckActive(m_kind->noMemberCheck, m_kind->type, 0))
        run->AddMessage(this, m_kind->noMemberCheck, CString());
    return result;
}

int CTableItem::CompareForConsolidation(CObList* list) { return CMethodObject::CompareForConsolidation(list); }

int CTableItem::EnumerateForEdition(int kind, int&, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results || kind != CAttribut::kTypeCode)
        return 0;
    int count = 0;
    // The whole list is delivered in one call, so the caller's position is neither read nor moved.
    for (int position = GetFirstMemberPos(); position >= 0;)
        if (CAttribut* attribute = GetNextMember(position)) {
            results->InsertSorted(attribute, this);
            ++count;
        }
    return count;
}
