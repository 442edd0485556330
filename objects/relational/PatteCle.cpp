/*
 * Keeps a referential link between a child table (first end) and a parent table (second end) as an
 * ordered, owned list of couples, each pairing a foreign-key attribute with the attribute it
 * references. Couples and supporting indexes refer to model objects by id and look them up in the
 * document on each use, so a lookup can come back null once an object is gone. Edits call
 * PrepareModify before they touch the lists, then callers rebuild indexes or reset attribute
 * styles. The couples are the common source for index columns, checks, deletion, pasting and
 * consolidation, and the order they stand in matters to several of these.
 */
#include "objects/relational/PatteCle.h"

#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "records/ResultatControle.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/ViewerPatteCle.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/relational/RelationalDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/CleEtrangere.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CCoupleAttributs, CObject, 0)
IMPLEMENT_SERIAL(CPatteCle, CMessageLink, 0)

// --- CCoupleAttributs ----------------------------------------------------------------------

CCoupleAttributs::CCoupleAttributs(CMessageDoc* document, CAttribut* foreignKey, CAttribut* referenced)
    : m_pDocument(document), m_lReferenced(referenced ? referenced->GetId() : 0),
      m_strReferencedName(referenced ? referenced->GetName() : CString()),
      m_lForeignKey(foreignKey ? foreignKey->GetId() : 0)
{
}

// Resolved on each call, never cached: the result is null without a document, for id 0, or when
// the id now names something other than an attribute. Callers must test it.
CAttribut* CCoupleAttributs::GetForeignKeyAttribute() const
{
    return m_pDocument && m_lForeignKey ? DYNAMIC_DOWNCAST(CAttribut, m_pDocument->FindById(m_lForeignKey)) : nullptr;
}

// Null in the same cases as the foreign-key side. The referenced id and the stored referenced name
// are independent, so a couple can know the name while this returns null.
CAttribut* CCoupleAttributs::GetReferencedAttribute() const
{
    return m_pDocument && m_lReferenced ? DYNAMIC_DOWNCAST(CAttribut, m_pDocument->FindById(m_lReferenced)) : nullptr;
}

// An attribute that no longer resolves leaves its side blank, while the text between the two sides
// stays.
CString CCoupleAttributs::GetDescription() const
{
    const CAttribut* foreignKey = GetForeignKeyAttribute();
    const CAttribut* referenced = GetReferencedAttribute();
    return (foreignKey ? foreignKey->GetName() : CString()) + " " + AfxLoadString(5134) + " " +
           (referenced ? referenced->GetName() : CString());
}

// The referenced name travels only through the clipboard, where the ids alone may mean nothing to
// the receiving document; AdjustPastedNames looks the attribute up again by that name. Elsewhere a
// couple is just its two ids.
void CCoupleAttributs::Serialize(CArchive& ar)
{
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        ar << m_lForeignKey << m_lReferenced;
        // The test on the id must match the one in the reading branch. A couple with id 0 writes
        // no name, and reading one anyway would consume the bytes of whatever follows.
        if (clipboard && m_lReferenced != 0) {
            const CAttribut* referenced = GetReferencedAttribute();
            // The current name wins over the stored one, which was taken when the couple was made
            // and does not follow later renames.
            ar << (referenced ? referenced->GetName() : m_strReferencedName);
        }
        return;
    }
    // Both attribute lookups go through this pointer, so a couple read from an archive would
    // resolve to nothing without it.
    m_pDocument = CMessageDoc::OfArchive(ar);
    ar >> m_lForeignKey >> m_lReferenced;
    if (clipboard && m_lReferenced != 0)
        ar >> m_strReferencedName;
}

// --- CPatteCle -----------------------------------------------------------------------------

CPatteCle::CPatteCle()
{
    m_wTypeCode = kTypeCode;
    SetSecondFlag(1);
    PrepareModify();
}

// The couples belong to the link and go with it. Indexes are held as ids, so nothing is deleted
// for them here; DeleteDependents handles them while the document can still be asked.
CPatteCle::~CPatteCle()
{
    for (int i = 0; i < m_couples.GetSize(); ++i)
        delete m_couples[i];
    m_couples.RemoveAll();
}

// The first end is the table that carries the foreign key. Null when that end is unset or is no
// table.
CTable* CPatteCle::GetChildTable() const
{
    return DYNAMIC_DOWNCAST(CTable, GetFirstEnd());
}

CTable* CPatteCle::GetParentTable() const
{
    return DYNAMIC_DOWNCAST(CTable, GetSecondEnd());
}

// The position is moved on before returning, and -1 marks the end. With three couples and a start
// at 0, successive calls leave 1, 2 and -1; a call with -1 returns null and leaves -1.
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

// Null marks an index out of range only, as the list holds no null couples: InsertCouple adds new
// objects and Serialize refuses a null one. Loops bounded by the list size rely on this and use
// the result directly.
CCoupleAttributs* CPatteCle::GetCoupleAt(int index) const
{
    return index >= 0 && index < m_couples.GetSize() ? static_cast<CCoupleAttributs*>(m_couples[index]) : nullptr;
}

CCoupleAttributs* CPatteCle::AddCouple(CAttribut* foreignKey, CAttribut* referenced)
{
    return InsertCouple(foreignKey, referenced, -1);
}

// Any position outside the existing couples appends, including one equal to the size: with two
// couples, -1, 2 and 9 all put the new one third. No test for duplicates is made; HasCouple serves
// callers that need one.
CCoupleAttributs* CPatteCle::InsertCouple(CAttribut* foreignKey, CAttribut* referenced, int position)
{
    // Called ahead of the change, so that the state before it is what an undo brings back.
    PrepareModify();
    auto* couple = new CCoupleAttributs(GetDocument(), foreignKey, referenced);
    if (position < 0 || position >= m_couples.GetSize())
        m_couples.Add(couple);
    else
        m_couples.InsertAt(position, couple);
    return couple;
}

