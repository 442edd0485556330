// The NatStar module as the program drives it: loaded from KX's plug-ins
// folder, the installation's drivers pushed before a generation or the
// options, KX filled, the exports called, dialogs answered by the test driver.

#include "tests/plugins/PluginHarness.h"
#include "tests/support/TestSupport.h"
#include "tests/support/kx/KxDump.h"

#include "platform/core/PrivateProfile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The value ends in a slash because Golden and the tests append bare file names to it.
const std::string kData = std::string(VANDREL_TEST_DATA_DIR) + "/plugins/natstar/";

// Binary mode keeps the CRLF pairs and the single-byte accented letters as they are on disk, which
// the exact comparisons below depend on. A file that cannot be opened reads as an empty string,
// with no error raised.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The golden file `name` of kData; with VANDREL_UPDATE_GOLDEN set it is
// rewritten from `actual` first (look at the difference before keeping it).
std::string Golden(const std::string& name, const std::string& actual)
{
    // The variable's presence counts, not its value. In that mode the comparison in the caller
    // reads back what was just written, so it passes whatever the module produced.
    if (std::getenv("VANDREL_UPDATE_GOLDEN"))
        vtest::WriteAll(kData + name, actual);
    return Read(kData + name);
}

// A driver as the installation defines it: its name and the type text of
// some logical types (50 to 73), as the driver writes them.
struct Driver {
    const char* name;
    // A type missing from the map is still pushed by PushDrivers, with an empty name and its three
    // flags at 0.
    std::map<int, const char*> types;
};

// What the program's push does with a driver's type text: brackets off, the
// name before "(", trimmed; whether it takes a length and decimals.
void SplitTypeText(std::string text, std::string& name, int& bracketed, int& length, int& decimals)
{
    // The three flags are reset first, so a caller may reuse its variables. Two traces:
    // "<VARCHAR2(%n)>" gives VARCHAR2 with bracketed 1, length 1, decimals 0; "NUMERIC(%n, %p)"
    // gives NUMERIC with 0, 1, 1.
    bracketed = length = decimals = 0;
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>') {
        text = text.substr(1, text.size() - 2);
        bracketed = 1;
    }
    // Searched once the brackets are off, so the closing ">" can never end up in the name. A
    // parenthesis alone means a length; a comma after it means decimals as well. The text between
    // the parentheses is not kept.
    const size_t paren = text.find('(');
    if (paren != std::string::npos) {
        length = 1;
        decimals = text.find(',', paren) != std::string::npos ? 1 : 0;
        text = text.substr(0, paren);
    }
    // Testing the first position is enough: both searches fail together, when the text is empty or
    // all blanks, and the name is then empty.
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    name = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The program's way (PushNatStarDrivers): each driver, then its 24 types in order.
void PushDrivers(const CPluginHarness& module, const std::vector<Driver>& drivers)
{
    auto add = module.Export<VRNatstarAddInterfaceDriverProc>("VRNatstarAddInterfaceDriver");
    auto addType = module.Export<VRNatstarAddTypeInDriverProc>("VRNatstarAddTypeInDriver");
    // A failed ASSERT returns from this helper alone; the calling test goes on without drivers. It
    // also requires the helper to return void.
    ASSERT_TRUE(add && addType);
    int number = 1;
    for (const Driver& driver : drivers) {
        // The number passed in counts from 1, but the types must be attached with the index the
        // module returns, which counts from 0 (see DriverRegistryAndUpdate).
        const int index = add(number++, driver.name, '-', "'", ",", ",", ",", "", "");
        for (int type = 50; type <= 73; ++type) {
            const auto it = driver.types.find(type);
            std::string name;
            int bracketed = 0, length = 0, decimals = 0;
            SplitTypeText(it == driver.types.end() ? "" : it->second, name, bracketed, length, decimals);
            addType(index, type, name.c_str(), bracketed, length, decimals);
        }
    }
}

// The names must match the driver part of the lines WriteOptions puts in VRNAT.INI, such as
// "1=ORA,Oracle". The texts vary on purpose: with and without brackets, with and without a length,
// and with a blank after the comma.
const std::vector<Driver> kDrivers = {
    {"Oracle", {{50, "<VARCHAR2(%n)>"}, {55, "INTEGER"}, {57, "NUMBER(%n,%p)"}}},
    {"SQLite", {{50, "TEXT"}, {57, "NUMERIC(%n, %p)"}}},
};

// A KX document whose value 503 is `folder` (without its final separator,
// which the module adds).
int Document(const std::string& folder)
{
    const int document = VRKXCreateDocument();
    VRKXSetDocumentExtAttValue(document, 503, folder.c_str(), 1);
    return document;
}

