#pragma once
// CDialogCoherence: the coherence navigator, a small modeless tool window
// of picture buttons that moves through the messages of the active
// check-results window (its owner). The main frame makes it hidden when it
// is made; the results views attach and release it as they are activated.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/Dialog.h"

class CControlesView;

class CDialogCoherence : public CDialog {
public:
    enum : UINT { IDD = 106 };
    // The buttons' ids.
    enum : UINT {
        kIdFirst = 313,
        kIdLast = 314,
        kIdPrevious = 315,
        kIdNext = 8064,
        kIdPreviousBlock = 8065,
        kIdNextBlock = 8066,
        kIdSort = 8067,
        kIdExit = 8068,
    };

    // Loads the buttons' pictures: a missing one throws the resource exception.
    CDialogCoherence();
    ~CDialogCoherence() override;

    // The hidden window, child of the main frame.
    BOOL CreateNavigator(CWnd* parent);

    // A new owner is kept with its title, the caption and buttons follow;
    // with an owner the navigator shows (normal size).
    void SetOwner(CControlesView* owner, const CString& title);
    // When `owner` is the owner: no owner nor title, then hidden.
    void ReleaseOwner(CControlesView* owner);
    void UpdateButtons();
    // x = 2, its bottom 2 pixels above the top of the status bar.
    void PlaceAtBottomLeft(int statusBarHeight);

    CControlesView* GetOwner() const { return m_pOwner; }
    const CString& GetTitle() const { return m_strTitle; }

    BOOL OnInitDialog() override;

protected:
    void OnButton(UINT id);
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateCaption();

    CVRBitmapButton m_first;
    CVRBitmapButton m_last;
    CVRBitmapButton m_previous;
    CVRBitmapButton m_next;
    CVRBitmapButton m_previousBlock;
    CVRBitmapButton m_nextBlock;
    CVRBitmapButton m_sort;
    CVRBitmapButton m_exit;
    CControlesView* m_pOwner = nullptr; // borrowed
    CString m_strTitle;
};
