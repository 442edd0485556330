// KX's mock-up export: what it keeps between the calls, and the files it
// writes for each target (golden files, the HTML page read back by xmllint).
// VANDREL_UPDATE_FIXTURES=1 writes the golden files again.

#include "platform/kx/KX.h"
#include "platform/kx/KxMockup.h"
#include "platform/kx/KxMockupStore.h"
#include "support/Programs.h"
#include "support/TestSupport.h"
#include "support/kx/KxDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using vtest::ReadAll;
using vtest::TempDir;
using vtest::WriteAll;

// Takes the bytes over unchanged, so comparisons also cover the encoding, the line ends and files
// that are not text.
std::string Read(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// In update mode the text is written first and then compared with itself, so the check passes and
// any change has to be looked for in the golden files. Otherwise the comparison is byte for byte.
void ExpectGolden(const std::string& name, const std::string& text)
{
    const std::string path = std::string(VANDREL_TEST_DATA_DIR) + "/mockup/export/" + name;
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        WriteAll(path, text);
    EXPECT_EQ(Read(path), text) << path;
}

std::vector<std::string> g_lines;
// Puts the level in front of the text, so a test can check both at once, as in "2 Export
// impossible".
void Sink(void*, const char* line, int level) { g_lines.push_back(std::to_string(level) + " " + line); }

// KX keeps its export data, options and text sink for the whole process. The fixture therefore
// starts and ends each test with an empty project, and puts back the sink it found.
class KxMockup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = VRKXSetTextSink(&Sink);
        g_lines.clear();
        // The first option is for event code and the second for validation rules; both are on
        // unless a test changes them.
        VRKXSetOptionsGeneration(1, 1);
        VRKXStartExportProjet();
    }
    void TearDown() override
    {
        VRKXStartExportProjet();
        VRKXSetTextSink(m_previous);
    }

    VRKXTextSink m_previous = nullptr;
    // A new fixture object is built for each test, so each one has a folder of its own and can
    // count or compare the files in it.
    TempDir m_dir;
};

LOGFONT Font(const char* face, LONG height, LONG weight = 400)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    // snprintf cuts a face name that is too long and still ends it with a zero, so the fixed array
    // cannot overflow.
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
    return font;
}

// Shortens the many key and text pairs below; h is the number VRKXCreateObjMaq returned.
void Text(int h, short key, const char* text) { VRKXSetObjMaqExtAttValue(h, key, text); }