// Deletes the couple as well as its entry, so pointers obtained earlier from GetCoupleAt are dead
// afterwards, and later couples move down by one. An index out of range leaves the link
// unmodified.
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

// Compares ids, so a match is found without resolving each couple. The first couple that
// references the attribute decides, and the result is still null when its foreign-key attribute no
// longer resolves.
CAttribut* CPatteCle::FindForeignKeyAttribute(CAttribut* referenced) const
{
    for (int i = 0; referenced && i < m_couples.GetSize(); ++i) {
        const auto* couple = static_cast<const CCoupleAttributs*>(m_couples[i]);
        if (couple->GetReferencedId() == referenced->GetId())
            return couple->GetForeignKeyAttribute();
    }
    return nullptr;
}

// The reverse lookup of FindForeignKeyAttribute, with the same first-match rule.
CAttribut* CPatteCle::FindReferencedAttribute(CAttribut* foreignKey) const
{
    for (int i = 0; foreignKey && i < m_couples.GetSize(); ++i) {
        const auto* couple = static_cast<const CCoupleAttributs*>(m_couples[i]);
        if (couple->GetForeignKeyId() == foreignKey->GetId())
            return couple->GetReferencedAttribute();
    }
    return nullptr;
}

// Both ids must match within one couple. For A to X and B to Y, the pair A and Y gives FALSE
// although each attribute is used by the link.
BOOL CPatteCle::HasCouple(CAttribut* foreignKey, CAttribut* referenced) const
{
    for (int i = 0; foreignKey && referenced && i < m_couples.GetSize(); ++i) {
        const auto* couple = static_cast<const CCoupleAttributs*>(m_couples[i]);
        if (couple->GetForeignKeyId() == foreignKey->GetId() && couple->GetReferencedId() == referenced->GetId())
            return TRUE;
    }
    return FALSE;
}

// Either list may be null when the caller wants one side. The lists stay parallel: an attribute
// that cannot be resolved is added as a null entry rather than skipped, so the n-th entries of
// both always come from the same couple, and readers must expect nulls.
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

// Steps like GetNextCouple, but null does not mean the end here: an id that no longer resolves to
// an index also gives null while the position moves on. Loops should test the position.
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

// The list stores ids as unsigned values while the document searches by signed ones, hence the
// cast. Null covers a bad position, a link outside any document and an id that is no index.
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

// Returns where the id landed: with two entries, position 2 or -1 appends and gives 2, position 0
// gives 0. An index already listed is added again, which is why callers here ask FindIndex first.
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

// Takes the id out of the list and leaves the index itself alone. Returns its former position, or
// -1 without marking the link as modified when it was not listed.
int CPatteCle::RemoveIndex(CIndex* index)
{
    const int position = FindIndex(index);
    if (position >= 0) {
        PrepareModify();
        m_indexes.RemoveAt(position);
    }
    return position;
}

namespace {

constexpr UINT kForeignKeyPrefix = kIdsForeignKeyPrefix;
constexpr int kIndexPrefix = kDllIndexPrefix;
constexpr int kRestrictText = kDllDeleteRestrict;
constexpr int kCascadeText = kDllDeleteCascade;
constexpr int kSetNullText = kDllDeleteSetNull;

// Cuts at the last dot, so "A.B.C" gives "C" and a name without a dot comes back whole.
CString ShortPart(const CString& name)
{
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : name;
}

// Turns a missing attribute into an empty string, so two unresolved attributes compare as equal in
// the consolidation.
CString ShortOf(const CAttribut* attribute) { return attribute ? attribute->ShortName() : CString(); }

// Any text other than the localized yes, whatever its case, counts as no; an empty text therefore
// clears a flag.
BOOL YesText(const CString& text) { return CompareTextNoCase(text, AfxLoadString(47011)) == 0; }

// Adds a message only when the fault is present and the run has this check switched on for links.
// The fault comes as an argument, so callers evaluate it even for a check that is off.
void CheckIf(CResultatControle* run, CMessageObject* self, short code, BOOL fault)
{
    if (fault && run->IsCheckActive(code, CPatteCle::kTypeCode, 0))
        run->AddMessage(self, code, CString());
}

} // namespace

// Tries the plain name first, then numbered ones: if the base and base_1 are taken, the result is
// base_2. Each suffix is added to the base and not to the previous try, so they do not pile up.
// Without a document the base is returned untested.
CString CPatteCle::MakeNewName(CMessageDoc* document, const CString& parentName)
{
    const CString base = AfxLoadString(kForeignKeyPrefix) + parentName;
    CString name = base;
    for (int n = 1; document && document->FindObject(kTypeCode, name) && n < 0x7FFFFFFF; ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        name = base + suffix;
    }
    return name;
}

// When the name finds no attribute, the couple is still made, with referenced id 0, and keeps the
// name as its only trace of the referenced side.
CCoupleAttributs* CPatteCle::AddCoupleByName(CAttribut* foreignKey, const CString& referencedName, int position)
{
    CMessageDoc* document = GetDocument();
    auto* referenced =
        document ? DYNAMIC_DOWNCAST(CAttribut, document->FindObject(CAttribut::kTypeCode, referencedName)) : nullptr;
    CCoupleAttributs* couple = InsertCouple(foreignKey, referenced, position);
    if (!referenced)
        couple->SetReferencedName(referencedName);
    return couple;
}

// Pairs the lists entry by entry, as GetCoupleLists fills them, and appends. It stops at the end
// of the shorter one: three foreign keys against two referenced attributes give two couples. A
// null entry becomes id 0 in its couple.
void CPatteCle::AddCouplesFromLists(CObList* foreignKeys, CObList* referenced)
{
    if (!foreignKeys || !referenced)
        return;
    POSITION a = foreignKeys->GetHeadPosition();
    POSITION b = referenced->GetHeadPosition();
    while (a && b)
        AddCouple(DYNAMIC_DOWNCAST(CAttribut, foreignKeys->GetNext(a)), DYNAMIC_DOWNCAST(CAttribut, referenced->GetNext(b)));
}

