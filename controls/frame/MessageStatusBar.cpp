/*
 * Paints a status bar by hand, giving each of the first ten panes its own text and background
 * colour, and places a progress bar inside pane 0 during long work. A progress runs from
 * BeginProgress through StepProgress to EndProgress, which puts the idle message back. Measuring
 * and painting use the same font, which is what lets the progress bar start just after the text.
 */
#include "controls/frame/MessageStatusBar.h"

#include "platform/core/CommandIds.h"
#include "platform/draw/BufferedDC.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringTable.h"

#include <initializer_list>

namespace {
constexpr int kWeightNormal = 400;
constexpr BYTE kDefaultCharset = 1;
constexpr BYTE kSwissVariable = 36;
constexpr COLORREF kDisabledText = 0x808080;
constexpr int kProgressGap = 10; // between the text of pane 0 and the progress bar
constexpr int kTextIndent = 2;
} // namespace

IMPLEMENT_DYNCREATE(CMessageStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CMessageStatusBar, CStatusBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CMessageStatusBar::CMessageStatusBar()
{
    // Until SetPaneColors is called, a pane has black text on the menu colour.
    for (int i = 0; i < kPaneColourCount; ++i) {
        m_backColours[i] = GetSysColor(COLOR_MENU);
        m_textColours[i] = 0;
    }
    m_font.CreateFont(-8, 0, 0, 0, kWeightNormal, 0, 0, 0, kDefaultCharset, 0, 0, 0, kSwissVariable, "MS Sans Serif");
}

CMessageStatusBar::~CMessageStatusBar()
{
    if (m_pProgress) {
        m_pProgress->DestroyWindow();
        delete m_pProgress;
    }
}

void CMessageStatusBar::Redraw()
{
    if (!GetSafeHwnd())
        return;
    Invalidate();
    // Paints now instead of waiting for the message loop, which a long operation may not reach for
    // a while.
    UpdateWindow();
}

void CMessageStatusBar::SetPaneColors(int pane, COLORREF text, COLORREF background, BOOL redraw)
{
    if (pane < 0 || pane >= kPaneColourCount)
        return;
    m_textColours[pane] = text;
    m_backColours[pane] = background;
    if (redraw)
        Redraw();
}

COLORREF CMessageStatusBar::GetPaneTextColor(int pane) const
{
    return pane >= 0 && pane < kPaneColourCount ? m_textColours[pane] : 0;
}

COLORREF CMessageStatusBar::GetPaneBkColor(int pane) const
{
    return pane >= 0 && pane < kPaneColourCount ? m_backColours[pane] : 0;
}

void CMessageStatusBar::BeginProgress(const CString& text, int steps)
{
    // The old progress goes first: EndProgress writes the idle message into pane 0 and would wipe
    // out the new text if it ran later.
    if (m_bProgress)
        EndProgress();
    SetPaneText(0, text);
    CRect pane;
    GetItemRect(0, &pane);
    const int textWidth = GetTextWidth(text);
    auto* progress = new CProgressCtrl;
    // With the pane starting at 2 and a text 60 wide, the bar starts at 2 + 60 + 10 = 72.
    const CRect place(pane.left + textWidth + kProgressGap, pane.top, pane.right, pane.bottom);
    if (!progress->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, place, this, kProgressId)) {
        delete progress; // pane 0 keeps its text
        return;
    }
    progress->SetRange32(0, steps);
    progress->SetStep(1);
    // The members are set only once the control exists, so after a failed creation StepProgress
    // does nothing.
    m_pProgress = progress;
    m_nPos = 0;
    m_nMax = steps;
    m_bProgress = TRUE;
    Redraw();
}

void CMessageStatusBar::StepProgress()
{
    if (!m_bProgress)
        return;
    // The position kept is the one before the step, so the bar ends one call
    // after it shows full.
    if (m_nPos < m_nMax)
        m_nPos = m_pProgress->StepIt();
    else
        EndProgress();
}

