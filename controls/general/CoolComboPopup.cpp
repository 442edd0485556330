/*
 * Runs a drop-down window made of an optional tear-off strip, an optional default entry, a grid of
 * cells and a list of text rows. CreatePopup takes in the content and makes the window; Layout
 * then sets the rectangles that painting, hit testing and tips share, so it has to run again after
 * a window is re-created. Mouse and arrow keys move one hot element, and ClosePopup turns that
 * into a selection and a WM_NOTIFY record for the owner. A dropped popup destroys itself after a
 * choice, a cancel or a lost focus, and the object is deleted with its window. A torn-off popup
 * gets a second window with a caption and stays open after a choice.
 */
#include "controls/general/CoolComboPopup.h"

#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CCoolComboPopup, CWnd)

namespace {

// A press on the caption of the re-created window, so that the drag goes on.
constexpr UINT kNcLButtonDown = 0x00A1;
constexpr WPARAM kHitCaption = 2;

enum : UINT { kVkReturn = 0x0D, kVkEscape = 0x1B, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28 };

// Only listens to what the update handlers say; no answer counts as enabled.
class CCellStateUI : public CWindowCmdUI {
public:
    // Three states: -1 while no handler has answered, then 0 or 1. IsCellEnabled compares with 0
    // only, so -1 passes as enabled.
    int enabled = -1;
    void Enable(BOOL on) override
    {
        // Set by hand because this override does not call the base version.
        m_bEnableChanged = TRUE;
        enabled = on ? 1 : 0;
    }
    // There is no menu item or control behind this object, so check marks, radio marks and texts
    // are swallowed.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

// One query serves all popups. As a function-local static it is built on first use, so it can be
// set at any point of start-up.
CCoolComboPopup::CommandStateQuery& StateQuery()
{
    static CCoolComboPopup::CommandStateQuery query;
    return query;
}

} // namespace

// The tip window: a small pop-up that never takes the activation, showing
// one line near the mouse once the mouse has rested on an element.
class CCoolComboPopup::CTipWindow : public CWnd {
public:
    static constexpr UINT_PTR kTimer = 1;
    static constexpr UINT kDelay = 500; // ms of rest before a first tip shows

    // OnDestroy of the popup may have destroyed the window already, hence the handle test.
    ~CTipWindow() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
    }

