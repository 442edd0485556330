// The values of the driver variables over a small logical model: names are
// generated names, literals are quoted and escaped with the driver's
// delimiter (a numeric bound that is no number too), driver sections come
// back expanded, lists set and clear their item.

#include "ScriptRunFixture.h"

#include "diagram/VuePartielle.h"
#include "foundation/Polylines.h"
#include "document/UserTypes.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Storage.h"
#include "objects/relational/VueSQL.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Evaluates driver variables by number against a model of two tables, CLIENT and COMMANDE, joined
// by a foreign key. SetUp gives the driver its section texts and the model its names, labels and
// bounds, so many expected strings are a section with the model's values put in. A test points the
// run at its current objects (table, attribute, index, link and so on), then compares Value(id) or
// Expand(text) with the expected text. Those pointers are shared state: they last from one check
// to the next unless an evaluation clears them, so the order of the checks counts.
constexpr DWORD kInteger = 370;
// The codes choose the type section: in the checks below 370 comes out as INTEGER, 372 as
// DECIMAL(12,2) and 365 as VARCHAR(30).
constexpr DWORD kDecimal = 372;

struct Case {
    // Wider than a WORD because ModelAndFileValues passes 0x10003, which 16 bits cannot hold.
    UINT id;
    const char* value;
};

// GoogleTest builds a new object and runs SetUp again for each test, so a test may change lengths,
// options or driver flags without putting them back.
class Variables : public vtest::ScriptRun {
protected:
    void SetUp() override
    {
        // The base must be set up first: the sections and tables below go into the driver and
        // document it provides.
        ScriptRun::SetUp();
        driver.m_strConstraintAttributeSeparator = ", ";
        driver.m_strValuesSeparator = ", ";
        driver.m_strIndexAttributeSeparator = ", ";
        Section(0, 34, "/*");
        Section(0, 35, "*/");
        Section(3, 15, "NOT NULL");
        Section(3, 74, "NULL");
        Section(3, 43, "DEFAULT VR:DEFAULTVALUE");
        // The bounds choose between these three texts. NOM has a minimum and a maximum, so its
        // check is the BETWEEN one; CODE has coded values and takes the IN text that follows them.
        Section(3, 18, "CHECK (VR:ATTRIBUTE >= VR:MIN)");
        Section(3, 19, "CHECK (VR:ATTRIBUTE <= VR:MAX)");
        Section(3, 20, "CHECK (VR:ATTRIBUTE BETWEEN VR:MIN AND VR:MAX)");
        Section(3, 21, "CHECK (VR:ATTRIBUTE IN (VR:VALUES))");
        Section(3, 44, "VR:VALUE");
        Section(3, 80, "'%%'");
        Section(3, 82, "%%");
        Section(3, 172, "SERIAL");
        Section(4, 50, "VARCHAR(VR:LENGTH)");
        Section(4, 55, "INTEGER");
        Section(4, 57, "DECIMAL(VR:LENGTH,VR:PRECISION)");
        Section(5, 41, "VR:ATTRIBUTE");
        Section(5, 42, "VR:ATTRIBUTE");
        // The leading space is part of the text: variable 80 joins the update and delete parts
        // with nothing of its own between them.
        Section(5, 99, " ON UPDATE RESTRICT");
        Section(5, 100, " ON UPDATE CASCADE");
        Section(5, 104, " ON DELETE CASCADE");
        Section(6, 27, "UNIQUE");
        Section(6, 28, "ASC");
        Section(6, 29, "DESC");
        Section(6, 40, "VR:ATTRIBUTE ");
        Section(12, 167, "VR:OPTIONNAME VR:OPTIONVALUE");

        client = Table("CLIENT");
        client->SetLibelle("Clients d'été");
        client->SetAlias("CLI");
        num = Attribute(client, "NUM", kInteger);
        num->SetCounter(TRUE);
        num->SetMandatory(TRUE);
        nom = Attribute(client, "NOM", 365, 30);
        nom->SetMandatory(TRUE);
        nom->SetLibelle("Nom");
        // The quote inside the bound makes the escaping visible: A'B has to come back as 'A''B'.
        nom->SetMinValue("A'B");
        nom->SetMaxValue("Z");
        code = Attribute(client, "CODE", 365, 1);
        code->AddCodedValue(new CValeurCodee("A", "Actif"));
        code->AddCodedValue(new CValeurCodee("B'", "Bloqué"));
        solde = Attribute(client, "SOLDE", kDecimal, 12);
        solde->SetDecimals(2);
        solde->SetDefaultValue("0");
        solde->SetMinValue("-1.5e3");
        // A numeric attribute with a bound that is no number. Written bare it would end the CHECK
        // and start another statement, so the expected value is one quoted string.
        solde->SetMaxValue("1); DROP TABLE CLIENT; --");
        key = vtest::AddKey(doc, client, {num});
        key->SetGeneratedName("PK_CLIENT");
        key->SetLibelle("Clé client");
        // With 0 as the last argument the index comes out descending: variable 31 gives "NOM DESC,
        // CODE DESC".
        index = vtest::AddIndex(doc, client, "IDX_NOM", {nom, code}, 0);
        index->SetGeneratedName("IDX_NOM");
        index->SetUnique(TRUE);

        commande = Table("COMMANDE");
        numClient = Attribute(commande, "NUM_CLIENT", kInteger);
        // COMMANDE's attribute is both a counter and part of the foreign key, the combination that
        // CounterTypesAndForeignKeyAttributes needs.
        numClient->SetCounter(TRUE);
        // The pair holds the referencing attribute first, then the referenced one: variable 28
        // gives NUM_CLIENT and variable 52 gives NUM.
        link = vtest::AddLink(doc, commande, client, {{numClient, num}}, "FK_CLIENT");
        link->SetGeneratedName("FK_COMMANDE_CLIENT");
        link->SetLabel("Passée par");
        link->SetDeletionRule(CPatteCle::kCascade);
    }
    // Works through the cases in order on the same run, so whatever one evaluation changes is seen
    // by the next.
    void ExpectValues(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Value(c.id), CString(c.value)) << "variable " << c.id;
        // An evaluation must not ask the user anything; a message box recorded earlier in the test
        // fails here too.
        EXPECT_TRUE(boxes.empty());
    }

    CTable* client = nullptr;
    CTable* commande = nullptr;
    CAttribut* num = nullptr;
    CAttribut* nom = nullptr;
    CAttribut* code = nullptr;
    CAttribut* solde = nullptr;
    CAttribut* numClient = nullptr;
    CClePrimaire* key = nullptr;
    CIndex* index = nullptr;
    CPatteCle* link = nullptr;
};

} // namespace

