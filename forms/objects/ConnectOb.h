#pragma once
// The connector of the form designer: a polyline whose first and last
// points attach to snap points of other objects and keep joining them when
// they move. It re-attaches its ends after every change, lets the designer
// drag an end with snapping, marks attached and free ends, and asks the
// design view to delete it while more of its ends are free than it allows.

#include "forms/objects/PolyLineOb.h"

// "Connector\nConnector"
constexpr UINT kIdsConnectorTypeName = 60481;
// The cursor over a connector's end while snap points are not shown.
constexpr int kCursorConnectorEnd = 30982;

class CConnectOb;

// The connection record of a connector: its ends are the connector's first
// and last points.
class CConnectorLink : public CConnectLink {
public:
    explicit CConnectorLink(CConnectOb* owner);
    // End 0 the first point, end 1 the last; order and handles ignored.
    void GetEndPoints(POINT* first, POINT* second, BOOL reversed, int* firstType, int* secondType) const override;
    // The first and last points move onto the ends. TRUE.
    BOOL SetEndPoints(const POINT points[2], const int types[2]) override;
    // A connector has no direction to derive from its rectangle.
    void UpdateDirection(BOOL apply) override { (void)apply; }

private:
    CConnectOb* m_pConnector;
};

class CConnectOb : public CBasePolyOb {
    DECLARE_SERIAL(CConnectOb)
public:
    static constexpr int kArchiveVersion = 0;

    CConnectOb();

    void Serialize(CArchive& ar) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsConnectorTypeName); }
    int OnResizing(int handle, RECT* proposed) override;
    // Hit only near one of its segments.
    int HitTest(int x, int y) override;
    void Draw(CDC* dc) override;
    void DrawGeometry(CDC* dc) override;
    void InitNew() override;
    CRect RecalcRect() override;
    BOOL IgnoresGridSnap() override { return TRUE; }
    BOOL HitTestRun(int x, int y, UINT message) override;
    // Asks the design view to delete the connector (CHyperView::kMsgDeleteObject)
    // while more ends are free than it allows.
    BOOL PostReconnect() override;
    void SetConnectionIndex(int index) override { m_nFreeEnds = index; }
    CConnectLink* GetEndMarks() override { return &m_link; }
    BOOL NeedsPlainDraw() override { return FALSE; }
    // A connector can be neither opened nor closed.
    int InsertPoint(int x, int y) override
    {
        (void)x, (void)y;
        return FALSE;
    }
    BOOL GetBackColor(COLORREF* out) override
    {
        (void)out;
        return FALSE;
    }
    BOOL IsTransparent() override { return TRUE; }
    BOOL AreEndsEditable() override { return FALSE; }
    void SetLinePosition(RECT* proposed) override;

    // The end handles, their centres at the view's zoom (device units).
    void GetEndBoxes(RECT* box0, RECT* box1);
    // The number of ends attached to nothing.
    int CountFreeEnds() const;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    CConnectorLink m_link;
    int m_nFreeEnds = 0;   // ends that may stay free
    BOOL m_bHidden = FALSE; // while the design view places a new connector
};
