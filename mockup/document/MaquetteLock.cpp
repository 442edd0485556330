/*
 * Guards a mock-up in two independent ways: a file lock taken through CFileLockHost, and a
 * password whose hash the document keeps. A stored hash says that a password exists, while the
 * protected flag says that it must still be given, so a mock-up can have a hash and yet be
 * editable. The update handlers read this state to set commands and the lock button; the command
 * handlers change it and redraw the explorer. On first activation the password is settled before
 * the automatic lock is considered, because that lock depends on the protected flag.
 */
#include "mockup/document/MaquetteLock.h"

#include "diagram/FrameBarsHost.h"
#include "document/FileLockHost.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "document/Protection.h"
#include "foundation/FileUtilities.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/ProjectHost.h"
#include "mockup/document/MaquetteDoc.h"
#include "records/OptionsGenerales.h"

#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/SettingsHost.h"

namespace {

BOOL IsWorkspaceUpdating() { return GetProjectHost().IsWorkspaceBusy(); }

void RedrawExplorer() { GetWorkspaceNotifier().RedrawExplorer(); }

} // namespace

// With no stored hash the answer is FALSE whatever was typed, so an empty entry never matches a
// mock-up without a password.
BOOL CMaquetteDoc::CheckPassword(const CString& typed) const
{
    return !m_part.m_strPassword.IsEmpty() && protection::CheckPassword(m_part.m_strPassword, typed);
}

// The tests run from strongest to weakest. Save protection and a missing path leave the command
// disabled and unchecked, as the defaults of LockState have it.
CMaquetteLock::LockState CMaquetteLock::GetLockState(const CMaquetteDoc& doc)
{
    LockState state;
    const CString path = doc.GetPathName();
    CFileLockHost* frame = GetFileLockHost();
    if (doc.IsSaveProtected()) {
        state.image = kImageHeld;
    } else if (path.IsEmpty()) {
        state.image = kImageUnlocked;
    } else if (frame && frame->IsFileHeld(path)) {
        // Our own lock is looked for before a foreign one: both check the button, but only a
        // foreign one shows kImageHeld.
        state = {kImageUnlocked, TRUE, TRUE};
    } else if (IsFileHeldElsewhere(path)) {
        state = {kImageHeld, TRUE, TRUE};
    } else {
        state = {kImageUnlocked, TRUE, FALSE};
    }
    return state;
}

void CMaquetteLock::OnLockModel(CMaquetteDoc& doc)
{
    CFileLockHost* frame = GetFileLockHost();
    const CString path = doc.GetPathName();
    if (!frame || path.IsEmpty())
        return;
    // The command is a toggle. Of the results of LockFile only 2 brings up a message; the others
    // pass silently, and the redrawn explorer shows the outcome.
    if (frame->IsFileHeld(path))
        frame->UnlockFile(path);
    else if (frame->LockFile(path) == 2)
        AfxMessageBox(AfxLoadString(kIdsFileLockedElsewhere), MB_OK | MB_ICONEXCLAMATION);
    RedrawExplorer();
}

void CMaquetteLock::OnUpdateLockModel(const CMaquetteDoc& doc, CCmdUI* cmdUI)
{
    const LockState state = GetLockState(doc);
    cmdUI->Enable(state.enabled);
    cmdUI->SetCheck(state.checked ? 1 : 0);
    // Update handlers run again and again, so the image is sent to the bar only when it differs
    // from the one shown.
    if (CFrameBarsHost* frame = GetFrameBarsHost(); frame && frame->GetLockButtonImage() != state.image)
        frame->SetLockButtonImage(state.image);
}

void CMaquetteLock::OnProtectModel(CMaquetteDoc& doc, CWnd* parent)
{
    // Same condition as OnUpdateProtectModel: a mock-up needs a file and no password yet.
    // Replacing a password therefore means removing the old one first.
    if (!doc.GetPassword().IsEmpty() || doc.GetPathName().IsEmpty())
        return;
    CDialogProtegerModele dialog(ModelNameOf(doc.GetPathName()), parent);
    if (dialog.DoModal() == IDOK) {
        // Only the hash is kept; whoever set the password goes on editing.
        doc.SetPassword(protection::HashPassword(dialog.m_strPassword));
        dialog.m_strPassword.Empty();
        dialog.m_strConfirmation.Empty();
        doc.SetModifiedFlag(TRUE);
        doc.SetProtected(FALSE);
    }
    RedrawExplorer();
}

