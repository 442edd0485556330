#include "forms/objects/PropAngleDbl.h"

#include "forms/views/HyperView.h"

#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CPropAngleDbl, CPropDbl)

CPropAngleDbl::CPropAngleDbl(double& member, UINT propId, CHyperRunView* view)
    : CPropDbl(member, propId, FALSE, 0.0, 0.0)
    , m_pView(view)
{
}

LPARAM CPropAngleDbl::PackAngle(double angle)
{
    const float value = static_cast<float>(angle);
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<LPARAM>(bits);
}

void CPropAngleDbl::OnValueChanged()
{
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->PostMessage(CHyperView::kMsgRotateBy, 0, PackAngle(m_dValue));
}
