/*
 * Turns the records of an AMC import into objects of the open document, with one reader class per
 * kind of section. CreateAmcSectionReader picks the reader; its column lists say what a record may
 * and must hold, and BuildRecord turns the collected values into an object. The readers share the
 * maps in CAmcReader, keyed by the ids in the imported data, so a section that defines objects has
 * to be read before one that refers to them. A reference that cannot be resolved throws
 * CAMCException, which Build absorbs so that only that record is lost. Properties stay outside the
 * document until a link record attaches them, and ReleaseLooseAmcProperties frees those left over.
 */
#include "exchange/AmcSectionReaders.h"

#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "exchange/AmcPlacement.h"
#include "exchange/AmcReader.h"
#include "foundation/ConceptualData.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/DocTemplate.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using namespace amc;

// The numeric order matters because readers pass pairs of these values to Range. Range(cCode,
// cAnnotation) gives 50037 to 50040, which is code, label, text and annotation; renumbering or
// inserting a value inside such a span changes what several readers accept.
enum : WORD {
    cName = 50033, cVersion = 50034, cAuthor = 50035, cCode = 50037, cLabel = 50038, cText = 50039,
    cAnnotation = 50040, cProject = 50041, cCreated = 50043, cModified = 50044, cType = 50045,
    cLength = 50046, cDecimals = 50047, cFormat = 50048, cMinimum = 50049, cMaximum = 50050,
    cDefault = 50051, cUpper = 50052, cLower = 50053, cStable = 50054, cUnused55 = 50055,
    cOccurrences = 50056, cTable = 50057, cMandatory = 50058, cShown = 50059, cDomain = 50060,
    cPrimaryKey = 50061, cUnused62 = 50062, cAttribute = 50064, cReference = 50065, cParent = 50066,
    cChild = 50067, cKeyUpdate = 50068, cDeleteRule = 50069, cForeignKeyChange = 50070, cPair = 50071,
    cPairParent = 50072, cPairChild = 50073, cObject = 50074, cIndex = 50076, cUnique = 50077,
    cUnused78 = 50078, cOption = 50079, cAscending = 50080, cDefinitionFile = 50081, cX1 = 50082,
    cY1 = 50083, cX2 = 50084, cY2 = 50085, cPointCount = 50086, cPoints = 50087, cGraphicSet = 50091,
    cGraphicKind = 50092, cProperty = 50102, cEntity = 50103, cRelation = 50104, cRelative = 50105,
    cMinCard = 50106, cMaxCard = 50107, cIdentifier = 50108, cSubModel = 50109, cSymbol = 50110,
    cSetId = 50111,
};


