/*
 * Keeps the links between model objects and the ordered lists through which an object reaches its
 * servants and its links. A link holds the ids of its two ends and a list holds ids; both look the
 * objects up in the document at each use, so an id that no longer resolves gives null and the
 * walks pass over it. Changing an end takes the link off the former end, and deleting a link
 * clears both ends the same way. The queries further down walk a list and judge each link by its
 * ends, its flags and its cardinality, to answer for relationships, constraints, inheritances and
 * rules.
 */
#include "foundation/LinksList.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/DiagramState.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/Regle.h"
#include "objects/relational/Attribut.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "objects/conceptual/Legs.h"

#include <set>

// Differences between file versions are handled inside Serialize through GetFileVersion; the
// schema number stays 0 for these classes.
IMPLEMENT_SERIAL(CMessageLink, CMessageObject, 0)
IMPLEMENT_SERIAL(CServantsList, CObject, 0)
IMPLEMENT_SERIAL(CListeDataItems, CServantsList, 0)
IMPLEMENT_SERIAL(CListeInformations, CListeDataItems, 0)
IMPLEMENT_SERIAL(CListeProprietes, CListeDataItems, 0)
IMPLEMENT_SERIAL(CLinksList, CObject, 0)

namespace {

// Both families keep their ids the same way; these are the one copy of it.

CMessageObject* Resolve(const CMessageDoc* document, LONG id)
{
    // Id 0 stands for "no object" and is never looked up, and a link or list without a document
    // resolves nothing.
    return document && id != 0 ? document->FindById(id) : nullptr;
}

// -1 marks the end of a walk, which is why the loops over a list run while the position is 0 or
// more.
int FirstPosition(const CDWordArray& ids) { return ids.GetSize() > 0 ? 0 : -1; }

// Returns the object at the position and moves the position on, to -1 after the last id: with two
// ids it goes 0, 1, -1. A null result may be an id in the middle that does not resolve, so a loop
// must test the position, not the object, to know when to stop.
CMessageObject* NextObject(const CMessageDoc* document, const CDWordArray& ids, int& position)
{
    if (position < 0 || position >= ids.GetSize())
        return nullptr;
    CMessageObject* object = Resolve(document, static_cast<LONG>(ids[position]));
    ++position;
    if (position >= ids.GetSize())
        position = -1;
    return object;
}

// Returns the index the id ends up at, or -1 when nothing was inserted. With three ids, position
// -1 or 3 appends and returns 3, position 1 shifts the last two and returns 1, and position 5 is
// refused.
int InsertIdAt(CDWordArray& ids, int position, LONG id)
{
    // An id is entered once at most, so RemoveIdFrom has to remove only one occurrence.
    if (FindInDWordArray(ids, static_cast<DWORD>(id)) >= 0)
        return -1;
    const int count = ids.GetSize();
    if (position == -1 || position == count) {
        ids.Add(static_cast<DWORD>(id));
        return count;
    }
    if (position < 0 || position > count)
        return -1;
    ids.InsertAt(position, static_cast<DWORD>(id));
    return position;
}

// Returns the index the id had before its removal, or -1 when it was not in the list.
int RemoveIdFrom(CDWordArray& ids, LONG id)
{
    const int index = FindInDWordArray(ids, static_cast<DWORD>(id));
    if (index >= 0)
        ids.RemoveAt(index);
    return index;
}

} // namespace

// --- CMessageLink -------------------------------------------------------------------------

namespace {

// Characteristic codes that a link handles itself; other codes go on to CMessageObject.
constexpr WORD kLinkLabel = 42;
constexpr WORD kLinkMark = 56;

void DeleteOldRecords(CObList& records)
{
    // GetNext moves the position on before the record is deleted. The list still holds the deleted
    // pointers until RemoveAll.
    for (POSITION pos = records.GetHeadPosition(); pos;)
        delete records.GetNext(pos);
    records.RemoveAll();
}

// The sub-model that a placement entry names by its code.
CVuePartielle* SubModelOfEntry(const CMessageDoc* document, CObject* placementEntry)
{
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    // The entry's code is one less than the id the document searches by: code 0 names sub-model 1.
    return entry && document ? document->GetSubModelById(static_cast<SHORT>(entry->GetSubModelCode() + 1)) : nullptr;
}

// The sub-model of the document's active view.
CVuePartielle* ActiveSubModel(const CMessageDoc* document)
{
    // Null when the document has no diagram state, which callers take as "no active sub-model".
    const CDiagramState* state = GetFirstDiagramState(document);
    return state ? state->GetActiveSubModel() : nullptr;
}

} // namespace

// The link still owns the old display records that no placed figure has taken.
CMessageLink::~CMessageLink() { DeleteOldRecords(m_oldRecords); }

CMessageObject* CMessageLink::GetFirstEnd() const { return Resolve(m_pDocument, m_lFirstEnd); }
CMessageObject* CMessageLink::GetSecondEnd() const { return Resolve(m_pDocument, m_lSecondEnd); }

// Tells the former end to forget the link, but does not enter the link in the new end's list; that
// is left to the caller. Null clears the end.
void CMessageLink::SetFirstEnd(CMessageObject* end)
{
    const LONG id = end ? end->GetId() : 0;
    // Leaves before PrepareModify, so setting the same end again records no change.
    if (id == m_lFirstEnd)
        return;
    PrepareModify();
    // The former end is told while m_lFirstEnd still holds its id. The number 1 says which end the
    // link had there; SetSecondEnd passes 2.
    if (CMessageObject* former = GetFirstEnd())
        former->RemoveReference(this, 1);
    m_lFirstEnd = id;
}

void CMessageLink::SetSecondEnd(CMessageObject* end)
{
    const LONG id = end ? end->GetId() : 0;
    if (id == m_lSecondEnd)
        return;
    PrepareModify();
    // As for the first end, this must come before the id is overwritten, since GetSecondEnd
    // resolves the stored id.
    if (CMessageObject* former = GetSecondEnd())
        former->RemoveReference(this, 2);
    m_lSecondEnd = id;
}

void CMessageLink::SetLabel(const CString& label)
{
    ModifyField(m_strLabel, label);
}

void CMessageLink::SetMainLeg(CDiagramState* state, int flag)
{
    // The flags are compared as yes or no, so going from 1 to another nonzero value changes
    // nothing and repaints nothing.
    if ((m_nSecondFlag != 0) == (flag != 0))
        return;
    PrepareModify();
    m_nSecondFlag = flag;
    // The link's figures gain or lose the arrowhead at the second end: they
    // are laid out and painted again, whoever changed the flag.
    if (state)
        state->RefreshObjectFigures(this);
}

