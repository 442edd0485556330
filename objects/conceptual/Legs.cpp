/*
 * Implements four kinds of leg joining two objects of a model: one with cardinalities, one for
 * constraints, one for inheritances and one for management rules. Where a leg adds stored fields
 * to CMessageLink, its Serialize and Clone have to list the same ones. Constraint and rule legs
 * derive flags from the type of the second end when it is set, except while the document is being
 * archived, when the stored values must stand. ExportLinks tags the ends with numeric link kinds,
 * and AttachLinkedObject turns those numbers back into first or second end.
 */
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/viewers/ViewerPatte.h"
#include "diagram/viewers/ViewerPattes.h"
#include "diagram/DiagramState.h"
#include "document/LegacyRecords.h"
#include "document/ModelAccess.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CPatte, CMessageLink, 0)
IMPLEMENT_SERIAL(CPatteContrainte, CMessageLink, 0)
IMPLEMENT_SERIAL(CPatteHeritage, CMessageLink, 0)
IMPLEMENT_SERIAL(CPatteRegle, CMessageLink, 0)

namespace {

// Value kind of a decimal characteristic.
constexpr int kCaractDecimal = 7;

// Flags are stored as 16-bit words though their fields are wider, so they must be read through a
// WORD to consume what was written.
WORD ReadFlagWord(CArchive& ar)
{
    WORD word = 0;
    ar >> word;
    return word;
}


// A missing object counts as type 0, which lets callers switch on the result without a null test.
WORD TypeOf(const CMessageObject* object) { return object ? object->GetTypeCode() : 0; }

// The legs' flags follow their ends only while the user edits: reading or
// writing a model must give back exactly what was stored.
BOOL IsArchiving(const CMessageDoc* document) { return document && modeldoc::IsArchiving(document); }

// A mark or flag that decides the leg's figure style has changed.
void ReapplyFigureStyles(const CMessageObject* link)
{
    for (int position = link->GetFirstViewerPosition(); position != -1;)
        if (CFigure* figure = link->GetNextViewer(position))
            figure->ApplyDefaultStyle();
}

// Does nothing without a diagram state, so a leg can be marked outside a diagram.
void RefreshFigures(CDiagramState* state, CMessageObject* link)
{
    if (state)
        state->RefreshObjectFigures(link);
}

// Two decimals for display: 2.5 becomes "2.50".
CString FormatAverage(float average)
{
    CString text;
    text.Format("%.2f", static_cast<double>(average));
    return text;
}

// The effective minimum and maximum of the four fixed choices.
const char* FixedMin(int choice)
{
    // Null means the choice is not one of the four, and the stored text then decides.
    switch (choice) {
    case CPatte::kOneOne:
    case CPatte::kOneMany: return "1";
    case CPatte::kZeroOne:
    case CPatte::kZeroMany: return "0";
    default: return nullptr;
    }
}

// Returns null for exactly the same choices as FixedMin, so a caller that has tested one need not
// test the other.
const char* FixedMax(int choice)
{
    switch (choice) {
    case CPatte::kOneOne:
    case CPatte::kZeroOne: return "1";
    case CPatte::kOneMany:
    case CPatte::kZeroMany: return "n";
    default: return nullptr;
    }
}

// The list is left empty, so it can be filled or cleared again afterwards.
void DeleteAll(CObList& records)
{
    for (POSITION pos = records.GetHeadPosition(); pos;)
        delete records.GetNext(pos);
    records.RemoveAll();
}

// Count, then display records of one class, each owned by the list.
void ReadRecords(CArchive& ar, CObList& records, const CRuntimeClass* recordClass)
{
    // Records are appended as they are read. If a later one throws, the earlier ones are already
    // in the caller's list, and the caller must free them: CPatte does so in its destructor,
    // CPatteRegle in a catch block.
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        if (CObject* record = ar.ReadOwnedObject(recordClass))
            records.AddTail(record);
}

} // namespace

// --- CPatte -------------------------------------------------------------------------------

CPatte::CPatte() { SetTypeCode(kTypeCode); }

// Frees the old display records that no placed figure has taken.
CPatte::~CPatte() { DeleteAll(m_legacyTexts); }

// A fixed choice also rewrites both texts: kZeroMany stores "0" and "n". With any other choice the
// texts stay as they are.
void CPatte::SetCardinality(WORD choice)
{
    PrepareModify();
    m_nChoice = choice;
    if (const char* minimum = FixedMin(choice)) {
        m_strMin = minimum;
        m_strMax = FixedMax(choice);
    }
}

