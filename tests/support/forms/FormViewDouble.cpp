/*
 * Holds the parts of the view double that do more than return a stored answer, and the window that
 * can carry it. Objects are added straight to the view's list, with no undo step.
 */
#include "support/forms/FormViewDouble.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"

#include <algorithm>

namespace vtest {

CFormViewDouble::~CFormViewDouble()
{
    for (CHyperUndoState* state : m_undoStates)
        delete state;
    m_undoStates.clear();
}

void CFormViewDouble::ClearSelection(BOOL keepCurrent)
{
    m_selection.RemoveAll();
    if (!keepCurrent)
        m_nCurrentIndex = -1;
}

void CFormViewDouble::SetZoom(int percent, int flags)
{
    (void)flags;
    // The upper bound is never below the lower one, as std::clamp requires: limits of 50 and 40
    // become 50 and 50.
    SetZoomValue(std::clamp(percent, GetMinZoom(), std::max(GetMinZoom(), GetMaxZoom())));
}

void CFormViewDouble::PushUndo(CHyperUndoState* state, BOOL keepRedo)
{
    if (!state) {
        for (CHyperUndoState* kept : m_undoStates)
            delete kept;
        m_undoStates.clear();
        m_undoKeepRedo.clear();
        ++m_nUndoResets;
        return;
    }
    m_undoStates.push_back(state);
    m_undoKeepRedo.push_back(keepRedo);
}

void CFormViewDouble::AddObject(CHyperOb* object, const RECT* rect, BOOL front, BOOL initNew)
{
    // Without a rectangle the object only gets its site, and `initNew` has no effect.
    if (rect)
        object->AttachToView(this, rect, initNew);
    else
        object->SetSite(this);
    if (front)
        GetObjects().InsertAt(0, object);
    else
        GetObjects().Add(object);
}

CWindowedFormView::CWindowedFormView(int width, int height)
{
    if (!m_parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0))
        return;
    m_view = new CFormViewDouble;
    m_bCreated = m_view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &m_parent, 1);
    if (!m_bCreated) {
        delete m_view;
        m_view = nullptr;
    }
}

CWindowedFormView::~CWindowedFormView()
{
    // The view is not deleted here, since it goes with the parent window.
    if (m_parent.GetSafeHwnd())
        m_parent.DestroyWindow();
}

} // namespace vtest