// Reads and writes in one fixed order, which both branches must keep. Loading follows the file's
// version: newer files hold the ids of the ends, older ones hold display records from which
// InitPlacedFigure later rebuilds the figures.
void CMessageLink::Serialize(CArchive& ar)
{
    CMessageObject::Serialize(ar);
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        // The display word's place is kept as 0: figures own their display now.
        ar << m_strLabel << static_cast<WORD>(m_nFirstFlag) << static_cast<WORD>(m_nSecondFlag) << static_cast<WORD>(0)
           << m_lFirstEnd << m_lSecondEnd;
        return;
    }
    WORD first = 0;
    WORD second = 0;
    ar >> m_strLabel >> first >> second;
    m_nFirstFlag = first;
    m_nSecondFlag = second;
    // The word is read only where the file has it; reading it from an earlier file would shift
    // every field after it. InitPlacedFigure uses it to decide whether arrows show.
    if (version >= kFirstVersionWithLinkDisplay) {
        WORD display = 0;
        ar >> display;
        m_nLegacyDisplayWord = display;
    }
    // Moves the mark to the second flag, with the pair read as (first, second): (0,1) becomes
    // (0,0), (1,1) becomes (0,1), and (1,0) stays as it is.
    if (version < kFirstVersionWithLinkMarks) {
        // Early files kept the mark in the first word alone.
        if (m_nFirstFlag == 0)
            m_nSecondFlag = 0;
        else if (m_nSecondFlag != 0)
            m_nFirstFlag = 0;
    }
    if (version >= kFirstVersionWithObjectIds) {
        ar >> m_lFirstEnd >> m_lSecondEnd;
        return;
    }
    // Records from an earlier load are freed first, so that loading twice does not pile them up.
    DeleteOldRecords(m_oldRecords);
    const DWORD count = ar.ReadCount();
    // The count comes from the file, so it is checked before the loop relies on it. A record that
    // reads as null is left out of the list.
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVueMessageLink)))
            m_oldRecords.AddTail(record);
}

// Clearing the ends takes the link off the lists of both objects through RemoveReference.
// CLinksList::DeleteAll counts on this to see its ids disappear.
WORD CMessageLink::DeleteDependents(WORD mode)
{
    const WORD result = CMessageObject::DeleteDependents(mode);
    SetFirstEnd(nullptr);
    SetSecondEnd(nullptr);
    return result;
}

// A derived class can pass an object it has already made, which must then be a CMessageLink for
// the cast below to hold; a null *copy gets a plain link.
void CMessageLink::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CMessageLink;
    CMessageObject::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CMessageLink*>(*copy);
    target->m_strLabel = m_strLabel;
    target->m_nFirstFlag = m_nFirstFlag;
    target->m_nSecondFlag = m_nSecondFlag;
    target->m_nThirdWord = m_nThirdWord;
    // The ends are copied only along with the identity, and as bare ids: the lists of the end
    // objects are not touched. Without identity the copy's ends stay as they were.
    if (withIdentity) {
        target->m_lFirstEnd = m_lFirstEnd;
        target->m_lSecondEnd = m_lSecondEnd;
    }
}

// Restores the figure of a link that came from an old file: finds the record kept for the entry's
// sub-model, joins the figure to the figures of both ends, and gives it the stored route, anchors,
// label rectangle and arrowheads.
void CMessageLink::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMessageObject::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    auto* record =
        entry ? static_cast<CVueMessageLink*>(CLegacyDisplayRecord::Take(m_oldRecords, entry->GetSubModelCode()))
              : nullptr;
    // Links without a stored record for this sub-model, such as those from files that hold object
    // ids, need nothing more than the base class did.
    if (!record)
        return;
    CVuePartielle* subModel = figure ? figure->GetSubModel() : nullptr;
    auto* linkFigure = DYNAMIC_DOWNCAST(CViewerMessageLink, figure);
    if (linkFigure && subModel) {
        // The first and last points of the route go along with the search for the end figures; an
        // empty route gives (0,0) for both.
        POINT firstPoint = record->m_route.empty() ? POINT{} : record->m_route.front();
        POINT lastPoint = record->m_route.empty() ? POINT{} : record->m_route.back();
        CFigure* firstFigure = subModel->FindFigureOf(GetFirstEnd(), &firstPoint, nullptr);
        CFigure* secondFigure = subModel->FindFigureOf(GetSecondEnd(), &lastPoint, nullptr);
        // The numbers 1 and 2 name the link's end, as they do in RemoveReference. An end whose
        // figure is of another class gets no entry for the link.
        if (auto* first = DYNAMIC_DOWNCAST(CViewerMessageObject, firstFigure))
            first->AddLinkFigure(linkFigure, 1);
        if (auto* second = DYNAMIC_DOWNCAST(CViewerMessageObject, secondFigure))
            second->AddLinkFigure(linkFigure, 2);
        linkFigure->SetFirstEndFigure(firstFigure);
        linkFigure->SetSecondEndFigure(secondFigure);
        subModel->PutLinkUnderEnds(linkFigure, firstFigure, secondFigure);
        linkFigure->PrepareModify();
        // Points the figure already has are dropped first, so the stored route replaces them
        // instead of being added to them.
        linkFigure->ClearPoints();
        if (!record->m_route.empty())
            linkFigure->AddPoints(record->m_route.data(), static_cast<int>(record->m_route.size()), FALSE);
        linkFigure->SetFirstAnchor(record->m_ptFirst.x, record->m_ptFirst.y);
        linkFigure->SetSecondAnchor(record->m_ptSecond.x, record->m_ptSecond.y);
        // The record's rectangle held the label; the link's old display word said whether arrows show.
        linkFigure->SetLabelRect(record->m_rect);
        linkFigure->SetArrowsEnabled(m_nLegacyDisplayWord != 0);
        linkFigure->SetArrowHeads(record->m_firstHead.data(), record->m_secondHead.data());
    }
    // The record was handed over by Take, so it is deleted here even when there was no link figure
    // or sub-model to apply it to.
    delete record;
}

// The return value tells the caller what sort of text it received: free text for the label, a yes
// or no for the mark.
int CMessageLink::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                    BOOL formatted)
{
    switch (code) {
    case kLinkLabel: text = m_strLabel; return kCaractText;
    case kLinkMark: text = YesNoText(m_nSecondFlag != 0); return kCaractYesNo;
    default: return CMessageObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

// A link can be placed only where both of its ends resolve and already have a figure, since its
// own figure is drawn between the two.
BOOL CMessageLink::CanBePlacedIn(CObject* placementEntry) const
{
    CVuePartielle* subModel = SubModelOfEntry(m_pDocument, placementEntry);
    CMessageObject* first = GetFirstEnd();
    CMessageObject* second = GetSecondEnd();
    return subModel && first && second && subModel->FindFigureOf(first, nullptr, nullptr) &&
           subModel->FindFigureOf(second, nullptr, nullptr);
}

void CMessageLink::SetCharacteristic(WORD code, const CString& text)
{
    // Undo and the modified flag still see these changes.
    switch (code) {
    case kLinkLabel:
        PrepareModify();
        m_strLabel = text;
        return;
    case kLinkMark:
        PrepareModify();
        // Compared with the string table's word for yes, letter case aside; any other text clears
        // the mark. SetMainLeg is the call that also refreshes the figures.
        m_nSecondFlag = CompareTextNoCase(text, YesNoText(TRUE)) == 0 ? 1 : 0;
        return;
    default: CMessageObject::SetCharacteristic(code, text); return;
    }
}

// Compares the second ends by name, not by identity, so links to two different objects of the same
// name can match. A link whose second end does not resolve matches nothing. The first end is not
// compared here.
BOOL CMessageLink::HasSameCharacteristics(CMessageObject* other)
{
    auto* link = DYNAMIC_DOWNCAST(CMessageLink, other);
    if (!link || !CMessageObject::HasSameCharacteristics(other) || m_strLabel != link->m_strLabel)
        return FALSE;
    const CMessageObject* mine = GetSecondEnd();
    const CMessageObject* theirs = link->GetSecondEnd();
    return mine && theirs && mine->GetName() == theirs->GetName();
}

void CMessageLink::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    ExportNamedRecord(receiver, progress, GetName());
}

// The end goes out as the first object of the link record and this link as the second. A missing
// end sends no record at all.
void CMessageLink::ExportEnd(CImpexpTarget* receiver, WORD kind, CMessageObject* end)
{
    if (end)
        receiver->AddLink(kind, end, this, 0, -1, -1, CString());
}

void CMessageLink::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    // A plain link reports no link of its own; each kind reports its ends.
    (void)receiver;
    (void)parent;
}

