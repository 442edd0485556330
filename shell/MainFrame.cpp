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

// --- Message map: libraries, projects and workspace (shell/MainFrameWorkspace.cpp)
// These entries close CMainFrame's message map once the frame is a window:
//     ON_COMMAND(33029, OnDomainEntry)
//     ON_COMMAND(33030, OnDomainReplace)
//     ON_COMMAND(33031, OnDomainImport)
//     ON_COMMAND(33050, OnGeneralOptions)
//     ON_COMMAND(20259, OnStartupAssistant)
//     ON_COMMAND(20260, OnProjectDefinition)
//     ON_COMMAND(20261, OnCloseProject)
//     ON_COMMAND(20262, OnOpenProject)
//     ON_COMMAND(20263, OnEditProjectComposition)
//     ON_COMMAND(20264, OnNewProject)
//     ON_COMMAND(25911, OnRenameWorkspace)
//     ON_COMMAND(25912, OnToggleAutoUpdate)
//     ON_COMMAND(25913, OnUpdateWorkspace)
//     ON_COMMAND(25914, OnSaveAll)
//     ON_COMMAND(25927, OnCheckFileLinks)
//     ON_COMMAND(25928, OnExportMockups)
//     ON_COMMAND(25993, OnDataEnvironment)
//     ON_UPDATE_COMMAND_UI(20260, OnUpdateNeedsProject)
//     ON_UPDATE_COMMAND_UI(20261, OnUpdateNeedsProject)
//     ON_UPDATE_COMMAND_UI(20263, OnUpdateNeedsProject)
//     ON_UPDATE_COMMAND_UI(25912, OnUpdateAutoUpdate)
//     ON_UPDATE_COMMAND_UI(25927, OnUpdateNeedsModelOrMockup)
//     ON_UPDATE_COMMAND_UI(25928, OnUpdateNeedsModelOrMockup)
//     ON_UPDATE_COMMAND_UI(25993, OnUpdateNeedsModelView)
//     ON_UPDATE_COMMAND_UI(57603, OnUpdateFileSave)
//     ON_UPDATE_COMMAND_UI(57604, OnUpdateFileSaveAs)
