// The step "Entités": one table per entity with its primary key and one
// attribute per property (identifiers in the key); and the copy of the
// characteristics of entities, relations and properties onto tables and
// attributes, merged with what the user changed in the logical model.

#include "transform/TransformationRun.h"

#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Table.h"
#include "platform/core/Prefetch.h"
#include "platform/vrdll/StringTable.h"
#include "records/ModelOptions.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <cstdlib>

using namespace transform;

// Runs over every entry of indexedSourceObjects but transforms only entities. ahead lives outside
// the loop, so PrefetchNextSource gets the same variable on each call.
void CTransformationRun::TransformEntities()
{
    const int count = static_cast<int>(sourceObjects.GetCount());
    // The progress calls are all tied to the same test on count, so begin, step and end stay
    // paired and an empty model opens no progress display.
    if (count > 0)
        StatusProgressBegin(AfxLoadString(kIdsStepEntities), count);
    // The map's entries in the model's order: a stable order for names that clash.
    std::size_t ahead = 0;
    for (std::size_t i = 0; i < indexedSourceObjects.size(); ++i) {
        if (count > 0)
            StatusProgressStep();
        // The progress step comes before this test, so entries of other types move the progress on
        // too.
        if (indexedSourceObjects[i].typeCode != kEntity)
            continue;
        PrefetchNextSource(i, ahead);
        TransformEntity(indexedSourceObjects[i].object);
    }
    if (count > 0)
        StatusProgressEnd();
}

// Reuses the table found for the entity or creates one, makes sure it has a primary key, links
// both sides, then fills in characteristics and attributes. The order matters: the key must exist
// and the table's attribute prefix must be merged before TransformProperties, because
// TransformProperty reads both.
void CTransformationRun::TransformEntity(CMessageObject* entity)
{
    const CString name = ComposeName(entity->GetName(), entity->GetAlias(), FALSE, CString());
    auto* table = DYNAMIC_DOWNCAST(CTable, FindPrevious(kTable, entity));
    // A missing table, or a previous object that is not a CTable, leads to a new one. A found
    // table is renamed only when the user's changes are not kept or the target model is new, and
    // only if the names differ by more than case: "Client" and "CLIENT" count as the same.
    if (!table) {
        table = CreateTable(name, entity->GetTransformCode());
    } else if ((options.keepChanges == 0 || newTargetModel == 1) && table->GetName().CompareNoCase(name) != 0) {
        // Passing the table itself lets the check tell its own present name from a clash. Views
        // are checked as well as tables because SQL tables and views share one set of names.
        CString unique = MakeUnique(name, kTable, table);
        unique = MakeUnique(unique, kSqlView, table);
        RenameTable(table, unique);
    }
    // Null here means that CreateTable failed, as the other branch has a table in hand.
    if (!table)
        return;
    // A found table can be without a key, so this is tested for old and new tables alike. It comes
    // after the renaming because the key's name is built from the table's name.
    if (!table->GetPrimaryKey())
        CreatePrimaryKey(table, entity->GetTransformCode());
    // The entity points to its table, while both the table and its key point back to the entity.
    entity->SetCounterpart(table);
    table->SetCounterpart(entity);
    if (CClePrimaire* key = table->GetPrimaryKey())
        key->SetCounterpart(entity);
    CopyDataObjectCharacteristics(entity, table);
    PlaceFigures(entity, table, 0, 0);
    TransformProperties(entity, table);
}

// Creates a table under a name checked against tables and views and adds it to the target
// document. Returns nullptr if the document refuses it, so callers must test the result.
CTable* CTransformationRun::CreateTable(const CString& name, WORD code)
{
    PrefetchFiling(kTable, name);
    targetObjects.PrefetchName(kSqlView, name);
    auto* table = new CTable;
    PrefetchCreated(table);
    CString unique = MakeUnique(name, kTable, nullptr);
    // The qualified call runs the base class's SetName, not a version CTable may define. The name
    // is set before AddObject, so the document receives an object that is already named.
    table->CMessageObject::SetName(MakeUnique(unique, kSqlView, nullptr));
    if (!targetDocument->AddObject(table)) {
        // A refused table does not belong to the document, so it is freed here; after a successful
        // AddObject it must not be deleted here.
        delete table;
        return nullptr;
    }
    // The code ties the table to its entity for a search by code. When objects are searched by
    // name, it is left unset.
    if (options.searchByName == 0)
        table->SetTransformCode(code);
    RegisterTarget(table);
    return table;
}

