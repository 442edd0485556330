/*
 * Implements the physical placement objects of the model and the option pairs they own. Links to
 * tables, indexes, tablespaces and the used storage are held as object ids, and At or
 * GetUsedStorage turns an id into an object when it is needed. The options, by contrast, are real
 * objects that the storage deletes itself. Inserting or removing an id changes this side of a link
 * only, so the code that changes a link has to keep the object at the other end in step. Loops
 * over the links use an int position that starts at 0 and becomes -1 after the last item.
 */
#include "objects/relational/Storage.h"

#include "document/ModelAccess.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"

IMPLEMENT_SERIAL(COptionValeur, CObject, 0)
IMPLEMENT_SERIAL(CStorage, CMethodObject, 0)

namespace {

constexpr WORD kOptionNameCode = 1;
constexpr WORD kOptionValueCode = 49;

} // namespace

void COptionValeur::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_strValue;
    else
        ar >> m_strName >> m_strValue;
}

CStorage::CStorage() { m_wTypeCode = kTypeCode; }

// Only the options are deleted; the id lists own nothing.
CStorage::~CStorage() { DeleteOptions(); }

// RemoveAll drops the pointers without freeing what they point to, so the values are deleted
// first.
void CStorage::DeleteOptions()
{
    for (int i = 0; i < m_options.GetSize(); ++i)
        delete m_options[i];
    m_options.RemoveAll();
}

void CStorage::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    // Clipboard data carries the kind and the options but no ids.
    const BOOL clipboard = ar.IsClipboardMode();
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bStorage);
        // Written as the reader of each version expects: nothing before 107,
        // the single tablespace of versions 107 to 112 before the used storage.
        if (!clipboard && version >= kFirstVersionWithReferencePath) {
            // Older formats have room for one tablespace, so the rest are not written: with ids 5,
            // 8 and 9, version 110 stores 5. An empty list is stored as 0, which the reader takes
            // as none.
            if (version < kFirstVersionWithTablespaceLists)
                ar << (m_tablespaces.GetSize() > 0 ? m_tablespaces[0] : DWORD{0});
            ar << m_lUsedStorage;
        }
        if (!clipboard && version >= kFirstVersionWithIndexStorage)
            m_indexes.Serialize(ar);
        // The reading branch takes the count and the values one by one instead of calling
        // Serialize on the array, so both branches must keep to the same layout.
        m_options.Serialize(ar);
        if (!clipboard) {
            m_tables.Serialize(ar);
            if (version >= kFirstVersionWithTablespaceLists)
                m_tablespaces.Serialize(ar);
        }
        return;
    }
    WORD kind = 0;
    ar >> kind;
    m_bStorage = kind != 0;
    if (!clipboard && version >= kFirstVersionWithReferencePath) {
        if (version < kFirstVersionWithTablespaceLists) {
            // These versions held a single tablespace per storage.
            DWORD tablespace = 0;
            ar >> tablespace;
            // Emptied first, so that reading into an object already filled leaves no earlier ids
            // behind.
            m_tablespaces.RemoveAll();
            if (tablespace != 0)
                m_tablespaces.Add(tablespace);
        }
        ar >> m_lUsedStorage;
    }
    if (!clipboard && version >= kFirstVersionWithIndexStorage)
        m_indexes.Serialize(ar);
    // The values read are appended, so those already held must be deleted before the loop. An
    // entry read as null is skipped, which can leave fewer options than the count.
    DeleteOptions();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        if (CObject* value = ar.ReadOwnedObject(RUNTIME_CLASS(COptionValeur)))
            m_options.Add(value);
    if (!clipboard) {
        m_tables.Serialize(ar);
        if (version >= kFirstVersionWithTablespaceLists)
            m_tablespaces.Serialize(ar);
    }
}

// Unlinks the tables and indexes while the kind is still known, then resets the object and hands
// over to the base class.
WORD CStorage::DeleteDependents(WORD mode)
{
    while (m_tables.GetSize() > 0) {
        const DWORD id = m_tables[0];
        // An id that no longer leads to a table gives null here; it is then simply dropped below.
        if (auto* table = DYNAMIC_DOWNCAST(CTable, At(m_tables, 0))) {
            if (m_bStorage)
                table->SetStorage(nullptr);
            else
                table->SetTablespace(nullptr);
        }
        // The setter may already have taken the id out of this list. With 7 and 9 listed, if 7 is
        // gone the front is 9 and nothing more is removed; if 7 is still there it is removed here.
        // Without this test the loop could skip an entry or never end.
        if (m_tables.GetSize() > 0 && m_tables[0] == id)
            m_tables.RemoveAt(0);
    }
    while (m_indexes.GetSize() > 0) {
        const DWORD id = m_indexes[0];
        if (auto* index = DYNAMIC_DOWNCAST(CIndex, At(m_indexes, 0))) {
            if (m_bStorage)
                index->SetStorage(nullptr);
            else
                index->SetTablespace(nullptr);
        }
        if (m_indexes.GetSize() > 0 && m_indexes[0] == id)
            m_indexes.RemoveAt(0);
    }
    PrepareModify();
    // Must come after both loops, which read the flag to choose between SetStorage and
    // SetTablespace.
    m_bStorage = TRUE;
    SetUsedStorage(nullptr, TRUE);
    return CMethodObject::DeleteDependents(mode);
}

