#include "shell/MainFrame.h"

IMPLEMENT_DYNAMIC(CMainFrame, CObject)

namespace {

CMainFrame* g_mainFrame = nullptr;

} // namespace

CMainFrame* GetMainFrame() { return g_mainFrame; }

CMainFrame::CMainFrame()
{
    if (!g_mainFrame) {
        g_mainFrame = this;
        m_pPreviousStyleTables = SetStyleTables(&m_styleTables);
        m_pPreviousHost = SetFrameHost(this);
    }
}

CMainFrame::~CMainFrame()
{
    if (g_mainFrame == this) {
        g_mainFrame = nullptr;
        SetStyleTables(m_pPreviousStyleTables);
        SetFrameHost(m_pPreviousHost);
    }
}