    // `text` below the screen point `at`: at once when a tip already shows, else after the delay.
    void Show(const CString& text, CPoint at, CFont* font)
    {
        // The window is made on first use, and once more after a tear-off, because the popup's
        // OnDestroy destroys it while this object lives on.
        if (!GetSafeHwnd()) {
            if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "", "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0))
                return;
            MakeTipWindow(this);
        }
        // Only the pointer is kept, so the font must outlive the tip; the popup passes its own
        // member font.
        m_pFont = font && font->GetSafeHandle() ? font : nullptr;
        // The window text is the tip's storage: OnPaint reads it back from there.
        SetWindowText(text);
        CSize size;
        {
            // Measured with the font that OnPaint draws with, otherwise the text would not fit the
            // window.
            CClientDC dc(this);
            CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
            size = dc.GetTextExtent(text);
            if (old)
                dc.SelectObject(old);
        }
        // Leaves 4 pixels left and right and 2 above and below, since OnPaint centres the text: 60
        // x 13 gives a window of 68 x 17.
        const CSize window(size.cx + 8, size.cy + 4);
        // Keeps the tip inside the screen's width: on a 1920 pixel screen a 100 pixel tip asked
        // for at 1900 lands at 1820. The inner max keeps the upper bound from falling below 0,
        // which std::clamp requires.
        const int x = std::clamp<int>(at.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - window.cx));
        // Clears the lower half of the mouse cursor: with a 32 pixel cursor the tip starts 20
        // pixels below the point.
        const int y = at.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4;
        SetWindowPos(nullptr, x, y, window.cx, window.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // A visible tip just changes its text and place. A hidden one restarts the timer, so the
        // delay counts from the latest element entered.
        if (IsWindowVisible()) {
            Invalidate();
            return;
        }
        KillTimer(kTimer);
        SetTimer(kTimer, kDelay);
    }
    void Hide()
    {
        if (!GetSafeHwnd())
            return;
        // Also cancels a tip that is still waiting, which would otherwise appear after the mouse
        // has gone.
        KillTimer(kTimer);
        ShowWindow(SW_HIDE);
    }

protected:
    void OnTimer(UINT_PTR id)
    {
        if (id != kTimer)
            return;
        // Timers repeat until killed; this makes the delay a single shot.
        KillTimer(kTimer);
        // Shown without activation: taking the focus from a dropped popup would make its
        // OnKillFocus close it.
        ShowWindow(SW_SHOWNA);
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
        CBrush frame(GetSysColor(COLOR_INFOTEXT));
        dc.FrameRect(&client, &frame);
        CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
        const int mode = dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
        dc.DrawText(GetWindowText(), &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        dc.SetBkMode(mode);
        if (old)
            dc.SelectObject(old);
    }
    DECLARE_MESSAGE_MAP()

private:
    CFont* m_pFont = nullptr;
};

BEGIN_MESSAGE_MAP(CCoolComboPopup::CTipWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CCoolComboPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_MESSAGE(kNcLButtonDown, OnNcLButtonDown)
END_MESSAGE_MAP()

CCoolComboPopup::CCoolComboPopup() { InitPopup(); }

// Defined here, where CTipWindow is a complete type, so that the owned tip can be deleted.
CCoolComboPopup::~CCoolComboPopup() = default;

// Replaces the query for all popups at once. An empty one sends IsCellEnabled back to the main
// window's update handlers.
void CCoolComboPopup::SetCommandStateQuery(CommandStateQuery query) { StateQuery() = std::move(query); }

// Puts the object into an empty but usable state; CreatePopup overwrites most of it. The column
// count starts at 1 because it is used as a divisor.
void CCoolComboPopup::InitPopup()
{
    m_nItemCount = 0;
    m_nColumns = 1;
    m_nRows = 0;
    m_nHot = CC_NOITEM;
    m_nSelection = CC_NOITEM;
    m_bTearOff = m_bTearOffPressed = m_bRecreating = m_bClosing = m_bTornOff = FALSE;
    m_cxEdge = GetSystemMetrics(SM_CXEDGE);
    m_cyEdge = GetSystemMetrics(SM_CYEDGE);
    m_nNotifyId = 1;
    // A second call keeps the existing font. If the metrics cannot be read there is no font
    // handle, and Layout and OnPaint both stay with the font of the device context.
    if (!m_font.GetSafeHandle()) {
        NONCLIENTMETRICS metrics;
        if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            m_font.CreateFontIndirect(&metrics.lfMessageFont);
    }
    m_strTearOffTip = "Drag to make this menu float";
}

// Texts, tips and command ids are copied, but the image list is kept as a pointer and must outlive
// the popup. The object has to come from new, because PostNcDestroy deletes it. Returns FALSE
// without notifying the owner when the window cannot be made.
BOOL CCoolComboPopup::CreatePopup(int x, int y, CWnd* owner, UINT id, int itemCount, int selection, int columns,
                                  BOOL tearOff, const CString* defaultText, const std::vector<CString>* textItems,
                                  CImageList* images, const std::vector<CString>* toolTips, const CString* caption,
                                  const UINT* commandIds, int commandCount)
{
    m_pOwnerWnd = owner;
    m_nNotifyId = id;
    // A negative count becomes an empty grid, and at least one column is forced because Layout,
    // HitTest and GetElementRect divide by it.
    m_nItemCount = std::max(itemCount, 0);
    m_nColumns = std::max(columns, 1);
    m_bTearOff = tearOff;
    m_strDefaultText = defaultText ? *defaultText : CString();
    m_textItems = textItems ? *textItems : std::vector<CString>();
    m_toolTips = toolTips ? *toolTips : std::vector<CString>();
    m_strCaption = caption ? *caption : CString();
    // A list without a handle or without images counts as no list; the cells then take the 16 x 16
    // default size and DrawItem's crossed boxes.
    m_pImages = images && images->GetSafeHandle() && images->GetImageCount() > 0 ? images : nullptr;
    m_imageSize = GetItemSize();
    // Each cell gets exactly one id, where 0 means no command. Five cells with three ids leave
    // cells 3 and 4 at 0; surplus ids are ignored.
    m_commandIds.assign(static_cast<size_t>(m_nItemCount), 0);
    for (int i = 0; commandIds && i < std::min(commandCount, m_nItemCount); ++i)
        m_commandIds[static_cast<size_t>(i)] = commandIds[i];

    m_nSelection = selection;
    // A selection must name an element that exists: with 10 cells, 0 to 9 pass. Anything else
    // becomes CC_NOITEM, except CC_NOSELECTION, which is kept as given.
    const bool names = (selection == CC_DEFAULTITEM && !m_strDefaultText.IsEmpty()) ||
                       (selection >= 0 && selection < m_nItemCount) ||
                       (selection >= CC_TEXTITEM && selection < CC_TEXTITEM + static_cast<int>(m_textItems.size()));
    if (selection != CC_NOSELECTION && !names)
        m_nSelection = CC_NOITEM;
    const CSize item = GetItemSize();
    // One pixel on each side for the frame that DrawElement draws: a 16 x 16 image gives an 18 x
    // 18 cell.
    m_cell = CSize(item.cx + 2, item.cy + 2);

    // The 1 x 1 size is provisional. Layout needs a live window to measure the text and the frame,
    // and only then sets the real size.
    if (!CreatePopupWindow(CRect(x, y, x + 1, y + 1), FALSE))
        return FALSE;
    Layout(CPoint(x, y));
    // Has to follow Layout, whose rectangles it copies.
    CreateToolTips();
    // The popup takes the focus to receive the arrow keys, and a dropped one relies on losing it
    // again to close.
    SetForegroundWindow();
    SetFocus();
    NotifyDropDown();
    return TRUE;
}

// Makes both kinds of window: the bare one for dropping down and, with toolWindow set, the
// captioned one for a torn-off popup.
BOOL CCoolComboPopup::CreatePopupWindow(const CRect& rect, BOOL toolWindow)
{
    const DWORD style = WS_POPUP | WS_VISIBLE | (toolWindow ? WS_CAPTION | WS_SYSMENU : 0);
    const DWORD exStyle = toolWindow ? static_cast<DWORD>(WS_EX_TOOLWINDOW) : 0;
    return CreateEx(exStyle, "", m_strCaption, style, rect, m_pOwnerWnd, 0);
}

CSize CCoolComboPopup::GetItemSize() const
{
    int cx = 0, cy = 0;
    if (m_pImages && m_pImages->GetIconSize(&cx, &cy))
        return CSize(cx, cy);
    return CSize(16, 16);
}

// --- Layout -----------------------------------------------------------------------

void CCoolComboPopup::Layout(CPoint topLeft)
{
    // Works from the top down: the grid is first placed as if it were alone, then the tear-off
    // strip and the default entry each push it lower, and the text rows go below it.
    int textHeight = 0;
    {
        CClientDC dc(this);
        CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
        textHeight = dc.GetTextExtent(CString("M")).cy;
        if (old)
            dc.SelectObject(old);
    }
    // Height of a text row: with 13 pixel text and an edge of 2 it is 13 + 8 + 1 = 22.
    m_nElementHeight = textHeight + 4 * m_cyEdge + 1;
    // Rounds up so that a partly filled last row counts: 20 cells in 8 columns give 27 / 8 = 3
    // rows.
    m_nRows = (m_nItemCount + m_nColumns - 1) / m_nColumns;
    // With 8 columns, 3 rows, 18 x 18 cells and edges of 2, this is left 6, top 3, right 150,
    // bottom 59. The height of 56 is one edge more than the three rows need, which HitTest has to
    // allow for.
    m_rcGrid = CRect(3 * m_cxEdge, m_cyEdge + 1, m_nColumns * m_cell.cx + 3 * m_cxEdge,
                     m_nRows * m_cell.cy + 2 * m_cyEdge + 1);
    // Layout runs again after a tear-off, so rectangles of elements that are no longer there must
    // be emptied first.
    m_rcTearOff.SetRectEmpty();
    m_rcDefault.SetRectEmpty();
    m_rcSeparator.SetRectEmpty();
    m_rcTextItems.SetRectEmpty();
    if (m_bTearOff) {
        NONCLIENTMETRICS metrics;
        SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // The strip is about half a small caption high: a caption of 17 and an edge of 2 give 2 to
        // 9, and the grid moves down by 7 + 2 = 9.
        m_rcTearOff = CRect(m_rcGrid.left, m_cyEdge, m_rcGrid.right, m_cyEdge + metrics.iSmCaptionHeight / 2 - 1);
        m_rcGrid.OffsetRect(0, m_rcTearOff.Height() + m_cyEdge);
    }
    if (!m_strDefaultText.IsEmpty()) {
        // Starts below the strip if there is one. With a strip of 7, edges of 2 and rows of 22,
        // the entry runs from 12 to 35 and the grid moves down by another 27, from 12 to 39.
        const int top = (m_bTearOff ? m_rcTearOff.Height() : 0) + 2 * m_cyEdge + 1;
        m_rcDefault = CRect(m_rcGrid.left, top, m_rcGrid.right, top + m_nElementHeight + 1);
        m_rcGrid.OffsetRect(0, m_rcDefault.Height() + 2 * m_cyEdge);
    }
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Measured on the live window, because the captioned window has a larger frame than the
    // dropped one.
    const CSize nonClient(window.Width() - client.Width(), window.Height() - client.Height());
    // Adding the grid's left edge repeats the left margin on the right-hand side.
    CSize size(nonClient.cx + m_rcGrid.right + m_rcGrid.left, nonClient.cy + m_rcGrid.bottom);
    if (!m_textItems.empty()) {
        // Two pixels high, for the dark and the light line that OnPaint draws in it.
        m_rcSeparator = CRect(m_rcGrid.left, m_rcGrid.bottom + m_cyEdge, m_rcGrid.right, m_rcGrid.bottom + m_cyEdge + 2);
        m_rcTextItems = CRect(m_rcGrid.left, m_rcSeparator.bottom + m_cyEdge, m_rcGrid.right,
                              m_rcSeparator.bottom + m_cyEdge + m_nElementHeight * static_cast<int>(m_textItems.size()));
        size.cy += m_cyEdge + 2;
        size.cy += m_rcTextItems.Height() + 2 * m_cyEdge;
    }
    m_rcWindow = CRect(topLeft, size);

    // Keep it on the screen; near the bottom it opens above the combo.
    const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // The right edge is corrected before the left one, so a popup wider than the screen still
    // shows its left side.
    if (m_rcWindow.right > screen.right)
        m_rcWindow.OffsetRect(screen.right - m_rcWindow.right, 0);
    if (m_rcWindow.left < 0)
        m_rcWindow.OffsetRect(-m_rcWindow.left, 0);
    if (m_rcWindow.bottom > screen.bottom) {
        CRect combo;
        if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd())
            m_pOwnerWnd->GetWindowRect(&combo);
        else
            combo = CRect(0, screen.bottom, 0, screen.bottom);
        // Puts the bottom on the combo's top: a popup 200 high over a combo at 1000 covers 800 to
        // 1000. Without a combo window it rests on the bottom of the screen.
        m_rcWindow.OffsetRect(0, combo.top - m_rcWindow.bottom);
    }
    PlaceWindow(m_rcWindow);
    Invalidate();
}

void CCoolComboPopup::PlaceWindow(const CRect& rect)
{
    // The window is placed by its frame; the client area lies inside it.
    CRect window, client;
    // The rectangle describes the whole window, while MoveWindow is given the place and size of
    // the client area. With a frame of 3 left and 25 above, a rectangle at (200, 100) is passed on
    // as (203, 125). The frame is measured on each call, so this serves both kinds of window.
    GetWindowRect(&window);
    GetClientRect(&client);
    CPoint clientOrigin(0, 0);
    ClientToScreen(&clientOrigin);
    const CPoint frame(clientOrigin.x - window.left, clientOrigin.y - window.top);
    MoveWindow(rect.left + frame.x, rect.top + frame.y, rect.Width() - (window.Width() - client.Width()),
               rect.Height() - (window.Height() - client.Height()), TRUE);
}

// Cells, text rows and the default entry share one number range, and the result is in client
// coordinates. A number that names no element gives an empty rectangle, which InvalidateElement
// and DrawElement take as nothing to do.
CRect CCoolComboPopup::GetElementRect(int item) const
{
    if (item == CC_DEFAULTITEM)
        return m_strDefaultText.IsEmpty() ? CRect() : m_rcDefault;
    if (item >= 0 && item < m_nItemCount) {
        // With 8 columns, cell 10 is column 2 of row 1, so 18 x 18 cells put it 36 right of and 18
        // below the grid's corner.
        const int column = item % m_nColumns, row = item / m_nColumns;
        const CPoint at(m_rcGrid.left + column * m_cell.cx, m_rcGrid.top + row * m_cell.cy);
        return CRect(at, m_cell);
    }
    const int text = item - CC_TEXTITEM;
    if (text >= 0 && text < static_cast<int>(m_textItems.size()))
        return CRect(m_rcTextItems.left, m_rcTextItems.top + text * m_nElementHeight, m_rcTextItems.right,
                     m_rcTextItems.top + (text + 1) * m_nElementHeight);
    return CRect();
}

// The inverse of GetElementRect, reading the same rectangles. The strip, the separator and the
// margins yield CC_NOITEM.
int CCoolComboPopup::HitTest(CPoint point) const
{
    if (!m_strDefaultText.IsEmpty() && m_rcDefault.PtInRect(point))
        return CC_DEFAULTITEM;
    if (m_rcGrid.PtInRect(point) && m_cell.cx > 0 && m_cell.cy > 0) {
        const int column = (point.x - m_rcGrid.left) / m_cell.cx;
        const int row = (point.y - m_rcGrid.top) / m_cell.cy;
        const int index = row * m_nColumns + column;
        // The grid rectangle also covers the unused end of the last row and one edge below it.
        // With 20 cells in 8 columns, row 2, column 5 gives 21 and is no cell.
        if (column < m_nColumns && index < m_nItemCount)
            return index;
        return CC_NOITEM;
    }
    if (!m_textItems.empty() && m_rcTextItems.PtInRect(point) && m_nElementHeight > 0) {
        const int text = (point.y - m_rcTextItems.top) / m_nElementHeight;
        if (text < static_cast<int>(m_textItems.size()))
            return CC_TEXTITEM + text;
    }
    return CC_NOITEM;
}

// Holds copies of rectangles and texts, so it must run after each Layout. Cells beyond the end of
// the tip list get no tip.
void CCoolComboPopup::CreateToolTips()
{
    HideToolTip();
    m_tools.clear();
    if (m_bTearOff)
        m_tools.push_back({m_rcTearOff, m_strTearOffTip});
    if (!m_strDefaultText.IsEmpty())
        m_tools.push_back({m_rcDefault, m_strDefaultText});
    for (int i = 0; i < m_nItemCount && i < static_cast<int>(m_toolTips.size()); ++i)
        m_tools.push_back({GetElementRect(i), m_toolTips[static_cast<size_t>(i)]});
    for (size_t i = 0; i < m_textItems.size(); ++i)
        m_tools.push_back({GetElementRect(CC_TEXTITEM + static_cast<int>(i)), m_textItems[i]});
}

CString CCoolComboPopup::GetToolTipText(CPoint point) const
{
    for (const Tool& tool : m_tools)
        if (tool.rect.PtInRect(point))
            return tool.text;
    return CString();
}

CWnd* CCoolComboPopup::GetToolTipWindow() const { return m_pTip && m_pTip->GetSafeHwnd() ? m_pTip.get() : nullptr; }

void CCoolComboPopup::RelayToolTip(UINT message, CPoint point)
{
    if (message != WM_MOUSEMOVE) {
        HideToolTip(); // a click or a key ends the tip
        return;
    }
    int tool = -1;
    for (size_t i = 0; i < m_tools.size() && tool < 0; ++i)
        if (m_tools[i].rect.PtInRect(point))
            tool = static_cast<int>(i);
    // Mouse moves inside the same element stop here; otherwise each one would move the tip or
    // restart its delay.
    if (tool == m_nTipTool)
        return;
    // Remembered even when the element has an empty text, so that further moves over it do
    // nothing.
    m_nTipTool = tool;
    if (tool < 0 || m_tools[static_cast<size_t>(tool)].text.IsEmpty()) {
        if (m_pTip)
            m_pTip->Hide();
        return;
    }
    if (!m_pTip)
        m_pTip = std::make_unique<CTipWindow>();
    CPoint at = point;
    ClientToScreen(&at);
    m_pTip->Show(m_tools[static_cast<size_t>(tool)].text, at, &m_font);
}

void CCoolComboPopup::HideToolTip()
{
    // Forgetting the element lets the next mouse move over it bring the tip back.
    m_nTipTool = -1;
    if (m_pTip)
        m_pTip->Hide();
}

// Cells without a command, and numbers outside the grid, count as enabled. Otherwise the installed
// query decides, and without one the main window's update handlers do. Painting asks twice for a
// cell, in DrawElement and in DrawItem, so the answer should be cheap and free of side effects.
BOOL CCoolComboPopup::IsCellEnabled(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_commandIds.size()) || m_commandIds[static_cast<size_t>(index)] == 0)
        return TRUE;
    const UINT id = m_commandIds[static_cast<size_t>(index)];
    if (StateQuery())
        return StateQuery()(id) != 0;
    CWnd* main = AfxGetMainWnd();
    if (!main)
        return TRUE;
    CCellStateUI state;
    state.m_nID = id;
    // FALSE: a command without a handler is not disabled for that reason.
    state.DoUpdate(main, FALSE);
    return state.enabled != 0;
}

