#include "forms/dialogs/FontFileChoosers.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/script/HyperSettings.h"

#include "platform/vrdll/StringTable.h"


IMPLEMENT_DYNAMIC(CHyperFontDlg, CFontDialog)

namespace {

BOOL IsSeparator(char c) { return c == '\\' || c == '/'; }

CString WithoutTrailingSeparators(CString text)
{
    while (text.GetLength() > 1 && IsSeparator(text[text.GetLength() - 1]))
        text = text.Left(text.GetLength() - 1);
    return text;
}

} // namespace

// --- CHyperFontDlg -----------------------------------------------------------------------------

CHyperFontDlg::CHyperFontDlg(LOGFONT& lf, DWORD flags, CWnd* owner)
    : CFontDialog(&lf, flags | CF_INITTOLOGFONTSTRUCT | CF_APPLY | CF_FORCEFONTEXIST, nullptr), m_pOwner(owner)
{
    AddExtraButton(kIdDefaultButton, AfxLoadString(kIdsDefaultButton));
}

INT_PTR CHyperFontDlg::DoModal()
{
    m_bDefaultChosen = FALSE;
    const INT_PTR result = CFontDialog::DoModal();
    if (result == static_cast<INT_PTR>(kIdDefaultButton)) {
        m_bDefaultChosen = TRUE;
        return IDCANCEL;
    }
    return result;
}

BOOL CHyperFontDlg::Run(LOGFONT& lf, CWnd* owner, DWORD flags)
{
    CHyperFontDlg dialog(lf, flags, owner);
    if (dialog.DoModal() == IDOK)
        return TRUE;
    if (!dialog.IsDefaultChosen())
        return FALSE;
    lf = LOGFONT{};
    return TRUE;
}

// --- CHyperFileDlg -----------------------------------------------------------------------------

CHyperFileDlg::CHyperFileDlg(const CString& fileName, const CString& filter)
    : CFileDialog(TRUE, nullptr, fileName, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, nullptr)
{
    m_strTitle = AfxLoadString(kIdsFindFileTitle);
    m_ofn.lpstrTitle = m_strTitle;
    m_ofn.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    m_ofn.Flags &= ~static_cast<DWORD>(OFN_SHOWHELP);
    // The forms directory stands for the current directory, which never changes.
    if (const CHyperSettings* settings = HyperSettings())
        m_strStartDirectory = WithoutTrailingSeparators(settings->m_strDocumentDirectory);
    if (!m_strStartDirectory.IsEmpty())
        m_ofn.lpstrInitialDir = m_strStartDirectory;
    AddExtraButton(kIdDefaultButton, AfxLoadString(kIdsDefaultButton));
}

INT_PTR CHyperFileDlg::DoModal()
{
    m_bClearChosen = FALSE;
    const INT_PTR result = CFileDialog::DoModal();
    if (result == static_cast<INT_PTR>(kIdDefaultButton)) {
        m_bClearChosen = TRUE;
        return IDCANCEL;
    }
    return result;
}

CString CHyperFileDlg::GetStoredPath() const { return MakePathRelativeTo(GetPathName(), m_strStartDirectory); }

BOOL CHyperFileDlg::Run(CString& path)
{
    if (DoModal() == IDOK) {
        path = GetStoredPath();
        return TRUE;
    }
    if (!m_bClearChosen)
        return FALSE;
    path.Empty();
    return TRUE;
}

CString MakePathRelativeTo(const CString& path, const CString& directory)
{
    const CString start = WithoutTrailingSeparators(directory);
    if (start.IsEmpty())
        return path;
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (IsSeparator(path[i]))
            cut = i;
    if (cut < 0)
        cut = path.ReverseFind(':');
    if (cut < 0)
        return path;
    const CString folder = WithoutTrailingSeparators(path.Left(cut));
    const CString name = path.Mid(cut + 1);
    if (folder.CompareNoCase(start) == 0)
        return name;
    // Below the start directory: only at a separator, so that "/forms2"
    // does not pass for a folder of "/forms".
    if (folder.GetLength() > start.GetLength() + 1 && folder.Left(start.GetLength()).CompareNoCase(start) == 0 &&
        IsSeparator(folder[start.GetLength()]))
        return folder.Mid(start.GetLength() + 1) + path.Mid(cut, 1) + name;
    return path;
}
