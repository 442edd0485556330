#include "dialogs/general/LanguageAboutDialogs.h"

#include "foundation/ExternalPrograms.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

namespace {

enum : UINT {
    kIdsFrench = 160,
    kIdsEnglish = 161,
    kIdsNextStart = 162,
    kIdsCannotStartBrowser = 38099,
};

constexpr const char* kSection = "Vandrel";
constexpr const char* kLanguageKey = "Langue";
constexpr const char* kWebAddressKey = "Site internet";
constexpr const char* kDefaultWebAddress = "https://www.vandrel.fr/";
constexpr int kLinkLabelLength = 16; // "Site internet : "

BOOL IsWebAddress(const CString& address)
{
    CString lower = address;
    lower.MakeLower();
    for (const char* scheme : {"http://", "https://"}) {
        const int length = static_cast<int>(std::char_traits<char>::length(scheme));
        if (lower.GetLength() > length && lower.Left(length) == scheme)
            return TRUE;
    }
    return FALSE;
}

} // namespace

// --- Language ----------------------------------------------------------------------------------

CDialogChoixLangue::CDialogChoixLangue(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogChoixLangue::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_combo.SubclassDlgItem(IDC_LANGUAGE, this);
    m_nCurrentLanguage = ::GetRegInt(kSection, kLanguageKey, 0);
    for (const auto& [id, data] : {std::pair{kIdsFrench, 0}, std::pair{kIdsEnglish, 1}})
        m_combo.SetItemData(m_combo.AddString(AfxLoadString(id)), static_cast<DWORD_PTR>(data));
    m_combo.SetCurSel(-1);
    for (int i = 0; i < m_combo.GetCount(); ++i)
        if (static_cast<int>(m_combo.GetItemData(i)) == m_nCurrentLanguage)
            m_combo.SetCurSel(i);
    return TRUE;
}

void CDialogChoixLangue::OnOK()
{
    const int selected = m_combo.GetCurSel();
    if (selected >= 0) {
        const int language = static_cast<int>(m_combo.GetItemData(selected));
        if (language != m_nCurrentLanguage) {
            ::WriteRegInt(kSection, kLanguageKey, language);
            CString name;
            m_combo.GetLBText(selected, name);
            CString text;
            text.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsNextStart)), static_cast<LPCTSTR>(name));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    EndDialog(IDOK);
}

// --- Web link ----------------------------------------------------------------------------------

int OpenWebAddress(CWnd* window, const CString& address)
{
    (void)window;
    // The opener is handed the address alone: anything but a web address
    // could make it run a local file or another program.
    if (IsWebAddress(address)) {
        CStringArray arguments;
        arguments.Add(address);
        if (StartProgram("xdg-open", arguments) > 32)
            return 1;
    }
    AfxMessageBox(AfxLoadString(kIdsCannotStartBrowser), MB_OK);
    return 0;
}

void CBoutonLienInternet::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect rect(drawItem->rcItem);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 255));
    CRect textRect = rect;
    dc->DrawText(GetWindowText(), &textRect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(rect.left, rect.bottom - 2);
    dc->LineTo(rect.right, rect.bottom - 2);
    dc->SelectObject(oldPen);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

CString CBoutonLienInternet::GetAddress()
{
    const CString caption = GetWindowText();
    return caption.GetLength() > kLinkLabelLength ? caption.Mid(kLinkLabelLength) : CString();
}

void CBoutonLienInternet::OpenLink()
{
    CWnd* window = GetOwner();
    if (!window)
        window = GetParent();
    OpenWebAddress(window, GetAddress());
}

// --- About -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogAPropos, CDialog)
    ON_BN_CLICKED(IDC_LINK, OnLink)
END_MESSAGE_MAP()

CDialogAPropos::CDialogAPropos() : CDialog(IDD, nullptr) {}

BOOL CDialogAPropos::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_link.SubclassDlgItem(IDC_LINK, this);
    m_link.SetWindowText(CString("Site internet : ") + ::GetRegString(kSection, kWebAddressKey, kDefaultWebAddress));
    SetDlgItemText(IDC_VERSION, GetRegistryVersion());
    return TRUE;
}

void CDialogAPropos::OnLink()
{
    m_link.OpenLink();
}
