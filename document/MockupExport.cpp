// The mock-ups of a logical model taken as a whole: their export as a
// project of a target language, and their transfer from another logical
// model to this one.
#include "document/DocumentHeader.h"
#include "diagram/FrameHost.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "document/DocumentDialogHost.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WorkspaceHost.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <vector>

namespace {

enum : UINT {
    kIdsSelectMockupModel = 166,
    kIdsLogicalModelFilter = 314,
    kIdsConfirmMockupTransfer = 7134,
    kDllFirstExportExtension = 425,
};
const char* const kMockupExtension = "maq";

} // namespace

// --- Export -------------------------------------------------------------------------------------

CString CMessageDoc::GetMockupExportFileName(const CString& fileName, int language)
{
    if (!GetFileExtension(fileName).IsEmpty())
        return fileName;
    return fileName + "." + GetDLLText(kDllFirstExportExtension + language);
}

void CMessageDoc::ExportMockupProject()
{
    if (m_wModelKind != kLogical)
        return;
    // PENDING: CDialogExportMaquette: dialogs 25812, 25837 and the KX project export; Cancel until then.
}

void CMessageDoc::ExportDataEnvironment(int language, const CString& directoryText, const CString& path,
                                        const CString& name)
{
    (void)language;
    (void)directoryText;
    (void)path;
    (void)name;
    // PENDING: CDialogSelectionObjets: dialog 25844, then the KX data export of the ticked objects; Cancel until then.
}

// --- Transfer -----------------------------------------------------------------------------------

void CMessageDoc::OnTransferMockups()
{
    const CString filter = AfxLoadString(kIdsLogicalModelFilter);
    const CString title = AfxLoadString(kIdsSelectMockupModel);
    CDocumentDialogHost* host = GetDocumentDialogHost();
    CString path;
    if (host && host->ChooseFileToOpen(title, filter, path) && !path.IsEmpty())
        TransferMockups(path, nullptr);
}

void CMessageDoc::OnUpdateTransferMockups(CCmdUI* cmdUI)
{
    cmdUI->Enable(!GetPathName().IsEmpty());
}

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
        if (CDocumentHeader* known = GetWorkspaceHost().FindProjectModelHeader(sourcePath)) {
            addLinked(known);
        } else {
            int loaded = 0;
            if (CMessageDoc* source = GetOrLoadModel(sourcePath, &loaded, FALSE)) {
                addLinked(source->GetHeader());
                if (loaded == 1) {
                    source->ClearModel(FALSE);
                    delete source;
                }
            }
        }
    }
    CStringList chosen;
    CollectMockupsToTransfer(candidates, chosen);
    if (!chosen.IsEmpty()) {
        // Every file that will be rewritten is named before anything changes.
        CString list;
        for (POSITION pos = chosen.GetHeadPosition(); pos;)
            list += chosen.GetNext(pos) + "\n";
        CString text;
        text.Format(AfxLoadString(kIdsConfirmMockupTransfer), static_cast<LPCTSTR>(list));
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    // PENDING: CMaquetteDoc: the transfer needs the mock-up documents; the source model is then opened or
    // activated through the workspace (CWorkspaceHost::OpenModelInWorkspace) before them.
    for (POSITION pos = chosen.GetHeadPosition(); pos;) {
        const CString& path = chosen.GetNext(pos);
        (void)path;
        // PENDING: CMaquetteDoc: opened or activated, reserved, attached to this model, saved and closed when opened
        // here; then the source model is saved when allowed, and closed when opened here.
    }
    return TRUE;
}
