#pragma once
// CButton: the "BUTTON" window class — push buttons, check boxes (two- and
// three-state), radio buttons, group boxes and owner-drawn buttons.

#include "platform/ui/ControlDefs.h"

struct HBITMAP__;
using HBITMAP = HBITMAP__*;

class CButton : public CWnd {
    DECLARE_DYNCREATE(CButton)
public:
    CButton() = default;
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // The picture of a BS_BITMAP button (the caller keeps the bitmap); answers the previous one.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;

    // BS_OWNERDRAW buttons draw themselves here.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem) {}

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void ConnectWidget() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyText(const CString& text) override;
    CString ReadText() const override;
};

// Button states beyond the check state (BM_GETSTATE).
enum : UINT { BST_PUSHED = 0x4, BST_FOCUS = 0x8 };
