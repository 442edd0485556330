#include "platform/ui/ControlBars.h"

#include "platform/ui/DC.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/Resources.h"

#include <QWidget>

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Every live bar, for the idle update.
std::set<CControlBar*>& LiveBars()
{
    static std::set<CControlBar*> bars;
    return bars;
}

// The part of a command's string before (prompt) or after (tip) its "\n".
bool CommandStringPart(UINT id, bool tip, CString& text)
{
    CString whole;
    if (id == 0 || !AfxLoadString(id, whole))
        return false;
    const int newline = whole.Find('\n');
    if (tip)
        text = newline < 0 ? CString() : whole.Mid(newline + 1);
    else
        text = newline < 0 ? whole : whole.Left(newline);
    return !text.IsEmpty();
}

constexpr int kSeparatorWidth = 8;
constexpr int kStatusHeight = 20;
constexpr int kPaneGap = 2;     // between two panes
constexpr int kPaneMargin = 3;  // between a pane's frame and its text

} // namespace

// --- CControlBar ----------------------------------------------------------------------------

CControlBar::CControlBar() { LiveBars().insert(this); }

CControlBar::~CControlBar()
{
    LiveBars().erase(this);
    delete m_pDockContext;
}

BOOL CControlBar::IsHorizontal() const
{
    return (m_dwBarStyle & CBRS_ORIENT_HORZ) || !(m_dwBarStyle & CBRS_ORIENT_VERT);
}

BOOL CControlBar::IsVisible() const { return m_pWidget && !m_pWidget->isHidden(); }

