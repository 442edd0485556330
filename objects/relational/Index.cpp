/*
 * Implements a table index: an ordered list of columns, each an attribute id with a sort order,
 * plus ids of the table, the backing key and two storages. Ids are resolved through the document
 * on demand, so a lookup can give null. Most links have two sides: the index stores an id, and the
 * attribute, key, table or storage lists the index, so changes must update both. GetKind() derives
 * the index's nature from the alternate-key flag and the key, and RebuildFromKey() realigns the
 * columns with that key. Files from before object ids get their columns, table and key later,
 * through AttachLinkedObject() and PlaceFigures().
 */
#include "objects/relational/Index.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/viewers/DataItemFigures.h"
#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "records/ResultatControle.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CItemIndex, CObject, 0)
IMPLEMENT_SERIAL(CIndex, CTableItem, 0)

namespace {

// Base-library texts of the default names.
constexpr int kIndexPrefixText = kDllIndexPrefix;
constexpr int kAlternateKeyText = 22;
constexpr UINT kColumnsLabelId = kDllCompositionLabel;
constexpr short kNoColumnCheck = 49;
// Characteristics of the index.
constexpr WORD kPrimaryKeyIndexCode = 57;
constexpr WORD kForeignKeyIndexCode = 58;
constexpr WORD kAscendingCode = 60;
constexpr WORD kDescendingCode = 61;
constexpr WORD kUniqueCode = 62;
constexpr WORD kOptionCode = 64;
constexpr WORD kSimpleIndexCode = 67;
constexpr WORD kAlternateKeyCode = 113;
// The two sort order codes are left out because they describe one column and have an answer only
// with an attribute as context.
constexpr WORD kConsolidatedCodes[] = {kUniqueCode, kOptionCode, kPrimaryKeyIndexCode, kForeignKeyIndexCode,
                                       kSimpleIndexCode, kAlternateKeyCode};
// Meta-model links and editions.
constexpr WORD kColumnLink = 38;
constexpr WORD kTableLink = 69;
constexpr WORD kStorageLink = 177;
constexpr CTableItem::Kind kIndexKind{CIndex::kTypeCode, kColumnLink, kTableLink, 14039, 5137, kNoColumnCheck};

} // namespace

// --- CItemIndex ----------------------------------------------------------------------------

CAttribut* CItemIndex::GetAttribute() const
{
    // Resolved afresh at each call. The result is null without a document, for id 0, or when the
    // id no longer names an attribute, so callers must test it.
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
    // The document is not stored with the column, yet GetAttribute() needs it to resolve the id.
    m_pDocument = CMessageDoc::OfArchive(ar);
}

// --- CIndex --------------------------------------------------------------------------------

CIndex::CIndex() : CTableItem(kIndexKind)
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
}

CIndex::~CIndex() { DeleteColumns(); }

// Frees the columns only: the attributes are not told and no modification is prepared. Use
// RemoveAllColumns() when the attributes must also forget the index.
void CIndex::DeleteColumns()
{
    for (int i = 0; i < m_columns.GetSize(); ++i)
        delete m_columns[i];
    m_columns.RemoveAll();
}

// Reading must mirror writing field by field, version tests included. The clipboard form leaves
// out the key, table and storage ids but keeps the columns, which still carry attribute ids.
void CIndex::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bUnique);
        if (!clipboard)
            ar << m_lKey;
        ar << m_strOption;
        relational::WriteExtendedAttributes(ar, m_extended);
        if (!clipboard) {
            ar << m_lTable;
            if (version >= kFirstVersionWithIndexStorage)
                ar << m_lStorage << m_lTablespace;
        }
        if (version >= kFirstVersionWithAlternateKeys)
            ar << m_bAlternateKey;
        ar.WriteCount(static_cast<DWORD>(m_columns.GetSize()));
        for (int i = 0; i < m_columns.GetSize(); ++i)
            ar.WriteObject(m_columns[i]);
        return;
    }
    WORD word = 0;
    if (version < kFirstVersionWithObjectIds) {
        // Both reads go into the same variable, so the first word is discarded and the second
        // gives the unique flag.
        ar >> m_wLegacyDisplay >> word >> word;
        m_bUnique = word != 0;
        ar >> word;
        // Only the kind of key is known at this stage; PlaceFigures() uses it to find the key
        // itself. This old form holds no columns either, hence the early return.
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
        if (version >= kFirstVersionWithIndexStorage)
            ar >> m_lStorage >> m_lTablespace;
    }
    if (version >= kFirstVersionWithAlternateKeys)
        ar >> m_bAlternateKey;
    // Reading into an index that already has columns replaces them instead of appending.
    DeleteColumns();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        if (auto* column = static_cast<CItemIndex*>(ar.ReadOwnedObject(RUNTIME_CLASS(CItemIndex))))
            m_columns.Add(column);
}

