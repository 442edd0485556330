#include "shell/WorkbenchApp.h"

#include "editor/EditDocument.h"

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

void CWorkbenchApp::OpenSqlTextEditor(CMessageObject* view)
{
    CEditDocument::OpenObjectText(GetEditorTemplate(), view, CEditDocument::kSqlText);
}
