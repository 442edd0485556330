// The diagram view's copy and paste: pasted figures wait for the paste tool's
// click and land there; a right double click takes the paste tool again and
// pastes once more.
#include "ToolFixture.h"

#include "platform/ui/Clipboard.h"

#include <algorithm>
#include <vector>

using vtest::ToolTest;

namespace {

class ViewClipboardTest : public ToolTest {
protected:
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    int CurrentToolId() const { return view->GetCurrentTool() ? view->GetCurrentTool()->GetToolId() : 0; }
    // The rectangles of the sub-model's figures, in drawing order.
    std::vector<CRect> Rects() const
    {
        std::vector<CRect> rects;
        for (int i = 0; i < FigureCount(); ++i)
            rects.push_back(view->GetFigureAt(i)->GetRect());
        return rects;
    }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    void RightDoubleClick(int x, int y)
    {
        const CPoint at = Client(x, y);
        view->SendMessage(WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    }
};

} // namespace

TEST_F(ViewClipboardTest, PastedFiguresLandWhereClickedAndARightDoubleClickPastesAgain)
{
    Add(CRect(10, 20, 60, 70));
    Add(CRect(100, 50, 160, 90));
    Run(57642); // select all
    Run(57634); // copy
    ASSERT_TRUE(IsClipboardFormatAvailable(CMessageDoc::GetClipboardFormat()));

    // Paste: nothing lands yet, the paste tool waits for the click.
    Run(57637);
    EXPECT_EQ(CurrentToolId(), CDrawingTool::kPaste);
    EXPECT_EQ(FigureCount(), 2);
    EXPECT_EQ(view->GetSelectionCount(), 0);
    EXPECT_FALSE(view->IsBusy());

    // The copy's top-left corner goes to the click; the figures keep their offsets.
    Click(300, 200);
    const std::vector<CRect> once{CRect(10, 20, 60, 70), CRect(100, 50, 160, 90), CRect(300, 200, 350, 250),
                                  CRect(390, 230, 450, 270)};
    EXPECT_EQ(Rects(), once);
    EXPECT_EQ(CurrentToolId(), CDrawingTool::kChooser);

    // A right double click brings the paste tool back and pastes the clipboard again.
    RightDoubleClick(500, 500);
    EXPECT_EQ(CurrentToolId(), CDrawingTool::kPaste);
    EXPECT_EQ(FigureCount(), 4);
    Click(500, 100);
    ASSERT_EQ(FigureCount(), 6);
    EXPECT_EQ(view->GetFigureAt(4)->GetRect(), CRect(500, 100, 550, 150));
    EXPECT_EQ(view->GetFigureAt(5)->GetRect(), CRect(590, 130, 650, 170));

    // A right click on the paste tool gives the paste up: back to the selection tool, nothing added.
    RightDoubleClick(500, 500);
    ASSERT_EQ(CurrentToolId(), CDrawingTool::kPaste);
    view->OnRButtonDown(MK_RBUTTON, Client(700, 300));
    EXPECT_EQ(CurrentToolId(), CDrawingTool::kChooser);
    Click(700, 300);
    EXPECT_EQ(FigureCount(), 6);
}
