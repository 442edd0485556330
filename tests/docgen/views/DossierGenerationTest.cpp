// The generation of a dossier's RTF document: the passes over the sub-models
// and the editions of each format, the head, the presentation parts and the
// picture sections, the result file written whole, and the closing dialog.

#include "TemplateFixture.h"
#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/PictureRecorder.h"
#include "docgen/views/DialogEnregistrerDossier.h"
#include "docgen/views/DialogFinGenerationDossier.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/EntetePiedDocument.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "records/OptionsGenerales.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/DocumentDialogDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using vtest::TempDir;

// What the generation did, in its order: "E<code> <selected sub-models>
// @<shown sub-model>" for an edition ("*" when every object is in scope),
// "P@<shown sub-model>" for a diagram picture.
using Trace = std::vector<std::string>;

// "-" stands for no sub-model shown, which keeps the trace lines in one form in that case too.
std::string SubModelName(const CDiagramState& state)
{
    const CVuePartielle* shown = state.GetActiveSubModel();
    return shown ? std::string(shown->GetName().GetString()) : std::string("-");
}

// The first diagram of the model without a window: it records the pictures
// asked for and writes a small placeable metafile.
class DiagramDouble : public CDocView, public CDiagramState, public CDiagramNotifier {
public:
    // Made on the stack of a test fixture, it registers itself as a view so that the generation
    // finds a diagram on the document. The destructor undoes this, so the document must outlive
    // the double.
    DiagramDouble(CMessageDoc* document, Trace& trace) : CDiagramState(document), m_trace(trace)
    {
        SetNotifier(this);
        document->AddView(this);
    }
    ~DiagramDouble() override { GetDiagramDocument()->RemoveView(this); }
    void OnDocumentUpdate(CDocView*, LPARAM, CObject*) override {}

    BOOL ExportMetafile(const CString& path, BOOL monochrome) override
    {
        // The trace is written before the picture, so the order of pictures and editions can be
        // read from it whatever the drawing does.
        m_trace.push_back("P@" + SubModelName(*this));
        paths.push_back(path);
        // The parameter hides the member of the same name, hence `this->`.
        this->monochrome = monochrome;
        if (drawn) {
            // One box for each figure of the sub-model shown, side by side,
            // clear of the picture's edges.
            const CVuePartielle* shown = GetActiveSubModel();
            // At least one box, also for an empty sub-model, as a width computed from 0 boxes
            // would be negative.
            const int boxes = std::max(1, shown ? shown->GetFigureCount(CVuePartielle::kDrawingOrder) : 0);
            // For two boxes the width is 150 * 2 - 40 = 260, and they span 5 to 105 and 155 to
            // 255, which leaves 5 units on the right as on the left.
            return ExportMetafilePicture(path, CRect(0, 0, 150 * boxes - 40, 59), [boxes](CDC* dc) {
                for (int box = 0; box < boxes; ++box)
                    dc->Rectangle(150 * box + 5, 5, 150 * box + 105, 55);
            });
        }
        // Key, handle, box 0,0 - 576,288 at 576 units per inch, reserved, checksum; then two bits.
        const BYTE bytes[] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x40, 0x02, 0x20, 0x01,
                              0x40, 0x02, 0, 0, 0, 0, 0, 0, 0xAB, 0x01};
        // The length is passed explicitly: built from the pointer alone, the string would end at
        // the first zero byte.
        vtest::WriteAll(path.GetString(), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
        return TRUE;
    }
    int CountOpenWorkspaceModels() const override { return 2; }

    std::vector<CString> paths;
    BOOL monochrome = FALSE;
    // A real drawing (the diagram view's own export) rather than two bits.
    BOOL drawn = FALSE;

private:
    Trace& m_trace;
};

// An edition that writes its trace line into the document, or fails.
class TraceEdition : public CEdition {
public:
    // `view` is a reference to the fixture's pointer, not a copy of it. An edition sees the
    // diagram that is current when it is generated, whenever it was added.
    TraceEdition(SHORT code, Trace& trace, CDiagramState*& view) : m_trace(trace), m_view(view) { m_nCode = code; }

    // Writes one trace line such as "E1 A,B @A*" and, if asked, the same text in brackets into the
    // output. It returns 1 even when it writes nothing, so the dossier has to learn from
    // SetWritten whether there is any output.
    int Generate(CMessageDoc* document, CDossier* dossier) override
    {
        std::string line = "E" + std::to_string(m_nCode) + " ";
        CObList& selected = document->GetScopeSubModels();
        for (POSITION pos = selected.GetHeadPosition(); pos;) {
            // The name first: the comma depends on the position GetNext leaves.
            line += static_cast<CVuePartielle*>(selected.GetNext(pos))->GetName().GetString();
            // GetNext has already moved `pos` on, and it is null after the last sub-model: two
            // names give "A,B" without a comma at the end.
            line += pos ? "," : "";
        }
        line += " @" + (m_view ? SubModelName(*m_view) : std::string("-"));
        if (document->GetWholeModelScope())
            line += "*";
        m_trace.push_back(line);
        const CEntetePiedDocument* pages = dossier->GetHeaderFooter();
        // Looked at during the generation, because the dossier releases its page header and footer
        // once it is done.
        headerFooter = pages && pages->GetHeaderBlock() && pages->GetFooterBlock();
        // The exception comes after the trace line and before the writing, so a failing edition
        // still shows in the trace and adds nothing to the output.
        if (fail)
            AfxThrowUserException(); // a fault, shown where it was raised

        // The output file may be null. The length is that of the line plus its two brackets: "E1 A
        // @A" has 7 characters and 9 are written.
        if (CFile* output = dossier->GetOutputFile(); output && write) {
            output->Write(("[" + line + "]").c_str(), static_cast<UINT>(line.size() + 2));
            dossier->SetWritten(TRUE); // as an edition's section does
        }
        return 1;
    }

    BOOL fail = FALSE;
    BOOL write = TRUE;
    // Whether the page header and footer blocks were there for the edition.
    BOOL headerFooter = FALSE;

private:
    Trace& m_trace;
    CDiagramState*& m_view;
};