// Creates the key named after the table and links the two in both directions. TransformEntity
// ignores the result, so a refusal shows only as a null GetPrimaryKey, which it and
// TransformProperty both test before using the key.
CClePrimaire* CTransformationRun::CreatePrimaryKey(CTable* table, WORD code)
{
    CString keyName = AfxLoadString(kIdsPrimaryKeyPrefix) + table->GetName();
    // The name is passed by address and qualified only afterwards, so whatever the check leaves in
    // keyName is what the key is called.
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &keyName, FALSE);
    const CString qualified = table->QualifyItemName(keyName);
    PrefetchFiling(kPrimaryKey, qualified);
    auto* key = new CClePrimaire;
    PrefetchCreated(key);
    key->CMessageObject::SetName(qualified);
    if (!targetDocument->AddObject(key)) {
        delete key;
        return nullptr;
    }
    // The links are made only once the document has accepted the key, so a refused key can be
    // deleted without the table pointing to it.
    key->SetTable(table, TRUE);
    table->SetPrimaryKey(key, TRUE);
    key->SetTransformCode(code);
    targetObjects.AddByName(key);
    RecordCreated(key);
    return key;
}

// Walks the top-level properties, makes their attributes and those of their components, then
// removes the leftovers and puts the table in order. Both closing steps depend on the loop being
// finished: the removal reads the counterparts and the key attributes it recorded, and the
// ordering reads the parents it set.
void CTransformationRun::TransformProperties(CMessageObject* conceptualObject, CTable* table)
{
    auto* owner = DYNAMIC_DOWNCAST(CConceptualData, conceptualObject);
    if (!owner || owner->GetPropertyCount() == 0 || !table)
        return;
    const WORD ownerCode = conceptualObject->GetTransformCode();
    for (int p = owner->GetFirstPropertyPos(); p >= 0;) {
        // GetNextProperty moves p on, so the continue below cannot repeat a property. The look
        // ahead works on a copy, peek, and leaves the position of the walk alone.
        auto* property = DYNAMIC_DOWNCAST(CDataItem, owner->GetNextProperty(p));
        // The next property is asked of memory while this one is transformed.
        if (int peek = p; peek >= 0)
            if (const CObject* following = owner->GetNextProperty(peek))
                PrefetchBytes(following, sizeof(CDataItem));
        // Properties below level 0 are components; TransformComponents reaches them through their
        // composite, so taking them here would handle them twice.
        if (!property || property->GetLevel() != 0)
            continue;
        // A repeated property below the threshold gives one attribute per
        // occurrence; a count of 0 or less, one plain attribute.
        int occurrences = 1;
        BOOL split = FALSE;
        if (property->IsRepeated()) {
            const LONG count = static_cast<LONG>(property->GetOccurrences());
            // With a threshold of 5, a property repeated 3 times gives 3 attributes. One repeated
            // 5 times is not below the threshold and gives a single attribute that keeps its
            // repetition.
            if (count < options.multivaluedThreshold) {
                occurrences = count > 0 ? count : 1;
                split = TRUE;
            }
        }
        const BOOL composed = property->GetComponentCount() > 0;
        for (int occurrence = 0; occurrence < occurrences; ++occurrence) {
            CAttribut* attribute = nullptr;
            // A plain property gets an attribute in every case. A composed one gets its own only
            // if the option asks for it and it is not an identifier; otherwise attribute stays
            // null and its components are made without a parent.
            if (!composed || (options.generateComposedProperties == 1 && !property->IsIdentifier())) {
                attribute = TransformProperty(table, property, split, ownerCode);
                if (attribute) {
                    // With several occurrences the property keeps the first attribute as its
                    // counterpart, while each attribute points back to the property.
                    // TransformProperty uses that back link to avoid taking the same attribute for
                    // the next occurrence, and RemoveObsoleteAttributes uses it to recognise
                    // attributes still in use.
                    if (occurrence == 0)
                        property->SetCounterpart(attribute);
                    attribute->SetCounterpart(property);
                }
            }
            if (composed)
                TransformComponents(table, property, attribute, property->IsIdentifier(), ownerCode);
        }
    }
    // This also empties the set of key attributes, so it must come after the last property of the
    // table.
    RemoveObsoleteAttributes(table, ownerCode);
    OrderAttributes(table);
}

