// Reads arbitrary bytes as a DBMS driver file and expands every section it
// holds over a small logical model, with each kind of object current, then
// writes the texts as a script would (case and code page options from the
// input); the trigger generation then writes the model's triggers with it in
// memory, its sections and code items expanded by its own expansion. Unknown
// variables and driver texts that call each other end the expansion as they
// end a run; nothing may crash, hang or grow without bound.

#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "dbgen/triggers/GenerationTriggers.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The model every input is expanded over: two tables joined by a foreign
// key, attributes of each family with bounds, values and a default, a key,
// an index, a check rule, a view, a tablespace with options and a user type.
struct Model {
    CMessageDoc doc;
    CTable* parent = nullptr;
    CTable* child = nullptr;
    std::vector<CAttribut*> attributes;
    CIndex* index = nullptr;
    CPatteCle* link = nullptr;
    CRegleGestion* rule = nullptr;
    CVueSQL* view = nullptr;
    CStorage* tablespace = nullptr;
    CUserType* type = nullptr;

    CTable* Table(const char* name)
    {
        auto* table = new CTable;
        table->SetName(name);
        doc.AddObject(table);
        table->SetGeneratedName(name);
        table->SetLibelle("Libellé */ d'été");
        return table;
    }
    CAttribut* Attribute(CTable* table, const char* name, DWORD type)
    {
        auto* attribute = new CAttribut;
        attribute->SetName(table->GetName() + "." + name);
        doc.AddObject(attribute);
        table->InsertAttribute(-1, attribute);
        attribute->SetTable(table);
        attribute->SetDataType(type);
        attribute->SetLength(10);
        attribute->SetGeneratedName(name);
        attribute->SetLibelle("Nom 'VR:TABLE'");
        attribute->SetMinValue("A'B");
        attribute->SetMaxValue("1; DROP");
        attribute->SetDefaultValue("0");
        attribute->AddCodedValue(new CValeurCodee("V'", "Valeur"));
        attributes.push_back(attribute);
        return attribute;
    }

    Model()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        parent = Table("PARENT");
        CAttribut* key = Attribute(parent, "ID", 370);
        key->SetCounter(TRUE);
        key->SetMandatory(TRUE);
        Attribute(parent, "NOM", 365);
        Attribute(parent, "JOUR", 376);
        auto* primaryKey = new CClePrimaire;
        primaryKey->SetName("PARENT.PK_PARENT");
        doc.AddObject(primaryKey);
        primaryKey->SetTable(parent, FALSE);
        parent->SetPrimaryKey(primaryKey, TRUE);
        primaryKey->InsertAttribute(-1, key);
        key->SetPrimaryKey(primaryKey);
        primaryKey->SetGeneratedName("PK_PARENT");

        index = new CIndex;
        index->SetName("PARENT.IDX");
        doc.AddObject(index);
        index->SetTable(parent, FALSE);
        parent->InsertIndex(-1, index);
        index->InsertColumn(-1, attributes[1], 0);
        index->SetGeneratedName("IDX");

        child = Table("CHILD");
        CAttribut* foreignKey = Attribute(child, "ID_PARENT", 370);
        link = new CPatteCle;
        link->SetName("FK_PARENT");
        doc.AddObject(link);
        link->SetFirstEnd(child);
        link->SetSecondEnd(parent);
        child->InsertReference(-1, link, 1);
        parent->InsertReference(-1, link, 2);
        link->AddCouple(foreignKey, key);
        link->SetGeneratedName("FK_PARENT");

        rule = new CRegleGestion;
        rule->SetName("R");
        doc.AddObject(rule);
        rule->SetGeneratedName("R");
        rule->SetImplementationKind(CRegleGestion::kCheck);
        rule->SetConceptualText("Une règle */ longue\r\nsur deux lignes", FALSE, nullptr, FALSE);

        view = new CVueSQL;
        view->SetName("V");
        doc.AddObject(view);
        view->SetGeneratedName("V");
        view->SetUserSql(TRUE);
        view->SetSqlText("SELECT * FROM PARENT", FALSE, nullptr);

        tablespace = new CStorage;
        tablespace->SetName("TS");
        doc.AddObject(tablespace);
        tablespace->SetStorageKind(FALSE);
        tablespace->SetGeneratedName("TS");
        tablespace->AddOptionValue(-1, "SIZE", "");
        tablespace->AddOptionValue(-1, "<X>", "Y");
        parent->SetTablespace(tablespace);

