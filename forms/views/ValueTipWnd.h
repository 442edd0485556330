#pragma once
// A small tip that shows one value just below the point being dragged (the
// angle of an object being rotated): a thin-bordered pop-up in the tool-tip
// colours with a small sans-serif font that never takes the activation. It
// lives for one drag: made on entry, shown at every change, destroyed with
// the object at the end. Every tip window shares one window class name, one
// background brush and one font, made on first use and kept until the
// program ends.

#include "platform/ui/Wnd.h"

class CBrush;
class CString;
class CFont;

class CValueTipWnd : public CWnd {
public:
    CValueTipWnd() = default;
    ~CValueTipWnd() override;

    // (x, y): the point in the owner's client coordinates; (width, height):
    // the extent of what is dragged there. Makes the window when needed,
    // then places it and shows the text. FALSE when it cannot be made.
    BOOL Show(CWnd* owner, int x, int y, int width, int height, const CString& text);
    // The tip goes away.
    void Close() { DestroyWindow(); }
    // The two steps of Show.
    BOOL Create(CWnd* owner);
    void Place(CWnd* owner, int x, int y, int width, int height, const CString& text);

    // What every tip window shares (null or empty until the first is made).
    static const CString& SharedClassName();
    static CBrush* SharedBrush();
    static CFont* SharedFont();

    // The font the window draws with (the shared one, not owned).
    CFont* m_pTipFont = nullptr;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
