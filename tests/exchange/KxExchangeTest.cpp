// The physical model and KX: what a hand-over puts there (golden dumps), and
// what the read-back makes of KX's objects, for a plug-in's changes and for
// a reverse run. VANDREL_UPDATE_FIXTURES=1 writes the golden dumps again.

#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "document/UserTypes.h"
#include "exchange/KxExchange.h"
#include "foundation/PathUtilities.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Storage.h"
#include "objects/relational/VueSQL.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/DataTypes.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/TextIds.h"
#include "records/ModelOptions.h"
#include "records/OptionsAffichage.h"
#include "support/TestSupport.h"
#include "support/kx/KxDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace vtest;

// The generator choice whose extended attributes are handed over. The model also stores values
// under choice 3, so that a mix-up of the two shows in the dump or in the counts.
constexpr WORD kMagic = 2;
constexpr UINT kProgressText = 38037;

std::string S(const CString& text) { return std::string(text.GetString()); }
// Turns a null text into an empty one, since building a std::string from null is undefined. An
// expectation of "" therefore holds both for a key without a value and for one with an empty
// value.
std::string Kx(const char* text) { return text ? std::string(text) : std::string(); }

// Works on list 0 and leaves it current. Documents are deleted by handle, 0 to 3, whether or not
// they exist, so a test that reaches handle 4 has to remove that document itself.
void EmptyKx()
{
    VRKXSetCurrentListe(0);
    VRKXDeleteAllTables();
    VRKXDeleteAllExtTypes();
    VRKXDeleteAllVues();
    VRKXDeleteAllRegles();
    VRKXDeleteAllTablespaces();
    for (int document = 0; document < 4; ++document)
        VRKXDeleteDocument(document);
}

// KX is one for the whole process: every test starts and ends with it empty.
class KxExchange : public ::testing::Test {
protected:
    void SetUp() override { EmptyKx(); }
    void TearDown() override { EmptyKx(); }
    IsolatedSettings settings;
};

// Compares a dump with its stored file byte for byte. The environment variable is tested for
// presence, not for its value. When it is set, the file is written first and then read back, so
// the comparison passes and the new text has to be checked by eye.
void ExpectGolden(const std::string& name, const std::string& dump)
{
    const std::string path = std::string(VANDREL_TEST_DATA_DIR) + "/exchange/kx/" + name;
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        WriteAll(path, dump);
    const std::vector<unsigned char> golden = ReadAll(path);
    EXPECT_EQ(std::string(golden.begin(), golden.end()), dump) << path;
}

CExtendedAttributeItem* Ext(const char* value) { return Extended(value); }

// COMMANDE comes first and refers to CLIENT; ADRESSE is made of RUE and
// VILLE; the table's triggers: CREATE locked ("T"), WRITE "t" (not locked).
// Magic (choice 2) is the document's target; choice 3's values stay home.
struct HandoverModel {
    CMessageDoc doc;
    // These pointers are shortcuts to objects reached through doc, and nothing here deletes them.
    // Tests use them to check that a rename or an undo keeps the same object instead of replacing
    // it.
    CVuePartielle* sub = nullptr;
    CUserType* code = nullptr;
    CTable* commande = nullptr;
    CTable* client = nullptr;
    CAttribut* num = nullptr;
    CAttribut* clientNum = nullptr;
    CAttribut* adresse = nullptr;
    CAttribut* clientId = nullptr;
    CAttribut* nom = nullptr;
    CPatteCle* link = nullptr;
    CIndex* date = nullptr;

    HandoverModel()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        doc.SetInteractive(FALSE);
        sub = new CVuePartielle("HANDOVER");
        sub->SetId(1);
        doc.AddSubModel(sub);
        doc.SetCurrentSubModelCode(1);
        doc.SetGeneratorChoice(kMagic);
        // The stored directory differs from the program's and ends in a backslash, so the
        // hand-over test can tell which of the two won and that the text is passed on unchanged.
        doc.SetGeneratorOption(kMagic, 503, Ext("/stored/dir\\"));
        doc.SetGeneratorOption(kMagic, 7, Ext("document value"));
        doc.SetGeneratorOption(3, 8, Ext("other target"));

        code = new CUserType;
        code->m_wCode = 1;
        code->m_strName = "T_CODE";
        code->m_strLabel = "Code à huit";
        code->m_wDataType = static_cast<WORD>(kDataTypeCharacter + 1);
        code->m_strLength = "8";
        code->m_wStable = 1;
        code->m_wMultiValued = 1;
        code->m_wValueCount = 4;
        code->m_codedValues.AddTail(new CValeurCodee("X", "ix"));
        code->m_codedValues.AddTail(new CValeurCodee("Y", "igrec"));
        code->SetExtAttribute(kMagic, 10, Ext("type magic"));
        code->SetExtAttribute(3, 11, Ext("type other"));
        // AddType returns the type to use from here on, so the member is set again from its result
        // before other code relies on it.
        code = doc.GetUserTypes()->AddType(code);
        auto* empty = new CUserType;
        // Code 2 is left out on purpose to separate codes from KX handles: codes 1 and 3 become
        // handles 0 and 1.
        empty->m_wCode = 3;
        empty->m_strName = "T_VIDE";
        doc.GetUserTypes()->AddType(empty);
        doc.GetUserTypes()->SetLastCode(3);