TEST_F(Variables, TableValues)
{
    run.m_pTable = client;
    run.m_pAttribute = nom;
    // Variable 27, the key's list, stands last because it clears the current attribute; an id
    // placed after it would be evaluated without NOM.
    ExpectValues({{3, "CLIENT"}, {10, "PK_CLIENT"}, {158, "Clé client"}, {70, "CLI"}, {96, "CLIENT.TBL"}, {74, "2"},
                  {76, ""}, {27, "NUM"}});
    // A label is escaped in a string, and made a name where it stands in the code.
    EXPECT_EQ(Expand("'VR:TABLELABEL' VR:TABLELABEL"), CString("'Clients d''été' Clients d_été"));
    // The primary key's list leaves no attribute current.
    EXPECT_EQ(run.m_pAttribute, nullptr);
    run.m_pIndex = index;
    // Variable 76 was empty above and has a value now that an index is current.
    ExpectValues({{76, "1"}});
}

// The per-table file name is the file the run writes for the table, so
// that a script including it finds it, whatever the name's length.
TEST_F(Variables, TheTableFileIsTheFileTheRunWrites)
{
    run.m_pTable = client;
    run.m_strTablesScriptPath = "/sql/BASE.SQL";
    const struct {
        const char* generated;
        const char* file;
    } cases[] = {{"CLIENT", "CLIENT.TBL"}, {"LIVRAISONS", "LIVRAISONS.TBL"}, {"Clients", "CLIENTS.TBL"},
                 {"../up", "_._UP.TBL"}};
    // The file name is the generated name in upper case, whole even at ten letters. In "../up" the
    // first dot and the slash become underscores, giving _._UP.TBL, so the path stays in the
    // script's folder /sql/.
    for (const auto& c : cases) {
        client->SetGeneratedName(c.generated);
        EXPECT_EQ(Value(96), c.file) << c.generated;
        EXPECT_EQ(run.TableFilePath(c.generated), CString("/sql/") + c.file);
    }
}

