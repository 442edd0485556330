/*
 * Makes the class creatable by name from an archive and allocates its group record.
 */
#include "mockup/controls/TreeCtrlMAQ.h"

#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CTreeCtrlMAQ, CTreeCtrlOb, 0)

CGroupInfo* CTreeCtrlMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
