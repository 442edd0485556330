// The Progress module through its exports, as the program drives it: a
// data definition written from KX and compared with a golden file, read back
// into an empty KX, an update script between two models, the options file,
// and the identifier rule. VANDREL_UPDATE_FIXTURES=1 writes the golden files again.

#include "tests/plugins/PluginHarness.h"
#include "tests/support/TestSupport.h"
#include "tests/support/kx/KxDump.h"

#include "platform/core/PrivateProfile.h"
#include "platform/kx/KX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// VANDREL_SOURCE_DIR comes from the build, so the golden files are found in the source tree
// whatever folder the tests run from. ExpectGolden writes to the same path it compares with.
std::string Golden(const std::string& name)
{
    return std::string(VANDREL_SOURCE_DIR) + "/tests/data/plugins/progress/" + name;
}

// Binary mode keeps CRLF as two bytes, which the comparisons below count on. A file that cannot be
// opened gives an empty string and no failure, so an expected "" holds for a missing file as well
// as for an empty one.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the file if it exists. The stream is flushed and closed by its destructor on return, so
// the module can open the file right after the call.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The bytes equal the golden file (written again when asked).
void ExpectGolden(const std::string& bytes, const std::string& name)
{
    // What counts is that the variable exists: a value of 0 rewrites the files too. The write
    // comes before the comparison, so a run with the variable set compares the bytes with what it
    // has just written.
    if (std::getenv("VANDREL_UPDATE_FIXTURES"))
        WriteBytes(Golden(name), bytes);
    EXPECT_EQ(bytes, ReadBytes(Golden(name))) << name;
}

// Shorthand over the table setter. The flag is passed on as it stands, and its result is dropped.
void SetTable(int table, short key, const char* text, int flag = 0) { VRKXSetTableExtAttValue(table, key, text, flag); }

// Two tables: triggers (one with its default procedure name, one with its
// own and OVERRIDE), coded values, a label holding a quote and accents, and
// an ABBREVIATED index of three members.
void FillModel()
{
    // The position that KxAddTable returns is what the later calls take. The order of the tables
    // matters: the generation test expects CLIENT directly after the script's header.
    const int client = KxAddTable("CLIENT");
    SetTable(client, 2, "Clients", 1);
    SetTable(client, 4, "Les clients de la soci\xE9t\xE9", 1);
    // The literal is cut after \xE9 because a hex escape takes in all the hex digits that follow,
    // and the "a" of "ation" is one. No name is set under 1103 for this text, so the generation
    // puts it in the default file C_CLIENT.P.
    SetTable(client, 300, "/* cr\xE9" "ation */\r\nASSIGN CLIENT.NUM = NEXT-VALUE(seq).\r\n");
    SetTable(client, 301, "MESSAGE \"\xE9" "crit\".\r\n");
    // The name for the text under 301: the generation test finds that text in w_cli.p and not in a
    // default file.
    SetTable(client, 1104, "w_cli.p");
    // 1111 and 1112 go with the CREATE and WRITE triggers. Read from a script, NO-OVERRIDE gives
    // "F" and OVERRIDE gives "T", as ReverseReadsProceduresOnlyBesideTheScript checks.
    SetTable(client, 1111, "F");
    SetTable(client, 1112, "T");
    SetTable(client, 1106, "f_cli.p"); // FIND has no text: no trigger
    // The label has inner quotes and a character outside ASCII, so the golden file covers both the
    // quoting and the change of code page.
    KxAddAttribute(client, "NUM", {{2, "N\xB0 \"client\""}, {109, "371"}, {107, "6"}, {102, "T"}});
    KxAddAttribute(client, "NOM", {{2, "Nom"}, {3, "Nom du client"}, {109, "365"}, {107, "30"}});
    const int etat = KxAddAttribute(client, "ETAT", {{109, "365"}, {107, "1"}});
    VRKXAddValeurCodee(client, etat, "A");
    VRKXAddValeurCodee(client, etat, "B");
    const int actif = KxAddAttribute(client, "ACTIF", {{109, "381"}});
    // "oui" and "non" also make up the default format of a LOGICAL field, so this field cannot
    // show which of the two was used. The "vrai/faux" field of the default formats test does.
    VRKXAddValeurCodee(client, actif, "oui");
    VRKXAddValeurCodee(client, actif, "non");
    VRKXSetAttributeExtAttValue(client, actif, 1016, "Actif ?", 0);
    const int pk = KxAddIndex(client, "CLIENT_PK", {"NUM"}, TRUE);
    VRKXSetIndexExtAttValue(client, pk, 200, "T", 1);
    const int ix = KxAddIndex(client, "IX_NOM", {"NOM", "-ETAT", "NUM"});
    // 1102 is the key that ABBREVIATED fills when a script is read back, see
    // ReverseGrammarEdgeCases.
    VRKXSetIndexExtAttValue(client, ix, 1102, "T", 0);
    VRKXSetIndexExtAttValue(client, ix, 4, "Recherche par nom", 1);

    const int commande = KxAddTable("COMMANDE");
    // Again no procedure name. The default is built from a letter for the event and the first six
    // characters of the table's code: COMMANDE gives D_COMMAN.P.
    SetTable(commande, 302, "RETURN ERROR.\r\n");
    SetTable(commande, 1004, "T");
    SetTable(commande, 1005, "t"); // not upper-case T: no HIDDEN
    // A minimum and a maximum together, from which the generation writes a validation rule. The
    // default formats test spells out its text for the bounds 1 and 99.
    KxAddAttribute(commande, "NUMCDE", {{109, "371"}, {103, "1"}, {104, "99999"}});
    KxAddAttribute(commande, "DATECDE", {{109, "376"}, {107, "8"}});
    KxAddAttribute(commande, "MONTANT", {{109, "372"}, {107, "10"}, {108, "2"}});
    KxAddAttribute(commande, "NUM", {{109, "371"}});
    const int cpk = KxAddIndex(commande, "COMMANDE_PK", {"NUMCDE"}, TRUE);
    VRKXSetIndexExtAttValue(commande, cpk, 200, "T", 1);
}

// Each test runs on a new fixture object, with its own folder, module and driver. A test first
// registers its dialog handlers, then calls an export of the module, which shows the dialogs and
// returns once they are closed, and last looks at KX, the files and the recorded messages.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests do not have to ask
        // again whether the module is loaded.
        ASSERT_TRUE(m_module.IsLoaded()) << m_module.GetError().ToUtf8();
        // The answer looks at m_chosen when the dialog comes up, not when it is registered, so a
        // test changes the chosen file by setting the member. An empty choice gives the default
        // answer, which the module takes as a cancel. The title is recorded in both cases.
        m_driver.AnswerCommonDialogs([this](const CommonDialogRequest& request) {
            m_titles.push_back(request.title.ToUtf8());
            return m_chosen.empty() ? CommonDialogAnswer{} : ChosenFile(m_chosen);
        });
    }

    // The choice stays in m_chosen after the call and answers later file dialogs too. A missing
    // export gives -1, a value no test expects, so it shows up as a failed comparison. The
    // document may be -1 for none.
    int Generate(const std::string& path, int document, char* buffer)
    {
        m_chosen = path;
        auto generate = m_module.Export<VRL4GGenerateProc>("VRL4GGenerate");
        return generate ? generate(nullptr, buffer, document) : -1;
    }

    // Same scheme as Generate. The module answers 1 when the script was read and 0 on an error or
    // a cancel.
    int Reverse(const std::string& path)
    {
        m_chosen = path;
        auto reverse = m_module.Export<VRL4GReverseProc>("VRL4GReverse");
        return reverse ? reverse(nullptr) : -1;
    }

    // Key 503 holds the folder in which the module looks for its options file VRPROG73.INI. The
    // folder may end with a separator or not; AutoColumnLabelGivesTheLabelAsColumnLabel passes it
    // without one.
    int Document(const std::string& directory)
    {
        const int document = VRKXCreateDocument();
        VRKXSetDocumentExtAttValue(document, 503, directory.c_str(), 0);
        return document;
    }

    // The driver collects the message boxes for the whole test, so this is the latest so far and
    // may come from an earlier call. Without a box the answer is empty, which lets it stand in a
    // failure text.
    std::string LastMessage() const
    {
        return m_driver.MessageBoxes().empty() ? std::string() : m_driver.MessageBoxes().back().text.ToUtf8();
    }

    // Members are built in this order and destroyed in the reverse one: the settings are isolated
    // before the module loads, and the driver goes before the module it served.
    vtest::IsolatedSettings m_settings;
    CPluginHarness m_module{"vrprog73"};
    CUiTestDriver m_driver;
    vtest::TempDir m_dir;
    std::string m_chosen;
    std::vector<std::string> m_titles;
};

// The cases show the steps of the rule. What stands before the first period goes and later periods
// become "_": "a.b.c" gives "b_c". A blank or a character outside ASCII becomes "_", a leading
// digit gets an "A" in front, 40 characters are cut to 32, and a code with nothing left, such as
// ".", becomes "A".
TEST_F(ProgressTest, ValidateCodeFollowsTheProgressIdentifierRule)
{
    auto validate = m_module.Export<VRL4GValidateCodeProc>("VRL4GValidateCode");
    ASSERT_NE(validate, nullptr);
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"1er code", "A1er_code"},
        {"a.b.c", "b_c"},
        {".", "A"},
        {"client.nom", "nom"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", "abcdefghijklmnopqrstuvwxyzabcdef"},
        {"prix$ht", "prix$ht"},
        {"temp\xB0", "temp_"},
        {"", "A"},
        {"a#b%c&d-e_f", "a#b%c&d-e_f"},
    };
    // Each result is compared before the next call, so the returned pointer does not have to
    // outlive it.
    for (const auto& c : cases)
        EXPECT_STREQ(validate(c.code), c.expected) << c.code;
}

