#include "objects/relational/Index.h"

#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"

IMPLEMENT_SERIAL(CItemIndex, CObject, 0)
IMPLEMENT_SERIAL(CIndex, CDataItem, 0)

// --- CItemIndex ----------------------------------------------------------------------------

CAttribut* CItemIndex::GetAttribute() const
{
    return m_pDocument && m_lAttribute ? DYNAMIC_DOWNCAST(CAttribut, m_pDocument->FindById(m_lAttribute)) : nullptr;
}

void CItemIndex::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_lAttribute << static_cast<WORD>(m_lOrder);
        return;
    }
    WORD order = 0;
    ar >> m_lAttribute >> order;
    m_lOrder = order;
    m_pDocument = DYNAMIC_DOWNCAST(CMessageDoc, ar.m_pDocument);
}

// --- CIndex --------------------------------------------------------------------------------

CIndex::CIndex()
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
}

CIndex::~CIndex()
{
    DeleteColumns();
    relational::ClearExtendedAttributes(m_extended, 0);
}

void CIndex::DeleteColumns()
{
    for (int i = 0; i < m_columns.GetSize(); ++i)
        delete m_columns[i];
    m_columns.RemoveAll();
}

void CIndex::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    const auto* doc = DYNAMIC_DOWNCAST(CMessageDoc, ar.m_pDocument);
    const BOOL clipboard = doc && doc->IsClipboardMode();
    const WORD version = CMessageDoc::GetArchiveVersion(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bUnique);
        if (!clipboard)
            ar << m_lKey;
        ar << m_strOption;
        relational::WriteExtendedAttributes(ar, m_extended);
        if (!clipboard) {
            ar << m_lTable;
            if (version >= 120)
                ar << m_lStorage << m_lTablespace;
        }
        if (version >= 133)
            ar << m_bAlternateKey;
        ar.WriteCount(static_cast<DWORD>(m_columns.GetSize()));
        for (int i = 0; i < m_columns.GetSize(); ++i)
            ar.WriteObject(m_columns[i]);
        return;
    }
    WORD word = 0;
    if (version < 100) {
        ar >> m_wLegacyDisplay >> word >> word;
        m_bUnique = word != 0;
        ar >> word;
        m_lLegacyKeyKind = word;
        ar >> m_strOption;
        relational::ReadExtendedAttributes(ar, m_extended, version);
        return;
    }
    ar >> word;
    m_bUnique = word != 0;
    if (!clipboard)
        ar >> m_lKey;
    ar >> m_strOption;
    relational::ReadExtendedAttributes(ar, m_extended, version);
    if (!clipboard) {
        ar >> m_lTable;
        if (version >= 120)
            ar >> m_lStorage >> m_lTablespace;
    }
    if (version >= 133)
        ar >> m_bAlternateKey;
    DeleteColumns();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        if (auto* column = static_cast<CItemIndex*>(ar.ReadOwnedObject(RUNTIME_CLASS(CItemIndex))))
            m_columns.Add(column);
}

void CIndex::SetDocument(CMessageDoc* document)
{
    CDataItem::SetDocument(document);
    for (int i = 0; i < m_columns.GetSize(); ++i)
        static_cast<CItemIndex*>(m_columns[i])->SetDocument(document);
}

WORD CIndex::DeleteDependents(WORD mode)
{
    while (m_columns.GetSize() > 0) {
        auto* column = static_cast<CItemIndex*>(m_columns[0]);
        if (CAttribut* attribute = column->GetAttribute())
            attribute->RemoveDependent(this);
        PrepareModify();
        m_columns.RemoveAt(0);
        delete column;
    }
    SetKey(nullptr);
    SetStorage(nullptr);
    SetTablespace(nullptr);
    SetTable(nullptr, TRUE);
    return CDataItem::DeleteDependents(mode);
}

void CIndex::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CIndex;
    CDataItem::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CIndex, *copy);
    if (!target)
        return;
    target->m_bUnique = m_bUnique;
    target->m_strOption = m_strOption;
    target->m_bAlternateKey = m_bAlternateKey;
    relational::CopyExtendedAttributes(m_extended, target->m_extended);
    if (!withIdentity)
        return;
    target->m_lKey = m_lKey;
    target->m_lTable = m_lTable;
    target->m_lStorage = m_lStorage;
    target->m_lTablespace = m_lTablespace;
    target->DeleteColumns();
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        const auto* column = static_cast<const CItemIndex*>(m_columns[i]);
        target->m_columns.Add(new CItemIndex(column->GetAttributeId(), column->GetOrder(), target->m_pDocument));
    }
}

CMessageObject* CIndex::GetOwner() const { return GetTable(); }

