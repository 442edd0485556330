/*
 * Moves data between the small dialogs and their members, and draws the icon button of the About
 * box and the splash picture. The page set-up and tab dialogs consist of their data exchange
 * alone, while the About box works out its figures once, as it opens. Both pictures are loaded
 * before anything is sized, because the button and the splash window take their dimensions from
 * them.
 */
#include "vredit/PadDialogs.h"

#include "platform/draw/DC.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/core/SystemMetrics.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringTable.h"

#include <sys/statvfs.h>
#include <unistd.h>

void CPageSetupDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HEADER, m_strHeader);
    // The value is the position within the radio group, so the control named must be the group's
    // first: 0 selects it, 1 the next button.
    DDX_Radio(dx, IDC_HEADER_FILE_TIME, m_nHeaderTime);
    DDX_Text(dx, IDC_FOOTER, m_strFooter);
    DDX_Radio(dx, IDC_FOOTER_FILE_TIME, m_nFooterTime);
}

void CSetTabStops::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TABSTOPS, m_nTabStops);
    // Must directly follow the exchange of the same control, the one a refused value leads back
    // to. 1 and 16 pass; 0 and 17 do not.
    DDV_MinMaxUInt(dx, m_nTabStops, 1, 16);
}

CIconButton::~CIconButton()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

BOOL CIconButton::LoadIcon()
{
    // A second call keeps the icon already held, which the destructor destroys once.
    if (m_hIcon)
        return TRUE;
    m_hIcon = ::LoadIcon(nullptr, m_nIconId);
    if (!m_hIcon)
        return FALSE;
    ICONINFO info;
    // The system's icon size stands in when the icon's own bitmap cannot be read.
    m_sizeIcon = CSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    if (GetIconInfo(m_hIcon, &info)) {
        BITMAP bm{};
        if (CBitmap* colours = CBitmap::FromHandle(info.hbmColor); colours && colours->GetBitmap(&bm))
            m_sizeIcon = CSize(bm.bmWidth, bm.bmHeight);
        // GetIconInfo hands out copies of both bitmaps that the caller must free, once the size
        // has been read.
        delete CBitmap::FromHandle(info.hbmColor);
        delete CBitmap::FromHandle(info.hbmMask);
    }
    return TRUE;
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc || !m_hIcon)
        return;
    // Drawn over what the button's place shows, the dialog's face.
    const CRect item(drawItem->rcItem);
    // A 32 by 32 icon gives a frame of 36 by 36. The right shadow covers x 36 to 40 and y 4 to 40,
    // the bottom one x 4 to 36 and y 36 to 40, so they meet without overlapping and the whole
    // takes 40 by 40.
    const int width = m_sizeIcon.cx + 2 * kFrame, height = m_sizeIcon.cy + 2 * kFrame;
    dc->DrawIcon(item.left + kFrame, item.top + kFrame, m_hIcon);
    CBrush black(RGB(0, 0, 0));
    const CRect frame(item.left, item.top, item.left + width, item.top + height);
    dc->FrameRect(&frame, &black);
    const COLORREF shadow = RGB(128, 128, 128);
    dc->FillSolidRect(frame.right, item.top + kShadow, kShadow, height, shadow);
    dc->FillSolidRect(item.left + kShadow, frame.bottom, width - kShadow, kShadow, shadow);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The icon's button takes the icon's size and its frame and shadow.
    if (m_iconButton.SubclassDlgItem(IDC_ICON_BUTTON, this) && m_iconButton.LoadIcon()) {
        const CSize size = m_iconButton.GetIconSize();
        m_iconButton.SetWindowPos(nullptr, 0, 0, size.cx + 2 * CIconButton::kFrame + CIconButton::kShadow,
                                  size.cy + 2 * CIconButton::kFrame + CIconButton::kShadow,
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Memory the system can still give, in kilobytes.
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    // sysconf gives -1 for a value it cannot tell, and 0 is then shown. Otherwise 1000 pages of
    // 4096 bytes count as 1000 * 4 = 4000 kilobytes.
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    CString memory;
    memory.Format(AfxLoadString(kMemoryFormat),
                  pages > 0 && pageSize > 0 ? static_cast<unsigned long>(pages) * (static_cast<unsigned long>(pageSize) / 1024)
                                            : 0UL);
    SetDlgItemText(IDC_MEMORY, memory);
    // Free space of the current folder's disk.
    struct statvfs disk {};
    // The block count is widened to 64 bits before it is multiplied by the block size, as the
    // product in bytes may pass 32 bits.
    CString free;
    if (::statvfs(".", &disk) == 0)
        free.Format(AfxLoadString(kDiskFormat),
                    static_cast<unsigned long>(static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize / 1024));
    else
        free = AfxLoadString(kUnavailable);
    SetDlgItemText(IDC_DISK, free);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CSplashWnd, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CSplashWnd::Create(CWnd* parent)
{
    // The bitmap comes first: without it no window is made, and the caller drops the splash.
    if (!m_bitmap.LoadBitmap(kBitmap) || !CDialog::Create(IDD, parent))
        return FALSE;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    const int width = bm.bmWidth + 4, height = bm.bmHeight + 4;
    const int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a window of 400 starts at (1920 - 400) / 2 = 760.
    MoveWindow((screenX - width) / 2, (screenY - height) / 2, width, height);
    ShowWindow(SW_SHOW);
    // Painted now, since the start-up goes on before the message loop would deliver the paint.
    UpdateWindow();
    SetTimer(1, 500);
    return TRUE;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    // The former bitmap is selected back below, so that m_bitmap is free of this DC before it goes
    // and can be selected again at the next paint.
    CBitmap* old = memory.SelectObject(&m_bitmap);
    dc.BitBlt(1, 1, bm.bmWidth, bm.bmHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
