#include "controls/frame/ToolBarEx.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>
#include <set>

IMPLEMENT_DYNAMIC(CToolBarEx, CToolBar)
IMPLEMENT_DYNAMIC(CCustToolBar, CToolBarEx)

#ifndef ON_WM_SYSCOLORCHANGE
#define ON_WM_SYSCOLORCHANGE() VR_MSG_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, VR_MSG_TARGET->OnSysColorChange(); return 0;)
#endif

namespace {

constexpr int kMaxSeparatorDrawn = 8; // wider separators hold embedded controls
constexpr int kGripperWidth = 3;
constexpr int kHorzClientShift = 4;
constexpr int kVertClientShift = 6;
constexpr size_t kRecordSize = sizeof(TBBUTTON);

bool IsSeparatorButton(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) != 0; }

void PutLE32(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

DWORD GetLE32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

} // namespace

BEGIN_MESSAGE_MAP(CToolBarEx, CToolBar)
    ON_WM_PAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_CREATE()
    ON_MESSAGE(TB_SETBUTTONSIZE, OnSetButtonSize)
    ON_MESSAGE(TB_SETBITMAPSIZE, OnSetBitmapSize)
END_MESSAGE_MAP()

CToolBarEx::CToolBarEx()
{
    ReadColours();
    ComputeImageOffsets();
    LOGFONT font;
    CFont* gui = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    if (gui && gui->GetSafeHandle()) {
        gui->GetLogFont(&font);
    } else {
        CFont* system = CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
        if (system && system->GetSafeHandle())
            system->GetLogFont(&font);
        font.lfWeight = 400;
        std::strncpy(font.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    }
    font.lfHeight = 6;
    font.lfWidth = 0;
    m_smallFont.CreateFontIndirect(&font);
}

CToolBarEx::~CToolBarEx() = default;

void CToolBarEx::ReadColours()
{
    m_clrFace = GetSysColor(COLOR_BTNFACE);
    m_clrHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrShadow = GetSysColor(COLOR_BTNSHADOW);
    m_clrLight = GetSysColor(COLOR_3DLIGHT);
    if (m_clrLight == m_clrFace)
        m_clrLight = m_clrHighlight; // a checked face must differ from a plain one
}

void CToolBarEx::ComputeImageOffsets()
{
    // The bar never shows button texts, so the image is centred both ways.
    m_nImageOffsetX = (m_sizeButton.cx - m_sizeImage.cx) / 2;
    m_nImageOffsetY = (m_sizeButton.cy - m_sizeImage.cy) / 2;
}

int CToolBarEx::OnCreate(CREATESTRUCT* cs)
{
    CWnd* parent = GetParent();
    m_hNotifyWnd = parent ? parent->GetSafeHwnd() : nullptr;
    return CToolBar::OnCreate(cs);
}

void CToolBarEx::OnSysColorChange()
{
    Default();
    ReadColours();
    Invalidate();
}

LRESULT CToolBarEx::OnSetButtonSize(WPARAM, LPARAM)
{
    const LRESULT done = Default();
    if (done)
        ComputeImageOffsets();
    return done;
}

LRESULT CToolBarEx::OnSetBitmapSize(WPARAM, LPARAM)
{
    const LRESULT done = Default();
    if (done)
        ComputeImageOffsets();
    return done;
}

void CToolBarEx::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    Default();
    // The gripper's room along the leading edge: the client area moves in.
    RECT& r = params->rgrc[0];
    if (IsHorizontal()) {
        r.left += kHorzClientShift;
        r.right += kHorzClientShift;
    } else {
        r.top += kVertClientShift;
        r.bottom += kVertClientShift;
    }
}

void CToolBarEx::DrawGripper(CDC& dc, CPoint offset)
{
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left + offset.x, -window.top + offset.y);
    window.DeflateRect(4, 4);
    CRect strip = window;
    if (IsHorizontal())
        strip.right = strip.left + kGripperWidth;
    else
        strip.bottom = strip.top + kGripperWidth;
    dc.Draw3dRect(&strip, m_clrHighlight, m_clrShadow);
    strip.OffsetRect(IsHorizontal() ? kGripperWidth : 0, IsHorizontal() ? 0 : kGripperWidth);
    dc.Draw3dRect(&strip, m_clrHighlight, m_clrShadow);
}

