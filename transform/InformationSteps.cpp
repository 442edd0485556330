// The steps "Transformation des informations", "Transformation des règles"
// and "Transformation composition règles": informations and management
// rules carried into the logical model as objects of the same kinds, then
// the rule links joining the logical rules to what the earlier steps made.

#include "transform/TransformationRun.h"

#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "platform/vrdll/StringTable.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <functional>
#include <vector>

using namespace transform;

// --- Merges shared with the external views -------------------------------------------------------

CString ObjectMerge::Text(const CString& from, const CString& existing, BOOL freeText) const
{
    // An object created in this run takes the source text as it is. For one that was already
    // there, the run's merge picks between both texts, so callers pass the current value and store
    // whatever comes back.
    return created ? from : run.MergeText(from, existing, freeText, kNoCharacteristic);
}

// Flags, counts and kinds share this DWORD path. Callers holding signed values cast both arguments
// on the way in and the result on the way out.
DWORD ObjectMerge::Value(DWORD from, DWORD existing) const
{
    return created ? from : run.MergeValue(from, existing, kNoCharacteristic);
}

// On a created object a zero is stored like any other value. The separate merge applies to
// existing objects alone.
WORD ObjectMerge::NonZeroWord(WORD from, WORD existing) const
{
    return created ? from : run.MergeNonZeroWord(from, existing, kNoCharacteristic);
}

// The alias is a parameter because the callers take it from different places: an information gives
// its short name, a rule its full name.
void transform::MergeAdministeredCharacteristics(const ObjectMerge& merge, CMethodObject* from, CMethodObject* to,
                                                 const CString& alias)
{
    to->SetAlias(merge.Text(alias, to->GetAlias()));
    to->SetLibelle(merge.Text(from->GetLibelle(), to->GetLibelle()));
    to->SetAnnotation(merge.Text(from->GetAnnotation(), to->GetAnnotation(), TRUE));
    to->SetText(merge.Text(from->GetText(), to->GetText(), TRUE));
    // Path and kind are merged separately but stored by one setter, so the kind has to be settled
    // before the call.
    const int kind = static_cast<int>(merge.Value(static_cast<DWORD>(from->GetAssociatedFileKind()),
                                                  static_cast<DWORD>(to->GetAssociatedFileKind())));
    to->SetAssociatedFile(merge.Text(from->GetAssociatedFile(), to->GetAssociatedFile(), TRUE), kind);
    to->SetAuteur(merge.Text(from->GetAuteur(), to->GetAuteur()));
    to->SetDomaine(merge.Text(from->GetDomaine(), to->GetDomaine()));
    to->SetCaractLibre1(merge.Text(from->GetCaractLibre1(), to->GetCaractLibre1()));
    to->SetCaractLibre2(merge.Text(from->GetCaractLibre2(), to->GetCaractLibre2()));
    to->SetCaractLibre3(merge.Text(from->GetCaractLibre3(), to->GetCaractLibre3()));
    to->SetActuelFlag(merge.Value(from->GetActuelFlag(), to->GetActuelFlag()));
    to->SetFuturFlag(merge.Value(from->GetFuturFlag(), to->GetFuturFlag()));
    // Not merged: the flag is cleared on each pass, even on an existing object whose other values
    // were kept.
    to->SetValideFlag(FALSE);
}

// A non-zero titleId wins over title, which serves only when the id is 0. The visitor runs while
// the index is being walked, so it must not add entries to indexedSourceObjects or remove any.
void transform::ForEachSourceObject(CTransformationRun& run, UINT titleId, const CString& title, WORD typeCode,
                                    const std::function<void(CMessageObject*)>& visit)
{
    const int count = static_cast<int>(run.sourceObjects.GetCount());
    if (count > 0)
        StatusProgressBegin(titleId ? AfxLoadString(titleId) : title, count);
    for (const CTransformationRun::IndexedSource& source : run.indexedSourceObjects) {
        // The bar advances before the type test, so objects of other kinds count as progress too.
        if (count > 0)
            StatusProgressStep();
        if (source.typeCode == typeCode)
            visit(source.object);
    }
    if (count > 0)
        StatusProgressEnd();
}