TEST_F(ProgressTest, GenerationWritesTheGoldenDataDefinitionAndItsProcedures)
{
    // The model goes into KX before the document is made and the export called, since the
    // generation reads its tables from there.
    FillModel();
    const int document = Document(m_dir.Path() + "/");
    char buffer[260] = "untouched";
    const std::string path = m_dir.File("base.df");
    // Dialog 115 closes a generation. Leaving it with OK makes the export answer 1; a cancel, or
    // no handler at all as in later tests, makes it 2. The handler has to be in place before
    // Generate, which returns only after the dialog.
    m_driver.OnDialog(115, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    EXPECT_EQ(Generate(path, document, buffer), 1);
    EXPECT_EQ(std::string(buffer), path);
    ASSERT_FALSE(m_titles.empty());
    EXPECT_EQ(m_titles.back(), "Sélectionnez un fichier destination");

    const std::string script = ReadBytes(path);
    // A search backwards that may only match at position 0 is a test for the start of the text. It
    // fails with a clearer hint than the comparison of the whole file after it.
    EXPECT_EQ(script.rfind("UPDATE DATABASE \"?\"\r\n\r\nADD TABLE \"CLIENT\"\r\n", 0), 0u);
    ExpectGolden(script, "base.df");
    // Code page 850: "é" is 0x82; CRLF ends the procedure's lines.
    EXPECT_EQ(ReadBytes(m_dir.File("C_CLIENT.P")), "/* cr\x82" "ation */\r\nASSIGN CLIENT.NUM = NEXT-VALUE(seq).\r\n");
    // The accent changes from the byte 0xE9 held in KX to 0x82, in procedure files as in the
    // script.
    EXPECT_EQ(ReadBytes(m_dir.File("w_cli.p")), "MESSAGE \"\x82" "crit\".\r\n");
    EXPECT_EQ(ReadBytes(m_dir.File("D_COMMAN.P")), "RETURN ERROR.\r\n");
    EXPECT_EQ(ReadBytes(m_dir.File("f_cli.p")), "");
}

// The answer 2 covers two outcomes, and the buffer tells them apart. After a cancelled file dialog
// it is untouched; after a generation left by the other button of the end dialog it holds the
// path.
TEST_F(ProgressTest, GenerationAnswersTwoWhenCancelledOrLeftWithSortir)
{
    FillModel();
    char buffer[260] = "untouched";
    // An empty choice makes the fixture's file dialog answer as cancelled.
    m_chosen.clear();
    auto generate = m_module.Export<VRL4GGenerateProc>("VRL4GGenerate");
    ASSERT_NE(generate, nullptr);
    EXPECT_EQ(generate(nullptr, buffer, -1), 2);
    EXPECT_STREQ(buffer, "untouched");

    m_driver.OnDialog(115, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    const std::string path = m_dir.File("sortir.df");
    EXPECT_EQ(Generate(path, -1, buffer), 2);
    EXPECT_EQ(std::string(buffer), path);
}

TEST_F(ProgressTest, AutoColumnLabelGivesTheLabelAsColumnLabel)
{
    const int table = KxAddTable("T");
    KxAddAttribute(table, "A", {{2, "Libell\xE9"}, {109, "365"}});
    KxAddAttribute(table, "B", {{2, "Autre"}, {109, "365"}});
    // Position 1 is B, the second attribute added. It has a column label of its own under 1016,
    // while A has none.
    VRKXSetAttributeExtAttValue(table, 1, 1016, "Propre", 0);
    // The directory without its separator: one is added.
    const int document = Document(m_dir.Path());
    char buffer[260];
    const std::string path = m_dir.File("auto.df");

    // No handler is registered for the end dialog in this test, so a complete generation answers 2
    // here.
    EXPECT_EQ(Generate(path, document, buffer), 2);
    // There is no options file yet, which counts as the option being off.
    EXPECT_EQ(ReadBytes(path).find("COLUMN-LABEL \"Libell"), std::string::npos);

    // The file is written between two runs on the same document, so this also shows that the
    // option is read again by each generation rather than kept from the first.
    ASSERT_TRUE(CPrivateProfile(CString::FromUtf8(m_dir.File("VRPROG73.INI"))).WriteInt("Options", "AutoColumnLabel", 1));
    EXPECT_EQ(Generate(path, document, buffer), 2);
    const std::string script = ReadBytes(path);
    // The two blanks in front matter: without them the text would also be found inside a
    // COLUMN-LABEL clause.
    EXPECT_NE(script.find("  LABEL \"Libell\x82\"\r\n"), std::string::npos);
    EXPECT_NE(script.find("  COLUMN-LABEL \"Libell\x82\"\r\n"), std::string::npos);
    // B's own column label wins over its label; the option only fills in where there is none.
    EXPECT_NE(script.find("  COLUMN-LABEL \"Propre\"\r\n"), std::string::npos);
    EXPECT_EQ(script.find("COLUMN-LABEL \"Autre\""), std::string::npos);

    // Without a document the option does not count.
    EXPECT_EQ(Generate(path, -1, buffer), 2);
    EXPECT_EQ(ReadBytes(path).find("COLUMN-LABEL \"Libell"), std::string::npos);
}

// For numbers the length counts all digits, the decimals included: length 10 with 2 decimals
// leaves 8 before the point, "->>,>>>,>>9.99". Length 2 with 2 decimals leaves none, so the
// default "->>,>>9.99" is used. A date gets a four-digit year for length 8 and a two-digit one
// otherwise, and a field without a type is treated as CHARACTER.
TEST_F(ProgressTest, DefaultFormatsOrdersAndValidationsFollowTheFieldRules)
{
    const struct {
        const char* logical;
        const char* length;
        const char* decimals;
        const char* format;
    } cases[] = {
        {"365", "", "", "X(8)"},          {"365", "3", "", "XXX"},         {"365", "30", "", "X(30)"},
        {"376", "8", "", "99/99/9999"},   {"376", "6", "", "99/99/99"},    {"376", "", "", "99/99/99"},
        {"372", "", "", "->>,>>9.99"},    {"372", "10", "2", "->>,>>>,>>9.99"},
        {"372", "5", "", "->>,>>9"},      {"372", "4", "1", "->>9.9"},     {"372", "7", "3", "->,>>9.999"},
        {"372", "2", "2", "->>,>>9.99"},  {"371", "", "", "-9,999,999"},   {"371", "4", "", "-9,999"},
        {"371", "3", "", "-999"},         {"381", "", "", "oui/non"},      {"", "", "", "X(8)"},
    };
    const int table = KxAddTable("T");
    int n = 0;
    for (const auto& c : cases) {
        // The field's name comes from the position of its case. The checking loop below starts n
        // again at 0 and builds the same names, so both loops must go through the cases in the
        // same order.
        const std::string code = "F" + std::to_string(n++);
        KxAddAttribute(table, code.c_str(), {{109, c.logical}, {107, c.length}, {108, c.decimals}});
    }
    // Orders: 10, 5, 30 gives 20 for the middle one (as texts, 5 sorts after 30).
    const int t2 = KxAddTable("U");
    // Orders are compared as texts with their neighbours. 10 and 30 are kept; 5, 90 and 100 are
    // replaced by the order written before them plus ten, so the five fields come out as 10, 20,
    // 30, 40 and 50.
    const char* orders[] = {"10", "5", "30", "90", "100"};
    for (const char* order : orders) {
        const int a = KxAddAttribute(t2, (std::string("O") + order).c_str(), {{109, "371"}});
        VRKXSetAttributeExtAttValue(t2, a, 110, order, 0);
    }
    const int oneValue = KxAddAttribute(t2, "ONE", {{109, "381"}});
    VRKXAddValeurCodee(t2, oneValue, "vrai"); // one coded value: the default format
    // Exactly two coded values make a format for a LOGICAL field, here "vrai/faux".
    const int two = KxAddAttribute(t2, "TWO", {{109, "381"}});
    VRKXAddValeurCodee(t2, two, "vrai");
    VRKXAddValeurCodee(t2, two, "faux");
    // Both bounds are given, so the rule joins them with AND and the message names the two. ETAT
    // below has a minimum and also a list of values, to show which one the rule is made from.
    KxAddAttribute(t2, "QTE", {{109, "371"}, {103, "1"}, {104, "99"}});
    const int etat = KxAddAttribute(t2, "ETAT", {{109, "365"}, {103, "A"}});
    VRKXAddValeurCodee(t2, etat, "A");
    VRKXAddValeurCodee(t2, etat, "B");

    char buffer[260];
    // No document is passed for this run, so the rules are checked without any options file.
    const std::string path = m_dir.File("rules.df");
    EXPECT_EQ(Generate(path, -1, buffer), 2);
    const std::string script = ReadBytes(path);
    n = 0;
    for (const auto& c : cases) {
        const std::string field = "ADD FIELD \"F" + std::to_string(n++) + "\" OF \"T\"";
        const size_t at = script.find(field);
        ASSERT_NE(at, std::string::npos) << field;
        // The blank line after a statement ends the block, so a FORMAT found in it belongs to this
        // field and not to the one after. For a last statement without a blank line the length is
        // too large and substr stops at the end of the text.
        const std::string block = script.substr(at, script.find("\r\n\r\n", at) - at);
        EXPECT_NE(block.find(std::string("  FORMAT \"") + c.format + "\"\r\n"), std::string::npos) << block;
    }
    // orderOf below takes for granted that the field is in the script. These assertions end the
    // test first if one is missing.
    for (const char* expected : {"O10\" OF \"U\" AS INTEGER", "O5\" OF \"U\"", "O30", "O90", "O100"}) {
        const size_t at = script.find(expected);
        ASSERT_NE(at, std::string::npos) << expected;
    }
    // Takes the first ORDER clause after the field's statement. "  ORDER " is 8 characters long,
    // so the number starts at order + 8 and runs up to the line end.
    auto orderOf = [&](const char* field) {
        const size_t at = script.find(std::string("ADD FIELD \"") + field + "\"");
        const size_t order = script.find("  ORDER ", at);
        return script.substr(order + 8, script.find("\r\n", order) - order - 8);
    };
    EXPECT_EQ(orderOf("O10"), "10");
    EXPECT_EQ(orderOf("O5"), "20");
    EXPECT_EQ(orderOf("O30"), "30");
    EXPECT_EQ(orderOf("O90"), "40"); // as texts 90 sorts after the next one, 100
    EXPECT_EQ(orderOf("O100"), "50");
    const size_t one = script.find("ADD FIELD \"ONE\"");
    // Both searches start at ONE and must land on the same place: the first FORMAT after that
    // field is the default one.
    EXPECT_EQ(script.find("  FORMAT \"oui/non\"", one), script.find("  FORMAT ", one));
    EXPECT_NE(script.find("  FORMAT \"vrai/faux\""), std::string::npos);
    EXPECT_NE(script.find("  VALEXP \"QTE >= 1 AND QTE <= 99\"\r\n  VALMSG \"QTE doit \x88tre compris entre 1 et 99 !\""),
              std::string::npos);
    // A minimum wins over the list; a CHARACTER bound is quoted.
    EXPECT_NE(script.find("  VALEXP \"ETAT >= 'A'\"\r\n"), std::string::npos);
    // Nothing in this test sets a delete message or a dump name for U, so both texts are defaults
    // made from the table's code.
    EXPECT_NE(script.find("  VALMSG \"La suppression de cette occurrence de U est interdite !\""), std::string::npos);
    EXPECT_NE(script.find("  DUMP-NAME \"U\""), std::string::npos);
}

// Its input is the golden script of the generation test, and its own golden file is the dump of KX
// after reading it. When the golden files are written again, the generation test has to run first,
// as it does in the default order of definition.
TEST_F(ProgressTest, ReverseReadsTheGoldenScriptBackIntoKx)
{
    // The golden script and its procedures in a folder of their own.
    const std::string path = m_dir.File("base.df");
    WriteBytes(path, ReadBytes(Golden("base.df")));
    // Two of the three procedures named in the script are supplied. The third, D_COMMAN.P, is left
    // out to show that a missing one does not stop the reading and raises no message.
    WriteBytes(m_dir.File("C_CLIENT.P"), "/* cr\x82" "ation */\r\nASSIGN CLIENT.NUM = NEXT-VALUE(seq).\r\n");
    WriteBytes(m_dir.File("w_cli.p"), "MESSAGE \"\x82" "crit\".\r\n");
    EXPECT_EQ(Reverse(path), 1);
    ASSERT_FALSE(m_titles.empty());
    EXPECT_EQ(m_titles.back(), "Sélectionnez un fichier source");
    EXPECT_TRUE(m_driver.MessageBoxes().empty()) << LastMessage();
    ExpectGolden(vtest::KxDump(), "base.kxdump");
    ASSERT_EQ(VRKXGetTablesCount(), 2);
    // 304, 305 and 306 mark the CREATE, WRITE and DELETE triggers whose procedure name was read.
    // With the mark set, the trigger dialog shows the stored name in place of the default one.
    // DELETE is marked although its file is missing.
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 304, 0), "T");
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 305, 0), "T");
    EXPECT_STREQ(VRKXGetTableExtAttValue(1, 306, 0), "T");
    EXPECT_STREQ(VRKXGetTableExtAttValue(1, 302, 0), ""); // D_COMMAN.P is not there
    // On the way back the accent returns to 0xE9 and CRLF becomes a bare line feed, so the text in
    // KX is not byte for byte the one FillModel put in.
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 300, 0), "/* cr\xE9" "ation */\nASSIGN CLIENT.NUM = NEXT-VALUE(seq).\n");
}

