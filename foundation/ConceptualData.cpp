/*
 * Carries what entities and relationships share: an ordered list of properties, the legs that tie
 * the object to relationships, constraints, rules and inheritances, and its history settings.
 * Properties and legs are kept as ids and looked up through the document, so the lists need
 * SetDocument, and the walks over them skip an entry that no longer resolves. Insertions and
 * removals of single links or properties call PrepareModify before they touch a list. The names of
 * the properties follow the owner's name, which is why renaming, duplicating and adding a property
 * work closely with the document.
 */
#include "foundation/ConceptualData.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/Regle.h"

#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/DataItem.h"
#include "foundation/HistoryValue.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/vrdll/VRDLL.h"

#include "objects/conceptual/Contrainte.h"

#include <cmath>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(CConceptualData, CDataObject, 0)

namespace {

constexpr int kStateTypeNamePattern = kDllStatesOf;
constexpr UINT kMinObjectBytes = 2;

constexpr DWORD kLegsLabelId = kDllLegsLabel;       // "Pattes"

// The datation words in the order the texts are compared.
const char* const kDatationNames[] = {"Année", "Mois+Année", "Date", "Date+Heure"};

CString Unsigned(unsigned value)
{
    CString text;
    text.Format("%u", value);
    return text;
}

// The pattern must take exactly one string. The cast hands the variadic Format a plain pointer
// instead of a CString object.
CString FormatPattern(const CString& pattern, const CString& value)
{
    CString text;
    text.Format(pattern, static_cast<LPCTSTR>(value));
    return text;
}

} // namespace

CConceptualData::CConceptualData() = default;

// --- Archive --------------------------------------------------------------------------------

void CConceptualData::Serialize(CArchive& ar)
{
    CDataObject::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();

    if (ar.IsStoring()) {
        // The flag is archived as 16 bits, which is why loading reads it through a word before
        // assigning it.
        ar << static_cast<WORD>(m_bHistorisable) << m_wDatation << m_wValuesKept << m_strAttributePrefix;
        if (!clipboard) {
            // The order of the five lists is part of the file format and must match the loading
            // branch at the end of this method. Elsewhere, as in SetDocument and Clone, the order
            // is free.
            m_properties.Serialize(ar);
            m_legs.Serialize(ar);
            m_constraintLegs.Serialize(ar);
            m_ruleLegs.Serialize(ar);
            m_inheritanceLegs.Serialize(ar);
            return;
        }
        // The pasted copy brings its properties along as objects.
        m_carriedItems.RemoveAll();
        // Properties that do not resolve are left out, so the clipboard may hold fewer items than
        // the list has ids.
        for (int position = m_properties.GetFirstPosition(); position >= 0;)
            if (CMessageObject* property = m_properties.GetNextObject(position))
                m_carriedItems.AddTail(property);
        m_carriedItems.Serialize(ar);
        return;
    }

    const WORD version = ar.GetFileVersion();
    WORD word = 0;
    ar >> word;
    m_bHistorisable = word;
    ar >> m_wDatation >> m_wValuesKept;
    // In a file without this field the prefix keeps the value it had before the load.
    if (version >= kFirstVersionWithAttributePrefix)
        ar >> m_strAttributePrefix;
    if (clipboard) {
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, kMinObjectBytes);
        // The items this read makes are known to nobody else until it ends:
        // when it breaks off, they go (a reference to an item read before
        // stays its first reader's).
        std::vector<CMessageObject*> made;
        try {
            for (DWORD i = 0; i < count; ++i) {
                // The counter tells a new object from a reference to one read earlier: if it
                // stands at 5 before and after the read, the archive handed back a known object,
                // which is not this loop's to delete.
                const DWORD before = ar.GetObjectsCreated();
                CMessageObject* item = ar.ReadObjectOf<CPropriete>();
                if (!item)
                    continue;
                if (ar.GetObjectsCreated() != before)
                    made.push_back(item);
                // The item is noted in `made` before it joins the list, so the handler must allow
                // for one that is not in the list yet.
                m_carriedItems.AddTail(item);
            }
        } catch (...) {
            for (CMessageObject* item : made) {
                if (const POSITION pos = m_carriedItems.Find(item))
                    m_carriedItems.RemoveAt(pos);
                // The archive is told first, so that it does not keep a pointer to an item about
                // to be deleted.
                ar.ForgetObject(item);
                delete item;
            }
            // The failure still reaches the caller; only the items made here are undone.
            throw;
        }
        return;
    }
    // Older files carry no lists here: their loader rebuilds them.
    if (version < kFirstVersionWithObjectIds)
        return;
    m_properties.Serialize(ar);
    m_legs.Serialize(ar);
    m_constraintLegs.Serialize(ar);
    m_ruleLegs.Serialize(ar);
    m_inheritanceLegs.Serialize(ar);
}

