#pragma once
// The ellipse of a mock-up: the form kit's ellipse archived under its own
// class name, whose groups carry the mock-up's group record. It binds
// nothing.

#include "forms/objects/CircleOb.h"

class CCircleMAQ : public CCircleOb {
    DECLARE_SERIAL(CCircleMAQ)
public:
    CCircleMAQ() = default;
    ~CCircleMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
};
