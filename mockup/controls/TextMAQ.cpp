/*
 * Makes the class creatable by name from an archive and allocates its group record.
 */
#include "mockup/controls/TextMAQ.h"

#include "mockup/controls/MaquetteGroupInfo.h"

IMPLEMENT_SERIAL(CTextMAQ, CTextOb, 0)

CGroupInfo* CTextMAQ::CreateGroupInfo() { return new CMaquetteGroupInfo; }
