/*
 * Implements units that messages and activities are linked to, and the domain variant built on
 * them. Each unit keeps two lists of link ids, outgoing and incoming; queries, edition, checks and
 * link collection all walk these lists and look at the end of each link. The number 1 selects the
 * outgoing list in InsertReference and RemoveReference, and any other number the incoming one.
 * Lists are archived with recent files, while links of older files arrive through
 * AttachLinkedObject. The domain adds display settings read from old files, which are held until
 * its figures are placed.
 */
#include "foundation/DetailSubModelHost.h"
#include "foundation/ImpexpTarget.h"
#include "objects/conceptual/UniteActive.h"
#include "diagram/viewers/ViewerUniteActive.h"

#include "records/ResultatControle.h"
#include "document/LegacyRecords.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/SharedUtilities.h"
#include "platform/vrdll/StringTable.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Message.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_SERIAL(CUniteActive, CMethodObject, 0)
IMPLEMENT_SERIAL(CDomaineObject, CUniteActive, 0)

namespace {

// SetCharacteristic compares its input with the same text that GetCharacteristic returns, so both
// must go on using these ids.
constexpr int kTextInternal = 10024;
constexpr int kTextExternal = 10025;

// The caller works out the fault beforehand; it is reported only if the check is active for this
// object's type and activity kind. The run must not be null.
void CheckIf(CResultatControle* run, CMessageObject* self, short code, BOOL fault)
{
    if (fault && run->IsCheckActive(code, static_cast<short>(self->GetTypeCode()),
                                     static_cast<short>(self->GetActivityKind())))
        run->AddMessage(self, code, CString());
}

// Whether some link of the list has a message at the end that is `first`
// (the first end) or the second end.
BOOL HasMessageEnd(const CLinksList& list, BOOL first)
{
    // GetNextLink advances the position, which turns negative after the last link; entries that
    // give no link are skipped.
    for (int position = list.GetFirstPosition(); position >= 0;) {
        const CMessageLink* link = list.GetNextLink(position);
        const CMessageObject* end = link ? (first ? link->GetFirstEnd() : link->GetSecondEnd()) : nullptr;
        if (end && end->IsMessage())
            return TRUE;
    }
    return FALSE;
}

// Also empties the list, so a second call finds nothing to delete.
void DeleteRecords(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

} // namespace

// --- CUniteActive -------------------------------------------------------------------------

CUniteActive::CUniteActive()
{
    m_wTypeCode = kTypeCode;
    // Figures converted from old files show the name below the symbol.
    m_nNameAlignment = 2;
}

CUniteActive::~CUniteActive() = default;

// The order is base part, internal flag, subtype, then the outgoing and incoming lists. Reading
// must follow it exactly, with the two linked names in between for the versions that have them.
void CUniteActive::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bInternal) << m_strSubType;
        // Clipboard data leaves the lists out, and the reading side tests the same mode before it
        // expects them.
        if (!ar.IsClipboardMode()) {
            m_outgoing.Serialize(ar);
            m_incoming.Serialize(ar);
        }
        return;
    }
    WORD word = 0;
    ar >> word;
    m_bInternal = word;
    ar >> m_strSubType;
    const WORD version = ar.GetFileVersion();
    // The two names exist only in this range of versions; they must be consumed even if nobody
    // needs them, or the lists that follow would be read from the wrong place.
    if (version >= kFirstVersionWithLinkedObjectNames && version < kFirstVersionWithoutLinkedObjectNames)
        ar >> m_strLinkedObject >> m_strLinkedModel;
    // Older files rebuild the lists from their link records.
    if (version < kFirstVersionWithObjectIds || ar.IsClipboardMode())
        return;
    m_outgoing.Serialize(ar);
    m_incoming.Serialize(ar);
}

// The links go first, before the base class removes its own dependents.
WORD CUniteActive::DeleteDependents(WORD mode)
{
    m_outgoing.DeleteAll();
    m_incoming.DeleteAll();
    return CMethodObject::DeleteDependents(mode);
}

// The lists store ids but hand out link objects, so they are given the same document as the unit.
void CUniteActive::SetDocument(CMessageDoc* document)
{
    CMethodObject::SetDocument(document);
    m_outgoing.SetDocument(document);
    m_incoming.SetDocument(document);
}