// --- Root object overrides ------------------------------------------------------------------

WORD CConceptualData::DeleteDependents(WORD mode)
{
    // The first entry is taken each time, because a deletion shortens the list and would upset a
    // position kept across it.
    while (m_properties.GetCount() > 0) {
        // The id is noted beforehand, as the property may be gone once the document has deleted
        // it.
        const LONG id = m_properties.GetIdAt(0);
        if (CMessageObject* property = m_properties.GetObjectAt(0))
            m_pDocument->DeleteObject(property, 99);
        // The property leaves the list through its owner; one that did not
        // (or did not resolve) is dropped here, so the loop always ends.
        if (m_properties.GetCount() > 0 && m_properties.GetIdAt(0) == id)
            m_properties.RemoveAt(0);
    }
    m_legs.DeleteAll();
    // The uniqueness constraints are reached through their legs, so they have to go while those
    // legs still exist; after DeleteAll nothing here would lead to them.
    m_constraintLegs.DeleteEndsOfType(CContrainteUnicite::kTypeCode);
    m_constraintLegs.DeleteAll();
    m_inheritanceLegs.DeleteAll();
    m_ruleLegs.DeleteAll();
    return CDataObject::DeleteDependents(mode);
}

void CConceptualData::SetDocument(CMessageDoc* document)
{
    // The object and its five id lists must point to the same document, or ids would be looked up
    // in the wrong model. The carried items and state types are not passed on here.
    CDataObject::SetDocument(document);
    m_properties.SetDocument(document);
    m_legs.SetDocument(document);
    m_constraintLegs.SetDocument(document);
    m_inheritanceLegs.SetDocument(document);
    m_ruleLegs.SetDocument(document);
}

void CConceptualData::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A caller may bring an object of its own, for instance of a derived class; one is made only
    // when there is none. It must be a CConceptualData, since the cast below is not checked.
    if (!*copy)
        *copy = new CConceptualData;
    CDataObject::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CConceptualData*>(*copy);
    target->m_bHistorisable = m_bHistorisable;
    target->m_wDatation = m_wDatation;
    target->m_wValuesKept = m_wValuesKept;
    target->m_strAttributePrefix = m_strAttributePrefix;
    // The lists hold ids of properties and legs that belong to the original. A copy with a
    // separate identity must not claim them, so it gets the plain values only; Duplicate makes new
    // properties for it.
    if (!withIdentity)
        return;
    m_properties.CopyTo(target->m_properties);
    m_legs.CopyTo(target->m_legs);
    m_constraintLegs.CopyTo(target->m_constraintLegs);
    m_inheritanceLegs.CopyTo(target->m_inheritanceLegs);
    m_ruleLegs.CopyTo(target->m_ruleLegs);
}

// --- References -----------------------------------------------------------------------------

void CConceptualData::RemoveReference(CMessageObject* link, int)
{
    PrepareModify();
    const LONG id = link->GetId();
    // The link's type picks the list. A link of another type changes no list, although
    // PrepareModify has already been called.
    switch (link->GetTypeCode()) {
    case CPatte::kTypeCode: m_legs.RemoveId(id); break;
    case CPatteContrainte::kTypeCode: m_constraintLegs.RemoveId(id); break;
    case CPatteHeritage::kTypeCode: m_inheritanceLegs.RemoveId(id); break;
    case CPatteRegle::kTypeCode: m_ruleLegs.RemoveId(id); break;
    default: break;
    }
}

int CConceptualData::InsertReference(int position, CMessageObject* link, int)
{
    PrepareModify();
    const LONG id = link->GetId();
    const WORD typeCode = link->GetTypeCode();
    switch (typeCode) {
    case CPatte::kTypeCode: m_legs.InsertId(position, id); break;
    case CPatteContrainte::kTypeCode: m_constraintLegs.InsertId(position, id); break;
    case CPatteHeritage::kTypeCode: m_inheritanceLegs.InsertId(position, id); break;
    case CPatteRegle::kTypeCode: m_ruleLegs.InsertId(position, id); break;
    default: break;
    }
    // The answer is the link's type code and not its position, and it is given even when no list
    // took the link.
    return typeCode;
}

