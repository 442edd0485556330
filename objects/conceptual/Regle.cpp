/*
 * Holds a rule's type, family and two texts, conceptual and logical. Each text exists in a plain
 * form and a coded form with object references, with a flag telling whether the coded form can be
 * used. SetTextOfKind stores the plain text, tries to encode it and sets the flag; GetTextOfKind
 * decodes when the flag is set and a document is at hand, and otherwise gives the plain text.
 * Display records read from older files wait in m_displayRecords until InitPlacedFigure hands
 * their words to a figure.
 */
#include "objects/conceptual/Regle.h"

#include "diagram/viewers/ViewerContrainte.h"

#include "records/ResultatControle.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "foundation/SQLFormater.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <cstdint>

IMPLEMENT_SERIAL(CRegle, CMethodObject, 0)

namespace {

constexpr UINT kIdsBadReferences = 5145;
constexpr UINT kIdsCompositionDiffers = 5136;
constexpr short kCheckNoConceptualText = 25;

// The same four codes are handled in reading, writing, import, export and consolidation, so a
// further code has to be added in each of those places.
enum : WORD {
    kCodeRuleType = 35,
    kCodeFamily = 52,
    kCodeConceptualText = 53,
    kCodeLogicalText = 59,
};

// The kinds a rule answers for: rules, the three constraints, management rules, 59.
BOOL IsRuleKind(WORD kind)
{
    switch (kind) {
    case CRegle::kTypeCode:
    case CContrainteUnicite::kTypeCode:
    case CContrainteInter::kTypeCode:
    case CContrainteSpecialisation::kTypeCode:
    case CRegleGestion::kTypeCode:
    case 59: return TRUE;
    default: return FALSE;
    }
}

// The name maps carry object ids in their pointer values. Going through uintptr_t makes the
// narrowing to LONG explicit where pointers are wider; the value is never dereferenced.
LONG IdOf(void* value) { return static_cast<LONG>(reinterpret_cast<std::uintptr_t>(value)); }

void DeleteRecords(CObList& list)
{
    // GetNext moves the position on before the record it returns is deleted, so the loop never
    // steps from a freed record. RemoveAll then drops the pointers left in the list.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

} // namespace

CRegle::CRegle() { m_wTypeCode = kTypeCode; }

// Records that no figure has taken still belong to the rule and are freed here.
CRegle::~CRegle() { DeleteRecords(m_displayRecords); }

void CRegle::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        // The order and the word widths are the file format; the loading part below has to read
        // the same sequence.
        ar << m_strFamily << static_cast<WORD>(m_nRuleType) << m_strConceptualText << m_strLogicalText
           << static_cast<WORD>(m_lSpare);
        if (version >= kFirstVersionWithCodedTexts)
            ar << m_strConceptualStored << m_strLogicalStored;
        if (version >= kFirstVersionWithRuleValidity)
            ar << static_cast<WORD>(m_lConceptualValid) << static_cast<WORD>(m_lLogicalValid);
        else if (version == kFirstVersionWithCodedTexts)
            ar << static_cast<WORD>(m_lLogicalValid);
        return;
    }

    WORD type = 0;
    WORD word = 0;
    ar >> m_strFamily >> type >> m_strConceptualText >> m_strLogicalText >> word;
    // The type travels as an unsigned word and is cast back to short, so -1 is written as 65535
    // and comes back as -1.
    m_nRuleType = static_cast<short>(type);
    m_lSpare = word;
    if (version >= kFirstVersionWithCodedTexts) {
        ar >> m_strConceptualStored >> m_strLogicalStored;
        // Only these files hold a conceptual flag, and it stands before the logical one. For
        // earlier files the conceptual flag keeps the value it had before loading.
        if (version >= kFirstVersionWithRuleValidity) {
            ar >> word;
            m_lConceptualValid = word;
        }
        ar >> word;
        m_lLogicalValid = word;
    }
    if (version < kFirstVersionWithObjectIds) {
        const DWORD count = ar.ReadCount();
        // The count comes from the file, so it is checked before the loop relies on it.
        ar.CheckCount(count, 2);
        for (DWORD i = 0; i < count; ++i)
            if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVueRegle)))
                m_displayRecords.AddTail(record);
    }
    // The document of the archive takes precedence over the rule's own. With neither, the model
    // kind is unknown and the texts are not exchanged.
    const auto* doc = CMessageDoc::OfArchive(ar);
    const CMessageDoc* owner = doc ? doc : m_pDocument;
    if (version < kFirstVersionWithPassword && owner && owner->GetModelKind() == CMessageDoc::kLogical) {
        // Such files kept the logical text in the conceptual field and the other way round.
        const CString swap = m_strConceptualText;
        m_strConceptualText = m_strLogicalText;
        m_strLogicalText = swap;
    }
}

