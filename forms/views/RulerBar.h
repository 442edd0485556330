#pragma once
// The design frame's two rulers: a dialog bar (CRulerBar) holding one
// drawing control (CRulerCtrl) that paints a scale in inches or centimetres,
// follows the design view's scroll position and zoom, and shows an inverted
// marker at the mouse position or along an object being moved. The frame
// creates the bars (template kRulerBarTemplate, ids kHorzRulerBarId and
// kVertRulerBarId) and calls Init; the design view feeds zoom, origin and
// markers. One form unit at 100 % is a hundredth of an inch on the ruler.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Static.h"

// The bars' template (one static, kRulerControlId, that the ruler takes
// over) and their control ids in the design frame.
inline constexpr UINT IDD_RULER_BAR = 27958;
inline constexpr UINT kRulerBarTemplate = IDD_RULER_BAR;
inline constexpr UINT kRulerControlId = 27959;
inline constexpr UINT kHorzRulerBarId = 28552;
inline constexpr UINT kVertRulerBarId = 28553;
// Thickness of the rulers: the horizontal one is 19 pixels high, the vertical one 16 wide.
inline constexpr int kHorzRulerHeight = 19;
inline constexpr int kVertRulerWidth = 16;
// Units: pixels per inch at 100 % is the zoom itself; 100 inches, 254 centimetres.
inline constexpr int kRulerInches = 100;
inline constexpr int kRulerCentimetres = 254;
// The rulers' context menu ("&Inches", "&Centimeters") and its commands;
// kCmdRulerScale (not in the menu) toggles the extra scale.
inline constexpr UINT kRulerMenu = 27978;
enum : UINT { kCmdRulerInches = 60603, kCmdRulerCentimetres = 60604, kCmdRulerScale = 60608 };
// Posted to the bar's parent frame by the unit commands: wParam 1 inches, 0 centimetres; lParam 0.
inline constexpr UINT WM_RULER_UNITS = 0x8100;

class CRulerCtrl : public CStatic {
public:
    CRulerCtrl();
    ~CRulerCtrl() override;

    // Sets units and orientation and makes the label font (string 26646;
    // a vertical ruler writes upwards). TRUE.
    virtual BOOL Init(int units, BOOL horizontal);
    // Paints the scale in `rect` (client coordinates of the control).
    virtual void DrawRuler(CDC* dc, const CRect& rect);
    // Moves the marker to `pos` (pixels from the scale's zero) over `size`
    // pixels; a position outside the ruler removes it. The marker is drawn
    // inverted at once through a client DC.
    virtual void ShowMarker(int pos, int size);
    // Removes the marker when one is shown.
    virtual void HideMarker();

    // One tick at `t` pixels along the scale of `rect`; nothing when t < 0 or
    // when an end of the line falls outside the rectangle.
    void DrawTick(CDC* dc, const CRect& rect, double t, BOOL longTick);

    BOOL IsHorizontal() const { return m_bHorizontal; }
    int GetUnits() const { return m_nUnits; }
    void SetUnits(int units) { m_nUnits = units; }
    int GetOrigin() const { return m_nOrigin; }
    int GetMargin() const { return m_nMargin; }
    int GetZoom() const { return m_nZoom; }
    double GetScale() const { return m_dScale; }
    BOOL UsesScale() const { return m_bUseScale; }
    BOOL IsMarkerShown() const { return m_bMarkerShown; }
    const CRect& GetMarkerRect() const { return m_rcShown; }

    int m_nOrigin = 0;          // the view's scroll position in ruler pixels
    int m_nMargin = 0;          // pixels left free before the scale
    int m_nZoom = 100;
    double m_dScale = 100.0;    // extra scale percentage, used while m_bUseScale
    BOOL m_bUseScale = FALSE;

    // The window that takes the ruler's right clicks (its bar), in its own client points.
    CWnd* m_pClickTarget = nullptr;

protected:
    void OnPaint();
    void OnRButtonDown(UINT flags, CPoint point);
    // The marker's rectangle for (pos, size); FALSE when it lies outside the ruler.
    BOOL MarkerRect(int pos, int size, CRect* rect) const;
    void InvertMarker(const CRect& rect);

    BOOL m_bHorizontal = TRUE;
    int m_nUnits = kRulerInches;
    BOOL m_bMarkerShown = FALSE;
    CRect m_rcShown{0, 0, 0, 0};
    CFont m_font;

    DECLARE_MESSAGE_MAP()
};

class CRulerBar : public CDialogBar {
public:
    CRulerBar();
    ~CRulerBar() override;

    // After the bar's window exists: makes the ruler, takes over the
    // template's control kRulerControlId and initialises it. FALSE when the
    // control is missing or cannot be taken over.
    BOOL Init(CWnd* frame, int units, BOOL horizontal);
    // The form coordinate shown at the ruler's zero point (scaled by the
    // zoom); repaints. Nothing while the ruler has no window.
    void SetOrigin(int pos);
    // The view's zoom percentage; no repaint (SetOrigin follows).
    void SetZoom(int percent);
    void SetMargin(int pixels);
    // An extra scale percentage; used unless it is exactly 100.
    void SetScale(double percent);

    // 16 × 19 pixels by default, then the dialog bar's layout.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    // Makes the ruler control object (no window yet) and keeps it.
    virtual CRulerCtrl* CreateRuler();
    virtual CRulerCtrl* GetRuler() const { return m_pRuler; }
    BOOL IsHorizontalRuler() const { return m_bHorizontal; }

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnInches();
    void OnCentimetres();
    void OnToggleScale();
    // The ruler's place in the bar: along its bottom (horizontal) or its right edge.
    void PlaceRuler(int cx, int cy);
    void PostUnits(BOOL inches);

    CRulerCtrl* m_pRuler = nullptr; // owned
    BOOL m_bHorizontal = TRUE;
    CWnd* m_pFrame = nullptr;       // receives the unit commands (WM_RULER_UNITS)

    DECLARE_MESSAGE_MAP()
};
