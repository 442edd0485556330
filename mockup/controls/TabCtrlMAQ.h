#pragma once
// The tab control of a mock-up: the form kit's tab control with the
// property "(Onglets)", whose button opens the tabs dialog on it. It binds
// nothing, archives nothing of its own and keeps the kit's group record.

#include "forms/objects/TabCtrlOb.h"

// "(Onglets)" and its button caption "...".
constexpr UINT kIdsPropTabPages = 27229;
constexpr UINT kIdsTabPagesButton = 27231;

class CTabCtrlMAQ : public CTabCtrlOb {
    DECLARE_SERIAL(CTabCtrlMAQ)
public:
    CTabCtrlMAQ();
    ~CTabCtrlMAQ() override = default;

    // "(Onglets)" (a CPropTabCtrl bound to the display text, owned by the
    // caller) when the kit's factory has no answer.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    // "(Onglets)" first, then the kit's descriptors.
    void GetProperties(CObArray& list, int context) override;

    // What the property box shows for "(Onglets)": "..."; neither archived
    // nor copied (the tabs themselves are the kit's list).
    CString m_strTabsText;
};