// Derives the choice from the two texts: "1" and "N" give kOneMany, while "2" and "5" match no
// fixed pair and give kFree.
void CPatte::SetCardinalityTexts(const CString& minimum, const CString& maximum)
{
    const BOOL many = CompareTextNoCase(maximum, "n") == 0;
    WORD choice = kFree;
    if (minimum == "0" && maximum == "1")
        choice = kZeroOne;
    else if (minimum == "0" && many)
        choice = kZeroMany;
    else if (minimum == "1" && maximum == "1")
        choice = kOneOne;
    else if (minimum == "1" && many)
        choice = kOneMany;
    // The choice goes first because it overwrites the texts; the setters then put the given
    // wording back. A separate "N" passed as maximum is thus stored as "N", while GetEffectiveMax
    // answers "n".
    SetCardinality(choice);
    SetMinCardinality(minimum);
    SetMaxCardinality(maximum);
}

void CPatte::SetMinCardinality(const CString& text)
{
    ModifyField(m_strMin, text);
}

void CPatte::SetMaxCardinality(const CString& text)
{
    ModifyField(m_strMax, text);
}

// A fixed choice wins over the stored text, which counts only for a free cardinality.
CString CPatte::GetEffectiveMin() const
{
    const char* fixed = FixedMin(m_nChoice);
    return fixed ? CString(fixed) : m_strMin;
}

CString CPatte::GetEffectiveMax() const
{
    const char* fixed = FixedMax(m_nChoice);
    return fixed ? CString(fixed) : m_strMax;
}

void CPatte::SetLocked(BOOL locked)
{
    ModifyField(m_bLocked, locked);
}

void CPatte::SetRelativeIdentifier(BOOL relative)
{
    ModifyField(m_bRelative, relative);
}

void CPatte::SetDefinitive(BOOL definitive)
{
    ModifyField(m_bDefinitive, definitive);
}

void CPatte::SetAverageCardinality(float average)
{
    ModifyField(m_fAverage, average);
}

void CPatte::SetAverageFixed(BOOL given)
{
    ModifyField(m_bAverageGiven, given);
}

void CPatte::Serialize(CArchive& ar)
{
    CMessageLink::Serialize(ar);
    if (ar.IsStoring()) {
        // The reading half below must follow this order and these widths exactly; a field added on
        // one side only would shift everything after it.
        ar << static_cast<WORD>(m_nChoice) << m_strMin << m_strMax << m_fAverage << static_cast<WORD>(m_bAverageGiven)
           << static_cast<WORD>(m_bLocked) << static_cast<WORD>(m_bRelative) << static_cast<WORD>(m_bDefinitive);
        return;
    }
    m_nChoice = ReadFlagWord(ar);
    ar >> m_strMin >> m_strMax >> m_fAverage;
    m_bAverageGiven = ReadFlagWord(ar);
    m_bLocked = ReadFlagWord(ar);
    m_bRelative = ReadFlagWord(ar);
    m_bDefinitive = ReadFlagWord(ar);
    // Older files keep the leg's display records right after its fields. They are held until
    // InitPlacedFigure asks for them. Clearing the list first frees records from an earlier read.
    if (ar.GetFileVersion() < kFirstVersionWithObjectIds) {
        DeleteAll(m_legacyTexts);
        ReadRecords(ar, m_legacyTexts, RUNTIME_CLASS(CVuePatte));
    }
}

// A copy passed in must already be a CPatte, since the cast is unchecked. The fields are assigned
// directly, not through the setters. The old display records are not copied: each leg deletes its
// own, and shared ones would be deleted twice.
void CPatte::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatte;
    CMessageLink::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CPatte*>(*copy);
    target->m_nChoice = m_nChoice;
    target->m_strMin = m_strMin;
    target->m_strMax = m_strMax;
    target->m_fAverage = m_fAverage;
    target->m_bAverageGiven = m_bAverageGiven;
    target->m_bLocked = m_bLocked;
    target->m_bRelative = m_bRelative;
    target->m_bDefinitive = m_bDefinitive;
}

