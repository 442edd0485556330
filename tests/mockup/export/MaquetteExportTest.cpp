// A mock-up handed to KX: what KX holds afterwards (a golden dump: kinds,
// keys, radio slices, fonts in points, data sources split, unsigned
// values), the page KX writes from it (golden, and read by xmllint), the
// form left out, and a refused start.
// VANDREL_UPDATE_FIXTURES=1 writes the golden files again.

#include "forms/kit/ChoiceFmt.h"
#include "forms/objects/TabCtrlOb.h"
#include "mockup/controls/BitmapMAQ.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/GenOcxMAQ.h"
#include "mockup/controls/ListBoxMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MLEditMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/RadioMAQ.h"
#include "mockup/controls/RectMAQ.h"
#include "mockup/controls/SliderMAQ.h"
#include "mockup/controls/SpinnerMAQ.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/controls/TextMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "forms/kit/HyperViewOb.h"
#include "mockup/views/MaquetteView.h"
#include "platform/core/Guid.h"
#include "platform/kx/KxMockup.h"
#include "support/Programs.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/kx/KxDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vtest::ReadAll;
using vtest::WriteAll;

std::string Read(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void ExpectGolden(const std::string& name, const std::string& text)
{
    const std::string path = std::string(VANDREL_TEST_DATA_DIR) + "/mockup/export/" + name;
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        WriteAll(path, text);
    EXPECT_EQ(Read(path), text) << path;
}

// The mock-up CLIENT in its design view, with a control of every kind over
// three tables: a label, an edit bound to CLIENT.NOM with a rule, three
// radio choices 100 high, a check box, a combo with two items, a goto button
// to a file that is no mock-up, a grid with two mirrored columns, a slider, a
// spinner, a group box, a list box of CATEGORIE, a multi-line edit, an
// ActiveX control without its window, a picture without data and a tab
// control with two pages, holding the spinner and an edit of COMMANDE that
// shows its binding.
class ExportDesk {
public:
    ExportDesk() : m_host(800, 600, new CMaquetteView)
    {
        doc.SetFormIdentifier("CLIENT");
        doc.AddView(&m_host.View());
        VRKXSetOptionsGeneration(1, 1);
        VRKXStartExportProjet();

        auto* label = new CTextMAQ;
        label->m_strText = "Nom <du> client";
        label->m_nAlignment = CTextOb::kAlignRight;
        label->m_font.GetLogFont()->lfHeight = -13;
        std::snprintf(label->m_font.GetLogFont()->lfFaceName, LF_FACESIZE, "Arial");
        m_host.Add(label, CRect(10, 10, 80, 30), "lbl_NOM");

        auto* edit = new CEditCtrlMAQ;
        edit->m_strText = "Dupont";
        edit->m_assoc.m_strSourceName = "CLIENT.NOM";
        edit->m_assoc.m_strRuleName = "R_NOM";
        edit->m_assoc.m_ruleText.SetText("NOM <> \"\"");
        edit->m_nCursor = -1;
        edit->m_nHelpContextId = -1;
        m_host.Add(edit, CRect(90, 10, 300, 30), "edt_NOM");
        // Procedures: one with its parameter list; one of blanks, skipped for a control.
        edit->m_bvMouseDown.SetExpression("  MsgBox X  ");
        edit->m_bvDblClick.SetExpression("   ");
        if (CHyperViewOb* form = m_host.View().GetFormOb()) {
            form->m_bvDeclarations.SetExpression("Dim n");
            form->m_bvClick.SetExpression("   "); // sent as it is for the form
        }

        // A new object takes its class's choices: the test's come after.
        auto* radio = new CRadioMAQ;
        m_host.Add(radio, CRect(10, 40, 150, 140), "OPT");
        while (radio->GetChoiceCount() < 3)
            radio->m_choices.AddItem(new CChoiceRecord("", static_cast<DWORD>(radio->GetChoiceCount())));
        CStringArray choices;
        for (const char* text : {"Actif", "Inactif", "Suspendu"})
            choices.Add(text);
        radio->SetChoiceTexts(choices);

        auto* check = new CCheckMAQ;
        check->m_strCaption = "Actif";
        check->m_nAlignLeft = 1;
        m_host.Add(check, CRect(160, 40, 260, 60), "chk_ACTIF");

        auto* combo = new CComboMAQ;
        combo->m_items.AddItem(new CChoiceRecord("France", 1));
        combo->m_items.AddItem(new CChoiceRecord("Belgique", 2));
        m_host.Add(combo, CRect(160, 70, 300, 90), "cbo_PAYS");

        auto* button = new CBtnRteMAQ;
        button->m_strCaption = "Suite";
        button->m_strGotoPath = "/nowhere/suite.txt";
        m_host.Add(button, CRect(310, 10, 390, 40), "btn_SUITE");

        auto* grid = new CListCtrlMAQ;
        CLSIDFromString("{CDE57A43-8B86-11D0-B3C6-00A0C90AEA82}", &grid->m_clsid);
        for (const char* title : {"NOM", "PAYS"}) {
            CMirrorCol* column = grid->GetColumns()->AppendColumn();
            column->SetTitle(title);
            column->GetAssoc().m_strSourceName = CString("CLIENT.") + title;
            column->GetAssoc().m_nLength = title[0] == 'N' ? 30 : 4;
        }
        m_host.Add(grid, CRect(10, 150, 390, 250), "grd_CLIENT");
        // The live grid follows its mirrored columns.
        grid->GetColumns()->RebuildGrid(grid, TRUE);

        auto* slider = new CSliderMAQ;
        m_host.Add(slider, CRect(10, 260, 150, 290), "sld_NIVEAU");

        auto* tabs = new CTabCtrlMAQ;
        tabs->SetTabControlId(7);
        tabs->AddTab("Général");
        tabs->AddTab("Détail");
        m_host.Add(tabs, CRect(160, 260, 390, 380), "tab_FICHE");

        auto* spinner = new CSpinnerMAQ;
        spinner->m_nIncrAccelerator = 5;
        spinner->m_nTabCtrlId = 7;
        spinner->m_nTabPage = 2;
        m_host.Add(spinner, CRect(200, 300, 220, 330), "spn_QTE");

        auto* group = new CRectMAQ;
        group->m_strText = "Adresse";
        m_host.Add(group, CRect(10, 300, 150, 380), "grp_ADRESSE");

        auto* number = new CEditCtrlMAQ;
        number->m_strText = "COMMANDE.NUM_COMMAND";
        number->m_assoc.m_strSourceName = "COMMANDE.NUM_COMMAND";
        number->m_nTabCtrlId = 7;
        number->m_nTabPage = 1;
        m_host.Add(number, CRect(170, 300, 300, 320), "edt_NUM_COMMAND");

        auto* list = new CListBoxMAQ;
        list->m_strItems = "Grossiste\r\nD\xE9taillant";
        list->m_assoc.m_strSourceName = "CATEGORIE.LIBELLE";
        m_host.Add(list, CRect(400, 10, 520, 80), "lst_CATEGORIE");

        auto* notes = new CMLEditMAQ;
        notes->m_assoc.m_strSourceName = "CLIENT.NOTES";
        m_host.Add(notes, CRect(400, 90, 520, 150), "edt_NOTES");

        auto* ocx = new CGenOcxMAQ;
        CLSIDFromString("{8E27C92B-1264-101C-8A2F-040224009C02}", &ocx->m_clsid);
        m_host.Add(ocx, CRect(400, 160, 520, 250), "ocx_CALENDRIER");

        m_host.Add(new CBitmapMAQ, CRect(400, 260, 520, 380), "img_LOGO");
    }
    ~ExportDesk()
    {
        VRKXStartExportProjet();
        doc.RemoveView(&m_host.View());
    }

    // The dump with the run's folder named by a mark.
    std::string Dump() const { return Replaced(vtest::KxDumpMockupExport(), dir.Path(), "<dir>"); }

    vtest::CDesignViewHost& Host() { return m_host; }

    CMaquetteDoc doc;
    vtest::TempDir dir;

private:
    vtest::CDesignViewHost m_host;
};

} // namespace

