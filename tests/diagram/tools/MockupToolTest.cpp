// The mock-up tool of processing models and the mock-up link drawn from an
// activity: the file chosen in the model selection, one object per file,
// the link in its own undo step.

#include "tests/diagram/view/ToolFixture.h"

#include "diagram/tools/LinkTool.h"
#include "diagram/viewers/ViewerMaquetteMGA.h"
#include "document/DocumentHeader.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Activite.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/PatteMaquette.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/DiagramDialogDouble.h"
#include "support/model/ProcessingDialogDouble.h"

#include <string>
#include <vector>

namespace {

// Tool 38 of the view's tool list. The tests choose it by this id, as the toolbar would, and never
// build the tool object themselves.
constexpr int kMockupTool = 38;

// Fixture for the mock-up tests. It replaces message boxes, beeps and the file selection by
// lambdas that record what was asked and answer from members, so a test steers the tool by setting
// chosen and answer before it clicks.
class MockupTools : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        doc->SetModelKind(CMessageDoc::kProcessing);
        // The handlers capture this, so they must not outlive the fixture. The previous ones are
        // kept here and put back in TearDown.
        previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return answer;
        });
        previousBeep = SetBeepHandler([this](UINT) { ++beeps; });
        // Stands for the file selection. An empty chosen acts as Cancel: FALSE is returned and
        // path is left alone. The caption is recorded in both cases, so a test can tell that the
        // question was asked.
        dialogs.mockupFile = [this](UINT captionId, CString& path) {
            captions.push_back(captionId);
            if (chosen.IsEmpty())
                return FALSE;
            path = chosen;
            return TRUE;
        };
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previousBox);
        SetBeepHandler(previousBeep);
        ToolTest::TearDown();
    }
    void Click(int tool, int x, int y)
    {
        Use(tool);
        Press(x, y);
        Release(x, y);
    }
    int CountMockups() const
    {
        CObList list;
        doc->CollectObjectsOfType(CMaquetteMGA::kTypeCode, &list);
        return static_cast<int>(list.GetCount());
    }

    // Declared before the scope that takes its address. Members are destroyed in reverse order, so
    // the scope ends while the measurer still exists.
    CFakeTextMeasurer fake;
    CTextMeasurerScope measurer{&fake};
    vtest::DiagramDialogDouble dialogs;
    vtest::ProcessingDialogDouble processing;
    CString chosen;
    std::vector<UINT> captions;
    std::vector<CString> boxes;
    // Declining is the default; a test that wants the offer accepted sets IDOK first.
    int answer = IDCANCEL;
    int beeps = 0;
    MessageBoxHandler previousBox;
    BeepHandler previousBeep;
};

} // namespace

TEST_F(MockupTools, TheToolMakesOneObjectPerChosenFile)
{
    // Cancelled: nothing is made.
    Click(kMockupTool, 100, 120);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], kIdsChooseMockup);
    EXPECT_EQ(CountMockups(), 0);
    EXPECT_EQ(FigureCount(), 0);

    // A click gives 110 x 90 (deferred, the tool's rectangle shows).
    chosen = "/m/Client.maq";
    doc->SetRedrawCollection(TRUE);
    Click(kMockupTool, 100, 120);
    doc->SetRedrawCollection(FALSE);
    ASSERT_EQ(CountMockups(), 1);
    // The object is looked up by type and by the full path of the chosen file, which serves as its
    // name.
    auto* mockup = dynamic_cast<CMaquetteMGA*>(doc->FindObject(CMaquetteMGA::kTypeCode, "/m/Client.maq"));
    ASSERT_NE(mockup, nullptr);
    EXPECT_EQ(mockup->GetDetailModelType(), 5);
    EXPECT_EQ(mockup->GetSubModelCode(), 0);
    ASSERT_NE(mockup->FindRegistration(), nullptr);
    EXPECT_EQ(mockup->FindRegistration()->GetDetailModelPath(FALSE), CString("/m/Client.maq"));
    CFigure* figure = sub->FindFigureOf(mockup, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<CViewerMaquetteMGA*>(figure), nullptr);
    // The click point is the top-left corner: 100 + 110 = 210 and 120 + 90 = 210.
    EXPECT_EQ(figure->GetRect(), CRect(100, 120, 210, 210));

    // The same file again: the object already shown is offered once more.
    const int figures = FigureCount();
    Click(kMockupTool, 300, 120);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], GetDLLText(10175));
    EXPECT_EQ(FigureCount(), figures) << "declined";
    answer = IDOK;
    // Accepting adds a second figure for the same object, so the figure count grows by one while
    // the mock-up count stays at 1.
    Click(kMockupTool, 300, 120);
    EXPECT_EQ(CountMockups(), 1);
    EXPECT_EQ(FigureCount(), figures + 1);
    EXPECT_EQ(LastUndoLabel(), 10141);
}

TEST_F(MockupTools, AnActivityLinksToAMockupOnceInItsOwnStep)
{
    auto* activity = new CActivite;
    activity->SetName("SAISIR");
    doc->AddObject(activity);
    CFigure* from = sub->AddFigure(activity, FALSE);
    ASSERT_NE(from, nullptr);
    from->SetRect(20, 20, 130, 110);
    auto* mockup = new CMaquetteMGA;
    mockup->SetName("/m/client.maq");
    doc->AddObject(mockup);
    auto* to = dynamic_cast<CViewerMaquetteMGA*>(sub->AddFigure(mockup, FALSE));
    ASSERT_NE(to, nullptr);
    to->SetRect(300, 20, 410, 110);

    // The same pair is linked twice. The first pass must record one step, the second must beep and
    // record nothing, so steps is read afresh in each pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const int steps = doc->GetUndoHistory().GetSize();
        Use(CLienTool::kToolId);
        // These are the centres of the two figures: (20 + 130) / 2 = 75 and (300 + 410) / 2 = 355,
        // both at height (20 + 110) / 2 = 65.
        for (CPoint at : {CPoint(75, 65), CPoint(355, 65)}) {
            Drag(at.x, at.y);
            Press(at.x, at.y);
            Release(at.x, at.y);
        }
        if (attempt == 0) {
            EXPECT_EQ(doc->GetUndoHistory().GetSize(), steps + 1);
            EXPECT_EQ(LastUndoLabel(), 20255);
            EXPECT_EQ(beeps, 0);
        } else {
            EXPECT_EQ(doc->GetUndoHistory().GetSize(), steps) << "the pair has its link";
            EXPECT_EQ(beeps, 1);
        }
    }
    // Counted after both attempts, so a refused second link that still reached the object would
    // show here.
    ASSERT_EQ(mockup->GetLinks().GetCount(), 1);
    auto* link = dynamic_cast<CPatteMaquette*>(mockup->GetLinks().GetObjectAt(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetFirstEnd(), activity);
    EXPECT_EQ(link->GetSecondEnd(), mockup);
    EXPECT_EQ(to->GetLinkFigureIds().GetSize(), 1);
    // The new link's figure is left selected, even after the refused attempt.
    EXPECT_NE(dynamic_cast<CViewerPatteMaquette*>(view->GetFirstSelected()), nullptr);
}