// Holds the values that need no rule of their own. Data type, length and decimals are left to
// CopyInformationCharacteristics, where length and decimals follow a stricter rule about keeping
// the user's changes.
void transform::MergeItemFormat(const ObjectMerge& merge, CDataItem* from, CDataItem* to)
{
    to->SetCaseSensitive(merge.Value(from->IsCaseSensitive(), to->IsCaseSensitive()));
    to->SetUpperCase(merge.Value(from->IsUpperCase(), to->IsUpperCase()));
    to->SetLowerCase(merge.Value(from->IsLowerCase(), to->IsLowerCase()));
    to->SetStable(merge.Value(from->IsStable(), to->IsStable()));
    to->SetComputed(merge.Value(from->IsComputed(), to->IsComputed()));
    to->SetFormat(merge.Text(from->GetFormat(), to->GetFormat()));
}

// --- Informations --------------------------------------------------------------------------------

void CTransformationRun::TransformInformations()
{
    // The path holds the informations whose transformation is under way, from the outermost down
    // to the current one. An entry left behind would make TransformInformation refuse that
    // information, so each pass starts empty.
    m_informationPath.clear();
    ForEachSourceObject(*this, kIdsStepInformations, CString(), kInformation, [this](CMessageObject* object) {
        auto* information = DYNAMIC_DOWNCAST(CDataItem, object);
        // Class 0 marks the informations that start a tree; the others are reached through the
        // composite that contains them.
        if (information && information->GetItemClass() == 0)
            TransformInformation(information);
    });
}

// Transforms an information and, by recursion, its components. It returns nullptr for a null
// argument, for an information already on the path and when no logical object could be paired. If
// A contains B and B contains A, the second call for A finds it on the path and returns nullptr,
// so B gets no component for A and the recursion ends.
CDataItem* CTransformationRun::TransformInformation(CDataItem* information)
{
    // The insertion is both the test and the mark. Each return after this point has to erase the
    // entry again, or later calls for the same information would be taken for a cycle.
    if (!information || !m_informationPath.insert(information).second)
        return nullptr;
    // Reached once already in this run (a component whose stored level says
    // it stands on its own): the same logical information, not a second one.
    if (auto* done = DYNAMIC_DOWNCAST(CDataItem, information->GetCounterpart())) {
        m_informationPath.erase(information);
        return done;
    }
    BOOL created = FALSE;
    auto* logical = DYNAMIC_DOWNCAST(CDataItem, PairNamedObject(information, kInformation, RUNTIME_CLASS(CDataItem),
                                                                RUNTIME_CLASS(CInformation), created));
    if (!logical) {
        m_informationPath.erase(information);
        return nullptr;
    }
    CopyInformationCharacteristics(information, logical, created);
    for (int p = information->GetFirstComponentPos(); p >= 0;) {
        CDataItem* component = information->GetNextComponent(p);
        CDataItem* made = component ? TransformInformation(component) : nullptr;
        // A null or failed component is passed over, and its siblings are still attached.
        if (!made)
            continue;
        // Both directions are set, the composite's list and the component's parent. A component
        // finished earlier in the run comes back through its counterpart and is attached here all
        // the same, so the hierarchy does not depend on the order of the visits.
        logical->InsertComponent(-1, made);
        made->SetParent(logical, TRUE);
    }
    // Levels and figures wait until the whole tree hangs under its root. Nested calls for
    // components of another class skip this part and leave it to the root's call.
    if (information->GetItemClass() == 0) {
        logical->UpdateComponentLevels();
        PlaceInformationFigures(information, logical);
    }
    m_informationPath.erase(information);
    return logical;
}

