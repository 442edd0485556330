/*
 * Makes the class creatable by name from an archive and allocates its group record.
 */
#include "mockup/controls/RectMAQ.h"

#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CRectMAQ, CRectOb, 0)

CGroupInfo* CRectMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