void CStorage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Created only when the caller passes no object, so a derived class can supply its own.
    if (!*copy)
        *copy = new CStorage;
    CMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CStorage, *copy);
    if (!target)
        return;
    target->m_bStorage = m_bStorage;
    // Without identity the copy gets the kind from this class, but no links and no options.
    if (!withIdentity)
        return;
    target->m_lUsedStorage = m_lUsedStorage;
    target->m_tables.Copy(m_tables);
    target->m_indexes.Copy(m_indexes);
    target->m_tablespaces.Copy(m_tablespaces);
    target->DeleteOptions();
    for (int i = 0; i < m_options.GetSize(); ++i) {
        const auto* value = static_cast<const COptionValeur*>(m_options[i]);
        // New objects are needed because each storage deletes its own options; shared pointers
        // would be deleted twice.
        target->m_options.Add(new COptionValeur(value->GetName(), value->GetValue()));
    }
}

void CStorage::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    // Ids that lead to no object are skipped.
    auto addAll = [&](const VRLongDWordArray& ids) {
        for (int i = 0; i < ids.GetSize(); ++i)
            if (CMessageObject* object = At(ids, i))
                results->InsertSorted(object);
    };
    switch (link->m_wRole) {
    case 174: addAll(m_tables); return;
    case 175:
        results->InsertSortedIfAny(GetUsedStorage());
        return;
    case 176: addAll(m_tablespaces); return;
    case 178: addAll(m_indexes); return;
    default: return;
    }
}

int CStorage::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // Has to precede the test for other kinds, which would otherwise catch the options' sub-table.
    // A row outside the list, or another code, answers with an empty text.
    if (kind == kOptionsCode) {
        text.Empty();
        const COptionValeur* value = GetOptionValueAt(index);
        if (value && code == kOptionNameCode)
            text = value->GetName();
        else if (value && code == kOptionValueCode)
            text = value->GetValue();
        return kCaractText;
    }
    if (kind != kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    if (code == kIsTablespaceCode) {
        text = YesNoText(!m_bStorage);
        return kCaractYesNo;
    }
    return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
}

// The position serves as a selector for the storage kind and is not advanced. The result counts
// the objects handed to the query, whether or not it keeps them all.
int CStorage::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    int count = 0;
    auto addAll = [&](const VRLongDWordArray& ids) {
        for (int i = 0; i < ids.GetSize(); ++i)
            if (CMessageObject* object = At(ids, i)) {
                results->InsertSorted(object, this);
                ++count;
            }
    };
    switch (kind) {
    case CTable::kTypeCode: addAll(m_tables); break;
    case CIndex::kTypeCode: addAll(m_indexes); break;
    case kTypeCode:
        if (position == 123) {
            if (CStorage* used = GetUsedStorage()) {
                results->InsertSorted(used, this);
                ++count;
            }
        } else if (position == 124) {
            addAll(m_tablespaces);
        }
        break;
    default: break;
    }
    return count;
}

// Options are compared by position, so order matters: A=1, B=2 differs from B=2, A=1. The size
// test first makes it possible to index both lists in one loop.
BOOL CStorage::HasSameOptions(CStorage* other) const
{
    if (!other || other->m_bStorage != m_bStorage || other->m_options.GetSize() != m_options.GetSize())
        return FALSE;
    for (int i = 0; i < m_options.GetSize(); ++i) {
        const auto* mine = static_cast<const COptionValeur*>(m_options[i]);
        const auto* theirs = static_cast<const COptionValeur*>(other->m_options[i]);
        if (CompareTextNoCase(mine->GetName(), theirs->GetName()) != 0 ||
            CompareTextNoCase(mine->GetValue(), theirs->GetValue()) != 0)
            return FALSE;
    }
    return TRUE;
}

void CStorage::SetStorageKind(BOOL storage)
{
    PrepareModify();
    // Reduced to TRUE or FALSE because HasSameOptions compares the flags of two storages directly.
    m_bStorage = storage ? TRUE : FALSE;
}

// Gives null for an index outside the list or when the object has no document.
CMessageObject* CStorage::At(const VRLongDWordArray& ids, int index) const
{
    if (index < 0 || index >= ids.GetSize() || !m_pDocument)
        return nullptr;
    return modeldoc::FindById(m_pDocument, static_cast<LONG>(ids[index]));
}