// Removes the first couple that uses the attribute and returns at once, as going on with the same
// counter would skip the couple that moved into its place.
void CPatteCle::RemoveCoupleByForeignKey(CAttribut* attribute)
{
    for (int i = 0; attribute && i < m_couples.GetSize(); ++i)
        if (GetCoupleAt(i)->GetForeignKeyId() == attribute->GetId()) {
            RemoveCoupleAt(i);
            return;
        }
}

void CPatteCle::RemoveCoupleByReferenced(CAttribut* attribute)
{
    for (int i = 0; attribute && i < m_couples.GetSize(); ++i)
        if (GetCoupleAt(i)->GetReferencedId() == attribute->GetId()) {
            // Fetched before the removal, because the couple that knows the id is deleted by it.
            CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute();
            RemoveCoupleAt(i);
            if (foreignKey)
                foreignKey->ResetViewerStyles();
            return;
        }
}

// Making the columns mandatory reaches every one that resolves; making them optional passes over
// the derived ones.
void CPatteCle::SetForeignKeyMandatory(BOOL mandatory)
{
    for (int i = 0; i < m_couples.GetSize(); ++i) {
        CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute();
        // A column that comes from the conceptual model keeps what it was given there.
        if (!foreignKey || (!mandatory && foreignKey->IsDerived()))
            continue;
        foreignKey->SetMandatory(mandatory);
    }
}

// Compares short names without regard to case, so a column that differs from its referenced
// attribute only by its table prefix or by case is not renamed. Couples with an unresolved side
// are ignored.
BOOL CPatteCle::HasRenamedCouple() const
{
    for (int i = 0; i < m_couples.GetSize(); ++i) {
        const CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute();
        const CAttribut* referenced = GetCoupleAt(i)->GetReferencedAttribute();
        if (foreignKey && referenced && CompareTextNoCase(foreignKey->ShortName(), referenced->ShortName()) != 0)
            return TRUE;
    }
    return FALSE;
}

// Puts the couples in the order of the referenced table's primary key. The table is found through
// the first couple rather than the parent end, so nothing happens when that couple's referenced
// attribute does not resolve.
void CPatteCle::SortCouplesByPrimaryKey()
{
    const CAttribut* first = m_couples.GetSize() > 0 ? GetCoupleAt(0)->GetReferencedAttribute() : nullptr;
    const CTable* table = first ? first->GetTable() : nullptr;
    const CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
    if (!key)
        return;
    // Couples made from the key follow it already: nothing changes, nothing
    // is copied. The first member is the attribute just read through the
    // first couple; the others are looked up, as a member that is no
    // attribute any more takes no couple.
    const int count = key->GetAttributeCount();
    // The counts must agree as well: a matching start with a couple too many still needs the pass
    // below, which drops the surplus.
    bool inOrder = count > 0 && m_couples.GetSize() == count && key->GetAttributeId(0) == first->GetId();
    for (int k = 1; inOrder && k < count; ++k) {
        const CAttribut* member = key->GetAttribute(k);
        inOrder = member && GetCoupleAt(k)->GetReferencedId() == member->GetId();
    }
    if (inOrder)
        return;
    PrepareModify();
    // Takes couples out of the list in key order. For key (A, B) and couples referencing B, C, A:
    // A is moved first from the third place, then B from the first, and C stays behind.
    CObArray sorted;
    for (int k = 0; k < key->GetAttributeCount(); ++k) {
        const CAttribut* member = key->GetAttribute(k);
        for (int i = 0; member && i < m_couples.GetSize(); ++i)
            if (GetCoupleAt(i)->GetReferencedId() == member->GetId()) {
                sorted.Add(m_couples[i]);
                // The couple now belongs to the sorted list. It must leave this one, or the
                // deletion of the leftovers would destroy it; this also prevents one couple from
                // serving two members.
                m_couples.RemoveAt(i);
                break;
            }
    }
    // What remains references no key member, or is a second couple on the same member, and is
    // deleted. Sorting can therefore shorten the list.
    for (int i = 0; i < m_couples.GetSize(); ++i)
        delete m_couples[i];
    m_couples.RemoveAll();
    for (int i = 0; i < sorted.GetSize(); ++i)
        m_couples.Add(sorted[i]);
}

// Gives the child a column for each member of the parent's key that has no couple yet. With key
// (A, B) and a couple on A, only B is copied. TRUE means the tables and a non-empty key were
// there, even if nothing had to be added.
BOOL CPatteCle::CompleteFromPrimaryKey()
{
    CTable* parent = GetParentTable();
    CTable* child = GetChildTable();
    CClePrimaire* key = parent ? parent->GetPrimaryKey() : nullptr;
    if (!child || !key || key->GetAttributeCount() == 0)
        return FALSE;
    // Settled once before the loop, which itself adds couples and enlarges the child's key, so
    // that every copy of this pass is treated alike: all join the child's key or none does.
    const BOOL identifying = child->AllKeyAttributesInPrimaryKey(this);
    CClePrimaire* childKey = child->GetPrimaryKey();
    BOOL grewKey = FALSE;
    for (int k = 0; k < key->GetAttributeCount(); ++k) {
        CAttribut* member = key->GetAttribute(k);
        if (!member || FindForeignKeyAttribute(member))
            continue;
        int position = -1;
        CAttribut* copy = member->CopyToTable(child, &position, identifying, !identifying, FALSE, CString(), FALSE);
        if (!copy)
            continue;
        // The copy is the foreign key and the parent's member the referenced side; the argument
        // order is the opposite of the copy's direction.
        AddCouple(copy, member);
        if (identifying && childKey) {
            copy->SetPrimaryKey(childKey);
            childKey->InsertAttribute(-1, copy);
            grewKey = TRUE;
        }
        copy->ResetViewerStyles();
    }
    // Done once after the loop, when the child's key has all its new members, instead of once for
    // each of them.
    if (grewKey)
        child->PropagatePrimaryKey();
    return TRUE;
}

