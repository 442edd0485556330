#pragma once
// The geometry record of a form object. CHyperTrackerBase keeps the
// object's rectangle in form coordinates, with the unrotated reference
// rectangle (whose centre is the rotation centre), draws and hit-tests the
// eight handles at any zoom, and holds the rules a dragged rectangle follows
// (grid snapping, Shift constraints, the form's bounds). CHyperTracker adds
// the rotation angle. The mouse work on it (moves, resizes, rotations, the
// dragged outline, automatic scrolling) is the window layer's
// (forms/views/HyperTrackerDrag.h); an object reaches it through its site.
// The design view also uses the base, without an owner, for its own
// rubber-band frame (its coordinates are then the view's client coordinates
// as they are).

#include "platform/draw/RectTracker.h"

#include <vector>

class CHyperOb;
class CFormSite;
class CString;
class CWnd;

// Style bits of the designer on top of the tracker's own.
enum : UINT {
    kTrackerSecondary = 128,       // the second pair of handle colours (a secondary selection)
    kTrackerHighlightFirst = 256,  // << i: handle i highlighted
};

class CHyperTrackerBase : public CRectTracker {
public:
    CHyperTrackerBase();
    CHyperTrackerBase(const CHyperTrackerBase&) = default;
    CHyperTrackerBase& operator=(const CHyperTrackerBase&) = default;
    ~CHyperTrackerBase() override;

    // The centre of the reference rectangle (integer halves).
    CPoint GetCenter() const;
    // The owner's view; null without owner.
    CFormSite* GetSite() const;

    // The rectangle, grown on every side by (handle size + 1) × 100 / zoom
    // when the tracker shows handles (style not 0); form coordinates.
    void GetTrueRect(RECT* trueRect) const;
    // (x, y) in form coordinates: −1 outside GetTrueRect; with resize
    // handles HitTestHandles; otherwise 8.
    int HitTest(int x, int y) const;
    // The first visible handle under the point (form coordinates), else 8
    // inside the rectangle grown by 1 (no hatched border), else −1.
    int HitTestHandles(int x, int y) const;
    // A move or resize from the client point (x, y) of `wnd` (the site's
    // window), run by the owner's site: TRUE when the rectangle changed (then
    // back in form coordinates); FALSE on no hit, a cancelled drag (the
    // rectangle comes back) or without a site.
    BOOL Track(CWnd* wnd, int x, int y, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // Whether a line drawn in `rect` runs from bottom-left to top-right.
    BOOL GetDiagonalFlip(const RECT* rect) const;

    // The handles drawn and hit at the view's zoom.
    UINT GetVisibleHandleMask() const;
    // Handle `handle` in client coordinates (plus the scroll position when asked).
    void GetHandleRect(int handle, CRect* handleRect, BOOL withScroll) const;

    // The library's slots.
    void AdjustRect(int handle, RECT* rect) override;
    void OnChangedRect(const CRect& oldRect) override;
    UINT GetHandleMask() const override;

    // The handles of the selection (only with resize styles).
    virtual void Draw(CDC* dc);
    // Grid snapping of a dragged rectangle (form coordinates).
    virtual void SnapRectToGrid(int handle, RECT* rect);
    virtual void SnapCenterToGrid(RECT* rect);

    // Fields, in their order.
    int m_nDragHandle = hitNothing; // the handle of the current or last drag
    BOOL m_bChanged = FALSE;        // set by each change notification of a drag not yet final
    CRect m_rectReference;          // the unrotated rectangle
    CRect m_rectContour;            // the rectangle the contour was last built for
    CRect m_rectSaved;              // the rectangle at the start of a track
    CHyperOb* m_pOwner = nullptr;   // null for the view's own tracker
    std::vector<POINT> m_lastOutline; // the outline drawn last as drag feedback, for its erasing

    // The zoom of the owner's view in percent (100 without one).
    int Zoom() const;
    // Form and client coordinates through the owner's view (unchanged without one).
    void FormToClient(RECT* rect) const;
    void ClientToForm(RECT* rect) const;
    void FormToClient(POINT* point) const;
    void ClientToForm(POINT* point) const;
    // Inverts the outline (client points; (−999, −999) separates sub-outlines)
    // along a 2-pixel band in a halftone pattern.
    static void InvertOutline(CDC* dc, const std::vector<POINT>& outline);
    // Erases the outline drawn last (and forgets it).
    void EraseLastOutline(CDC* dc);

private:
    void ConstrainLineEnd(int handle, RECT* rect) const;
};

class CHyperTracker : public CHyperTrackerBase {
public:
    CHyperTracker() = default;
    CHyperTracker(const CHyperTracker&) = default;
    CHyperTracker& operator=(const CHyperTracker&) = default;

    // In free-rotate mode, the handles as circles; otherwise the base.
    void Draw(CDC* dc) override;

    // Set by the classes whose objects only a drag can place: a plain
    // click with their tool places nothing. Not archived (each class sets
    // it again).
    BOOL m_bDragOnly = FALSE;
    // Degrees, clockwise on the screen, kept in (−180, 180]; 0 when not rotated.
    double m_dAngle = 0.0;

    // The tip text of an angle: "{ +90.00° }", ' ' for 0, '-' below.
    static CString FormatAngleTip(double angle);
};