        // Created before CLIENT, so it gets KX handle 0 and its foreign key names a table that has
        // not had its turn yet.
        commande = AddTable(doc, "COMMANDE");
        commande->SetAlias("CMD");
        commande->SetLibelle("Commandes");
        commande->SetText("texte libre");
        commande->SetAnnotation("note");
        commande->SetAttributePrefix("CMD_");
        commande->SetExtendedAttribute(kMagic, 50, Ext("table magic"));
        // Key 304 locks the text under 300, and 305 locks the one under 301. A lock counts when it
        // is exactly an upper-case T, so of these two texts "MON TRIGGER" survives and "ANCIEN"
        // does not.
        commande->SetExtendedAttribute(kMagic, 304, Ext("T"));
        commande->SetExtendedAttribute(kMagic, 300, Ext("MON TRIGGER"));
        commande->SetExtendedAttribute(kMagic, 305, Ext("t"));
        commande->SetExtendedAttribute(kMagic, 301, Ext("ANCIEN"));
        commande->SetExtendedAttribute(3, 51, Ext("table other"));
        num = AddAttribute(doc, commande, "NUM", 6);
        num->SetDataType(kDataTypeInteger);
        num->SetMandatory(TRUE);
        num->SetAlias("N");
        num->SetLibelle("Numéro");
        num->SetFormat("999999");
        num->SetDefaultValue("1");
        num->SetMinValue("1");
        num->SetMaxValue("999999");
        num->SetCaseSensitive(TRUE);
        num->SetExtendedAttribute(kMagic, 20, Ext("attribute magic"));
        clientNum = AddAttribute(doc, commande, "CLIENT_NUM", 8);
        clientNum->SetDataType(kDataTypeCharacter + 1);
        // The attribute carries the type's code, and the values added below repeat the type's own
        // list, X and Y.
        clientNum->SetUserType(code->m_wCode);
        clientNum->SetRepeated(TRUE);
        clientNum->SetOccurrences(3);
        clientNum->AddCodedValue(new CValeurCodee("X", "ix"));
        clientNum->AddCodedValue(new CValeurCodee("Y", "igrec"));
        // A composite attribute has no KX attribute of its own, hence the index -1 expected after
        // the hand-over. The next two attributes name it as their parent.
        adresse = AddAttribute(doc, commande, "ADRESSE", 0);
        AddAttribute(doc, commande, "RUE", 30, adresse);
        AddAttribute(doc, commande, "VILLE", 30, adresse);
        CClePrimaire* key = AddKey(doc, commande, {num});
        key->SetExtendedAttribute(kMagic, 30, Ext("key magic"));
        // The key's index is made before IDX_NUM_DESC, and the hand-over test expects KX number 1
        // for the latter. Adding or moving an index here changes that number and the golden dump.
        key->CreateIndex();
        date = AddIndex(doc, commande, "IDX_NUM_DESC", {num}, 0);
        date->SetUnique(TRUE);
        date->SetExtendedAttribute(kMagic, 40, Ext("index magic"));

        client = AddTable(doc, "CLIENT");
        clientId = AddAttribute(doc, client, "ID", 8);
        clientId->SetDataType(kDataTypeCharacter + 1);
        nom = AddAttribute(doc, client, "NOM", 40);
        AddKey(doc, client, {clientId});
        CIndex* alternate = AddIndex(doc, client, "AK_NOM", {nom});
        // An alternate key is an index with this mark that is also unique. The read-back of a KX
        // alternate key has to set both again.
        alternate->SetAlternateKey(TRUE);
        alternate->SetUnique(TRUE);

        // The couple joins CLIENT_NUM to CLIENT's key attribute ID, two character attributes of
        // length 8.
        link = AddLink(doc, commande, client, {{clientNum, clientId}}, "FK_CLIENT");
        link->SetMandatory(TRUE);
        link->CreateIndex();
        // The tables need figures in the sub-model because the read-back tests ask which figure
        // was marked for refresh.
        sub->AddFigure(commande, FALSE);
        sub->AddFigure(client, FALSE);
    }

    // Runs the whole hand-over: user types, then tables, then the generation document. Starting
    // from an empty KX, COMMANDE ends up as table 0 and CLIENT as table 1. The tests use these
    // numbers literally, so the order in which the constructor adds the tables matters to them.
    void HandOver(CDiagramState& state)
    {
        HandOverUserTypes(&state, kProgressText);
        HandOverTables(&state, kProgressText);
        CreateGenerationDocument(&state, kProgressText);
    }

    // Saves the document and returns its bytes up to the closing record. Comparing two results
    // covers the whole saved model, including parts no single expectation looks at. Each call
    // writes to the same file name, so a test keeps the returned bytes and not the path.
    std::vector<unsigned char> Saved(const TempDir& dir)
    {
        const std::string path = dir.File("handover.mlr");
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return ModelBytesBeforeClosingRecord(ReadAll(path), "handover");
    }
};

// --- Hand-over --------------------------------------------------------------------------------

TEST_F(KxExchange, HandingTheModelOverGivesTheGoldenDump)
{
    HandoverModel model;
    CDiagramState view(&model.doc);
    model.HandOver(view);
    ExpectGolden("handover.txt", KxDump());

    // What the model keeps of the hand-over.
    EXPECT_EQ(model.commande->GetExchangeHandle(), 0);
    EXPECT_EQ(model.client->GetExchangeHandle(), 1);
    EXPECT_EQ(model.adresse->GetKxIndex(), -1); // composite: its components go
    EXPECT_EQ(model.num->GetKxIndex(), 0);
    EXPECT_EQ(model.commande->GetPrimaryKey()->GetKxMark(), 0);
    // The number 1 comes from the order of the indexes on COMMANDE, where the primary key's index
    // was created first.
    EXPECT_EQ(model.date->GetKxNumber(), 1);
    EXPECT_EQ(model.code->m_dwExchangeHandle, 0u);
    EXPECT_EQ(model.doc.GetExchangeDocument(), 0);
    // The stored directory replaced the program's.
    EXPECT_EQ(Kx(VRKXGetDocumentExtAttValue(0, 503, 0)), "/stored/dir\\");
    // The locked CREATE text stays, the others are regenerated (empty without a driver).
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(0, 300, 0)), "MON TRIGGER");
    // The text was "ANCIEN" under a lower-case lock. It is regenerated, and with no driver to
    // supply a text the result is empty.
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(0, 301, 0)), "");
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(0, 302, 0)), "");
}