void CRegle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A copy already made by the caller is filled in place; otherwise a plain rule is created.
    if (!*copy)
        *copy = new CRegle;
    CMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CRegle, *copy);
    if (!target)
        return;
    target->m_strFamily = m_strFamily;
    target->m_nRuleType = m_nRuleType;
    target->m_strConceptualText = m_strConceptualText;
    target->m_strLogicalText = m_strLogicalText;
    target->m_lSpare = m_lSpare;
    // Leaves the target's coded texts and flags untouched. While its flags are 0, GetTextOfKind
    // answers from the plain texts copied above.
    if (m_lCloneWithoutReferences)
        return;
    target->m_lConceptualValid = m_lConceptualValid;
    target->m_strConceptualStored = m_strConceptualStored;
    target->m_lLogicalValid = m_lLogicalValid;
    target->m_strLogicalStored = m_strLogicalStored;
}

void CRegle::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    if (!entry)
        return;
    // From here the record is this function's to delete, so it must no longer be in
    // m_displayRecords, whose contents the destructor deletes too.
    auto* record = static_cast<CVueRegle*>(CLegacyDisplayRecord::Take(m_displayRecords, entry->GetSubModelCode()));
    if (!record)
        return;
    if (auto* ruleFigure = DYNAMIC_DOWNCAST(CViewerRegle, figure))
        ruleFigure->TakeLegacyWords(record->m_words[0], record->m_words[1]);
    // Freed even when the figure is not a rule figure and has taken no words.
    delete record;
}

// --- Characteristics ----------------------------------------------------------------------

CString CRegle::GetRuleTypeLabel() const
{
    // A damaged file may carry any word: never index past the six labels.
    if (m_nRuleType < 0 || m_nRuleType >= kRuleTypeCount)
        return CString();
    // The labels are consecutive string resources: type 0 loads kIdsFirstRuleType, type 2 loads
    // kIdsFirstRuleType + 2.
    return AfxLoadString(kIdsFirstRuleType + static_cast<UINT>(m_nRuleType));
}

short CRegle::RuleTypeOfLabel(const CString& label)
{
    // The reverse of GetRuleTypeLabel, ignoring case. The result depends on the loaded strings,
    // and a text that matches none, such as an empty one against non-empty labels, gives -1.
    for (short type = 0; type < kRuleTypeCount; ++type)
        if (CompareTextNoCase(label, AfxLoadString(kIdsFirstRuleType + static_cast<UINT>(type))) == 0)
            return type;
    return -1;
}

void CRegle::SetRuleType(short type)
{
    ModifyField(m_nRuleType, type);
}

int CRegle::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // Kinds other than those of rules and constraints are passed on before any code is looked at,
    // since codes are read here as those of a rule.
    if (!IsRuleKind(kind))
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    switch (code) {
    case kCodeRuleType: text = GetRuleTypeLabel(); return kCaractText;
    case kCodeFamily: text = m_strFamily; return kCaractText;
    case kCodeConceptualText:
        // Decoding is requested, so the coded text is used when its flag is set. Reference markers
        // are then stripped from the result, unlike in GetExchangeText.
        GetConceptualText(text, TRUE, nullptr);
        text = CMessageDoc::StripReferenceMarkers(text);
        return kCaractLongText;
    case kCodeLogicalText:
        GetLogicalText(text, TRUE, nullptr);
        text = CMessageDoc::StripReferenceMarkers(text);
        return kCaractLongText;
    default: return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

void CRegle::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case kCodeRuleType:
        // A text naming no rule type leaves the type as it was.
        if (const short type = RuleTypeOfLabel(text); type >= 0)
            SetRuleType(type);
        return;
    case kCodeFamily: SetFamily(text); return;
    // With `encode` FALSE only the plain text is stored and the flag is cleared. SetTextOfKind
    // returns before its message boxes, so the TRUE for the composition question has no effect
    // here.
    case kCodeConceptualText: SetConceptualText(text, FALSE, nullptr, TRUE); return;
    case kCodeLogicalText: SetLogicalText(text, FALSE, nullptr, TRUE); return;
    default: CMethodObject::SetCharacteristic(code, text); return;
    }
}

