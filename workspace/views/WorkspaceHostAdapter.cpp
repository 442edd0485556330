#include "workspace/views/WorkspaceHostAdapter.h"

#include "document/DocumentHeader.h"
#include "workspace/Project.h"

void CWorkspaceHostAdapter::Install()
{
    static CWorkspaceHostAdapter adapter;
    SetWorkspaceHost(&adapter);
}

// --- The project ----------------------------------------------------------------------------

CDocument* CWorkspaceHostAdapter::OpenModelInWorkspace(LPCTSTR path, WORD subModelCode, LPCTSTR subModelName)
{
    return GetWorkspaceProject().OpenModel(path ? CString(path) : CString(), subModelCode,
                                           subModelName ? CString(subModelName) : CString(), TRUE);
}

CString CWorkspaceHostAdapter::GetModelDisplayName(const CString& path, BOOL withKind) const
{
    return GetWorkspaceProject().GetModelDisplayName(path, withKind);
}

CDocumentHeader* CWorkspaceHostAdapter::FindProjectModelHeader(const CString& path) const
{
    return GetWorkspaceProject().FindModelHeader(path);
}

std::vector<CDocumentHeader*> CWorkspaceHostAdapter::GetProjectModelHeaders() const
{
    std::vector<CDocumentHeader*> headers;
    const CProject& project = GetWorkspaceProject();
    for (POSITION position = project.GetFirstModelHeaderPosition(); position;)
        if (CDocumentHeader* header = project.GetNextModelHeader(position))
            headers.push_back(header);
    return headers;
}

BOOL CWorkspaceHostAdapter::GetProjectAskKeepFile() const { return GetWorkspaceProject().GetAskKeepFile(); }

void CWorkspaceHostAdapter::SetProjectAskKeepFile(BOOL ask) { GetWorkspaceProject().SetAskKeepFile(ask); }

BOOL CWorkspaceHostAdapter::SetProjectReferenceObject(CMessageObject* object, const CString& path,
                                                      const CString& name)
{
    return GetWorkspaceProject().SetReferenceObject(object, path, name);
}