// Both ends are included, so Range(cX1, cPoints) gives the six ids 50082 to 50087. A first above
// last gives an empty list. last must stay below 65535, since the WORD counter has to be able to
// pass it.
std::vector<WORD> Range(WORD first, WORD last)
{
    std::vector<WORD> ids;
    for (WORD id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Keeps the order of the parts and does not remove duplicates.
std::vector<WORD> Join(std::initializer_list<std::vector<WORD>> parts)
{
    std::vector<WORD> ids;
    for (const auto& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

// Finds a referenced object or throws with the caller's code, so the callers need no null test. In
// a map of pointers, a stored null counts as missing. The code tells the failed references apart,
// for example 6 for an entity and 1 for a relation. The result is returned by value, so the maps'
// value type has to be copyable.
template <class Map> auto Lookup(const Map& map, const CString& key, int code)
{
    const auto found = map.find(key);
    if (found == map.end() || !found->second)
        throw CAMCException(code);
    return found->second;
}

// A reader that knows a list of columns, keeps them all and requires some.
class CAmcColumnsReader : public CAmcObjectReader {
public:
    CAmcColumnsReader(CAmcReader& reader, WORD kind, std::vector<WORD> known, std::vector<WORD> required)
        : CAmcObjectReader(reader, kind), m_known(std::move(known)), m_required(std::move(required))
    {
        Register(kind);
        // Walks the member and not the parameter, because known was moved from in the initialiser
        // list and is empty by now.
        for (WORD id : m_known)
            Register(id);
    }
    BOOL Accepts(WORD column) const override
    {
        return std::find(m_known.begin(), m_known.end(), column) != m_known.end();
    }
    // The required lists in these readers are subsets of the known lists. Keep it that way when
    // adding a column, as the two tests are independent and nothing here compares them.
    BOOL Required(WORD column) const override
    {
        return std::find(m_required.begin(), m_required.end(), column) != m_required.end();
    }

protected:
    CMessageDoc& Document() const { return *GetReader().GetDocument(); }
    short Kind() const { return GetReader().GetSubKind(); }
    CString CheckedName(WORD column) const
    {
        // Works on a copy: the check receives a pointer and may change the text, while the value
        // stored for the record stays as it was read.
        CString name = GetValue(column);
        Document().CheckObjectName(Kind(), nullptr, &name, FALSE);
        return name;
    }
    CString CheckedAlias(WORD column) const
    {
        CString alias = GetValue(column);
        Document().CheckObjectAlias(Kind(), nullptr, &alias, FALSE);
        return alias;
    }
    // Builds the record; a record naming an object that was not read is dropped.
    void Build() override
    {
        // Absorbs CAMCException alone. Any other exception, such as one for lack of memory, goes
        // on to the caller. BuildRecord may therefore throw CAMCException at any point to give up
        // the current record.
        try {
            BuildRecord();
        } catch (const CAMCException&) {
        }
    }
    virtual void BuildRecord() = 0;
    // The type definition of a property or attribute from the type columns.
    void SetTypeFrom(CDataItem* item, const CAmcTypeTable* types) const
    {
        const CString& typeText = GetValue(cType);
        // Without a type table the type is 388, the value that goes with a free type name. The
        // original text is then kept as that name, so an unknown type is not lost.
        const short type = types ? types->Lookup(typeText) : 388;
        item->SetDataType(static_cast<DWORD>(type));
        if (type == 388)
            item->SetOtherTypeName(typeText);
        // Clamped before the cast to WORD: 70000 becomes 65535, where a bare cast would wrap to
        // 4464, and -1 becomes 0 and not 65535.
        item->SetLength(static_cast<WORD>(std::clamp(GetNumber(cLength), 0, 0xFFFF)));
        item->SetDecimals(static_cast<WORD>(std::clamp(GetNumber(cDecimals), 0, 0xFFFF)));
        item->SetFormat(GetValue(cFormat));
        item->SetMinValue(GetValue(cMinimum));
        item->SetMaxValue(GetValue(cMaximum));
        item->SetDefaultValue(GetValue(cDefault));
        item->SetUpperCase(GetFlag(cUpper));
        item->SetLowerCase(GetFlag(cLower));
        item->SetStable(GetFlag(cStable));
    }
    // Label, notes, annotation, project, author, version and the two times.
    void SetSubModelTexts(CVuePartielle* subModel) const
    {
        subModel->SetLabel(GetValue(cLabel));
        subModel->SetNotes(GetValue(cText));
        subModel->SetAnnotation(GetValue(cAnnotation));
        subModel->SetProject(GetValue(cProject));
        subModel->SetAuthor(GetValue(cAuthor));
        subModel->SetVersion(GetValue(cVersion));
        // A zero or negative number leaves the sub-model's present time alone, so a record without
        // a date does not overwrite it.
        if (const int created = GetNumber(cCreated); created > 0)
            subModel->SetCreationTime(CTime(created));
        if (const int modified = GetNumber(cModified); modified > 0)
            subModel->SetModificationTime(CTime(modified));
    }
    void SetTexts(CMessageObject* object) const
    {
        object->SetLibelle(GetValue(cLabel));
        object->SetText(GetValue(cText));
        object->SetAnnotation(GetValue(cAnnotation));
    }
    // Takes a failed record's object out of the maps and the model, then passes the failure on.
    template <class Make> void Guarded(CMessageObject*& made, Make&& make)
    {
        try {
            make();
        } catch (const CAMCException&) {
            throw;
        } catch (...) {
            if (made)
                Forget(made, Kind() == CAmcReader::kLogical ? 1 : 99);
            throw;
        }
    }
    // Removes the object from the reader's maps before destroying it, so that no later record can
    // find a dangling pointer. mode is handed to DeleteObject and has no effect on an object that
    // is not in a document.
    void Forget(CMessageObject* object, SHORT mode = 99)
    {
        CAmcReader& r = GetReader();
        // Searches by value and not by id, since the same object can be stored in several maps,
        // under a different id in each.
        std::erase_if(r.m_objects, [&](const auto& e) { return e.second == object; });
        std::erase_if(r.m_properties, [&](const auto& e) { return e.second == object; });
        std::erase_if(r.m_entities, [&](const auto& e) { return e.second == object; });
        std::erase_if(r.m_relations, [&](const auto& e) { return e.second == object; });
        std::erase_if(r.m_legs, [&](const auto& e) { return e.second == object; });
        std::erase_if(r.m_tables, [&](const auto& e) { return e.second == object; });
        std::erase_if(r.m_attributes, [&](const auto& e) { return e.second == object; });
        std::erase_if(r.m_references, [&](const auto& e) { return e.second == object; });
        // An object that was added to the document must be removed through it; one that failed
        // before AddObject belongs to nobody else and is deleted directly.
        if (object->GetDocument())
            Document().DeleteObject(object, mode);
        else
            delete object;
    }

private:
    std::vector<WORD> m_known;
    std::vector<WORD> m_required;
};

// Refuses every column and builds nothing, so header records leave the document unchanged.
class CAmcHeaderReader : public CAmcColumnsReader {
public:
    explicit CAmcHeaderReader(CAmcReader& reader) : CAmcColumnsReader(reader, kHeader, {}, {}) {}
    BOOL Accepts(WORD) const override { return FALSE; }
    void BuildRecord() override {}
};

class CAmcModelReader : public CAmcColumnsReader {
public:
    explicit CAmcModelReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kModel,
                            {cName, cLabel, cText, cAnnotation, cDefinitionFile, cProject, cAuthor, cVersion,
                             cCreated, cModified},
                            {cName})
    {
    }
    void BuildRecord() override
    {
        CAmcReader& reader = GetReader();
        // Stored before the early return, so the definition file is known to the reader even when
        // there is no target sub-model.
        reader.m_strDefinitionFile = GetValue(cDefinitionFile);
        CVuePartielle* subModel = GetAmcTargetSubModel(reader);
        if (!subModel)
            return;
        // The rename goes through the document, which is given the old name to find the sub-model
        // by. The remaining texts are set on the object itself.
        Document().RenameSubModel(subModel->GetName(), GetValue(cName));
        SetSubModelTexts(subModel);
    }
};

// The physical table takes precedence when both are loaded. The result is null when neither is,
// and callers then fall back to type 388.
const CAmcTypeTable* TypesOf(const CAmcReader& reader)
{
    if (reader.m_physicalTypes)
        return reader.m_physicalTypes.get();
    return reader.m_logicalTypes.get();
}

class CAmcDomainReader : public CAmcColumnsReader {
public:
    explicit CAmcDomainReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kDomains, Join({{cDomain, cName, cCode}, Range(cType, cUnused55)}),
                            {cDomain, cType})
    {
    }
    void BuildRecord() override
    {
        CString name = GetValue(cName);
        // The code stands in for an empty name. If both are empty the domain is skipped and its id
        // stays unmapped, so a property that refers to it takes its type from its own columns.
        if (name.IsEmpty())
            name = GetValue(cCode);
        if (name.IsEmpty())
            return;
        GetReader().ShowObject(name);
        CUserTypesMap* types = Document().GetUserTypes();
        if (!types)
            return;
        // A user type already in the document under this name is used as it stands. The record's
        // id is mapped to it, and its other columns are ignored.
        if (CUserType* existing = types->FindByName(name)) {
            GetReader().m_domains[GetValue(cDomain)] = existing;
            return;
        }
        auto* type = new CUserType;
        type->SetName(name);
        type->SetLength(GetValue(cLength));
        type->SetDecimals(GetValue(cDecimals));
        const short dataType = TypesOf(GetReader()) ? TypesOf(GetReader())->Lookup(GetValue(cType)) : 388;
        type->m_wDataType = static_cast<WORD>(dataType);
        if (dataType == 388)
            type->SetOtherTypeName(GetValue(cType));
        type->SetFormat(GetValue(cFormat));
        type->m_wStable = GetFlag(cStable) ? 1 : 0;
        type->m_wUpperCase = GetFlag(cUpper) ? 1 : 0;
        type->m_wLowerCase = GetFlag(cLower) ? 1 : 0;
        type->SetMinValue(GetValue(cMinimum));
        type->SetMaxValue(GetValue(cMaximum));
        type->SetDefaultValue(GetValue(cDefault));
        // The new code is the last one plus one, so a last code of 12 gives 13. The counter is
        // moved on at once so that the next domain gets a different code.
        type->m_wCode = static_cast<WORD>(types->GetLastCode() + 1);
        types->SetLastCode(type->m_wCode);
        CUserType* added = types->AddType(type);
        // AddType may hand back another type than the one offered. The unused one is deleted, and
        // the map has to receive the returned pointer, not the deleted one.
        if (added != type)
            delete type;
        GetReader().m_domains[GetValue(cDomain)] = added;
    }
};

// A property read again under an id of one no owner took yet: the first goes.
void DropLooseProperty(CAmcReader& reader, CMessageObject* found)
{
    auto* property = DYNAMIC_DOWNCAST(CPropriete, found);
    // A property that is already in the document belongs to it and stays; its map entry is simply
    // overwritten by the new record.
    if (!property || property->GetDocument())
        return;
    // Both maps are cleared by value before the delete, because the property is stored under an
    // object id and a property id, and the repeated record may share just one of them.
    std::erase_if(reader.m_objects, [&](const auto& e) { return e.second == property; });
    std::erase_if(reader.m_properties, [&](const auto& e) { return e.second == property; });
    delete property;
}

class CAmcPropertyReader : public CAmcColumnsReader {
public:
    explicit CAmcPropertyReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kProperties,
                            Join({{cObject, cProperty, cName}, Range(cCode, cAnnotation), {cDomain},
                                  Range(cType, cUnused55)}),
                            {cProperty, cName, cCode, cType})
    {
    }
    void BuildRecord() override
    {
        GetReader().ShowObject(GetValue(cName));
        CAmcReader& reader = GetReader();
        if (const auto found = reader.m_properties.find(GetValue(cProperty)); found != reader.m_properties.end())
            DropLooseProperty(reader, found->second);
        // Needs its own search after the first call, which may have erased entries from this map.
        // When both ids lead to the same property it is already gone here and is not deleted
        // twice.
        if (const auto found = reader.m_objects.find(GetValue(cObject)); found != reader.m_objects.end())
            DropLooseProperty(reader, found->second);
        // The new property is not added to the document here. It stays loose, held by the maps
        // alone, until a link record gives it to an owner through AttachAmcProperty.
        auto* property = new CPropriete;
        CMessageObject* made = property;
        Guarded(made, [&] {
            GetReader().m_objects[GetValue(cObject)] = property;
            GetReader().m_properties[GetValue(cProperty)] = property;
            property->SetName(CheckedName(cName));
            property->SetAlias(CheckedAlias(cCode));
            SetTexts(property);
            // A resolved domain supplies the whole type definition, counter settings included, and
            // the record's own type columns are ignored. A missing id or a null entry falls back
            // to those columns.
            const auto domain = GetReader().m_domains.find(GetValue(cDomain));
            if (domain != GetReader().m_domains.end() && domain->second) {
                const CUserType* type = domain->second;
                property->SetUserType(type->m_wCode);
                property->SetDataType(type->m_wDataType);
                if (type->m_wDataType == 388)
                    property->SetOtherTypeName(type->m_strOtherTypeName);
                // The user type holds its length as text. atoi turns "12" into 12 and an empty
                // text into 0, and the clamp keeps the result within a WORD.
                property->SetLength(static_cast<WORD>(std::clamp(atoi(type->m_strLength.GetString()), 0, 0xFFFF)));
                property->SetDecimals(
                    static_cast<WORD>(std::clamp(atoi(type->m_strDecimals.GetString()), 0, 0xFFFF)));
                property->SetFormat(type->m_strFormat);
                property->SetMinValue(type->m_strMinimum);
                property->SetMaxValue(type->m_strMaximum);
                property->SetDefaultValue(type->m_strDefault);
                property->SetUpperCase(type->m_wUpperCase == 1);
                property->SetLowerCase(type->m_wLowerCase == 1);
                property->SetStable(type->m_wStable == 1);
                property->SetCounter(type->m_dwCounter != 0);
                property->SetCounterInitialValue(type->m_lInitialValue);
                property->SetCounterIncrement(type->m_lIncrement);
            } else {
                SetTypeFrom(property, TypesOf(GetReader()));
            }
        });
    }
};

// Entities, relationships and tables: a named object of the model.
template <class T> class CAmcNamedObjectReader : public CAmcColumnsReader {
public:
    // idColumn and map have to belong together and match T: link records later search that map
    // with ids of that column. The map is kept by reference, so the CAmcReader must outlive this
    // object.
    CAmcNamedObjectReader(CAmcReader& reader, WORD kind, WORD idColumn, std::map<CString, T*>& map)
        : CAmcColumnsReader(reader, kind,
                            Join({{cObject, idColumn, cName}, Range(cCode, cAnnotation), {cOccurrences}}),
                            {idColumn, cName, cCode}),
          m_idColumn(idColumn), m_map(map)
    {
    }
    void BuildRecord() override
    {
        const bool table = GetKind() == kTables;
        GetReader().ShowObject(GetValue(table ? cCode : cName));
        auto* object = new T;
        CMessageObject* made = object;
        Guarded(made, [&] {
            // Stored under two ids: graphics refer to the object id, while legs, attributes and
            // other links use the id of the object's own kind.
            GetReader().m_objects[GetValue(cObject)] = object;
            m_map[GetValue(m_idColumn)] = object;
            // Tables swap the two texts. With name "Customer file" and code "CUSTFILE", a table is
            // named CUSTFILE with the alias "Customer file", while an entity gets the name and
            // alias the other way round.
            CString name = table ? CheckedName(cCode) : CheckedName(cName);
            // Relations get a numbered name if theirs is already taken in the document, as
            // CRelation objects are then told apart by a suffix such as _1.
            if (GetKind() == kRelations)
                name = FreeAmcName(Document(), CRelation::kTypeCode, name);
            object->SetName(name);
            object->SetAlias(table ? CheckedAlias(cName) : CheckedAlias(cCode));
            SetTexts(object);
            // Negative counts become 0 first; cast directly to DWORD, -1 would turn into
            // 4294967295.
            object->SetOccurrences(static_cast<DWORD>(std::max(0, GetNumber(cOccurrences))));
            // Added last, when name, alias and texts are complete. If something fails earlier, the
            // object is not in the document yet and Forget deletes it directly.
            Document().AddObject(object);
        });
    }

private:
    WORD m_idColumn;
    std::map<CString, T*>& m_map;
};

class CAmcLegReader : public CAmcColumnsReader {
public:
    explicit CAmcLegReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kLegs, {cObject, cName, cEntity, cRelation, cMinCard, cMaxCard, cRelative},
                            {cEntity, cRelation})
    {
    }
    void BuildRecord() override
    {
        // Both ends are resolved before the leg is created, so a leg with an unknown end is
        // dropped with nothing to undo.
        CEntite* entity = Lookup(GetReader().m_entities, GetValue(cEntity), 6);
        CRelation* relation = Lookup(GetReader().m_relations, GetValue(cRelation), 1);
        GetReader().ShowObject(entity->GetName() + "/" + relation->GetName());
        CMessageObject* link = new CPatte;
        CMessageObject* made = link;
        Guarded(made, [&] {
            GetReader().m_objects[GetValue(cObject)] = link;
            GetReader().m_legs[GetValue(cObject)] = static_cast<CPatte*>(link);
            BOOL reuse = FALSE;
            // ConnectLink works on link itself, so made is refreshed right afterwards and the cast
            // to CPatte is taken from the current pointer, not from the one created above.
            ConnectLink(link, relation, entity, reuse);
            made = link;
            auto* leg = static_cast<CPatte*>(link);
            leg->SetLabel(GetValue(cName));
            leg->SetCardinalityTexts(GetValue(cMinCard), GetValue(cMaxCard));
            leg->SetRelativeIdentifier(GetFlag(cRelative));
        });
    }
};

