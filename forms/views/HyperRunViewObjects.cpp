// The run view's objects as a list: the objects in a rectangle, the tab
// controls and the objects on their pages, the connectors and their ends,
// the groups' rectangles.

#include "forms/views/HyperRunView.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/TabCtrlOb.h"

#include <algorithm>

namespace {

CHyperOb* AsPositioned(CObject* object) { return DYNAMIC_DOWNCAST(CHyperOb, object); }

// TRUE when the objects on the tab control's pages fit in its page (`rect`, its
// new place, it already has); else `extent` is a size able to hold them.
BOOL TabPagesExtent(CHyperOb* tab, const RECT& rect, RECT* extent)
{
    auto* control = DYNAMIC_DOWNCAST(CTabCtrlOb, tab);
    return control ? control->GetPagesExtent(rect, extent, TRUE) : TRUE;
}

// Keeps the content's connector list published while RefreshObjects runs.
class ConnectorListScope {
public:
    ConnectorListScope(CFormContent& content, CObArray* list) : m_content(content) { m_content.SetConnectorList(list); }
    ~ConnectorListScope() { m_content.SetConnectorList(nullptr); }
    ConnectorListScope(const ConnectorListScope&) = delete;
    ConnectorListScope& operator=(const ConnectorListScope&) = delete;

private:
    CFormContent& m_content;
};

} // namespace

// --- collecting ---

int CHyperRunView::CollectObjectsInRect(CObArray* out, const RECT* r, BOOL rotated)
{
    const CRect area(*r);
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object)
            continue;
        CRect rect;
        if (rotated)
            object->GetBoundingRect(&rect, nullptr);
        else
            object->GetDrawRect(&rect, nullptr);
        rect.NormalizeRect();
        if (rect.IsRectEmpty())
            rect.InflateRect(1, 1);
        CRect common;
        if (common.IntersectRect(rect, area))
            out->Add(object);
    }
    return static_cast<int>(out->GetSize());
}

int CHyperRunView::CollectObjectsInside(RECT r, CObArray* out)
{
    CRect area(r);
    area.NormalizeRect();
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object)
            continue;
        CRect rect = object->GetDrawRect();
        rect.NormalizeRect();
        CRect common;
        common.IntersectRect(rect, area);
        if (common == rect)
            out->Add(object);
    }
    return static_cast<int>(out->GetSize());
}

int CHyperRunView::CollectGroupedObjects(CObArray* in, CObArray* out)
{
    for (INT_PTR i = 0; i < in->GetSize(); ++i)
        if (CHyperOb* object = AsPositioned(in->GetAt(i)); object && object->m_nGroupId >= 0)
            out->Add(object);
    return static_cast<int>(out->GetSize());
}

void CHyperRunView::RefreshObjects(CObArray* objects, int first)
{
    CObArray connectors;
    GetContent()->CollectConnectors(&connectors, TRUE);
    ConnectorListScope scope(*GetContent(), &connectors);
    for (INT_PTR i = first; i < objects->GetSize(); ++i)
        if (CHyperOb* object = AsPositioned(objects->GetAt(i)))
            object->Refresh(TRUE);
    for (INT_PTR i = first; i < objects->GetSize(); ++i) {
        CHyperOb* object = AsPositioned(objects->GetAt(i));
        CConnectLink* link = object ? object->GetEndMarks() : nullptr;
        if (!link || object->m_nGroupId >= 0)
            continue;
        for (int end = 0; end < 2; ++end) {
            int snapId = -1;
            if (CHyperOb* target = link->GetEndObject(end, &snapId)) {
                const CString code = target->GetObjectCode();
                link->OnObjectMoved(code, target->GetAnchorHolder(0));
            }
        }
    }
}

