#include "forms/objects/PropAngleDbl.h"

#include "forms/script/FormSite.h"

#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CPropAngleDbl, CPropDbl)

CPropAngleDbl::CPropAngleDbl(double& member, UINT propId, CFormSite* site)
    : CPropDbl(member, propId, FALSE, 0.0, 0.0)
    , m_pSite(site)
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
    if (m_pSite)
        m_pSite->Window().SendNotice(kMsgRotateBy, 0, PackAngle(m_dValue), TRUE);
}