// A derived class creates its own object before calling this, so the allocation here serves only
// plain units. A copy that is not a CUniteActive gets just the base part.
void CUniteActive::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CUniteActive;
    CMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CUniteActive, *copy);
    if (!target)
        return;
    target->m_strSubType = m_strSubType;
    target->m_bInternal = m_bInternal;
    // Links name their ends, so only a copy that keeps the identity takes the lists; any other
    // copy receives no links from here.
    if (withIdentity) {
        m_outgoing.CopyTo(target->m_outgoing);
        m_incoming.CopyTo(target->m_incoming);
    }
}

// Any non-zero value is stored as TRUE, and PrepareModify comes before the change.
void CUniteActive::SetInternal(BOOL internal)
{
    PrepareModify();
    m_bInternal = internal ? TRUE : FALSE;
}

void CUniteActive::SetSubType(const CString& subType)
{
    ModifyField(m_strSubType, subType);
}

void CUniteActive::RemoveReference(CMessageObject* link, int which)
{
    if (!link)
        return;
    PrepareModify();
    (which == 1 ? m_outgoing : m_incoming).RemoveId(link->GetId());
}

// Returns the result of InsertId, or -1 for a null link. Only the id is stored, so the list does
// not hold the link itself.
int CUniteActive::InsertReference(int position, CMessageObject* link, int which)
{
    if (!link)
        return -1;
    PrepareModify();
    return (which == 1 ? m_outgoing : m_incoming).InsertId(position, link->GetId());
}

// Searches the outgoing list only. The caller may pass null for the link; otherwise it is
// overwritten in both cases, with null unless the search sets it.
BOOL CUniteActive::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    CMessageLink* found = nullptr;
    const BOOL result = m_outgoing.FindLinkBetween(this, other, &found) ? TRUE : FALSE;
    if (link)
        *link = found;
    return result;
}

// Link kinds 40 and 41 of old files fill the outgoing and incoming lists at the recorded position;
// other kinds are ignored.
void CUniteActive::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString&)
{
    if (linkKind == 40)
        InsertReference(position, object, 1);
    else if (linkKind == 41)
        InsertReference(position, object, 2);
}

// Works whichever end the unit occupies. If the unit is at neither end, the first end is returned,
// so callers should pass links from the unit's own lists.
CMessageObject* CUniteActive::OtherEnd(const CMessageLink* link) const
{
    if (!link)
        return nullptr;
    CMessageObject* first = link->GetFirstEnd();
    return first == this ? link->GetSecondEnd() : first;
}

// The link is handed over together with the end, which CollectLinkedObjects does not do. Entries
// without a link or without that end are passed over.
void CUniteActive::AddEndsOfType(CLinksList& list, BOOL first, WORD typeCode, CResultatRequete* results) const
{
    for (int position = list.GetFirstPosition(); position >= 0;) {
        CMessageLink* link = list.GetNextLink(position);
        CMessageObject* end = link ? (first ? link->GetFirstEnd() : link->GetSecondEnd()) : nullptr;
        if (end && end->GetTypeCode() == typeCode)
            results->InsertSorted(end, link);
    }
}

void CUniteActive::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    // Role 80 reads the outgoing list and 82 the incoming one; another role adds nothing.
    if (!results || !link || (link->m_wRole != 80 && link->m_wRole != 82))
        return;
    CLinksList& list = link->m_wRole == 80 ? m_outgoing : m_incoming;
    for (int position = list.GetFirstPosition(); position >= 0;)
        if (CMessageObject* other = OtherEnd(list.GetNextLink(position)); other && other->GetTypeCode() == link->m_wTargetKind)
            results->InsertSorted(other);
}

// Accepts the kinds of the derived classes as well, so a domain or activity reaching this code is
// answered through the base class instead of being treated as a foreign kind.
BOOL CUniteActive::AnswersKind(WORD kind) const
{
    return kind == kTypeCode || kind == CDomaineObject::kTypeCode || kind == CActivite::kTypeCode;
}

int CUniteActive::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                    BOOL formatted)
{
    if (!AnswersKind(kind))
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    // The flag and the subtype are answered only under the plain unit's kind; the same codes asked
    // under the domain or activity kind go on to the base class.
    if (kind == kTypeCode) {
        if (code == kInternalCode) {
            text = GetDLLText(m_bInternal ? kTextInternal : kTextExternal);
            return kCaractText;
        }
        if (code == kSubTypeCode) {
            text = m_strSubType;
            return kCaractText;
        }
    }
    return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
}

