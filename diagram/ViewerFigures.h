#pragma once
// The roots of the object figures ("viewers"): the drawing of one model
// object in one sub-model. Figure and object do not own each other; both
// belong to the document and refer to each other by id, so the shown object
// is looked up again on every use.
//
// CViewerMessageObject adds to the figure the shown object's id, optional
// own display options, bubble help, the properties-window hookup, the copy
// into another sub-model and the operations every object figure may
// override. CViewerMethodObject is the figure of a named object: minimum
// size, the name's layout settings and the outline it draws.

#include "diagram/Figure.h"

class CDC;
class COptionsAffichage;
class CMapIdToOb;

class CViewerMessageObject : public CFigure {
    DECLARE_SERIAL(CViewerMessageObject)
public:
    CViewerMessageObject() = default;
    // Deletes the own display options.
    ~CViewerMessageObject() override;

    // After the figure part: line height, object id, always-shown flag, the
    // own-options flag and, when set, the options record.
    void Serialize(CArchive& ar) override;

    // --- What every object figure may override --------------------------------------
    virtual void RemapItemFigures(CMapIdToOb* oldToNewFigures);
    virtual void CopyItemFiguresFrom(CMapIdToOb* oldToNewFigures, CFigure* newFigure, CMapIdToOb* oldToNewObjects,
                                     CObList* discard);
    virtual void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures);
    // Where links of `end` (1 first, 2 second) attach: the body or the stored rectangle.
    virtual CRect* GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body);
    // The loop rank of a link from the figure to itself; 0 here.
    virtual int ReservedQuery(LONG otherEndFigureId);
    virtual int AddLinkFigure(CFigure* link, int end);
    virtual int RemoveLinkFigure(CFigure* link, int end);
    // The figure whose display options apply: itself (items answer their owner).
    virtual CViewerMessageObject* GetOptionsHolder();
    virtual void OpenEditor(CWnd* parent, int mode);
    // Non-zero when the figure filled the bubble itself.
    virtual BOOL FillBubbleAt(POINT* point);
    // The copy showing `newObject` (the figure's own object when null) in the
    // target, moved by `offset` when a new object is given.
    virtual CFigure* CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject);

    // --- Root object and figure overrides --------------------------------------------
    // The shown object forgets the figure first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void RefreshExternalLink() override;
    CFigure* CopyToView(CVuePartielle* target) override;
    UINT GetContextMenuId() const override; // 10006
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void ShowInPropertiesWindow() override;
    CMessageObject* GetModelObject() const override;
    LONG GetModelObjectId() const override { return static_cast<LONG>(m_dwObjectId); }
    CString GetBubbleText(CString& text) override;
    // The bubble's lines are the object's display name and its label when it
    // has one; the text returned is always empty.
    CString GetBubbleText(CString& text, POINT* point);
    BOOL IsDetailShown() const override;
    BOOL IsItemShown() const override;
    // Own options first, else the sub-model's, else the document's.
    int GetDisplayOption(int index, BOOL raw) const override;
    // Makes own options first; the index must lie in 0-55.
    void SetDisplayOption(int index, int value) override;

    // --- Own operations -------------------------------------------------------------------
    void SetObject(CVRObject* object);
    // A copy of what the figure showed so far, of the document's model kind.
    void CreateOwnOptions();
    COptionsAffichage* GetOwnOptions() const { return m_pOptions; }
    // Drops the own options (the figure follows its sub-model again).
    void DeleteOwnOptions();
    // The shown object's figures in the sub-model of that code.
    int CountFiguresInSubModel(SHORT code) const;
    int GetLineHeight() const { return m_nLineHeight; }
    void SetLineHeight(int height) { m_nLineHeight = height; }
    int GetAlwaysShown() const { return m_nAlwaysShown; }
    void SetAlwaysShown(int shown) { m_nAlwaysShown = shown; }

protected:
    DWORD m_dwObjectId = 0;
    int m_nLineHeight = 0;
    COptionsAffichage* m_pOptions = nullptr; // owned
    int m_nAlwaysShown = 0;
};

class CViewerMethodObject : public CViewerMessageObject {
    DECLARE_SERIAL(CViewerMethodObject)
public:
    CViewerMethodObject() = default;

    // After the object-figure part: minimum width and height, name lines,
    // name alignment, keep aspect, 16 bits each.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    // The stored rectangle inside the style's shadow and relief.
    void GetBodyRect(CRect& rect) const override;
    // Resizing and moving keep the minimum size.
    CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy) override;
    void DrawDragFeedback(CDC* pDC, int dx, int dy) override;
    void MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state) override;
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void SetNameLines(int lines) override;
    int GetNameLines() const override { return m_nNameLines; }
    void SetNameAlignment(int alignment) override;
    int GetNameAlignment() const override { return m_nNameAlignment; }
    void SetKeepAspect(BOOL keep) override;
    BOOL GetKeepAspect() const override { return m_bKeepAspect; }

    // The outline; a rectangle with the DC's pen and brush here.
    virtual BOOL DrawShape(CDC* pDC, const RECT* rect);

    // At least 55 x 45 right after creation (both reset when either is short).
    void EnsureMinimumSize();
    int GetMinimumWidth() const { return m_nMinWidth; }
    int GetMinimumHeight() const { return m_nMinHeight; }
    void SetMinimumSize(int width, int height);