BOOL CConceptualData::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    // Cleared first, so that the caller finds null after every FALSE. The caller may also pass no
    // pointer and use the answer alone.
    if (link)
        *link = nullptr;
    if (!other || (other->GetTypeCode() != CEntite::kTypeCode && other->GetTypeCode() != CRelation::kTypeCode))
        return FALSE;
    // A relationship is the first end of its legs, an entity the second.
    CMessageLink* found = nullptr;
    if (!m_legs.FindLinkBetween(this, other, &found) && !m_legs.FindLinkBetween(other, this, &found))
        return FALSE;
    if (link)
        *link = found;
    return TRUE;
}

// Looks at rule legs first and then, for a rule, at what the rule is composed of. Relationship,
// constraint and inheritance legs play no part in the answer.
int CConceptualData::IsAlreadyLinked(CMessageObject* object) const
{
    for (int position = m_ruleLegs.GetFirstPosition(); position >= 0;) {
        const CMessageLink* leg = m_ruleLegs.GetNextLink(position);
        if (leg && (leg->GetFirstEnd() == object || leg->GetSecondEnd() == object))
            return 1;
    }
    // A rule may reach the entity or relationship through one of its properties.
    if (const auto* rule = DYNAMIC_DOWNCAST(CRegle, object))
        return rule->IsComposedOf(const_cast<CConceptualData*>(this), 4) ? 1 : 0;
    return 0;
}

namespace {

// The end of a leg that is not `self`.
CMessageObject* OtherEnd(const CMessageLink* leg, const CMessageObject* self)
{
    // When `self` is at neither end, the first end is answered, so callers must pass an object the
    // leg really touches.
    CMessageObject* first = leg->GetFirstEnd();
    return first == self ? leg->GetSecondEnd() : first;
}

// The objects of the wanted type at the other end of the legs, each once.
void CollectOtherEnds(const CLinksList& legs, const CMessageObject* self, WORD wantedType, CResultatRequete* results)
{
    for (int position = legs.GetFirstPosition(); position >= 0;)
        if (const CMessageLink* leg = legs.GetNextLink(position)) {
            CMessageObject* other = OtherEnd(leg, self);
            if (other && other->GetTypeCode() == wantedType && !results->Contains(other))
                results->InsertSorted(other);
        }
}

} // namespace

void CConceptualData::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    // The role chooses both the list to walk and the end to collect; a role without a case leaves
    // the results untouched.
    const WORD role = link->m_wRole;
    switch (role) {
    case 1:
    case 2:
        for (int position = m_properties.GetFirstPosition(); position >= 0;)
            if (CMessageObject* property = m_properties.GetNextObject(position))
                results->InsertSorted(property);
        return;
    case 43:
    case 53:
    case 54:
    case 55:
        // The partners through relationship (43, 53) or constraint legs (54, 55), listed by name.
        results->m_bSorted = TRUE;
        // The sort settings are made before the first insertion, because InsertSorted places the
        // objects one by one as they come.
        results->m_wSortKey = 1;
        results->m_bAscending = TRUE;
        if (role == 43 || role == 53)
            CollectOtherEnds(m_legs, this, link->m_wTargetKind, results);
        else
            CollectOtherEnds(m_constraintLegs, this, link->m_wTargetKind, results);
        return;
    case 58:
    case 59:
    case 60:
    case 61: {
        // The inheritances where this object is the super-type (58, 59) or a sub-type (60, 61).
        const BOOL superType = role <= 59;
        for (int position = m_inheritanceLegs.GetFirstPosition(); position >= 0;) {
            const CMessageLink* leg = m_inheritanceLegs.GetNextLink(position);
            // The second flag is nonzero on a leg whose object is the super-type. For role 58
            // `superType` is TRUE and those legs are kept; for role 61 it is FALSE and the legs
            // with flag 0 are kept. Comparing with 0 first lets any nonzero flag count as TRUE.
            if (leg && (leg->GetSecondFlag() != 0) == superType)
                if (CMessageObject* inheritance = leg->GetFirstEnd())
                    results->InsertSorted(inheritance);
        }
        return;
    }
    case 144:
    case 145:
        // The object's own rules, then those of its properties.
        CollectOtherEnds(m_ruleLegs, this, link->m_wTargetKind, results);
        // A rule that reaches both the object and one of its properties is listed once, since the
        // collector checks the results filled by the earlier call. Here the property, not this
        // object, is the near end of the legs.
        for (int position = m_properties.GetFirstPosition(); position >= 0;)
            if (auto* property = dynamic_cast<CDataItem*>(m_properties.GetNextObject(position)))
                CollectOtherEnds(property->GetRuleLegs(), property, link->m_wTargetKind, results);
        return;
    case 179:
    case 180: CollectSubscriptionModels(results, role); return;
    default: return;
    }
}