TEST(MaquetteExport, KxHoldsTheMockupAndWritesItsPage)
{
    ExportDesk desk;
    const std::string page = desk.dir.File("CLIENT.htm");
    ASSERT_TRUE(desk.doc.ExportMaquette(2, CString::FromAnsi(desk.dir.Path()), CString::FromAnsi(page), "VENTES",
                                        TRUE, TRUE));
    ExpectGolden("client.kx", desk.Dump());
    ExpectGolden("client-mockup.htm", Read(page));
    // The grid and the ActiveX control have no text colour of their own: their
    // texts are not given the colour of their background.
    EXPECT_EQ(Read(page).find("background-color:#C0C0C0;color:#C0C0C0;"), std::string::npos);

    const vtest::ProgramRun lint = vtest::RunProgram(vtest::FindProgram("xmllint"), {"--html", "--noout", page});
    EXPECT_EQ(lint.exitCode, 0);
    EXPECT_EQ(lint.output, "");
}

TEST(MaquetteExport, TheJavaFramesCompile)
{
    ExportDesk desk;
    desk.Host().View().GetFormOb()->m_bvClick.SetExpression("Shell \"c:\\users\\\xE9t\xE9.exe\"");
    // A target file whose name is no Java name holds a class all the same.
    struct Case {
        int target;
        const char* file;
        const char* classFile;
    };
    const Case cases[] = {{1, "CLIENT.java", "CLIENT.class"}, {3, "Fiche client.java", "Fiche_client.class"}};
    std::vector<std::string> arguments{"-encoding", "US-ASCII", "-d", desk.dir.File("classes")};
    for (const Case& c : cases) {
        arguments.push_back(desk.dir.File(c.file));
        ASSERT_TRUE(desk.doc.ExportMaquette(c.target, CString::FromAnsi(desk.dir.Path()),
                                            CString::FromAnsi(arguments.back()), "VENTES", TRUE, TRUE));
    }
    const vtest::ProgramRun compiled = vtest::RunProgram(vtest::FindProgram("javac"), arguments);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
    for (const Case& c : cases)
        EXPECT_FALSE(ReadAll(desk.dir.File("classes") + "/" + c.classFile).empty()) << c.file;
}