// --- Notifications ---------------------------------------------------------------------

LRESULT CCoolComboPopup::SendNotify(UINT code, int item)
{
    // Nothing goes to a combo whose window is gone.
    if (!m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd())
        return 0;
    // The record can live on the stack because SendMessage returns only after the owner has
    // handled it. A receiver must copy what it wants to keep.
    NMCOOLCOMBO record;
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = m_nNotifyId;
    record.hdr.code = code;
    record.iItem = item;
    return m_pOwnerWnd->SendMessage(WM_NOTIFY, m_nNotifyId, reinterpret_cast<LPARAM>(&record));
}

void CCoolComboPopup::NotifyDropDown() { SendNotify(CCN_DROPDOWN, 0); }
void CCoolComboPopup::NotifyCloseUp() { SendNotify(CCN_CLOSEUP, 0); }
void CCoolComboPopup::NotifyDefaultSel() { SendNotify(CCN_DEFAULTSEL, 0); }
// The index counts from 0 within the text rows; ClosePopup has already taken CC_TEXTITEM off.
void CCoolComboPopup::NotifyCustomSel(int index) { SendNotify(CCN_CUSTOMSEL, index); }
void CCoolComboPopup::NotifySelEndCancel() { SendNotify(CCN_SELENDCANCEL, 0); }
void CCoolComboPopup::NotifySelChange(int index) { SendNotify(CCN_SELCHANGE, index); }