void CMessageLink::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMessageObject::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {kLinkLabel, kLinkMark});
}

// The mark leaves as a flag text, not as the translated yes or no of GetCharacteristic, so it does
// not depend on the string table's words.
CString CMessageLink::GetExchangeText(WORD code) const
{
    switch (code) {
    case kLinkLabel: return m_strLabel;
    case kLinkMark: return FlagToText(m_nSecondFlag != 0);
    default: return CMessageObject::GetExchangeText(code);
    }
}

void CMessageLink::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case kLinkLabel: SetLabel(text); return;
    case kLinkMark:
        PrepareModify();
        // Only the exact text "1" sets the mark; everything else, an empty text included, clears
        // it.
        m_nSecondFlag = text == "1" ? 1 : 0;
        return;
    default: CMessageObject::ImportCharacteristic(code, text); return;
    }
}

// Creates a figure for the link in the sub-model unless it has one there already, so repeated
// calls add nothing.
void CMessageLink::ShowInSubModel(CVuePartielle* subModel, BOOL skipIfActive)
{
    if (!subModel || (skipIfActive && subModel == ActiveSubModel(m_pDocument)))
        return;
    for (int position = GetFirstViewerPosition(); position != -1;) {
        CFigure* figure = GetNextViewer(position);
        if (figure && figure->GetSubModel() == subModel)
            return;
    }
    auto* first = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->FindFigureOf(GetFirstEnd(), nullptr, nullptr));
    auto* second = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->FindFigureOf(GetSecondEnd(), nullptr, nullptr));
    // Both ends must be displayed in the sub-model as object figures; otherwise the link stays
    // undrawn there.
    if (first && second)
        CreateLinkViewer(this, first, second);
}

// Offers the link to each sub-model of the document except `excluded` and, unless `includeActive`
// is set, the active one.
void CMessageLink::ShowInOtherSubModels(BOOL includeActive, CVuePartielle* excluded)
{
    if (!m_pDocument)
        return;
    // Null here means that no sub-model is left out for being active, either by request or because
    // there is no active view.
    CVuePartielle* active = includeActive ? nullptr : ActiveSubModel(m_pDocument);
    const CObList& subModels = m_pDocument->GetSubModels();
    for (POSITION pos = subModels.GetHeadPosition(); pos;) {
        auto* subModel = static_cast<CVuePartielle*>(subModels.GetNext(pos));
        if (subModel != excluded && (!active || subModel != active))
            ShowInSubModel(subModel, FALSE);
    }
}

// --- CServantsList ------------------------------------------------------------------------

int CServantsList::GetFirstPosition() const { return FirstPosition(m_ids); }

CMessageObject* CServantsList::GetNextObject(int& position) const { return NextObject(m_pDocument, m_ids, position); }

// Works on a copy of the index, and an index outside the list gives null through the range test in
// NextObject.
CMessageObject* CServantsList::GetObjectAt(int index) const
{
    int position = index;
    return GetNextObject(position);
}

int CServantsList::FindId(LONG id) const { return FindInDWordArray(m_ids, static_cast<DWORD>(id)); }
int CServantsList::InsertId(int position, LONG id) { return InsertIdAt(m_ids, position, id); }
int CServantsList::RemoveId(LONG id) { return RemoveIdFrom(m_ids, id); }

void CServantsList::RemoveAt(int index)
{
    if (index >= 0 && index < m_ids.GetSize())
        m_ids.RemoveAt(index);
}

void CServantsList::RemoveAll() { m_ids.RemoveAll(); }
// Replaces the ids of the other list but not its document, so the copy resolves them in the
// document it already had.
void CServantsList::CopyTo(CServantsList& other) const { other.m_ids.Copy(m_ids); }
// The item must not be null, since its id is read at once. The result is its index, or -1 when it
// was already listed.
int CServantsList::InsertItem(int position, CMessageObject* item) { return InsertId(position, item->GetId()); }
int CServantsList::RemoveItem(CMessageObject* item) { return RemoveId(item->GetId()); }

// Sends each servant's own records, then the link record that ties it to its owner.
void CServantsList::ExportItems(CImpexpTarget* receiver, CWnd* progress, CMessageObject* owner, WORD linkKind)
{
    // Counts only the objects that resolve, so the exported positions have no gaps: for ids 5, 9
    // and 12 where 9 is gone, 5 is sent with 0 and 12 with 1.
    int n = 0;
    for (int position = GetFirstPosition(); position >= 0;) {
        CMessageObject* object = GetNextObject(position);
        if (!object)
            continue;
        object->ExportObject(receiver, progress);
        receiver->AddLink(linkKind, owner, object, -1, n, -1, CString());
        ++n;
    }
}

void CServantsList::Serialize(CArchive& ar)
{
    // The document is not part of the stored data; it is taken from the archive so that the loaded
    // ids can be resolved.
    if (ar.IsLoading())
        m_pDocument = CMessageDoc::OfArchive(ar);
    m_ids.Serialize(ar);
}

WORD CListeDataItems::SumItemLengths() const
{
    WORD sum = 0;
    for (int position = GetFirstPosition(); position >= 0;) {
        auto* item = DYNAMIC_DOWNCAST(CDataItem, GetNextObject(position));
        // Only data items of class 0 add to the sum; other classes and ids that do not resolve are
        // passed over.
        if (item && item->GetItemClass() == 0)
            sum = static_cast<WORD>(sum + item->ComputeLength());
    }
    return sum;
}

// Ids that do not resolve to a data item are not counted, so the result can be below the list's
// size even when no item is an identifier.
int CListeProprietes::CountNonIdentifiers() const
{
    int count = 0;
    for (int position = GetFirstPosition(); position >= 0;) {
        const auto* item = DYNAMIC_DOWNCAST(CDataItem, GetNextObject(position));
        if (item && !item->IsIdentifier())
            ++count;
    }
    return count;
}

