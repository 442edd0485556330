#include "document/MessageDoc.h"

#include "controls/DisplayOptions.h"
#include "controls/ModelOptions.h"
#include "diagram/SubModel.h"
#include "diagram/Figure.h"
#include "foundation/MessageObject.h"
#include "foundation/VRObject.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMessageDoc, CDocument)

CMessageDoc::CMessageDoc()
    : m_pOptionsMCD(new COptionsMCD), m_pOptionsMLDR(new COptionsMLDR), m_pOptionsMGA(new COptionsMGA),
      m_pDisplayOptions(new COptionsAffichage)
{
    // PENDING: the default display options take the user's preferences for the model kind (COptionsAffichage::LoadFromProfile, model document construction).
    // PENDING: the option records take the profile's values for their kind (model document construction).
}

CMessageDoc::~CMessageDoc()
{
    for (CVRObject* object : m_objects)
        delete object;
    for (POSITION pos = m_figures.GetStartPosition(); pos;) {
        LONG id = 0;
        CObject* figure = nullptr;
        m_figures.GetNextAssoc(pos, id, figure);
        delete figure;
    }
    m_figures.RemoveAll();
    for (POSITION pos = m_subModels.GetHeadPosition(); pos;)
        delete m_subModels.GetNext(pos);
    m_subModels.RemoveAll();
    delete m_pDisplayOptions;
    delete m_pOptionsMCD;
    delete m_pOptionsMLDR;
    delete m_pOptionsMGA;
}

BOOL CMessageDoc::BeginUndo(UINT label)
{
    // PENDING: undo blocks and their items (undo history).
    if (!m_bRecordingUndo) {
        m_bRecordingUndo = TRUE;
        m_nUndoLabel = label;
    }
    return TRUE;
}

BOOL CMessageDoc::EndUndo(UINT label)
{
    // Only the block opened with the same label closes; nested pairs fall into it.
    if (!m_bRecordingUndo || label != m_nUndoLabel)
        return FALSE;
    m_bRecordingUndo = FALSE;
    return TRUE;
}

BOOL CMessageDoc::RecordUndo(WORD kind, CVRObject* object)
{
    // PENDING: keep the object's snapshot in the open block (undo history).
    return m_bRecordingUndo ? TRUE : FALSE;
}

void CMessageDoc::MarkModified(BOOL modified)
{
    // PENDING: the lock check and title update of the modification notification.
    SetModifiedFlag(modified);
}

void CMessageDoc::AddObject(CVRObject* object)
{
    // PENDING: the id counter lives in the model-file header; indexes by type code and name.
    if (object->GetId() == 0)
        object->SetId(++m_lLastObjectId);
    object->SetDocument(this);
    m_objects.push_back(object);
    RecordUndo(2, object);
}

BOOL CMessageDoc::RegisterFigure(CFigure* figure)
{
    figure->SetDocument(this);
    if (figure->GetId() == 0)
        figure->SetId(++m_lLastFigureId);
    m_figures.SetAt(figure->GetId(), figure);
    RecordUndo(2, figure);
    return TRUE;
}

BOOL CMessageDoc::UnregisterFigure(CFigure* figure)
{
    m_figures.RemoveKey(figure->GetId());
    SetModifiedFlag(TRUE);
    return TRUE;
}

CFigure* CMessageDoc::FindFigureById(LONG id) const
{
    CObject* figure = nullptr;
    return m_figures.Lookup(id, figure) ? static_cast<CFigure*>(figure) : nullptr;
}

