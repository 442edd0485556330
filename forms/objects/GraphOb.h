#pragma once
// The x-y graph placed on a form: a framed plot area with dotted grid lines
// at regular divisions, number labels along the bottom and (running upwards)
// along the left edge, and the points it holds drawn as dots or small
// circles, optionally joined. The points live in memory only; the data-bound
// graph (GraphRt.h) adds them while a form runs and reuses the drawing steps.

#include "forms/kit/HyperOb.h"

#include "platform/core/Collections.h"

#include <memory>

class CBrush;
class CPen;

// Property ids of the graph (string ids of their names).
constexpr UINT kIdsPropDataPointColor = 27216; // "DataPointColor"
constexpr UINT kIdsPropConnectPoints = 27240;  // "ConnectPoints"
constexpr UINT kIdsPropClockwise = 27143;      // "Clockwise"

// One point of a graph, in graph units.
class CGraphPoint : public CObject {
public:
    CGraphPoint(double x, double y) : m_x(x), m_y(y) {}
    virtual double GetX() const { return m_x; }

    double m_x;
    double m_y;
};

// Deletes every point of the list, from the tail.
void DeleteGraphPoints(CObList& points);

// The label text of a graph value: printed with "%lf" in the C locale (a
// point in every locale), trailing zeros and a remaining ".0" removed.
CString FormatGraphLabel(double value);

class CGraphOb : public CHyperOb {
    DECLARE_SERIAL(CGraphOb)
public:
    // Flags of DrawPoint.
    static constexpr int kPointStart = 1;
    static constexpr int kPointEnd = 2;
    static constexpr int kPointSingle = 4;
    // Markers of older untagged files.
    static constexpr DWORD kMarkerStyle = 0x22222222u;     // point width and joining
    static constexpr DWORD kMarkerDivisions = 0x33333333u; // divisions in place of two dropped doubles
    static constexpr DWORD kMarkerNoRange = 0x44444444u;   // the four range values are absent
    static constexpr DWORD kMarkerClockwise = 0x55555555u;
    // Divisions and point width are archived in 16 unsigned bits: a value
    // set is kept within them, so that it reads back as saved.
    static constexpr int kMaxNarrowField = 0xFFFF;
    // Below this on either axis only the frame and background are drawn.
    static constexpr double kMinRange = 1e-6;

    static constexpr DISPID kDispidPointColor = 1329;
    static constexpr DISPID kDispidConnectPoints = 1330;
    static constexpr DISPID kDispidClockwise = 1331;
    static constexpr DISPID kDispidRunChange = 1332;
    static constexpr DISPID kDispidPointWidth = 1333;
    static constexpr DISPID kDispidXDivisions = 1334;
    static constexpr DISPID kDispidYDivisions = 1335;

    CGraphOb();
    ~CGraphOb() override;

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    // The settings, not the points.
    void CopyFrom(CHyperBaseOb* source) override;
    // Deletes every point (no redraw); TRUE when there was one.
    BOOL ClearData() override;
    void Draw(CDC* dc) override;
    // At (0, 0, 100, 100) in the kit's second default font.
    void InitNew() override;
    // Blue for the default.
    BOOL GetForeColor(COLORREF* out) override;

    // Extra content of a derived graph, after the axes, before the points.
    virtual void OnGraphHook(CDC* dc, const RECT& objectRect)
    {
        (void)dc;
        (void)objectRect;
    }

    // The pixel mapping from the plot rectangle.
    void ComputeScale();
    // The point of graph value (x, y) in form coordinates; TRUE when it lies
    // in the plot, edges included. A value that maps to no representable
    // place (not finite, too large) is outside.
    BOOL ValueToPoint(double x, double y, POINT* out);
    void DrawPoint(CDC* dc, const CGraphPoint& point, int flags);
    // While points arrive: the first redraws the whole graph, the others are
    // drawn alone, joined to the one before.
    void DrawNewPoint(const CGraphPoint& point);
    void DrawXAxis(CDC* dc, const RECT& objectRect);
    void DrawYAxis(CDC* dc, const RECT& objectRect);

    int GetPointCount() const { return static_cast<int>(m_points.GetCount()); }
    const CGraphPoint* GetPointAt(int index) const;
    // Appends a point the graph then owns.
    void AddPoint(double x, double y) { m_points.AddTail(new CGraphPoint(x, y)); }
    const CRect& GetPlotRect() const { return m_rcPlot; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetPointColor(ScriptCall& call);
    HRESULT ScriptPutPointColor(ScriptCall& call);
    HRESULT ScriptGetConnectPoints(ScriptCall& call);
    HRESULT ScriptPutConnectPoints(ScriptCall& call);
    HRESULT ScriptGetClockwise(ScriptCall& call);
    HRESULT ScriptPutClockwise(ScriptCall& call);
    HRESULT ScriptRunChange(ScriptCall& call);
    HRESULT ScriptGetPointWidth(ScriptCall& call);
    HRESULT ScriptPutPointWidth(ScriptCall& call);
    HRESULT ScriptGetXDivisions(ScriptCall& call);
    HRESULT ScriptPutXDivisions(ScriptCall& call);
    HRESULT ScriptGetYDivisions(ScriptCall& call);
    HRESULT ScriptPutYDivisions(ScriptCall& call);

    double m_dXMin = 0.0;
    double m_dYMin = -0.5;
    double m_dXMax = 1.0;
    double m_dYMax = 0.5;
    COLORREF m_crPoint = 0;
    int m_nPointWidth = 1;
    int m_nConnectPoints = 1;
    int m_nXDivisions = 2;
    int m_nYDivisions = 2;
    int m_nClockwise = 1; // 1: YMin at the bottom
    CObList m_points;     // CGraphPoint, owned, in arrival order

protected:
    // The pixel mapping and plot (relative to the object's top-left corner).
    double m_dXScale = 1.0;
    double m_dXOffset = 0.0;
    double m_dYScale = 1.0;
    double m_dYOffset = 0.0;
    CRect m_rcPlot{0, 0, 0, 0};
    BOOL m_bPrevInside = FALSE;
    CPoint m_ptPrev{0, 0};

private:
    // The pen and brush of a series of points, and what they replaced.
    std::unique_ptr<CPen> m_pPointPen;
    std::unique_ptr<CBrush> m_pPointBrush;
    CPen* m_pOldPen = nullptr;
    CBrush* m_pOldBrush = nullptr;
    void EndPointSeries(CDC* dc);
};