void CToolBarEx::OnNcPaint()
{
    if (!m_bFlat) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CRect client = GetClientAreaInWindow();
    dc.ExcludeClipRect(&client);
    dc.FillSolidRect(&window, m_clrFace);
    dc.SelectClipRgn(nullptr);
    if (!IsFloatingBar())
        DrawGripper(dc, CPoint(0, 0));
}

LRESULT CToolBarEx::CustomDraw(DWORD stage, CDC& dc, const RECT& rect, DWORD_PTR item, UINT state)
{
    CWnd* notify = CWnd::FromHandle(m_hNotifyWnd);
    if (!notify || !notify->GetSafeHwnd())
        return 0;
    NMCUSTOMDRAW record;
    record.hdr.hwndFrom = GetSafeHwnd();
    record.hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    record.hdr.code = NM_CUSTOMDRAW;
    record.dwDrawStage = stage;
    record.hdc = dc.GetSafeHdc();
    record.rc = rect;
    record.dwItemSpec = item;
    record.uItemState = state;
    record.lItemlParam = 0;
    return notify->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

void CToolBarEx::DrawFlatSeparator(CDC& dc, const CRect& rect)
{
    if (rect.Width() > kMaxSeparatorDrawn)
        return;
    if (IsHorizontal()) {
        const int x = rect.left + rect.Width() / 2 - 1;
        dc.FillSolidRect(x, rect.top, 1, rect.Height(), m_clrShadow);
        dc.FillSolidRect(x + 1, rect.top, 1, rect.Height(), m_clrHighlight);
    } else {
        // A column of buttons: an etched line across the bar, one button wide.
        const int y = rect.top + rect.Height() / 2 - 1;
        dc.FillSolidRect(rect.left, y, m_sizeButton.cx, 1, m_clrShadow);
        dc.FillSolidRect(rect.left, y + 1, m_sizeButton.cx, 1, m_clrHighlight);
    }
}

void CToolBarEx::Emboss(CDC& dc, CImageList& images, int image, const CRect& rect, CPoint imageAt,
                        COLORREF background)
{
    // The button's pixels, drawn apart, give the mask: neither face nor highlight.
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height()))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    const CRect local(0, 0, rect.Width(), rect.Height());
    memory.FillSolidRect(&local, background);
    images.Draw(&memory, image, CPoint(imageAt.x - rect.left, imageAt.y - rect.top), ILD_TRANSPARENT);
    std::vector<bool> mask(static_cast<size_t>(local.Width() * local.Height()));
    for (int y = 0; y < local.Height(); ++y)
        for (int x = 0; x < local.Width(); ++x) {
            const COLORREF c = memory.GetPixel(x, y);
            mask[static_cast<size_t>(y * local.Width() + x)] = c != m_clrFace && c != m_clrHighlight && c != background;
        }
    memory.SelectObject(old);
    dc.FillSolidRect(&rect, m_clrFace);
    // The mask painted in a colour where it is set, the button left alone elsewhere:
    // highlight one pixel right and down, then shadow in place.
    for (const auto& [colour, shift] : {std::pair{m_clrHighlight, 1}, std::pair{m_clrShadow, 0}})
        for (int y = 0; y < local.Height(); ++y)
            for (int x = 0; x < local.Width(); ++x)
                if (mask[static_cast<size_t>(y * local.Width() + x)] && x + shift < local.Width() &&
                    y + shift < local.Height())
                    dc.SetPixel(rect.left + x + shift, rect.top + y + shift, colour);
}

