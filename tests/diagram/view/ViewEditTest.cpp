// The diagram view's deletion questions, picture insertion and printing
// through the model print set-up.
#include "ToolFixture.h"

#include "diagram/ViewerFigures.h"
#include "diagram/figures/MetaFile.h"
#include "diagram/figures/Rectangle.h"
#include "foundation/MethodObject.h"
#include "platform/ui/Printing.h"
#include "platform/ui/TestDriver.h"
#include "support/model/DiagramDialogDouble.h"
#include "support/view/ViewDialogDouble.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using vtest::ToolTest;

namespace {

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
    CFigure* Show(CShown* object, CVuePartielle* in, const CRect& rect)
    {
        CFigure* figure = in->AddFigure(object, FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    vtest::DiagramDialogDouble dialogs;
    vtest::ViewDialogDouble printing;
};

} // namespace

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
    std::vector<Question> questions;
    INT_PTR answer = CDiagramDialogHost::kRemoveFigure;
    dialogs.confirmDeletion = [&](UINT kind, CMessageObject*, BOOL ignoreDisabled, BOOL&) {
        questions.push_back({kind, ignoreDisabled});
        return answer;
    };

    // Remove mode: the last figure of an object asks 25819; one alone in the selection cannot be ignored.
    dialogs.deleteObjects = [](LONG& choice) {
        choice = 1;
        return static_cast<INT_PTR>(IDOK);
    };
    view->SelectFigure(hereFigure);
    Run(57632);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, 25819u);
    EXPECT_TRUE(questions[0].ignoreDisabled);
    EXPECT_EQ(here->GetViewerIds().GetSize(), 0); // its figure went, the object stays
    EXPECT_NE(doc->FindById(here->GetId()), nullptr);

    // Delete mode: an object of one sub-model goes without question; one shown elsewhere asks 26051.
    questions.clear();
    dialogs.deleteObjects = [](LONG& choice) {
        choice = 0;
        return static_cast<INT_PTR>(IDOK);
    };
    answer = CDiagramDialogHost::kDeleteObject;
    const LONG sharedId = shared->GetId(); // the object goes with the command
    view->SelectFigure(sharedFigure);
    Run(57632);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, 26051u);
    EXPECT_TRUE(questions[0].ignoreDisabled);
    EXPECT_EQ(doc->FindById(sharedId), nullptr);
    EXPECT_EQ(other->GetFigureCount(CVuePartielle::kDrawingOrder), 0);

    // Cancel in the first question ends the command with nothing done.
    CShown* kept = NewObject("GARDE");
    CFigure* keptFigure = Show(kept, sub, CRect(10, 100, 80, 160));
    dialogs.deleteObjects = [](LONG&) { return static_cast<INT_PTR>(IDCANCEL); };
    view->SelectFigure(keptFigure);
    Run(57632);
    EXPECT_EQ(kept->GetViewerIds().GetSize(), 1);
    EXPECT_TRUE(view->IsFigureSelected(keptFigure));
}

