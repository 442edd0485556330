// A dossier's edition on the mock-ups of a processing model: the mock-up
// level, then the level of its controls with their kind, source and
// procedures, taken from the mock-up file through the mock-up host.

#include "TemplateFixture.h"
#include "tests/docgen/MockupEdition.h"
#include "docgen/Dossier.h"
#include "docgen/views/DialogFinGenerationDossier.h"
#include "records/OptionsGenerales.h"
#include "support/model/DocumentDialogDouble.h"
#include "docgen/Edition.h"
#include "docgen/EditionLevel.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/MaquetteMLR.h"
#include "objects/mockup/MockupRecords.h"
#include "platform/core/File.h"
#include "support/model/MockupHostDouble.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using vtest::MockupEdition;

// Runs editions over mock-ups without real mock-up files: a host double answers for the paths,
// small templates are compiled for the levels, and the generated text is searched for what the
// levels wrote. The fixture supplies the template helpers and a dossier. The tests register a
// mock-up with the host, build a model holding the mock-up object, name the templates on the
// levels and only then generate. One of them runs a whole dossier to a file, with a form picture,
// and reads that file back.
class MockupDossier : public vtest::TemplateTest {
protected:
    std::string Placeholder(WORD kind, WORD code) const { return vtest::Placeholder(m_app, kind, code); }
    void MakeTemplate(const std::string& name, const std::string& body)
    {
        // ASSERT_TRUE leaves only this helper on failure, not the test that called it; the last
        // message shown is added so that the report tells why the template did not compile.
        ASSERT_TRUE(vtest::MakeLevelTemplate(m_templates, name, body, &m_slot))
            << (Messages().empty() ? CString() : Messages().back()).GetString();
    }
    std::string Generate(CEdition& edition, CMessageDoc* document)
    {
        return vtest::GenerateText(edition, document, &m_dossier);
    }

    CDossier m_dossier{"Standard", 1};
    // The template helper takes the address of a dossier pointer, so the fixture keeps one beside
    // the dossier itself.
    CDossier* m_slot = &m_dossier;
};

} // namespace

TEST_F(MockupDossier, TheMockupLevelListsItsControlsWithKindSourceAndProcedures)
{
    vtest::MockupHostDouble host;
    vtest::MockupDocument file;
    vtest::MockupHostDouble::Mockup& mockup = host.Add(&file);
    host.openable["/m/client.maq"] = &file;
    CDocument source;
    mockup.sourceModel = &source;
    // The lists stay empty: only their addresses matter, as the keys by which the host double
    // finds the fields of a control.
    CObList edit, check, shape;
    mockup.dataBoundObjects = {&edit, &check, &shape};
    CMockupControlFields e;
    e.family = CMockupControlFields::kControl;
    e.code = "edt_NOM";
    e.typeLabel = "EditBox";
    auto run = std::make_shared<CAssocRun>();
    run->m_strSourceName = "CLIENT.NOM";
    e.association = run;
    e.procedures[0] = "Init";
    mockup.controls[&edit] = e;
    CMockupControlFields c;
    c.family = CMockupControlFields::kControl;
    c.code = "chk_ACTIF";
    c.typeLabel = "CheckBox";
    // The shape is data-bound but gets no entry in controls, which is why it must not appear in
    // the text.
    mockup.controls[&check] = c;

    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* mga = new CMaquetteMGA;
    mga->SetName("/m/client.maq");
    doc.AddObject(mga);

    MockupEdition edition("0:73/0 (1, 0); 1:75/134 (4, 0)", mga);
    MakeTemplate("t0", Placeholder(73, 1));
    MakeTemplate("t1", Placeholder(75, 35) + "|" + Placeholder(75, 343) + "|" + Placeholder(75, 351));
    int index = 0;
    // Templates go to the levels in list order: t0.rtf to the mock-up level, t1.rtf to the
    // controls. GetNext also moves pos forward, so the level is taken and the loop advanced in one
    // call.
    for (POSITION pos = edition.GetLevels().GetHeadPosition(); pos; ++index)
        static_cast<CNiveauEdition*>(edition.GetLevels().GetNext(pos))->m_strTemplateFile =
            CString(("t" + std::to_string(index) + ".rtf").c_str());

    const std::string text = Generate(edition, &doc);
    // The check box comes first (last in the form), the shape not at all;
    // the edit's procedures are written as RTF paragraphs.
    const size_t mockupAt = text.find("[/m/client.maq]");
    // The check box has neither association nor procedures, so its kind is followed by two empty
    // fields.
    const size_t checkAt = text.find("[CheckBox||]");
    const size_t editAt = text.find("[EditBox|CLIENT.NOM|");
    ASSERT_NE(mockupAt, std::string::npos) << text;
    ASSERT_NE(checkAt, std::string::npos) << text;
    ASSERT_NE(editAt, std::string::npos) << text;
    EXPECT_LT(mockupAt, checkAt);
    EXPECT_LT(checkAt, editAt);
    // The test enters only the procedure name Init; Initialize is the label that the generation
    // adds for the first procedure slot.
    EXPECT_NE(text.find("Initialize", editAt), std::string::npos) << text;
    EXPECT_NE(text.find("Init", editAt), std::string::npos);
}

