#include "platform/ui/Docking.h"

void CControlBar::EnableDocking(DWORD style)
{
    m_dwDockStyle = style & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    if (m_dwDockStyle && !m_pDockContext)
        m_pDockContext = new CDockContext(this);
}

BOOL CControlBar::IsFloating() const { return FALSE; }

CFrameWnd* CControlBar::GetDockingFrame() const { return m_pDockSite; }

void CControlBar::GetBarInfo(CControlBarInfo*) {}

void CControlBar::SetBarInfo(CControlBarInfo*, CFrameWnd*) {}