// The values up to the counter go through the merge. Length, decimals and coded values at the end
// do not: they are either replaced outright or left alone.
void CTransformationRun::CopyInformationCharacteristics(CDataItem* conceptual, CDataItem* logical, BOOL created)
{
    const ObjectMerge merge{*this, created};
    MergeAdministeredCharacteristics(merge, conceptual, logical, conceptual->ShortName());
    MergeItemFormat(merge, conceptual, logical);
    logical->SetMinValue(merge.Text(conceptual->GetMinValue(), logical->GetMinValue()));
    logical->SetMaxValue(merge.Text(conceptual->GetMaxValue(), logical->GetMaxValue()));
    logical->SetDefaultValue(merge.Text(conceptual->GetDefaultValue(), logical->GetDefaultValue()));
    logical->SetOtherTypeName(merge.Text(conceptual->GetOtherTypeName(), logical->GetOtherTypeName()));
    // The codes of user types are each model's own: the logical type of the
    // same name stands for the conceptual one.
    WORD userType = 0;
    // The code is translated through the type's name: if code 5 in the source is named T, and T
    // has code 2 in the target, 2 is used. It stays 0 when the information has no user type, when
    // a document has no type list or when the target has no type of that name.
    if (conceptual->GetUserType() != 0 && sourceDocument->GetUserTypes() && targetDocument->GetUserTypes())
        if (CUserType* type = sourceDocument->GetUserTypes()->FindByCode(conceptual->GetUserType()))
            if (CUserType* same = targetDocument->GetUserTypes()->FindByName(type->m_strName))
                userType = same->m_wCode;
    logical->SetUserType(merge.NonZeroWord(userType, logical->GetUserType()));
    logical->SetDataType(merge.Value(conceptual->GetDataType(), logical->GetDataType()));
    logical->SetRepeated(merge.Value(conceptual->IsRepeated(), logical->IsRepeated()));
    logical->SetOccurrences(merge.Value(conceptual->GetOccurrences(), logical->GetOccurrences()));
    logical->SetCounter(merge.Value(conceptual->IsCounter(), logical->IsCounter()));
    // Signed counter values survive the trip through DWORD: -1 goes in as 0xFFFFFFFF and comes
    // back as -1.
    logical->SetCounterInitialValue(static_cast<LONG>(merge.Value(
        static_cast<DWORD>(conceptual->GetCounterInitialValue()), static_cast<DWORD>(logical->GetCounterInitialValue()))));
    logical->SetCounterIncrement(static_cast<LONG>(merge.Value(static_cast<DWORD>(conceptual->GetCounterIncrement()),
                                                               static_cast<DWORD>(logical->GetCounterIncrement()))));
    // Length, decimals and coded values the user set in the logical model stay.
    if (!created && options.keepChanges == 1 && newTargetModel == 0)
        return;
    // Reached for a new object, or when changes are not being kept, so the conceptual values
    // simply overwrite the logical ones.
    logical->SetLength(conceptual->GetLength());
    logical->SetDecimals(conceptual->GetDecimals());
    // The old codes go first; otherwise the conceptual ones would be added to them on each new
    // run.
    logical->DeleteCodedValues();
    CObArray values;
    conceptual->GetCodedValues(values);
    for (int i = 0; i < values.GetSize(); ++i)
        logical->AddCodedValue(static_cast<CValeurCodee*>(values[i]));
}

// --- Management rules ----------------------------------------------------------------------------

void CTransformationRun::TransformRules()
{
    ForEachSourceObject(*this, kIdsStepRules, CString(), kRule,
                        [this](CMessageObject* rule) { TransformRule(rule); });
    // Links need a second pass over the rules: TransformLinksOfRule asks for the counterparts of
    // the rule and of the other end, and a rule visited later in the first pass would not have one
    // yet.
    TransformRuleLinks();
}

void CTransformationRun::TransformRule(CMessageObject* rule)
{
    BOOL created = FALSE;
    auto* conceptual = DYNAMIC_DOWNCAST(CRegleGestion, rule);
    // A rule that gets no logical object is left out here without stopping the step.
    // TransformLinksOfRule in turn passes over rules that have no counterpart.
    if (CRegleGestion* logical = PairSameClass(conceptual, kRule, created)) {
        CopyRuleCharacteristics(conceptual, logical, created);
        PlaceRuleFigures(rule, logical);
    }
}

