#include "tests/support/formmodel/FormSiteDouble.h"

#include "forms/kit/ConnectLink.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/BoundValue.h"

#include "platform/core/Exception.h"
#include "platform/draw/DC.h"

#include <algorithm>

namespace vtest {

namespace {

UINT UpperKey(UINT key) { return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key; }

CString CodeText(const char* code) { return code ? CString::FromAnsi(code) : CString(); }

} // namespace

void PlaceObject(CFormSite& site, CHyperOb* object, const RECT* rect, BOOL front, BOOL initNew)
{
    if (rect)
        object->AttachToView(&site, rect, initNew);
    else
        object->SetSite(&site);
    if (front)
        site.GetObjects().InsertAt(0, object);
    else
        site.GetObjects().Add(object);
}

CFormSiteDouble::~CFormSiteDouble()
{
    m_objects.DeleteAll();
    SetFormOb(nullptr);
}

// --- the form's objects ---

CHyperOb* CFormSiteDouble::GetObjectAt(int index) const
{
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    CObject* object = m_objects.GetAt(index);
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

CHyperBaseOb* CFormSiteDouble::FindObjectByCode(const char* code, const CRuntimeClass* cls)
{
    const CString key = CodeText(code);
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CObject* entry = m_objects.GetAt(i);
        if (!entry || !entry->IsKindOf(RUNTIME_CLASS(CHyperBaseOb)))
            continue;
        auto* object = static_cast<CHyperBaseOb*>(entry);
        if (HyperCompareNoCase(object->GetObjectCode(), key) == 0 && (!cls || object->IsKindOf(cls)))
            return object;
    }
    if (CHyperBaseOb* form = GetFormBase(); form && HyperCompareNoCase(form->GetObjectCode(), key) == 0)
        return form;
    if (CHyperBaseOb* frame = GetFrameBase(); frame && HyperCompareNoCase(frame->GetObjectCode(), key) == 0)
        return frame;
    return nullptr;
}

int CFormSiteDouble::CollectConnectableObjects(CObArray* out)
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i); object && object->GetAnchorHolder(0))
            out->Add(object);
    return static_cast<int>(out->GetSize());
}

int CFormSiteDouble::CollectConnectors(CObArray* out, BOOL attachedOnly)
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        CConnectLink* link = object ? object->GetEndMarks() : nullptr;
        if (link && (!attachedOnly || link->IsSecondEndAttached() || link->IsFirstEndAttached()))
            out->Add(object);
    }
    return static_cast<int>(out->GetSize());
}

void CFormSiteDouble::DrawObjectsEx(CDC* dc, RECT clip, int first)
{
    const CRect area(clip);
    CObArray toDraw;
    for (int i = std::max(first, 0); i < GetObjectCount() && !area.IsRectEmpty(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->IsShown())
            continue;
        CRect bounds;
        object->GetBoundingRect(&bounds, dc);
        bounds.NormalizeRect();
        CRect common;
        if (common.IntersectRect(bounds, area))
            toDraw.Add(object);
    }
    // Back first: the front object (index 0) is painted last, on top.
    for (INT_PTR i = toDraw.GetSize() - 1; i >= 0; --i)
        static_cast<CHyperOb*>(toDraw.GetAt(i))->Paint(dc);
}

// --- the form and frame objects ---

void CFormSiteDouble::CreateFormOb()
{
    auto* form = new CHyperViewOb;
    SetFormOb(form);
    form->SetSite(this);
}

void CFormSiteDouble::SetFormOb(CHyperViewOb* form)
{
    if (form == m_pFormOb)
        return;
    delete m_pFormOb;
    m_pFormOb = form;
}

CHyperBaseOb* CFormSiteDouble::GetFormBase() const { return m_pFormOb; }

CHyperBaseOb* CFormSiteDouble::GetFrameBase() const { return m_pFrameOb; }

// --- CFormSite ---

BOOL CFormSiteDouble::Is(State state) const
{
    switch (state) {
    case kDesigning:
        return m_bDesignMode;
    case kSelecting:
        return m_selection.GetSize() > 0;
    case kSelectionHidden:
        return m_bSelectionSuppressed;
    case kHandlesUsable:
        return m_bCanUseHandles;
    case kTextEditMode:
        return m_bTextEditMode;
    case kTextBeingEdited:
        return m_bTextBeingEdited;
    case kEditingPoints:
        return m_bEditPointsMode;
    case kFreeRotating:
        return m_bFreeRotateMode;
    case kShowingSnapPoints:
        return m_bSnapPointsMode;
    case kSnappingToCentres:
        return m_bCenterSnap;
    case kGridUnits:
        return m_bGridUnits;
    case kLoading:
        return m_bLoading;
    case kScrollBars:
        return m_pFormOb && m_pFormOb->m_nScrollBars != 0;
    case kPasting:
        return m_bPasting;
    default:
        // No window, nothing recorded, painted, pumped or chosen.
        return FALSE;
    }
}

void CFormSiteDouble::OnObjectEvent(Event event, CHyperBaseOb* object)
{
    m_objectEvents.emplace_back(event, object);
    if (event == kSelectionCleared || event == kFormReshaped) {
        m_selection.RemoveAll();
        m_nCurrentIndex = -1;
    }
}