// One mock-up as the program describes it, with a control of every kind and
// two tables behind them: a form CLIENT, a label, an edit showing its binding
// CLIENT.NOM (as the designer shows it), two radio choices, a combo, a list
// box, a picture, a grid of COMMANDE, a button whose click procedure holds a
// path, a multi-line edit, a group box, a vertical slider, a spinner, an
// ActiveX control and a tab control of two pages (the second current) that
// hold the check box aligned left and an edit bound to COMMANDE.NUM_COMMAND;
// and a caption holding what each target must escape.
void DescribeClient(const std::string& picture)
{
    // The form is created before its controls. The four numbers of an object are its left, top,
    // right and bottom edges, not a width and a height.
    const int form = VRKXCreateObjMaq(0, 0, 0, 400, 300);
    Text(form, 1004, "CLIENT");
    // -1 addresses the project as a whole instead of one object; here it registers the code of the
    // mock-up.
    VRKXAddCodeObjMaq(-1, "CLIENT", 0);
    Text(form, 1005, "Fiche client");
    VRKXSetBkColorObjMaq(form, 0x00FFFFFF);
    VRKXSetFontObjMaq(form, nullptr);
    // A code text has an owner, an event and a parameter list on its first three lines, then the
    // body. Three empty lines thus leave a bare declaration, while the next call describes the
    // Load procedure of CLIENT.
    VRKXAddCodeObjMaq(form, "\n\n\nDim compteur", 1);
    VRKXAddCodeObjMaq(form, "CLIENT\nLoad\n()\ncompteur = 0", 0);

    const int label = VRKXCreateObjMaq(1, 10, 10, 60, 26);
    Text(label, 1061, "Label");
    // Holds the characters that HTML must escape, and accented letters as Windows-1252 bytes. The
    // page test expects them as entities and as UTF-8.
    Text(label, 1005, "Nom <\"&\"> \xE9t\xE9");
    Text(label, 1026, "2");
    Text(label, 1004, "lbl_NOM");
    const LOGFONT bold = Font("Arial", 10, 700);
    VRKXSetFontObjMaq(label, &bold);
    VRKXSetFrColorObjMaq(label, 0x000000FF);

    const int edit = VRKXCreateObjMaq(9, 70, 10, 280, 30);
    Text(edit, 1061, "Edit");
    // This is the binding that the designer displays, not text for the user. The page must leave
    // the input without a value and carry the binding in data attributes.
    Text(edit, 1005, "CLIENT.NOM");
    Text(edit, 1078, "1");
    Text(edit, 1004, "edt_NOM");
    Text(edit, 1006, "0");
    Text(edit, 1020, "Le nom du client");
    Text(edit, 1052, "NOM");
    Text(edit, 1062, "CLIENT");
    Text(edit, 1065, "VENTES");
    // The rule holds quotes of its own, so a target that writes it inside a string literal has to
    // escape them.
    VRKXSetRegleValidationObjMaq(edit, "NOM <> \"\"", "NOM_OBLIGATOIRE");

    for (int k = 0; k < 2; ++k) {
        // The first button spans 40 to 60 and the second 60 to 80, so they touch without
        // overlapping.
        const int radio = VRKXCreateObjMaq(6, 10, 40 + k * 20, 120, 60 + k * 20);
        Text(radio, 1061, "RadioButton");
        Text(radio, 1005, k == 0 ? "Actif" : "Inactif");
        Text(radio, 1004, k == 0 ? "opt_ETAT_1" : "opt_ETAT_2");
        Text(radio, 1006, k == 0 ? "1" : "2");
    }

    const int combo = VRKXCreateObjMaq(7, 150, 40, 300, 60);
    Text(combo, 1061, "ComboBox");
    Text(combo, 1004, "cbo_PAYS");
    for (const char* item : {"France", "Belgique"}) {
        // An item and its data are added by separate calls and belong together by their order:
        // France goes with 1, Belgique with 2.
        VRKXAddListObjMaq(combo, item);
        VRKXAddItemDataObjMaq(combo, item[0] == 'F' ? "1" : "2");
    }

    const int list = VRKXCreateObjMaq(8, 150, 70, 300, 120);
    Text(list, 1061, "ListBox");
    Text(list, 1004, "lst_VILLES");
    // Two names arrive in a single text with a line break between them, and only one data value
    // follows, so the numbers of calls for items and for data differ.
    VRKXAddListObjMaq(list, "Paris\r\nLyon");
    VRKXAddItemDataObjMaq(list, "0");

    const int image = VRKXCreateObjMaq(3, 310, 10, 390, 90);
    Text(image, 1061, "PictureBox");
    Text(image, 1004, "img_PHOTO");
    // The caller chooses whether this file exists. If it does, the export copies it beside the
    // page; if not, the export must still succeed.
    VRKXSetFichierBitmapObjMaq(image, picture.c_str());
    // The extension is given apart because the source file has none; the copy of pic1 ends in .BMP
    // thanks to this.
    VRKXSetFichierBitmapObjMaqExt(image, "BMP");

    const int check = VRKXCreateObjMaq(5, 170, 170, 280, 190);
    Text(check, 1061, "CheckBox");
    Text(check, 1004, "chk_ACTIF");
    Text(check, 1005, "Actif");
    Text(check, 1026, "1");
    Text(check, 1052, "ACTIF");
    Text(check, 1062, "CLIENT");
    Text(check, 1065, "VENTES");
    // Places the check box on page 1 of tab control 7. That control is created only further down,
    // so the link is by number and must not depend on the order of creation.
    VRKXSetTabCtrl(check, 7, 1);

    const int grid = VRKXCreateObjMaq(17, 10, 160, 150, 250);
    Text(grid, 1061, "DataGrid");
    Text(grid, 1004, "grd_COMMANDE");
    VRKXAddCLSIDObjMaq(grid, "{CDE57A43-8B86-11D0-B3C6-00A0C90AEA82}");
    VRKXCreateColTableau(grid, "Num\xE9ro", 90, "NUM");
    VRKXCreateColTableau(grid, "Date", 180, "DATE_CDE");

    const int button = VRKXCreateObjMaq(4, 300, 260, 390, 290);
    Text(button, 1061, "Button");
    Text(button, 1005, "O\"K");
    Text(button, 1004, "btn_OK");
    Text(button, 1034, "1");
    VRKXAddCodeObjMaq(button, "btn_OK\nClick\n()\nMsgBox \"</script>\"\nShell \"c:\\users\\vandrel.exe\"", 0);

    // Gives the same type name as the single-line edit but another kind, 10 instead of 9; the page
    // must turn it into a textarea.
    const int notes = VRKXCreateObjMaq(10, 10, 260, 150, 290);
    Text(notes, 1061, "Edit");
    Text(notes, 1004, "edt_NOTES");
    Text(notes, 1052, "NOTES");
    Text(notes, 1062, "CLIENT");

    const int frame = VRKXCreateObjMaq(2, 5, 125, 155, 155);
    Text(frame, 1061, "GroupBox");
    Text(frame, 1004, "grp_ETAT");
    Text(frame, 1005, "\xC9tat");

    const int slider = VRKXCreateObjMaq(11, 130, 130, 150, 155);
    Text(slider, 1061, "TrackBar");
    Text(slider, 1004, "sld_REMISE");
    Text(slider, 1041, "2");
    Text(slider, 1042, "8");
    Text(slider, 1043, "10");
    // The slider has a class identifier like the ActiveX control, yet the page must write it as a
    // range input. The kind decides, not the presence of an identifier.
    VRKXAddCLSIDObjMaq(slider, "{373FF7F0-EB8B-11CD-8820-08002B2F4F5A}");

    const int spinner = VRKXCreateObjMaq(12, 300, 130, 320, 150);
    Text(spinner, 1061, "UpDown");
    Text(spinner, 1004, "spn_QTE");
    Text(spinner, 1032, "5");

    const int ocx = VRKXCreateObjMaq(13, 330, 100, 390, 150);
    Text(ocx, 1061, "OCX");
    Text(ocx, 1004, "ocx_CAL");
    VRKXAddCLSIDObjMaq(ocx, "{8E27C92B-1264-101C-8A2F-040224009C02}");
    VRKXAddPropAxObjMaq_bool(ocx, "ShowTitle", 1);
    // The quotes in the value must survive in targets that store properties as quoted text.
    VRKXAddPropAxObjMaq_str(ocx, "Caption", "Le \"jour\"");

    const int tabs = VRKXCreateObjMaq(15, 160, 140, 290, 250);
    Text(tabs, 1061, "TabControl");
    Text(tabs, 1004, "tab_FICHE");
    // Counts pages from 0, so "1" makes the second page, Commande, the one that shows.
    Text(tabs, 1058, "1");
    VRKXAddCLSIDObjMaq(tabs, "{BDC217C5-ED16-11CD-956C-0000C04E4C0A}");
    // Number 0 within group 7 stands for the tab control itself; its pages follow as 1 and 2.
    VRKXSetThisIdTabCtrl(tabs, 7, 0, 1);
    for (int k = 0; k < 2; ++k) {
        // A page is an object of its own, with the same rectangle as the tab control that holds
        // it.
        const int page = VRKXCreateObjMaq(16, 160, 140, 290, 250);
        Text(page, 1061, "TabPage");
        Text(page, 1004, k == 0 ? "General" : "Commande");
        Text(page, 1005, k == 0 ? "G\xE9n\xE9ral" : "Commande");
        Text(page, 1055, k == 0 ? "0" : "1");
        // Pages are numbered in two ways. Key 1055 counts from 0, while the number given here
        // counts from 1 and is the one controls refer to: General is "0" and 1, Commande is "1"
        // and 2.
        VRKXSetThisIdTabCtrl(page, 7, k + 1, 1);
    }
    const int number = VRKXCreateObjMaq(9, 170, 200, 280, 220);
    Text(number, 1061, "Edit");
    Text(number, 1004, "edt_NUM_COMMAND");
    Text(number, 1005, "COMMANDE.NUM_COMMAND");
    Text(number, 1052, "NUM_COMMAND");
    Text(number, 1062, "COMMANDE");
    // Page 2 is Commande, the current page, while the check box sits on the hidden one, so both
    // cases are covered.
    VRKXSetTabCtrl(number, 7, 2);
}

} // namespace