TEST_F(ViewEditTest, TheSameChoiceBoxAnswersForTheRestAndPlainFiguresGoWithoutQuestion)
{
    auto* other = new CVuePartielle("Autre");
    other->SetId(2);
    doc->AddSubModel(other);
    constexpr INT_PTR kDelete = CDiagramDialogHost::kDeleteObject;
    constexpr INT_PTR kRemove = CDiagramDialogHost::kRemoveFigure;
    constexpr INT_PTR kIgnore = CDiagramDialogHost::kIgnoreObject;
    struct Case {
        const char* name;
        int objects;          // selected before one plain figure
        bool alsoElsewhere;   // each object shown in the other sub-model too
        LONG choice;          // 5070: 0 delete from the model, 1 remove from the sub-model
        std::vector<INT_PTR> answers;
        bool sameChoice;      // the box ticked with the first answer
        size_t questions;
        int objectsLeft;
        int figuresHere;      // the objects' figures left in the active sub-model
    };
    const Case cases[] = {
        {"plain figures only", 0, false, 1, {}, false, 0, 0, 0},
        {"remove, last figures, same choice", 3, false, 1, {kRemove}, true, 1, 3, 0},
        {"delete, shown elsewhere, same choice", 3, true, 0, {kDelete}, true, 1, 0, 0},
        {"delete, ignored with same choice", 3, true, 0, {kIgnore}, true, 1, 3, 3},
        {"delete, each asked, cancel on the second", 3, true, 0, {kDelete, IDCANCEL}, false, 2, 2, 2},
        {"remove, shown elsewhere: no question", 3, true, 1, {}, false, 0, 3, 0},
        {"delete, shown here only: no question", 3, false, 0, {}, false, 0, 0, 0},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LONG> ids;
        view->SelectFigure(nullptr);
        for (int i = 0; i < c.objects; ++i) {
            CString name;
            name.Format("OBJET%d", ++serial);
            CShown* object = NewObject(name);
            ids.push_back(object->GetId());
            view->SelectFigure(Show(object, sub, CRect(10 + 80 * i, 10, 80 + 80 * i, 60)), TRUE);
            if (c.alsoElsewhere)
                Show(object, other, CRect(10, 10, 80, 60));
        }
        CFigure* plain = Add(CRect(10, 300, 60, 350));
        const LONG plainId = plain->GetId();
        view->SelectFigure(plain, TRUE);

        dialogs.asked.clear();
        dialogs.deleteObjects = [&](LONG& choice) {
            choice = c.choice;
            return static_cast<INT_PTR>(IDOK);
        };
        std::vector<BOOL> ignoreDisabled;
        dialogs.confirmDeletion = [&](UINT kind, CMessageObject*, BOOL disabled, BOOL& same) {
            EXPECT_EQ(kind, c.choice == 0 ? 26051u : 25819u);
            ignoreDisabled.push_back(disabled);
            same = c.sameChoice;
            return ignoreDisabled.size() <= c.answers.size() ? c.answers[ignoreDisabled.size() - 1]
                                                              : static_cast<INT_PTR>(IDCANCEL);
        };
        Run(57632);

        EXPECT_EQ(ignoreDisabled.size(), c.questions);
        for (BOOL disabled : ignoreDisabled)
            EXPECT_FALSE(disabled); // several figures were selected
        if (c.objects == 0)
            EXPECT_TRUE(dialogs.asked.empty());
        else
            EXPECT_EQ(dialogs.asked.front(), "AskDeleteObjects");
        // The plain figure, selected last, goes without question unless the loop was cancelled.
        const bool cancelled = std::find(c.answers.begin(), c.answers.end(), IDCANCEL) != c.answers.end();
        EXPECT_EQ(doc->FindFigureById(plainId) != nullptr, cancelled);
        int objectsLeft = 0;
        int figuresHere = 0;
        for (LONG id : ids)
            if (auto* object = dynamic_cast<CMessageObject*>(doc->FindById(id))) {
                ++objectsLeft;
                for (int i = 0; i < object->GetViewerIds().GetSize(); ++i)
                    if (CFigure* figure = doc->FindFigureById(static_cast<LONG>(object->GetViewerIds().GetAt(i))))
                        figuresHere += figure->GetSubModel() == sub ? 1 : 0;
            }
        EXPECT_EQ(objectsLeft, c.objectsLeft);
        EXPECT_EQ(figuresHere, c.figuresHere);
        EXPECT_EQ(view->GetSelectionCount(), 0);
        EXPECT_EQ(LastUndoLabel(), 3645);
    }
}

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
    EXPECT_FALSE(picture->GetBits().empty());

    // Ten bytes hold no picture: refused with a message, nothing added.
    const std::filesystem::path shortFile = folder / "court.wmf";
    std::ofstream(shortFile, std::ios::binary) << "0123456789";
    const int before = FigureCount();
    CUiTestDriver driver;
    EXPECT_FALSE(view->InsertPictureFile(CString::FromUtf8(shortFile.string())));
    EXPECT_EQ(FigureCount(), before);
    EXPECT_FALSE(driver.MessageBoxes().empty());
}