void CIndex::SetDocument(CMessageDoc* document)
{
    // Each column keeps its own document pointer for resolving its attribute, so it must follow
    // the index to the new document.
    CDataItem::SetDocument(document);
    for (int i = 0; i < m_columns.GetSize(); ++i)
        static_cast<CItemIndex*>(m_columns[i])->SetDocument(document);
}

// Cuts the links one by one while the ids can still be resolved, so that attributes, key, storages
// and table drop their references to this index before the base class finishes.
WORD CIndex::DeleteDependents(WORD mode)
{
    RemoveAllColumns();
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
    // A copy without identity stops here and has no columns, key, table or storage. With identity
    // the ids are copied as they are, but the objects they name are not told about the copy.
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

// Position -1 or the column count appends. A null attribute, one already in the index or a
// position outside that range gives null and changes nothing. Only the index side is updated: the
// caller also calls InsertDependent() on the attribute, and only after a non-null result.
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

// Drops the index side alone; unlike RemoveAllColumns(), it does not call RemoveDependent() on the
// attribute.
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

// Compares ids, so it works without resolving the columns through the document. The index keeps
// ownership of the returned column.
CItemIndex* CIndex::FindColumn(const CAttribut* attribute) const
{
    for (int i = 0; attribute && i < m_columns.GetSize(); ++i) {
        auto* column = static_cast<CItemIndex*>(m_columns[i]);
        if (column->GetAttributeId() == attribute->GetId())
            return column;
    }
    return nullptr;
}

BOOL CIndex::SetColumnOrder(const CAttribut* attribute, LONG order)
{
    CItemIndex* column = FindColumn(attribute);
    // An unchanged order returns before PrepareModify(), so the index is not marked for nothing.
    if (!column || column->GetOrder() == order)
        return FALSE;
    PrepareModify();
    column->SetOrder(order);
    return TRUE;
}

// Returns the column at the position and moves on, giving -1 after the last. With two columns,
// starting from 0, the position becomes 1, then -1. An invalid position returns null and is left
// as it was.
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
    // A column whose attribute cannot be resolved gives null although the position has advanced,
    // so loops must test the position and not the pointer.
    CItemIndex* column = GetNextColumn(position);
    return column ? column->GetAttribute() : nullptr;
}

void CIndex::SetTable(CTable* table, BOOL detach)
{
    if (CTable* former = nullptr; Repoint(m_lTable, table, former) && former && detach)
        former->RemoveIndex(this);
}

CMessageObject* CIndex::GetKey() const { return FindObjectById(m_lKey); }

// Points the index at a primary key or a foreign-key link, or at nothing for null, and takes it
// off the former key's list. Returns what that removal returned, or -1 when the key is unchanged
// or there was none to leave. The new key does not list the index until RegisterWithKey() runs.
int CIndex::SetKey(CMessageObject* key)
{
    const LONG id = key ? key->GetId() : 0;
    if (id == m_lKey)
        return -1;
    PrepareModify();
    int removed = -1;
    // The former key must be looked up before m_lKey changes, since GetKey() resolves that very
    // id.
    CMessageObject* former = GetKey();
    if (auto* primaryKey = DYNAMIC_DOWNCAST(CClePrimaire, former))
        removed = primaryKey->RemoveIndex(this);
    else if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, former))
        removed = link->RemoveIndex(this);
    m_lKey = id;
    return removed;
}

// Completes the link that SetKey() starts by adding the index to its key's list. The search
// beforehand makes repeated calls harmless; a key that does not resolve is ignored.
void CIndex::RegisterWithKey()
{
    CMessageObject* key = GetKey();
    if (auto* primaryKey = DYNAMIC_DOWNCAST(CClePrimaire, key)) {
        if (primaryKey->FindIndex(GetId()) < 0)
            primaryKey->InsertIndex(-1, this);
    } else if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, key)) {
        if (link->FindIndex(this) < 0)
            link->InsertIndex(-1, this);
    }
}