TEST_F(KxMockup, KeepsWhatItIsGivenUntilTheNextExportStarts)
{
    // A refused start creates nothing.
    EXPECT_EQ(VRKXStartExportMAQ(4, "", "/x.htm", 1, nullptr), 0);
    EXPECT_EQ(VRKXStartExportMAQ(2, "", "", 1, nullptr), 0);
    EXPECT_EQ(VRKXCreateObjMaq(0, 0, 0, 1, 1), -1);

    // The fourth argument is 0 for a mock-up that belongs to the project and 1 for a single
    // export, which drops what the project had gathered.
    ASSERT_EQ(VRKXStartExportMAQ(2, "", m_dir.File("A.htm").c_str(), 0, nullptr), 1);
    const int form = VRKXCreateObjMaq(0, 0, 0, 100, 50);
    EXPECT_EQ(form, 0);
    VRKXSetObjMaqExtAttValue(form, 1005, "Titre");
    VRKXSetObjMaqExtAttValue(form, 1004, "A");
    VRKXSetObjMaqExtAttValue(form, 1021, "x");
    VRKXSetObjMaqExtAttValue(form, 1021, ""); // removes the key
    // There is no object 7. The call must be ignored, and the dump below shows no trace of it.
    VRKXSetObjMaqExtAttValue(7, 1004, "nobody");
    EXPECT_STREQ(VRKXGetObjMaqExtAttValue(form, 1005), "Titre");
    VRKXAddCLSIDObjMaq(-1, "{A}");
    // The identifier is given twice but the dump lists it once.
    VRKXAddCLSIDObjMaq(-1, "{A}");
    VRKXAddCodeObjMaq(-1, "A", 0);
    VRKXSetCheminMaqToCodeMaq("/m/a.maq", "A0", 1);
    // The same path with another code replaces the first, so the lookup answers "A" and not "A0".
    VRKXSetCheminMaqToCodeMaq("/m/a.maq", "A", 1);
    VRKXEndExportMAQ();
    ASSERT_EQ(VRKXStartExportMAQ(2, "", m_dir.File("B.htm").c_str(), 0, nullptr), 1);
    // Numbering goes on within the project: the first mock-up's form is 0, so this one is 1.
    EXPECT_EQ(VRKXCreateObjMaq(0, 0, 0, 10, 10), 1);
    VRKXAddCodeObjMaq(-1, "B", 0);
    VRKXEndExportMAQ();

    // Inside a project a later mock-up finds an earlier one's code.
    EXPECT_STREQ(VRKXGetCodeMaq("/m/a.maq"), "A");
    // Paths are compared with their case, and an unknown one answers an empty text, not null.
    EXPECT_STREQ(VRKXGetCodeMaq("/m/A.MAQ"), "");
    // The list ends with a null pointer and gives no count, so a reader walks it up to that entry.
    const char* const* codes = VRKXGetListeCodeMaq();
    ASSERT_NE(codes, nullptr);
    EXPECT_STREQ(codes[0], "A");
    EXPECT_STREQ(codes[1], "B");
    EXPECT_EQ(codes[2], nullptr);
    // Keys come out in numeric order, 1004 before 1005, although they were set the other way
    // round. Key 1021 is gone because it was last set to an empty text.
    EXPECT_EQ(vtest::KxDumpMockupExport(), "project\n"
                                           "  code 0 \"A\"\n"
                                           "  code 0 \"B\"\n"
                                           "  clsid \"{A}\"\n"
                                           "  path \"/m/a.maq\" \"A\"\n"
                                           "object 0 kind=0 rect=(0,0,100,50)\n"
                                           "  key 1004 \"A\"\n"
                                           "  key 1005 \"Titre\"\n"
                                           "object 1 kind=0 rect=(0,0,10,10)\n");

    // A single export forgets the project; the options stay.
    VRKXSetOptionsGeneration(0, 1);
    ASSERT_EQ(VRKXStartExportMAQ(0, "", m_dir.File("C.frm").c_str(), 1, nullptr), 1);
    // Back to 0, since a single export starts with no objects. The list of codes is then null, not
    // an empty list.
    EXPECT_EQ(VRKXCreateObjMaq(0, 0, 0, 10, 10), 0);
    EXPECT_EQ(VRKXGetListeCodeMaq(), nullptr);
    EXPECT_STREQ(VRKXGetCodeMaq("/m/a.maq"), "");
    EXPECT_EQ(VRKXIsGenerateEvent(), 0);
    EXPECT_EQ(VRKXIsGenerateRegle(), 1);
    VRKXEndExportMAQ();
}