void CRegle::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case kCodeRuleType:
    case kCodeFamily:
    case kCodeConceptualText:
    // The qualified call runs this class's version even when a derived class overrides
    // SetCharacteristic.
    case kCodeLogicalText: CRegle::SetCharacteristic(code, text); return;
    default: CMethodObject::ImportCharacteristic(code, text); return;
    }
}

void CRegle::SetImportedCharacteristic(WORD code, const CString& text)
{
    if (code != kCodeRuleType) {
        CMethodObject::SetImportedCharacteristic(code, text);
        return;
    }
    // Import files give the type as a digit, of which only the first character counts: "1" becomes
    // type 0, "3" becomes type 2, and anything else, "2" and an empty text included, becomes type
    // 5. Unlike in SetCharacteristic, the type is therefore always set.
    const char first = text.IsEmpty() ? '\0' : text[0];
    SetRuleType(first == '1' ? 0 : first == '3' ? 2 : 5);
}

void CRegle::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMethodObject::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {kCodeFamily, kCodeRuleType, kCodeConceptualText, kCodeLogicalText});
}

CString CRegle::GetExchangeText(WORD code) const
{
    switch (code) {
    case kCodeFamily: return m_strFamily;
    case kCodeRuleType: return GetRuleTypeLabel();
    // The texts as the user sees them, markers kept.
    case kCodeConceptualText: return m_strConceptualText;
    case kCodeLogicalText: return m_strLogicalText;
    default: return CMethodObject::GetExchangeText(code);
    }
}

int CRegle::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    for (WORD code : {kCodeFamily, kCodeRuleType, kCodeConceptualText, kCodeLogicalText})
        differs = CompareEquivalents(code, list) || differs;
    return differs;
}

int CRegle::RunChecks(CResultatControle* run)
{
    const int result = CMethodObject::RunChecks(run);
    // Uses the object's own type code rather than CRegle's, so an object carrying another code is
    // checked under that one. The plain text is tested, whatever the state of the coded one.
    if (run && run->IsCheckActive(kCheckNoConceptualText, static_cast<short>(m_wTypeCode), 0) &&
        m_strConceptualText.IsEmpty())
        run->AddMessage(this, kCheckNoConceptualText, CString());
    return result;
}

// --- Texts --------------------------------------------------------------------------------

void CRegle::SetConceptualText(const CString& text, BOOL encode, CSQLFormater* formatter, BOOL askComposition)
{
    SetTextOfKind(FALSE, text, encode, formatter, askComposition);
}

void CRegle::SetLogicalText(const CString& text, BOOL encode, CSQLFormater* formatter, BOOL askComposition)
{
    SetTextOfKind(TRUE, text, encode, formatter, askComposition);
}

void CRegle::GetConceptualText(CString& text, BOOL decode, CSQLFormater* formatter) const
{
    GetTextOfKind(FALSE, text, decode, formatter);
}

void CRegle::GetLogicalText(CString& text, BOOL decode, CSQLFormater* formatter) const
{
    GetTextOfKind(TRUE, text, decode, formatter);
}