// Choosing a disabled cell sends no CCN_SELENDOK. A dropped popup still closes, so the owner then
// hears only CCN_CLOSEUP.
void CCoolComboPopup::NotifySelEndOK(int index)
{
    if (IsCellEnabled(index))
        SendNotify(CCN_SELENDOK, index);
}

// --- Choosing ----------------------------------------------------------------------------

void CCoolComboPopup::InvalidateElement(int item)
{
    const CRect rect = GetElementRect(item);
    if (!rect.IsRectEmpty() && GetSafeHwnd())
        InvalidateRect(&rect, FALSE);
}

void CCoolComboPopup::ChangeHot(int item)
{
    // Without this test each mouse move inside an element would repaint it and notify the owner
    // again.
    if (item == m_nHot)
        return;
    const int old = m_nHot;
    m_nHot = item;
    InvalidateElement(old);
    InvalidateElement(item);
    // Only cells are announced while the hot element moves; the default entry and the text rows
    // are reported when chosen.
    if (item >= 0 && item < m_nItemCount)
        NotifySelChange(item);
}

void CCoolComboPopup::SetCurSel(int item)
{
    if (item == m_nSelection)
        return;
    const int old = m_nSelection;
    m_nSelection = item;
    InvalidateElement(old);
    InvalidateElement(item);
}

