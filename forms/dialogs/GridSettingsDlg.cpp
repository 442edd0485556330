#include "forms/dialogs/GridSettingsDlg.h"

#include "platform/vrdll/StringTable.h"

namespace {

constexpr DWORD kShowBit = 2;
constexpr DWORD kSnapBit = 4;
constexpr DWORD kCenterBit = 8;
constexpr UINT kGuideIds[4] = {CGridSettingsDlg::IDC_GUIDE_LEFT, CGridSettingsDlg::IDC_GUIDE_TOP,
                               CGridSettingsDlg::IDC_GUIDE_RIGHT, CGridSettingsDlg::IDC_GUIDE_BOTTOM};

} // namespace

BEGIN_MESSAGE_MAP(CGridSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_SNAP, OnSnapClicked)
END_MESSAGE_MAP()

CGridSettingsDlg::CGridSettingsDlg(DWORD* flags, DWORD* size, RECT* guides, CWnd* parent)
    : CDialog(IDD, parent)
    , m_pFlags(flags)
    , m_pSize(size)
    , m_pGuides(guides)
{
    m_bShow = (*flags & kShowBit) ? 1 : 0;
    m_bSnap = (*flags & kSnapBit) ? 1 : 0;
    m_bCenter = (*flags & kCenterBit) ? 1 : 0;
    m_nWidth = static_cast<int>(*size & 0xFFFF);
    m_nHeight = static_cast<int>((*size >> 16) & 0xFFFF);
    if (guides) {
        m_nGuides[0] = guides->left;
        m_nGuides[1] = guides->top;
        m_nGuides[2] = guides->right;
        m_nGuides[3] = guides->bottom;
    }
}

BOOL CGridSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    for (UINT id : kGuideIds)
        if (CWnd* field = GetDlgItem(static_cast<int>(id)))
            field->EnableWindow(m_pGuides != nullptr);
    OnSnapClicked();
    return TRUE;
}

void CGridSettingsDlg::OnSnapClicked()
{
    if (CWnd* center = GetDlgItem(IDC_CENTER))
        center->EnableWindow(IsDlgButtonChecked(IDC_SNAP) == BST_CHECKED);
}

void CGridSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_SHOW, m_bShow);
    DDX_Check(dx, IDC_SNAP, m_bSnap);
    DDX_Check(dx, IDC_CENTER, m_bCenter);
    DDX_Text(dx, IDC_WIDTH, m_nWidth);
    DDV_MinMaxInt(dx, m_nWidth, 2, 1000);
    DDX_Text(dx, IDC_HEIGHT, m_nHeight);
    DDV_MinMaxInt(dx, m_nHeight, 2, 1000);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, static_cast<int>(kGuideIds[i]), m_nGuides[i]);
        DDV_MinMaxInt(dx, m_nGuides[i], 0, 1000);
    }
    if (dx->m_bSaveAndValidate && (m_nWidth % 2 != 0 || m_nHeight % 2 != 0)) {
        AfxMessageBox(AfxLoadString(kIdsGridSpacingOdd), MB_OK | MB_ICONEXCLAMATION);
        // The width field unless the height is the odd one.
        dx->PrepareEditCtrl(m_nHeight % 2 != 0 ? IDC_HEIGHT : IDC_WIDTH);
        dx->Fail();
    }
}

void CGridSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    DWORD flags = *m_pFlags & ~(kShowBit | kSnapBit | kCenterBit);
    if (m_bShow)
        flags |= kShowBit;
    if (m_bSnap)
        flags |= kSnapBit;
    if (m_bCenter)
        flags |= kCenterBit;
    *m_pFlags = flags;
    *m_pSize = static_cast<DWORD>((m_nWidth & 0xFFFF) | ((m_nHeight & 0xFFFF) << 16));
    if (m_pGuides)
        *m_pGuides = RECT{m_nGuides[0], m_nGuides[1], m_nGuides[2], m_nGuides[3]};
    EndDialog(IDOK);
}
