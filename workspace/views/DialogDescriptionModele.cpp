/*
 * Shows an item's name, type and path and lets the user pick another file. OnInitDialog completes
 * the texts the caller left empty before the base class shows them, and DoDataExchange then
 * carries them both ways. m_bUnsavedShown links these steps with OnBrowse: while it is set, the
 * path field holds a placeholder that must not reach the caller.
 */
#include "workspace/views/DialogDescriptionModele.h"

#include "foundation/PathUtilities.h"
#include "platform/core/IconIds.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

namespace {

enum : UINT {
    kIdsUnsaved = 286,
    kIdsOtherFilter = 323,
};

struct KnownKind {
    const char* extension;
    UINT documentString; // "\nEXT\nType\n...": the type is its third line
    UINT filter;
};
constexpr KnownKind kKinds[] = {
    {"MLR", 14030, 314},
    {"MGA", 20000, 315},
    {"MCD", 3, 313},
    {"MAQ", 20326, 316},
};

// The text between the second and the third line break.
CString ThirdLine(const CString& text)
{
    // With "\nMCD\nModel\nx", start moves to 1, then to 5, and the result is "Model". Fewer than
    // two breaks give an empty text.
    int start = 0;
    for (int breaks = 0; breaks < 2; ++breaks) {
        const int at = text.Find('\n', start);
        if (at < 0)
            return CString();
        start = at + 1;
    }
    const int end = text.Find('\n', start);
    // Without a further break the third line runs to the end of the text.
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogDescriptionModele, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDialogDescriptionModele::CDialogDescriptionModele(UINT captionId, CWnd* parent)
    : CDialog(IDD, parent), m_nCaptionId(captionId)
{
}

void CDialogDescriptionModele::TypeAndFilterOf(const CString& path, CString& type, CString& filter)
{
    // An empty path has no extension: the whole path would otherwise be taken for one.
    const CString extension = path.IsEmpty() ? CString() : GetFileExtension(GetFileNamePart(path));
    for (const KnownKind& kind : kKinds)
        if (extension.CompareNoCase(kind.extension) == 0) {
            type = ThirdLine(AfxLoadString(kind.documentString));
            filter = AfxLoadString(kind.filter);
            return;
        }
    // An unknown extension serves as the type itself and takes the place of "%s" in the general
    // filter.
    type = extension;
    filter = AfxLoadString(kIdsOtherFilter);
    filter.Replace("%s", extension);
}

void CDialogDescriptionModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_TYPE, m_strType);
    DDX_Text(dx, IDC_PATH, m_strPath);
    // The placeholder of an item without a file is no path to give back.
    if (dx->m_bSaveAndValidate && m_bUnsavedShown)
        m_strPath.Empty();
}

BOOL CDialogDescriptionModele::OnInitDialog()
{
    if (GetDlgItem(IDC_BROWSE)) {
        m_browse.SubclassDlgItem(IDC_BROWSE, this);
        m_browse.SetIcon(kIconBrowse, 0, 32, 32);
        m_browse.SetHoverTextColor(RGB(0, 0, 200), FALSE);
        m_browse.ShowWindow(m_bBrowseShown ? SW_SHOW : SW_HIDE);
    }
    SetWindowText(AfxLoadString(m_nCaptionId));
    m_path.SubclassDlgItem(IDC_PATH, this);
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->EnableWindow(m_bNameEditable);
    // Must come before the placeholder is set, which would otherwise be parsed as a path. When the
    // caller gives a type, the filter stays as the caller left it.
    if (m_strType.IsEmpty() && !m_strPath.IsEmpty())
        TypeAndFilterOf(m_strPath, m_strType, m_strFilter);
    if (m_strPath.IsEmpty()) {
        m_strPath = AfxLoadString(kIdsUnsaved);
        m_bUnsavedShown = TRUE;
    }
    CDialog::OnInitDialog(); // shows the fields
    return TRUE;
}

void CDialogDescriptionModele::OnBrowse()
{
    // Saves a name being typed, which the UpdateData(FALSE) below would otherwise overwrite. It
    // also empties the path if the placeholder is shown, so the file dialog does not start from
    // that text.
    if (!UpdateData(TRUE))
        return;
    CFileDialog dialog(TRUE, nullptr, m_strPath, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, m_strFilter,
                       this);
    // Held in a local because m_ofn keeps only the pointer.
    const CString title = AfxLoadString(kIdsChooseModel);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    m_strPath = dialog.GetPathName();
    // From here the field holds a real path, which the next exchange must give back.
    m_bUnsavedShown = FALSE;
    UpdateData(FALSE);
}