// Does for the components of a composite what TransformProperties does for top-level properties,
// calling itself for components that are composed in turn. identifierBelow stays true all the way
// down once a composite above is an identifier, so no composite attribute is made inside an
// identifier. A null compositeAttribute means that the components are not attached to a parent.
void CTransformationRun::TransformComponents(CTable* table, CDataItem* composite, CAttribut* compositeAttribute,
                                                BOOL identifierBelow, WORD ownerCode)
{
    // Position of the next attribute among the composite's components, counted separately at each
    // level of the recursion.
    int running = 0;
    for (int p = composite->GetFirstComponentPos(); p >= 0;) {
        CDataItem* component = composite->GetNextComponent(p);
        if (!component)
            continue;
        int occurrences = 1;
        BOOL split = FALSE;
        if (component->IsRepeated()) {
            const LONG count = static_cast<LONG>(component->GetOccurrences());
            if (count < options.multivaluedThreshold) {
                occurrences = count > 0 ? count : 1;
                split = TRUE;
            }
        }
        const BOOL composed = component->GetComponentCount() > 0;
        for (int occurrence = 0; occurrence < occurrences; ++occurrence) {
            CAttribut* attribute = nullptr;
            if (!composed ||
                (options.generateComposedProperties == 1 && !component->IsIdentifier() && !identifierBelow)) {
                attribute = TransformProperty(table, component, split, ownerCode);
                if (attribute) {
                    if (occurrence == 0)
                        component->SetCounterpart(attribute);
                    attribute->SetCounterpart(component);
                    // An attribute found from before may already sit under this composite and is
                    // then not inserted again.
                    if (compositeAttribute && attribute->GetParent() != compositeAttribute) {
                        attribute->SetParent(compositeAttribute, TRUE);
                        compositeAttribute->InsertComponent(running, attribute);
                        compositeAttribute->ResetViewerStyles();
                        compositeAttribute->UpdateLevel();
                    }
                    // Counts attributes that were already in place too. If the first component was
                    // there and the second is new, running is 1 at the second, which goes in right
                    // after the first.
                    ++running;
                }
            }
            if (composed)
                TransformComponents(table, component, attribute, identifierBelow || component->IsIdentifier(),
                                    ownerCode);
        }
    }
}

