#include "mockup/controls/LineMAQ.h"

#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CLineMAQ, CLineOb, 0)

CGroupInfo* CLineMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
