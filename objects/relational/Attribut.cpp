#include "objects/relational/Attribut.h"

#include "document/MessageDoc.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"

IMPLEMENT_SERIAL(CAttribut, CDataItem, 0)

CAttribut::CAttribut() { m_wTypeCode = kTypeCode; }

CAttribut::~CAttribut() { relational::ClearExtendedAttributes(m_extended, 0); }

void CAttribut::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    const auto* doc = DYNAMIC_DOWNCAST(CMessageDoc, ar.m_pDocument);
    const BOOL clipboard = doc && doc->IsClipboardMode();
    if (ar.IsStoring()) {
        if (clipboard) {
            CMessageObject* origin = m_pDocument ? m_pDocument->FindById(m_lOriginAttribute) : nullptr;
            CMessageObject* source = m_pDocument ? m_pDocument->FindById(m_lSourceTable) : nullptr;
            ar << (origin ? origin->GetName() : CString()) << static_cast<WORD>(source ? source->GetTypeCode() : 0)
               << (source ? source->GetName() : CString());
        } else {
            ar << m_lTable << m_lPrimaryKey << m_lOriginAttribute << m_lSourceTable;
        }
        ar << m_strLogicalName << m_strExpression;
        relational::WriteExtendedAttributes(ar, m_extended);
        if (!clipboard) {
            m_indexes.Serialize(ar);
            m_derivedColumns.Serialize(ar);
        }
        return;
    }
    const WORD version = CMessageDoc::GetArchiveVersion(ar);
    if (version >= 100) {
        if (clipboard)
            ar >> m_strOriginName >> m_wSourceKind >> m_strSourceName;
        else
            ar >> m_lTable >> m_lPrimaryKey >> m_lOriginAttribute >> m_lSourceTable;
        ar >> m_strLogicalName >> m_strExpression;
    }
    relational::ReadExtendedAttributes(ar, m_extended, version);
    if (version >= 100 && !clipboard) {
        m_indexes.Serialize(ar);
        m_derivedColumns.Serialize(ar);
    }
}

void CAttribut::SetDocument(CMessageDoc* document)
{
    CDataItem::SetDocument(document);
    m_indexes.SetDocument(document);
}

WORD CAttribut::DeleteDependents(WORD mode)
{
    // PENDING: the SQL view columns derived from the attribute and the referential links that pair it (CTable::DeleteAttributeLinks, CTable::NotifyViewsOfDeletedAttribute; SQL views, referential links).
    while (m_indexes.GetCount() > 0) {
        const LONG id = m_indexes.GetIdAt(0);
        if (auto* index = DYNAMIC_DOWNCAST(CIndex, m_indexes.GetObjectAt(0)))
            index->RemoveColumn(this);
        if (m_indexes.GetCount() > 0 && m_indexes.GetIdAt(0) == id)
            m_indexes.RemoveAt(0);
    }
    SetPrimaryKey(nullptr);
    SetTable(nullptr);
    return CDataItem::DeleteDependents(mode);
}

void CAttribut::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CAttribut;
    CDataItem::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CAttribut, *copy);
    if (!target)
        return;
    target->m_strLogicalName = m_strLogicalName;
    target->m_strExpression = m_strExpression;
    relational::CopyExtendedAttributes(m_extended, target->m_extended);
    if (!withIdentity)
        return;
    target->m_lTable = m_lTable;
    target->m_lPrimaryKey = m_lPrimaryKey;
    target->m_lOriginAttribute = m_lOriginAttribute;
    target->m_lSourceTable = m_lSourceTable;
    m_indexes.CopyTo(target->m_indexes);
    target->m_derivedColumns.Copy(m_derivedColumns);
}

CMessageObject* CAttribut::GetOwner() const { return GetTable(); }

CTable* CAttribut::GetTable() const
{
    return m_pDocument && m_lTable ? DYNAMIC_DOWNCAST(CTable, m_pDocument->FindById(m_lTable)) : nullptr;
}

void CAttribut::SetTable(CTable* table)
{
    const LONG id = table ? table->GetId() : 0;
    if (id == m_lTable)
        return;
    PrepareModify();
    if (CTable* former = GetTable())
        former->RemoveAttribute(this);
    m_lTable = id;
}

CClePrimaire* CAttribut::GetPrimaryKey() const
{
    return m_pDocument && m_lPrimaryKey ? DYNAMIC_DOWNCAST(CClePrimaire, m_pDocument->FindById(m_lPrimaryKey))
                                        : nullptr;
}

void CAttribut::SetPrimaryKey(CClePrimaire* key)
{
    const LONG id = key ? key->GetId() : 0;
    if (id == m_lPrimaryKey)
        return;
    PrepareModify();
    CClePrimaire* former = GetPrimaryKey();
    m_lPrimaryKey = id;
    if (former)
        former->RemoveAttribute(this);
    ResetViewerStyles();
}

int CAttribut::InsertDependent(int position, CMessageObject* index)
{
    if (!index)
        return -1;
    PrepareModify();
    return m_indexes.InsertId(position, index->GetId());
}

int CAttribut::RemoveDependent(CMessageObject* index)
{
    if (!index)
        return -1;
    PrepareModify();
    return m_indexes.RemoveId(index->GetId());
}

void CAttribut::SetLogicalName(const CString& name)
{
    PrepareModify();
    m_strLogicalName = name;
}

void CAttribut::SetExpression(const CString& expression)
{
    PrepareModify();
    m_strExpression = expression;
}

// PENDING: outline — filled in with the rest of the attribute class.
CAttribut* CAttribut::GetOriginAttribute() const { return nullptr; }
void CAttribut::SetOriginAttribute(CAttribut* origin) { m_lOriginAttribute = origin ? origin->GetId() : 0; }
CTable* CAttribut::GetSourceTable() const { return nullptr; }
void CAttribut::SetSourceTable(CTable* table) { (void)table; }
CAttribut* CAttribut::GetDerivedColumnAt(int index) const { (void)index; return nullptr; }
int CAttribut::InsertDerivedColumn(int position, CAttribut* column) { (void)position; (void)column; return -1; }
int CAttribut::RemoveDerivedColumn(CAttribut* column) { (void)column; return -1; }
BOOL CAttribut::IsDerived() const { return FALSE; }
CAttribut* CAttribut::CopyToTable(CTable*, int*, BOOL, BOOL, BOOL, CString, BOOL) { return nullptr; }