// Common ground of the generation tests: a model with the sub-models A and B, a diagram double
// showing A, a dossier without editions, and recorded answers to the two dialogs a generation
// opens.
class DossierGeneration : public vtest::TemplateTest {
protected:
    void SetUp() override
    {
        TemplateTest::SetUp();
        // The picture files are made in a folder of the test's.
        m_previousTemporary = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        // The 1 overwrites a value that is already there. The previous one has been copied just
        // before, for TearDown.
        setenv("TMPDIR", m_pictures.Path().c_str(), 1);
        m_dossier.SetName("Standard");
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocuments), CString(m_documents.Path().c_str()));
        GetOptionsGenerales()->SetDossierDirectory(CString(m_results.Path().c_str()));
        GetOptionsGenerales()->SetShortNames(FALSE);
        m_result = m_results.File("out.rtf");
        // Plays the dialog that asks for the result file. It reads `m_result` when it is called,
        // so a test can change the path up to the generation; what was proposed is kept in
        // `m_asked` as "extension|name|folder".
        m_dialogs.fileToSave = [this](const CString& extension, const CString& proposed, const CString& folder,
                                      CString& path, int&) {
            m_asked.push_back(extension + "|" + proposed + "|" + folder);
            path = CString(m_result.c_str());
            return TRUE;
        };
        // The message is read before the click closes the dialog. `m_doneButton` is read at that
        // moment, which lets a test choose Yes after SetUp.
        m_driver.OnDialog(CDialogFinGenerationDossier::IDD, [this](CDialog& dialog) {
            m_finished.push_back(dialog.GetDlgItemText(CDialogFinGenerationDossier::IDC_MESSAGE));
            CUiTestDriver::Click(dialog, m_doneButton);
        });
        for (const char* name : {"A", "B"}) {
            auto* subModel = new CVuePartielle(name);
            // The count is taken before the sub-model is added, so A gets the identifier 1 and B
            // gets 2.
            subModel->SetId(m_doc.GetSubModelCount() + 1);
            m_doc.AddSubModel(subModel);
        }
        m_diagram = std::make_unique<DiagramDouble>(&m_doc, m_trace);
        m_view = m_diagram.get();
        // The index counts from 1: 1 shows A and 2 shows B.
        m_view->SetSubModelIndex(1);
    }

    // The environment belongs to the whole process, so the next test would otherwise inherit a
    // folder that is gone. An empty saved value removes the variable instead of setting it to an
    // empty text.
    void TearDown() override
    {
        m_previousTemporary.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", m_previousTemporary.c_str(), 1);
        TemplateTest::TearDown();
    }

    // The edition is merely made available; it is generated once its code is in the order too. The
    // pointer is returned so that a test can set its switches or read its findings.
    TraceEdition* AddEdition(SHORT code)
    {
        auto* edition = new TraceEdition(code, m_trace, m_view);
        m_dossier.GetEditions().AddTail(edition);
        return edition;
    }
    void Order(std::initializer_list<SHORT> codes)
    {
        for (SHORT code : codes)
            m_dossier.GetOrder().Add(static_cast<WORD>(code));
    }
    // Puts A and B into the scope list of the model. The entries are the model's own sub-models,
    // not copies.
    void SelectBoth()
    {
        for (POSITION pos = m_doc.GetFirstSubModelPosition(); pos;)
            m_doc.GetScopeSubModels().AddTail(m_doc.GetSubModels().GetNext(pos));
    }
    std::string Result() const
    {
        const std::vector<unsigned char> bytes = vtest::ReadAll(m_result);
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir m_pictures;
    std::string m_previousTemporary;
    TempDir m_documents;
    TempDir m_results;
    std::string m_result;
    vtest::DocumentDialogDouble m_dialogs;
    CMessageDoc m_doc;
    CDossier m_dossier; // without the default composition: the editions are the test's
    Trace m_trace;
    // Declared after the model and the trace it refers to, so it is destroyed before them and can
    // still remove itself from the document.
    std::unique_ptr<DiagramDouble> m_diagram;
    // The editions hold a reference to this pointer, so it has to exist before the first of them
    // is generated.
    CDiagramState* m_view = nullptr;
    std::vector<CString> m_asked;
    std::vector<CString> m_finished;
    UINT m_doneButton = IDCANCEL; // the first 5108's answer
};

TEST_F(DossierGeneration, PassesOverSubModelsAndEditionsFollowTheFormat)
{
    // `expected` is the full trace: both the calls and their order count.
    struct Case {
        const char* name;
        int format;
        BOOL graphics;
        BOOL graphicsAfterSheet;
        std::vector<SHORT> order;
        Trace expected;
    };
    // Format 0 goes through the sub-models and restricts the scope to the one at hand; formats 1
    // and 2 keep A and B together. Format 2 takes edition 7 out of its place in {1, 7, 2} and runs
    // it per sub-model first, then runs 1 and 2 once with every object in scope, marked "*".
    const Case cases[] = {
        {"format 0: each sub-model's diagram, then the editions restricted to it",
         0, TRUE, TRUE, {1, 2},
         {"P@A", "E1 A @A", "E2 A @A", "P@B", "E1 B @B", "E2 B @B"}},
        {"format 0, graphics after the sheet: each diagram follows edition 7",
         0, TRUE, TRUE, {7, 1},
         {"E7 A @A", "P@A", "E1 A @A", "E7 B @B", "P@B", "E1 B @B"}},
        {"format 0 without graphics: no picture",
         0, FALSE, TRUE, {7},
         {"E7 A @A", "E7 B @B"}},
        {"format 2: the sheet and diagram per sub-model, then every other edition once on all objects",
         2, TRUE, TRUE, {1, 7, 2},
         {"E7 A,B @A", "P@A", "E7 A,B @B", "P@B", "E1 A,B @A*", "E2 A,B @A*"}},
        {"format 1, graphics before the editions: the sheet edition stays in the order",
         1, TRUE, FALSE, {7, 1},
         {"P@A", "P@B", "E7 A,B @A", "E1 A,B @A"}},
        {"an order code without its edition is passed over",
         1, FALSE, TRUE, {9, 1},
         {"E1 A,B @A"}},
    };
    // Each case has a dossier of its own with the same three editions, so the order alone decides
    // what is generated.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDossier dossier;
        m_trace.clear();
        for (SHORT code : {1, 2, 7}) {
            dossier.GetEditions().AddTail(new TraceEdition(code, m_trace, m_view));
        }
        for (SHORT code : c.order)
            dossier.GetOrder().Add(static_cast<WORD>(code));
        dossier.m_nFormat = c.format;
        dossier.m_bGraphics = c.graphics;
        dossier.m_bGraphicsAfterSheet = c.graphicsAfterSheet;
        m_doc.GetScopeSubModels().RemoveAll();
        SelectBoth();
        // Set to the opposite of what the generation needs: TRUE for formats 0 and 1, FALSE for
        // format 2. The check after the run therefore shows that the generation sets the scope
        // itself and does not rely on what it finds.
        m_doc.SetWholeModelScope(c.format != 2);
        m_view->SetSubModelIndex(1);

        EXPECT_EQ(dossier.Generate(&m_doc, nullptr), 1);
        EXPECT_EQ(m_trace, c.expected);
        // The selection and the sub-model shown are put back.
        EXPECT_EQ(m_doc.GetScopeSubModels().GetCount(), 2);
        // The passes move the diagram on to B, so seeing A again shows that it was put back.
        EXPECT_EQ(SubModelName(*m_view), "A");
        EXPECT_EQ(m_doc.GetWholeModelScope(), c.format == 2);
    }
    // The list is emptied while the sub-models it points to still exist.
    m_doc.GetScopeSubModels().RemoveAll();
}

