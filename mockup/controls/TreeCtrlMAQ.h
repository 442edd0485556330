#pragma once
// The tree control of a mock-up, made only when a mock-up file holds one:
// the form kit's tree, whose groups carry the mock-up's group record.

#include "forms/objects/TreeCtrlOb.h"

class CTreeCtrlMAQ : public CTreeCtrlOb {
    DECLARE_SERIAL(CTreeCtrlMAQ)
public:
    CTreeCtrlMAQ() = default;
    ~CTreeCtrlMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
};