// Two tables: CLIENT, and COMMANDE whose primary key takes the foreign key F
// to CLIENT; two user types.
void FillModel()
{
    KxAddUserType("MONTANT", {{3, "Montant"}, {109, "372"}, {107, "12"}, {108, "2"}});
    // The code is in lower case here while the attributes below name it "CODE" in their value 117,
    // so the golden files cover a reference that differs by case.
    KxAddUserType("code", {{3, "Code client"}, {109, "365"}, {107, "8"}, {5, "Le code\r\nde chaque client"}});

    const int client = KxAddTable("CLIENT", "Client");
    VRKXSetTableExtAttValue(client, 2, "CLI", 1);
    KxAddAttribute(client, "NUM", {{3, "Num\xE9ro"}, {102, "T"}, {117, "CODE"}});
    KxAddAttribute(client, "NOM", {{3, "Nom du client"}, {2, "NOM_CLI"}, {102, "T"}, {5, "Ligne 1\r\nLigne 2"}});
    VRKXCreatePK(client);
    VRKXSetPKExtAttValue(client, 1, "PK_CLIENT", 1);
    VRKXAddAttributeInPK(client, "NUM");
    const int byName = KxAddIndex(client, "IX_NOM", {"NOM"}, TRUE);
    VRKXSetIndexExtAttValue(client, byName, 3, "Par nom", 1);

    const int order = KxAddTable("COMMANDE", "L'article");
    VRKXSetTableExtAttValue(order, 1100, "YES", 0);
    // A method body with a comment line and its own indentation; the reader is expected to give
    // such text back unchanged in the same value 1103.
    VRKXSetTableExtAttValue(order, 1103, "      METHOD Total\r\n; somme des lignes\r\n      ENDMETHOD\r\n", 0);
    KxAddAttribute(order, "A", {{3, "Ligne"}, {117, "MONTANT"}});
    KxAddAttribute(order, "NUM", {{119, "T"}, {117, "CODE"}});
    VRKXSetAttributeExtAttValue(order, 0, 1200, "Texte 'cit\xE9'", 0);
    const int fk = VRKXCreateFK(order);
    VRKXSetFKExtAttValue(order, fk, 1, "F", 1);
    VRKXSetFKExtAttValue(order, fk, 3, "Client command\xE9", 1);
    VRKXSetFKTableRefCode(order, fk, "CLIENT");
    VRKXAddCoupleAttributesInFK(order, fk, "NUM", "NUM");
    VRKXCreatePK(order);
    VRKXSetPKExtAttValue(order, 1, "PK_COMMANDE", 1);
    // The order of the two calls is the order of the key's members: A, the table's own column,
    // then NUM, which the foreign key F also uses.
    VRKXAddAttributeInPK(order, "A");
    VRKXAddAttributeInPK(order, "NUM");
    const int byClient = KxAddIndex(order, "IX_F", {"NUM"});
    VRKXSetIndexExtAttValue(order, byClient, 204, "T", 1);
    VRKXSetIndexExtAttValue(order, byClient, 205, "F", 1);
    const int where = KxAddIndex(order, "IX_GROS", {"A"});
    // Value 1401 carries a condition instead of a plain column list; it is the value in which the
    // reader stores the text of a KIND = WHERECLAUSE key.
    VRKXSetIndexExtAttValue(order, where, 1401, "A > 1000", 0);
}

void WriteOptions(const std::string& folder, const std::string& userTypes)
{
    // Each entry is a target and its driver; the third has no driver at all. The literal is split
    // after \xE9 because a hexadecimal escape swallows every hex digit that follows, and the "e"
    // of "externes" side of the word is one. An empty userTypes leaves the library's file and name
    // at their defaults.
    vtest::WriteAll(folder + "/VRNAT.INI",
                    "[Base de donn\xE9" "es externes]\r\n1=ORA,Oracle\r\n2=LITE,SQLite\r\n3=SANS\r\n" + userTypes);
}

// A generation into `folder`: the end dialog left with `endButton`.
int Generate(CPluginHarness& module, CUiTestDriver& driver, const std::string& folder, UINT endButton = IDOK)
{
    // The handlers stay registered after this function returns but capture its parameters by
    // reference, so they are valid during this call alone. Whatever opens a dialog later must
    // install its own answers first, as Reverse and the cancelled run do.
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        EXPECT_EQ(request.defaultExt, CString("EXP"));
        return ChosenFile(folder + "/CLASSES.EXP");
    });
    // Dialog 105 closes the generation and shows the path chosen in the file dialog. The button
    // decides the export's answer: IDOK gives 1, IDCANCEL gives 2.
    driver.OnDialog(105, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1048), CString::FromAnsi(folder + "/CLASSES.EXP"));
        CUiTestDriver::Click(d, endButton);
    });
    // The drivers have to be registered before the export runs, since it takes the column types
    // from them. They are removed right after it, so that a second generation in the same test
    // does not register them twice.
    PushDrivers(module, kDrivers);
    // The text is a sentinel: the check after the call shows that the export leaves the caller's
    // buffer alone, whatever its answer.
    char buffer[260] = "untouched";
    const int result = module.Export<VRL4GGenerateProc>("VRL4GGenerate")(nullptr, buffer, Document(folder));
    module.Export<VRNatstarDeleteAllInterfaceDriverProc>("VRNatstarDeleteAllInterfaceDriver")();
    EXPECT_STREQ(buffer, "untouched");
    return result;
}

