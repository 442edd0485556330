#pragma once
// The line of a mock-up: the form kit's line, whose groups carry the
// mock-up's group record.

#include "forms/objects/LineOb.h"

class CLineMAQ : public CLineOb {
    DECLARE_SERIAL(CLineMAQ)
public:
    CLineMAQ() = default;
    ~CLineMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
};
