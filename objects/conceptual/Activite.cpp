/*
 * Implements a named activity of a process model and the emission conditions it owns: archiving,
 * copying, naming, links, characteristics, queries, checks and exchange. Links sit in lists
 * addressed by link id and are walked with an integer position that turns negative at the end;
 * conditions are plain objects in a list that the activity deletes itself. A characteristic is
 * chosen by a number, and one number can be read or written as a label, a letter or an imported
 * code depending on the entry point. Cases not handled here go on to CUniteActive. The work
 * stations of an activity are not stored: they are read from its figures in the diagrams.
 */
#include "foundation/DetailSubModelHost.h"
#include "foundation/ImpexpTarget.h"
#include "objects/conceptual/Activite.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerActivite.h"
#include "objects/conceptual/FlowLegs.h"

#include "platform/vrdll/StringIds.h"
#include "records/ResultatControle.h"
#include "records/OptionsGenerales.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "platform/vrdll/StringTable.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

// The schema number stays 0 for both classes; differences between file formats are handled in
// Serialize through the archive's file version.
IMPLEMENT_SERIAL(CRegleEmission, CObject, 0)
IMPLEMENT_SERIAL(CActivite, CUniteActive, 0)

namespace {

// Type code by which RemoveReference and InsertReference recognise a mock-up link; the other two
// link kinds take theirs from their classes.
constexpr WORD kMockupLinkKind = 74;
constexpr WORD kFlowConditionCode = 89;
constexpr int kSeparatorId = kIdsSeparator;
// Letters of automation degree, response delay and operating mode; index 0 is a blank.
constexpr int kAutomationLetters = 10013;
constexpr int kDelayLetters = 10014;
constexpr int kModeLetters = 10015;
// Labels: automation 1 to 3, operating mode 1 and 2, response delay 1 and 2.
constexpr int kAutomationLabels[] = {10026, 10027, 10028};
// The position in a label table is the stored value less one, so changing the order would show
// saved values under other labels.
constexpr int kModeLabels[] = {10029, 10030};
constexpr int kDelayLabels[] = {10031, 10032};

CString DecimalText(unsigned value)
{
    CString text;
    text.Format("%u", value);
    return text;
}

// CObList holds bare pointers, so the objects must be deleted before the list is emptied. GetNext
// moves the position on before the delete, which keeps the walk valid. Pointers taken from the
// list earlier are dangling afterwards.
void DeleteList(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

BOOL SameNoCase(const CString& a, int textId) { return CompareTextNoCase(a, GetDLLText(textId)) == 0; }

// The letter at `index` of a letter text; a blank for a value the text has no letter for.
char LetterAt(int textId, int index)
{
    const CString letters = GetDLLText(textId);
    // Index 0 and indexes past the text both give a blank, so callers get one printable character
    // for an unset or unknown value.
    return index > 0 && index < letters.GetLength() ? letters[index] : ' ';
}

// 1..count when the text's first character is the letter at that index of the letter text, else 0.
int ValueOfLetter(const CString& text, int textId, int count)
{
    // An empty text has no first character to compare, and it means the value is not set.
    // Characters after the first are ignored, and case counts.
    if (text.IsEmpty())
        return 0;
    for (int value = 1; value <= count; ++value)
        if (text[0] == LetterAt(textId, value))
            return value;
    return 0;
}

template <size_t N> CString LabelOf(const int (&labels)[N], int value)
{
    // Values count from 1 and the table from 0: with the three automation labels, value 2 reads
    // entry 1 (id 10027), while 0 and 4 give an empty text.
    return value >= 1 && value <= static_cast<int>(N) ? GetDLLText(labels[value - 1]) : CString();
}

// The condition a flow link carries (characteristic 89 of the flow kind).
CString FlowConditionOf(CMessageObject* link)
{
    CString text;
    link->GetCharacteristic(nullptr, CPatteFlux::kTypeCode, kFlowConditionCode, text, 0, FALSE);
    return text;
}

// The caller works out `fault` beforehand; whether the check is switched on is looked up by check
// code and by the activity's kind, and only once a fault is present.
void CheckIf(CResultatControle* run, CActivite* self, short code, BOOL fault, const CString& text = CString())
{
    if (fault && run->IsCheckActive(code, CActivite::kTypeCode, static_cast<short>(self->GetActivityKind())))
        run->AddMessage(self, code, text);
}

// GetNextLink moves `position` on and can give null for an entry, so this can be less than the
// number of entries in the list.
int CountResolvedLinks(const CLinksList& list)
{
    int count = 0;
    for (int position = list.GetFirstPosition(); position >= 0;)
        if (list.GetNextLink(position))
            ++count;
    return count;
}

} // namespace

// --- CRegleEmission -----------------------------------------------------------------------

void CRegleEmission::Serialize(CArchive& ar)
{
    // The fields carry no tags, so the loading part below must read them in exactly this order.
    // The shorts travel as unsigned words and are cast back on loading: -1 is written as 65535 and
    // comes back as -1.
    if (ar.IsStoring()) {
        ar << m_strName << static_cast<WORD>(m_nCellWidth) << static_cast<WORD>(m_nCellHeight)
           << static_cast<WORD>(m_nPercentage) << static_cast<WORD>(m_bSubCondition) << static_cast<WORD>(m_nSubCount);
        return;
    }
    WORD word = 0;
    ar >> m_strName;
    ar >> word;
    m_nCellWidth = static_cast<short>(word);
    ar >> word;
    m_nCellHeight = static_cast<short>(word);
    const WORD version = ar.GetFileVersion();
    // Older files do not hold this word. Reading it anyway would take bytes of the next item and
    // shift everything after it; the field keeps the value it had before loading.
    if (version >= kFirstVersionWithActivityPercentage) {
        ar >> word;
        m_nPercentage = static_cast<short>(word);
    }
    // The flag and the count entered the format together, so one version test covers both words.
    if (version >= kFirstVersionWithSubCondition) {
        ar >> word;
        m_bSubCondition = word;
        ar >> word;
        m_nSubCount = static_cast<short>(word);
    }
}

// Copies into the condition the caller supplies, or creates one when `*target` is null; the caller
// then owns the new object. A null `target` does nothing.
void CRegleEmission::CopyTo(CRegleEmission** target) const
{
    if (!target)
        return;
    if (!*target)
        *target = new CRegleEmission;
    (*target)->m_strName = m_strName;
    (*target)->m_nCellWidth = m_nCellWidth;
    (*target)->m_nCellHeight = m_nCellHeight;
    (*target)->m_nPercentage = m_nPercentage;
    (*target)->m_bSubCondition = m_bSubCondition;
    (*target)->m_nSubCount = m_nSubCount;
}

// --- CActivite: life and archive ------------------------------------------------------------

CActivite::CActivite() { m_wTypeCode = kTypeCode; }

// The conditions and the display records not yet claimed by a figure belong to the activity. The
// links themselves are removed by DeleteDependents, not here.
CActivite::~CActivite()
{
    DeleteList(m_conditions);
    DeleteList(m_oldRecords);
}

// Stores and loads in one fixed order: base part, texts, words, conditions, then link lists. A
// field added on one side needs the same place and the same version test on the other, or files
// stop loading correctly.
void CActivite::Serialize(CArchive& ar)
{
    CUniteActive::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strSynchronisation << m_strDetail << m_strFrequency << m_strDuration << m_strActivitySubType;
        ar << static_cast<WORD>(m_nAutomation) << static_cast<WORD>(m_nResponseDelay)
           << static_cast<WORD>(m_nOperatingMode) << static_cast<WORD>(m_nLevel) << static_cast<WORD>(m_nTimeUnit);
        m_conditions.Serialize(ar);
        // A clipboard copy ends after the conditions and carries no link lists. The loading part
        // stops at the same point.
        if (ar.IsClipboardMode())
            return;
        m_ruleLinks.Serialize(ar);
        m_subSchemaLinks.Serialize(ar);
        // The version is tested when storing too, because the loading part expects this list from
        // that version on and would otherwise read a different layout.
        if (ar.GetFileVersion() >= kFirstVersionWithMockupLinks)
            m_mockupLinks.Serialize(ar);
        return;
    }

