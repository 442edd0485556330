#pragma once
// CHoverButton: an owner-drawn push button with an icon and its caption that
// reacts to the mouse passing over it. Flat (the default), it has no border
// until the mouse is over it; then it shows a thin raised border, its hover
// colours and its hover icon. Dialogs take over one of their buttons with it
// (SubclassDlgItem). It draws off screen so that it does not flicker.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"

class CHoverButton : public CButton {
public:
    CHoverButton();
    ~CHoverButton() override;

    // Icons of the program's resources; without a normal icon the hover icon
    // serves for both.
    void SetIcon(UINT hoverIconId, UINT normalIconId, BYTE width, BYTE height);
    void SetHoverTextColor(COLORREF colour, BOOL repaint);
    void ResetFaceColor(BOOL repaint);
    void ResetTextColor(BOOL repaint);
    void ResetHoverFaceColor(BOOL repaint);
    void ResetHoverTextColor(BOOL repaint);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void PreSubclassWindow() override;
    void OnMouseMove(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

    int m_nIconAlign = 0; // 0: icon left of the caption, 1: above it
    BOOL m_bShowCaption = TRUE;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bIsFlat = TRUE;
    BOOL m_bMouseOver = FALSE;
    HICON m_hIconHover = nullptr;
    HICON m_hIconNormal = nullptr;
    BYTE m_cyIcon = 0;
    BYTE m_cxIcon = 0;
    COLORREF m_crFace = 0;
    COLORREF m_crText = 0;
    COLORREF m_crHoverFace = 0;
    COLORREF m_crHoverText = 0;

private:
    void Repaint(BOOL repaint);
    void FreeIcons();
};