// Builds an index that supports this link and takes its columns from the couples. Null when there
// is no child table or document, or when the document refuses the object.
CIndex* CPatteCle::CreateIndex()
{
    CTable* child = GetChildTable();
    CMessageDoc* document = GetDocument();
    if (!child || !document)
        return nullptr;
    const CString base = GetDLLText(kIndexPrefix) + ShortPart(GetName());
    // The suffix is put on the base before qualification, so the table decides the final form each
    // time and the document is searched for exactly the name the index will get.
    CString name = child->QualifyItemName(base);
    for (UINT n = 1; document->FindObject(CIndex::kTypeCode, name) && n < 0xFFFFFFFF; ++n) {
        CString suffix;
        suffix.Format("_%u", n);
        name = child->QualifyItemName(base + suffix);
    }
    auto* index = new CIndex;
    index->SetName(name);
    // The index has to be in the document before it is linked, since table, key and list entries
    // hold it by id and find it there. If it is refused, it still belongs to this method and is
    // deleted.
    if (!document->AddObject(index)) {
        delete index;
        return nullptr;
    }
    index->SetTable(child, TRUE);
    child->InsertIndex(-1, index);
    // The key must be set before RegisterWithKey, which works on the index's current key, and
    // before RebuildFromKey, which takes the columns from it.
    index->SetKey(this);
    index->RegisterWithKey();
    // Guards against a second entry when the registration has already listed the index.
    if (FindIndex(index) < 0)
        InsertIndex(-1, index);
    index->RebuildFromKey();
    return index;
}

// Runs backwards, so that an entry vanishing during a rebuild does not shift those still to be
// visited. Ids that no longer resolve are passed over.
void CPatteCle::UpdateIndexes()
{
    for (int i = m_indexes.GetSize() - 1; i >= 0; --i)
        if (CIndex* index = GetIndexAt(i))
            index->RebuildFromKey();
}

void CPatteCle::RefreshForeignKeyFigures()
{
    for (int position = GetFirstViewerPosition(); position >= 0;)
        if (auto* figure = DYNAMIC_DOWNCAST(CViewerPatteCle, GetNextViewer(position)))
            figure->EnsureForeignKeyFigures();
}

// Through PrepareModify, so that an edit of the rules is undone with its block.
void CPatteCle::SetPrimaryKeyUpdateRestricted(BOOL flag) { ModifyField(m_lKeyUpdateRestricted, flag); }
void CPatteCle::SetDeletionRule(LONG rule) { ModifyField(m_lDeletionRule, rule); }
void CPatteCle::SetForeignKeyUpdateAllowed(BOOL flag) { ModifyField(m_lForeignKeyUpdate, flag); }
void CPatteCle::SetNullAllowed(BOOL flag) { ModifyField(m_lNullAllowed, flag); }
void CPatteCle::SetChildInsertionForbidden(BOOL flag) { ModifyField(m_lInsertionForbidden, flag); }
void CPatteCle::SetMandatory(BOOL flag) { ModifyField(m_lMandatory, flag); }
void CPatteCle::SetDeleteForeignKeyAttributes(BOOL flag) { ModifyField(m_lDeleteAttributes, flag); }

// --- Archive --------------------------------------------------------------------------------

void CPatteCle::Serialize(CArchive& ar)
{
    CMessageLink::Serialize(ar);
    const WORD version = ar.GetFileVersion();
    // One table of fields serves writing and reading, so the two cannot drift apart. Its order is
    // the archive format and must not change; each value is stored in 16 bits although the field
    // is wider.
    LONG* const words[] = {&m_lKeyUpdateRestricted, &m_lDeletionRule,       &m_lForeignKeyUpdate,
                           &m_lNullAllowed,         &m_lInsertionForbidden, &m_lDeleteAttributes};
    // An older version is written as its reader expects, so that a model saved
    // for it reads back without stray bytes.
    if (ar.IsStoring()) {
        for (LONG* word : words)
            ar << static_cast<WORD>(*word);
        if (version >= kFirstVersionWithAliases)
            ar << static_cast<WORD>(m_lMandatory) << m_strAlias;
        // Couples and indexes are stored as ids and so exist only in versions that have them. For
        // an older version the record ends before them, on both the writing and the reading side.
        if (version >= kFirstVersionWithObjectIds) {
            ar.WriteCount(static_cast<DWORD>(m_couples.GetSize()));
            for (int i = 0; i < m_couples.GetSize(); ++i)
                ar.WriteObject(m_couples[i]);
            m_indexes.Serialize(ar);
        }
        return;
    }
    for (LONG* word : words) {
        WORD value = 0;
        ar >> value;
        *word = value;
    }
    if (version >= kFirstVersionWithAliases) {
        WORD mandatory = 0;
        ar >> mandatory >> m_strAlias;
        m_lMandatory = mandatory;
    }
    // Returns before the lists are touched: an older file says nothing about couples or indexes,
    // and reading on would take the next object's bytes.
    if (version < kFirstVersionWithObjectIds)
        return;
    // The list is replaced and not extended; couples already held are owned and must be deleted
    // before their pointers are dropped.
    for (int i = 0; i < m_couples.GetSize(); ++i)
        delete m_couples[i];
    m_couples.RemoveAll();
    const DWORD count = ar.ReadCount();
    // Checked before the loop, so that a damaged count is not simply trusted as the number of
    // objects to read.
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i) {
        CObject* couple = ar.ReadOwnedObject(RUNTIME_CLASS(CCoupleAttributs));
        // A null couple must not enter the list, as the other methods use entries without testing
        // them.
        if (!couple)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        m_couples.Add(couple);
    }
    m_indexes.Serialize(ar);
}

// --- Deletion -------------------------------------------------------------------------------