TEST_F(KxMockup, EachTargetWritesItsGoldenFiles)
{
    const std::string picture = m_dir.File("pic1");
    WriteAll(picture, "BM-picture-bytes");
    struct Case {
        int target;
        const char* file;
        const char* golden;
    };
    for (const Case& c : {Case{2, "CLIENT.htm", "client.htm"}, Case{0, "CLIENT.frm", "client.frm"},
                          Case{1, "CLIENT.java", "client.java"}}) {
        SCOPED_TRACE(c.file);
        // Nothing may remain from the previous target, so each one describes the same form from
        // the same starting point.
        VRKXStartExportProjet();
        const std::string path = m_dir.File(c.file);
        ASSERT_EQ(VRKXStartExportMAQ(c.target, m_dir.Path().c_str(), path.c_str(), 1, nullptr), 1);
        // The description has to lie between the start, without which objects are refused, and
        // VRKXExportGo, which writes what it finds at that moment.
        DescribeClient(picture);
        EXPECT_EQ(VRKXExportGo(), 1);
        VRKXEndExportMAQ();
        ExpectGolden(c.golden, Read(path));
        // The picture goes beside the page, under the page's and control's names.
        EXPECT_EQ(Read(m_dir.File("CLIENT_img_PHOTO.BMP")), "BM-picture-bytes");
        // Removed so that the next target has to write its own copy; a leftover would satisfy the
        // check even if that target wrote nothing. It also keeps the final count at four files.
        std::remove(m_dir.File("CLIENT_img_PHOTO.BMP").c_str());
    }
    EXPECT_EQ(vtest::Listing(m_dir.Path()).size(), 4u); // the three files and the picture given
}