// Finds or creates the attribute for one occurrence of a property, copies the characteristics and
// puts it in the key when the property is part of the identifier. Returns nullptr only if the
// document refuses a new attribute. The counterpart is left to the caller, which must set it
// before asking for the next occurrence.
CAttribut* CTransformationRun::TransformProperty(CTable* table, CDataItem* property, BOOL splitRepetition,
                                                    WORD ownerCode)
{
    const CString shortName = ComposeName(property->ShortName(), property->GetAlias(), TRUE,
                                          table->GetAttributePrefix());
    const CString name = table->QualifyItemName(shortName);
    CAttribut* attribute = FindPreviousAttribute(table, name, property->GetTransformCode(), ownerCode);
    // An attribute already linked to this property was taken by an earlier occurrence. Dropping it
    // here makes a separate attribute, whose name MakeUnique keeps apart from the first.
    if (attribute && attribute->GetCounterpart() == property)
        attribute = nullptr;
    BOOL created = FALSE;
    if (!attribute) {
        PrefetchFiling(kAttribute, name);
        attribute = new CAttribut;
        PrefetchCreated(attribute);
        attribute->CMessageObject::SetName(MakeUnique(name, kAttribute, nullptr));
        if (!targetDocument->AddObject(attribute)) {
            delete attribute;
            return nullptr;
        }
        // The code identifies the property and the sub-code its owner. RemoveObsoleteAttributes
        // needs both to tell which attributes of the table came from this owner.
        if (options.searchByName == 0) {
            attribute->SetTransformCode(property->GetTransformCode());
            attribute->SetTransformSubCode(ownerCode);
        }
        targetObjects.AddByName(attribute);
        RecordCreated(attribute);
        attribute->SetTable(table);
        table->InsertAttribute(-1, attribute);
        created = TRUE;
    } else if ((options.keepChanges == 0 || newTargetModel == 1) && attribute->GetName().CompareNoCase(name) != 0) {
        RenameGenerated(attribute, MakeUnique(name, kAttribute, attribute));
    }
    CopyPropertyCharacteristics(property, attribute, splitRepetition, created);
    CClePrimaire* key = table->GetPrimaryKey();
    // The characteristics were copied just before, so the mandatory flag set here overrides the
    // property's own value for a column entering the key.
    if (key && IsIdentifierPart(property)) {
        if (!attribute->IsInPrimaryKey()) {
            key->InsertAttribute(-1, attribute);
            attribute->SetPrimaryKey(key);
            attribute->SetMandatory(TRUE);
        }
        // Recorded even if the attribute was in the key already; otherwise
        // RemoveObsoleteAttributes would take it out of the key.
        AddKeyAttribute(attribute);
    }
    PlaceAttributeFigures(property, attribute);
    return attribute;
}

// Deletes the attributes of this owner that no property claims, and takes out of the key those
// that are no longer identifiers. It relies on transform codes, so with a search by name the loop
// does not run at all.
void CTransformationRun::RemoveObsoleteAttributes(CTable* table, WORD ownerCode)
{
    // The walk reads the table again after each deletion, which may take
    // more than the one attribute with it.
    for (int p = 0; options.searchByName == 0 && p < table->GetAttributeCount();) {
        CAttribut* attribute = table->GetAttributeAt(p);
        // Attributes from another owner, or without a transform code, are left alone.
        if (!attribute || attribute->GetTransformSubCode() != ownerCode || attribute->GetTransformCode() == 0) {
            ++p;
            continue;
        }
        // After a deletion the next attribute has moved into position p, so p stays. If the same
        // attribute is still there, p must advance or the loop would not end. Only the pointer is
        // compared, as the object may be gone.
        if (!attribute->GetCounterpart()) {
            DeleteGenerated(attribute);
            if (table->GetAttributeAt(p) == attribute)
                ++p;
            continue;
        }
        // The property still exists but is not an identifier part any more: the attribute leaves
        // the key and stays in the table.
        if (attribute->IsInPrimaryKey() && !IsKeyAttribute(attribute))
            attribute->SetPrimaryKey(nullptr);
        ++p;
    }
    // Outside the loop, so that the next table starts with an empty set even when objects are
    // searched by name.
    keyAttributes.RemoveAll();
    m_keyAttributes.clear();
}

// Rebuilds the table's list so that each composite is directly followed by its components. If A
// has the components B and C, the order B, A, D, C becomes A, B, C, D.
void CTransformationRun::OrderAttributes(CTable* table)
{
    // The attributes are gathered first, as removing them during the walk would disturb its
    // position. The list also gives the order in which top-level attributes go back.
    std::vector<CAttribut*> attributes;
    for (int p = table->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(p))
            attributes.push_back(attribute);
    for (CAttribut* attribute : attributes)
        table->RemoveAttribute(attribute);
    // Composites are followed by their own components, depth first.
    std::function<void(CDataItem*, int)> append = [&](CDataItem* item, int depth) {
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, item))
            table->InsertAttribute(-1, attribute);
        // The item is inserted before this test, so depths 0 to 5 are placed here and the
        // recursion stops there. Deeper components are picked up by the last loop.
        if (depth > 4)
            return;
        for (int p = item->GetFirstComponentPos(); p >= 0;)
            if (CDataItem* component = item->GetNextComponent(p))
                append(component, depth + 1);
    };
    // Starting only from attributes without a parent keeps a component from being placed once on
    // its own and again under its composite.
    for (CAttribut* attribute : attributes)
        if (!attribute->GetParent())
            append(attribute, 0);
    // An attribute whose composite is not in this table keeps its place at the end.
    for (CAttribut* attribute : attributes)
        if (table->FindAttributeIndex(attribute->GetId()) < 0)
            table->InsertAttribute(-1, attribute);
}

