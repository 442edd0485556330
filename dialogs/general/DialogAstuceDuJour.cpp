#include "dialogs/general/DialogAstuceDuJour.h"

#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <string>

namespace {
// Base-library texts: the tips file's name, the profile section and the start-up switch.
// Where the next tip to show is kept, in the same section.
constexpr const char* kNextTipKey = "Prochaine astuce";
} // namespace

BEGIN_MESSAGE_MAP(CDialogAstuceDuJour, CDialog)
    ON_BN_CLICKED(IDC_NEXT, OnNext)
END_MESSAGE_MAP()

CDialogAstuceDuJour::CDialogAstuceDuJour(std::vector<CString> tips, CWnd* parent)
    : CDialog(IDD, parent), m_tips(std::move(tips))
{
    const int stored = ::GetRegInt(GetDLLText(kDllTipSection), kNextTipKey, 0);
    // A tips file that shrank since the last run starts over.
    m_nCurrent = stored >= 0 && stored < static_cast<int>(m_tips.size()) ? stored : 0;
}

std::vector<CString> CDialogAstuceDuJour::ReadTips(const CString& path)
{
    std::vector<CString> tips;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return tips;
    std::string bytes(std::min<DWORD>(file.GetLength(), kMaxFileBytes), '\0');
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    file.Abort();
    size_t start = 0;
    while (start < bytes.size() && static_cast<int>(tips.size()) < kMaxTips) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            tips.push_back(CString::FromAnsi(line));
        start = end + 1;
    }
    return tips;
}

BOOL CDialogAstuceDuJour::Show(void* window, LPCTSTR /*applicationName*/, LPCTSTR directory, LPCTSTR /*profileName*/)
{
    // The application name and profile name are those of the running
    // program, whose profile the settings go to anyway.
    std::vector<CString> tips = ReadTips(CString(directory) + GetDLLText(kDllTipsFile));
    if (tips.empty())
        return FALSE;
    CDialogAstuceDuJour dialog(std::move(tips), CWnd::FromHandle(static_cast<HWND>(window)));
    dialog.DoModal();
    return TRUE;
}

void CDialogAstuceDuJour::Install() { SetTipOfTheDayHandler(&CDialogAstuceDuJour::Show); }

BOOL CDialogAstuceDuJour::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CheckDlgButton(IDC_SHOW_AT_START,
                   ::GetRegInt(GetDLLText(kDllTipSection), GetDLLText(kDllShowTip), 0) ? BST_CHECKED : BST_UNCHECKED);
    ShowCurrent();
    return TRUE;
}

void CDialogAstuceDuJour::ShowCurrent() { SetDlgItemText(IDC_TIP, m_tips[static_cast<size_t>(m_nCurrent)]); }

void CDialogAstuceDuJour::OnNext()
{
    m_nCurrent = (m_nCurrent + 1) % static_cast<int>(m_tips.size());
    ShowCurrent();
}

void CDialogAstuceDuJour::OnOK()
{
    const CString section = GetDLLText(kDllTipSection);
    ::WriteRegInt(section, GetDLLText(kDllShowTip), IsDlgButtonChecked(IDC_SHOW_AT_START) == BST_CHECKED ? 1 : 0);
    ::WriteRegInt(section, kNextTipKey, (m_nCurrent + 1) % static_cast<int>(m_tips.size()));
    EndDialog(IDOK);
}
