// The diagram view's deletion questions, picture insertion and printing
// through the model print set-up.
#include "ToolFixture.h"

#include "diagram/ViewerFigures.h"
#include "diagram/figures/MetaFile.h"
#include "foundation/MethodObject.h"
#include "platform/ui/Printing.h"
#include "platform/ui/TestDriver.h"
#include "support/model/ModelDialogDouble.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using vtest::ToolTest;

namespace {

// A minimal model object whose only addition is a figure that can be placed in a sub-model.
class CShown : public CMethodObject {
public:
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

class ViewEditTest : public ToolTest {
protected:
    CShown* NewObject(const CString& name)
    {
        auto* object = new CShown;
        object->SetName(name);
        doc->AddObject(object);
        return object;
    }
    // Each call makes a further figure for the object, so showing it in two sub-models gives it
    // two viewer ids.
    CFigure* Show(CShown* object, CVuePartielle* in, const CRect& rect)
    {
        CFigure* figure = in->AddFigure(object, FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    // Sends a command through the view's own routing, so the test covers the same path as a menu
    // choice.
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    vtest::ModelDialogDouble dialogs;
};

// Opened in binary mode so the bytes arrive unchanged. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<BYTE> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// Runs the deletion command three times with different answers and counts the questions asked.
// What matters is which objects and figures remain, not just which dialog appeared.
TEST_F(ViewEditTest, DeletionAsksAboutTheLastFigureOrAnObjectOfOtherSubModels)
{
    auto* other = new CVuePartielle("Autre");
    other->SetId(2);
    doc->AddSubModel(other);
    CShown* here = NewObject("ICI");       // only in this sub-model
    CShown* shared = NewObject("PARTAGE"); // here and in the other one
    CFigure* hereFigure = Show(here, sub, CRect(10, 10, 80, 60));
    CFigure* sharedFigure = Show(shared, sub, CRect(100, 10, 170, 60));
    Show(shared, other, CRect(0, 0, 50, 50));

    struct Question {
        UINT kind;
        BOOL ignoreDisabled;
    };
    // The callback below captures this list and the answer by reference. Later steps can therefore
    // clear the one and change the other without installing the callback again.
    std::vector<Question> questions;
    INT_PTR answer = CModelDialogHost::kRemoveFigure;
    dialogs.confirmDeletion = [&](UINT kind, CMessageObject*, BOOL ignoreDisabled, BOOL&) {
        questions.push_back({kind, ignoreDisabled});
        return answer;
    };

    // Remove mode: the last figure of an object asks 25819; one alone in the selection cannot be ignored.
    dialogs.deleteObjects = [](LONG& choice) {
        // The choice selects the mode of the command: 1 removes figures, 0 further down deletes
        // the objects themselves.
        choice = 1;
        return static_cast<INT_PTR>(IDOK);
    };
    view->SelectFigure(hereFigure);
    Run(57632);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, 25819u);
    EXPECT_TRUE(questions[0].ignoreDisabled);
    // Removing the last figure leaves an object without viewers, still found in the document by
    // its id.
    EXPECT_EQ(here->GetViewerIds().GetSize(), 0); // its figure went, the object stays
    EXPECT_NE(doc->FindById(here->GetId()), nullptr);

    // Delete mode: an object of one sub-model goes without question; one shown elsewhere asks 26051.
    questions.clear();
    dialogs.deleteObjects = [](LONG& choice) {
        choice = 0;
        return static_cast<INT_PTR>(IDOK);
    };
    answer = CModelDialogHost::kDeleteObject;
    const LONG sharedId = shared->GetId(); // the object goes with the command
    view->SelectFigure(sharedFigure);
    Run(57632);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, 26051u);
    EXPECT_EQ(doc->FindById(sharedId), nullptr);
    // Deleting the object also took away its figure in the sub-model that was not the one being
    // edited.
    EXPECT_EQ(other->GetFigureCount(CVuePartielle::kDrawingOrder), 0);

