/*
 * Passes the model's requests about objects' text editors on to the editor documents; retitling
 * and closing ignore a null editor.
 */
#include "shell/WorkbenchApp.h"

#include "document/MessageDoc.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "foundation/MessageObject.h"

void CWorkbenchApp::RetitleTextEditor(CEditDocument* editor)
{
    if (editor)
        editor->SetTitle(CString());
}

void CWorkbenchApp::CloseTextEditor(CEditDocument* editor)
{
    if (editor)
        editor->CloseForObject();
}

void CWorkbenchApp::OpenSqlTextEditor(CMessageObject* view, const CSQLFormater* formatter)
{
    const CMessageDoc* model = view ? view->GetDocument() : nullptr;
    // Looked up before the opening call, after which a new editor could pass for an old one; only
    // an editor not found here gets the formatter.
    const BOOL open = model && model->FindTextEditor(CMessageDoc::kSqlTextEditor, view->GetId());
    CEditDocument* editor = CEditDocument::OpenObjectText(GetEditorTemplate(), view, CEditDocument::kSqlText);
    if (editor && !open && formatter)
        if (CVREditView* shown = editor->GetEditView())
            shown->SetFormatter(*formatter);
}
