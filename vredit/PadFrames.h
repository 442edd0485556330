#pragma once
// The text editor's windows: the main frame with its tool bar and status
// bar, which writes its placement when it closes, and the document frame,
// which opens as the user last left one (normal or maximised).

#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    // The rectangle of the window when it is neither minimised nor maximised.
    CRect GetNormalRect() const;
    // The placement as the profile keeps it (flags 2 when maximised).
    CString FormatPlacement() const;

    CToolBar& GetToolBar() { return m_wndToolBar; }
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }

    int OnCreate(CREATESTRUCT* cs);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanged(WINDOWPOS* pos);
    void OnBarCheck(UINT id);
    void OnUpdateBarCheck(CCmdUI* cmdUI);
    void OnDropFiles(HDROP drop);

    DECLARE_MESSAGE_MAP()

private:
    void RememberNormalRect();

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CRect m_rectNormal;
};

class CPadFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPadFrame)
public:
    CPadFrame() = default;

    void ActivateFrame(int cmdShow = -1) override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