WORD CPatteCle::DeleteDependents(WORD mode)
{
    CMessageDoc* document = GetDocument();
    while (m_indexes.GetSize() > 0) {
        const int last = m_indexes.GetSize() - 1;
        // Remembered because deleting the index may already take its entry out of this list.
        const DWORD id = m_indexes[last];
        if (CIndex* index = GetIndexAt(last); index && document)
            document->DeleteObject(index, 99);
        // Removes the entry by hand if it is still there, for instance when the id resolves to
        // nothing. Without this the loop would meet the same entry forever. The id is compared so
        // that a different entry now in last place is not dropped by mistake.
        if (m_indexes.GetSize() == last + 1 && m_indexes[last] == id)
            m_indexes.RemoveAt(last);
    }
    BOOL remove = TRUE;
    if (mode == 1) {
        remove = m_lDeleteAttributes != 0;
    } else if (mode == 0) {
        CObList selection;
        CVuePartielle* subModel = document ? document->GetShownSubModel() : nullptr;
        for (int position = subModel ? subModel->GetFirstSelectedPosition() : -1; position >= 0;)
            if (CFigure* figure = subModel->GetNextSelected(position); figure && figure->GetModelObject())
                selection.AddTail(figure->GetModelObject());
        CTable* child = GetChildTable();
        // No question is asked when the child table is itself selected, or when no attribute
        // outside the selection would be lost. The removal flag then stays TRUE.
        if (!(child && selection.Find(child)) && !CanKeepForeignKeyAttributes(&selection)) {
            CObList attached;
            for (int i = 0; i < m_couples.GetSize(); ++i) {
                CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute();
                CTable* table = foreignKey ? foreignKey->GetTable() : nullptr;
                // Lists just the attributes at stake: one that another foreign key also uses
                // counts 2 or more and survives in any case.
                if (foreignKey && (!table || table->CountForeignKeysWith(foreignKey) < 2))
                    attached.AddTail(foreignKey);
            }
            CRelationalDialogHost* host = GetRelationalDialogHost();
            // Without a dialog host the attributes are kept, the same as any answer other than the
            // two deletions. The second deletion answer also changes the mode to 2, which both the
            // attribute deletion and the base class then receive.
            switch (host ? host->AskDeleteAttached(this, attached) : CRelationalDialogHost::kKeepAttached) {
            case CRelationalDialogHost::kDeleteAttached: break;
            case CRelationalDialogHost::kDeleteAllAttached: mode = 2; break;
            default: remove = FALSE; break;
            }
        }
    }
    DeleteForeignKeyAttributes(mode, remove);
    return CMessageLink::DeleteDependents(mode);
}

// TRUE when deleting the link would cost no attribute beyond the selected ones: each is
// unresolved, shared with another foreign key, or in the selection. A null selection counts as
// empty.
BOOL CPatteCle::CanKeepForeignKeyAttributes(CObList* selection) const
{
    for (int i = 0; i < m_couples.GetSize(); ++i) {
        CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute();
        const CTable* table = foreignKey ? foreignKey->GetTable() : nullptr;
        if (foreignKey && (!table || table->CountForeignKeysWith(foreignKey) < 2) &&
            !(selection && selection->Find(foreignKey)))
            return FALSE;
    }
    return TRUE;
}

// Empties the couple list in every case; the flag decides only what becomes of the attributes. A
// column used by this link alone goes, while one counted in two foreign keys stays.
void CPatteCle::DeleteForeignKeyAttributes(WORD mode, BOOL remove)
{
    CMessageDoc* document = GetDocument();
    CObList keyTables;
    CObList kept;
    while (m_couples.GetSize() > 0) {
        CAttribut* foreignKey = GetCoupleAt(0)->GetForeignKeyAttribute();
        CTable* table = foreignKey ? foreignKey->GetTable() : nullptr;
        // Counted while the couple is still there: below 2, only this link uses it.
        const BOOL goes = remove && foreignKey && (!table || table->CountForeignKeysWith(foreignKey) < 2);
        // The couple goes before its attribute, so the attribute's own deletion no longer finds
        // this link using it.
        RemoveCoupleAt(0);
        if (!foreignKey)
            continue;
        if (goes) {
            // Must be read before the attribute is deleted. Each table whose key loses a member is
            // noted once, and its figures are refreshed after the loop rather than for every
            // attribute.
            if (table && foreignKey->IsInPrimaryKey() && !keyTables.Find(table))
                keyTables.AddTail(table);
            if (document)
                document->DeleteObject(foreignKey, static_cast<SHORT>(mode));
        } else if (!kept.Find(foreignKey)) {
            // Surviving attributes have their styles reset only after the loop, when none of this
            // link's couples remain.
            kept.AddTail(foreignKey);
        }
    }
    if (CDiagramState* state = GetFirstDiagramState(document))
        for (POSITION pos = keyTables.GetHeadPosition(); pos;)
            state->RefreshObjectFigures(keyTables.GetNext(pos));
    for (POSITION pos = kept.GetHeadPosition(); pos;)
        static_cast<CAttribut*>(kept.GetNext(pos))->ResetViewerStyles();
}

// --- Model object ---------------------------------------------------------------------------

void CPatteCle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteCle;
    CMessageLink::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CPatteCle, *copy);
    if (!target)
        return;
    target->m_lKeyUpdateRestricted = m_lKeyUpdateRestricted;
    target->m_lDeletionRule = m_lDeletionRule;
    target->m_lForeignKeyUpdate = m_lForeignKeyUpdate;
    target->m_lNullAllowed = m_lNullAllowed;
    target->m_lInsertionForbidden = m_lInsertionForbidden;
    target->m_lDeleteAttributes = m_lDeleteAttributes;
    target->m_lMandatory = m_lMandatory;
    target->m_strAlias = m_strAlias;
    target->m_lSource = m_lSource;
    // Copying onto itself has to stop here, as the next step would delete the couples it is about
    // to copy.
    if (!withIdentity || target == this)
        return;
    for (int i = 0; i < target->m_couples.GetSize(); ++i)
        delete target->m_couples[i];
    target->m_couples.RemoveAll();
    for (int i = 0; i < m_couples.GetSize(); ++i) {
        const CCoupleAttributs* couple = GetCoupleAt(i);
        // New couples are made, since each link deletes its own. They take the target's document
        // and the raw ids, so even a couple that does not resolve at present is carried over, name
        // included.
        auto* same = new CCoupleAttributs;
        same->SetDocument(target->GetDocument());
        same->SetForeignKeyId(couple->GetForeignKeyId());
        same->SetReferencedId(couple->GetReferencedId());
        same->SetReferencedName(couple->GetReferencedName());
        target->m_couples.Add(same);
    }
    target->m_indexes.Copy(m_indexes);
}

