// The explorer pane's owner-drawn tab bar and its tabs.

#include "workspace/views/PanneauExplorateur.h"

#include "platform/draw/BufferedDC.h"
#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The bar's font, as the original described it.
constexpr char kTabFontText[] = "-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif";
// These colours are fixed, while the page border is drawn with DrawEdge, which takes the system's
// colours.
const COLORREF kFace = RGB(192, 192, 192);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);

// LineTo leaves out its end pixel, so each segment stops one short of (x2, y2) and the next
// segment supplies that corner.
void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

} // namespace

// --- A tab ------------------------------------------------------------------------------------

CElementOnglet::CElementOnglet(CBarreOnglets* bar, const CString& text, DWORD value, HICON icon)
    : m_strText(text), m_pBar(bar), m_dwValue(value), m_hIcon(icon)
{
}

// Computed anew from the client area at each call; only m_nX and m_nWidth are stored, by the bar's
// layout. With a client 200 pixels high and tabs along the bottom, top is 200 - 24 - 1 = 175 and
// the tab ends at 199. Without a window the client counts as empty.
CRect CElementOnglet::GetRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_pBar && m_pBar->GetSafeHwnd())
        m_pBar->GetClientRect(&client);
    const int height = m_pBar ? m_pBar->GetTabHeight() : 0;
    const BOOL onTop = m_pBar && (m_pBar->GetTabStyle() & CBarreOnglets::kTabsOnTop);
    const int top = onTop ? client.top : client.bottom - height - 1;
    return CRect(m_nX, top, m_nX + m_nWidth, top + height);
}

// Only the two sides lose the margin; the height stays that of the tab. The content of a tab not
// selected sits 2 pixels lower, so the text shifts when the selection changes.
CRect CElementOnglet::GetContentRect(BOOL selected) const
{
    CRect content = GetRect();
    if (!selected)
        content.OffsetRect(0, 2);
    content.DeflateRect(CBarreOnglets::kMargin, 0);
    return content;
}

// With an icon, a text 40 pixels wide needs 6 + 40 + 3 + 16 = 65. DrawText then has 65 - 6 = 59
// pixels of content, of which DrawIcon takes 17, which leaves 42 for the text. An empty text
// without an icon still gets 11 pixels.
int CElementOnglet::Measure(CDC& dc)
{
    int width = 2 * CBarreOnglets::kMargin + dc.GetTextExtent(m_strText).cx;
    if (m_hIcon)
        width += CBarreOnglets::kMargin + CBarreOnglets::kIconSize;
    return std::max(width, CBarreOnglets::kMargin + 8);
}

void CElementOnglet::Draw(CDC& dc, BOOL selected, BOOL focused)
{
    DrawFrame(dc, selected);
    DrawText(dc, selected, selected && focused);
}

// One set of lines serves both positions: outer and inner are the rows of the two horizontal
// edges, and step points from the outer edge towards the page. For a bottom tab from 175 to 199, a
// selected one has outer 198 and inner 174, one not selected 196 and 176.
void CElementOnglet::DrawFrame(CDC& dc, BOOL selected)
{
    CRect r = GetRect();
    const BOOL onTop = m_pBar->GetTabStyle() & CBarreOnglets::kTabsOnTop;
    // The edge away from the page; a tab not selected stops 2 pixels short of it.
    int outer = onTop ? r.top : r.bottom - 1;
    if (!selected)
        outer += onTop ? 2 : -2;
    // The edge on the page's side: the selected tab covers the page's border there.
    const int inner = onTop ? r.bottom + (selected ? 1 : -1) : r.top + (selected ? -1 : 1);
    const int step = onTop ? 1 : -1;
    // In a client 200 pixels high the raised page edge takes rows 175 and 176. The fill starts at
    // row 174 and so wipes that edge out across the tab, which makes tab and page look like one
    // surface.
    if (selected && !onTop) {
        CBrush face(kFace);
        CRect fill(r.left, inner, r.right, outer);
        dc.FillRect(&fill, &face);
    }
    CPen white(PS_SOLID, 1, kWhite);
    CPen grey(PS_SOLID, 1, kShadow);
    CPen black(PS_SOLID, 1, kBlack);
    CPen* old = dc.SelectObject(&white);
    // Highlight: the left side, the corner cut by one diagonal step, the outer edge.
    Line(dc, r.left, inner, r.left, outer + step);
    Line(dc, r.left, outer + step, r.left + 1, outer);
    Line(dc, r.left + 1, outer, r.right - 2, outer);
    // Shadows on the right side: grey inside, black outside.
    dc.SelectObject(&grey);
    Line(dc, r.right - 2, outer + step, r.right - 2, inner);
    dc.SelectObject(&black);
    // The black diagonal mirrors the cut corner on the left, then runs down the tab's last column.
    Line(dc, r.right - 2, outer, r.right - 1, outer + step);
    Line(dc, r.right - 1, outer + step, r.right - 1, inner);
    // The three pens are locals, so none of them may still be selected in the DC when they are
    // destroyed on return.
    dc.SelectObject(old);
}