// --- Characteristics -----------------------------------------------------------------------------

void CTransformationRun::CopyDataObjectCharacteristics(CMessageObject* conceptualObject, CTable* table)
{
    // Fills the table from the conceptual object. Each text or value is merged with what the table
    // holds, and kNoCharacteristic is passed throughout because tables have no entry of their own
    // among the characteristics.
    auto* source = DYNAMIC_DOWNCAST(CConceptualData, conceptualObject);
    if (!source)
        return;
    // The prefix a table had before the run; none is kept for a table without one.
    if (const CString& prefix = table->GetAttributePrefix(); prefix.IsEmpty())
        prefixByTable.erase(table->GetId());
    else
        prefixByTable[table->GetId()] = prefix;
    // The table's alias is fed by the conceptual object's name, not by its alias.
    table->SetAlias(MergeText(source->GetName(), table->GetAlias(), FALSE, kNoCharacteristic));
    table->SetLibelle(MergeText(source->GetLibelle(), table->GetLibelle(), FALSE, kNoCharacteristic));
    table->SetAnnotation(MergeText(source->GetAnnotation(), table->GetAnnotation(), TRUE, kNoCharacteristic));
    table->SetText(MergeText(source->GetText(), table->GetText(), TRUE, kNoCharacteristic));
    table->SetAssociatedFile(
        MergeText(source->GetAssociatedFile(), table->GetAssociatedFile(), TRUE, kNoCharacteristic),
        static_cast<int>(MergeValue(static_cast<DWORD>(source->GetAssociatedFileKind()),
                                    static_cast<DWORD>(table->GetAssociatedFileKind()), kNoCharacteristic)));
    table->SetAuteur(MergeText(source->GetAuteur(), table->GetAuteur(), FALSE, kNoCharacteristic));
    table->SetDomaine(MergeText(source->GetDomaine(), table->GetDomaine(), FALSE, kNoCharacteristic));
    table->SetCaractLibre1(MergeText(source->GetCaractLibre1(), table->GetCaractLibre1(), FALSE, kNoCharacteristic));
    table->SetCaractLibre2(MergeText(source->GetCaractLibre2(), table->GetCaractLibre2(), FALSE, kNoCharacteristic));
    table->SetCaractLibre3(MergeText(source->GetCaractLibre3(), table->GetCaractLibre3(), FALSE, kNoCharacteristic));
    // Must come after the old prefix is saved in prefixByTable above, since it may replace it, and
    // before any attribute name is composed.
    table->SetAttributePrefix(
        MergeText(source->GetAttributePrefix(), table->GetAttributePrefix(), FALSE, kNoCharacteristic));
    table->SetOccurrences(MergeNonZero(source->GetOccurrences(), table->GetOccurrences(), kNoCharacteristic));
    table->SetEstimatedSize(MergeNonZero(source->GetEstimatedSize(), table->GetEstimatedSize(), kNoCharacteristic));
    table->SetCalculatedSize(MergeNonZero(source->GetCalculatedSize(), table->GetCalculatedSize(), kNoCharacteristic));
    table->SetActuelFlag(MergeValue(source->GetActuelFlag(), table->GetActuelFlag(), kNoCharacteristic));
    table->SetFuturFlag(MergeValue(source->GetFuturFlag(), table->GetFuturFlag(), kNoCharacteristic));
    // Cleared whatever the source or the table held, so a table needs validating again after each
    // run.
    table->SetValideFlag(FALSE);
    // The state types follow the conceptual ones only when the user's changes are not kept.
    if ((options.keepChanges == 0 || newTargetModel == 1) &&
        (!table->GetStateTypes().IsEmpty() || !source->GetStateTypes().IsEmpty())) {
        table->PrepareModify();
        table->CopyStateTypesFrom(*source);
    }
}

