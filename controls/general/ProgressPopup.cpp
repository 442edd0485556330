/*
 * Keeps a small progress window responsive while a long operation runs on the same thread.
 * CreatePopup makes the window and its three controls, Layout sizes them from the font and
 * PlaceWindow restores the saved position. SetPosition and Advance feed the bar and the caption,
 * while PumpMessages lets waiting input reach OnCancelButton, which sets m_bCancelled for the
 * operation to poll. Close saves the position, undoes BeginModal and destroys the window; the
 * destructor calls it too.
 */
#include "controls/general/ProgressPopup.h"

#include "platform/core/Profile.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"

#include <cstdarg>
#include <cstdint>

namespace {

const char* const kSection = "Settings";
const char* const kEntryX = "X";
const char* const kEntryY = "Y";
constexpr int kTextWidth = 390;

} // namespace

BEGIN_MESSAGE_MAP(CProgressPopup, CWnd)
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(CProgressPopup::kCancelId, OnCancelButton)
END_MESSAGE_MAP()

CProgressPopup::CProgressPopup(CWnd* parent, UINT captionId, UINT buttonId, BOOL smooth)
{
    AfxLoadString(captionId, m_strCaption);
    AfxLoadString(buttonId, m_strCancel);
    CreatePopup(parent, m_strCaption, smooth);
}

CProgressPopup::~CProgressPopup() { Close(); }

BOOL CProgressPopup::CreatePopup(CWnd* parent, LPCTSTR caption, BOOL smooth)
{
    NONCLIENTMETRICS metrics;
    // The font is made once and reused when the window is created again. If the system metrics
    // cannot be read, the controls get a null font and Layout measures with the one already in the
    // device context.
    if (!m_font.GetSafeHandle() && SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_font.CreateFontIndirect(&metrics.lfMessageFont);

    CWnd* owner = parent ? parent : AfxGetMainWnd();
    // Made without a parent and owned afterwards, so that disabling the owner
    // while this window runs modal leaves this window usable.
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, "", caption, WS_POPUP | WS_CAPTION, CRect(0, 0, 390, 130),
                  nullptr, 0))
        return FALSE;
    SetOwner(owner);
    SetWindowCursor(this, IDC_APPSTARTING);
    if (!m_text.Create("", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, CRect(), this, kTextId) ||
        !m_bar.Create(WS_CHILD | WS_VISIBLE | (smooth ? PBS_SMOOTH : 0), CRect(), this, kBarId) ||
        !m_cancel.Create(m_strCancel, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this, kCancelId))
        return FALSE;
    CFont* font = m_font.GetSafeHandle() ? &m_font : nullptr;
    m_cancel.SetFont(font);
    m_text.SetFont(font);
    // The controls were created with empty rectangles. They get their sizes here, before
    // PlaceWindow, because centring depends on the final window size.
    Layout(m_nLines, kTextWidth);
    PlaceWindow();
    MakeVisible();
    return TRUE;
}

void CProgressPopup::Layout(int lines, int textWidth)
{
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    const int edgeY = GetSystemMetrics(SM_CYEDGE);
    CClientDC dc(this);
    CFont* oldFont = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;

    // One "M" per line, so 3 lines measure "M\nM\nM"; DT_CALCRECT returns the height without
    // drawing.
    CString sample = "M";
    for (int i = 1; i < lines; ++i)
        sample += "\nM";
    CRect text(0, 0, 0, 0);
    dc.DrawText(sample, &text, DT_CALCRECT);
    const int textHeight = text.Height();
    text = CRect(10, 10, 10 + textWidth, 10 + textHeight);

    const CSize label = dc.GetTextExtent(m_strCancel + "  ");
    const int buttonWidth = label.cx + 4 * edgeX;
    const int buttonHeight = label.cy + 3 * edgeY;
    // The button is right-aligned under the text and the bar fills the rest. With a text width of
    // 390 and a button 70 wide, the button spans 330 to 400 and the bar 10 to 320.
    const CRect button(text.right - buttonWidth, text.bottom + 10, text.right, text.bottom + 10 + buttonHeight);
    const CRect bar(text.left, button.top + edgeY, button.left - 10, button.bottom - edgeY);
    if (oldFont)
        dc.SelectObject(oldFont);

    m_text.MoveWindow(text);
    m_cancel.MoveWindow(button);
    m_bar.MoveWindow(bar);
    SetWindowPos(nullptr, 0, 0, textWidth + 20, textHeight + buttonHeight + 30, SWP_NOMOVE | SWP_NOZORDER);
}

void CProgressPopup::PlaceWindow()
{
    if (m_bPersistentPosition) {
        // Missing values read as -1 and fail the check like a position that is
        // off a screen smaller than the one the window was last shown on.
        const int x = static_cast<int>(CProfile::GetProfileInt(kSection, kEntryX, -1));
        const int y = static_cast<int>(CProfile::GetProfileInt(kSection, kEntryY, -1));
        if (x >= 0 && x < GetSystemMetrics(SM_CXSCREEN) && y >= 0 && y < GetSystemMetrics(SM_CYSCREEN)) {
            SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            return;
        }
    }
    CenterWindow();
}