std::vector<std::string> ResultFiles()
{
    // The files come in the order they were registered, so the comparisons in the tests also fix
    // that order: classes first, then the library.
    std::vector<std::string> files;
    for (int i = 0; i < VRKXGetCountResultFiles(); ++i)
        files.emplace_back(VRKXGetResultFile(i));
    return files;
}

// Reads the two files back into an empty KX as VRL4GReverse does; its answer.
int Reverse(CPluginHarness& module, CUiTestDriver& driver, const std::string& userTypes, const std::string& classes)
{
    // Without this the tables read back would mix with those the test has just generated from. Any
    // index obtained before the call is void afterwards and must be looked up again by code.
    ResetKx();
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        // The two file dialogs are told apart by their title rather than by their order. An empty
        // classes path returns a default answer, which stands for Cancel.
        if (request.title.Find("classes") >= 0)
            return classes.empty() ? CommonDialogAnswer{} : ChosenFile(classes);
        return ChosenFile(userTypes);
    });
    return module.Export<VRL4GReverseProc>("VRL4GReverse")(nullptr);
}

// The table `code`'s value `key` ("" when there is none).
std::string TableValue(const char* code, short key)
{
    return VRKXGetTableExtAttValue(VRKXFindIndexTable(code), key, 0);
}

} // namespace