    const WORD version = ar.GetFileVersion();
    ar >> m_strSynchronisation >> m_strDetail >> m_strFrequency >> m_strDuration >> m_strActivitySubType;
    WORD word = 0;
    ar >> word;
    m_nAutomation = word;
    ar >> word;
    m_nResponseDelay = word;
    ar >> word;
    m_nOperatingMode = word;
    ar >> word;
    m_nLevel = static_cast<short>(word);
    // This word exists in a bounded range of versions: from the display words up to, but not
    // including, the object ids. It is kept for InitPlacedFigure, which hands it to the figure.
    if (version >= kFirstVersionWithDisplayWords && version < kFirstVersionWithObjectIds) {
        ar >> word;
        m_nLegacyA = word;
    }
    if (version >= kFirstVersionWithActivityTimeUnit) {
        ar >> word;
        m_nTimeUnit = word;
    }
    // Second word of the old display data, again absent from files with object ids; it must be
    // read after the time unit.
    if (version >= kFirstVersionWithActivityWord && version < kFirstVersionWithObjectIds) {
        ar >> word;
        m_nLegacyB = word;
    }
    // The conditions are read one by one instead of through the list's own Serialize, so that the
    // count is checked before the loop relies on it and the class of the objects is stated. An
    // entry that yields no object is skipped, which keeps nulls out of the list.
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        if (CObject* condition = ar.ReadOwnedObject(RUNTIME_CLASS(CRegleEmission)))
            m_conditions.AddTail(condition);
    // Files from before object ids hold display records at this place and no link lists for this
    // class, hence the return. The records wait in m_oldRecords until InitPlacedFigure takes them.
    if (version < kFirstVersionWithObjectIds) {
        const DWORD records = ar.ReadCount();
        ar.CheckCount(records, 2);
        for (DWORD i = 0; i < records; ++i)
            if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVueActivite)))
                m_oldRecords.AddTail(record);
        return;
    }
    if (ar.IsClipboardMode())
        return;
    m_ruleLinks.Serialize(ar);
    m_subSchemaLinks.Serialize(ar);
    if (version >= kFirstVersionWithMockupLinks)
        m_mockupLinks.Serialize(ar);
}

// Removes the links of the three lists this class adds, then lets the base treat its own
// dependents with the given mode.
WORD CActivite::DeleteDependents(WORD mode)
{
    m_subSchemaLinks.DeleteAll();
    m_mockupLinks.DeleteAll();
    m_ruleLinks.DeleteAll();
    return CUniteActive::DeleteDependents(mode);
}

// The base does not know the three lists added here, so a new document has to be passed to them
// separately.
void CActivite::SetDocument(CMessageDoc* document)
{
    CUniteActive::SetDocument(document);
    m_ruleLinks.SetDocument(document);
    m_subSchemaLinks.SetDocument(document);
    m_mockupLinks.SetDocument(document);
}