TEST_F(KxExchange, AForeignKeyToATableNotYetHandedOverCreatesItWithItsCodeOnly)
{
    HandoverModel model;
    // Hands over one table and returns its KX handle. The first flag asks for trigger texts, the
    // second for those of every event instead of the ones the table's references need.
    ASSERT_EQ(HandOverTable(kMagic, model.commande, FALSE, FALSE), 0);
    ASSERT_EQ(VRKXGetTablesCount(), 2);
    EXPECT_EQ(Kx(VRKXGetFKTableRefCode(0, 0)), "CLIENT");
    EXPECT_EQ(VRKXFindIndexTable("CLIENT"), 1);
    // The code is a standard value, so it doesn't count here: -1 means that no key of the extended
    // kind exists.
    EXPECT_EQ(VRKXGetFirstTableExtAttKey(1), -1); // no extended value
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(1, 1, 0)), "CLIENT");
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(1, 2, 0)), "");
    EXPECT_EQ(VRKXGetTableAttributesCount(1), 0);
    // Its own turn fills the same KX table.
    EXPECT_EQ(HandOverTable(kMagic, model.client, FALSE, FALSE), 1);
    EXPECT_EQ(VRKXGetTablesCount(), 2);
    EXPECT_EQ(VRKXGetTableAttributesCount(1), 2);
    // Without triggers asked, no trigger key is written.
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(0, 301, 0)), "ANCIEN");
}

TEST_F(KxExchange, TheSalesModelHandsOverAsItsGoldenDump)
{
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    TempDir dir;
    const std::string copy = dir.File("ventes.mlr");
    const std::vector<unsigned char> bytes = ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr");
    // The model is opened from a copy in a temporary directory, so the stored test file is never
    // the one being worked on.
    WriteAll(copy, std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(doc.OnOpenDocument(copy.c_str()));
    CDiagramState view(&doc);
    HandOverUserTypes(&view, kProgressText);
    HandOverTables(&view, kProgressText);
    ExpectGolden("ventes.txt", KxDump());
}

// A driver whose triggers are markers: "+" and the trigger's name.
CDriverSGBD* MarkerDriver()
{
    auto* driver = new CDriverSGBD;
    driver->CreateDefaultSections();
    for (const auto& [id, text] : {std::pair<WORD, const char*>{93, "<VR:TABLE:"}, {94, "/VR:TRIGGER>"},
                                   {89, "TI_VR:TABLE"}, {90, "TU_VR:TABLE"}, {91, "TD_VR:TABLE"},
                                   {85, "-VR:TRIGGER"}, {86, "+VR:TRIGGER"}, {87, "+VR:TRIGGER"},
                                   {88, "+VR:TRIGGER"}}) {
        // A section that the defaults already hold has its text replaced. Adding a second one with
        // the same number would leave two candidates for one lookup.
        if (CBlocDriverSGBD* existing = driver->FindSection(8, id)) {
            existing->SetText(text);
        } else {
            auto* section = new CBlocDriverSGBD(id, 0);
            section->SetText(text);
            driver->AddSection(8, section);
        }
    }
    return driver;
}

TEST_F(KxExchange, TriggerTextsAreRegeneratedUnlessTheirLockIsExactlyT)
{
    HandoverModel model;
    // SetTargetDriver hands back the driver it replaces and the caller deletes it. Deleting null
    // is harmless in C++ if there was none.
    delete model.doc.SetTargetDriver(MarkerDriver());
    // Without a plug-in loaded, the triggers name the tables by their generated names.
    model.commande->SetGeneratedName("COMMANDE");
    model.client->SetGeneratedName("CLIENT");
    // CREATE locked "T" keeps its text, WRITE locked "t" and DELETE unlocked are made again.
    ASSERT_EQ(HandOverTable(kMagic, model.commande, TRUE, TRUE), 0);
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(0, 300, 0)), "MON TRIGGER");
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(0, 301, 0)), "+TU_COMMANDE");
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(0, 302, 0)), "+TD_COMMANDE");
    // Without every event, only those the table's references need: CLIENT is
    // referenced (deletion, modification), never referencing (no insertion).
    model.client->SetExtendedAttribute(kMagic, 300, Ext("OLD CREATE"));
    // The handle is 1 because handing over COMMANDE already created CLIENT as the target of its
    // foreign key.
    ASSERT_EQ(HandOverTable(kMagic, model.client, TRUE, FALSE), 1);
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(1, 300, 0)), "");
    EXPECT_EQ(Kx(VRKXGetTableExtAttValue(1, 302, 0)), "+TD_CLIENT");
}

TEST_F(KxExchange, TheGenerationDocumentNamesTheProgramsDirectoryAndUserTypesStartAfresh)
{
    HandoverModel model;
    // With the stored options gone, nothing replaces the program's directory under key 503, so
    // that default becomes visible.
    model.doc.DeleteGeneratorOptions(kMagic);
    // The directory is configured without a final slash, and the document's value is expected to
    // have one.
    ASSERT_TRUE(SetConfiguredDirectory(0, "/opt/vandrel"));
    CDiagramState view(&model.doc);
    const int d = CreateGenerationDocument(&view, kProgressText);
    EXPECT_EQ(Kx(VRKXGetDocumentExtAttValue(d, 503, 0)), "/opt/vandrel/");
    EXPECT_EQ(model.doc.GetExchangeDocument(), d);

    // KX's former user types go; choice 0 hands no extended attribute over.
    VRKXCreateExtType();
    model.doc.SetGeneratorChoice(0);
    HandOverUserTypes(&view, kProgressText);
    // Two and not three: the blank type created above was removed first, which also lets T_CODE
    // start again at handle 0.
    ASSERT_EQ(VRKXGetExtTypesCount(), 2);
    EXPECT_EQ(Kx(VRKXGetExtTypeExtAttValue(0, 1, 0)), "T_CODE");
    EXPECT_EQ(Kx(VRKXGetExtTypeExtAttValue(1, 1, 0)), "T_VIDE");
    EXPECT_EQ(VRKXGetFirstExtTypeExtAttKey(0), -1);
    // An empty map leaves KX without types.
    model.doc.GetUserTypes()->DeleteAll();
    HandOverUserTypes(&view, kProgressText);
    EXPECT_EQ(VRKXGetExtTypesCount(), 0);
}