TEST_F(Variables, AttributeValues)
{
    run.m_pTable = client;
    run.m_pAttribute = nom;
    // NOM has no default and no link is current, so 13 and 26 are empty rather than an error.
    ExpectValues({{4, "NOM"}, {5, "VARCHAR(30)"}, {6, "30"}, {7, "0"}, {8, "NOT NULL"}, {13, ""},
                  {14, "CHECK (NOM BETWEEN 'A''B' AND 'Z')"}, {15, "'A''B'"}, {16, "'Z'"}, {23, "Nom"},
                  {47, "'A''B'"}, {82, "30"}, {73, "30"}, {83, ""}, {26, ""}});
    // Drops the outer quotes but not the escaping: 'A''B' becomes A''B. The flag stays set for the
    // rest of the test, yet SOLDE's bad bound and CODE's values below are still quoted.
    driver.m_bNoQuotesInAlphaChecks = 1;
    ExpectValues({{15, "A''B"}});

    // Numbers go in as they are; a numeric bound that is no number becomes a string.
    run.m_pAttribute = solde;
    // Variable 82 is the length less the decimals and variable 73 their sum: for DECIMAL(12,2)
    // they are 12 - 2 = 10 and 12 + 2 = 14. NOM, with 30 and no decimals, gave 30 for both.
    ExpectValues({{5, "DECIMAL(12,2)"}, {8, "NULL"}, {13, "DEFAULT 0"}, {37, "0"}, {15, "-1.5e3"},
                  {16, "'1); DROP TABLE CLIENT; --'"}, {48, "'1); DROP TABLE CLIENT; --'"}, {47, "-1.5e3"},
                  {82, "10"}, {73, "14"}});

    run.m_pAttribute = code;
    // More decimals than length: 5 - 7 is negative, so variable 82 is empty, while 73 still gives
    // 5 + 7 = 12.
    code->SetLength(5);
    code->SetDecimals(7);
    ExpectValues({{17, "'A', 'B'''"}, {14, "CHECK (CODE IN ('A', 'B'''))"}, {82, ""}, {73, "12"}});
    // Going through the coded values must leave none of them current.
    EXPECT_EQ(run.m_pValue, nullptr);
}

TEST_F(Variables, CounterTypesAndForeignKeyAttributes)
{
    // With this driver type a counter takes the SERIAL section instead of its INTEGER type.
    driver.SetType(33);
    run.m_pAttribute = num;
    ExpectValues({{5, "SERIAL"}});
    // A counter that is also a foreign-key attribute keeps its ordinary type.
    run.m_pTable = commande;
    run.m_pAttribute = numClient;
    // The link is what makes NUM_CLIENT a foreign-key attribute here; variable 26 then names the
    // attribute it refers to, NUM.
    run.m_pForeignKey = link;
    ExpectValues({{5, "INTEGER"}, {26, "NUM"}});
}

TEST_F(Variables, ForeignKeyValues)
{
    run.m_pTable = commande;
    run.m_pForeignKey = link;
    ExpectValues({{11, "FK_COMMANDE_CLIENT"}, {79, "Passée par"}, {25, "CLIENT"}, {28, "NUM_CLIENT"}, {52, "NUM"},
                  {80, ""}});
    // Variable 80 is empty until constraints are declarative. SetUp gave the link a cascade for
    // deletion only, so the update part reads RESTRICT.
    run.m_options.DeclarativeConstraints = 1;
    ExpectValues({{80, " ON UPDATE RESTRICT ON DELETE CASCADE"}});
}

TEST_F(Variables, IndexValues)
{
    run.m_pTable = client;
    run.m_pIndex = index;
    ExpectValues({{9, "IDX_NOM"}, {12, "UNIQUE"}, {29, " ASC"}, {30, " DESC"}, {51, " DESC"},
                  {31, "NOM DESC, CODE DESC"}});
    driver.m_bSortOrderEachAttribute = 0;
    // The space before the comma comes from the section "VR:ATTRIBUTE ": "NOM " + ", " + "CODE ".
    ExpectValues({{178, "NOM , CODE "}});
    run.m_pIndex = nullptr;
    // Without a current index these variables are empty; they do not fail.
    ExpectValues({{9, ""}, {12, ""}, {31, ""}});
}

