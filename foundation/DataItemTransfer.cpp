// Data items carried into another model (when views and data groups are
// copied there) and state types built from an item's coded values.

#include "foundation/DataItem.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"

#include "records/ModelOptions.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

#include <memory>

namespace {

// The one model kind for which tables and attributes are used; a target of another kind is handled
// with entities, relationships and properties.
constexpr WORD kLogicalModel = 3;
// Counts the whole name in characters, separator included.
constexpr int kMaxInformationName = 32;
// An owner part is cut down to this length before the item part is touched.
constexpr int kMinOwnerPart = 4;

// Numbers of texts fetched with GetDLLText. The last six are joined in threes by AskToCreate into
// one format string that takes two strings: the owner name, then the item name.
enum : int {
    kTextNewStateType = 9040,
    kTextReplaceStates = 9041,
    kTextEntityExists = 10108,
    kTextRelationshipExists = 10109,
    kTextTableExists = 10110,
    kTextCreateThere = 10111,
    kTextAsProperty = 10112,
    kTextAsAttribute = 10113,
};


// A new item of the concrete class of the type code.
CDataItem* NewItem(const char* className, WORD typeCode)
{
    // The class is looked up by name at run time, so a class that is not registered is no error:
    // the function falls through to a plain CDataItem.
    if (const CRuntimeClass* cls = CRuntimeClass::FromName(className)) {
        // Held by the smart pointer so that an object that turns out not to be a CDataItem is
        // deleted on leaving; release() hands a good one to the caller.
        std::unique_ptr<CObject> object(cls->CreateObject());
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, object.get())) {
            object.release();
            item->SetTypeCode(typeCode);
            return item;
        }
    }
    // The fallback carries the requested type code but not the concrete class. Callers must
    // therefore still test a downcast to CAttribut or CPropriete before using members of those
    // classes.
    auto* item = new CDataItem;
    item->SetTypeCode(typeCode);
    return item;
}

// The item's owner in its own model: an entity or relationship for a
// property, a table for an attribute.
CMessageObject* FindOwnerIn(const CMessageDoc* document, WORD itemType, const CString& ownerName)
{
    // Also covers an item that is in no document, whose document pointer is null.
    if (!document || ownerName.IsEmpty())
        return nullptr;
    if (itemType == CAttribut::kTypeCode)
        return modeldoc::FindObject(document, CTable::kTypeCode, ownerName);
    // Entities come first, so an entity hides a relationship of the same name.
    if (CMessageObject* entity = modeldoc::FindObject(document, CEntite::kTypeCode, ownerName))
        return entity;
    return modeldoc::FindObject(document, CRelation::kTypeCode, ownerName);
}