TEST_F(KxMockup, ThePageIsValidHtmlAndShowsWhatAReaderMeets)
{
    const std::string path = m_dir.File("CLIENT.htm");
    ASSERT_EQ(VRKXStartExportMAQ(2, m_dir.Path().c_str(), path.c_str(), 1, nullptr), 1);
    DescribeClient(m_dir.File("missing"));
    ASSERT_EQ(VRKXExportGo(), 1);
    VRKXEndExportMAQ();
    // A picture that cannot be read is left out; the page still holds its box.
    EXPECT_FALSE(vtest::ReadAll(path).empty());
    const std::string xmllint = vtest::FindProgram("xmllint");
    // With --noout xmllint prints only its complaints, so an empty output together with exit code
    // 0 means it found none.
    const vtest::ProgramRun lint = vtest::RunProgram(xmllint, {"--html", "--noout", path});
    EXPECT_EQ(lint.exitCode, 0);
    EXPECT_EQ(lint.output, "");
    // Texts are escaped, the script cannot be closed by the code.
    const std::string page = Read(path);
    // The form text came in as Windows-1252, where the accented letter is the byte E9; the page
    // holds it as UTF-8, the bytes C3 A9.
    EXPECT_NE(page.find("Nom &lt;&quot;&amp;&quot;&gt; \xC3\xA9t\xC3\xA9"), std::string::npos);
    // In a script string "\/" means the same as "/", but an HTML parser no longer sees an end tag
    // there.
    EXPECT_NE(page.find("MsgBox \"<\\/script>\""), std::string::npos);

    // What the page holds, as a reader of HTML finds it.
    struct Case {
        const char* xpath;
        const char* value;
    };
    // Each expression is wrapped in count() or string(), which give one value even when no element
    // matches. The output is therefore a single line that can be compared as a whole.
    for (const Case& c : {
             // An input is empty: its binding is in its data attributes.
             Case{"count(//input[@type=\"text\"][@value])", "0"},
             Case{"string(//input[@id=\"edt_NOM\"]/@data-field)", "NOM"},
             Case{"string(//input[@id=\"edt_NOM\"]/@data-record-source)", "CLIENT"},
             Case{"string(//input[@id=\"edt_NOM\"]/@data-source)", "VENTES"},
             Case{"string(//textarea[@id=\"edt_NOTES\"])", ""},
             Case{"string(//textarea[@id=\"edt_NOTES\"]/@data-record-source)", "CLIENT"},
             Case{"string(//input[@id=\"chk_ACTIF_input\"]/@data-field)", "ACTIF"},
             // A tab control's pages hold their controls; one page shows, the current one.
             Case{"count(//div[@id=\"Commande\"]//input[@id=\"edt_NUM_COMMAND\"])", "1"},
             Case{"count(//div[@id=\"General\"]//input[@id=\"chk_ACTIF_input\"])", "1"},
             Case{"count(//div[@id=\"tab_FICHE\"]//div[@data-tabs=\"tab_FICHE\"])", "2"},
             Case{"string(//div[@data-tabs=\"tab_FICHE\"][not(contains(@style,\"display:none\"))]/@id)", "Commande"},
             // Its tabs: a button a page, each showing its own page.
             Case{"count(//div[@id=\"tab_FICHE\"]//button[@data-tabs=\"tab_FICHE\"])", "2"},
             Case{"string(//button[@data-tabs=\"tab_FICHE\"][@data-page=\"0\"])", "G\xC3\xA9n\xC3\xA9ral"},
             Case{"string(//button[@data-page=\"0\"]/@onclick)", "vrShowPage('tab_FICHE', 0)"},
             Case{"string(//button[@data-page=\"1\"]/@onclick)", "vrShowPage('tab_FICHE', 1)"},
             Case{"count(//script[contains(., \"function vrShowPage(\")])", "1"},
             // A slider is a range input; only the ActiveX control stays an object.
             Case{"string(//input[@id=\"sld_REMISE\"]/@type)", "range"},
             Case{"count(//object)", "1"},
             Case{"string(//object/@id)", "ocx_CAL"},
         }) {
        SCOPED_TRACE(c.xpath);
        const vtest::ProgramRun read = vtest::RunProgram(xmllint, {"--html", "--xpath", c.xpath, path});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        EXPECT_EQ(read.output, std::string(c.value) + "\n");
    }
}

