#include "vredit/PadDialogs.h"

#include "platform/draw/DC.h"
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
    DDX_Radio(dx, IDC_HEADER_FILE_TIME, m_nHeaderTime);
    DDX_Text(dx, IDC_FOOTER, m_strFooter);
    DDX_Radio(dx, IDC_FOOTER_FILE_TIME, m_nFooterTime);
}

void CSetTabStops::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TABSTOPS, m_nTabStops);
    DDV_MinMaxUInt(dx, m_nTabStops, 1, 16);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Memory the system can still give, in kilobytes.
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    CString memory;
    memory.Format(AfxLoadString(kMemoryFormat),
                  pages > 0 && pageSize > 0 ? static_cast<unsigned long>(pages) * (static_cast<unsigned long>(pageSize) / 1024)
                                            : 0UL);
    SetDlgItemText(IDC_MEMORY, memory);
    // Free space of the current folder's disk.
    struct statvfs disk {};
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
    if (!m_bitmap.LoadBitmap(kBitmap) || !CDialog::Create(IDD, parent))
        return FALSE;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    const int width = bm.bmWidth + 4, height = bm.bmHeight + 4;
    const int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
    MoveWindow((screenX - width) / 2, (screenY - height) / 2, width, height);
    ShowWindow(SW_SHOW);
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
    CBitmap* old = memory.SelectObject(&m_bitmap);
    dc.BitBlt(1, 1, bm.bmWidth, bm.bmHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
