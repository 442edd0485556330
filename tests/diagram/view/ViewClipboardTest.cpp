// The diagram view's copy and paste: pasted figures wait for the paste tool's
// click and land there; a right double click takes the paste tool again and
// pastes once more.
#include "ToolFixture.h"

#include "document/DocumentHeader.h"
#include "document/ModelTypes.h"
#include "document/ProjectMembership.h"
#include "foundation/MessageObject.h"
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

// What a model object dragged from the workspace trees may do over the view of
// a conceptual model: copy it, move it with the right button, or nothing.
TEST_F(ViewClipboardTest, AWorkspaceObjectIsCopiedMovedOrRefusedByWhereItComesFrom)
{
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);
    doc->SetModelKind(1);
    // Unsaved, the model goes by its title.
    const CString own = doc->GetTitle();
    CString ownUpper = own;
    ownUpper.MakeUpper();
    auto* shown = new CMessageObject;
    shown->SetTypeCode(1);
    shown->SetName("CLIENT");
    ASSERT_TRUE(doc->AddObject(shown));
    doc->GetHeader()->FindRegistrationById(shown->GetId())->AddSubModel(1);

    constexpr WORD kEntity = 1, kProperty = 4, kSqlView = 36;
    struct Case {
        const char* what;
        int kind;
        WORD type;
        const char* name;
        CString model;
        DWORD keys;
        DROPEFFECT effect;
    } cases[] = {
        {"another model's entity", 110, kEntity, "PRODUIT", "/m/autre.mcd", MK_LBUTTON, DROPEFFECT_COPY},
        {"with the right button", 111, kEntity, "PRODUIT", "/m/autre.mcd", MK_RBUTTON, DROPEFFECT_MOVE},
        {"a property comes only with its object", 110, kProperty, "NOM", "/m/autre.mcd", MK_LBUTTON,
         DROPEFFECT_NONE},
        {"a type the model kind does not hold", 110, kSqlView, "V_CLIENT", "/m/autre.mlr", MK_LBUTTON,
         DROPEFFECT_NONE},
        {"an item that is no model object", 107, kEntity, "PRODUIT", "/m/autre.mcd", MK_LBUTTON, DROPEFFECT_NONE},
        {"own model with Ctrl", 110, kEntity, "PRODUIT", ownUpper, MK_LBUTTON | MK_CONTROL, DROPEFFECT_NONE},
        {"own model, already shown here", 110, kEntity, "CLIENT", own, MK_LBUTTON, DROPEFFECT_NONE},
        {"own model, already shown, right button", 110, kEntity, "CLIENT", own, MK_RBUTTON, DROPEFFECT_MOVE},
        {"own model, not shown here", 111, kEntity, "PRODUIT", own, MK_LBUTTON, DROPEFFECT_COPY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->GetObjectDropEffect(c.kind, c.type, c.name, c.model, c.keys), c.effect) << c.what;
}

// Dropped objects are pasted at once where they fall, not with the paste tool.
TEST_F(ViewClipboardTest, APasteAtAPointLandsThereAtOnceAndACutTakesTheFiguresAway)
{
    Add(CRect(10, 20, 60, 70));
    Add(CRect(100, 50, 160, 90));
    Run(57642); // select all
    Run(57635); // cut
    EXPECT_EQ(FigureCount(), 0);
    ASSERT_TRUE(IsClipboardFormatAvailable(CMessageDoc::GetClipboardFormat()));

    EXPECT_TRUE(view->PasteClipboardAt(CPoint(200, 300)));
    EXPECT_EQ(CurrentToolId(), CDrawingTool::kChooser);
    EXPECT_TRUE(view->GetPasteWithTool());
    EXPECT_EQ(Rects(), (std::vector<CRect>{CRect(200, 300, 250, 350), CRect(290, 330, 350, 370)}));
}