TEST(NatstarModule, ValidateCodeFollowsTheNatstarRule)
{
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    auto validate = module.Export<VRL4GValidateCodeProc>("VRL4GValidateCode");
    // The pairs pin the rule piece by piece. What precedes the first dot is dropped and later dots
    // become "_" ("A.B.C" gives "B_C"). A first character that is not a letter becomes X ("2eme"
    // gives "XEME"), and so does a last one that is neither letter nor digit. Accents are folded.
    // The length stops at 32, and the last pair shows that a "_" left at the end by this cut
    // stays.
    const struct {
        const char* code;
        const char* result;
    } cases[] = {
        {"Prix HT", "PRIX_HT"},
        {"a.b", "B"},
        {"9", "X"},
        {"client.nom_prenom", "NOM_PRENOM"},
        {"_id", "XID"},
        {"2eme", "XEME"},
        {"code-", "CODEX"},
        {"A.B.C", "B_C"},
        {"", ""},
        {".", ""},
        {"Pr\xE9nom \xC0 d\xE9" "cider", "PRENOM_A_DECIDER"},
        {"abcdefghijklmnopqrstuvwxyzabcde_ghijklmn", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE_"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(validate(c.code), c.result) << c.code;
}

TEST(NatstarModule, GenerationWritesTheClassScriptAndTheUserTypesAsASet)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    // With no user type section, the library goes to its default file NATUT.EXP in the same
    // folder, which is where it is looked for below.
    WriteOptions(folder.Path(), "");
    FillModel();

    EXPECT_EQ(Generate(module, driver, folder.Path()), 1);
    const std::string classes = folder.File("CLASSES.EXP");
    const std::string library = folder.File("NATUT.EXP");
    EXPECT_EQ(Read(classes), Golden("classes.exp", Read(classes)));
    EXPECT_EQ(Read(library), Golden("natut.exp", Read(library)));
    EXPECT_EQ(ResultFiles(), (std::vector<std::string>{classes, library}));

    // "&Sortir": the files are written and registered all the same; the answer is 2.
    VRKXRemoveAllResultFiles();
    EXPECT_EQ(Generate(module, driver, folder.Path(), IDCANCEL), 2);
    EXPECT_EQ(ResultFiles(), (std::vector<std::string>{classes, library}));

    // The file dialog cancelled: nothing written, nothing registered.
    VRKXRemoveAllResultFiles();
    // Replaces the answer installed by Generate. The export stops at this dialog, so no driver
    // needs to be pushed for the call.
    driver.AnswerCommonDialogs([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
    char buffer[260] = "untouched";
    EXPECT_EQ(module.Export<VRL4GGenerateProc>("VRL4GGenerate")(nullptr, buffer, Document(folder.Path())), 2);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(VRKXGetCountResultFiles(), 0);
}

TEST(NatstarModule, GenerationEdgeCases)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    // The length is chosen for the library's banners: their fixed texts are 45 and 43 characters
    // long, so 33 more give 78 and 76, one on each side of the limit where dashes still fit.
    const std::string name33(33, 'N');
    WriteOptions(folder.Path(), "[Type utilisateurs]\r\nNom de la librairie=" + name33 + "\r\n");

    const std::string code32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    const int table = KxAddTable(code32.c_str());
    // An alias with no label, which makes the description start with the separator: '|X' below.
    VRKXSetTableExtAttValue(table, 2, "X", 1);
    // Two targets typed by the user, a comment line between them; a third cut short.
    VRKXSetTableExtAttValue(table, 1002, "ORA TARGET X SHORTTEXT s ENDEXTERNAL\n; commentaire\nORA,SYB REST r ENDEXTERNAL ZZ TARGET W", 0);
    KxAddTable("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"); // 31 characters
    // 12 matches no known type, so the definition is still written but with TYPE = NONE.
    KxAddUserType("ODD", {{109, "12"}});
    KxAddUserType("ENTIER", {{109, "370"}});       // INTEGER, no bounds
    KxAddUserType("LIBELLE", {{109, "365"}});      // a length taken by the driver, none given
    KxAddUserType("QUANTITE", {{109, "372"}, {107, "10"}}); // decimals taken, none given

    ASSERT_EQ(Generate(module, driver, folder.Path()), 1);
    const std::string classes = Read(folder.File("CLASSES.EXP"));
    const std::string library = Read(folder.File("NATUT.EXP"));

    // Banner lines are filled to 80 characters. With a 32-character code the text takes 51, so
    // ";", 13 dashes, a blank, the text, a blank and 13 dashes make exactly 80. With 31 characters
    // one place is left over, and the extra dash goes to the right.
    const std::string dashes13(13, '-');
    EXPECT_NE(classes.find(";" + dashes13 + " D\xE9" "but de la classe " + code32 + " " + dashes13 + "\r\n"), std::string::npos);
    EXPECT_NE(classes.find(";" + dashes13 + " D\xE9" "but de la classe " + code32.substr(0, 31) + " " + dashes13 + "-\r\n"),
              std::string::npos);
    EXPECT_NE(classes.find("      DESCR = '|X'\r\n      GENNSCLASS = NO\r\n      INHERIT = THING\r\n"), std::string::npos);
    // The free text is laid out again in blocks: the target's name stays bare while the other
    // values get quotes, and the comment line between the blocks disappears. DOC following at once
    // proves that the third block, which has no ENDEXTERNAL, was left out.
    EXPECT_NE(classes.find("      EXTERNAL ORA\r\n            TARGET = X\r\n            SHORTTEXT = 's'\r\n      ENDEXTERNAL\r\n"
                           "      EXTERNAL ORA,SYB\r\n            REST = 'r'\r\n      ENDEXTERNAL\r\n      DOC 0\r\n"),
              std::string::npos);
    // No primary key: a bare KEY all the same.
    EXPECT_NE(classes.find("      KEY\r\n            KIND = PRIMARY\r\n            UNIQUE = YES\r\n            DOC 0\r\n"),
              std::string::npos);

    // The opening banner's text is 78 characters: the short form; the closing one's 76.
    EXPECT_NE(library.find("\r\n;- D\xE9" "but de la librairie des types utilisateurs " + name33 + " -\r\n"), std::string::npos);
    // Here 76 characters, two blanks and ";" leave one dash out of 80, and it goes to the right,
    // so none precedes the text. With 78 the remainder is negative and one dash is put on each
    // side, even though the line runs to 83.
    EXPECT_NE(library.find("\r\n; Fin de la librairie des types utilisateurs " + name33 + " -\r\n"), std::string::npos);
    EXPECT_NE(library.find("      TYPEDEF ODD\r\n            TYPE = NONE\r\n            EXTERNAL"), std::string::npos);
    EXPECT_NE(library.find("      TYPEDEF ENTIER\r\n            TYPE = INTEGER\r\n            EXTERNAL"), std::string::npos);
    // The Oracle text for this type takes a length, but LIBELLE has none, so the parentheses are
    // dropped altogether rather than written empty. In the next check QUANTITE has a length of 10
    // and no decimals, which gives NUMBER(10) with no comma.
    EXPECT_NE(library.find("REST = '?NAME? VARCHAR2'\r\n"), std::string::npos);
    EXPECT_NE(library.find("REST = '?NAME? NUMBER(10)'\r\n"), std::string::npos);
}

TEST(NatstarModule, ALibraryThatCannotBeWrittenLeavesBothFormerFiles)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    // The parent folder does not exist, so opening the library for writing fails whatever the
    // user's rights are.
    const std::string missing = folder.File("absent/NATUT.EXP");
    WriteOptions(folder.Path(), "[Type utilisateurs]\r\nFichier r\xE9sultat=" + missing + "\r\n");
    vtest::WriteAll(folder.File("CLASSES.EXP"), "former");
    FillModel();

    EXPECT_EQ(Generate(module, driver, folder.Path()), 2);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_GE(driver.MessageBoxes()[0].text.Find(CString::FromAnsi(missing)), 0) << driver.MessageBoxes()[0].text;
    // The class script must not replace the former file until the library has been written too;
    // otherwise the two files would come from different generations.
    EXPECT_EQ(Read(folder.File("CLASSES.EXP")), "former");
    EXPECT_EQ(VRKXGetCountResultFiles(), 0);
    // The full listing also shows that no temporary file is left in the folder after the failure.
    EXPECT_EQ(vtest::Listing(folder.Path()), (std::vector<std::string>{"CLASSES.EXP", "VRNAT.INI"}));
}

TEST(NatstarModule, ReverseReadsBackTheGeneratedFiles)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();

    // The inputs are the golden files of the generation test. A change to them changes what is
    // read here, so reversed.txt has to be renewed after them, not before.
    EXPECT_EQ(Reverse(module, driver, kData + "natut.exp", kData + "classes.exp"), 1);
    EXPECT_EQ(vtest::KxDump(), Golden("reversed.txt", vtest::KxDump()));
    EXPECT_TRUE(driver.MessageBoxes().empty());

    // Cancelled at the second file: 0, with the user types read.
    EXPECT_EQ(Reverse(module, driver, kData + "natut.exp", ""), 0);
    // The two types come from the library, which is read before the classes file is asked for.
    // Cancelling at that point does not take them back.
    EXPECT_EQ(VRKXGetExtTypesCount(), 2);
    EXPECT_EQ(VRKXGetTablesCount(), 0);

    // A classes file that cannot be read: its message, 0.
    EXPECT_EQ(Reverse(module, driver, kData + "natut.exp", kData + "absent.exp"), 0);
    // The driver keeps the messages of the whole test, hence the look at the last one.
    ASSERT_FALSE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.MessageBoxes().back().text, CString("Impossible d'ouvrir le script"));
}