void CTransformationRun::CopyRuleCharacteristics(CRegleGestion* conceptual, CRegleGestion* logical, BOOL created)
{
    const ObjectMerge merge{*this, created};
    MergeAdministeredCharacteristics(merge, conceptual, logical, conceptual->GetName());
    logical->SetFamily(merge.Text(conceptual->GetFamily(), logical->GetFamily()));
    logical->SetRuleType(static_cast<short>(merge.NonZeroWord(static_cast<WORD>(conceptual->GetRuleType()),
                                                              static_cast<WORD>(logical->GetRuleType()))));
    // The cast through WORD stops sign extension: a kind of -1 reaches the merge as 0xFFFF on both
    // sides and turns back into -1 as a short.
    logical->SetImplementationKind(static_cast<short>(
        merge.Value(static_cast<DWORD>(static_cast<WORD>(conceptual->GetImplementationKind())),
                    static_cast<DWORD>(static_cast<WORD>(logical->GetImplementationKind())))));
    // The plain texts, their references left unresolved; the stored form of
    // the conceptual text names objects of the other model, so it goes.
    CString from;
    CString existing;
    conceptual->GetConceptualText(from, FALSE, nullptr);
    logical->GetConceptualText(existing, FALSE, nullptr);
    logical->SetConceptualText(merge.Text(from, existing), FALSE, nullptr, FALSE);
    logical->SetTargetText(CString());
    conceptual->GetLogicalText(from, FALSE, nullptr);
    logical->GetLogicalText(existing, FALSE, nullptr);
    logical->SetLogicalText(merge.Text(from, existing), FALSE, nullptr, FALSE);
    logical->SetSecondText(merge.Text(conceptual->GetSecondText(), logical->GetSecondText()));
}

void CTransformationRun::TransformRuleLinks()
{
    ForEachSourceObject(*this, kIdsStepRuleLinks, CString(), kRule,
                        [this](CMessageObject* rule) { TransformLinksOfRule(rule); });
}

// Links are handled in two groups because the other end sits on a different side: the second end
// for composition legs, the first end for using and attachment legs.
void CTransformationRun::TransformLinksOfRule(CMessageObject* rule)
{
    auto* conceptual = DYNAMIC_DOWNCAST(CRegleGestion, rule);
    CMessageObject* logical = rule->GetCounterpart();
    if (!conceptual || !logical)
        return;
    // Taken first: the links made below join the logical model's lists, never these.
    std::vector<CMessageLink*> leaving;
    for (int p = conceptual->GetCompositionLegs().GetFirstPosition(); p >= 0;)
        if (CMessageLink* link = conceptual->GetCompositionLegs().GetNextLink(p))
            leaving.push_back(link);
    std::vector<CMessageLink*> reaching;
    for (CRuleLinksList* list : {&conceptual->GetUsingLegs(), &conceptual->GetAttachmentLegs()})
        for (int p = list->GetFirstPosition(); p >= 0;)
            if (CMessageLink* link = list->GetNextLink(p))
                reaching.push_back(link);
    // A link whose other end has no logical counterpart yet gives no logical link.
    for (CMessageLink* link : leaving)
        if (CMessageObject* end = link->GetSecondEnd(); end && end->GetCounterpart())
            TransformRuleLink(logical, link, end->GetCounterpart());
    // Of the links that reach the rule, those from entities and relations.
    for (CMessageLink* link : reaching) {
        CMessageObject* end = link->GetFirstEnd();
        if (end && (end->GetTypeCode() == kEntity || end->GetTypeCode() == kRelation) && end->GetCounterpart())
            TransformRuleLink(logical, link, end->GetCounterpart());
    }
}