TEST(MaquetteExport, WithoutTheFormEveryClassGoesTwiceToTheProject)
{
    ExportDesk desk;
    ASSERT_TRUE(desk.doc.ExportMaquette(0, "", CString::FromAnsi(desk.dir.File("CLIENT.frm")), "", FALSE, TRUE));
    const std::vector<VRKXMaqObject> objects = VRKXGetMaqObjects();
    ASSERT_FALSE(objects.empty());
    for (const VRKXMaqObject& object : objects)
        EXPECT_NE(object.handle != -1 ? object.kind : -1, 0) << "no form object";
    // The grid's, the slider's, the tab control's and the ActiveX control's classes, each listed once.
    EXPECT_EQ(objects.front().clsids.size(), 4u);
}

TEST(MaquetteExport, ARefusedStartReachesNothingElse)
{
    ExportDesk desk;
    EXPECT_FALSE(desk.doc.ExportMaquette(7, "", CString::FromAnsi(desk.dir.File("X.htm")), "", TRUE, TRUE));
    EXPECT_EQ(VRKXGetMaqObjects().size(), 1u); // the project alone, empty
    EXPECT_TRUE(VRKXGetMaqObjects().front().texts.empty());
}

namespace {

// A 2 × 2 24-bit bitmap file, every pixel red.
std::string RedBitmap()
{
    const int stride = 8;
    std::string bits(static_cast<size_t>(stride) * 2, '\0');
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            bits[static_cast<size_t>(y) * stride + x * 3 + 2] = static_cast<char>(0xFF);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + bits.size());
    info.biSize = sizeof info;
    info.biWidth = 2;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(bits.size());
    std::string out(reinterpret_cast<const char*>(&file), sizeof file);
    out.append(reinterpret_cast<const char*>(&info), sizeof info);
    return out + bits;
}

} // namespace

TEST(MaquetteExport, PicturesPassThroughAPrivateFolderThatGoesAfterTheRun)
{
    ExportDesk desk;
    const std::string bmp = RedBitmap();
    WriteAll(desk.dir.File("photo.bmp"), bmp);
    auto* picture = new CBitmapMAQ;
    desk.Host().Add(picture, CRect(310, 50, 390, 130), "img_PHOTO");
    ASSERT_TRUE(picture->m_picture.LoadFile(CString::FromAnsi(desk.dir.File("photo.bmp")), CExtDib::kEmbedded, FALSE));

    const std::string page = desk.dir.File("CLIENT.htm");
    ASSERT_TRUE(desk.doc.ExportMaquette(2, "", CString::FromAnsi(page), "", TRUE, TRUE));
    std::string handed;
    for (const VRKXMaqObject& object : VRKXGetMaqObjects())
        if (object.kind == 3 && !object.picturePath.empty()) {
            handed = object.picturePath;
            EXPECT_EQ(object.pictureExtension, "bmp");
        }
    ASSERT_FALSE(handed.empty());
    // The copy beside the page holds the picture's bytes; the private one is gone with its folder.
    EXPECT_EQ(Read(desk.dir.File("CLIENT_img_PHOTO.bmp")), bmp);
    EXPECT_FALSE(std::filesystem::exists(handed));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(handed).parent_path()));
    EXPECT_NE(std::filesystem::path(handed).parent_path(), std::filesystem::path(desk.dir.Path()));
    EXPECT_NE(Read(page).find("src=\"CLIENT_img_PHOTO.bmp\""), std::string::npos);
}
