#pragma once
// CStatic: the "STATIC" window class — labels, frames, etched lines and the
// owner-drawn statics of dialog templates.

#include "platform/ui/ControlDefs.h"

class CStatic : public CWnd {
    DECLARE_DYNCREATE(CStatic)
public:
    CStatic() = default;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = IDC_STATIC);

    // SS_OWNERDRAW statics draw themselves here.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem) {}

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyText(const CString& text) override;
    CString ReadText() const override;
};