TEST_F(Variables, RuleAndViewValues)
{
    auto* rule = new CRegleGestion;
    rule->SetName("R_SOLDE");
    doc.AddObject(rule);
    rule->SetGeneratedName("R_SOLDE");
    rule->SetLibelle("Solde */ positif");
    rule->SetFamily("Finance");
    rule->SetRuleType(3);
    rule->SetConceptualText("Le solde */ reste positif", FALSE, nullptr, FALSE);
    run.m_pRule = rule;
    // The rule has no logical text yet, so variable 44 gives a placeholder, itself wrapped in the
    // driver's comment marks.
    ExpectValues({{39, "R_SOLDE"}, {42, "Contrainte"}, {43, "Finance"}, {44, "/*Insérez le nom de la règle ici*/\r\n"}});
    // One comment line of the default width (80, less "/* " and "*/" with its line end).
    const CString text = "Le solde * / reste positif";
    EXPECT_EQ(Value(41), "/* " + text + CString(' ', 73 - text.GetLength()) + "*/\r\n");
    // Put in a comment, the label cannot end it; as a literal it is whole.
    EXPECT_EQ(Expand("/* VR:RULELABEL */ 'VR:RULELABEL'"), CString("/* Solde * / positif */ 'Solde */ positif'"));
    rule->SetLogicalText("SOLDE >= 0", FALSE, nullptr, FALSE);
    ExpectValues({{44, "SOLDE >= 0\r\n"}});

    auto* view = new CVueSQL;
    view->SetName("V_CLIENTS");
    doc.AddObject(view);
    view->SetGeneratedName("V_CLIENTS");
    // Marks the statement as the user's own; variable 105 then returns the text as it was set.
    view->SetUserSql(TRUE);
    view->SetSqlText("SELECT NOM FROM CLIENT", FALSE, nullptr);
    run.m_pView = view;
    ExpectValues({{104, "V_CLIENTS"}, {105, "SELECT NOM FROM CLIENT"}, {106, ""}});
}

TEST_F(Variables, StorageValues)
{
    auto* tablespace = new CStorage;
    tablespace->SetName("TS_DATA");
    doc.AddObject(tablespace);
    tablespace->SetStorageKind(FALSE);
    tablespace->SetGeneratedName("TS_DATA");
    tablespace->AddOptionValue(-1, "SIZE", "10M");
    // An option name in angle brackets is written as nothing. The section gives "SIZE 10M" and "
    // ON", and joined by a space they make the two spaces in "SIZE 10M  ON".
    tablespace->AddOptionValue(-1, "<AUTO>", "ON");
    client->SetTablespace(tablespace);
    run.m_pTable = client;
    // The table's tablespace, current only while the variable is worked out.
    ExpectValues({{115, "TS_DATA"}});
    EXPECT_EQ(run.m_pTablespace, nullptr);
    // Variable 116 reads the run's current tablespace, which evaluating 115 did not leave behind,
    // so the test sets it.
    run.m_pTablespace = tablespace;
    ExpectValues({{116, "SIZE 10M  ON"}});
    EXPECT_EQ(run.m_pStorageOption, nullptr);
}

TEST_F(Variables, UserTypeValues)
{
    auto* type = new CUserType;
    // Attributes refer to a type by this code: SetUserType(1) below finds T_MONTANT through it.
    type->m_wCode = 1;
    type->m_strName = "T_MONTANT";
    type->SetGeneratedName("T_MONTANT");
    type->m_strLabel = "Montant";
    type->m_wDataType = static_cast<WORD>(kDecimal);
    type->m_strLength = "12";
    type->m_strDecimals = "2";
    // A default that is no number on a decimal type: it is quoted like a string, whereas the
    // minimum 0 stays bare.
    type->m_strDefault = "zéro";
    type->m_strMinimum = "0";
    doc.GetUserTypes()->AddType(type);
    run.m_pUserType = type;
    ExpectValues({{149, "T_MONTANT"}, {160, "Montant"}, {5, "DECIMAL(12,2)"}, {6, "12"}, {7, "2"}, {148, "'zéro'"},
                  {150, "0"}, {151, ""}});
    // An attribute of the type is written with the type's name when user types are created.
    solde->SetUserType(1);
    run.m_pAttribute = solde;
    run.m_options.CreateUserTypes = 1;
    // The type's name replaces DECIMAL(12,2), and the attribute's own default of 0 and its NULL
    // text are no longer given by 13 and 8. Variable 128 still reports NULL.
    ExpectValues({{5, "T_MONTANT"}, {133, "T_MONTANT"}, {8, ""}, {128, "NULL"}, {13, ""}});
}