// Without an icon, or when the content is 16 pixels wide or less, nothing is drawn and the text
// starts at the left edge of the content. Otherwise it starts 16 + 3 / 2 = 17 pixels further on.
int CElementOnglet::DrawIcon(CDC& dc, BOOL selected)
{
    const CRect content = GetContentRect(selected);
    if (!m_hIcon || content.Width() <= CBarreOnglets::kIconSize)
        return content.left;
    // Drawn at 32 x 32 on the face colour, then shrunk to 16 x 16.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, 32, 32);
    CBitmap* oldBitmap = memory.SelectObject(&picture);
    // A new bitmap has undefined contents and the icon may have transparent parts, so the
    // background has to be filled first.
    CBrush face(kFace);
    CRect all(0, 0, 32, 32);
    memory.FillRect(&all, &face);
    memory.DrawIcon(0, 0, m_hIcon);
    const int y = content.top + (content.Height() - CBarreOnglets::kIconSize) / 2;
    dc.SetStretchBltMode(HALFTONE);
    dc.StretchBlt(content.left, y, CBarreOnglets::kIconSize, CBarreOnglets::kIconSize, &memory, 0, 0, 32, 32,
                  SRCCOPY);
    // The bitmap must leave the memory DC before both are destroyed.
    memory.SelectObject(oldBitmap);
    return content.left + CBarreOnglets::kIconSize + CBarreOnglets::kMargin / 2;
}

// "Dictionnaire" becomes "Dictionnair...", then "Dictionnai..." and so on down to "D...", after
// which the dots go one by one, then the "D". Each step shortens the string, so the loop ends even
// for a width of 0, with an empty result.
CString CElementOnglet::FitText(CDC& dc, const CString& text, int width)
{
    CString shown = text;
    int kept = text.GetLength();
    while (!shown.IsEmpty() && dc.GetTextExtent(shown).cx > width) {
        if (kept >= 2) {
            --kept;
            shown = text.Left(kept) + "...";
        } else {
            shown = shown.Left(shown.GetLength() - 1);
        }
    }
    return shown;
}