// Fills `*copy`, creating an activity when it is null. The fields are assigned directly, without
// ModifyField. If the caller supplies an object of another class, the base part is copied and the
// rest is left out.
void CActivite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CActivite;
    CUniteActive::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CActivite, *copy);
    if (!target)
        return;
    target->m_strSynchronisation = m_strSynchronisation;
    target->m_strDetail = m_strDetail;
    target->m_strFrequency = m_strFrequency;
    target->m_strDuration = m_strDuration;
    target->m_strActivitySubType = m_strActivitySubType;
    target->m_nAutomation = m_nAutomation;
    target->m_nResponseDelay = m_nResponseDelay;
    target->m_nOperatingMode = m_nOperatingMode;
    target->m_nLevel = m_nLevel;
    target->m_nTimeUnit = m_nTimeUnit;
    // The link lists go along only when the copy keeps the identity; a copy without it starts with
    // no rule, data-view or mock-up links from here.
    if (withIdentity) {
        m_ruleLinks.CopyTo(target->m_ruleLinks);
        m_subSchemaLinks.CopyTo(target->m_subSchemaLinks);
        m_mockupLinks.CopyTo(target->m_mockupLinks);
    }
    // Copying onto itself must stop here: with `a` at 0 the next step would delete the very
    // conditions that are about to be read.
    if (target == this)
        return;
    // With `a` at 0 the source's conditions replace those of the target; otherwise they are merged
    // into them.
    if (a == 0)
        target->DeleteConditions();
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;) {
        const auto* condition = static_cast<CRegleEmission*>(m_conditions.GetNext(pos));
        // Names are compared without case and the target's condition wins. Merging "ok" and "KO"
        // into a target that has "OK" keeps its "OK" and adds "KO".
        if (target->FindCondition(condition->GetName()))
            continue;
        CRegleEmission* copied = nullptr;
        condition->CopyTo(&copied);
        target->m_conditions.AddTail(copied);
    }
}

// Hands the display data of an old file to the figure just placed. The record is looked up by the
// sub-model code of the placement entry, so an activity shown in several diagrams gives each
// figure the record of its own diagram.
void CActivite::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    if (CLegacyDisplayRecord* record = entry ? CLegacyDisplayRecord::Take(m_oldRecords, entry->GetSubModelCode()) : nullptr) {
        auto* viewer = DYNAMIC_DOWNCAST(CViewerActivite, figure);
        if (const auto* words = dynamic_cast<CVueActivite*>(record); viewer && words)
            viewer->TakeLegacyWords(words->m_words.data(), words->m_nWordCount, m_nLegacyA, m_nLegacyB);
        // Take passes the record to this method, which frees it even when the figure is of another
        // class and the words were not used.
        delete record;
    }
}

// --- Names ------------------------------------------------------------------------------------

CString CActivite::GetPrefix() const
{
    // The first dot separates the parts: "A.B.C" has the prefix "A" and the short name "B.C".
    // Without a dot the prefix is empty and GetShortName gives the whole name.
    const int dot = m_strName.Find('.');
    return dot < 0 ? CString() : m_strName.Left(dot);
}

CString CActivite::GetShortName() const
{
    const int dot = m_strName.Find('.');
    return dot < 0 ? m_strName : m_strName.Mid(dot + 1);
}

CString CActivite::NameWithShortName(const CString& shortName) const
{
    // Keeps the present prefix: in "A.B" the short name "C" gives "A.C". A name without a dot
    // gains no prefix and becomes just "C".
    return m_strName.Find('.') < 0 ? shortName : GetPrefix() + "." + shortName;
}

BOOL CActivite::ShortNameTaken(const CString& shortName) const
{
    if (!m_pDocument)
        return FALSE;
    // The search uses the full name, so the same short name under another prefix is no clash.
    // Finding this activity itself does not count as taken.
    const CMessageObject* other = m_pDocument->FindObject(kTypeCode, NameWithShortName(shortName));
    return other && other != this;
}

// Replaces the prefix, or adds one to a name that has none: "B" with the prefix "A" becomes "A.B".
void CActivite::SetNamePrefix(const CString& prefix) { SetName(prefix + "." + GetShortName()); }

void CActivite::SetShortName(const CString& text) { SetName(NameWithShortName(text)); }

// An empty `separator` asks for the standard one from the string table. The options decide for
// each model kind whether the short name comes first; without a document, kind 0 is asked.
CString CActivite::GetDisplayName(const CString& separator, BOOL) const
{
    const CString between = separator.IsEmpty() ? AfxLoadString(kSeparatorId) : separator;
    const COptionsGenerales* options = GetOptionsGenerales();
    const int kind = m_pDocument ? m_pDocument->GetModelKind() : 0;
    if (options && options->GetInvertedNames(kind))
        return GetShortName() + between + GetPrefix();
    return GetPrefix() + between + GetShortName();
}

// Turns `text` into a short name the document accepts: its own name check first, then digits
// against duplicates, then shortening to the maximum length. Without a document the text comes
// back unchanged.
CString CActivite::NormalizeName(const CString& text, const CString& previousShortName)
{
    CString result = text;
    if (!m_pDocument)
        return result;
    m_pDocument->CheckObjectName(static_cast<short>(m_pDocument->GetModelKind()), nullptr, &result, FALSE);
    const int maxLength = m_pDocument->GetNameMaxLength();

    unsigned counter = 1;
    CString lastDigits;
    // An activity that keeps its short name, apart from case, gets no digits. Otherwise a taken
    // "Commande" becomes "Commande1" if that is free.
    if (CompareTextNoCase(result, previousShortName) != 0) {
        while (ShortNameTaken(result)) {
            lastDigits = DecimalText(counter++);
            result += lastDigits;
        }
    }
    // Shortening can create a new clash, and added digits can make the name too long again, so
    // both are repeated until the name fits. With a maximum of 8, "Commande1" keeps 7 characters
    // and becomes "Command"; if that is taken, the counter, now 2, gives "Command2".
    while (result.GetLength() > maxLength) {
        const int keep = maxLength - lastDigits.GetLength();
        // When the digits alone fill the permitted length there is nothing left to cut, so the
        // loop ends with the name as it is.
        if (keep < 1)
            break;
        const CString cut = result.Left(keep);
        result = cut;
        while (ShortNameTaken(result)) {
            lastDigits = DecimalText(counter++);
            result = cut + lastDigits;
        }
    }
    return result;
}