void CTransformationRun::CopyPropertyCharacteristics(CDataItem* property, CAttribut* attribute,
                                                        BOOL splitRepetition, BOOL created)
{
    // A new attribute takes every value; a found one merges each by its entry.
    auto text = [&](const CString& from, const CString& existing, BOOL freeText, WORD entry) {
        return created ? from : MergeText(from, existing, freeText, entry);
    };
    auto value = [&](DWORD from, DWORD existing, WORD entry) {
        return created ? from : MergeValue(from, existing, entry);
    };
    // The attribute's alias is fed by the property's short name, not by its alias.
    attribute->SetAlias(text(property->ShortName(), attribute->GetAlias(), FALSE, kCharAlias));
    attribute->SetLibelle(text(property->GetLibelle(), attribute->GetLibelle(), FALSE, kCharLabel));
    attribute->SetAnnotation(text(property->GetAnnotation(), attribute->GetAnnotation(), TRUE, kCharAnnotation));
    attribute->SetText(text(property->GetText(), attribute->GetText(), TRUE, kCharText));
    // The file and its kind share one entry, so the choice made for kCharFile applies to both.
    attribute->SetAssociatedFile(
        text(property->GetAssociatedFile(), attribute->GetAssociatedFile(), TRUE, kCharFile),
        static_cast<int>(value(static_cast<DWORD>(property->GetAssociatedFileKind()),
                               static_cast<DWORD>(attribute->GetAssociatedFileKind()), kCharFile)));
    attribute->SetAuteur(text(property->GetAuteur(), attribute->GetAuteur(), FALSE, kCharAuthor));
    attribute->SetDomaine(text(property->GetDomaine(), attribute->GetDomaine(), FALSE, kCharDomain));
    attribute->SetCaractLibre1(text(property->GetCaractLibre1(), attribute->GetCaractLibre1(), FALSE, kCharFree1));
    attribute->SetCaractLibre2(text(property->GetCaractLibre2(), attribute->GetCaractLibre2(), FALSE, kCharFree2));
    attribute->SetCaractLibre3(text(property->GetCaractLibre3(), attribute->GetCaractLibre3(), FALSE, kCharFree3));
    attribute->SetActuelFlag(value(property->GetActuelFlag(), attribute->GetActuelFlag(), kCharCurrent));
    attribute->SetFuturFlag(value(property->GetFuturFlag(), attribute->GetFuturFlag(), kCharFuture));
    attribute->SetValideFlag(FALSE);
    attribute->SetCaseSensitive(value(property->IsCaseSensitive(), attribute->IsCaseSensitive(), kCharCaseSensitive));
    attribute->SetUpperCase(value(property->IsUpperCase(), attribute->IsUpperCase(), kCharUpper));
    attribute->SetLowerCase(value(property->IsLowerCase(), attribute->IsLowerCase(), kCharLower));
    // A key column stays mandatory.
    if (!attribute->IsInPrimaryKey())
        attribute->SetMandatory(value(property->IsMandatory(), attribute->IsMandatory(), kCharMandatory));
    attribute->SetStable(value(property->IsStable(), attribute->IsStable(), kCharStable));
    attribute->SetComputed(value(property->IsComputed(), attribute->IsComputed(), kCharComputed));
    attribute->SetFormat(text(property->GetFormat(), attribute->GetFormat(), FALSE, kCharFormat));
    attribute->SetMinValue(text(property->GetMinValue(), attribute->GetMinValue(), FALSE, kCharMin));
    attribute->SetMaxValue(text(property->GetMaxValue(), attribute->GetMaxValue(), FALSE, kCharMax));
    attribute->SetDefaultValue(text(property->GetDefaultValue(), attribute->GetDefaultValue(), FALSE, kCharDefault));
    attribute->SetOtherTypeName(
        text(property->GetOtherTypeName(), attribute->GetOtherTypeName(), FALSE, kCharOtherType));
    attribute->SetConstraintName(
        text(property->GetConstraintName(), attribute->GetConstraintName(), FALSE, kCharConstraint));
    attribute->SetCounter(value(property->IsCounter(), attribute->IsCounter(), kCharCounter));
    attribute->SetCounterInitialValue(static_cast<LONG>(value(static_cast<DWORD>(property->GetCounterInitialValue()),
                                                              static_cast<DWORD>(attribute->GetCounterInitialValue()),
                                                              kCharCounterStart)));
    attribute->SetCounterIncrement(static_cast<LONG>(value(static_cast<DWORD>(property->GetCounterIncrement()),
                                                           static_cast<DWORD>(attribute->GetCounterIncrement()),
                                                           kCharCounterStep)));
    // Each attribute of a split property stands for a single occurrence, so the repetition is
    // switched off even on a found attribute, without merging.
    if (splitRepetition) {
        attribute->SetRepeated(FALSE);
        attribute->SetOccurrences(0);
    } else {
        attribute->SetRepeated(value(property->IsRepeated(), attribute->IsRepeated(), kCharRepeat));
        attribute->SetOccurrences(value(property->GetOccurrences(), attribute->GetOccurrences(), kCharRepeat));
    }

    // The logical user type of the property's user type's name, when there is one.
    CUserType* logicalType = nullptr;
    // The code of a user type is looked up in the source document only; the match in the target
    // document goes by name. If either lookup fails, logicalType stays null.
    if (property->GetUserType() != 0 && sourceDocument->GetUserTypes() && targetDocument->GetUserTypes())
        if (CUserType* conceptual = sourceDocument->GetUserTypes()->FindByCode(property->GetUserType()))
            logicalType = targetDocument->GetUserTypes()->FindByName(conceptual->m_strName);

    const BOOL keeping = options.keepChanges == 1 && newTargetModel == 0;
    // A new attribute has nothing of the user's to keep and takes the full copy at the end, even
    // in this mode.
    if (!created && keeping) {
        // The user's type, length, decimals and coded values stay unless
        // their characteristics are always taken from the conceptual model.
        if (options.updatedCharacteristics[kCharType] != 0) {
            attribute->SetDataType(MergeValue(property->GetDataType(), attribute->GetDataType(), kCharType));
            // The user type is handled after the data type, so when both are taken from the
            // conceptual model, ApplyUserType has the last word on type, length and decimals.
            ApplyDefaultLength(property, attribute);
        }
        if (options.updatedCharacteristics[kCharUserType] != 0) {
            if (logicalType)
                ApplyUserType(property, attribute, logicalType);
            else
                attribute->SetUserType(0);
        }
        return;
    }
    // Here only the code of the user type is noted. Data type, length, decimals and coded values
    // come from the property itself.
    attribute->SetUserType(logicalType ? logicalType->m_wCode : 0);
    attribute->SetDataType(property->GetDataType());
    ApplyDefaultLength(property, attribute);
    CopyCodedValues(property, attribute);
}