void CMessageDoc::DeleteObject(CVRObject* object, SHORT mode)
{
    // PENDING: the undo record of the deletion, cascades of logical models, header registrations and dictionary (object registry).
    if (object->GetCategory() == 3) {
        auto* subModel = static_cast<CVuePartielle*>(object);
        if (!m_subModels.Find(subModel))
            return; // not a sub-model of this model
        subModel->DeleteDependents(static_cast<WORD>(mode));
        RemoveSubModel(subModel);
        delete subModel;
        return;
    }
    if (object->GetCategory() == 2 && FindFigureById(object->GetId()) == object) {
        // The figure leaves its sub-model while it still knows the object it shows.
        auto* figure = static_cast<CFigure*>(object);
        if (CVuePartielle* subModel = figure->GetSubModel()) {
            subModel->ReattachLinksToNearest(figure);
            subModel->RemoveFigure(figure);
        }
    }
    object->DeleteDependents(static_cast<WORD>(mode));
    if (object->GetCategory() == 2) {
        if (FindFigureById(object->GetId()) == object)
            UnregisterFigure(static_cast<CFigure*>(object));
        else
            return; // not a figure of this model: not ours to delete
    } else {
        const auto it = std::find(m_objects.begin(), m_objects.end(), object);
        if (it == m_objects.end())
            return;
        m_objects.erase(it);
    }
    delete object;
}

SHORT CMessageDoc::RemoveObject(CVRObject* object, SHORT mode)
{
    // PENDING: the undo record, the header's registration and the dictionary (object registry).
    const auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it != m_objects.end())
        m_objects.erase(it);
    return mode;
}

CMessageObject* CMessageDoc::FindObject(WORD typeCode, const CString& name) const
{
    // PENDING: the name index of the model-file header.
    if (typeCode == 0 || name.IsEmpty())
        return nullptr;
    for (CVRObject* object : m_objects) {
        auto* candidate = DYNAMIC_DOWNCAST(CMessageObject, object);
        if (candidate && candidate->GetTypeCode() == typeCode && candidate->GetName().CompareNoCase(name) == 0)
            return candidate;
    }
    return nullptr;
}

CMessageObject* CMessageDoc::FindById(LONG id) const
{
    // PENDING: the id index of the model-file header.
    for (CVRObject* object : m_objects)
        if (object->GetId() == id)
            return DYNAMIC_DOWNCAST(CMessageObject, object);
    return nullptr;
}

void CMessageDoc::RenameObject(CMessageObject*, const CString&)
{
    // PENDING: re-key the object in the header's name index and tell the dictionary.
}

BOOL CMessageDoc::CheckObjectName(short, CWnd*, CString*, BOOL)
{
    // PENDING: the naming rules of the model kind (object name and alias checks).
    return TRUE;
}

BOOL CMessageDoc::CheckObjectAlias(short, CWnd*, CString*, BOOL)
{
    // PENDING: the naming rules of the model kind (object name and alias checks).
    return TRUE;
}

CVuePartielle* CMessageDoc::GetSubModelById(SHORT id) const
{
    // PENDING: through the model-file header's project views.
    for (POSITION pos = m_subModels.GetHeadPosition(); pos;) {
        auto* subModel = static_cast<CVuePartielle*>(m_subModels.GetNext(pos));
        if (subModel->GetCode() == id)
            return subModel;
    }
    return nullptr;
}

void CMessageDoc::AddSubModel(CVuePartielle* subModel)
{
    subModel->SetDocument(this);
    if (!m_subModels.Find(subModel))
        m_subModels.AddTail(subModel);
    // PENDING: the header records the sub-model; the undo entry of creation.
    SetModifiedFlag(TRUE);
}

void CMessageDoc::RemoveSubModel(CVuePartielle* subModel)
{
    if (POSITION pos = m_subModels.Find(subModel))
        m_subModels.RemoveAt(pos);
}

void CMessageDoc::RecordObjectInSubModel(CMessageObject*, CVuePartielle*)
{
    // PENDING: the model-file header records the object in the sub-model's view record; the explorer refreshes its entry.
}

void CMessageDoc::ForgetObjectInSubModel(CMessageObject*, CVuePartielle*)
{
    // PENDING: the model-file header drops that record; the explorer refreshes its entry.
}