BOOL CHyperRunView::KeepObjectsInForm(CObArray* objects)
{
    CRect form;
    GetFormRect(&form, TRUE);
    const INT_PTR n = objects->GetSize();
    LONG mL = 0, mR = 0, mT = 0, mB = 0;
    for (INT_PTR i = 0; i < n; ++i) {
        CHyperOb* object = AsPositioned(objects->GetAt(i));
        if (!object)
            continue;
        const CRect r = object->GetDrawRect();
        const LONG dl = r.left - form.left, dr = form.right - r.right;
        const LONG dt = r.top - form.top, db = form.bottom - r.bottom;
        if (dl < mL)
            mL = dl;
        else if (dr < mR)
            mR = dr;
        if (dt < mT)
            mT = dt;
        else if (db < mB)
            mB = db;
    }
    const LONG sx = ((mL != 0) != (mR != 0)) ? (mL < 0 ? -mL : mR) : 0;
    const LONG sy = ((mT != 0) != (mB != 0)) ? (mT < 0 ? -mT : mB) : 0;
    BOOL result = FALSE;
    BOOL outside = FALSE;
    if (sx != 0 || sy != 0) {
        result = TRUE;
        for (INT_PTR i = 0; i < n; ++i) {
            CHyperOb* object = AsPositioned(objects->GetAt(i));
            if (!object)
                continue;
            CRect r = object->GetDrawRect();
            if (!form.PtInRect(r.TopLeft()) || !form.PtInRect(r.BottomRight()))
                outside = TRUE;
            r.OffsetRect(sx, sy);
            object->SetPosition(&r);
        }
        RefreshObjects(objects, 0);
    }
    if (!outside && !(mL != 0 && mR != 0) && !(mT != 0 && mB != 0))
        return result;
    for (INT_PTR i = 0; i < n; ++i) {
        CHyperOb* object = AsPositioned(objects->GetAt(i));
        if (!object)
            continue;
        CRect r = object->GetDrawRect();
        const LONG dl = r.left - form.left, dr = form.right - r.right;
        const LONG dt = r.top - form.top, db = form.bottom - r.bottom;
        const LONG dx = dl < 0 ? -dl : (dr < 0 ? dr : 0);
        const LONG dy = dt < 0 ? -dt : (db < 0 ? db : 0);
        if (dx != 0 || dy != 0) {
            r.OffsetRect(dx, dy);
            object->SetPosition(&r);
            result = TRUE;
        }
    }
    if (result)
        RefreshObjects(objects, 0);
    return result;
}

void CHyperRunView::RefreshPictureUsers()
{
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR v = 0; v < views.GetSize(); ++v) {
        CObject* entry = views.GetAt(v);
        if (!entry || !entry->IsKindOf(RUNTIME_CLASS(CHyperRunView)))
            continue;
        CHyperRunView* view = static_cast<CHyperRunView*>(entry);
        if (!view->GetSafeHwnd())
            continue;
        CObArray pictures;
        if (CHyperBaseOb* form = view->FormBase())
            form->CollectResources(pictures);
        if (pictures.GetSize() > 0) {
            view->Invalidate(TRUE);
            continue;
        }
        for (int i = 0; i < view->GetObjectCount(); ++i) {
            CHyperOb* object = view->GetObjectAt(i);
            if (!object)
                continue;
            CObArray own;
            object->CollectResources(own);
            if (own.GetSize() > 0)
                object->InvalidateSelection(nullptr);
        }
    }
}

BOOL CHyperRunView::UpdateGroups()
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* holder = GetObjectAt(i);
        if (!holder || !holder->m_pGroupInfo)
            continue;
        CRect bounds(0, 0, 0, 0);
        for (int j = 0; j < GetObjectCount(); ++j) {
            CHyperOb* member = GetObjectAt(j);
            if (member && member->m_nGroupId == holder->m_nGroupId) {
                CRect r = member->GetDrawRect();
                r.NormalizeRect();
                bounds.UnionRect(bounds, r);
            }
        }
        holder->m_pGroupInfo->m_rect = bounds;
    }
    return TRUE;
}

// --- tab pages ---

void CHyperRunView::MoveTabContents(CHyperOb* tab, RECT oldRect, RECT newRect)
{
    CRect from(oldRect), to(newRect);
    if (!tab || !tab->IsTabContainer() || from == to)
        return;
    const UINT id = tab->GetTabControlId();
    if (from.Width() == to.Width() && from.Height() == to.Height()) {
        const LONG dx = to.left - from.left, dy = to.top - from.top;
        CObArray inside;
        CollectObjectsInside(from, &inside);
        for (INT_PTR i = 0; i < inside.GetSize(); ++i) {
            CHyperOb* object = static_cast<CHyperOb*>(inside.GetAt(i));
            if (object == tab || id == 0 || static_cast<UINT>(object->m_nTabCtrlId) != id)
                continue;
            const CRect before = object->GetDrawRect();
            CRect after = before;
            after.OffsetRect(dx, dy);
            object->SetPosition(&after);
            if (object->IsTabContainer())
                MoveTabContents(object, before, after);
        }
    } else {
        CRect extent(0, 0, 0, 0);
        if (!TabPagesExtent(tab, to, &extent)) {
            to.left = std::min(to.left, extent.left);
            to.top = std::min(to.top, extent.top);
            to.right = std::max(to.right, extent.right);
            to.bottom = std::max(to.bottom, extent.bottom);
            tab->SetPosition(&to);
        }
    }
    CObArray inside;
    CollectObjectsInside(to, &inside);
    for (INT_PTR i = 0; i < inside.GetSize(); ++i)
        if (inside.GetAt(i) != tab)
            GetContent()->AssignObjectToTab(static_cast<CHyperOb*>(inside.GetAt(i)));
}