void CConceptualData::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString&)
{
    // Properties go to their own list. The other kinds share one branch because InsertReference
    // finds the list from the type of the link, not from the link kind.
    switch (linkKind) {
    case 1:
    case 2: InsertProperty(position, object); return;
    case 3:
    case 4:
    case 13:
    case 15:
    case 142: InsertReference(position, object, -1); return;
    default: return;
    }
}

void CConceptualData::CollectDependents(CObList* list)
{
    // Only items carried by a clipboard copy or paste are given, not the properties in the id
    // list. An item already in the caller's list is not added a second time.
    for (POSITION pos = m_carriedItems.GetHeadPosition(); pos;) {
        CObject* item = m_carriedItems.GetNext(pos);
        if (!list->Find(item))
            list->AddTail(item);
    }
}

// --- Names ----------------------------------------------------------------------------------

BOOL CConceptualData::Rename(const CString& text)
{
    if (!CDataObject::Rename(text))
        return FALSE;
    // The object already bears its new name in m_strName and `text` is the former one, as the call
    // below shows by passing it as the old name. Equal names mean there is nothing to pass on to
    // the properties.
    if (m_strName == text)
        return FALSE;
    RenameItems(text, m_strName);
    return TRUE;
}

void CConceptualData::RenameItems(const CString& oldName, const CString& newName)
{
    for (int position = m_properties.GetFirstPosition(); position >= 0;) {
        auto* property = DYNAMIC_DOWNCAST(CDataItem, m_properties.GetNextObject(position));
        if (!property)
            continue;
        // The full name is noted before SetOwnerName can change it, because the document must be
        // told what the property was called until now.
        const CString formerName = property->GetName();
        property->SetOwnerName(newName);
        if (m_pDocument)
            m_pDocument->RenameObject(property, formerName);
    }
    // A state type follows the rename only while it still bears the name made from the owner's old
    // name; one that was named otherwise keeps its name. Both names are built with the same
    // pattern, so the comparison is exact.
    const CString pattern = GetDLLText(kStateTypeNamePattern);
    const CString from = FormatPattern(pattern, oldName);
    const CString to = FormatPattern(pattern, newName);
    for (POSITION pos = m_stateTypes.GetHeadPosition(); pos;) {
        auto* stateType = static_cast<CTypeEtat*>(m_stateTypes.GetNext(pos));
        if (stateType->GetName() == from)
            stateType->SetName(to);
    }
}

CMessageObject* CConceptualData::Duplicate(CMessageDoc* document, const CString& prefix)
{
    (void)prefix; // the copy is named after this object; its properties after the copy
    // The base class makes the copy, and its properties are added below. A result that is null or
    // of another class is handed back as it is.
    CMessageObject* copy = CDataObject::Duplicate(document, CString());
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, copy);
    if (!data)
        return copy;
    // The properties are gathered before the first one is duplicated, so that the walk does not
    // depend on what Duplicate does to the model meanwhile.
    std::vector<CMessageObject*> properties;
    for (int position = m_properties.GetFirstPosition(); position >= 0;)
        if (CMessageObject* property = m_properties.GetNextObject(position))
            properties.push_back(property);
    for (CMessageObject* property : properties) {
        CMessageObject* duplicate = property->Duplicate(document, data->GetName());
        if (!duplicate)
            continue;
        // Only a CPropriete is told its new owner; a duplicate of another class is still put in
        // the list.
        if (auto* owned = DYNAMIC_DOWNCAST(CPropriete, duplicate))
            owned->SetOwnerCode(data);
        data->InsertProperty(-1, duplicate);
    }
    // Composition is worked out from levels and the order of the list, so this has to wait until
    // the last duplicate is in place.
    data->RebuildCompositionFromLevels();
    return copy;
}