TEST_F(ProgressTest, ReverseGrammarEdgeCases)
{
    const std::string path = m_dir.File("edge.df");
    // One script with many odd but accepted forms: "add file" in lower case for ADD TABLE, an
    // unknown clause with its value, a statement that is skipped, an unknown type, UNIQUE PRIMARY
    // on either side of INDEX, and a last statement that the end of the file closes.
    WriteBytes(path,
               "add file \"T1\" TYPE PROGRESS\r\n"
               "  LABEL ?\r\n"
               "  DESCRIPTION \"a \"\"b\"\"  c\r\n"
               "d\"\r\n"
               "  UNKNOWN-CLAUSE \"x y\" FROZEN UNKNOWN-FLAG HIDDEN\r\n"
               ".\r\n"
               "RENAME TABLE \"X\" TO \"Y\"\r\n"
               "ADD FIELD \"F1\" OF \"T1\" AS blob\r\n"
               "  INITIAL ?\r\n"
               "  DECIMALS 2.\r\n"
               "  FORMAT \"x(20)\"\r\n"
               "  FIELD-TRIGGER \"ASSIGN\" OVERRIDE PROCEDURE \"a.p\" CRC \"1\"\r\n"
               "ADD FIELD \"F2\" OF \"T1\" AS LOGICAL\r\n"
               "  FORMAT \"yes/no\" INITIAL \"?\"\r\n"
               "ADD UNIQUE PRIMARY INDEX \"I1\" ON \"T1\" INDEX-FIELD \"F1\" DESCENDING ABBREVIATED\r\n"
               "ADD INDEX \"I2\" ON \"T1\" UNIQUE PRIMARY INDEX-FIELD \"F2\" ASCENDING\r\n"
               "ADD FIELD \"F3\" OF \"T1\" AS decimal\r\n"
               "  ORDER 30");
    EXPECT_EQ(Reverse(path), 1);
    EXPECT_TRUE(m_driver.MessageBoxes().empty()) << LastMessage();
    ASSERT_EQ(VRKXGetTablesCount(), 1);
    // A bare ? as label means no label and gives an empty text, whereas the INITIAL ? of a field
    // is kept as "?".
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 2, 0), "");
    // A doubled quote gives one quote, two blanks stay two, and the line break inside the value
    // turns into one blank.
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 4, 0), "a \"b\"  c d");
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1004, 0), "T");
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1005, 0), ""); // swallowed by the unknown flag before it
    ASSERT_EQ(VRKXGetTableAttributesCount(0), 3);
    // The unknown type "blob" falls back to 365, the code of CHARACTER.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 0, 109, 0), "365");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 0, 101, 0), "?");
    // The period sticks to the number because only blanks part them from other words. It is kept
    // in the value and does not end the statement, since the FORMAT clause on the next line still
    // reaches the field.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 0, 108, 0), "2.");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 0, 107, 0), "20");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 1, 109, 0), "381");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 1, 101, 0), "?");
    // A LOGICAL field with the format "yes/no" reads back with length 1.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 1, 107, 0), "1");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 2, 110, 0), "30"); // no "." and no ADD after it
    ASSERT_EQ(VRKXGetTableIndexesCount(0), 2);
    // I1 has UNIQUE PRIMARY before INDEX and I2 has it after the table's name; both must fill the
    // same two keys.
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(VRKXGetIndexExtAttValue(0, i, 200, 0), "T") << i;
        EXPECT_STREQ(VRKXGetIndexExtAttValue(0, i, 201, 0), "T") << i;
    }
    EXPECT_EQ(VRKXIsAttributeIndexAscending(0, 0, 0), 0);
    EXPECT_STREQ(VRKXGetIndexExtAttValue(0, 0, 1102, 0), "T");
}

// The length is the number of character places. "999-NNN-NNNN" has 3 + 3 + 4 = 10, as the dashes
// do not count. A repeat count that is zero, negative or not closed gives no length, even with
// more places around it as in "XX(-3)X", while a plus sign is accepted.
TEST_F(ProgressTest, ReverseTakesTheLengthThatEachFormatStandsFor)
{
    // A negative repeat count is no length at all, whatever comes around it.
    const struct {
        const char* format;
        const char* length;
    } cases[] = {
        {"X(8)", "8"},   {"x(20)", "20"}, {"999-NNN-NNNN", "10"}, {"!!", "2"}, {"X(", ""},
        {"X(0)", ""},    {"X(-3)", ""},   {"XX(-3)X", ""},        {"X(+3)", "3"},
    };
    // All the formats go into one script, one field for each, so the position of a field in the
    // table is the position of its case.
    std::string script = "ADD TABLE \"T\"\r\n";
    int n = 0;
    for (const auto& c : cases)
        script += "ADD FIELD \"F" + std::to_string(n++) + "\" OF \"T\" AS character\r\n"
                  "  FORMAT \"" + c.format + "\"\r\n";
    const std::string path = m_dir.File("formats.df");
    WriteBytes(path, script);
    ASSERT_EQ(Reverse(path), 1);
    EXPECT_TRUE(m_driver.MessageBoxes().empty()) << LastMessage();
    ASSERT_EQ(VRKXGetTableAttributesCount(0), static_cast<int>(std::size(cases)));
    n = 0;
    for (const auto& c : cases) {
        // The format is stored as written even where no length can be taken from it. This line
        // reads n and the next one moves it on, so the two must stay in this order.
        EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, n, 100, 0), c.format);
        EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, n++, 107, 0), c.length) << c.format;
    }
}

