#pragma once
// CDiagramState: what a diagram shows, apart from the window showing it: the
// active sub-model and its selection, the mapping between logical units and
// the window (zoom, scroll origin), the drawing area, the figures waiting
// for a repaint or a new layout. The diagram view is one; the model and the
// services read it and tell its window through its notifier, which does
// nothing when no window is installed (a state made for a document alone).
//
// Coordinates: figures hold logical units; one logical unit is one screen
// pixel at 1:1 (zoom index 7). The drawing area is 16000 x 16000 units.

#include "diagram/DiagramNotifier.h"
#include "foundation/VRCollections.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

class CDocument;
class CFigure;
class CMessageView;
class CMessageDoc;
class CObject;
class CView;
class CVuePartielle;
class CWnd;

class CDiagramState {
public:
    static constexpr int kZoomOneToOne = 7;
    static constexpr int kZoomCount = 12;

    // A state of the document without a window (the view gives its own document).
    explicit CDiagramState(CMessageDoc* document = nullptr);
    virtual ~CDiagramState();
    CDiagramState(const CDiagramState&) = delete;
    CDiagramState& operator=(const CDiagramState&) = delete;

    virtual CMessageDoc* GetDiagramDocument() const { return m_pStateDocument; }
    // The window's notifier; one that does nothing without a window.
    CDiagramNotifier& Notifier() const;
    void SetNotifier(CDiagramNotifier* notifier) { m_pNotifier = notifier; }

    // --- Sub-models ----------------------------------------------------------------------
    int GetSubModelCount() const;
    int GetFirstSubModelPosition() const;
    CVuePartielle* GetNextSubModel(int& position) const;
    SHORT GetSubModelIndex() const { return m_nSubModel; }
    // Stores the number and marks the visible list for rebuilding.
    void SetSubModelIndex(int index);
    // The document's sub-model whose number is the state's, null when none.
    CVuePartielle* GetActiveSubModel() const;
    // Shows the sub-model: its number, a full repaint, the dictionary follows.
    void ActivateSubModel(CVuePartielle* subModel);

    // --- Refresh -------------------------------------------------------------------------
    void SetVisibleSetDirty(BOOL dirty);
    BOOL IsVisibleSetDirty() const { return m_bVisibleListDirty; }
    void SetScrolledFlag(BOOL scrolled);
    void ClearVisibleList();
    void AddToVisibleList(CFigure* figure);
    // Repaints every figure of the object (or the figure's object) standing in the active sub-model.
    void InvalidateObject(CObject* objectOrFigure);
    // Invalidates the figure's device rectangle, with room for its handles when selected.
    void InvalidateFigureRect(CFigure* figure);
    // The same for a rectangle of the figure's (logical units), where it was or will be.
    void InvalidateFigureArea(const CFigure* figure, CRect rect);
    // Marks the object's figures for recomputation at the next drawing and repaints.
    void RefreshObjectFigures(CObject* objectOrFigure);
    void UpdateAllFigures();
    void RebuildAllSubModels();
    // Called by the document when it deletes a figure.
    void OnFigureDeleted(CFigure* figure);
    // The active sub-model's list 1: drawing order while iterating all, else the visible list.
    int GetFigureCount() const;
    int GetFirstFigurePosition() const;
    CFigure* GetNextFigure(int& position) const;
    CFigure* GetFigureAt(int index) const;
    // Ids of figures refreshed when a deletion command ends.
    int AddPendingRefresh(CFigure* figure);
    int RemovePendingRefresh(CFigure* figure);
    // The figure ids whose layout is recomputed before they are next drawn.
    BOOL IsMarkedForRefresh(const CFigure* figure) const;
    // Lays out again every marked figure of the active sub-model, wherever
    // it stands, and drops their marks, before anything of it is drawn: the
    // boxes first, then the links, which follow the boxes they join. The
    // figures of other sub-models keep their marks until they are shown.
    void UpdateMarkedFigures();
    // Map of figures that asked for a repaint (filled by the figures).
    CMapIdToOb* GetFigureMap() { return &m_figureMap; }

    // --- Coordinates ---------------------------------------------------------------------
    // Between the window's client units and logical units, through the zoom
    // and the scroll origin.
    void ClientToLogical(POINT* point) const;
    void ClientRectToLogical(POINT* first, POINT* second) const;
    void LogicalToClient(POINT* point) const;
    void LogicalRectToClient(RECT* rect) const;
    // Each coordinate into 0 .. the drawing area's size.
    void ClampToDrawingArea(POINT& point) const;
    CSize GetDrawingAreaSize() const { return m_sizeArea; }
    CRect GetDrawingAreaRect() const { return CRect(0, 0, m_sizeArea.cx, m_sizeArea.cy); }
    int GetZoom() const { return m_nZoom; }
    int GetZoomFactor(int index) const { return m_zoomTable[index]; }

    // --- Selection (the active sub-model's) ------------------------------------------------
    int GetSelectionCount() const;
    int GetFirstSelectedPosition() const;
    CFigure* GetNextSelected(int& position) const;
    CFigure* GetPrevSelected(int& position) const;
    CFigure* GetFirstSelected() const;
    CFigure* GetPrimarySelection() const;
    int AddToSelection(CFigure* figure);
    BOOL IsFigureSelected(const CFigure* figure) const;
    // A figure, or the item of an embedded object, selected.
    BOOL IsObjectSelected(const CObject* object) const;
    // Copies the selected figures (not links or items) into the sub-model.
    void DuplicateSelection(CVuePartielle* target);
    // The properties window shows the selection.
    void UpdatePropertiesWindow();
    // A paste waits for a click with the paste tool, or lands at once.
    BOOL GetPasteWithTool() const { return m_bPasteWithTool; }
    void SetPasteWithTool(BOOL withTool) { m_bPasteWithTool = withTool; }

protected:
    // The zoom factors of the indexes, 1000 at 1:1.
    void ResetZoomTable();

    int m_nZoom = kZoomOneToOne;
    int m_zoomTable[kZoomCount] = {};
    BOOL m_bPasteWithTool = TRUE;
    CSize m_sizeArea{16000, 16000};
    SHORT m_nSubModel = 1;
    BOOL m_bVisibleListDirty = TRUE;
    BOOL m_bScrolledSinceDraw = FALSE;
    CMapIdToOb m_figureMap;
    VRLongDWordArray m_pendingRefresh;
    VRLongDWordArray m_markedForRefresh;

private:
    CMessageDoc* m_pStateDocument = nullptr;
    CDiagramNotifier* m_pNotifier = nullptr;
};

// The state of the document's first diagram, null when nothing shows it
// (headless models).
CDiagramState* GetFirstDiagramState(const CDocument* document);
// The window of the state, for the dialogs that take it; null without one.
inline CMessageView* DiagramViewOf(const CDiagramState* state)
{
    return state ? state->Notifier().GetDiagramView() : nullptr;
}
// The window of the state, for the dialogs that take it as their parent; null without one.
inline CWnd* DiagramWindowOf(const CDiagramState* state)
{
    return state ? state->Notifier().GetDiagramWindow() : nullptr;
}
// The state a diagram window shows, null for any other window (or none).
CDiagramState* DiagramStateOfWindow(const CWnd* window);
CDiagramState* DiagramStateOfView(const CView* view);