// Sets length and decimals from the property, replacing them only if both equal the conceptual
// defaults of its type. With defaults of 10 and 0 and a logical length of 20, a property at 10 and
// 0 gets 20, while one at 12 and 0 keeps 12.
void CTransformationRun::ApplyDefaultLength(CDataItem* property, CAttribut* attribute)
{
    // Lengths left at the conceptual default take the logical default of the type.
    const DWORD type = property->GetDataType();
    WORD length = property->GetLength();
    WORD decimals = property->GetDecimals();
    const COptionsMCD* conceptualOptions = sourceDocument->GetOptionsMCD();
    const COptionsMLDR* logicalOptions = targetDocument->GetOptionsMLDR();
    // The type is unsigned, so one below kFirstType would give a huge difference instead of a
    // negative index. Free types and missing options leave the property's figures as they are.
    if (type != kFreeType && type >= kFirstType && conceptualOptions && logicalOptions) {
        const int index = static_cast<int>(type - kFirstType);
        if (length == static_cast<WORD>(conceptualOptions->GetTypeLength(index)) &&
            decimals == static_cast<WORD>(conceptualOptions->GetTypeDecimals(index))) {
            length = static_cast<WORD>(logicalOptions->GetTypeLength(index));
            // 0xFFFF means that the logical options give no number of decimals, and the property's
            // number stays.
            if (static_cast<WORD>(logicalOptions->GetTypeDecimals(index)) != 0xFFFF)
                decimals = static_cast<WORD>(logicalOptions->GetTypeDecimals(index));
        }
    }
    attribute->SetLength(length);
    attribute->SetDecimals(decimals);
}