TEST_F(DossierGeneration, WithoutSelectionTheShownSubModelIsDocumentedAndTheListStaysEmpty)
{
    AddEdition(1);
    Order({1});
    m_dossier.m_bGraphics = FALSE;
    // The diagram shows B, not the first sub-model, so "E1 B @B" cannot come from a default to A.
    m_view->SetSubModelIndex(2);
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    EXPECT_EQ(m_trace, Trace({"E1 B @B"}));
    // The sub-model shown stood in for the selection during the run alone; it must not stay behind
    // as if the user had selected it.
    EXPECT_TRUE(m_doc.GetScopeSubModels().IsEmpty());
    // The number comes from the diagram double, which answers 2.
    EXPECT_EQ(m_dossier.CountOpenModels(), 2);
}

TEST_F(DossierGeneration, EmptyOrderGeneratesNothingWithoutAskingForAFileAndSaysWhy)
{
    // The edition exists but is not in the order, and the order is what counts as the composition.
    AddEdition(1);
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 0);
    // The check comes before the question for a file: the user is not asked to name a result that
    // would not be written.
    EXPECT_TRUE(m_asked.empty());
    EXPECT_TRUE(m_finished.empty());
    EXPECT_FALSE(std::filesystem::exists(m_result));
    EXPECT_EQ(Messages(), std::vector<CString>{CString(
                              "Le dossier Standard ne contient aucune édition : ajoutez au moins une édition à la "
                              "composition pour générer un document ; les graphiques accompagnent les éditions.")});
}

TEST_F(DossierGeneration, AGenerationThatWritesNothingKeepsTheResultAndSaysWhy)
{
    // An existing result makes the difference visible between leaving the file alone and replacing
    // it with an empty document.
    vtest::WriteAll(m_result, "previous");
    AddEdition(1)->write = FALSE; // no object to document
    Order({1});
    m_dossier.m_bGraphics = FALSE;
    // 0 although the edition ran and returned 1: what counts is that nothing was marked as
    // written.
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 0);
    EXPECT_EQ(Result(), "previous");
    // Nothing but the old file in the folder, so no working file of the generation is left either.
    EXPECT_EQ(vtest::Listing(m_results.Path()), std::vector<std::string>{"out.rtf"});
    EXPECT_TRUE(m_finished.empty());
    EXPECT_EQ(Messages(), std::vector<CString>{CString("La génération du dossier Standard n'a rien écrit : aucune de "
                                                       "ses éditions n'a trouvé d'objet à documenter dans le modèle, "
                                                       "et le dossier ne comprend ni graphique ni page de "
                                                       "présentation. Le fichier ")
                                               + m_result.c_str() + " n'a pas été modifié."});
}

TEST_F(DossierGeneration, CancelledResultFileGeneratesNothing)
{
    AddEdition(1);
    Order({1});
    // Without a function to give a path, the question for the file ends as cancelled.
    m_dialogs.fileToSave = nullptr;
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 0);
    // The file is asked for before the first pass, so a cancel leaves no edition or picture begun.
    EXPECT_TRUE(m_trace.empty());
    EXPECT_FALSE(std::filesystem::exists(m_result));
}