// --- CLinksList ---------------------------------------------------------------------------

int CLinksList::GetFirstPosition() const { return FirstPosition(m_ids); }

CMessageObject* CLinksList::GetNextObject(int& position) const { return NextObject(m_pDocument, m_ids, position); }

// Null when the id does not resolve or names something other than a link. The position has moved
// on all the same, so the walk can continue.
CMessageLink* CLinksList::GetNextLink(int& position) const
{
    return DYNAMIC_DOWNCAST(CMessageLink, GetNextObject(position));
}

CMessageObject* CLinksList::GetObjectAt(int index) const
{
    int position = index;
    return GetNextObject(position);
}

int CLinksList::FindId(LONG id) const { return FindInDWordArray(m_ids, static_cast<DWORD>(id)); }
int CLinksList::InsertId(int position, LONG id) { return InsertIdAt(m_ids, position, id); }
int CLinksList::RemoveId(LONG id) { return RemoveIdFrom(m_ids, id); }
void CLinksList::RemoveAll() { m_ids.RemoveAll(); }
void CLinksList::CopyTo(CLinksList& other) const { other.m_ids.Copy(m_ids); }

void CLinksList::DeleteAll()
{
    // Takes the first id each time instead of walking by position, because every deletion changes
    // the list.
    while (m_ids.GetSize() > 0) {
        const LONG id = static_cast<LONG>(m_ids[0]);
        if (CMessageObject* link = Resolve(m_pDocument, id))
            m_pDocument->DeleteObject(link, 1);
        // The deletion takes the id out through the ends; an id it left (or
        // one that did not resolve) is dropped here, so the loop always ends.
        if (m_ids.GetSize() > 0 && static_cast<LONG>(m_ids[0]) == id)
            m_ids.RemoveAt(0);
    }
}

// Deletes the objects of the given type found at either end of the listed links, looking at the
// second end before the first.
void CLinksList::DeleteEndsOfType(WORD typeCode)
{
    // Each end is tried once: an end whose deletion did not take effect is not
    // chosen again, so the walk ends whatever the document did.
    std::set<LONG> tried;
    for (BOOL found = TRUE; found;) {
        found = FALSE;
        for (int position = GetFirstPosition(); position >= 0;) {
            CMessageLink* link = GetNextLink(position);
            if (!link)
                continue;
            CMessageObject* end = link->GetSecondEnd();
            // An end that is null, of another type or already tried passes the choice to the first
            // end, so the two ends of one link can be chosen in different rounds.
            if (!end || end->GetTypeCode() != typeCode || tried.count(end->GetId()))
                end = link->GetFirstEnd();
            if (!end || end->GetTypeCode() != typeCode || tried.count(end->GetId()))
                continue;
            tried.insert(end->GetId());
            if (CMessageDoc* document = link->GetDocument())
                document->DeleteObject(end, 99);
            found = TRUE;
            break; // the deletion changed the list: start again
        }
    }
}

// Direction counts: `a` must be the first end and `b` the second. `link` may be null; when given
// it is set to null first, so it is valid after a failed search too.
int CLinksList::FindLinkBetween(CMessageObject* a, CMessageObject* b, CMessageLink** link) const
{
    if (link)
        *link = nullptr;
    for (int position = GetFirstPosition(); position >= 0;) {
        CMessageLink* candidate = GetNextLink(position);
        if (candidate && candidate->GetFirstEnd() == a && candidate->GetSecondEnd() == b) {
            if (link)
                *link = candidate;
            return 1;
        }
    }
    return 0;
}

// Direction 1 looks for links that have the object as first end and tests the type of the second;
// any other value swaps the two roles.
int CLinksList::HasLinkOfType(CMessageObject* object, int direction, WORD typeCode) const
{
    for (int position = GetFirstPosition(); position >= 0;) {
        const CMessageLink* link = GetNextLink(position);
        if (!link)
            continue;
        const CMessageObject* self = direction == 1 ? link->GetFirstEnd() : link->GetSecondEnd();
        const CMessageObject* other = direction == 1 ? link->GetSecondEnd() : link->GetFirstEnd();
        if (self == object && other && other->GetTypeCode() == typeCode)
            return 1;
    }
    return 0;
}

// The first marked link decides: when its second end does not resolve the answer is null, even if
// a later link is marked too.
CMessageObject* CLinksList::GetFirstMarkedSecondEnd() const
{
    for (int position = GetFirstPosition(); position >= 0;) {
        const CMessageLink* link = GetNextLink(position);
        if (link && link->GetSecondFlag())
            return link->GetSecondEnd();
    }
    return nullptr;
}

// The identifier walk stops at a leg whose walk mark is set, so the marks have to be cleared to 0
// before a new walk.
void CLinksList::SetWalkMarks(int value)
{
    for (int position = GetFirstPosition(); position >= 0;)
        if (CMessageLink* link = GetNextLink(position))
            link->SetWalkMark(value);
}

// With a null object the figures of all links in the list are refreshed; otherwise only those of
// the links that have the object at one end.
void CLinksList::InvalidateLinks(CDiagramState* state, CMessageObject* object)
{
    if (!state)
        return;
    for (int position = GetFirstPosition(); position >= 0;)
        if (CMessageLink* link = GetNextLink(position))
            if (!object || link->GetFirstEnd() == object || link->GetSecondEnd() == object)
                state->RefreshObjectFigures(link);
}

void CLinksList::ExportLinks(CImpexpTarget* receiver, CWnd* progress)
{
    for (int position = GetFirstPosition(); position >= 0;)
        if (CMessageObject* link = GetNextObject(position))
            link->ExportObject(receiver, progress);
}

// Stores and loads the ids alone. Unlike CServantsList, loading does not set the document here.
void CLinksList::Serialize(CArchive& ar) { m_ids.Serialize(ar); }

// --- Link list queries ---------------------------------------------------------------------