TEST(NatstarModule, ClassesReaderCases)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    const std::string types = folder.File("types.exp");
    // A type in lower case and one named MONEY: the first must be recognised all the same, the
    // second ends as 365, the value X also gets without any TYPE line.
    vtest::WriteAll(types, "@MODE GRAMMAR\r\nLIBRARY L\r\nTYPEDEF T1\r\nTYPE = password\r\nENDTYPEDEF\r\n"
                           "TYPEDEF T2\r\nTYPE = MONEY\r\nENDTYPEDEF\r\nENDLIBRARY\r\n");
    const std::string classes = folder.File("classes.exp");
    // The script packs several cases into one class. The word CLASS in a comment must not open a
    // table, and the second CLASS C block must add to the first table instead of making another,
    // which is why a single table is expected.
    vtest::WriteAll(classes,
                    "; comment CLASS NOTME\r\n"
                    "CLASS C\r\n"
                    "  DESCR = 'a|b|c'\r\n"
                    "  VAR X\r\n    DESCR = 'deux  blancs, a,b = c'\r\n  ENDVAR\r\n"
                    // KIND after the EXTERNAL block: the foreign key is made all the same.
                    "  VAR R1\r\n    EXTERNAL K1,K2\r\n      TARGET = DB.ORA\r\n    ENDEXTERNAL\r\n"
                    "    KIND = REFTO\r\n    REFCLASS = P\r\n  ENDVAR\r\n"
                    // No EXTERNAL block at all.
                    "  VAR R2\r\n    KIND = REFTO\r\n    REFCLASS = P\r\n  ENDVAR\r\n"
                    "  KEY W\r\n    KIND = WHERECLAUSE\r\n    UNIQUE = YES\r\n    VARIABLE = 'X  > 0'\r\n  ENDKEY\r\n"
                    "  KEY D\r\n    KIND = SIMPLE\r\n    ORDER = DESCENDING\r\n    VARIABLE = 'X,R1'\r\n  ENDKEY\r\n"
                    "  KEY U\r\n    KIND = SIMPLE\r\n    VARIABLE = 'X,NOWHERE,R1'\r\n  ENDKEY\r\n"
                    "  METHOD M1\r\n; kept\r\n\tbody\r\n  ENDMETHOD\r\n"
                    "  METHOD M2\r\n  ENDMETHOD\r\n"
                    "ENDCLASS\r\n"
                    "CLASS C\r\n  VAR Y\r\n  ENDVAR\r\nENDCLASS\r\n");
    ASSERT_EQ(Reverse(module, driver, types, classes), 1);
    EXPECT_TRUE(driver.MessageBoxes().empty());

    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(0, 109, 0), "366"); // PASSWORD: "Caractère variable"
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(1, 109, 0), "365");

    ASSERT_EQ(VRKXGetTablesCount(), 1);
    const int c = 0;
    // The description is cut at its last bar: 'a|b|c' gives the label "a|b" and the alias "c".
    EXPECT_EQ(TableValue("C", 3), "a|b");
    EXPECT_EQ(TableValue("C", 2), "c");
    // The methods are joined in file order and kept character for character, with their
    // indentation, the tab, the comment line and even the empty M2.
    EXPECT_EQ(TableValue("C", 1103), "  METHOD M1\r\n; kept\r\n\tbody\r\n  ENDMETHOD\r\n  METHOD M2\r\n  ENDMETHOD\r\n");
    // X, K1, K2 (made for R1's members) and Y of the second block.
    ASSERT_EQ(VRKXGetTableAttributesCount(c), 4);
    const int x = VRKXFindIndexAttribute(c, "X");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(c, x, 3, 0), "deux  blancs, a,b = c");
    // X declares no type, so it gets the default: 365 with a length of 32.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(c, x, 109, 0), "365");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(c, x, 107, 0), "32");
    EXPECT_GE(VRKXFindIndexAttribute(c, "Y"), 0);

    ASSERT_EQ(VRKXGetTableFKCount(c), 2);
    EXPECT_STREQ(VRKXGetFKExtAttValue(c, 0, 1, 0), "R1");
    EXPECT_STREQ(VRKXGetFKTableRefCode(c, 0), "P");
    // The members of R1 come from the names on its EXTERNAL line, in that order. R2 has no such
    // block and remains a foreign key without members.
    ASSERT_EQ(VRKXGetFKAttributesCount(c, 0), 2);
    EXPECT_STREQ(VRKXGetFKAttributeCode(c, 0, 1), "K2");
    EXPECT_STREQ(VRKXGetFKExtAttValue(c, 1, 1, 0), "R2");
    EXPECT_STREQ(VRKXGetFKTableRefCode(c, 1), "P");
    EXPECT_EQ(VRKXGetFKAttributesCount(c, 1), 0);

    ASSERT_EQ(VRKXGetTableIndexesCount(c), 3);
    EXPECT_STREQ(VRKXGetIndexExtAttValue(c, 0, 1401, 0), "X  > 0");
    EXPECT_EQ(VRKXGetIndexAttributesCount(c, 0), 0);
    // UNIQUE = YES on a where-clause key leaves this value empty.
    EXPECT_STREQ(VRKXGetIndexExtAttValue(c, 0, 201, 0), "");
    // A foreign key named in VARIABLE stands for its members: 'X,R1' becomes X, K1, K2, and the
    // key's descending order applies to each of them.
    ASSERT_EQ(VRKXGetIndexAttributesCount(c, 1), 3); // X, K1, K2 descending
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(VRKXIsAttributeIndexAscending(c, 1, i), 0);
    EXPECT_STREQ(VRKXGetIndexExtAttValue(c, 1, 204, 0), ""); // X is not R1's
    EXPECT_EQ(VRKXGetIndexAttributesCount(c, 2), 1);        // what follows NOWHERE is dropped
}

