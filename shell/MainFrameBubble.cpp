#include "shell/Bubble.h"
#include "shell/MainFrame.h"

#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

CBubble* CMainFrame::GetBubble()
{
    if (!m_pBubble) {
        m_pBubble = std::unique_ptr<CBubble, void (*)(CBubble*)>(new CBubble, [](CBubble* bubble) { delete bubble; });
        // Start-up makes it; a frame made without the application (tests) makes it at its first use.
        m_pBubble->Create();
    }
    return m_pBubble.get();
}

void CMainFrame::EndBubbleTracking()
{
    CBubble* bubble = GetBubble();
    bubble->ClearLines();
    if (m_bBubbleTracking)
        CWnd::ReleaseCapture();
    m_bBubbleTracking = FALSE;
    m_bBubbleShown = FALSE;
    bubble->HideAndReset();
}

void CMainFrame::ShowBubbleAtCursor(const CString& text)
{
    POINT cursor;
    GetCursorPos(&cursor);
    GetBubble()->Show(cursor.x + GetSystemMetrics(SM_CXCURSOR) / 2, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2, text,
                      -1, 70);
}

void CMainFrame::ClearBubbleLines() { GetBubble()->ClearLines(); }

void CMainFrame::AddBubbleLine(const CString& text) { GetBubble()->AddLine(text); }

int CMainFrame::GetBubbleLineCount() const { return m_pBubble ? m_pBubble->GetLineCount() : 0; }

void CMainFrame::ShowBubbleAt(int x, int y, const CString& text, int wrapWidth)
{
    GetBubble()->Show(x, y, text, -1, wrapWidth);
}

void CMainFrame::HideBubbleWindow() { GetBubble()->Hide(); }

CWnd* CMainFrame::GetBubbleWindow() { return GetBubble(); }
