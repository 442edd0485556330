#pragma once
// CCoolComboPopup: the window a CCoolCombo drops under itself: a grid of
// image cells, an optional default button above it, optional full-width text
// items below it and an optional tear-off strip at the top. While dropped it
// holds the mouse and closes on a choice, a click outside, Esc or focus loss;
// dragging the strip re-creates it as a floating tool window that stays open.
// It reports to its owner (the combo) with WM_NOTIFY and the codes below.

#include "platform/draw/DC.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

// Notification codes between popup, combo and the combo's owner.
enum : UINT {
    CCN_SELCHANGE = 1975,   // the cell under the mouse or the keyboard changed (item: the cell)
    CCN_DROPDOWN = 1976,    // the popup opened
    CCN_CLOSEUP = 1977,     // the popup window was destroyed
    CCN_SELENDOK = 1978,    // a cell was accepted (item: the cell)
    CCN_SELENDCANCEL = 1979,
    CCN_DEFAULTSEL = 1980,  // the default item was chosen
    CCN_CUSTOMSEL = 1981,   // a text item was chosen (item: its index)
    CCN_TEAROFF = 1982,     // the popup became a floating window
    CCN_COMMANDSTATE = 1984, // a combo in a tool bar asks its frame for its state
    CCN_CUSTOMCOLOURS = 1985, // a colour popup asks for the custom colours
};

// The record every notification carries.
struct NMCOOLCOMBO {
    NMHDR hdr;
    int iItem = 0;
};

// Item identifiers of combos and popups.
enum : int {
    CC_NOSELECTION = -3, // nothing selected
    CC_DEFAULTITEM = -2,
    CC_NOITEM = -1,      // no hot element
    CC_TEXTITEM = 1000,  // 1000 + i: text item i
};

class CCoolComboPopup : public CWnd {
    DECLARE_DYNCREATE(CCoolComboPopup)
public:
    CCoolComboPopup();
    ~CCoolComboPopup() override;

    virtual void InitPopup();
    // Opens the popup at screen point (x, y). Null texts, lists and ids mean
    // none. FALSE when the window cannot be created.
    virtual BOOL CreatePopup(int x, int y, CWnd* owner, UINT id, int itemCount, int selection, int columns,
                             BOOL tearOff, const CString* defaultText, const std::vector<CString>* textItems,
                             CImageList* images, const std::vector<CString>* toolTips, const CString* caption,
                             const UINT* commandIds, int commandCount);
    virtual void NotifyDropDown();
    virtual void NotifyCloseUp();
    virtual void NotifyDefaultSel();
    virtual void NotifyCustomSel(int index);
    virtual void NotifySelEndOK(int index);
    virtual void NotifySelEndCancel();
    virtual void NotifySelChange(int index);
    virtual CSize GetItemSize() const;
    virtual void DrawItem(CDC* dc, int index, const CRect& rect);

    // Moves the selection (repainting the old and the new element).
    void SetCurSel(int item);
    int GetCurSel() const { return m_nSelection; }
    int GetHotItem() const { return m_nHot; }
    BOOL IsTornOff() const { return m_bTornOff; }
    BOOL IsTearOffEnabled() const { return m_bTearOff; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    // Client rectangle of an element (empty for an identifier that names none).
    CRect GetElementRect(int item) const;
    CRect GetTearOffRect() const { return m_rcTearOff; }
    // The element under a client point (CC_NOITEM for none).
    int HitTest(CPoint point) const;
    BOOL IsCellEnabled(int index) const;
    // The tip shown over a client point (empty for none).
    CString GetToolTipText(CPoint point) const;
    // The small window that shows the tips (null until a tip was wanted); its
    // text is the tip, shown after a short rest of the mouse over an element.
    CWnd* GetToolTipWindow() const;
    // TRUE while the torn-off window follows the mouse (the drag that tore it off goes on).
    BOOL IsMoving() const { return m_bMoving; }

    // Asked whether a command is enabled: > 0 enabled, 0 disabled, < 0 no
    // answer (counts as enabled). Empty: the update handlers of the main
    // window's command route.
    using CommandStateQuery = std::function<int(UINT commandId)>;
    static void SetCommandStateQuery(CommandStateQuery query);

    // Draws `image` of `list` at `point` in the disabled look.
    static void DrawEmbossed(CDC* dc, CImageList* list, int image, CPoint point);

protected:
    // Runs the closing step: CCN_SELENDOK accepts the hot element, anything
    // else cancels. A dropped popup is destroyed afterwards (and deleted).
    void ClosePopup(UINT code);
    void TearOff();
    // Lays the elements out and places the window (its frame) at `topLeft`, kept on the screen.
    void Layout(CPoint topLeft);
    void CreateToolTips();
    void ChangeHot(int item);
    void InvalidateElement(int item);
    LRESULT SendNotify(UINT code, int item);
    int KeyTarget(UINT key) const;
    BOOL CreatePopupWindow(const CRect& rect, BOOL toolWindow);

    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* newWnd);
    void OnDestroy();
    // A press on the caption of the torn-off window moves it with the mouse until the button is released.
    LRESULT OnNcLButtonDown(WPARAM hitTest, LPARAM screenPoint);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    void DrawElement(CDC* dc, int item);
    // Mouse messages pass here before the popup handles them: the tip follows the element under the mouse.
    void RelayToolTip(UINT message, CPoint point);
    void HideToolTip();
    // Places the window (its frame) at `rect`, in screen coordinates.
    void PlaceWindow(const CRect& rect);

    int m_nItemCount = 0;
    int m_nColumns = 1;
    int m_nRows = 0;
    CSize m_cell;
    int m_cxEdge = 0;
    int m_cyEdge = 0;
    int m_nHot = CC_NOITEM;
    int m_nSelection = CC_NOITEM;
    BOOL m_bTearOff = FALSE;
    BOOL m_bTearOffPressed = FALSE;
    CString m_strDefaultText;
    std::vector<CString> m_textItems;
    std::vector<CString> m_toolTips;
    CRect m_rcTearOff, m_rcDefault, m_rcGrid, m_rcSeparator, m_rcTextItems, m_rcWindow;
    CFont m_font;
    struct Tool {
        CRect rect;
        CString text;
    };
    std::vector<Tool> m_tools;
    class CTipWindow;
    std::unique_ptr<CTipWindow> m_pTip;
    int m_nTipTool = -1; // the tool whose tip is shown or waiting
    BOOL m_bMoving = FALSE;
    CPoint m_ptMoveStart;  // screen point the move started from
    CPoint m_ptMoveOrigin; // the window's top-left corner then
    CWnd* m_pOwnerWnd = nullptr;
    CImageList* m_pImages = nullptr;
    CSize m_imageSize;
    UINT m_nNotifyId = 1;
    BOOL m_bRecreating = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bTornOff = FALSE;
    CString m_strCaption;
    std::vector<UINT> m_commandIds;
    CString m_strTearOffTip;
    int m_nElementHeight = 0;
};
