#pragma once
// The embedded OLE object of a mock-up: the form kit's object, archived as
// the kit keeps it, whose groups carry the mock-up's group record.

#include "forms/kit/HyperOleOb.h"

class CHyperOleMAQ : public CHyperOleOb {
    DECLARE_SERIAL(CHyperOleMAQ)
public:
    CHyperOleMAQ() = default;
    ~CHyperOleMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
};