void CPatte::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMessageLink::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    // Takes the record stored for the entry's sub-model, if there is an entry. From here on this
    // method owns it.
    CLegacyDisplayRecord* record = entry ? CLegacyDisplayRecord::Take(m_legacyTexts, entry->GetSubModelCode()) : nullptr;
    auto* legRecord = dynamic_cast<CVuePatte*>(record);
    // The stored text positions are used only if the figure is a leg figure and the record is of
    // the matching class.
    if (auto* legFigure = DYNAMIC_DOWNCAST(CViewerPatte, figure); legFigure && legRecord)
        legFigure->SetTextRects(legRecord->m_rects[0], legRecord->m_rects[1], legRecord->m_rects[2]);
    // Deleted whether or not it was applied; deleting null does nothing.
    delete record;
}

int CPatte::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // Cardinalities are answered with their effective values, whereas GetExchangeText gives the
    // stored texts. An average of 0 is shown as an empty text.
    switch (code) {
    case 43: text = GetEffectiveMin(); return kCaractText;
    case 44: text = GetEffectiveMax(); return kCaractText;
    case 45: text = m_strLabel; return kCaractText;
    case 46: text = YesNoText(m_bDefinitive); return kCaractYesNo;
    case 47: text = YesNoText(m_bLocked); return kCaractYesNo;
    case 48: text = m_fAverage != 0.0F ? FormatAverage(m_fAverage) : CString(); return kCaractDecimal;
    default: return CMessageLink::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

void CPatte::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 43: SetMinCardinality(text); return;
    case 44: SetMaxCardinality(text); return;
    case 45: SetLabel(text); return;
    // Only the word for yes, in any case, sets the flag; every other text clears it.
    case 46: SetDefinitive(CompareTextNoCase(text, YesNoText(TRUE)) == 0); return;
    case 47: SetLocked(CompareTextNoCase(text, YesNoText(TRUE)) == 0); return;
    // std::atof gives 0 for a text that is not a number, and an average of 0 is displayed as
    // empty.
    case 48: SetAverageCardinality(static_cast<float>(std::atof(text))); return;
    default: CMessageLink::SetCharacteristic(code, text); return;
    }
}

// Compares what the leg means more than what it stores, so some differing fields still count as
// the same.
BOOL CPatte::HasSameCharacteristics(CMessageObject* other)
{
    auto* leg = DYNAMIC_DOWNCAST(CPatte, other);
    if (!leg || !CMessageLink::HasSameCharacteristics(other))
        return FALSE;
    if (m_bRelative != leg->m_bRelative || m_bDefinitive != leg->m_bDefinitive || m_bLocked != leg->m_bLocked)
        return FALSE;
    // Averages matter only when both legs have one given: a leg with 2.0 given equals one with
    // none given, but not one with 3.0 given.
    if (m_bAverageGiven && leg->m_bAverageGiven && m_fAverage != leg->m_fAverage)
        return FALSE;
    if (m_nChoice != leg->m_nChoice)
        return FALSE;
    // Both choices are equal here. A fixed choice already settles the cardinality, so stored texts
    // that differ are ignored; for kFree they are all there is to compare.
    return m_nChoice != kFree || (m_strMin == leg->m_strMin && m_strMax == leg->m_strMax);
}

// Builds the one-line description of the leg. With choice kZeroMany, a given average of 2.5, the
// relative and locked flags, label "a" and an entity named "B", the result is "0,n (2.50) (RV) a
// B". Separating spaces are added even when the label is empty.
CString CPatte::GetLegLabel() const
{
    CString label = GetEffectiveMin() + "," + GetEffectiveMax() + " ";
    if (m_bAverageGiven && m_fAverage != 0.0F)
        label += "(" + FormatAverage(m_fAverage) + ")";
    if (m_bRelative || m_bDefinitive || m_bLocked) {
        label += " (";
        if (m_bRelative)
            label += "R";
        if (m_bDefinitive)
            label += "D";
        if (m_bLocked)
            label += "V";
        label += ")";
    }
    label += " " + m_strLabel;
    const CMessageObject* entity = GetSecondEnd();
    label += " " + (entity ? entity->GetName() : CString());
    return label;
}

void CPatte::SetImportedCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 43: SetMinCardinality(text); return;
    case 44: SetMaxCardinality(text); return;
    case 45: SetLabel(text); return;
    default: CMessageLink::SetImportedCharacteristic(code, text); return;
    }
}

void CPatte::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    ExportEnd(receiver, 4, GetFirstEnd());
    ExportEnd(receiver, 3, GetSecondEnd());
}

