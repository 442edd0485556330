#pragma once
// CEllipsisStatic: a static text of a dialog that shows a long text (mostly a
// path) on one line, shortened with an ellipsis. Dialogs put it over a static
// control of their template.

#include "platform/ui/Wnd.h"

class CEllipsisStatic : public CWnd {
public:
    // `format`: DrawText flags added to the ellipsis (users give DT_NOPREFIX |
    // DT_VCENTER); `pathEllipsis` shortens the middle of a path instead of its end.
    CEllipsisStatic(UINT format, BOOL pathEllipsis);

    void OnPaint();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

private:
    UINT m_nFormat = 0;
    BOOL m_bPathEllipsis = FALSE;

    DECLARE_MESSAGE_MAP()
};
