#include "workspace/Project.h"

#include "diagram/FrameHost.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/ApplicationHost.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"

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

CDocumentHeader* CProject::GetNextModelHeader(POSITION& position) const
{
    return position ? static_cast<CDocumentHeader*>(m_headers.GetNext(position)) : nullptr;
}

CDocumentHeader* CProject::FindModelHeader(const CString& path) const
{
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (header->GetPathName().CompareNoCase(path) == 0)
            return header;
    }
    return nullptr;
}

int CProject::AddModelHeader(CDocumentHeader* header)
{
    if (header && !m_headers.Find(header))
        m_headers.AddTail(header);
    return 1;
}

int CProject::RemoveModelHeader(CDocumentHeader* header)
{
    if (POSITION pos = m_headers.Find(header))
        m_headers.RemoveAt(pos);
    return 1;
}

CString CProject::GetModelDisplayName(const CString& path, BOOL withKind) const
{
    (void)withKind;
    // PENDING: CProjectDocument: the project entry's name, after its kind's extension and a blank when withKind is set.
    // PENDING: CExplorerView::FindEntryByPath: the explorer entry's name for a mock-up file, likewise prefixed.
    return path;
}

namespace {

// The mask bit of a model kind: 4 processing, 1 conceptual, 3 logical.
int CollectBitOf(WORD kind)
{
    switch (kind) {
    case 4: return CProject::kCollectProcessing;
    case 1: return CProject::kCollectConceptual;
    case 3: return CProject::kCollectLogical;
    default: return 0;
    }
}

CString ActiveModelPath()
{
    const CFrameHost* frame = GetFrameHost();
    CView* view = frame ? frame->GetCurrentModelView() : nullptr;
    CDocument* document = view ? view->GetDocument() : nullptr;
    return document ? document->GetPathName() : CString();
}

} // namespace

void CProject::CollectModelsByKind(CMapStringToOb& models, int mask, BOOL includeActive) const
{
    if (mask & kCollectMockups) {
        // PENDING: CExplorerView: every mock-up file of the explorer, under the mock-up template's file-new name.
        return;
    }
    const int kinds = mask & (kCollectProcessing | kCollectConceptual | kCollectLogical);
    const CString active = includeActive ? CString() : ActiveModelPath();
    const CApplicationHost* app = GetApplicationHost();
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const WORD kind = header->GetModelKind();
        if (kinds && !(kinds & CollectBitOf(kind)))
            continue;
        if ((mask & kCollectSavedOnly) && header->GetFullPath().IsEmpty())
            continue;
        const CString path = header->GetPathName();
        if (!active.IsEmpty() && path.CompareNoCase(active) == 0)
            continue;
        CString label;
        if (CDocTemplate* docTemplate = app ? app->GetDocTemplate(kind) : nullptr)
            docTemplate->GetDocString(label, CDocTemplate::fileNewName);
        CObject* list = nullptr;
        if (!models.Lookup(label, list)) {
            list = new CStringList(10);
            models.SetAt(label, list);
        }
        static_cast<CStringList*>(list)->AddTail(path);
    }
}

CProject& GetWorkspaceProject()
{
    static CProject project;
    return project;
}

CString GetWorkspacePath() { return CString(); }
