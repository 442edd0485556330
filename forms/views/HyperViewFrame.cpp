// The design view's side of its frame: what the frame's panes and design
// bars ask of the view.

#include "forms/views/HyperView.h"

#include "forms/views/PropertyBox.h"

void CHyperView::ShowPropertyBoxWindow(BOOL show)
{
    if (!m_pPropertyBox || !m_pPropertyBox->GetSafeHwnd())
        return;
    m_pPropertyBox->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}
