// The read-back of a reverse run: what KX holds becomes model objects, in
// an order that lets each step find what the earlier ones made (types before
// attributes, tables before their foreign keys, keys before their indexes).

#include "exchange/ReverseEngineering.h"

#include "diagram/DiagramState.h"
#include "document/GeneratorPlugin.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "exchange/KxExchange.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "document/WorkspaceNotifier.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/DataTypes.h"
#include "platform/core/SqlText.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "transform/ReferenceRebuild.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr short kLogicalKind = 3;
constexpr short kCascadeKey = 600; // a foreign key whose parent's deletion deletes the children

enum : UINT {
    kIdsCreatingRules = 1224,           // "Création des règles"
    kIdsCreatingPrimaryKeys = 38035,    // "Création des clés primaires..."
    kIdsCreatingAttributes = 38038,     // "Création des attributs de la table..."
    kIdsCreatingIndexes = 38039,        // "Création des index de la table "
    kIdsCreatingTableForeignKeys = 38055, // "Création des clés étrangères de la table "
    kIdsCreatingTablespaces = 38093,    // "Création des tablespaces"
};
constexpr UINT kDllReadingUserTypes = 38106; // "Lecture des types utilisateur"

CString Kx(const char* text) { return text ? CString::FromAnsi(text) : CString(); }

// Null, empty and F all read as false, t and T as true.
BOOL IsTrue(const char* text) { return Kx(text).CompareNoCase("T") == 0; }

// The explorer stays collapsed and takes no refresh while the model is read.
struct ExplorerHold {
    ExplorerHold() { GetWorkspaceNotifier().HoldExplorer(TRUE); }
    ~ExplorerHold() { GetWorkspaceNotifier().HoldExplorer(FALSE); }
    ExplorerHold(const ExplorerHold&) = delete;
    ExplorerHold& operator=(const ExplorerHold&) = delete;
};