void CElementOnglet::DrawText(CDC& dc, BOOL selected, BOOL focused)
{
    CRect content = GetContentRect(selected);
    CRect text = content;
    text.left = DrawIcon(dc, selected);
    // A squeezed tab can have a negative content width: 4 pixels less 3 on each side gives -2. The
    // limit of 0 then makes FitText return an empty string.
    const CString shown = FitText(dc, m_strText, std::max(0, static_cast<int>(text.Width())));
    dc.SetTextColor(kBlack);
    // DT_NOPREFIX shows an "&" in a title as it is instead of underlining the next character.
    dc.DrawText(shown, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (focused) {
        content.DeflateRect(2, 2);
        dc.DrawFocusRect(&content);
    }
}

// --- The bar ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBarreOnglets, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

CBarreOnglets::CBarreOnglets() = default;

// The window has to go while the object can still handle its messages. A derived class's part is
// already destroyed here, so the virtual calls made during the removal of the tabs reach the bar's
// own versions.
CBarreOnglets::~CBarreOnglets()
{
    if (GetSafeHwnd())
        DestroyWindow();
    m_items.clear();
}

// The first thirteen fields must each be a number directly followed by a comma; an empty field or
// a missing one gives FALSE and leaves `font` zeroed. Whatever follows the thirteenth comma is the
// face, further commas included, cut to fit lfFaceName with its terminator.
BOOL CBarreOnglets::ParseFontText(const CString& text, LOGFONT& font)
{
    font = LOGFONT();
    const char* p = text;
    long numbers[13];
    for (long& number : numbers) {
        char* end = nullptr;
        number = std::strtol(p, &end, 10);
        if (end == p || *end != ',')
            return FALSE;
        p = end + 1;
    }
    font.lfHeight = numbers[0];
    font.lfWidth = numbers[1];
    font.lfEscapement = numbers[2];
    font.lfOrientation = numbers[3];
    font.lfWeight = numbers[4];
    font.lfItalic = static_cast<BYTE>(numbers[5]);
    font.lfUnderline = static_cast<BYTE>(numbers[6]);
    font.lfStrikeOut = static_cast<BYTE>(numbers[7]);
    font.lfCharSet = static_cast<BYTE>(numbers[8]);
    font.lfOutPrecision = static_cast<BYTE>(numbers[9]);
    font.lfClipPrecision = static_cast<BYTE>(numbers[10]);
    font.lfQuality = static_cast<BYTE>(numbers[11]);
    font.lfPitchAndFamily = static_cast<BYTE>(numbers[12]);
    const CString face(p);
    const int length = std::min(face.GetLength(), static_cast<int>(sizeof(font.lfFaceName)) - 1);
    std::copy_n(static_cast<const char*>(face), length, font.lfFaceName);
    font.lfFaceName[length] = '\0';
    return TRUE;
}

BOOL CBarreOnglets::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The two low bits are the bar's own and are masked out of the window style below, so they
    // never reach CreateEx.
    m_dwPosition = style & 3;
    if (m_dwPosition == 0)
        m_dwPosition = kTabsOnTop;
    const DWORD windowStyle = (style & ~DWORD{3}) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CreateEx(0, "", "", windowStyle, rect, parent, id))
        return FALSE;
    LOGFONT font;
    if (ParseFontText(kTabFontText, font) && m_font.CreateFontIndirect(&font))
        SetFont(&m_font, FALSE);
    // A size message during creation may already have laid out the tabs without the bar's font, so
    // they are measured again now that it exists.
    RecalcLayout();
    return TRUE;
}

// Tabs go from the last to the first while the window still exists, because RemoveItem lays out
// the rest each time. The selection ends at -1.
void CBarreOnglets::OnDestroy()
{
    while (!m_items.empty())
        RemoveItem(GetItemCount() - 1);
    CWnd::OnDestroy();
}

CElementOnglet* CBarreOnglets::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

CSize CBarreOnglets::GetItemExtent(int index) const
{
    if (const CElementOnglet* item = GetItem(index))
        return CSize(item->m_nWidth, GetTabHeight());
    int width = 0;
    for (const auto& item : m_items)
        width += item->m_nWidth;
    return CSize(width, GetTabHeight());
}

// Adding does not select: m_nSelected stays as it was, -1 for a bar that never had a selection.
int CBarreOnglets::AddItem(const CString& text, DWORD value, HICON icon)
{
    m_items.push_back(std::make_unique<CElementOnglet>(this, text, value, icon));
    RecalcLayout();
    if (GetSafeHwnd())
        Invalidate();
    return GetItemCount() - 1;
}

void CBarreOnglets::RemoveItem(int index)
{
    if (!GetItem(index))
        return;
    m_items.erase(m_items.begin() + index);
    // Keeps m_nSelected either -1 or a valid index; removing the last remaining tab gives -1.
    if (m_nSelected >= GetItemCount())
        m_nSelected = GetItemCount() - 1;
    RecalcLayout();
    if (GetSafeHwnd())
        Invalidate();
}

// For a client of 300 x 200 with tabs along the bottom this is (2, 2, 298, 174), just inside the
// raised edge OnPaint draws. In a window too low for the tab row the height becomes 0 instead of
// negative.
CRect CBarreOnglets::GetPageRect() const
{
    CRect page(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&page);
    page.DeflateRect(2, 2);
    if (m_dwPosition & kTabsOnTop)
        page.top += GetTabHeight();
    else
        page.bottom -= GetTabHeight();
    if (page.bottom < page.top)
        page.bottom = page.top;
    return page;
}

int CBarreOnglets::HitTest(CPoint point) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[static_cast<size_t>(i)]->HitTest(point))
            return i;
    return -1;
}

