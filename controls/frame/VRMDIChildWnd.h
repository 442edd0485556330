#pragma once
// CVRMDIChildWnd: the child frame of every model window and the base of the
// form designer's frames. It keeps the framework's behaviour; it exists so
// that all those frames pass through one class of the program, which tests
// and commands can recognise by its runtime class.

#include "platform/ui/Frame.h"

class CVRMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CVRMDIChildWnd)
public:
    CVRMDIChildWnd();
    ~CVRMDIChildWnd() override;

    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                CCreateContext* context = nullptr) override;

    // -1 when the frame could not be made, 0 otherwise.
    int OnCreate(CREATESTRUCT* cs);

    DECLARE_MESSAGE_MAP()
};