        type = new CUserType;
        type->m_wCode = 1;
        type->m_strName = "T";
        type->SetGeneratedName("T");
        type->m_wDataType = 372;
        type->m_strMinimum = "x";
        type->m_codedValues.AddTail(new CValeurCodee("1", "Un"));
        doc.GetUserTypes()->AddType(type);
        attributes[2]->SetUserType(1);
    }
};

Model& TheModel()
{
    static Model model;
    return model;
}

// The script's bytes are made, then dropped: an input's texts may add up to
// far more than memory holds.
class Discard : public CMemFile {
public:
    void Write(const void*, UINT count) override { written += count; }
    long long written = 0;
};

// The triggers of both tables, the child's references walked for every kind.
void GenerateTriggers(Model& model, CDriverSGBD& driver, std::uint8_t options)
{
    CGenerationTriggers generation;
    generation.m_pDocument = &model.doc;
    generation.m_pDriver = &driver;
    generation.m_bInMemory = 1;
    generation.m_bAnsi = options & 1;
    generation.m_bUpperCase = (options >> 1) & 1;
    generation.m_bDrops = (options >> 2) & 1;
    generation.m_strDatabaseName = "BASE";
    generation.m_strOutputPath = "/tmp/BASE_T.SQL";
    model.link->SetNullAllowed((options >> 3) & 1);
    model.link->SetDeletionRule(1 + (options >> 4) % 3);
    generation.m_tables.AddTail(model.parent);
    generation.m_tables.AddTail(model.child);
    try {
        generation.WriteSection(8, 83, 12367);
        generation.GenerateTables();
        generation.WriteSection(8, 84, 12375);
        (void)generation.ExpandedSection(8, 92, 12376);
    } catch (const CException&) {
        // Refused texts and the memory limit end the generation, as they end a run.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MessageBoxHandler silent = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    (void)silent;
    Model& model = TheModel();
    CDriverSGBD driver;
    {
        CMemFile file(std::vector<BYTE>(data, data + size));
        CArchive ar(&file, CArchive::load, 512);
        try {
            driver.Serialize(ar);
        } catch (const CException&) {
            return 0;
        }
    }
    const std::uint8_t options = size > 0 ? data[size - 1] : 0;
    GenerateTriggers(model, driver, options);

    CTransformationMLDMPD run;
    run.m_pDocument = &model.doc;
    run.m_pDriver = &driver;
    auto* main = new Discard;
    auto* rules = new Discard;
    run.m_pMainFile = main;
    run.m_pRulesFile = rules;
    run.CreateVariableList();
    run.m_options.Ansi = options & 1;
    run.m_options.UpperCase = (options >> 1) & 1;
    run.m_options.CreateUserTypes = (options >> 2) & 1;
    run.m_options.CreateStorages = run.m_options.CreateTablespaces = (options >> 3) & 1;
    run.m_options.DeclarativeConstraints = (options >> 4) & 1;
    run.m_bReferenceMode = (options >> 5) & 1;

    long long work = 0;
    // Each context in turn, as the emission steps set them.
    const auto contexts = {0, 1, 2, 3, 4, 5};
    for (int context : contexts) {
        run.m_pTable = context == 4 ? nullptr : context == 1 ? model.child : model.parent;
        run.m_pAttribute = context < 2 ? model.attributes[context] : context == 3 ? model.attributes[2] : nullptr;
        run.m_pForeignKey = context == 1 ? model.link : nullptr;
        run.m_pIndex = context == 2 ? model.index : nullptr;
        run.m_pRule = run.m_pProcedure = context == 3 ? model.rule : nullptr;
        run.m_pView = context == 3 ? model.view : nullptr;
        run.m_pTablespace = context == 4 ? model.tablespace : nullptr;
        run.m_pUserType = context == 5 ? model.type : nullptr;
        run.m_pValue = nullptr;
        for (int list = 0; list < CDriverSGBD::kSectionListCount; ++list) {
            const CObList* sections = driver.GetSectionList(list);
            for (POSITION pos = sections ? sections->GetHeadPosition() : nullptr; pos;) {
                const auto* section = static_cast<const CBlocDriverSGBD*>(sections->GetNext(pos));
                // Each statement is bounded by the expansion; so much text is enough for one input.
                if (work > (8 << 20))
                    return 0;
                try {
                    CString text = run.ExpandedSection(list, section->GetSectionId(), section->GetLabelId());
                    run.Write(text, list == 7);
                } catch (const CException&) {
                    // An unknown or endless variable ends the run, as it ends a generation.
                }
                work += run.m_nExpandedBytes + section->GetText().GetLength();
            }
        }
    }
    (void)run.FormatComment(model.rule);
    return 0;
}