void CCoolComboPopup::ClosePopup(UINT code)
{
    if (!m_bTornOff) {
        // Closing can re-enter: the window loses the focus while it is destroyed, and OnKillFocus
        // calls back here. The flag, set before anything is sent, keeps the owner from getting a
        // second result. A torn-off popup skips it, since it reports one choice after another.
        if (m_bClosing)
            return;
        m_bClosing = TRUE;
        ReleaseCapture();
    }
    // Enter or a click with no hot element ends as a cancel.
    if (code != CCN_SELENDOK || m_nHot == CC_NOITEM) {
        NotifySelEndCancel();
    } else {
        // The default entry is tested first, then the text rows, and what remains is a cell. Text
        // row 2 arrives as CC_TEXTITEM + 2 and is reported as 2.
        const int chosen = m_nHot;
        SetCurSel(chosen);
        if (chosen == CC_DEFAULTITEM)
            NotifyDefaultSel();
        else if (chosen >= CC_TEXTITEM)
            NotifyCustomSel(chosen - CC_TEXTITEM);
        else
            NotifySelEndOK(chosen);
    }
    // The destruction deletes this object: nothing may follow it.
    if (!m_bTornOff && GetSafeHwnd())
        DestroyWindow();
}

void CCoolComboPopup::TearOff()
{
    ReleaseCapture();
    CRect rect;
    GetWindowRect(&rect);
    // Must be set before DestroyWindow: it stops OnKillFocus from closing, OnDestroy from
    // reporting a close-up and PostNcDestroy from deleting this object, which is still needed
    // below.
    m_bRecreating = TRUE;
    DestroyWindow();
    // These have to change before the new Layout, which then leaves out the strip.
    m_bTearOff = FALSE;
    m_bTearOffPressed = FALSE;
    m_bTornOff = TRUE;
    m_nHot = CC_NOITEM;
    if (CreatePopupWindow(rect, TRUE)) {
        // The dropped window's corner is kept, but the size is worked out again because the
        // caption needs room.
        Layout(rect.TopLeft());
        CreateToolTips();
        // The button is still down: the new window follows the mouse from here.
        SendMessage(kNcLButtonDown, kHitCaption,
                    MAKELPARAM(static_cast<WORD>(m_rcWindow.left), static_cast<WORD>(m_rcWindow.top)));
    }
    // From here on, destroying the window deletes the object again.
    m_bRecreating = FALSE;
    SendNotify(CCN_TEAROFF, 0);
}

