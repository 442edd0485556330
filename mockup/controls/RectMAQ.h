#pragma once
// The rectangle of a mock-up (exported as a group box): the form kit's
// rectangle archived under its own class name, whose groups carry the
// mock-up's group record. It binds nothing.

#include "forms/objects/RectOb.h"

class CRectMAQ : public CRectOb {
    DECLARE_SERIAL(CRectMAQ)
public:
    CRectMAQ() = default;
    ~CRectMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
};