TEST(NatstarModule, TextsHoldingTheSeparatorReadBackWhole)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    WriteOptions(folder.Path(), "");
    // The label and alias of a table and of an attribute, and what reads back;
    // an alias holding "|" is told and left out.
    const struct {
        const char* label;
        const char* alias;
        const char* labelBack;
        const char* aliasBack;
    } cases[] = {
        {"Prix|HT", "", "Prix|HT", ""},  {"Prix|HT", "TTC", "Prix|HT", "TTC"}, {"|", "", "|", ""},
        {"Prix", "H|T", "Prix", ""},     {"a|b", "c|d", "a|b", ""},            {"", "X", "", "X"},
        {"'q'|\\n", "", "'q'|\\n", ""},
    };
    const int parent = KxAddTable("P", "Parent");
    KxAddAttribute(parent, "K");
    int n = 0;
    for (const auto& c : cases) {
        // The codes T0 to T6 follow the order of the cases; the second loop restarts n to rebuild
        // the same codes and match each table with its case.
        const std::string code = "T" + std::to_string(n++);
        const int table = KxAddTable(code.c_str(), c.label);
        VRKXSetTableExtAttValue(table, 2, c.alias, 1);
        KxAddAttribute(table, "A", {{3, c.label}, {2, c.alias}});
    }
    const int child = KxAddTable("C");
    KxAddAttribute(child, "K", {{119, "T"}});
    const int fk = VRKXCreateFK(child);
    VRKXSetFKExtAttValue(child, fk, 1, "F", 1);
    VRKXSetFKExtAttValue(child, fk, 3, "Client|payeur", 1);
    VRKXSetFKTableRefCode(child, fk, "P");
    VRKXAddCoupleAttributesInFK(child, fk, "K", "K");

    ASSERT_EQ(Generate(module, driver, folder.Path()), 1);
    ASSERT_EQ(driver.MessageBoxes().size(), 4u); // the table's and the attribute's of two cases
    // T3 is the first case whose alias holds a bar, and the table is reported before its
    // attribute.
    EXPECT_EQ(driver.MessageBoxes()[0].text,
              CString("L'alias de T3 contient le séparateur | : il n'est pas écrit.\nH|T"));

    ASSERT_EQ(Reverse(module, driver, folder.File("NATUT.EXP"), folder.File("CLASSES.EXP")), 1);
    // The count is still 4 because reading the files back adds no message to those of the
    // generation.
    EXPECT_EQ(driver.MessageBoxes().size(), 4u);
    n = 0;
    for (const auto& c : cases) {
        const std::string code = "T" + std::to_string(n++);
        const int table = VRKXFindIndexTable(code.c_str());
        ASSERT_GE(table, 0) << code;
        EXPECT_EQ(TableValue(code.c_str(), 3), c.labelBack) << code;
        EXPECT_EQ(TableValue(code.c_str(), 2), c.aliasBack) << code;
        EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, 0, 3, 0), c.labelBack) << code;
        EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, 0, 2, 0), c.aliasBack) << code;
    }
    const int childBack = VRKXFindIndexTable("C");
    ASSERT_EQ(VRKXGetTableFKCount(childBack), 1);
    EXPECT_STREQ(VRKXGetFKExtAttValue(childBack, 0, 3, 0), "Client|payeur");
    EXPECT_STREQ(VRKXGetFKExtAttValue(childBack, 0, 2, 0), "");
}