TEST_F(Variables, ParameterTypes)
{
    auto* rule = new CRegleGestion;
    rule->SetName("P");
    doc.AddObject(rule);
    auto* information = new CInformation;
    information->SetName("MONTANT");
    doc.AddObject(information);
    auto* leg = new CPatteRegle;
    doc.AddObject(leg);
    // The parameter takes its name, type and length from the information at the leg's second end,
    // so the loop below changes the information and leaves the leg alone.
    leg->SetFirstEnd(rule);
    leg->SetSecondEnd(information);
    run.m_pParameter = leg;
    struct Parameter {
        DWORD type;
        WORD length, decimals;
        const char *typeText, *lengthText;
    } cases[] = {
        {365, 0, 0, "VARCHAR", ""},
        {365, 8, 0, "VARCHAR(8)", "8"},
        {kDecimal, 10, 2, "DECIMAL(10,2)", "10"},
    };
    for (const Parameter& c : cases) {
        information->SetDataType(c.type);
        information->SetLength(c.length);
        information->SetDecimals(c.decimals);
        EXPECT_EQ(Value(5), CString(c.typeText));
        EXPECT_EQ(Value(6), CString(c.lengthText));
    }
    EXPECT_EQ(Value(4), CString("MONTANT"));
}

TEST_F(Variables, ParameterListsFollowTheModelOrderOfTheInformations)
{
    driver.m_strParameterSeparator = ", ";
    Section(11, 160, "VR:ATTRIBUTE");
    Section(11, 163, "VR:ATTRIBUTE");
    auto* procedure = new CRegleGestion;
    procedure->SetName("P");
    doc.AddObject(procedure);
    std::vector<CInformation*> informations;
    for (const char* name : {"A", "B", "C", "D"}) {
        informations.push_back(new CInformation);
        informations.back()->SetName(name);
        doc.AddObject(informations.back());
    }
    // Connects a new leg from the procedure to the information at that index, 0 for A up to 3 for
    // D.
    const auto leg = [&](int information) {
        CMessageObject* link = new CPatteRegle;
        BOOL reuse = FALSE;
        ConnectLink(link, procedure, informations[static_cast<size_t>(information)], reuse);
        return static_cast<CPatteRegle*>(link);
    };
    // The procedure's legs in another order than the model's; only the
    // first leg to an information counts.
    leg(2)->SetRead(TRUE);
    leg(0)->SetRead(TRUE);
    leg(1)->SetRead(FALSE);
    leg(1)->SetRead(TRUE);
    CPatteRegle* result = leg(3);
    result->SetRead(FALSE);
    result->SetReturnFlag(TRUE);
    result->SetFourthFlag(TRUE);
    // Five legs for four informations: the second leg to B must really be there, or the first-leg
    // rule would go untested.
    ASSERT_EQ(procedure->GetCompositionLegs().GetCount(), 5);

    run.m_pProcedure = procedure;
    // The legs were made in the order C, A, B, B, D. Variable 110 lists the read ones in model
    // order; B is left out because its first leg is not read. D, marked as returned, goes to 111.
    ExpectValues({{110, "A, C"}, {111, "D"}});
    EXPECT_EQ(run.m_pParameter, nullptr);
}

TEST_F(Variables, ModelAndFileValues)
{
    run.m_strDatabaseCode = "VENTES";
    run.m_strTablesScriptPath = "/home/u/scripts/VENTES.SQL";
    run.m_strRulesScriptPath = "/home/u/scripts/VENTERUL.SQL";
    driver.m_strAttributeSeparator = ",";
    auto* subModel = new CVuePartielle("VENTES");
    subModel->SetAuthor("Moi");
    subModel->SetModificationTime(CTime(2001, 1, 3, 9, 5, 7));
    doc.AddSubModel(subModel);
    // Day comes before month and neither is padded, nor is the hour, while minutes and seconds
    // are: 9:05:07. The folder in 36 has no closing slash.
    ExpectValues({{2, "VENTES"}, {19, "Moi"}, {22, "3/1/2001 9:05:07"}, {32, "/*"}, {33, "*/"}, {34, ","},
                  {35, "VENTES.SQL"}, {36, "/home/u/scripts"}, {45, "VENTERUL.SQL"}});
    // Variable 21 follows the clock, so its form is checked and not its value.
    EXPECT_TRUE(std::regex_match(Value(21).ToUtf8(), std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d)")));
    // Ids without a value, and an id that only its low 16 bits name.
    ExpectValues({{54, ""}, {86, ""}, {179, ""}, {0x10003, ""}});
    run.m_pTable = client;
    // 0x10003 keeps 0x0003 in its low 16 bits, so it reads as variable 3, the table's name; above
    // it was empty for want of a current table.
    ExpectValues({{0x10003, "CLIENT"}});
}
