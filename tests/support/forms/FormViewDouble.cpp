#include "support/forms/FormViewDouble.h"

#include "forms/kit/HyperOb.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include <algorithm>

namespace vtest {

void CFormViewDouble::ClearSelection(BOOL keepCurrent)
{
    m_selection.RemoveAll();
    if (!keepCurrent)
        m_nCurrentIndex = -1;
}

void CFormViewDouble::SetZoom(int percent, int flags)
{
    (void)flags;
    SetZoomValue(std::clamp(percent, GetMinZoom(), std::max(GetMinZoom(), GetMaxZoom())));
}

void CFormViewDouble::AddObject(CHyperOb* object, const RECT* rect, BOOL front, BOOL initNew)
{
    PlaceObject(*this, object, rect, front, initNew);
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
    if (m_parent.GetSafeHwnd())
        m_parent.DestroyWindow();
}

} // namespace vtest
