#include "mockup/controls/CircleMAQ.h"

#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CCircleMAQ, CCircleOb, 0)

CGroupInfo* CCircleMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
