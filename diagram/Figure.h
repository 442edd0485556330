#pragma once
// CFigure: everything that can stand on a diagram — plain graphic figures,
// object and link figures, and (through CMessageObject) every model object.
// It adds to the root object a rectangle in logical diagram units, a symbol
// style (shared by index or owned), the sub-model it is placed in, an
// optional attached free icon and a flag asking for a geometry update before
// the next drawing. The base behaves as a plain rectangle with eight sizing
// handles; subclasses override what differs.

#include "foundation/VRObject.h"
#include "platform/core/Collections.h"
#include "platform/core/CursorIds.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"

class CDC;
class CWnd;
class CStyleSymbole;
class CMessageObject;
class CDiagramState;
class CVuePartielle;
class CIconeLibre;
class CMapIdToOb;

// The sizing cursors a handle asks the view for are the system cursor ids
// (IDC_SIZENWSE ...), which the window layer shows.

class CFigure : public CVRObject {
    DECLARE_SERIAL(CFigure)
public:
    // Default shared style 0, update pending.
    CFigure();
    // Deletes the own style and the old placement records.
    ~CFigure() override;

    // After the root part: reserved word, rectangle, sub-model id and icon id
    // (from version 100; no icon id in clipboard mode), reserved word, style
    // kind (1 shared, 0 own) and the own style, the old placement list (before
    // 100), the update pending flag (from 121).
    void Serialize(CArchive& ar) override;

    // --- Root object overrides ----------------------------------------------------
    // An attached icon dies with the figure.
    WORD DeleteDependents(WORD mode) override;
    WORD GetCategory() const override; // 2
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void PlaceFigures(CVRObject* source, CObList* list) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    void Attach(BOOL attach) override;
    CFigure* CreateFigure(CMessageDoc* document) override;