// The argument is ignored: the present short name and alias are brought in line with the
// document's rules. The result tells whether either of them changed.
BOOL CActivite::Rename(const CString&)
{
    const CString shortName = GetShortName();
    BOOL changed = FALSE;
    const CString normalized = NormalizeName(shortName, shortName);
    if (normalized != shortName) {
        // The old name must be saved before SetShortName, because RenameObject is told which name
        // the activity had.
        const CString oldName = m_strName;
        SetShortName(normalized);
        if (m_pDocument)
            m_pDocument->RenameObject(this, oldName);
        changed = TRUE;
    }
    if (m_pDocument) {
        CString alias = GetAlias();
        // The check works on the local copy through the pointer; when it reports failure, the text
        // it leaves there becomes the alias.
        if (!m_pDocument->CheckObjectAlias(static_cast<short>(m_pDocument->GetModelKind()), nullptr, &alias, FALSE)) {
            SetAlias(alias);
            changed = TRUE;
        }
    }
    return changed;
}

// --- References -------------------------------------------------------------------------------

void CActivite::RemoveReference(CMessageObject* link, int which)
{
    if (!link)
        return;
    // The type code of the link picks the list, and PrepareModify comes before the list changes.
    // `which` matters only to the base, for link kinds not handled here.
    switch (link->GetTypeCode()) {
    case CPatteRegle::kTypeCode: PrepareModify(); m_ruleLinks.RemoveId(link->GetId()); return;
    case CPatteSousSchema::kTypeCode: PrepareModify(); m_subSchemaLinks.RemoveId(link->GetId()); return;
    case kMockupLinkKind: PrepareModify(); m_mockupLinks.RemoveId(link->GetId()); return;
    default: CUniteActive::RemoveReference(link, which); return;
    }
}

// Gives the result of the list's insertion, or -1 for a null link. The link kinds must match those
// of RemoveReference, or a link could be added here and not be taken out again.
int CActivite::InsertReference(int position, CMessageObject* link, int which)
{
    if (!link)
        return -1;
    switch (link->GetTypeCode()) {
    case CPatteRegle::kTypeCode: PrepareModify(); return m_ruleLinks.InsertId(position, link->GetId());
    case CPatteSousSchema::kTypeCode: PrepareModify(); return m_subSchemaLinks.InsertId(position, link->GetId());
    case kMockupLinkKind: PrepareModify(); return m_mockupLinks.InsertId(position, link->GetId());
    default: return CUniteActive::InsertReference(position, link, which);
    }
}

void CActivite::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text)
{
    switch (linkKind) {
    case 88:
    case 94:
    // These link kinds all lead to InsertReference, which picks the list from the type code of
    // `object` and not from `linkKind`. `side` and `text` are not used for them.
    case 101: InsertReference(position, object, -1); return;
    // Here `object` is a work station and not a link: no reference is stored, the figures are
    // placed in it instead.
    case 137:
        PlaceFiguresInStation(object);
        return;
    default: CUniteActive::AttachLinkedObject(linkKind, object, position, side, text); return;
    }
}

BOOL CActivite::HasRule(CMessageObject* rule) const
{
    if (!rule)
        return FALSE;
    for (int position = m_ruleLinks.GetFirstPosition(); position >= 0;)
        if (const CMessageLink* link = m_ruleLinks.GetNextLink(position); link && OtherEnd(link) == rule)
            return TRUE;
    return FALSE;
}

BOOL CActivite::FindSubSchemaLink(CMessageObject* other, CMessageObject** link)
{
    // Starts as null so that a caller who asks for the link gets null when there is none. `link`
    // itself may be null when only the answer matters.
    CMessageLink* found = nullptr;
    const BOOL result = m_subSchemaLinks.FindLinkBetween(this, other, &found) ? TRUE : FALSE;
    if (link)
        *link = found;
    return result;
}

BOOL CActivite::FindMockupLink(CMessageObject* other, CMessageObject** link)
{
    CMessageLink* found = nullptr;
    const BOOL result = m_mockupLinks.FindLinkBetween(this, other, &found) ? TRUE : FALSE;
    if (link)
        *link = found;
    return result;
}

// Several flows can lead to the same target under different conditions, so both must match. Case
// counts in the condition, and an empty one finds a flow that carries none. The first match in
// list order is returned.
BOOL CActivite::FindFlowLink(CMessageObject* target, const CString& condition, CMessageObject** link)
{
    if (link)
        *link = nullptr;
    for (int position = m_outgoing.GetFirstPosition(); position >= 0;) {
        CMessageLink* candidate = m_outgoing.GetNextLink(position);
        if (candidate && candidate->GetSecondEnd() == target && FlowConditionOf(candidate) == condition) {
            if (link)
                *link = candidate;
            return TRUE;
        }
    }
    return FALSE;
}

// --- Emission conditions ------------------------------------------------------------------------

void CActivite::AddCondition(CRegleEmission* condition)
{
    // The activity owns the condition from here on. The test prevents the same object from being
    // listed twice, which would make DeleteList free it twice; it does not compare names.
    if (condition && !m_conditions.Find(condition))
        m_conditions.AddTail(condition);
}

// Takes the condition out without deleting it, so the caller has to free it or add it elsewhere.
void CActivite::RemoveCondition(CRegleEmission* condition)
{
    if (POSITION pos = condition ? m_conditions.Find(condition) : nullptr)
        m_conditions.RemoveAt(pos);
}