void CPatte::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMessageLink::ExportCharacteristics(receiver, parent);
    // These are the five codes that GetExchangeText and ImportCharacteristic handle themselves, so
    // a code added to one belongs in all three.
    ExportExchangeTexts(receiver, parent, {43, 44, 46, 47, 48});
}

// Gives exchange texts, not display texts: an average of 2.5 is written as "2.5", and 0 as "0"
// where GetCharacteristic shows nothing.
CString CPatte::GetExchangeText(WORD code) const
{
    switch (code) {
    case 43: return m_strMin;
    case 44: return m_strMax;
    case 46: return FlagToText(m_bDefinitive);
    case 47: return FlagToText(m_bLocked);
    case 48: {
        CString text;
        text.Format("%g", static_cast<double>(m_fAverage));
        return text;
    }
    default: return CMessageLink::GetExchangeText(code);
    }
}

// Minimum and maximum arrive one at a time, so each of them rederives the choice from both texts.
// With "0" already stored, "n" arriving under code 44 turns the choice into kZeroMany.
void CPatte::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 43:
        SetMinCardinality(text);
        // The fields themselves are passed by reference, so a fixed choice rewrites them before
        // the setters run. An imported maximum of "N" therefore ends up stored as "n".
        SetCardinalityTexts(m_strMin, m_strMax);
        return;
    case 44:
        SetMaxCardinality(text);
        SetCardinalityTexts(m_strMin, m_strMax);
        return;
    case 46: SetDefinitive(text == "1"); return;
    case 47: SetLocked(text == "1"); return;
    case 48: SetAverageCardinality(static_cast<float>(std::atof(text))); return;
    default: CMessageLink::ImportCharacteristic(code, text); return;
    }
}

CFigure* CPatte::CreateViewer()
{
    return new CViewerPatte;
}

// Reverses the kinds written by ExportLinks, 4 for the first end and 3 for the second; other kinds
// are ignored.
void CPatte::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (linkKind == 3)
        SetSecondEnd(object);
    else if (linkKind == 4)
        SetFirstEnd(object);
}

int CPatte::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId, CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1076};
    static constexpr UINT kTemplates[] = {153, 154};
    // A null pointer replaces created when no page is wanted, so the title and template can be
    // asked for without passing on a place for a page.
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// --- CPatteContrainte ---------------------------------------------------------------------

CPatteContrainte::CPatteContrainte() { SetTypeCode(kTypeCode); }

// The mark decides the figures' style, so they are restyled after the new value is stored.
void CPatteContrainte::SetMarkFlag(BOOL flag)
{
    PrepareModify();
    m_bMark = flag;
    ReapplyFigureStyles(this);
}

// Needs both the leg's own permission and the constraint's, which depends on whether the leg goes
// to an entity. A leg whose first end is not a constraint can never be the target.
BOOL CPatteContrainte::CanBeTarget() const
{
    if (!m_bMayBeTarget)
        return FALSE;
    const auto* constraint = DYNAMIC_DOWNCAST(CContrainte, GetFirstEnd());
    return constraint && constraint->CanHaveTargetOn(m_bEntity);
}

void CPatteContrainte::SetMainLeg(CDiagramState* state, int flag)
{
    // Flags are compared as true or false, so passing 2 when 1 is stored changes nothing.
    if (!m_bMayBeTarget || (m_nSecondFlag != 0) == (flag != 0))
        return;
    // The marks are cleared before this leg gets its own; in the reverse order the new mark would
    // be wiped too. Taking a mark away leaves the other legs alone.
    if (flag)
        if (auto* constraint = DYNAMIC_DOWNCAST(CContrainte, GetFirstEnd()))
            constraint->ClearTargetMarks(state);
    PrepareModify();
    m_nSecondFlag = flag;
    RefreshFigures(state, this);
}

void CPatteContrainte::SetSecondEnd(CMessageObject* end)
{
    CMessageLink::SetSecondEnd(end);
    // Read back after the base call so that the flags follow the end actually held. Clearing the
    // end leaves them unchanged.
    const CMessageObject* second = GetSecondEnd();
    if (!second || IsArchiving(m_pDocument))
        return;
    const WORD type = second->GetTypeCode();
    PrepareModify();
    // A leg to an inheritance is always marked and can never be a target. Any other end allows it
    // to be one, keeps the mark as it was and records whether the end is an entity.
    if (type == CHeritageSurEntite::kTypeCode || type == CHeritageSurRelation::kTypeCode) {
        m_bMayBeTarget = FALSE;
        m_bMark = TRUE;
    } else {
        m_bEntity = type == CEntite::kTypeCode;
        m_bMayBeTarget = TRUE;
    }
    ReapplyFigureStyles(this);
}