class CAmcPropertyLinkReader : public CAmcColumnsReader {
public:
    CAmcPropertyLinkReader(CAmcReader& reader, WORD kind, WORD ownerColumn)
        : CAmcColumnsReader(reader, kind, {ownerColumn, cProperty, cIdentifier, cMandatory, cShown},
                            {ownerColumn, cProperty}),
          m_ownerColumn(ownerColumn)
    {
    }
    void BuildRecord() override
    {
        // The owner column given to the constructor decides the map, the error code and whether
        // the uniqueness test for entities applies in AttachAmcProperty.
        const BOOL entityOwner = m_ownerColumn == cEntity;
        CConceptualData* owner = entityOwner
                                     ? static_cast<CConceptualData*>(Lookup(GetReader().m_entities, GetValue(cEntity), 6))
                                     : Lookup(GetReader().m_relations, GetValue(cRelation), 1);
        const CString key = GetValue(cProperty);
        CPropriete* property = Lookup(GetReader().m_properties, key, 8);
        GetReader().ShowObject(property->GetName() + "/" + owner->GetName());
        // Has to be read before AttachAmcProperty, which renames the property. A dot means the
        // property already has an owner, so the call will work on a clone.
        const BOOL copied = property->GetName().Find('.') >= 0;
        CPropriete* attached = AttachAmcProperty(Document(), property, owner, entityOwner);
        if (!attached) {
            // The link failed, so this property id can no longer be used. If a clone was made,
            // only the clone was discarded and the original keeps its entries in m_objects;
            // otherwise the original itself was deleted.
            GetReader().m_properties.erase(key);
            // Nothing may point to a deleted original.
            if (!copied)
                std::erase_if(GetReader().m_objects, [&](const auto& e) { return e.second == property; });
            return;
        }
        // These flags go on the returned property, which may be a clone, so each owner keeps its
        // own identifier and mandatory setting.
        attached->SetIdentifier(GetFlag(cIdentifier));
        attached->SetMandatory(GetFlag(cMandatory));
        if (GetFlag(cShown))
            GetReader().m_shownItems.push_back(attached);
    }

private:
    WORD m_ownerColumn;
};