protected:
    // Corrects (dx, dy) so that the handle's rectangle keeps the minimum size.
    void KeepMinimumSize(int handle, int x, int y, int& dx, int& dy) const;

    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nNameLines = 1;
    int m_nNameAlignment = 0;
    BOOL m_bKeepAspect = FALSE;
};

// The figure of a link model object in one sub-model: a polyline from a
// figure of the link's first end object to one of its second end object.
// The end figures are held by id; the first and last points are tied to
// them by anchors in percent of their anchor rectangles, so the route
// follows when they move. Each drawing first re-routes the ends, tidies the
// points, places the label and the arrowheads and takes the bounds. The
// leg figures derive from it and add their drawing and texts.
//
// Handles of a figure of n points: 1 to n the points; n + 1 + s segment s
// (0-based, from point s + 1 to s + 2); 2n + s - 1 the middle of segment s
// (1-based).
class CViewerMessageLink : public CViewerMessageObject {
    DECLARE_SERIAL(CViewerMessageLink)
public:
    CViewerMessageLink() = default;
    ~CViewerMessageLink() override;
    CViewerMessageLink(const CViewerMessageLink&) = delete;
    CViewerMessageLink& operator=(const CViewerMessageLink&) = delete;

    // After the object-figure part: end ids, label rectangle, anchors, the
    // archived word, count, capacity, points, second then first arrowhead.
    void Serialize(CArchive& ar) override;
    // Each end figure drops the link first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10002
    BOOL CanBeSelected() const override { return FALSE; }
    BOOL IsResizable() const override { return FALSE; }
    BOOL CanBeMoved() const override { return FALSE; }
    BOOL IsLinkViewer() const override { return TRUE; }
    // Both anchors back to the middles; the route follows at the next drawing.
    void AdjustToCentres() override;
    // Only the first and the last point remain, anchored at the middles.
    void MakeSingleSegment() override;
    int GetHandleCount() const override;
    // Points only; (0, 0) for segment and middle handles.
    CPoint GetHandle(int handle) const override;
    int GetHandleCursor(int handle) const override;
    // Draws what the drag changes; returns an empty rectangle.
    CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy) override;
    // Inner points move; an end moves only when its end figure is selected too.
    void DrawDragFeedback(CDC* pDC, int dx, int dy) override;
    void MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state) override;
    // Inner points move by the offset of the rectangle's corner.
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void DrawTracker(CDC* pDC, int state) override;
    // Routes, tidies, places the texts and arrowheads and takes the bounds.
    void Invalidate() override;
    int HitTest(int x, int y, BOOL handlesOnly) override;
    BOOL Intersects(const CRect& rect) const override;
    // The segment found becomes the hit segment; a point on one of the
    // figure's own texts (IsOnText) hits the figure without a segment.
    BOOL ContainsPoint(CPoint point) const override;
    // FALSE: its points follow the routing, hit searches ask ContainsPoint.
    BOOL GetHitBounds(CRect& bounds) const override;
    int ApplyDefaultStyle() override;
    CString GetSourceEndLabel() const override;
    CString GetTargetEndLabel() const override;
    // Kind of the link, both ends and the label as the bubble's lines.
    CString GetBubbleText(CString& text) override;
    using CViewerMessageObject::GetBubbleText;
    BOOL IsDetailShown() const override;

    // --- What the leg figures may override ----------------------------------------------
    // Puts the end points at their anchors.
    virtual void RouteLink();
    // Takes the anchors from where the end points stand.
    virtual void ResetAnchors();
    // Places the label and adds it to the bounds.
    virtual void ComputeLabelRects(CRect& bounds);
    // Adds the bounds of extra marks; nothing here.
    virtual void ComputeExtraRects(CRect& bounds);

    // --- Own operations -------------------------------------------------------------------
    void SetFirstEndFigure(CFigure* figure);
    void SetSecondEndFigure(CFigure* figure);
    // Null when the id is 0 or names no figure.
    CFigure* GetFirstEndFigure() const;
    CFigure* GetSecondEndFigure() const;
    DWORD GetFirstEndFigureId() const { return m_dwFirstEnd; }
    DWORD GetSecondEndFigureId() const { return m_dwSecondEnd; }
    void SetFirstAnchor(int x, int y);
    void SetSecondAnchor(int x, int y);
    CPoint GetFirstAnchor() const { return m_firstAnchor; }
    CPoint GetSecondAnchor() const { return m_secondAnchor; }
    BOOL IsFirstEndCentred() const { return m_bFirstCentred; }
    BOOL IsSecondEndCentred() const { return m_bSecondCentred; }
    void SetEndsCentred(BOOL first, BOOL second);

    // Appends the points (last first when reversed), skipping repeats; the
    // anchors go back to the centres and the route follows its ends.
    void AddPoints(const POINT* points, int count, BOOL reversed);
    void ClearPoints();
    // Moves one point as it stands (no re-anchoring, no tidying); the caller
    // prepares the figure for undo.
    void OffsetPoint(int index, int dx, int dy);
    int GetPointCount() const { return m_nPoints; }
    const POINT* GetPoints() const { return m_pPoints; }
    // The default route: the two centres, or a loop on the left of a figure
    // linked to itself.
    void ResetRoute();
    // Drops points on the line of their neighbours after an edit,
    // straightens nearly level or upright segments, re-routes stray ends.
    void Normalize();
    // The segment at end 0 (first) or 1 (second) as (outer point, point on
    // that end figure's border); with two points both are clipped.
    CRect GetEndSegment(int end) const;
    // The middle of the segment between points n / 2 and n / 2 + 1 (from 1)
    // for more than three points, else of the first end segment.
    CPoint GetRouteMiddle() const;
    // Moves the segment's second point onto the rectangle's border.
    static void ClipSegmentToRect(const CRect& rect, CRect& segment);
    // The arrowhead of end 0 or 1, added to the bounds.
    void ComputeArrow(CRect& bounds, int end);
    // Both end figures (an item by its owner's figure) are selected in the view.
    BOOL AreBothEndsSelected() const;
    CString GetLinkLabel() const;
    int HasFirstEndArrow() const;
    int HasSecondEndArrow() const;
    // The anchor rectangle of the figure at end 1 or 2, normalised (the body
    // or the whole rectangle); empty without that figure.
    CRect GetEndAnchorRect(int end, BOOL body) const;

    CRect GetLabelRect() const { return m_labelRect; }
    void SetLabelRect(const CRect& rect);
    BOOL AreArrowsEnabled() const { return m_bArrowsEnabled; }
    void SetArrowsEnabled(BOOL enabled);
    const POINT* GetFirstArrow() const { return m_firstArrow; }
    const POINT* GetSecondArrow() const { return m_secondArrow; }
    void SetArrowHeads(const POINT first[3], const POINT second[3]);
    int GetHitSegment() const { return m_nHitSegment; }
    void SetHitSegment(int segment) const { m_nHitSegment = segment; }
    BOOL IsSimplifyRequested() const { return m_bSimplify; }
    void RequestSimplify() { m_bSimplify = TRUE; }
    int GetArchivedWord() const { return m_nArchivedWord; }
    void SetArchivedWord(int word) { ModifyField(m_nArchivedWord, word); }

    // Drawing shared by the link figures.
    // The points with the style's pen and no fill.
    void DrawPolyline(CDC* pDC, BOOL monochrome) const;
    // A filled arrowhead outlined in the style's pen colour, in black and
    // white printing too; nothing without a head.
    void DrawArrowHead(CDC* pDC, const POINT head[3]) const;
    // Link texts: opaque on the diagram window's colour, left-aligned, in
    // the style's font and text colour. The caller saves and restores the DC.
    void PrepareTextDC(CDC* pDC, BOOL monochrome) const;

