// Shared objects through the dictionary: an entry's object copied into
// another model or placed in one of its diagrams.

#include "workspace/views/DicoView.h"

#include "controls/general/DragTreeCtrl.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/core/File.h"
#include "workspace/Project.h"

#include <memory>

namespace {

// A model read only for one operation goes at its end.
struct LoadedModel {
    CMessageDoc* doc = nullptr;
    ~LoadedModel()
    {
        if (doc) {
            doc->ClearModel(FALSE);
            delete doc;
        }
    }
};

} // namespace

CMessageObject* CDicoView::FindEntryObject(const CItemDico& record, const CString& path, CMessageDoc** loaded)
{
    if (loaded)
        *loaded = nullptr;
    if (path.IsEmpty() || m_bFrozen)
        return nullptr;
    const WORD typeCode = static_cast<WORD>(record.m_nTypeCode);
    // The workspace's open model of that path first.
    if (CMessageObject* object = GetWorkspaceProject().FindObjectInModel(typeCode, record.m_strName, path))
        return object;
    int wasLoaded = 0;
    CMessageDoc* model = CMessageDoc::GetOrLoadModel(path, &wasLoaded, FALSE);
    if (!model)
        return nullptr;
    if (wasLoaded) {
        if (loaded)
            *loaded = model;
        else {
            model->ClearModel(FALSE);
            delete model;
            return nullptr;
        }
    }
    return model->FindObject(typeCode, record.m_strName);
}

BOOL CDicoView::CopyEntryObject(HTREEITEM node, CFile& transfer)
{
    const CItemDico* record = GetItemDico(node);
    if (!record || (record->m_nEntryKind != kDicoModel && record->m_nEntryKind != kDicoSubModel))
        return FALSE;
    const CString path = GetEntryModelPath(*record);
    LoadedModel loaded;
    CMessageObject* object = FindEntryObject(*record, path, &loaded.doc);
    if (!object)
        return FALSE;
    CMessageDoc* model = object->GetDocument();
    if (!model)
        return FALSE;
    CObList objects;
    objects.AddTail(object);
    // The object with the objects it gathers (its properties, say).
    model->CopyToFile(transfer, nullptr, &objects, 2);
    if (m_options.bInvisibleOnly)
        RemoveObject(static_cast<WORD>(record->m_nTypeCode), record->m_strName, path);
    return TRUE;
}

CFigure* CDicoView::PlaceEntryObject(HTREEITEM node, CVuePartielle* target, CPoint drop)
{
    const CItemDico* record = GetItemDico(node);
    CMessageDoc* targetModel = target ? target->GetDocument() : nullptr;
    if (!record || !targetModel || (record->m_nEntryKind != kDicoModel && record->m_nEntryKind != kDicoSubModel))
        return nullptr;
    LoadedModel loaded;
    CMessageObject* object = FindEntryObject(*record, GetEntryModelPath(*record), &loaded.doc);
    if (!object || object->GetOwner())
        return nullptr;
    targetModel->BeginUndo(kUndoPlaceEntry);
    CMessageObject* duplicate = object->Duplicate(targetModel, CString());
    CFigure* figure = duplicate ? target->AddFigure(duplicate, FALSE) : nullptr;
    if (figure) {
        figure->SetRect(drop.x, drop.y, drop.x, drop.y);
        target->AddToSelection(figure);
    }
    targetModel->EndUndo(kUndoPlaceEntry);
    return figure;
}