void CProgressPopup::SavePosition()
{
    if (!m_hWnd)
        return;
    CRect rect;
    GetWindowRect(&rect);
    CProfile::WriteProfileInt(kSection, kEntryX, rect.left);
    CProfile::WriteProfileInt(kSection, kEntryY, rect.top);
}

BOOL CProgressPopup::BeginModal(BOOL smooth)
{
    CWnd* mainWnd = AfxGetMainWnd();
    if (!m_hWnd && !CreatePopup(mainWnd, m_strCaption, smooth))
        return 0;
    // Reached only once the popup exists, so a failed creation leaves the main window enabled.
    if (mainWnd && mainWnd != this)
        mainWnd->EnableWindow(FALSE);
    EnableWindow(TRUE);
    m_bModal = TRUE;
    return 1;
}

void CProgressPopup::SetBounds(int lower, int upper, int step)
{
    if (!m_hWnd)
        return;
    m_bar.SetRange32(lower, upper);
    m_bar.SetStep(step);
    m_nLower = lower;
    m_nUpper = upper;
    m_nStep = step;
}

int CProgressPopup::SetPosition(int position)
{
    if (!m_hWnd)
        return m_nPosition;
    // Shows the window again if it was hidden, so the operation must stop reporting progress once
    // Cancelled() is TRUE.
    MakeVisible();
    m_nPosition = position;
    // In 64 bits: positions of large counts would overflow the product.
    const int percent = m_nLower < m_nUpper
                            ? static_cast<int>((static_cast<std::int64_t>(position) - m_nLower) * 100 /
                                               (static_cast<std::int64_t>(m_nUpper) - m_nLower))
                            : 0;
    // Bounds 200 to 600 and position 300 give 100 * 100 / 400 = 25. The caption is rewritten only
    // when the whole percentage changes; as m_nLastPercent starts at 0, a first report of 0%
    // leaves the plain caption.
    if (percent != m_nLastPercent) {
        m_nLastPercent = percent;
        CString caption;
        caption.Format("%s [%d%%]", static_cast<LPCTSTR>(m_strCaption), percent);
        SetWindowText(caption);
    }
    return m_bar.SetPos(position);
}

int CProgressPopup::Advance()
{
    if (!m_hWnd)
        return m_nPosition;
    MakeVisible();
    return SetPosition(m_nPosition + m_nStep);
}

void CProgressPopup::SetMessage(UINT id, ...)
{
    CString format;
    AfxLoadString(id, format);
    if (!m_hWnd)
        return;
    va_list args;
    va_start(args, id);
    CString text;
    // The arguments must match the placeholders of the loaded text in number and type; nothing
    // checks them here.
    text.FormatV(format, args);
    va_end(args);
    m_text.SetWindowText(text);
}

void CProgressPopup::MakeVisible()
{
    if (!m_hWnd || IsWindowVisible())
        return;
    ModifyStyle(0, WS_VISIBLE);
    // Shown without activation, so that a progress report does not take the focus from the window
    // in use.
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate(TRUE);
}

void CProgressPopup::MakeHidden()
{
    if (!m_hWnd || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    ModifyStyle(WS_VISIBLE, 0);
}

void CProgressPopup::Close()
{
    // The position has to be read while the window still exists.
    if (m_bPersistentPosition)
        SavePosition();
    if (m_bModal) {
        // Cleared first, so that a second Close, such as the destructor's, does not enable the
        // main window again. Enabling comes before DestroyWindow because Windows could otherwise
        // activate another program's window.
        m_bModal = FALSE;
        if (CWnd* mainWnd = AfxGetMainWnd())
            mainWnd->EnableWindow(TRUE);
    }
    DestroyWindow();
}

void CProgressPopup::PumpMessages(BOOL cancelOnEscape)
{
    // Keys go to the focused window, so a modal popup takes the focus back before the queue is
    // read.
    if (m_bModal && m_hWnd && GetFocus() != this)
        SetFocus();
    if (m_bCancelled)
        return;
    // The application's end, once asked for, stays asked for until its own
    // loop sees it: nothing to post again when the pump reports it.
    PumpWaitingMessagesPeek([this, cancelOnEscape](const MSG& msg) {
        // One pump can handle several messages, so the flag is tested again for each and the rest
        // are ignored after a cancel.
        if (m_bCancelled)
            return;
        if (msg.message == WM_CHAR && msg.wParam == 27) {
            if (cancelOnEscape)
                OnCancelButton();
        } else if (m_bModal && msg.message == WM_LBUTTONUP && m_cancel.GetSafeHwnd()) {
            // Both the window rectangle and msg.pt are in screen coordinates, so no conversion is
            // needed.
            CRect button;
            m_cancel.GetWindowRect(&button);
            if (button.PtInRect(msg.pt))
                OnCancelButton();
        }
    });
}

BOOL CProgressPopup::OnEraseBkgnd(CDC* dc)
{
    CRect rect;
    GetClientRect(&rect);
    dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CProgressPopup::OnCancelButton()
{
    // Nothing in this class sets the flag back: an object once cancelled stays cancelled, even if
    // its window is made again.
    m_bCancelled = TRUE;
    MakeHidden();
    // Posted, not sent: the cancel button's own click arrives here, and the
    // window must not be destroyed under it.
    if (m_bModal)
        PostMessage(WM_CLOSE);
    if (CWnd* mainWnd = AfxGetMainWnd())
        mainWnd->SetForegroundWindow();
}
