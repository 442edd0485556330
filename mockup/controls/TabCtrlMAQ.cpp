/*
 * Adds one property descriptor to those of the kit's tab control: GetProperties gets it from
 * CreateProperty and lists it ahead of the inherited ones.
 */
#include "mockup/controls/TabCtrlMAQ.h"

#include "mockup/controls/PropMAQ.h"

IMPLEMENT_SERIAL(CTabCtrlMAQ, CTabCtrlOb, 0)

CTabCtrlMAQ::CTabCtrlMAQ() : m_strTabsText("...") {}

CPropOb* CTabCtrlMAQ::CreateProperty(UINT propertyId, int context)
{
    // The kit's factory is asked first, so its answer wins for any id it knows.
    if (CPropOb* prop = CTabCtrlOb::CreateProperty(propertyId, context))
        return prop;
    if (propertyId != kIdsPropTabPages)
        return nullptr;
    auto* prop = new CPropTabCtrl(m_strTabsText, propertyId);
    prop->m_nButtonCaption = static_cast<int>(kIdsTabPagesButton);
    return prop;
}

void CTabCtrlMAQ::GetProperties(CObArray& list, int context)
{
    if (CPropOb* prop = CreateProperty(kIdsPropTabPages, context))
        list.Add(prop);
    CTabCtrlOb::GetProperties(list, context);
}