// Compares names without case and returns the first match, which stays the property of the
// activity.
CRegleEmission* CActivite::FindCondition(const CString& name) const
{
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;) {
        auto* condition = static_cast<CRegleEmission*>(m_conditions.GetNext(pos));
        if (CompareTextNoCase(condition->GetName(), name) == 0)
            return condition;
    }
    return nullptr;
}

void CActivite::DeleteConditions() { DeleteList(m_conditions); }

int CActivite::CountMainConditions() const
{
    int count = 0;
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;)
        if (!static_cast<CRegleEmission*>(m_conditions.GetNext(pos))->IsSubCondition())
            ++count;
    return count;
}

CString CActivite::EditEmissionConditions(const CString& preselected, BOOL stayOpen)
{
    CProcessingDialogHost* host = GetProcessingDialogHost();
    // Goes in as the preselected name and comes back as the chosen one. No dialog host, or leaving
    // the dialog other than by OK, gives an empty text.
    CString name = preselected;
    // The dialog redraws the activity's figures when it writes the conditions back.
    if (!host || host->EditEmissionConditions(nullptr, this, name, stayOpen) != IDOK)
        return CString();
    return name;
}

// Brings the outgoing flows in line after the conditions were edited. It must run once
// m_conditions holds the new set, because a flow whose condition is still found there is left
// alone. `oldNames` and `newNames` are matched by position.
void CActivite::UpdateFlowConditions(const CStringList& oldNames, const CStringList& newNames)
{
    // The first condition serves flows that have none or whose condition is gone without a
    // successor. With no conditions left it is empty, which clears the flows.
    const CString fallback =
        m_conditions.IsEmpty() ? CString() : static_cast<CRegleEmission*>(m_conditions.GetHead())->GetName();
    for (int position = m_outgoing.GetFirstPosition(); position >= 0;) {
        CMessageLink* link = m_outgoing.GetNextLink(position);
        if (!link || link->GetTypeCode() != CPatteFlux::kTypeCode)
            continue;
        const CString condition = FlowConditionOf(link);
        CString wanted = fallback;
        if (!condition.IsEmpty()) {
            if (FindCondition(condition))
                continue;
            POSITION newPos = newNames.GetHeadPosition();
            // With old names "OK", "KO" and new names "Accepted", "KO", a flow on "OK" gets
            // "Accepted". The walk stops at the end of the shorter list, and the comparison counts
            // case.
            for (POSITION oldPos = oldNames.GetHeadPosition(); oldPos && newPos;) {
                const CString& oldName = oldNames.GetNext(oldPos);
                const CString& newName = newNames.GetNext(newPos);
                if (oldName == condition) {
                    wanted = newName;
                    break;
                }
            }
        }
        // Leaves flows that already have the wanted text alone, so no change is recorded for them.
        if (wanted != condition)
            // The flow's own exchange entry for its condition records the change (CPatteFlux::SetCondition).
            link->ImportCharacteristic(kFlowConditionCode, wanted);
    }
}

// --- Fields -------------------------------------------------------------------------------------

CString CActivite::GetCodeLetters() const
{
    // The result has three characters in the order automation, delay, mode, with a blank for an
    // unset value. RunChecks relies on these fixed places.
    CString letters;
    letters += LetterAt(kAutomationLetters, m_nAutomation);
    letters += LetterAt(kDelayLetters, m_nResponseDelay);
    letters += LetterAt(kModeLetters, m_nOperatingMode);
    return letters;
}

// This setter and those that follow go through ModifyField, unlike SetCharacteristic and Clone,
// which write the fields directly.
void CActivite::SetFrequency(const CString& text)
{
    ModifyField(m_strFrequency, text);
}

void CActivite::SetDuration(const CString& text)
{
    ModifyField(m_strDuration, text);
}

void CActivite::SetSubType(const CString& text)
{
    ModifyField(m_strActivitySubType, text);
}

void CActivite::SetSynchronisation(const CString& text)
{
    ModifyField(m_strSynchronisation, text);
}

void CActivite::SetDetailText(const CString& text)
{
    ModifyField(m_strDetail, text);
}

void CActivite::SetTimeUnit(int unit)
{
    ModifyField(m_nTimeUnit, unit);
}

// 0 stands for not set and 1 to 3 have labels. The range is not tested here; a value outside it
// reads as an empty label.
void CActivite::SetAutomation(int value)
{
    ModifyField(m_nAutomation, value);
}

void CActivite::SetResponseDelay(int value)
{
    ModifyField(m_nResponseDelay, value);
}

void CActivite::SetOperatingMode(int value)
{
    ModifyField(m_nOperatingMode, value);
}

void CActivite::SetLevel(int level)
{
    ModifyField(m_nLevel, level);
}

// --- Characteristics ----------------------------------------------------------------------------

