#pragma once
// A diagram view in a window on a model with one sub-model, the program's
// tools installed, for the tests of the drawing tools. Points are given in
// logical units and turned into the client points the mouse would give.

#include "diagram/Figure.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/tools/ChooserTool.h"
#include "diagram/tools/DrawingTool.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "platform/ui/Menu.h"
#include "platform/core/WinDefs.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace vtest {

// A plain figure with a context menu that the program has.
class CMenuFigure : public CFigure {
public:
    UINT GetContextMenuId() const override { return 10007; }
};

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc = std::make_unique<CMessageDoc>();
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        view = new CMessageView; // ends with its window
        doc->AddView(view);
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 600, 400),
                                 &parent, 1));
        view->OnInitialUpdate();
        view->SetActive(TRUE);
        view->ScrollToPosition(CPoint(0, 0));
    }
    void TearDown() override
    {
        AfxSetTrackPopupMenuHook(nullptr);
        parent.DestroyWindow();
    }

    // The figure joins the sub-model with its rectangle, outside any undo block.
    template <class Figure = CFigure>
    Figure* Add(const CRect& rect)
    {
        auto* figure = new Figure;
        sub->AddFigure(figure, FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    CPoint Client(int x, int y) const
    {
        CPoint point(x, y);
        view->LogicalToClient(&point);
        return point;
    }
    CDrawingTool* Use(int toolId)
    {
        view->SetTool(toolId);
        return view->GetCurrentTool();
    }
    void Press(int x, int y, UINT flags = 0) { view->OnLButtonDown(MK_LBUTTON | flags, Client(x, y)); }
    void Drag(int x, int y, UINT flags = 0) { view->OnMouseMove(MK_LBUTTON | flags, Client(x, y)); }
    void Release(int x, int y, UINT flags = 0) { view->OnLButtonUp(flags, Client(x, y)); }
    // Press at the first point, one move to the second, release there.
    void Gesture(CPoint from, CPoint to, UINT flags = 0)
    {
        Press(from.x, from.y, flags);
        Drag(to.x, to.y, flags);
        Release(to.x, to.y, flags);
    }
    void RightClick(int x, int y)
    {
        view->OnRButtonDown(MK_RBUTTON, Client(x, y));
        view->OnRButtonUp(0, Client(x, y));
    }
    // The label of the newest undo block, 0 when there is none.
    WORD LastUndoLabel() const
    {
        CUndoBloc* block = doc->GetUndoBlock();
        return block ? block->GetLabel() : 0;
    }
    int FigureCount() const { return sub->GetFigureCount(CVuePartielle::kDrawingOrder); }
    // The menus tracked, answered with nothing chosen.
    std::vector<UINT>& RecordMenus()
    {
        AfxSetTrackPopupMenuHook([this](CMenu& popup, UINT, CPoint, CWnd*) {
            menus.push_back(popup.GetMenuItemID(0));
            return 0u;
        });
        return menus;
    }

    ApplicationWithTools app;
    InstalledStyleTables tables;
    std::unique_ptr<CMessageDoc> doc;
    CVuePartielle* sub = nullptr; // owned by the document
    CWnd parent;
    CMessageView* view = nullptr;
    std::vector<UINT> menus; // first item id of each tracked menu
};

} // namespace vtest