void CRegle::SetTextOfKind(BOOL logical, const CString& text, BOOL encode, CSQLFormater* formatter,
                           BOOL askComposition)
{
    PrepareModify();
    (logical ? m_strLogicalText : m_strConceptualText) = text;
    LONG& valid = logical ? m_lLogicalValid : m_lConceptualValid;
    if (!encode) {
        // The coded text is left in place but ignored from now on, because the getter looks at
        // this flag first.
        valid = 0;
        return;
    }
    // References are encoded only in the matching model: a logical text in a logical model, a
    // conceptual text in a conceptual one.
    const WORD modelKind = logical ? CMessageDoc::kLogical : CMessageDoc::kConceptual;
    if (!m_pDocument || m_pDocument->GetModelKind() != modelKind) {
        if (formatter)
            formatter->ClearObjectNamesMark();
        return;
    }
    CMapStringToPtr names(10);
    // Fills both the coded text and `names`, the objects mentioned in the text. The steps below
    // depend on that map, so encoding has to come first.
    valid = m_pDocument->EncodeObjectReferences(text, logical ? &m_strLogicalStored : &m_strConceptualStored, &names)
                ? 1
                : 0;
    if (formatter)
        formatter->AddObjectNames(names);
    // The user's plain text stays stored when a reference cannot be encoded. The flag is 0, so
    // that text is what the getters return, and the composition is left alone.
    if (!valid) {
        AfxMessageBox(AfxLoadString(kIdsBadReferences), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The operands go from cheap to intrusive: the user is asked only if the caller allows it and
    // the links really differ from the text.
    if (askComposition && !CompositionMatchesText(&names) &&
        AfxMessageBox(AfxLoadString(kIdsCompositionDiffers), MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        // Links that the text no longer mentions go first, then the legs for the objects it names
        // are connected.
        DropLinksNotInText(&names);
        ConnectLegsOfText(logical, names);
    }
}

void CRegle::ConnectLegsOfText(BOOL logical, CMapStringToPtr& names)
{
    // Needs a document, which SetTextOfKind has checked before calling.
    for (POSITION pos = names.GetStartPosition(); pos;) {
        CString name;
        void* value = nullptr;
        names.GetNextAssoc(pos, name, value);
        // An id that finds nothing, or an object that is not a CMethodObject, gives null and is
        // skipped.
        auto* object = DYNAMIC_DOWNCAST(CMethodObject, m_pDocument->FindByIdSafe(IdOf(value)));
        // The rule gets no leg to itself, nor to an object that bears its name.
        if (!object || object == this || object->GetName() == m_strName)
            continue;
        const WORD type = object->GetTypeCode();
        // In a logical text tables are passed over; in a conceptual one, entities and SQL views
        // are. A view named in a logical text therefore still goes on to get a leg.
        if (logical ? type == CTable::kTypeCode : type == CEntite::kTypeCode || type == CVueSQL::kTypeCode)
            continue;
        CMessageObject* leg = new CPatteRegle;
        BOOL reuse = TRUE;
        ConnectLink(leg, this, object, reuse);
        if (auto* link = DYNAMIC_DOWNCAST(CMessageLink, leg))
            link->ShowInOtherSubModels(FALSE, nullptr);
    }
}

void CRegle::GetTextOfKind(BOOL logical, CString& text, BOOL decode, CSQLFormater* formatter) const
{
    const LONG valid = logical ? m_lLogicalValid : m_lConceptualValid;
    // All three conditions are needed: the caller wants decoding, the last encoding succeeded, and
    // there is a document to resolve the references.
    if (decode && valid && m_pDocument) {
        CMapStringToPtr names(10);
        text = m_pDocument->DecodeObjectReferences(logical ? m_strLogicalStored : m_strConceptualStored, &names,
                                                   nullptr);
        // The formatter receives the names found while decoding, so it works with the same objects
        // as the returned text.
        if (formatter)
            formatter->AddObjectNames(names);
        return;
    }
    // The plain text comes with no list of names, so the formatter is told to drop its mark rather
    // than keep one from an earlier text.
    if (formatter)
        formatter->ClearObjectNamesMark();
    text = logical ? m_strLogicalText : m_strConceptualText;
}

// A plain rule knows no composition, so this and the four functions after it give neutral answers.
BOOL CRegle::IsComposedOf(CMessageObject*, WORD) const { return FALSE; }
CMessageObject* CRegle::GetCompositionLink(CMessageObject*, WORD) const { return nullptr; }
void CRegle::DropLinksNotInText(CMapStringToPtr*) {}
// Answering TRUE keeps SetTextOfKind from asking about the composition, so for a plain rule no
// links are dropped or connected.
BOOL CRegle::CompositionMatchesText(CMapStringToPtr*) { return TRUE; }
void CRegle::RemoveReferenceMarkers() {}

void CRegle::SetFamily(const CString& family)
{
    ModifyField(m_strFamily, family);
}
