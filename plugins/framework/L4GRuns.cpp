// The export steps around a generator or a reader.

#include "plugins/framework/L4GRuns.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"

// Chains the modal steps of an export: pick a path, run a generator or a reader on it, hand the
// path back, show the end dialog. L4GRunGenerate wraps its factory in a callback for
// L4GRunGeneration, which answers 2 at the first step that fails. L4GRunReverse has no path to
// hand back: it answers 0 without a file or a reader, otherwise what the reader's Run gives.
BOOL L4GChooseFile(const CString& title, const CString& filter, CString& path)
{
    // Only the read-only box hidden: a new name is taken as it stands, an
    // existing file is not confirmed before it is replaced.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, filter, AfxGetMainWnd());
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

int L4GShowEndGeneration(const CString& path, const L4GEndGenerationIds& ids)
{
    CEndGenerationDlg dialog(AfxGetMainWnd(), ids);
    dialog.m_strPath = path;
    return static_cast<int>(dialog.DoModal());
}

int L4GRunGeneration(char* resultPath, const CString& title, const CString& filter,
                     const std::function<int(const CString& path)>& run, const L4GEndGenerationIds& ids)
{
    CString path;
    if (!L4GChooseFile(title, filter, path))
        return 2;
    if (!run(path))
        return 2;
    // Copied after a run that answered non-zero, so the earlier returns of 2 leave the caller's
    // buffer as it was.
    if (!L4GCopyResultPath(resultPath, path))
        return 2;
    return L4GShowEndGeneration(path, ids);
}

int L4GRunGenerate(char* resultPath, const CString& title, const CString& filter,
                   const std::function<std::unique_ptr<CScriptGenerator>(const CString& path)>& make,
                   const L4GEndGenerationIds& ids)
{
    return L4GRunGeneration(
        resultPath, title, filter,
        [&](const CString& path) {
            // The generator lives in this callback: it is destroyed before the path is copied and
            // the end dialog opens.
            std::unique_ptr<CScriptGenerator> generator = make(path);
            return generator ? generator->Run() : 0;
        },
        ids);
}

int L4GRunReverse(const CString& title, const CString& filter,
                  const std::function<std::unique_ptr<CReverseReader>(const CString& path)>& make)
{
    CString path;
    if (!L4GChooseFile(title, filter, path))
        return 0;
    std::unique_ptr<CReverseReader> reader = make(path);
    return reader ? reader->Run() : 0;
}