void CPatteContrainte::Serialize(CArchive& ar)
{
    CMessageLink::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bMark) << static_cast<WORD>(m_bEntity) << static_cast<WORD>(m_bMayBeTarget);
        return;
    }
    m_bMark = ReadFlagWord(ar);
    m_bEntity = ReadFlagWord(ar);
    m_bMayBeTarget = ReadFlagWord(ar);
}

void CPatteContrainte::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteContrainte;
    CMessageLink::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CPatteContrainte*>(*copy);
    target->m_bMark = m_bMark;
    target->m_bEntity = m_bEntity;
    target->m_bMayBeTarget = m_bMayBeTarget;
}

// The three flags must agree exactly, on top of what the base class compares.
BOOL CPatteContrainte::HasSameCharacteristics(CMessageObject* other)
{
    auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, other);
    return leg && CMessageLink::HasSameCharacteristics(other) && m_bMark == leg->m_bMark &&
           m_bEntity == leg->m_bEntity && m_bMayBeTarget == leg->m_bMayBeTarget;
}

CString CPatteContrainte::GetLegLabel() const
{
    const CMessageObject* second = GetSecondEnd();
    CString label = second ? second->GetDisplayName(" ", TRUE) : CString();
    if (!m_strLabel.IsEmpty())
        label += " " + m_strLabel;
    if (m_bMark)
        label += " " + GetDLLText(40522);
    return label;
}

void CPatteContrainte::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    ExportEnd(receiver, 12, GetFirstEnd());
    // Kind 13 is for an end that may be a target and 18 for one that may not, such as an
    // inheritance. AttachLinkedObject accepts both for the second end, and SetSecondEnd works the
    // flag out again from the object's type.
    ExportEnd(receiver, m_bMayBeTarget ? 13 : 18, GetSecondEnd());
}

CFigure* CPatteContrainte::CreateViewer()
{
    return new CViewerPatteContrainte;
}

void CPatteContrainte::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (linkKind == 12)
        SetFirstEnd(object);
    else if (linkKind == 13 || linkKind == 18)
        SetSecondEnd(object);
}

int CPatteContrainte::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId, CWnd*)
{
    static constexpr UINT kTitles[] = {1073};
    static constexpr UINT kTemplates[] = {13012};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// --- CPatteHeritage -----------------------------------------------------------------------

CPatteHeritage::CPatteHeritage() { SetTypeCode(kTypeCode); }

// Keeps one super-type mark per inheritance by clearing those of its legs before setting this one.
// Nothing happens when the flag already has the same truth value.
void CPatteHeritage::SetMainLeg(CDiagramState* state, int flag)
{
    if ((m_nSecondFlag != 0) == (flag != 0))
        return;
    // The cast goes across to an interface of the owner. A first end that does not offer it simply
    // has no marks cleared.
    if (flag)
        if (auto* inheritance = dynamic_cast<CInheritanceLegsOwner*>(GetFirstEnd()))
            inheritance->GetOwnInheritanceLegs().ClearSuperTypeMarks(state);
    PrepareModify();
    m_nSecondFlag = flag;
    RefreshFigures(state, this);
}

// This leg derives no flags from its end; only the figures' style has to follow it. During
// archiving even that is left out.
void CPatteHeritage::SetSecondEnd(CMessageObject* end)
{
    CMessageLink::SetSecondEnd(end);
    if (GetSecondEnd() && !IsArchiving(m_pDocument))
        ReapplyFigureStyles(this);
}

// The old display word is read and dropped. It still has to be consumed, or whatever follows the
// leg in the archive would be read two bytes too early.
void CPatteHeritage::Serialize(CArchive& ar)
{
    CMessageLink::Serialize(ar);
    // Files before version 100 kept a display word that figures now own.
    if (!ar.IsStoring() && ar.GetFileVersion() < kFirstVersionWithObjectIds)
        ReadFlagWord(ar);
}

void CPatteHeritage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteHeritage;
    CMessageLink::Clone(copy, a, b, withIdentity);
}

