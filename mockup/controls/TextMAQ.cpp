#include "mockup/controls/TextMAQ.h"

#include "mockup/document/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CTextMAQ, CTextOb, 0)

CGroupInfo* CTextMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