namespace {

// The mock-up host of the test, whose form picture is a small bitmap file.
class PicturingHost : public vtest::MockupHostDouble {
public:
    BOOL SaveFormPicture(CDocument* doc, const CString& path) const override
    {
        // The double's own answer comes first: when it refuses, no picture is written.
        if (!MockupHostDouble::SaveFormPicture(doc, path))
            return FALSE;
        // 4 x 2 pixels of 24 bits: file header, information header, two rows of 12 bytes.
        std::string bmp(14 + 40 + 24, '\0');
        // Writes a value low byte first, as the bitmap format wants: put(2, 78, 4) gives 4E 00 00
        // 00.
        auto put = [&bmp](size_t at, unsigned value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put(2, static_cast<unsigned>(bmp.size()), 4);
        // Pixels start after both headers, 14 + 40 = 54. Rows of 4 pixels x 3 bytes = 12 are
        // already a multiple of four and need no padding, so the pixels take 24 bytes and the file
        // 78.
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 4, 4);
        put(22, 2, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, 24, 4);
        for (size_t i = 54; i < bmp.size(); ++i)
            bmp[i] = static_cast<char>(0x80);
        vtest::WriteAll(path.GetString(), bmp);
        return TRUE;
    }
};

} // namespace

// Goes through the dossier's own Generate, which takes the edition from the dossier's lists, asks
// where to save and leaves a file to read back.
TEST_F(MockupDossier, ADossierOnTheProcessingModelReadsBackWithTheControlsAndThePicture)
{
    vtest::TempDir pictures, results;
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string previousTemporary = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", pictures.Path().c_str(), 1);
    GetOptionsGenerales()->SetDossierDirectory(CString(results.Path().c_str()));
    GetOptionsGenerales()->SetShortNames(FALSE);
    const std::string result = results.File("out.rtf");
    vtest::DocumentDialogDouble dialogs;
    // Generation asks for the output path and ends with a dialog; both answers must be in place
    // before Generate runs, since nobody is there to give them.
    dialogs.fileToSave = [&](const CString&, const CString&, const CString&, CString& path, int&) {
        path = CString(result.c_str());
        return TRUE;
    };
    m_driver.OnDialog(CDialogFinGenerationDossier::IDD, [](CDialog& dialog) { CUiTestDriver::Click(dialog, IDCANCEL); });

    PicturingHost host;
    vtest::MockupDocument file;
    vtest::MockupHostDouble::Mockup& mockup = host.Add(&file);
    host.openable["/m/client.maq"] = &file;
    CDocument source;
    mockup.sourceModel = &source;
    CObList edit;
    mockup.dataBoundObjects = {&edit};
    CMockupControlFields e;
    e.family = CMockupControlFields::kControl;
    e.code = "edt_NOM";
    e.typeLabel = "EditBox";
    auto run = std::make_shared<CAssocRun>();
    run->m_strSourceName = "CLIENT.NOM";
    e.association = run;
    e.procedures[0] = "Init";
    mockup.controls[&edit] = e;

    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    doc.SetInteractive(FALSE);
    auto* mga = new CMaquetteMGA;
    mga->SetName("/m/client.maq");
    doc.AddObject(mga);

    CDossier dossier;
    dossier.SetName("Standard");
    dossier.m_nFormat = 2; // the whole model, no diagram of its own
    dossier.m_bGraphics = FALSE;
    auto* edition = new MockupEdition("0:73/0 (1, 0); 1:75/134 (4, 0)", mga);
    MakeTemplate("p0", Placeholder(73, 1) + " " + Placeholder(73, 313));
    MakeTemplate("p1", Placeholder(75, 35) + "|" + Placeholder(75, 343) + "|" + Placeholder(75, 351));
    int index = 0;
    for (POSITION pos = edition->GetLevels().GetHeadPosition(); pos; ++index)
        static_cast<CNiveauEdition*>(edition->GetLevels().GetNext(pos))->m_strTemplateFile =
            CString(("p" + std::to_string(index) + ".rtf").c_str());
    dossier.GetEditions().AddTail(edition);
    // The edition is entered twice, in the list as an object and in the order by its code.
    dossier.GetOrder().Add(static_cast<WORD>(edition->GetCode()));
    EXPECT_EQ(dossier.Generate(&doc, nullptr), 1) << (Messages().empty() ? CString() : Messages().back()).GetString();
    // Put back before the ASSERT below can leave the test; an empty old value means that the
    // variable is removed.
    previousTemporary.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", previousTemporary.c_str(), 1);

    const std::vector<unsigned char> bytes = vtest::ReadAll(result);
    const std::string rtf(bytes.begin(), bytes.end());
    EXPECT_NE(rtf.find("\\pict\\dibitmap0"), std::string::npos);
    // The size must be that of the 4 x 2 bitmap written by PicturingHost.
    EXPECT_NE(rtf.find("\\picw4\\pich2"), std::string::npos) << "the form's picture";
    std::string why;
    EXPECT_TRUE(CUiTestDriver::IsSoundRtf(result, &why)) << why;
    std::string text;
    ASSERT_TRUE(CUiTestDriver::OfficeText(result, text, &why)) << why;
    EXPECT_NE(text.find("[EditBox|CLIENT.NOM|"), std::string::npos) << text;
    EXPECT_NE(text.find("Initialize"), std::string::npos) << text;
}

TEST_F(MockupDossier, ALogicalModelsMockupStaysReadWhileWrittenThenIsReleased)
{
    vtest::MockupHostDouble host;
    vtest::MockupDocument file;
    // The host double logs a release by the document's title, hence the "Release client" expected
    // at the end.
    file.SetTitle("client");
    CDocument source;
    host.Add(&file).sourceModel = &source;
    host.openable["/m/client.maq"] = &file;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    auto* mlr = new CMaquetteMLR("/m/client.maq");
    doc.AddObject(mlr);

    MockupEdition edition("0:73/0 (1, 0)", mlr);
    MakeTemplate("m0", Placeholder(73, 1));
    static_cast<CNiveauEdition*>(edition.GetLevels().GetHead())->m_strTemplateFile = "m0.rtf";
    const std::string text = Generate(edition, &doc);
    EXPECT_NE(text.find("[/m/client.maq]"), std::string::npos) << text;
    // Read for the object before its characteristics, released after it.
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "Read /m/client.maq");
    EXPECT_EQ(host.calls.back(), "Release client");
}