void CPatteCle::SetAlias(const CString& alias)
{
    ModifyField(m_strAlias, alias);
}

// The role of the link picks the answer: 10 the foreign-key attributes, 67 their table, 157 the
// referenced table. Both tables are read from the attributes of the first couple and not from the
// link's ends, so a link without couples yields none.
void CPatteCle::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    const CCoupleAttributs* first = GetCoupleAt(0);
    switch (link->m_wRole) {
    case 10:
        for (int i = 0; i < m_couples.GetSize(); ++i)
            if (CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute())
                results->InsertSorted(foreignKey);
        return;
    case 67:
        if (CAttribut* foreignKey = first ? first->GetForeignKeyAttribute() : nullptr; foreignKey && foreignKey->GetTable())
            results->InsertSorted(foreignKey->GetTable());
        return;
    case 157:
        if (CAttribut* referenced = first ? first->GetReferencedAttribute() : nullptr; referenced && referenced->GetTable())
            results->InsertSorted(referenced->GetTable());
        return;
    default: return;
    }
}

int CPatteCle::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // Both kinds answer through the link: the legacy foreign key and this one.
    if (kind != kTypeCode && kind != CCleEtrangere::kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    switch (code) {
    case 5: text = GetLabel(); return kCaractText;
    case 6: text = m_strAlias; return kCaractText;
    case 32: text = YesNoText(m_lMandatory != 0); return kCaractYesNo;
    case 97: text = YesNoText(m_lKeyUpdateRestricted != 0); return kCaractYesNo;
    case 98: text = YesNoText(m_lForeignKeyUpdate != 0); return kCaractYesNo;
    case 99: text = YesNoText(m_lNullAllowed != 0); return kCaractYesNo;
    case 300: text = YesNoText(m_lInsertionForbidden != 0); return kCaractYesNo;
    // The stored rule is a number, shown as localized text. A value outside the three known ones
    // shows as empty.
    case 301:
        switch (m_lDeletionRule) {
        case kRestrict: text = GetDLLText(kRestrictText); break;
        case kCascade: text = GetDLLText(kCascadeText); break;
        case kSetNull: text = GetDLLText(kSetNullText); break;
        default: text.Empty(); break;
        }
        return kCaractText;
    default: return CMessageObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

// Sets a property from its displayed text, with the codes that GetCharacteristic reads, plus 1 for
// the name. Unknown codes go to the base class.
void CPatteCle::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 1: {
        const CString oldName = GetName();
        // An exact comparison, so a mere change of case still counts as a rename.
        if (text == oldName)
            return;
        CMessageDoc* document = GetDocument();
        // Another link's name is refused; a case variant of its own is not another's.
        if (CompareTextNoCase(text, oldName) != 0 && document) {
            CMessageObject* other = document->FindObject(kTypeCode, text);
            if (other && other != this)
                return;
        }
        SetName(text);
        // Follows SetName, because the document is given the old name and finds the new one on the
        // object.
        if (document)
            document->RenameObject(this, oldName);
        return;
    }
    case 5: SetLabel(text); return;
    case 6: SetAlias(text); return;
    case 32: PrepareModify(); m_lMandatory = YesText(text); return;
    case 97: PrepareModify(); m_lKeyUpdateRestricted = YesText(text); return;
    case 98: PrepareModify(); m_lForeignKeyUpdate = YesText(text); return;
    case 99: PrepareModify(); m_lNullAllowed = YesText(text); return;
    case 300: PrepareModify(); m_lInsertionForbidden = YesText(text); return;
    // Must mirror the texts given out by GetCharacteristic. The comparison is exact, and any other
    // text, an empty one included, falls back to restrict.
    case 301:
        PrepareModify();
        if (text == GetDLLText(kCascadeText))
            m_lDeletionRule = kCascade;
        else if (text == GetDLLText(kSetNullText))
            m_lDeletionRule = kSetNull;
        else
            m_lDeletionRule = kRestrict;
        return;
    default: CMessageLink::SetCharacteristic(code, text); return;
    }
}

// The position is used here as a selector and is not advanced: for tables only 35 and 42 give the
// parent. The return value is the number of objects offered, so a foreign key that does not
// resolve is not counted.
int CPatteCle::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    int count = 0;
    if (kind == CTable::kTypeCode && (position == 35 || position == 42)) {
        if (CTable* parent = GetParentTable()) {
            results->InsertSorted(parent, this);
            ++count;
        }
    } else if (kind == CAttribut::kTypeCode) {
        for (int i = 0; i < m_couples.GetSize(); ++i)
            if (CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute()) {
                results->InsertSorted(foreignKey, this);
                ++count;
            }
    }
    return count;
}

// Rebuilds the link from relations read one at a time: 154 gives the child end, 155 the parent
// end. For 156 the object is the foreign-key attribute and the text names the referenced one,
// which may not exist yet; AddCoupleByName then keeps its name.
void CPatteCle::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString& text)
{
    if (!object)
        return;
    switch (linkKind) {
    case 33: m_strKeyObjectName = object->GetName(); return;
    case 154: SetFirstEnd(object); return;
    case 155: SetSecondEnd(object); return;
    case 156:
        if (auto* foreignKey = DYNAMIC_DOWNCAST(CAttribut, object))
            AddCoupleByName(foreignKey, text, position);
        return;
    default: return;
    }
}

