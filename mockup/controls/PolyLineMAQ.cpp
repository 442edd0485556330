/*
 * Makes the mock-up polyline serializable and supplies its groups' record.
 */
#include "mockup/controls/PolyLineMAQ.h"

#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CPolyLineMAQ, CPolyLineOb, 0)

CGroupInfo* CPolyLineMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