CStorage* CIndex::GetStorage() const { return ObjectById<CStorage>(m_lStorage); }

CStorage* CIndex::GetTablespace() const { return ObjectById<CStorage>(m_lTablespace); }

void CIndex::SetStorage(CStorage* storage)
{
    if (CStorage* former = nullptr; Repoint(m_lStorage, storage, former) && former)
        former->RemoveIndexCode(this);
}

void CIndex::SetTablespace(CStorage* tablespace)
{
    if (CStorage* former = nullptr; Repoint(m_lTablespace, tablespace, former) && former)
        former->RemoveIndexCode(this);
}

void CIndex::SetUnique(BOOL unique)
{
    ModifyField(m_bUnique, unique);
}

void CIndex::SetAlternateKey(BOOL alternate)
{
    ModifyField(m_bAlternateKey, alternate);
}

void CIndex::SetOption(const CString& option)
{
    ModifyField(m_strOption, option);
}

// --- Kind and key ---------------------------------------------------------------------------

WORD CIndex::GetKind() const
{
    // The alternate-key flag outranks the key: an index with both reports 4, not 1 or 2, so
    // RebuildFromKey() leaves its columns alone.
    if (m_bAlternateKey)
        return 4;
    // A key that no longer resolves is no key: the index stays simple rather
    // than passing for a foreign-key index that nothing backs.
    CMessageObject* key = GetKey();
    if (!key)
        return 3;
    // Any resolved key that is not a primary key counts as a foreign key.
    return key->GetTypeCode() == CClePrimaire::kTypeCode ? 1 : 2;
}

// Makes the columns match the key's attributes, in key order, while columns that were descending
// stay so. For example, with columns A descending and B ascending and a key of B, A, C, the result
// is B ascending, A descending, C ascending.
void CIndex::RebuildFromKey()
{
    const WORD kind = GetKind();
    // A simple index has nothing to follow; an alternate-key index keeps the
    // columns the user chose.
    if (kind != 1 && kind != 2)
        return;
    std::vector<CAttribut*> wanted;
    if (kind == 1) {
        // An index that backs a primary key is forced to be unique.
        if (!m_bUnique)
            SetUnique(TRUE);
        CTable* table = GetTable();
        // The table's current primary key is preferred; the key stored in the index serves only
        // when the table gives none.
        CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
        if (!key)
            key = DYNAMIC_DOWNCAST(CClePrimaire, GetKey());
        for (int position = key ? key->GetFirstAttributePos() : -1; position >= 0;)
            if (CAttribut* attribute = key->GetNextAttribute(position))
                wanted.push_back(attribute);
    } else if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetKey())) {
        for (int position = link->GetFirstCouplePosition(); position >= 0;)
            if (CCoupleAttributs* couple = link->GetNextCouple(position))
                if (CAttribut* attribute = couple->GetForeignKeyAttribute())
                    wanted.push_back(attribute);
    }
    // The descending attributes are noted now because the sort order lives in the columns, which
    // RemoveAllColumns() deletes. Order 0 means descending.
    std::vector<CAttribut*> descending;
    for (CAttribut* attribute : wanted)
        if (const CItemIndex* column = FindColumn(attribute); column && column->GetOrder() == 0)
            descending.push_back(attribute);
    RemoveAllColumns();
    for (CAttribut* attribute : wanted) {
        const bool down = std::find(descending.begin(), descending.end(), attribute) != descending.end();
        // Both sides of the link are restored here, as RemoveAllColumns() has just cut both.
        attribute->InsertDependent(-1, this);
        InsertColumn(-1, attribute, down ? 0 : 1);
    }
}

void CIndex::RemoveAllColumns()
{
    while (m_columns.GetSize() > 0) {
        auto* column = static_cast<CItemIndex*>(m_columns[0]);
        CAttribut* attribute = column->GetAttribute();
        // The attribute is told while its column still exists. A column whose attribute no longer
        // resolves is removed all the same, so the loop always ends.
        if (attribute)
            attribute->RemoveDependent(this);
        PrepareModify();
        m_columns.RemoveAt(0);
        delete column;
    }
}