// A status-bar progress that ends on every path.
struct Progress {
    Progress(const CString& text, int steps) { StatusProgressBegin(text, steps); }
    ~Progress() { StatusProgressEnd(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Step() { StatusProgressStep(); }
};

// KX's `count` objects of one kind under a progress of `text`: `readBack`
// converts the i-th, `adopt` completes it once the document holds it; one
// the document refuses is deleted.
template <class Object, class ReadBackOne, class Adopt>
void ReadEach(CMessageDoc* document, const CString& text, int count, ReadBackOne readBack, Adopt adopt)
{
    // Adopting a table runs ReadEach again for its attributes and indexes, so progresses nest: an
    // inner one begins and ends while the outer one is still counting.
    Progress progress(text, count);
    for (int i = 0; i < count; ++i) {
        progress.Step();
        Object* object = nullptr;
        readBack(i, &object);
        // A conversion that makes nothing is skipped, but i stays KX's own index, so adopt still
        // asks KX about the right object after a gap.
        if (!object)
            continue;
        // On success the document owns the object. A refused one never reaches adopt, so no table,
        // key or index can keep a pointer to what is deleted here.
        if (!document->AddObject(object)) {
            delete object;
            continue;
        }
        adopt(i, object);
    }
}

// A reverse reads a character default as the script or the catalogue
// writes it, a literal ('x''y'); the model keeps the text it stands for
// (x'y), which the generation quotes. Other defaults stay as written.
CString ModelDefault(const CString& read, DWORD type)
{
    std::string value;
    // Both tests must hold: a numeric default such as 0, or an expression on a character column
    // that is not a quoted literal, goes back unchanged.
    if (!IsCharacterDataType(type) || !sqltext::UnquoteLiteral(read.Bytes(), value))
        return read;
    return CString(value.data(), static_cast<int>(value.size()));
}

// The join operators of a view: "=" 0, "<>" and "!=" 1, ">" 2, "<" 3, ">=" 4, "<=" 5, else 0.
WORD JoinOperator(const CString& text)
{
    static const char* const kOperators[][2] = {{"=", "0"}, {"<>", "1"}, {"!=", "1"}, {">", "2"},
                                                {"<", "3"}, {">=", "4"}, {"<=", "5"}};
    for (const auto& entry : kOperators)
        if (text == entry[0])
            return static_cast<WORD>(entry[1][0] - '0');
    return 0;
}

} // namespace

// --- Helpers ---------------------------------------------------------------------------------

namespace {

CString CheckedName(CMessageDoc* document, const CString& name)
{
    // Checks a copy, so the caller keeps KX's own text. Lookups pass through here as well as new
    // names, because an object named after a check is found again only under the checked form.
    CString checked = name;
    document->CheckObjectName(kLogicalKind, nullptr, &checked, FALSE);
    return checked;
}

CTable* FindTable(CMessageDoc* document, const CString& name)
{
    return dynamic_cast<CTable*>(document->FindObject(CTable::kTypeCode, name));
}

// The attribute of `table` whose short name `code` names (checked first).
CAttribut* FindItem(CMessageDoc* document, CTable* table, const CString& code)
{
    // A null table is allowed, so a failed FindTable can be passed straight in, as the joins of a
    // view do.
    if (!table)
        return nullptr;
    const CString checked = CheckedName(document, code);
    if (checked.IsEmpty())
        return nullptr;
    // Qualified with its table, so the same column name in two tables leads to two different
    // attributes.
    return table->FindAttribute(table->QualifyItemName(checked), FALSE);
}

// The columns of a new index or alternate key, found in its table.
void AddColumns(CMessageDoc* document, CTable* table, CIndex* index, int count,
                const std::function<CString(int)>& codeAt, const std::function<BOOL(int)>& ascendingAt,
                std::vector<CAttribut*>* found)
{
    // A column the table lacks is left out and the others keep KX's order, so the index can end up
    // with fewer than count columns. The -1 position appends, here and in the other insertions of
    // the read-back.
    for (int position = 0; position < count; ++position) {
        CAttribut* attribute = FindItem(document, table, codeAt(position));
        if (!attribute)
            continue;
        // Attribute and index each record the other; one half alone would leave the link visible
        // from one side only.
        attribute->InsertDependent(-1, index);
        index->InsertColumn(-1, attribute, ascendingAt(position) ? 1 : 0);
        if (found)
            found->push_back(attribute);
    }
}

// The index follows its key from now on.
void AttachIndexToKey(CIndex* index, CMessageObject* key)
{
    // The key has to be set first: registering and rebuilding both work from it.
    index->SetKey(key);
    index->RegisterWithKey();
    index->RebuildFromKey();
}

} // namespace

CString CReverseEngineering::GetKeyItemName(const CClePrimaire* key, int position)
{
    CAttribut* attribute = key ? key->GetAttribute(position) : nullptr;
    return attribute ? attribute->ShortName() : CString();
}

// --- The read-back ------------------------------------------------------------------------------

void CReverseEngineering::ReadBack()
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    ExplorerHold explorer;
    // Types come first because attributes refer to them, tablespaces before tables because
    // ReadTableStorage looks them up by name, and views after tables because their columns are
    // traced to table attributes.
    ReadUserTypes();
    if (kind != kPlugin && VRKXGetTablespacesCount() != 0)
        ReadTablespaces();
    const int tables = VRKXGetTablesCount();
    if (tables > 0)
        ReadTables();
    // A 4GL plug-in run brings user types and tables only; its tablespaces, views and rules are
    // not read.
    if (kind != kPlugin) {
        if (VRKXGetVuesCount() != 0)
            ReadViews();
        if (VRKXGetReglesCount() != 0)
            ReadRules();
    }
    if (tables > 0) {
        // Keys are completed before references are rebuilt, which happens only when no table had a
        // foreign key in KX and there are at least two tables to relate.
        DerivePrimaryKeys();
        if (noForeignKey && tables > 1) {
            CReverseReferences(state, TRUE).Run(TRUE);
            PumpWaitingMessages();
        }
    }
}

void CReverseEngineering::ReadUserTypes()
{
    const int count = VRKXGetExtTypesCount();
    if (count == 0)
        return;
    CMessageDoc* document = GetDocument();
    CUserTypesMap* types = document->GetUserTypes();
    if (!types)
        return;
    // Reached only when KX has types, so a source without any leaves the document's own in place.
    types->DeleteAll();
    Progress progress(GetDLLText(kDllReadingUserTypes), count);
    const WORD choice = static_cast<WORD>(GetChoice());
    for (int i = 0; i < count; ++i) {
        progress.Step();
        CUserType* type = nullptr;
        ReadBackUserType(choice, state, i, &type);
        if (!type)
            continue;
        type->SetDefaultValue(ModelDefault(type->m_strDefault, type->m_wDataType));
        // Codes run on from the last one used: after 7 comes 8. The counter moves before AddType,
        // so a rejected duplicate leaves a gap instead of a code used twice.
        const WORD code = static_cast<WORD>(types->GetLastCode() + 1);
        type->m_wCode = code;
        types->SetLastCode(code);
        // A name read twice keeps the first type.
        if (types->AddType(type) != type)
            delete type;
    }
}