// --- Characteristics ------------------------------------------------------------------------

CString CConceptualData::DatationText() const { return DatationLabel(m_wDatation); }

int CConceptualData::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                       BOOL formatted)
{
    switch (code) {
    case 21:
        // Code 21 has two forms. Unformatted it is a plain yes or no; formatted, a historised
        // object that keeps 5 values gives "5/" followed by the datation label, and one without
        // history gives the text for no.
        if (!formatted) {
            text = YesNoText(m_bHistorisable);
            return kCaractYesNo;
        }
        text = m_bHistorisable ? Unsigned(m_wValuesKept) + "/" + DatationText() : YesNoText(FALSE);
        return kCaractText;
    // Datation and number of values show as empty without history, though the fields keep what
    // they hold. GetExchangeText gives the raw values in either case.
    case 22: text = m_bHistorisable ? DatationText() : CString(); return kCaractText;
    case 23: text = m_bHistorisable ? Unsigned(m_wValuesKept) : CString(); return kCaractNumber;
    case 94: text = m_strAttributePrefix; return kCaractText;
    default: return CDataObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

void CConceptualData::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 1: {
        if (text == m_strName || text.IsEmpty())
            return;
        // A change of case alone skips the search, which could otherwise answer with this very
        // object and block the rename.
        const BOOL caseOnly = CompareTextNoCase(text, m_strName) == 0;
        if (!caseOnly && m_pDocument && m_pDocument->FindObject(m_wTypeCode, text))
            return; // the name belongs to another object
        // The old name must outlive SetName: the document needs it to find the entry to change.
        // RenameItems is given both names, so it does not matter that it runs while m_strName is
        // still the old one.
        const CString oldName = m_strName;
        RenameItems(oldName, text);
        SetName(text);
        if (m_pDocument)
            m_pDocument->RenameObject(this, oldName);
        return;
    }
    case 21: SetHistoryFromText(text, m_bHistorisable, m_wValuesKept, m_wDatation); return;
    case 22:
        // The index in the table is the stored value: "date" gives 2 and "Date+Heure" gives 3. A
        // text that matches no word leaves the datation as it was.
        for (WORD value = 0; value < 4; ++value)
            if (CompareTextNoCase(text, kDatationNames[value]) == 0) {
                m_wDatation = value;
                return;
            }
        return;
    // A text that does not begin with a number gives 0, which RunChecks reports on a historised
    // object when its check is active.
    case 23: m_wValuesKept = static_cast<WORD>(std::atol(text)); return;
    case 94: m_strAttributePrefix = text; return;
    default: CDataObject::SetCharacteristic(code, text); return;
    }
}

void CConceptualData::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CDataObject::ExportCharacteristics(receiver, parent);
    // These codes match the cases of GetExchangeText and ImportCharacteristic. A code added in one
    // place is needed in the others too, or its value is lost between export and import.
    ExportExchangeTexts(receiver, parent, {21, 22, 23, 94});
}

CString CConceptualData::GetExchangeText(WORD code) const
{
    switch (code) {
    case 21: return FlagToText(m_bHistorisable);
    // The number goes out, not the label: datation 3 is written as "3", which the import reads
    // back with atoi.
    case 22: return Unsigned(m_wDatation);
    case 23: return Unsigned(m_wValuesKept);
    case 94: return m_strAttributePrefix;
    default: return CDataObject::GetExchangeText(code);
    }
}

void CConceptualData::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 21:
        PrepareModify();
        // Only the exact text "1" turns the history on; any other text, an empty one included,
        // turns it off.
        m_bHistorisable = text == "1";
        return;
    case 22:
        PrepareModify();
        m_wDatation = static_cast<WORD>(std::atoi(text));
        return;
    case 23:
        PrepareModify();
        m_wValuesKept = static_cast<WORD>(std::atoi(text));
        return;
    case 94: SetAttributePrefix(text); return;
    default: CDataObject::ImportCharacteristic(code, text); return;
    }
}

void CConceptualData::SetAttributePrefix(const CString& prefix)
{
    ModifyField(m_strAttributePrefix, prefix);
}