int CUniteActive::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results || kind != CMessage::kTypeCode)
        return 0;
    // Position selects the direction here and is not advanced: 50 gives messages at the second end
    // of outgoing links, 51 messages at the first end of incoming links. The answers go into the
    // query, and the return value stays 0.
    if (position == 50)
        AddEndsOfType(m_outgoing, FALSE, CMessage::kTypeCode, results);
    else if (position == 51)
        AddEndsOfType(m_incoming, TRUE, CMessage::kTypeCode, results);
    return 0;
}

// Gathers only links whose far end is an activity, so links to messages are left out. Either map
// may be null. Entries are keyed by id, so an activity reached by several links appears once among
// the objects while each link is kept.
void CUniteActive::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray*)
{
    auto collect = [&](CLinksList& list, BOOL first) {
        for (int position = list.GetFirstPosition(); position >= 0;) {
            CMessageLink* link = list.GetNextLink(position);
            CMessageObject* end = link ? (first ? link->GetFirstEnd() : link->GetSecondEnd()) : nullptr;
            if (!end || end->GetTypeCode() != CActivite::kTypeCode)
                continue;
            if (links)
                links->SetAt(link->GetId(), link);
            if (objects)
                objects->SetAt(end->GetId(), end);
        }
    };
    collect(m_outgoing, FALSE);
    collect(m_incoming, TRUE);
}

int CUniteActive::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                     CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1075};
    static constexpr UINT kTemplates[] = {20001, 115};
    // The output slot is passed on only when a page is to be created; otherwise DescribePage
    // receives null for it.
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// The base checks run even without a run object, and their result is returned unchanged; the
// findings below go only into the run.
int CUniteActive::RunChecks(CResultatControle* run)
{
    const int result = CMethodObject::RunChecks(run);
    if (!run)
        return result;
    // 61 reports a unit with no message at the second end of an outgoing link, 66 one with no
    // message at the first end of an incoming link, and 62 an empty subtype.
    CheckIf(run, this, 61, !HasMessageEnd(m_outgoing, FALSE));
    CheckIf(run, this, 66, !HasMessageEnd(m_incoming, TRUE));
    CheckIf(run, this, 62, m_strSubType.IsEmpty());
    return result;
}

int CUniteActive::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    // Activities and domains compare their own sets of characteristics.
    if (m_wTypeCode == kTypeCode) {
        // The comparison stands left of the || so that it is carried out even when a difference is
        // already known; with the operands swapped, a first difference would skip the remaining
        // comparisons.
        differs = CompareEquivalents(kInternalCode, list) || differs;
        differs = CompareEquivalents(kSubTypeCode, list) || differs;
    }
    return differs;
}

// Takes the displayed text, ignoring case; any text other than the internal one makes the unit
// external.
void CUniteActive::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case kInternalCode: m_bInternal = CompareTextNoCase(text, GetDLLText(kTextInternal)) == 0; return;
    case kSubTypeCode: m_strSubType = text; return;
    default: CMethodObject::SetCharacteristic(code, text); return;
    }
}

void CUniteActive::SetImportedCharacteristic(WORD code, const CString& text)
{
    if (code == kInternalCode) {
        // This form looks only at the first letter, and in capitals: "Int" gives internal, "int"
        // and an empty text external. The emptiness test must come first because it guards the
        // index.
        m_bInternal = !text.IsEmpty() && text[0] == 'I';
        return;
    }
    CMethodObject::SetImportedCharacteristic(code, text);
}

void CUniteActive::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case kInternalCode:
        // The flag is written directly here, so the modification is announced first; the subtype
        // goes through its setter instead.
        PrepareModify();
        // Matches the form GetExchangeText writes: "1" is internal, and everything else, even
        // "01", is external.
        m_bInternal = text == "1";
        return;
    case kSubTypeCode: SetSubType(text); return;
    default: CMethodObject::ImportCharacteristic(code, text); return;
    }
}

void CUniteActive::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMethodObject::ExportCharacteristics(receiver, parent);
    // The base characteristics are exported first, then these two, under the same parent.
    ExportExchangeTexts(receiver, parent, {kInternalCode, kSubTypeCode});
}

CString CUniteActive::GetExchangeText(WORD code) const
{
    switch (code) {
    case kInternalCode: return m_bInternal ? CString("1") : CString("0");
    case kSubTypeCode: return m_strSubType;
    default: return CMethodObject::GetExchangeText(code);
    }
}