int CActivite::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // The action kind concerns the link passed as `context`, not the activity. Anything but a
    // data-view link, or an index outside its actions, gives an empty text.
    if (kind == kActionKind) {
        // The action item at `index` of the data-view link that asks.
        text.Empty();
        const auto* link = DYNAMIC_DOWNCAST(CPatteSousSchema, context);
        if (!link || index < 0 || index >= link->GetActions().GetCount())
            return kCaractText;
        const auto* item = static_cast<const CActionItem*>(link->GetActions().GetAt(link->GetActions().FindIndex(index)));
        return item->GetCharacteristic(code, text);
    }
    if (kind != kTypeCode)
        return CUniteActive::GetCharacteristic(context, kind, code, text, index, formatted);
    switch (code) {
    // Code 1 is the name without its prefix, which has its own code 35.
    case 1: text = GetShortName(); return kCaractText;
    case 35: text = GetPrefix(); return kCaractText;
    // An unset unit shows as empty here, whereas GetExchangeText passes 0 on to GetTimeUnitLabel.
    case 69: text = m_nTimeUnit == 0 ? CString() : GetTimeUnitLabel(m_nTimeUnit); return kCaractText;
    case 70: text = m_strFrequency; return kCaractText;
    case 75: text = m_strActivitySubType; return kCaractText;
    case 76: text = m_strDuration; return kCaractText;
    case 77: text = LabelOf(kAutomationLabels, m_nAutomation); return kCaractText;
    case 78: text = LabelOf(kModeLabels, m_nOperatingMode); return kCaractText;
    case 79: text = LabelOf(kDelayLabels, m_nResponseDelay); return kCaractText;
    case 80: text = m_strSynchronisation; return kCaractText;
    case 81: text = m_strDetail; return kCaractLongText;
    default: return CUniteActive::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

// Writes the fields directly, without ModifyField. Labels are expected for the coded values, as
// GetCharacteristic gives them.
void CActivite::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 1: {
        const CString shortName = GetShortName();
        if (text == shortName)
            return;
        // A name used by another activity is refused silently and the old one stays. A change of
        // case alone skips this test.
        if (CompareTextNoCase(text, shortName) != 0 && ShortNameTaken(text))
            return;
        const CString oldName = m_strName;
        SetShortName(text);
        if (m_pDocument)
            m_pDocument->RenameObject(this, oldName);
        return;
    }
    case 69: m_nTimeUnit = ParseTimeUnitLabel(text); return;
    case 70: m_strFrequency = text; return;
    case 75: m_strActivitySubType = text; return;
    case 76: m_strDuration = text; return;
    case 77:
        // A text that matches none of the three labels, an empty one for instance, resets the
        // value to 0.
        m_nAutomation = SameNoCase(text, kAutomationLabels[1])   ? 2
                        : SameNoCase(text, kAutomationLabels[2]) ? 3
                        : SameNoCase(text, kAutomationLabels[0]) ? 1
                                                                 : 0;
        return;
    case 78:
        m_nOperatingMode = SameNoCase(text, kModeLabels[1]) ? 2 : SameNoCase(text, kModeLabels[0]) ? 1 : 0;
        return;
    case 79:
        m_nResponseDelay = SameNoCase(text, kDelayLabels[0]) ? 1 : SameNoCase(text, kDelayLabels[1]) ? 2 : 0;
        return;
    case 80: m_strSynchronisation = text; return;
    case 81: m_strDetail = text; return;
    default: CUniteActive::SetCharacteristic(code, text); return;
    }
}

// Takes codes in the importer's own form: fixed letters instead of the letter texts that
// ImportCharacteristic uses. The changes go through the setters.
void CActivite::SetImportedCharacteristic(WORD code, const CString& text)
{
    // The null character stands in for an empty text and matches none of the letters below.
    const char first = text.IsEmpty() ? '\0' : text[0];
    switch (code) {
    case 69: SetTimeUnit(ParseTimeUnitLabel(text)); return;
    case 70: SetFrequency(text); return;
    case 76: SetDuration(text); return;
    case 75: {
        // The typology receives the text as imported, before and regardless of the translation of
        // its letter.
        AddToTypology(this, text);
        // Sub-type names of the importer's library for its one-letter codes.
        static const struct {
            char letter;
            const char* name;
        } kSubTypes[] = {{'A', "Application"}, {'B', "Batch"},   {'E', "Ecran"},  {'I', "Interface"},
                         {'L', "Edition"},     {'M', "Menu"},    {'R', "Routine"}};
        // The first character decides: "B" and "Batch" both give "Batch". With an unknown letter
        // the present sub-type stays.
        for (const auto& subType : kSubTypes)
            if (first == subType.letter) {
                SetSubType(subType.name);
                break;
            }
        return;
    }
    // The letters are fixed here: 'A' gives 1, 'M' gives 2, and anything else, an empty text
    // included, resets to 0.
    case 77: SetAutomation(first == 'A' ? 1 : first == 'M' ? 2 : 0); return;
    case 78: SetOperatingMode(first == 'U' ? 1 : first == 'L' ? 2 : 0); return;
    case 79: SetResponseDelay(first == 'I' ? 1 : first == 'D' ? 2 : 0); return;
    case 81: {
        // The detail is one item a line: the imported item joins the lines once.
        CStringArray lines;
        // For "A\r\nB\r\n" (length 6) the starts are 0, 3 and 6: they give "A", "B" and an empty
        // rest that is dropped. The next start, 8, ends the loop. The `<=` is harmless for an
        // empty detail, which yields one empty line.
        for (int start = 0; start <= m_strDetail.GetLength();) {
            int end = m_strDetail.Find("\r\n", start);
            if (end < 0)
                end = m_strDetail.GetLength();
            const CString line = m_strDetail.Mid(start, end - start);
            if (!line.IsEmpty())
                lines.Add(line);
            start = end + 2;
        }
        BOOL present = FALSE;
        for (int i = 0; i < lines.GetSize() && !present; ++i)
            present = lines[i] == text;
        if (!present)
            lines.Add(text);
        CString detail;
        for (int i = 0; i < lines.GetSize(); ++i) {
            // Rebuilding trims the lines and ends each with a line break, the last one too:
            // "A\r\nB" with the item "C" becomes "A\r\nB\r\nC\r\n".
            CString line = lines[i];
            line.TrimLeft();
            line.TrimRight();
            detail += line + "\r\n";
        }
        SetDetailText(detail);
        return;
    }
    default: CUniteActive::SetImportedCharacteristic(code, text); return;
    }
}

