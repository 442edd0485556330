/*
 * Draws and times the tooltip window, with one brush and one font shared by the bubbles of the
 * run. Show stores the wrap width and sets the window text; the WM_SETTEXT this sends comes back
 * through OnSetText to Resize, so the window has its new size before Show places it. The first tip
 * waits for a timer, and OnTimer then makes it visible; later tips skip the wait while m_bShowing
 * stays set. Resize and OnPaint both take their lines from GetContentLines and use the same line
 * pitch, so a change to one must be matched in the other.
 */
#include "shell/Bubble.h"

#include "foundation/SharedUtilities.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CBubble, CWnd)

BEGIN_MESSAGE_MAP(CBubble, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

// Made once for every bubble of the run, as a registered window class and its
// font would be.
struct SharedLook {
    CBrush background;
    CFont font;
    int lineHeight = 0;
};

// Built on the first call, not at program start; the brush and font handles inside stay empty
// until MakeBrush and MakeFont fill them.
SharedLook& Look()
{
    static SharedLook look;
    return look;
}

bool MakeBrush()
{
    SharedLook& look = Look();
    return look.background.GetSafeHandle() || look.background.CreateSolidBrush(CBubble::kBackground);
}

// Does its work once: a later call finds the font handle and returns at once, with lineHeight
// already measured. At 96 dots per inch the height is 8 * 96 / 72, rounded to 11.
bool MakeFont()
{
    SharedLook& look = Look();
    if (look.font.GetSafeHandle())
        return true;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // 8 points as a cell height on the screen; ANSI characters, default
    // precision and quality, clip precision 0x12, a proportional sans-serif face.
    const int height = MulDiv(8, dc.GetDeviceCaps(LOGPIXELSY), 72);
    if (!look.font.CreateFont(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, 0, 0x12, 0, 0x20, nullptr))
        return false;
    CFont* old = dc.SelectObject(&look.font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    // The six border heights are the vertical padding of a one-line bubble, three above and three
    // below. Resize and OnPaint subtract them again to get the bare pitch between lines.
    look.lineHeight = tm.tmHeight + tm.tmExternalLeading + 6 * GetSystemMetrics(SM_CYBORDER);
    return true;
}

} // namespace

// With a width of 40, 100 characters give 100 / 40 + 1 = 3 lines. 82 characters also start at 3,
// but the remainder of 2 is under 3, so they are split in 2; 80 characters have remainder 0 and
// give 2 as well.
void WrapBubbleText(const CString& text, int wrapWidth, CStringList& lines)
{
    lines.RemoveAll();
    int count = 1;
    if (wrapWidth > 30) {
        const int length = text.GetLength();
        count = length / wrapWidth + 1;
        if (count > 1 && length % wrapWidth < 3)
            --count;
    }
    if (count > 1)
        SplitTextBalanced(text, lines, count);
    else
        lines.AddTail(text);
}

CBubble::CBubble() = default;

// The window goes while the object is still a CBubble, so OnDestroy is still reached through its
// message map.
CBubble::~CBubble()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CBubble::Create()
{
    if (!MakeBrush())
        return FALSE;
    // A thin-bordered pop-up that never takes the activation; it floats above
    // the main window that owns it.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "", "", WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), AfxGetMainWnd(),
                  0))
        return FALSE;
    MakeTipWindow(this);
    m_bCreated = TRUE;
    // The font comes after the window, so a failure has to take the window down again; OnDestroy
    // then clears m_bCreated.
    if (!MakeFont()) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CBubble::AddLine(const CString& text) { m_lines.AddTail(text); }

void CBubble::ClearLines() { m_lines.RemoveAll(); }

void CBubble::GetContentLines(CStringList& lines) const
{
    lines.RemoveAll();
    CStringList wrapped;
    if (m_lines.IsEmpty()) {
        WrapBubbleText(GetWindowText(), m_nWrapWidth, wrapped);
        lines.AddTail(&wrapped);
        return;
    }
    for (POSITION pos = m_lines.GetHeadPosition(); pos;) {
        // WrapBubbleText empties its list first, so `wrapped` can be reused for each explicit line
        // without repeating earlier ones.
        WrapBubbleText(m_lines.GetNext(pos), m_nWrapWidth, wrapped);
        lines.AddTail(&wrapped);
    }
}