// --- Read-back after a plug-in ----------------------------------------------------------------

TEST_F(KxExchange, NothingMarkedReadsNothingBack)
{
    HandoverModel model;
    TempDir dir;
    // Taken before the hand-over, so the comparison at the end also shows that handing over leaves
    // no trace in the saved model.
    const std::vector<unsigned char> before = model.Saved(dir);
    CDiagramState view(&model.doc);
    model.HandOver(view);
    // A change KX holds but does not mark is not taken.
    VRKXSetTableExtAttValue(0, 1, "AUTRE", 1);
    model.doc.BeginUndo(static_cast<WORD>(kUndoTableL4G));
    ReadBackModifiedTables(&view);
    model.doc.EndUndo(static_cast<WORD>(kUndoTableL4G));
    // Either there is no undo block or its label is 0: an undo bracket in which nothing changed
    // must not leave the user a step to revert.
    EXPECT_EQ(model.doc.GetUndoBlock() ? model.doc.GetUndoBlock()->GetLabel() : 0, 0);
    EXPECT_EQ(model.Saved(dir), before);
}

TEST_F(KxExchange, AMarkedTableIsRenamedWithItsItemsAndOneUndoRevertsIt)
{
    HandoverModel model;
    CDiagramState view(&model.doc);
    model.HandOver(view);
    TempDir dir;
    // Taken after the hand-over and before the first change in KX, this is the state the single
    // undo has to restore.
    const std::vector<unsigned char> before = model.Saved(dir);

    VRKXSetTableModified(0, 1);
    VRKXSetTableExtAttValue(0, 1, "commandes", 1); // the logical rules upper-case names
    // Longer than a label may be: the 120 characters are cut to 100.
    VRKXSetTableExtAttValue(0, 3, std::string(120, 'L').c_str(), 1);
    VRKXSetTableExtAttValue(0, 50, "", 0);
    VRKXSetTableExtAttValue(0, 60, "new value", 0);
    // The attribute itself is not marked as modified. The mark on its table is enough for its
    // values to be read back.
    VRKXSetAttributeExtAttValue(0, 0, 1, "NUMERO", 1);
    VRKXSetAttributeExtAttValue(0, 0, 21, "attribute new", 0);
    model.doc.BeginUndo(static_cast<WORD>(kUndoTableL4G));
    ReadBackModifiedTables(&view);
    model.doc.EndUndo(static_cast<WORD>(kUndoTableL4G));

    EXPECT_EQ(S(model.commande->GetName()), "COMMANDES");
    // The lookup by name has to follow the rename. A stale entry would make the table impossible
    // to find under its new name.
    EXPECT_EQ(model.doc.FindObject(CTable::kTypeCode, "COMMANDES"), model.commande);
    EXPECT_EQ(model.commande->GetLibelle().GetLength(), 100);
    // Items carry their table's name as a prefix, so renaming the table renames them too. The
    // primary key goes further and becomes PK_COMMANDES although KX was given no new key name,
    // while IDX_NUM_DESC keeps its own part.
    EXPECT_EQ(S(model.num->GetName()), "COMMANDES.NUMERO");
    EXPECT_EQ(S(model.clientNum->GetName()), "COMMANDES.CLIENT_NUM");
    EXPECT_EQ(S(model.commande->GetPrimaryKey()->GetName()), "COMMANDES.PK_COMMANDES");
    EXPECT_EQ(S(model.date->GetName()), "COMMANDES.IDX_NUM_DESC");
    // The extended attributes of the choice are KX's, the other choice's stay.
    CObArray magic;
    // The array is indexed by key: the value of key 60 sits at position 60, so the array needs at
    // least 61 slots.
    model.commande->GetExtendedAttributes(kMagic, &magic);
    ASSERT_GT(magic.GetSize(), 60);
    EXPECT_EQ(S(static_cast<CExtendedAttributeItem*>(magic[60])->GetValue()), "new value");
    EXPECT_EQ(S(static_cast<CExtendedAttributeItem*>(magic[300])->GetValue()), "MON TRIGGER");
    CObArray other;
    model.commande->GetExtendedAttributes(3, &other);
    ASSERT_GT(other.GetSize(), 51);
    EXPECT_EQ(S(static_cast<CExtendedAttributeItem*>(other[51])->GetValue()), "table other");
    CMapWordToOb attributeValues;
    model.num->GetExtendedAttributeSet(kMagic, attributeValues);
    // Key 20 comes from the model by way of KX, and key 21 was added in KX.
    EXPECT_EQ(attributeValues.GetCount(), 2);
    // The table's figure is recomputed.
    CFigure* figure = model.sub->FindFigureOf(model.commande, nullptr, nullptr);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(view.IsMarkedForRefresh(figure));
    EXPECT_FALSE(view.IsMarkedForRefresh(model.sub->FindFigureOf(model.client, nullptr, nullptr)));

    ASSERT_NE(model.doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(model.doc.GetUndoBlock()->GetLabel(), static_cast<WORD>(kUndoTableL4G));
    // The table, its items and their values were changed inside one undo bracket, so a single call
    // has to bring them all back. The byte comparison below covers what the name checks leave out.
    ASSERT_TRUE(model.doc.Undo());
    EXPECT_EQ(S(model.commande->GetName()), "COMMANDE");
    EXPECT_EQ(S(model.num->GetName()), "COMMANDE.NUM");
    EXPECT_EQ(model.doc.FindObject(CTable::kTypeCode, "COMMANDE"), model.commande);
    EXPECT_EQ(model.Saved(dir), before);
}

TEST_F(KxExchange, ARenamedAttributeRefreshesItsTableFigureOnly)
{
    HandoverModel model;
    CDiagramState view(&model.doc);
    model.HandOver(view);
    // No undo bracket is open here; the read-back takes the change without one.
    VRKXSetTableModified(1, 1);
    // Table 1 is CLIENT and its attribute 1 is NOM, since ID was added first.
    VRKXSetAttributeExtAttValue(1, 1, 1, "NOM_CLIENT", 1);
    ReadBackModifiedTables(&view);
    EXPECT_EQ(S(model.client->GetName()), "CLIENT");
    EXPECT_EQ(S(model.nom->GetName()), "CLIENT.NOM_CLIENT");
    EXPECT_EQ(model.doc.FindObject(CAttribut::kTypeCode, "CLIENT.NOM_CLIENT"), model.nom);
    EXPECT_TRUE(view.IsMarkedForRefresh(model.sub->FindFigureOf(model.client, nullptr, nullptr)));
    EXPECT_FALSE(view.IsMarkedForRefresh(model.sub->FindFigureOf(model.commande, nullptr, nullptr)));
}

TEST_F(KxExchange, TheDisplayOptionDecidesWhetherANameOrAnAliasRefreshesTheFigure)
{
    struct Case {
        WORD option;
        const char* name;
        const char* alias;
        bool marked;
    };
    // With option 1 at 1 a new name marks the figure and a new alias does not; at 0 it is the
    // other way round. In each row just one of the two differs from the model, where CLIENT has no
    // alias.
    const Case cases[] = {
        {1, "CLIENT_A", "", true},  {1, "CLIENT", "CLI", false},
        {0, "CLIENT_B", "", false}, {0, "CLIENT", "CLI", true},
    };
    for (const Case& c : cases) {
        // The fixture empties KX between tests, not between rows. Without this, tables from the
        // row before would remain and handle 1 might not be this model's CLIENT.
        EmptyKx();
        HandoverModel model;
        model.doc.GetDisplayOptions()->SetOption(0, 0);
        model.doc.GetDisplayOptions()->SetOption(1, c.option);
        CDiagramState view(&model.doc);
        model.HandOver(view);
        VRKXSetTableModified(1, 1);
        VRKXSetTableExtAttValue(1, 1, c.name, 1);
        VRKXSetTableExtAttValue(1, 2, c.alias, 1);
        ReadBackModifiedTables(&view);
        EXPECT_EQ(S(model.client->GetName()), c.name);
        EXPECT_EQ(S(model.client->GetAlias()), c.alias);
        EXPECT_EQ(view.IsMarkedForRefresh(model.sub->FindFigureOf(model.client, nullptr, nullptr)), c.marked)
            << c.option << " " << c.name << " " << c.alias;
    }
}

// --- Read-back of single objects ---------------------------------------------------------------

TEST_F(KxExchange, AnAttributeReadBackKeepsItsOwnCodedValuesAndTakesTheUserType)
{
    HandoverModel model;
    const int t = VRKXCreateTable();
    const int a = VRKXCreateAttribute(t);
    // Writes one standard value of the attribute. A later call with the same key replaces the
    // value, and the second half of the test builds on that.
    auto set = [&](short key, const char* text) { VRKXSetAttributeExtAttValue(t, a, key, text, 1); };
    set(1, "QTE");
    set(109, "388");
    set(121, "GEOMETRIE");
    set(107, "12");
    set(108, "3");
    set(102, "t");
    set(106, "1");
    set(122, "CK_QTE");
    set(123, "70000");
    set(124, "70000");
    set(125, "t");
    VRKXAddValeurCodee(t, a, "1");
    VRKXAddValeurCodee(t, a, "");
    VRKXAddValeurCodee(t, a, "2");

    CAttribut* fresh = nullptr;
    // A null pointer asks for a new attribute. It is returned through the last argument and
    // belongs to the test, which deletes it. A pointer that is already set is updated in place, as
    // with NOM further down.
    ReadBackAttribute(0, t, a, model.client, &fresh);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(S(fresh->GetName()), "CLIENT.QTE");
    EXPECT_EQ(fresh->GetDataType(), kDataTypeOther);
    EXPECT_EQ(S(fresh->GetOtherTypeName()), "GEOMETRIE");
    EXPECT_EQ(fresh->GetLength(), 12);
    EXPECT_EQ(fresh->GetDecimals(), 3);
    EXPECT_TRUE(fresh->IsMandatory());
    // Key 106 holds the number of occurrences. A value of 1 means not repeated and is stored as 0,
    // whereas 5 makes the attribute repeated with 5 occurrences.
    EXPECT_FALSE(fresh->IsRepeated());
    EXPECT_EQ(fresh->GetOccurrences(), 0u);
    EXPECT_EQ(S(fresh->GetConstraintName()), "CK_QTE");
    EXPECT_EQ(fresh->GetKxFirstNumber(), 70000);
    // The second number keeps its low 16 bits: 70000 - 65536 = 4464. The first number is kept
    // whole.
    EXPECT_EQ(fresh->GetKxSecondNumber(), 70000 & 0xFFFF);
    EXPECT_EQ(fresh->GetKxFlag(), 1u);
    // KX's non-empty coded values, with empty meanings.
    ASSERT_EQ(fresh->GetCodedValueList().GetCount(), 2);
    EXPECT_EQ(S(static_cast<CValeurCodee*>(fresh->GetCodedValueList().GetHead())->GetValue()), "1");
    delete fresh;

    // An attribute with coded values keeps them; a user type named in 117
    // gives its definition, its coded values replacing the attribute's.
    CAttribut* existing = model.nom;
    existing->AddCodedValue(new CValeurCodee("OWN", ""));
    set(1, "NOM");
    set(109, "370");
    set(106, "5");
    ReadBackAttribute(0, t, a, model.client, &existing);
    EXPECT_TRUE(existing->IsRepeated());
    EXPECT_EQ(existing->GetOccurrences(), 5u);
    // KX still offers "1" and "2", but the attribute already had a value of its own, so KX's list
    // is not taken.
    ASSERT_EQ(existing->GetCodedValueList().GetCount(), 1);
    EXPECT_EQ(S(static_cast<CValeurCodee*>(existing->GetCodedValueList().GetHead())->GetValue()), "OWN");
    set(117, "t_code"); // names compare ignoring case
    ReadBackAttribute(0, t, a, model.client, &existing);
    EXPECT_EQ(existing->GetUserType(), model.code->m_wCode);
    // The user type's definition wins over the attribute's own KX values: key 109 says 370 and key
    // 107 says 12, yet type and length come from T_CODE.
    EXPECT_EQ(existing->GetDataType(), kDataTypeCharacter + 1);
    EXPECT_EQ(existing->GetLength(), 8);
    EXPECT_TRUE(existing->IsStable());
    EXPECT_EQ(S(existing->GetLibelle()), S("Code à huit"));
    ASSERT_EQ(existing->GetCodedValueList().GetCount(), 2);
    EXPECT_EQ(S(static_cast<CValeurCodee*>(existing->GetCodedValueList().GetTail())->GetMeaning()), "igrec");
    // An unknown user type changes nothing.
    set(117, "T_INCONNU");
    set(109, "376");
    ReadBackAttribute(0, t, a, model.client, &existing);
    // The plain values are still read when the user type is not found: the data type becomes 376,
    // while the link to T_CODE stays as it was.
    EXPECT_EQ(existing->GetDataType(), 376u);
    EXPECT_EQ(existing->GetUserType(), model.code->m_wCode);
}

TEST_F(KxExchange, AnExistingConstraintOrFreeTypeNameSurvivesAPluginReadBack)
{
    HandoverModel model;
    model.nom->SetDataType(kDataTypeOther);
    model.nom->SetOtherTypeName("XML");
    model.nom->SetConstraintName("CK_NOM");
    CDiagramState view(&model.doc);
    model.HandOver(view);
    // The mark is the one change made in KX, so the read-back runs over CLIENT with what the
    // hand-over wrote. Neither name may be lost on that round trip.
    VRKXSetTableModified(1, 1);
    ReadBackModifiedTables(&view);
    EXPECT_EQ(S(model.nom->GetOtherTypeName()), "XML");
    EXPECT_EQ(S(model.nom->GetConstraintName()), "CK_NOM");
    EXPECT_EQ(model.nom->GetDataType(), kDataTypeOther);
}

TEST_F(KxExchange, IndexesAndKeysOfAReverseRunAreMarkedForTheirKeys)
{
    HandoverModel model;
    const int t = VRKXCreateTable();
    struct Case {
        const char* name;
        const char* pk;
        const char* fk;
        const char* fkName;
        BOOL pendingPk;
        const char* pendingLink;
    };
    // The first index claims both a primary and a foreign key, and the primary key wins: no link
    // name is kept although key 205 gives one. The second has a lower-case flag under key 204,
    // which counts here, so FK_CLIENT is remembered. The third serves no key.
    const Case cases[] = {
        {"PK_IDX", "T", "T", "FK_X", TRUE, ""},
        {"FK_IDX", "F", "t", "FK_CLIENT", FALSE, "FK_CLIENT"},
        {"IDX", "", "", "", FALSE, ""},
    };
    for (const Case& c : cases) {
        const int i = VRKXCreateIndex(t);
        VRKXSetIndexExtAttValue(t, i, 1, c.name, 1);
        VRKXSetIndexExtAttValue(t, i, 200, c.pk, 1);
        VRKXSetIndexExtAttValue(t, i, 204, c.fk, 1);
        VRKXSetIndexExtAttValue(t, i, 205, c.fkName, 1);
        VRKXSetIndexExtAttValue(t, i, 201, "T", 1);
        CIndex* index = nullptr;
        ReadBackIndex(0, t, i, model.client, &index);
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(S(index->GetName()), std::string("CLIENT.") + c.name);
        EXPECT_TRUE(index->IsUnique());
        EXPECT_EQ(S(index->GetPendingLinkName()), c.pendingLink) << c.name;
        // The index was made by the read-back and is not attached to CLIENT by this test, so it is
        // deleted here.
        delete index;
    }
    const int ak = VRKXCreateAK(t);
    VRKXSetAKExtAttValue(t, ak, 1, "ak_nom", 1);
    VRKXSetAKExtAttValue(t, ak, 70, "ak value", 0);
    CIndex* alternate = nullptr;
    // KX holds a name and one extended value for this key. The unique and alternate marks checked
    // below follow from its being an alternate key, and the name is upper-cased.
    ReadBackAlternateKey(0, t, ak, model.client, &alternate);
    ASSERT_NE(alternate, nullptr);
    EXPECT_EQ(S(alternate->GetName()), "CLIENT.AK_NOM");
    EXPECT_TRUE(alternate->IsUnique());
    EXPECT_TRUE(alternate->IsAlternateKey());
    CObArray values;
    // The values are stored under the choice given to the read-back, here 0.
    alternate->GetExtendedAttributes(0, &values);
    ASSERT_GT(values.GetSize(), 70);
    EXPECT_EQ(S(static_cast<CExtendedAttributeItem*>(values[70])->GetValue()), "ak value");
    delete alternate;

    VRKXCreatePK(t);
    VRKXSetPKExtAttValue(t, 1, "PK_CLIENT", 1);
    VRKXSetPKExtAttValue(t, 3, "clé", 1);
    CClePrimaire* key = model.client->GetPrimaryKey();
    // The pointer starts at CLIENT's existing key, which must be updated and not replaced: foreign
    // objects may hold on to it, and the next check compares the addresses.
    ReadBackPrimaryKey(0, t, model.client, &key);
    EXPECT_EQ(key, model.client->GetPrimaryKey());
    EXPECT_EQ(S(key->GetName()), "CLIENT.PK_CLIENT");
    EXPECT_EQ(S(key->GetLibelle()), "clé");
}

TEST_F(KxExchange, UserTypesReadBackWithTheOptionsDefaults)
{
    HandoverModel model;
    CDiagramState view(&model.doc);
    COptionsMLDR* options = model.doc.GetOptionsMLDR();
    ASSERT_NE(options, nullptr);
    // Cuts T_TRES_LONG_NOM to its first eight characters, T_TRES_L.
    options->SetNameMaxLength(8);
    // The defaults are indexed by the distance from the first character type, not by the type code
    // itself.
    options->SetTypeLength(static_cast<int>(kDataTypeInteger - kDataTypeCharacter), 9);
    // A default of -1 stands for no decimals and is read back as an empty text, not as "-1".
    options->SetTypeDecimals(static_cast<int>(kDataTypeInteger - kDataTypeCharacter), -1);
    struct Case {
        const char* name;
        const char* type;
        const char* length;
        const char* decimals;
        std::string wantName, wantLength, wantDecimals;
    };
    // The options fill in what KX leaves empty. Type 370 without a length gets 9, but a given
    // length of 4 and 1 decimal are kept. Without a data type there is no default to look up, so
    // both texts stay empty.
    const Case cases[] = {
        {"T_TRES_LONG_NOM", "388", "", "", "T_TRES_L", "0", "0"},
        {"T_ENTIER", "370", "", "", "T_ENTIER", "9", ""},
        {"T_DONNE", "370", "4", "1", "T_DONNE", "4", "1"},
        {"T_SANS", "", "", "", "T_SANS", "", ""},
    };
    for (const Case& c : cases) {
        const int k = VRKXCreateExtType();
        VRKXSetExtTypeExtAttValue(k, 1, c.name, 1);
        VRKXSetExtTypeExtAttValue(k, 109, c.type, 1);
        VRKXSetExtTypeExtAttValue(k, 107, c.length, 1);
        VRKXSetExtTypeExtAttValue(k, 108, c.decimals, 1);
        VRKXSetExtTypeExtAttValue(k, 106, "1", 1);
        VRKXSetExtTypeExtAttValue(k, 113, "t", 1);
        VRKXSetExtTypeExtAttValue(k, 40, "ext", 0);
        VRKXAddTypeValeurCodee(k, "V1");
        CUserType* type = nullptr;
        ReadBackUserType(kMagic, &view, k, &type);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(S(type->m_strName), c.wantName);
        EXPECT_EQ(S(type->m_strLength), c.wantLength) << c.name;
        EXPECT_EQ(S(type->m_strDecimals), c.wantDecimals) << c.name;
        // One occurrence does not make a type multi-valued; the count of 6 used further down does.
        EXPECT_EQ(type->m_wMultiValued, 0);
        EXPECT_EQ(type->m_wStable, 1);
        EXPECT_EQ(type->m_wComputed, 0);
        EXPECT_EQ(type->m_codedValues.GetCount(), 1);
        CMapWordToOb values;
        type->GetExtAttributes(kMagic, values);
        // Key 40 is the single extended value. The standard keys set above go into the type's own
        // fields and don't count here.
        EXPECT_EQ(values.GetCount(), 1);
        delete type;
    }
    // A type read back over one with coded values keeps its list; choice 0
    // leaves its extended attributes alone.
    const int k = VRKXCreateExtType();
    VRKXSetExtTypeExtAttValue(k, 1, "T_CODE", 1);
    VRKXSetExtTypeExtAttValue(k, 106, "6", 1);
    VRKXAddTypeValeurCodee(k, "Z");
    CUserType* type = model.code;
    ReadBackUserType(0, &view, k, &type);
    // The type keeps X and Y, and KX's Z is not added.
    EXPECT_EQ(type->m_codedValues.GetCount(), 2);
    EXPECT_EQ(type->m_wMultiValued, 1);
    EXPECT_EQ(type->m_wValueCount, 6);
    CMapWordToOb values;
    type->GetExtAttributes(kMagic, values);
    // This is key 10, which the model stored before the read-back.
    EXPECT_EQ(values.GetCount(), 1);
}

TEST_F(KxExchange, TheDocumentTakesKxDocumentValues)
{
    HandoverModel model;
    CDiagramState view(&model.doc);
    const int d = CreateGenerationDocument(&view, kProgressText);
    VRKXSetDocumentExtAttValue(d, 9, "nine", 0);
    ReadBackDocumentAttributes(kMagic, &view, d);
    CMapWordToOb options;
    model.doc.CollectGeneratorOptions(kMagic, &options);
    EXPECT_EQ(options.GetCount(), 3); // 503, 7 and 9
    model.doc.CollectGeneratorOptions(3, &options);
    // The map is reused from the call above. A count of 1 instead of 4 shows that collecting
    // starts by emptying it, and that choice 3 gained nothing from the read-back.
    EXPECT_EQ(options.GetCount(), 1);
}

// --- Objects only a reverse run reads --------------------------------------------------------------

TEST_F(KxExchange, ViewsColumnsRulesAndTablespacesOfAReverseRun)
{
    HandoverModel model;
    CDiagramState view(&model.doc);

    const int v = VRKXCreateVue();
    VRKXSetVueExtAttValue(v, 1, "v_clients", 1);
    VRKXSetVueExtAttValue(v, 80, "view ext", 0);
    CVueSQL* sqlView = nullptr;
    ReadBackView(0, &view, v, &sqlView);
    ASSERT_NE(sqlView, nullptr);
    EXPECT_EQ(S(sqlView->GetName()), "V_CLIENTS");
    // The test adds the view to the document itself, while the rules and tablespaces below are
    // expected to come back already attached.
    model.doc.AddObject(sqlView);

    const int star = VRKXCreateAttributeVue(v);
    VRKXSetAttributeVueExtAttValue(v, star, 1, "CLIENT.*", 1);
    const int named = VRKXCreateAttributeVue(v);
    VRKXSetAttributeVueExtAttValue(v, named, 1, "nom", 1);
    VRKXSetAttributeVueExtAttValue(v, named, 111, "CK_V", 1);
    VRKXSetAttributeVueExtAttValue(v, named, 109, "366", 1);
    VRKXSetAttributeVueSource(v, named, "CLIENT.NOM", "LE_NOM", "C");
    CString source, alias;
    CAttribut* column = nullptr;
    ReadBackViewColumn(&view, v, star, sqlView, &column, source, alias);
    // A star column keeps its table prefix as written. An ordinary column is upper-cased and takes
    // the view's name as its prefix, as in V_CLIENTS.NOM.
    EXPECT_EQ(S(column->GetName()), "CLIENT.*");
    delete column;
    column = nullptr;
    ReadBackViewColumn(&view, v, named, sqlView, &column, source, alias);
    EXPECT_EQ(S(column->GetName()), "V_CLIENTS.NOM");
    // Source and alias come back through the two text arguments, and the table alias "C" ends up
    // as the column's logical name.
    EXPECT_EQ(S(source), "CLIENT.NOM");
    EXPECT_EQ(S(alias), "LE_NOM");
    EXPECT_EQ(S(column->GetLogicalName()), "C");
    EXPECT_EQ(S(column->GetConstraintName()), "CK_V");
    EXPECT_EQ(column->GetDataType(), kDataTypeCharacter + 1);
    delete column;

    // A rule on a table, one on two attributes (one unknown), one on no table.
    struct RuleCase {
        const char* name;
        const char* table;
        std::vector<const char*> attributes;
        int legs;
    };
    // A rule is joined to its table when it names no attributes, otherwise to those attributes
    // that exist. "client" is found despite its case, so ID and NOM give two legs and AUCUN none.
    // With an unknown table, ID can't be resolved either, which leaves zero.
    const RuleCase rules[] = {
        {"R_TABLE", "CLIENT", {}, 1},
        {"R_ATTRIBUTS", "client", {"ID", "NOM", "AUCUN"}, 2},
        {"R_NULLE_PART", "INCONNUE", {"ID"}, 0},
    };
    for (const RuleCase& c : rules) {
        const int r = VRKXCreateRegle();
        VRKXSetRegleExtAttValue(r, 1, c.name, 1);
        VRKXSetCodeSourceRegle(r, "ID > 0");
        // The two numbers are the rule's type, 2, and its implementation kind, 4.
        VRKXSetTypesRegle(r, 2, 4);
        VRKXSetRegleTableRef(r, c.table);
        for (const char* attribute : c.attributes)
            VRKXAddRegleAttributRef(r, attribute);
        CRegleGestion* rule = nullptr;
        ReadBackRule(&view, r, &rule);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetDocument(), &model.doc);
        EXPECT_EQ(rule->GetImplementationKind(), 4);
        EXPECT_EQ(rule->GetRuleType(), 2);
        CString text;
        rule->GetLogicalText(text, FALSE, nullptr);
        EXPECT_EQ(S(text), "ID > 0");
        int legs = 0;
        for (int position = rule->GetFirstCompositionPosition(); position >= 0;)
            if (rule->GetNextRuleLink(position))
                ++legs;
        for (int position = rule->GetFirstAttachmentPosition(); position >= 0;)
            if (rule->GetNextAttachmentLink(position))
                ++legs;
        CObList all;
        model.doc.CollectObjectsOfType(21, &all);
        int joined = 0;
        // The list covers the whole document, including CLIENT's foreign key link if it is of this
        // type and the legs of earlier rules. Comparing the first end with this rule keeps the
        // count to its own legs.
        for (POSITION pos = all.GetHeadPosition(); pos;)
            if (auto* leg = dynamic_cast<CMessageLink*>(all.GetNext(pos)); leg && leg->GetFirstEnd() == rule)
                ++joined;
        EXPECT_EQ(joined, c.legs) << c.name;
    }

    // Two tablespaces with the same default storage share one storage object.
    CStorage* first = nullptr;
    CStorage* second = nullptr;
    for (CStorage** target : {&first, &second}) {
        const int ts = VRKXCreateTablespace(target == &first ? "ts_data" : "TS_INDEX");
        VRKXAddTablespaceOption(ts, "DATAFILE", "'d.dbf'");
        VRKXAddTablespaceStorageOption(ts, "INITIAL", "10K");
        ReadBackTablespace(&view, ts, target);
        ASSERT_NE(*target, nullptr);
        EXPECT_TRUE((*target)->IsTablespace());
        EXPECT_EQ((*target)->GetDocument(), &model.doc);
        // The DATAFILE option stays with the tablespace. INITIAL is a storage option and goes to
        // the storage object the tablespace uses, so it isn't counted here.
        EXPECT_EQ((*target)->GetOptionCount(), 1);
    }
    EXPECT_EQ(S(first->GetName()), "TS_DATA");
    ASSERT_NE(first->GetUsedStorage(), nullptr);
    // Compares addresses, not contents: the second read-back has to find the storage made by the
    // first and use it again.
    EXPECT_EQ(first->GetUsedStorage(), second->GetUsedStorage());
    EXPECT_TRUE(first->GetUsedStorage()->IsStorage());
}

} // namespace