// Turns the couples and indexes of a pasted link into those of the target document. Referenced
// attributes are found by name in the target's parent table, foreign keys and indexes through the
// map from old ids to new objects. If the target is this link, its couples are rewritten in place;
// otherwise the target is emptied and given new ones.
void CPatteCle::AdjustPastedNames(CMapIdToOb* oldToNew, CMessageObject* target, const CString& name)
{
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, target);
    if (!oldToNew || !link)
        return;
    const BOOL self = link == this;
    if (!self) {
        link->RemoveAllCouples();
        while (link->GetIndexCount() > 0) {
            const DWORD id = link->m_indexes[0];
            if (CIndex* index = link->GetIndexAt(0))
                index->SetKey(nullptr);
            // SetKey may already have taken the index off the list. An entry still there, such as
            // an id that resolves to nothing, is removed here so that the loop ends.
            if (link->GetIndexCount() > 0 && link->m_indexes[0] == id)
                link->m_indexes.RemoveAt(0);
        }
    }
    VRLongDWordArray setAside;
    // These ids belong to the source document. They are put aside and the list cleared, so that
    // none is looked up in the new document, where the same number may be another object.
    setAside.Copy(m_indexes);
    m_indexes.RemoveAll();
    CTable* parent = link->GetParentTable();
    for (int i = 0; i < m_couples.GetSize();) {
        CCoupleAttributs* couple = GetCoupleAt(i);
        const CString referencedName = couple->GetReferencedName();
        CAttribut* found = nullptr;
        if (parent && !referencedName.IsEmpty()) {
            // The full name is tried first, then the part after the last dot, as the parent table
            // may bear another name here: "T1.CODE" can still match CODE.
            found = parent->FindAttribute(referencedName, FALSE);
            if (!found)
                found = parent->FindAttribute(ShortPart(referencedName), TRUE);
        }
        CObject* mapped = nullptr;
        auto* foreignKey =
            oldToNew->Lookup(couple->GetForeignKeyId(), mapped) ? DYNAMIC_DOWNCAST(CAttribut, mapped) : nullptr;
        // A couple needs both sides. When the foreign key was not pasted along or the parent has
        // no such attribute, it is dropped, and the counter stays put because the next couple
        // moves into its place.
        if (!found || !foreignKey) {
            RemoveCoupleAt(i);
            continue;
        }
        if (self) {
            // Set with the new ids, as the couple resolves them through its own document pointer.
            couple->SetDocument(GetDocument());
            couple->SetReferencedId(found->GetId());
            couple->SetReferencedName(found->GetName());
            couple->SetForeignKeyId(foreignKey->GetId());
        } else {
            link->AddCouple(foreignKey, found);
        }
        ++i;
    }
    if (!self)
        return;
    CMessageDoc* document = GetDocument();
    CString unique = name;
    CObList links;
    if (document)
        document->CollectObjectsOfType(kTypeCode, &links);
    // The pasted link itself may already be listed under the name.
    const auto takenByAnother = [&](const CString& candidate) {
        for (POSITION pos = links.GetHeadPosition(); pos;) {
            const auto* other = static_cast<const CMessageObject*>(links.GetNext(pos));
            if (other != this && CompareTextNoCase(other->GetName(), candidate) == 0)
                return true;
        }
        return false;
    };
    // Numbers the requested name until no other link has it, ignoring case: with FK and FK_1
    // taken, the result is FK_2.
    for (int n = 1; n < 0x7FFFFFFF && takenByAnother(unique); ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        unique = name + suffix;
    }
    if (unique != GetName()) {
        const CString oldName = GetName();
        SetName(unique);
        if (document)
            document->RenameObject(this, oldName);
    }
    // Comes last, because each index takes its columns from the couples, which have their final
    // ids only now. Indexes that were not pasted along have no entry in the map and are left out.
    for (int i = 0; i < setAside.GetSize(); ++i) {
        CObject* mapped = nullptr;
        auto* index = oldToNew->Lookup(static_cast<LONG>(setAside[i]), mapped) ? DYNAMIC_DOWNCAST(CIndex, mapped)
                                                                             : nullptr;
        if (!index)
            continue;
        if (FindIndex(index) < 0)
            InsertIndex(-1, index);
        index->SetKey(this);
        index->RebuildFromKey();
    }
}

int CPatteCle::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                  CWnd* parent)
{
    (void)parent;
    // The two tables are parallel, title and template standing at the same place; a new page needs
    // an entry in both.
    static constexpr UINT kTitles[] = {1073, 5160};
    static constexpr UINT kTemplates[] = {14037, 5090};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// --- Checks ---------------------------------------------------------------------------------

int CPatteCle::RunChecks(CResultatControle* run)
{
    const int result = CMessageLink::RunChecks(run);
    if (!run)
        return result;
    CheckIf(run, this, 48, m_couples.GetSize() == 0);
    CheckIf(run, this, 2, m_strAlias.IsEmpty());
    if (CMessageDoc* document = GetDocument(); document && !m_strAlias.IsEmpty()) {
        // A copy, since the check takes a pointer to a modifiable string and the link's alias must
        // not be altered by it.
        CString alias = m_strAlias;
        CheckIf(run, this, 42,
                !document->CheckObjectAlias(static_cast<short>(document->GetModelKind()), nullptr, &alias, FALSE));
    }
    CheckIf(run, this, 3, GetLabel().IsEmpty());
    BOOL mandatoryColumn = FALSE;
    for (int i = 0; i < m_couples.GetSize(); ++i)
        if (const CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute(); foreignKey && foreignKey->IsMandatory())
            mandatoryColumn = TRUE;
    // The fault is a link that is optional while at least one of its columns is mandatory; one
    // such column among several is enough.
    CheckIf(run, this, 104, m_lMandatory == 0 && mandatoryColumn);
    for (int i = 0; i < m_couples.GetSize(); ++i) {
        const CAttribut* foreignKey = GetCoupleAt(i)->GetForeignKeyAttribute();
        const CAttribut* referenced = GetCoupleAt(i)->GetReferencedAttribute();
        CWordArray differences;
        // The comparison delivers the check codes of the differences, each reported separately. A
        // couple with an unresolved side has nothing to compare.
        if (!foreignKey || !referenced || !CompareDataItemDefinitions(foreignKey, referenced, &differences))
            continue;
        for (int d = 0; d < differences.GetSize(); ++d)
            CheckIf(run, this, static_cast<short>(differences[d]), TRUE);
    }
    // The couples must follow the parent's key, attribute for attribute, and cover it.
    const CTable* parent = GetParentTable();
    const CClePrimaire* key = parent ? parent->GetPrimaryKey() : nullptr;
    const int keyCount = key ? key->GetAttributeCount() : 0;
    int step = 0;
    // Counts the leading couples that match the key: key (A, B, C) with couples on A and B stops
    // at 2. A missing key gives a count of 0, so the loop ends before the key is used, and a
    // member that does not resolve stops it too.
    while (step < m_couples.GetSize() && step < keyCount && key->GetAttribute(step) &&
           GetCoupleAt(step)->GetReferencedId() == key->GetAttribute(step)->GetId())
        ++step;
    CheckIf(run, this, 103, (step == m_couples.GetSize()) != (step == keyCount));
    return result;
}

// --- Consolidation --------------------------------------------------------------------------

int CPatteCle::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMessageLink::CompareForConsolidation(list);
    for (WORD code : {6, 5, 7, 8, 9, 32, 97, 98, 99, 300, 301})
        differs = CompareEquivalents(code, list) || differs;
    return differs;
}