// Returns the first foreign key, in table order, that knows every column of the index. The key may
// have more: an index on A matches a key on A and B. One unresolved column rules out every key,
// and an index without columns matches the first.
CPatteCle* CIndex::FindCoveringForeignKey() const
{
    CTable* table = GetTable();
    for (int position = table ? table->GetFirstForeignKeyPos() : -1; position >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(position));
        if (!link)
            continue;
        BOOL covered = TRUE;
        for (int i = 0; covered && i < m_columns.GetSize(); ++i) {
            CAttribut* attribute = static_cast<CItemIndex*>(m_columns[i])->GetAttribute();
            covered = attribute && link->FindReferencedAttribute(attribute) != nullptr;
        }
        if (covered)
            return link;
    }
    return nullptr;
}

void CIndex::AttachToKey(CMessageObject* key)
{
    // Leaving the former key first means a null argument ends with no key at all. The columns are
    // not touched; RebuildFromKey() is a separate step.
    SetKey(nullptr);
    if (!key)
        return;
    SetKey(key);
    RegisterWithKey();
}

void CIndex::ResolvePendingKey()
{
    CTable* table = GetTable();
    // A pending primary key is tried first and ends the work once the table has one; otherwise the
    // foreign-key link is looked up by name.
    if (m_bPendingPrimaryKey && table && table->GetPrimaryKey()) {
        SetKey(table->GetPrimaryKey());
        return;
    }
    if (!m_bPendingForeignKey || !m_pDocument)
        return;
    CMessageObject* link = m_pDocument->FindObject(CPatteCle::kTypeCode, m_strPendingLink);
    // The name is kept when no link is found, so a later call can try again.
    if (!link)
        return;
    SetKey(link);
    m_strPendingLink.Empty();
}

// --- Names ----------------------------------------------------------------------------------

CString CIndex::GetDefaultName(const CString& tableName) const
{
    CString middle;
    // Only primary and alternate keys add a middle part. For a primary-key index on table CLIENT
    // the name is the index prefix, "PK_", then CLIENT; foreign-key and simple indexes share the
    // form without a middle.
    switch (GetKind()) {
    case 1: middle = AfxLoadString(CClePrimaire::kDefaultPrefixId); break;
    case 4: middle = GetDLLText(kAlternateKeyText); break;
    default: break;
    }
    return GetDLLText(kIndexPrefixText) + middle + tableName;
}

void CIndex::FollowTableRename(const CString& newTableName)
{
    // Only a name that equals the default for the old table is replaced, so names chosen by the
    // user survive. OwnerName() must still give the old table name when this is called.
    if (ShortName() == GetDefaultName(OwnerName()))
        RenameShortName(GetDefaultName(newTableName));
}

// --- Figures and legacy links ---------------------------------------------------------------

void CIndex::PlaceFigures(CVRObject* source, CObList* list)
{
    CDataItem::PlaceFigures(source, list);
    CMessageObject* key = nullptr;
    // Finds the key of an index read from an old file: 1 takes the table's primary key, 2 a
    // foreign key covering the columns. The table and columns must already have been attached
    // through AttachLinkedObject(), or nothing is found.
    if (m_lLegacyKeyKind == 1) {
        CTable* table = GetTable();
        key = table ? table->GetPrimaryKey() : nullptr;
    } else if (m_lLegacyKeyKind == 2) {
        key = FindCoveringForeignKey();
    }
    if (!key)
        return;
    SetKey(key);
    RegisterWithKey();
    RebuildFromKey();
}

void CIndex::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text)
{
    switch (linkKind) {
    case 37:
        if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
            SetTable(table, TRUE);
        return;
    case kColumnLink:
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object)) {
            // The old link text names the sort order; a descending column says so.
            CString order = text;
            order.TrimLeft();
            // So "0", "DESC" and "d" give order 0, while "1", "ASC" and an empty text give order
            // 1.
            const BOOL descending = order == "0" || (!order.IsEmpty() && (order[0] == 'D' || order[0] == 'd'));
            // A position that does not fit appends instead of failing. The attribute is told only
            // when a column was really added, so a repeated link creates no second entry.
            if (InsertColumn(position < -1 || position > m_columns.GetSize() ? -1 : position, attribute,
                             descending ? 0 : 1))
                attribute->InsertDependent(-1, this);
        }
        return;
    default: CDataItem::AttachLinkedObject(linkKind, object, position, side, text); return;
    }
}