// The main-leg flag is compared as true or false, matching the test in SetMainLeg.
BOOL CPatteHeritage::HasSameCharacteristics(CMessageObject* other)
{
    auto* leg = DYNAMIC_DOWNCAST(CPatteHeritage, other);
    return leg && CMessageLink::HasSameCharacteristics(other) && (m_nSecondFlag != 0) == (leg->m_nSecondFlag != 0);
}

CString CPatteHeritage::GetLegLabel() const
{
    const CMessageObject* second = GetSecondEnd();
    CString label = second ? second->GetName() : CString();
    if (!m_strLabel.IsEmpty())
        label += " " + m_strLabel;
    if (m_nSecondFlag)
        label += " " + GetDLLText(40521);
    return label;
}

void CPatteHeritage::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    ExportEnd(receiver, 14, GetFirstEnd());
    ExportEnd(receiver, 15, GetSecondEnd());
}

CFigure* CPatteHeritage::CreateViewer()
{
    return new CViewerPatteHeritage;
}

void CPatteHeritage::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (linkKind == 14)
        SetFirstEnd(object);
    else if (linkKind == 15)
        SetSecondEnd(object);
}

int CPatteHeritage::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId, CWnd*)
{
    static constexpr UINT kTitles[] = {1073};
    static constexpr UINT kTemplates[] = {13013};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// --- CPatteRegle --------------------------------------------------------------------------

CPatteRegle::CPatteRegle() { SetTypeCode(kTypeCode); }

void CPatteRegle::SetRead(BOOL read)
{
    ModifyField(m_bRead, read);
}

void CPatteRegle::SetUpdated(BOOL update)
{
    ModifyField(m_bUpdate, update);
}

void CPatteRegle::SetDataItemTarget(BOOL flag)
{
    ModifyField(m_bDataItem, flag);
}

void CPatteRegle::SetOwnerLeg(BOOL flag)
{
    ModifyField(m_bOwnerLeg, flag);
}

void CPatteRegle::SetFourthFlag(BOOL flag)
{
    ModifyField(m_bFourth, flag);
}

void CPatteRegle::SetReturnFlag(BOOL flag)
{
    ModifyField(m_bReturn, flag);
}

// Works out the data item flag and the arrow from the new end. It reads m_bUpdate, m_bReturn and
// m_bOwnerLeg as they stand now, and the plain setters for these do not repeat the calculation.
void CPatteRegle::SetSecondEnd(CMessageObject* end)
{
    CMessageLink::SetSecondEnd(end);
    const CMessageObject* second = GetSecondEnd();
    // Unlike a constraint leg, a rule leg without a document also keeps its flags as they are.
    if (!second || !m_pDocument || IsArchiving(m_pDocument))
        return;
    const WORD type = second->GetTypeCode();
    PrepareModify();
    // For a property or an attribute the arrow flag becomes 0. For an information it becomes 1 if
    // the rule updates or returns it, for instance with update off and return on.
    if (type == CPropriete::kTypeCode || type == CAttribut::kTypeCode || type == CInformation::kTypeCode) {
        m_bDataItem = TRUE;
        // An information the rule writes gets the arrow.
        m_nSecondFlag = type == CInformation::kTypeCode && (m_bUpdate || m_bReturn) ? 1 : 0;
        return;
    }
    m_bDataItem = FALSE;
    // An owner leg keeps its present arrow flag; any other leg to something that is not a data
    // item gets 1.
    if (!m_bOwnerLeg)
        m_nSecondFlag = 1;
}

void CPatteRegle::Serialize(CArchive& ar)
{
    CMessageLink::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bDataItem) << static_cast<WORD>(m_bRead) << static_cast<WORD>(m_bUpdate)
           << static_cast<WORD>(m_bOwnerLeg) << static_cast<WORD>(m_bFourth) << static_cast<WORD>(m_bReturn);
        return;
    }
    const WORD version = ar.GetFileVersion();
    m_bDataItem = ReadFlagWord(ar);
    m_bRead = ReadFlagWord(ar);
    m_bUpdate = ReadFlagWord(ar);
    // Files from before that version do not contain the word, so reading it would eat into the
    // next field. The flag then keeps the value it had.
    if (version >= kFirstVersionWithOwnerLeg)
        m_bOwnerLeg = ReadFlagWord(ar);
    // Newer files end with two more flags, older ones with display records instead. The early
    // return keeps the two layouts apart.
    if (version >= kFirstVersionWithObjectIds) {
        m_bFourth = ReadFlagWord(ar);
        m_bReturn = ReadFlagWord(ar);
        return;
    }
    // Old display records: nothing of them is used any more.
    CObList records;
    // The records are read only to move the archive past them. The local list does not delete its
    // elements when destroyed, so they must be freed on failure as well as at the normal end.
    try {
        ReadRecords(ar, records, RUNTIME_CLASS(CVuePatteRegle));
    } catch (...) {
        DeleteAll(records);
        throw;
    }
    DeleteAll(records);
}