void CToolBarEx::DrawFlatButton(CDC& dc, CImageList& images, int index, const CRect& rect, CPoint cursor,
                                LRESULT prepaint)
{
    const TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    const bool pressed = (button.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) || index == m_pressed;
    const bool enabled = m_ctrl.IsButtonEnabled(button.idCommand) != FALSE;
    const bool hot = rect.PtInRect(cursor) != FALSE;
    const COLORREF background = pressed && !hot ? m_clrLight : m_clrFace;
    dc.SetTextColor(RGB(0, 0, 0));
    const UINT state = (enabled ? 0 : CDIS_DISABLED) | (pressed ? CDIS_CHECKED : 0);
    LRESULT itemAnswer = 0;
    if (prepaint & CDRF_NOTIFYITEMDRAW)
        itemAnswer = CustomDraw(CDDS_ITEMPREPAINT, dc, rect, static_cast<DWORD_PTR>(button.idCommand), state);
    if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
        dc.FillSolidRect(&rect, background);
        if (pressed) {
            dc.Draw3dRect(&rect, m_clrShadow, m_clrHighlight);
            if (!hot) {
                CRect inner = rect;
                inner.DeflateRect(1, 1);
                dc.Draw3dRect(&inner, m_clrFace, m_clrFace);
            }
        } else if (hot && enabled) {
            dc.Draw3dRect(&rect, m_clrHighlight, m_clrShadow);
        } else if (enabled) {
            dc.Draw3dRect(&rect, m_clrFace, m_clrFace);
        }
        const int shift = pressed ? 1 : 0;
        const CPoint at(rect.left + m_nImageOffsetX + shift, rect.top + m_nImageOffsetY + shift);
        if (button.iBitmap >= 0 && button.iBitmap < images.GetImageCount()) {
            if (enabled)
                images.Draw(&dc, button.iBitmap, at, ILD_TRANSPARENT);
            else
                Emboss(dc, images, button.iBitmap, rect, at, background);
        }
    }
    if (itemAnswer & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(CDDS_ITEMPOSTPAINT, dc, rect, static_cast<DWORD_PTR>(button.idCommand), state);
}

void CToolBarEx::OnPaint()
{
    HIMAGELIST list = m_ctrl.GetImageList();
    if (!m_bFlat || !list) {
        CToolBar::OnPaint();
        return;
    }
    CPaintDC dc(this);
    if (CRect(dc.m_ps.rcPaint).IsRectEmpty())
        return;
    CImageList& images = *CImageList::FromHandle(list);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_clrFace);
    // The gripper reaches into the client's leading border.
    if (!IsFloatingBar())
        DrawGripper(dc, CPoint(-GetClientOrigin().x, -GetClientOrigin().y));
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CFont* oldFont = dc.SelectObject(&m_smallFont);
    const LRESULT prepaint = CustomDraw(CDDS_PREPAINT, dc, client);
    const std::vector<CRect> rects = Layout(IsHorizontal());
    const CRect update(dc.m_ps.rcPaint);
    for (size_t i = 0; i < rects.size(); ++i) {
        const TBBUTTON& button = m_buttons[i];
        if (button.fsState & TBSTATE_HIDDEN)
            continue;
        if (IsSeparatorButton(button)) {
            if (!((button.fsState & TBSTATE_WRAP) && IsFloatingBar()))
                DrawFlatSeparator(dc, rects[i]);
            continue;
        }
        CRect meet;
        if (meet.IntersectRect(rects[i], update))
            DrawFlatButton(dc, images, static_cast<int>(i), rects[i], cursor, prepaint);
    }
    dc.SelectObject(oldFont);
    if (prepaint & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(CDDS_POSTPAINT, dc, client);
}

void CToolBarEx::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bFlat) {
        const int previous = m_nHotIndex;
        m_nHotIndex = -1;
        const std::vector<CRect> rects = Layout(IsHorizontal());
        for (size_t i = 0; i < rects.size() && m_nHotIndex < 0; ++i) {
            const TBBUTTON& button = m_buttons[i];
            if (IsSeparatorButton(button) || !(button.fsState & TBSTATE_ENABLED) || !rects[i].PtInRect(point))
                continue;
            m_nHotIndex = static_cast<int>(i);
            if (m_nHotIndex != previous)
                InvalidateRect(&rects[i], FALSE);
        }
        if (previous >= 0 && previous != m_nHotIndex && previous < static_cast<int>(rects.size()))
            InvalidateRect(&rects[static_cast<size_t>(previous)], FALSE);
        if (m_nTimerId)
            KillTimer(m_nTimerId);
        m_nTimerId = static_cast<UINT>(SetTimer(kHotTimer, kHotDelay));
    }
    CToolBar::OnMouseMove(flags, point);
}

void CToolBarEx::OnTimer(UINT_PTR id)
{
    if (id != kHotTimer) {
        Default();
        return;
    }
    // The mouse may have left the bar without another move over it.
    if (m_nHotIndex >= 0 && m_nHotIndex < ItemCount()) {
        CRect rect;
        GetItemRect(m_nHotIndex, &rect);
        CPoint cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (!rect.PtInRect(cursor)) {
            InvalidateRect(&rect, FALSE);
            m_nHotIndex = -1;
        }
    }
    KillTimer(kHotTimer);
    m_nTimerId = 0;
}

