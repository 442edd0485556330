/*
 * Plays a form's site without a window: state questions are answered from plain fields, while
 * events and commands are recorded in lists. The site holds its content through a shared pointer
 * and the content points back at its site. Since the content can pass to another site, that back
 * pointer is cleared only while it still names this one. Control ids and accelerator keys lead to
 * objects through two maps, and accelerator keys are folded to upper case on every access.
 */
#include "tests/support/formmodel/FormSiteDouble.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/NativeControl.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/BoundValue.h"

#include "platform/core/DataExchange.h"
#include "platform/core/Exception.h"
#include "platform/draw/DC.h"

#include <algorithm>

namespace vtest {

namespace {

// Only a to z move, by 32: 'a' (97) becomes 'A' (65), and any other key stays as it is.
UINT UpperKey(UINT key) { return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key; }

} // namespace

// The object gets its site before it joins the list. Without a rectangle it is given no position
// and `initNew` has no effect; `front` puts it at index 0.
void PlaceObject(CFormSite& site, CHyperOb* object, const RECT* rect, BOOL front, BOOL initNew)
{
    if (rect)
        object->AttachToView(&site, rect, initNew);
    else
        object->SetSite(&site);
    CHyperObArray& objects = site.GetContent()->GetObjects();
    if (front)
        objects.InsertAt(0, object);
    else
        objects.Add(object);
}

CFormSiteDouble::CFormSiteDouble() : m_pContent(std::make_shared<CFormContent>()) { m_pContent->SetSite(this); }

CFormSiteDouble::~CFormSiteDouble()
{
    // Content that another site has taken over keeps its objects, even though this site still
    // shares it.
    if (m_pContent->GetSite() == this) {
        m_pContent->DeleteAll();
        m_pContent->SetSite(nullptr);
    }
}

void CFormSiteDouble::ShowContent(std::shared_ptr<CFormContent> content)
{
    // Null is ignored, so the content pointer stays usable, and showing the same content again
    // does not detach it.
    if (!content || content == m_pContent)
        return;
    if (m_pContent->GetSite() == this)
        m_pContent->SetSite(nullptr);
    m_pContent = std::move(content);
    m_pContent->SetSite(this);
}

// --- the form's objects ---

void CFormSiteDouble::DrawObjectsEx(CDC* dc, RECT clip, int first)
{
    const CRect area(clip);
    CObArray toDraw;
    // A negative `first` counts as 0, and an empty clip collects nothing.
    for (int i = std::max(first, 0); i < GetObjectCount() && !area.IsRectEmpty(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->IsShown())
            continue;
        CRect bounds;
        object->GetBoundingRect(&bounds, dc);
        // An object may span from 50 back to 10; unless its sides are swapped, the intersection
        // would take it for empty and skip it.
        bounds.NormalizeRect();
        CRect common;
        if (common.IntersectRect(bounds, area))
            toDraw.Add(object);
    }
    // Back first: the front object (index 0) is painted last, on top.
    for (INT_PTR i = toDraw.GetSize() - 1; i >= 0; --i)
        static_cast<CHyperOb*>(toDraw.GetAt(i))->Paint(dc);
}

// --- CFormSite ---

BOOL CFormSiteDouble::Is(State state) const
{
    switch (state) {
    case kDesigning:
        return m_bDesignMode;
    case kSelecting:
        // Derived from the list itself, so it cannot disagree with the selection.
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
        return GetFormOb() && GetFormOb()->m_nScrollBars != 0;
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
    // Both events empty the selection, and the current index goes with it because it would point
    // at nothing.
    if (event == kSelectionCleared || event == kFormReshaped) {
        m_selection.RemoveAll();
        m_nCurrentIndex = -1;
    }
}

BOOL CFormSiteDouble::PaintBackground(CDC* dc, const RECT* rect)
{
    if (!GetFormOb())
        return FALSE;
    dc->FillSolidRect(rect, 0xFFFFFF);
    return TRUE;
}

void CFormSiteDouble::MapPoints(POINT* points, int count, BOOL toClient, CDC* dc)
{
    // At 100 percent without scroll bars the points are left as they are; without a DC there is no
    // mapping to apply.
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

BOOL CFormSiteDouble::RunFormCommand(Command command, int value, const char* text)
{
    (void)value, (void)text;
    m_commands.push_back(command);
    return TRUE;
}

// Answers the earlier value so that a caller can put it back: from 0, SetBusy(1) answers 0.
int CFormSiteDouble::SetBusy(int busy)
{
    const int previous = m_nBusy;
    m_nBusy = busy;
    return previous;
}

BOOL CFormSiteDouble::RunEventProcedure(CBoundValue* binding, DISPPARAMS* args)
{
    // No binding, or an inactive one, counts as success.
    if (!binding || binding->IsInactive())
        return TRUE;
    if (CallUnderServerLock(GetServer(), [&] { binding->Execute(args); }))
        return TRUE;
    // Set on a failed run and not cleared here, so a later event that succeeds leaves it set.
    m_bRunEnded = TRUE;
    return FALSE;
}

UINT CFormSiteDouble::AllocControlId(CHyperOb* object)
{
    const UINT id = m_nNextControlId++;
    // Every call uses up an id, but only an object with a class flag is entered in the map;
    // MapControlId enters any object.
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

// A later registration replaces an earlier one for the same key. If A registers 's' and B then
// 'S', A's removal finds B and leaves it; a null object removes whichever is held.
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
    // The map stores plain CObject pointers, so the class is checked before the cast.
    return object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

BOOL CFormSiteDouble::OnAmbientProperty(DISPID id, VARIANT* out)
{
    // Without a form object the colour passed on is -1.
    return AnswerAmbientProperty(id, m_bDesignMode, GetFormOb() ? GetFormOb()->m_crColor : static_cast<COLORREF>(-1), out);
}

int CFormSiteDouble::CallScriptProcedure(const char* name, VARIANT* result, DISPPARAMS* arguments)
{
    return m_scriptProcedures ? m_scriptProcedures(name, result, arguments) : 0;
}

// --- the frame object's locals ---

void CFormSiteDouble::CheckValueRange(IDataExchange* dx, double value, double minimum, double maximum, BOOL whole)
{
    (void)whole;
    // Checked only while values are being saved, and both limits are allowed: from 1 to 10, 10
    // passes and 11 fails.
    if (dx && dx->m_bSaveAndValidate && (value < minimum || value > maximum))
        dx->Fail();
}

LONG CFormSiteDouble::GetVarBlockBase() const { return GetFrameOb() ? GetFrameOb()->GetLocalsBase() : 0; }

// Without a frame object the count is 0, so a loop over the locals never asks for a type or a
// name.
int CFormSiteDouble::GetLocalCount() const { return GetFrameOb() ? GetFrameOb()->GetLocals().GetCount() : 0; }

int CFormSiteDouble::GetLocalType(int index) const { return GetFrameOb() ? GetFrameOb()->GetLocals().GetEntryType(index) : -1; }

CString CFormSiteDouble::GetLocalName(int index) const
{
    return GetFrameOb() ? GetFrameOb()->GetLocals().GetEntryName(index) : CString();
}

} // namespace vtest