void CReverseEngineering::ReadTablespaces()
{
    const int count = VRKXGetTablespacesCount();
    Progress progress(AfxLoadString(kIdsCreatingTablespaces), count);
    for (int i = 0; i < count; ++i) {
        progress.Step();
        CStorage* tablespace = nullptr;
        // The map only points at the tablespaces for ReadTableStorage and never deletes them; a
        // second one of the same name takes the entry over.
        ReadBackTablespace(state, i, &tablespace);
        if (tablespace)
            tablespaces[tablespace->GetName()] = tablespace;
    }
}

void CReverseEngineering::ReadTables()
{
    CMessageDoc* document = GetDocument();
    const WORD choice = static_cast<WORD>(GetChoice());
    ReadEach<CTable>(
        document, AfxLoadString(kIdsCreatingTables), VRKXGetTablesCount(),
        [&](int i, CTable** table) { ReadBackTable(choice, state, i, table); },
        [&](int i, CTable* table) {
            // The order matters: keys and indexes find their columns among the attributes, and
            // ReadIndexes compares its columns with the primary key, which must therefore be
            // complete by then.
            ReadAttributes(i, table);
            ReadPrimaryKey(i, table);
            ReadIndexes(i, table);
            if (CClePrimaire* key = table->GetPrimaryKey())
                ReadBackPrimaryKey(choice, i, table, &key);
            ReadTableStorage(i, table);
            table->UpdateCalculatedSize();
            ReadAlternateKeys(i, table);
        });

    noForeignKey = TRUE;
    // A pass of its own after all tables: the first table's foreign key may refer to the last
    // table, and its columns may have to be taken from that table's primary key.
    ReadForeignKeys(document->GetGeneratorChoice() == kGeneratorNatStar);

    // Each index finds the key it was read for.
    CObList indexes;
    document->CollectObjectsOfType(CIndex::kTypeCode, &indexes);
    for (POSITION pos = indexes.GetHeadPosition(); pos;) {
        auto* index = static_cast<CIndex*>(indexes.GetNext(pos));
        // This waits until here because an index can belong to a foreign key, and those did not
        // exist when the indexes were read.
        index->ResolvePendingKey();
        index->RegisterWithKey();
        index->RebuildFromKey();
    }
}

void CReverseEngineering::ReadAttributes(int kxTable, CTable* table)
{
    const int count = VRKXGetTableAttributesCount(kxTable);
    if (count == 0)
        return;
    CMessageDoc* document = GetDocument();
    COptionsMLDR* options = document->GetOptionsMLDR();
    const WORD choice = static_cast<WORD>(GetChoice());
    ReadEach<CAttribut>(
        document, AfxLoadString(kIdsCreatingAttributes) + table->GetName(), count,
        [&](int i, CAttribut** read) {
            ReadBackAttribute(choice, kxTable, i, table, read);
            CAttribut* attribute = *read;
            if (!attribute)
                return;
            // A user type's default was read with the type.
            if (attribute->GetUserType() == 0)
                attribute->SetDefaultValue(ModelDefault(attribute->GetDefaultValue(), attribute->GetDataType()));
            // A type read without its size takes the model's default one.
            const DWORD type = attribute->GetDataType();
            // The bounds keep slot inside the options' table of types: the first type reads slot
            // 0. A length that was read is kept, and decimals are filled only along with a missing
            // length, so a type read as length 0 with 2 decimals keeps its 2.
            if (options && attribute->GetLength() == 0 && type >= CDataItem::kFirstDataType &&
                type < CDataItem::kOtherDataType) {
                const int slot = static_cast<int>(type - CDataItem::kFirstDataType);
                if (options->GetTypeLength(slot) > 0)
                    attribute->SetLength(static_cast<WORD>(options->GetTypeLength(slot)));
                if (attribute->GetDecimals() == 0 && options->GetTypeDecimals(slot) > 0)
                    attribute->SetDecimals(static_cast<WORD>(options->GetTypeDecimals(slot)));
            }
        },
        [&](int, CAttribut* attribute) {
            attribute->SetTable(table);
            table->InsertAttribute(-1, attribute);
        });
}

