#pragma once
// The connection record of straight lines and connectors: for each of the
// two ends, the code of the object it is attached to and the id of that
// object's snap point. It derives the end points from the line's rectangle,
// snaps ends to snap points while the user drags them, attaches them when the
// drag ends, moves them when the attached object moves, and frees them.

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CAnchorHolder;
class CArchive;
class CHyperOb;
class CFormSite;

class CConnectLink {
public:
    // Which line through the rectangle the ends follow.
    enum Direction : int {
        kDiagonal = 0,     // top left to bottom right
        kAntiDiagonal = 2, // top right to bottom left
        kHorizontal = 6,   // middle of the left side to middle of the right side
        kVertical = 8,     // middle of the top side to middle of the bottom side
    };
    // The reach of a snap point while an end is dragged or reconnected.
    static constexpr int kSnapReach = 16;

    struct End {
        CString code; // empty when free
        int snapId = -1;
        BOOL IsAttached() const { return !code.IsEmpty(); }
    };

    explicit CConnectLink(CHyperOb* owner = nullptr) : m_pOwner(owner) {}
    virtual ~CConnectLink() = default;
    CConnectLink(const CConnectLink&) = delete;
    CConnectLink& operator=(const CConnectLink&) = delete;

    // Direction, reversed byte, a count of 0 or 2 ends, each end's snap id
    // and code. A count other than 0 or 2 is damage.
    virtual void Serialize(CArchive& ar);
    // Direction, reversed flag and both ends.
    virtual void CopyFrom(const CConnectLink& other);
    // After the user dragged the line's rectangle: the direction and the end
    // order that the (possibly inverted) rectangle now gives; the rectangle
    // is normalised and, with `apply`, given to the owner.
    virtual void UpdateDirection(BOOL apply);
    // The two ends on the owner's rectangle by the direction, exchanged with
    // `reversed`; their snap types when `firstType` is given.
    virtual void GetEndPoints(POINT* first, POINT* second, BOOL reversed, int* firstType, int* secondType) const;
    // Puts each end on the side or corner its type names; TRUE when the
    // owner's rectangle changed (the owner then takes it).
    virtual BOOL SetEndPoints(const POINT points[2], const int types[2]);
    // The drag is over (or the view asks): attaches the ends that lie on a
    // snap point; TRUE when either did.
    virtual BOOL Reconnect(BOOL fromMessage);
    // The object of `code` moved: its attached ends follow its snap points.
    // TRUE when an end moved.
    virtual BOOL OnObjectMoved(const char* code, CAnchorHolder* holder);
    // Frees the ends attached to `code` (both with null); counts untouched.
    virtual void DetachFrom(const char* code);

    BOOL IsFirstEndAttached() const { return m_ends[0].IsAttached(); }
    BOOL IsSecondEndAttached() const { return m_ends[1].IsAttached(); }
    POINT GetFirstEndPoint() const;
    POINT GetSecondEndPoint() const;
    // The object the end is attached to (null when free or not found), with
    // its snap id.
    CHyperOb* GetFirstEndObject(int* snapId) const { return GetEndObject(0, snapId); }
    CHyperOb* GetSecondEndObject(int* snapId) const { return GetEndObject(1, snapId); }
    CHyperOb* GetEndObject(int end, int* snapId) const;
    // The type of the snap point the end is attached to; -1 when anything
    // on the way is missing.
    int GetFirstEndType() const { return GetEndType(0); }
    int GetSecondEndType() const { return GetEndType(1); }
    int GetEndType(int end) const;
    // Frees the end and gives its place back to the snap point; FALSE when
    // the end was free.
    BOOL DetachEnd(int end);
    // Snaps the second end, then the first, to the candidates' snap points
    // within `size` (`preview`: while dragging, nothing attaches). TRUE when
    // either end snapped.
    BOOL SnapEnds(POINT* first, BOOL* firstSnapped, POINT* second, BOOL* secondSnapped, CObArray* candidates,
                  int size, RECT* rect, BOOL preview);
    // The handle the owner's geometry record is dragging.
    int GetTrackerHandle() const;

    // "Route objects connected by snap lines" (command 60569) from the view's
    // current object: every object reached from it through attached lines is
    // added to the view's multiple selection (with the current one first)
    // and selected, in design mode. Answers how many were added.
    static int RouteFrom(CFormSite* site, CHyperOb* current);

    CHyperOb* GetOwner() const { return m_pOwner; }
    void SetOwner(CHyperOb* owner) { m_pOwner = owner; }
    const End& GetEnd(int end) const { return m_ends[end]; }
    End& GetEnd(int end) { return m_ends[end]; }
    int GetDirection() const { return m_nDirection; }
    void SetDirection(int direction) { m_nDirection = direction; }
    BOOL IsReversed() const { return m_bReversed; }
    void SetReversed(BOOL reversed) { m_bReversed = reversed; }
    BOOL IsRouteMarked() const { return m_bRouteMark; }
    void SetRouteMark(BOOL mark) { m_bRouteMark = mark; }

protected:
    BOOL SnapEnd(int end, POINT* point, int* typeOut, CObArray* candidates, int size, RECT* rect, BOOL preview);

    End m_ends[2];
    int m_nDirection = kDiagonal;
    BOOL m_bReversed = TRUE; // the first end lies at the second point of the direction
    CHyperOb* m_pOwner = nullptr; // not owned
    BOOL m_bRouteMark = FALSE;
};