int CPatteCle::CompareLinksForConsolidation(CObList* list)
{
    const BOOL differs = CouplesDifferFromCounterparts();
    return ReportLinkDifference(list, kDllAttributePairsLabel, differs);
}

// The list receives the link's own couples, not copies; they still belong to the link.
void CPatteCle::ListConsolidationEntries(CObList* list)
{
    for (int i = 0; list && i < m_couples.GetSize(); ++i)
        list->AddTail(m_couples[i]);
}

// Carries the couples over to each counterpart. A FALSE can come only from a test, as
// MergeCouplesInto returns TRUE on every path that applies changes.
BOOL CPatteCle::ApplyConsolidation(BOOL testOnly)
{
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* counterpart = DYNAMIC_DOWNCAST(CPatteCle, m_equivalents.GetNext(pos));
        if (counterpart && counterpart != this && !MergeCouplesInto(counterpart, testOnly))
            return FALSE;
    }
    return TRUE;
}

void CPatteCle::ExportLinks(CImpexpTarget*, LPARAM) {}

CFigure* CPatteCle::CreateViewer()
{
    return new CViewerPatteCle;
}

// Compares by position and short name, ignoring case and table names. The same couples in another
// order therefore count as different, as does another number of couples.
BOOL CPatteCle::CouplesDifferFromCounterparts() const
{
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        const auto* counterpart = DYNAMIC_DOWNCAST(CPatteCle, m_equivalents.GetNext(pos));
        if (!counterpart || counterpart == this)
            continue;
        if (counterpart->GetCoupleCount() != GetCoupleCount())
            return TRUE;
        for (int i = 0; i < GetCoupleCount(); ++i) {
            const CCoupleAttributs* mine = GetCoupleAt(i);
            const CCoupleAttributs* theirs = counterpart->GetCoupleAt(i);
            if (CompareTextNoCase(ShortOf(mine->GetForeignKeyAttribute()), ShortOf(theirs->GetForeignKeyAttribute())) != 0 ||
                CompareTextNoCase(ShortOf(mine->GetReferencedAttribute()), ShortOf(theirs->GetReferencedAttribute())) != 0)
                return TRUE;
        }
    }
    return FALSE;
}

// Rebuilds the counterpart's couples from attributes of the same short names in its own document.
// In a test nothing is changed, and FALSE says that something needed is missing there. When
// applying, missing items are passed over: if one of three couples has no match, the counterpart
// ends with two.
BOOL CPatteCle::MergeCouplesInto(CPatteCle* counterpart, BOOL testOnly)
{
    CTable* parent = GetParentTable();
    CMessageDoc* theirDocument = counterpart ? counterpart->GetDocument() : nullptr;
    if (!parent || !theirDocument)
        return !testOnly;
    CTable* theirParent = counterpart->GetParentTable();
    if (!theirParent || CompareTextNoCase(theirParent->GetName(), parent->GetName()) != 0) {
        auto* table = DYNAMIC_DOWNCAST(CTable, theirDocument->FindObject(CTable::kTypeCode, parent->GetName()));
        if (!table)
            return !testOnly;
        if (!testOnly) {
            // The counterpart points to a parent of another name, so it is moved to the table
            // named like this link's parent, and that table is told of the reference.
            counterpart->SetSecondEnd(table);
            table->InsertReference(-1, counterpart, 2);
        }
        // Set in a test as well, so that the attributes are searched in the table the counterpart
        // would have after the merge.
        theirParent = table;
    }
    CTable* theirChild = counterpart->GetChildTable();
    std::vector<std::pair<CAttribut*, CAttribut*>> pairs;
    for (int i = 0; i < GetCoupleCount(); ++i) {
        const CCoupleAttributs* couple = GetCoupleAt(i);
        CAttribut* foreignKey =
            theirChild ? theirChild->FindAttribute(ShortOf(couple->GetForeignKeyAttribute()), TRUE) : nullptr;
        CAttribut* referenced = theirParent->FindAttribute(ShortOf(couple->GetReferencedAttribute()), TRUE);
        if (!foreignKey || !referenced) {
            if (testOnly)
                return FALSE;
            continue;
        }
        // The pairs are collected first and applied later, so a test can run through all of them
        // before the counterpart loses a single couple.
        pairs.emplace_back(foreignKey, referenced);
    }
    if (testOnly)
        return TRUE;
    counterpart->RemoveAllCouples();
    for (auto& [foreignKey, referenced] : pairs) {
        counterpart->AddCouple(foreignKey, referenced);
        foreignKey->ResetViewerStyles();
    }
    return TRUE;
}