void CReverseEngineering::ReadPrimaryKey(int kxTable, CTable* table)
{
    if (!VRKXTableHavePrimayKey(kxTable))
        return;
    CMessageDoc* document = GetDocument();
    Progress progress(AfxLoadString(kIdsCreatingPrimaryKeys) + table->GetName(), 1);
    CString name = Kx(VRKXGetPKExtAttValue(kxTable, kxkeys::kName, 0));
    if (name.IsEmpty())
        name = AfxLoadString(kIdsPrimaryKeyPrefix) + table->GetName();
    // With a limit of 30 a 34-character name loses its last 4; a limit of 0 cuts nothing.
    if (maxCodeLength > 0 && name.GetLength() > maxCodeLength)
        name = name.Left(maxCodeLength);
    name = CheckedName(document, name);
    // KX gets the final name back, so ReadBackPrimaryKey, which ReadTables calls later for this
    // same table, meets the name the model's key has.
    VRKXSetPKExtAttValue(kxTable, kxkeys::kName, name.GetString(), 1);
    auto* key = new CClePrimaire;
    key->SetName(table->QualifyItemName(name));
    // The table then stays without a primary key, and DerivePrimaryKeys may still give it one from
    // a unique index.
    if (!document->AddObject(key)) {
        delete key;
        return;
    }
    const int members = VRKXGetPKAttributesCount(kxTable);
    for (int position = 0; position < members; ++position) {
        CAttribut* attribute = FindItem(document, table, Kx(VRKXGetPKAttributeCode(kxTable, position)));
        // Only an attribute the key accepted is marked with it; ReadIndexes relies on that mark to
        // recognise the key's own index.
        if (!attribute || key->InsertAttribute(-1, attribute) < 0)
            continue;
        attribute->SetPrimaryKey(key);
    }
    key->SetTable(table, FALSE);
    table->SetPrimaryKey(key, TRUE);
}

void CReverseEngineering::ReadIndexes(int kxTable, CTable* table)
{
    const int count = VRKXGetTableIndexesCount(kxTable);
    CMessageDoc* document = GetDocument();
    const WORD choice = static_cast<WORD>(GetChoice());
    ReadEach<CIndex>(
        document, AfxLoadString(kIdsCreatingIndexes) + table->GetName(), count,
        [&](int i, CIndex** index) { ReadBackIndex(choice, kxTable, i, table, index); },
        [&](int i, CIndex* index) {
            std::vector<CAttribut*> found;
            AddColumns(
                document, table, index, VRKXGetIndexAttributesCount(kxTable, i),
                [&](int position) { return Kx(VRKXGetAttributeIndexCode(kxTable, i, position)); },
                [&](int position) { return VRKXIsAttributeIndexAscending(kxTable, i, position) != 0; }, &found);
            index->SetTable(table, FALSE);
            table->InsertIndex(-1, index);
            // An index made of exactly the primary key's attributes is the key's index.
            CClePrimaire* key = table->GetPrimaryKey();
            // An empty list has to be turned away here, since the loop below would find nothing
            // against it. For a key on A and B, an index on A fails by count, one on A and C fails
            // in the loop, and one on B and A passes, order being ignored.
            if (!key || found.empty() || key->GetAttributeCount() != static_cast<int>(found.size()))
                return;
            BOOL allKey = TRUE;
            for (CAttribut* attribute : found)
                allKey = allKey && attribute->GetPrimaryKey() == key;
            if (allKey)
                AttachIndexToKey(index, key);
        });
}

void CReverseEngineering::ReadAlternateKeys(int kxTable, CTable* table)
{
    const int count = VRKXGetTableAKCount(kxTable);
    if (count == 0)
        return;
    CMessageDoc* document = GetDocument();
    const WORD choice = static_cast<WORD>(GetChoice());
    ReadEach<CIndex>(
        document, AfxLoadString(kIdsCreatingIndexes) + table->GetName(), count,
        [&](int i, CIndex** index) { ReadBackAlternateKey(choice, kxTable, i, table, index); },
        [&](int i, CIndex* index) {
            // No order is asked of KX, so every column is ascending, and no list of found
            // attributes is needed since the result is not compared with the primary key.
            AddColumns(
                document, table, index, VRKXGetAKAttributesCount(kxTable, i),
                [&](int position) { return Kx(VRKXGetAKAttributeCode(kxTable, i, position)); },
                [](int) { return TRUE; }, nullptr);
            index->SetTable(table, FALSE);
            index->SetAlternateKey(TRUE);
            // Being unique, it counts in DerivePrimaryKeys: a table with no primary key and this
            // as its one unique index gets its key from it.
            index->SetUnique(TRUE);
            table->InsertIndex(-1, index);
        });
}