TEST_F(DossierGeneration, HeadAndPresentationPartsWithoutEditionOutput)
{
    // The edition writes nothing, which leaves the head and the three presentation parts as the
    // whole document. Those parts are enough for the generation to succeed and write its file.
    AddEdition(1)->write = FALSE;
    Order({1});
    m_dossier.SetFileName("DOSS0003.DSR");
    m_dossier.m_bGraphics = FALSE;
    m_dossier.m_bCoverPage = m_dossier.m_bTableOfContents = m_dossier.m_bIndex = TRUE;
    m_dossier.m_strCoverFile = "garde 1.rtf";
    m_dossier.m_strTableOfContentsFile = "tdm.rtf";
    m_dossier.m_strIndexFile = "index.rtf";
    int oldNumber = 0, newNumber = 0;
    // Registers a font as a template would: number 3 there becomes `newNumber` in the document,
    // and the font table in the head must list it under that number.
    m_app.fonts.MapFont("\\f3\\froman Times New Roman", oldNumber, newNumber);

    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    const std::string documents = m_documents.Path() + "/";
    // Placed between two parts. The first part follows the head without it, as the head has
    // already opened a section; with it the document would begin with an empty page.
    const std::string sectionBreak = "\\sect \\sectd \\linex0\\headery709\\footery709\\colsx709 ";
    // The whole file is compared. The page of 11906 by 16838 twips is A4 and the margins of 1417
    // twips are 2.5 cm. The cover's path is quoted because its name holds a space; the paths of
    // the other two are not.
    const std::string expected =
        "{\\rtf1\\ansi \\deff0{\\fonttbl{\\f" + std::to_string(newNumber) + "\\froman Times New Roman;}}{\\colortbl;}"
        "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1417\\deftab708\\widowctrl\\ftnbj"
        "\\hyphhotz425 {\\*\\template VANDREL.DOT} \\sectd \\linex0\\headery709\\footery709\\colsx709\\endnhere \n"
        "{\\header }{\\footer }{\\field{\\*\\fldinst INCLUDE \"" + documents + "garde 1.rtf\"}}"
        + sectionBreak + "{\\header }{\\footer }{\\field{\\*\\fldinst INCLUDE " + documents + "tdm.rtf}}"
        + sectionBreak + "{\\header }{\\footer }{\\field{\\*\\fldinst INCLUDE " + documents + "index.rtf}}}";
    EXPECT_EQ(Result(), expected);
    // The proposed name is the dossier file's, in the result directory.
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], CString("rtf|DOSS0003.rtf|") + m_results.Path().c_str());
    ASSERT_EQ(m_finished.size(), 1u);
    EXPECT_EQ(m_finished[0], CString("La génération du dossier Standard dans le fichier ") + m_result.c_str()
                                 + " s'est correctement effectuée.");
}

TEST_F(DossierGeneration, PresentationNamesHoldingAFolderAreRefused)
{
    AddEdition(1)->write = FALSE;
    Order({1});
    m_dossier.m_bGraphics = FALSE;
    // The cover is switched on but its file name leads out of the document folder. The generation
    // goes on without that part, returns 1 and names the refused file in one message.
    m_dossier.m_bCoverPage = TRUE;
    m_dossier.m_strCoverFile = "../secret.rtf";
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    EXPECT_EQ(Result().find("INCLUDE"), std::string::npos);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].Find("../secret.rtf"), -1);
}

TEST_F(DossierGeneration, PictureSectionCarriesMarginsLayoutAndThePicture)
{
    Order({1});
    AddEdition(1)->write = FALSE;
    // Left 25, top 10, right 20, bottom 30, in millimetres at 56 twips each: 1400, 560, 1120 and
    // 1680 in the section below.
    m_dossier.m_margins = CRect(25, 10, 20, 30);
    m_dossier.m_bBlackAndWhite = TRUE;
    // The four layout settings appear in the expected text in turn: the dotted and the double
    // border in the picture, the right alignment as \qr, and the landscape page as a width of
    // 16840 over a height of 11907.
    m_doc.SetPageLayout(0, 1);    // shadow
    m_doc.SetPageLayout(1, 8235); // double frame
    m_doc.SetPageLayout(2, 312);  // right
    m_doc.SetPageLayout(3, 8162); // landscape
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    ASSERT_EQ(m_diagram->paths.size(), 1u);
    EXPECT_TRUE(m_diagram->monochrome);
    const std::string picture = m_diagram->paths[0].GetString();
    // The names of the picture files begin with "met"; the checks for leftovers below rely on that
    // prefix.
    EXPECT_EQ(std::filesystem::path(picture).filename().string().rfind("met", 0), 0u);
    // Nothing was written before: the picture takes the document's first section.
    const std::string expected =
        "\\sectd \\lndscpsxn\\pgwsxn16840\\pghsxn11907\\marglsxn1400\\margrsxn1120\\margtsxn560"
        "\\margbsxn1680\\linex0\\headery709\\footery709\\colsx709 {\\header }{\\footer }\\pard\\plain \\qr "
        "\\f4\\fs20\\lang1036 {\\field{\\*\\fldinst INCLUDEPICTURE " + picture + "}{\\fldrslt {\\pict\\wmetafile8"
        "\\brdrdot \\brdrdb \\picw2540\\pich1270\\picwgoal1440\\pichgoal720 ab01}}}}";
    // The double's picture measures 576 by 288 units at 576 per inch, so 1 by 0.5 inch: 2540 by
    // 1270 hundredths of a millimetre and 1440 by 720 twips. Its two bytes of content follow as
    // the hexadecimal text ab01.
    const std::string result = Result();
    EXPECT_NE(result.find(expected), std::string::npos) << result;
    // The picture is in the document; its file is gone.
    EXPECT_FALSE(std::filesystem::exists(picture));
    for (const std::string& name : vtest::Listing(m_pictures.Path()))
        EXPECT_NE(name.rfind("met", 0), 0u) << name;
}

TEST_F(DossierGeneration, PicturePathBackslashesAreDoubledTwice)
{
    TempDir temporary;
    // The folder name holds two backslashes, which are ordinary characters in a file name on this
    // platform. Doubled twice they become eight, which is what the sixteen in the literal below
    // stand for.
    const std::string folder = temporary.Path() + "/a\\\\b";
    std::filesystem::create_directory(folder);
    const char* previous = std::getenv("TMPDIR");
    // Copied before the variable is changed, since the pointer from getenv may no longer be valid
    // after setenv.
    const std::string kept = previous ? previous : "";
    setenv("TMPDIR", folder.c_str(), 1);
    Order({1});
    AddEdition(1)->write = FALSE;
    m_dossier.Generate(&m_doc, nullptr);
    // Back to the fixture's picture folder, which TearDown then replaces with the original value.
    previous ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_NE(Result().find("INCLUDEPICTURE " + temporary.Path() + "/a\\\\\\\\\\\\\\\\b/met"), std::string::npos);
}

