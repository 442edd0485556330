#pragma once
// CBubble: the program's tooltip, a small light-yellow pop-up with one or
// several lines of text shown near the mouse after a delay. The main frame
// owns one and everything that shows a tip goes through it. While it is
// visible it can have the frame's status bar show a command's prompt.

#include "platform/core/Collections.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Wnd.h"


class CBubble : public CWnd {
    DECLARE_DYNAMIC(CBubble)
public:
    static constexpr UINT_PTR kTimerId = 2010;
    static constexpr UINT kDelay = 1000; // ms before a first tip shows
    static constexpr COLORREF kBackground = RGB(255, 255, 112);

    CBubble();
    ~CBubble() override;

    // The pop-up window, owned by the application's main window; FALSE when
    // the shared brush or font cannot be made.
    BOOL Create();

    // Explicit lines, shown when the bubble is shown with an empty text.
    void AddLine(const CString& text);
    void ClearLines();
    int GetLineCount() const { return static_cast<int>(m_lines.GetCount()); }

    // Shows `text` (or the explicit lines when it is empty) at (x, y), screen
    // coordinates; a negative x centres the bubble on |x|. Lines longer than
    // `wrapWidth` characters are cut (above 30). `messageId` (-1 for none) is
    // the command whose prompt the status bar shows while the bubble shows.
    // The first tip waits for the delay; once one was shown, the next ones
    // show at once until HideAndReset.
    void Show(int x, int y, const CString& text, int messageId, int wrapWidth);
    void Hide();
    void HideAndReset();

    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsShowing() const { return m_bShowing; }
    BOOL IsDelayArmed() const { return m_bTimerArmed; }
    int GetMessageId() const { return m_nMessageId; }
    // The lines the bubble draws: each explicit line, else the window text,
    // cut at the wrap width.
    void GetContentLines(CStringList& lines) const;

protected:
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Resize();
    void ShowNow();
    void SendMessageString(UINT id);

    BOOL m_bCreated = FALSE;
    BOOL m_bShowing = FALSE;
    BOOL m_bTimerArmed = FALSE;
    int m_nMessageId = -1;
    int m_nWrapWidth = 0;
    CStringList m_lines;
};

// The lines of one text cut at `wrapWidth` characters: a width of 30 or less
// keeps one line; otherwise about length / width + 1 lines of equal length,
// one less when the last would hold fewer than 3 characters.
void WrapBubbleText(const CString& text, int wrapWidth, CStringList& lines);
