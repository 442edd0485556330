#include "objects/relational/PatteCle.h"

#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_SERIAL(CCoupleAttributs, CObject, 0)
IMPLEMENT_SERIAL(CPatteCle, CMessageLink, 0)

// --- CCoupleAttributs ----------------------------------------------------------------------

CCoupleAttributs::CCoupleAttributs(CMessageDoc* document, CAttribut* foreignKey, CAttribut* referenced)
    : m_pDocument(document), m_lReferenced(referenced ? referenced->GetId() : 0),
      m_strReferencedName(referenced ? referenced->GetName() : CString()),
      m_lForeignKey(foreignKey ? foreignKey->GetId() : 0)
{
}

CAttribut* CCoupleAttributs::GetForeignKeyAttribute() const
{
    return m_pDocument && m_lForeignKey ? DYNAMIC_DOWNCAST(CAttribut, m_pDocument->FindById(m_lForeignKey)) : nullptr;
}

CAttribut* CCoupleAttributs::GetReferencedAttribute() const
{
    return m_pDocument && m_lReferenced ? DYNAMIC_DOWNCAST(CAttribut, m_pDocument->FindById(m_lReferenced)) : nullptr;
}

CString CCoupleAttributs::GetDescription() const
{
    const CAttribut* foreignKey = GetForeignKeyAttribute();
    const CAttribut* referenced = GetReferencedAttribute();
    return (foreignKey ? foreignKey->GetName() : CString()) + " " + AfxLoadString(5134) + " " +
           (referenced ? referenced->GetName() : CString());
}

void CCoupleAttributs::Serialize(CArchive& ar)
{
    // PENDING: outline — archive of the couple (referential links).
    (void)ar;
}

// --- CPatteCle -----------------------------------------------------------------------------

CPatteCle::CPatteCle()
{
    m_wTypeCode = kTypeCode;
    SetSecondFlag(1);
    PrepareModify();
}

CPatteCle::~CPatteCle()
{
    for (int i = 0; i < m_couples.GetSize(); ++i)
        delete m_couples[i];
    m_couples.RemoveAll();
}

CTable* CPatteCle::GetChildTable() const
{
    return DYNAMIC_DOWNCAST(CTable, GetFirstEnd());
}

CTable* CPatteCle::GetParentTable() const
{
    return DYNAMIC_DOWNCAST(CTable, GetSecondEnd());
}

CCoupleAttributs* CPatteCle::GetNextCouple(int& position) const
{
    if (position < 0 || position >= m_couples.GetSize()) {
        position = -1;
        return nullptr;
    }
    auto* couple = static_cast<CCoupleAttributs*>(m_couples[position]);
    position = position + 1 < m_couples.GetSize() ? position + 1 : -1;
    return couple;
}

CCoupleAttributs* CPatteCle::GetCoupleAt(int index) const
{
    return index >= 0 && index < m_couples.GetSize() ? static_cast<CCoupleAttributs*>(m_couples[index]) : nullptr;
}

CCoupleAttributs* CPatteCle::AddCouple(CAttribut* foreignKey, CAttribut* referenced)
{
    return InsertCouple(foreignKey, referenced, -1);
}

CCoupleAttributs* CPatteCle::InsertCouple(CAttribut* foreignKey, CAttribut* referenced, int position)
{
    PrepareModify();
    auto* couple = new CCoupleAttributs(GetDocument(), foreignKey, referenced);
    if (position < 0 || position >= m_couples.GetSize())
        m_couples.Add(couple);
    else
        m_couples.InsertAt(position, couple);
    return couple;
}

void CPatteCle::RemoveCoupleAt(int index)
{
    if (index < 0 || index >= m_couples.GetSize())
        return;
    PrepareModify();
    delete m_couples[index];
    m_couples.RemoveAt(index);
}

void CPatteCle::RemoveAllCouples()
{
    PrepareModify();
    for (int i = 0; i < m_couples.GetSize(); ++i)
        delete m_couples[i];
    m_couples.RemoveAll();
}

CAttribut* CPatteCle::FindForeignKeyAttribute(CAttribut* referenced) const
{
    for (int i = 0; referenced && i < m_couples.GetSize(); ++i) {
        const auto* couple = static_cast<const CCoupleAttributs*>(m_couples[i]);
        if (couple->GetReferencedId() == referenced->GetId())
            return couple->GetForeignKeyAttribute();
    }
    return nullptr;
}

CAttribut* CPatteCle::FindReferencedAttribute(CAttribut* foreignKey) const
{
    for (int i = 0; foreignKey && i < m_couples.GetSize(); ++i) {
        const auto* couple = static_cast<const CCoupleAttributs*>(m_couples[i]);
        if (couple->GetForeignKeyId() == foreignKey->GetId())
            return couple->GetReferencedAttribute();
    }
    return nullptr;
}

BOOL CPatteCle::HasCouple(CAttribut* foreignKey, CAttribut* referenced) const
{
    for (int i = 0; foreignKey && referenced && i < m_couples.GetSize(); ++i) {
        const auto* couple = static_cast<const CCoupleAttributs*>(m_couples[i]);
        if (couple->GetForeignKeyId() == foreignKey->GetId() && couple->GetReferencedId() == referenced->GetId())
            return TRUE;
    }
    return FALSE;
}

void CPatteCle::GetCoupleLists(CObList* foreignKeys, CObList* referenced) const
{
    if (foreignKeys)
        foreignKeys->RemoveAll();
    if (referenced)
        referenced->RemoveAll();
    for (int i = 0; i < m_couples.GetSize(); ++i) {
        const auto* couple = static_cast<const CCoupleAttributs*>(m_couples[i]);
        if (foreignKeys)
            foreignKeys->AddTail(couple->GetForeignKeyAttribute());
        if (referenced)
            referenced->AddTail(couple->GetReferencedAttribute());
    }
}