TEST_F(DossierGeneration, ResultPathWithoutSeparatorEmptiesTheResultDirectory)
{
    const auto previous = std::filesystem::current_path();
    // A bare file name is resolved against the current folder, so the test moves into the result
    // folder to find the file there.
    std::filesystem::current_path(m_results.Path());
    m_result = "out.rtf";
    AddEdition(1);
    Order({1});
    m_dossier.m_bGraphics = FALSE;
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    // "out.rtf" has no folder part, and the folder remembered for the next proposal is cut down to
    // that: an empty text.
    EXPECT_EQ(GetOptionsGenerales()->GetDossierDirectory(), CString());
    EXPECT_TRUE(std::filesystem::exists(m_results.File("out.rtf")));
    // Restored before the second half, which works with a full path.
    std::filesystem::current_path(previous);

    // A full path keeps its folder as the next proposal.
    m_result = m_results.File("sub/x.rtf");
    // The folder is made by the test, so that the generation can write into it.
    std::filesystem::create_directory(m_results.File("sub"));
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    EXPECT_EQ(GetOptionsGenerales()->GetDossierDirectory(), CString(m_results.File("sub").c_str()));
}

TEST_F(DossierGeneration, FailedGenerationKeepsThePreviousResult)
{
    vtest::WriteAll(m_result, "previous");
    AddEdition(1);
    // Edition 1 has already written its text when edition 2 fails, so there is a partial document
    // to throw away.
    AddEdition(2)->fail = TRUE;
    Order({1, 2});
    m_dossier.m_bGraphics = FALSE;
    // The return value is 1 here too, although the run failed. What tells the failure is that the
    // old result is unchanged and the closing dialog did not appear.
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    EXPECT_EQ(Result(), "previous");
    EXPECT_TRUE(m_finished.empty());
    // No partial file is left beside it.
    EXPECT_EQ(vtest::Listing(m_results.Path()), std::vector<std::string>{"out.rtf"});

    // Once it succeeds the file is replaced whole.
    static_cast<TraceEdition*>(m_dossier.FindEdition(2))->fail = FALSE;
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    EXPECT_EQ(Result().rfind("{\\rtf1\\ansi \\deff0", 0), 0u);
    EXPECT_EQ(m_finished.size(), 1u);
}

TEST_F(DossierGeneration, YesShowsTheResultInTheWordProcessor)
{
    COptionsGenerales* options = GetOptionsGenerales();
    // The options are shared by the whole program, so both settings are kept and put back at the
    // end.
    const CString savedProgram = options->GetWordProcessor();
    const BOOL savedDde = options->GetUseDde();
    TempDir programs;
    vtest::ProgramRecorder recording{programs};
    options->SetWordProcessor(CString::FromUtf8(recording.Program()));
    // Without DDE the word processor is started as a program with the document as its argument,
    // which the recorder can observe.
    options->SetUseDde(FALSE);
    // OK is the Yes of the closing dialog; the other tests leave through Cancel and start nothing.
    m_doneButton = IDOK;
    AddEdition(1);
    Order({1});
    m_dossier.m_bGraphics = FALSE;
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    // The recorder gives what the program was started with, ended by a line feed: the result path
    // and nothing else.
    EXPECT_EQ(recording.Wait(), m_result + "\n");
    options->SetWordProcessor(savedProgram);
    options->SetUseDde(savedDde);
}

TEST_F(DossierGeneration, EditionsHaveThePageHeaderAndFooterWhileTheyWrite)
{
    vtest::WriteAll(m_documents.File("pages.rtf"),
                    "{\\rtf1\\ansi\\deff0{\\header {\\b Dossier}}{\\footer {\\i Page}}\\pard x\\par }");
    CEntetePiedDocument pages("pages.rtf", nullptr);
    // The generation reads the compiled form, so the file is compiled and saved before the dossier
    // names it.
    ASSERT_TRUE(pages.Compile());
    ASSERT_TRUE(pages.SaveCompiled());
    TraceEdition* edition = AddEdition(1);
    Order({1});
    m_dossier.m_bGraphics = FALSE;
    m_dossier.m_strHeaderFooterFile = "pages.rtf";
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    // The edition noted both blocks while it ran; once the generation is over the dossier holds
    // none, as the next line checks.
    EXPECT_TRUE(edition->headerFooter);
    EXPECT_EQ(m_dossier.GetHeaderFooter(), nullptr);

    // Both switched off: no page header and footer file.
    m_dossier.m_bHeader = m_dossier.m_bFooter = FALSE;
    EXPECT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    EXPECT_FALSE(edition->headerFooter);
}

TEST_F(DossierGeneration, LevelsLoadTheirCompiledTemplate)
{
    Put("t.rtf", "{\\rtf1\\ansi\\deff0\\pard\\plain {\\b #HEADER#}\\par h{\\b #BODY#}\\par b{\\b #FOOTER#}\\par "
                 "f{\\b #END#}\\par }");
    CMaquetteDocument compiled("t.rtf", nullptr);
    ASSERT_TRUE(compiled.Compile());
    ASSERT_TRUE(compiled.SaveCompiled());
    // `loaded` and `hasTemplate` are separate, as a level can have a template object whose
    // compiled form could not be read.
    struct Case {
        const char* file;
        BOOL loaded;
        BOOL hasTemplate;
        size_t messages;
    };
    // An empty name is no error and gives no message. A name with a folder in it is refused with a
    // message, even though the file it points to might exist.
    const Case cases[] = {
        {"", FALSE, FALSE, 0},
        {"t.rtf", TRUE, TRUE, 0},
        // The template stays with the level when its compiled form is missing.
        {"missing.rtf", FALSE, TRUE, 0},
        {"../t.rtf", FALSE, FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The messages add up over the cases, so the difference is what belongs to this one.
        const size_t before = Messages().size();
        CNiveauEdition level(1, 0, 0, 0, 0, &m_dossier);
        level.m_strTemplateFile = c.file;
        EXPECT_EQ(level.LoadTemplate(), c.loaded);
        EXPECT_EQ(level.GetTemplate() != nullptr, c.hasTemplate);
        EXPECT_EQ(Messages().size() - before, c.messages);
        if (c.loaded)
            EXPECT_NE(level.GetTemplate()->GetBodyBlock(), nullptr);
        level.FreeTemplate();
        // Freed explicitly, and the level must then answer null and not keep the old pointer.
        EXPECT_EQ(level.GetTemplate(), nullptr);
    }
}

TEST_F(DossierGeneration, TheWordProcessorReadsTheDocument)
{
    AddEdition(1);
    AddEdition(7);
    Order({7, 1});
    m_dossier.m_bCoverPage = TRUE;
    m_dossier.m_strCoverFile = "garde.rtf";
    m_dossier.m_bIndex = TRUE;
    m_dossier.m_strIndexFile = "index.rtf";
    // A real metafile is needed here because the document is opened by LibreOffice; the two bytes
    // used elsewhere are no drawing.
    m_diagram->drawn = TRUE;
    SelectBoth();
    ASSERT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::IsSoundRtf(m_result, &why)) << why;
    std::string text;
    ASSERT_TRUE(CUiTestDriver::OfficeText(m_result, text, &why)) << why;
    // The editions' text in order; the fields without a result show nothing.
    const size_t sheet = text.find("[E7 A @A]");
    const size_t first = text.find("[E1 A @A]");
    const size_t second = text.find("[E7 B @B]");
    EXPECT_NE(sheet, std::string::npos) << text;
    EXPECT_LT(sheet, first);
    EXPECT_LT(first, second);
    EXPECT_NE(text.find("[E1 B @B]"), std::string::npos) << text;
    // The field instructions must not appear as text, neither those of the parts nor those of the
    // pictures.
    EXPECT_EQ(text.find("INCLUDE"), std::string::npos) << text;
    // Clears away picture files that may remain. Removing a path that does not exist is no error.
    for (const CString& picture : m_diagram->paths)
        std::filesystem::remove(picture.GetString());
    m_doc.GetScopeSubModels().RemoveAll();
}