class CAmcSubModelReader : public CAmcColumnsReader {
public:
    explicit CAmcSubModelReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kSubModels,
                            Join({{cSubModel, cName}, Range(cLabel, cProject), {cAuthor, cVersion, cCreated, cModified}}),
                            {cName})
    {
    }
    void BuildRecord() override
    {
        GetReader().ShowObject(GetValue(cName));
        auto* subModel = new CVuePartielle(GetValue(cName));
        // A record that fails leaves no sub-model behind.
        try {
            // Stays empty when the document has no template; otherwise it receives the template's
            // fileNewName string.
            CString modelType;
            if (const CDocTemplate* docTemplate = Document().GetDocTemplate())
                docTemplate->GetDocString(modelType, CDocTemplate::fileNewName);
            subModel->SetModelType(modelType);
            SetSubModelTexts(subModel);
            Document().AddSubModel(subModel);
            GetReader().m_subModels[GetValue(cSubModel)] = subModel;
        } catch (...) {
            // Undone in this order: first the map entry, then the object. Whether the document
            // already lists the sub-model decides who deletes it. The exception then goes on to
            // Build, which absorbs it if it is a CAMCException.
            std::erase_if(GetReader().m_subModels, [&](const auto& e) { return e.second == subModel; });
            if (Document().GetSubModels().Find(subModel))
                Document().DeleteObject(subModel, 99);
            else
                delete subModel;
            throw;
        }
    }
};