CIndex* CPatteCle::GetNextIndex(int& position) const
{
    if (position < 0 || position >= m_indexes.GetSize()) {
        position = -1;
        return nullptr;
    }
    CIndex* index = GetIndexAt(position);
    position = position + 1 < m_indexes.GetSize() ? position + 1 : -1;
    return index;
}

CIndex* CPatteCle::GetIndexAt(int index) const
{
    if (index < 0 || index >= m_indexes.GetSize() || !GetDocument())
        return nullptr;
    return DYNAMIC_DOWNCAST(CIndex, GetDocument()->FindById(static_cast<LONG>(m_indexes[index])));
}

int CPatteCle::FindIndex(CIndex* index) const
{
    for (int i = 0; index && i < m_indexes.GetSize(); ++i)
        if (static_cast<LONG>(m_indexes[i]) == index->GetId())
            return i;
    return -1;
}

int CPatteCle::InsertIndex(int position, CIndex* index)
{
    if (!index)
        return -1;
    PrepareModify();
    if (position < 0 || position >= m_indexes.GetSize()) {
        m_indexes.Add(static_cast<DWORD>(index->GetId()));
        return m_indexes.GetSize() - 1;
    }
    m_indexes.InsertAt(position, static_cast<DWORD>(index->GetId()));
    return position;
}

int CPatteCle::RemoveIndex(CIndex* index)
{
    const int position = FindIndex(index);
    if (position >= 0) {
        PrepareModify();
        m_indexes.RemoveAt(position);
    }
    return position;
}

// PENDING: outline — the operations below are filled in with the referential link class.
CCoupleAttributs* CPatteCle::AddCoupleByName(CAttribut*, const CString&, int) { return nullptr; }
void CPatteCle::AddCouplesFromLists(CObList*, CObList*) {}
void CPatteCle::RemoveCoupleByForeignKey(CAttribut*) {}
void CPatteCle::RemoveCoupleByReferenced(CAttribut*) {}
void CPatteCle::SetForeignKeyMandatory(BOOL) {}
BOOL CPatteCle::HasRenamedCouple() const { return FALSE; }
void CPatteCle::SortCouplesByPrimaryKey() {}
BOOL CPatteCle::CompleteFromPrimaryKey() { return FALSE; }
CIndex* CPatteCle::CreateIndex() { return nullptr; }
void CPatteCle::UpdateIndexes() {}
void CPatteCle::RefreshForeignKeyFigures() {}
void CPatteCle::SetPrimaryKeyUpdateRestricted(BOOL flag) { m_lKeyUpdateRestricted = flag; }
void CPatteCle::SetDeletionRule(LONG rule) { m_lDeletionRule = rule; }
void CPatteCle::SetForeignKeyUpdateAllowed(BOOL flag) { m_lForeignKeyUpdate = flag; }
void CPatteCle::SetNullAllowed(BOOL flag) { m_lNullAllowed = flag; }
void CPatteCle::SetChildInsertionForbidden(BOOL flag) { m_lInsertionForbidden = flag; }
void CPatteCle::SetMandatory(BOOL flag) { m_lMandatory = flag; }
void CPatteCle::SetDeleteForeignKeyAttributes(BOOL flag) { m_lDeleteAttributes = flag; }
void CPatteCle::Serialize(CArchive& ar) { CMessageLink::Serialize(ar); }
WORD CPatteCle::DeleteDependents(WORD mode) { return CMessageLink::DeleteDependents(mode); }
void CPatteCle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteCle;
    CMessageLink::Clone(copy, a, b, withIdentity);
}
void CPatteCle::SetAlias(const CString& alias) { m_strAlias = alias; }
void CPatteCle::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    CMessageLink::CollectLinkedObjects(results, link);
}
int CPatteCle::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    return CMessageLink::GetCharacteristic(context, kind, code, text, index, formatted);
}
int CPatteCle::EnumerateForEdition(int kind, int& position, CObject* query)
{
    return CMessageLink::EnumerateForEdition(kind, position, query);
}
void CPatteCle::AttachLinkedObject(int, CMessageObject*, int, int, const CString&) {}
void CPatteCle::AdjustPastedNames(CMapIdToOb*, CMessageObject*, const CString&) {}
int CPatteCle::CreatePropertyPage(int, BOOL, CPropertyPage**, UINT*, UINT*, CWnd*) { return 2; }
int CPatteCle::RunChecks(CResultatControle* run) { return CMessageLink::RunChecks(run); }
int CPatteCle::CompareForConsolidation(CObList* list) { return CMessageLink::CompareForConsolidation(list); }
int CPatteCle::CompareLinksForConsolidation(CObList*) { return 0; }
void CPatteCle::SetCharacteristic(WORD code, const CString& text) { CMessageLink::SetCharacteristic(code, text); }
void CPatteCle::ListConsolidationEntries(CObList*) {}
BOOL CPatteCle::ApplyConsolidation(BOOL) { return TRUE; }
void CPatteCle::ExportLinks(CImpexpTarget*, LPARAM) {}
CFigure* CPatteCle::CreateViewer() { return nullptr; }
BOOL CPatteCle::CouplesDifferFromCounterparts() const { return FALSE; }
BOOL CPatteCle::MergeCouplesInto(CPatteCle*, BOOL) { return TRUE; }
BOOL CPatteCle::CanKeepForeignKeyAttributes(CObList*) const { return FALSE; }
void CPatteCle::DeleteForeignKeyAttributes(WORD, BOOL) {}