TEST(NatstarModule, OptionsWriteTheExternalDatabasesAndRefuseADuplicate)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    PushDrivers(module, kDrivers);

    // The start value of -1 tells a dialog 104 that never opened from one whose list is empty.
    int listed = -1;
    driver.OnDialog(104, [&](CDialog& d) {
        auto& drivers = *static_cast<CComboBox*>(d.GetDlgItem(1038));
        EXPECT_EQ(drivers.GetCount(), 2);
        const auto add = [&](const char* name) {
            d.SetDlgItemText(1001, name);
            drivers.SetCurSel(drivers.FindStringExact(-1, "SQLite"));
            // Setting the selection by code sends no notification to the parent, so the one a
            // user's choice would cause is sent by hand before the Add button is clicked.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(1038, CBN_SELCHANGE), 0);
            CUiTestDriver::Click(d, 1024);
        };
        add("ORA");
        // Names are compared without regard to case: the second add is refused and the list keeps
        // one entry.
        add("ora");
        listed = static_cast<CListBox*>(d.GetDlgItem(1036))->GetCount();
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(106, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1001), CString("NATUT.EXP"));
        EXPECT_EQ(d.GetDlgItemText(1002), CString("USERTYPES"));
        // This click opens dialog 104, whose handler runs to its end before the next line. The
        // defaults are checked before it, and the library's name is changed after it.
        CUiTestDriver::Click(d, 1041);
        d.SetDlgItemText(1002, "MESTYPES");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions")(nullptr, Document(folder.Path())),
              1);
    module.Export<VRNatstarDeleteAllInterfaceDriverProc>("VRNatstarDeleteAllInterfaceDriver")();
    EXPECT_EQ(listed, 1);
    const CPrivateProfile options(CString::FromAnsi(folder.File("VRNAT.INI")));
    CStringArray keys;
    options.GetKeys("Base de donn\xE9" "es externes", keys);
    ASSERT_EQ(keys.GetSize(), 1);
    EXPECT_EQ(options.GetString("Base de donn\xE9" "es externes", "1"), CString("ORA,SQLite"));
    EXPECT_EQ(options.GetString("Type utilisateurs", "Nom de la librairie"), CString("MESTYPES"));
    // Checked on the raw bytes as well: the accent must stay a single byte and the lines must end
    // in CRLF, which reading through the profile class would not show.
    EXPECT_NE(Read(folder.File("VRNAT.INI")).find("[Base de donn\xE9" "es externes]\r\n1=ORA,SQLite\r\n"),
              std::string::npos);
}

TEST(NatstarModule, OptionsThatCannotBeSavedAreTold)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    driver.OnDialog(106, [&](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    // The folder does not exist, so the save fails. The answer is 1 even so; the message naming
    // the file is what tells the user.
    EXPECT_EQ(module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions")(
                  nullptr, Document(folder.File("absent"))),
              1);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_GE(driver.MessageBoxes()[0].text.Find("VRNAT.INI"), 0);
}

