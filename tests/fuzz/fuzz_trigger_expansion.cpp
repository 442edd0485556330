// Reads arbitrary bytes as a DBMS driver file, then generates the triggers
// of a small model with it in memory: every "Triggers" section and every
// code item is expanded over tables that are parents, children or both.
// Nothing may crash or hang, however the driver's texts name each other.

#include "dbgen/triggers/GenerationTriggers.h"
#include "diagram/VuePartielle.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Archive.h"
#include "platform/core/DataTypes.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

CTable* AddTable(CMessageDoc& doc, const char* name, std::vector<CAttribut*>& attributes, int count)
{
    auto* table = new CTable;
    table->SetName(name);
    doc.AddObject(table);
    table->SetGeneratedName(name);
    auto* key = new CClePrimaire;
    key->SetName(CString(name) + ".PK");
    doc.AddObject(key);
    key->SetTable(table, FALSE);
    table->SetPrimaryKey(key, TRUE);
    for (int i = 0; i < count; ++i) {
        auto* attribute = new CAttribut;
        CString shortName;
        shortName.Format("A%d", i);
        attribute->SetName(CString(name) + "." + shortName);
        attribute->SetLength(10);
        attribute->SetDataType(kDataTypeCharacter + static_cast<DWORD>(i));
        doc.AddObject(attribute);
        table->InsertAttribute(-1, attribute);
        attribute->SetTable(table);
        attribute->SetGeneratedName(shortName);
        key->InsertAttribute(-1, attribute);
        attribute->SetPrimaryKey(key);
        attributes.push_back(attribute);
    }
    return table;
}

void Link(CMessageDoc& doc, CTable* child, CTable* parent, CAttribut* foreignKey, CAttribut* referenced, LONG rule)
{
    auto* link = new CPatteCle;
    link->SetName("FK");
    doc.AddObject(link);
    link->SetFirstEnd(child);
    link->SetSecondEnd(parent);
    child->InsertReference(-1, link, 1);
    parent->InsertReference(-1, link, 2);
    link->AddCouple(foreignKey, referenced);
    link->SetDeletionRule(rule);
    link->SetNullAllowed(rule == CPatteCle::kSetNull);
}

// A chain of three tables, each the parent of the next, and a user trigger on the first.
CMessageDoc& Model()
{
    static CMessageDoc* doc = [] {
        auto* made = new CMessageDoc;
        made->SetModelKind(CMessageDoc::kLogical);
        auto* main = new CVuePartielle("MODELE");
        main->SetId(1);
        made->AddSubModel(main);
        std::vector<CAttribut*> a, b, c;
        CTable* first = AddTable(*made, "T1", a, 2);
        CTable* second = AddTable(*made, "T2", b, 2);
        CTable* third = AddTable(*made, "T3", c, 1);
        Link(*made, second, first, b[1], a[0], CPatteCle::kCascade);
        Link(*made, third, second, c[0], b[0], CPatteCle::kSetNull);
        auto* rule = new CRegleGestion;
        rule->SetName("TRG");
        rule->SetImplementationKind(CRegleGestion::kUserTrigger);
        made->AddObject(rule);
        CMessageObject* leg = new CPatteRegle;
        BOOL reuse = FALSE;
        ConnectLink(leg, rule, first, reuse);
        return made;
    }();
    return *doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; }), true);
    (void)quiet;
    CMessageDoc& doc = Model();
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load, 512);
    CDriverSGBD driver;
    try {
        driver.Serialize(ar);
    } catch (const CException&) {
        return 0; // refusing a corrupt file is the reader's own test
    }
    CGenerationTriggers generation;
    generation.m_pDocument = &doc;
    generation.m_pDriver = &driver;
    generation.m_bInMemory = 1;
    generation.m_strDatabaseName = "MODELE";
    generation.m_strOutputPath = "/tmp/MODELE_T.SQL";
    doc.CollectObjectsOfType(CTable::kTypeCode, &generation.m_tables);
    try {
        generation.WriteSection(8, 83, 12367);
        generation.GenerateTables();
        generation.WriteSection(8, 84, 12375);
        (void)generation.ExpandedSection(8, 92, 12376);
    } catch (const CException&) {
        // A driver text the expansion refuses ends the run, as it should.
    }
    return 0;
}