// --- Messages ------------------------------------------------------------------------------

LRESULT CCoolComboPopup::OnNcLButtonDown(WPARAM hitTest, LPARAM screenPoint)
{
    if (hitTest != kHitCaption || !GetSafeHwnd())
        return Default();
    HideToolTip();
    CRect window;
    GetWindowRect(&window);
    // The move is measured from this press and this corner. Pressed at (110, 205) on a window at
    // (100, 200), a mouse at (150, 225) puts the window at (140, 220). After a tear-off the press
    // point passed in is the window's own corner, so the corner follows the mouse.
    m_ptMoveStart = CPoint(GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint));
    m_ptMoveOrigin = window.TopLeft();
    m_bMoving = TRUE;
    // Moves and the release must arrive even when the mouse runs ahead of the window.
    SetCapture();
    return 0;
}

void CCoolComboPopup::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bMoving) {
        // A button released where the window did not hear it ends the move too.
        if (!(flags & MK_LBUTTON)) {
            m_bMoving = FALSE;
            ReleaseCapture();
            return;
        }
        // Client coordinates shift with the window being moved; screen coordinates do not.
        CPoint screen = point;
        ClientToScreen(&screen);
        CRect window;
        GetWindowRect(&window);
        // Works from the starting corner instead of adding up steps, so errors cannot accumulate.
        window.OffsetRect(m_ptMoveOrigin + (screen - m_ptMoveStart) - window.TopLeft());
        PlaceWindow(window);
        return;
    }
    RelayToolTip(WM_MOUSEMOVE, point);
    if (m_bTearOffPressed) {
        // Pressing the strip alone tears nothing off; the mouse has to leave it with the button
        // held. TearOff replaces the window, so the point is of no use afterwards.
        if (!m_rcTearOff.PtInRect(point))
            TearOff();
        return;
    }
    // A point on no element gives CC_NOITEM and so clears the hot one.
    ChangeHot(HitTest(point));
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        if (GetCapture() != this)
            SetCapture();
    } else if (m_bTornOff && GetCapture() == this) {
        // A dropped popup keeps the mouse so that a click outside ends it.
        ReleaseCapture();
    }
}

void CCoolComboPopup::OnLButtonDown(UINT, CPoint point)
{
    RelayToolTip(WM_LBUTTONDOWN, point);
    // The press only arms the tear-off; choosing waits for the release.
    if (m_bTearOff && m_rcTearOff.PtInRect(point))
        m_bTearOffPressed = TRUE;
}

