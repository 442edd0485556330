// The diagram view: mouse input handed to the current tool, the tool
// commands, and the selection with its handles.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/PropertiesHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/tools/DrawingTool.h"
#include "document/TypeRegistryHost.h"
#include "foundation/MessageItem.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/EditView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace {
// The ids of the tools are those the registry is asked for. They are not consecutive, so a tool
// cannot be worked out from the order of the commands.
struct ToolCommand {
    UINT id;
    int toolId;
};
// The tool commands of the menus and tool bars.
constexpr ToolCommand kToolCommands[] = {
    {kCmdToolSelect, 1}, {kCmdToolZoomOnSelection, 2}, {kCmdToolLine, 3}, {kCmdToolRectangle, 4},
    {kCmdToolRoundedRectangle, 5}, {kCmdToolEllipse, 6}, {kCmdToolPolyline, 7}, {kCmdToolPolygon, 8},
    {kCmdToolText, 9}, {kCmdToolAnnotation, 10}, {kCmdToolEntity, 11}, {kCmdToolRelationship, 12},
    {kCmdToolConstraint, 13}, {kCmdToolInheritance, 14}, {kCmdToolRule, 15}, {kCmdToolObjectLink, 17},
    {kCmdToolTable, 21}, {kCmdToolMessage, 22}, {kCmdToolActor, 23}, {kCmdToolDomain, 24}, {kCmdToolActivity, 25},
    {kCmdToolDataView, 26}, {kCmdToolIcon, 27}, {kCmdToolWorkStation, 30}, {kCmdToolState, 31},
    {kCmdToolConnection, 32}, {kCmdToolSqlView, 36}, {kCmdToolInformation, 37}, {kCmdToolMockup, 38},
};

// Gives 0 for a command that is not in the table, a value no entry uses; kCmdToolObjectLink, for
// instance, gives 17.
int ToolIdOfCommand(UINT id)
{
    for (const ToolCommand& command : kToolCommands)
        if (command.id == id)
            return command.toolId;
    return 0;
}
} // namespace

// --- Tools ------------------------------------------------------------------------------

CDrawingTool* CMessageView::SetTool(int toolId)
{
    // The tool is remembered only on passing from another tool to the chooser. Choosing the
    // chooser twice therefore keeps the first one: from tool 11 to the chooser and to the chooser
    // again, 11 is still remembered for OnRButtonDblClk.
    if (toolId == CDrawingTool::kChooser && m_pCurrentTool && m_pCurrentTool->GetToolId() != CDrawingTool::kChooser)
        m_pPreviousTool = m_pCurrentTool;
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    // Null when the registry has no such tool. The mouse handlers below test for this and then
    // ignore the input.
    m_pCurrentTool = app ? app->GetDrawingTool(toolId) : nullptr;
    return m_pCurrentTool;
}

void CMessageView::OnToolCommand(UINT id) { SetTool(ToolIdOfCommand(id)); }

void CMessageView::OnUpdateTool(CCmdUI* cmdUI)
{
    // Tools of later work are not in the registry yet: their commands wait.
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    cmdUI->Enable(app && app->GetDrawingTool(ToolIdOfCommand(cmdUI->m_nID)) != nullptr);
    // The mark follows the current tool's id and not the command last used, so it stays right when
    // a tool is changed from elsewhere.
    cmdUI->SetRadio(m_pCurrentTool && m_pCurrentTool->GetToolId() == ToolIdOfCommand(cmdUI->m_nID));
}

// --- Mouse --------------------------------------------------------------------------------

void CMessageView::OnLButtonDown(UINT flags, CPoint point)
{
    // Mouse input reaches a tool only while the view is active. The view passes itself along, so
    // the tool can act on whichever view was hit.
    if (m_bActive && m_pCurrentTool)
        m_pCurrentTool->OnLButtonDown(this, flags, point);
}

void CMessageView::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bActive && m_pCurrentTool)
        m_pCurrentTool->OnMouseMove(this, flags, point);
}

