/*
 * Applies a stored frame object's styles and size to a real frame window, and tells
 * single-document from multi-document applications by the main window's class. The work sits
 * behind IFrameWindowOps, whose implementation registers itself during static initialisation, so
 * callers reach it through that interface.
 */
#include "forms/views/FrameWindow.h"

#include "forms/kit/HyperFrameOb.h"

#include "platform/core/Document.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

// Not the opposite of IsMDIApplication: without a main window both answer FALSE.
BOOL IsSDIApplication()
{
    CWnd* main = AfxGetMainWnd();
    return main && !main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
}

BOOL IsMDIApplication()
{
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
}

namespace {

// The style word's change for one bit: added when the stored word has it,
// else removed; nothing when the window agrees.
void StyleChange(DWORD stored, DWORD bit, DWORD current, DWORD& add, DWORD& remove)
{
    // Callers gather several bits in `add` and `remove` before one ModifyStyle call.
    if ((stored & bit) == (current & bit))
        return;
    if (stored & bit)
        add |= bit;
    else
        remove |= bit;
}

class CFrameWindowOps : public IFrameWindowOps {
public:
    void ApplyPlacement(CWnd* frame, const CHyperFrameOb& ob, UINT flags) override;
    BOOL IsMaximized(CWnd* window) override { return window->GetSafeHwnd() && window->IsZoomed(); }
    void SetDocumentTitle(CWnd* window, const CString& title) override
    {
        if (auto* frame = dynamic_cast<CFrameWnd*>(window); frame && frame->GetSafeHwnd())
            if (CDocument* document = frame->GetActiveDocument())
                document->SetTitle(title);
    }
};

void CFrameWindowOps::ApplyPlacement(CWnd* frame, const CHyperFrameOb& ob, UINT flags)
{
    if (!frame->GetSafeHwnd())
        return;
    // A maximized frame still gets its styles but keeps its size.
    if (frame->IsZoomed())
        flags |= SWP_NOSIZE;
    // Taken before the change, because the border comparison further down needs the old style.
    const DWORD style = frame->GetStyle();
    DWORD add = 0;
    DWORD remove = 0;
    StyleChange(ob.m_dwMinimizeBox, CHyperFrameOb::kMinimizeBox, style, add, remove);
    StyleChange(ob.m_dwMaximizeBox, CHyperFrameOb::kMaximizeBox, style, add, remove);
    StyleChange(ob.m_dwBorderStyle, CHyperFrameOb::kThickFrame, style, add, remove);
    if (add || remove) {
        frame->ModifyStyle(remove, add);
        flags |= SWP_FRAMECHANGED;
    }
    // Extended styles are a separate word, so the gathered bits must not carry over.
    add = remove = 0;
    StyleChange(ob.m_dwWhatsThisHelp, CHyperFrameOb::kContextHelp, frame->GetExStyle(), add, remove);
    if (add || remove) {
        frame->ModifyStyleEx(remove, add);
        flags |= SWP_FRAMECHANGED;
    }
    if ((flags & SWP_NOSIZE) || (frame->GetStyle() & CHyperFrameOb::kStyleMaximize) || IsSDIApplication())
        return;
    CRect window;
    CRect client;
    frame->GetWindowRect(&window);
    // A form frame reports the area its views may use (rulers left out);
    // the client rectangle of other frames of the current window system is 4
    // smaller each way than the one reported.
    if (auto* formFrame = dynamic_cast<IFormFrameArea*>(frame)) {
        formFrame->GetViewArea(&client);
    } else {
        frame->GetClientRect(&client);
        client.right -= 4;
        client.bottom -= 4;
    }
    const int storedThin = (ob.m_dwBorderStyle & CHyperFrameOb::kThickFrame) ? 0 : 1;
    const int windowThin = (style & CHyperFrameOb::kThickFrame) ? 0 : 1;
    // A thick window that is to become thin gives d = 2. With window width 400, client 390 and
    // stored width 300, the result is 300 + (400 - 392) = 308.
    const int d = 2 * (storedThin - windowThin);
    client.right += d;
    client.bottom += d;
    const int cx = ob.m_nWidth + (window.Width() - client.Width());
    const int cy = ob.m_nHeight + (window.Height() - client.Height());
    frame->SetWindowPos(nullptr, 0, 0, cx, cy, flags | SWP_NOMOVE | SWP_NOZORDER);
}

CFrameWindowOps frameWindowOps;
// The variable exists so that its initialiser makes the registration; the object before it has
// static storage, so the registered pointer stays valid while the program runs.
[[maybe_unused]] IFrameWindowOps* const previousFrameWindowOps = SetFrameWindowOps(&frameWindowOps);

} // namespace
