#pragma once
// CProgressPopup: a small top-most window that shows how far a long operation
// has gone — a line of text, a bar, a cancel button and the percentage in its
// caption. The operation runs on the user-interface thread and lets the
// window's messages through (PumpMessages) after each step; it stops when
// Cancelled() turns TRUE. Run modal, the window disables the main window
// while it is shown. It comes back where the user left it last time.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/Static.h"

class CProgressPopup : public CWnd {
public:
    // `captionId` and `buttonId` are texts of the string table.
    CProgressPopup(CWnd* parent, UINT captionId, UINT buttonId, BOOL smooth);
    ~CProgressPopup() override;

    BOOL CreatePopup(CWnd* parent, LPCTSTR caption, BOOL smooth);
    // Disables the application's main window while this one is shown.
    BOOL BeginModal(BOOL smooth);
    void SetBounds(int lower, int upper, int step);
    // The bar's previous position.
    int SetPosition(int position);
    int Advance();
    // The text `id` of the string table, printf-formatted with the arguments.
    void SetMessage(UINT id, ...);
    void MakeVisible();
    void MakeHidden();
    // Saves the position, gives the main window back and destroys the window.
    void Close();
    // Lets the waiting messages through; Escape cancels when asked, and so
    // does a click on the cancel button while modal.
    void PumpMessages(BOOL cancelOnEscape);

    BOOL Cancelled() const { return m_bCancelled; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnCancelButton();
    DECLARE_MESSAGE_MAP()

    enum : UINT { kCancelId = 10, kTextId = 11, kBarId = 12 };

    BOOL m_bCancelled = FALSE;
    BOOL m_bModal = FALSE;
    BOOL m_bPersistentPosition = TRUE;
    int m_nPosition = 0;
    int m_nLastPercent = 0;
    int m_nStep = 1;
    int m_nUpper = 100;
    int m_nLower = 0;
    int m_nLines = 1;
    CStatic m_text;
    CProgressCtrl m_bar;
    CButton m_cancel;
    CString m_strCaption;
    CString m_strCancel;
    CFont m_font;

private:
    void Layout(int lines, int textWidth);
    void PlaceWindow();
    void SavePosition();
};
