#pragma once
// CStatic: the "STATIC" window class — labels, frames, etched lines and the
// owner-drawn statics of dialog templates, and pictures: an SS_ICON or
// SS_BITMAP static shows the icon or bitmap its text names (a name, "#id" or
// a number) from the program's pictures, or the one given to it, and takes
// the picture's size unless SS_CENTERIMAGE centres it in its own.

#include "platform/draw/ResourcePictures.h"
#include "platform/ui/ControlDefs.h"

enum : UINT { STM_SETICON = 0x0170, STM_GETICON = 0x0171, STM_SETIMAGE = 0x0172, STM_GETIMAGE = 0x0173 };
enum : DWORD { SS_CENTERIMAGE = 0x200 };

class CStatic : public CWnd {
    DECLARE_DYNCREATE(CStatic)
public:
    CStatic() = default;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = IDC_STATIC);

    // The picture stays the caller's; the previous one is returned (null for
    // none, or for one the static loaded itself, which it deletes).
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;

    // SS_OWNERDRAW statics draw themselves here.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem) {}

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyText(const CString& text) override;
    CString ReadText() const override;
};