void CToolBarEx::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    if (!m_bFlat) {
        CToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
        return;
    }
    m_prevStyles.assign(m_buttons.size(), 0);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_prevStyles[i] = GetButtonStyle(static_cast<int>(i));
    CToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
    const size_t n = std::min(m_prevStyles.size(), m_buttons.size());
    for (size_t i = 0; i < n; ++i)
        if (GetButtonStyle(static_cast<int>(i)) != m_prevStyles[i]) {
            CRect rect;
            GetItemRect(static_cast<int>(i), &rect);
            InvalidateRect(&rect, TRUE);
        }
}

// --- CCustToolBar ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCustToolBar, CToolBarEx)
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_REFLECT(TBN_BEGINADJUST, OnBeginAdjust)
    ON_NOTIFY_REFLECT(TBN_GETBUTTONINFO, OnGetButtonInfo)
    ON_NOTIFY_REFLECT(TBN_QUERYINSERT, OnQueryInsertOrDelete)
    ON_NOTIFY_REFLECT(TBN_QUERYDELETE, OnQueryInsertOrDelete)
    ON_NOTIFY_REFLECT(TBN_BEGINDRAG, OnDrag)
    ON_NOTIFY_REFLECT(TBN_ENDDRAG, OnDrag)
    ON_NOTIFY_REFLECT(TBN_RESET, OnReset)
    ON_NOTIFY_REFLECT(TBN_TOOLBARCHANGE, OnToolBarChange)
    ON_NOTIFY_REFLECT(TBN_ENDADJUST, OnEndAdjust)
    ON_NOTIFY_REFLECT(TBN_CUSTHELP, OnCustomHelp)
    ON_NOTIFY_REFLECT(TTN_SHOW, OnTipShow)
END_MESSAGE_MAP()

CCustToolBar::CCustToolBar() { m_sizeButton = CSize(23, 21); }

CCustToolBar::~CCustToolBar() = default;

BOOL CCustToolBar::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= CCS_ADJUSTABLE | TBSTYLE_ALTDRAG;
    return CToolBarEx::PreCreateWindow(cs);
}

std::vector<TBBUTTON> CCustToolBar::CurrentButtons()
{
    std::vector<TBBUTTON> buttons(static_cast<size_t>(std::max(0, m_ctrl.GetButtonCount())));
    for (size_t i = 0; i < buttons.size(); ++i)
        m_ctrl.GetButton(static_cast<int>(i), &buttons[i]);
    return buttons;
}

void CCustToolBar::TakeLoadedSet() { m_loaded = CurrentButtons(); }

BOOL CCustToolBar::LoadToolBarByName(LPCTSTR name)
{
    const BOOL loaded = LoadToolBar(name);
    TakeLoadedSet();
    return loaded;
}

BOOL CCustToolBar::LoadToolBarById(UINT id)
{
    m_nResourceId = id;
    const BOOL loaded = LoadToolBar(id);
    TakeLoadedSet();
    return loaded;
}

BOOL CCustToolBar::LoadButtons(const UINT* ids, int count, UINT bitmapId)
{
    m_nResourceId = bitmapId;
    const BOOL loaded = LoadBitmap(bitmapId) && SetButtons(ids, count) && InitButtons();
    TakeLoadedSet();
    return loaded;
}

BOOL CCustToolBar::InitButtons() { return TRUE; }

int CCustToolBar::GetBarId() { return GetDlgCtrlID(); }

CWnd* CCustToolBar::FindChildWindow(int id) { return GetDlgItem(id); }

void CCustToolBar::GetButtonArray(int* count, TBBUTTON** buttons)
{
    if (!count || !buttons)
        return;
    delete[] *buttons;
    const std::vector<TBBUTTON> current = CurrentButtons();
    *count = static_cast<int>(current.size());
    *buttons = new TBBUTTON[current.size()];
    std::copy(current.begin(), current.end(), *buttons);
}

void CCustToolBar::ReplaceButtons(int count, const TBBUTTON* buttons)
{
    for (int i = m_ctrl.GetButtonCount() - 1; i >= 0; --i)
        m_ctrl.DeleteButton(i);
    if (count > 0 && buttons)
        m_ctrl.AddButtons(count, buttons);
}

