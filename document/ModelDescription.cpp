// The description commands of a model and of its sub-models: the texts go
// to the description dialog and, on OK, back to the model.

#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "diagram/VuePartielle.h"
#include "foundation/SharedUtilities.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/ProjectHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "document/DocumentDialogHost.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

namespace {

// String table numbers of the two menu texts that OnUpdateSubModelDescription chooses between.
enum : UINT {
    kIdsModelDescription = 270,
    kIdsSubModelDescription = 271,
};

} // namespace

// --- The document's description commands ----------------------------------------------------------

void CMessageDoc::OnModelDescription()
{
    // A null sub-model stands for the model as a whole.
    EditDescription(nullptr, FALSE);
}

void CMessageDoc::OnSubModelDescription()
{
    // A code no sub-model carries describes the whole model.
    EditDescription(FindSubModelByCode(m_wCurrentSubModelCode), FALSE);
}

// The same menu command serves the model and its sub-models, so its text follows what is shown:
// code 0 gives the model text, any other code the sub-model text.
void CMessageDoc::OnUpdateSubModelDescription(CCmdUI* cmdUI)
{
    // The code the first view shows; the one read with the model without a view.
    const CDiagramState* state = GetFirstDiagramState(this);
    const WORD code = state ? static_cast<WORD>(state->GetSubModelIndex()) : m_wCurrentSubModelCode;
    const CString text = AfxLoadString(code != 0 ? kIdsSubModelDescription : kIdsModelDescription);
    cmdUI->SetText(text);
    cmdUI->Enable(TRUE);
}

// Fills a description from the sub-model or, when that is null, from the model, lets the dialog
// edit it and copies it back. Returns FALSE without changing the model when there is no dialog
// host or the dialog is not confirmed. isNew matters only with a sub-model.
BOOL CMessageDoc::EditDescription(CVuePartielle* subModel, BOOL isNew)
{
    ModelDescription description;
    description.path = GetPathOrTitle();
    // The model type comes from the shown sub-model in a processing model and from the first one
    // in other kinds, even when another sub-model is being described.
    const CVuePartielle* typed = m_wModelKind == kProcessing ? GetShownSubModel() : GetFirstSubModel();
    if (typed)
        description.modelType = typed->GetModelType();
    // A model of the workspace's project is of the workspace's project.
    description.project = GetWorkspaceNamesHost().GetWorkspaceName(GetPathName());
    if (subModel) {
        description.isNew = isNew;
        // The two times, like the path and the model type, are for the dialog only: none of them
        // is copied back below.
        description.modified = subModel->GetModificationTime();
        description.created = subModel->GetCreationTime();
        description.version = subModel->GetVersion();
        description.label = subModel->GetLabel();
        description.author = subModel->GetAuthor();
        description.name = subModel->GetName();
        // The workspace's name takes precedence. The sub-model's own project name fills in only
        // when the model's path yields none.
        if (description.project.IsEmpty())
            description.project = subModel->GetProjectName();
        description.annotation = subModel->GetAnnotation();
        description.notes = subModel->GetNotes();
        description.document = subModel->GetLinkedFile();
    } else {
        description.modified = m_timeModified;
        description.created = m_timeCreated;
        description.version = m_strVersionText;
        description.label = m_strLabel;
        description.author = m_strAuthor;
        description.name = m_strWorkspaceName;
        if (description.name.IsEmpty()) {
            // The base of the path or title: no extension, no folders.
            CString name = GetPathOrTitle();
            // Worked example: C:\Work\Orders.mcd is first cut to C:\Work\Orders and then to
            // Orders. The extension goes first, then the folders.
            if (const int dot = name.ReverseFind('.'); dot >= 0)
                name = name.Left(dot);
            // ReverseFind gives -1 when a separator is absent, so the larger result is the last
            // separator of either sort. If both are absent the name stays whole.
            if (const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/')); slash >= 0)
                name = name.Mid(slash + 1);
            description.name = name;
        }
        if (description.project.IsEmpty())
            description.project = GetProjectName();
        description.annotation = m_strAnnotation;
        description.notes = m_strFreeText;
        description.document = GetAssociatedDocumentPath();
    }
    CDocumentDialogHost* host = GetDocumentDialogHost();
    // The dialog works on the description and not on the model, so a cancelled edit needs no
    // undoing.
    if (!host || !host->EditDescription(this, subModel, description))
        return FALSE;

    if (subModel) {
        subModel->SetVersion(description.version);
        subModel->SetLabel(description.label);
        subModel->SetAuthor(description.author);
        // An unchanged name causes no rename. A new sub-model is simply given its name, while an
        // existing one goes through the document's RenameSubModel, which needs the old name as
        // well as the new one.
        if (subModel->GetName() != description.name) {
            if (isNew)
                subModel->SetName(description.name);
            else
                RenameSubModel(subModel->GetName(), description.name);
        }
        subModel->SetProject(description.project);
        subModel->SetAnnotation(description.annotation);
        subModel->SetNotes(description.notes);
        subModel->SetLinkedFile(description.document, 0);
        // For a new sub-model the document is neither marked as modified nor are its title blocks
        // refreshed here.
        if (!isNew) {
            MarkModified(TRUE);
            RefreshTitleBlocks();
        }
    } else {
        MarkModified(TRUE);
        m_strVersionText = description.version;
        m_strLabel = description.label;
        m_strAuthor = description.author;
        m_strWorkspaceName = description.name;
        // Named by the user: the first save no longer names the model after its file.
        m_pHeader->SetNewModel(FALSE);
        // The project's entry for this path gets the new name too, so that the project and the
        // model agree.
        GetProjectHost().SetProjectEntryName(GetPathName(), description.name);
        // If the workspace supplied the project name and the user left it alone, confirming stores
        // that name in the model in place of its former one.
        m_strProject = description.project;
        m_strAnnotation = description.annotation;
        m_strFreeText = description.notes;
        SetAssociatedDocumentPath(description.document);
    }
    // Reached after each confirmed edit, also for a new sub-model.
    GetWorkspaceNotifier().RedrawExplorer();
    return TRUE;
}