namespace {

constexpr WORD kChoiceOneOne = CPatte::kOneOne;
constexpr WORD kChoiceOneMany = CPatte::kOneMany;
constexpr WORD kChoiceZeroOne = CPatte::kZeroOne;
constexpr WORD kChoiceZeroMany = CPatte::kZeroMany;

// What the mark means depends on the list: the arrowhead on a relationship's leg, the target of a
// constraint, or the super-type of an inheritance.
BOOL IsMarked(const CMessageLink* link) { return link->GetSecondFlag() != 0; }

// The links of a list, resolved, in order (links that no longer resolve are left out).
template <class Fn> void ForEachLink(const CLinksList& list, Fn fn)
{
    // The callback returns true to go on and false to stop. The position has already moved past
    // the link when the callback runs, so the callback must not add or remove ids in this list.
    for (int position = list.GetFirstPosition(); position >= 0;)
        if (CMessageLink* link = list.GetNextLink(position))
            if (!fn(link))
                return;
}

// Many yes or no queries below rest on this. Those that ask whether all legs satisfy something
// look for one that does not, so an empty list answers yes.
template <class Pred> CMessageLink* FirstLink(const CLinksList& list, Pred pred)
{
    CMessageLink* found = nullptr;
    ForEachLink(list, [&](CMessageLink* link) {
        if (!pred(link))
            return true;
        found = link;
        return false;
    });
    return found;
}

CConceptualData* AsConceptual(CMessageObject* object) { return DYNAMIC_DOWNCAST(CConceptualData, object); }

// Occurrences of the relationship over those of the entity, in extended
// precision, kept as a single-precision average.
void ComputeAverage(CMessageLink* leg, const CDataObject* relationship, const CDataObject* entity)
{
    // The callers make sure that the entity's occurrences are not 0. With 300 occurrences of the
    // relationship and 100 of the entity the average is 3. It is compared as a float because it is
    // stored as one; a quotient such as 1/3 in higher precision would never equal the stored
    // value.
    const long double average =
        static_cast<long double>(relationship->GetOccurrences()) / static_cast<long double>(entity->GetOccurrences());
    // An unchanged average is not written, so a commit that changes nothing records nothing.
    if (leg->GetAverageCardinality() == static_cast<float>(average))
        return;
    leg->PrepareModify();
    leg->SetAverageCardinality(static_cast<float>(average));
}

// Recomputes the average of each leg but the given one, whose value is the one being kept. With
// `unfix` the other legs also lose their fixed state; without it a fixed leg keeps its flag but
// still gets a new average.
void AveragesOfOtherLegs(CLegLinksList& legs, CMessageLink* leg, BOOL unfix)
{
    ForEachLink(legs, [&](CMessageLink* other) {
        if (other == leg)
            return true;
        if (unfix && other->IsAverageFixed()) {
            other->PrepareModify();
            other->SetAverageFixed(FALSE);
        }
        const auto* relationship = DYNAMIC_DOWNCAST(CDataObject, other->GetFirstEnd());
        const auto* entity = DYNAMIC_DOWNCAST(CDataObject, other->GetSecondEnd());
        // Skips entities with 0 occurrences, which would make ComputeAverage divide by zero.
        if (relationship && entity && entity->GetOccurrences() != 0)
            ComputeAverage(other, relationship, entity);
        return true;
    });
}

// Only two CMethodObject can be linked this way; a null or an object of another class on either
// side gives FALSE.
BOOL LinkedWith(CMessageObject* from, CMessageObject* to)
{
    auto* method = DYNAMIC_DOWNCAST(CMethodObject, from);
    auto* other = DYNAMIC_DOWNCAST(CMethodObject, to);
    CMessageObject* link = nullptr;
    return method && other && method->FindLinkWith(other, &link);
}

// The identifier walks. The walk marks of the legs follow the original's
// rule, but an entity's own lists are cleared again at each level of the
// recursion, so the marks alone cannot stop a cycle of inheritances: each
// walk also keeps the objects it has entered and never enters one twice.
using Visited = std::set<const CObject*>;

// Declared ahead because the two walks call each other: an entity asks its inheritance legs, and
// these ask each super-type.
BOOL HasIdentifierWalk(CConceptualData* object, Visited& visited);

int InheritsIdentifierWalk(const CInheritanceLinksList& legs, Visited& visited)
{
    int answer = 0;
    ForEachLink(legs, [&](CMessageLink* leg) {
        // A marked leg means that the object is itself the super-type there, so nothing is
        // inherited through it.
        if (IsMarked(leg))
            return true;
        // A leg that is already marked ends the walk of the whole list, not just of this leg.
        if (leg->GetWalkMark())
            return false;
        leg->SetWalkMark(1);
        // The leg's first end is the inheritance; its super-type stands at the marked leg of the
        // inheritance's own list.
        CConceptualData* super = AsConceptual(CInheritanceLinksList::GetSuperTypeOf(leg->GetFirstEnd()));
        if (super && HasIdentifierWalk(super, visited)) {
            answer = 1;
            return false;
        }
        return true;
    });
    return answer;
}

// Asks in turn for an identifier of the object's own, for at least two relative identifiers among
// its legs, and last for one inherited from a super-type.
BOOL HasIdentifierWalk(CConceptualData* object, Visited& visited)
{
    // An object met a second time answers FALSE, which ends a cycle: if A inherits from B and B
    // from A, the return to A adds nothing.
    if (!visited.insert(object).second)
        return FALSE;
    if (object->HasOwnIdentifier())
        return TRUE;
    // HasSeveralRelativeIdentifiers does not read these marks; clearing them leaves the legs
    // unmarked for later walks.
    object->GetLegs().SetWalkMarks(0);
    if (object->GetLegs().HasSeveralRelativeIdentifiers())
        return TRUE;
    object->GetInheritanceLegs().SetWalkMarks(0);
    return InheritsIdentifierWalk(object->GetInheritanceLegs(), visited);
}

int SubTypeInRelationshipWalk(const CInheritanceLinksList& legs, Visited& visited)
{
    int answer = 0;
    ForEachLink(legs, [&](CMessageLink* leg) {
        // This walk goes down: only where the object is the super-type, at a marked leg, are there
        // sub-types to look at.
        if (!IsMarked(leg))
            return true;
        CObList subTypes;
        CInheritanceLinksList::GetSubTypesOf(leg->GetFirstEnd(), &subTypes);
        for (POSITION pos = subTypes.GetHeadPosition(); pos && !answer;) {
            CConceptualData* subType = AsConceptual(static_cast<CMessageObject*>(subTypes.GetNext(pos)));
            // Sub-types already entered are skipped, so one reached through two inheritances is
            // examined once and a cycle ends.
            if (!subType || !visited.insert(subType).second)
                continue;
            // One leg to a relationship is enough. The sub-type's own sub-types are searched only
            // when it has none.
            if (subType->GetLegCount() != 0 || SubTypeInRelationshipWalk(subType->GetInheritanceLegs(), visited))
                answer = 1;
        }
        return !answer;
    });
    return answer;
}

// Sub-types of the inheritances at the marked legs, tested one by one.
template <class Pred> int AnySubTypeOfMarkedLegs(const CInheritanceLinksList& legs, Pred pred)
{
    int answer = 0;
    ForEachLink(legs, [&](CMessageLink* leg) {
        if (!IsMarked(leg))
            return true;
        CObList subTypes;
        CInheritanceLinksList::GetSubTypesOf(leg->GetFirstEnd(), &subTypes);
        // The test receives null for a sub-type that is not conceptual data, so each predicate has
        // to check for it. The search stops at the first sub-type that passes.
        for (POSITION pos = subTypes.GetHeadPosition(); pos && !answer;)
            if (pred(AsConceptual(static_cast<CMessageObject*>(subTypes.GetNext(pos)))))
                answer = 1;
        return !answer;
    });
    return answer;
}

} // namespace

// Relationship legs -------------------------------------------------------------------------