// --- Queries, editions, characteristics -----------------------------------------------------

void CIndex::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    // Only the storage link is answered here, with both storages; missing arguments and other
    // links go to the base class.
    if (!results || !link || link->m_wRole != kStorageLink) {
        CTableItem::CollectLinkedObjects(results, link);
        return;
    }
    results->InsertSortedIfAny(GetStorage());
    results->InsertSortedIfAny(GetTablespace());
}

int CIndex::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    if (kind != kTypeCode)
        return CTableItem::GetCharacteristic(context, kind, code, text, index, formatted);
    auto yesNo = [&](BOOL flag) {
        text = YesNoText(flag);
        return kCaractYesNo;
    };
    switch (code) {
    case kPrimaryKeyIndexCode: return yesNo(GetKind() == 1);
    case kForeignKeyIndexCode: return yesNo(GetKind() == 2);
    case kAscendingCode:
    case kDescendingCode: {
        text.Empty();
        auto* attribute = DYNAMIC_DOWNCAST(CAttribut, context);
        // Without an attribute as context the text stays empty. An attribute that is not a column
        // gets "no" for both ascending and descending.
        if (!attribute)
            return kCaractYesNo;
        const CItemIndex* column = FindColumn(attribute);
        const BOOL ascending = column && column->GetOrder() != 0;
        const BOOL descending = column && column->GetOrder() == 0;
        return yesNo(code == kAscendingCode ? ascending : descending);
    }
    case kUniqueCode: return yesNo(m_bUnique);
    case kOptionCode: text = m_strOption; return kCaractText;
    case kSimpleIndexCode: return yesNo(GetKind() == 3);
    case kAlternateKeyCode: return yesNo(m_bAlternateKey);
    default: return CTableItem::GetCharacteristic(context, kTypeCode, code, text, index, formatted);
    }
}

// Applies an edited value. The primary, foreign and simple key codes act only on "yes": answering
// "no" leaves the current key, since it does not say what should replace it.
void CIndex::SetCharacteristic(WORD code, const CString& text)
{
    const BOOL yes = CompareTextNoCase(text, YesNoText(TRUE)) == 0;
    switch (code) {
    case kPrimaryKeyIndexCode:
        if (yes) {
            CTable* table = GetTable();
            // A table without a primary key passes null, which leaves the index with no key.
            AttachToKey(table ? table->GetPrimaryKey() : nullptr);
        }
        return;
    case kForeignKeyIndexCode:
        if (yes)
            AttachToKey(FindCoveringForeignKey());
        return;
    case kUniqueCode: SetUnique(yes); return;
    case kOptionCode: SetOption(text); return;
    // This clears the key but not the alternate-key flag, so a flagged index still reports kind 4.
    case kSimpleIndexCode:
        if (yes)
            SetKey(nullptr);
        return;
    case kAlternateKeyCode: SetAlternateKey(yes); return;
    default: CDataItem::SetCharacteristic(code, text); return;
    }
}

int CIndex::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results || kind != kColumnLink)
        return CTableItem::EnumerateForEdition(kind, position, query);
    int count = 0;
    // The count goes up once for each storage that resolves, so the result is 0, 1 or 2.
    for (CStorage* storage : {GetStorage(), GetTablespace()})
        if (storage) {
            results->InsertSorted(storage, this);
            ++count;
        }
    return count;
}

CFigure* CIndex::CreateViewer()
{
    return new CViewerIndex;
}

// --- Checks and consolidation ---------------------------------------------------------------

int CIndex::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    // The comparison stands before the "or" so that it runs for every code, even after a
    // difference; swapped, the later codes would be skipped.
    for (WORD code : kConsolidatedCodes)
        differs = CompareEquivalents(code, list) || differs;
    return differs ? 1 : 0;
}