// The options file sits in the folder the model's options name: a link
// planted there is not written through, and the user is told.
TEST(NatstarModule, OptionsNeverWriteThroughALinkAtTheirFile)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    vtest::WriteAll(folder.File("victim"), "export PATH=/usr/bin\n");
    std::filesystem::create_symlink(folder.File("victim"), folder.File("VRNAT.INI"));
    driver.OnDialog(106, [&](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    EXPECT_EQ(module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions")(nullptr, Document(folder.Path())),
              1);
    EXPECT_EQ(Read(folder.File("victim")), "export PATH=/usr/bin\n");
    // The link must also still be there: replacing it with a regular file would leave the victim
    // intact but is not the expected outcome.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("VRNAT.INI")));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_GE(driver.MessageBoxes()[0].text.Find("VRNAT.INI"), 0);
}

TEST(NatstarModule, PropertyDialogEditsTheObjectsNatstarValues)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    const int table = KxAddTable("CLIENT");
    // A value outside the two choices of the list, to check that passing over it in the dialog
    // does not alter it.
    VRKXSetTableExtAttValue(table, 1100, "PEUT-ETRE", 0);

    std::vector<CString> labels;
    driver.OnDialog(107, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString::FromUtf8("Caractéristiques de la table CLIENT"));
        auto& list = *static_cast<CListBox*>(d.GetDlgItem(1036));
        for (int i = 0; i < list.GetCount(); ++i) {
            CString label;
            list.GetText(i, label);
            labels.push_back(label);
        }
        const auto select = [&](const char* label) {
            list.SetCurSel(list.FindStringExact(-1, label));
            // As with the combo box, the selection notification has to be sent by hand; it is what
            // makes the dialog swap the edit field and the YES/NO list.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(1036, LBN_SELCHANGE), 0);
        };
        auto& choice = *static_cast<CComboBox*>(d.GetDlgItem(1038));
        select("GENNSCLASS");
        EXPECT_TRUE(choice.IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(1001)->IsWindowVisible());
        EXPECT_EQ(choice.GetCurSel(), -1); // neither YES nor NO
        select("USES");
        EXPECT_TRUE(d.GetDlgItem(1001)->IsWindowVisible());
        // Typed: a multi-line edit reports what the user types.
        auto& value = *static_cast<CEdit*>(d.GetDlgItem(1001));
        // From 0 to -1 selects the whole text, so "BASE" replaces the former value instead of
        // being inserted into it.
        value.SetSel(0, -1);
        value.ReplaceSel("BASE");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(module.Export<VRL4GDisplayDialogTableProc>("VRL4GDisplayDialogTable")(nullptr, table), 1);
    EXPECT_EQ(labels, (std::vector<CString>{"ALIAS", "EXTERNAL", "GENNSCLASS", "INHERIT", "KEYWORD", "METHOD", "USES"}));
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1102, 0), "BASE");
    // GENNSCLASS was displayed with nothing selected, and OK must not turn that into an empty
    // value.
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1100, 0), "PEUT-ETRE");
    EXPECT_EQ(VRKXIsTableModified(table), 1);

    // Cancel: KX untouched.
    VRKXSetTableModified(table, 0);
    driver.OnDialog(107, [&](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    EXPECT_EQ(module.Export<VRL4GDisplayDialogTableProc>("VRL4GDisplayDialogTable")(nullptr, table), 2);
    EXPECT_EQ(VRKXIsTableModified(table), 0);
}

TEST(NatstarModule, DriverRegistryAndUpdate)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    auto add = module.Export<VRNatstarAddInterfaceDriverProc>("VRNatstarAddInterfaceDriver");
    auto addType = module.Export<VRNatstarAddTypeInDriverProc>("VRNatstarAddTypeInDriver");
    auto deleteAll = module.Export<VRNatstarDeleteAllInterfaceDriverProc>("VRNatstarDeleteAllInterfaceDriver");
    // Called on a registry that may already be empty, which must be harmless; the double call
    // further down checks the same.
    deleteAll();
    EXPECT_EQ(add(1, "A", 0, "", "", "", "", "", ""), 0);
    EXPECT_EQ(add(2, "B", 0, "", "", "", "", "", ""), 1);
    // An index the registry did not give is ignored.
    addType(7, 57, "NUMBER", 0, 1, 1);
    addType(-1, 57, "NUMBER", 0, 1, 1);
    deleteAll();
    deleteAll();
    // Emptying the registry restarts the indexes at 0, so an index kept from before must not be
    // used again.
    EXPECT_EQ(add(1, "A", 0, "", "", "", "", "", ""), 0);
    deleteAll();

    EXPECT_EQ(module.Export<VRL4GUpdateProc>("VRL4GUpdate")(nullptr, nullptr), 2);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Cette fonction n'est pas disponible pour le L4G Natstar !"));
}

TEST(NatstarModule, TypeAssociationsShowTheNatstarTypes)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CPluginHarness module("vrnat");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    CString title, firstColumn;
    int listed = 0;
    // The texts are copied out while the dialog exists and compared after the export returns. No
    // driver is pushed: the 14 types listed do not depend on the registry.
    driver.OnDialog(103, [&](CDialog& d) {
        title = d.GetWindowText();
        firstColumn = d.GetDlgItemText(1048);
        listed = static_cast<CListBox*>(d.GetDlgItem(1036))->GetCount();
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(module.Export<VRL4GTypesAssociationsProc>("VRL4GTypesAssociations")(nullptr), 2);
    EXPECT_EQ(title, CString("Correspondances types Natstar / Vandrel"));
    EXPECT_EQ(firstColumn, CString("Types Natstar"));
    EXPECT_EQ(listed, 14);
}