protected:
    // The text measured with the style's font, 10 wider (DT_CALCRECT, single line).
    CRect MeasureLabel(const CString& text) const;
    // A point on a text the figure draws besides its line, where a click
    // takes the figure too; none here.
    virtual BOOL IsOnText(CPoint point) const;
    // The label rectangle is set directly by the leg figures' layout.
    CRect m_labelRect;

private:
    // The anchor's point in the rectangle, product first, truncating.
    static CPoint AnchorPoint(const CRect& rect, CPoint anchor);
    // Re-routes one end (1 or 2), keeping an upright or level end segment so.
    void RouteEnd(int end, BOOL keepAspect);
    // The anchor (1 or 2) of the point in the end figure's anchor rectangle.
    void AnchorEnd(int end);
    // The 0-based segment whose band holds the point, -1 when none.
    int FindSegment(CPoint point) const;
    // Moves a point handle's end (1 or 2) onto the end object's figure nearest to the point.
    void ReattachEnd(int end, CPoint point);
    void ReplacePoints(const POINT* points, int count, int capacity);

    int m_nArchivedWord = 1;
    mutable int m_nHitSegment = -1;
    POINT* m_pPoints = nullptr; // owned, new[]
    int m_nPoints = 0;
    int m_nCapacity = 0; // a number only: see the point arrays of foundation/Polylines.h
    CPoint m_firstAnchor{50, 50};
    CPoint m_secondAnchor{50, 50};
    POINT m_firstArrow[3]{};
    POINT m_secondArrow[3]{};
    BOOL m_bSimplify = FALSE;
    BOOL m_bArrowsEnabled = TRUE;
    BOOL m_bFirstCentred = FALSE;
    BOOL m_bSecondCentred = FALSE;
    DWORD m_dwFirstEnd = 0;
    DWORD m_dwSecondEnd = 0;
};
