#pragma once
// The two tool bars every bar of the program derives from.
//
// CToolBarEx draws its buttons flat: a raised frame only under the mouse,
// checked buttons sunken, disabled ones embossed, a double gripper on the
// leading edge, etched separators; its owner may take part through
// NM_CUSTOMDRAW. CCustToolBar lets the user customise the bar in the tool bar
// control's customise dialog, remembers the button set it was loaded with,
// keeps the current set in the profile and in archives, places controls
// embedded over wide separators, and asks derived bars for dynamic tips.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/ControlBars.h"

#include <vector>

class CToolBarEx : public CToolBar {
    DECLARE_DYNAMIC(CToolBarEx)
public:
    CToolBarEx();
    ~CToolBarEx() override;

    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    // FALSE: painting, hot tracking and the command-state repaint are the platform tool bar's.
    BOOL m_bFlat = TRUE;
    int m_nImageOffsetX = 0;
    int m_nImageOffsetY = 0;
    COLORREF m_clrFace = 0;
    COLORREF m_clrHighlight = 0;
    COLORREF m_clrShadow = 0;
    COLORREF m_clrLight = 0;
    int m_nHotIndex = -1;   // the button last found under the mouse
    UINT m_nTimerId = 0;    // the running hot-tracking timer
    std::vector<UINT> m_prevStyles; // button styles just before a command-state update
    HWND m_hNotifyWnd = nullptr;    // the parent at creation: custom draw, layout after a change
    BOOL m_bOwnImageList = FALSE;
    CFont m_smallFont;

    void OnPaint();
    void OnSysColorChange();
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnMouseMove(UINT flags, CPoint point);
    void OnNcPaint();
    void OnTimer(UINT_PTR id);
    int OnCreate(CREATESTRUCT* cs);
    LRESULT OnSetButtonSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBitmapSize(WPARAM wParam, LPARAM lParam);

protected:
    enum : UINT_PTR { kHotTimer = 1 };
    enum : UINT { kHotDelay = 250 };

    void ReadColours();
    void ComputeImageOffsets();
    // The notify window's answer to a custom-draw stage (0 without one).
    LRESULT CustomDraw(DWORD stage, CDC& dc, const RECT& rect, DWORD_PTR item = 0, UINT state = 0);
    void DrawFlatButton(CDC& dc, CImageList& images, int index, const CRect& rect, CPoint cursor, LRESULT prepaint);
    void DrawFlatSeparator(CDC& dc, const CRect& rect);
    // The disabled look: the button's shape in highlight, one pixel down and right, then in shadow.
    void Emboss(CDC& dc, CImageList& images, int image, const CRect& rect, CPoint imageAt, COLORREF background);
    // The double gripper, in window coordinates moved by `offset`.
    void DrawGripper(CDC& dc, CPoint offset);

    DECLARE_MESSAGE_MAP()
};

class CArchive;

class CCustToolBar : public CToolBarEx {
    DECLARE_DYNAMIC(CCustToolBar)
public:
    CCustToolBar();
    ~CCustToolBar() override;

    void Serialize(CArchive& ar) override;

    // The three loads fix the loaded set: what the customise dialog offers
    // and Ctrl+Reset brings back.
    virtual BOOL LoadToolBarByName(LPCTSTR name);
    virtual BOOL LoadToolBarById(UINT id);
    // Null `ids`: `count` separators, set later with SetButtonInfo.
    virtual BOOL LoadButtons(const UINT* ids, int count, UINT bitmapId);
    // The current buttons as the profile value "ToolBar State(0x<id>)" of `section`.
    virtual void SaveBarState(LPCTSTR section);
    // Reads "Separator Width" and the saved buttons; with `remember`, every later change is saved there at once.
    virtual void RestoreBarState(LPCTSTR section, BOOL remember);
    virtual BOOL InitButtons();
    virtual CWnd* FindChildWindow(int id);
    // Gives separators the separator width and places the embedded child windows.
    virtual void RecalcBar();
    // Frees *buttons (delete[]) and answers a new array of the current buttons.
    virtual void GetButtonArray(int* count, TBBUTTON** buttons);
    virtual void ReplaceButtons(int count, const TBBUTTON* buttons);
    virtual int GetBarId();
    // A dynamic tip for the button of `id`; FALSE lets the command's string answer.
    virtual BOOL GetButtonText(UINT id, CString* text);
    virtual BOOL OnToolTipNeedText(UINT id, NMHDR* hdr, LRESULT* result);

    // The saved button block: a 32-bit count, then the 20-byte records.
    std::vector<BYTE> GetButtonBlock();
    // FALSE, the bar unchanged, for a block whose length is not 4 + 20 × its count.
    BOOL ApplyButtonBlock(const BYTE* data, size_t size);

    UINT m_nResourceId = 0;
    CString m_strSection;              // not empty: every change is saved there
    std::vector<TBBUTTON> m_loaded;    // the loaded set
    std::vector<TBBUTTON> m_snapshot;  // the set when the customisation began
    int m_nSeparatorWidth = -1;        // -1: separators keep their width

    void OnRButtonDown(UINT flags, CPoint point);
    void OnBeginAdjust(NMHDR* hdr, LRESULT* result);
    void OnGetButtonInfo(NMHDR* hdr, LRESULT* result);
    void OnQueryInsertOrDelete(NMHDR* hdr, LRESULT* result);
    void OnDrag(NMHDR* hdr, LRESULT* result);
    void OnReset(NMHDR* hdr, LRESULT* result);
    void OnToolBarChange(NMHDR* hdr, LRESULT* result);
    void OnEndAdjust(NMHDR* hdr, LRESULT* result);
    void OnCustomHelp(NMHDR* hdr, LRESULT* result);
    void OnTipShow(NMHDR* hdr, LRESULT* result);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // After a customisation, a reset or a restore.
    void ChangeStep();
    void TakeLoadedSet();
    std::vector<TBBUTTON> CurrentButtons();
    CString ValueName();

    DECLARE_MESSAGE_MAP()
};
