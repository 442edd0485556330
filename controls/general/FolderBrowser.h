#pragma once
// CFolderBrowser: asks the user for a folder. The caller fills caption, root
// folder, initial folder, prompt and the status-text flag, then calls Browse;
// a derived class decides in ValidateFolder which folders may be chosen.

#include "platform/ui/Wnd.h"

class CFolderBrowser {
public:
    CFolderBrowser() = default;
    virtual ~CFolderBrowser() = default;

    // Asked at each change of selection (path empty for an item without one):
    // TRUE lets OK be pressed; `statusText` is shown under the folders when
    // m_bStatusText is set.
    virtual BOOL ValidateFolder(const CString& path, CString& statusText);

    // TRUE when a folder was chosen: m_strPath then holds it with a trailing
    // "/" and m_nImage is set. FALSE on cancel, or when the root folder is not
    // a folder; m_strPath is then unchanged.
    BOOL Browse(CWnd* owner);

    CString m_strCaption;
    CString m_strPath;          // the result
    CString m_strRoot;          // the choice is kept under it (empty: the whole file system)
    CString m_strInitialFolder; // selected at the start
    CString m_strPrompt;        // shown above the folders (empty: the standard prompt)
    int m_nImage = 0;           // the desktop has no image list of its folders: always 0
    BOOL m_bStatusText = FALSE;
};