// Counterpart of GetExchangeText: the coded values arrive as letters from the same letter texts,
// and a sub-type is taken over word for word.
void CActivite::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 69: SetTimeUnit(ParseTimeUnitLabel(text)); return;
    case 70: SetFrequency(text); return;
    case 75: SetSubType(text); return;
    case 76: SetDuration(text); return;
    case 77: SetAutomation(ValueOfLetter(text, kAutomationLetters, 3)); return;
    case 78: SetOperatingMode(ValueOfLetter(text, kModeLetters, 2)); return;
    case 79: SetResponseDelay(ValueOfLetter(text, kDelayLetters, 2)); return;
    case 80: SetSynchronisation(text); return;
    case 81: SetDetailText(text); return;
    default: CUniteActive::ImportCharacteristic(code, text); return;
    }
}

void CActivite::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CUniteActive::ExportCharacteristics(receiver, parent);
    // The characteristics of this class follow those of the base, in the order given here.
    ExportExchangeTexts(receiver, parent, {77, 79, 78, 70, 69, 76, 75, 80, 81});
}

CString CActivite::GetExchangeText(WORD code) const
{
    switch (code) {
    case 69: return GetTimeUnitLabel(m_nTimeUnit);
    case 70: return m_strFrequency;
    case 75: return m_strActivitySubType;
    case 76: return m_strDuration;
    case 77: return CString(LetterAt(kAutomationLetters, m_nAutomation));
    case 78: return CString(LetterAt(kModeLetters, m_nOperatingMode));
    case 79: return CString(LetterAt(kDelayLetters, m_nResponseDelay));
    case 80: return m_strSynchronisation;
    case 81: return m_strDetail;
    default: return CUniteActive::GetExchangeText(code);
    }
}

// Tells whether this activity differs from the equivalents in `list`, combining the base's answer
// with that for the fields of this class.
int CActivite::CompareForConsolidation(CObList* list)
{
    BOOL differs = CUniteActive::CompareForConsolidation(list);
    for (WORD code : {75, 69, 70, 76, 77, 78, 79, 80, 81})
        differs = CompareEquivalents(code, list) || differs;
    return differs;
}

// --- Queries and editions -----------------------------------------------------------------------

void CActivite::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    // Adds the far end of the links in a list when it has the kind the query asks for; links that
    // lead to no object are passed over.
    auto addOthers = [&](CLinksList& list) {
        for (int position = list.GetFirstPosition(); position >= 0;)
            if (CMessageObject* other = OtherEnd(list.GetNextLink(position));
                other && other->GetTypeCode() == link->m_wTargetKind)
                results->InsertSorted(other);
    };
    switch (link->m_wRole) {
    case 84:
    case 85:
    case 87:
        // Detail objects (84), tied activities (85) and domains (87): of the detail sub-model.
        for (CMessageObject* detail : GetDetailSubModelHost().CollectDetailUnitObjects(this, link->m_wTargetKind))
            results->InsertSorted(detail);
        return;
    case 90: addOthers(m_ruleLinks); return;
    case 92: addOthers(m_outgoing); return;
    case 93: addOthers(m_incoming); return;
    case 94: addOthers(m_subSchemaLinks); return;
    case 101: addOthers(m_mockupLinks); return;
    case 138:
        for (CMessageObject* station : CollectStations())
            results->InsertSorted(station);
        return;
    default: CUniteActive::CollectLinkedObjects(results, link); return;
    }
}

int CActivite::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    // On entry `position` carries the sub-kind that tells apart queries for the same kind, such as
    // 64 for activities reached by outgoing links and 65 for those on incoming ones.
    const int subKind = position;
    auto addOthers = [&](CLinksList& list) {
        for (int at = list.GetFirstPosition(); at >= 0;) {
            CMessageLink* link = list.GetNextLink(at);
            if (CMessageObject* other = OtherEnd(link))
                results->InsertSorted(other, link);
        }
        return 0;
    };
    switch (kind) {
    case CRegleGestion::kTypeCode: return addOthers(m_ruleLinks);
    case CSousSchema::kTypeCode: return addOthers(m_subSchemaLinks);
    case 73: return addOthers(m_mockupLinks);
    case CDomaineObject::kTypeCode:
        // The domains whose detail sub-model shows this activity.
        for (CMessageObject* domain : GetDetailSubModelHost().CollectParentUnits(this, CDomaineObject::kTypeCode))
            results->InsertSorted(domain);
        return 0;
    case CPosteTravail::kTypeCode:
        for (CMessageObject* station : CollectStations())
            results->InsertSorted(station);
        return 0;
    case kTypeCode:
        if (subKind == 64)
            AddEndsOfType(m_outgoing, FALSE, kTypeCode, results);
        else if (subKind == 65)
            AddEndsOfType(m_incoming, TRUE, kTypeCode, results);
        else if (subKind == 66 || subKind == 67) {
            // 66 the detail sub-model's activities, 67 those whose detail shows this one.
            CDetailSubModelHost& workspace = GetDetailSubModelHost();
            for (CMessageObject* unit : subKind == 66 ? workspace.CollectDetailUnitObjects(this, kTypeCode)
                                                      : workspace.CollectParentUnits(this, kTypeCode))
                results->InsertSorted(unit);
        }
        return 0;
    case CEtatObject::kTypeCode:
        if (subKind == 79)
            AddEndsOfType(m_outgoing, FALSE, CEtatObject::kTypeCode, results);
        else if (subKind == 78)
            AddEndsOfType(m_incoming, TRUE, CEtatObject::kTypeCode, results);
        return 0;
    default: return CUniteActive::EnumerateForEdition(kind, position, query);
    }
}