int CControlBar::GetCount() const { return ItemCount(); }

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    CSize size(0, 0);
    if (stretch && m_pParent) {
        CRect parent;
        m_pParent->GetClientRect(&parent);
        if (horz)
            size.cx = parent.Width();
        else
            size.cy = parent.Height();
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

CWnd* CControlBar::CommandTarget() const { return GetOwner(); }

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    if (!parent || !parent->GetSafeHwnd())
        return FALSE;
    m_dwBarStyle = style & CBRS_ALL;
    if (!CWnd::CreateEx(0, "", "", (style & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // A first place in the parent; the frame lays its bars out again later.
    const BOOL horz = IsHorizontal();
    const CSize size = CalcFixedLayout(TRUE, horz);
    CRect client;
    parent->GetClientRect(&client);
    if (horz)
        MoveWindow(0, (m_dwBarStyle & CBRS_ALIGN_BOTTOM) ? client.bottom - size.cy : 0, size.cx, size.cy);
    else
        MoveWindow((m_dwBarStyle & CBRS_ALIGN_RIGHT) ? client.right - size.cx : 0, 0, size.cx, size.cy);
    return TRUE;
}

LRESULT CControlBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZEPARENT) {
        if (auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam))
            PlaceInLayout(*layout);
        return 0;
    }
    if (message == WM_IDLEUPDATECMDUI) {
        if (IsVisible())
            if (CWnd* target = CommandTarget())
                OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CControlBar::PlaceInLayout(AFX_SIZEPARENTPARAMS& layout)
{
    const BOOL horz = IsHorizontal();
    CRect free(layout.rect);
    CSize size = (m_dwBarStyle & CBRS_SIZE_DYNAMIC)
                     ? CalcDynamicLayout(-1, (layout.bStretch ? DWORD{LM_STRETCH} : 0u) | (horz ? DWORD{LM_HORZ | LM_HORZDOCK} : DWORD{LM_VERTDOCK}))
                     : CalcFixedLayout(layout.bStretch, horz);
    size.cx = std::clamp<LONG>(size.cx, 0, std::max<LONG>(0, free.Width()));
    size.cy = std::clamp<LONG>(size.cy, 0, std::max<LONG>(0, free.Height()));
    CRect place(free);
    if (horz) {
        if (!layout.bStretch)
            place.right = place.left + size.cx;
        if (m_dwBarStyle & CBRS_ALIGN_BOTTOM) {
            place.top = place.bottom - size.cy;
            free.bottom -= size.cy;
        } else {
            place.bottom = place.top + size.cy;
            free.top += size.cy;
        }
    } else {
        if (!layout.bStretch)
            place.bottom = place.top + size.cy;
        if (m_dwBarStyle & CBRS_ALIGN_RIGHT) {
            place.left = place.right - size.cx;
            free.right -= size.cx;
        } else {
            place.right = place.left + size.cx;
            free.left += size.cx;
        }
    }
    MoveWindow(place);
    layout.rect = free;
}

void AfxIdleUpdateControlBars(CWnd* topLevel)
{
    // A handler may create or destroy bars: work on a copy, checking each is still alive.
    const std::vector<CControlBar*> bars(LiveBars().begin(), LiveBars().end());
    for (CControlBar* bar : bars) {
        if (!LiveBars().count(bar) || !bar->GetSafeHwnd())
            continue;
        if (topLevel && bar->GetTopLevelParent() != topLevel)
            continue;
        bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }
}

// --- CToolBar -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect borders, UINT id)
{
    SetBorders(borders.left, borders.top, borders.right, borders.bottom);
    return CreateBar(parent, style, id);
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    Invalidate();
}

void CToolBar::SetHeight(int height)
{
    m_sizeButton.cy = std::max(0, height - m_cyTopBorder - m_cyBottomBorder);
    Invalidate();
}

BOOL CToolBar::LoadBitmap(UINT id)
{
    CImageList images;
    if (!images.Create(id, m_sizeImage.cx, 0, RGB(192, 192, 192)))
        return FALSE;
    m_images.DeleteImageList();
    m_images.Attach(images.Detach());
    Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR name)
{
    const auto value = reinterpret_cast<UINT_PTR>(name);
    // Only numbered resources exist; a name string is no number.
    return value <= 0xFFFF ? LoadToolBar(static_cast<UINT>(value)) : FALSE;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    const ToolBarTemplate* bar = AfxFindToolBarTemplate(id);
    if (!bar)
        return FALSE;
    const CSize oldImage = m_sizeImage;
    m_sizeImage = CSize(bar->cx, bar->cy);
    if (!LoadBitmap(id)) {
        m_sizeImage = oldImage;
        return FALSE;
    }
    // The button keeps its frame around the new image size.
    m_sizeButton = CSize(bar->cx + 7, bar->cy + 7);
    std::vector<Button> buttons;
    int next = 0;
    for (const auto& item : bar->items) {
        if (item.id == 0) {
            buttons.push_back(Button{0, TBBS_SEPARATOR, kSeparatorWidth});
        } else {
            const int image = item.image >= 0 ? item.image : next;
            buttons.push_back(Button{item.id, TBBS_BUTTON, image});
            next = image + 1;
        }
    }
    m_buttons = std::move(buttons);
    m_pressed = m_hover = -1;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    if (count < 0)
        return FALSE;
    std::vector<Button> buttons;
    buttons.reserve(static_cast<size_t>(count));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        const UINT id = ids ? ids[i] : ID_SEPARATOR;
        if (id == ID_SEPARATOR)
            buttons.push_back(Button{0, TBBS_SEPARATOR, kSeparatorWidth});
        else
            buttons.push_back(Button{id, TBBS_BUTTON, image++});
    }
    m_buttons = std::move(buttons);
    m_pressed = m_hover = -1;
    Invalidate();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int index) const
{
    // A separator may carry a command: the place of a control set into the bar.
    return index >= 0 && index < ItemCount() ? m_buttons[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

void CToolBar::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    const std::vector<CRect> rects = Layout(IsHorizontal());
    *rect = index >= 0 && index < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(index)] : CRect(0, 0, 0, 0);
}

UINT CToolBar::GetButtonStyle(int index) const
{
    return index >= 0 && index < ItemCount() ? m_buttons[static_cast<size_t>(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= ItemCount())
        return;
    Button& button = m_buttons[static_cast<size_t>(index)];
    const bool wasSeparator = button.style & TBBS_SEPARATOR;
    // A button becoming a separator takes the usual gap; one leaving it its image index is left as it was set.
    if ((style & TBBS_SEPARATOR) && !wasSeparator)
        button.image = kSeparatorWidth;
    if (button.style != style) {
        button.style = style;
        Invalidate();
    }
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    if (index < 0 || index >= ItemCount()) {
        id = 0, style = 0, image = 0;
        return;
    }
    const Button& button = m_buttons[static_cast<size_t>(index)];
    id = button.id;
    style = button.style;
    image = button.image;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    if (index < 0 || index >= ItemCount())
        return;
    m_buttons[static_cast<size_t>(index)] = Button{id, style, image};
    Invalidate();
}

BOOL CToolBar::GetCommandTip(UINT id, CString& tip) { return CommandStringPart(id, true, tip); }

std::vector<CRect> CToolBar::Layout(BOOL horz) const
{
    std::vector<CRect> rects;
    rects.reserve(m_buttons.size());
    int x = m_cxLeftBorder, y = m_cyTopBorder;
    for (const Button& button : m_buttons) {
        if (button.style & TBBS_HIDDEN) {
            rects.emplace_back(x, y, x, y);
            continue;
        }
        const bool separator = button.style & TBBS_SEPARATOR;
        const int extent = separator ? std::max(0, button.image) : (horz ? m_sizeButton.cx : m_sizeButton.cy);
        if (horz) {
            rects.emplace_back(x, y, x + extent, y + m_sizeButton.cy);
            x += extent;
        } else {
            rects.emplace_back(x, y, x + m_sizeButton.cx, y + extent);
            y += extent;
        }
    }
    return rects;
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    const std::vector<CRect> rects = Layout(horz);
    CSize size(m_cxLeftBorder + m_cxRightBorder, m_cyTopBorder + m_cyBottomBorder);
    if (horz) {
        size.cx += rects.empty() ? 0 : rects.back().right - m_cxLeftBorder;
        size.cy += m_sizeButton.cy;
    } else {
        size.cx += m_sizeButton.cx;
        size.cy += rects.empty() ? 0 : rects.back().bottom - m_cyTopBorder;
    }
    const CSize whole = CControlBar::CalcFixedLayout(stretch, horz);
    if (horz)
        size.cx = std::max(size.cx, whole.cx);
    else
        size.cy = std::max(size.cy, whole.cy);
    return size;
}

int CToolBar::HitTest(CPoint point) const
{
    const std::vector<CRect> rects = Layout(IsHorizontal());
    for (size_t i = 0; i < rects.size(); ++i)
        if (!(m_buttons[i].style & (TBBS_SEPARATOR | TBBS_HIDDEN)) && rects[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

namespace {

// The update of one tool bar button: enabling and checking change its style.
class CToolCmdUI : public CCmdUI {
public:
    explicit CToolCmdUI(CToolBar& bar) : m_bar(bar) {}
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!on)
            style = (style | TBBS_DISABLED) & ~TBBS_PRESSED;
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetCheck(int check) override
    {
        UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1)
            style |= TBBS_CHECKED;
        else if (check == 2)
            style |= TBBS_INDETERMINATE;
        // Only a check box shows a check.
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR) override {} // buttons show no text

private:
    CToolBar& m_bar;
};

} // namespace

void CToolBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state(*this);
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(ItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const int index = static_cast<int>(state.m_nIndex);
        if (index >= ItemCount())
            break; // a handler removed buttons
        if (GetButtonStyle(index) & TBBS_SEPARATOR)
            continue;
        state.m_nID = m_buttons[state.m_nIndex].id;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CToolBar::DrawButton(CDC& dc, int index, const CRect& rect)
{
    const Button& button = m_buttons[static_cast<size_t>(index)];
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const bool disabled = button.style & TBBS_DISABLED;
    const bool down = !disabled && ((button.style & (TBBS_CHECKED | TBBS_PRESSED)) || index == m_pressed);
    if (button.style & TBBS_SEPARATOR) {
        const int mid = rect.left + rect.Width() / 2;
        dc.FillSolidRect(mid - 1, rect.top + 2, 1, rect.Height() - 4, shadow);
        dc.FillSolidRect(mid, rect.top + 2, 1, rect.Height() - 4, light);
        return;
    }
    if ((button.style & TBBS_CHECKED) && index != m_pressed)
        dc.FillSolidRect(&rect, light); // a checked button shows a lighter face
    if (down)
        dc.Draw3dRect(&rect, shadow, light);
    else if (index == m_hover && !disabled)
        dc.Draw3dRect(&rect, light, shadow);
    const int shift = down ? 1 : 0;
    const CPoint at(rect.left + (rect.Width() - m_sizeImage.cx) / 2 + shift,
                    rect.top + (rect.Height() - m_sizeImage.cy) / 2 + shift);
    if (!m_images.GetSafeHandle() || button.image < 0 || button.image >= m_images.GetImageCount())
        return;
    if (!disabled) {
        m_images.Draw(&dc, button.image, at, ILD_TRANSPARENT);
        return;
    }
    if (HICON icon = m_images.ExtractIcon(button.image)) {
        dc.DrawState(at, m_sizeImage, icon, DST_ICON | DSS_DISABLED);
        DestroyIcon(icon);
    }
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const std::vector<CRect> rects = Layout(IsHorizontal());
    for (size_t i = 0; i < rects.size(); ++i)
        if (!(m_buttons[i].style & TBBS_HIDDEN))
            DrawButton(dc, static_cast<int>(i), rects[i]);
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index < 0 || (m_buttons[static_cast<size_t>(index)].style & TBBS_DISABLED))
        return;
    m_pressed = index;
    SetCapture();
    Invalidate();
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    const int pressed = m_pressed;
    if (pressed < 0)
        return;
    m_pressed = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
    // The command goes only when the button is released over itself.
    if (HitTest(point) != pressed || pressed >= ItemCount())
        return;
    Button& button = m_buttons[static_cast<size_t>(pressed)];
    if (button.style & TBBS_DISABLED)
        return;
    if (button.style & TBBS_CHECKBOX)
        button.style ^= TBBS_CHECKED;
    const UINT id = button.id;
    // Until the next update, the owner decides; the command takes the menu's route.
    AfxSendMenuCommand(CommandTarget(), id, 0);
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index == m_hover)
        return;
    m_hover = index;
    Invalidate();
    const UINT id = index >= 0 ? m_buttons[static_cast<size_t>(index)].id : 0;
    if (m_dwBarStyle & CBRS_TOOLTIPS) {
        CString tip;
        GetCommandTip(id, tip);
        if (m_pWidget) {
            const std::string utf8 = tip.ToUtf8();
            m_pWidget->setToolTip(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        }
    }
    // The prompt goes to the top-level frame, which owns the status bar.
    if (m_dwBarStyle & CBRS_FLYBY)
        if (CWnd* frame = GetTopLevelParent())
            frame->SendMessage(WM_SETMESSAGESTRING, index >= 0 ? id : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
}

// --- CStatusBar ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id); }

int CStatusBar::TextWidth(const CString& text) const
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return 0;
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    return dc.GetTextExtent(text).cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (count < 0 || (count > 0 && !ids))
        return FALSE;
    BOOL ok = TRUE;
    std::vector<Pane> panes;
    panes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            if (!AfxLoadString(pane.id, pane.text))
                ok = FALSE;
            pane.width = TextWidth(pane.text);
        } else if (i == 0) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
            pane.text = AfxLoadString(AFX_IDS_IDLEMESSAGE);
        }
        panes.push_back(std::move(pane));
    }
    m_panes = std::move(panes);
    m_nIDLastMessage = !m_panes.empty() && m_panes[0].id == ID_SEPARATOR ? static_cast<UINT>(AFX_IDS_IDLEMESSAGE) : 0U;
    Invalidate();
    return ok;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < ItemCount() ? m_panes[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

std::vector<CRect> CStatusBar::Layout() const
{
    CRect client(0, 0, 0, 0);
    if (m_pWidget)
        GetClientRect(&client);
    const int top = client.top + m_cyTopBorder, bottom = client.bottom - m_cyBottomBorder;
    // The stretching pane takes what the others leave; the first one that asks, only.
    int fixed = m_cxLeftBorder + m_cxRightBorder;
    int stretchIndex = -1;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        fixed += m_panes[i].width + 2 * kPaneMargin + (i ? kPaneGap : 0);
        if (stretchIndex < 0 && (m_panes[i].style & SBPS_STRETCH))
            stretchIndex = static_cast<int>(i);
    }
    const int extra = std::max(0, client.Width() - fixed);
    std::vector<CRect> rects;
    int x = client.left + m_cxLeftBorder;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (i)
            x += kPaneGap;
        const int width = m_panes[i].width + 2 * kPaneMargin + (static_cast<int>(i) == stretchIndex ? extra : 0);
        rects.emplace_back(x, top, x + width, bottom);
        x += width;
    }
    return rects;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    const std::vector<CRect> rects = Layout();
    *rect = index >= 0 && index < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(index)] : CRect(0, 0, 0, 0);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= ItemCount()) {
        id = 0, style = 0, width = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= ItemCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(0, width);
    Invalidate();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < ItemCount() ? m_panes[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= ItemCount() || m_panes[static_cast<size_t>(index)].style == style)
        return;
    m_panes[static_cast<size_t>(index)].style = style;
    Invalidate();
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update)
{
    if (index < 0 || index >= ItemCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    const CString value = text ? CString(text) : CString();
    if (pane.text == value)
        return TRUE;
    pane.text = value;
    if (update) {
        CRect rect;
        GetItemRect(index, &rect);
        InvalidateRect(&rect);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < ItemCount() ? m_panes[static_cast<size_t>(index)].text : CString();
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    CSize size = CControlBar::CalcFixedLayout(stretch, horz);
    size.cy = std::max<LONG>(size.cy, kStatusHeight + m_cyTopBorder + m_cyBottomBorder);
    return size;
}

LRESULT CStatusBar::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT previous = m_nIDLastMessage;
    const UINT id = static_cast<UINT>(wParam);
    CString text;
    if (id == AFX_IDS_IDLEMESSAGE)
        text = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    else if (id != 0)
        CommandStringPart(id, false, text);
    else if (lParam)
        text = reinterpret_cast<LPCTSTR>(lParam);
    m_nIDLastMessage = id;
    SetPaneText(0, text);
    return previous;
}

namespace {

// The update of one indicator pane: a disabled pane shows no text.
class CStatusCmdUI : public CCmdUI {
public:
    explicit CStatusCmdUI(CStatusBar& bar) : m_bar(bar) {}
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), on ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override
    {
        const UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR text) override { m_bar.SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar& m_bar;
};

} // namespace

void CStatusBar::OnUpdateCmdUI(CWnd* target, BOOL)
{
    CStatusCmdUI state(*this);
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(ItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax && static_cast<int>(state.m_nIndex) < ItemCount();
         ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].id;
        // Text panes belong to whoever sets their text.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // An indicator nobody updates keeps showing its text.
        state.DoUpdate(target, FALSE);
    }
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const std::vector<CRect> rects = Layout();
    for (size_t i = 0; i < rects.size(); ++i) {
        const Pane& pane = m_panes[i];
        CRect rect = rects[i];
        if (pane.style & SBPS_POPOUT)
            dc.Draw3dRect(&rect, light, shadow);
        else if (!(pane.style & SBPS_NOBORDERS))
            dc.Draw3dRect(&rect, shadow, light);
        if (pane.style & SBPS_DISABLED)
            continue;
        rect.DeflateRect(kPaneMargin, 0);
        CString text = pane.text;
        dc.DrawText(text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}