void CReverseEngineering::ReadTableStorage(int kxTable, CTable* table)
{
    CMessageDoc* document = GetDocument();
    const CString tablespaceName = Kx(VRKXGetTableTablespace(kxTable));
    if (!tablespaceName.IsEmpty()) {
        // Tried as KX spells it, then in its checked form, as the map is keyed by the names the
        // model objects have. In a 4GL run the map is empty and no table gets a tablespace here.
        auto found = tablespaces.find(tablespaceName);
        if (found == tablespaces.end())
            found = tablespaces.find(CheckedName(document, tablespaceName));
        if (found != tablespaces.end() && found->second) {
            found->second->InsertTableCode(-1, table);
            table->SetTablespace(found->second);
        }
    }
    const int options = VRKXGetTableStorageOptionsCount(kxTable);
    if (options == 0)
        return;
    // Built first as a probe for comparison. It ends in one of three ways: deleted because the
    // tablespace already has these options, deleted in favour of an equal storage, or handed to
    // the document.
    auto* storage = new CStorage;
    storage->SetStorageKind(TRUE);
    for (int i = 0; i < options; ++i)
        storage->AddOptionValue(-1, Kx(VRKXGetTableDefaultStorageOptionCode(kxTable, i)),
                                Kx(VRKXGetTableDefaultStorageOptionValeur(kxTable, i)));
    // The tablespace's own storage needs no storage of the table.
    CStorage* tablespace = table->GetTablespace();
    CStorage* used = tablespace ? tablespace->GetUsedStorage() : nullptr;
    if (used && used->HasSameOptions(storage)) {
        delete storage;
        return;
    }
    CObList storages;
    document->CollectObjectsOfType(CStorage::kTypeCode, &storages);
    CStorage* same = nullptr;
    for (POSITION pos = storages.GetHeadPosition(); pos && !same;) {
        auto* candidate = static_cast<CStorage*>(storages.GetNext(pos));
        // Tablespaces share this class and type code, so IsStorage keeps them out. Tables with
        // equal options end up sharing one storage object.
        if (candidate->IsStorage() && candidate->HasSameOptions(storage))
            same = candidate;
    }
    if (same) {
        delete storage;
        storage = same;
    } else if (!document->AddObject(storage)) {
        delete storage;
        return;
    }
    table->SetStorage(storage);
    storage->InsertTableCode(-1, table);
}

namespace {

// The name of a foreign key read without one: "FK_" and the table's name,
// then that name and "_1", "_2"... while the model holds a foreign key of
// that name. A candidate longer than the longest code keeps the first
// characters of the previous one and the suffix, exactly that long; when the
// suffix alone would not fit, it is not cut, so that every candidate
// differs and the search ends.
CString FreeForeignKeyName(CMessageDoc* document, const CString& first, LONG maxCodeLength)
{
    CString candidate = first;
    for (int n = 1; document->FindObject(CPatteCle::kTypeCode, candidate); ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        const CString previous = candidate;
        candidate = first + suffix;
        // With a limit of 10 and FK_CUSTOMER taken, FK_CUSTOMER_1 is too long, so the first 8
        // characters and the suffix give FK_CUSTO_1, then FK_CUSTO_2. From _10 on the suffix needs
        // 3 places, and FK_CUST_10 follows FK_CUSTO_9. A limit of 0 never shortens anything.
        if (maxCodeLength > suffix.GetLength() && candidate.GetLength() > maxCodeLength)
            candidate = previous.Left(maxCodeLength - suffix.GetLength()) + suffix;
    }
    return candidate;
}

} // namespace

CPatteCle* CReverseEngineering::ReadForeignKey(int kxTable, int fk, CTable* table, BOOL natstar)
{
    CMessageDoc* document = GetDocument();
    CString name = CheckedName(document, Kx(VRKXGetFKExtAttValue(kxTable, fk, kxkeys::kName, 0)));
    // Looked up before anything is created, so a key whose parent table is absent leaves no trace
    // in the model.
    CTable* referenced = FindTable(document, CheckedName(document, Kx(VRKXGetFKTableRefCode(kxTable, fk))));
    // A reference needs both of its tables.
    if (!referenced)
        return nullptr;
    if (!name.IsEmpty()) {
        if (maxCodeLength > 0 && name.GetLength() > maxCodeLength)
            name = name.Left(maxCodeLength);
    } else if (!natstar) {
        name = FreeForeignKeyName(document, AfxLoadString(kIdsForeignKeyPrefix) + table->GetName(), maxCodeLength);
    }
    VRKXSetFKExtAttValue(kxTable, fk, kxkeys::kName, name.GetString(), 1);
    auto* link = new CPatteCle;
    link->SetName(name);
    // Linked to its tables only after the document accepts it; a refused link is deleted while
    // nothing points to it.
    if (!document->AddObject(link)) {
        delete link;
        return nullptr;
    }
    link->SetFirstEnd(table);
    // The last argument tells the ends apart, 1 for the table holding the key and 2 for the one
    // referred to. A table that refers to itself gets the link twice, once in each role.
    table->InsertReference(-1, link, 1);
    link->SetSecondEnd(referenced);
    referenced->InsertReference(-1, link, 2);

    const int members = VRKXGetFKAttributesCount(kxTable, fk);
    // Referenced columns are used only when KX has one for each member. A key on A and B with none
    // listed pairs A with the first attribute of the parent's primary key and B with the second.
    const BOOL withReferenced = VRKXGetFKRefAttributesCount(kxTable, fk) == members;
    for (int m = 0; m < members; ++m) {
        CString code = Kx(VRKXGetFKAttributeCode(kxTable, fk, m));
        CString referencedCode = withReferenced ? Kx(VRKXGetFKRefAttributeCode(kxTable, fk, m))
                                                : GetKeyItemName(referenced->GetPrimaryKey(), m);
        CAttribut* child = nullptr;
        CAttribut* parent = nullptr;
        if (natstar) {
            FindNatstarCouple(table, referenced, code, referencedCode, &child, &parent);
        } else {
            child = FindItem(document, table, code);
            parent = FindItem(document, referenced, referencedCode);
        }
        // A member with one side unresolved is dropped while the link and its other couples stay.
        if (child && parent)
            link->AddCouple(child, parent);
    }
    if (IsTrue(VRKXGetFKExtAttValue(kxTable, fk, kCascadeKey, 0)))
        link->SetDeletionRule(CPatteCle::kCascade);
    return link;
}