// First settles the target and the direction, then looks for the link of an earlier run and keeps,
// renames or replaces it, creates one if none is left, and finally merges the characteristics. The
// order matters, as the comparison with the earlier link needs the final ends.
void CTransformationRun::TransformRuleLink(CMessageObject* logicalRule, CMessageLink* conceptualLink,
                                              CMessageObject* target)
{
    auto* conceptual = DYNAMIC_DOWNCAST(CPatteRegle, conceptualLink);
    if (!logicalRule || !conceptual || !target)
        return;
    BOOL direction = conceptual->IsOwnerLeg();
    // A relation that became a foreign key: the rule holds its first column.
    if (target->GetTypeCode() == kForeignKey) {
        auto* key = DYNAMIC_DOWNCAST(CPatteCle, target);
        // A key with no couples leaves the position at -1, so the column stays null and the
        // function returns without making a link.
        int p = key ? key->GetFirstCouplePosition() : -1;
        CCoupleAttributs* couple = p >= 0 ? key->GetNextCouple(p) : nullptr;
        target = couple ? couple->GetForeignKeyAttribute() : nullptr;
        // The column always comes second, after the rule, whatever the direction of the conceptual
        // link.
        direction = FALSE;
        if (!target)
            return;
    }
    // An owner leg puts the target first and the rule second; any other leg puts the rule first.
    CMessageObject* first = direction ? target : logicalRule;
    CMessageObject* second = direction ? logicalRule : target;
    const BOOL keeping = options.keepChanges == 1 && newTargetModel == 0;
    CString name = conceptual->GetName();
    // The check receives the address of the name and may adjust it, so it comes before the
    // comparison and before the unique name is built.
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &name, FALSE);

    auto* link = DYNAMIC_DOWNCAST(CPatteRegle, FindPrevious(kRuleLink, conceptual));
    if (link && (link->GetFirstEnd() != first || link->GetSecondEnd() != second)) {
        // Joining other objects now: replaced (kept beside the new one when
        // searching by name, as nothing tells it was this link's).
        if (options.searchByName == 0)
            DeleteGenerated(link);
        // Cleared in both cases, whether the old link was deleted or left in place, so that the
        // creation below runs.
        link = nullptr;
    } else if (link && !keeping && link->GetName().CompareNoCase(name) != 0) {
        RenameGenerated(link, MakeUnique(name, kRuleLink, link));
    }
    BOOL created = FALSE;
    if (!link) {
        link = new CPatteRegle;
        link->CMessageObject::SetName(MakeUnique(name, kRuleLink, nullptr));
        // Until the document accepts the link it belongs to this function, which therefore deletes
        // it on refusal.
        if (!targetDocument->AddObject(link)) {
            delete link;
            return;
        }
        // The direction first: the rule files the link by it.
        link->SetOwnerLeg(direction);
        link->SetFirstEnd(first);
        link->SetSecondEnd(second);
        // Both objects list the link, with 1 for its first end and 2 for its second.
        first->InsertReference(-1, link, 1);
        second->InsertReference(-1, link, 2);
        if (options.searchByName == 0)
            link->SetTransformCode(conceptual->GetTransformCode());
        RegisterTarget(link);
        created = TRUE;
    }
    const ObjectMerge merge{*this, created};
    // Repeated for a link found again: its ends were compared above, its direction was not.
    link->SetOwnerLeg(direction);
    link->SetRead(merge.Value(conceptual->IsRead(), link->IsRead()));
    link->SetUpdated(merge.Value(conceptual->IsUpdated(), link->IsUpdated()));
    link->SetLabel(merge.Text(conceptual->GetLabel(), link->GetLabel()));
    link->SetFourthFlag(merge.Value(conceptual->GetFourthFlag(), link->GetFourthFlag()));
    link->SetReturnFlag(merge.Value(conceptual->GetReturnFlag(), link->GetReturnFlag()));
    // An information shows whether the rule reads it and whether it writes it.
    if (target->GetTypeCode() == kInformation) {
        // Computed from the link's merged values, not the conceptual ones, so these two lines must
        // follow the merges above. The second flag is set when either the return flag or the
        // update flag is.
        link->SetFirstFlag(link->IsRead() ? 1 : 0);
        link->SetSecondFlag(link->GetReturnFlag() || link->IsUpdated() ? 1 : 0);
    }
    conceptual->SetCounterpart(link);
    link->SetCounterpart(conceptual);
    PlaceLinkFigures(conceptual, link);
}