void CTransformationRun::CopyCodedValues(CDataItem* from, CAttribut* attribute)
{
    // The old values go first, so the list is replaced and repeated runs do not pile up
    // duplicates.
    attribute->DeleteCodedValues();
    CObArray values;
    from->GetCodedValues(values);
    for (int i = 0; i < values.GetSize(); ++i)
        attribute->AddCodedValue(static_cast<CValeurCodee*>(values[i]));
}

// Gives the attribute the settings of a logical user type. The property's own minimum, maximum,
// default and format win over the type's if they are not empty, while the stable, computed and
// case flags come from the type alone.
void CTransformationRun::ApplyUserType(CDataItem* property, CAttribut* attribute, CUserType* type)
{
    // A three-state setting left unset by the type reads as off.
    auto flag = [](WORD value) { return value == kUserTypeNotSet ? 0 : value; };
    auto ownOr = [](const CString& own, const CString& typeValue) { return own.IsEmpty() ? typeValue : own; };
    attribute->SetMinValue(ownOr(property->GetMinValue(), type->m_strMinimum));
    attribute->SetMaxValue(ownOr(property->GetMaxValue(), type->m_strMaximum));
    attribute->SetDefaultValue(ownOr(property->GetDefaultValue(), type->m_strDefault));
    attribute->SetFormat(ownOr(property->GetFormat(), type->m_strFormat));
    attribute->SetStable(flag(type->m_wStable));
    attribute->SetComputed(flag(type->m_wComputed));
    attribute->SetCaseSensitive(flag(type->m_wCaseSensitive));
    attribute->SetUpperCase(flag(type->m_wUpperCase));
    attribute->SetLowerCase(flag(type->m_wLowerCase));
    // The type's coded values take the place of the property's, which serve only if the type has
    // none. The type's list keeps its own objects: the attribute gets new ones with the same value
    // and meaning.
    if (type->m_codedValues.IsEmpty()) {
        CopyCodedValues(property, attribute);
    } else {
        attribute->DeleteCodedValues();
        for (POSITION pos = type->m_codedValues.GetHeadPosition(); pos;)
            if (const auto* value = static_cast<const CValeurCodee*>(type->m_codedValues.GetNext(pos)))
                attribute->AddCodedValue(new CValeurCodee(value->GetValue(), value->GetMeaning()));
    }
    // An unset setting counts as not repeated, and the number of values is then 0.
    const BOOL repeated = type->m_wMultiValued != kUserTypeNotSet && type->m_wMultiValued != 0;
    attribute->SetRepeated(repeated);
    attribute->SetOccurrences(repeated ? type->m_wValueCount : 0);
    // A length or a number of decimals the type leaves at 0 is the property's.
    const WORD length = static_cast<WORD>(std::atoi(static_cast<LPCTSTR>(type->m_strLength)));
    const WORD decimals = static_cast<WORD>(std::atoi(static_cast<LPCTSTR>(type->m_strDecimals)));
    attribute->SetLength(length != 0 ? length : property->GetLength());
    attribute->SetDecimals(decimals != 0 ? decimals : property->GetDecimals());
    attribute->SetUserType(type->m_wCode);
    // A type that names no data type leaves the property's.
    attribute->SetDataType(type->m_wDataType != 0 ? type->m_wDataType : property->GetDataType());
    // The three counter settings come from the type unless their own entry says that they are
    // taken from the conceptual model. Each is decided separately, so the start value can come
    // from the property and the increment from the type.
    attribute->SetCounter(options.updatedCharacteristics[kCharCounter] != 0 ? property->IsCounter()
                                                                            : type->m_dwCounter != 0);
    attribute->SetCounterInitialValue(options.updatedCharacteristics[kCharCounterStart] != 0
                                          ? property->GetCounterInitialValue()
                                          : type->m_lInitialValue);
    attribute->SetCounterIncrement(options.updatedCharacteristics[kCharCounterStep] != 0
                                       ? property->GetCounterIncrement()
                                       : type->m_lIncrement);
}