void CMessageView::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bActive && m_pCurrentTool)
        m_pCurrentTool->OnLButtonUp(this, flags, point);
}

void CMessageView::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_bActive && m_pCurrentTool)
        m_pCurrentTool->OnLButtonDblClk(this, flags, point);
}

void CMessageView::OnRButtonDown(UINT flags, CPoint point)
{
    if (!m_bActive || !m_pCurrentTool)
        return;
    // The pointer is tested again because the tool's own handler may change the current tool, even
    // to none. A FALSE answer means that the click needs nothing more.
    if (!m_pCurrentTool->OnRButtonDown(this, flags, point) || !m_pCurrentTool)
        return;
    // A right click while drawing: back to the selection tool, which selects and opens the menu.
    CDrawingTool* tool = m_pCurrentTool;
    tool->OnLButtonDown(this, flags, point);
    tool->OnLButtonUp(this, flags, point);
    tool->OnRButtonDown(this, flags, point);
}

void CMessageView::OnRButtonUp(UINT flags, CPoint point)
{
    if (m_bActive && m_pCurrentTool)
        m_pCurrentTool->OnRButtonUp(this, flags, point);
}

LRESULT CMessageView::OnRButtonDblClk(WPARAM, LPARAM)
{
    if (!m_bActive || !m_pCurrentTool)
        return 0;
    // Goes back to the tool that SetTool remembered. It may be null, hence the test that follows;
    // a paste tool starts its paste at once instead of waiting for a click.
    m_pCurrentTool = m_pPreviousTool;
    if (m_pCurrentTool && m_pCurrentTool->IsPasteTool())
        OnEditPaste(ID_EDIT_PASTE);
    return 0;
}

BOOL CMessageView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // During long work the base class keeps control of the cursor, as it does outside the client
    // area or without a tool.
    if (m_bBusy || hitTest != HTCLIENT || !m_pCurrentTool)
        return CScrollView::OnSetCursor(wnd, hitTest, message);
    m_pCurrentTool->SetToolCursor(this);
    return TRUE;
}

// --- Selection ------------------------------------------------------------------------------

void CMessageView::ClearSelectionHandles(CDC* dc)
{
    CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel)
        return;
    CFigure* primary = subModel->GetPrimarySelection();
    // Drawing a tracker a second time takes it off, so each figure must be drawn in the style it
    // was shown with: 2 for a primary selection that can be moved, 1 for the others. This comes
    // before the selection is emptied, because afterwards neither the figures nor the primary one
    // could be found.
    for (int position = subModel->GetFirstSelectedPosition(); position >= 0;)
        if (CFigure* figure = subModel->GetNextSelected(position))
            figure->DrawTracker(dc, figure == primary && figure->CanBeMoved() ? 2 : 1);
    subModel->ClearSelection();
}

int CMessageView::SelectFigure(CFigure* figure, BOOL add)
{
    // 1 means that the figure was selected already and nothing was done; every other path returns
    // 0.
    if (figure && IsFigureSelected(figure))
        return 1;
    CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel)
        return 0;
    // Without a window the device context is the screen's, so the selection still works for a view
    // not yet created.
    CClientDC dc(m_hWnd ? this : nullptr);
    OnPrepareDC(&dc);
    // A null figure with add at FALSE only empties the selection, which is how the other selection
    // methods clear it.
    if (!add) {
        ClearSelectionHandles(&dc);
    } else if (figure && figure->CanBeMoved() && subModel->GetSelectedCount() > 0) {
        // The primary selection is about to lose its role.
        CFigure* primary = subModel->GetPrimarySelection();
        if (primary && primary->CanBeMoved()) {
            // The first call takes off the primary style and the second puts on the ordinary one.
            // This must precede AddToSelection, which may give the primary role to the new figure.
            primary->DrawTracker(&dc, 2);
            primary->DrawTracker(&dc, 1);
        }
    }
    if (figure) {
        AddToSelection(figure);
        figure->DrawTracker(&dc, figure->CanBeMoved() ? 2 : 1);
    }
    UpdatePropertiesWindow();
    return 0;
}

