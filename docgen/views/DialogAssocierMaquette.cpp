/*
 * Lets the user pick one file by name from the directory that belongs to the kind of file asked
 * for. DoModal finds the directory, OnInitDialog lists and filters it and preselects the caller's
 * name, and OnOK puts the chosen line into m_strFileName.
 */
#include "docgen/views/DialogAssocierMaquette.h"

#include "foundation/PathUtilities.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"

BEGIN_MESSAGE_MAP(CDialogAssocierMaquette, CDialog)
    ON_LBN_SELCHANGE(IDC_FILES, OnSelectionChange)
END_MESSAGE_MAP()

CDialogAssocierMaquette::CDialogAssocierMaquette(int fileKind, CWnd* parent)
    : CDialog(IDD, parent), m_nFileKind(fileKind)
{
}

INT_PTR CDialogAssocierMaquette::DoModal()
{
    // Templates live with their compiled forms; the presentation files of a
    // dossier in the documents' directory.
    if (!GetConfiguredDirectory(m_nFileKind == kFileTemplate ? kDirDocTemplates : kDirDocuments, m_strDirectory))
        return IDCANCEL;
    return CDialog::DoModal();
}

BOOL CDialogAssocierMaquette::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_files.SubclassDlgItem(IDC_FILES, this);

    const BOOL rtfOnly = m_nFileKind == kFileTemplate || m_nFileKind == kFileHeaderFooter;
    CFileFind finder;
    // The pattern is joined straight onto the directory, which therefore has to end with its
    // separator.
    BOOL more = finder.FindFile(m_strDirectory + (rtfOnly ? "*.RTF" : "*.*"));
    while (more) {
        // FindNextFile has to come before GetFileName; its result tells whether another file
        // follows, so the last one is still handled.
        more = finder.FindNextFile();
        const CString name = finder.GetFileName();
        // A compiled form is never chosen in place of its source.
        CString extension = name.Right(4);
        extension.MakeUpper();
        if (finder.IsDirectory() || extension == ".BIN")
            continue;
        m_files.AddString(name);
    }

    if (!m_strFileName.IsEmpty())
        m_files.SelectString(-1, m_strFileName);
    // A kind without a case, such as a template, leaves title at 0 and keeps the caption of the
    // dialog resource.
    UINT title = 0;
    switch (m_nFileKind) {
    case kFileCoverPage:
    case kFileEditionCover:
        title = kIdsCoverPageFile;
        break;
    case kFileIndex:
        title = kIdsIndexFile;
        break;
    case kFileContents:
        title = kIdsContentsFile;
        break;
    case kFileHeaderFooter:
        title = kIdsHeaderFooterFile;
        break;
    default:
        break;
    }
    if (title)
        SetWindowText(AfxLoadString(title));
    // Selecting from code sends no LBN_SELCHANGE, so the state of OK is set by hand.
    OnSelectionChange();
    return TRUE;
}

void CDialogAssocierMaquette::OnSelectionChange()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_files.GetCurSel() >= 0);
}

void CDialogAssocierMaquette::OnOK()
{
    const int line = m_files.GetCurSel();
    if (line < 0)
        return;
    m_files.GetText(line, m_strFileName);
    CDialog::OnOK();
}