// Calls CMessageObject directly, passing over the CMethodObject level. AddObject must precede the
// characteristics because its handle is their parent. The receiver must not be null.
void CUniteActive::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, 0);
}

// A plain unit exports no links; the empty body lets ExportObject call this for every unit.
void CUniteActive::ExportLinks(CImpexpTarget*, LPARAM) {}

CFigure* CUniteActive::CreateViewer() { return new CViewerUniteActive; }

CString CUniteActive::GetDetailText() const { return CString(); }
CString CUniteActive::GetUnitName() const { return m_strName; }
// The label follows GetKindLabelId, so a class that overrides that id changes the prefix too.
CString CUniteActive::GetUnitPrefix() const { return AfxLoadString(GetKindLabelId()); }

// --- CDomaineObject -----------------------------------------------------------------------

CDomaineObject::CDomaineObject() { m_wTypeCode = kTypeCode; }

// Frees the old records that no placed figure has taken.
CDomaineObject::~CDomaineObject() { DeleteRecords(m_oldRecords); }

// Writing adds nothing to the unit's data. Reading takes extra data from old files only: a display
// word before object ids existed, then also a list of records if the file predates unit lists.
void CDomaineObject::Serialize(CArchive& ar)
{
    CUniteActive::Serialize(ar);
    if (ar.IsStoring())
        return;
    const WORD version = ar.GetFileVersion();
    if (version >= kFirstVersionWithObjectIds)
        return;
    WORD word = 0;
    ar >> word;
    m_nLegacyDisplayWord = word;
    if (version >= kFirstVersionWithUnitLists)
        return;
    const DWORD count = ar.ReadCount();
    // The count is tested before the loop, at no less than 2 bytes for each record.
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVueDomaine)))
            m_oldRecords.AddTail(record);
}

// The domain has to be created here, since the base class would otherwise make a plain unit.
void CDomaineObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CDomaineObject;
    CUniteActive::Clone(copy, a, b, withIdentity);
}

void CDomaineObject::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    // The domain's display word of old files is its label-as-name setting.
    auto* viewer = DYNAMIC_DOWNCAST(CViewerDomaineObject, figure);
    if (figure)
        figure->PrepareModify();
    // The domain-wide word is applied first as a default. The record for the sub-model then
    // overrides it: with a word of 1 and a record holding 0, the label is not used as the name.
    if (viewer)
        viewer->SetLabelAsName(m_nLegacyDisplayWord != 0);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    if (CLegacyDisplayRecord* record = entry ? CLegacyDisplayRecord::Take(m_oldRecords, entry->GetSubModelCode()) : nullptr) {
        if (const auto* word = dynamic_cast<CLegacyWordRecord*>(record); viewer && word)
            viewer->SetLabelAsName(word->m_wWord != 0);
        // Take removes the record from the list, so it must be deleted here, and a later figure
        // for the same sub-model no longer finds it.
        delete record;
    }
}

// Role 86 asks the host for the objects detailing the domain in sub-models; the link-based roles
// stay with the base class.
void CDomaineObject::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (link && link->m_wRole == 86) {
        for (CMessageObject* detail : GetDetailSubModelHost().CollectDetailUnitObjects(this, link->m_wTargetKind))
            results->InsertSorted(detail);
        return;
    }
    CUniteActive::CollectLinkedObjects(results, link);
}

int CDomaineObject::EnumerateForEdition(int kind, int& position, CObject* query)
{
    // Activities come from the detailing sub-models, not from the links, and position is not
    // consulted. Other kinds, such as messages, use the base class.
    if (kind == CActivite::kTypeCode) {
        if (auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query))
            for (CMessageObject* detail : GetDetailSubModelHost().CollectDetailUnitObjects(this, CActivite::kTypeCode))
                results->InsertSorted(detail);
        return 0;
    }
    return CUniteActive::EnumerateForEdition(kind, position, query);
}

int CDomaineObject::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId,
                                       UINT* templateId, CWnd*)
{
    // Same titles as the plain unit, but with its own template for the first page.
    static constexpr UINT kTitles[] = {1073, 1075};
    static constexpr UINT kTemplates[] = {20042, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

void CDomaineObject::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CUniteActive::ExportObject(receiver, progress);
}

CFigure* CDomaineObject::CreateViewer() { return new CViewerDomaineObject; }
