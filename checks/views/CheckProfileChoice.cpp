/*
 * Lists the library's check profiles in a box and opens the chosen one for viewing or editing. The
 * lines carry pointers to the library's own profiles, which is why the box is filled again after
 * each load. An edit goes to a copy first and reaches the library when it is accepted.
 */
#include "checks/views/CheckProfileChoice.h"

#include "controls/libraries/ModelListFillers.h"
#include "diagram/FrameNotifier.h"
#include "document/LibrariesHost.h"
#include "document/CheckProfileDialogHost.h"
#include "document/ListControles.h"
#include "document/WorkspaceLibrary.h"
#include "foundation/FileUtilities.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/TextIds.h"
#include "records/Controle.h"

CControle* ReloadCheckProfileList(CListBox* list, const CString& name, WORD modelKind)
{
    // The library is read again: another user may have changed it.
    // The open results windows go first: their runs point into the library read again.
    CFrameNotifier* notifier = GetFrameNotifier();
    CLibrariesHost* libraries = GetLibrariesHost();
    if (notifier)
        notifier->CloseCheckResultsWindows();
    CListControles* profiles = libraries ? libraries->GetControles() : nullptr;
    if (!profiles || !list)
        return nullptr;
    profiles->Load();
    CControle* selected = profiles->FindControle(name, modelKind);
    FillCheckProfileList(*profiles, list, &selected, modelKind);
    // If the filling selected no line, the first one is taken, so a list with lines gives a
    // profile.
    if (list->GetCount() > 0 && list->GetCurSel() < 0)
        list->SetCurSel(0);
    return SelectedCheckProfile(list);
}

CControle* SelectedCheckProfile(const CListBox* list)
{
    const int line = list ? list->GetCurSel() : -1;
    return line >= 0 ? static_cast<CControle*>(list->GetItemDataPtr(line)) : nullptr;
}

void ViewCheckProfile(CControle* profile, WORD modelKind)
{
    if (!profile)
        return;
    // The sheet edits a copy, under the library's reservation; without it the
    // sheet is read-only.
    CFile* lockHolder = nullptr;
    const BOOL editable =
        ReserveLibraryFile(CListControles::GetLibraryPath(), lockHolder, kDllProfilesHeld, kDllProfilesNotReserved);
    CControle* copy = nullptr;
    // The target pointer starts null and receives the copy, which is deleted at the end.
    profile->CopyTo(&copy);
    BOOL modified = FALSE;
    CCheckProfileDialogHost* host = GetCheckProfileDialogHost();
    if (copy && host && host->EditProfile(modelKind, *copy, editable, modified) == IDOK && modified && editable) {
        // Here the target is the library's own profile. It is written after OK, with a change made
        // and the reservation held.
        copy->CopyTo(&profile);
        if (CLibrariesHost* frame = GetLibrariesHost(); frame && frame->GetControles())
            frame->GetControles()->Save(lockHolder);
    }
    // Saving uses the lock holder, so the release must come after it.
    ReleaseFileLock(lockHolder);
    delete copy;
}
