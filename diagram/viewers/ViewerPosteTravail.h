#pragma once
// The figure of a work station: a column with the station's name in a
// header band. The stations of a sub-model stand side by side as one row:
// dragging one moves the whole row, the handles offered depend on the
// neighbours, a resize is bounded by the activities the stations hold and
// applied to the whole row, and a station carries what lies in it along.
// The figure keeps the ids of the activity figures placed in it; each
// activity figure keeps the id of its station back.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

class CViewerPosteTravail : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerPosteTravail)
public:
    CViewerPosteTravail() = default;

    // After the named-figure part: the header height, 16 bits (files before
    // version 100 stop there); then, except through the clipboard, the members.
    void Serialize(CArchive& ar) override;
    // The members leave the station (they are not deleted); an id that names
    // no figure any more is dropped.
    WORD DeleteDependents(WORD mode) override;
    // The members only with identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The whole row.
    void GetDisplayRect(CRect& rect) const override;
    UINT GetContextMenuId() const override; // 20219
    BOOL CanAlignNameCentre() const override { return FALSE; }
    BOOL CanAlignNameBottom() const override { return FALSE; }

    // Handles: a lone station has the usual eight; in a row, the first one 6
    // (its left edge, top, bottom and right edge), the others 3 (top, bottom,
    // right edge) and the last one 2 more on its right corners.
    CRect GetHandleRect(int handle, int x, int y) const override;
    int GetHandleCount() const override;
    CPoint GetHandle(int handle) const override;
    int GetHandleCursor(int handle) const override;
    // The rubber band of ComputeResize.
    CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy) override;
    // The whole row moves.
    void DrawDragFeedback(CDC* pDC, int dx, int dy) override;
    // The row takes the resize, or nothing happens when a station would leave
    // the drawing area.
    void MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state) override;
    // Without a state (a row operation) the station moves with what lies in
    // it; with a state the whole row moves, kept inside the drawing area.
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Fits itself, except while a paste is placed.
    void Invalidate() override;
    // Unselected, only the header band and the outline answer: a click in the
    // body reaches the figures inside.
    int HitTest(int x, int y, BOOL handlesOnly) override;
    BOOL ContainsPoint(CPoint point) const override;
    // The rectangle with the header band, which a short station overhangs.
    BOOL GetHitBounds(CRect& bounds) const override;
    int ApplyDefaultStyle() override; // 55
    BOOL IsDetailShown() const override; // display option 39

    // Header height from the name, size from the name and the members;
    // widening goes through the row.
    virtual void FitToContents();

    // --- Members ------------------------------------------------------------------------
    // At the position, or appended for -1; returns the position used.
    int InsertMember(int position, CFigure* activity);
    // The former position, or -1 when the figure was no member.
    int RemoveMember(CFigure* activity);
    // The figure's position in the list, or -1.
    int FindMember(const CFigure* activity) const;
    // Null out of range or for an id naming no figure.
    CFigure* GetMemberFigure(int index) const;
    int GetMemberCount() const { return m_members.GetSize(); }
    const VRLongDWordArray& GetMemberIds() const { return m_members; }
    int GetFirstMemberPosition() const { return m_members.GetSize() > 0 ? 0 : -1; }
    // The figure at the position, which moves on (-1 after the last).
    CFigure* GetNextMember(int& position) const;
    // The union of the members' normalised rectangles; empty without any.
    CRect GetMembersBounds() const;
    // Grows the row so that the interior holds the rectangle; FALSE when the
    // drawing area does not let it.
    BOOL GrowToHold(const RECT* rect);
    // The rectangle a resize by the handle gives, within the minimum size and
    // around the members of every station.
    CRect ComputeResize(int handle, int x, int y, int dx, int dy) const;
    // Moves what lay inside the former rectangle by the offset: unselected
    // activities, figures and the bend points of links, each once per row move.
    void MoveContents(const CRect& former, CPoint offset);
    // Takes in the activity figures lying inside it; the number taken.
    int CaptureActivities();
    // The station alone moves, its contents stay (the row's resize).
    void MoveFrameTo(const CRect& rect);

    int GetHeaderHeight() const { return m_nHeaderHeight; }
    void SetHeaderHeight(int height);

private:
    enum class Place { Alone, First, Inside, Last };
    Place GetPlace() const;
    // The stored rectangle with the edges that the handle carries at (x, y).
    CRect RowHandleRect(Place place, int handle, int x, int y) const;
    CString GetDisplayedName() const;

    int m_nHeaderHeight = 0;
    VRLongDWordArray m_members;
};
