/*
 * Lists the result files of a generation in a modal dialog and opens the picked one through the
 * application's editor template. Install hands Show to the library as a callback; Show copies the
 * library's names, runs the dialog and reads the choice only after IDOK. List lines carry an index
 * into m_files as item data, so the text shown may be shortened without losing the full name.
 */
#include "dbgen/views/DialogFichiersResultat.h"

#include "document/TypeRegistryHost.h"
#include "platform/core/DocTemplate.h"
#include "platform/kx/KX.h"
#include "platform/ui/ListBox.h"

#include <utility>

BEGIN_MESSAGE_MAP(CDialogFichiersResultat, CDialog)
    ON_LBN_DBLCLK(CDialogFichiersResultat::IDC_FILES, OnOK)
END_MESSAGE_MAP()

CDialogFichiersResultat::CDialogFichiersResultat(std::vector<CString> files, const CString& directory,
                                                 CWnd* parent)
    : CDialog(IDD, parent), m_files(std::move(files)), m_strDirectory(directory)
{
}

BOOL CDialogFichiersResultat::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_DIRECTORY, m_strDirectory);
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_FILES));
    if (!list)
        return TRUE;
    // With directory "out", "out/a.sql" is listed as "a.sql", while the slash in the prefix keeps
    // "output/a.sql" whole. An empty directory shortens nothing.
    const CString folder = m_strDirectory.IsEmpty() ? CString() : m_strDirectory + "/";
    for (const CString& file : m_files) {
        const BOOL inFolder = !folder.IsEmpty() && file.GetLength() > folder.GetLength() &&
                              file.Left(folder.GetLength()) == folder;
        const int line = list->AddString(inFolder ? file.Mid(folder.GetLength()) : file);
        // Stores the position in m_files, since a sorted list box may place lines in another
        // order. The loop variable must stay a reference: the subtraction needs the element's own
        // address.
        list->SetItemData(line, static_cast<DWORD_PTR>(&file - m_files.data()));
    }
    list->SetCurSel(list->GetCount() > 0 ? 0 : -1);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(list->GetCount() > 0);
    return TRUE;
}

void CDialogFichiersResultat::OnOK()
{
    const auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_FILES));
    const int line = list ? list->GetCurSel() : -1;
    // Double clicks arrive here too; without a selected line the dialog simply stays open.
    if (line < 0)
        return;
    m_strChosen = m_files[static_cast<size_t>(list->GetItemData(line))];
    EndDialog(IDOK);
}

void CDialogFichiersResultat::Show(const char* /*applicationName*/, void* mainWindow, const char* directory,
                                   const char* /*editorProgram*/)
{
    // The files open in the program's own editor, whatever outside editor
    // the options name; the application is this one.
    std::vector<CString> files;
    for (int i = 0; i < VRKXGetCountResultFiles(); ++i)
        files.push_back(CString::FromAnsi(VRKXGetResultFile(i)));
    if (files.empty())
        return;
    CDialogFichiersResultat dialog(std::move(files), CString::FromAnsi(directory ? directory : ""),
                                   CWnd::FromHandle(static_cast<HWND>(mainWindow)));
    if (dialog.DoModal() != IDOK)
        return;
    CTypeRegistryHost* application = GetTypeRegistryHost();
    if (CDocTemplate* editor = application ? application->GetEditorTemplate() : nullptr)
        editor->OpenDocumentFile(dialog.GetChosenFile(), TRUE);
}

void CDialogFichiersResultat::Install() { VRKXSetResultFilesViewer(&CDialogFichiersResultat::Show); }