class CAmcSymbolReader : public CAmcColumnsReader {
public:
    explicit CAmcSymbolReader(CAmcReader& reader) : CAmcColumnsReader(reader, kSymbols, {cSymbol, cObject}, {cSymbol, cObject}) {}
    void BuildRecord() override
    {
        CString shown;
        // Symbol records carry two ids and no name, so the progress display gets a running number
        // that starts at 1.
        shown.Format("%s %d", AfxLoadString(kIdsObjectCounter).GetString(), ++m_nCount);
        GetReader().ShowObject(shown);
        // Stores an id for an id, not a pointer. The object is looked up when a sub-model graphic
        // uses the symbol, so a symbol whose object does not exist costs nothing until then.
        GetReader().m_symbols[GetValue(cSymbol)] = GetValue(cObject);
    }
    BOOL GoesOnAfterBrokenRecord() const override { return TRUE; }
    // One broken record discards the whole table of symbols. CAmcGraphicReader::FindObject then
    // finds no symbol and treats the id in a graphic record as an object id.
    void OnBrokenRecord() override { GetReader().m_symbols.clear(); }

private:
    int m_nCount = 0;
};

class CAmcGraphicSetReader : public CAmcColumnsReader {
public:
    explicit CAmcGraphicSetReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kGraphicSets, {cSetId, cSubModel}, {cSetId, cSubModel})
    {
    }
    void BuildRecord() override
    {
        // The lookup rejects a set whose sub-model is unknown and supplies the name to show. The
        // map keeps the sub-model's id, which the graphic reader resolves again for each record.
        CVuePartielle* subModel = Lookup(GetReader().m_subModels, GetValue(cSubModel), 13);
        GetReader().ShowObject(subModel->GetName());
        GetReader().m_graphicSets[GetValue(cSetId)] = GetValue(cSubModel);
    }
};

// Graphic records become entries of the reader's list; they are deleted with
// this section reader, after their placement.
class CAmcGraphicReader : public CAmcColumnsReader {
public:
    CAmcGraphicReader(CAmcReader& reader, WORD kind, std::vector<CObject*>& list)
        : CAmcColumnsReader(reader, kind, Join({{cGraphicKind}, Range(cX1, cPoints), {cGraphicSet, cObject}}),
                            kind == kSubModelGraphics ? std::vector<WORD>{cGraphicKind, cGraphicSet}
                                                      : std::vector<WORD>{cGraphicKind}),
          m_list(list), m_nPixelsPerInch(kScreenDpi)
    {
        m_pSubModel = GetAmcTargetSubModel(reader);
    }
    ~CAmcGraphicReader() override
    {
        // The list lives in the CAmcReader but its entries are owned here. The reader must
        // therefore still exist at this point, and the list is emptied so that it keeps no
        // dangling pointers.
        for (CObject* entry : m_list)
            delete entry;
        m_list.clear();
    }
    // A copy would refer to the same list, and both destructors would work on its entries.
    CAmcGraphicReader(const CAmcGraphicReader&) = delete;
    CAmcGraphicReader& operator=(const CAmcGraphicReader&) = delete;

