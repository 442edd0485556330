#include "objects/relational/ClePrimaire.h"

#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "platform/ui/Resources.h"

IMPLEMENT_SERIAL(CClePrimaire, CDataItem, 0)

namespace {

int InsertIdAt(VRLongDWordArray& ids, int position, LONG id)
{
    if (position < 0 || position > ids.GetSize()) {
        ids.Add(static_cast<DWORD>(id));
        return ids.GetSize() - 1;
    }
    ids.InsertAt(position, static_cast<DWORD>(id));
    return position;
}

int FindIdIn(const VRLongDWordArray& ids, LONG id)
{
    for (int i = 0; i < ids.GetSize(); ++i)
        if (static_cast<LONG>(ids[i]) == id)
            return i;
    return -1;
}

} // namespace

CClePrimaire::CClePrimaire()
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
}

CClePrimaire::~CClePrimaire() { relational::ClearExtendedAttributes(m_extended, 0); }

void CClePrimaire::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    const auto* doc = DYNAMIC_DOWNCAST(CMessageDoc, ar.m_pDocument);
    const BOOL clipboard = doc && doc->IsClipboardMode();
    const WORD version = CMessageDoc::GetArchiveVersion(ar);
    if (ar.IsStoring()) {
        if (!clipboard) {
            ar << m_lTable;
            if (version >= 110)
                relational::WriteExtendedAttributes(ar, m_extended);
        }
        m_attributes.Serialize(ar);
        m_indexes.Serialize(ar);
        DropNullMembers();
        return;
    }
    if (!clipboard) {
        if (version < 100) {
            ar >> m_wLegacyDisplay;
            return;
        }
        ar >> m_lTable;
        if (version >= 110)
            relational::ReadExtendedAttributes(ar, m_extended, version);
    }
    m_attributes.Serialize(ar);
    m_indexes.Serialize(ar);
    DropNullMembers();
}

void CClePrimaire::DropNullMembers()
{
    for (int i = m_attributes.GetSize() - 1; i >= 0; --i)
        if (m_attributes[i] == 0)
            m_attributes.RemoveAt(i);
}

WORD CClePrimaire::DeleteDependents(WORD mode)
{
    while (m_attributes.GetSize() > 0) {
        const DWORD id = m_attributes[0];
        if (CAttribut* member = GetAttribute(0))
            member->SetPrimaryKey(nullptr);
        if (m_attributes.GetSize() > 0 && m_attributes[0] == id)
            m_attributes.RemoveAt(0);
    }
    // PENDING: the supporting indexes are deleted or detached with the key (CIndex deletion rule of the primary key class).
    if (CTable* table = GetTable(); table && table->GetPrimaryKey() == this)
        table->SetPrimaryKey(nullptr, FALSE);
    return CDataItem::DeleteDependents(mode);
}

void CClePrimaire::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CClePrimaire;
    CDataItem::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CClePrimaire, *copy);
    if (!target)
        return;
    relational::CopyExtendedAttributes(m_extended, target->m_extended);
    if (!withIdentity)
        return;
    target->m_lTable = m_lTable;
    target->m_attributes.Copy(m_attributes);
    target->m_indexes.Copy(m_indexes);
}

CMessageObject* CClePrimaire::GetOwner() const { return GetTable(); }

CTable* CClePrimaire::GetTable() const
{
    return m_pDocument && m_lTable ? DYNAMIC_DOWNCAST(CTable, m_pDocument->FindById(m_lTable)) : nullptr;
}

void CClePrimaire::SetTable(CTable* table, BOOL detach)
{
    const LONG id = table ? table->GetId() : 0;
    if (id == m_lTable)
        return;
    PrepareModify();
    CTable* former = GetTable();
    m_lTable = id;
    if (former && detach && former->GetPrimaryKey() == this)
        former->SetPrimaryKey(nullptr, FALSE);
}

CAttribut* CClePrimaire::GetAttribute(int index) const
{
    if (index < 0 || index >= m_attributes.GetSize() || !m_pDocument)
        return nullptr;
    return DYNAMIC_DOWNCAST(CAttribut, m_pDocument->FindById(static_cast<LONG>(m_attributes[index])));
}

CAttribut* CClePrimaire::GetNextAttribute(int& position) const
{
    if (position < 0 || position >= m_attributes.GetSize())
        return nullptr;
    CAttribut* attribute = GetAttribute(position);
    position = position + 1 < m_attributes.GetSize() ? position + 1 : -1;
    return attribute;
}

int CClePrimaire::FindAttribute(LONG id) const { return FindIdIn(m_attributes, id); }

int CClePrimaire::InsertAttribute(int position, CAttribut* attribute)
{
    if (!attribute)
        return -1;
    PrepareModify();
    return InsertIdAt(m_attributes, position, attribute->GetId());
}

int CClePrimaire::RemoveAttribute(CAttribut* attribute)
{
    const int at = attribute ? FindIdIn(m_attributes, attribute->GetId()) : -1;
    if (at < 0)
        return -1;
    PrepareModify();
    m_attributes.RemoveAt(at);
    return at;
}

CMessageObject* CClePrimaire::GetIndexAt(int index) const
{
    if (index < 0 || index >= m_indexes.GetSize() || !m_pDocument)
        return nullptr;
    return m_pDocument->FindById(static_cast<LONG>(m_indexes[index]));
}

int CClePrimaire::FindIndex(LONG id) const { return FindIdIn(m_indexes, id); }

int CClePrimaire::InsertIndex(int position, CMessageObject* index)
{
    if (!index)
        return -1;
    PrepareModify();
    return InsertIdAt(m_indexes, position, index->GetId());
}

int CClePrimaire::RemoveIndex(CMessageObject* index)
{
    const int at = index ? FindIdIn(m_indexes, index->GetId()) : -1;
    if (at < 0)
        return -1;
    PrepareModify();
    m_indexes.RemoveAt(at);
    return at;
}

void CClePrimaire::SetExtendedAttribute(WORD set, WORD key, CExtendedAttributeItem* value)
{
    relational::SetExtendedAttribute(m_extended, set, key, value);
}

void CClePrimaire::FollowTableRename(const CString& newTableName)
{
    const CString prefix = AfxLoadString(kDefaultPrefixId);
    if (ShortName() == prefix + OwnerName())
        RenameShortName(prefix + newTableName);
}

// PENDING: outline — filled in with the rest of the primary key class.
CIndex* CClePrimaire::CreateIndex() { return nullptr; }
void CClePrimaire::RebuildIndexes() {}