// Tabs that fit keep their measured widths. Otherwise all get an equal share and the last one
// takes the rest: three tabs in 100 pixels start at 1, 34 and 67, each 33 wide. DrawText then
// shortens the titles.
void CBarreOnglets::FitItems(int totalWidth, int clientWidth)
{
    if (totalWidth <= clientWidth || m_items.empty())
        return;
    const int count = GetItemCount();
    const int each = clientWidth / count;
    int x = 1;
    for (int i = 0; i < count; ++i) {
        CElementOnglet& item = *m_items[static_cast<size_t>(i)];
        item.m_nX = x;
        item.m_nWidth = i + 1 < count ? each : std::max(0, clientWidth - x);
        x += item.m_nWidth;
    }
}

// Null means that no font was selected, and RestoreDC then has nothing to put back.
CFont* CBarreOnglets::PrepareDC(CDC& dc)
{
    dc.SetBkMode(TRANSPARENT);
    return m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
}

void CBarreOnglets::RestoreDC(CDC& dc, CFont* oldFont)
{
    if (oldFont)
        dc.SelectObject(oldFont);
}

// Measures with the same font that OnPaint selects, otherwise the widths would not match the drawn
// text. Before the window exists there is nothing to measure with, so the tabs wait for the layout
// in Create.
void CBarreOnglets::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    CFont* old = PrepareDC(dc);
    int x = 1;
    for (const auto& item : m_items) {
        item->m_nWidth = item->Measure(dc);
        item->m_nX = x;
        x += item->m_nWidth;
    }
    RestoreDC(dc, old);
    CRect client;
    GetClientRect(&client);
    FitItems(x - 1, client.Width());
}

void CBarreOnglets::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
    Invalidate();
}

void CBarreOnglets::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Declared after `paint`, so it is destroyed first, while the paint DC it was built on is
    // still open.
    CBufferedDC dc(&paint);
    CFont* old = PrepareDC(dc);
    CBrush face(kFace);
    dc.FillRect(&client, &face);
    // The page area reaches one pixel under the tabs' row.
    CRect page = client;
    if (m_dwPosition & kTabsOnTop)
        page.top += GetTabHeight() - 1;
    else
        page.bottom -= GetTabHeight() - 1;
    dc.DrawEdge(&page, EDGE_RAISED, BF_RECT);
    const BOOL focused = HasFocus();
    // The selected tab last, so that it covers the page border it joins.
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != m_nSelected)
            m_items[static_cast<size_t>(i)]->Draw(dc, FALSE, focused);
    if (CElementOnglet* selected = GetItem(m_nSelected))
        selected->Draw(dc, TRUE, focused);
    RestoreDC(dc, old);
}

BOOL CBarreOnglets::HasFocus() const { return GetSafeHwnd() && CWnd::GetFocus() == this; }

// SendMessage returns only after the parent has handled the notification, so the header can live
// on the stack.
void CBarreOnglets::Notify(UINT code)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NMHDR header;
    header.hwndFrom = GetSafeHwnd();
    header.idFrom = static_cast<UINT>(GetDlgCtrlID());
    header.code = code;
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

// The order matters to listeners: during TCN_SELCHANGING and OnSelChange, GetCurSel still gives
// the old tab (-1 the first time), and at TCN_SELCHANGE the new one. The parent's answer to
// TCN_SELCHANGING is not used.
void CBarreOnglets::SelectItem(int index)
{
    if (index < 0 || index >= GetItemCount() || index == m_nSelected)
        return;
    Notify(TCN_SELCHANGING);
    OnSelChange(m_nSelected, index);
    m_nSelected = index;
    if (GetSafeHwnd())
        Invalidate();
    Notify(TCN_SELCHANGE);
}

// NM_CLICK comes after any selection change, so the parent reads the new selection; a click on the
// tab already selected sends NM_CLICK alone.
void CBarreOnglets::OnLButtonDown(UINT flags, CPoint point)
{
    const int index = HitTest(point);
    if (index < 0)
        return;
    SelectItem(index);
    Notify(NM_CLICK);
}

// The focus rectangle is drawn only while the bar has the focus, so gaining or losing it needs a
// repaint.
void CBarreOnglets::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    Invalidate();
}

void CBarreOnglets::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    Invalidate();
}

LRESULT CBarreOnglets::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS | DLGC_WANTTAB; }