// With three ids the position goes 0, 1, 2, then -1. An id that leads to no object gives null
// although the position has moved on, so callers should loop on the position and not on the
// result. A position already outside the list is left as it is.
CMessageObject* CStorage::NextOf(const VRLongDWordArray& ids, int& position) const
{
    if (position < 0 || position >= ids.GetSize())
        return nullptr;
    CMessageObject* object = At(ids, position);
    position = position + 1 < ids.GetSize() ? position + 1 : -1;
    return object;
}

// Keeps ids unique. With 4 and 7 listed, inserting 7 at position 0 moves nothing and returns 1. A
// null object gives -1.
int CStorage::InsertCode(VRLongDWordArray& ids, int position, CMessageObject* object)
{
    if (!object)
        return -1;
    const auto id = static_cast<DWORD>(object->GetId());
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id)
            return i;
    return InsertLinkedId(ids, position, object);
}

int CStorage::RemoveCode(VRLongDWordArray& ids, CMessageObject* object) { return RemoveLinkedId(ids, object); }

int CStorage::InsertTableCode(int position, CMessageObject* table) { return InsertCode(m_tables, position, table); }
int CStorage::RemoveTableCode(CMessageObject* table) { return RemoveCode(m_tables, table); }
int CStorage::InsertIndexCode(int position, CMessageObject* index) { return InsertCode(m_indexes, position, index); }
int CStorage::RemoveIndexCode(CMessageObject* index) { return RemoveCode(m_indexes, index); }

int CStorage::InsertTablespaceCode(int position, CStorage* tablespace)
{
    return InsertCode(m_tablespaces, position, tablespace);
}

int CStorage::RemoveTablespaceCode(CStorage* tablespace) { return RemoveCode(m_tablespaces, tablespace); }

int CStorage::FindTablespaceCode(const CStorage* tablespace) const
{
    // The pointer is tested in the loop condition, so null gives -1 without being read.
    for (int i = 0; tablespace && i < m_tablespaces.GetSize(); ++i)
        if (static_cast<LONG>(m_tablespaces[i]) == tablespace->GetId())
            return i;
    return -1;
}

// The result is null for an object of another class, even though the position has advanced.
CStorage* CStorage::GetNextTablespace(int& position) const
{
    return DYNAMIC_DOWNCAST(CStorage, NextOf(m_tablespaces, position));
}

// Changes this side of the link and, on request, the former storage's list. The new storage's list
// is not touched; that takes a call to InsertTablespaceCode.
void CStorage::SetUsedStorage(CStorage* storage, BOOL detach)
{
    const LONG id = storage ? storage->GetId() : 0;
    if (id == m_lUsedStorage)
        return;
    PrepareModify();
    // Looked up before the id is overwritten, since GetUsedStorage reads m_lUsedStorage.
    CStorage* former = GetUsedStorage();
    m_lUsedStorage = id;
    if (former && detach)
        former->RemoveTablespaceCode(this);
}

CStorage* CStorage::GetUsedStorage() const { return ObjectById<CStorage>(m_lUsedStorage); }

// The storage owns the returned option, so the caller must not delete it.
COptionValeur* CStorage::AddOptionValue(int position, const CString& name, const CString& value)
{
    PrepareModify();
    auto* option = new COptionValeur(name, value);
    InsertOptionValue(position, option);
    return option;
}

void CStorage::InsertOptionValue(int position, COptionValeur* value)
{
    if (!value)
        return;
    // A position equal to the count also appends: with two options, 2 adds a third at the end.
    if (position < 0 || position >= m_options.GetSize())
        m_options.Add(value);
    else
        m_options.InsertAt(position, value);
}

// The value is taken out but not deleted, so it belongs to the caller afterwards. A value not in
// the list changes nothing.
void CStorage::RemoveOptionValue(COptionValeur* value)
{
    for (int i = 0; i < m_options.GetSize(); ++i)
        if (m_options[i] == value) {
            m_options.RemoveAt(i);
            return;
        }
}

// Deletes the values, unlike RemoveOptionValue, so pointers obtained earlier become invalid.
void CStorage::ClearOptionValues()
{
    PrepareModify();
    DeleteOptions();
}

// Insertion does not refuse duplicate names; the first match in list order is returned.
COptionValeur* CStorage::FindOptionValue(const CString& name) const
{
    for (int i = 0; i < m_options.GetSize(); ++i) {
        auto* value = static_cast<COptionValeur*>(m_options[i]);
        if (CompareTextNoCase(value->GetName(), name) == 0)
            return value;
    }
    return nullptr;
}

COptionValeur* CStorage::GetNextOptionValue(int& position) const
{
    if (position < 0 || position >= m_options.GetSize())
        return nullptr;
    auto* value = static_cast<COptionValeur*>(m_options[position]);
    position = position + 1 < m_options.GetSize() ? position + 1 : -1;
    return value;
}

COptionValeur* CStorage::GetOptionValueAt(int index) const
{
    return index >= 0 && index < m_options.GetSize() ? static_cast<COptionValeur*>(m_options[index]) : nullptr;
}