TEST_F(KxMockup, TabControlsHeldByTheirOwnPagesStayOnTheForm)
{
    // Two tab controls each on a page of the other, and one on its own page:
    // each is written once, on the form.
    const std::string path = m_dir.File("TABS.htm");
    ASSERT_EQ(VRKXStartExportMAQ(2, m_dir.Path().c_str(), path.c_str(), 1, nullptr), 1);
    struct Tabs {
        const char* code;
        int id, holder;
    };
    // tab_A (1) lies on a page of 2 and tab_B (2) on a page of 1, while tab_C (3) lies on its own
    // page. Starting from the form and going down, none of them would be reached; following the
    // holders upwards would not end. The export has to break such loops.
    for (const Tabs& t : {Tabs{"tab_A", 1, 2}, Tabs{"tab_B", 2, 1}, Tabs{"tab_C", 3, 3}}) {
        const int tabs = VRKXCreateObjMaq(15, 10, 10, 200, 100);
        Text(tabs, 1004, t.code);
        VRKXSetThisIdTabCtrl(tabs, t.id, 0, 0);
        VRKXSetTabCtrl(tabs, t.holder, 1);
        const int page = VRKXCreateObjMaq(16, 10, 10, 200, 100);
        Text(page, 1004, (std::string(t.code) + "_page").c_str());
        // The page takes the number of its own tab control, not that of the holder.
        VRKXSetThisIdTabCtrl(page, t.id, 1, 0);
    }
    ASSERT_EQ(VRKXExportGo(), 1);
    VRKXEndExportMAQ();
    const std::string xmllint = vtest::FindProgram("xmllint");
    for (const char* xpath : {"count(//div[@id=\"tab_A\"])", "count(//div[@id=\"tab_B\"])",
                              "count(//div[@id=\"tab_C\"])", "count(//div[@id=\"tab_C_page\"])"}) {
        SCOPED_TRACE(xpath);
        const vtest::ProgramRun read = vtest::RunProgram(xmllint, {"--html", "--xpath", xpath, path});
        // Exactly 1: a count of 0 would mean a control was lost in the loop, and 2 that it was
        // written both on the form and on a page.
        EXPECT_EQ(read.output, "1\n");
    }
}

TEST_F(KxMockup, TheJavaSourcesCompile)
{
    // A target file whose name is no Java name holds a class all the same.
    struct Case {
        int target;
        const char* file;
        const char* classFile;
    };
    // A class name cannot start with a digit or hold a blank, so "1 fiche client" becomes
    // "_1_fiche_client". The class files are looked up under the changed name.
    const Case cases[] = {{1, "CLIENT.java", "CLIENT.class"}, {3, "1 fiche client.java", "_1_fiche_client.class"}};
    const std::string classes = m_dir.File("classes");
    // Plain ASCII: the sources compile whatever encoding javac is told.
    std::vector<std::string> arguments{"-encoding", "US-ASCII", "-d", classes};
    for (const Case& c : cases) {
        VRKXStartExportProjet();
        arguments.push_back(m_dir.File(c.file));
        // Uses the path just stored in arguments. The pointer is needed only for this call, since
        // a later push_back may move the strings.
        ASSERT_EQ(VRKXStartExportMAQ(c.target, m_dir.Path().c_str(), arguments.back().c_str(), 1, nullptr), 1);
        DescribeClient(m_dir.File("missing"));
        ASSERT_EQ(VRKXExportGo(), 1);
        VRKXEndExportMAQ();
    }
    // Both sources go to a single javac run, so their classes must also be able to stand side by
    // side although they describe the same form.
    const vtest::ProgramRun compiled = vtest::RunProgram(vtest::FindProgram("javac"), arguments);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
    for (const Case& c : cases)
        EXPECT_FALSE(ReadAll(classes + "/" + c.classFile).empty()) << c.file;
}