void CReverseEngineering::ReadForeignKeys(BOOL natstar)
{
    CMessageDoc* document = GetDocument();
    // NatStar's attribute names carry their tables' prefixes, found first;
    // its keys show one progress over every table, the others one a table.
    std::optional<CReverseReferences> references;
    std::optional<Progress> whole;
    const int tables = VRKXGetTablesCount();
    if (natstar) {
        references.emplace(state, FALSE);
        // The prefixes must be detected and applied before the first key is read, as the lookups
        // of FindNatstarCouple depend on them.
        references->DetectPrefixes(TRUE);
        references->ApplyPrefixes();
        // Points into a local of this method, so it is set to null again at the end.
        m_pReferences = &*references;
        int total = 0;
        for (int i = 0; i < tables; ++i)
            total += VRKXGetTableFKCount(i);
        whole.emplace(AfxLoadString(kIdsCreatingForeignKeys), total);
    }
    for (int i = 0; i < tables; ++i) {
        const int count = VRKXGetTableFKCount(i);
        if (count == 0)
            continue;
        CTable* table = FindTable(document, CheckedName(document, Kx(VRKXGetTableExtAttValue(i, kxkeys::kName, 0))));
        if (!table)
            continue;
        // Cleared by the mere presence of foreign keys in KX, even if ReadForeignKey then creates
        // none; ReadBack will not rebuild references after that.
        noForeignKey = FALSE;
        std::optional<Progress> own;
        if (!natstar)
            own.emplace(AfxLoadString(kIdsCreatingTableForeignKeys) + table->GetName(), count);
        Progress& progress = natstar ? *whole : *own;
        for (int k = 0; k < count; ++k) {
            progress.Step();
            ReadForeignKey(i, k, table, natstar);
        }
    }
    m_pReferences = nullptr;
}

void CReverseEngineering::FindNatstarCouple(CTable* table, CTable* referenced, CString code, CString referencedCode,
                                            CAttribut** child, CAttribut** parent) const
{
    CMessageDoc* document = GetDocument();
    const BOOL childMarked = m_pReferences && m_pReferences->IsPrefixMarked(table);
    const BOOL parentMarked = m_pReferences && m_pReferences->IsPrefixMarked(referenced);
    // With neither table's prefix marked, the names are ordinary ones and are looked up as in the
    // other sources.
    if (!childMarked && !parentMarked) {
        *child = FindItem(document, table, code);
        *parent = FindItem(document, referenced, referencedCode);
        return;
    }
    // The attribute names carry their table's prefix in place of the other's.
    if (childMarked) {
        // code and referencedCode are copies, so this stays local. The start is replaced by length
        // alone: with prefix CD here and CL on the parent, CLNUM becomes CDNUM for the child, and
        // a referenced CLNUM becomes NUM, then CLNUM again if the parent is marked too.
        const CString prefix = table->GetAttributePrefix();
        code = prefix + code.Mid(prefix.GetLength());
        referencedCode = referencedCode.Mid(prefix.GetLength());
    }
    if (parentMarked)
        referencedCode = referenced->GetAttributePrefix() + referencedCode;
    *child = table->FindAttribute(CheckedName(document, code), TRUE);
    *parent = referenced->FindAttribute(CheckedName(document, referencedCode), TRUE);
}

