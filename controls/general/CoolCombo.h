#pragma once
// CCoolCombo: a small owner-drawn button with a drop arrow. The face (left
// part) shows an image and acts as a push button; the arrow opens a
// CCoolComboPopup under the control. Choices come back from the popup as
// WM_NOTIFY records (CoolComboPopup.h) and go on to the owner the same way;
// a cell that carries a command id sends that command to the owner instead.

#include "controls/general/CoolComboPopup.h"
#include "platform/ui/ControlDefs.h"
#include "platform/ui/Static.h"

class CCoolCombo : public CStatic {
    DECLARE_DYNCREATE(CCoolCombo)
public:
    CCoolCombo();
    ~CCoolCombo() override;

    virtual void DestroyPopup();
    virtual void ShowPopup();
    virtual void DrawItemContent(LPDRAWITEMSTRUCT drawItem);
    virtual void OnButtonClicked(UINT flags);
    virtual void DrawItemFrame(LPDRAWITEMSTRUCT drawItem);
    virtual void OnDropDown();
    virtual void OnCloseUp();
    virtual void OnSelEndOK(NMCOOLCOMBO* record);
    virtual void OnDefaultSel();
    virtual void OnCustomSel(NMCOOLCOMBO* record);
    virtual void OnSelEndCancel();
    virtual void OnSelChange(NMCOOLCOMBO* record);
    virtual void OnTearOff();

    void SetCurSel(int item);
    int GetCurSel() const { return m_nSelection; }
    void SetFlat(BOOL flat);
    // One id per grid cell (set the item count first); missing ones are 0.
    // FALSE when the ids cannot be allocated (the combo then has none).
    BOOL SetCommandIds(const UINT* ids, int count);
    BOOL LoadItemImages(UINT bitmapId, int imageWidth, COLORREF mask);
    void SetItemImages(CImageList* images);
    BOOL LoadFaceImage(UINT bitmapId, int imageWidth, COLORREF mask);
    BOOL SetFaceImageFromBitmap(UINT bitmapId, int imageWidth, int index, COLORREF mask);
    BOOL SetFaceImageFromToolBar(UINT toolBarId, COLORREF mask);
    void RefreshAll();
    CWnd* GetActiveView();
    void UpdateFromCommandState(CWnd* target, BOOL disableIfNoHandler);

    CCoolComboPopup* GetPopup() const { return m_pPopup; }
    CRect GetArrowRect() const { return m_rcArrow; }
    CRect GetFaceRect() const { return m_rcFace; }
    BOOL IsDropped() const { return m_bDropped; }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    BOOL m_bTearOff = TRUE;
    CString m_strDefaultText;
    // Whether the popup offers the default entry (m_strDefaultText); the
    // owner may withhold it for a while without losing the text.
    BOOL m_bOfferDefault = TRUE;
    std::vector<CString> m_textItems;
    int m_nItemCount = 20;
    int m_nColumns = 8;
    CString m_strPopupCaption;
    BOOL m_bSingleButton = FALSE;
    BOOL m_bShowSelectionImage = FALSE;
    BOOL m_bSelectionLook = FALSE;

protected:
    // Sends a notification to the owner (the parent when there is none):
    // the owner's answer, 0 when there is nobody to tell.
    LRESULT NotifyOwner(UINT code, int item);
    // Face clicks reach the same handlers as the popup's notifications.
    LRESULT NotifySelf(UINT code, int item);
    void ComputeParts();
    BOOL IsCellWithImage(int item) const;
    // The default entry's text for a new popup: none when it has no text or is not offered.
    const CString* OfferedDefaultText() const
    {
        return m_bOfferDefault && !m_strDefaultText.IsEmpty() ? &m_strDefaultText : nullptr;
    }
    BOOL HasCommandIds() const { return !m_commandIds.empty(); }
    void DrawImageCentred(CDC* dc, CImageList* list, int image, CSize size, const CRect& rect, BOOL embossed);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PreSubclassWindow() override;
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    int OnCreate(CREATESTRUCT* cs);
    BOOL OnEraseBkgnd(CDC* dc) { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_nSelection = CC_NOSELECTION;
    BOOL m_bHot = FALSE;
    BOOL m_bInside = FALSE;
    BOOL m_bFacePressed = FALSE;
    BOOL m_bDropped = FALSE;
    CRect m_rcArrow, m_rcFace;
    CImageList m_itemImages;
    CSize m_itemImageSize;
    CImageList m_faceImage;
    CSize m_faceImageSize;
    BOOL m_bFlat = TRUE;
    BOOL m_bClosingClick = FALSE;
    std::vector<UINT> m_commandIds;
    CCoolComboPopup* m_pPopup = nullptr;
};