    void BuildRecord() override
    {
        const int kind = GetNumber(cGraphicKind);
        const AmcGraphicShape shape = ShapeOfAmcGraphic(kind);
        CMessageObject* object = nullptr;
        // A title block belongs to no object, so its entry keeps a null object. Other kinds must
        // resolve theirs, and an unknown id drops the record.
        if (shape != AmcGraphicShape::TitleBlock) {
            object = FindObject();
            GetReader().ShowObject(object->GetName());
        }
        if (GetKind() == kSubModelGraphics) {
            // Two steps: the set id gives a sub-model id, which gives the sub-model. This replaces
            // the target set in the constructor and is repeated for each record.
            const CString setId = Lookup(GetReader().m_graphicSets, GetValue(cGraphicSet), 18);
            m_pSubModel = Lookup(GetReader().m_subModels, setId, 13);
        }
        // Kinds without a shape end here, after their references were checked, and add nothing to
        // the list.
        if (shape == AmcGraphicShape::None)
            return;
        auto entry = std::make_unique<CAmcGraphicEntry>();
        entry->kind = kind;
        entry->object = object;
        entry->subModel = m_pSubModel;
        if (shape == AmcGraphicShape::Link) {
            for (const POINT& point : DecodeAmcPoints(GetValue(cPoints).GetString(), GetNumber(cPointCount)))
                entry->points.push_back(
                    POINT{AmcToScreen(point.x, m_nPixelsPerInch), AmcToScreen(point.y, m_nPixelsPerInch)});
            // Counts the points that were really decoded and not the number announced in the
            // record, so pointCount agrees with the size of points.
            entry->pointCount = static_cast<int>(entry->points.size());
        } else {
            // CRect takes left, top, right and bottom, so cY2 supplies the top and cY1 the bottom.
            // Passing them in numeric order would turn the rectangle upside down.
            entry->rect = CRect(AmcToScreen(GetNumber(cX1), m_nPixelsPerInch), AmcToScreen(GetNumber(cY2), m_nPixelsPerInch),
                                AmcToScreen(GetNumber(cX2), m_nPixelsPerInch), AmcToScreen(GetNumber(cY1), m_nPixelsPerInch));
        }
        m_list.push_back(entry.release());
    }

private:
    CMessageObject* FindObject() const
    {
        const CString& id = GetValue(cObject);
        if (GetKind() == kSubModelGraphics) {
            // In a sub-model the id normally names a symbol, which leads to the object. An id that
            // is no symbol is tried as an object id, as for main graphics.
            const auto symbol = GetReader().m_symbols.find(id);
            if (symbol != GetReader().m_symbols.end())
                return Lookup(GetReader().m_objects, symbol->second, 14);
        }
        return Lookup(GetReader().m_objects, id, 10);
    }

    std::vector<CObject*>& m_list;
    int m_nPixelsPerInch;
    CVuePartielle* m_pSubModel = nullptr;
};

class CAmcAttributeReader : public CAmcColumnsReader {
public:
    explicit CAmcAttributeReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kAttributes,
                            Join({{cObject, cAttribute, cName}, Range(cCode, cAnnotation), {cTable, cDomain},
                                  Range(cType, cUnused55), {cMandatory, cShown, cPrimaryKey}}),
                            {cAttribute, cName, cCode, cType, cTable})
    {
    }
    void BuildRecord() override
    {
        // Resolved first, since the table qualifies the attribute's name and a record without a
        // known table must leave nothing behind.
        CTable* table = Lookup(GetReader().m_tables, GetValue(cTable), 15);
        GetReader().ShowObject(GetValue(cCode));
        auto* attribute = new CAttribut;
        CMessageObject* made = attribute;
        Guarded(made, [&] {
            GetReader().m_objects[GetValue(cObject)] = attribute;
            GetReader().m_attributes[GetValue(cAttribute)] = attribute;
            // As for tables, the code becomes the name and the name becomes the alias.
            attribute->SetName(table->QualifyItemName(CheckedName(cCode)));
            attribute->SetAlias(CheckedAlias(cName));
            Document().AddObject(attribute);
            // The link is made in both directions: the attribute knows its table and the table
            // lists the attribute. CAmcReferencePairReader later relies on GetTable.
            attribute->SetTable(table);
            table->InsertAttribute(-1, attribute);
            SetTexts(attribute);
            SetTypeFrom(attribute, TypesOf(GetReader()));
            // The first flagged attribute of a table creates the primary key, and later ones join
            // it. With A and B both flagged, A finds no key and makes one, then B gets the same
            // key from GetPrimaryKey.
            if (GetFlag(cPrimaryKey)) {
                CClePrimaire* key = table->GetPrimaryKey();
                if (!key) {
                    key = new CClePrimaire;
                    key->SetName(table->QualifyItemName(AfxLoadString(kIdsPrimaryKeyPrefix) + table->GetName()));
                    Document().AddObject(key);
                    // The key and the table are tied to each other before the attribute is
                    // inserted, so the next flagged attribute finds this key.
                    key->SetTable(table, FALSE);
                    table->SetPrimaryKey(key, TRUE);
                }
                key->InsertAttribute(-1, attribute);
                attribute->SetPrimaryKey(key);
            }
            attribute->SetMandatory(GetFlag(cMandatory));
            if (GetFlag(cShown))
                GetReader().m_shownItems.push_back(attribute);
        });
    }
};

class CAmcReferenceReader : public CAmcColumnsReader {
public:
    explicit CAmcReferenceReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kReferences,
                            Join({{cObject, cReference, cCode, cText, cAnnotation}, Range(cParent, cDeleteRule),
                                  {cMandatory, cForeignKeyChange}}),
                            // An empty code is named from the parent table: not required.
                            Join({{cReference}, Range(cParent, cForeignKeyChange), {cMandatory}}))
    {
    }
    void BuildRecord() override
    {
        CTable* parent = Lookup(GetReader().m_tables, GetValue(cParent), 16);
        // A reference points at the parent's primary key, so a parent without one drops the record
        // before anything is created. The attributes must be read first, because they create the
        // keys.
        if (!parent->GetPrimaryKey())
            throw CAMCException(11);
        CTable* child = Lookup(GetReader().m_tables, GetValue(cChild), 17);
        GetReader().ShowObject(GetValue(cCode));
        CMessageObject* link = new CPatteCle;
        CMessageObject* made = link;
        Guarded(made, [&] {
            CString name = CheckedName(cCode);
            // An empty code gives the foreign key prefix followed by the parent's name. If the
            // document already has that name, FreeAmcName adds _1, then _2 and so on.
            if (name.IsEmpty())
                name = FreeAmcName(Document(), 9, AfxLoadString(kIdsForeignKeyPrefix) + parent->GetName());
            link->SetName(name);
            BOOL reuse = TRUE;
            // The child comes first and the parent second. With reuse set to TRUE, link may come
            // back as another object, so made and the cast are taken from it afterwards.
            ConnectLink(link, child, parent, reuse);
            made = link;
            auto* reference = static_cast<CPatteCle*>(link);
            // Stored after ConnectLink and not before, so that the maps hold the link that is
            // really in use.
            GetReader().m_objects[GetValue(cObject)] = reference;
            GetReader().m_references[GetValue(cReference)] = reference;
            reference->SetText(GetValue(cText));
            reference->SetAnnotation(GetValue(cAnnotation));
            reference->SetPrimaryKeyUpdateRestricted(GetFlag(cKeyUpdate));
            const CString& rule = GetValue(cDeleteRule);
            // The rule is compared as text: "1" restricts, "2" cascades, and any other value, an
            // empty one included, sets the foreign key to null.
            reference->SetDeletionRule(rule == "1" ? CPatteCle::kRestrict
                                                   : rule == "2" ? CPatteCle::kCascade : CPatteCle::kSetNull);
            reference->SetNullAllowed(GetFlag(cMandatory));
            reference->SetForeignKeyUpdateAllowed(GetFlag(cForeignKeyChange));
        });
    }
};

