#pragma once
// The polyline of a mock-up, which the mock-up design view makes when a
// polyline drawing ends with a valid point list: the form kit's polyline,
// whose groups carry the mock-up's group record.

#include "forms/objects/PolyLineOb.h"

class CPolyLineMAQ : public CPolyLineOb {
    DECLARE_SERIAL(CPolyLineMAQ)
public:
    CPolyLineMAQ() = default;
    ~CPolyLineMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
};