TEST_F(KxMockup, AProjectWritesItsFilesForItsTarget)
{
    struct Case {
        int target;
        const char* page;
        const char* project;
        const char* golden;
    };
    WriteAll(m_dir.File("DECLARE.BAS"), "Attribute VB_Name = \"DECLARE\"\r\n");
    // The target folder is made by the test before any page or project is written into it.
    mkdir(m_dir.File("out").c_str(), 0700);
    for (const Case& c : {Case{0, "out/CLIENT.frm", "out/APPLI.vbp", "appli.vbp"},
                          Case{3, "out/CLIENT.java", "out/APPLI.vjp", "appli.vjp"},
                          Case{2, "out/CLIENT.htm", "out/VR_index.html", "vr_index.html"}}) {
        SCOPED_TRACE(c.golden);
        VRKXStartExportProjet();
        // Adds the bare file name to the project's own list: "out/CLIENT.frm" gives "CLIENT.frm".
        // It has to come after VRKXStartExportProjet, which would empty the list again.
        VRKXAddListObjMaq(-1, std::strrchr(c.page, '/') + 1);
        // Started with 0 so that the form stays in the project and VRKXExportProjet can still find
        // it after the mock-up has ended.
        ASSERT_EQ(VRKXStartExportMAQ(c.target, m_dir.Path().c_str(), m_dir.File(c.page).c_str(), 0, nullptr), 1);
        const int form = VRKXCreateObjMaq(0, 0, 0, 200, 100);
        VRKXSetObjMaqExtAttValue(form, 1004, "CLIENT");
        VRKXSetObjMaqExtAttValue(form, 1005, "Fiche <client>");
        VRKXAddCodeObjMaq(-1, "CLIENT", 0);
        ASSERT_EQ(VRKXExportGo(), 1);
        VRKXEndExportMAQ();
        // Only the Visual Basic project takes a data environment file and the declarations module.
        // The module is given by its source and target folders, and its copy is checked after the
        // loop.
        if (c.target == 0) {
            VRKXSetObjMaqExtAttValue(-1, 1068, "VENTES.dsr");
            VRKXSetPathVBDecl(m_dir.Path().c_str(), m_dir.File("out").c_str());
        }
        // The quotes in the title and the angle brackets in the form's caption make each project
        // format escape its texts.
        EXPECT_EQ(VRKXExportProjet(m_dir.File(c.project).c_str(), "APPLI", "Gestion \"ventes\"", "CLIENT", 0), 1);
        VRKXEndExportProjet();
        ExpectGolden(c.golden, Read(m_dir.File(c.project)));
    }
    EXPECT_EQ(Read(m_dir.File("out/DECLARE.BAS")), "Attribute VB_Name = \"DECLARE\"\r\n");

    // The data environment: one command per object of kind 34.
    VRKXStartExportProjet();
    // A data environment has a start of its own, so objects can be created here without
    // VRKXStartExportMAQ.
    VRKXStartExportDataEnv(m_dir.File("out/VENTES.dsr").c_str(), "VENTES", "/modeles/VB", 0);
    struct Object {
        const char* name;
        const char* type;
    };
    for (const Object& o : {Object{"CLIENT", "5"}, Object{"V_CLIENT", "36"}, Object{"R1", "20"}}) {
        // These objects have no place on a form, so their rectangle is left at zero; the keys
        // carry what the command needs.
        const int h = VRKXCreateObjMaq(34, 0, 0, 0, 0);
        VRKXSetObjMaqExtAttValue(h, 1062, o.name);
        VRKXSetObjMaqExtAttValue(h, 1063, o.name);
        VRKXSetObjMaqExtAttValue(h, 1064, o.type);
    }
    EXPECT_EQ(VRKXExportDataEnv(), 1);
    ExpectGolden("ventes.dsr", Read(m_dir.File("out/VENTES.dsr")));
}

