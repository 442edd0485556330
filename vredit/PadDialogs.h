#pragma once
// The text editor's dialogs: page set-up, tab stops, the About box, and the
// splash window shown while the program starts.

#include "platform/core/Types.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"

// The page set-up (dialog 101): header and footer templates and, for each,
// whether it prints the file's time or the time now.
class CPageSetupDlg : public CDialog {
public:
    enum : UINT { IDD = 101, IDC_HEADER = 1002, IDC_FOOTER = 1003, IDC_HEADER_FILE_TIME = 1004,
                  IDC_HEADER_SYSTEM_TIME = 1005, IDC_FOOTER_FILE_TIME = 1006, IDC_FOOTER_SYSTEM_TIME = 1007 };
    explicit CPageSetupDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strHeader;
    CString m_strFooter;
    int m_nHeaderTime = 0; // 0 the file's time, 1 the time now
    int m_nFooterTime = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// The tab stops (dialog 1010), in characters from 1 to 16.
class CSetTabStops : public CDialog {
public:
    enum : UINT { IDD = 1010, IDC_TABSTOPS = 1004 };
    explicit CSetTabStops(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    UINT m_nTabStops = 8;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// An owner-drawn button showing an icon of the resources framed in black,
// with a shadow on its right and bottom: it takes the icon's size plus 8
// pixels (a pixel of frame and one of margin each side, 4 of shadow).
class CIconButton : public CButton {
public:
    static constexpr int kFrame = 2;  // the frame and its margin, each side
    static constexpr int kShadow = 4; // the shadow's width on the right and bottom

    explicit CIconButton(UINT iconId) : m_nIconId(iconId) {}
    ~CIconButton() override;

    // The icon, loaded now; FALSE when the resources have none.
    BOOL LoadIcon();
    CSize GetIconSize() const { return m_sizeIcon; }
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    UINT m_nIconId;
    HICON m_hIcon = nullptr;
    CSize m_sizeIcon;
};

// The About box (dialog 512): the program's icon, free memory and free disk space.
class CAboutDlg : public CDialog {
public:
    enum : UINT { IDD = 512, IDC_ICON_BUTTON = 1008, IDC_MEMORY = 1010, IDC_DISK = 1011 };
    enum : UINT { kUnavailable = 1008, kDiskFormat = 1009, kMemoryFormat = 1012 };
    // The program's icon (the main window's resource).
    enum : UINT { kProgramIcon = 1 };
    explicit CAboutDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    BOOL OnInitDialog() override;
    CIconButton& GetIconButton() { return m_iconButton; }

private:
    CIconButton m_iconButton{kProgramIcon};
};

// The splash window (dialog 105 holding bitmap 102): centred on the screen,
// its bitmap's size plus 4 pixels each way.
class CSplashWnd : public CDialog {
public:
    enum : UINT { IDD = 105, kBitmap = 102 };
    CSplashWnd() = default;

    BOOL Create(CWnd* parent);
    void OnPaint();
    // Only wakes the message loop, whose idle time ends the splash.
    void OnTimer(UINT_PTR id) {}

    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
};
