#include "vredit/PadFrames.h"

#include "vredit/PadSettings.h"

#include "platform/core/CommandIds.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowSupport.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CPadFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_DROPFILES()
    ON_COMMAND_RANGE(kDefaultToolBarId, kDefaultStatusBarId, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(kDefaultToolBarId, kDefaultStatusBarId, OnUpdateBarCheck)
END_MESSAGE_MAP()

namespace {

// The status bar: the message pane, then the keyboard's lock indicators.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadToolBar(1))
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    DragAcceptFiles(this);
    RememberNormalRect();
    return 0;
}

void CMainFrame::RememberNormalRect()
{
    if (!GetSafeHwnd() || IsZoomed() || IsIconic())
        return;
    // The window's own rectangle, without what the window manager draws
    // around it: the rectangle MoveWindow places, so that a restored
    // placement does not move by the decoration at each run.
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    CRect client;
    GetClientRect(&client);
    m_rectNormal = CRect(origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height());
}

CRect CMainFrame::GetNormalRect() const { return m_rectNormal; }

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CMDIFrameWnd::OnSize(type, cx, cy);
    if (type == SIZE_RESTORED)
        RememberNormalRect();
}

void CMainFrame::OnWindowPosChanged(WINDOWPOS* pos)
{
    CWnd::OnWindowPosChanged(pos);
    RememberNormalRect();
}

CString CMainFrame::FormatPlacement() const
{
    PadPlacement placement;
    const BOOL zoomed = IsZoomed();
    // Restored from a minimised window, it comes back maximised when it was.
    placement.flags = zoomed ? 2 : 0;
    placement.showCmd = IsIconic() ? SW_SHOWMINIMIZED : zoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.left = m_rectNormal.left;
    placement.top = m_rectNormal.top;
    placement.right = m_rectNormal.right;
    placement.bottom = m_rectNormal.bottom;
    return placement.Format();
}

void CMainFrame::OnClose()
{
    RememberNormalRect();
    CPrivateProfile profile = CPadSettings::ProfileToWrite();
    profile.WriteString(kSettingsSection, kWindowPosKey, FormatPlacement());
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnBarCheck(UINT id)
{
    if (CWnd* bar = GetControlBar(id))
        ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
}

void CMainFrame::OnUpdateBarCheck(CCmdUI* cmdUI)
{
    CWnd* bar = GetControlBar(cmdUI->m_nID);
    cmdUI->Enable(bar != nullptr);
    cmdUI->SetCheck(bar && bar->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnDropFiles(HDROP drop)
{
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<CString> paths;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        std::vector<char> buffer(length + 1);
        DragQueryFile(drop, i, buffer.data(), length + 1);
        paths.push_back(CString::FromAnsi(std::string_view(buffer.data(), length)));
    }
    DragFinish(drop);
    for (const CString& path : paths)
        AfxGetApp()->OpenDocumentFile(path);
}

// --- Document frame -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPadFrame, CMDIChildWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CPadFrame::ActivateFrame(int cmdShow)
{
    if (cmdShow == -1)
        cmdShow = PadSettingsNow().showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    CMDIChildWnd::ActivateFrame(cmdShow);
}

void CPadFrame::OnSize(UINT type, int cx, int cy)
{
    CMDIChildWnd::OnSize(type, cx, cy);
    // The next document opens as the user left this one; minimising changes nothing.
    if (!IsWindowVisible())
        return;
    if (type == SIZE_RESTORED)
        PadSettingsNow().showCmd = SW_SHOWNORMAL;
    else if (type == SIZE_MAXIMIZED)
        PadSettingsNow().showCmd = SW_SHOWMAXIMIZED;
}