// Existence of the owner must be checked before the call, since the question states it as a fact.
// An answer other than Yes counts as a refusal.
BOOL AskToCreate(int existsText, int asText, const CString& ownerName, const CString& itemName)
{
    CString question;
    question.Format(GetDLLText(existsText) + GetDLLText(kTextCreateThere) + GetDLLText(asText), static_cast<LPCTSTR>(ownerName),
                    static_cast<LPCTSTR>(itemName));
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// The separator of owner and item names in informations, taken from this
// item's options of the target's kind.
static char TransferSeparator(const CDataItem* item, BOOL logicalTarget)
{
    // Stays empty when the item has no options of the wanted kind or the replacement there is
    // empty; both cases end in the underscore. Of a longer replacement only the first character
    // counts.
    CString text;
    if (logicalTarget) {
        if (const COptionsMLDR* options = item->GetOptionsMLDR())
            text = options->GetNameReplacement();
    } else if (const COptionsMCD* options = item->GetOptionsMCD()) {
        text = options->GetNameReplacement();
    }
    return text.IsEmpty() ? '_' : text[0];
}

// Steps run from the closest match to the loosest and the first hit wins, so an object is only
// created after every lookup has failed. The result is null only for a null target or for a group
// without a namesake; other items end at least as an information. An existing match is returned as
// it stands, without copying this item's definition into it.
CDataItem* CDataItem::FindOrCreateInModel(CMessageDoc* target)
{
    if (!target)
        return nullptr;
    const BOOL logical = modeldoc::GetModelKind(target) == kLogicalModel;
    const WORD wantedType = logical ? CAttribut::kTypeCode : CPropriete::kTypeCode;
    const char separator = TransferSeparator(this, logical);
    // An object found under the name that is not a CDataItem counts as not found.
    auto find = [&](WORD type, const CString& name) {
        return DYNAMIC_DOWNCAST(CDataItem, modeldoc::FindObject(target, type, name));
    };

    // 1. An information named owner, separator, item: each separator from the
    // right may be the one that stands for the ".".
    if (m_wTypeCode == CInformation::kTypeCode)
        for (int i = m_strName.GetLength() - 1; i >= 0; --i)
            if (m_strName[i] == separator)
                if (CDataItem* found = find(wantedType, m_strName.Left(i) + "." + m_strName.Mid(i + 1)))
                    return found;

    // 2. The same kind and full name.
    if (CDataItem* found = find(m_wTypeCode, m_strName))
        return found;
    // A group has no equivalent of another kind: it is never turned into a property, an attribute
    // or an information.
    if (m_wTypeCode == CGroupe::kTypeCode)
        return nullptr;

    // 3. Equivalents of another kind.
    const CString alias = GetAlias();
    // An alias given to the item takes precedence over the short name when a counterpart of
    // another kind is sought.
    CString wanted = alias.IsEmpty() ? ShortName() : alias;
    // An item outside a document gets kind 0.
    const WORD sourceKind = m_pDocument ? modeldoc::GetModelKind(m_pDocument) : 0;
    if (m_wTypeCode == CInformation::kTypeCode) {
        if (sourceKind != modeldoc::GetModelKind(target)) {
            if (CDataItem* found = find(CInformation::kTypeCode, wanted))
                return found;
            if (CDataItem* found = find(CInformation::kTypeCode, m_strName))
                return found;
        }
    } else {
        // The owner is looked up in the source model because its alias is stored there, not in the
        // target. Without an owner or alias, the owner's plain name is used.
        const CMessageObject* owner = FindOwnerIn(m_pDocument, m_wTypeCode, OwnerName());
        const CString ownerAlias = owner ? owner->GetAlias() : CString();
        const CString ownerPart = ownerAlias.IsEmpty() ? OwnerName() : ownerAlias;
        // The name is passed by address, so the lookups below use whatever the check leaves in it.
        modeldoc::CheckObjectName(target, static_cast<short>(modeldoc::GetModelKind(target)), nullptr, &wanted, FALSE);
        // Only a change of kind needs this search; an attribute going to a logical model, or a
        // property going to a kind 1 model, was already sought in step 2. Example: property
        // Customer.Name with aliases CUST and NM, carried to a logical model, is sought as
        // attribute CUST.NM (if the name check leaves NM alone), then as attribute Customer.Name.
        const BOOL lookForEquivalent = logical ? m_wTypeCode != CAttribut::kTypeCode
                                               : modeldoc::GetModelKind(target) == 1 && m_wTypeCode != CPropriete::kTypeCode;
        if (lookForEquivalent) {
            if (CDataItem* found = find(wantedType, ownerPart + "." + wanted))
                return found;
            if (CDataItem* found = find(wantedType, m_strName))
                return found;
        }
    }

    // 4. Created, when the user agrees, in the owner of the same name.
    const CString ownerName = OwnerName();
    // An item without an owner name goes straight to step 5, as does one whose owner is not in the
    // target or whose creation the user declines.
    if (!ownerName.IsEmpty()) {
        const CString itemName = ShortName();
        if (logical) {
            if (modeldoc::FindObject(target, CTable::kTypeCode, ownerName) &&
                AskToCreate(kTextTableExists, kTextAsAttribute, ownerName, itemName)) {
                CDataItem* attribute = NewItem("CAttribut", CAttribut::kTypeCode);
                // Must come before AddObject, as it also gives the new attribute its name.
                CopyDefinitionTo(attribute);
                // CopyDefinitionTo has just copied the source's level; the new object starts at 0
                // instead.
                attribute->m_wLevel = 0;
                modeldoc::AddObject(target, attribute);
                auto* table = DYNAMIC_DOWNCAST(CTable, modeldoc::FindObject(target, CTable::kTypeCode, ownerName));
                // The downcast is null when NewItem fell back to a plain CDataItem; such an item
                // is returned without a table.
                if (auto* column = DYNAMIC_DOWNCAST(CAttribut, attribute); column && table) {
                    table->InsertAttribute(-1, column);
                    column->SetTable(table);
                }
                return attribute;
            }
        } else {
            CMessageObject* owner = modeldoc::FindObject(target, CEntite::kTypeCode, ownerName);
            // Chosen before the relationship lookup overwrites owner: at this point a null owner
            // means no entity has the name. Moved below that lookup, the text would speak of an
            // entity for a relationship too.
            const int existsText = owner ? kTextEntityExists : kTextRelationshipExists;
            if (!owner)
                owner = modeldoc::FindObject(target, CRelation::kTypeCode, ownerName);
            if (owner && AskToCreate(existsText, kTextAsProperty, ownerName, itemName)) {
                CDataItem* property = NewItem("CPropriete", CPropriete::kTypeCode);
                CopyDefinitionTo(property);
                property->m_wLevel = 0;
                modeldoc::AddObject(target, property);
                // The link is kept on both sides: the property knows its owner, and the owner
                // lists the property.
                if (auto* owned = DYNAMIC_DOWNCAST(CPropriete, property))
                    owned->SetOwnerCode(owner);
                if (auto* conceptual = DYNAMIC_DOWNCAST(CConceptualData, owner))
                    conceptual->InsertProperty(-1, property);
                return property;
            }
        }
    }

    // 5. An information.
    return FindOrCreateInformation(target);
}

// Reuses or creates an information whose name is this item's full name with the dot replaced, cut
// to 32 characters. No question is asked here.
CDataItem* CDataItem::FindOrCreateInformation(CMessageDoc* target)
{
    if (!target)
        return nullptr;
    const char separator = TransferSeparator(this, modeldoc::GetModelKind(target) == kLogicalModel);

    CString name = m_strName;
    const int dot = name.Find('.');
    // Only the first dot is replaced, by a single character, so the index in dot still marks the
    // split below.
    if (dot >= 0)
        name.SetAt(dot, separator);
    if (name.GetLength() > kMaxInformationName) {
        if (dot < 0) {
            name = name.Left(kMaxInformationName);
        } else {
            CString ownerPart = name.Left(dot);
            CString itemPart = name.Mid(dot + 1);
            // Each pass drops one character, first from the owner. Owner CustomerOrderHeader and
            // item DeliveryAddressLine make 19 + 1 + 19 = 39, so the owner is cut to 12
            // characters, CustomerOrde, and the item stays whole.
            while (ownerPart.GetLength() + 1 + itemPart.GetLength() > kMaxInformationName) {
                // An owner of exactly 4 characters still loses one, so the item part is cut once 3
                // or fewer are left. Lengths 10 and 30 end as 3 and 28: 3 + 1 + 28 = 32.
                if (ownerPart.GetLength() >= kMinOwnerPart)
                    ownerPart = ownerPart.Left(ownerPart.GetLength() - 1);
                else
                    itemPart = itemPart.Left(itemPart.GetLength() - 1);
            }
            name = ownerPart + CString(separator) + itemPart;
        }
    }

    // The lookup uses the shortened name, the one an earlier transfer would have stored. Two items
    // whose names shorten to the same text therefore share one information.
    if (auto* found = DYNAMIC_DOWNCAST(CDataItem, modeldoc::FindObject(target, CInformation::kTypeCode, name)))
        return found;
    // An information's own search for its counterpart answers no more than
    // this lookup by name: nothing further is known of it.

    CDataItem* information = NewItem("CInformation", CInformation::kTypeCode);
    // Sets the full dotted name as well, which is why SetName follows it and not the other way
    // round.
    CopyDefinitionTo(information);
    information->m_wLevel = 0;
    information->SetName(name);
    modeldoc::AddObject(target, information);
    return information;
}

// Copies descriptive texts, type, limits and coded values, but sets no link to an owner;
// FindOrCreateInModel does that. The target also takes this item's name and level, so a caller
// wanting others must set them afterwards.
void CDataItem::CopyDefinitionTo(CDataItem* target) const
{
    if (!target || target == this)
        return;
    target->SetName(m_strName);
    target->SetAnnotation(GetAnnotation());
    target->SetText(GetText());
    target->SetAssociatedFile(GetAssociatedFile(), GetAssociatedFileKind());
    target->SetAlias(m_strAlias);
    target->SetLibelle(m_strLibelle);
    target->SetAuteur(m_strAuteur);
    target->SetTexteAdmin1(AdminText(kTexteAdmin1));
    target->SetDomaine(AdminText(kDomaine));
    target->SetCaractLibre1(AdminText(kCaractLibre1));
    target->SetCaractLibre2(AdminText(kCaractLibre2));
    target->SetCaractLibre3(AdminText(kCaractLibre3));
    target->SetTexteAdmin2(AdminText(kTexteAdmin2));
    target->SetTexteAdmin3(AdminText(kTexteAdmin3));
    // The members assigned directly below bypass the setters, so the change is announced first.
    target->PrepareModify();
    target->m_bActuel = m_bActuel;
    target->m_bFutur = m_bFutur;
    target->m_bValide = m_bValide;
    target->m_wLevel = m_wLevel;
    target->SetLength(m_wLength);
    target->SetDecimals(m_wDecimals);
    target->SetDataType(m_dwDataType);
    target->SetCounter(m_bCounter);
    target->SetCounterInitialValue(m_lCounterInitial);
    target->SetCounterIncrement(m_lCounterIncrement);
    target->SetOtherTypeName(Extra().otherTypeName);
    target->SetUserType(m_wUserType);
    target->SetRepeated(m_bRepeated);
    target->SetOccurrences(m_dwOccurrences);
    target->SetFormat(Extra().format);
    target->m_dwWordA = m_dwWordA;
    target->m_dwWordB = m_dwWordB;
    target->SetComputed(m_bComputed);
    target->SetMinValue(Extra().minValue);
    target->SetDefaultValue(Extra().defaultValue);
    target->SetMaxValue(Extra().maxValue);
    target->SetConstraintName(Extra().constraintName);
    // Each coded value is duplicated, so the two items never share one. The target's own list is
    // not emptied beforehand.
    for (POSITION pos = Extra().codedValues.GetHeadPosition(); pos;) {
        const auto* value = static_cast<const CValeurCodee*>(Extra().codedValues.GetNext(pos));
        target->AddCodedValue(new CValeurCodee(value->GetValue(), value->GetMeaning()));
    }
}

// --- State types from coded values -----------------------------------------------------------

namespace {

// The owner's state type of that name, created (with the item's label) when
// missing; its states are destroyed, then one per coded value is appended.
void FillStateType(CDataObject* owner, CTypeEtat* stateType, const CString& name, const CString& label,
                   const CObList& codedValues)
{
    // The state types are part of the owner: the change is recorded for undo
    // and marks the model modified.
    owner->PrepareModify();
    // Name and label serve only a new state type; an existing one keeps its own name and
    // description.
    if (!stateType) {
        stateType = new CTypeEtat;
        stateType->SetName(name);
        stateType->SetDescription(label);
        // Refused, the state type has no owner yet and must be deleted here.
        if (!owner->AddStateType(stateType, -1)) {
            delete stateType;
            return;
        }
    }
    // Each coded value is turned into a new state, the value as its name and the meaning as its
    // description; the coded values stay with their list.
    stateType->DeleteStates();
    for (POSITION pos = codedValues.GetHeadPosition(); pos;)
        if (const auto* value = DYNAMIC_DOWNCAST(CValeurCodee, codedValues.GetNext(pos)))
            stateType->AddState(new CEtatItem(value->GetValue(), value->GetMeaning()), -1);
}

} // namespace

// Works without asking the user. With no coded values it leaves an existing state type and its
// states untouched.
void CDataItem::MakeStateTypeFromCodedValues(CDataObject* owner)
{
    if (!owner || Extra().codedValues.IsEmpty())
        return;
    const CString name = ShortName();
    // A state type that already has the item's short name, in the same case, is refilled instead
    // of duplicated.
    FillStateType(owner, owner->FindStateType(name), name, m_strLibelle, Extra().codedValues);
}

// The values come from the array handed in, not from the item's own list. Nothing changes until
// the user confirms. Unlike MakeStateTypeFromCodedValues, an empty array is accepted and leaves
// the state type without states.
void CDataItem::UpdateStateTypeFromCodedValues(CWnd* parent, CDataObject* owner, const CObArray& codedValues)
{
    if (!owner)
        return;
    CTypeEtat* stateType = nullptr;
    // The choice is offered only when the owner has state types; otherwise the confirmation alone
    // decides.
    if (!owner->GetStateTypes().IsEmpty()) {
        CConceptualDialogHost* host = GetConceptualDialogHost();
        CObject* chosen = nullptr;
        if (!host || host->ChooseStateTypeToFill(parent, this, owner->GetStateTypes(), chosen) != IDOK)
            return;
        // Confirming without a choice leaves this null, and the item's short name then decides.
        stateType = DYNAMIC_DOWNCAST(CTypeEtat, chosen);
    }
    const CString name = ShortName();
    if (!stateType)
        stateType = owner->FindStateType(name);
    // The wording tells the user which will happen: the states of the named type are replaced, or
    // a new type is created.
    CString question;
    if (stateType)
        question.Format(GetDLLText(kTextReplaceStates), static_cast<LPCTSTR>(stateType->GetName()));
    else
        question.Format(GetDLLText(kTextNewStateType), static_cast<LPCTSTR>(name));
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // FillStateType takes a CObList. This one only borrows the pointers: destroying it deletes no
    // elements, so the array's values keep their owner.
    CObList values;
    for (int i = 0; i < codedValues.GetSize(); ++i)
        values.AddTail(codedValues[i]);
    FillStateType(owner, stateType, name, m_strLibelle, values);
}