// Adds the data-view links and their far ends to what the base collects. Both maps are optional
// and keyed by id, so an object met twice takes one entry. A link without a far end is left out.
void CActivite::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids)
{
    CUniteActive::CollectLinkIds(objects, links, ids);
    for (int position = m_subSchemaLinks.GetFirstPosition(); position >= 0;) {
        CMessageLink* link = m_subSchemaLinks.GetNextLink(position);
        CMessageObject* end = link ? link->GetSecondEnd() : nullptr;
        if (!end)
            continue;
        if (links)
            links->SetAt(link->GetId(), link);
        if (objects)
            objects->SetAt(end->GetId(), end);
    }
}

int CActivite::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                  CWnd*)
{
    // Titles and templates are parallel tables: the entry at one index in both describes one page,
    // so a page must be added to the two at the same place.
    static constexpr UINT kTitles[] = {1073, 20095, 20215, 1075};
    static constexpr UINT kTemplates[] = {20043, 13063, 20226, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// --- Checks ---------------------------------------------------------------------------------------

int CActivite::RunChecks(CResultatControle* run)
{
    // The base's result is returned unchanged, whatever messages are added below. Without a result
    // object the checks of this class are skipped.
    const int result = CUniteActive::RunChecks(run);
    if (!run)
        return result;
    // One count serves two checks: no incoming link reports 67, two links without a
    // synchronisation text report 63, and a single link reports neither.
    const int incoming = CountResolvedLinks(m_incoming);
    CheckIf(run, this, 67, incoming == 0);
    CheckIf(run, this, 63, incoming > 1 && m_strSynchronisation.IsEmpty());
    CheckIf(run, this, 70, CountResolvedLinks(m_outgoing) == 0);
    // This check is looked up by the activity's level, where CheckIf uses its kind, and it can
    // give one message for each data-view link without an action.
    if (run->IsCheckActive(69, kTypeCode, static_cast<short>(m_nLevel))) {
        for (int position = m_subSchemaLinks.GetFirstPosition(); position >= 0;) {
            auto* link = DYNAMIC_DOWNCAST(CPatteSousSchema, m_subSchemaLinks.GetNextLink(position));
            if (!link)
                continue;
            if (!link->HasAnyAction()) {
                const CMessageObject* view = link->GetSecondEnd();
                run->AddMessage(this, 69, view ? view->GetName() : CString());
            }
        }
    }
    CheckIf(run, this, 75, m_strDetail.IsEmpty());
    CheckIf(run, this, 64, m_strFrequency.IsEmpty());
    CheckIf(run, this, 65, m_nTimeUnit == 0);
    CheckIf(run, this, 76, m_strDuration.IsEmpty());
    CheckIf(run, this, 71, CollectStations().empty());
    const CString letters = GetCodeLetters();
    // The places match GetCodeLetters: 0 automation, 1 response delay, 2 operating mode. A blank
    // there means the value is not set.
    CheckIf(run, this, 72, letters[0] == ' ');
    CheckIf(run, this, 73, letters[1] == ' ');
    CheckIf(run, this, 74, letters[2] == ' ');
    return result;
}

// --- Exchange ----------------------------------------------------------------------------------

void CActivite::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    // The object has to be added first, because its handle is the parent under which the
    // characteristics are filed.
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, 0);
}

void CActivite::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    m_ruleLinks.ExportLinks(receiver, nullptr);
    m_subSchemaLinks.ExportLinks(receiver, nullptr);
    m_mockupLinks.ExportLinks(receiver, nullptr);
    // Of the flows, those that lead to another activity are exported, and from the outgoing side:
    // a flow from A to B goes out with A, and exporting B does not repeat it from its incoming
    // list.
    for (int position = m_outgoing.GetFirstPosition(); position >= 0;) {
        CMessageLink* link = m_outgoing.GetNextLink(position);
        const CMessageObject* end = link ? link->GetSecondEnd() : nullptr;
        if (end && end->GetTypeCode() == kTypeCode)
            link->ExportObject(receiver, nullptr);
    }
}

// The figure class must stay CViewerActivite or derive from it: CollectStations,
// PlaceFiguresInStation and InitPlacedFigure pass over other figures.
CFigure* CActivite::CreateViewer() { return new CViewerActivite; }

// Gathers the stations in the order of the activity's figures. An activity whose figures lie in no
// station gives an empty result, which RunChecks reports as 71. The objects are not owned by the
// caller.
std::vector<CMessageObject*> CActivite::CollectStations() const
{
    std::vector<CMessageObject*> stations;
    for (int position = GetFirstViewerPosition(); position >= 0;) {
        const auto* viewer = DYNAMIC_DOWNCAST(CViewerActivite, GetNextViewer(position));
        const CFigure* station = viewer ? viewer->GetStationFigure() : nullptr;
        CMessageObject* object = station ? station->GetModelObject() : nullptr;
        // Several figures can lie in the same station, so an object already found is not added
        // again.
        if (object && std::find(stations.begin(), stations.end(), object) == stations.end())
            stations.push_back(object);
    }
    return stations;
}

// Moves the activity's figures into the station, diagram by diagram: a station figure is looked
// for in the sub-model of the activity's own figure. Where the station is not shown, the figure
// stays as it is.
void CActivite::PlaceFiguresInStation(CMessageObject* station)
{
    if (!station)
        return;
    for (int position = GetFirstViewerPosition(); position >= 0;) {
        auto* viewer = DYNAMIC_DOWNCAST(CViewerActivite, GetNextViewer(position));
        CVuePartielle* subModel = viewer ? viewer->GetSubModel() : nullptr;
        if (!subModel)
            continue;
        // A local copy is needed because FindFigureOf takes the point by address.
        CPoint centre = viewer->GetCenter();
        if (CFigure* stationFigure = subModel->FindFigureOf(station, &centre, nullptr))
            viewer->SetStationFigure(stationFigure, TRUE);
    }
}