// The flags are copied directly, without going through SetSecondEnd, so they are taken over as
// stored rather than worked out again.
void CPatteRegle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteRegle;
    CMessageLink::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CPatteRegle*>(*copy);
    target->m_bDataItem = m_bDataItem;
    target->m_bRead = m_bRead;
    target->m_bUpdate = m_bUpdate;
    target->m_bOwnerLeg = m_bOwnerLeg;
    target->m_bFourth = m_bFourth;
    target->m_bReturn = m_bReturn;
}

int CPatteRegle::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                   BOOL formatted)
{
    switch (code) {
    case 54: text = YesNoText(m_bRead); return kCaractYesNo;
    case 55: text = YesNoText(m_bUpdate); return kCaractYesNo;
    case 237: text = YesNoText(m_bFourth); return kCaractYesNo;
    case 302: text = YesNoText(m_bReturn); return kCaractYesNo;
    default: return CMessageLink::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

// Chooses the numbers under which ExportLinks writes the two ends. A plain leg to a data item
// gives 20 and 22, to anything else 20 and 21. An owner leg held by an activity gives 88 and 89.
void CPatteRegle::GetExchangeLinkKinds(WORD& firstKind, WORD& secondKind) const
{
    if (!m_bOwnerLeg) {
        firstKind = 20;
        secondKind = m_bDataItem ? 22 : 21;
        return;
    }
    // For an owner leg the first kind depends on the owner's type. A missing or unlisted owner
    // gives 0.
    switch (TypeOf(GetFirstEnd())) {
    case CActivite::kTypeCode: firstKind = 88; break;
    case CTable::kTypeCode: firstKind = 143; break;
    case CRelation::kTypeCode:
    case CEntite::kTypeCode: firstKind = 142; break;
    default: firstKind = 0; break;
    }
    secondKind = 89;
}

void CPatteRegle::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    WORD firstKind = 0;
    WORD secondKind = 0;
    GetExchangeLinkKinds(firstKind, secondKind);
    // Kind 0 means there is no number for the owner, so only the second end is written.
    if (firstKind)
        ExportEnd(receiver, firstKind, GetFirstEnd());
    ExportEnd(receiver, secondKind, GetSecondEnd());
}

void CPatteRegle::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMessageLink::ExportCharacteristics(receiver, parent);
    // Codes 237 and 302, which GetCharacteristic also answers, are not in this list.
    ExportExchangeTexts(receiver, parent, {54, 55});
}

CString CPatteRegle::GetExchangeText(WORD code) const
{
    switch (code) {
    case 54: return FlagToText(m_bRead);
    case 55: return FlagToText(m_bUpdate);
    default: return CMessageLink::GetExchangeText(code);
    }
}

void CPatteRegle::ImportCharacteristic(WORD code, const CString& text)
{
    // Only the text "1" sets a flag; any other text clears it.
    switch (code) {
    case 54: SetRead(text == "1"); return;
    case 55: SetUpdated(text == "1"); return;
    default: CMessageLink::ImportCharacteristic(code, text); return;
    }
}

CFigure* CPatteRegle::CreateViewer()
{
    return new CViewerPatteRegle;
}

// Reverses GetExchangeLinkKinds: its four first-end kinds all lead to the first end and its three
// second-end kinds to the second. A kind added there needs a case here, or the object is ignored.
void CPatteRegle::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    switch (linkKind) {
    case 20:
    case 88:
    case 142:
    case 143: SetFirstEnd(object); return;
    case 21:
    case 22:
    case 89: SetSecondEnd(object); return;
    default: return;
    }
}

int CPatteRegle::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId, CWnd*)
{
    static constexpr UINT kTitles[] = {1073};
    static constexpr UINT kTemplates[] = {13023};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}
