#include "mockup/controls/HyperOleMAQ.h"

#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CHyperOleMAQ, CHyperOleOb, 0)

CGroupInfo* CHyperOleMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