TEST_F(ViewEditTest, PrintingTakesTheSetUpDialogsChoicesAndCancelChangesNothing)
{
    vtest::TempDir dir;
    // The printed page is the default printer's printable part, as the program's page size gives it.
    CPrinterDC printer;
    const CSize printable(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    const CPoint offset(printer.GetDeviceCaps(PHYSICALOFFSETX), printer.GetDeviceCaps(PHYSICALOFFSETY));
    const int printerDpi = printer.GetDeviceCaps(LOGPIXELSX);
    app.m_printerPage = printable;
    Add(CRect(0, 0, 300, 200));
    Add<CRectangle>(CRect(600, 100, 1000, 250)); // across the limit of the first two pages
    const std::string pdf = dir.File("modele.pdf");
    CUiTestDriver driver;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(pdf)};
        return answer;
    });
    INT_PTR result = IDOK;
    printing.printDialog = [&](CModelPrintSource* source, ModelPrintSettings& settings) -> CPrintDialog* {
        EXPECT_EQ(source, static_cast<CModelPrintSource*>(view));
        EXPECT_EQ(settings.bounds, source->GetPrintBounds());
        if (result != IDOK)
            return new CPrintDialog(FALSE); // its question is answered below
        settings.frame = 163;
        settings.columns = 2;
        settings.rows = 1;
        settings.pages.RemoveAll();
        settings.pages.Add(1);
        settings.pages.Add(2);
        settings.pageMode = 167;
        return new CPrintDialog(FALSE);
    };
    Run(ID_FILE_PRINT);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(CUiTestDriver::PdfPageCount(pdf), 2);
    // Each page carries its part of the rectangle, and a simple frame goes around the two
    // pages together: no line on the side they share.
    constexpr int kDpi = 100;
    // Printer pixels of the printable part, and screen pixels of the page, to pixels of the picture.
    const auto fromPrinter = [&](LONG x) { return MulDiv(x, kDpi, printerDpi); };
    const auto fromScreenX = [&](LONG x) { return fromPrinter(offset.x + MulDiv(x, printable.cx, app.m_screenPage.cx)); };
    const auto fromScreenY = [&](LONG y) { return fromPrinter(offset.y + MulDiv(y, printable.cy, app.m_screenPage.cy)); };
    const CRect edges(fromPrinter(offset.x), fromPrinter(offset.y), fromPrinter(offset.x + printable.cx - 1),
                      fromPrinter(offset.y + printable.cy - 1));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        std::string why;
        const auto picture = CUiTestDriver::PdfPage(pdf, page, kDpi, dir.File("page"), &why);
        ASSERT_FALSE(picture.IsEmpty()) << why;
        // Whether a dark pixel lies within 2 pixels of the segment (x0, y0)-(x1, y1).
        const auto dark = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0 - 2; y <= y1 + 2; ++y)
                for (int x = x0 - 2; x <= x1 + 2; ++x)
                    if (const COLORREF c = picture.Pixel(x, y);
                        c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
                        return true;
            return false;
        };
        // The rectangle's top edge: x 600 to 794 on the first page, 0 to 206 on the second.
        const int local = page == 1 ? 700 : 900 - app.m_screenPage.cx;
        EXPECT_TRUE(dark(fromScreenX(local), fromScreenY(100), fromScreenX(local), fromScreenY(100))) << "drawing";
        // The middle third of each side of the page.
        const int x1 = edges.left + edges.Width() / 3, x2 = edges.left + 2 * edges.Width() / 3;
        const int y1 = edges.top + edges.Height() / 3, y2 = edges.top + 2 * edges.Height() / 3;
        EXPECT_TRUE(dark(x1, edges.top, x2, edges.top)) << "top";
        EXPECT_TRUE(dark(x1, edges.bottom, x2, edges.bottom)) << "bottom";
        EXPECT_EQ(dark(edges.left, y1, edges.left, y2), page == 1) << "left";
        EXPECT_EQ(dark(edges.right, y1, edges.right, y2), page == 2) << "right";
    }
    EXPECT_EQ(view->m_nPrintFrame, 163);
    EXPECT_EQ(view->m_nPrintColumns, 2);
    ASSERT_EQ(view->m_printPages.GetSize(), 2);

    // Cancelled: every print setting stays.
    std::filesystem::remove(pdf);
    result = IDCANCEL;
    driver.AnswerCommonDialogs([](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDCANCEL;
        return answer;
    });
    Run(ID_FILE_PRINT);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(view->m_nPrintFrame, 163);
    EXPECT_EQ(view->m_nPrintColumns, 2);
    EXPECT_EQ(view->m_printPages.GetSize(), 2);
}