TEST_F(KxMockup, APictureNameIsQuotedInTheFormCode)
{
    // The copies of the pictures are named after the form's file, which may hold a quote.
    const std::string picture = m_dir.File("pic1");
    WriteAll(picture, "BM-picture-bytes");
    // A quote is allowed in a Unix file name, and the picture's copy takes it over from the form's
    // name.
    const std::string path = m_dir.File("CLI\"ENT.frm");
    ASSERT_EQ(VRKXStartExportMAQ(0, m_dir.Path().c_str(), path.c_str(), 1, nullptr), 1);
    DescribeClient(picture);
    ASSERT_EQ(VRKXExportGo(), 1);
    VRKXEndExportMAQ();
    EXPECT_EQ(Read(m_dir.File("CLI\"ENT_img_PHOTO.BMP")), "BM-picture-bytes");
    const std::string form = Read(path);
    // Basic writes a quote inside a literal as two, so CLI"ENT becomes CLI""ENT in the code, while
    // the file on disk keeps the single one.
    EXPECT_NE(form.find("Set img_PHOTO.Picture = LoadPicture(App.Path & \"\\CLI\"\"ENT_img_PHOTO.BMP\")\r\n"),
              std::string::npos)
        << form;
}

TEST_F(KxMockup, AFailedRunLeavesTheFormerFilesAsTheyWere)
{
    const std::string picture = m_dir.File("pic1");
    WriteAll(picture, "new picture");
    // Stands exactly where the new copy would go, so a picture replaced before the page is known
    // to have failed would be noticed.
    WriteAll(m_dir.File("CLIENT_img_PHOTO.BMP"), "old picture");
    // The page cannot be written: its name is taken by a folder.
    mkdir(m_dir.File("CLIENT.htm").c_str(), 0700);
    ASSERT_EQ(VRKXStartExportMAQ(2, m_dir.Path().c_str(), m_dir.File("CLIENT.htm").c_str(), 1, nullptr), 1);
    DescribeClient(picture);
    EXPECT_EQ(VRKXExportGo(), 0);
    VRKXEndExportMAQ();
    EXPECT_EQ(Read(m_dir.File("CLIENT_img_PHOTO.BMP")), "old picture");
    // SetUp emptied the list, so this counts the messages of this run alone: the failure is told
    // once.
    ASSERT_EQ(g_lines.size(), 1u);
    // rfind with position 0 matches only at the start, so the text after this beginning is left
    // open.
    EXPECT_EQ(g_lines[0].rfind("2 Export impossible", 0), 0u) << g_lines[0];
}

TEST(KxMockupTexts, EachTargetEscapesItsLiterals)
{
    struct Case {
        const char* text;
        const char* html;
        const char* basic;
        const char* java;
    };
    for (const Case& c : {
             Case{"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;", "\"a<b>&\"\"c\"\"\"", "\"a<b>&\\\"c\\\"\""},
             Case{"l1\r\nl2", "l1&#10;l2", "\"l1  l2\"", "\"l1\\r\\nl2\""},
             Case{"\xE9t\xE9 \x80", "\xE9t\xE9 \x80", "\"\xE9t\xE9 \x80\"", "\"\\u00E9t\\u00E9 \\u20AC\""},
             Case{"c:\\x", "c:\\x", "\"c:\\x\"", "\"c:\\\\x\""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kxm::HtmlEscape(c.text), c.html);
        EXPECT_EQ(kxm::BasicString(c.text), c.basic);
        EXPECT_EQ(kxm::JavaString(c.text), c.java);
    }
}

TEST(KxMockupTexts, NamesFollowTheIdentifierRules)
{
    struct Case {
        const char* text;
        int language;
        const char* name;
    };
    // Language 0 is Basic and 1 is Java. A reserved word gets an underscore at its end, so "class"
    // becomes "class_", while "Class" stays because Java tells case apart. A leading digit gets
    // one in front, a blank or an accented letter is replaced by one, and an empty text becomes
    // "_" so that there is a name at all.
    for (const Case& c : {Case{"edt_NOM", 0, "edt_NOM"}, Case{"1ere page", 0, "_1ere_page"}, Case{"", 1, "_"},
                          Case{"class", 1, "class_"}, Case{"Class", 1, "Class"}, Case{"Sub", 0, "Sub_"},
                          Case{"\xE9tat", 1, "_tat"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kxm::Identifier(c.text, c.language), c.name);
    }
}