CString CLegLinksList::CardinalityText(const CMessageLink* leg)
{
    switch (leg->GetCardinalityChoice()) {
    case kChoiceOneOne: return "(1,1)";
    case kChoiceOneMany: return "(1,n)";
    case kChoiceZeroOne: return "(0,1)";
    case kChoiceZeroMany: return "(0,n)";
    // Other choices show the leg's own bounds: a minimum of "2" and a maximum of "5" give "(2,5)".
    default: return "(" + leg->GetMinCardinality() + "," + leg->GetMaxCardinality() + ")";
    }
}

// Redraws the arrows from the cardinalities. Old marks are all cleared first; then, only for a
// relationship with two legs, each leg with a maximum of one puts the arrow on the opposite leg.
// With (0,1) on A and (1,n) on B, only B is marked; with a maximum of one on both, both are.
void CLegLinksList::UpdateArrows(CDiagramState* state)
{
    ForEachLink(*this, [&](CMessageLink* leg) {
        if (IsMarked(leg))
            leg->SetMainLeg(state, 0);
        return true;
    });
    if (GetCount() != 2)
        return;
    ForEachLink(*this, [&](CMessageLink* a) {
        if (a->GetCardinalityChoice() != kChoiceOneOne && a->GetCardinalityChoice() != kChoiceZeroOne)
            return true;
        ForEachLink(*this, [&](CMessageLink* b) {
            if (b != a && !IsMarked(b))
                b->SetMainLeg(state, 1);
            return true;
        });
        return true;
    });
}

void CLegLinksList::RecomputeOtherAverages(CMessageLink* leg) { AveragesOfOtherLegs(*this, leg, FALSE); }
void CLegLinksList::UnfixOtherAverages(CMessageLink* leg) { AveragesOfOtherLegs(*this, leg, TRUE); }

int CLegLinksList::HasOneOneLeg() const { return GetOneOneLeg() ? 1 : 0; }

CMessageLink* CLegLinksList::GetOneOneLeg() const
{
    return FirstLink(*this, [](CMessageLink* leg) { return leg->GetCardinalityChoice() == kChoiceOneOne; });
}

int CLegLinksList::HasMaxOneLeg() const
{
    // Judged by the cardinality choice alone; the bounds of a leg with any other choice are not
    // read, whatever their text.
    return FirstLink(*this, [](CMessageLink* leg) {
               return leg->GetCardinalityChoice() == kChoiceOneOne || leg->GetCardinalityChoice() == kChoiceZeroOne;
           })
               ? 1
               : 0;
}

// The answer is inverted: 0 only for exactly two legs that are both (1,1). A leg that does not
// resolve gives 1.
int CLegLinksList::IsNotBinaryOneOne() const
{
    if (GetCount() != 2)
        return 1;
    const CMessageLink* first = DYNAMIC_DOWNCAST(CMessageLink, GetObjectAt(0));
    const CMessageLink* second = DYNAMIC_DOWNCAST(CMessageLink, GetObjectAt(1));
    return first && second && first->GetCardinalityChoice() == kChoiceOneOne &&
                   second->GetCardinalityChoice() == kChoiceOneOne
               ? 0
               : 1;
}

// Compares each pair of legs once. Two legs to the same entity must both carry a label, otherwise
// the answer is 0; whether the two labels differ is not examined. A relationship without such a
// pair answers 1.
int CLegLinksList::AreReflexiveLegsLabelled() const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CMessageLink* a = DYNAMIC_DOWNCAST(CMessageLink, GetObjectAt(i));
        if (!a)
            continue;
        for (int j = i + 1; j < GetCount(); ++j) {
            const CMessageLink* b = DYNAMIC_DOWNCAST(CMessageLink, GetObjectAt(j));
            if (b && a->GetSecondEndId() == b->GetSecondEndId() && (a->GetLabel().IsEmpty() || b->GetLabel().IsEmpty()))
                return 0;
        }
    }
    return 1;
}

int CLegLinksList::HasUndeterminedCardinality() const
{
    // A "?" in either bound of any leg is enough.
    return FirstLink(*this, [](CMessageLink* leg) {
               return leg->GetMinCardinality() == "?" || leg->GetMaxCardinality() == "?";
           })
               ? 1
               : 0;
}

int CLegLinksList::AreAllEntitiesLinkedWith(CMessageObject* object) const
{
    // Looks for a leg whose entity is not linked with the object. A leg without a second end
    // counts as such and makes the answer 0, while an empty list gives 1.
    return FirstLink(*this, [&](CMessageLink* leg) { return !LinkedWith(object, leg->GetSecondEnd()); }) ? 0 : 1;
}

int CLegLinksList::HasEntitySubTypeOf(CMessageObject* object) const
{
    return FirstLink(*this, [&](CMessageLink* leg) {
               const CConceptualData* entity = AsConceptual(leg->GetSecondEnd());
               return entity && entity->IsSubTypeOf(object);
           })
               ? 1
               : 0;
}

CMessageLink* CLegLinksList::GetRelativeIdentifierLeg() const
{
    return FirstLink(*this, [](CMessageLink* leg) { return leg->IsRelativeIdentifier(); });
}

// Brings averages and occurrences into agreement, leg by leg. Where the average is fixed, the
// relationship's occurrences follow from it and from the entity's; otherwise the average follows
// from the two counts.
void CLegLinksList::UpdateOccurrences()
{
    ForEachLink(*this, [&](CMessageLink* leg) {
        CConceptualData* relationship = AsConceptual(leg->GetFirstEnd());
        const auto* entity = DYNAMIC_DOWNCAST(CDataObject, leg->GetSecondEnd());
        // An entity with 0 occurrences gives no usable ratio, so its leg keeps the values it has.
        if (!relationship || !entity || entity->GetOccurrences() == 0)
            return true;
        if (leg->IsAverageFixed()) {
            const DWORD count =
                CConceptualData::OccurrencesFromWeight(leg->GetAverageCardinality(), entity->GetOccurrences());
            // Written only when the count differs, so an update that changes nothing records
            // nothing.
            if (count != relationship->GetOccurrences()) {
                relationship->PrepareModify();
                relationship->SetOccurrences(count);
            }
            // The relationship's count feeds the averages of its other legs too. This leg is left
            // out, as its fixed average is what the count came from.
            relationship->GetLegs().RecomputeOtherAverages(leg);
        } else {
            ComputeAverage(leg, relationship, entity);
        }
        return true;
    });
}

int CLegLinksList::HasRelativeIdentifier() const { return GetRelativeIdentifierLeg() ? 1 : 0; }

int CLegLinksList::HasSeveralRelativeIdentifiers() const
{
    int count = 0;
    ForEachLink(*this, [&](CMessageLink* leg) {
        if (leg->IsRelativeIdentifier())
            ++count;
        // Stops at the second one found, since more cannot change the answer.
        return count < 2;
    });
    return count >= 2 ? 1 : 0;
}