// The first 100 runs pay for what is allocated once and then kept. The next 1900 may add less than
// 10 MiB, so a steady loss of about 5.5 KB per run is enough to fail the test.
TEST_F(ProgressTest, ARunOfTheReverseLeavesNothingBehind)
{
    const std::string path = m_dir.File("two.df");
    WriteBytes(path, "ADD TABLE \"T\"\r\nADD FIELD \"F\" OF \"T\" AS CHARACTER\r\n");
    auto reverse = m_module.Export<VRL4GReverseProc>("VRL4GReverse");
    const auto run = [&](int times) {
        // A driver of its own: what it records of the runs goes with it.
        CUiTestDriver driver;
        driver.AnswerCommonDialogs([&](const CommonDialogRequest&) { return ChosenFile(path); });
        for (int i = 0; i < times; ++i) {
            // Without the reset the tables of earlier runs would pile up in KX, and the growth of
            // the model would be taken for memory left behind.
            ResetKx();
            // A fatal assertion in the lambda leaves the lambda alone, not the test; the measures
            // that follow are still taken.
            ASSERT_EQ(reverse(nullptr), 1);
        }
        EXPECT_TRUE(driver.MessageBoxes().empty());
    };
    run(100);
    const std::size_t after100 = vtest::HeapBytesInUse();
    run(1900);
    const std::size_t after2000 = vtest::HeapBytesInUse();
    EXPECT_LT(after2000, after100 + (std::size_t{10} << 20)) << after100 << " -> " << after2000;
}

// Statements finished before the error stay in KX, while the one that failed is not stored. A bad
// field or index after ADD TABLE "T1" therefore leaves 1 table, and an error within the ADD TABLE
// statement itself leaves 0.
TEST_F(ProgressTest, ReverseStopsOnAnErrorAndAnswersZero)
{
    const struct {
        const char* script;
        const char* message;
        int tablesLeft;
    } cases[] = {
        {"ADD TABLE \"T1\"\r\nADD FIELD \"F\" OF \"NOPE\" AS CHARACTER\r\n", "Nom de table incorrect", 1},
        {"ADD TABLE \"T1\"\r\n  TABLE-TRIGGER \"REPLICATION-CREATE\" NO-OVERRIDE PROCEDURE \"r.p\"\r\n",
         "Mot-clé ACTION attendu.", 0},
        {"ADD TABLE \"T1\"\r\nADD FIELD \"F\" OF \"T1\" AS CHARACTER\r\nADD INDEX \"I\" ON \"T1\" INDEX-FIELD \"F\" .\r\n",
         "Ordre de tri incorrect", 1},
        {"ADD TABLE T1\r\n", "guillemet attendu", 0},
        {"ADD TABLE \"T1\"\r\nADD FIELD \"F\" \"T1\"\r\n", "Mot-clé OF attendu.", 1},
    };
    for (const auto& c : cases) {
        // Empties KX so that the count at the end of the pass belongs to this script alone.
        ResetKx();
        const std::string path = m_dir.File("error.df");
        WriteBytes(path, c.script);
        // The driver keeps the boxes of the earlier cases, so the check is for exactly one more
        // than before.
        const size_t before = m_driver.MessageBoxes().size();
        EXPECT_EQ(Reverse(path), 0) << c.script;
        ASSERT_EQ(m_driver.MessageBoxes().size(), before + 1) << c.script;
        EXPECT_EQ(m_driver.MessageBoxes().back().text.ToUtf8(), c.message);
        EXPECT_EQ(m_driver.MessageBoxes().back().caption.ToUtf8(), "Deviduvud Urezaziv i7");
        EXPECT_EQ(VRKXGetTablesCount(), c.tablesLeft) << c.script;
    }
    ResetKx();
    // A file that cannot be opened answers 0 with a message of its own, like an error in the
    // script.
    EXPECT_EQ(Reverse(m_dir.File("missing.df")), 0);
    EXPECT_EQ(LastMessage(), "Impossible d'ouvrir le script");
    m_chosen.clear();
    // Here a cancelled file dialog gives 0 as well, unlike the generation and the update, which
    // answer 2 for it.
    EXPECT_EQ(Reverse(""), 0);
}

// Of the procedure name in the script, the last part alone is used to find the file, and it is
// looked for in the folder of the script. The name is still stored in KX with its full path.
TEST_F(ProgressTest, ReverseReadsProceduresOnlyBesideTheScript)
{
    vtest::TempDir other;
    // Two files with the same name and different contents, so the text in KX tells which of them
    // was read.
    WriteBytes(other.File("secret.p"), "secret");
    WriteBytes(m_dir.File("secret.p"), "beside");
    // One byte on each side of the limit: a procedure of 32000 bytes is taken, one of 32001 is
    // left out and its trigger has no text. The reading goes on in both cases.
    WriteBytes(m_dir.File("big.p"), std::string(32001, 'x'));
    WriteBytes(m_dir.File("max.p"), std::string(32000, 'y'));
    const std::string path = m_dir.File("t.df");
    // The event names come in mixed case and are recognised all the same. FIND has neither
    // OVERRIDE nor NO-OVERRIDE, which must read as "F".
    WriteBytes(path, "ADD TABLE \"T\"\r\n"
                     "  TABLE-TRIGGER \"Create\" NO-OVERRIDE PROCEDURE \"" + other.File("secret.p") + "\" CRC \"?\"\r\n"
                     "  TABLE-TRIGGER \"WRITE\" OVERRIDE PROCEDURE \"big.p\"\r\n"
                     "  TABLE-TRIGGER \"delete\" PROCEDURE \"max.p\"\r\n"
                     "  TABLE-TRIGGER \"FIND\" PROCEDURE \"none.p\"\r\n");
    EXPECT_EQ(Reverse(path), 1);
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 300, 0), "beside");
    EXPECT_EQ(std::string(VRKXGetTableExtAttValue(0, 1103, 0)), other.File("secret.p"));
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1111, 0), "F");
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 301, 0), "");
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1112, 0), "T");
    EXPECT_EQ(std::string(VRKXGetTableExtAttValue(0, 302, 0)).size(), 32000u);
    // The name is kept even when there is no such file; it is the text that stays empty.
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1106, 0), "none.p");
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 303, 0), "");
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1114, 0), "F");
}

// List 1: the database's model; list 0: the current one. CLIENT becomes
// CUSTOMER (chosen in the dialog), its NOM gets a new label, ETAT a new
// type, its primary index a second member; COMMANDE keeps a field that
// vanished (dropped without asking: no new field is left).
void FillUpdateModels()
{
    // The current list decides where the next tables go. The positions returned before and after a
    // switch belong to different lists and must not be mixed.
    VRKXSetCurrentListe(1);
    const int oldClient = KxAddTable("CLIENT");
    KxAddAttribute(oldClient, "NUM", {{109, "371"}});
    KxAddAttribute(oldClient, "NOM", {{2, "Nom"}, {109, "365"}, {107, "30"}});
    KxAddAttribute(oldClient, "ETAT", {{109, "365"}});
    const int oldPk = KxAddIndex(oldClient, "CLIENT_PK", {"NUM"}, TRUE);
    VRKXSetIndexExtAttValue(oldClient, oldPk, 200, "T", 1);
    KxAddIndex(oldClient, "IX_OLD", {"NOM"});
    const int oldCommande = KxAddTable("COMMANDE");
    KxAddAttribute(oldCommande, "NUMCDE", {{109, "371"}});
    // REMISE is missing from the newer COMMANDE.
    KxAddAttribute(oldCommande, "REMISE", {{109, "372"}});

    // The current model is filled last, which leaves list 0 selected, the state the update is
    // called in and must come back to.
    VRKXSetCurrentListe(0);
    const int client = KxAddTable("CUSTOMER");
    KxAddAttribute(client, "NUM", {{109, "371"}});
    KxAddAttribute(client, "NOM", {{2, "Nom du client"}, {109, "365"}, {107, "30"}});
    KxAddAttribute(client, "ETAT", {{109, "371"}});
    // VILLE is new, but no field of the old CLIENT has vanished, so there is nothing to pair it
    // with and no question about it.
    KxAddAttribute(client, "VILLE", {{109, "365"}});
    const int pk = KxAddIndex(client, "CLIENT_PK", {"NUM", "NOM"}, TRUE);
    VRKXSetIndexExtAttValue(client, pk, 200, "T", 1);
    KxAddIndex(client, "IX_VILLE", {"VILLE"});
    const int commande = KxAddTable("COMMANDE");
    KxAddAttribute(commande, "NUMCDE", {{109, "371"}});
    // A second table without an old counterpart. It gives the dialog another entry besides
    // CUSTOMER to choose from for the vanished CLIENT.
    KxAddTable("PAYS");
}

