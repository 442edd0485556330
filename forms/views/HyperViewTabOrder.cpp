// Tab-order mode of the design view: the window-backed objects stand at the
// front of the object array, and the one at the end of that leading run is
// the first to take the focus. The mode numbers them, lets Tab move the
// current object's number (wrapping at both ends) and commits the new place
// with any other key, as one "Tab Order" step; Esc leaves the order alone.
#include "forms/views/HyperView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

namespace {

BOOL IsWindowBacked(CHyperOb* object) { return object && object->m_nClassFlag == 1; }

// The idle prompt on the status bar of the view's frame.
void ShowIdlePrompt(CHyperView* view)
{
    if (!view->GetSafeHwnd())
        return;
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

} // namespace

BOOL CHyperView::StepTabOrder(BOOL shift, UINT key)
{
    if (m_nTabOrderPos < 0) {
        CHyperOb* current = GetCurrentObject();
        if (!IsDesignMode() || GetPaletteCommand() != kSelectTool || !current || HasSelection() ||
            !IsWindowBacked(current))
            return FALSE;
        if (GetSafeHwnd()) {
            SetWindowCursor(this, kTabOrderCursor);
            SetCapture();
        }
        int end = m_nPrimary;
        while (end < GetObjectCount() && IsWindowBacked(GetObjectAt(end)))
            ++end;
        m_nLastTabPos = end - 1;
        m_nTabOrderPos = end - 1 - m_nPrimary;
        RedrawTabOrder();
        ShowIdlePrompt(this);
        return TRUE;
    }
    switch (key) {
    case VK_TAB:
        m_nTabOrderPos += shift ? -1 : 1;
        if (m_nTabOrderPos > m_nLastTabPos)
            m_nTabOrderPos = 0;
        else if (m_nTabOrderPos < 0)
            m_nTabOrderPos = m_nLastTabPos;
        RedrawTabOrder();
        return TRUE;
    case VK_SHIFT:
    case VK_CONTROL: return FALSE;
    case VK_ESCAPE: EndTabOrderMode(); return TRUE;
    default: break;
    }
    // Any other key commits the place shown.
    const int target = m_nLastTabPos - m_nTabOrderPos;
    if (target != m_nPrimary && target >= 0 && target < GetObjectCount() && m_nPrimary >= 0) {
        PushUndo(new CHyperUndoState(this, kActionTabOrder), FALSE);
        CObject* moved = GetObjects().GetAt(m_nPrimary);
        GetObjects().RemoveAt(m_nPrimary);
        GetObjects().InsertAt(target, moved);
        m_nPrimary = target;
        OnSelectionChanged(FALSE);
    }
    EndTabOrderMode();
    return TRUE;
}

void CHyperView::EndTabOrderMode()
{
    if (GetSafeHwnd() && CWnd::GetCapture() == this)
        ReleaseCapture();
    m_nTabOrderPos = -1;
    RedrawTabOrder();
}

int CHyperView::GetTabNumberShown(int index) const
{
    // The number an object shows while its current object's place moves: the
    // objects between the old and the new place make room.
    const int n = m_nLastTabPos - index;
    if (m_nTabOrderPos < 0 || m_nPrimary < 0)
        return n;
    const int c = m_nLastTabPos - m_nPrimary;
    const int p = m_nTabOrderPos;
    if (n == c)
        return p;
    if (p < c && n >= p && n <= c - 1)
        return n + 1;
    if (c < p && n >= c + 1 && n <= p)
        return n - 1;
    return n;
}

void CHyperView::RedrawTabOrder()
{
    if (!GetSafeHwnd())
        return;
    if (m_nTabOrderPos < 0) {
        ShowIdlePrompt(this);
        Invalidate();
        return;
    }
    CClientDC dc(this);
    OnPrepareDC(&dc);
    for (int i = 0; i < GetObjectCount() && IsWindowBacked(GetObjectAt(i)); ++i)
        DrawTabOrderMark(&dc, GetObjectAt(i), GetTabNumberShown(i), i == m_nPrimary);
}