class CAmcColumnPairReader : public CAmcColumnsReader {
public:
    explicit CAmcColumnPairReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kColumnPairs, {cPair, cPairParent, cPairChild}, {cPair, cPairParent, cPairChild})
    {
    }
    void BuildRecord() override
    {
        // Both columns must exist already, otherwise the pair is dropped. The pointers serve just
        // for this check and the name shown.
        CAttribut* parent = Lookup(GetReader().m_attributes, GetValue(cPairParent), 4);
        CAttribut* child = Lookup(GetReader().m_attributes, GetValue(cPairChild), 5);
        GetReader().ShowObject(parent->GetName() + "/" + child->GetName());
        auto pair = std::make_unique<CAmcColumnPair>();
        // The pair keeps the ids of the two columns; CAmcReferencePairReader resolves them again
        // when a reference uses the pair.
        pair->parentColumn = GetValue(cPairParent);
        pair->childColumn = GetValue(cPairChild);
        GetReader().m_columnPairs[GetValue(cPair)] = std::move(pair);
    }
};

class CAmcReferencePairReader : public CAmcColumnsReader {
public:
    explicit CAmcReferencePairReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kReferencePairs, {cReference, cPair}, {cReference, cPair})
    {
    }
    void BuildRecord() override
    {
        CPatteCle* reference = Lookup(GetReader().m_references, GetValue(cReference), 12);
        // Searched by hand because the map holds unique_ptr values, which Lookup could not return
        // by value.
        const auto pair = GetReader().m_columnPairs.find(GetValue(cPair));
        if (pair == GetReader().m_columnPairs.end() || !pair->second)
            throw CAMCException(2);
        CAttribut* parent = Lookup(GetReader().m_attributes, pair->second->parentColumn, 4);
        // An attribute without a table cannot take part in a reference, so both ends are tested
        // before the couple is added.
        if (!parent->GetTable())
            throw CAMCException(16);
        CAttribut* child = Lookup(GetReader().m_attributes, pair->second->childColumn, 5);
        GetReader().ShowObject(parent->GetName() + "/" + child->GetName());
        if (!child->GetTable())
            throw CAMCException(17);
        // AddCouple takes the child column first, the reverse of the order in which the two were
        // looked up.
        reference->AddCouple(child, parent);
    }
};

class CAmcIndexReader : public CAmcColumnsReader {
public:
    explicit CAmcIndexReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kIndexes, {cIndex, cCode, cTable, cPrimaryKey, cUnused62, cUnique, cUnused78, cOption},
                            {cIndex, cCode, cTable})
    {
    }
    void BuildRecord() override
    {
        CTable* table = Lookup(GetReader().m_tables, GetValue(cTable), 15);
        GetReader().ShowObject(GetValue(cCode));
        auto* index = new CIndex;
        // Index columns find their index through this map. Forget does not clear m_indexes, so
        // this reader removes its own entry in the handler below instead of using Guarded.
        GetReader().m_indexes[GetValue(cIndex)] = index;
        try {
            index->SetName(table->QualifyItemName(CheckedName(cCode)));
            Document().AddObject(index);
            index->SetTable(table, TRUE);
            table->InsertIndex(-1, index);
            index->SetKey(nullptr);
            // The index is tied to a key only if the record is flagged and the table has a primary
            // key at this point; in other cases it keeps the null key set above.
            if (GetFlag(cPrimaryKey) && table->GetPrimaryKey())
                index->SetKey(table->GetPrimaryKey());
            index->SetUnique(GetFlag(cUnique));
            index->SetOption(GetValue(cOption));
        } catch (const CAMCException&) {
            throw;
        } catch (...) {
            GetReader().m_indexes.erase(GetValue(cIndex));
            throw;
        }
    }
};

class CAmcIndexColumnReader : public CAmcColumnsReader {
public:
    explicit CAmcIndexColumnReader(CAmcReader& reader)
        : CAmcColumnsReader(reader, kIndexColumns, {cIndex, cAttribute, cAscending}, {cIndex, cAttribute})
    {
    }
    void BuildRecord() override
    {
        CIndex* index = Lookup(GetReader().m_indexes, GetValue(cIndex), 7);
        CAttribut* attribute = Lookup(GetReader().m_attributes, GetValue(cAttribute), 3);
        GetReader().ShowObject(attribute->GetName());
        // Recorded on both sides: the attribute lists the index as a dependent, and the index
        // lists the attribute as a column with 1 for ascending and 0 otherwise.
        attribute->InsertDependent(-1, index);
        index->InsertColumn(-1, attribute, GetFlag(cAscending) ? 1 : 0);
    }
};

} // namespace

