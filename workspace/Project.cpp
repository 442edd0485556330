#include "workspace/Project.h"

#include "document/MessageDoc.h"
#include "foundation/ApplicationHost.h"

IMPLEMENT_DYNAMIC(CProject, CObject)

namespace {

CDocument* FindOpenDocument(const CString& path)
{
    for (CMessageDoc* model : CMessageDoc::GetOpenModels())
        if (!model->GetPathName().IsEmpty() && model->GetPathName() == path)
            return model;
    return nullptr;
}

} // namespace

CDocument* CProject::OpenOrActivateModel(const CString& path, BOOL& newlyOpened, WORD subModelCode,
                                         const CString& subModelName, BOOL activate)
{
    newlyOpened = FALSE;
    CApplicationHost* app = GetApplicationHost();
    if (!app || path.IsEmpty())
        return nullptr;
    const BOOL wasOpen = FindOpenDocument(path) != nullptr;
    CDocument* document = app->OpenFile(path, activate);
    if (!document)
        return nullptr;
    newlyOpened = !wasOpen;
    if (auto* model = DYNAMIC_DOWNCAST(CMessageDoc, document)) {
        CVuePartielle* subModel = subModelCode ? model->FindSubModelByCode(subModelCode) : nullptr;
        if (!subModel && !subModelName.IsEmpty()) {
            CString key = subModelName;
            key.MakeUpper();
            subModel = model->FindSubModelByName(key);
        }
        if (subModel)
            model->ShowSubModel(subModel);
    }
    return document;
}

CDocument* CProject::OpenModel(const CString& path, WORD subModelCode, const CString& subModelName, BOOL activate)
{
    BOOL newlyOpened = FALSE;
    return OpenOrActivateModel(path, newlyOpened, subModelCode, subModelName, activate);
}

CProject& GetWorkspaceProject()
{
    static CProject project;
    return project;
}

CString GetWorkspacePath() { return CString(); }
