// The transfer of mock-ups from another logical model to this one.
#include "document/DocumentHeader.h"
#include "document/DocumentDialogHost.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "foundation/ProjectHost.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"

namespace {

// String table numbers, passed to AfxLoadString: the title of the file dialog and the question
// asked before files are rewritten.
enum : UINT {
    kIdsSelectMockupModel = 166,
    kIdsConfirmMockupTransfer = 7134,
};
// Compared without regard to case, so a file ending in MAQ is accepted as well.
const char* const kMockupExtension = "maq";

} // namespace

// Asks for the source model only. The null list makes TransferMockups work out the candidates from
// the files that model links to. A cancelled dialog or an empty path ends the command with nothing
// changed.
void CMessageDoc::OnTransferMockups()
{
    const CString filter = AfxLoadString(kIdsLogicalModelFilter);
    const CString title = AfxLoadString(kIdsSelectMockupModel);
    CDocumentDialogHost* host = GetDocumentDialogHost();
    CString path;
    if (host && host->ChooseFileToOpen(title, filter, path) && !path.IsEmpty())
        TransferMockups(path, nullptr);
}

// A model without a path cannot be written into a mock-up as its owner. TransferMockups refuses
// the same case, so this test and that one have to stay in step.
void CMessageDoc::OnUpdateTransferMockups(CCmdUI* cmdUI)
{
    cmdUI->Enable(!GetPathName().IsEmpty());
}

// Filters the candidates and keeps their order. The output is emptied first, so both parameters
// must not be the same list. For example A.maq, B.txt, A.maq gives just A.maq, provided that file
// exists and is not held elsewhere.
void CMessageDoc::CollectMockupsToTransfer(const CStringList& candidates, CStringList& chosen)
{
    chosen.RemoveAll();
    for (POSITION pos = candidates.GetHeadPosition(); pos;) {
        const CString& path = candidates.GetNext(pos);
        // Only existing mock-up files that nobody else holds are touched.
        if (path.IsEmpty() || CompareTextNoCase(GetFileExtension(path), kMockupExtension) != 0 || !FileExists(path))
            continue;
        // A file this program holds is taken too.
        if (IsFileHeldElsewhere(path))
            continue;
        if (!chosen.Find(path))
            chosen.AddTail(path);
    }
}

// Returns FALSE when this model has no path, when there is neither a source nor a list, or when
// the user declines. TRUE does not mean that files were changed: it is also returned when nothing
// was chosen or a file did not open as a mock-up. A given list takes precedence over the source's
// links, and sourcePath may then be empty.
BOOL CMessageDoc::TransferMockups(const CString& sourcePath, CStringList* mockups)
{
    if (GetPathName().IsEmpty() || (sourcePath.IsEmpty() && !mockups))
        return FALSE;
    LockFileInFrame(GetPathName());
    CStringList candidates;
    if (mockups) {
        candidates.AddTail(mockups);
    } else {
        // The files the source links to: from the header the open project
        // keeps for it, else from the file itself.
        const auto addLinked = [&](CDocumentHeader* header) {
            for (POSITION pos = header->GetLinkedFiles().GetHeadPosition(); pos;) {
                const auto* record = static_cast<const CAbonnementModele*>(header->GetLinkedFiles().GetNext(pos));
                // Upper-cased keys name the files; the path as stored opens them.
                if (record && !record->GetPath().IsEmpty() && !candidates.Find(record->GetPath()))
                    candidates.AddTail(record->GetPath());
            }
        };
        // A header the project already keeps spares loading the whole source model just to read
        // its links.
        if (CDocumentHeader* known = GetProjectHost().FindProjectModelHeader(sourcePath)) {
            addLinked(known);
        } else {
            int loaded = 0;
            if (CMessageDoc* source = GetOrLoadModel(sourcePath, &loaded, FALSE)) {
                addLinked(source->GetHeader());
                // Only a value of 1 makes this method clear and delete the source. With any other
                // value the document is left as it was found.
                if (loaded == 1) {
                    source->ClearModel(FALSE);
                    delete source;
                }
            }
        }
    }
    CStringList chosen;
    CollectMockupsToTransfer(candidates, chosen);
    // With nothing chosen there is no question, and the method goes on to the source model.
    if (!chosen.IsEmpty()) {
        // Every file that will be rewritten is named before anything changes.
        CString list;
        for (POSITION pos = chosen.GetHeadPosition(); pos;)
            list += chosen.GetNext(pos) + "\n";
        CString text;
        // Format takes variable arguments, so the list has to go in as a plain character pointer
        // and not as a CString object.
        text.Format(AfxLoadString(kIdsConfirmMockupTransfer), static_cast<LPCTSTR>(list));
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    CMockupHost* host = GetMockupHost();
    CProjectHost& workspace = GetProjectHost();
    // The source model is opened first: its mock-ups then find it open.
    BOOL sourceOpened = FALSE;
    // sourceOpened records whether this call opened the source, since only then is it closed at
    // the end.
    CDocument* source = sourcePath.IsEmpty() ? nullptr : workspace.OpenOrActivateModelInWorkspace(sourcePath, sourceOpened);
    for (POSITION pos = chosen.GetHeadPosition(); host && pos;) {
        const CString path = chosen.GetNext(pos);
        // Set anew for each file: a mock-up that was already open stays open after the transfer.
        BOOL opened = FALSE;
        CDocument* mockup = workspace.OpenOrActivateModelInWorkspace(path, opened);
        const CMockupState* state = MockupStateOf(mockup);
        // Covers a file that did not open and a document that is no mock-up. The latter is closed
        // again if it was opened here, and the loop goes on with the next file.
        if (!state) {
            if (mockup && opened)
                mockup->OnCloseDocument();
            continue;
        }
        LockFileInFrame(path);
        // The mock-up keeps its sub-model when this model has one of that name.
        const CString owner = state->GetSourceObjectName();
        const CProjectVue* entry = owner.IsEmpty() || !GetHeader() ? nullptr : GetHeader()->FindProjectVueByName(owner);
        // A sub-model found under the old name passes its name and code, say Orders and 4. Without
        // a match the mock-up is attached with an empty name and code 0.
        host->AttachToModel(mockup, GetPathName(), entry ? owner : CString(), entry ? entry->GetCode() : WORD(0));
        mockup->SetModifiedFlag(TRUE);
        // Without a file host the mock-up stays open and flagged as modified, so its new
        // attachment is not yet on disk.
        if (CMockupFileHost* files = GetMockupFileHost()) {
            files->Save(mockup);
            if (opened)
                files->Close(mockup);
        }
    }
    // The source is saved only if it is neither locked nor held elsewhere, and the save comes
    // before the close. A document of another class is not saved, just closed if it was opened
    // here.
    if (auto* model = dynamic_cast<CMessageDoc*>(source)) {
        if (!model->IsLocked() && !IsFileHeldElsewhere(sourcePath))
            model->OnFileSave();
        if (sourceOpened)
            model->OnCloseDocument();
    } else if (source && sourceOpened) {
        source->OnCloseDocument();
    }
    return TRUE;
}