// Any nonzero flag becomes TRUE, so that the cut to 16 bits in Serialize cannot lose it: 0x10000
// would be stored as 0.
void CConceptualData::SetHistorised(BOOL flag) { ModifyField(m_bHistorisable, flag ? TRUE : FALSE); }
void CConceptualData::SetDatation(WORD datation) { ModifyField(m_wDatation, datation); }
void CConceptualData::SetValuesKept(WORD count) { ModifyField(m_wValuesKept, count); }

// --- Checks and consolidation ---------------------------------------------------------------

int CConceptualData::RunChecks(CResultatControle* run)
{
    // The base result is returned unchanged; the message added below shows only in the run. It is
    // for an object that is historised but keeps no values.
    const int result = CDataObject::RunChecks(run);
    if (run && m_bHistorisable && run->IsCheckActive(15, static_cast<short>(m_wTypeCode), 0) && m_wValuesKept == 0)
        run->AddMessage(this, 15, CString());
    return result;
}

int CConceptualData::CompareForConsolidation(CObList* list)
{
    BOOL differs = CDataObject::CompareForConsolidation(list);
    // CompareEquivalents stands before the ||, so it runs even when a difference was already
    // found. The other way round, the first difference would hide the later ones from the list.
    differs = CompareEquivalents(94, list) || differs;
    differs = CompareEquivalents(21, list) || differs;
    return differs;
}

int CConceptualData::CompareLinksForConsolidation(CObList* list)
{
    // Only a relationship has its legs compared. A nonzero report ends the comparison here, before
    // the properties are looked at.
    if (m_wTypeCode == CRelation::kTypeCode) {
        if (ReportLinkDifference(list, kLegsLabelId, LegsDifferAmongEquivalents()))
            return 1;
    }
    // The map lends out the properties under their upper-case short names; it does not own them.
    CMapStringToOb representatives;
    CollectPropertiesByName(representatives);
    return CompareItemsForConsolidation(&representatives, list, kDllPropertiesLabel) ? 1 : 0;
}

void CConceptualData::CollectPropertiesByName(CMapStringToOb& representatives)
{
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* equivalent = DYNAMIC_DOWNCAST(CConceptualData, m_equivalents.GetNext(pos));
        if (!equivalent)
            continue;
        for (int position = equivalent->GetFirstPropertyPos(); position >= 0;) {
            CMessageObject* property = equivalent->GetNextProperty(position);
            if (!property)
                continue;
            // Whatever an earlier run left is dropped before the property can serve as a
            // representative. This is the property's own list, so groups built so far stay intact.
            property->GetEquivalents().RemoveAll();
            CString key = property->GetShortName();
            // Map keys are compared exactly, so the upper case makes "Code" and "CODE" meet in one
            // group.
            key.MakeUpper();
            CObject* found = nullptr;
            if (!representatives.Lookup(key, found)) {
                representatives.SetAt(key, property);
                found = property;
            }
            // The representative is also a member of its own list. If two objects each have a
            // property P, the first P ends up with both in its list, itself first, and the second
            // P with an empty list.
            static_cast<CMessageObject*>(found)->GetEquivalents().AddTail(property);
        }
    }
}

// --- Properties -----------------------------------------------------------------------------

int CConceptualData::InsertItem(int position, CMessageObject* item) { return InsertProperty(position, item); }

int CConceptualData::InsertProperty(int position, CMessageObject* item)
{
    PrepareModify();
    return m_properties.InsertId(position, item->GetId());
}

int CConceptualData::RemoveProperty(CMessageObject* item)
{
    // Callers rely on a negative answer when the property is not in the list;
    // MovePropertiesToFront uses it to pass over properties of other objects.
    PrepareModify();
    return m_properties.RemoveId(item->GetId());
}

CMessageObject* CConceptualData::FindPropertyByName(const CString& name) const
{
    for (int position = m_properties.GetFirstPosition(); position >= 0;) {
        CMessageObject* property = m_properties.GetNextObject(position);
        // The full name is compared, not the short one used for grouping, and the first match in
        // list order wins.
        if (property && CompareTextNoCase(property->GetName(), name) == 0)
            return property;
    }
    return nullptr;
}