TEST_F(ProgressTest, UpdateWritesTheGoldenScriptBetweenTheTwoModels)
{
    FillUpdateModels();
    std::vector<std::string> shown;
    // Dialog 20120 asks what became of an item that is no longer in the current model. Its texts
    // are recorded, because the test also checks that it comes up once and for CLIENT alone.
    m_driver.OnDialog(20120, [&](CDialog& d) {
        shown.push_back(d.GetDlgItemText(1048).ToUtf8() + "|" + d.GetDlgItemText(1050).ToUtf8());
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(1036));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 3); // CUSTOMER, PAYS, " (Supprimer) " (selected)
        CString selected;
        list->GetText(list->GetCurSel(), selected);
        // Deletion is selected beforehand. If the test pressed OK without choosing CUSTOMER, the
        // table would be dropped instead of renamed.
        EXPECT_EQ(selected.ToUtf8(), " (Supprimer) ");
        list->SelectString(-1, "CUSTOMER");
        CUiTestDriver::Click(d, IDOK);
    });
    char buffer[260] = "";
    const std::string path = m_dir.File("update.df");
    m_chosen = path;
    auto update = m_module.Export<VRL4GUpdateProc>("VRL4GUpdate");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update(nullptr, buffer), 2); // the end dialog, unanswered, is left with "&Sortir"
    EXPECT_EQ(std::string(buffer), path);
    ASSERT_EQ(shown.size(), 1u);
    // Nothing stands after the bar: the second text of the dialog is empty when the question is
    // about a table.
    EXPECT_EQ(shown[0], "CLIENT|");
    // The module works on both lists during the update and has to select the caller's list again
    // before it returns.
    EXPECT_EQ(VRKXGetCurrentListe(), 0);
    const std::string script = ReadBytes(path);
    // The rename has to be the first statement, as the ones after it speak of the table under its
    // new name.
    EXPECT_EQ(script.rfind("RENAME TABLE \"CLIENT\" TO \"CUSTOMER\"\r\n\r\n", 0), 0u);
    ExpectGolden(script, "update.df");
}

// The file has contents beforehand, so the test would notice if it were emptied before the
// questions are answered. A cancel must leave the file, the caller's buffer and the current list
// as they were.
TEST_F(ProgressTest, UpdateCancelledInTheDialogAnswersTwoAndKeepsTheFormerFile)
{
    FillUpdateModels();
    const std::string path = m_dir.File("update.df");
    WriteBytes(path, "former");
    m_driver.OnDialog(20120, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    char buffer[260] = "untouched";
    m_chosen = path;
    auto update = m_module.Export<VRL4GUpdateProc>("VRL4GUpdate");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update(nullptr, buffer), 2);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(ReadBytes(path), "former");
    EXPECT_EQ(VRKXGetCurrentListe(), 0);
}

// List 1 is left empty, so every table counts as new and the script must be the one a generation
// writes. A change to base.df therefore touches this test as well.
TEST_F(ProgressTest, UpdateAgainstAnEmptyDatabaseWritesTheWholeModel)
{
    FillModel();
    const std::string path = m_dir.File("full.df");
    m_chosen = path;
    char buffer[260];
    auto update = m_module.Export<VRL4GUpdateProc>("VRL4GUpdate");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update(nullptr, buffer), 2);
    // As a generation without a document: no label taken as column label.
    EXPECT_EQ(ReadBytes(path), ReadBytes(Golden("base.df")));
    // With no old table there is nothing to pair, so the association dialog must not have been
    // shown. Others may have been, such as the end dialog.
    EXPECT_TRUE(m_driver.DialogsShown().empty() ||
                std::find(m_driver.DialogsShown().begin(), m_driver.DialogsShown().end(), 20120u) ==
                    m_driver.DialogsShown().end());
}

TEST_F(ProgressTest, OptionsDialogKeepsAutoColumnLabelInTheDocumentFolder)
{
    const int document = Document(m_dir.Path() + "/");
    auto options = m_module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions");
    ASSERT_NE(options, nullptr);
    const std::string ini = m_dir.File("VRPROG73.INI");

    // First pass, without an options file: the box starts unchecked, and OK writes the value out
    // even though it equals the default.
    m_driver.OnDialog(116, [](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(1006), static_cast<UINT>(BST_UNCHECKED));
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(options(nullptr, document), 1);
    // The default "x" tells a missing key apart from a stored 0.
    EXPECT_EQ(CPrivateProfile(CString::FromUtf8(ini)).GetString("Options", "AutoColumnLabel", "x").ToUtf8(), "0");

    m_driver.OnDialog(116, [](CDialog& d) {
        d.CheckDlgButton(1006, BST_CHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(options(nullptr, document), 1);
    // The bytes are kept to compare them after the cancelled third pass.
    const std::string written = ReadBytes(ini);
    EXPECT_NE(written.find("AutoColumnLabel=1"), std::string::npos);

    m_driver.OnDialog(116, [](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(1006), static_cast<UINT>(BST_CHECKED));
        // The box is changed before the cancel, so a dialog that saved anyway would leave
        // different bytes in the file.
        d.CheckDlgButton(1006, BST_UNCHECKED);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(options(nullptr, document), 2);
    EXPECT_EQ(ReadBytes(ini), written);
}

// The options file lives in a folder the model's options name, which its
// author may write: a link planted there is refused, and the user is told.
TEST_F(ProgressTest, OptionsDialogNeverWritesThroughALinkAtItsFile)
{
    const int document = Document(m_dir.Path() + "/");
    auto options = m_module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions");
    ASSERT_NE(options, nullptr);
    const std::string ini = m_dir.File("VRPROG73.INI"), victim = m_dir.File("profile");
    vtest::WriteAll(victim, "export PATH=/usr/bin\n");
    // The options file's name is now a link to an existing file of other content.
    std::filesystem::create_symlink(victim, ini);
    m_driver.OnDialog(116, [](CDialog& d) {
        d.CheckDlgButton(1006, BST_CHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    // The answer is still 1, as the dialog was left with OK. That the options were not stored
    // shows in the message box alone.
    EXPECT_EQ(options(nullptr, document), 1);
    EXPECT_EQ(ReadBytes(victim), "export PATH=/usr/bin\n");
    // The link must still be there: it is neither followed nor replaced by a file of its own.
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString::FromUtf8("Impossible de modifier le fichier des paramètres"));
}

} // namespace

namespace {

TEST_F(ProgressTest, IndexDialogEditsTheProgressOptionsOfEachIndex)
{
    const int table = KxAddTable("CLIENT");
    KxAddAttribute(table, "NUM", {{109, "371"}});
    KxAddAttribute(table, "NOM", {{109, "365"}});
    const int pk = KxAddIndex(table, "CLIENT_PK", {"NUM"}, TRUE);
    VRKXSetIndexExtAttValue(table, pk, 200, "T", 1);
    // This index is at position 1; the checks after the second run use that number.
    KxAddIndex(table, "IX_NOM", {"-NOM", "NUM"});
    auto dialogIndex = m_module.Export<VRL4GDisplayDialogIndexProc>("VRL4GDisplayDialogIndex");
    ASSERT_NE(dialogIndex, nullptr);

    // Cancel without a save: 2, KX untouched.
    m_driver.OnDialog(107, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText().ToUtf8(), "PROGRESS : Définition des index de la table CLIENT");
        EXPECT_EQ(d.IsDlgButtonChecked(1007), static_cast<UINT>(BST_CHECKED)); // 1100 empty: active
        EXPECT_FALSE(d.GetDlgItem(1030)->IsWindowEnabled());                     // primary: no word index
        EXPECT_FALSE(d.GetDlgItem(1006)->IsWindowEnabled());
        CUiTestDriver::Click(d, 1041);                                           // "<" on the first
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialogIndex(nullptr, table, pk), 2);
    ASSERT_FALSE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(LastMessage(), "Début de liste");
    EXPECT_STREQ(VRKXGetIndexExtAttValue(table, pk, 1100, 0), "");
    EXPECT_EQ(VRKXIsTableModified(table), 0);

    // ">" to the second index, asked to save the first's change (Yes);
    // there "&Recherche rapide" takes the word option off; "&Sauver" then
    // "&Fermer" answers 1.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest& request) {
        return (request.type & MB_YESNO) ? IDYES : IDOK;
    });
    m_driver.OnDialog(107, [](CDialog& d) {
        d.CheckDlgButton(1007, BST_UNCHECKED);
        // ">" leaves an index with a change, which brings up the question. The Yes stores the
        // first index before the second is shown.
        CUiTestDriver::Click(d, 1010);
        EXPECT_EQ(d.GetDlgItemText(1048).ToUtf8(), "IX_NOM");
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(1036));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 2);
        EXPECT_TRUE(d.GetDlgItem(1030)->IsWindowEnabled());
        CUiTestDriver::Click(d, 1030);
        EXPECT_EQ(d.IsDlgButtonChecked(1030), static_cast<UINT>(BST_CHECKED));
        CUiTestDriver::Click(d, 1037);
        // The two options exclude each other: choosing 1037 clears 1030, and the save stores "T"
        // under 1102 and "F" under 1101.
        EXPECT_EQ(d.IsDlgButtonChecked(1030), static_cast<UINT>(BST_UNCHECKED));
        CUiTestDriver::Click(d, 1024);
        EXPECT_EQ(d.GetDlgItemText(1052).ToUtf8(), "L'index a été mémorisé.");
        // After a save the button reads "&Fermer", and closing with it answers 1 although the same
        // IDCANCEL answered 2 in the first run.
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL).ToUtf8(), "&Fermer");
        CUiTestDriver::Click(d, 1010); // ">" on the last
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialogIndex(nullptr, table, pk), 1);
    EXPECT_EQ(LastMessage(), "Fin de liste");
    // 1100 holds the opposite of box 1007: unchecked gives "T". The second index, whose box was
    // left checked, gets "F", where an index that was not saved has an empty value.
    EXPECT_STREQ(VRKXGetIndexExtAttValue(table, pk, 1100, 0), "T");
    EXPECT_STREQ(VRKXGetIndexExtAttValue(table, 1, 1100, 0), "F");
    EXPECT_STREQ(VRKXGetIndexExtAttValue(table, 1, 1101, 0), "F");
    EXPECT_STREQ(VRKXGetIndexExtAttValue(table, 1, 1102, 0), "T");
    EXPECT_EQ(VRKXIsTableModified(table), 1);
    EXPECT_EQ(VRKXIsIndexModified(table, 1), 1);
}

} // namespace