void CMaquetteLock::OnUpdateProtectModel(const CMaquetteDoc& doc, CCmdUI* cmdUI)
{
    cmdUI->Enable(doc.GetPassword().IsEmpty() && !doc.GetPathName().IsEmpty());
}

void CMaquetteLock::OnUnprotectModel(CMaquetteDoc& doc, CWnd* parent)
{
    if (doc.GetPassword().IsEmpty() || doc.GetPathName().IsEmpty())
        return;
    // The protected flag picks the path: if set, the password has to be given; if clear, the
    // mock-up is already editable and a Yes/No question is enough.
    if (doc.IsProtected()) {
        CDialogTypeDeprotection kind(parent);
        if (kind.DoModal() != IDOK)
            return;
        CDialogDeprotegerModele password(CDialogDeprotegerModele::kModel, nullptr, parent);
        password.m_pMockup = &doc;
        const INT_PTR answer = password.DoModal();
        // The typed text is emptied before the answer is looked at, so a cancelled dialog drops it
        // as well.
        password.m_strPassword.Empty();
        if (answer != IDOK)
            return;
        // For good, the hash goes and the mock-up becomes modified so that the removal can be
        // saved. Otherwise only the flag is cleared: the hash stays and nothing is marked as
        // changed.
        if (kind.m_nForGood) {
            doc.SetPassword(CString());
            doc.SetModifiedFlag(TRUE);
        }
        doc.SetProtected(FALSE);
        RedrawExplorer();
        return;
    }
    if (AfxMessageBox(GetDLLText(kDllUnprotectUntilReload), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    doc.SetPassword(CString());
    doc.SetModifiedFlag(TRUE);
    doc.SetProtected(FALSE);
    RedrawExplorer();
}

void CMaquetteLock::OnUpdateUnprotectModel(const CMaquetteDoc& doc, CCmdUI* cmdUI)
{
    cmdUI->Enable(!doc.GetPassword().IsEmpty() && !doc.GetPathName().IsEmpty());
}

void CMaquetteLock::OnLockPrompt(CMaquetteDoc& doc, UINT messageId)
{
    if (CFileLockHost* frame = GetFileLockHost()) {
        // The notice about another holder is dropped while the workspace is busy; other messages
        // still go through.
        if (messageId == kDllModelHeldByOther && IsWorkspaceUpdating())
            return;
        frame->OfferFileLock(doc.GetPathName(), messageId);
    }
}

void CMaquetteLock::RunFirstActivationChecks(CMaquetteDoc& doc, CWnd* parent)
{
    const CString path = doc.GetPathName();
    if (path.IsEmpty())
        return;
    const BOOL updating = IsWorkspaceUpdating();
    // A busy workspace suppresses the prompt and the later warning, but not the automatic lock.
    if (doc.IsProtected() && !updating) {
        CDialogDeprotection prompt(parent);
        prompt.m_strPath = path;
        prompt.m_strProtectionPassword = doc.GetPassword();
        if (prompt.DoModal() == IDOK)
            doc.SetProtected(FALSE);
    }
    CFileLockHost* locks = GetFileLockHost();
    CSettingsHost* settings = GetSettingsHost();
    if (!locks || locks->IsFileHeld(path))
        return;
    if (IsFileHeldElsewhere(path)) {
        if (!updating)
            AfxMessageBox(GetDLLText(kDllModelHeldByOther), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    COptionsGenerales* options = settings ? settings->GetOptionsGenerales() : nullptr;
    // A mock-up whose password was not given is still protected here and is not locked
    // automatically. Without settings, options is null and no lock is taken either.
    if (!doc.IsProtected() && options && options->GetAutoLock())
        locks->LockFile(path);
}