int CIndex::CompareLinksForConsolidation(CObList* list)
{
    BOOL differs = FALSE;
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos && !differs;) {
        auto* other = DYNAMIC_DOWNCAST(CIndex, m_equivalents.GetNext(pos));
        if (!other || other == this)
            continue;
        // Columns are compared by position, so A, B differs from B, A. Different counts settle it
        // at once and keep the index into the other list valid.
        if (other->m_columns.GetSize() != m_columns.GetSize()) {
            differs = TRUE;
            break;
        }
        for (int i = 0; i < m_columns.GetSize() && !differs; ++i) {
            const auto* mine = static_cast<const CItemIndex*>(m_columns[i]);
            const auto* theirs = static_cast<const CItemIndex*>(other->m_columns[i]);
            const CAttribut* a = mine->GetAttribute();
            const CAttribut* b = theirs->GetAttribute();
            // Attributes are matched by name without regard to case, because equivalent indexes
            // refer to different attribute objects. An unresolved attribute on either side counts
            // as a difference.
            differs = mine->GetOrder() != theirs->GetOrder() || !a || !b ||
                      CompareTextNoCase(a->ShortName(), b->ShortName()) != 0;
        }
    }
    return ReportLinkDifference(list, kColumnsLabelId, differs);
}

void CIndex::ListConsolidationEntries(CObList* list)
{
    if (!list)
        return;
    // The list borrows the columns; the index still owns them.
    for (int i = 0; i < m_columns.GetSize(); ++i)
        list->AddTail(m_columns[i]);
}

// Gives each equivalent index this one's columns, matched by attribute name in that index's own
// table. A test run changes nothing and returns FALSE at the first missing attribute. A real run
// skips it and goes on: for columns A, B, C and a table without B, the other index gets A, C and
// the result is FALSE.
BOOL CIndex::ApplyConsolidation(BOOL testOnly)
{
    BOOL passed = TRUE;
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* other = DYNAMIC_DOWNCAST(CIndex, m_equivalents.GetNext(pos));
        if (!other || other == this)
            continue;
        CTable* table = other->GetTable();
        std::vector<std::pair<CAttribut*, LONG>> found;
        for (int i = 0; i < m_columns.GetSize(); ++i) {
            const auto* column = static_cast<const CItemIndex*>(m_columns[i]);
            const CAttribut* mine = column->GetAttribute();
            CAttribut* theirs = mine && table ? table->FindAttribute(mine->ShortName(), TRUE) : nullptr;
            if (!theirs) {
                if (testOnly)
                    return FALSE;
                passed = FALSE;
                continue;
            }
            found.emplace_back(theirs, column->GetOrder());
        }
        if (testOnly)
            continue;
        // The matches are all collected before the old columns go, and each new column is then
        // linked on both sides.
        other->RemoveAllColumns();
        for (const auto& [attribute, order] : found)
            if (other->InsertColumn(-1, attribute, order))
                attribute->InsertDependent(-1, other);
    }
    return passed;
}

// --- Exchange -------------------------------------------------------------------------------

void CIndex::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    // The counter also advances past unresolved columns, so exported positions are the real ones:
    // if the second of three columns does not resolve, 0 and 2 are sent.
    int n = 0;
    for (int position = GetFirstColumnPos(); position >= 0; ++n) {
        const CItemIndex* column = GetNextColumn(position);
        CAttribut* attribute = column ? column->GetAttribute() : nullptr;
        if (!attribute)
            continue;
        CImpexpCaract order;
        // The link is added first because the sort order is attached to what AddLink() returns.
        // Its text is the plain order number, where "0" is descending, as AttachLinkedObject()
        // reads it.
        order.owner = receiver->AddLink(38, this, attribute, -1, n, -1, CString());
        order.code = 60;
        order.text.Format("%ld", static_cast<long>(column->GetOrder()));
        receiver->ReceiveLinkCaract(order);
    }
    CDataItem::ExportLinks(receiver, parent);
}

void CIndex::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CDataItem::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {kOptionCode, kUniqueCode});
}

void CIndex::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    // Exchange uses "1" and "0" instead of the yes and no words of SetCharacteristic(); any text
    // other than "1" clears the flag.
    case kUniqueCode: SetUnique(text == "1"); return;
    case kOptionCode: SetOption(text); return;
    default: CDataItem::ImportCharacteristic(code, text); return;
    }
}

// The texts given here must stay readable by ImportCharacteristic(), so a code added to one
// belongs in the other.
CString CIndex::GetExchangeText(WORD code) const
{
    switch (code) {
    case kUniqueCode: return m_bUnique ? "1" : "0";
    case kOptionCode: return m_strOption;
    default: return CDataItem::GetExchangeText(code);
    }
}