TEST_F(DossierGeneration, AnObjectsIconPictureReadsBackInTheWordProcessor)
{
    // The picture of characteristic 308: the entity's free icon, an RTF picture file.
    CEntite* entity = vtest::ConceptualBuilder{m_doc}.Entity("CLIENT", {"NUM_CLIENT"});
    // The icon belongs to the figure that shows the entity, so the entity needs a figure on a
    // sub-model first.
    auto* subModel = static_cast<CVuePartielle*>(m_doc.GetSubModels().GetHead());
    CFigure* viewer = subModel->AddFigure(entity, FALSE);
    viewer->SetRect(100, 100, 200, 150);
    viewer->AttachIcon("ICO00001.ICO"); // unknown to the library: the program's icon
    CString picture;
    // The text returned is the path of a file made for the caller, as kCaractFile says. The test
    // removes it at the end.
    ASSERT_EQ(entity->GetCharacteristic(nullptr, CEntite::kTypeCode, 308, picture, 0, FALSE), kCaractFile);
    const std::string path = picture.GetString();

    // LibreOffice prints it: ink where the icon is, a page without it else.
    std::string why;
    const std::string pdf = m_results.File("icone.pdf");
    ASSERT_TRUE(CUiTestDriver::OfficePdf(path, pdf, &why)) << why;
    const CUiTestDriver::Picture page = CUiTestDriver::PdfPage(pdf, 1, 96, m_results.File("icone"), &why);
    ASSERT_FALSE(page.IsEmpty()) << why;
    int inked = 0;
    for (COLORREF pixel : page.pixels)
        inked += pixel != RGB(255, 255, 255);
    // A 32 x 32 icon at 96 DPI, most of it coloured.
    EXPECT_GT(inked, 300);
    // The icon has 32 * 32 = 1024 pixels, and 200 more are allowed for its edges: 1224 at most. A
    // picture printed at a wrong size or repeated would exceed that.
    EXPECT_LE(inked, 32 * 32 + 200);
    std::filesystem::remove(path);
}

// The dossier of a small conceptual model as LibreOffice reads it: entities
// with their identifiers on two sub-models, a record template and a page
// header and footer file compiled here, the real record and sheet editions.
class DossierDocument : public DossierGeneration {
protected:
    void SetUp() override
    {
        // The base goes first: it makes the sub-models and the diagram that are used from here on.
        DossierGeneration::SetUp();
        vtest::ConceptualBuilder model{m_doc};
        CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        CEntite* order = model.Entity("COMMANDE", {"NUM_COMMANDE"}, {"DATE_CDE"});
        CEntite* product = model.Entity("PRODUIT", {"REF_PRODUIT"}, {"LIBELLE"});
        CVuePartielle* first = static_cast<CVuePartielle*>(m_doc.GetSubModels().GetHead());
        CVuePartielle* second = static_cast<CVuePartielle*>(m_doc.GetSubModels().GetTail());
        // CLIENT and COMMANDE are on the first sub-model and PRODUIT on the second. The order of
        // pages expected by the tests follows from this.
        first->AddFigure(client, FALSE);
        first->AddFigure(order, FALSE);
        second->AddFigure(product, FALSE);
        m_diagram->drawn = TRUE;

        vtest::WriteAll(m_documents.File("pages.rtf"), "{\\rtf1\\ansi\\deff0{\\header \\pard {\\b En-t\\'eate Vandrel}"
                                                       "\\par}{\\footer \\pard {\\i Pied Vandrel}\\par}\\pard x\\par }");
        CEntetePiedDocument pages("pages.rtf", nullptr);
        ASSERT_TRUE(pages.Compile());
        ASSERT_TRUE(pages.SaveCompiled());
        m_dossier.m_strHeaderFooterFile = "pages.rtf";

        // One template for the record, one for its identifiers and one for the sheet. The words
        // Fiche, Entité, Identifiant and Planche are fixed text that the tests look for on the
        // pages.
        Compile("fiche.rtf", "\\pard\\plain {\\b #HEADER#}\\par Fiche {\\b #BODY#}\\par Entit\\'e9 (*ENTITE.NOM*)\\par "
                             "{\\b #FOOTER#}\\par {\\b #END#}\\par ");
        Compile("identifiants.rtf", "\\pard\\plain {\\b #HEADER#}\\par {\\b #BODY#}\\par Identifiant "
                                    "(*PROPRIETE.NOM*){\\b #FOOTER#}\\par {\\b #END#}\\par ");
        Compile("planche.rtf", "\\pard\\plain {\\b #HEADER#}\\par Planche {\\b #BODY#}\\par {\\b #FOOTER#}\\par "
                               "{\\b #END#}\\par ");
        // The sheet has the code 7 and the records the code 1, the numbers that the tests pass to
        // Order.
        auto* sheet = new CEditionSchema(7, &m_dossier);
        static_cast<CNiveauEdition*>(sheet->GetLevels().GetHead())->m_strTemplateFile = "planche.rtf";
        m_dossier.GetEditions().AddTail(sheet);
        auto* records = new CEditionEntite(1, &m_dossier);
        ASSERT_TRUE(records->IsRecordMode());
        static_cast<CNiveauEdition*>(records->GetLevels().GetHead())->m_strTemplateFile = "fiche.rtf";
        // The level for the identifiers is looked up and not taken by its place in the list, and
        // checked because the next line uses the position.
        const POSITION identifiers = records->FindLevel(4, 6, 1);
        ASSERT_NE(identifiers, nullptr);
        static_cast<CNiveauEdition*>(records->GetLevels().GetAt(identifiers))->m_strTemplateFile = "identifiants.rtf";
        m_dossier.GetEditions().AddTail(records);
        SelectBoth();
    }
    void TearDown() override
    {
        // The scope list and the picture files are dealt with before the base is torn down, while
        // model and diagram are in place.
        m_doc.GetScopeSubModels().RemoveAll();
        for (const CString& picture : m_diagram->paths)
            std::filesystem::remove(picture.GetString());
        DossierGeneration::TearDown();
    }
    // Wraps the body into a complete RTF file in the template folder, then compiles it and saves
    // the compiled form, which is what the levels load. Calling it again with the same name
    // replaces the template.
    void Compile(const std::string& name, const std::string& body)
    {
        Put(name, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}" + body + "}");
        CMaquetteDocument compiled(CString(name.c_str()), nullptr);
        ASSERT_TRUE(compiled.Compile());
        ASSERT_TRUE(compiled.SaveCompiled());
    }
    // The result as LibreOffice prints it.
    std::string Pdf()
    {
        std::string why;
        const std::string pdf = m_results.File("out.pdf");
        // Checks the document and leaves its printed form in `pdf`. It is an EXPECT because an
        // ASSERT needs a function that returns nothing.
        EXPECT_TRUE(CUiTestDriver::IsSoundRtf(m_result, pdf, &why)) << why;
        return pdf;
    }
};

