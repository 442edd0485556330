// The diagram view's copy and paste: pasted figures wait for the paste tool's
// click and land there; a right double click takes the paste tool again and
// pastes once more.
#include "ToolFixture.h"

#include "document/DocumentHeader.h"
#include "document/ModelTypes.h"
#include "document/ProjectMembership.h"
#include "foundation/MessageObject.h"
#include "support/model/HostDoubles.h"
#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"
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

namespace {

// The workspace side of a drag from the dictionary: the entry being dragged,
// and what a drop asks of it.
class DictionaryDragHost : public vtest::InstalledWorkspace {
public:
    BOOL GetDraggedDictionaryEntry(int& kind, WORD& typeCode, CString& name, CString& path) const override
    {
        if (!dragging)
            return FALSE;
        kind = 110;
        typeCode = 1;
        name = "PRODUIT";
        path = "/m/autre.mcd";
        return TRUE;
    }
    CFigure* PlaceDraggedDictionaryEntry(CVuePartielle* target, CPoint drop) override
    {
        placedIn = target;
        placedAt = drop;
        return placed;
    }
    BOOL CopyDraggedDictionaryEntry(CFile& file) override
    {
        if (!copy.empty())
            file.Write(copy.data(), static_cast<UINT>(copy.size()));
        return !copy.empty();
    }

    BOOL dragging = TRUE;
    CFigure* placed = nullptr;
    CVuePartielle* placedIn = nullptr;
    CPoint placedAt;
    std::vector<BYTE> copy;
};

} // namespace

// A dictionary entry dropped on the view: a move has the dictionary place a
// copy at the drop point; a copy pastes the entry's object there at once,
// through a private transfer that leaves the clipboard as it was.
TEST_F(ViewClipboardTest, ADictionaryEntryDroppedIsPlacedOrPastedWhereItFalls)
{
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);
    doc->SetModelKind(1);
    DictionaryDragHost host;
    // The dragged item's format, as the clipboard offers it (owned by the clipboard).
    auto* source = new COleDataSource;
    source->CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat("CF_VRITEM")), GlobalAlloc(GMEM_MOVEABLE, 4));
    source->SetClipboard();
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());

    // Without a drag of this program's dictionary nothing is taken.
    host.dragging = FALSE;
    EXPECT_EQ(view->OnDragOver(&data, MK_LBUTTON, Client(30, 40)), DROPEFFECT_NONE);
    host.dragging = TRUE;
    EXPECT_EQ(view->OnDragOver(&data, MK_LBUTTON, Client(30, 40)), DROPEFFECT_COPY);
    EXPECT_EQ(view->OnDragOver(&data, MK_RBUTTON, Client(30, 40)), DROPEFFECT_MOVE);

    CFigure placed;
    host.placed = &placed;
    EXPECT_TRUE(view->OnDrop(&data, DROPEFFECT_MOVE, Client(30, 40)));
    EXPECT_EQ(host.placedIn, sub);
    EXPECT_EQ(host.placedAt, CPoint(30, 40));
    host.placed = nullptr;
    EXPECT_FALSE(view->OnDrop(&data, DROPEFFECT_MOVE, Client(30, 40)));

    // The copy: two figures written as a paste reads them; the clipboard holds other text.
    Add(CRect(10, 20, 60, 70));
    Add(CRect(100, 50, 160, 90));
    Run(57642); // select all
    CMemFile transfer;
    doc->CopyToFile(transfer, sub, nullptr, 1);
    host.copy = transfer.Detach();
    ASSERT_FALSE(host.copy.empty());
    ASSERT_FALSE(IsClipboardFormatAvailable(CMessageDoc::GetClipboardFormat()));
    ASSERT_TRUE(view->OnDrop(&data, DROPEFFECT_COPY, Client(300, 200)));
    ASSERT_EQ(FigureCount(), 4);
    EXPECT_EQ(view->GetFigureAt(2)->GetRect(), CRect(300, 200, 350, 250));
    EXPECT_FALSE(IsClipboardFormatAvailable(CMessageDoc::GetClipboardFormat()));
    EXPECT_FALSE(doc->IsForcedSubscription());
    data.Release();
}