void CReverseEngineering::ReadViews()
{
    CMessageDoc* document = GetDocument();
    const WORD choice = static_cast<WORD>(GetChoice());
    ReadEach<CVueSQL>(
        document, AfxLoadString(kIdsCreatingTables), VRKXGetVuesCount(),
        [&](int i, CVueSQL** sqlView) { ReadBackView(choice, state, i, sqlView); },
        [&](int i, CVueSQL* sqlView) {
            // A view kept as user SQL holds its text alone; its columns, tables and joins are not
            // broken down.
            if (VRKXIsUserSqlVue(i)) {
                sqlView->SetUserSql(TRUE);
                sqlView->SetSqlText(Kx(VRKXGetCodeSqlVue(i)), FALSE, nullptr);
            } else {
                ReadViewContents(i, sqlView);
            }
            // A stored query of a database file.
            if (kind == kDatabase)
                sqlView->SetQuery(TRUE);
        });
}

void CReverseEngineering::ReadViewContents(int kxView, CVueSQL* sqlView)
{
    const int columns = VRKXGetVueAttributesCount(kxView);
    // Without columns nothing else of the view is read either, neither its check option nor its
    // tables and joins.
    if (columns == 0)
        return;
    CMessageDoc* document = GetDocument();
    Progress progress(AfxLoadString(kIdsCreatingAttributes) + sqlView->GetName(), columns);
    for (int c = 0; c < columns; ++c) {
        progress.Step();
        CAttribut* column = nullptr;
        CString source;
        CString alias;
        ReadBackViewColumn(state, kxView, c, sqlView, &column, source, alias);
        if (!column)
            continue;
        const CString columnName = column->GetName();
        CTable* all = nullptr;
        if (columnName.Find('*') >= 0) {
            // Every column of a table: the table before ".", else the view's first one.
            const int dot = columnName.Find('.');
            const CString tableName = dot >= 0 ? columnName.Left(dot) : Kx(VRKXGetTableFromVue(kxView, 0));
            all = FindTable(document, CheckedName(document, tableName));
            if (all) {
                CString starName;
                // For a table with id 42 the name becomes (42)_*, so it follows the table by id
                // and not by a name CheckNames may still change.
                starName.Format("(%lu)_*", static_cast<unsigned long>(all->GetId()));
                column->SetName(sqlView->QualifyItemName(starName));
            }
        }
        if (!document->AddObject(column)) {
            delete column;
            continue;
        }
        // Linked once the column has its id.
        if (all) {
            column->SetSourceTable(all);
            all->InsertLinkedAttributeCode(-1, column);
        }
        if (!alias.IsEmpty())
            column->RenameShortName(CheckedName(document, alias));
        column->SetTable(sqlView);
        sqlView->InsertAttribute(-1, column);
        if (!source.IsEmpty()) {
            const int dot = source.Find('.');
            // CLIENT.NOM splits at 6 into CLIENT and NOM. A source without a dot, or starting with
            // one, names no table, and the column then stays without an origin.
            CTable* table = dot > 0 ? FindTable(document, CheckedName(document, source.Left(dot))) : nullptr;
            CAttribut* origin = table ? FindItem(document, table, source.Mid(dot + 1)) : nullptr;
            if (origin) {
                column->SetOriginAttribute(origin);
                origin->InsertDerivedColumn(-1, column);
                column->SetSourceTable(table);
                table->InsertLinkedAttributeCode(-1, column);
            }
        }
    }
    const BOOL check = VRKXWithCheckOptionsVue(kxView) != 0;
    // SQL's WITH CHECK OPTION concerns changes made through a view, so such a view cannot stay
    // marked as consultation.
    sqlView->SetCheckOption(check);
    if (check)
        sqlView->SetConsultation(FALSE);

    const int tables = VRKXGetTableVueCount(kxView);
    for (int t = 0; t < tables; ++t) {
        const CString name = Kx(VRKXGetTableFromVue(kxView, t));
        if (name.IsEmpty())
            continue;
        if (CTable* table = FindTable(document, CheckedName(document, name))) {
            table->InsertViewCode(-1, sqlView);
            sqlView->InsertTableCode(-1, table);
        }
    }

    const int joins = VRKXGetJoinVueCount(kxView);
    for (int d = 0; d < joins; ++d) {
        const CString firstTableName = Kx(VRKXGetTableColumnPKJoinVue(kxView, d));
        const CString firstColumnName = Kx(VRKXGetColumnPKJoinVue(kxView, d));
        const CString secondTableName = Kx(VRKXGetTableColumnFKJoinVue(kxView, d));
        const CString secondColumnName = Kx(VRKXGetColumnFKJoinVue(kxView, d));
        CTable* firstTable = FindTable(document, CheckedName(document, firstTableName));
        CAttribut* firstColumn = FindItem(document, firstTable, firstColumnName);
        CTable* secondTable = FindTable(document, CheckedName(document, secondTableName));
        CAttribut* secondColumn = FindItem(document, secondTable, secondColumnName);
        const WORD op = JoinOperator(Kx(VRKXGetOperateurJoinVue(kxView, d)));
        const CString firstAlias = Kx(VRKXGetTableAliasVue(kxView, firstTableName.GetString()));
        // What decides is whether the right-hand side is a known column. ORDERS.CLIENT = CLIENT.ID
        // becomes a join; AGE > 18 finds no column 18 and becomes a selection with operator 2 and
        // the expression 18.
        if (secondColumn) {
            auto* join = new CSqlJointure;
            // An id of 0 stands for a first table or column that was not found; the condition is
            // kept all the same.
            join->m_lFirstTable = firstTable ? firstTable->GetId() : 0;
            join->m_lFirstColumn = firstColumn ? firstColumn->GetId() : 0;
            join->SetFirstAlias(firstAlias);
            // No null test is needed: FindItem returns a column only for a table that is not null.
            join->m_lSecondTable = secondTable->GetId();
            join->m_lSecondColumn = secondColumn->GetId();
            join->SetSecondAlias(Kx(VRKXGetTableAliasVue(kxView, secondTableName.GetString())));
            join->m_wOperator = op;
            sqlView->AddJoin(join);
        } else {
            auto* selection = new CSqlSelection;
            selection->m_lTable = firstTable ? firstTable->GetId() : 0;
            selection->m_lColumn = firstColumn ? firstColumn->GetId() : 0;
            selection->SetAlias(firstAlias);
            selection->SetExpression(secondColumnName);
            selection->m_wOpenParenthesis = static_cast<WORD>(VRKXGetLPVue(kxView, d));
            selection->m_wCloseParenthesis = static_cast<WORD>(VRKXGetRPVue(kxView, d));
            const CString logical = Kx(VRKXGetOperateurLogiqueVue(kxView, d));
            // Only OR is stored, in the case KX gives it; AND and anything else become an empty
            // operator.
            selection->SetLogicalOperator(logical.CompareNoCase("OR") == 0 ? logical : CString());
            selection->m_wOperator = op;
            sqlView->AddSelection(selection);
        }
    }
}