TEST_F(DossierDocument, RecordEditionGivesAPagePerEntityWithThePageHeader)
{
    Order({1});
    // Format 1 runs the record edition once over both sub-models: three entities, three pages.
    m_dossier.m_nFormat = 1;
    m_dossier.m_bGraphics = FALSE;
    ASSERT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    const std::string pdf = Pdf();
    ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), 3);
    // Entity, identifier, other property.
    const char* entities[][3] = {{"CLIENT", "NUM_CLIENT", "NOM"}, {"COMMANDE", "NUM_COMMANDE", "DATE_CDE"},
                                 {"PRODUIT", "REF_PRODUIT", "LIBELLE"}};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const std::string text = CUiTestDriver::PdfPageText(pdf, page);
        const size_t header = text.find("En-tête Vandrel");
        // The position is kept, not just the presence, so that the page header can be shown to
        // come before the record.
        const size_t record = text.find(std::string("Entité ") + entities[page - 1][0]);
        EXPECT_NE(header, std::string::npos) << text;
        EXPECT_NE(record, std::string::npos) << text;
        EXPECT_LT(header, record) << text;
        EXPECT_NE(text.find("Pied Vandrel"), std::string::npos) << text;
        // The identifiers only, under their entity.
        EXPECT_NE(text.find(std::string("Identifiant ") + entities[page - 1][1] + "\n"), std::string::npos) << text;
        // The template prints the name of each property it is given. Finding the other property
        // here would mean that the level does not keep to the identifiers.
        EXPECT_EQ(text.find(std::string("Identifiant ") + entities[page - 1][2]), std::string::npos) << text;
    }
}

TEST_F(DossierDocument, DiagramPagesAreLandscapeWithThePageHeaderAndNoEmptyPageBeforeThem)
{
    // Per sub-model, its diagram after its sheet or before its editions, then
    // the records of its entities. The first part takes the document's first
    // section: no empty page before it, whichever it is. The diagram pages
    // carry the dossier's page header and footer, as the other pages do.
    struct Case {
        const char* what;
        std::vector<SHORT> order;
        std::vector<const char*> pages; // null: a diagram
    };
    // A holds two entities and B one. With the sheet that makes 4 and 3 pages, 7 in all; without
    // it 3 and 2, so 5. An extra empty page would break the count.
    const Case cases[] = {
        {"after the sheet", {7, 1},
         {"Planche", nullptr, "Entité CLIENT", "Entité COMMANDE", "Planche", nullptr, "Entité PRODUIT"}},
        {"before the editions", {1}, {nullptr, "Entité CLIENT", "Entité COMMANDE", nullptr, "Entité PRODUIT"}},
    };
    m_dossier.m_nFormat = 0;
    m_dossier.m_bGraphics = TRUE;
    // The same setting serves both cases: without edition 7 in the order there is no sheet to
    // follow, and each diagram comes before the editions.
    m_dossier.m_bGraphicsAfterSheet = TRUE;
    m_doc.SetPageLayout(3, 8162); // landscape
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dossier is shared by the cases, and Order appends to what is there.
        m_dossier.GetOrder().RemoveAll();
        for (SHORT code : c.order)
            m_dossier.GetOrder().Add(static_cast<WORD>(code));
        ASSERT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
        const std::string pdf = Pdf();
        ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), static_cast<int>(c.pages.size()));
        for (size_t index = 0; index < c.pages.size(); ++index) {
            const int page = static_cast<int>(index) + 1;
            SCOPED_TRACE(page);
            const CUiTestDriver::PageSize size = CUiTestDriver::PdfPageSize(pdf, page);
            // A null entry marks a diagram, which has no text of its own to look for.
            const bool diagram = !c.pages[index];
            // A4, across for the diagrams.
            EXPECT_NEAR(size.width, diagram ? 841.9 : 595.3, 0.1);
            EXPECT_NEAR(size.height, diagram ? 595.3 : 841.9, 0.1);
            const std::string text = CUiTestDriver::PdfPageText(pdf, page);
            // The complete text of the page: header, footer and the form feed that ends it.
            // Anything else printed beside the diagram would show here.
            if (diagram)
                EXPECT_EQ(text, "En-tête Vandrel\n\nPied Vandrel\n\n\f") << text;
            else
                EXPECT_NE(text.find(c.pages[index]), std::string::npos) << text;
        }
    }
    // The first diagram after its sheet: its two boxes under the page
    // header, as reviewed.
    m_dossier.GetOrder().RemoveAll();
    Order({7, 1});
    ASSERT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    std::string why;
    const std::string png = m_results.File("diagramme");
    // Page 2, since the sheet takes page 1. The path is passed without its extension, and the
    // picture is then read from the same path with ".png".
    ASSERT_FALSE(CUiTestDriver::PdfPage(Pdf(), 2, 50, png, &why).IsEmpty()) << why;
    EXPECT_TRUE(CUiTestDriver::PngMatchesReference(png + ".png", VANDREL_TEST_DATA_DIR "/docgen/fiche-diagramme.png",
                                                   16, 20, &why)) << why;
}

