// The workspace file, its opening, saving, locking and sharing.
#include "workspace/views/ExplorerView.h"

#include "foundation/FileUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

namespace {
constexpr UINT kStrLockedForSave = 21;   // "Vandrel ne peut enregistrer l'espace de travail car il est ..."
constexpr UINT kStrLockedForChange = 22; // "Vous ne pouvez pas modifier l'espace de travail car il est ..."
constexpr UINT kStrChangedByOther = 159; // "L'espace de travail a été modifié par un autre utilisateur ..."
} // namespace

WORD CExplorerView::LockWorkspace(int purpose)
{
    if (m_strWorkspacePath.IsEmpty())
        return 0;
    if (purpose == 0) {
        // A change on a workspace someone else saved since this program read it would be lost.
        CFileStatus current;
        if (CFile::GetStatus(m_strWorkspacePath, current) &&
            HasFileChanged(m_pProject->GetWorkspaceFileStatus(), current)) {
            AfxMessageBox(AfxLoadString(kStrChangedByOther), MB_OK);
            return 2;
        }
    }
    for (;;) {
        const int result = AcquireFileLock(m_strWorkspacePath, m_pLock);
        if (result != 2)
            return static_cast<WORD>(result);
        if (AfxMessageBox(AfxLoadString(purpose == 1 ? kStrLockedForSave : kStrLockedForChange),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 2;
    }
}

void CExplorerView::UnlockWorkspace() { ReleaseFileLock(m_pLock); }

void CExplorerView::OnWorkspaceCommand(UINT id)
{
    // The workspace menu's commands (25907 to 25914) belong to the workspace
    // file's operations, which this source receives.
    (void)id;
}