int CConceptualData::GetPropertyNames(CStringList& names) const
{
    names.RemoveAll();
    for (int position = m_properties.GetFirstPosition(); position >= 0;)
        if (const CMessageObject* property = m_properties.GetNextObject(position))
            names.AddTail(property->GetName());
    return names.GetCount();
}

void CConceptualData::GetSuperTypeNames(CStringList& names) const
{
    // Names are added to what the caller's list already holds, unlike GetPropertyNames, which
    // empties it first.
    for (int position = m_inheritanceLegs.GetFirstPosition(); position >= 0;) {
        const CMessageLink* leg = m_inheritanceLegs.GetNextLink(position);
        // A nonzero second flag means this object is itself the super-type of that inheritance, so
        // the leg leads to no super-type of its own.
        if (!leg || leg->GetSecondFlag())
            continue;
        if (const CMessageObject* super = CInheritanceLinksList::GetSuperTypeOf(leg->GetFirstEnd()))
            names.AddTail(super->GetName());
    }
}

void CConceptualData::MovePropertiesToFront(CObList& figures)
{
    for (POSITION pos = figures.GetHeadPosition(); pos;) {
        const auto* figure = DYNAMIC_DOWNCAST(CFigure, figures.GetNext(pos));
        CMessageObject* property = figure ? figure->GetModelObject() : nullptr;
        if (!property || RemoveProperty(property) < 0)
            continue;
        // Each property goes to the very front, so the figures end up in reverse order: with
        // properties X, A, B and figures A, B, the list becomes A, X, B and then B, A, X.
        InsertProperty(0, property);
    }
}

void CConceptualData::UpdateCalculatedSize()
{
    const DWORD total = m_properties.SumItemLengths();
    // The estimate follows the calculation only while the two are equal, so this test must come
    // before the new total is set. With both at 40 and a total of 52, both become 52; with an
    // estimate of 100 and a calculated 40, the estimate stays at 100.
    if (m_dwEstimatedSize == m_dwCalculatedSize)
        SetEstimatedSize(total);
    SetCalculatedSize(total);
}

CMessageObject* CConceptualData::AddNewItem(const CString& itemName, const CString& label)
{
    const CString fullName = QualifyItemName(itemName);
    if (CMessageObject* existing = m_pDocument ? m_pDocument->FindObject(CPropriete::kTypeCode, fullName) : nullptr) {
        // A property that already has this name is reused: its coded values are emptied, but it is
        // neither given the new label nor put in this object's list.
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, existing))
            item->DeleteCodedValues();
        return existing;
    }
    if (!m_pDocument)
        return nullptr;
    auto* property = new CPropriete;
    property->SetName(fullName);
    property->SetLibelle(label);
    property->SetDataType(CDataItem::kFirstDataType);
    // When the document refuses the property, it still belongs to this method and must be deleted
    // here.
    if (!m_pDocument->AddObject(property)) {
        delete property;
        return nullptr;
    }
    // The list keeps only the id and looks the property up through the document, so it joins the
    // list after the document has taken it.
    InsertProperty(-1, property);
    property->SetOwnerCode(this);
    // Only the current sub-model gets a figure for the property. Without a current sub-model, or
    // without a box for this object in it, the property exists all the same and is simply not
    // drawn.
    CVuePartielle* active = m_pDocument->FindSubModelByCode(m_pDocument->GetCurrentSubModelCode());
    if (auto* box = active ? DYNAMIC_DOWNCAST(CViewerConceptualData, active->FindFigureOf(this, nullptr, nullptr)) : nullptr) {
        box->AddItemFigure(property);
        property->ResetViewerStyles();
    }
    return property;
}

// --- Identification ---------------------------------------------------------------------

