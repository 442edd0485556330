/*
 * Supplies the mock-up's group record and replaces one property descriptor of the kit's container.
 */
#include "mockup/controls/ViewContMAQ.h"

#include "forms/objects/BtnRteOb.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CViewContMAQ, CViewContOb, 0)

CGroupInfo* CViewContMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }

CPropOb* CViewContMAQ::CreateProperty(UINT propertyId, int context)
{
    if (propertyId != kIdsPropGotoPath)
        return CViewContOb::CreateProperty(propertyId, context);
    // The call names CHyperDrawOb, so it passes over CViewContOb's own factory, which would
    // otherwise answer for this id first.
    if (CPropOb* prop = CHyperDrawOb::CreateProperty(propertyId, context))
        return prop;
    // The form name is chosen through the mock-up's own file descriptor.
    return new CPropGoto(m_strFormName, propertyId);
}