    // --- The figure interface -------------------------------------------------------
    // A copy without identity in the sub-model, moved by (10, 10) when that is
    // the figure's own sub-model.
    virtual CFigure* CopyToView(CVuePartielle* subModel);
    virtual void GetDisplayRect(CRect& rect) const;
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual void GetBodyRect(CRect& rect) const;
    virtual void MoveItemBy(int dx, int dy);
    virtual void UpdateLinks();
    virtual WORD GetTypeCode() const;
    virtual CString GetName() const;
    virtual void GetNameInto(CString& name) const;
    virtual void SetTransformCode(WORD code);
    virtual void SetDomaine(const CString& domaine);
    virtual CString GetDomaine() const;
    virtual UINT GetContextMenuId() const;
    virtual void SetWord174(WORD value);
    virtual void SetNameLines(int lines);
    virtual int GetNameLines() const;
    virtual BOOL GetKeepAspect() const;
    virtual void SetKeepAspect(BOOL keep);
    virtual void SetNameAlignment(int alignment);
    virtual int GetNameAlignment() const;
    virtual BOOL CanAlignNameTop() const;
    virtual BOOL CanAlignNameCentre() const;
    virtual BOOL CanAlignNameBottom() const;
    virtual CString GetDisplayName(const CString& separator, BOOL withKind) const;
    virtual BOOL CanBeSelected() const;
    virtual BOOL IsResizable() const;
    virtual BOOL CanBeMoved() const;
    virtual BOOL IsModelObject() const;
    virtual BOOL IsLinkViewer() const;
    virtual BOOL IsItemViewer() const;
    // Enters the attached icon in the map and widens the document's extent with it.
    virtual void RegisterInView(CMapIdToOb* map);
    virtual void AdjustToCentres();
    virtual void MakeSingleSegment();
    // A double click on the figure, at `point` (logical units) when known:
    // figures with click zones act on the zone under the point. Every
    // override keeps the same default.
    virtual void EditProperties(CWnd* parent, const POINT* point = nullptr);
    virtual void ShowInPropertiesWindow();
    // The rectangle the handle gives when moved to (x, y); handles outside 1-8 act as 1.
    virtual CRect GetHandleRect(int handle, int x, int y) const;
    virtual int GetHandleCount() const;
    virtual CPoint GetHandle(int handle) const;
    virtual int GetHandleCursor(int handle) const;
    // The resize rubber band with the DC's pen and brush; returns its rectangle.
    virtual CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy);
    virtual void DrawDragFeedback(CDC* pDC, int dx, int dy);
    virtual void MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state);
    // Nothing when the rectangle is unchanged; an attached icon that is not
    // selected itself follows.
    virtual void MoveTo(const CRect& rect, CDiagramState* state = nullptr);
    virtual void ClipPointToBody(CPoint& point) const;
    virtual void Draw(CDC* pDC, BOOL monochrome);
    virtual void InvalidateItems();
    virtual void DrawItems(CDC* pDC, BOOL monochrome);
    // State 1 (selected) or 2 (primary selection): inverted 7 x 7 squares on
    // the handles; drawing twice erases them.
    virtual void DrawTracker(CDC* pDC, int state);
    virtual void Invalidate();
    // With handlesOnly the handle number under the point (0 for none), else
    // 1 when the point is inside the stored rectangle.
    virtual int HitTest(int x, int y, BOOL handlesOnly);
    virtual BOOL Intersects(const CRect& rect) const;
    virtual BOOL IsInsideRect(const CRect& rect) const;
    virtual BOOL ContainsPoint(CPoint point) const;
    // A rectangle that holds every point ContainsPoint accepts once widened
    // by GetWidestHitBand() on each side, edges included, for hit searches
    // to keep: what it is made of changes only with the figure's rectangle
    // or with a NoteShapeChange(). FALSE where no such rectangle can be kept
    // (ContainsPoint is then always asked). The normalised rectangle here.
    virtual BOOL GetHitBounds(CRect& bounds) const;
    virtual CFigure* FindLinkAt(CPoint point);
    virtual BOOL IsExpanded() const;
    virtual CMessageObject* GetModelObject() const;
    virtual LONG GetModelObjectId() const;
    // A shared style; the own style is dropped.
    virtual void SetStyleIndex(int index);
    // An own style (taken over); the index becomes -1.
    virtual void SetStyle(CStyleSymbole* style);
    virtual int GetStyleIndex() const;
    // The own style when the index is negative, else the shared style of that index.
    virtual CStyleSymbole* GetStyle() const;
    // Returns the style index applied.
    virtual int ApplyDefaultStyle();
    virtual CString GetSourceEndLabel() const;
    virtual CString GetTargetEndLabel() const;
    virtual CString GetBubbleText(CString& text);
    virtual BOOL IsDetailShown() const;
    virtual BOOL IsItemShown() const;
    virtual void SyncItemFigures();
    virtual int GetDisplayOption(int index, BOOL raw) const;
    virtual void SetDisplayOption(int index, int value);

    // --- Non-virtual ------------------------------------------------------------------
    CVuePartielle* GetSubModel() const;
    CDiagramState* GetSubModelView() const;
    SHORT GetSubModelId() const { return m_nSubModelId; }
    void SetSubModelId(SHORT id) { m_nSubModelId = id; }
    BOOL IsSelected() const;
    CRect GetRect() const { return m_rect; }
    // Centre with integer division truncating toward zero.
    CPoint GetCenter() const;
    // The normalised rectangle, widened by the pen's width when it exceeds 1.
    CRect GetDrawBounds() const;
    void Redraw();
    // 3 pixels around the handle at every zoom.
    CRect GetHandleHitRect(int handle, CDiagramState* state) const;
    // Whether the point lies within the band around the segment; the band's
    // half-width follows the style's pen.
    BOOL HitTestSegment(CPoint point, CPoint from, CPoint to, int extra) const;
    // The widest band half-width a segment of any figure is hit within: the
    // widest pen's of the style tables.
    static LONG GetWidestHitBand();
    // Grows at every change of what the hit bounds of any figure are made
    // of, so that hit searches take them again after one.
    static UINT GetShapeChangeCount();

    CFigure* GetAttachedIcon() const;
    DWORD GetAttachedIconId() const { return m_dwIconId; }
    void SetAttachedIcon(CFigure* icon);
    void AttachIcon(const CString& iconName);
    void RemoveAttachedIcon();
    void MoveAttachedIcon(const CRect& newRect);

    BOOL IsUpdatePending() const { return m_bUpdatePending; }
    void SetUpdatePending(BOOL pending) { m_bUpdatePending = pending; }
    CObList& GetPlacementList() { return m_placements; }

protected:
    // Drops the own style when there is one (the index is left as it is).
    void DeleteOwnStyle();
    // Every change of m_rect goes through here.
    void AssignRect(const CRect& rect);
    // What GetHitBounds reads besides the rectangle has changed.
    static void NoteShapeChange();

    CRect m_rect;
    DWORD m_dwIconId = 0;
    CStyleSymbole* m_pStyle = nullptr; // owned, only with index -1
    int m_nStyleIndex = -1;
    CObList m_placements; // records of files before version 100, owned
    SHORT m_nSubModelId = 0;
    DWORD m_bUpdatePending = 1;
};