// Returns base itself when it is free, otherwise the first free numbered form. With OWNS and
// OWNS_1 taken, the result is OWNS_2; the number is put after base each time, so suffixes do not
// pile up. Only objects already in the document count, so a name is not reserved until its object
// is added.
CString FreeAmcName(const CMessageDoc& document, WORD typeCode, const CString& base)
{
    if (!document.FindObject(typeCode, base))
        return base;
    for (int n = 1;; ++n) {
        CString candidate;
        candidate.Format("%s_%d", base.GetString(), n);
        if (!document.FindObject(typeCode, candidate))
            return candidate;
    }
}

// Takes over the property and gives it to owner. The result may be a clone, so callers must go on
// with the returned pointer. Null means the link failed: either no clone could be made, or the
// qualified name was taken and the property or its clone was deleted.
CPropriete* AttachAmcProperty(CMessageDoc& document, CPropriete* property, CConceptualData* owner, BOOL entityOwner)
{
    CString name = property->GetName();
    const int dot = name.Find('.');
    if (dot >= 0) {
        // Already attached to another owner: this owner gets its own copy.
        CVRObject* copy = nullptr;
        property->Clone(&copy, 0, 0, FALSE);
        property = DYNAMIC_DOWNCAST(CPropriete, copy);
        if (!property) {
            // A clone of an unexpected type is of no use here and is freed; the original stays
            // with its present owner.
            delete copy;
            return nullptr;
        }
        // The clone must not pass for the original, so it loses the id and the document before it
        // is added below. The null document also makes the collision branch delete it directly.
        property->SetId(0);
        property->SetDocument(nullptr);
        // The transformation's marks belong to the original.
        property->SetTransformCode(0);
        property->SetTransformSubCode(0);
        // Drops the former owner's part: in "Order.Date" the dot is at 5, so Mid(6) leaves "Date".
        // The new owner's part is added further down.
        name = name.Mid(dot + 1);
        document.CheckObjectName(CMessageDoc::kConceptual, nullptr, &name, FALSE);
    }
    const CString qualified = owner->QualifyItemName(name);
    property->SetName(qualified);
    // Tested for entities only; a property of a relation is added even if its qualified name
    // exists. The test has to come before AddObject, or the property would find itself.
    if (entityOwner && document.FindObject(CPropriete::kTypeCode, qualified)) {
        if (property->GetDocument())
            document.DeleteObject(property, 99);
        else
            delete property;
        return nullptr;
    }
    // From here on the property has a document, which marks it as attached for DropLooseProperty
    // and ReleaseLooseAmcProperties.
    document.AddObject(property);
    property->SetOwnerCode(owner);
    owner->InsertProperty(-1, property);
    return property;
}

// Returns null for an unknown kind, so the caller has to test the result. The readers keep
// references into the CAmcReader, which must outlive them.
std::unique_ptr<CAmcObjectReader> CreateAmcSectionReader(CAmcReader& reader, WORD kind)
{
    switch (kind) {
    case kHeader: return std::make_unique<CAmcHeaderReader>(reader);
    case kModel: return std::make_unique<CAmcModelReader>(reader);
    case kDomains: return std::make_unique<CAmcDomainReader>(reader);
    case kProperties: return std::make_unique<CAmcPropertyReader>(reader);
    case kEntities: return std::make_unique<CAmcNamedObjectReader<CEntite>>(reader, kind, cEntity, reader.m_entities);
    case kRelations:
        return std::make_unique<CAmcNamedObjectReader<CRelation>>(reader, kind, cRelation, reader.m_relations);
    case kLegs: return std::make_unique<CAmcLegReader>(reader);
    case kEntityProperties: return std::make_unique<CAmcPropertyLinkReader>(reader, kind, cEntity);
    case kRelationProperties: return std::make_unique<CAmcPropertyLinkReader>(reader, kind, cRelation);
    case kSubModels: return std::make_unique<CAmcSubModelReader>(reader);
    case kSymbols: return std::make_unique<CAmcSymbolReader>(reader);
    // Both graphic readers delete their list's entries when destroyed, so they have to be kept
    // until the graphics are placed.
    case kMainGraphics: return std::make_unique<CAmcGraphicReader>(reader, kind, reader.m_mainGraphics);
    case kGraphicSets: return std::make_unique<CAmcGraphicSetReader>(reader);
    case kSubModelGraphics: return std::make_unique<CAmcGraphicReader>(reader, kind, reader.m_subModelGraphics);
    case kTables: return std::make_unique<CAmcNamedObjectReader<CTable>>(reader, kind, cTable, reader.m_tables);
    case kAttributes: return std::make_unique<CAmcAttributeReader>(reader);
    case kReferences: return std::make_unique<CAmcReferenceReader>(reader);
    case kColumnPairs: return std::make_unique<CAmcColumnPairReader>(reader);
    case kReferencePairs: return std::make_unique<CAmcReferencePairReader>(reader);
    case kIndexes: return std::make_unique<CAmcIndexReader>(reader);
    case kIndexColumns: return std::make_unique<CAmcIndexColumnReader>(reader);
    default: return nullptr;
    }
}

// To be called once the entity and relation links are read, since a property still waiting for its
// owner looks just like one that nobody took.
void ReleaseLooseAmcProperties(CAmcReader& reader)
{
    std::vector<CPropriete*> loose;
    for (const auto& [id, property] : reader.m_properties) {
        (void)id;
        // The same property can be stored under several ids; listing it once prevents a double
        // delete. Collecting first also avoids erasing from the map while it is being walked.
        if (property && !property->GetDocument() && std::find(loose.begin(), loose.end(), property) == loose.end())
            loose.push_back(property);
    }
    for (CPropriete* property : loose) {
        // Entries go from both maps before the delete, so neither keeps a pointer to a freed
        // property.
        std::erase_if(reader.m_objects, [&](const auto& e) { return e.second == property; });
        std::erase_if(reader.m_properties, [&](const auto& e) { return e.second == property; });
        delete property;
    }
}