BOOL CFormSiteDouble::PaintBackground(CDC* dc, const RECT* rect)
{
    if (!m_pFormOb)
        return FALSE;
    dc->FillSolidRect(rect, 0xFFFFFF);
    return TRUE;
}

void CFormSiteDouble::MapPoints(POINT* points, int count, BOOL toClient, CDC* dc)
{
    if ((m_nZoom == 100 && !Is(kScrollBars)) || !dc)
        return;
    if (toClient)
        dc->LPtoDP(points, count);
    else
        dc->DPtoLP(points, count);
}

CSize CFormSiteDouble::GetStep(BOOL snap) const
{
    return snap ? CSize(m_nSnapStepX, m_nSnapStepY) : CSize(m_nGridX, m_nGridY);
}

CString* CFormSiteDouble::GetObjectTypeName(CString* out, CObject* object)
{
    *out = object ? CString::FromAnsi(object->GetRuntimeClass()->m_lpszClassName) : CString();
    return out;
}

RECT* CFormSiteDouble::GetPrintMargins(RECT* out) const
{
    *out = m_rcMargins;
    return out;
}

BOOL CFormSiteDouble::RunFormCommand(Command command, int value, const char* text)
{
    (void)value, (void)text;
    m_commands.push_back(command);
    return TRUE;
}

int CFormSiteDouble::SetBusy(int busy)
{
    const int previous = m_nBusy;
    m_nBusy = busy;
    return previous;
}

BOOL CFormSiteDouble::RunEventProcedure(CBoundValue* binding, DISPPARAMS* args)
{
    if (!binding || binding->IsInactive())
        return TRUE;
    CHyperServer* server = GetServer();
    if (server)
        server->Lock();
    try {
        binding->Execute(args);
    } catch (const CNotSupportedException&) {
        if (server)
            server->Unlock();
        m_bRunEnded = TRUE;
        return FALSE;
    } catch (...) {
        if (server)
            server->Unlock();
        throw;
    }
    if (server)
        server->Unlock();
    return TRUE;
}

UINT CFormSiteDouble::AllocControlId(CHyperOb* object)
{
    const UINT id = m_nNextControlId++;
    if (object && object->m_nClassFlag)
        m_controlIdMap.SetAt(static_cast<WORD>(id), object);
    return id;
}

void CFormSiteDouble::MapControlId(UINT id, CHyperOb* object)
{
    if (object)
        m_controlIdMap.SetAt(static_cast<WORD>(id), object);
}

void CFormSiteDouble::RegisterAccelerator(UINT key, CHyperOb* object)
{
    m_acceleratorMap.SetAt(static_cast<WORD>(UpperKey(key)), object);
}

void CFormSiteDouble::RemoveAccelerator(UINT key, CHyperOb* object)
{
    const WORD upper = static_cast<WORD>(UpperKey(key));
    CObject* held = nullptr;
    if (m_acceleratorMap.Lookup(upper, held) && (!object || held == object))
        m_acceleratorMap.RemoveKey(upper);
}

CHyperOb* CFormSiteDouble::ObjectFromAccelerator(UINT key) const
{
    CObject* object = nullptr;
    if (!m_acceleratorMap.Lookup(static_cast<WORD>(UpperKey(key)), object) || !object)
        return nullptr;
    return object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

BOOL CFormSiteDouble::OnAmbientProperty(DISPID id, VARIANT* out)
{
    constexpr DISPID kAmbientUserMode = -709;
    constexpr DISPID kAmbientBackColor = -701;
    if (!out || (id != kAmbientUserMode && id != kAmbientBackColor))
        return FALSE;
    VariantClear(out);
    if (id == kAmbientUserMode) {
        out->vt = VT_BOOL;
        out->boolVal = m_bDesignMode ? 0 : 1;
        return TRUE;
    }
    const COLORREF colour = m_pFormOb ? m_pFormOb->m_crColor : static_cast<COLORREF>(-1);
    out->vt = VT_I4;
    out->lVal = static_cast<LONG>(colour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : colour);
    return TRUE;
}

int CFormSiteDouble::CallScriptProcedure(const char* name, VARIANT* result, DISPPARAMS* arguments)
{
    return m_scriptProcedures ? m_scriptProcedures(name, result, arguments) : 0;
}

// --- the frame object's locals ---

LONG CFormSiteDouble::GetVarBlockBase() const { return m_pFrameOb ? m_pFrameOb->GetLocalsBase() : 0; }

int CFormSiteDouble::GetLocalCount() const { return m_pFrameOb ? m_pFrameOb->GetLocals().GetCount() : 0; }

int CFormSiteDouble::GetLocalType(int index) const
{
    if (!m_pFrameOb || index < 0 || index >= GetLocalCount())
        return -1;
    const CLocalVarRecord* record = m_pFrameOb->GetLocals().GetRecord(index);
    return record ? record->m_nType : -1;
}

CString CFormSiteDouble::GetLocalName(int index) const
{
    if (!m_pFrameOb || index < 0 || index >= GetLocalCount())
        return CString();
    const CLocalVarRecord* record = m_pFrameOb->GetLocals().GetRecord(index);
    return record ? record->m_strName : CString();
}

} // namespace vtest
