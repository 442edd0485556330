#pragma once
// The view container of a mock-up: the form kit's container, whose groups
// carry the mock-up's group record and whose form name is edited through
// the mock-up's file descriptor.

#include "forms/objects/ViewContOb.h"

class CViewContMAQ : public CViewContOb {
    DECLARE_SERIAL(CViewContMAQ)
public:
    CViewContMAQ() = default;
    ~CViewContMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
    // "GotoPath" through the mock-up's file descriptor (CPropGoto).
    CPropOb* CreateProperty(UINT propertyId, int context) override;
};
