/*
 * Forwards child-frame creation to the framework classes, changing only the result of OnCreate.
 */
#include "controls/frame/VRMDIChildWnd.h"

// Creation through the runtime class needs the default constructor.
IMPLEMENT_DYNCREATE(CVRMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CVRMDIChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CVRMDIChildWnd::CVRMDIChildWnd() = default;

CVRMDIChildWnd::~CVRMDIChildWnd() = default;

BOOL CVRMDIChildWnd::OnCreateClient(CREATESTRUCT* cs, CCreateContext* context)
{
    // The call names CFrameWnd, so an override in the direct base CMDIChildWnd would be skipped.
    return CFrameWnd::OnCreateClient(cs, context);
}

BOOL CVRMDIChildWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                            CCreateContext* context)
{
    return CMDIChildWnd::Create(className, title, style, rect, parent, context);
}

int CVRMDIChildWnd::OnCreate(CREATESTRUCT* cs)
{
    // Only failure is passed on; any other answer of the base means success.
    return CMDIChildWnd::OnCreate(cs) == -1 ? -1 : 0;
}