CItemIndex* CIndex::InsertColumn(int position, CAttribut* attribute, LONG order)
{
    if (!attribute || FindColumn(attribute) || position < -1 || position > m_columns.GetSize())
        return nullptr;
    PrepareModify();
    auto* column = new CItemIndex(attribute->GetId(), order, m_pDocument);
    if (position == -1 || position == m_columns.GetSize())
        m_columns.Add(column);
    else
        m_columns.InsertAt(position, column);
    return column;
}

void CIndex::RemoveColumn(CAttribut* attribute)
{
    for (int i = 0; attribute && i < m_columns.GetSize(); ++i) {
        auto* column = static_cast<CItemIndex*>(m_columns[i]);
        if (column->GetAttributeId() == attribute->GetId()) {
            PrepareModify();
            m_columns.RemoveAt(i);
            delete column;
            return;
        }
    }
}

CItemIndex* CIndex::FindColumn(const CAttribut* attribute) const
{
    for (int i = 0; attribute && i < m_columns.GetSize(); ++i) {
        auto* column = static_cast<CItemIndex*>(m_columns[i]);
        if (column->GetAttributeId() == attribute->GetId())
            return column;
    }
    return nullptr;
}

CItemIndex* CIndex::GetNextColumn(int& position) const
{
    if (position < 0 || position >= m_columns.GetSize())
        return nullptr;
    auto* column = static_cast<CItemIndex*>(m_columns[position]);
    position = position + 1 < m_columns.GetSize() ? position + 1 : -1;
    return column;
}

CAttribut* CIndex::GetNextAttribute(int& position) const
{
    CItemIndex* column = GetNextColumn(position);
    return column ? column->GetAttribute() : nullptr;
}

CTable* CIndex::GetTable() const
{
    return m_pDocument && m_lTable ? DYNAMIC_DOWNCAST(CTable, m_pDocument->FindById(m_lTable)) : nullptr;
}

void CIndex::SetTable(CTable* table, BOOL detach)
{
    const LONG id = table ? table->GetId() : 0;
    if (id == m_lTable)
        return;
    PrepareModify();
    if (CTable* former = GetTable(); former && detach)
        former->RemoveIndex(this);
    m_lTable = id;
}

CMessageObject* CIndex::GetKey() const { return m_pDocument && m_lKey ? m_pDocument->FindById(m_lKey) : nullptr; }

int CIndex::SetKey(CMessageObject* key)
{
    const LONG id = key ? key->GetId() : 0;
    if (id == m_lKey)
        return -1;
    PrepareModify();
    int removed = -1;
    if (auto* primaryKey = DYNAMIC_DOWNCAST(CClePrimaire, GetKey()))
        removed = primaryKey->RemoveIndex(this);
    // PENDING: a referential link drops the index from its own index list (CPatteCle, referential links).
    m_lKey = id;
    return removed;
}

void CIndex::RegisterWithKey()
{
    if (auto* primaryKey = DYNAMIC_DOWNCAST(CClePrimaire, GetKey())) {
        if (primaryKey->FindIndex(GetId()) < 0)
            primaryKey->InsertIndex(-1, this);
    }
    // PENDING: a referential link lists the index (CPatteCle, referential links).
}

CStorage* CIndex::GetStorage() const
{
    return m_pDocument && m_lStorage ? DYNAMIC_DOWNCAST(CStorage, m_pDocument->FindById(m_lStorage)) : nullptr;
}

CStorage* CIndex::GetTablespace() const
{
    return m_pDocument && m_lTablespace ? DYNAMIC_DOWNCAST(CStorage, m_pDocument->FindById(m_lTablespace))
                                        : nullptr;
}

void CIndex::SetStorage(CStorage* storage)
{
    const LONG id = storage ? storage->GetId() : 0;
    if (id == m_lStorage)
        return;
    PrepareModify();
    if (CStorage* former = GetStorage())
        former->RemoveIndexCode(this);
    m_lStorage = id;
}

void CIndex::SetTablespace(CStorage* tablespace)
{
    const LONG id = tablespace ? tablespace->GetId() : 0;
    if (id == m_lTablespace)
        return;
    PrepareModify();
    if (CStorage* former = GetTablespace())
        former->RemoveIndexCode(this);
    m_lTablespace = id;
}

void CIndex::SetUnique(BOOL unique)
{
    PrepareModify();
    m_bUnique = unique;
}

void CIndex::SetAlternateKey(BOOL alternate)
{
    PrepareModify();
    m_bAlternateKey = alternate;
}

void CIndex::SetOption(const CString& option)
{
    PrepareModify();
    m_strOption = option;
}

// PENDING: outline — filled in with the rest of the index class.
WORD CIndex::GetKind() const { return m_bAlternateKey ? 4 : (m_lKey == 0 ? 3 : 2); }
void CIndex::RebuildFromKey() {}