namespace {

// Selects the entry `text` of the combo box `id` as the user does.
void ChooseEntry(CDialog& d, int id, const char* text)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(id));
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->SelectString(-1, text), 0) << text;
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
}

// Empty when the control is missing or has no selection, so a comparison fails with a readable
// text instead of a crash.
CString SelectedEntry(CDialog& d, int id)
{
    CString text;
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(id)); combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

TEST_F(ProgressTest, TableDialogEditsTheTableAndItsTriggers)
{
    const int table = KxAddTable("commande");
    KxAddAttribute(table, "NUM", {{109, "371"}});
    SetTable(table, 1104, "w_own.p"); // WRITE not locked: the default name is shown
    SetTable(table, 1106, "f_own.p"); // FIND keeps its stored name
    const int second = KxAddTable("LIGNE");
    SetTable(second, 1004, "T");
    SetTable(second, 1005, "T");
    auto dialogTable = m_module.Export<VRL4GDisplayDialogTableProc>("VRL4GDisplayDialogTable");
    ASSERT_NE(dialogTable, nullptr);

    // The trigger dialog and dialog 108 are opened by clicks inside the table dialog, while
    // dialogTable is still running. All three handlers must therefore be registered before that
    // call.
    m_driver.OnDialog(110, [](CDialog& d) {
        EXPECT_EQ(SelectedEntry(d, 1038).ToUtf8(), "Création");
        EXPECT_EQ(d.GetDlgItemText(1001).ToUtf8(), "C_comman.P");
        ChooseEntry(d, 1038, "Modification");
        EXPECT_EQ(d.GetDlgItemText(1001).ToUtf8(), "W_comman.P");
        // A text without a procedure name cannot be stored: the event stays.
        d.SetDlgItemText(1001, "");
        d.SetDlgItemText(1002, "RETURN.");
        ChooseEntry(d, 1038, "Lecture");
        // The change of event was refused with a message, and the combo box went back to the event
        // whose text could not be stored.
        EXPECT_EQ(SelectedEntry(d, 1038).ToUtf8(), "Modification");
        d.SetDlgItemText(1001, "w.p");
        CUiTestDriver::Click(d, 1015);
        EXPECT_EQ(d.GetDlgItemText(1049).ToUtf8(), "Le trigger a été mémorisé.");
        ChooseEntry(d, 1038, "Lecture");
        EXPECT_EQ(d.GetDlgItemText(1001).ToUtf8(), "f_own.p");
        d.SetDlgItemText(1002, "typed");
        CUiTestDriver::Click(d, 1059); // "Tout annuler"
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "");
        // OK hands the triggers to the table dialog.
        CUiTestDriver::Click(d, IDOK);
    });
    m_driver.OnDialog(108, [](CDialog& d) {
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(1038));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(SelectedEntry(d, 1038).ToUtf8(), "Label");
        d.CheckRadioButton(1100, 1104, 1102);
        d.CheckDlgButton(1006, BST_CHECKED);
        d.SetDlgItemText(1001, "30");
        // Moving to the other entry must keep what was set for "Label"; the checks on 1000 and
        // 1003 show both entries stored.
        ChooseEntry(d, 1038, "Message de validation");
        d.CheckRadioButton(1100, 1104, 1103);
        CUiTestDriver::Click(d, IDOK);
    });
    m_driver.OnDialog(102, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1048).ToUtf8(), "commande");
        // The default shown for an empty field, the table's code in upper case. It is not changed
        // here, and 1006 stays empty in KX.
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "COMMANDE");
        EXPECT_EQ(d.GetDlgItemText(1050).ToUtf8(), "1");
        CUiTestDriver::Click(d, 1024);
        CUiTestDriver::Click(d, 1010);
        d.SetDlgItemText(1003, "Commandes");
        CUiTestDriver::Click(d, 1011);
        EXPECT_EQ(d.GetDlgItemText(1049).ToUtf8(), "La table a été mémorisée.");
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL).ToUtf8(), "&Fermer");
        CUiTestDriver::Click(d, 1012); // "<" on the first: stays
        CUiTestDriver::Click(d, 1013); // to LIGNE without a question: nothing changed since the save
        EXPECT_EQ(d.IsDlgButtonChecked(1006), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(d.IsDlgButtonChecked(1007), static_cast<UINT>(BST_CHECKED));
        CUiTestDriver::Click(d, 1013);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The last click is a cancel, but the save made before it decides the answer.
    EXPECT_EQ(dialogTable(nullptr, table), 1);
    // The boxes come in the order of the clicks: the missing procedure name, "<" on the first
    // table, ">" on the last one.
    ASSERT_EQ(m_driver.MessageBoxes().size(), 3u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text.ToUtf8(), "La saisie d'un nom de fichier procedure est obligatoire !");
    EXPECT_EQ(m_driver.MessageBoxes()[1].text.ToUtf8(), "Début de liste");
    EXPECT_EQ(m_driver.MessageBoxes()[2].text.ToUtf8(), "Fin de liste");
    EXPECT_EQ(m_driver.MessageBoxes()[2].caption.ToUtf8(), "Deviduvud Urezaziv i7");

    EXPECT_EQ(VRKXIsTableModified(table), 1);
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 2, 0), "Commandes");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1006, 0), ""); // the default is not stored
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1002, 0), "");
    // Put together from the controls: "R" for the radio button 1102, "U" for the checked box, then
    // the number 30. The other entry has "C", a blank for the unchecked box and 0 for the number
    // left empty.
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1000, 0), "RU30");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1003, 0), "C 0");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 301, 0), "RETURN.");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1104, 0), "w.p");
    // No text was typed for this event, yet the default name that the dialog showed for it is
    // stored once the dialog is accepted.
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1103, 0), "C_comman.P");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1106, 0), "f_own.p");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 305, 0), "F");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1004, 0), "F");
    // LIGNE was shown but not changed, and showing a table must not mark it as modified.
    EXPECT_EQ(VRKXIsTableModified(second), 0);

    // Cancel without a save answers 2 and writes nothing.
    m_driver.OnDialog(102, [](CDialog& d) {
        d.SetDlgItemText(1003, "Autre");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialogTable(nullptr, second), 2);
    EXPECT_STREQ(VRKXGetTableExtAttValue(second, 2, 0), "");
}

} // namespace

