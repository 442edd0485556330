/*
 * Paints the window's text in the parent's font, shortened to fit, and repaints whenever the text
 * is set.
 */
#include "controls/general/EllipsisStatic.h"

#include "platform/ui/WindowDC.h"

BEGIN_MESSAGE_MAP(CEllipsisStatic, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CEllipsisStatic::CEllipsisStatic(UINT format, BOOL pathEllipsis) : m_nFormat(format), m_bPathEllipsis(pathEllipsis) {}

void CEllipsisStatic::OnPaint()
{
    CPaintDC dc(this);
    CWnd* parent = GetParent();
    // A null `old` means that no font was selected, so none has to be put back.
    CFont* old = parent && parent->GetFont() ? dc.SelectObject(parent->GetFont()) : nullptr;
    CRect client;
    GetClientRect(&client);
    CString text = GetWindowText();
    dc.DrawText(text, &client, m_nFormat | (m_bPathEllipsis ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS));
    if (old)
        dc.SelectObject(old);
}

LRESULT CEllipsisStatic::OnSetText(WPARAM, LPARAM)
{
    // Default stores the new text, which the repaint then reads.
    const LRESULT result = Default();
    Invalidate();
    return result;
}
