#pragma once
// CBubbleListBox: a list box that shows the main frame's bubble over the line
// under the mouse, and hands right-button presses and the Insert key on to
// the window that contains it (WM_RBUTTONDOWN with its id and the press
// point, WM_KEYDOWN with its id and VK_INSERT). The owner-drawn lists of the
// dialogs derive from it for their drawing and contents; GetTipText gives
// each line's bubble text. Attached to a dialog control by subclassing.

#include "platform/ui/ListBox.h"

class CBubbleListBox : public CListBox {
public:
    CBubbleListBox() = default;

    // The bubble's text for a line: by default the line's own text. An empty
    // text shows no bubble.
    virtual void GetTipText(CString& text, int index);

    // Characters a bubble line holds before it wraps.
    int m_nTipWidth = 80;
    // The line the bubble shows while the mouse stays in the box; -1 for none.
    int m_nLastTipLine = -1;
    // Where presses and the Insert key go: the parent, fixed at the first one.
    HWND m_hWndForward = nullptr;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    LRESULT OnForward(WPARAM message, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowTip(const CString& text);
    void EndTracking();
    void Forward(UINT message, LPARAM lParam);
};