void CBubble::Show(int x, int y, const CString& text, int messageId, int wrapWidth)
{
    if (!text.IsEmpty())
        m_lines.RemoveAll();
    m_nWrapWidth = wrapWidth;
    ShowWindow(SW_HIDE);
    UpdateWindow();
    // The wrap width and the explicit lines must be settled before this call, because it resizes
    // the window from them before it returns. The width read below is therefore that of the new
    // text.
    SetWindowText(text);

    CRect window;
    GetWindowRect(&window);
    const int width = window.Width();
    // For x = -200 and a window 80 wide, the left edge becomes 200 - 40 = 160.
    if (x < 0)
        x = std::abs(x) - width / 2;
    // Kept on the screen by the widest line; measured in the window's own
    // font, as the bubble always was.
    CStringList lines;
    GetContentLines(lines);
    int widest = 0;
    {
        CClientDC dc(this);
        for (POSITION pos = lines.GetHeadPosition(); pos;)
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(lines.GetNext(pos)).cx));
    }
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    if (x + widest - width / 2 > screenWidth)
        x = screenWidth - widest + width / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    m_nMessageId = messageId;

    if (m_bShowing) {
        ShowNow();
        return;
    }
    // When the timer is already running it is not restarted: the new text simply appears when the
    // first delay ends. If no timer can be had, the tip shows without waiting.
    if (!m_bTimerArmed) {
        if (SetTimer(kTimerId, kDelay)) {
            m_bTimerArmed = TRUE;
        } else {
            ShowNow();
            m_bShowing = TRUE;
        }
    }
}

// Leaves m_bShowing alone, so after a plain Hide the next tip still appears at once; HideAndReset
// brings the delay back.
void CBubble::Hide()
{
    ShowWindow(SW_HIDE);
    if (m_bTimerArmed) {
        KillTimer(kTimerId);
        m_bTimerArmed = FALSE;
    }
    if (m_nMessageId != -1)
        SendMessageString(AFX_IDS_IDLEMESSAGE);
}

void CBubble::HideAndReset()
{
    Hide();
    m_bShowing = FALSE;
}

void CBubble::ShowNow()
{
    ShowWindow(SW_SHOWNA);
    if (m_nMessageId != -1)
        SendMessageString(static_cast<UINT>(m_nMessageId));
}

void CBubble::SendMessageString(UINT id)
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, id);
}

void CBubble::OnTimer(UINT_PTR id)
{
    if (id != kTimerId) {
        Default();
        return;
    }
    // Windows timers repeat, so this one is stopped at its first tick. A tick already queued when
    // Hide killed the timer can still arrive; the armed flag keeps it from showing a hidden
    // bubble.
    KillTimer(kTimerId);
    if (m_bTimerArmed) {
        m_bTimerArmed = FALSE;
        ShowNow();
        m_bShowing = TRUE;
    }
}

void CBubble::OnDestroy()
{
    m_bCreated = FALSE;
    m_bTimerArmed = FALSE;
    Default();
}

LRESULT CBubble::OnSetText(WPARAM, LPARAM)
{
    // The default handling stores the text first, since Resize reads it back from the window.
    const LRESULT result = Default();
    Resize();
    return result;
}

void CBubble::Resize()
{
    if (!GetSafeHwnd() || !MakeFont())
        return;
    SharedLook& look = Look();
    CStringList lines;
    GetContentLines(lines);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&look.font);
    int widest = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(lines.GetNext(pos)).cx));
    dc.SelectObject(old);
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int borderHeight = GetSystemMetrics(SM_CYBORDER);
    const int count = static_cast<int>(lines.GetCount());
    const int width = widest + 6 * border;
    // Padding is counted once for the whole bubble. With a line height of 19 and borders of 1,
    // three lines take 3 * 13 + 6 = 45.
    const int height = count <= 1 ? look.lineHeight
                                  : count * (look.lineHeight - 6 * borderHeight) + 6 * borderHeight;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBubble::OnPaint()
{
    CPaintDC dc(this);
    SharedLook& look = Look();
    CRect client;
    GetClientRect(&client);
    dc.FillRect(&client, &look.background);
    // The thin border of the pop-up.
    CBrush frame(RGB(0, 0, 0));
    dc.FrameRect(&client, &frame);

    CStringList lines;
    GetContentLines(lines);
    CFont* oldFont = dc.SelectObject(&look.font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int borderHeight = GetSystemMetrics(SM_CYBORDER);
    if (lines.GetCount() == 1) {
        const CString& line = lines.GetHead();
        const UINT oldAlign = dc.SetTextAlign(TA_CENTER);
        // With TA_CENTER the x given is the middle of the text, so half the client width centres
        // it; the vertical centring is worked out by hand.
        dc.TextOut(client.Width() / 2, (client.Height() - dc.GetTextExtent(line).cy) / 2, line);
        dc.SetTextAlign(oldAlign);
    } else {
        int y = 3 * borderHeight;
        for (POSITION pos = lines.GetHeadPosition(); pos;) {
            dc.TextOut(3 * border, y, lines.GetNext(pos));
            y += look.lineHeight - 6 * borderHeight;
        }
    }
    dc.SelectObject(oldFont);
}