// Fills the list with the entities at the far end of the relative identifier legs. The list is
// emptied first and does not own the objects; an entity reached through two relationships appears
// twice.
void CLegLinksList::CollectIdentifyingEntities(CObList* entities) const
{
    entities->RemoveAll();
    ForEachLink(*this, [&](CMessageLink* leg) {
        CConceptualData* relationship = AsConceptual(leg->GetFirstEnd());
        // Only relationships with exactly two legs count, because only there is "the other leg" a
        // single one.
        if (!leg->IsRelativeIdentifier() || !relationship || relationship->GetLegCount() != 2)
            return true;
        const CMessageLink* other =
            FirstLink(relationship->GetLegs(), [&](CMessageLink* candidate) { return candidate != leg; });
        if (other)
            if (CMessageObject* entity = other->GetSecondEnd())
                entities->AddTail(entity);
        return true;
    });
}

// Constraint legs ---------------------------------------------------------------------------

void CConstraintLinksList::ClearTargetMarks(CDiagramState* state)
{
    ForEachLink(*this, [&](CMessageLink* leg) {
        // Unmarked legs are left out, so only legs that lose their mark are refreshed.
        if (IsMarked(leg))
            leg->SetMainLeg(state, 0);
        return true;
    });
}

// Marks the first leg that may be a target and whose entity flag equals `entityEnd`. Marks on
// other legs stay, so a caller that wants a single target calls ClearTargetMarks first.
void CConstraintLinksList::MarkTargetOfKind(CDiagramState* state, int entityEnd)
{
    CMessageLink* leg =
        FirstLink(*this, [&](CMessageLink* l) { return l->MayBeTarget() && l->GetEntityEndFlag() == entityEnd; });
    if (leg && !IsMarked(leg))
        leg->SetMainLeg(state, 1);
}

int CConstraintLinksList::HasInheritanceLeg() const
{
    return FirstLink(*this, [](CMessageLink* leg) { return leg->IsInheritanceEnd(); }) ? 1 : 0;
}

int CConstraintLinksList::HasTarget() const { return FirstLink(*this, IsMarked) ? 1 : 0; }

// Counts the legs that are neither an inheritance end nor the target.
int CConstraintLinksList::CountPlainLegs() const
{
    int count = 0;
    ForEachLink(*this, [&](CMessageLink* leg) {
        if (!leg->IsInheritanceEnd() && !IsMarked(leg))
            ++count;
        return true;
    });
    return count;
}

CMessageObject* CConstraintLinksList::GetRelationshipEnd() const
{
    const CMessageLink* leg = FirstLink(*this, [](CMessageLink* l) {
        const CMessageObject* end = l->GetSecondEnd();
        return end && end->GetTypeCode() == CRelation::kTypeCode;
    });
    return leg ? leg->GetSecondEnd() : nullptr;
}

// Answers 1 when there is nothing to disagree with: no relationship among the ends, or a
// relationship without an arrow. Otherwise a marked leg of the constraint must lead to the very
// entity the arrow points at.
int CConstraintLinksList::TargetsArrowEntity() const
{
    CConceptualData* relationship = AsConceptual(GetRelationshipEnd());
    if (!relationship)
        return 1;
    const CMessageObject* entity = relationship->GetLegs().GetFirstMarkedSecondEnd();
    if (!entity)
        return 1;
    return FirstLink(*this, [&](CMessageLink* leg) { return IsMarked(leg) && leg->GetSecondEnd() == entity; }) ? 1 : 0;
}

CMessageObject* CConstraintLinksList::GetInheritanceEnd() const
{
    // The end is found through MayBeTarget, whereas HasInheritanceLeg asks IsInheritanceEnd; a
    // change to one of these tests has to be checked against the other.
    const CMessageLink* leg = FirstLink(*this, [](CMessageLink* l) { return !l->MayBeTarget(); });
    return leg ? leg->GetSecondEnd() : nullptr;
}

void CConstraintLinksList::DeleteLegTo(CMessageObject* object)
{
    // Goes through the document so that both ends drop the leg as well. Only the first leg to the
    // object is deleted.
    if (CMessageLink* leg = FindLinkTo(object))
        if (CMessageDoc* document = leg->GetDocument())
            document->DeleteObject(leg, 99);
}

// With a null object the question becomes whether the list has any leg that resolves.
int CConstraintLinksList::HasLinkTo(CMessageObject* object) const
{
    if (!object)
        return FirstLink(*this, [](CMessageLink*) { return true; }) ? 1 : 0;
    return FindLinkTo(object) ? 1 : 0;
}

CMessageLink* CConstraintLinksList::FindLinkTo(CMessageObject* object) const
{
    return FirstLink(*this, [&](CMessageLink* leg) { return leg->GetSecondEnd() == object; });
}

int CConstraintLinksList::HasConstraintLinkedWith(CMessageObject* object) const
{
    // The constraint stands at the leg's first end, so this is asked of the legs that an entity or
    // relationship has to its constraints.
    return FirstLink(*this, [&](CMessageLink* leg) { return LinkedWith(leg->GetFirstEnd(), object); }) ? 1 : 0;
}

// Works in two passes: it gathers the constraints at the first ends, each once even when several
// legs lead to it, and then lets each one delete its own leg to the object.
void CConstraintLinksList::DropLegsTo(CMessageObject* object)
{
    // The deletions change the constraints' lists, not this one's ids.
    CObList constraints;
    ForEachLink(*this, [&](CMessageLink* leg) {
        if (CMessageObject* constraint = leg->GetFirstEnd())
            if (!constraints.Find(constraint))
                constraints.AddTail(constraint);
        return true;
    });
    for (POSITION pos = constraints.GetHeadPosition(); pos;) {
        auto* constraint = static_cast<CMessageObject*>(constraints.GetNext(pos));
        if (auto* owner = DYNAMIC_DOWNCAST(CContrainte, constraint))
            owner->DeleteLegTo(object);
    }
}

// Answers 1 when the constraint of some inheritance leg is not linked with every entity of the
// relationship. An object that is not conceptual data answers 0.
int CConstraintLinksList::HasInheritanceLegOutside(CMessageObject* relationship) const
{
    CConceptualData* owner = AsConceptual(relationship);
    if (!owner)
        return 0;
    return FirstLink(*this, [&](CMessageLink* leg) {
               return leg->IsInheritanceEnd() && !owner->GetLegs().AreAllEntitiesLinkedWith(leg->GetFirstEnd());
           })
               ? 1
               : 0;
}

// Inheritance legs --------------------------------------------------------------------------

CMessageObject* CInheritanceLinksList::GetSuperTypeOf(CMessageObject* inheritance)
{
    // The cast asks whether the object owns inheritance legs, whatever its class. A null or any
    // other object has no super-type.
    auto* owner = dynamic_cast<CInheritanceLegsOwner*>(inheritance);
    return owner ? owner->GetOwnInheritanceLegs().GetFirstMarkedSecondEnd() : nullptr;
}

