#include "workspace/views/ExplorerView.h"

#include "platform/ui/ImageList.h"

IMPLEMENT_DYNCREATE(CExplorerView, CView)

namespace {
CExplorerView* g_explorerView = nullptr;
} // namespace

BEGIN_MESSAGE_MAP(CExplorerView, CView)
END_MESSAGE_MAP()

CExplorerView::CExplorerView() : m_pProject(new CProject) {}

CExplorerView::~CExplorerView()
{
    if (g_explorerView == this) {
        g_explorerView = nullptr;
        SetWorkspaceOwner(nullptr);
    }
    delete m_pProject;
}

CExplorerView* CExplorerView::GetInstance() { return g_explorerView; }

BOOL CExplorerView::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CView::PreTranslateMessage(message, wParam, lParam);
}