void CCoolComboPopup::OnLButtonUp(UINT, CPoint point)
{
    RelayToolTip(WM_LBUTTONUP, point);
    if (m_bMoving) {
        // The release ends the move, and chooses nothing.
        m_bMoving = FALSE;
        ReleaseCapture();
        return;
    }
    m_bTearOffPressed = FALSE;
    CRect client;
    GetClientRect(&client);
    // Must stay the last statement, as a dropped popup may be deleted inside it.
    ClosePopup(client.PtInRect(point) ? CCN_SELENDOK : CCN_SELENDCANCEL);
}

// Works out where an arrow key leads without changing anything. The order is default entry, cells,
// text rows, and the ends join up; groups that are empty are passed over by way of the values
// below.
int CCoolComboPopup::KeyTarget(UINT key) const
{
    const int n = m_nItemCount, columns = m_nColumns;
    const int texts = static_cast<int>(m_textItems.size());
    const bool hasDefault = !m_strDefaultText.IsEmpty();
    const int firstCell = n > 0 ? 0 : CC_NOITEM;
    const int lastCell = n > 0 ? n - 1 : CC_NOITEM;
    // With 20 cells in 8 columns this is 2 * 8 = 16.
    const int lastRowStart = n > 0 ? (m_nRows - 1) * columns : CC_NOITEM;
    const int firstText = texts ? CC_TEXTITEM : CC_NOITEM;
    const int lastText = texts ? CC_TEXTITEM + texts - 1 : CC_NOITEM;
    const int wrapToTop = hasDefault ? CC_DEFAULTITEM : firstCell;
    const int hot = m_nHot;
    const bool onCell = hot >= 0 && hot < n;
    const bool onText = hot >= CC_TEXTITEM && hot < CC_TEXTITEM + texts;
    const int text = hot - CC_TEXTITEM;
    switch (key) {
    // In 20 cells of 8 columns, 10 leads to 18. From 13 the target 21 does not exist, so it goes
    // to the first text row, or back to the top without one.
    case kVkDown:
        if (onCell)
            return hot + columns < n ? hot + columns : (texts ? firstText : wrapToTop);
        if (onText)
            return text + 1 < texts ? hot + 1 : wrapToTop;
        return firstCell;
    // Cell 10 leads to 2. From the first row it goes to the default entry, else to the last text
    // row, else to the start of the last row; the column is not kept when wrapping.
    case kVkUp:
        if (onCell)
            return hot >= columns ? hot - columns : (hasDefault ? CC_DEFAULTITEM : texts ? lastText : lastRowStart);
        if (onText)
            return text > 0 ? hot - 1 : lastRowStart;
        return texts ? lastText : lastRowStart;
    case kVkRight:
        if (onCell) {
            if (hot + 1 < n)
                return hot + 1;
            if (texts)
                return firstText;
            if (hasDefault)
                return CC_DEFAULTITEM;
            return n % columns ? lastRowStart : firstCell;
        }
        if (onText)
            return text + 1 < texts ? hot + 1 : wrapToTop;
        return firstCell;
    case kVkLeft:
        if (onCell) {
            if (hot > 0)
                return hot - 1;
            return hasDefault ? CC_DEFAULTITEM : (texts ? lastText : lastCell);
        }
        if (onText)
            return text > 0 ? hot - 1 : lastCell;
        return texts ? lastText : lastCell;
    default:
        return hot;
    }
}

void CCoolComboPopup::OnKeyDown(UINT ch, UINT, UINT)
{
    HideToolTip();
    switch (ch) {
    case kVkDown:
    case kVkUp:
    case kVkRight:
    case kVkLeft:
        ChangeHot(KeyTarget(ch));
        return;
    case kVkReturn:
        // The object may be gone after this call, so the handler returns at once; Escape does the
        // same.
        ClosePopup(CCN_SELENDOK);
        return;
    case kVkEscape:
        ClosePopup(CCN_SELENDCANCEL);
        return;
    default:
        Default();
    }
}

void CCoolComboPopup::OnKillFocus(CWnd*)
{
    // A torn-off popup outlives the loss of focus, and during TearOff the loss comes from
    // replacing the window.
    if (!m_bTornOff && !m_bRecreating)
        ClosePopup(CCN_SELENDCANCEL);
}

void CCoolComboPopup::OnDestroy()
{
    m_bMoving = FALSE;
    // The tip was created without a parent, so it does not go away with the popup's window. Its
    // object stays, and Show makes a new window when needed.
    if (m_pTip && m_pTip->GetSafeHwnd())
        m_pTip->DestroyWindow();
    m_nTipTool = -1;
    // Sent before the object is deleted in PostNcDestroy, so this is the owner's moment to drop
    // its pointer to the popup.
    if (!m_bRecreating)
        NotifyCloseUp();
}

// The object owns itself: the end of its window is the end of the object, except while TearOff
// swaps windows.
void CCoolComboPopup::PostNcDestroy()
{
    if (!m_bRecreating)
        delete this;
}

// --- Painting ------------------------------------------------------------------------------

void CCoolComboPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (m_bTearOff)
        dc.FillSolidRect(&m_rcTearOff, GetSysColor(COLOR_HIGHLIGHT));
    CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
    if (!m_strDefaultText.IsEmpty())
        DrawElement(&dc, CC_DEFAULTITEM);
    for (int i = 0; i < m_nItemCount; ++i)
        DrawElement(&dc, i);
    if (!m_textItems.empty()) {
        const CRect& s = m_rcSeparator;
        // A dark line above a light one gives the look of an engraved groove.
        dc.FillSolidRect(s.left, s.top, s.Width(), 1, GetSysColor(COLOR_3DSHADOW));
        dc.FillSolidRect(s.left, s.top + 1, s.Width(), 1, GetSysColor(COLOR_3DHILIGHT));
        for (size_t i = 0; i < m_textItems.size(); ++i)
            DrawElement(&dc, CC_TEXTITEM + static_cast<int>(i));
    }
    if (old)
        dc.SelectObject(old);
    // Drawn last so that neither the background nor an element covers the edge.
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

void CCoolComboPopup::DrawElement(CDC* dc, int item)
{
    CRect rect = GetElementRect(item);
    if (rect.IsRectEmpty())
        return;
    const bool cell = item >= 0 && item < m_nItemCount;
    const bool selected = item == m_nSelection;
    const bool hot = item == m_nHot;
    // A disabled cell gets no fill or frame, so it shows no hot or selected look.
    if (!cell || IsCellEnabled(item)) {
        dc->FillSolidRect(&rect, GetSysColor(selected && !hot ? COLOR_3DLIGHT : COLOR_BTNFACE));
        // Dark on top and left looks pressed in, for the selection; the reverse looks raised, for
        // the hot element. An element that is both looks pressed in, without the lighter fill.
        if (selected)
            dc->Draw3dRect(&rect, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
        else if (hot)
            dc->Draw3dRect(&rect, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    }
    if (cell) {
        CRect inner = rect;
        // Keeps the picture off the frame: an 18 x 18 cell leaves 16 x 16.
        inner.DeflateRect(1, 1);
        DrawItem(dc, item, inner);
        return;
    }
    // GetElementRect gave a non-empty rectangle and cells are done, so the item is the default
    // entry or a valid text row.
    const CString& caption = item == CC_DEFAULTITEM ? m_strDefaultText : m_textItems[static_cast<size_t>(item - CC_TEXTITEM)];
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF colour = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CRect text = rect;
    dc->DrawText(caption, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    dc->SetTextColor(colour);
    dc->SetBkMode(mode);
    if (item == CC_DEFAULTITEM) {
        CRect inset = rect;
        inset.DeflateRect(m_cxEdge + 1, m_cyEdge + 1);
        CBrush shadow(GetSysColor(COLOR_3DSHADOW));
        dc->FrameRect(&inset, &shadow);
    }
}

void CCoolComboPopup::DrawItem(CDC* dc, int index, const CRect& rect)
{
    const bool enabled = IsCellEnabled(index) != FALSE;
    // The cell number is also the image number, so cells beyond the last image get the crossed box
    // below.
    if (m_pImages && index < m_pImages->GetImageCount()) {
        const CPoint at(rect.left + (rect.Width() - m_imageSize.cx) / 2, rect.top + (rect.Height() - m_imageSize.cy) / 2);
        if (enabled)
            m_pImages->Draw(dc, index, at, ILD_TRANSPARENT);
        else
            DrawEmbossed(dc, m_pImages, index, at);
        return;
    }
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(enabled ? RGB(255, 255, 255) : RGB(192, 192, 192));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(&rect);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    dc->MoveTo(rect.right - 1, rect.top);
    dc->LineTo(rect.left, rect.bottom - 1);
    // The old objects go back before the local pen and brush are destroyed, as the device context
    // lives on.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CCoolComboPopup::DrawEmbossed(CDC* dc, CImageList* list, int image, CPoint point)
{
    int cx = 0, cy = 0;
    if (!list || !list->GetIconSize(&cx, &cy) || cx <= 0 || cy <= 0)
        return;
    // The picture on white: every pixel that is not white belongs to the
    // shape, painted in the highlight colour one pixel down and right, then
    // in the shadow colour in place.
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    // With 32 bits per pixel white is stored exactly, so the comparison below does not depend on
    // the screen's colour depth.
    bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    list->Draw(&memory, image, CPoint(0, 0), ILD_TRANSPARENT);
    std::vector<bool> shape(static_cast<size_t>(cx * cy));
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            shape[static_cast<size_t>(y * cx + x)] = memory.GetPixel(x, y) != RGB(255, 255, 255);
    // Takes the bitmap out of the memory context before both are destroyed.
    memory.SelectObject(old);
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), dark = GetSysColor(COLOR_3DSHADOW);
    // The shadow pass covers the highlight where they overlap, leaving light only along the lower
    // right rims. For a point of (10, 10), shape pixel (3, 4) is painted light at (14, 15) and
    // dark at (13, 14). The highlight can reach one pixel beyond the image.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                if (shape[static_cast<size_t>(y * cx + x)])
                    dc->SetPixel(point.x + x + (pass == 0), point.y + y + (pass == 0), pass == 0 ? light : dark);
}