// An icon placeholder: the INCLUDE field of the object's picture carries the
// picture in its result, which LibreOffice shows (it does not resolve the
// field), and no picture file stays behind.
TEST_F(DossierDocument, AnIconPlaceholderShowsTheIconAndLeavesNoFile)
{
    CMessageObject* client = m_doc.FindObject(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(client, nullptr);
    // -1 means that no figure shows the object. The icon can only be attached to a figure, so the
    // test stops there if none is found.
    int pos = client->GetFirstViewerPosition();
    CFigure* viewer = pos != -1 ? client->GetNextViewer(pos) : nullptr;
    ASSERT_NE(viewer, nullptr);
    viewer->AttachIcon("ICO00001.ICO"); // unknown to the library: the program's icon
    // Replaces the template from SetUp by one that also has the picture placeholder; the levels
    // keep the same file name.
    Compile("fiche.rtf", "\\pard\\plain {\\b #HEADER#}\\par Fiche {\\b #BODY#}\\par Entit\\'e9 (*ENTITE.NOM*)\\par "
                         "(*ENTITE.IMAGE*)\\par {\\b #FOOTER#}\\par {\\b #END#}\\par ");
    Order({1});
    m_dossier.m_nFormat = 1;
    m_dossier.m_bGraphics = FALSE;
    ASSERT_EQ(m_dossier.Generate(&m_doc, nullptr), 1);
    EXPECT_NE(Result().find("{\\field{\\*\\fldinst INCLUDE "), std::string::npos);
    // The picture was made in the folder of TMPDIR under a name beginning with "met" and must be
    // gone once its content is in the document.
    for (const std::string& name : vtest::Listing(m_pictures.Path()))
        EXPECT_NE(name.rfind("met", 0), 0u) << name;

    // The icon's blue lines are the only colour on the pages: on CLIENT's, none on the others'.
    const std::string pdf = Pdf();
    ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        std::string why;
        const CUiTestDriver::Picture picture =
            CUiTestDriver::PdfPage(pdf, page, 96, m_results.File("icone" + std::to_string(page)), &why);
        ASSERT_FALSE(picture.IsEmpty()) << why;
        int coloured = 0;
        for (COLORREF pixel : picture.pixels) {
            const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
            // The spread between the strongest and the weakest channel tells colour from grey.
            // Black text and its grey edges have a spread near 0, while a pure blue has 255.
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 48;
        }
        if (page == 1) {
            // Three lines of a 32 x 32 icon at 96 DPI: some 70 pixels.
            EXPECT_GT(coloured, 50);
            EXPECT_LT(coloured, 150);
        } else {
            EXPECT_EQ(coloured, 0);
        }
    }
}

TEST(DossierSaveDialog, ChecksTheChoiceAndGivesTheOneChecked)
{
    CUiTestDriver driver;
    // `preset` is the choice before the dialog opens, `click` a radio button chosen in it, and
    // `choice` the value expected after it closes.
    struct Case {
        int preset;
        UINT click; // 0: none
        UINT answer;
        int choice;
    };
    // A preset of -1 checks no button, and OK then gives 0. The last row changes the button and
    // cancels: the choice must remain the preset, so it is stored on OK alone.
    const Case cases[] = {
        {CDialogEnregistrerDossier::IDC_CREATE, 0, IDOK, CDialogEnregistrerDossier::IDC_CREATE},
        {CDialogEnregistrerDossier::IDC_CREATE, CDialogEnregistrerDossier::IDC_RENAME, IDOK,
         CDialogEnregistrerDossier::IDC_RENAME},
        {-1, 0, IDOK, 0},
        {CDialogEnregistrerDossier::IDC_CREATE, CDialogEnregistrerDossier::IDC_RENAME, IDCANCEL,
         CDialogEnregistrerDossier::IDC_CREATE},
    };
    for (const Case& c : cases) {
        CDialogEnregistrerDossier dialog;
        dialog.m_strAction = "enregistrer le dossier";
        dialog.m_strNewName = "Nouveau";
        dialog.m_strOldName = "Standard";
        dialog.m_nChoice = c.preset;
        CString shown;
        // Registered anew for each row, because the function refers to the `shown` and `c` of that
        // turn of the loop.
        driver.OnDialog(CDialogEnregistrerDossier::IDD, [&](CDialog& d) {
            shown = d.GetDlgItemText(CDialogEnregistrerDossier::IDC_NEW_NAME) + "|"
                    + d.GetDlgItemText(CDialogEnregistrerDossier::IDC_OLD_NAME) + "|"
                    + d.GetDlgItemText(CDialogEnregistrerDossier::IDC_CREATE);
            // 0 leaves the buttons as the preset made them.
            if (c.click)
                CUiTestDriver::Click(d, c.click);
            CUiTestDriver::Click(d, c.answer);
        });
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(c.answer));
        EXPECT_EQ(dialog.m_nChoice, c.choice);
        EXPECT_EQ(shown, CString("Nouveau|Standard|Créer un nouveau dossier ayant pour nom :"));
    }
}

} // namespace