namespace {

TEST_F(ProgressTest, AttributeDialogShowsDefaultsAndStoresOnlyWhatDiffersFromThem)
{
    const int table = KxAddTable("ARTICLE");
    const int first = KxAddAttribute(table, "CODE", {{109, "365"}, {107, "10"}});
    VRKXSetAttributeExtAttValue(table, first, 110, "10", 0);
    const int prix = KxAddAttribute(table, "PRIX", {{109, "372"}, {107, "8"}, {108, "2"}, {103, "0"}});
    VRKXSetAttributeExtAttValue(table, prix, 110, "5", 0); // as a text above the next one: replaced
    const int qte = KxAddAttribute(table, "QTE", {{109, "371"}});
    VRKXSetAttributeExtAttValue(table, qte, 110, "30", 0);
    // Makes CODE a member of an index, which the dialog counts and which switches off its array
    // option.
    KxAddIndex(table, "IX_CODE", {"CODE"});
    auto dialogAttribute = m_module.Export<VRL4GDisplayDialogAttributeProc>("VRL4GDisplayDialogAttribute");
    ASSERT_NE(dialogAttribute, nullptr);

    m_driver.AnswerMessageBoxes([](const MessageBoxRequest& request) {
        return (request.type & MB_YESNO) ? IDYES : IDOK;
    });
    m_driver.OnDialog(101, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText().ToUtf8(), "PROGRESS : Définition des attributs de la table ARTICLE");
        EXPECT_EQ(d.GetDlgItemText(1048).ToUtf8(), "PRIX");
        EXPECT_EQ(d.GetDlgItemText(1049).ToUtf8(), "Présent dans aucun index.");
        EXPECT_EQ(SelectedEntry(d, 1038).ToUtf8(), "DECIMAL");
        // Length 8 with 2 decimals leaves 6 digits before the point.
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "->>>,>>9.99");
        // CODE has order 10 and the stored 5 sorts after 30 as a text, so the dialog offers 10 +
        // 10 = 20.
        EXPECT_EQ(d.GetDlgItemText(1016).ToUtf8(), "20");
        EXPECT_TRUE(d.GetDlgItem(1047)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(1007)->IsWindowEnabled()); // not CHARACTER
        CUiTestDriver::Click(d, 1014);                        // to CODE, nothing changed: no question
        EXPECT_EQ(d.GetDlgItemText(1049).ToUtf8(), "Présent dans 1 index.");
        EXPECT_FALSE(d.GetDlgItem(1008)->IsWindowEnabled()); // held by an index: no array
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "X(10)");
        CUiTestDriver::Click(d, 1014); // "<" on the first
        CUiTestDriver::Click(d, 1031);
        d.SetDlgItemText(1003, "Prix unitaire");
        // The change of type works the format out again from the same length of 8 and sets the
        // decimals to 0.
        ChooseEntry(d, 1038, "INTEGER");
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "-99,999,999");
        EXPECT_EQ(d.GetDlgItemText(1047).ToUtf8(), "0");
        CUiTestDriver::Click(d, 1031); // to QTE: asked, Yes saves PRIX
        CUiTestDriver::Click(d, 1031); // ">" on the last
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // PRIX was saved through the question, but the answer is still 2: in this dialog it takes the
    // save button, or OK, to get 1.
    EXPECT_EQ(dialogAttribute(nullptr, table, prix), 2);
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : m_driver.MessageBoxes())
        texts.push_back(box.text.ToUtf8());
    // The whole list is compared, so a question too many, for instance on leaving the unchanged
    // CODE, would fail here.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Début de liste",
                         "Vous avez effectué des modifications sur l'attribut courant.\nVoulez-vous mémoriser ces changements ?",
                         "Fin de liste"}));
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 2, 0), "Prix unitaire");
    // The new type is stored twice, as its code under 109 and as its Progress name under 112.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 109, 0), "371");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 112, 0), "INTEGER");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 100, 0), "-99,999,999");
    // The replaced order is stored with the rest, although the user did not touch it.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 110, 0), "20");
    // The generated rule of the minimum is not stored.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 1001, 0), "");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 1002, 0), "");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, prix, 106, 0), "");
    EXPECT_EQ(VRKXIsAttributeModified(table, prix), 1);
    EXPECT_EQ(VRKXIsAttributeModified(table, 0), 0);
    EXPECT_EQ(VRKXIsTableModified(table), 1);

    // "&Sauver" then "&Fermer": 1.
    m_driver.OnDialog(101, [](CDialog& d) {
        d.CheckDlgButton(1008, BST_CHECKED);
        // Checking the box from code does not tell the dialog, so the click is sent as a message;
        // the dialog enables the extent field in answer to it.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), 0);
        EXPECT_TRUE(d.GetDlgItem(1035)->IsWindowEnabled());
        d.SetDlgItemText(1035, "1");
        CUiTestDriver::Click(d, 1013);
        EXPECT_EQ(d.GetDlgItemText(1050).ToUtf8(), "L'attribut a été mémorisé.");
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL).ToUtf8(), "&Fermer");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialogAttribute(nullptr, table, 2), 1);
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, 2, 106, 0), ""); // an extent of 1 is not kept
}

} // namespace

namespace {

TEST_F(ProgressTest, FormatExamplesOfferTheTypesFormatsToTheAttributeDialog)
{
    const int table = KxAddTable("T");
    KxAddAttribute(table, "D", {{109, "376"}, {107, "8"}});
    auto dialogAttribute = m_module.Export<VRL4GDisplayDialogAttributeProc>("VRL4GDisplayDialogAttribute");
    ASSERT_NE(dialogAttribute, nullptr);
    // Opened by button 1024 of the attribute dialog, whose handler follows. The list starts on the
    // entry that equals the field's current format, which is why the date has length 8.
    m_driver.OnDialog(114, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText().ToUtf8(), "Exemples de formats pour le type de données DATE");
        EXPECT_EQ(d.GetDlgItemText(1048).ToUtf8(), "9/-.");
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(1036));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 5);
        EXPECT_EQ(list->GetCurSel(), 2); // the current "99/99/9999"
        list->SetCurSel(4);
        // The double click both takes the entry and closes the dialog, so no click on OK is needed
        // here.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1036, LBN_DBLCLK), 0); // a double click chooses
    });
    m_driver.OnDialog(101, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "99/99/9999");
        CUiTestDriver::Click(d, 1024);
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "999999");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialogAttribute(nullptr, table, 0), 1);
    // The chosen format differs from the "99/99/9999" that length 8 would give, so it has to be
    // stored.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, 0, 100, 0), "999999");
}

} // namespace

namespace {

TEST_F(ProgressTest, TriggerEditorFindsReplacesAndReadsFiles)
{
    const int table = KxAddTable("T");
    SetTable(table, 300, "before");
    // With 304 set, the stored name c.p is shown in place of the default one.
    SetTable(table, 304, "T");
    SetTable(table, 1103, "c.p");
    WriteBytes(m_dir.File("ins.p"), "INS");
    auto dialogTable = m_module.Export<VRL4GDisplayDialogTableProc>("VRL4GDisplayDialogTable");
    ASSERT_NE(dialogTable, nullptr);

    // Start and end of the selection in the editor. (-1, -1) stands for a missing control and
    // equals no real selection.
    auto editorSelection = [](CDialog& d) {
        auto* edit = DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(1002));
        int start = -1, end = -1;
        if (edit)
            edit->GetSel(start, end);
        return std::make_pair(start, end);
    };
    m_driver.OnDialog(112, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1001).ToUtf8(), "abc"); // the selection
        EXPECT_EQ(d.IsDlgButtonChecked(1101), static_cast<UINT>(BST_CHECKED));
        // Turns off the search through the whole document, so a later search stops at the end of
        // the text and does not start over from the top.
        d.CheckDlgButton(1007, BST_UNCHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    // The replace dialog: both texts are filled in and button 1041 replaces all occurrences at
    // once.
    m_driver.OnDialog(113, [](CDialog& d) {
        d.SetDlgItemText(1001, "abc");
        d.SetDlgItemText(1002, "X");
        CUiTestDriver::Click(d, 1041);
    });
    m_driver.OnDialog(110, [&](CDialog& d) {
        auto* edit = DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(1002));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(d.GetDlgItemText(1001).ToUtf8(), "c.p"); // locked: the stored name
        d.SetDlgItemText(1002, "abc xyz abc");
        edit->SetSel(0, 3);
        CUiTestDriver::Click(d, 1012);
        // The search goes on from the end of the selected "abc", at 3. In "abc xyz abc" the next
        // one starts at 8 and ends at 11, and it becomes the new selection.
        EXPECT_EQ(editorSelection(d), std::make_pair(8, 11));
        CUiTestDriver::Click(d, 1014); // nothing after the caret, whole document off
        EXPECT_EQ(LastMessage(), "Texte non trouvé !");
        // The selection still covers the last "abc", so the caret goes back to the start before
        // the replacement.
        edit->SetSel(0, 0);
        CUiTestDriver::Click(d, 1031);
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "X xyz X");
        EXPECT_EQ(LastMessage(), "Tous les remplacements ont été effectués.");
        edit->SetSel(0, 0);
        // The fixture's file dialog reads m_chosen when it opens, so the file can be changed while
        // the trigger dialog is up. The file's text goes in at the caret, here at the very start.
        m_chosen = m_dir.File("ins.p");
        CUiTestDriver::Click(d, 1020);
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "INSX xyz X");
        m_chosen = m_dir.File("missing.p");
        CUiTestDriver::Click(d, 1024); // a name only: the text stays
        EXPECT_EQ(d.GetDlgItemText(1001).ToUtf8(), m_dir.File("missing.p"));
        EXPECT_EQ(d.GetDlgItemText(1002).ToUtf8(), "INSX xyz X");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    m_driver.OnDialog(102, [](CDialog& d) {
        CUiTestDriver::Click(d, 1024);
        // The table dialog is accepted although the trigger dialog was cancelled, so a trigger
        // text that slipped through would be stored by this OK.
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialogTable(nullptr, table), 1);
    // The trigger dialog was cancelled: the table keeps its trigger.
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 300, 0), "before");
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1103, 0), "c.p");
}

} // namespace

namespace {

TEST_F(ProgressTest, ViewAsPhraseIsBuiltFromTheControlsAndReadBack)
{
    const int table = KxAddTable("T");
    KxAddAttribute(table, "N", {{109, "371"}});
    KxAddAttribute(table, "C", {{109, "365"}});
    KxAddAttribute(table, "L", {{109, "381"}});
    auto dialogAttribute = m_module.Export<VRL4GDisplayDialogAttributeProc>("VRL4GDisplayDialogAttribute");
    ASSERT_NE(dialogAttribute, nullptr);
    // The view-as dialog of attribute `a` starting from `phrase`, `action` in it; answers what KX then holds.
    auto run = [&](int a, const char* phrase, std::function<void(CDialog&)> action) {
        VRKXSetAttributeExtAttValue(table, a, 1018, phrase, 0);
        m_driver.OnDialog(106, std::move(action));
        m_driver.OnDialog(101, [](CDialog& d) {
            CUiTestDriver::Click(d, 1011);
            CUiTestDriver::Click(d, IDOK);
        });
        EXPECT_EQ(dialogAttribute(nullptr, table, a), 1);
        return std::string(VRKXGetAttributeExtAttValue(table, a, 1018, 0));
    };
    // Name of the selected widget, or an empty text when the list is missing or nothing is
    // selected.
    auto selectedWidget = [](CDialog& d) {
        CString text;
        if (auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(1036)); list && list->GetCurSel() >= 0)
            list->GetText(list->GetCurSel(), text);
        return text.ToUtf8();
    };