void CMessageView::DeselectFigure(CFigure* figure)
{
    if (!figure) {
        SelectFigure(nullptr, FALSE);
        return;
    }
    CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel || !subModel->IsSelected(figure))
        return;
    CClientDC dc(m_hWnd ? this : nullptr);
    OnPrepareDC(&dc);
    if (figure == subModel->GetPrimarySelection() && figure->CanBeMoved()) {
        // The handles are taken off before the figure leaves the selection. Another figure may
        // then become primary: its ordinary handles are removed with 1 and its primary ones drawn
        // with 2.
        figure->DrawTracker(&dc, 2);
        subModel->RemoveFromSelection(figure);
        CFigure* primary = subModel->GetPrimarySelection();
        if (primary && primary->CanBeMoved()) {
            primary->DrawTracker(&dc, 1);
            primary->DrawTracker(&dc, 2);
        }
    } else {
        figure->DrawTracker(&dc, 1);
        subModel->RemoveFromSelection(figure);
    }
    UpdatePropertiesWindow();
}

namespace {
// The figure's items join the selection, then the figure.
void SelectWithItems(CMessageView* view, CFigure* figure)
{
    figure->InvalidateItems();
    view->AddToSelection(figure);
}
} // namespace

void CMessageView::SelectFiguresInRect(const CRect& rect)
{
    CWaitCursor wait;
    SelectFigure(nullptr, FALSE);
    CVuePartielle* subModel = GetActiveSubModel();
    if (subModel) {
        for (int position = GetFirstFigurePosition(); position >= 0;) {
            CFigure* figure = GetNextFigure(position);
            if (figure && !IsFigureSelected(figure) && figure->IsInsideRect(rect))
                SelectWithItems(this, figure);
        }
        // The handles are drawn once, after all figures have joined, when it is settled which of
        // them is primary.
        CClientDC dc(m_hWnd ? this : nullptr);
        OnPrepareDC(&dc);
        DrawSelectionHandles(&dc, nullptr);
    }
    UpdatePropertiesWindow();
    m_bBusy = FALSE;
}

void CMessageView::SelectAll()
{
    m_bBusy = TRUE;
    CWaitCursor wait;
    SelectFigure(nullptr, FALSE);
    if (GetActiveSubModel()) {
        // The flag is set only for the walk and then put back to what it was, so selecting
        // everything does not itself leave the visible set marked as changed.
        const BOOL dirty = m_bVisibleListDirty;
        SetVisibleSetDirty(TRUE);
        for (int position = GetFirstFigurePosition(); position >= 0;) {
            CFigure* figure = GetNextFigure(position);
            if (figure && !IsFigureSelected(figure))
                SelectWithItems(this, figure);
        }
        SetVisibleSetDirty(dirty);
        CClientDC dc(m_hWnd ? this : nullptr);
        OnPrepareDC(&dc);
        DrawSelectionHandles(&dc, nullptr);
    }
    UpdatePropertiesWindow();
    m_bBusy = FALSE;
}

void CMessageView::OnEditSelectAll(UINT) { SelectAll(); }

// --- Link ends --------------------------------------------------------------------------------

void CMessageView::OnLinkEnd(UINT id)
{
    // A cast of null gives null, so an empty selection and a figure that is not a message link end
    // here alike.
    auto* link = dynamic_cast<CViewerMessageLink*>(GetPrimarySelection());
    if (!link)
        return;
    CFigure* end = id == kCmdSelectSourceEnd ? link->GetFirstEndFigure() : link->GetSecondEndFigure();
    if (!end)
        return;
    // The view is centred first, so that the handles are drawn at the place the figure has after
    // scrolling.
    CenterOnFigure(end, 0);
    SelectFigure(end, FALSE);
}
