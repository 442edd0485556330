#include "mockup/controls/TreeCtrlMAQ.h"

#include "mockup/document/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CTreeCtrlMAQ, CTreeCtrlOb, 0)

CGroupInfo* CTreeCtrlMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