// The property list holds each property followed by its components, so one
// walk in order sees a composite before what it is made of.
BOOL CConceptualData::HasOwnIdentifier() const
{
    // An identifying composite opens a span that lasts while deeper levels follow. With an
    // identifying composite at level 1, an elementary property at level 2 gives TRUE; another
    // level 1 property that is no identifier closes the span instead. A non-identifying composite
    // inside the span leaves it open, so its own elementary parts count as well.
    BOOL compositeOpen = FALSE;
    WORD compositeLevel = 0;
    for (int position = m_properties.GetFirstPosition(); position >= 0;) {
        const auto* property = DYNAMIC_DOWNCAST(CDataItem, m_properties.GetNextObject(position));
        if (!property)
            continue;
        const BOOL elementary = property->GetComponentCount() == 0;
        if (property->IsIdentifier()) {
            if (elementary)
                return TRUE;
            compositeOpen = TRUE;
            compositeLevel = property->GetLevel();
        } else if (compositeOpen) {
            if (property->GetLevel() <= compositeLevel)
                compositeOpen = FALSE;
            else if (elementary)
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CConceptualData::IsRelativelyIdentified() const { return m_legs.HasRelativeIdentifier() != 0; }

void CConceptualData::CollectIdentifyingEntities(CObList* entities) const
{
    if (entities)
        m_legs.CollectIdentifyingEntities(entities);
}

// --- Legs of a relationship -------------------------------------------------------------

CMessageObject* CConceptualData::GetOtherLegEntity(CMessageLink* leg) const
{
    if (!leg)
        return nullptr;
    // The relationship is taken from the leg, because this object may be an entity whose list
    // mixes legs of several relationships. Of three or more legs of one relationship, the first
    // other one in list order answers.
    const LONG relationship = leg->GetFirstEndId();
    for (int position = m_legs.GetFirstPosition(); position >= 0;) {
        const CMessageLink* other = m_legs.GetNextLink(position);
        if (other && other != leg && other->GetFirstEndId() == relationship)
            return other->GetSecondEnd();
    }
    return nullptr;
}

// This and the short methods that follow leave the work to the leg list; where they compare with
// 0, they turn its answer into a plain TRUE or FALSE.
void CConceptualData::UpdateLegArrows(CDiagramState* state) { m_legs.UpdateArrows(state); }
void CConceptualData::UpdateLegWeights(CMessageLink* leg) { m_legs.RecomputeOtherAverages(leg); }
void CConceptualData::ResetLegWeights(CMessageLink* leg) { m_legs.UnfixOtherAverages(leg); }
BOOL CConceptualData::HasOneOneLeg() const { return m_legs.HasOneOneLeg() != 0; }
CMessageObject* CConceptualData::GetArrowedEntity() const { return m_legs.GetFirstMarkedSecondEnd(); }
CMessageLink* CConceptualData::GetFirstRelativeLeg() const { return m_legs.GetRelativeIdentifierLeg(); }
CMessageLink* CConceptualData::GetFirstOneOneLeg() const { return m_legs.GetOneOneLeg(); }
BOOL CConceptualData::ReachesSubTypeOf(CMessageObject* object) const { return m_legs.HasEntitySubTypeOf(object) != 0; }
BOOL CConceptualData::IsLinkedToAllEntities(CMessageObject* object) const
{
    return m_legs.AreAllEntitiesLinkedWith(object) != 0;
}

CMessageObject* CConceptualData::GetUniquenessPivot() const
{
    // There is a pivot only among three or more legs, none of which has a maximum of one.
    if (m_legs.GetCount() < 3 || m_legs.HasMaxOneLeg())
        return nullptr;
    for (int position = m_constraintLegs.GetFirstPosition(); position >= 0;) {
        const CMessageLink* leg = m_constraintLegs.GetNextLink(position);
        const auto* constraint = leg ? DYNAMIC_DOWNCAST(CContrainte, leg->GetFirstEnd()) : nullptr;
        if (!constraint || constraint->GetTypeCode() != CContrainteUnicite::kTypeCode)
            continue;
        // A uniqueness constraint without a target is passed over, so a later one may still
        // provide the pivot; the first target found wins.
        if (CMessageObject* target = constraint->GetTargetObject())
            return target;
    }
    return nullptr;
}

DWORD CConceptualData::OccurrencesFromWeight(double weight, DWORD entityOccurrences)
{
    const long double count = static_cast<long double>(weight) * static_cast<long double>(entityOccurrences);
    // NaN needs its own test, since it fails both range comparisons and would reach the cast,
    // whose result is undefined for it. Zero and negative products give 0.
    if (std::isnan(count) || count <= 0.0L)
        return 0;
    // A product too large for 32 bits is held at the highest value, because converting it would be
    // undefined.
    if (count >= 4294967295.0L)
        return 0xFFFFFFFFu;
    // The fraction is dropped, not rounded: a weight of 2.5 with 3 occurrences gives 7.5 and so 7,
    // and 0.5 with 1 gives 0.
    return static_cast<DWORD>(count);
}