void CInheritanceLinksList::GetSubTypesOf(CMessageObject* inheritance, CObList* subTypes)
{
    // Emptied before the cast, so a caller never sees old entries when the object owns no
    // inheritance legs.
    subTypes->RemoveAll();
    if (auto* owner = dynamic_cast<CInheritanceLegsOwner*>(inheritance))
        owner->GetOwnInheritanceLegs().CollectSubTypes(subTypes);
}

void CInheritanceLinksList::ClearSuperTypeMarks(CDiagramState* state)
{
    ForEachLink(*this, [&](CMessageLink* leg) {
        // No test of the mark is needed, since SetMainLeg does nothing for a leg that is already
        // unmarked.
        leg->SetMainLeg(state, 0);
        return true;
    });
}

// Sub-types are the second ends of the unmarked legs; the marked leg leads to the super-type. Ends
// that do not resolve are left out.
void CInheritanceLinksList::CollectSubTypes(CObList* subTypes) const
{
    subTypes->RemoveAll();
    ForEachLink(*this, [&](CMessageLink* leg) {
        if (!IsMarked(leg))
            if (CMessageObject* end = leg->GetSecondEnd())
                subTypes->AddTail(end);
        return true;
    });
}

void CInheritanceLinksList::SetSuperTypeLabel(const CString& text)
{
    // Changes the first marked leg only, and does nothing while no super-type is chosen.
    if (CMessageLink* leg = FirstLink(*this, IsMarked))
        leg->SetLabel(text);
}

// The marked leg is passed over, since it leads to the super-type, and so are legs whose end does
// not resolve.
int CInheritanceLinksList::HasSubTypeNotLinkedWith(CMessageObject* constraint) const
{
    return FirstLink(*this, [&](CMessageLink* leg) {
               CMessageObject* end = leg->GetSecondEnd();
               return !IsMarked(leg) && end && !LinkedWith(constraint, end);
           })
               ? 1
               : 0;
}

// Searches for a sub-type without an identifier of its own; one that it merely inherits does not
// count. With no sub-types at all, both this query and the next answer 1.
int CInheritanceLinksList::DoAllSubTypesHaveIdentifier() const
{
    return AnySubTypeOfMarkedLegs(*this, [](CConceptualData* sub) { return sub && !sub->HasOwnIdentifier(); }) ? 0 : 1;
}

int CInheritanceLinksList::DoNoSubTypesHaveIdentifier() const
{
    return AnySubTypeOfMarkedLegs(*this, [](CConceptualData* sub) { return sub && sub->HasOwnIdentifier(); }) ? 0 : 1;
}

// Looks one level up only: the super-type of a super-type is not found. Each leg's first end is
// the inheritance that is asked for its super-type.
int CInheritanceLinksList::HasSuperType(CMessageObject* object) const
{
    return FirstLink(*this, [&](CMessageLink* leg) { return GetSuperTypeOf(leg->GetFirstEnd()) == object; }) ? 1 : 0;
}

int CInheritanceLinksList::AreAllSuperTypeLegs() const
{
    // Looks for an unmarked leg, so an object without inheritance legs answers 1.
    return FirstLink(*this, [](CMessageLink* leg) { return !IsMarked(leg); }) ? 0 : 1;
}

// The walk marks of this list are not cleared here, and a leg that still has one ends the search;
// SetWalkMarks(0) has to come before.
int CInheritanceLinksList::InheritsIdentifier() const
{
    Visited visited;
    return InheritsIdentifierWalk(*this, visited);
}

// Each question starts with an empty set of entered objects, so an earlier answer cannot hide a
// sub-type from this one.
int CInheritanceLinksList::HasSubTypeInRelationship() const
{
    Visited visited;
    return SubTypeInRelationshipWalk(*this, visited);
}

// Rule legs ---------------------------------------------------------------------------------

CMessageLink* CRuleLinksList::FindLink(CMessageObject* object, WORD typeCode, BOOL byFirstEnd) const
{
    // A null object asks for any link at all, whatever the type code.
    if (!object)
        return FirstLink(*this, [](CMessageLink*) { return true; });
    // Without a type code the end itself must be the object, and `byFirstEnd` chooses which end is
    // compared.
    if (typeCode == 0)
        return FirstLink(*this, [&](CMessageLink* leg) {
            return (byFirstEnd ? leg->GetFirstEnd() : leg->GetSecondEnd()) == object;
        });
    // Only properties and attributes are searched through their owner: the link found leads to an
    // item that the object owns. `byFirstEnd` plays no part here, and another type code finds
    // nothing.
    if (typeCode != CPropriete::kTypeCode && typeCode != CAttribut::kTypeCode)
        return nullptr;
    return FirstLink(*this, [&](CMessageLink* leg) {
        const CMessageObject* end = leg->GetSecondEnd();
        return end && end->GetTypeCode() == typeCode && end->GetOwner() == object;
    });
}

int CRuleLinksList::HasLinkTo(CMessageObject* object, WORD typeCode) const
{
    return FindLink(object, typeCode, FALSE) ? 1 : 0;
}

namespace {

BOOL IsComputingLeg(CMessageLink* leg)
{
    // A leg whose third flag is set, or whose first end does not resolve, never counts as
    // computing.
    if (leg->GetThirdFlag() || !leg->GetFirstEnd())
        return FALSE;
    // Only a rule of type 0 ("Calcul") computes what it writes.
    const auto* rule = DYNAMIC_DOWNCAST(CRegle, leg->GetFirstEnd());
    // A first end that is not a CRegle is treated as type 0, so its action flags alone decide.
    const short ruleType = rule ? rule->GetRuleType() : 0;
    return ruleType == 0 && (leg->GetSecondActionFlag() || leg->GetReturnFlag());
}

} // namespace

int CRuleLinksList::HasComputingRule() const { return FirstLink(*this, IsComputingLeg) ? 1 : 0; }

CMessageObject* CRuleLinksList::GetComputingRule() const
{
    const CMessageLink* leg = FirstLink(*this, IsComputingLeg);
    return leg ? leg->GetFirstEnd() : nullptr;
}

// Adds to the list without emptying it, so a caller can gather over several lists; a rule already
// present is not added again.
void CRuleLinksList::CollectComputingRules(CObList& rules) const
{
    for (int position = GetFirstPosition(); position >= 0;)
        if (CMessageLink* leg = GetNextLink(position); leg && IsComputingLeg(leg) && !rules.Find(leg->GetFirstEnd()))
            rules.AddTail(leg->GetFirstEnd());
}

// Identification of conceptual data --------------------------------------------------------

BOOL CConceptualData::HasIdentifier()
{
    // A new set for each question, shared by all levels of the recursion so that no object is
    // entered twice.
    Visited visited;
    return HasIdentifierWalk(this, visited);
}

// True for direct super-types only, as HasSuperType does not climb further.
BOOL CConceptualData::IsSubTypeOf(CMessageObject* object) const { return m_inheritanceLegs.HasSuperType(object); }

BOOL CConceptualData::HasSubTypeInRelationship() const { return m_inheritanceLegs.HasSubTypeInRelationship(); }
