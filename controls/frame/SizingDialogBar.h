#pragma once
// CSizingDialogBar: a docking bar that hosts a modeless dialog. Docked, it
// has a splitter edge on its inner side that the user drags to resize it, and
// a gripper with a close button and an undock button; it floats and docks
// again like any bar. A docked-only bar has no undock button and docks again
// as soon as it finds itself floating.

#include "platform/ui/Docking.h"

class CDialog;

class CSizingDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CSizingDialogBar)
public:
    CSizingDialogBar();
    ~CSizingDialogBar() override;

    virtual CDialog* GetDialog() { return m_pDialog; }
    // Creates the bar in `frame` and `dialog` in it (modeless, template
    // `id`); the dialog's size gives the bar's sizes. The owner then enables
    // docking and docks the bar. FALSE when either cannot be created.
    virtual BOOL Create(CWnd* frame, CDialog* dialog, const CString& title, UINT id,
                        DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    // The sizes: docked at the top or bottom (the height counts), docked left
    // or right (the width counts), floating.
    CSize GetHorzSize() const { return m_szHorz; }
    CSize GetVertSize() const { return m_szVert; }
    CSize GetFloatSize() const { return m_szFloat; }
    BOOL IsTracking() const { return m_bTracking; }
    // The parts of the frame, in window coordinates (empty when not shown).
    CRect GetSplitterRect() const { return m_rectBorder; }
    CRect GetCloseButtonRect() const { return m_rectClose; }
    CRect GetUndockButtonRect() const { return m_rectUndock; }
    CRect GetGripperRect() const { return m_rectGripper; }

    // Set by the owner: no undock button, and a floated bar docks again at once.
    BOOL m_bDockedOnly = FALSE;

    void OnWindowPosChanged(WINDOWPOS* pos);
    BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    void OnNcLButtonDown(UINT hit, CPoint point);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonUp(UINT hit, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* wnd);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnNcLButtonDblClk(UINT hit, CPoint point);
    LRESULT OnRedock(WPARAM, LPARAM);

protected:
    // Docked on one of the frame's sides (not floating, not loose).
    BOOL IsDocked() const;
    BOOL IsDockedHorizontally() const;
    // The frame window's parts: where the gripper and its buttons lie.
    void PlaceGripper(const CRect& window);
    void StartTracking();
    void StopTracking(BOOL accept);
    // Inverts a halftone pattern over the tracker in the frame window.
    void InvertTracker(const CRect& rect);
    void DockAgain();

    COLORREF m_clrHighlight;
    COLORREF m_clrShadow;
    CSize m_szMin{32, 32};
    CSize m_szHorz{200, 200};
    CSize m_szVert{200, 200};
    CSize m_szFloat{200, 200};
    CRect m_rectBorder{0, 0, 0, 0};
    CRect m_rectTracker{0, 0, 0, 0};
    UINT m_nDockBarID = 0;
    CPoint m_ptOld{0, 0};
    BOOL m_bTracking = FALSE;
    BOOL m_bInRecalcNC = FALSE;
    int m_cxEdge = 6;
    CRect m_rectUndock{0, 0, 0, 0};
    CRect m_rectClose{0, 0, 0, 0};
    CRect m_rectGripper{0, 0, 0, 0};
    int m_cxGripper = 20;
    int m_cxBorder = 3;
    CDialog* m_pDialog = nullptr;
    int m_cyBorder = 3;
    int m_nMinWindowWidth;
    int m_nMinWindowHeight;
    int m_nCaptionHeight;
    BOOL m_bRedockPosted = FALSE;

    DECLARE_MESSAGE_MAP()
};
