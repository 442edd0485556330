/*
 * Tidies the caller's fields for the platform's folder dialog, runs it and stores the choice with
 * a trailing "/". While the dialog is open it calls back into ValidateFolder, so a derived class's
 * override decides.
 */
#include "controls/general/FolderBrowser.h"

#include "platform/core/Path.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <filesystem>
#include <system_error>

namespace {


} // namespace

BOOL CFolderBrowser::ValidateFolder(const CString&, CString&) { return TRUE; }

BOOL CFolderBrowser::Browse(CWnd* owner)
{
    // Folders are stored with their trailing separator; the dialog wants them
    // without. The root "/" keeps its only one.
    if (!m_strInitialFolder.IsEmpty()) {
        m_strInitialFolder.TrimRight();
        const int length = m_strInitialFolder.GetLength();
        // "/home/me/ " becomes "/home/me". The member itself is changed, so the caller sees the
        // shortened form afterwards.
        if (length > 1 && (m_strInitialFolder[length - 1] == '\\' || m_strInitialFolder[length - 1] == '/'))
            m_strInitialFolder = m_strInitialFolder.Left(length - 1);
    }
    if (!m_strRoot.IsEmpty()) {
        // With an error code the test does not throw; a root that cannot be examined counts as no
        // folder.
        std::error_code error;
        if (!std::filesystem::is_directory(ToNativePath(m_strRoot), error))
            return FALSE;
    }
    const CString prompt = m_strPrompt.IsEmpty() ? AfxLoadString(kIdsOpenFile) : m_strPrompt;
    const FolderValidator validate = [this](const CString& path, CString& statusText) {
        CString text;
        const BOOL allowed = ValidateFolder(path, text);
        // Without the flag the text is dropped, but the verdict still counts.
        statusText = m_bStatusText ? text : CString();
        return allowed;
    };
    CString chosen;
    if (!AfxBrowseForFolder(owner, m_strCaption, m_strInitialFolder, chosen, prompt, m_strRoot, validate))
        return FALSE;
    m_nImage = 0;
    if (chosen.IsEmpty())
        return FALSE;
    if (chosen[chosen.GetLength() - 1] != '/')
        chosen += '/';
    m_strPath = chosen;
    return TRUE;
}