    // The form in which a phrase is stored: the widget on the first line, then one clause to a
    // line behind two blanks, with a line feed after the last one too.
    const std::string combo = "VIEW-AS COMBO-BOX\n  LIST-ITEMS 1,2\n  SIZE-CHARS 20 BY 1\n  SORT\n";
    EXPECT_EQ(run(0, "",
                  [&](CDialog& d) {
                      EXPECT_EQ(selectedWidget(d), "COMBO-BOX");
                      d.SetDlgItemText(1004, "1,2");
                      d.CheckRadioButton(1100, 1103, 1101);
                      d.SetDlgItemText(1001, "20");
                      d.SetDlgItemText(1002, "1");
                      d.CheckDlgButton(1006, BST_CHECKED);
                      CUiTestDriver::Click(d, IDOK);
                  }),
              combo);
    // Read back into the controls, the same phrase comes out.
    EXPECT_EQ(run(0, combo.c_str(),
                  [&](CDialog& d) {
                      EXPECT_EQ(d.GetDlgItemText(1004).ToUtf8(), "1,2");
                      EXPECT_EQ(d.GetDlgItemText(1001).ToUtf8(), "20");
                      EXPECT_EQ(d.IsDlgButtonChecked(1101), static_cast<UINT>(BST_CHECKED));
                      CUiTestDriver::Click(d, IDOK);
                  }),
              combo);
    // Accepting the dialog rewrites the phrase in that form, so even an unchanged one gains its
    // closing line feed.
    EXPECT_EQ(run(0, "VIEW-AS FILL-IN", [](CDialog& d) { CUiTestDriver::Click(d, IDOK); }), "VIEW-AS FILL-IN\n");
    // Of two size clauses the later one counts; "by" in any case.
    EXPECT_EQ(run(0, "VIEW-AS TEXT SIZE 5 BY 5 SIZE-PIXELS 20 by 3", [](CDialog& d) { CUiTestDriver::Click(d, IDOK); }),
              "VIEW-AS TEXT\n  SIZE-PIXELS 20 BY 3\n");
    // A slider without MAX-VALUE reads 0 and writes it.
    EXPECT_EQ(run(0, "VIEW-AS SLIDER MIN-VALUE 2 VERTICAL", [](CDialog& d) { CUiTestDriver::Click(d, IDOK); }),
              "VIEW-AS SLIDER\n  MIN-VALUE 2\n  MAX-VALUE 0\n  VERTICAL\n");

    // A radio set of a CHARACTER field needs its values quoted, not its labels.
    const size_t before = m_driver.MessageBoxes().size();
    EXPECT_EQ(run(1, "VIEW-AS RADIO-SET",
                  [&](CDialog& d) {
                      EXPECT_EQ(selectedWidget(d), "RADIO-SET");
                      // The label is quoted and the value is not, the reverse of what a CHARACTER
                      // field needs. OK shows the message and keeps the dialog open, so the same
                      // handler can correct the text and press OK again.
                      d.SetDlgItemText(1004, "\"Un\", 1");
                      CUiTestDriver::Click(d, IDOK); // refused, stays open
                      d.SetDlgItemText(1004, "Un, \"1\"");
                      d.CheckRadioButton(1104, 1105, 1104);
                      CUiTestDriver::Click(d, IDOK);
                  }),
              "VIEW-AS RADIO-SET\n  RADIO-BUTTONS Un, \"1\"\n  HORIZONTAL\n");
    ASSERT_EQ(m_driver.MessageBoxes().size(), before + 1);
    EXPECT_EQ(m_driver.MessageBoxes().back().text.ToUtf8(),
              "Les valeurs associées aux boutons radio doivent être encadrées par des guillemets lorsque l'attribut est de type chaine !");

    // An editor is no widget of a LOGICAL field: the phrase is dropped, the first widget shown.
    EXPECT_EQ(run(2, "VIEW-AS EDITOR LARGE",
                  [&](CDialog& d) {
                      EXPECT_EQ(selectedWidget(d), "FILL-IN");
                      CUiTestDriver::Click(d, IDOK);
                  }),
              "VIEW-AS FILL-IN\n");
    // A phrase of no widget is told and dropped.
    EXPECT_EQ(run(0, "VIEW-AS BUTTON", [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); }), "VIEW-AS BUTTON");
    EXPECT_EQ(LastMessage().rfind("Seuls les termes :", 0), 0u);
}

} // namespace

namespace {

TEST_F(ProgressTest, ProcedureFilesStayBesideTheScript)
{
    vtest::TempDir parent;
    const std::string folder = parent.File("out");
    // The script gets a folder below the temporary one, so that "../evil.p", taken literally,
    // would also end up inside the temporary folder, where the last check looks for it.
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const int table = KxAddTable("T");
    SetTable(table, 300, "x");
    SetTable(table, 1103, "../evil.p");
    char buffer[260];
    EXPECT_EQ(Generate(folder + "/t.df", -1, buffer), 2);
    // The script keeps the name as the model has it. The file is written under the last part of
    // that name, in the folder of the script, as the reverse also looks it up.
    EXPECT_NE(ReadBytes(folder + "/t.df").find("PROCEDURE \"../evil.p\""), std::string::npos);
    EXPECT_EQ(ReadBytes(folder + "/evil.p"), "x");
    EXPECT_FALSE(std::filesystem::exists(parent.File("evil.p")));
}

} // namespace

namespace {

TEST_F(ProgressTest, TypeAssociationsAndUserTypesUseTheProgressTexts)
{
    auto associations = m_module.Export<VRL4GTypesAssociationsProc>("VRL4GTypesAssociations");
    auto userTypes = m_module.Export<VRL4GDisplayTypesEtendusProc>("VRL4GDisplayTypesEtendus");
    ASSERT_NE(associations, nullptr);
    ASSERT_NE(userTypes, nullptr);
    m_driver.OnDialog(109, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText().ToUtf8(), "Correspondances types Progress 7.3 / Vandrel");
        EXPECT_EQ(d.GetDlgItemText(1048).ToUtf8(), "Types Progress 7.3");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(associations(nullptr), 2);
    // This export only shows its message and answers 2; it opens no dialog that would need a
    // handler.
    EXPECT_EQ(userTypes(nullptr, 0), 2);
    EXPECT_EQ(LastMessage(), "Cette fonction n'est pas disponible pour le L4G Progress !");
    EXPECT_EQ(m_driver.MessageBoxes().back().caption.ToUtf8(), "Deviduvud Urezaziv i7");
}

} // namespace

// Texts of the model reach the data definition as Progress reads them back:
// quotes, semicolons, backslashes, the escape character, a line break and
// the script's own statements stay inside their quoted value (a statement
// word after a line break in a value made a table of its own).
TEST_F(ProgressTest, TextsWithTheScriptsOwnSyntaxComeBackAsWritten)
{
    // The fifth label carries a complete ADD TABLE statement after a line break. The other labels
    // hold quotes, a semicolon, a period, backslashes, a tilde and comment marks.
    const char* const labels[] = {
        "a \"b\" c", "c;d.", "e\\f\\", "g~h", "UPDATE DATABASE \"?\".\r\nADD TABLE \"X\"", "' /* x */ '",
    };
    const int table = KxAddTable("T");
    int number = 0;
    for (const char* label : labels)
        KxAddAttribute(table, ("F" + std::to_string(++number)).c_str(), {{3, label}, {109, "365"}, {107, "10"}});
    SetTable(table, 4, "Une description \"cit\xE9" "e\"; avec \\ et ~", 1);
    const std::string path = m_dir.File("hostile.df");
    char buffer[260] = {};
    ASSERT_EQ(Generate(path, Document(m_dir.Path()), buffer), 2);
    // Empties KX after the generation, so that what is compared below can come from the script
    // alone.
    ResetKx();
    ASSERT_NE(Reverse(path), 0) << LastMessage();
    // A second table would mean that the statement inside the fifth label had been carried out.
    ASSERT_EQ(VRKXGetTablesCount(), 1);
    ASSERT_EQ(VRKXGetTableAttributesCount(0), static_cast<int>(std::size(labels)));
    for (int i = 0; i < static_cast<int>(std::size(labels)); ++i) {
        std::string expected = labels[i];
        // A line break inside a quoted value reads back as one blank.
        for (size_t at; (at = expected.find("\r\n")) != std::string::npos;)
            expected.replace(at, 2, " ");
        EXPECT_EQ(std::string(VRKXGetAttributeExtAttValue(0, i, 3, 1)), expected) << labels[i];
    }
    // The accent went out in code page 850 and must come back as 0xE9, beside the quotes, the
    // semicolon, the backslash and the tilde.
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 4, 1), "Une description \"cit\xE9" "e\"; avec \\ et ~");
}