void CCustToolBar::RecalcBar()
{
    std::set<int> present;
    const int count = m_ctrl.GetButtonCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button;
        m_ctrl.GetButton(i, &button);
        if (button.idCommand <= 0) {
            if (m_nSeparatorWidth >= 0)
                SetButtonInfo(i, static_cast<UINT>(button.idCommand), GetButtonStyle(i), m_nSeparatorWidth);
            continue;
        }
        present.insert(button.idCommand);
        if (CWnd* child = FindChildWindow(button.idCommand)) {
            CRect rect;
            GetItemRect(i, &rect);
            child->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (!child->IsWindowVisible())
                child->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    // A control whose button was taken off the bar goes with it.
    for (const TBBUTTON& button : m_loaded)
        if (button.idCommand > 0 && !present.count(button.idCommand))
            if (CWnd* child = FindChildWindow(button.idCommand))
                child->ShowWindow(SW_HIDE);
}

void CCustToolBar::ChangeStep()
{
    const std::vector<TBBUTTON> current = CurrentButtons();
    const bool wrapped = std::any_of(current.begin(), current.end(),
                                     [](const TBBUTTON& b) { return (b.fsState & TBSTATE_WRAP) != 0; });
    const int mruWidth = m_nMRUWidth;
    if (!wrapped)
        m_nMRUWidth = 32767; // a floating bar lays all its buttons on one row
    RecalcBar();
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandle(m_hNotifyWnd)))
        frame->RecalcLayout();
    if (wrapped)
        m_nMRUWidth = mruWidth;
    if (!m_strSection.IsEmpty())
        SaveBarState(m_strSection);
}

std::vector<BYTE> CCustToolBar::GetButtonBlock()
{
    const std::vector<TBBUTTON> current = CurrentButtons();
    std::vector<BYTE> block;
    block.reserve(4 + current.size() * kRecordSize);
    PutLE32(block, static_cast<DWORD>(current.size()));
    for (const TBBUTTON& b : current) {
        PutLE32(block, static_cast<DWORD>(b.iBitmap));
        PutLE32(block, static_cast<DWORD>(b.idCommand));
        block.push_back(b.fsState);
        block.push_back(b.fsStyle);
        block.push_back(b.bReserved[0]);
        block.push_back(b.bReserved[1]);
        PutLE32(block, b.dwData);
        PutLE32(block, static_cast<DWORD>(b.iString));
    }
    return block;
}

BOOL CCustToolBar::ApplyButtonBlock(const BYTE* data, size_t size)
{
    // A damaged block (its length does not match its count) is ignored whole.
    if (!data || size < 4)
        return FALSE;
    const DWORD count = GetLE32(data);
    if (count > (size - 4) / kRecordSize || size != 4 + count * kRecordSize)
        return FALSE;
    std::vector<TBBUTTON> buttons(count);
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* p = data + 4 + i * kRecordSize;
        TBBUTTON& b = buttons[i];
        b.iBitmap = static_cast<int>(GetLE32(p));
        b.idCommand = static_cast<int>(GetLE32(p + 4));
        b.fsState = p[8];
        b.fsStyle = p[9];
        b.bReserved[0] = p[10];
        b.bReserved[1] = p[11];
        b.dwData = GetLE32(p + 12);
        b.iString = static_cast<int>(GetLE32(p + 16));
    }
    ReplaceButtons(static_cast<int>(count), buttons.data());
    ChangeStep();
    return TRUE;
}

CString CCustToolBar::ValueName()
{
    CString name;
    name.Format("ToolBar State(0x%04X)", static_cast<unsigned>(GetBarId()) & 0xFFFFU);
    return name;
}

void CCustToolBar::SaveBarState(LPCTSTR section)
{
    const std::vector<BYTE> block = GetButtonBlock();
    CProfile::WriteProfileBinary(section, ValueName(), block.data(), static_cast<UINT>(block.size()));
}

void CCustToolBar::RestoreBarState(LPCTSTR section, BOOL remember)
{
    m_nSeparatorWidth = static_cast<int>(CProfile::GetProfileInt(section, "Separator Width", m_nSeparatorWidth));
    if (remember)
        m_strSection = section;
    std::vector<BYTE> block;
    if (CProfile::GetProfileBinary(section, ValueName(), block))
        ApplyButtonBlock(block.data(), block.size());
}

void CCustToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const std::vector<BYTE> block = GetButtonBlock();
        // The length is a 16-bit number: a larger set cannot be stored whole.
        const size_t records = std::min<size_t>((block.size() - 4) / kRecordSize, (0xFFFF - 4) / kRecordSize);
        std::vector<BYTE> stored(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(4 + records * kRecordSize));
        stored[0] = static_cast<BYTE>(records), stored[1] = static_cast<BYTE>(records >> 8), stored[2] = stored[3] = 0;
        ar << static_cast<WORD>(stored.size());
        ar.Write(stored.data(), static_cast<UINT>(stored.size()));
        return;
    }
    // A failing read drops what it read and leaves the bar as it was.
    std::vector<BYTE> block;
    try {
        WORD length = 0;
        ar >> length;
        block.resize(length);
        if (length && ar.Read(block.data(), length) != length)
            return;
    } catch (const CException&) {
        return;
    }
    ApplyButtonBlock(block.data(), block.size());
}

BOOL CCustToolBar::GetButtonText(UINT, CString*) { return FALSE; }

BOOL CCustToolBar::OnToolTipNeedText(UINT id, NMHDR* hdr, LRESULT* result)
{
    CString text;
    if (id == 0 || !GetButtonText(id, &text))
        return FALSE;
    SetToolTipRequestText(hdr, text);
    if (result)
        *result = 0;
    return TRUE;
}

BOOL CCustToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW))
        if (OnToolTipNeedText(GetToolTipRequestId(hdr), hdr, result))
            return TRUE;
    return CToolBarEx::OnNotify(wParam, lParam, result);
}

void CCustToolBar::OnRButtonDown(UINT, CPoint) { Default(); }

void CCustToolBar::OnBeginAdjust(NMHDR*, LRESULT* result)
{
    m_snapshot = CurrentButtons();
    *result = 0;
}

void CCustToolBar::OnGetButtonInfo(NMHDR* hdr, LRESULT* result)
{
    auto* request = reinterpret_cast<NMTOOLBAR*>(hdr);
    if (request->iItem < 0 || static_cast<size_t>(request->iItem) >= m_loaded.size()) {
        *result = FALSE;
        return;
    }
    request->tbButton = m_loaded[static_cast<size_t>(request->iItem)];
    // The text offered: the third field of the command's string, else its tip (the second).
    CString whole, text;
    if (request->tbButton.idCommand > 0 && AfxLoadString(static_cast<UINT>(request->tbButton.idCommand), whole)) {
        CString fields[3];
        int field = 0;
        for (int i = 0; i < whole.GetLength() && field < 3; ++i) {
            if (whole[i] == '\n')
                ++field;
            else
                fields[field] += whole[i];
        }
        text = fields[2].IsEmpty() ? fields[1] : fields[2];
    }
    if (request->pszText && request->cchText > 0)
        ctl::CopyToBuffer(text, request->pszText, request->cchText);
    *result = TRUE;
}

void CCustToolBar::OnQueryInsertOrDelete(NMHDR*, LRESULT* result) { *result = TRUE; }

void CCustToolBar::OnDrag(NMHDR*, LRESULT* result) { *result = 0; }

void CCustToolBar::OnReset(NMHDR*, LRESULT* result)
{
    const std::vector<TBBUTTON>& set = GetKeyState(VK_CONTROL) < 0 ? m_loaded : m_snapshot;
    const std::vector<TBBUTTON> copy = set; // ReplaceButtons may reach the snapshot's owner again
    ReplaceButtons(static_cast<int>(copy.size()), copy.data());
    ChangeStep();
    *result = TRUE;
}

void CCustToolBar::OnToolBarChange(NMHDR*, LRESULT* result)
{
    ChangeStep();
    *result = 0;
}

void CCustToolBar::OnEndAdjust(NMHDR*, LRESULT* result)
{
    m_snapshot.clear();
    m_snapshot.shrink_to_fit();
    *result = 0;
}

void CCustToolBar::OnCustomHelp(NMHDR*, LRESULT* result)
{
    AfxMessageBox("Help not implemented!", MB_OK);
    *result = 0;
}

void CCustToolBar::OnTipShow(NMHDR*, LRESULT* result) { *result = 0; }