void CReverseEngineering::ReadRules()
{
    const int count = VRKXGetReglesCount();
    Progress progress(AfxLoadString(kIdsCreatingRules), count);
    for (int i = 0; i < count; ++i) {
        progress.Step();
        CRegleGestion* rule = nullptr;
        ReadBackRule(state, i, &rule);
    }
}

void CReverseEngineering::DerivePrimaryKeys()
{
    CMessageDoc* document = GetDocument();
    CObList tables;
    // These are the document's tables, not KX's, so keys from ReadPrimaryKey are already on them
    // and those tables are passed over.
    document->CollectObjectsOfType(CTable::kTypeCode, &tables);
    Progress progress(AfxLoadString(kIdsCreatingPrimaryKeys), static_cast<int>(tables.GetCount()));
    for (POSITION pos = tables.GetHeadPosition(); pos;) {
        progress.Step();
        auto* table = static_cast<CTable*>(tables.GetNext(pos));
        if (table->GetPrimaryKey())
            continue;
        CIndex* unique = nullptr;
        int uniques = 0;
        for (int p = table->GetFirstIndexPos(); p >= 0;) {
            CIndex* index = table->GetNextIndex(p);
            if (index && index->IsUnique()) {
                unique = index;
                ++uniques;
            }
        }
        // With two or more unique indexes none is taken.
        if (uniques != 1)
            continue;
        CString name = AfxLoadString(kIdsPrimaryKeyPrefix) + table->GetName();
        if (maxCodeLength > 0 && name.GetLength() > maxCodeLength)
            name = name.Left(maxCodeLength);
        auto* key = new CClePrimaire;
        key->SetName(table->QualifyItemName(name));
        if (!document->AddObject(key)) {
            delete key;
            continue;
        }
        // The key takes the index's columns in the index's order, and each accepted attribute is
        // marked as in ReadPrimaryKey.
        for (int p = unique->GetFirstColumnPos(); p >= 0;) {
            CAttribut* attribute = unique->GetNextAttribute(p);
            if (attribute && key->InsertAttribute(-1, attribute) >= 0)
                attribute->SetPrimaryKey(key);
        }
        key->SetTable(table, FALSE);
        table->SetPrimaryKey(key, TRUE);
        // Last, because the index is rebuilt from the key, which must have its attributes and
        // table by then.
        AttachIndexToKey(unique, key);
    }
}