    // Cancel in the first question ends the command with nothing done.
    CShown* kept = NewObject("GARDE");
    CFigure* keptFigure = Show(kept, sub, CRect(10, 100, 80, 160));
    // confirmDeletion is still installed, but the command stops at this first dialog, so figure
    // and selection are both as before.
    dialogs.deleteObjects = [](LONG&) { return static_cast<INT_PTR>(IDCANCEL); };
    view->SelectFigure(keptFigure);
    Run(57632);
    EXPECT_EQ(kept->GetViewerIds().GetSize(), 1);
    EXPECT_TRUE(view->IsFigureSelected(keptFigure));
}

// Exports a drawing and reads it back in, so the test needs no picture file of its own.
TEST_F(ViewEditTest, AnExportedPictureIsInsertedAtItsPlaceAndAShortFileIsRefused)
{
    vtest::TempDir dir;
    Add(CRect(0, 0, 300, 200));
    const std::filesystem::path folder = std::filesystem::path(dir.Path()) / "mes images";
    std::filesystem::create_directories(folder);
    const std::filesystem::path logo = folder / "logo.WMF";
    ASSERT_TRUE(view->ExportMetafile(CString::FromUtf8(logo.string()), FALSE));

    // The path as chosen, with its blank and the extension in capitals.
    ASSERT_TRUE(view->InsertPictureFile(CString::FromUtf8(logo.string())));
    EXPECT_EQ(LastUndoLabel(), 3666);
    auto* picture = dynamic_cast<CMetaFile*>(view->GetFigureAt(FigureCount() - 1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetRect(), CRect(50, 50, 200, 200));
    EXPECT_TRUE(picture->IsPlaceable());
    // The model keeps the picture: the file may go.
    std::filesystem::remove(logo);
    // The bits are read after the file is gone, which shows that the figure holds its own copy and
    // not just a path.
    EXPECT_FALSE(picture->GetBits().empty());

    // Ten bytes hold no picture: refused with a message, nothing added.
    const std::filesystem::path shortFile = folder / "court.wmf";
    // The stream is a temporary, closed at the end of this statement, so the ten bytes are on disk
    // before the view opens the file.
    std::ofstream(shortFile, std::ios::binary) << "0123456789";
    const int before = FigureCount();
    // Created before the refused call so that it can collect the message box instead of leaving it
    // waiting for a click.
    CUiTestDriver driver;
    EXPECT_FALSE(view->InsertPictureFile(CString::FromUtf8(shortFile.string())));
    EXPECT_EQ(FigureCount(), before);
    EXPECT_FALSE(driver.MessageBoxes().empty());
}

// Prints once to a PDF with changed settings, then cancels, and compares the view's settings after
// each run.
TEST_F(ViewEditTest, PrintingTakesTheSetUpDialogsChoicesAndCancelChangesNothing)
{
    vtest::TempDir dir;
    Add(CRect(0, 0, 300, 200));
    const std::string pdf = dir.File("modele.pdf");
    CUiTestDriver driver;
    // Answers the print dialog that the set-up callback returns, and supplies the output path.
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(pdf)};
        return answer;
    });
    // Captured by reference: setting it to IDCANCEL later makes the same callback return early,
    // before it touches the settings.
    INT_PTR result = IDOK;
    dialogs.printDialog = [&](CModelPrintSource* source, ModelPrintSettings& settings) -> CPrintDialog* {
        EXPECT_EQ(source, static_cast<CModelPrintSource*>(view));
        EXPECT_EQ(settings.bounds, source->GetPrintBounds());
        if (result != IDOK)
            return new CPrintDialog(FALSE); // its question is answered below
        settings.frame = 163;
        settings.columns = 2;
        settings.rows = 1;
        // The list is emptied first because Add appends; pages already in it would otherwise be
        // counted with the two chosen here.
        settings.pages.RemoveAll();
        settings.pages.Add(1);
        settings.pages.Add(2);
        settings.pageMode = 167;
        return new CPrintDialog(FALSE);
    };
    Run(ID_FILE_PRINT);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::vector<BYTE> bytes = ReadAll(pdf);
    const std::string text(bytes.begin(), bytes.end());
    int pages = 0;
    // "/Type /Page" is also the start of "/Type /Pages", the page tree's entry, so such hits are
    // left out. One tree node and two pages give three hits and a count of 2, matching 2 columns
    // by 1 row.
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(view->m_nPrintFrame, 163);
    EXPECT_EQ(view->m_nPrintColumns, 2);
    ASSERT_EQ(view->m_printPages.GetSize(), 2);

    // Cancelled: every print setting stays.
    std::filesystem::remove(pdf);
    // The PDF of the first run was removed just above, so a file found after this run could only
    // come from a cancelled print.
    result = IDCANCEL;
    driver.AnswerCommonDialogs([](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDCANCEL;
        return answer;
    });
    Run(ID_FILE_PRINT);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The values are still those accepted in the first run, not the defaults.
    EXPECT_EQ(view->m_nPrintFrame, 163);
    EXPECT_EQ(view->m_nPrintColumns, 2);
    EXPECT_EQ(view->m_printPages.GetSize(), 2);
}