void CMessageStatusBar::EndProgress()
{
    if (m_bProgress && m_pProgress) {
        while (m_nPos < m_nMax)
            m_nPos = m_pProgress->StepIt();
        m_pProgress->DestroyWindow();
        delete m_pProgress;
        m_pProgress = nullptr;
    }
    // From here on the code runs even when no progress was shown, so a call also serves to reset
    // pane 0.
    m_bProgress = FALSE;
    SetPaneText(0, AfxLoadString(AFX_IDS_IDLEMESSAGE));
    Redraw();
}

int CMessageStatusBar::GetTextWidth(const CString& text)
{
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

void CMessageStatusBar::SetBusy(BOOL busy)
{
    m_bBusy = busy;
    if (!busy)
        Redraw();
}

LRESULT CMessageStatusBar::OnSetText(WPARAM wParam, LPARAM lParam)
{
    CString text = CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : "");
    // A prompt's last line is its tool tip.
    const int lastBreak = text.ReverseFind('\n');
    // A prompt "Save the file\nSave" is shown as "Save the file"; a text without a break is kept
    // whole.
    if (lastBreak >= 0)
        text = text.Left(lastBreak);
    return CStatusBar::OnSetText(wParam, reinterpret_cast<LPARAM>(text.GetString()));
}

void CMessageStatusBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    CRect pane;
    GetItemRect(1, &pane);
    // The workspace pane: the frame brings the workspace up to date, as its
    // "&Mettre à jour" command does.
    if (pane.PtInRect(point))
        if (CWnd* frame = GetOwner())
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kCmdUpdateWorkspace), 0), 0);
    CStatusBar::OnLButtonDblClk(flags, point);
}

void CMessageStatusBar::OnPaint()
{
    CPaintDC paint(this);
    // Declared after the paint DC, so it is destroyed first, while the DC it draws for still
    // exists.
    CBufferedDC dc(&paint);
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF white = RGB(255, 255, 255);
    dc.FillSolidRect(&client, face);
    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    const std::vector<CRect> rects = Layout();
    for (size_t i = 0; i < rects.size(); ++i) {
        const CRect& rect = rects[i];
        const UINT style = m_panes[i].style;
        if (!(style & SBPS_NOBORDERS)) {
            dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
            dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
            dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, white);
            dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), white);
        }
        if (style & SBPS_POPOUT)
            dc.Draw3dRect(&rect, highlight, shadow);
        CRect inside = rect;
        inside.DeflateRect(1, 1);
        // Panes from index 10 on have no colour pair and use the button face with black text.
        const COLORREF back = i < kPaneColourCount ? m_backColours[i] : face;
        const COLORREF text = i < kPaneColourCount ? m_textColours[i] : 0;
        dc.FillSolidRect(&inside, back);
        // A disabled pane is grey whatever its own text colour is.
        dc.SetTextColor((style & SBPS_DISABLED) ? kDisabledText : text);
        CRect textRect = inside;
        textRect.left += kTextIndent;
        CString shown = m_panes[i].text;
        dc.DrawText(shown, &textRect, DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
    dc.SelectObject(oldFont);

    CWnd* frame = GetTopLevelParent();
    // A maximized frame is not sized from its corner, so the grip is left out then.
    if (frame && !frame->IsZoomed()) {
        const int right = client.right, bottom = client.bottom;
        auto lines = [&](COLORREF colour, std::initializer_list<int> offsets) {
            CPen pen(PS_SOLID, 1, colour);
            CPen* old = dc.SelectObject(&pen);
            for (int n : offsets) {
                dc.MoveTo(right - n, bottom);
                dc.LineTo(right, bottom - n);
            }
            dc.SelectObject(old);
        };
        // Each offset n is a diagonal from n left of the corner to n above it: in a 200 by 20
        // client, 15 runs from (185, 20) towards (200, 5). A highlight line with two shadow lines
        // beside it makes one ridge, and offsets 12, 8 and 4 stay bare between the ridges.
        lines(highlight, {15, 11, 7, 3});
        lines(shadow, {14, 13, 10, 9, 6, 5, 2, 1});
    }
}
